/*
 * Gives cCueSem a fixed ID and name, with overrides that also hand over position, velocity and
 * distances to the channel.
 */
#pragma once
#include "HBFrame/Sound/CueMan/cCueSem.h"

// The built-in semaphore of positional tracks.
class cCueSem3dDefault : public cCueSem
{
public:
    static constexpr uint32 kID = 0x7DCDED3D;

    cCueSem3dDefault() : cCueSem(kID, "3D default") {}

    bool UpdateVolPan(cIHBSndRegisterSet* track, cIHBSndRegisterSet* channel) const override;
    bool ConfigureChannel(cIHBSndRegisterSet* track, cIHBSndRegisterSet* channel) const override;
};
