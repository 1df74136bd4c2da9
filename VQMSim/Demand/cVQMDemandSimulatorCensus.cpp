// The monthly census of the city's lots, cut into time slices, and the tax
// and economy modifiers set as each census starts.
#include "HBFrame/Jaxell/Time/cHBDate.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"
#include "VQM000App/City/cIVQMNation.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Utility/cVQMDynamicLimitTimer.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Demand/cVQMDemandSimulator.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cIVQMGrowthDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Ordinances/cIVQMOrdinanceSimulator.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace
{
cVQMDynamicLimitTimer::History sTimerHistoryDoIdle;

constexpr int32 kResidentialPurpose = 1;
constexpr uint32 kEducationLevels = 4;

bool IsCountedPurpose(int32 purpose)
{
    return purpose == kResidentialPurpose || (purpose >= 2 && purpose <= 8 && purpose != 4);
}

// Each developer type with the history of its tax rate and the ordinance
// key of its demand.
struct tTaxKeys
{
    uint32 developerType;
    uint32 taxHistory;
    uint32 ordinance;
};
// The low half of an ordinance key repeats the developer type of its row, as 0x2A653110 does for
// 0x3110. A row whose type plus 0x20000 names no demand is skipped by
// UpdateTaxAndEconomyModifiers.
constexpr tTaxKeys kTaxKeys[] = {
    {0x1010, 0xAABAAA9F, 0x2A651010}, {0x1020, 0xAABAAAA0, 0x2A651020}, {0x1030, 0xAABAAAA1, 0x2A651030},
    {0x3110, 0xAABAAAA2, 0x2A653110}, {0x3120, 0xAABAAAA3, 0x2A653120}, {0x3130, 0xAABAAAA4, 0x2A653130},
    {0x3320, 0xAABAAAA5, 0x2A653320}, {0x3330, 0xAABAAAA6, 0x2A653330}, {0x4100, 0xAABAAAA7, 0x2A654100},
    {0x4200, 0xAABAAAA8, 0x2A654200}, {0x4300, 0xAABAAAA9, 0x2A654300}, {0x4400, 0xAABAAAAA, 0x2A654400}};

constexpr std::pair<uint32, uint32> kPopulationHistory[] = {
    {0x2A4E2003, 0x1001}, {0x4A5E9485, 0x1011}, {0xEA5E948A, 0x1021}, {0x2A5E948E, 0x1031}};
constexpr std::pair<uint32, uint32> kCommercialJobsHistory[] = {{0x8A5E950E, 0x3111},
                                                                {0x0A5E9515, 0x3121},
                                                                {0x8A5E954A, 0x3131},
                                                                {0x8A5E9552, 0x3321},
                                                                {0xEA5E9557, 0x3331}};
constexpr std::pair<uint32, uint32> kIndustrialJobsHistory[] = {
    {0x2A5E95A1, 0x4101}, {0x6A5E95A7, 0x4201}, {0x0A5E95AC, 0x4301}, {0xAA5E95B1, 0x4401}};
constexpr uint32 kCommercialJobsTotalHistory = 0x0A4E2056;
constexpr uint32 kIndustrialJobsTotalHistory = 0x4A4E206B;
constexpr uint32 kWorkforceDemandHistory = 0x6A931184;
constexpr uint32 kUnemploymentHistory = 0x8A931172;
constexpr uint32 kAverageSalaryHistory = 0x8A63F30C;
constexpr uint32 kWorkforceDemand = 0x2000;

// Holds a 64-bit total to what a history entry can take: 3,000,000,000 is recorded as
// 2,147,483,647.
int32 HistoryFigure(int64 value)
{
    return int32(
        std::clamp<int64>(value, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
}
} // namespace

// Runs one census over many idle calls, with mCensusPhase telling the next call where to go on.
// Starting falls through to the scan in the same call, while recording waits for a later one. At
// kCensusDone nothing more happens until the phase is set back to kCensusStart.
void cVQMDemandSimulator::DoIdle(uint32 milliseconds)
{
    switch (mCensusPhase)
    {
    case kCensusStart:
        UpdateTaxAndEconomyModifiers();
        ZeroCensusInfo(mNewCensus);
        mCensusScan.Reset();
        mCensusPhase = kCensusScan;
        [[fallthrough]];
    case kCensusScan:
        // The tally is applied only once the scan has covered the whole grid; a half-filled
        // mNewCensus would look like a sudden loss of residents and jobs.
        if (ScanCensus(milliseconds))
        {
            ApplyCensus();
            mCensusPhase = kCensusRecord;
        }
        break;
    case kCensusRecord:
        RecordCensusHistory();
        mCensusPhase = kCensusDone;
        break;
    default:
        break;
    }
}

// Returns true when the grid has no cells left and false when the time is up. mCensusScan keeps
// the position between calls, so the next slice goes on at the following cell.
bool cVQMDemandSimulator::ScanCensus(uint32 milliseconds)
{
    cVQMDynamicLimitTimer timer(float(milliseconds), sTimerHistoryDoIdle);
    int32 x = 0, z = 0;
    while (!timer.IsExpired())
    {
        if (!mCensusScan.Next(x, z))
            return true;
        PerformCensus(x, z);
    }
    return false;
}

void cVQMDemandSimulator::PerformCensus(int32 x, int32 z)
{
    cIVQMLot* lot = mpLotManager ? mpLotManager->GetLot(x, z, true) : nullptr;
    if (!lot || !lot->HasCapacity() || !mpBuildingDevelopmentSimulator)
        return;
    const uint32 buildingType = lot->GetBuildingType(true);
    if (buildingType == 0)
        return;
    const int32 purpose = mpBuildingDevelopmentSimulator->GetBuildingProfile(buildingType).mPurpose;
    if (!IsCountedPurpose(purpose))
        return;
    const int32 wealth = lot->GetOccupantWealth();
    // A purpose and wealth without a developer type have no desirability.
    const uint32 type = mpBuildingDevelopmentSimulator->GetDeveloperType(purpose, wealth);
    cIVQMGrowthDeveloper* developer = type ? mpBuildingDevelopmentSimulator->GetDeveloper(type) : nullptr;
    const cIVQMSimGrid<int16>* desirability = developer ? developer->GetDesirabilityMap() : nullptr;
    if (!desirability)
        return;
    // A desirability of 40 gives a share of 0.4, so a lot with capacity 50 counts as 20. Values
    // below 0 or above 100 are held to an empty or a full lot.
    const float share = std::clamp(float(desirability->GetCellValue(x, z)) / 100.0f, 0.0f, 1.0f);
    const float count = share * float(lot->GetCapacity(type, false));
    if (purpose != kResidentialPurpose)
    {
        // The census key lies one above the developer type: 0x3110 is tallied under 0x3111, the id
        // from which its job history is read.
        AddCensus(type + 1, count);
        return;
    }
    // Homes feed two keys. At wealth 2 and education level 3 the workers go to 0x2100 + 32 + 3 =
    // 0x2123, scaled by the workforce share, and the residents go unscaled to 0x1021.
    AddCensus(uint32(0x2100 + 16 * wealth + EducationLevel(x, z)), count * WorkforcePercent(x, z));
    AddCensus(uint32(0x1001 + 16 * wealth), count);
}

// The result is used directly as a factor, so the fallback of 1 counts a home's whole occupancy as
// workers.
float cVQMDemandSimulator::WorkforcePercent(int32 x, int32 z) const
{
    return mpResidentialSimulator ? mpResidentialSimulator->GetCellWorkforcePercent(uint32(x), uint32(z))
                                  : 1.0f;
}

// The level steps up after 50, 100 and 150: an EQ of 50 gives 1, 51 gives 2 and 120 gives 3. The
// clamp is needed at the top, where 255 / 50.1 would lead to 6 instead of 4. Without a residential
// simulator the level is 1.
int32 cVQMDemandSimulator::EducationLevel(int32 x, int32 z) const
{
    const float eq = mpResidentialSimulator ? mpResidentialSimulator->GetCellEQ(uint32(x), uint32(z)) : 0.0f;
    const int32 low = VQMSimNumbers::Truncate<int32>(eq) & 0xFF;
    return std::clamp(1 + int32(float(low) / 50.1f), 1, int32(kEducationLevels));
}

void cVQMDemandSimulator::AddCensus(uint32 key, float amount)
{
    mNewCensus[key] += amount;
}

// Adds the change since the last census instead of setting the value, because building effects and
// links can add to the same demand. With 120 counted before and 150 now, 30 is added and 150
// becomes the old value. Only keys in mNewCensus are visited, so a key whose lots are gone must
// still be there with 0 for its old count to be taken out.
void cVQMDemandSimulator::ApplyCensus()
{
    for (const auto& [key, value] : mNewCensus)
    {
        float& old = mOldCensus[key];
        const float difference = value - old;
        cIVQMDemand* demand = FindDemand(key);
        // Without its demand the key keeps its old value, so that the whole
        // difference arrives once the demand exists.
        if (difference == 0.0f || !demand)
            continue;
        if (demand->GetRegionUse() == cIVQMDemand::kRegionUseDemand)
            demand->AddToDemandValue(difference);
        else if (demand->GetRegionUse() == cIVQMDemand::kRegionUseSupply)
            demand->AddToSupplyValue(difference);
        old = value;
    }
}

void cVQMDemandSimulator::RecordCensusHistory()
{
    cIVQMHistoryWarehouse* history = WL::spHistoryWarehouse;
    if (!history)
        return;
    const auto record = [history](uint32 key, float value)
    { history->RecordHistoryData(key, VQMSimNumbers::Truncate<int32>(value)); };
    for (const auto& [key, id] : kPopulationHistory)
        record(key, SupplyOf(id));
    // The sum is 64-bit so that adding 32-bit job figures cannot overflow. The history gets the
    // clamped total, the caller the exact one.
    const auto recordJobs = [this, history](const auto& table, uint32 totalKey)
    {
        int64 total = 0;
        for (const auto& [key, id] : table)
        {
            const int32 jobs = GetJobsBySensus(id);
            history->RecordHistoryData(key, jobs);
            total += jobs;
        }
        history->RecordHistoryData(totalKey, HistoryFigure(total));
        return total;
    };
    const int64 jobs = recordJobs(kCommercialJobsHistory, kCommercialJobsTotalHistory) +
                       recordJobs(kIndustrialJobsHistory, kIndustrialJobsTotalHistory);
    const cIVQMDemand* workforce = FindDemand(kWorkforceDemand);
    const float wanted = workforce ? workforce->QueryDemandValue() : 0.0f;
    record(kWorkforceDemandHistory, wanted);
    // A workforce of 1,000 against 800 jobs records 200; a surplus of jobs records 0 rather than a
    // negative figure.
    record(kUnemploymentHistory, std::max(0.0f, wanted - float(jobs)));
    int64 workers = 0, salaries = 0;
    // Keys and salaries are matched by index, and the average is weighted by workers: 100 at 20
    // and 300 at 40 give 14,000 / 400 = 35.
    for (size_t i = 0; i < kWorkforceKeyCount; ++i)
    {
        const int64 supply = VQMSimNumbers::Truncate<int32>(SupplyOf(kWorkforceKeys[i]));
        workers += supply;
        salaries += supply * int64(mTuning.salaries[i]);
    }
    history->RecordHistoryData(kAverageSalaryHistory, workers == 0 ? 0 : HistoryFigure(salaries / workers));
}

void cVQMDemandSimulator::UpdateTaxAndEconomyModifiers()
{
    // The floor of 0.1 keeps the division by this rate further down away from zero.
    const float neutral = std::max(0.1f, GetNeutralTaxRate());
    cIVQMSimulator* clock = mpCity ? mpCity->GetSimulator() : nullptr;
    const uint32 today = clock ? clock->GetSimDateNumber() : 0;
    // Day numbers are unsigned, so a window longer than the days so far must stop at 0: day 20
    // less a window of 30 would wrap to a huge number.
    const uint32 start = today > mTuning.taxWindowDays ? today - mTuning.taxWindowDays : 0;
    cIVQMHistoryWarehouse* history = WL::spHistoryWarehouse;
    cIVQMNation* nation = WL::spVQM ? WL::spVQM->GetNation() : nullptr;
    for (const tTaxKeys& keys : kTaxKeys)
    {
        cIVQMDemand* active = FindDemand(keys.developerType + 0x20000);
        if (!active)
            continue;
        // The highest rate in the window decides, so a tax cut takes full effect only after the
        // old rate has left the window. Without a history these zeros stand.
        float lowest = 0.0f, highest = 0.0f, average = 0.0f;
        if (history)
            history->GetMinMaxAverage(keys.taxHistory, cHBDate(start), cHBDate(today), lowest, highest,
                                      average);
        // Without the curve only the ordinances move the demand.
        const float taxEffect =
            mTuning.taxEffectCurve ? mTuning.taxEffectCurve->GetOutputValue(highest * 0.1f / neutral) : 0.0f;
        const float ordinances =
            mpOrdinanceSimulator ? mpOrdinanceSimulator->GetCumulativeFactor(keys.ordinance, 0) : 1.0f;
        // An ordinance factor of 1 is neutral, hence the 1 taken off: a tax effect of 0.05 with
        // ordinances at 1.02 sets 0.07.
        active->SetTaxModifier(taxEffect + ordinances - 1.0f);
        // Without a nation only the offsets move the economy.
        float economy = nation ? nation->GetEconomyModifier(keys.developerType) : 0.0f;
        if (keys.developerType == 0x3320 || keys.developerType == 0x3330)
            economy += mOfficeOffset;
        if (keys.developerType >= 0x4100)
            economy += mIndustryOffset;
        active->SetEconomyModifier(economy);
    }
}
