// The daily lot pass: a slice of the city's lots each day, each tested and
// brought up to date, so that the whole list is visited about once a month.
#include "VQMLib/Utility/cVQMSafeList.h"
#include "VQMSim/BusinessUnit/cIVQMBusinessUnit.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <utility>

namespace
{
enum eDailyPassState : int32
{
    kPassNotStarted = 0,
    kPassVisiting = 1,
    kPassFinished = 3,
};
// A day's slice is a 28th of the lots, and one more.
constexpr uint32 kDaysPerPass = 28;
// Empty zoned lots wait this long before their road and commute are tested.
constexpr int kEmptyLotTravelDays = 31;
constexpr int kCommercialZoneFirst = 4;
constexpr int kCommercialZoneLast = 6;
constexpr int kResidentialZoneFirst = 1;
constexpr int kResidentialZoneLast = 3;
constexpr int kIndustrialZoneFirst = 7;
constexpr int kIndustrialZoneLast = 9;

bool InZones(int zone, int first, int last)
{
    return zone >= first && zone <= last;
}

// The failed test that names the reason, travel first.
cIVQMLot::VacateReason ReasonToVacate(bool travels, bool watered, int power)
{
    if (!travels)
        return cIVQMLot::kTerribleCommute;
    if (!watered)
        return cIVQMLot::kLackOfWater;
    if (power == 0)
        return cIVQMLot::kLackOfPower;
    return cIVQMLot::kLowDesirability;
}
} // namespace

bool cVQMLotDeveloper::DoDailySimulation()
{
    if (!mbInitialized)
        return true;
    if ((mDailyPassState == kPassNotStarted || mDailyPassState == kPassFinished) && !StartDailyPass())
        return true;
    if (mDailyPassState != kPassVisiting)
        return true;
    return VisitLots();
}

// False when there is nothing to visit.
bool cVQMLotDeveloper::StartDailyPass()
{
    if (mpLotIterator)
        mpLotIterator->Rewind();
    else
        mpLotIterator = mpLotManager->GetSafeLotIterator();
    if (!mpLotIterator || int32(mpLotManager->GetLotCount()) <= 0)
        return false;
    mLotsVisited = 0;
    mbPassRoadAccess = std::exchange(mbRoadAccessChanged, false);
    mbPassBusinessUnits = std::exchange(mbBusinessUnitsChanged, false);
    mbPassEmptyLotChecks = Today() > mEmptyLotCheckDate;
    mDailyPassState = kPassVisiting;
    return true;
}

// True when the day's slice is done; false when time ran out or the list
// ended first, so that the simulator calls again.
bool cVQMLotDeveloper::VisitLots()
{
    cVQMDynamicLimitTimer timer(kVisitLotsMs, sTimerHistoryVisitLots);
    const int32 count = int32(mpLotManager->GetLotCount());
    if (count <= 0)
    {
        mDailyPassState = kPassFinished;
        return true;
    }
    const int32 quota = int32(uint32(count) / kDaysPerPass);
    while (mLotsVisited <= quota && !timer.IsExpired())
    {
        if (mpLotIterator->AtEnd())
        {
            mDailyPassState = kPassFinished;
            break;
        }
        cIVQMLot* lot = mpLotIterator->Current();
        mpLotIterator->Advance();
        UpdateLot(lot);
        ++mLotsVisited;
    }
    if (mLotsVisited <= quota)
        return false;
    mLotsVisited = 0;
    return true;
}

void cVQMLotDeveloper::ReleaseLotIterator()
{
    if (mpLotIterator)
        mpLotIterator->Release();
    mpLotIterator = nullptr;
}

const cIVQMBuildingOccupant::BuildingProfile& cVQMLotDeveloper::GetLotProfile(cIVQMLot* lot,
                                                                              bool fallBack) const
{
    return mpBuildingDevelopmentSimulator->GetBuildingProfile(lot->GetBuildingType(fallBack));
}

bool cVQMLotDeveloper::UpdateLot(cIVQMLot* lot)
{
    int x = 0;
    int z = 0;
    lot->GetLocation(x, z);
    if (mbPassRoadAccess)
        lot->UpdateRoadAccess();
    bool changed = false;
    if (const uint32 type = lot->GetBuildingType(false))
    {
        const BuildingProfile& profile = mpBuildingDevelopmentSimulator->GetBuildingProfile(type);
        if (profile.mPurpose != 0)
            changed = UpdateGrowthBuilding(lot, profile, x, z);
        else
            UpdateFixedBuilding(lot, profile, x, z);
    }
    else if (mbPassEmptyLotChecks)
        UpdateEmptyLot(lot, x, z);
    UpdateLotBusinessUnit(lot);
    return changed;
}

// Every test runs, whatever the others gave, so that each keeps its counter
// and its zot.
bool cVQMLotDeveloper::UpdateGrowthBuilding(cIVQMLot* lot, const BuildingProfile& profile, int x, int z)
{
    const cIVQMLot::HabitationState state = lot->GetState();
    const bool desirable = TestDesirability(lot, x, z);
    const int power = TestPower(lot, x, z);
    const bool watered = TestWater(lot, x, z);
    const bool travels = TestTravel(lot, profile, x, z);
    const bool passes = desirable && power != kPowerFailed && watered && travels;
    const bool changed = !passes && state != cIVQMLot::kVacant;
    if (changed)
        lot->SetState(cIVQMLot::kVacant, 0, ReasonToVacate(travels, watered, power));
    lot->SetCondition(TestCondition(lot, x, z));
    if (profile.mPurpose == kPurposeCommercialServices && mpBuildingDevelopmentSimulator->CheatCoffeeBar())
        TestCoffeeBar(lot);
    return changed;
}

// Buildings that do not grow never change state: they follow their power,
// and only a powered one has its road tested.
void cVQMLotDeveloper::UpdateFixedBuilding(cIVQMLot* lot, const BuildingProfile& profile, int x, int z)
{
    const bool powered = TestPower(lot, x, z) == kPowerOn;
    switch (lot->GetCondition())
    {
    case cIVQMLot::kScorched1:
    case cIVQMLot::kScorched2:
        lot->SetCondition(cIVQMLot::kNew);
        break;
    case cIVQMLot::kUnpowered:
        if (powered)
            lot->SetCondition(cIVQMLot::kNew);
        break;
    case cIVQMLot::kNew:
        if (!powered)
            lot->SetCondition(cIVQMLot::kUnpowered);
        break;
    default:
        break;
    }
    if (powered)
        TestTravel(lot, profile, x, z);
}

void cVQMLotDeveloper::UpdateEmptyLot(cIVQMLot* lot, int x, int z)
{
    const int zone = lot->GetZoneType();
    if (lot->GetDaysSinceLastStateChange() >= kEmptyLotTravelDays && mbDemandPositive)
    {
        BuildingProfile wanted;
        wanted.mConstructionDays = 0;
        if (InZones(zone, kCommercialZoneFirst, kCommercialZoneLast))
            wanted.mPurpose = kPurposeCommercialOffice;
        else if (InZones(zone, kResidentialZoneFirst, kResidentialZoneLast))
            wanted.mPurpose = kPurposeResidence;
        if (wanted.mPurpose != 0)
            TestTravel(lot, wanted, x, z);
    }
    if (ShowsEmptyLotPowerZot(zone, x, z))
        TestPower(lot, x, z);
}

// One cell in four, so that empty zoned land is not covered in signs.
bool cVQMLotDeveloper::ShowsEmptyLotPowerZot(int zoneType, int x, int z)
{
    if (InZones(zoneType, kResidentialZoneFirst, kCommercialZoneLast))
        return (x + z) % 4 == 0;
    if (InZones(zoneType, kIndustrialZoneFirst, kIndustrialZoneLast))
        return (x | z) % 4 == 0;
    return false;
}

// The first member stands for its unit; a lot without one travels for
// itself and looks for a unit while it has no road of its own.
void cVQMLotDeveloper::UpdateLotBusinessUnit(cIVQMLot* lot)
{
    cIVQMBusinessUnit* unit = lot->GetUnit();
    if (unit && mbPassBusinessUnits && IsFirstMember(*unit, lot))
        UpdateTravelDesignates(unit);
    if (cIVQMBusinessUnit* current = lot->GetUnit())
    {
        if (IsFirstMember(*current, lot))
            UpdateTravelPopulations(current);
        return;
    }
    lot->ResetTravelPopulation();
    lot->AddTravelPopulation(lot);
    if (lot->IsInLivableState() && !lot->HasRoadAccess())
        PickUnitToJoin(lot);
}
