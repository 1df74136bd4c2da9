#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBBuffer;
class cIHBString;

// A window that shows one picture, zoomed, placed and scrolled.
class cIWinBMPView
{
public:
    static constexpr uint32 kIID = 0x841471B9;

    enum Alignment : uint32
    {
        kTopLeft = 0,
        kCentered = 1,
    };

    virtual bool SetZoom(float zoom) = 0;
    virtual bool ZoomIn(float factor) = 0;
    virtual bool ZoomOut(float factor) = 0;
    virtual bool SetZoomRangeMinMax(float minimum, float maximum) = 0;
    virtual bool SetOrigin(int32 x, int32 y) = 0;
    virtual bool CenterOnImagePixel(int32 x, int32 y) = 0;
    virtual bool CenterOnWindowPixel(int32 x, int32 y) = 0;
    virtual bool WindowPixelToImagePixel(int32 x, int32 y, int32& outX, int32& outY) = 0;
    // A step of -1 or +1 is a thirty-second of the picture; others are pixels.
    virtual bool Scroll(int32 dx, int32 dy) = 0;
    virtual void SetMinMsPerScroll(uint32 milliseconds) = 0;
    // No reference added.
    virtual cIHBBuffer* GetBMP(cIHBBuffer** out) = 0;
    virtual bool SetBMP(cIHBBuffer* bitmap) = 0;
    virtual bool SetBMPFromFile(const cIHBString& path) = 0;
    virtual void FreeMemory(void* memory) = 0;
    virtual uint32 GetImageWidth() = 0;
    virtual uint32 GetImageHeight() = 0;

protected:
    virtual ~cIWinBMPView() = default;
};
