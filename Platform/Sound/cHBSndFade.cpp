/*
 * Moves a volume toward its target by a fixed amount per tick: Start sets the step that Next then
 * applies to the volume the caller keeps.
 */
#include "Platform/Sound/cHBSndFade.h"

#include <algorithm>
#include <limits>

bool cHBSndFade::Start(int32 from, int32 to, uint32 durationMs)
{
    const uint32 ticks = std::min<uint32>(durationMs / kTickMs, std::numeric_limits<int32>::max());
    mTarget = to;
    // Fading 100 to 0 over 200 ms takes 10 ticks of -10.
    mStep = ticks == 0 ? 0 : (to - from) / static_cast<int32>(ticks);
    return mStep != 0;
}

cHBSndFade::tStep cHBSndFade::Next(int32 volume) const
{
    const int32 next = volume + mStep;
    const bool landed = (mStep < 0 && next <= mTarget) || (mStep > 0 && next >= mTarget);
    if (!landed)
        return {next, false, false};
    return {mTarget, true, mTarget == 0};
}
