#pragma once
#include "HBFrame/Graphic/cHBBufferColorType.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBBufferHardwareCache;

// A rectangle of pixels in one pixel format: the one image type of the
// system. Colours are native values in the buffer's own layout, held in the
// low bits of a 32-bit word.
class cIHBBuffer : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x20732180;

    // Bit 15 says the locker changes the pixels (which moves the change
    // counter); one further bit names the locking party. The lock count is
    // bookkeeping, not mutual exclusion.
    enum eLockFlags : uint32
    {
        kLockEllipseFill = 0x0001,
        kLockBlitTarget = 0x0010,
        kLockAlphaBlitter = 0x0040,
        kLockFontRenderer = 0x0080,
        kLockStretchSource = 0x0800,
        kLockWrite = 0x8000,
    };

    virtual ~cIHBBuffer() = default;
    // False when already ready or for a zero side.
    virtual bool Init(uint32 width, uint32 height, cHBBufferColorType colorType) = 0;
    virtual bool Shutdown() = 0;
    virtual bool Uninitialize() = 0;
    virtual bool Lock(eLockFlags flags) = 0;
    virtual bool Unlock(eLockFlags flags) = 0;
    virtual bool IsLocked() const = 0;
    virtual uint32 Width() const = 0;
    virtual uint32 Height() const = 0;
    // Always 0, 0, width, height.
    virtual const cJXRect& GetBufferArea() const = 0;
    virtual void GetBufferArea(cJXRect& out) const = 0;
    virtual uint32 GetMemoryUsage() const = 0;
    virtual cHBBufferColorType GetColorType() const = 0;
    virtual void GetColorType(cHBBufferColorType& out) const = 0;
    virtual uint32 GetBitsPerPixel() const = 0;
    virtual uint32 GetBytesPerPixel() const = 0;
    // False when nothing is left after clipping to the buffer and the clip.
    virtual bool Fill(uint32 color, const cJXRect& rect, cJXRect* clip) = 0;
    virtual bool Fill(uint32 color, int32 left, int32 top, int32 right, int32 bottom, cJXRect* clip) = 0;
    virtual bool Fill(uint32 color, cJXRect* clip) = 0;
    // No bounds check.
    virtual uint32 GetPixel(uint32 x, uint32 y) const = 0;
    virtual void SetPixel(uint32 x, uint32 y, uint32 color) = 0;
    virtual void SetTransparency(uint32 key) = 0;
    // Whether a colour key is active.
    virtual bool GetTransparency() const = 0;
    virtual bool IsPixelTransparent(uint32 x, uint32 y) const = 0;
    virtual bool GetTransparentColor(uint32& key) const = 0;
    virtual void RemoveTransparency() = 0;
    // True also when the line lies outside the buffer.
    virtual bool DrawLine(int32 x1, int32 y1, int32 x2, int32 y2, int32 color, uint32 thickness) = 0;
    // Copies the source rectangle to the destination rectangle's top-left
    // corner; the destination's size is not used.
    virtual bool Blt(cIHBBuffer* source, const cJXRect& sourceRect, const cJXRect& destinationRect,
                     const cJXRect* clip) = 0;
    virtual uint32 ConvertRGBValueToNative(uint8 red, uint8 green, uint8 blue) const = 0;
    virtual bool ConvertNativeValueToRGB(uint32 color, uint8& red, uint8& green, uint8& blue) const = 0;
    virtual uint32 ConvertRGBAValueToNative(uint8 red, uint8 green, uint8 blue, uint8 alpha) const = 0;
    virtual bool ConvertNativeValueToRGBA(uint32 color, uint8& red, uint8& green, uint8& blue,
                                          uint8& alpha) const = 0;
    virtual uint8* GetColorSurfaceBits() = 0;
    virtual uint32 GetColorSurfaceStride() const = 0;
    // Moves whenever the pixels may have changed.
    virtual uint32 GetChangeCounter() const = 0;
    // No reference added.
    virtual cIHBBufferHardwareCache* GetHardwareCache() const = 0;
    virtual bool SetHardwareCache(cIHBBufferHardwareCache* cache) = 0;
    virtual bool IsReady() const = 0;
};

constexpr cIHBBuffer::eLockFlags operator|(cIHBBuffer::eLockFlags a, cIHBBuffer::eLockFlags b)
{
    return static_cast<cIHBBuffer::eLockFlags>(static_cast<uint32>(a) | static_cast<uint32>(b));
}
