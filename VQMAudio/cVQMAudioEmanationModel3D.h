#pragma once
#include "VQMAudio/cVQMAudioEmanationModel.h"

// Placed sounds heard through the sound system's 3D listener: the track's
// position goes to the channel, and its reach, in per cent of the
// listener's height at the nearest zoom, sets the channel's distances.
class cVQMAudioEmanationModel3D : public cVQMAudioEmanationModel
{
public:
    static constexpr uint32 kID = 0x7DCDED3D;
    // The far distance, in near distances.
    static constexpr float kFarFactor = 16.0f;

    explicit cVQMAudioEmanationModel3D(const cVQMAudioEmanationSnapshot& snapshot);

    bool UpdateVolPan(cIHBSndRegisterSet* track, cIHBSndRegisterSet* channel) const override;
    bool ConfigureChannel(cIHBSndRegisterSet* track, cIHBSndRegisterSet* channel) const override;

    // The channel set-up both placed models share, 3D or not.
    static void ConfigurePlacedChannel(const cIHBSndRegisterSet& track, cIHBSndRegisterSet& channel,
                                       bool placed);
    // The position and its companions, track onto channel.
    static void CopyPosition(const cIHBSndRegisterSet& track, cIHBSndRegisterSet& channel);
};
