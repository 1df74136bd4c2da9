#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// One trip search over the traffic simulator's routing graph, made only by
// the simulator's CreatePathFinder.
class cIVQMPathFinder : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xAA0DB766;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // The search's time budget per call, in milliseconds.
    virtual void SetMaxWorkTime(uint32 milliseconds) = 0;
    // Drops an unfinished search.
    virtual void Reset() = 0;
    // Of the last search found: the travellers that arrived, and the length.
    virtual uint32 GetTrafficArrived() = 0;
    virtual float GetTripLength() = 0;
};
