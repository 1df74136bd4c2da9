#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The flight or sailing model of an automata group: forty slots that an
// airplane, a helicopter and a watercraft lay out each in their own way.
// Which layout a record holds follows from the script table it came from;
// slots outside that layout stay 0.
struct tAutomataDriveParams
{
    static constexpr uint32 kSlotCount = 40;

    enum eAirplaneSlot : uint32
    {
        kAirplaneMass,
        kAirplaneWingArea,
        kAirplaneTakeOffSpeed,
        kAirplaneMaxSpeed,
        kAirplaneElevatorMax,
        kAirplaneElevatorChangeRate,
        kAirplaneAileronMax,
        kAirplaneAileronChangeRate,
        kAirplaneRudderMax,
        kAirplaneRudderChangeRate,
        kAirplaneThrottleMax,
        kAirplaneThrottleChangeRate,
        kAirplaneFlapsMax,
        kAirplaneFlapsChangeRate,
        kAirplaneStallAngle,
        kAirplaneLiftFactorLevelFlight,
        kAirplaneLiftFactorMaxClimb,
        kAirplaneLiftFactorFullStall,
        kAirplaneSlotCount
    };

    enum eHelicopterSlot : uint32
    {
        kHelicopterMass,
        kHelicopterPower,
        kHelicopterSpeedMultiplier,
        kHelicopterMaxSpeed,
        kHelicopterDragFactor,
        kHelicopterRotationalDragFactor,
        kHelicopterBankMax,
        kHelicopterBankChangeRate,
        kHelicopterPitchMax,
        kHelicopterPitchChangeRate,
        kHelicopterYawRateMax,
        kHelicopterBankMultiplier,
        kHelicopterPitchMultiplier,
        kHelicopterSlotCount
    };

    enum eWatercraftSlot : uint32
    {
        kWatercraftDecelPerSecond,
        kWatercraftTurnsPerSecond,
        kWatercraftRestoreTurnsPerSecond,
        kWatercraftDecaySpeedPerSecond,
        kWatercraftSpeedModifier,
        kWatercraftSwitchTurnDirectionsModifier,
        kWatercraftMinSpeed,
        kWatercraftMaxSpeed,
        kWatercraftMinTurn,
        kWatercraftMaxTurn,
        kWatercraftMaxSpeedChangePerMillisecond,
        kWatercraftBaseForwardTurnRadius,
        kWatercraftBaseBackwardTurnRadius,
        kWatercraftAIMaxSpeedChangePerMillisecond,
        kWatercraftAIMaxTurnChangePerMillisecond,
        kWatercraftAICrashSpeedAnimateCollisionThreshold,
        kWatercraftAICrashSpeedInanimateCollisionThreshold,
        kWatercraftForwardMotionPitchModifier,
        kWatercraftForwardMotionPitchMaxAngle,
        kWatercraftSideMotionPitchModifier,
        kWatercraftSideMotionPitchMaxAngle,
        kWatercraftCrashSequenceMillisecondMax,
        kWatercraftCrashPitchTotal,
        kWatercraftCrashRunAgroundSpeedReductionModifier,
        kWatercraftCrashRunAgroundRollTotal,
        kWatercraftCrashClimableTerrainAngleThreshold,
        kWatercraftCrashMaxAltitudeIncrease,
        kWatercraftCrashSpeedAnimateCollisionThreshold,
        kWatercraftCrashSpeedInanimateCollisionThreshold,
        kWatercraftCrashAnimateCollisionSpeedScalingFactor,
        kWatercraftMinAcceleration,
        kWatercraftMaxAcceleration,
        kWatercraftReverseInertialTime,
        kWatercraftForwardInertialTime,
        kWatercraftTurnInPlacePerSec,
        kWatercraftMaxMillisecondDelta,
        kWatercraftFerryQueueDistance,
        kWatercraftFerryDockDistance,
        kWatercraftFerryMaxDockingOrientationChangePerMillisecond,
        kWatercraftFerryMaxDockingPositionChangePerMillisecond,
        kWatercraftSlotCount
    };

    static_assert(kAirplaneSlotCount <= kSlotCount && kHelicopterSlotCount <= kSlotCount &&
                  kWatercraftSlotCount == kSlotCount);

    float mSlots[kSlotCount] = {};
};
