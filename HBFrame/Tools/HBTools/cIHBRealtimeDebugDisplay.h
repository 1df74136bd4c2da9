#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;

// The real-time debug display service.
class cIHBRealtimeDebugDisplay : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x6054A2FB;
    static constexpr uint32 kServiceID = 0x8414A2C2;

    // Shows the text as a line of its own, read anew on every display; the
    // caller keeps it alive until it is removed.
    virtual bool AddLine(cIHBString* line) = 0;
    virtual bool RemoveLine(cIHBString* line) = 0;
};
