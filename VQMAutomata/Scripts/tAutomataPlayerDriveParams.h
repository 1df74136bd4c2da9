#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// How an automaton handles while the player drives it, from its automata
// group's "playerdrive" table. Each field is named after its script key and
// holds the key's value unchanged; a key the table lacks leaves 0.
struct tAutomataPlayerDriveParams
{
    int32 mMinZoom = 0;
    int32 mStartingZoom = 0;
    float mMaxSpeed = 0.0f;
    float mMinSpeed = 0.0f;
    float mAccelPerSecond = 0.0f;
    float mDecelPerSecond = 0.0f;
    float mOffRoadSpeedModifier = 0.0f;
    float mDecaySpeedPerSec = 0.0f;
    float mMaxTurnAngle = 0.0f;
    // "OffRoadTurnAngleRange": its first and second values.
    float mOffRoadTurnAngleRangeLow = 0.0f;
    float mOffRoadTurnAngleRangeHigh = 0.0f;
    float mTurnPerSec = 0.0f;
    float mRestoreTurnPerSec = 0.0f;
    float mTurnAngleThreshhold = 0.0f;
    float mGripPercentage = 0.0f;
    float mGuardrailDotTolerance = 0.0f;
    float mGuardrailDistance = 0.0f;
    float mGuardrailPercentage = 0.0f;
    float mRelativeDensity = 0.0f;
    float mTrainDerailmentThrottleDuration = 0.0f;
    float mTrainFullThrottlePitchMax = 0.0f;
    float mMaxTapDuration = 0.0f;
    float mTankTurnInPlace = 0.0f;
    float mHitPoints = 0.0f;
    float mAccelRate = 0.0f;
    float mBankRate = 0.0f;
    float mClimbRate = 0.0f;
    float mDiveRate = 0.0f;
    float mRudderRate = 0.0f;
    float mReturnToCenterFactor = 0.0f;
    float mMinThrottle = 0.0f;
    float mFlapRateClimb = 0.0f;
    float mFlapRateDive = 0.0f;
    float mLandingThrottle = 0.0f;
    float mLandingElevator = 0.0f;
    float mTrimRate = 0.0f;
    float mMaxTrim = 0.0f;
};

static_assert(sizeof(tAutomataPlayerDriveParams) == 37 * 4);
