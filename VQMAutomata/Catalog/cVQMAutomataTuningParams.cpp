/*
 * Loads the tuning values of the automata from an exemplar's properties into one parameter object
 * and answers clock multiplier queries from it. ReadFrom first resets a small set of fields, then
 * reads property by property through helpers that mostly leave a field alone when its property is
 * absent. A repeated read therefore overlays most earlier values instead of starting afresh.
 * Speeds, angles and the population rate are converted on the way in, so users of the fields see
 * metres per millisecond, radians and a reciprocal. The clock and spawn recall curves live in maps
 * keyed by layer and network type.
 */
#include "VQMAutomata/Catalog/cVQMAutomataTuningParams.h"

#include "VQMAutomata/Helpers/VQMAutomataMask.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <algorithm>

namespace
{
constexpr float kDegreesToRadians = 0.017453292f;
// One km/h is 1000 metres in 3,600,000 milliseconds, hence 1/3600 metre per millisecond; 100 km/h
// becomes about 0.0278.
constexpr float kKphToMetresPerMs = 1.0f / 3600.0f;
constexpr uint32 kDefaultSpeedKph = 100;
constexpr uint32 kDefaultPopulationRate = 50;
constexpr uint32 kReplacedSpawnLimit = 20;
constexpr uint32 kSpawnRecallCurveOffset = 0x100;
constexpr float kMissingLowOffset = -1.0f;
constexpr float kMissingHighOffset = 1.0f;
constexpr float kEmptyAngleLow = -90.0f;
constexpr float kSingleAngleHigh = 90.0f;

// Layers 6, 9 and 10 have no curve of their own.
constexpr uint32 kSharedClockLayer = 4;

struct tTuningCurve
{
    uint32 density;
    uint32 rate;
};

// Pairs a population layer with the property of its clock curve.
struct tTuningClock
{
    uint32 layer;
    uint32 property;
};

// The ids do not run in layer order, so they are tabled instead of computed. Layers 6, 9 and 10
// are left out because GetClockMultiplierAt sends them to layer 4.
constexpr tTuningClock kTuningClocks[] = {
    {1, 0x4998C90C}, {2, 0x4998C90D}, {3, 0x4998C911}, {4, 0x4998C90F},
    {5, 0x4998C90E}, {7, 0x4998C910}, {8, 0x6A09F631}, {11, 0xEC06E7CF},
};

// Names the property with a network type's four values; its curve sits at that id plus
// kSpawnRecallCurveOffset.
struct tTuningSpawnRecall
{
    cVQMAutomataTuningParams::eNetworkType type;
    uint32 property;
};

constexpr tTuningSpawnRecall kTuningSpawnRecall[] = {
    {cVQMAutomataTuningParams::kNetworkStreet, 0xCBA5895B},
    {cVQMAutomataTuningParams::kNetworkRoad, 0xCBA5895C},
    {cVQMAutomataTuningParams::kNetworkAvenue, 0xCBA5895D},
    {cVQMAutomataTuningParams::kNetworkHighway, 0xCBA5895E},
    {cVQMAutomataTuningParams::kNetworkRail, 0xCBA5895F},
};

// The flat default every curve field starts with.
void SetFlatTuningCurve(cVQMResponseCurve& curve, float output)
{
    curve.SetResponseCurveData({{0.0f, output}, {0.0f, output}});
}

void ReadTuningCurve(const cIKZPropertyHolder& holder, uint32 id, cVQMResponseCurve& curve)
{
    // An absent property leaves the curve as it was, be that the default or the result of an
    // earlier read.
    if (cIKZProperty* property = holder.GetProperty(id))
        curve.SetResponseCurveData(property);
}

template <class T> void ReadTuningValue(const cIKZPropertyHolder& holder, uint32 id, T& field)
{
    cKZPropertyHelp::GetPropertyValue(&holder, id, field);
}

// The property's values; a single value counts as a list of one.
template <class T> bool ReadTuningList(const cIKZPropertyHolder& holder, uint32 id, std::vector<T>& values)
{
    // Clearing first makes an absent property give an empty list, not stale values.
    values.clear();
    if (!holder.HasProperty(id))
        return false;
    cKZPropertyHelp::GetPropertyValue(&holder, id, values);
    // The list read comes back empty for a property that holds one plain value, so it is read
    // again as a single.
    T single{};
    if (values.empty() && cKZPropertyHelp::GetPropertyValue(&holder, id, single))
        values.push_back(single);
    // True means the property exists, even if no value could be read. ReadTuningRange needs this
    // to tell an empty range from an absent one.
    return true;
}

// At least two values, else both fields stay.
template <class TValue, class TField>
void ReadTuningPair(const cIKZPropertyHolder& holder, uint32 id, TField& first, TField& second)
{
    // Values are read in the property's own type and then cast, as the fields may have another
    // type.
    std::vector<TValue> values;
    cKZPropertyHelp::GetPropertyValue(&holder, id, values);
    // A lone value is not enough to set the first field alone, so low and high change together or
    // not at all.
    if (values.size() < 2)
        return;
    first = static_cast<TField>(values[0]);
    second = static_cast<TField>(values[1]);
}

// Up to `count` leading floats.
void ReadTuningFloats(const cIKZPropertyHolder& holder, uint32 id, float* fields, size_t count)
{
    std::vector<float> values;
    ReadTuningList(holder, id, values);
    // The smaller of the two counts bounds the copy: two values for four fields set the first two,
    // and surplus values are ignored.
    std::copy_n(values.begin(), std::min(count, values.size()), fields);
}

// An absent list means every bit.
uint32 ReadTuningMask(const cIKZPropertyHolder& holder, uint32 id, uint32 base, bool zeroMeansAll)
{
    std::vector<uint8> values;
    if (!ReadTuningList(holder, id, values))
        return cVQMAutomataTuningParams::kAllOnes;
    return VQMAutomataMask(values, base, zeroMeansAll);
}

// Missing values of a range are the given offsets.
void ReadTuningRange(const cIKZPropertyHolder& holder, uint32 id, float (&range)[2], float missingLow,
                     float missingHigh)
{
    std::vector<float> values;
    if (!ReadTuningList(holder, id, values))
        return;
    // Only a property that is present gets this far. For the angle range a single 30 gives 30 to
    // 90, and an empty list gives -90 to 90.
    range[0] = values.size() > 0 ? values[0] : missingLow;
    range[1] = values.size() > 1 ? values[1] : missingHigh;
}

// Stored one below the property's value.
void ReadTuningZoom(const cIKZPropertyHolder& holder, uint32 id, uint8& zoom)
{
    uint8 value = 0;
    if (cKZPropertyHelp::GetPropertyValue(&holder, id, value))
        zoom = uint8(value - 1);
}
} // namespace

cVQMAutomataTuningParams::SpawnRecallParams::SpawnRecallParams()
{
    // Starts as a straight line from 0 to 1, so input passes through unchanged in that range until
    // the exemplar supplies a curve.
    mCurve.SetResponseCurveData({{0.0f, 0.0f}, {1.0f, 1.0f}});
}

cVQMAutomataTuningParams::cVQMAutomataTuningParams()
{
    // The list holds pointers so that the loop sets the members themselves, not copies of them.
    for (cVQMResponseCurve* curve : {&mDensityCurveA, &mDensityCurveB, &mDensityCurveC, &mDensityCurveD,
                                     &mDensityCurveE, &mDensityCurveF})
        SetFlatTuningCurve(*curve, 0.5f);
    mClockCurves.max_load_factor(1.0f);
    mSpawnRecall.max_load_factor(1.0f);
}

// Puts these fields back to fixed defaults, so a property missing from the new exemplar cannot
// leave a value from the previous one. Fields not listed here do carry over.
void cVQMAutomataTuningParams::ResetReplacedFields()
{
    mfSlopeAngle = 0.0f;
    mfSlopeFactor = 0.0f;
    mfCrimeLayerDensity = 0.0f;
    mSpawnLimit = kReplacedSpawnLimit;
    mfDefaultSpeed = float(kDefaultSpeedKph) * kKphToMetresPerMs;
    // Stored as a reciprocal: the default rate of 50 becomes 0.02.
    mfPopulationRate = 1.0f / float(kDefaultPopulationRate);
    mSpeedFactors.clear();
}

void cVQMAutomataTuningParams::ReadTuningClock(const cIKZPropertyHolder& holder, uint32 property,
                                               uint32 layer)
{
    // Indexing creates the layer's entry even when the property is absent, so finding an entry
    // does not prove that it has a curve; GetClockMultiplierAt checks for that.
    ReadTuningCurve(holder, property, mClockCurves[layer]);
}

void cVQMAutomataTuningParams::ReadSpawnRecallParameters(const cIKZPropertyHolder& holder, uint32 property,
                                                         eNetworkType type)
{
    // The first access creates the default parameters; later reads change the same entry and keep
    // what the exemplar does not give.
    SpawnRecallParams& params = mSpawnRecall[type];
    // Fewer than four values keep the defaults of the rest.
    ReadTuningFloats(holder, property, params.mValues, 4);
    // For the street entry the values are at 0xCBA5895B and the curve at 0xCBA58A5B.
    ReadTuningCurve(holder, property + kSpawnRecallCurveOffset, params.mCurve);
}

float cVQMAutomataTuningParams::GetClockMultiplierAt(uint32 layer, float hour) const
{
    // With clock curves switched off, every layer runs at its unscaled rate at any hour.
    if (!mbUseClockCurves)
        return 1.0f;
    // The redirect has to come before the lookup, as ReadFrom fills no entries for these three
    // layers.
    if (layer == 6 || layer == 9 || layer == 10)
        layer = kSharedClockLayer;
    const auto found = mClockCurves.find(layer);
    // An entry the exemplar made without a curve would stop that layer's
    // automata altogether.
    float lastInput = 0.0f;
    // The input value itself is not used; the call only shows whether the curve has any points.
    if (found == mClockCurves.end() || !found->second.GetMaxInputValue(lastInput))
        return 1.0f;
    return found->second.GetOutputValue(hour);
}

void cVQMAutomataTuningParams::ReadFrom(const cIKZPropertyHolder& holder)
{
    // Must stay ahead of the reads, or it would wipe what they have just stored.
    ResetReplacedFields();

    ReadTuningCurve(holder, 0x4998C89C, mDensityCurveA);
    ReadTuningValue(holder, 0x4998C89E, mfDensityRateA);
    ReadTuningCurve(holder, 0x4A511873, mDensityCurveB);
    ReadTuningValue(holder, 0x4998C89E, mfDensityRateB);
    ReadTuningCurve(holder, 0x0A51188A, mDensityCurveC);
    ReadTuningValue(holder, 0xEA511DE0, mfDensityRateC);
    ReadTuningCurve(holder, 0x2A511893, mDensityCurveD);
    ReadTuningValue(holder, 0xCA511DE6, mfDensityRateD);
    ReadTuningCurve(holder, 0xCA51189A, mDensityCurveE);
    ReadTuningValue(holder, 0xCA511DF2, mfDensityRateE);
    ReadTuningValue(holder, 0xEC0700C0, mfKeptFloat1);
    ReadTuningValue(holder, 0x6C0700C4, mfKeptFloat2);
    ReadTuningCurve(holder, 0x4998C901, mDensityCurveF);
    ReadTuningValue(holder, 0x4998C903, mfDensityRateF);

    ReadTuningValue(holder, 0x4998C89F, mMaxVehicles);
    ReadTuningPair<uint32>(holder, 0x4998C900, mVehicleSpeedLow, mVehicleSpeedHigh);
    ReadTuningPair<uint8>(holder, 0x4998C902, mSpawnCountLow, mSpawnCountHigh);
    ReadTuningValue(holder, 0x4998C904, mMaxPedestrians);
    ReadTuningPair<uint32>(holder, 0x4998C905, mPedestrianSpeedLow, mPedestrianSpeedHigh);
    ReadTuningPair<uint8>(holder, 0x4998C909, mSecondCountLow, mSecondCountHigh);
    ReadTuningValue(holder, 0x4998C90B, mMaxWatercraft);

    // The five ids are consecutive, 0x4998C912 to 0x4998C916, in the order of the array.
    for (uint32 i = 0; i < 5; ++i)
        ReadTuningValue(holder, 0x4998C912 + i, mfCollisionFloats[i]);
    ReadTuningValue(holder, 0x2A511CBC, mfVehicleSpeedFactor);
    ReadTuningPair<float>(holder, 0x4998C90A, mfOccupancyLow, mfOccupancyHigh);
    ReadTuningValue(holder, 0x4998C91D, mOccupancyDepth);

    // These lists count from 1, whereas the network mask further down counts from 0 and gives 0 no
    // special meaning. When absent, each of the three masks has every bit set.
    mCellOccupancyMask1 = ReadTuningMask(holder, 0xA9AF1E54, 1, true);
    mCellOccupancyMask2 = ReadTuningMask(holder, 0xA9AF1E55, 1, true);
    ReadTuningZoom(holder, 0x4998C918, mVehicleMinZoom);
    ReadTuningZoom(holder, 0x4998C919, mPedestrianMinZoom);

    for (const tTuningClock& clock : kTuningClocks)
        ReadTuningClock(holder, clock.property, clock.layer);
    ReadTuningValue(holder, 0x4998C91C, mbUseClockCurves);
    mVisibleAreaNetworkMask = ReadTuningMask(holder, 0x4998C89D, 0, false);

    // Without this property the list ends up empty, so users must not assume it has elements.
    ReadTuningList(holder, 0x4BAE8FE0, mSpeedFactors);
    ReadTuningValue(holder, 0x89AEC88B, mfRepathDistance);
    ReadTuningValue(holder, 0x89AEC88C, mRepathCountArrival);
    ReadTuningValue(holder, 0x89AEC88D, mRepathCountEmergency);
    ReadTuningValue(holder, 0x89AEC88E, mEmergencyTimer);
    ReadTuningValue(holder, 0xC9EE640D, mEmergencyByte);
    ReadTuningValue(holder, 0x49BE9565, mbSymmetricConnections);
    ReadTuningValue(holder, 0xC9C18EAE, mfResponseProbability);
    ReadTuningFloats(holder, 0xA9D6CC17, mfFireCrew, 2);
    ReadTuningFloats(holder, 0xA9D6CC18, mfKeptTriple, 3);
    ReadTuningValue(holder, 0xC9EE640C, mfFireRadius);
    ReadTuningRange(holder, 0xC9DA95D4, mfAngleRange, kEmptyAngleLow, kSingleAngleHigh);
    ReadTuningRange(holder, 0x29DD40C1, mfPedestrianPathOffset, kMissingLowOffset, kMissingHighOffset);
    ReadTuningRange(holder, 0x29DD40C2, mfVehiclePathOffset, kMissingLowOffset, kMissingHighOffset);

    // Degrees go through a local so that an absent property keeps the 0 from the reset. A value of
    // 15 is stored as about 0.262 radians.
    float slopeDegrees = 0.0f;
    if (cKZPropertyHelp::GetPropertyValue(&holder, 0xC9EE640A, slopeDegrees))
        mfSlopeAngle = slopeDegrees * kDegreesToRadians;
    ReadTuningValue(holder, 0xC9EE640B, mfSlopeFactor);
    ReadTuningValue(holder, 0x6A09F62F, mfCrimeLayerDensity);
    ReadTuningPair<uint8>(holder, 0x6A09F630, mOneShotLow, mOneShotHigh);
    ReadTuningPair<uint8>(holder, 0xEA441C97, mSpawnByteLow, mSpawnByteHigh);
    ReadTuningPair<uint8>(holder, 0x8A441C9C, mThirdByteLow, mThirdByteHigh);
    ReadTuningPair<uint32>(holder, 0x6A440D40, mTrainLow, mTrainHigh);
    ReadTuningValue(holder, 0x0A53FD32, mSpawnLimit);
    ReadTuningFloats(holder, 0x6B42922C, mfSpeedModifiers, 4);

    // The local starts at the default, so the conversion below can run whether or not the property
    // exists. A value of 50 km/h is stored as about 0.0139.
    uint32 defaultSpeedKph = kDefaultSpeedKph;
    ReadTuningValue(holder, 0xCA5545EA, defaultSpeedKph);
    mfDefaultSpeed = float(defaultSpeedKph) * kKphToMetresPerMs;
    ReadTuningValue(holder, 0x6BAC0B3E, mLookAheadCount);
    ReadTuningValue(holder, 0x4BAE8FE1, mfPathChoiceFactors[0]);
    ReadTuningValue(holder, 0x4BAE8FE2, mfPathChoiceFactors[1]);

    for (const tTuningSpawnRecall& entry : kTuningSpawnRecall)
        ReadSpawnRecallParameters(holder, entry.property, entry.type);

    // A rate of 0 would divide by zero: it counts as absent.
    uint32 populationRate = kDefaultPopulationRate;
    ReadTuningValue(holder, 0x8C3E8185, populationRate);
    // A larger property value gives a smaller factor: 200 is stored as 0.005, against 0.02 for the
    // default.
    mfPopulationRate = 1.0f / float(populationRate == 0 ? kDefaultPopulationRate : populationRate);
    ReadTuningValue(holder, 0xEBFB4A0A, mMaxCitySituationIndicators);
    ReadTuningValue(holder, 0xCC101142, mfPopulationDensityFactor);
    ReadTuningValue(holder, 0x6C200139, mPlayerDriveVehicleLimit);
}
