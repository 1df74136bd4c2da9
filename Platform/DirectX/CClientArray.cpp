/*
 * Forwards a client array's enable flag and pointer to OpenGL and drops repeated values; mEnabled
 * starts at kUnset, equal to neither 0 nor 1, so the first SetEnable goes through.
 */
#include "Platform/DirectX/CClientArray.h"

#include "Platform/ZTK/MacGL.h"

void CClientArray::SetEnable(GLenum array, bool enabled)
{
    if (mEnabled == uint32(enabled))
        return;
    mEnabled = uint32(enabled);
    if (enabled)
        gl().EnableClientState(array);
    else
        gl().DisableClientState(array);
}

void CClientArray::SetPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    if (size == mSize && type == mType && stride == mStride && pointer == mPointer)
        return;
    Point(size, type, stride, pointer);
    mSize = size;
    mType = type;
    mStride = stride;
    mPointer = pointer;
}
