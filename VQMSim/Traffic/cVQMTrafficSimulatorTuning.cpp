/*
 * Loads the simulator's tuning from its exemplar and turns it into the form the simulation works
 * with. ReadSimulatorTunableValues is the entry: ReadTuning fills mTuning and the static speed
 * tables group by group, then UpdateTravelStrategies reads the strategy shares and adjusts them
 * for the ordinances in force. Speeds, capacities and congestion outputs are stored as
 * reciprocals, with fixed substitutes where a division by zero would arise. The speed tables and
 * the congestion curve are static, so a reload affects every simulator object. The last few
 * functions answer questions to other simulators, with neutral values when these are absent.
 */
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Ordinances/cIVQMOrdinanceSimulator.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"
#include "VQMSim/Simulator/VQMOrdinancesOn.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Minutes needed to cross one cell, at type * kNetworkTypes + network. FLT_MAX marks a network the
// type cannot use.
float cVQMTrafficSimulator::mfInverseMaximumSpeed[kTravelTypes * kNetworkTypes];
bool cVQMTrafficSimulator::mbTravelTypeAffectedByTraffic[kTravelTypes];
cVQMResponseCurve cVQMTrafficSimulator::mCongestionToInverseSpeedCurve;
bool cVQMTrafficSimulator::mbStaticInitialized = false;
uint32 cVQMTrafficSimulator::sNetworkInfoAllocator = sizeof(NetworkInfo);

namespace
{
// Before any tuning no travel type may use any network, and every one is
// slowed by traffic.
const bool gTrafficStaticsReset = []
{
    // Runs after the statics above are constructed, since initialization follows the order of
    // definition. It has to stay below them because it assigns the curve.
    cVQMTrafficSimulator::ResetStatics();
    return true;
}();

// The curves a tuning without them gets.
const std::vector<VQMPoint<float>> kDefaultFundingEffectCurve = {{0.0f, 0.0f}, {1.0f, 1.0f}};
const std::vector<VQMPoint<float>> kDefaultAccidentRiskCurve = {
    {0.0f, 0.0f}, {0.25f, 0.0f}, {1.0f, 0.05f}, {2.0f, 0.25f}};
const std::vector<VQMPoint<float>> kDefaultAccidentCapacityCurve = {{0.0f, 1.0f}, {1000.0f, 1.0f}};
const std::vector<VQMPoint<float>> kDefaultDamageChangeCurve = {
    {0.0f, 0.02f}, {100.0f, -0.01f}, {120.0f, -0.04f}};

// Capacities this close to 0 count as none.
constexpr float kNoCapacity = 1e-10f;

// A reciprocal that stays finite: 0 becomes the largest float.
float SafeReciprocal(float value)
{
    return value == 0.0f ? FLT_MAX : 1.0f / value;
}

// The array's first entries; missing ones are left as they are.
template <class T, size_t N>
bool ReadArray(const cIKZPropertyHolder* tuning, uint32 id, std::array<T, N>& out, T missing)
{
    std::vector<T> values;
    if (!cKZPropertyHelp::GetPropertyValue(tuning, id, values))
        return false;
    // If the property exists but is shorter than the array, the remaining entries get the given
    // missing value. Only an absent property leaves the array untouched.
    for (size_t i = 0; i < N; ++i)
        out[i] = i < values.size() ? values[i] : missing;
    return true;
}

bool ReadBitArray(const cIKZPropertyHolder* tuning, uint32 id, bool* out, size_t count)
{
    std::vector<bool> values;
    if (!cKZPropertyHelp::GetPropertyValue(tuning, id, values))
        return false;
    // Entries beyond the end of a short property become true.
    for (size_t i = 0; i < count; ++i)
        out[i] = i < values.size() ? bool(values[i]) : true;
    return true;
}

// The curve of the property, or the default points when it is missing.
void ReadCurve(const cIKZPropertyHolder* tuning, uint32 id, cVQMResponseCurve& curve,
               const std::vector<VQMPoint<float>>& defaults)
{
    // A property that is absent or unusable brings back the defaults, even over a curve read
    // earlier.
    if (!curve.SetResponseCurveData(tuning->GetProperty(id)))
        curve.SetResponseCurveData(defaults);
}

// Whole seconds, held within uint32; NaN counts as 0.
uint32 WholeSeconds(float seconds)
{
    // Written as a negated comparison so that NaN, for which every comparison is false, ends here
    // together with zero and negative values.
    if (!(seconds > 0.0f))
        return 0;
    // The limit is the largest float below 2^32; converting a larger one to uint32 would be
    // undefined. Fractions are dropped, so 59.9 gives 59.
    return seconds >= 4294967040.0f ? std::numeric_limits<uint32>::max() : uint32(seconds);
}
} // namespace

cVQMTrafficSimulator::tTuning::tTuning()
{
    // Matches what ReadCapacities stores for a capacity of zero, so the inverse is usable before a
    // tuning is read.
    mfInverseCapacity.fill(1.0f);
    mTransitFundingEffectCurve.SetResponseCurveData(kDefaultFundingEffectCurve);
    mAccidentRiskCurve.SetResponseCurveData(kDefaultAccidentRiskCurve);
    mAccidentCapacityCurve.SetResponseCurveData(kDefaultAccidentCapacityCurve);
    mDamageChangeCurve.SetResponseCurveData(kDefaultDamageChangeCurve);
}

void cVQMTrafficSimulator::ResetStatics()
{
    std::fill(std::begin(mfInverseMaximumSpeed), std::end(mfInverseMaximumSpeed), FLT_MAX);
    std::fill(std::begin(mbTravelTypeAffectedByTraffic), std::end(mbTravelTypeAffectedByTraffic), true);
    mCongestionToInverseSpeedCurve = cVQMResponseCurve();
    mbStaticInitialized = false;
}

// The caller has to hold the returned reference for as long as it uses the exemplar's property
// holder.
cJXAutoRefCount<cIKZResExemplar> cVQMTrafficSimulator::LoadTuningExemplar()
{
    return VQMLoadExemplar({cIKZResExemplar::kType, kTuningGroup, kTuningInstance});
}

void cVQMTrafficSimulator::ReadSimulatorTunableValues()
{
    const auto exemplar = LoadTuningExemplar();
    if (const cIKZPropertyHolder* tuning = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr)
        ReadTuning(tuning);
    // Called even when no exemplar was found; it loads the exemplar again itself.
    UpdateTravelStrategies();
}

void cVQMTrafficSimulator::ReadTuning(const cIKZPropertyHolder* tuning)
{
    ReadSpeeds(tuning);
    ReadCapacities(tuning);
    ReadCongestionCurve(tuning);
    ReadScalarTuning(tuning);
    ReadCostTuning(tuning);
    ReadAccidentTuning(tuning);
}

void cVQMTrafficSimulator::ReadSpeeds(const cIKZPropertyHolder* tuning)
{
    // The simulator's own city is preferred, then the global one.
    const float cellWidth = mpCity ? mpCity->CellWidthX() : WL::spCity ? WL::spCity->CellWidthX() : 0.0f;
    for (uint32 type = 0; type < kTravelTypes; ++type)
    {
        std::array<float, kNetworkTypes> speeds{};
        // Each travel type has its own property, with consecutive ids. If one is missing, the
        // zeros from the initialization stay and the type can use no network.
        ReadArray(tuning, kPropMaximumSpeed + type, speeds, 0.0f);
        for (uint32 network = 0; network < kNetworkTypes; ++network)
        {
            const float speed = speeds[network];
            // Takes the speed as km/h and the cell width as metres. At 60 km/h and 16 metres this
            // is 62.5 cells a minute, stored as 0.016 minutes a cell.
            const float cellsPerMinute = speed * 1000.0f / 60.0f / cellWidth;
            mfInverseMaximumSpeed[type * kNetworkTypes + network] =
                speed > 0.0f ? 1.0f / cellsPerMinute : FLT_MAX;
        }
    }
    ReadBitArray(tuning, kPropAffectedByTraffic, mbTravelTypeAffectedByTraffic, kTravelTypes);
}

void cVQMTrafficSimulator::ReadCapacities(const cIKZPropertyHolder* tuning)
{
    ReadArray(tuning, kPropCapacity, mTuning.mfCapacity, 0.0f);
    for (size_t network = 0; network < kNetworkTypes; ++network)
    {
        const float capacity = mTuning.mfCapacity[network];
        // Recomputed even if the property is missing, so the inverse stays in step with the
        // capacity kept. A capacity of 2000 gives 0.0005, and none gives 1 instead of a division
        // by zero.
        mTuning.mfInverseCapacity[network] = std::fabs(capacity) <= kNoCapacity ? 1.0f : 1.0f / capacity;
    }
}

void cVQMTrafficSimulator::ReadCongestionCurve(const cIKZPropertyHolder* tuning)
{
    cVQMResponseCurve curve;
    // Read into a local curve first, so the shared curve keeps its former points when the property
    // is missing.
    if (!curve.SetResponseCurveData(tuning->GetProperty(kPropCongestionToSpeedCurve)))
    {
        // Without a curve every congested cell shows the lowest value.
        mTuning.mfCongestionDisplayScale = 0.0f;
        return;
    }
    std::vector<VQMPoint<float>> points;
    curve.GetResponseCurveData(points);
    // The outputs turn from speed factors into their reciprocals: 0.5 becomes 2, and 0 the largest
    // float.
    for (VQMPoint<float>& point : points)
        point.z = SafeReciprocal(point.z);
    mCongestionToInverseSpeedCurve.SetResponseCurveData(points);
    // A last output of 1 or less would divide by 0 or turn the scale over.
    const float last = points.back().z;
    // Spreads the range from 1 to the last output over 0 to 255. If the last speed factor is 0.25,
    // its reciprocal is 4 and the scale 85, and (4 - 1) * 85 gives 255. It needs the points
    // already inverted.
    mTuning.mfCongestionDisplayScale = last > 1.0f ? 255.0f / (last - 1.0f) : 0.0f;
}

void cVQMTrafficSimulator::ReadScalarTuning(const cIKZPropertyHolder* tuning)
{
    cKZPropertyHelp::GetPropertyValue(tuning, kPropTrafficDecay, mTuning.mfTrafficDecay);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropRoadsMaxFunding, mTuning.mRoadsMaxFunding);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropMassTransitMaxFunding, mTuning.mMassTransitMaxFunding);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropLotUpdatePeriod, mTuning.mLotUpdatePeriod);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropLotGroupCount, mTuning.mLotGroupCount);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropStartRingCount, mTuning.mStartRingCount);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropTripScale, mTuning.mfTripScale);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropFreightScalingFactor, mTuning.mfFreightScalingFactor);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropHeuristicWeight, mTuning.mfHeuristicWeight);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropTripScaleForDisplay, mTuning.mfTripScaleForDisplay);
    ReadBitArray(tuning, kPropCountsAsTraffic, mTuning.mbTravelTypeCountsAsTraffic.data(), kTravelTypes);
    ReadBitArray(tuning, kPropEndsAtLots, mTuning.mbTravelTypeEndsAtLots.data(), kTravelTypes);
    std::vector<float> background;
    if (cKZPropertyHelp::GetPropertyValue(tuning, kPropBackgroundTrafficFactors, background))
    {
        // Exactly three factors are kept: a short list is filled up with 1, a longer one is cut.
        background.resize(3, 1.0f);
        mTuning.mfBackgroundTrafficFactors = background;
    }
    std::vector<float> intersections;
    if (cKZPropertyHelp::GetPropertyValue(tuning, kPropIntersectionFactors, intersections))
    {
        // The count is kept in a byte.
        intersections.resize(std::min<size_t>(intersections.size(), 255));
        // Stored inverted like the speeds, so a factor of 0 becomes the largest float instead of
        // infinity.
        for (float& factor : intersections)
            factor = SafeReciprocal(factor);
        // Has to change together with the vector, whose length it states.
        mTuning.mIntersectionFactorCount = uint8(intersections.size());
        mTuning.mfIntersectionFactors = intersections;
    }
}

void cVQMTrafficSimulator::ReadCostTuning(const cIKZPropertyHolder* tuning)
{
    ReadArray(tuning, kPropNetworkMaintenanceCost, mTuning.mfNetworkMaintenanceCost, 0.0f);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropDamagedRoadCost, mTuning.mfDamagedRoadCost);
    ReadArray(tuning, kPropIncomePerCell, mTuning.mfIncomePerCell, 0.0f);
    // These three arrays are the ones StartingCostsOfStrategy hands out; the first of them serves
    // strategy 2.
    ReadArray(tuning, kPropStartingCost, mTuning.mfStartingCost, 0.0f);
    ReadArray(tuning, kPropStartingCostStrategy0, mTuning.mfStartingCostStrategy0, 0.0f);
    ReadArray(tuning, kPropStartingCostStrategy1, mTuning.mfStartingCostStrategy1, 0.0f);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropFerryFare, mTuning.mfFerryFare);
    ReadCurve(tuning, kPropTransitFundingEffectCurve, mTuning.mTransitFundingEffectCurve,
              kDefaultFundingEffectCurve);
    ReadCurve(tuning, kPropDamageChangeCurve, mTuning.mDamageChangeCurve, kDefaultDamageChangeCurve);
}

void cVQMTrafficSimulator::ReadAccidentTuning(const cIKZPropertyHolder* tuning)
{
    ReadCurve(tuning, kPropAccidentRiskCurve, mTuning.mAccidentRiskCurve, kDefaultAccidentRiskCurve);
    ReadCurve(tuning, kPropAccidentCapacityCurve, mTuning.mAccidentCapacityCurve,
              kDefaultAccidentCapacityCurve);
    // Read into a local variable so that only the bounded duration reaches the tuning.
    if (float duration = 0.0f; cKZPropertyHelp::GetPropertyValue(tuning, kPropAccidentDuration, duration))
        mTuning.mfAccidentDuration = BoundedAccidentDuration(duration);
    if (float interval = 0.0f;
        cKZPropertyHelp::GetPropertyValue(tuning, kPropAccidentCheckInterval, interval))
        mTuning.mAccidentCheckInterval = WholeSeconds(interval);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropRailAccidentFactor, mTuning.mfRailAccidentFactor);
}

void cVQMTrafficSimulator::UpdateTravelStrategies()
{
    const auto exemplar = LoadTuningExemplar();
    const cIKZPropertyHolder* tuning = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr;
    // Without the exemplar the ordinances are not applied either, as they would be added to shares
    // that were not read anew.
    if (!tuning)
        return;
    // The base shares are read again before the modifiers, which are added in place; otherwise
    // each update would add them once more. A short row replaces only the columns it has.
    for (uint32 row = 0; row < 4; ++row)
    {
        std::vector<uint8> shares;
        if (!cKZPropertyHelp::GetPropertyValue(tuning, kPropTravelStrategies + row, shares))
            continue;
        for (size_t column = 0; column < 3 && column < shares.size(); ++column)
            mTuning.mTravelStrategies[row][column] = shares[column];
    }
    ApplyOrdinanceStrategyModifiers();
}

void cVQMTrafficSimulator::ApplyOrdinanceStrategyModifiers()
{
    cIVQMOrdinanceSimulator* ordinances = WL::spOrdinanceSim;
    if (!ordinances)
        return;
    // Ordinances are applied one after another to the same shares, so their modifiers add up.
    for (cIVQMOrdinance* ordinance : VQMOrdinancesOn(*ordinances))
    {
        const cIKZPropertyHolder* properties = ordinance->GetMiscProperties();
        std::vector<int32> modifiers;
        if (!properties ||
            !cKZPropertyHelp::GetPropertyValue(properties, kPropOrdinanceStrategyModifiers, modifiers))
            continue;
        // Row 0 is never modified; the others take three values each.
        for (size_t row = 1; row < 4; ++row)
            for (size_t column = 0; column < 3; ++column)
            {
                // Row 2, column 1 takes modifier 4; a full list has nine. Missing entries change
                // nothing.
                const size_t index = (row - 1) * 3 + column;
                if (index >= modifiers.size())
                    continue;
                uint8& share = mTuning.mTravelStrategies[row][column];
                // The sum is formed in 64 bits and held to 0 to 100 before it goes back into a
                // byte. As this happens after each ordinance, the order can matter: 90 with +20
                // and then -30 ends at 70, the other way round at 80. The shares of a row are not
                // brought back to a common total.
                share = uint8(std::clamp<int64>(int64(share) + modifiers[index], 0, 100));
            }
    }
}

float cVQMTrafficSimulator::GetOrdinanceFactor(uint32 key)
{
    cIVQMOrdinanceSimulator* ordinances = WL::spOrdinanceSim;
    // Without an ordinance simulator the factor is 1, which leaves a product unchanged.
    return ordinances ? ordinances->GetCumulativeFactor(key, 0) : 1.0f;
}

bool cVQMTrafficSimulator::IsOrdinanceOn(uint32 id)
{
    cIVQMOrdinanceSimulator* ordinances = WL::spOrdinanceSim;
    return ordinances && ordinances->IsOrdinanceEnabled(id);
}

float cVQMTrafficSimulator::GetCellWorkforcePercent(int x, int z)
{
    cIVQMResidentialSimulator* residents = WL::spResidentialSim;
    // The coordinates become unsigned, so callers have to pass a cell inside the city; a negative
    // one would turn into a huge index. Without a residential simulator the result is 0.
    return residents ? residents->GetCellWorkforcePercent(uint32(x), uint32(z)) : 0.0f;
}
