/*
 * Hands the texture coordinate pointer to OpenGL's client array.
 */
#include "Platform/DirectX/CTextureCoordArray.h"

#include "Platform/ZTK/MacGL.h"

void CTextureCoordArray::Point(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    gl().TexCoordPointer(size, type, stride, pointer);
}
