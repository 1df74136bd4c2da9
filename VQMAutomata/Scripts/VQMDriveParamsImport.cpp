/*
 * Copies drive settings from a script table into fixed records by way of key lists built at
 * compile time. For airplanes, helicopters and watercraft the position of a key in its list is the
 * slot it fills, so the same slot number can mean different things for different kinds. Player
 * settings instead pair a key with a pointer to the float member it fills, and the two zooms and
 * the turn angle range are read separately. The functions keep no state, write straight into the
 * caller's record and do not report missing keys.
 */
#include "VQMAutomata/Scripts/VQMDriveParamsImport.h"

#include "KZLua/cIKZLua.h"
#include "VQMAutomata/Scripts/tAutomataDriveParams.h"
#include "VQMAutomata/Scripts/tAutomataPlayerDriveParams.h"
#include "VQMLib/Lua/KZLuaHelp.h"

#include <iterator>
#include <span>
#include <vector>

namespace
{
// The order is the record's layout: "Mass" fills slot 0, "WingArea" slot 1 and
// "LiftFactorFullStall" slot 17. The assert below compares only the number of keys, so swapping
// two of them still builds but puts both values in the wrong slots.
constexpr const char* kAirplaneKeys[] = {"Mass",
                                         "WingArea",
                                         "TakeOffSpeed",
                                         "MaxSpeed",
                                         "ElevatorMax",
                                         "ElevatorChangeRate",
                                         "AileronMax",
                                         "AileronChangeRate",
                                         "RudderMax",
                                         "RudderChangeRate",
                                         "ThrottleMax",
                                         "ThrottleChangeRate",
                                         "FlapsMax",
                                         "FlapsChangeRate",
                                         "StallAngle",
                                         "LiftFactorLevelFlight",
                                         "LiftFactorMaxClimb",
                                         "LiftFactorFullStall"};
static_assert(std::size(kAirplaneKeys) == tAutomataDriveParams::kAirplaneSlotCount);

// Thirteen keys for slots 0 to 12. "MaxSpeed" sits in slot 3 as it does for airplanes, but slot 1
// is "Power" here and "WingArea" there, so a reader of the record has to know which list filled
// it.
constexpr const char* kHelicopterKeys[] = {"Mass",
                                           "Power",
                                           "SpeedMultiplier",
                                           "MaxSpeed",
                                           "DragFactor",
                                           "RotationalDragFactor",
                                           "BankMax",
                                           "BankChangeRate",
                                           "PitchMax",
                                           "PitchChangeRate",
                                           "YawRateMax",
                                           "BankMultiplier",
                                           "PitchMultiplier"};
static_assert(std::size(kHelicopterKeys) == tAutomataDriveParams::kHelicopterSlotCount);

// Forty keys for slots 0 to 39, with "MaxSpeed" in slot 7 rather than 3. A new key has to go at
// the position of its slot, with kWatercraftSlotCount raised along with it, or the assert stops
// the build.
constexpr const char* kWatercraftKeys[] = {"DecelPerSecond",
                                           "TurnsPerSecond",
                                           "RestoreTurnsPerSecond",
                                           "DecaySpeedPerSecond",
                                           "SpeedModifier",
                                           "SwitchTurnDirectionsModifier",
                                           "MinSpeed",
                                           "MaxSpeed",
                                           "MinTurn",
                                           "MaxTurn",
                                           "MaxSpeedChangePerMillisecond",
                                           "BaseForwardTurnRadius",
                                           "BaseBackwardTurnRadius",
                                           "AIMaxSpeedChangePerMillisecond",
                                           "AIMaxTurnChangePerMillisecond",
                                           "AICrashSpeedAnimateCollisionThreshold",
                                           "AICrashSpeedInanimateCollisionThreshold",
                                           "ForwardMotionPitchModifier",
                                           "ForwardMotionPitchMaxAngle",
                                           "SideMotionPitchModifier",
                                           "SideMotionPitchMaxAngle",
                                           "CrashSequenceMillisecondMax",
                                           "CrashPitchTotal",
                                           "CrashRunAgroundSpeedReductionModifier",
                                           "CrashRunAgroundRollTotal",
                                           "CrashClimableTerrainAngleThreshold",
                                           "CrashMaxAltitudeIncrease",
                                           "CrashSpeedAnimateCollisionThreshold",
                                           "CrashSpeedInanimateCollisionThreshold",
                                           "CrashAnimateCollisionSpeedScalingFactor",
                                           "MinAcceleration",
                                           "MaxAcceleration",
                                           "ReverseInertialTime",
                                           "ForwardInertialTime",
                                           "TurnInPlacePerSec",
                                           "MaxMillisecondDelta",
                                           "FerryQueueDistance",
                                           "FerryDockDistance",
                                           "FerryMaxDockingOrientationChangePerMillisecond",
                                           "FerryMaxDockingPositionChangePerMillisecond"};
static_assert(std::size(kWatercraftKeys) == tAutomataDriveParams::kWatercraftSlotCount);

using tPlayerDriveFloat = float tAutomataPlayerDriveParams::*;

// One row of the player table. The member pointer names a field without an object, so one constant
// table serves every record.
struct tPlayerDriveKey
{
    const char* mKey;
    // Can point only to a float member, which keeps the integer zooms out of the table.
    tPlayerDriveFloat mField;
};

using tDriveKeyRecord = tAutomataPlayerDriveParams;
// Row order has no effect, since each row carries its own target. The assert after the table
// counts four-byte fields: 33 rows plus 4 fields read separately make 37, or 148 bytes. A float
// added to the record without a row here breaks the build, but a row that points to the wrong
// float does not.
constexpr tPlayerDriveKey kPlayerDriveFloatKeys[] = {
    {"MaxSpeed", &tDriveKeyRecord::mMaxSpeed},
    {"MinSpeed", &tDriveKeyRecord::mMinSpeed},
    {"AccelPerSecond", &tDriveKeyRecord::mAccelPerSecond},
    {"DecelPerSecond", &tDriveKeyRecord::mDecelPerSecond},
    {"DecaySpeedPerSec", &tDriveKeyRecord::mDecaySpeedPerSec},
    {"MaxTurnAngle", &tDriveKeyRecord::mMaxTurnAngle},
    {"TurnPerSec", &tDriveKeyRecord::mTurnPerSec},
    {"RestoreTurnPerSec", &tDriveKeyRecord::mRestoreTurnPerSec},
    {"TurnAngleThreshhold", &tDriveKeyRecord::mTurnAngleThreshhold},
    {"GripPercentage", &tDriveKeyRecord::mGripPercentage},
    {"GuardrailDotTolerance", &tDriveKeyRecord::mGuardrailDotTolerance},
    {"GuardrailDistance", &tDriveKeyRecord::mGuardrailDistance},
    {"GuardrailPercentage", &tDriveKeyRecord::mGuardrailPercentage},
    {"OffRoadSpeedModifier", &tDriveKeyRecord::mOffRoadSpeedModifier},
    {"RelativeDensity", &tDriveKeyRecord::mRelativeDensity},
    {"TrainDerailmentThrottleDuration", &tDriveKeyRecord::mTrainDerailmentThrottleDuration},
    {"TrainFullThrottlePitchMax", &tDriveKeyRecord::mTrainFullThrottlePitchMax},
    {"MaxTapDuration", &tDriveKeyRecord::mMaxTapDuration},
    {"TankTurnInPlace", &tDriveKeyRecord::mTankTurnInPlace},
    {"HitPoints", &tDriveKeyRecord::mHitPoints},
    {"AccelRate", &tDriveKeyRecord::mAccelRate},
    {"BankRate", &tDriveKeyRecord::mBankRate},
    {"ClimbRate", &tDriveKeyRecord::mClimbRate},
    {"DiveRate", &tDriveKeyRecord::mDiveRate},
    {"RudderRate", &tDriveKeyRecord::mRudderRate},
    {"ReturnToCenterFactor", &tDriveKeyRecord::mReturnToCenterFactor},
    {"MinThrottle", &tDriveKeyRecord::mMinThrottle},
    {"FlapRateClimb", &tDriveKeyRecord::mFlapRateClimb},
    {"FlapRateDive", &tDriveKeyRecord::mFlapRateDive},
    {"LandingThrottle", &tDriveKeyRecord::mLandingThrottle},
    {"LandingElevator", &tDriveKeyRecord::mLandingElevator},
    {"TrimRate", &tDriveKeyRecord::mTrimRate},
    {"MaxTrim", &tDriveKeyRecord::mMaxTrim}};
// Both zooms are integers, and "OffRoadTurnAngleRange" fills two fields.
static_assert(std::size(kPlayerDriveFloatKeys) + 4 == sizeof(tAutomataPlayerDriveParams) / 4);

// keys must not be longer than mSlots, since the loop runs to the end of the list; the asserts
// beside the lists tie each length to the record's slot count. Slots past the end of a shorter
// list are left untouched.
void ReadDriveSlots(cIKZLua* lua, int tableIndex, std::span<const char* const> keys,
                    tAutomataDriveParams& params)
{
    // With the airplane keys, slot 2 looks up "TakeOffSpeed" and stores it in mSlots[2].
    for (size_t slot = 0; slot < keys.size(); ++slot)
        KZLuaHelp::ReadTableField(lua, keys[slot], params.mSlots[slot], tableIndex);
}

// Fills two fields from one list. Unlike the single numbers, which become 0 when missing, these
// keep their old values when the list does not supply them, so a caller that relies on them has to
// set both beforehand.
void ReadOffRoadTurnAngleRange(cIKZLua* lua, int tableIndex, tAutomataPlayerDriveParams& params)
{
    if (!KZLuaHelp::GetField(lua, "OffRoadTurnAngleRange", tableIndex))
        return;
    std::vector<float> range;
    // A failed read skips both assignments but still reaches the pop, which keeps the stack level.
    if (KZLuaHelp::ReadTableAsArray(lua, range, lua->GetTop()))
    {
        // A list {10} sets the low end to 10 and leaves the high end alone; {10, 40, 70} sets 10
        // and 40 and ignores the 70.
        if (range.size() >= 1)
            params.mOffRoadTurnAngleRangeLow = range[0];
        if (range.size() >= 2)
            params.mOffRoadTurnAngleRangeHigh = range[1];
    }
    lua->Pop(1);
}
} // namespace

namespace VQMDriveParamsImport
{
// params must point to a record, here and in the functions below. The constant true says nothing
// about which keys were found.
bool ImportAirplaneParams(cIKZLua* lua, int tableIndex, tAutomataDriveParams* params)
{
    ReadDriveSlots(lua, tableIndex, kAirplaneKeys, *params);
    return true;
}

bool ImportHelicopterParams(cIKZLua* lua, int tableIndex, tAutomataDriveParams* params)
{
    ReadDriveSlots(lua, tableIndex, kHelicopterKeys, *params);
    return true;
}

bool ImportWatercraftParams(cIKZLua* lua, int tableIndex, tAutomataDriveParams* params)
{
    ReadDriveSlots(lua, tableIndex, kWatercraftKeys, *params);
    return true;
}

bool ImportPlayerDriveParams(cIKZLua* lua, int tableIndex, tAutomataPlayerDriveParams* params)
{
    // The table of float members cannot hold these two, so each is read by name into its integer
    // field.
    KZLuaHelp::ReadTableField(lua, "MinZoom", params->mMinZoom, tableIndex);
    KZLuaHelp::ReadTableField(lua, "StartingZoom", params->mStartingZoom, tableIndex);
    for (const tPlayerDriveKey& key : kPlayerDriveFloatKeys)
        KZLuaHelp::ReadTableField(lua, key.mKey, params->*key.mField, tableIndex);
    ReadOffRoadTurnAngleRange(lua, tableIndex, *params);
    return true;
}
} // namespace VQMDriveParamsImport
