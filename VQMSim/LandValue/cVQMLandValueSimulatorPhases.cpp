// The land value simulator's pipeline: one phase per call.
#include "VQM000App/City/cIVQMHistoryWarehouse.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMLib/Utility/VQMProcessTwoGridsWithCallback.h"
#include "VQMLib/Utility/VQMTruncateToInt64.h"
#include "VQMLib/Utility/cVQMMapUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cIVQMGrowthDeveloper.h"
#include "VQMSim/LandValue/cVQMLandValueSimulator.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"

#include <algorithm>

namespace
{
// Each walking phase tunes its own clock reads.
cVQMDynamicLimitTimer::History sLandValueLandTimer;
cVQMDynamicLimitTimer::History sLandValueAltitudeTimer;
cVQMDynamicLimitTimer::History sLandValueSlopeTimer;
cVQMDynamicLimitTimer::History sLandValueAltitudeEffectTimer;
cVQMDynamicLimitTimer::History sLandValueAverageTimer;

constexpr uint8 kWaterValue = 0;
// Must equal 1 << kHistogramShift: CountAltitude sorts by the shift, and FinishAltitudes turns the
// bucket back into metres with this.
constexpr int32 kBucketMetres = 32;
constexpr int32 kHighestValue = 255;

// The values of one byte grid into another of the same layout.
void CopyLandValues(const cIVQMSimGrid<uint8>* from, cIVQMSimGrid<uint8>* to)
{
    if (!from || !to)
        return;
    // The smaller counts bound the copy, so that neither grid is overrun. The data is one pointer
    // per x, each to a run of z values.
    const int32 countX = std::min(from->GetTractCountX(), to->GetTractCountX());
    const int32 countZ = std::min(from->GetTractCountZ(), to->GetTractCountZ());
    const uint8* const* source = from->GetGridData();
    uint8* const* target = to->GetGridData();
    for (int32 x = 0; x < countX; ++x)
        std::copy_n(source[x], countZ, target[x]);
}
} // namespace

// The walker is a member and keeps its place between calls. The budget is tested before the visit
// and the walker advances after it, so on expiry the current tract is left for the next call.
// Whoever starts a new walk must reset the walker first.
template <class tVisit>
bool cVQMLandValueSimulator::WalkTracts(cVQMLandValueTractWalker& walker,
                                        cVQMDynamicLimitTimer::History& family, uint32 milliseconds,
                                        tVisit visit)
{
    cVQMDynamicLimitTimer timer(float(milliseconds), family);
    for (; !walker.IsFinished(); walker.Advance())
    {
        if (timer.IsExpired())
            return false;
        visit(walker.X(), walker.Z());
    }
    return true;
}

void cVQMLandValueSimulator::ResetPhaseTimings()
{
    for (cVQMDynamicLimitTimer::History* history :
         {&sLandValueLandTimer, &sLandValueAltitudeTimer, &sLandValueSlopeTimer,
          &sLandValueAltitudeEffectTimer, &sLandValueAverageTimer})
        *history = cVQMDynamicLimitTimer::History{};
}

// Each call does one step, and the phase methods move mnPhase on themselves. After the altitudes
// the run goes to the slope (5), then to the altitude effect (4) and on to the copy (6), so the
// numbers do not rise throughout. The water bonus, the copy and the desirability step take no
// budget. In kPhaseDone nothing happens until StartNewMonth.
void cVQMLandValueSimulator::DoIdle(uint32 milliseconds)
{
    switch (mnPhase)
    {
    case kPhaseStart:
        mTractWalk.Reset();
        mnPhase = kPhaseLand;
        break;
    case kPhaseLand:
        RunLandPhase(milliseconds);
        break;
    case kPhaseWaterBonus:
        RunWaterBonusPhase();
        break;
    case kPhaseAltitudes:
        RunAltitudePhase(milliseconds);
        break;
    case kPhaseSlope:
        RunSlopePhase(milliseconds);
        break;
    case kPhaseAltitudeEffect:
        RunAltitudeEffectPhase(milliseconds);
        break;
    case kPhaseCopyIntrinsic:
        RunCopyIntrinsicPhase();
        break;
    case kPhaseDesirability:
        RunDesirabilityPhase();
        break;
    case kPhaseAverage:
        RunAveragePhase(milliseconds);
        break;
    default:
        break;
    }
}

void cVQMLandValueSimulator::RunLandPhase(uint32 milliseconds)
{
    if (!mpWorkingMap)
        return;
    uint8* const* working = mpWorkingMap->GetGridData();
    const uint8 base = mTuning.mnLandBaseValue;
    if (WalkTracts(mTractWalk, sLandValueLandTimer, milliseconds,
                   [&](int32 x, int32 z) { working[x][z] = TractHasLand(x, z) ? base : kWaterValue; }))
        mnPhase = kPhaseWaterBonus;
}

void cVQMLandValueSimulator::RunWaterBonusPhase()
{
    if (mpWorkingMap)
        cVQMMapUtilities::AddDistanceEffect(mpWorkingMap->GetGridData(), mpWorkingMap->GetTractCountX(),
                                            mpWorkingMap->GetTractCountZ(), mpWorkingMap->GetGridData(),
                                            kWaterValue, float(mTuning.mnWaterBonusDistance),
                                            float(mTuning.mnWaterBonus), 0.0f);
    // Inverted, so that the first land tract sets both.
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    mfMinLandAltitude = terrain ? terrain->MaxAllowedHeight() : 0.0f;
    mfMaxLandAltitude = terrain ? terrain->MinAllowedHeight() : 0.0f;
    mTractWalk.Reset();
    mbAllLand = false;
    ClearSums();
    mnPhase = kPhaseAltitudes;
}

void cVQMLandValueSimulator::ClearSums()
{
    mnSum = 0;
    mnCount = 0;
    std::fill(mHistogram.begin(), mHistogram.end(), 0);
}

// Makes one or two passes. The first takes the lowest and highest altitude over all land but
// counts zoned tracts alone; if it counted none, a second pass counts all land. A map without land
// ends the second pass with nothing counted, keeps the earlier average and goes on.
void cVQMLandValueSimulator::RunAltitudePhase(uint32 milliseconds)
{
    const auto visit = [&](int32 x, int32 z)
    {
        if (!TractHasLand(x, z))
            return;
        const float altitude = TractCenterAltitude(x, z);
        mfMinLandAltitude = std::min(mfMinLandAltitude, altitude);
        mfMaxLandAltitude = std::max(mfMaxLandAltitude, altitude);
        if (mbAllLand || TractIsZoned(x, z))
            CountAltitude(altitude);
    };
    if (!WalkTracts(mTractWalk, sLandValueAltitudeTimer, milliseconds, visit))
        return;
    if (mnCount > 0)
        mfAverageAltitude = float(mnSum) / float(mnCount);
    else if (!mbAllLand)
    {
        // No zoned land: the averages are taken over all land.
        mTractWalk.Reset();
        // Stays set through the average phase, so that the average land value follows the same
        // rule as the altitudes.
        mbAllLand = true;
        ClearSums();
        return;
    }
    FinishAltitudes();
}

void cVQMLandValueSimulator::CountAltitude(float altitude)
{
    // The sum is cut to a whole number after each addition: two altitudes of 10.7 give 10, then
    // 20, and an average of 10.
    mnSum = int32(VQMTruncateToInt64(float(mnSum) + altitude));
    ++mnCount;
    // An altitude of 100 falls in bucket 100 >> 5 = 3, which runs from 96 up to 128. Altitudes
    // below 0 go to the first bucket, those past the end to the last.
    const int64 bucket = VQMTruncateToInt64(altitude) >> mnHistogramShift;
    ++mHistogram[size_t(std::clamp<int64>(bucket, 0, int64(mHistogram.size()) - 1))];
}

int32 cVQMLandValueSimulator::ModalBucket() const
{
    // The first of equal counts wins: ties go to the lower altitude.
    return int32(std::max_element(mHistogram.begin(), mHistogram.end()) - mHistogram.begin());
}

void cVQMLandValueSimulator::FinishAltitudes()
{
    // The centre of a bucket can lie outside the land's own range. Bucket 3 gives 3 * 32 + 16 =
    // 112; with land from 98 to 105 the mode is brought down to 105.
    mfModeAltitude = float(ModalBucket() * kBucketMetres + kBucketMetres / 2);
    if (mfModeAltitude < mfMinLandAltitude)
        mfModeAltitude = mfMinLandAltitude;
    if (mfModeAltitude > mfMaxLandAltitude)
        mfModeAltitude = mfMaxLandAltitude;
    SetupAltitudeEffect();
    mSlopeWalk.Reset();
    mnPhase = kPhaseSlope;
}

void cVQMLandValueSimulator::RunSlopePhase(uint32 milliseconds)
{
    cIVQMBuildingDevelopmentSimulator* growth = WL::spBuildingDevelopmentSim;
    cIVQMLotDeveloper* lots = growth ? growth->GetLotDeveloper() : nullptr;
    // Without a slope map or a lot developer the slopes stay as they were and the run goes on.
    if (mpSlopeMap && lots)
    {
        float* const* slope = mpSlopeMap->GetGridData();
        const int32 shift = mpSlopeMap->GetTractShift();
        const auto visit = [&](int32 x, int32 z)
        {
            // The far corner is the tract's last cell: with 8-cell tracts, tract 2 covers cells 16
            // to 23.
            const VQMRect<int> cells{x << shift, z << shift, ((x + 1) << shift) - 1, ((z + 1) << shift) - 1};
            slope[x][z] = lots->GetAreaSlope(cells, true);
        };
        if (!WalkTracts(mSlopeWalk, sLandValueSlopeTimer, milliseconds, visit))
            return;
    }
    mTractWalk.Reset();
    mnPhase = kPhaseAltitudeEffect;
}

void cVQMLandValueSimulator::RunAltitudeEffectPhase(uint32 milliseconds)
{
    // Without a curve the terrain's value is the working map as it stands,
    // so that the base value and the water bonus still reach the maps.
    if (!mAltitudeCurve)
        CopyLandValues(mpWorkingMap, mpIntrinsicMap);
    else if (mpWorkingMap && mpIntrinsicMap)
    {
        const uint8* const* working = mpWorkingMap->GetGridData();
        uint8* const* intrinsic = mpIntrinsicMap->GetGridData();
        const auto visit = [&](int32 x, int32 z)
        {
            // Added as int32 and then capped: 120 + 150 gives 255, where a byte would wrap to 14.
            const int32 sum = working[x][z] + LookupAltitudeEffect(TractCenterAltitude(x, z));
            intrinsic[x][z] = uint8(std::min(sum, kHighestValue));
        };
        if (!WalkTracts(mTractWalk, sLandValueAltitudeEffectTimer, milliseconds, visit))
            return;
    }
    mTractWalk.Reset();
    mnPhase = kPhaseCopyIntrinsic;
}

void cVQMLandValueSimulator::RunCopyIntrinsicPhase()
{
    // The developers add to the working map, so the intrinsic map keeps the terrain's share alone,
    // and the total map goes on answering queries with the last result until the sums are
    // complete.
    CopyLandValues(mpIntrinsicMap, mpWorkingMap);
    mDeveloperIterator = mDeveloperWeights.begin();
    mnPhase = kPhaseDesirability;
}

// Handles one developer per call, then needs one more call to publish the total map: three
// developers take four calls. The place is kept in mDeveloperIterator, so the entry it points to
// must stay in the map while a run is under way.
void cVQMLandValueSimulator::RunDesirabilityPhase()
{
    if (mDeveloperIterator == mDeveloperWeights.end())
    {
        CopyLandValues(mpWorkingMap, mpTotalMap);
        mTractWalk.Reset();
        mnSum = 0;
        mnCount = 0;
        mnPhase = kPhaseAverage;
        return;
    }
    const tDeveloperWeight& entry = mDeveloperIterator->second;
    tDesirabilityContext context{entry.weight, mDesirabilityCurve ? &*mDesirabilityCurve : nullptr};
    if (const cIVQMSimGrid<int16>* desirability = entry.developer->GetDesirabilityMap())
        ProcessTwoGridsWithCallback<uint8, int16>(mpWorkingMap, desirability, &AddDesirability, &context);
    ++mDeveloperIterator;
}

void cVQMLandValueSimulator::RunAveragePhase(uint32 milliseconds)
{
    if (mpTotalMap)
    {
        const uint8* const* total = mpTotalMap->GetGridData();
        const auto visit = [&](int32 x, int32 z)
        {
            if (TractHasLand(x, z) && (mbAllLand || TractIsZoned(x, z)))
            {
                mnSum += total[x][z];
                ++mnCount;
            }
        };
        if (!WalkTracts(mTractWalk, sLandValueAverageTimer, milliseconds, visit))
            return;
    }
    // The division drops the fraction: 200 over 3 tracts gives 66. The values are bytes, so their
    // average fits in one; with no tract counted it is 0.
    mnAverageLandValue = mnCount < 1 ? 0 : uint8(mnSum / mnCount);
    if (cIVQMHistoryWarehouse* history = WL::spHistoryWarehouse)
        history->RecordHistoryData(kHistoryAverageLandValue, mnAverageLandValue);
    mnPhase = kPhaseDone;
    DoEndOfSimulationCycle();
}

void cVQMLandValueSimulator::DoEndOfSimulationCycle()
{
    PostMessage(kMessageComputationDone);
}

void cVQMLandValueSimulator::AddDesirability(uint8& value, int16 desirability, void* context)
{
    const auto& [weight, curve] = *static_cast<const tDesirabilityContext*>(context);
    float x = float(desirability);
    if (curve)
        x = curve->GetOutputValue(x);
    // Kept to 1 … 255 before converting, so that any weight converts safely.
    const float sum = x * weight + float(value);
    // Written as a negation so that a NaN sum also ends up as 1. A value of 10 with -40 at weight
    // 0.5 comes to -10 and becomes 1; a value of 20 with 30 at weight 0.25 comes to 27.5 and is
    // stored as 27.
    if (!(sum >= 1.0f))
        value = 1;
    else if (sum >= float(kHighestValue))
        value = kHighestValue;
    else
        value = uint8(sum);
}

void cVQMLandValueSimulator::SetupAltitudeEffect()
{
    mfReferenceAltitude = std::min(mfModeAltitude, mfAverageAltitude);
    // Ranges of at least 1 keep LookupAltitudeEffect from dividing by zero on flat land.
    mfBelowRange = std::max(1.0f, mfReferenceAltitude - mfMinLandAltitude);
    mfAboveRange = std::max(1.0f, mfMaxLandAltitude - mfReferenceAltitude);
    mnTopEffect = kLowTopEffect;
    if (mfAboveRange <= float(kLowTopEffect))
        return;
    const float highest = WL::spTerrainMap ? WL::spTerrainMap->MaxAllowedHeight() : 0.0f;
    // A range of 300 above the reference, under a ceiling of 1100, gives 100 + 200 / 1000 * 100 =
    // 120.
    const float top = float(kLowTopEffect) + (mfAboveRange - float(kLowTopEffect)) /
                                                 (highest - float(kLowTopEffect)) * float(kLowTopEffect);
    // Computed in float first: a terrain no higher than 100 m divides by
    // nothing or less, which keeps the top within 100 … 150.
    mnTopEffect = top > float(kLowTopEffect) ? int32(std::min(top, float(kHighTopEffect))) : kLowTopEffect;
}

// Turns the altitude into a curve input along two straight pieces: 0 to 50 from the lowest land to
// the reference, then 50 to mnTopEffect up to the highest land. With lowest 20, reference 120 and
// highest 200, an altitude of 70 gives 25 and one of 160 gives 40 * 50 / 80 + 50 = 75. Tracts
// centred below the lowest land gain nothing.
int32 cVQMLandValueSimulator::LookupAltitudeEffect(float altitude) const
{
    if (altitude < mfMinLandAltitude || !mAltitudeCurve)
        return 0;
    float scale = 0.0f;
    if (altitude < mfReferenceAltitude)
        scale = (altitude - mfMinLandAltitude) * float(kBottomEffect) / mfBelowRange;
    else
        scale = (altitude - mfReferenceAltitude) * float(mnTopEffect - kBottomEffect) / mfAboveRange +
                float(kBottomEffect);
    const float effect = mAltitudeCurve->GetOutputValue(float(VQMTruncateToInt64(scale)));
    return int32(std::clamp<int64>(VQMTruncateToInt64(effect), 0, kHighestValue));
}

// Tests vertices, with both edges included: a 2-cell tract has 3 by 3 of them, and one on land is
// enough. Neighbouring tracts share their edge vertices, so a shore tract counts as land.
bool cVQMLandValueSimulator::TractHasLand(int32 x, int32 z) const
{
    const cITRNTerrainMap* terrain = WL::spTerrainMap;
    if (!terrain)
        return false;
    const int32 size = 1 << mnTractShift;
    for (int32 i = x << mnTractShift; i <= (x << mnTractShift) + size; ++i)
        for (int32 j = z << mnTractShift; j <= (z << mnTractShift) + size; ++j)
            if (terrain->IsLandVertex(uint32(i), uint32(j)))
                return true;
    return false;
}

// Tests cells, so the far edge is excluded here: a 2-cell tract has 2 by 2, and one non-zero zone
// type is enough.
bool cVQMLandValueSimulator::TractIsZoned(int32 x, int32 z) const
{
    cIVQMZoneManager* zones = WL::spZoneManager;
    if (!zones)
        return false;
    const int32 size = 1 << mnTractShift;
    for (int32 i = x << mnTractShift; i < (x << mnTractShift) + size; ++i)
        for (int32 j = z << mnTractShift; j < (z << mnTractShift) + size; ++j)
            if (zones->GetZoneType(i, j) != 0)
                return true;
    return false;
}

float cVQMLandValueSimulator::TractCenterAltitude(int32 x, int32 z) const
{
    // The intrinsic map converts the tract to a position; the working map's tracts have the same
    // layout. Without terrain or map the altitude is 0.
    const cITRNTerrainMap* terrain = WL::spTerrainMap;
    if (!terrain || !mpIntrinsicMap)
        return 0.0f;
    float positionX = 0.0f, positionZ = 0.0f;
    mpIntrinsicMap->TractCenterToPosition(x, z, positionX, positionZ);
    return terrain->GetAltitude(positionX, positionZ);
}
