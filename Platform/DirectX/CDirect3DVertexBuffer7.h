#pragma once
#include "Platform/DirectX/IDirect3DVertexBuffer7.h"

#include <GL/gl.h>

// A vertex buffer kept in an OpenGL buffer object that Lock maps for
// writing. Main thread only, with the display's OpenGL context current.
class CDirect3DVertexBuffer7 : public IDirect3DVertexBuffer7
{
public:
    // Where the drawing code finds colour and texture coordinates.
    struct Layout
    {
        int32 colorOffset = -1;
        int32 texCoordOffset[2] = {0, 0};
        int32 texCoordSize[2] = {2, 2};
    };

    explicit CDirect3DVertexBuffer7(const D3DVERTEXBUFFERDESC& description);

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT Lock(DWORD flags, void** data, DWORD* size) override;
    HRESULT Unlock() override;
    HRESULT GetVertexBufferDesc(D3DVERTEXBUFFERDESC* description) override;

    GLuint GetBufferObject() const { return mBufferObject; }
    const Layout& GetLayout() const { return mLayout; }
    uint32 GetVertexSize() const { return GetFVFSize(mDescription.dwFVF); }

    static uint32 GetFVFSize(DWORD format);
    static Layout LayoutOf(DWORD format);
    // Binds a buffer object to GL_ARRAY_BUFFER unless it is bound already.
    static void BindArrayBuffer(GLuint buffer);

protected:
    ~CDirect3DVertexBuffer7() override;

private:
    uint32 mRefCount = 0;
    uint32 mSizeInBytes;
    GLuint mBufferObject = 0;
    Layout mLayout;
    D3DVERTEXBUFFERDESC mDescription;
};
