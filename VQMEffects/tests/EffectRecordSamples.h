/*
 * Builds one filled-in effect description in memory, with components, an event, a start message
 * and a chained effect, for callers to write out, read back and compare.
 */
#pragma once
#include "VQMEffects/Records/cVQMEffectDescription.h"

// Records with every field away from its default, for the record tests and
// the fuzz target's seeds.
namespace nEffectRecordSamples
{
inline cVQMEffectDescription FullDescription()
{
    cVQMEffectDescription description;
    description.mFlags = cVQMEffectDescription::kRigid | cVQMEffectDescription::kManualRestart;
    description.mPriority = 3;
    cVQMEffectDescription::cDescriptionRec smoke;
    smoke.mName = "smoke";
    smoke.mType = kVQMComponentDecal;
    smoke.mFlags = cVQMEffectDescription::cDescriptionRec::kIgnoreLength;
    smoke.mTransform.translation = {1.0f, 2.0f, 3.0f};
    smoke.mTransform.scale = 2.5f;
    smoke.mLODBegin = 2;
    smoke.mLODEnd = 4;
    smoke.mShellCount = 3;
    smoke.mShellSpacing = 8;
    // Only one element of each scale pair is changed, and it is the one ExpectSameComponent
    // compares.
    smoke.mEmitScale[1] = 0.5f;
    smoke.mSizeScale[0] = 0.25f;
    smoke.mSelectGroup = 1;
    // This is the top of the 16-bit range, so a narrower or signed field would not bring it back.
    smoke.mProbability = 65535;
    smoke.mIndex = 7;
    // The default component follows the filled one, so values carried over from one record to the
    // next would show up.
    description.mComponents = {smoke, cVQMEffectDescription::cDescriptionRec()};
    cVQMEffectDescription::cEventRec shake;
    shake.mFlags = cVQMEffectDescription::cEventRec::kShake | cVQMEffectDescription::cEventRec::kEpicentre;
    shake.mName = "rumble";
    shake.mRadius = 1000.0f;
    shake.mIndex = 2;
    description.mEvents = {shake};
    description.mStartMessage = {0x1234, 5, 6};
    description.mChainEffect = "embers";
    return description;
}
} // namespace nEffectRecordSamples
