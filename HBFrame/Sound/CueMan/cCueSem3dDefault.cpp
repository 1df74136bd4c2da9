/*
 * Feeds a channel from a track placed in space. ConfigureChannel switches the channel to 3D and
 * copies its settings; UpdateVolPan passes on position, velocity and audible range, then the
 * scaled volume.
 */
#include "HBFrame/Sound/CueMan/cCueSem3dDefault.h"

#include "HBFrame/Sound/CueMan/CueRegisters.h"
#include "HBFrame/Sound/CueMan/cIHBSndRegisterSet.h"

namespace
{
// Without a maximum distance of its own a track is heard from its minimum
// distance out to this many times it.
constexpr int32 kDefaultMinDistance = 4;
constexpr int32 kMaxDistanceFactor = 500;
} // namespace

bool cCueSem3dDefault::UpdateVolPan(cIHBSndRegisterSet* track, cIHBSndRegisterSet* channel) const
{
    using namespace nsCueReg;
    // One set in both roles is refused, because the scaled volume would overwrite its own source
    // and be scaled again on the next update.
    if (!track || !channel || track == channel)
        return false;
    CopyQuietly(*track, *channel,
                {kRegPositionX, kRegPositionY, kRegPositionZ, kRegVelocityX, kRegVelocityY, kRegVelocityZ});
    if (track->GetRegisterVal(kRegMaxDistance) != 0)
        CopyQuietly(*track, *channel, {kRegMinDistance, kRegMaxDistance});
    else
    {
        // This is a different register from the kRegMinDistance copied above. A value of 10 gives
        // a range of 10 to 5000; 0 falls back to 4 and gives 4 to 2000.
        const int32 own = track->GetRegisterVal(kRegMinDistance3D);
        const int32 minimum = own != 0 ? own : kDefaultMinDistance;
        channel->SetRegisterVal(kRegMinDistance, minimum, true);
        channel->SetRegisterVal(kRegMaxDistance, int32(int64(minimum) * kMaxDistanceFactor), true);
    }
    // The volume goes last, as the one store here that is not quiet.
    channel->SetRegisterVal(kRegVolume, DuckedVolume(*track), false);
    return true;
}

bool cCueSem3dDefault::ConfigureChannel(cIHBSndRegisterSet* track, cIHBSndRegisterSet* channel) const
{
    using namespace nsCueReg;
    if (!track || !channel)
        return false;
    channel->SetRegisterVal(kReg3D, 1, true);
    CopyQuietly(*track, *channel,
                {kRegHeadRelative, kRegPriority, kRegEffectsType, kRegEffectsLevel, kRegDuckPriority, 35, 36,
                 37, 38, kRegLoop, kRegMinDistance, kRegMaxDistance});
    return true;
}
