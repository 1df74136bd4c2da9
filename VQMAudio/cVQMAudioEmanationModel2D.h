#pragma once
#include "VQMAudio/cVQMAudioEmanationModel.h"

// Unplaced sounds: the track's pan as it is, its volume under the game's
// master volume.
class cVQMAudioEmanationModel2D : public cVQMAudioEmanationModel
{
public:
    static constexpr uint32 kID = 0x7DCDED2D;

    explicit cVQMAudioEmanationModel2D(const cVQMAudioEmanationSnapshot& snapshot);

    bool UpdateVolPan(cIHBSndRegisterSet* track, cIHBSndRegisterSet* channel) const override;
    bool ConfigureChannel(cIHBSndRegisterSet* track, cIHBSndRegisterSet* channel) const override;
};
