#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// One position along a drag: the indices of its dragged cells, first to last,
// and what the step becomes. The record a segment of a drag is made of, shared
// by the network tool and the construction crews.
struct tDraggedStep
{
    enum eKind : int32
    {
        kRegular = 0,
        kBridge = 1,
        kTunnelPortal = 2,
        kTunnelInterior = 3,
    };
    int32 mFirst = 0;
    int32 mLast = 0;
    int32 mKind = kRegular;
};
