/*
 * Gives cCueSem a fixed ID and name, and overrides the two calls that carry a track's registers to
 * its channel.
 */
#pragma once
#include "HBFrame/Sound/CueMan/cCueSem.h"

// The built-in semaphore of unpositioned tracks.
class cCueSem2dDefault : public cCueSem
{
public:
    static constexpr uint32 kID = 0x7DCDED2D;

    cCueSem2dDefault() : cCueSem(kID, "2D default") {}

    bool UpdateVolPan(cIHBSndRegisterSet* track, cIHBSndRegisterSet* channel) const override;
    bool ConfigureChannel(cIHBSndRegisterSet* track, cIHBSndRegisterSet* channel) const override;
};
