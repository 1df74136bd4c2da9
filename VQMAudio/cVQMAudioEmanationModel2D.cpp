/*
 * Carries a track's settings, pan and volume to its channel without using any position.
 * ConfigureChannel copies the settings, and UpdateVolPan refreshes pan and volume; both return
 * false on a null register set.
 */
#include "VQMAudio/cVQMAudioEmanationModel2D.h"

#include "HBFrame/Sound/CueMan/CueRegisters.h"
#include "HBFrame/Sound/CueMan/cIHBSndRegisterSet.h"

cVQMAudioEmanationModel2D::cVQMAudioEmanationModel2D(const cVQMAudioEmanationSnapshot& snapshot)
    : cVQMAudioEmanationModel(kID, "2D VQMK", snapshot)
{
}

bool cVQMAudioEmanationModel2D::ConfigureChannel(cIHBSndRegisterSet* track, cIHBSndRegisterSet* channel) const
{
    using namespace nsCueReg;
    if (!track || !channel)
        return false;
    Copy(*track, *channel,
         {kRegPriority, kRegEffectsType, kRegEffectsLevel, kRegDuckPriority, 35, 36, 37, 38, kRegLoop});
    return true;
}

bool cVQMAudioEmanationModel2D::UpdateVolPan(cIHBSndRegisterSet* track, cIHBSndRegisterSet* channel) const
{
    if (!track || !channel)
        return false;
    const int32 pan = track->GetRegisterVal(nsCueReg::kRegPan);
    // Track factors of 1024 and 512 give 512, which a master of 512 halves to 256.
    const int32 final = FinalVolumeOf(TrackVolume(*track));
    SetTrackVolume(*track, final);
    channel->SetRegisterVal(nsCueReg::kRegPan, pan, false);
    SetChannelVolume(*channel, final);
    return true;
}
