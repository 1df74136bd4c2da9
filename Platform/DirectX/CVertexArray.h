#pragma once
#include "Platform/DirectX/CClientArray.h"

// The client array of vertex positions.
class CVertexArray : public CClientArray
{
protected:
    void Point(GLint size, GLenum type, GLsizei stride, const void* pointer) override;
};
