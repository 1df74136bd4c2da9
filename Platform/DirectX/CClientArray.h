#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <GL/gl.h>

// Mirror of one OpenGL client array: calls reach OpenGL only when a value
// changes.
class CClientArray
{
public:
    static constexpr uint32 kUnset = 0xCCCCCCCC;

    virtual ~CClientArray() = default;
    void SetEnable(GLenum array, bool enabled);
    void SetPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);

protected:
    virtual void Point(GLint size, GLenum type, GLsizei stride, const void* pointer) = 0;

private:
    uint32 mEnabled = kUnset;
    GLint mSize = 0;
    GLenum mType = 0;
    GLsizei mStride = 0;
    const void* mPointer = nullptr;
};
