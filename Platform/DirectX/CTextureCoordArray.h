#pragma once
#include "Platform/DirectX/CClientArray.h"

// The client array of texture coordinates of the client-active unit.
class CTextureCoordArray : public CClientArray
{
protected:
    void Point(GLint size, GLenum type, GLsizei stride, const void* pointer) override;
};
