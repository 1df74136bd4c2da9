#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"

// A 32-bit pixel buffer locked for writing while this lives; Ready is false
// when the buffer is missing or refuses the lock.
class cVQMLockedBuffer
{
public:
    static constexpr auto kFlags =
        cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | cIHBBuffer::kLockAlphaBlitter);

    explicit cVQMLockedBuffer(cIHBBuffer* buffer) : mpBuffer(buffer)
    {
        if (!mpBuffer || !mpBuffer->Lock(kFlags))
            return;
        mbLocked = true;
        mpBits = reinterpret_cast<uint32*>(mpBuffer->GetColorSurfaceBits());
        mStride = mpBuffer->GetColorSurfaceStride() / 4;
    }
    ~cVQMLockedBuffer()
    {
        if (mbLocked)
            mpBuffer->Unlock(kFlags);
    }
    cVQMLockedBuffer(const cVQMLockedBuffer&) = delete;
    cVQMLockedBuffer& operator=(const cVQMLockedBuffer&) = delete;

    bool Ready() const { return mpBits != nullptr; }
    uint32* Bits() const { return mpBits; }
    uint32* Row(int32 y) const { return mpBits + size_t(y) * mStride; }
    int32 Width() const { return int32(mpBuffer->Width()); }
    int32 Height() const { return int32(mpBuffer->Height()); }
    // In pixels.
    int32 Stride() const { return int32(mStride); }

private:
    cIHBBuffer* mpBuffer;
    bool mbLocked = false;
    uint32* mpBits = nullptr;
    size_t mStride = 0;
};
