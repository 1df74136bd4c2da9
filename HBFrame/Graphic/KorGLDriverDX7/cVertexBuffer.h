#pragma once
#include "HBFrame/Graphic/GDTypes.h"
#include "Platform/DirectX/Direct3DTypes.h"

class IDirectDraw7;
class IDirect3D7;
class IDirect3DVertexBuffer7;

namespace nKGLDX7
{
// One dynamic Direct3D vertex buffer filled in order: appending locks that
// never overwrite what is queued, and a discarding lock when it starts over.
class cVertexBuffer
{
public:
    cVertexBuffer(IDirectDraw7* directDraw, IDirect3D7* direct3D, eGDVertexFormat format, uint32 caps,
                  int32 vertexSize);
    ~cVertexBuffer();
    cVertexBuffer(const cVertexBuffer&) = delete;
    cVertexBuffer& operator=(const cVertexBuffer&) = delete;

    void SetDirect3D(IDirect3D7* direct3D) { mpDirect3D = direct3D; }
    HRESULT AllocateVertexBuffer(int32 capacity);
    // Space for count vertices, locked; null when it cannot be had.
    void* GetVertices(int32 count, bool mayStartOver);
    void* ContinueVertices(int32 count);
    void ReleaseVertices();
    // Capacity 0, no lock and no Direct3D buffer.
    void Forget();

    IDirect3DVertexBuffer7* GetD3DBuffer() const { return mpBuffer; }
    eGDVertexFormat GetFormat() const { return mFormat; }
    int32 GetCapacity() const { return mCapacity; }
    int32 GetUsed() const { return mUsed; }
    int32 GetBlockStart() const { return mBlockStart; }
    int32 GetGroupStart() const { return mGroupStart; }
    int32 GetVertexSize() const { return mVertexSize; }
    bool IsLocked() const { return mbLocked; }

private:
    void* LockFrom(int32 count);

    IDirectDraw7* mpDirectDraw;
    IDirect3D7* mpDirect3D;
    IDirect3DVertexBuffer7* mpBuffer = nullptr;
    int32 mCapacity = 0;
    eGDVertexFormat mFormat;
    uint32 mCaps;
    uint8* mpLocked = nullptr;
    int32 mUsed = 0;
    int32 mBlockStart = 0;
    int32 mGroupStart = 0;
    int32 mVertexSize;
    bool mbDiscardNext = false;
    bool mbLocked = false;
};
} // namespace nKGLDX7
