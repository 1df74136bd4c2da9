#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBBufferHardwareCache.h"
#include "HBFrame/Graphic/HBDraw/cIHBBufferShader.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"

#include <memory>

// The memory pixel buffer: rows of pixels from the top, each padded to a
// multiple of 4 bytes, 16- and 32-bit pixels in the machine's byte order and
// 24-bit pixels low byte first. Blits convert between the 16- and 32-bit
// colour types through the software blitters. Not thread-safe: a buffer
// shared between threads is serialised by its users.
class cHBBuffer : public cJXCountedObject<cHBBuffer, eJXLastRelease::kDelete, cIHBBuffer, cIHBBufferShader>
{
public:
    static constexpr uint32 kCLSID = 0xC470D325;

    cHBBuffer() = default;
    cHBBuffer(const cHBBuffer&) = delete;
    cHBBuffer& operator=(const cHBBuffer&) = delete;
    ~cHBBuffer() override;

    // Also false for a side above kMaxImageSide, more than kMaxImagePixels
    // pixels, or pixel memory that cannot be had.
    bool Init(uint32 width, uint32 height, cHBBufferColorType colorType) override;
    bool Shutdown() override;
    bool Uninitialize() override;
    bool Lock(eLockFlags flags) override;
    bool Unlock(eLockFlags flags) override;
    bool IsLocked() const override;
    uint32 Width() const override;
    uint32 Height() const override;
    const cJXRect& GetBufferArea() const override;
    void GetBufferArea(cJXRect& out) const override;
    uint32 GetMemoryUsage() const override;
    cHBBufferColorType GetColorType() const override;
    void GetColorType(cHBBufferColorType& out) const override;
    uint32 GetBitsPerPixel() const override;
    uint32 GetBytesPerPixel() const override;
    bool Fill(uint32 color, const cJXRect& rect, cJXRect* clip) override;
    bool Fill(uint32 color, int32 left, int32 top, int32 right, int32 bottom, cJXRect* clip) override;
    bool Fill(uint32 color, cJXRect* clip) override;
    uint32 GetPixel(uint32 x, uint32 y) const override;
    void SetPixel(uint32 x, uint32 y, uint32 color) override;
    void SetTransparency(uint32 key) override;
    bool GetTransparency() const override;
    bool IsPixelTransparent(uint32 x, uint32 y) const override;
    bool GetTransparentColor(uint32& key) const override;
    void RemoveTransparency() override;
    bool DrawLine(int32 x1, int32 y1, int32 x2, int32 y2, int32 color, uint32 thickness) override;
    // The source rectangle is first cut to the source buffer, the destination
    // moving along. Both colour types must lie in 4 to 9.
    bool Blt(cIHBBuffer* source, const cJXRect& sourceRect, const cJXRect& destinationRect,
             const cJXRect* clip) override;
    uint32 ConvertRGBValueToNative(uint8 red, uint8 green, uint8 blue) const override;
    bool ConvertNativeValueToRGB(uint32 color, uint8& red, uint8& green, uint8& blue) const override;
    uint32 ConvertRGBAValueToNative(uint8 red, uint8 green, uint8 blue, uint8 alpha) const override;
    bool ConvertNativeValueToRGBA(uint32 color, uint8& red, uint8& green, uint8& blue,
                                  uint8& alpha) const override;
    uint8* GetColorSurfaceBits() override;
    uint32 GetColorSurfaceStride() const override;
    uint32 GetChangeCounter() const override;
    cIHBBufferHardwareCache* GetHardwareCache() const override;
    bool SetHardwareCache(cIHBBufferHardwareCache* cache) override;
    bool IsReady() const override;

    virtual bool GenericBufferClip(cIHBBuffer* buffer, cJXRect& source, cJXRect& destination,
                                   const cJXRect* clip);
    // (255, 255, 255, 255) reads back as no shade colour.
    bool SetShadeColor(uint8 red, uint8 green, uint8 blue, uint8 alpha) override;
    bool GetShadeColor(uint8& red, uint8& green, uint8& blue, uint8& alpha) override;
    virtual bool CreateSurfaces();
    virtual bool InitializeSurfaces();
    virtual bool DestroySurfaces();
    // Resolves the screen colour types 1 and 3 to the screen's format.
    virtual void DeterminePixelFormat();
    // Rectangles already clipped to both buffers. Within one buffer the rows,
    // and for rectangles on the same rows the columns, are walked in the
    // order that copies overlapping rectangles exactly.
    virtual bool BltNoClip(cIHBBuffer* source, const cJXRect& sourceRect, const cJXRect& destinationRect);

    void SetDirty();
    static bool ClipRect(int32* x1, int32* y1, int32* x2, int32* y2, int32 minX, int32 minY, int32 maxX,
                         int32 maxY);

protected:
    uint8* PixelAddress(int32 x, int32 y) const;
    void FillRows(uint32 color, const cJXRect& rect);
    void DrawDiagonal(int32 x1, int32 y1, int32 x2, int32 y2, uint32 color, uint32 thickness);
    void StampBlock(int32 x, int32 y, uint32 color, uint32 thickness, bool rightward, bool downward);

    static constexpr uint8 kFlagColorKey = 2;
    static constexpr uint32 kNoShadeColor = 0xFFFFFFFF;

    bool mbReady = false;
    cHBBufferColorType mColorType;
    cJXRect mArea;
    uint32 mTransparencyKey = 0;
    uint8 mFlags = 0;
    uint32 mChangeCounter = 0;
    uint32 mShadeColor = kNoShadeColor;
    uint16 mLockCount = 0;
    uint8 mBytesPerPixel = 0;
    std::unique_ptr<uint8[]> mpPixels;
    int32 mStride = 0;
    uint32 mLockFlags = 0;
    cJXAutoRefCount<cIHBBufferHardwareCache> mpHardwareCache;
};

// The class registry's creator: a new buffer with no references yet.
cIHBUnknown* ZADID_CreatecHBBuffer();
uint32 ZADID_cHBBufferCLSID();
