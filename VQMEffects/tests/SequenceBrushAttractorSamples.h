#pragma once
#include "VQMEffects/Records/cVQMAttractorDescription.h"
#include "VQMEffects/Records/cVQMBrushDescription.h"
#include "VQMEffects/Records/cVQMSequenceDescription.h"

// Sequence, brush and attractor descriptions with every field away from its
// default, for their tests and the fuzz target's seeds.
namespace nSequenceBrushAttractorSamples
{
inline cVQMSequenceDescription::cItemRec Step(float shortest, float longest, const char* name)
{
    cVQMSequenceDescription::cItemRec step;
    step.mDuration[0] = shortest;
    step.mDuration[1] = longest;
    step.mEffectName = name;
    return step;
}

// Effect "a" for 2 s, a pause of 1 s, then effect "b" for 1 to 3 s.
inline cVQMSequenceDescription PlayWaitPlay(uint32 flags = 0)
{
    cVQMSequenceDescription sequence;
    sequence.mItems = {Step(2, 2, "a"), Step(1, 1, ""), Step(1, 3, "b")};
    sequence.mFlags = flags;
    return sequence;
}

inline cVQMBrushDescription FullBrush()
{
    cVQMBrushDescription brush;
    brush.mBrushID = 0x0A1B2C3D;
    brush.mRate = 2.5f;
    brush.mLength = 4.0f;
    brush.mbApplyOnce = true;
    brush.mZoom = 3;
    brush.mStrength[0] = 0.5f;
    brush.mStrength[1] = 2.0f;
    brush.mWidth[0] = 0.25f;
    brush.mWidth[1] = 4.0f;
    brush.mLevel = 250.0f;
    return brush;
}

inline cVQMAttractorDescription GroupAttractor()
{
    cVQMAttractorDescription attractor;
    attractor.mName = "fire_onlookers";
    attractor.mbIsGroup = true;
    return attractor;
}
} // namespace nSequenceBrushAttractorSamples
