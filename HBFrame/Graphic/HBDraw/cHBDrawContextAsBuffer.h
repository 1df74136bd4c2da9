#pragma once
#include "HBFrame/Graphic/HBDraw/cHBBufferSurfaceDesc.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContext.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContextAsBuffer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

// A pixel buffer face over a draw context: fills, pixels, lines and blits
// become draw-context calls on a wrapped buffer, which keeps the pixels.
// The context stays attached to the wrapped buffer only while the wrapper is
// locked or drawing; between uses it is suspended, so that others may lock
// the pixels.
class cHBDrawContextAsBuffer : public cIHBBuffer, public cIHBDrawContextAsBuffer
{
public:
    static constexpr uint32 kCLSID = 0xAB300B20;

    cHBDrawContextAsBuffer() = default;
    cHBDrawContextAsBuffer(const cHBDrawContextAsBuffer&) = delete;
    cHBDrawContextAsBuffer& operator=(const cHBDrawContextAsBuffer&) = delete;
    ~cHBDrawContextAsBuffer() override = default;

    // Counts by hand: an ID it does not answer itself goes on to the buffer it draws into.
    // Both faces: the buffer face for 1 and the buffer interface, this face
    // for its own; every other interface is the wrapped buffer's.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override;

    // cIHBDrawContextAsBuffer
    cIHBBuffer* AsIHBBuffer() override { return this; }
    cIHBDrawContext* GetContext() override;
    cIHBDrawContext* LockContext() override;
    void UnlockContext() override { Unlock(kContextLock); }
    void Init(cIHBDrawContext* context, cIHBBuffer* buffer) override;
    void ResetSize() override;
    void SetBltShader(cIHBBuffer* source) override;

    // cIHBBuffer. The wrapper cannot be sized; drawing always succeeds.
    bool Init(uint32, uint32, cHBBufferColorType) override { return false; }
    bool Shutdown() override { return true; }
    bool Uninitialize() override { return false; }
    bool Lock(eLockFlags flags) override;
    bool Unlock(eLockFlags flags) override;
    bool IsLocked() const override { return mLockCount > 0; }
    uint32 Width() const override { return uint32(mArea.Width()); }
    uint32 Height() const override { return uint32(mArea.Height()); }
    const cJXRect& GetBufferArea() const override { return mArea; }
    void GetBufferArea(cJXRect& out) const override { out = mArea; }
    uint32 GetMemoryUsage() const override { return 0; }
    cHBBufferColorType GetColorType() const override;
    void GetColorType(cHBBufferColorType& out) const override { out = GetColorType(); }
    uint32 GetBitsPerPixel() const override { return 8 * uint32(mSurface.bytesPerPixel); }
    uint32 GetBytesPerPixel() const override { return uint32(mSurface.bytesPerPixel); }
    bool Fill(uint32 color, const cJXRect& rect, cJXRect* clip) override;
    bool Fill(uint32 color, int32 left, int32 top, int32 right, int32 bottom, cJXRect* clip) override;
    bool Fill(uint32 color, cJXRect* clip) override;
    // 0 outside the buffer.
    uint32 GetPixel(uint32 x, uint32 y) const override;
    void SetPixel(uint32 x, uint32 y, uint32 color) override;
    void SetTransparency(uint32 key) override;
    bool GetTransparency() const override { return mbTransparency; }
    bool IsPixelTransparent(uint32 x, uint32 y) const override;
    bool GetTransparentColor(uint32& key) const override { return mpBuffer->GetTransparentColor(key); }
    void RemoveTransparency() override;
    bool DrawLine(int32 x1, int32 y1, int32 x2, int32 y2, int32 color, uint32 thickness) override;
    bool Blt(cIHBBuffer* source, const cJXRect& sourceRect, const cJXRect& destinationRect,
             const cJXRect* clip) override;
    uint32 ConvertRGBValueToNative(uint8 red, uint8 green, uint8 blue) const override;
    bool ConvertNativeValueToRGB(uint32 color, uint8& red, uint8& green, uint8& blue) const override;
    uint32 ConvertRGBAValueToNative(uint8, uint8, uint8, uint8) const override { return 0; }
    bool ConvertNativeValueToRGBA(uint32, uint8&, uint8&, uint8&, uint8&) const override { return false; }
    uint8* GetColorSurfaceBits() override { return mSurface.pixels; }
    uint32 GetColorSurfaceStride() const override { return uint32(mSurface.pitch); }
    uint32 GetChangeCounter() const override { return mpBuffer->GetChangeCounter(); }
    cIHBBufferHardwareCache* GetHardwareCache() const override { return mpBuffer->GetHardwareCache(); }
    bool SetHardwareCache(cIHBBufferHardwareCache* cache) override
    {
        return mpBuffer->SetHardwareCache(cache);
    }
    bool IsReady() const override { return true; }

private:
    static constexpr auto kContextLock = cIHBBuffer::kLockWrite | cIHBBuffer::kLockBlitTarget;

    // Holds a lock on the wrapper while drawing, so that the context is
    // attached and resumed for the drawing and suspended again after.
    class cUse
    {
    public:
        cUse(cHBDrawContextAsBuffer& wrapper, eLockFlags flags) : mWrapper(wrapper), mFlags(flags)
        {
            mWrapper.Lock(mFlags);
        }
        ~cUse() { mWrapper.Unlock(mFlags); }
        cUse(const cUse&) = delete;
        cUse& operator=(const cUse&) = delete;

    private:
        cHBDrawContextAsBuffer& mWrapper;
        eLockFlags mFlags;
    };

    // The 0xAARRGGBB colour of a native value; alpha is always full.
    uint32 ArgbOf(uint32 native) const;
    void FillWith(uint32 color, const cJXRect* rect, const cJXRect* clip);
    void ReadArea();

    uint32 mRefCount = 0;
    cJXAutoRefCount<cIHBDrawContext> mpContext;
    cJXAutoRefCount<cIHBBuffer> mpBuffer;
    cJXRect mArea;
    int32 mLockCount = 0;
    cHBBufferColorType::eColorType mColorType = cHBBufferColorType::kColorTypeScreen;
    // Filled by each lock; its colour type reads as 1 until the first.
    cHBBufferSurfaceDesc mSurface{nullptr, 0, 0, 0, cHBBufferColorType::kColorTypeScreen, 0};
    bool mbTransparency = false;
    // Suspend the context again when the last lock ends.
    bool mbResuspend = false;
};

// The class registry's creator: a new wrapper with no references yet.
cIHBUnknown* ZADID_CreatecHBDrawContextAsBuffer();
uint32 ZADID_cHBDrawContextAsBufferCLSID();
