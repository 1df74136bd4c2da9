#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// Saves rectangles of the driver's colour or depth buffer off screen and
// puts them back. Handles are 0 on failure.
class cIHBGBufferRegionExtension : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x669565FE;

    enum eGDBufferRegionType : uint32
    {
        kRegionColor = 0,
        kRegionDepth = 1,
        // A buffer no driver here has.
        kRegionThird = 2,
    };

    virtual bool BufferRegionEnabled() = 0;
    virtual uint32 NewBufferRegion(eGDBufferRegionType type) = 0;
    virtual bool DeleteBufferRegion(uint32 handle) = 0;
    virtual bool ReadBufferRegion(uint32 handle, int32 x, int32 y, int32 width, int32 height, int32 destX,
                                  int32 destY) = 0;
    virtual bool DrawBufferRegion(uint32 handle, int32 x, int32 y, int32 width, int32 height, int32 destX,
                                  int32 destY) = 0;
    virtual bool IsBufferRegion(uint32 handle) = 0;
    virtual bool CanDoPartialRegionWrites() = 0;
    virtual bool CanDoOffsetReads() = 0;
};
