// The monthly crime pass, one step a call: the census, the would-be
// criminals, the crimes to commit, committing them and announcing the new
// crime grid.
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQMLib/Utility/cIVQMDemand.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Crime/cVQMCrimeSimulator.h"
#include "VQMSim/Demand/cIVQMDemandSimulator.h"
#include "VQMSim/Protection/cIVQMPoliceSimulator.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>

namespace
{
// Spreads the crime computation over several idle calls, with mnCensusState saying which step is
// due. The steps pass their results on through members: the census and economic factors give the
// criminal base, the base and the police figures give the number of crimes, and that number drives
// the commit step. They have to run in this order, since a step trusts what the one before it left
// behind. The commit step fades the old grid before AddCrimes raises it again, and the
// announcement waits until the grid and its average are final.
constexpr float kEducationPerBucket = 50.0f;
constexpr float kEducationCurveStep = 25.0f;

// The developer types whose demand measures each wealth class's jobs.
const std::initializer_list<uint32> kCrimeEconomyDemands[cVQMCrimeSimulator::kWealthClasses] = {
    {0x4100, 0x4200, 0x4300, 0x3110, 0x3120},
    {0x4400, 0x3320, 0x3130},
    {0x3330},
};

// Null entries are skipped, so a caller may pass its whole array even when some grids were never
// supplied.
template <class T> void ReleaseCrimeGrids(std::initializer_list<cIVQMSimGrid<T>*> grids)
{
    for (cIVQMSimGrid<T>* grid : grids)
        if (grid)
            grid->Release();
}

// An education of 120 gives 120 / 50 = 2.4 and so bucket 2. Values outside the range land in the
// first or last bucket, which keeps the result a valid index into mCensus.
int32 CrimeEducationBucket(float education)
{
    const int32 bucket = VQMSimNumbers::Truncate<int32>(education / kEducationPerBucket);
    return std::clamp(bucket, 0, cVQMCrimeSimulator::kEducationBuckets - 1);
}
} // namespace

// Does at most one step a call and moves the state on after the step's work is done. Once idle,
// the calls do nothing until the state is set back from elsewhere, as no case here leads back to
// the start.
void cVQMCrimeSimulator::DoIdle()
{
    switch (mnCensusState)
    {
    case kStepStart:
        // The pass waits here, call after call, until the simulator is initialized.
        if (mbInitialized)
            mnCensusState = kStepCensus;
        break;
    case kStepCensus:
        TakeCensus();
        ComputeEconomicFactors();
        mnCensusState = kStepCriminalBase;
        break;
    case kStepCriminalBase:
        ComputeCriminalBase();
        mnCensusState = kStepCrimesToCommit;
        break;
    case kStepCrimesToCommit:
        ComputeCrimesToCommit();
        mnCensusState = kStepCommit;
        break;
    case kStepCommit:
        CommitCrimes();
        mnCensusState = kStepAnnounce;
        break;
    case kStepAnnounce:
        PostCrimeGridRenewed();
        mnCensusState = kStepIdle;
        break;
    default:
        break;
    }
}

void cVQMCrimeSimulator::TakeCensus()
{
    // Cleared ahead of the early return, so that without a residential simulator the census is
    // zero and not last month's.
    for (auto& wealth : mCensus)
        std::fill(std::begin(wealth), std::end(wealth), 0);
    cIVQMResidentialSimulator* residents = WL::spResidentialSim;
    if (!residents)
        return;
    // The arrays start as null so that a grid that isn't filled in is recognised below, both when
    // counting and when releasing.
    cIVQMSimGrid<uint16>* populations[kWealthClasses] = {};
    cIVQMSimGrid<float>* educations[kWealthClasses] = {};
    residents->GetPopulationGrids(populations[0], populations[1], populations[2]);
    residents->GetEQGrids(educations[0], educations[1], educations[2]);
    for (int wealth = 0; wealth < kWealthClasses; ++wealth)
    {
        const cIVQMSimGrid<uint16>* population = populations[wealth];
        const cIVQMSimGrid<float>* education = educations[wealth];
        if (!population || !education)
            continue;
        // The two grids may differ in size, so the loops cover just the tracts that both of them
        // have.
        const int32 countX = std::min(population->GetTractCountX(), education->GetTractCountX());
        const int32 countZ = std::min(population->GetTractCountZ(), education->GetTractCountZ());
        for (int32 x = 0; x < countX; ++x)
            for (int32 z = 0; z < countZ; ++z)
            {
                // A tract's whole population goes into the bucket of its education: 300 residents
                // at 120 add 300 to bucket 2.
                int32& count = mCensus[wealth][CrimeEducationBucket(education->GetTractValue(x, z))];
                count = VQMSimNumbers::WrapAdd(count, int32(population->GetTractValue(x, z)));
            }
    }
    // The loop works with borrowed pointers to these grids, so the release comes after the last
    // read. An early return added above would skip it.
    ReleaseCrimeGrids<uint16>({populations[0], populations[1], populations[2]});
    ReleaseCrimeGrids<float>({educations[0], educations[1], educations[2]});
}

// Places the summed demand of a wealth class within its summed range, scaled so that the minimum
// gives -1 and the maximum 1. With a range of -1000 to 3000, a value of 2000 gives 2 * 3000 / 4000
// - 1 = 0.5. The result isn't clamped.
void cVQMCrimeSimulator::ComputeEconomicFactors()
{
    cIVQMDemandSimulator* demands = WL::spDemandSim;
    for (int wealth = 0; wealth < kWealthClasses; ++wealth)
    {
        float value = 0.0f;
        float maximum = 0.0f;
        float minimum = 0.0f;
        // A demand that can't be found is left out of all three sums, so the value and its range
        // still describe the same set.
        for (uint32 type : kCrimeEconomyDemands[wealth])
            if (const cIVQMDemand* demand = demands ? demands->GetDemand(type, 0) : nullptr)
            {
                value += demand->QueryActiveDemandValue();
                maximum += demand->QueryActiveDemandMax();
                minimum += demand->QueryActiveDemandMin();
            }
        // Demand without a range sits in the middle.
        mEconomicFactor[wealth] =
            maximum != minimum ? 2.0f * (value - minimum) / (maximum - minimum) - 1.0f : 0.0f;
    }
}

// The curves give shares of residents: one by education for each bucket, and one by the economy
// for the class as a whole. With 1000 residents in one bucket and shares of 0.02 and 0.01, the
// class adds 20 + 10 = 30.
void cVQMCrimeSimulator::ComputeCriminalBase()
{
    int32 base = 0;
    for (int wealth = 0; wealth < kWealthClasses; ++wealth)
    {
        float criminals = 0.0f;
        float residents = 0.0f;
        for (int bucket = 0; bucket < kEducationBuckets; ++bucket)
        {
            const float count = float(mCensus[wealth][bucket]);
            criminals +=
                count * mEducationCrimeCurves[wealth].GetOutputValue(kEducationCurveStep * float(bucket));
            residents += count;
        }
        criminals += residents * mEconomyCrimeCurves[wealth].GetOutputValue(mEconomicFactor[wealth]);
        // Fractions are dropped class by class, not from the total: 10.6 and 10.6 add 20, not 21.
        base = VQMSimNumbers::WrapAdd(base, VQMSimNumbers::Truncate<int32>(criminals));
    }
    mnCriminalBase = base;
}

// Adds two sources: criminals at large times their factor, and the curve's answer for the part of
// the base that exceeds the jail population. A base of 500 with 120 jailed is looked up at 380; a
// base no higher than the jailed number adds nothing.
void cVQMCrimeSimulator::ComputeCrimesToCommit()
{
    const int32 jailed = mpPoliceSimulator ? mpPoliceSimulator->GetJailPopulation() : 0;
    const int32 atLarge = mpPoliceSimulator ? mpPoliceSimulator->ResetUnjailedCriminals() : 0;
    int32 crimes = VQMSimNumbers::Truncate<int32>(float(atLarge) * mfAtLargeFactor);
    if (mnCriminalBase > jailed)
        crimes =
            VQMSimNumbers::WrapAdd(crimes, VQMSimNumbers::Truncate<int32>(mExcessCrimeCurve.GetOutputValue(
                                               float(int64(mnCriminalBase) - jailed))));
    // The factor scales the finished sum, and the product is rounded to the nearest whole number.
    // In the default rounding mode halves go to the even side: 12.5 becomes 12 and 13.5 becomes
    // 14.
    mnCrimesToCommit = VQMSimNumbers::Truncate<int32>(std::nearbyint(float(crimes) * mfCrimeFactor));
}

// Decay comes first so that the new crimes enter the grid at full strength, and the average comes
// last so that it includes them.
void cVQMCrimeSimulator::CommitCrimes()
{
    DecayCrimeGrid();
    // Positions in this list serve as indices for the visuals flags, so an index obtained earlier
    // no longer means the same crime after this.
    mCrimeEvents.clear();
    mnMonthlyCrimeCount = AddCrimes(mnCrimesToCommit);
    if (mpPoliceSimulator)
        mpPoliceSimulator->ProcessMonthlyCrimeStats();
    ComputeAverageCrime();
}

// Multiplies in place and drops the fraction, so low values die out: with a decay of 0.5, 5
// becomes 2 and 1 becomes 0.
void cVQMCrimeSimulator::DecayCrimeGrid()
{
    if (!mpCrimeGrid)
        return;
    uint8** tracts = mpCrimeGrid->GetGridData();
    const int32 countZ = mpCrimeGrid->GetTractCountZ();
    for (int32 x = 0; tracts && x < mpCrimeGrid->GetTractCountX(); ++x)
        for (uint8& crime : std::span(tracts[x], size_t(std::max(countZ, 0))))
            if (crime != 0)
                crime =
                    uint8(std::clamp(VQMSimNumbers::Truncate<int32>(float(crime) * mfCrimeDecay), 0, 255));
    // The hotspot keeps its place but takes the decayed value. With the old value left in,
    // RaiseCrime would measure new crimes against a peak that is gone. A place outside the grid
    // resets the value to 0.
    mnHotspotValue = mpCrimeGrid->TractIsInBounds(mnHotspotX, mnHotspotZ)
                         ? mpCrimeGrid->GetTractValue(mnHotspotX, mnHotspotZ)
                         : 0;
}

// Averages over zoned tracts, with the zone read at a tract's first cell: at a tract size of 4,
// tract 3 is judged by cell 12. Without a grid or zone manager the previous average stays.
void cVQMCrimeSimulator::ComputeAverageCrime()
{
    cIVQMZoneManager* zones = WL::spZoneManager;
    if (!mpCrimeGrid || !zones)
        return;
    float sum = 0.0f;
    int32 zoned = 0;
    const int32 size = mpCrimeGrid->GetTractSize();
    for (int32 x = 0; x < mpCrimeGrid->GetTractCountX(); ++x)
        for (int32 z = 0; z < mpCrimeGrid->GetTractCountZ(); ++z)
            if (zones->GetZoneType(x * size, z * size) != cIVQMZoneManager::kUnzoned)
            {
                sum += float(mpCrimeGrid->GetTractValue(x, z));
                ++zoned;
            }
    // A city without zones has no crime to speak of.
    mfAverageCrime = zoned > 0 ? sum / float(zoned) : 0.0f;
}

void cVQMCrimeSimulator::PostCrimeGridRenewed()
{
    if (!mpMessageServer)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(kMsgCrimeGridRenewed);
    message->SetVoid1(static_cast<cIVQMCrimeSimulator*>(this));
    message->SetIHBUnknown(static_cast<cIVQMCrimeSimulator*>(this));
    mpMessageServer->MessagePost(message, false);
}
