#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// The main loop's pacing as a ticked service sees it: a service that keeps
// its own frame rate and has nothing to do until its next frame says when
// that is, so that the loop rests until then instead of the service polling
// the clock from its tick. Main thread only.
class cIHBFrameWorkPacing : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x6A1D0E57;

    // The loop's next pass begins this long from now: no sooner, even with
    // events waiting, and no later, however idle the loop is. Asked more
    // than once in a pass, the latest time holds.
    virtual void RestBeforeNextPass(uint32 milliseconds) = 0;
};
