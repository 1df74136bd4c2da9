/*
 * Feeds a channel the position, velocity and distances by which the sound system places it in 3D.
 * ConfigureChannel marks the channel as 3D and copies its settings; UpdateVolPan then renews
 * position, distances and volume. The two static helpers also serve the screen-based model.
 */
#include "VQMAudio/cVQMAudioEmanationModel3D.h"

#include "HBFrame/Graphic/HBDraw/DrawCoordinates.h"
#include "HBFrame/Sound/CueMan/CueRegisters.h"
#include "HBFrame/Sound/CueMan/cIHBSndRegisterSet.h"
#include "VQMAudio/cVQMAudioEmanationSnapshot.h"

cVQMAudioEmanationModel3D::cVQMAudioEmanationModel3D(const cVQMAudioEmanationSnapshot& snapshot)
    : cVQMAudioEmanationModel(kID, "3D VQMK", snapshot)
{
}

void cVQMAudioEmanationModel3D::ConfigurePlacedChannel(const cIHBSndRegisterSet& track,
                                                       cIHBSndRegisterSet& channel, bool placed)
{
    using namespace nsCueReg;
    // cVQMAudioEmanationModel3DEffects passes false, so its channels are not marked 3D although
    // they carry a position.
    channel.SetRegisterVal(kReg3D, placed ? 1 : 0, false);
    Copy(track, channel,
         {kRegHeadRelative, kRegPriority, kRegEffectsType, kRegEffectsLevel, kRegDuckPriority, 35, 36, 37, 38,
          kRegLoop, kRegMinDistance, kRegMaxDistance});
}

void cVQMAudioEmanationModel3D::CopyPosition(const cIHBSndRegisterSet& track, cIHBSndRegisterSet& channel)
{
    using namespace nsCueReg;
    Copy(track, channel,
         {kRegPositionX, kRegPositionY, kRegPositionZ, kRegVelocityX, kRegVelocityY, kRegVelocityZ});
}

bool cVQMAudioEmanationModel3D::ConfigureChannel(cIHBSndRegisterSet* track, cIHBSndRegisterSet* channel) const
{
    if (!track || !channel)
        return false;
    ConfigurePlacedChannel(*track, *channel, true);
    return true;
}

bool cVQMAudioEmanationModel3D::UpdateVolPan(cIHBSndRegisterSet* track, cIHBSndRegisterSet* channel) const
{
    using namespace nsCueReg;
    if (!track || !channel)
        return false;
    CopyPosition(*track, *channel);
    // The register is read as unsigned per cent. With 150 there and a snapshot distance of 200,
    // the near distance is 300 and the far one 4800. These replace the distances copied when the
    // channel was configured.
    const float reach = float(uint32(track->GetRegisterVal(kRegMinDistance3D))) / 100.0f;
    const float nearDistance = reach * mSnapshot.GetNearDistance();
    channel->SetRegisterVal(kRegMinDistance, nHBDrawCoordinates::ToInt32(nearDistance), false);
    channel->SetRegisterVal(kRegMaxDistance, nHBDrawCoordinates::ToInt32(nearDistance * kFarFactor), false);
    SetFinalVolume(*track, *channel, TrackVolume(*track));
    return true;
}
