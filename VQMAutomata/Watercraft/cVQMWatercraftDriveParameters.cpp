/*
 * Fills the boat's tuning members from a parameter table found on its automata group or the
 * nearest ancestor that has one. LoadDriveParameters runs in two passes: the first gives each slot
 * its stored value or a built-in default, and the second works out three defaults that depend on
 * other slots. Zero marks a slot as not set throughout, so the passes agree on what is missing.
 */
#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"
#include "VQMAutomata/Scripts/tAutomataDriveParams.h"
#include "VQMAutomata/Scripts/tAutomataPlayerDriveParams.h"
#include "VQMAutomata/Watercraft/cVQMWatercraft.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
using tParams = tAutomataDriveParams;

// The built-in value of each slot of the watercraft table; 0 where the
// default follows from other parameters or the slot is taken as stored.
constexpr float kWatercraftDefaults[tParams::kWatercraftSlotCount] = {
    0.1f,      // DecelPerSecond
    0.001f,    // TurnsPerSecond
    1.0f,      // RestoreTurnsPerSecond
    0.05f,     // DecaySpeedPerSecond
    0.2f,      // SpeedModifier
    5.0f,      // SwitchTurnDirectionsModifier
    -0.1f,     // MinSpeed
    0.3f,      // MaxSpeed
    0.0f,      // MinTurn: -MaxTurn
    2.0f,      // MaxTurn
    0.001f,    // MaxSpeedChangePerMillisecond
    50.0f,     // BaseForwardTurnRadius
    5.0f,      // BaseBackwardTurnRadius
    0.001f,    // AIMaxSpeedChangePerMillisecond
    0.001f,    // AIMaxTurnChangePerMillisecond
    0.1f,      // AICrashSpeedAnimateCollisionThreshold
    0.5f,      // AICrashSpeedInanimateCollisionThreshold
    0.0f,      // ForwardMotionPitchModifier: ForwardMotionPitchMaxAngle / MaxSpeed
    0.314159f, // ForwardMotionPitchMaxAngle
    0.0f,      // SideMotionPitchModifier: SideMotionPitchMaxAngle / MaxTurn
    0.261799f, // SideMotionPitchMaxAngle
    8000.0f,   // CrashSequenceMillisecondMax
    0.785398f, // CrashPitchTotal
    0.95f,     // CrashRunAgroundSpeedReductionModifier
    2.181662f, // CrashRunAgroundRollTotal
    1.047198f, // CrashClimableTerrainAngleThreshold
    10.0f,     // CrashMaxAltitudeIncrease
    0.5f,      // CrashSpeedAnimateCollisionThreshold
    0.25f,     // CrashSpeedInanimateCollisionThreshold
    0.75f,     // CrashAnimateCollisionSpeedScalingFactor
    -2000.0f,  // MinAcceleration
    3000.0f,   // MaxAcceleration
    150.0f,    // ReverseInertialTime
    0.0f,      // ForwardInertialTime: as stored, also 0
    2.0f,      // TurnInPlacePerSec
    100.0f,    // MaxMillisecondDelta
    300.0f,    // FerryQueueDistance
    90.0f,     // FerryDockDistance
    1.0f,      // FerryMaxDockingOrientationChangePerMillisecond
    1.0f,      // FerryMaxDockingPositionChangePerMillisecond
};
} // namespace

// Searches from the boat's own group up through its parents and stops at the first table. Tables
// are not merged: a slot left at 0 in a group's table takes the built-in default, even if a
// parent's table has a value for it.
const tAutomataDriveParams* cVQMWatercraft::FindDriveParams() const
{
    for (const cVQMOccupantGroupTemplate* group = GetAutomataGroup(); group; group = group->GetParent())
        if (group->mpDriveParams)
            return group->mpDriveParams;
    // Null is a normal result, and LoadDriveParameters then uses the defaults for everything.
    return nullptr;
}

// Walks the same chain as FindDriveParams but on its own, so the two results may come from
// different groups. The caller has to expect null when no group in the chain has player
// parameters.
const tAutomataPlayerDriveParams* cVQMWatercraft::FindPlayerDriveParams() const
{
    for (const cVQMOccupantGroupTemplate* group = GetAutomataGroup(); group; group = group->GetParent())
        if (group->mpPlayerDriveParams)
            return group->mpPlayerDriveParams;
    return nullptr;
}

// Resolves every member afresh from the table and the defaults, so earlier values are overwritten.
// The member list, kWatercraftDefaults and the table's slots are matched by index alone: a new
// parameter has to go into the same place in all three, or the later ones receive each other's
// values.
void cVQMWatercraft::LoadDriveParameters()
{
    // The members in the table's slot order.
    float cVQMWatercraft::*const members[] = {
        &cVQMWatercraft::mDecelPerSecond,
        &cVQMWatercraft::mTurnsPerSecond,
        &cVQMWatercraft::mRestoreTurnsPerSecond,
        &cVQMWatercraft::mDecaySpeedPerSecond,
        &cVQMWatercraft::mSpeedModifier,
        &cVQMWatercraft::mSwitchTurnDirectionsModifier,
        &cVQMWatercraft::mMinSpeed,
        &cVQMWatercraft::mMaxSpeed,
        &cVQMWatercraft::mMinTurn,
        &cVQMWatercraft::mMaxTurn,
        &cVQMWatercraft::mMaxSpeedChangePerMillisecond,
        &cVQMWatercraft::mBaseForwardTurnRadius,
        &cVQMWatercraft::mBaseBackwardTurnRadius,
        &cVQMWatercraft::mAIMaxSpeedChangePerMillisecond,
        &cVQMWatercraft::mAIMaxTurnChangePerMillisecond,
        &cVQMWatercraft::mAICrashSpeedAnimateCollisionThreshold,
        &cVQMWatercraft::mAICrashSpeedInanimateCollisionThreshold,
        &cVQMWatercraft::mForwardMotionPitchModifier,
        &cVQMWatercraft::mForwardMotionPitchMaxAngle,
        &cVQMWatercraft::mSideMotionPitchModifier,
        &cVQMWatercraft::mSideMotionPitchMaxAngle,
        &cVQMWatercraft::mCrashSequenceMillisecondMax,
        &cVQMWatercraft::mCrashPitchTotal,
        &cVQMWatercraft::mCrashRunAgroundSpeedReductionModifier,
        &cVQMWatercraft::mCrashRunAgroundRollTotal,
        &cVQMWatercraft::mCrashClimableTerrainAngleThreshold,
        &cVQMWatercraft::mCrashMaxAltitudeIncrease,
        &cVQMWatercraft::mCrashSpeedAnimateCollisionThreshold,
        &cVQMWatercraft::mCrashSpeedInanimateCollisionThreshold,
        &cVQMWatercraft::mCrashAnimateCollisionSpeedScalingFactor,
        &cVQMWatercraft::mMinAcceleration,
        &cVQMWatercraft::mMaxAcceleration,
        &cVQMWatercraft::mReverseInertialTime,
        &cVQMWatercraft::mForwardInertialTime,
        &cVQMWatercraft::mTurnInPlacePerSec,
        &cVQMWatercraft::mMaxMillisecondDelta,
        &cVQMWatercraft::mFerryQueueDistance,
        &cVQMWatercraft::mFerryDockDistance,
        &cVQMWatercraft::mFerryMaxDockingOrientationChangePerMillisecond,
        &cVQMWatercraft::mFerryMaxDockingPositionChangePerMillisecond};
    // Catches a missing or surplus member, but not two members in the wrong order.
    static_assert(std::size(members) == tParams::kWatercraftSlotCount);

    // Looked up once and captured by the lambda below, so both passes read the same table.
    const tAutomataDriveParams* table = FindDriveParams();
    // A value that is no number counts as missing.
    auto stored = [table](uint32 slot)
    {
        // Without a table each slot reads as 0, which sends it to its default.
        const float value = table ? table->mSlots[slot] : 0.0f;
        // NaN compares unequal to 0, so without this it would pass for a stored value and spread
        // into the motion calculations.
        return std::isnan(value) ? 0.0f : value;
    };
    // A stored 0 cannot be told from an empty slot: a MaxSpeed of 0 becomes 0.3, while 0.4 is
    // kept. The slots whose default is derived hold 0 after this loop unless the table sets them.
    for (uint32 slot = 0; slot < tParams::kWatercraftSlotCount; ++slot)
        this->*members[slot] = stored(slot) != 0.0f ? stored(slot) : kWatercraftDefaults[slot];
    // The upper end of every step's clamp from 0: never below it.
    mMaxMillisecondDelta = std::max(mMaxMillisecondDelta, 0.0f);
    // The defaults that follow from the values just resolved.
    if (stored(tParams::kWatercraftMinTurn) == 0.0f)
        mMinTurn = -mMaxTurn;
    // Has to wait until the loop is done, because the maximum angle comes after this modifier in
    // slot order. The built-in values give 0.314159 / 0.3, about 1.047. The divisor is not 0,
    // since a zero MaxSpeed has already been replaced.
    if (stored(tParams::kWatercraftForwardMotionPitchModifier) == 0.0f)
        mForwardMotionPitchModifier = mForwardMotionPitchMaxAngle / mMaxSpeed;
    // Chosen so that a turn of mMaxTurn times the modifier gives the maximum angle: 0.261799 / 2,
    // about 0.131, with the built-in values. A stored MaxTurn of 4 with the same angle halves it
    // to about 0.065.
    if (stored(tParams::kWatercraftSideMotionPitchModifier) == 0.0f)
        mSideMotionPitchModifier = mSideMotionPitchMaxAngle / mMaxTurn;
}
