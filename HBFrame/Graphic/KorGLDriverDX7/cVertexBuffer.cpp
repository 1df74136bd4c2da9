/*
 * Hands out locked space in one Direct3D vertex buffer from front to back, and replaces the buffer
 * when it is lost. AllocateVertexBuffer makes it, GetVertices locks a first block,
 * ContinueVertices adds blocks under the same lock and ReleaseVertices unlocks. mUsed is the next
 * free vertex; a block that no longer fits can restart at 0 with a discarding lock. A replacement
 * buffer starts empty, so vertices written before it are gone.
 */
#include "HBFrame/Graphic/KorGLDriverDX7/cVertexBuffer.h"

#include "HBFrame/Graphic/KorGLDriverDX7/KGLDX7Constants.h"
#include "Platform/DirectX/IDirect3D7.h"
#include "Platform/DirectX/IDirect3DVertexBuffer7.h"
#include "Platform/DirectX/IDirectDraw7.h"
#include "Platform/DirectX/MacVertexBufferGlobals.h"

namespace
{
// Position, a colour and one or more two-float coordinate sets, as far as
// the format has them.
DWORD VertexDescription(eGDVertexFormat format)
{
    const bool packed = format & kGDVertexFormatPacked;
    const uint32 colours = packed ? (format >> 8) & 3 : 0;
    // Bits 14 to 17 hold the number of coordinate sets. Two sets and any higher number get the
    // same description, 0x200.
    const uint32 sets = packed ? (format >> 14) & 15 : 0;
    DWORD description = packed && (format & 3) ? D3DFVF_XYZ : 0;
    if (colours)
        description |= D3DFVF_DIFFUSE;
    if (sets == 1)
        description |= 0x100;
    else if (sets > 1)
        description |= 0x200;
    return description;
}
} // namespace

nKGLDX7::cVertexBuffer::cVertexBuffer(IDirectDraw7* directDraw, IDirect3D7* direct3D, eGDVertexFormat format,
                                      uint32 caps, int32 vertexSize)
    : mpDirectDraw(directDraw), mpDirect3D(direct3D), mFormat(format), mCaps(caps), mVertexSize(vertexSize)
{
}

nKGLDX7::cVertexBuffer::~cVertexBuffer()
{
    Forget();
}

void nKGLDX7::cVertexBuffer::Forget()
{
    // The lock has to end while the buffer still exists, so this comes before the Release below.
    if (mbLocked && mpBuffer)
        mpBuffer->Unlock();
    mbLocked = false;
    mpLocked = nullptr;
    mCapacity = 0;
    mUsed = 0;
    if (mpBuffer)
        mpBuffer->Release();
    mpBuffer = nullptr;
}

// Drops the old buffer before making the new one. Capacity 0 succeeds with no buffer; a failure
// leaves capacity 0 and a null buffer, which makes GetVertices return null.
HRESULT nKGLDX7::cVertexBuffer::AllocateVertexBuffer(int32 capacity)
{
    mCapacity = capacity;
    mUsed = 0;
    mbLocked = false;
    mpLocked = nullptr;
    mbDiscardNext = false;
    if (mpBuffer)
        mpBuffer->Release();
    mpBuffer = nullptr;
    if (capacity == 0)
        return D3D_OK;
    if (!mpDirect3D || (mpDirectDraw && Failed(mpDirectDraw->TestCooperativeLevel())))
    {
        mCapacity = 0;
        return kResultGenericFailure;
    }
    D3DVERTEXBUFFERDESC description{16, mCaps, VertexDescription(mFormat), DWORD(capacity)};
    const HRESULT result = mpDirect3D->CreateVertexBuffer(&description, &mpBuffer, 0);
    if (Failed(result) || !mpBuffer)
    {
        mpBuffer = nullptr;
        mCapacity = 0;
        return Failed(result) ? result : kResultGenericFailure;
    }
    return result;
}

void* nKGLDX7::cVertexBuffer::GetVertices(int32 count, bool mayStartOver)
{
    if (mbLocked || !mpBuffer || count < 0 || count > mCapacity)
        return nullptr;
    // With capacity 100 and 90 used, 20 more would end at 110: the block restarts at vertex 0 if
    // the caller allows it, otherwise nothing changes.
    if (mUsed + count > mCapacity)
    {
        if (!mayStartOver)
            return nullptr;
        mUsed = 0;
        mbDiscardNext = true;
    }
    return LockFrom(count);
}

void* nKGLDX7::cVertexBuffer::LockFrom(int32 count)
{
    for (bool recreated = false;;)
    {
        const DWORD flags = mbDiscardNext ? kLockDiscard : kLockAppend;
        mbDiscardNext = false;
        g_MacVBOffsetToFlush = uint32(mUsed * mVertexSize);
        g_MacVBSizeToFlush = uint32(count * mVertexSize);
        void* data = nullptr;
        const HRESULT result = mpBuffer->Lock(flags, &data, nullptr);
        // Retried once only. The new buffer has the same capacity, so count still fits, but mUsed
        // is now 0 and the flush range must be worked out again.
        if (result == kResultSurfaceLost && !recreated)
        {
            recreated = true;
            if (Failed(AllocateVertexBuffer(mCapacity)))
                return nullptr;
            continue;
        }
        if (Failed(result))
            return nullptr;
        if (!data)
        {
            mpBuffer->Unlock();
            return nullptr;
        }
        mbLocked = true;
        mpLocked = static_cast<uint8*>(data);
        mGroupStart = mUsed;
        mBlockStart = mUsed;
        mUsed += count;
        return mpLocked + size_t(mGroupStart) * size_t(mVertexSize);
    }
}

// Lengthens the flush range of the current lock and moves mBlockStart, while mGroupStart stays at
// the first block. It cannot start over, since a group is contiguous.
void* nKGLDX7::cVertexBuffer::ContinueVertices(int32 count)
{
    if (!mbLocked || count < 0 || mUsed + count > mCapacity)
        return nullptr;
    mBlockStart = mUsed;
    mUsed += count;
    g_MacVBSizeToFlush += uint32(count * mVertexSize);
    return mpLocked + size_t(mBlockStart) * size_t(mVertexSize);
}

void nKGLDX7::cVertexBuffer::ReleaseVertices()
{
    if (!mbLocked)
        return;
    mbLocked = false;
    mpLocked = nullptr;
    if (mpBuffer && Failed(mpBuffer->Unlock()))
        AllocateVertexBuffer(mCapacity);
}
