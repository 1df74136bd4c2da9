/*
 * Sends a pointer that SetPointer found changed to OpenGL's colour array.
 */
#include "Platform/DirectX/CColorArray.h"

#include "Platform/ZTK/MacGL.h"

void CColorArray::Point(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    gl().ColorPointer(size, type, stride, pointer);
}
