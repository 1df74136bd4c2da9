/*
 * Feeds a channel from a track that has no position: settings are copied quietly by
 * ConfigureChannel, pan and scaled volume by UpdateVolPan. Either call returns false and stores
 * nothing if a set is null.
 */
#include "HBFrame/Sound/CueMan/cCueSem2dDefault.h"

#include "HBFrame/Sound/CueMan/CueRegisters.h"
#include "HBFrame/Sound/CueMan/cIHBSndRegisterSet.h"

bool cCueSem2dDefault::UpdateVolPan(cIHBSndRegisterSet* track, cIHBSndRegisterSet* channel) const
{
    if (!track || !channel)
        return false;
    ApplyVolPan(*track, *channel);
    return true;
}

bool cCueSem2dDefault::ConfigureChannel(cIHBSndRegisterSet* track, cIHBSndRegisterSet* channel) const
{
    using namespace nsCueReg;
    if (!track || !channel)
        return false;
    CopyQuietly(
        *track, *channel,
        {kRegPriority, kRegEffectsType, kRegEffectsLevel, kRegDuckPriority, 35, 36, 37, 38, kRegLoop});
    return true;
}
