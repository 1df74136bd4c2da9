#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;

// The real-time debug display service: an ordered list of live entries that
// a debug window draws over the game. The caller keeps every string and
// value array alive until its entry is removed.
class cIHBRealtimeDebugDisplay : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x6054A2FB;
    static constexpr uint32 kServiceID = 0x8414A2C2;

    // On message server 1, all parameters 0.
    static constexpr uint32 kMsgShow = 0x628FF806;
    static constexpr uint32 kMsgHide = 0xE28FF811;
    static constexpr uint32 kMsgChanged = 0x428E9072;

    virtual bool Show() = 0;
    virtual bool Hide() = 0;
    virtual bool IsVisible() = 0;
    // Shows the text as a line of its own, read anew on every display.
    virtual bool AddLine(cIHBString* line) = 0;
    virtual bool RemoveLine(cIHBString* line) = 0;
    virtual bool AddBarGraph(float* values, uint32 count) = 0;
    virtual bool AddBarGraph(float* values, uint32 count, cIHBString** labels, uint32 labelCount) = 0;
    virtual bool RemoveBarGraph(float* values) = 0;
    virtual bool AddStripMeter(float* values, uint32 count) = 0;
    virtual bool AddStripMeter(float* values, uint32 count, cIHBString** labels, uint32 labelCount) = 0;
    virtual bool RemoveStripMeter(float* values) = 0;
};
