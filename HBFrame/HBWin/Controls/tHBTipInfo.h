#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBString;

// A tool-tip request: what a control hands the tool-tip manager, by pointer,
// in the tip messages. The manager writes the tip ID when the tip starts.
struct tHBTipInfo
{
    enum tFlags : uint32
    {
        kShowAtOnce = 0x1,
        kKeepShown = 0x2,
        kPlaceAtAnchorTopLeft = 0x10000,
        kPlaceBelowCentred = 0x8000000,
        // Flags below this carry no placement.
        kFirstPlacement = 0x10000,
    };

    uint32 kind = 0;
    uint32 flags = 0;
    // Lines separated by newlines; null clears the text.
    const cIHBString* text = nullptr;
    int32 left = 0;
    int32 top = 0;
    int32 right = 0;
    int32 bottom = 0;
    uint32 textColor = 0;       // 0xRRGGBB
    uint32 backgroundColor = 0; // 0xRRGGBB
    uint32 outlineColor = 0;    // 0xRRGGBB
    uint32 tipID = 0;
};
