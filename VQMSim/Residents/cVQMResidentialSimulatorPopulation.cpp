// The monthly population pass: EQ and HQ decay, newcomers, ageing and the
// turnover of generations, and the age statistics it records.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Growth/cIVQMGrowthDeveloper.h"
#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"
#include "VQMSim/Residents/cVQMResidentialSimulator.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>
#include <cmath>

namespace
{
// These numbers go to the pollution simulator as the type argument, so they must agree with its
// own numbering.
constexpr uint32 kAirPollution = 0;
constexpr uint32 kWaterPollution = 1;
constexpr uint32 kGarbagePollution = 2;
constexpr int kDecember = 12;
constexpr const char* kLowHealthEffectName = "buzzards";

// Ages below 20 fall in the first band of three years, 77 and up in the last.
size_t AgeBand(uint8 age)
{
    // Without this test a younger age would make the difference negative, and the cast to size_t
    // would turn it into a huge number that lands in the last band. Above it, 20 to 22 share band
    // 0 and 23 starts band 1.
    if (age < 20)
        return 0;
    return std::min<size_t>(cVQMResidentialSimulator::kAgeBandCount - 1, size_t(age - 20) / 3);
}

// The residents' mean after a arrivals joined before residents of value v,
// newcomers bringing their value halfway to the tract's when it has one.
float MixNewcomers(float value, float newcomerValue, uint32 before, uint32 arrived, uint32 after)
{
    // Take a tract value of 100, a newcomer value of 60, 30 residents before and 10 arrivals.
    // Newcomers count as (60 + 100) / 2 = 80, and the mean is (800 + 3000) / 40 = 95. With a tract
    // value of 0 nothing is halved and newcomers bring their full value. The count after must not
    // be zero, which holds because TakeNewcomers calls this only when residents were gained.
    const float share = value > 0.0f ? 2.0f : 1.0f;
    const float mixed =
        ((newcomerValue + value) / share * float(arrived) + value * float(before)) / float(after);
    return std::min(cVQMResidentialSimulator::kMaxQuotient, mixed);
}
} // namespace

uint32 cVQMResidentialSimulator::GetPollutionTractValue(uint32 type, int32 cellX, int32 cellZ, int32 size)
{
    cIVQMPollutionSimulator* pollution = WL::spPollutionSim;
    if (!pollution || size <= 0)
        return 0;
    // The sum is kept in 64 bits, and the result is the mean over size times size cells, rounded
    // down. A missing simulator or a size of zero or less gives 0.
    uint64 sum = 0;
    for (int32 i = cellX; i < cellX + size; ++i)
        for (int32 j = cellZ; j < cellZ + size; ++j)
            sum += pollution->GetPollutionValue(type, i, j);
    return uint32(sum / (uint64(size) * uint64(size)));
}

// Runs the whole pass for one tract: decay, newcomers, ageing, turnover, then the statistics. The
// totals it adds to are read by PostPopulationChange, which therefore belongs after the last
// tract.
void cVQMResidentialSimulator::DoPopulationChange(const tPopulationTunableValues& tunables, int32 x, int32 z)
{
    // The helpers below use these grids without checking them again, so a tract missing from even
    // one grid is skipped before anything is changed.
    for (size_t w = 0; w < kWealthCount; ++w)
        if (!mpPopulationGrids[w] || !mpPopulationGrids[w]->TractIsInBounds(x, z) || !mpEQGrids[w] ||
            !mpEQGrids[w]->TractIsInBounds(x, z) || !mpHQGrids[w] || !mpHQGrids[w]->TractIsInBounds(x, z))
            return;
    if (!mpAverageAgeMap || !mpAverageAgeMap->TractIsInBounds(x, z))
        return;
    // Decay comes before the newcomers, so it wears down the values of those already living here
    // and arrivals are mixed into the reduced value.
    DecayTract(tunables, x, z, TractHQDecay(tunables, x, z));
    const tTractArrivals arrivals = TakeNewcomers(tunables, x, z);
    uint8 age = AgeTract(tunables, arrivals, x, z);
    const int32 tractSize = mpPopulationGrids[0]->GetTractSize();
    // The tract index times the tract size gives its first cell: with size 4, tract 3 starts at
    // cell 12. The lookup weighs HQ by the population grids, so it has to follow TakeNewcomers,
    // which has just updated them.
    const uint8 lifeExpectancy = GetCellLifeExpectancy(uint32(tractSize * x), uint32(tractSize * z));
    // An empty tract has age 0 and can never pass this test.
    if (age > lifeExpectancy)
    {
        age = tunables.mnAgeAfterTurnover;
        TurnOverGeneration(tunables, x, z);
    }
    mpAverageAgeMap->SetTractValue(x, z, age);
    // Weighted by residents, so that dividing by the population later gives a mean per resident:
    // 100 residents expecting 70 years add 7000.
    mnLifeExpectancySum += uint64(arrivals.totalAfter) * lifeExpectancy;
    // Counted last, so the bands see the age and EQ left after any turnover.
    CountAgeBand(age, x, z);
}

// A flat decay plus one curve output for each kind of pollution, read at the tract's mean. The sum
// is applied alike to all three wealths.
float cVQMResidentialSimulator::TractHQDecay(const tPopulationTunableValues& tunables, int32 x, int32 z) const
{
    const int32 size = mpPopulationGrids[0]->GetTractSize();
    const int32 cellX = size * x, cellZ = size * z;
    return tunables.mfHQDecay +
           tunables.mAirPollutionHQCurve.GetOutputValue(
               float(GetPollutionTractValue(kAirPollution, cellX, cellZ, size))) +
           tunables.mWaterPollutionHQCurve.GetOutputValue(
               float(GetPollutionTractValue(kWaterPollution, cellX, cellZ, size))) +
           tunables.mGarbageHQCurve.GetOutputValue(
               float(GetPollutionTractValue(kGarbagePollution, cellX, cellZ, size)));
}

void cVQMResidentialSimulator::DecayTract(const tPopulationTunableValues& tunables, int32 x, int32 z,
                                          float hqDecay)
{
    bool effectDrawn = false;
    for (size_t w = 0; w < kWealthCount; ++w)
    {
        mpEQGrids[w]->SetTractValue(x, z,
                                    std::max(0.0f, mpEQGrids[w]->GetTractValue(x, z) - tunables.mfEQDecay));
        const float hq = std::max(0.0f, mpHQGrids[w]->GetTractValue(x, z) - hqDecay);
        mpHQGrids[w]->SetTractValue(x, z, hq);
        // TakeNewcomers has not run yet, so the population read here is still the one stored by
        // the previous pass. Low HQ without residents shows nothing.
        if (effectDrawn || hq >= tunables.mfLowHQEffectThreshold ||
            mpPopulationGrids[w]->GetTractValue(x, z) == 0)
            continue;
        // Set before the chance is rolled, so a tract gets at most one roll per pass, and a failed
        // roll is not repeated for the next wealth.
        effectDrawn = true;
        // The chance is a percentage: 25 succeeds when the random number from 0 to 100 falls below
        // 25.
        if (tunables.mfLowHQEffectChance > float(mRandom.RandomDoubleRangeUniform(0.0, 100.0)))
            ShowLowHealthEffect(tunables, x, z);
    }
}

void cVQMResidentialSimulator::ShowLowHealthEffect(const tPopulationTunableValues& tunables, int32 x, int32 z)
{
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    cJXAutoRefCount<cIVQMVisualEffect> effect;
    // The effect is only visual, so a failure to create it ends the method quietly and the
    // simulation values are unaffected.
    if (!effects ||
        !effects->CreateVisualEffect(kLowHealthEffectName,
                                     reinterpret_cast<cIVQMVisualEffect**>(effect.AsPPVoidParam())) ||
        !effect)
        return;
    const cIVQMSimGrid<uint16>* tracts = mpPopulationGrids[0];
    // Adding one half aims at the middle of the tract: with a width of 64, tract 2 is placed at
    // 160.
    const float placeX = tracts->GetTractWidthX() * (float(x) + 0.5f);
    const float placeZ = tracts->GetTractWidthZ() * (float(z) + 0.5f);
    const cITRNTerrainMap* terrain = WL::spTerrainMap;
    // The random offset moves the effect up or down only; its ground position stays fixed.
    const float jitter =
        float(mRandom.RandomDoubleRangeUniform(-tunables.mfLowHQEffectJitter, tunables.mfLowHQEffectJitter));
    cQ3DTransform transform;
    transform.translation.SetValues(placeX,
                                    (terrain ? terrain->GetAltitude(placeX, placeZ) : 0.0f) +
                                        tunables.mfLowHQEffectHeight + jitter,
                                    placeZ);
    transform.partMask = cQ3DTransform::kTranslation | cQ3DTransform::kScale | cQ3DTransform::kRotation;
    effect->SetEffectTransform(transform);
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
}

cVQMResidentialSimulator::tTractArrivals
cVQMResidentialSimulator::TakeNewcomers(const tPopulationTunableValues& tunables, int32 x, int32 z)
{
    tTractArrivals arrivals;
    for (size_t w = 0; w < kWealthCount; ++w)
    {
        cIVQMGrowthDeveloper* developer = mpResidentialDevelopers[w];
        const cIVQMSimGrid<int16>* map = developer ? developer->GetPopulationMap() : nullptr;
        // A missing developer, a missing map, a tract outside the map and a negative count all
        // become 0 residents, which empties the tract for this wealth.
        const uint32 after =
            map && map->TractIsInBounds(x, z) ? uint32(std::max<int16>(0, map->GetTractValue(x, z))) : 0;
        // The old count must be read before the next statement overwrites it, because the arrivals
        // and the mixing both depend on it.
        const uint32 before = mpPopulationGrids[w]->GetTractValue(x, z);
        mpPopulationGrids[w]->SetTractValue(x, z, uint16(after));
        // Sums residents over all wealths and tracts; PostPopulationChange publishes the total as
        // the population.
        mnPopulationAccumulator += int32(after);
        arrivals.before[w] = before;
        arrivals.totalBefore += before;
        arrivals.totalAfter += after;
        // When the count falls but does not reach zero, EQ and HQ stay as they are, since they are
        // values per resident.
        if (after > before)
        {
            const uint32 arrived = arrivals.arrived[w] = after - before;
            arrivals.any = true;
            mpEQGrids[w]->SetTractValue(x, z,
                                        MixNewcomers(mpEQGrids[w]->GetTractValue(x, z),
                                                     tunables.mfNewcomerEQ[w], before, arrived, after));
            mpHQGrids[w]->SetTractValue(x, z,
                                        MixNewcomers(mpHQGrids[w]->GetTractValue(x, z),
                                                     tunables.mfNewcomerHQ[w], before, arrived, after));
        }
        else if (after == 0)
        {
            // Clearing an emptied tract makes later arrivals start with their own full value,
            // because MixNewcomers averages only with a value above zero.
            mpEQGrids[w]->SetTractValue(x, z, 0.0f);
            mpHQGrids[w]->SetTractValue(x, z, 0.0f);
        }
    }
    return arrivals;
}

uint8 cVQMResidentialSimulator::AgeTract(const tPopulationTunableValues& tunables,
                                         const tTractArrivals& arrivals, int32 x, int32 z) const
{
    // Returning early for an empty tract also protects the division by totalAfter below.
    if (arrivals.totalAfter == 0)
        return 0;
    int64 age = mpAverageAgeMap->GetTractValue(x, z);
    int month = 0;
    if (cIVQMSimulator* clock = mpCity ? mpCity->GetSimulator() : nullptr)
        clock->GetSimDate(nullptr, &month, nullptr, nullptr, nullptr);
    // The pass is monthly, so adding a year in December alone ages residents by one year per year.
    if (month == kDecember)
        ++age;
    if (arrivals.any)
    {
        // Mean age weighted by people: 30 residents aged 40 and 10 newcomers aged 20 give (1200 +
        // 200) / 40 = 35. The division drops any fraction.
        int64 years = age * int64(arrivals.totalBefore);
        for (size_t w = 0; w < kWealthCount; ++w)
            years += int64(arrivals.arrived[w]) * tunables.mnNewcomerAge[w];
        age = years / int64(arrivals.totalAfter);
    }
    return uint8(std::clamp<int64>(age, 0, 255));
}

// Both quotients are scaled and the population is left alone. A kept fraction of 0.5 turns an EQ
// of 80 into 40.
void cVQMResidentialSimulator::TurnOverGeneration(const tPopulationTunableValues& tunables, int32 x, int32 z)
{
    for (size_t w = 0; w < kWealthCount; ++w)
    {
        mpEQGrids[w]->SetTractValue(
            x, z, mpEQGrids[w]->GetTractValue(x, z) * tunables.mfEQKeptOnTurnover.GetFraction());
        mpHQGrids[w]->SetTractValue(
            x, z, mpHQGrids[w]->GetTractValue(x, z) * tunables.mfHQKeptOnTurnover.GetFraction());
    }
}

// A tract stores one average age, so all its residents go into the same band, whatever their
// wealth.
void cVQMResidentialSimulator::CountAgeBand(uint8 age, int32 x, int32 z)
{
    const size_t band = AgeBand(age);
    for (size_t w = 0; w < kWealthCount; ++w)
    {
        const uint32 residents = mpPopulationGrids[w]->GetTractValue(x, z);
        mAgeBucketPopulation[band] += residents;
        // EQ is cut to a whole number before it is multiplied: 83.7 for 10 residents adds 830.
        mAgeBucketEQSum[band] += uint32(std::trunc(mpEQGrids[w]->GetTractValue(x, z))) * residents;
    }
}

void cVQMResidentialSimulator::PostPopulationChange()
{
    // GetGlobalQuotient divides by this total, so until it is set here the city figures still use
    // the previous population.
    mnPopulation = mnPopulationAccumulator;
    RecordHistoryData(kHistoryAverageLifeExpectancy,
                      mnPopulation > 0 ? int32(mnLifeExpectancySum / uint64(mnPopulation)) : 0);
    RecordAgeGroups();
}

void cVQMResidentialSimulator::RecordAgeGroups()
{
    // Bands without residents keep a mean of 0 and are skipped in the loop below.
    std::array<float, kAgeBandCount> meanEQ{};
    for (size_t band = 0; band < kAgeBandCount; ++band)
        if (mAgeBucketPopulation[band] != 0)
            meanEQ[band] = float(mAgeBucketEQSum[band]) / float(mAgeBucketPopulation[band]);
    for (uint32 group = 0; group < kAgeGroupCount; ++group)
    {
        int64 count = 0, sum = 0;
        for (size_t band = 0; band < kAgeBandCount; ++band)
        {
            if (mAgeBucketPopulation[band] == 0)
                continue;
            // The middle year of the band's three: band 0 spans 20 to 22 and gives 21.
            const float middleAge = float(21 + 3 * band);
            // The group's curve gives the percentage of people of that age who belong to it. At 50
            // percent, a band of 200 adds 100 members; fractions are dropped.
            const auto members = int64(float(mAgeBucketPopulation[band]) *
                                       mAgeGroupCurves[group].GetOutputValue(middleAge) / 100.0f);
            count += members;
            // The sum holds members times mean EQ, so dividing it by the count afterwards gives
            // the group's average EQ.
            sum = int64(float(sum) + float(members) * meanEQ[band]);
        }
        // Groups are recorded under consecutive IDs from the base. The count is limited to what an
        // int32 can hold before it is narrowed.
        RecordHistoryData(kHistoryAgeGroupCounts + group, int32(std::clamp<int64>(count, 0, INT32_MAX)));
        RecordHistoryData(kHistoryAgeGroupEQ + group, count > 0 ? int32(sum / count) : 0);
    }
}
