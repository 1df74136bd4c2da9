#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"

#include <unordered_map>
#include <vector>

class cIKZPropertyHolder;

// The tuning shared by every automaton of the program, with its compiled
// defaults; filled from the automata tuning exemplar. Speeds in km/h unless
// said otherwise, durations in seconds.
class cVQMAutomataTuningParams
{
public:
    // Network types of the spawn/recall table.
    enum eNetworkType : uint32
    {
        kNetworkRoad = 0,
        kNetworkRail = 1,
        kNetworkHighway = 2,
        kNetworkStreet = 3,
        kNetworkAvenue = 6,
    };

    struct hash_eNetworkType
    {
        size_t operator()(eNetworkType type) const { return static_cast<size_t>(type); }
    };

    // How automata appear on and leave one network type.
    struct SpawnRecallParams
    {
        float mValues[4] = {0.2f, 0.5f, 0.2f, 0.5f};
        cVQMResponseCurve mCurve;

        SpawnRecallParams();
    };

    static constexpr uint32 kAllOnes = 0xFFFFFFFF;

    cVQMAutomataTuningParams();

    // Reads the properties over the values in place, resetting first the
    // fields that a found exemplar always replaces.
    void ReadFrom(const cIKZPropertyHolder& holder);
    // The fields a found exemplar replaces even when their property is
    // absent.
    void ResetReplacedFields();
    // Sets the curve of the layer from the property; the entry exists
    // afterwards either way.
    void ReadTuningClock(const cIKZPropertyHolder& holder, uint32 property, uint32 layer);
    void ReadSpawnRecallParameters(const cIKZPropertyHolder& holder, uint32 property, eNetworkType type);
    // The time-of-day multiplier at the hour for the layer; layers 6, 9 and
    // 10 share layer 4's curve.
    float GetClockMultiplierAt(uint32 layer, float hour) const;

    uint32 mMaxVehicles = 300;
    uint32 mVehicleSpeedLow = 100;
    uint32 mVehicleSpeedHigh = 120;
    uint32 mSpawnCountLow = 10;
    uint32 mSpawnCountHigh = 30;
    uint32 mMaxPedestrians = 300;
    uint32 mPedestrianSpeedLow = 5;
    uint32 mPedestrianSpeedHigh = 10;
    uint32 mSecondCountLow = 5;
    uint32 mSecondCountHigh = 10;
    uint32 mMaxWatercraft = 100;
    cVQMResponseCurve mDensityCurveA;
    float mfDensityRateA = 3.0f;
    cVQMResponseCurve mDensityCurveB;
    float mfDensityRateB = 0.5f;
    cVQMResponseCurve mDensityCurveC;
    float mfDensityRateC = 0.1f;
    cVQMResponseCurve mDensityCurveD;
    float mfDensityRateD = 0.1f;
    cVQMResponseCurve mDensityCurveE;
    float mfDensityRateE = 3.0f;
    float mfKeptFloat1 = 0.0f;
    float mfKeptFloat2 = 0.0f;
    cVQMResponseCurve mDensityCurveF;
    float mfDensityRateF = 10.0f;
    // Collision edge, three intersection timings and the fade duration.
    float mfCollisionFloats[5] = {1.0f, 5.0f, 5.0f, 5.0f, 1.0f};
    float mfVehicleSpeedFactor = 0.7f;
    // Metres per millisecond.
    float mfDefaultSpeed = 150.0f;
    float mfOccupancyLow = 0.5f;
    float mfOccupancyHigh = 0.7f;
    uint8 mOccupancyDepth = 2;
    uint32 mCellOccupancyMask1 = kAllOnes;
    uint32 mCellOccupancyMask2 = kAllOnes;
    uint8 mVehicleMinZoom = 2;
    uint8 mPedestrianMinZoom = 3;
    std::vector<float> mSpeedFactors;
    float mfRepathDistance = 1.0f;
    uint8 mRepathCountArrival = 3;
    uint8 mRepathCountEmergency = 3;
    uint32 mEmergencyTimer = 150;
    uint8 mEmergencyByte = 4;
    bool mbSymmetricConnections = true;
    float mfResponseProbability = 1.0f;
    float mfFireCrew[2] = {7.0f, 6.0f};
    float mfKeptTriple[3] = {1.0f, 0.6f, 0.0f};
    float mfFireRadius = 75.0f;
    float mfAngleRange[2] = {0.0f, 0.0f};
    float mfPedestrianPathOffset[2] = {-0.5f, 0.5f};
    float mfVehiclePathOffset[2] = {0.0f, 0.0f};
    // Radians.
    float mfSlopeAngle = 0.7853982f;
    float mfSlopeFactor = 0.3f;
    float mfCrimeLayerDensity = 0.01f;
    uint8 mOneShotLow = 3;
    uint8 mOneShotHigh = 10;
    uint8 mSpawnByteLow = 5;
    uint8 mSpawnByteHigh = 8;
    uint8 mThirdByteLow = 3;
    uint8 mThirdByteHigh = 8;
    uint32 mTrainLow = 140;
    uint32 mTrainHigh = 150;
    uint32 mSpawnLimit = 40;
    // Slow game speed, normal, fast, and while the player drives.
    float mfSpeedModifiers[4] = {0.25f, 1.0f, 2.0f, 0.0f};
    uint8 mLookAheadCount = 0;
    float mfPathChoiceFactors[2] = {0.0f, 0.0f};
    uint8 mMaxCitySituationIndicators = 5;
    float mfPopulationDensityFactor = 0.1f;
    uint32 mPlayerDriveVehicleLimit = 100;
    float mfPopulationRate = 0.0f;
    std::unordered_map<uint32, cVQMResponseCurve> mClockCurves;
    bool mbUseClockCurves = true;
    uint32 mVisibleAreaNetworkMask = kAllOnes;
    std::unordered_map<eNetworkType, SpawnRecallParams, hash_eNetworkType> mSpawnRecall;

    // The fade of automata in and out, seconds.
    float GetFadeDuration() const { return mfCollisionFloats[4]; }
    // The intersections' times, seconds: the wait at a stop sign, a street's
    // light, and the road and avenue light cycles.
    float GetStopSignWait() const { return mfCollisionFloats[0]; }
    float GetStreetLightTime() const { return mfCollisionFloats[1]; }
    float GetRoadLightCycle() const { return mfCollisionFloats[2]; }
    float GetAvenueLightCycle() const { return mfCollisionFloats[3]; }
};
