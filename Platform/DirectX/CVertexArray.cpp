/*
 * Hands the vertex position pointer to OpenGL's client array.
 */
#include "Platform/DirectX/CVertexArray.h"

#include "Platform/ZTK/MacGL.h"

void CVertexArray::Point(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    gl().VertexPointer(size, type, stride, pointer);
}
