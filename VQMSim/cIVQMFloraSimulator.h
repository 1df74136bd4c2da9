#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIHBPersistDBSegment;

// The city's flora simulator.
class cIVQMFloraSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x06C66177;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Writes the flora that survives an obliteration.
    virtual bool SaveObliterated(cIHBPersistDBSegment* segment) = 0;
};
