#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBBuffer;
class cIHBWin;

// The small map of the whole city that the map panel shows, with the data
// view's overlay laid over it.
class cIVQMWinMiniMap : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xCA318385;
    // Flags: zones, networks, view outline, overlay alone, mission marker.
    static constexpr uint32 kFlagZones = 1;
    static constexpr uint32 kFlagNetworks = 2;
    static constexpr uint32 kFlagOutline = 4;
    static constexpr uint32 kFlagOverlayAlone = 8;
    static constexpr uint32 kFlagMissionMarker = 0x10;

    virtual cIHBWin* AsIHBWin() = 0;
    // Held until replaced; null for none.
    virtual void SetOverlay(cIHBBuffer* overlay) = 0;
    virtual void SetDefaultZoneColor(uint32 rgb) = 0;
    virtual void SetDefaultZoneColorToTrans() = 0;
    // Zones 0..15; 0 leaves the zone undrawn.
    virtual void SetZoneColor(uint32 zone, uint32 rgb) = 0;
    // flags = (flags AND NOT clear) XOR set.
    virtual void SetFlags(uint32 clear, uint32 set) = 0;
    // Composes the picture again.
    virtual void Update() = 0;
};
