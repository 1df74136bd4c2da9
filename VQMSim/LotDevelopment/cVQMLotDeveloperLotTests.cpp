// What a visit of the daily pass tests on a lot besides its power:
// desirability, water, travel, and the building's condition that follows;
// and the counters those tests keep on the lot.
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cIVQMGrowthDeveloper.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"
#include "VQMSim/Water/cIVQMPlumbingSimulator.h"

namespace
{
// Lots fail a test on this visit in a row, or later.
constexpr uint32 kNoWaterVisitsTolerated = 2;
constexpr uint32 kNoRoadVisitsToFail = 3;
constexpr uint32 kNoCommuteVisitsShown = 3;
constexpr uint32 kNoCommuteVisitsToFail = 7;
// An undesirable lot holds out 3 to 9 visits, fixed per cell.
constexpr int32 kUndesirableGraceDraws = 7;
constexpr uint32 kUndesirableGraceMinimum = 2;
constexpr float kDesirabilityScale = 100.0f;

bool IsTravelTested(cIVQMLot::HabitationState state)
{
    return state == cIVQMLot::kEmpty || state == cIVQMLot::kOccupied || state == cIVQMLot::kVacant;
}

bool IsBuiltOn(cIVQMLot::HabitationState state)
{
    return state == cIVQMLot::kConstructing || state == cIVQMLot::kOccupied || state == cIVQMLot::kVacant;
}
} // namespace

uint32 cVQMLotDeveloper::GetLotCounter(cIVQMLot* lot, uint32 id)
{
    uint32 value = 0;
    if (!FindLotCounter(lot, id, value))
        SetLotCounter(lot, id, 0);
    return value;
}

bool cVQMLotDeveloper::FindLotCounter(cIVQMLot* lot, uint32 id, uint32& value)
{
    const cIKZPropertyHolder* holder = lot->AsPropertyHolder();
    return holder && holder->GetProperty(id, value);
}

// A property that holds the value already is left as it is: most visits
// find nothing to count.
void cVQMLotDeveloper::SetLotCounter(cIVQMLot* lot, uint32 id, uint32 value)
{
    cIKZPropertyHolder* holder = lot->AsPropertyHolder();
    uint32 held = 0;
    if (holder && !(holder->GetProperty(id, held) && held == value))
        holder->AddProperty(id, value, false);
}

// The counter after this visit.
uint32 cVQMLotDeveloper::CountLotVisit(cIVQMLot* lot, uint32 id)
{
    const uint32 count = GetLotCounter(lot, id) + 1;
    SetLotCounter(lot, id, count);
    return count;
}

// A building that does not grow always needs water; one that grows needs it
// once its stage is beyond what its developer grows without.
bool cVQMLotDeveloper::LotNeedsWater(cIVQMLot* lot) const
{
    if (!IsBuiltOn(lot->GetState()))
        return false;
    const BuildingProfile& profile = GetLotProfile(lot, false);
    if (profile.mPurpose == 0)
        return true;
    cIVQMGrowthDeveloper* developer =
        mpBuildingDevelopmentSimulator->GetDeveloper(profile.mPurpose, profile.mWealth);
    const cIVQMLotConfiguration* configuration = lot->GetLotConfiguration();
    return developer && configuration && developer->GetWaterSupplyCap() < configuration->GetGrowthStage();
}

bool cVQMLotDeveloper::TestWater(cIVQMLot* lot, int x, int z)
{
    if (mpBuildingDevelopmentSimulator->CheatIgnorePlumbing() || !LotNeedsWater(lot) ||
        mpPlumbingSimulator->IsCellWatered(x, z))
    {
        SetLotCounter(lot, kLotNoWaterVisits, 0);
        RemoveBuildingZotProp(lot, kZotNoWater);
        return true;
    }
    const uint32 visits = CountLotVisit(lot, kLotNoWaterVisits);
    AddBuildingZotProp(lot, kZotPropNoWater, kZotNoWater);
    return visits <= kNoWaterVisitsTolerated;
}

bool cVQMLotDeveloper::TestDesirability(cIVQMLot* lot, int x, int z)
{
    GetLotCounter(lot, kLotUndesirableVisits);
    cIVQMGrowthDeveloper* developer = nullptr;
    if (lot->IsInLivableState())
    {
        const PurposeType purpose = GetLotProfile(lot, false).mPurpose;
        developer = mpBuildingDevelopmentSimulator->GetDeveloper(
            mpBuildingDevelopmentSimulator->GetDeveloperType(purpose, lot->GetOccupantWealth()));
    }
    // Farms are never too undesirable to farm.
    if (developer && developer->GetPurpose() == kPurposeAgriculture)
        return true;
    const cIVQMSimGrid<int16>* desirability = developer ? developer->GetDesirabilityMap() : nullptr;
    if (!desirability ||
        mDesirabilityThreshold <= float(desirability->GetCellValue(x, z)) / kDesirabilityScale)
    {
        SetLotCounter(lot, kLotUndesirableVisits, 0);
        return true;
    }
    const uint32 visits = CountLotVisit(lot, kLotUndesirableVisits);
    cJXRandom cellRandom(uint32(x) * 65536u + uint32(z));
    const uint32 grace = uint32(cellRandom.RandomSint32RangeUniform(0, kUndesirableGraceDraws));
    return visits <= grace + kUndesirableGraceMinimum;
}

void cVQMLotDeveloper::FindTravelAccess(cIVQMLot* lot, const BuildingProfile& profile, int x, int z,
                                        bool& access, bool& noTrip) const
{
    noTrip = false;
    if (profile.mPurpose >= kPurposeAgriculture && profile.mPurpose <= kPurposeIndustryLast)
    {
        access = lot->HasOrganicRoadAccess(profile.mPurpose);
        return;
    }
    if (profile.mPurpose == kPurposeResidence)
    {
        access = lot->HasRoadAccess() && lot->HasJobAccess();
        const cIVQMSimGrid<uint8>* tripLengths = mpTrafficSimulator->GetTripLengthMap();
        noTrip = tripLengths && tripLengths->GetCellValue(x, z) == 0;
        return;
    }
    float jobs[4] = {};
    lot->GetJobs(jobs);
    const bool travels =
        lot->GetTravelJobs(1) > 0.0f || lot->GetTravelJobs(2) > 0.0f || lot->GetTravelJobs(3) > 0.0f;
    access = !travels || lot->HasRoadAccess();
}

bool cVQMLotDeveloper::TestTravel(cIVQMLot* lot, const BuildingProfile& profile, int x, int z)
{
    const cIVQMLot::HabitationState state = lot->GetState();
    bool access = true;
    bool noTrip = false;
    if (IsTravelTested(state))
        FindTravelAccess(lot, profile, x, z, access, noTrip);
    if (access && !noTrip)
    {
        uint32 failures = 0;
        if (FindLotCounter(lot, kLotTravelFailures, failures))
            SetLotCounter(lot, kLotTravelFailures, 0);
        RemoveBuildingZotProp(lot, kZotNoRoad);
        RemoveBuildingZotProp(lot, kZotNoCommute);
        return true;
    }
    const uint32 failures = CountLotVisit(lot, kLotTravelFailures);
    if (!access)
    {
        AddBuildingZotProp(lot, kZotPropNoRoad, kZotNoRoad);
        return failures < kNoRoadVisitsToFail;
    }
    // Road and jobs but no trip: an occupied lot holds out a while.
    if (state == cIVQMLot::kOccupied && failures >= kNoCommuteVisitsShown)
    {
        AddBuildingZotProp(lot, kZotPropNoCommute, kZotNoCommute);
        return failures < kNoCommuteVisitsToFail;
    }
    RemoveBuildingZotProp(lot, kZotNoRoad);
    RemoveBuildingZotProp(lot, kZotNoCommute);
    return true;
}

cIVQMLot::BuildingCondition cVQMLotDeveloper::TestCondition(cIVQMLot* lot, int, int)
{
    switch (lot->GetState())
    {
    case cIVQMLot::kVacant:
        return TestAbandonedCondition(lot);
    case cIVQMLot::kOccupied:
        return TestOccupiedCondition(lot);
    default:
        return lot->GetCondition();
    }
}

// An abandoned building decays a step a visit once it has stood long enough.
cIVQMLot::BuildingCondition cVQMLotDeveloper::TestAbandonedCondition(cIVQMLot* lot) const
{
    int condition = lot->GetCondition();
    if (condition == cIVQMLot::kNew)
        condition = cIVQMLot::kUnpowered;
    if (lot->GetDaysSinceLastStateChange() > mAbandonedDecayDays && condition < cIVQMLot::kAbandoned)
        ++condition;
    return cIVQMLot::BuildingCondition(condition);
}

// Occupants poorer than the building, or too few of them, run it down.
cIVQMLot::BuildingCondition cVQMLotDeveloper::TestOccupiedCondition(cIVQMLot* lot) const
{
    const int condition = lot->GetCondition();
    int gap = GetLotProfile(lot, false).mWealth - lot->GetOccupantWealth();
    const bool poorer = gap < condition - 1;
    if (poorer || lot->GetDaysSinceLastStateChange() > mAbandonedDecayDays)
    {
        const float occupancy = lot->GetOccupancy().GetFraction();
        if (occupancy < mLowOccupancyThreshold || (poorer && occupancy < mMediumOccupancyThreshold))
            ++gap;
    }
    if (gap < 0)
        return cIVQMLot::BuildingCondition(condition);
    if (gap == 0)
        return PoweredCondition(lot);
    return gap >= 3 ? cIVQMLot::kDistressed2 : cIVQMLot::BuildingCondition(gap + 1);
}

// A building in good order: without power while it has missed any.
cIVQMLot::BuildingCondition cVQMLotDeveloper::PoweredCondition(cIVQMLot* lot)
{
    uint32 visits = 0;
    return FindLotCounter(lot, kLotNoPowerVisits, visits) && visits != 0 ? cIVQMLot::kUnpowered
                                                                         : cIVQMLot::kNew;
}
