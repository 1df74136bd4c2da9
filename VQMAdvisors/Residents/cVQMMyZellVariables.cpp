/*
 * Fills the Lua table that a resident's scripts read: the resident itself, its home and job, and
 * its current trip. UpdateVariables runs UpdateQuickVariables and then adds the home and job
 * values, while UpdateTripVariables compares old and new dispatch states and flags to choose which
 * trip groups to write. These three fetch the table by mScriptTableRef under a stack saver, and
 * the write_ helpers rely on it being on the Lua stack. Simulators are reached through WL pointers
 * that may be null, and many values then fall back to 0. Writing a trip state also moves
 * mRecord.state on when the resident arrives.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "KZLua/cIKZLua.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMAdvisors/Advice/cIVQMAdviceSubject.h"
#include "VQMAdvisors/Advice/cVQMAdviceSubject.h"
#include "VQMAdvisors/Residents/cTableWriter.h"
#include "VQMAdvisors/Residents/cVQMMyZell.h"
#include "VQMAdvisors/Residents/cVQMMyZellDispatch.h"
#include "VQMAdvisors/Scripting/AdviceText.h"
#include "VQMAdvisors/Scripting/cStackPosSaver.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"
#include "VQMDisasters/cIVQMDisasterInstance.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Aura/cIVQMAuraSimulator.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Crime/cIVQMCrimeSimulator.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cIVQMGrowthDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"
#include "VQMSim/Power/cIVQMPowerSimulator.h"
#include "VQMSim/Protection/cIVQMFireProtectionSimulator.h"
#include "VQMSim/Protection/cIVQMPoliceSimulator.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"
#include "VQMSim/Water/cIVQMPlumbingSimulator.h"

#include <algorithm>

namespace nsMyZellVariables
{
constexpr uint32 kLandmarkGroup = 0x150A;
constexpr uint32 kRiot = 0xCA380B06;
constexpr uint32 kFire = 0x621CDA33;
constexpr int32 kNoTravelType = 255;
constexpr uint32 kNeighborJobText = 0x6A662504;
// The job titles of a neighbour city's job, by wealth 1 to 3.
constexpr uint32 kNeighborJobTitles[] = {0x8A538A68, 0x8A538A69, 0x8A538A70};
// The value has its top bit set, so the cast gives a negative int32 with the same bits.
constexpr int32 kApproachingEvent = int32(0xEC107DF9);

// What the lots of a local area say about it.
struct tAreaCounts
{
    // Counts only lots that hold a building. The percentages in write_local_area divide by this
    // number.
    uint32 lots = 0;
    uint32 distress[3] = {};
    uint32 wealth[3] = {};
    // Held by reference, so the building stays valid after the lot list is gone.
    cJXAutoRefCount<cIVQMBuildingOccupant> landmark;
};

// The landmark is the first one met, from the list's front or its back.
tAreaCounts CountArea(int32 x1, int32 z1, int32 x2, int32 z2, bool fromBack)
{
    tAreaCounts counts;
    cIVQMLotManager* manager = WL::spLotManager;
    if (!manager)
        return counts;
    cIVQMLotManager::LotList lots;
    manager->GetLotsInCellRect(lots, x1, z1, x2, z2, false);
    // Only the choice of landmark depends on the order; the counts come out the same either way.
    if (fromBack)
        lots.reverse();
    for (const cJXAutoRefCount<cIVQMLot>& lot : lots)
    {
        cIVQMBuildingOccupant* building = lot ? lot->GetBuilding() : nullptr;
        if (!building)
            continue;
        ++counts.lots;
        const int32 condition = int32(lot->GetCondition());
        // Conditions below 2 count as no distress. Condition 2 goes to slot 0, 3 to slot 1 and
        // everything from 4 up to slot 2: a condition of 6 is cut to 4, and 4 - 2 = 2 stays inside
        // the array.
        if (condition >= 2)
            ++counts.distress[std::min(condition, 4) - 2];
        const int32 wealth = int32(lot->GetOccupantWealth());
        // Lots with a wealth below 1 are left out, so the three wealth counts can add up to less
        // than the number of lots.
        if (wealth >= 1)
            ++counts.wealth[std::min(wealth, 3) - 1];
        if (!counts.landmark && building->AsOccupant()->IsOccupantGroup(kLandmarkGroup))
            counts.landmark = building;
    }
    return counts;
}

// A grid's value at the tract holding the position; 0 without the grid.
template <class T> double TractValue(const cIVQMSimGrid<T>* grid, float x, float z)
{
    if (!grid)
        return 0;
    int tractX = 0;
    int tractZ = 0;
    grid->PositionToTract(x, z, tractX, tractZ);
    return double(grid->GetTractValue(tractX, tractZ));
}

// Takes cell coordinates as they are, where TractValue first converts a position to a tract of the
// grid.
template <class T> double CellValue(const cIVQMSimGrid<T>* grid, int x, int z)
{
    return grid ? double(grid->GetCellValue(x, z)) : 0;
}

// The growth developer of the homes of a wealth (1 to 3), or none.
cIVQMGrowthDeveloper* ResidentialDeveloper(int32 wealth)
{
    constexpr uint32 kDevelopers[] = {0x1010, 0x1020, 0x1030};
    cIVQMBuildingDevelopmentSimulator* development = WL::spBuildingDevelopmentSim;
    if (!development || wealth < 1 || wealth > 3)
        return nullptr;
    // Wealth 1, 2 and 3 pick 0x1010, 0x1020 and 0x1030. The range test above has to come first,
    // since a wealth of 0 would read index -1.
    return development->GetDeveloper(kDevelopers[wealth - 1]);
}

template <class T> double RectAverage(const cIVQMSimGrid<T>* grid, const VQMRect<int>& cells)
{
    // Both corners are taken as part of the rectangle, hence the + 1: cells 10 to 12 are 12 - 10 +
    // 1 = 3 wide, and equal corners give a single cell.
    return grid ? double(grid->GetAverageValueInCellRect(cells.x1, cells.z1, cells.x2 - cells.x1 + 1,
                                                         cells.z2 - cells.z1 + 1))
                : 0;
}

// The callers use type 0 for air, 1 for water, 2 for garbage and 3 for radiation. Null without the
// simulator, which TractValue and CellValue turn into 0.
cIVQMSimGrid<int16>* PollutionGrid(uint32 type)
{
    cIVQMPollutionSimulator* pollution = WL::spPollutionSim;
    return pollution ? pollution->GetPollutionGrid(type) : nullptr;
}

cIVQMSimGrid<uint8>* CrimeGrid()
{
    cIVQMCrimeSimulator* crime = WL::spCrimeSim;
    return crime ? crime->GetCrimeGrid() : nullptr;
}

// The landmark's funding percentage, 0 when its budget item is unknown.
int32 LandmarkFunding(cIVQMOccupant* landmark)
{
    constexpr uint32 kLandmarkPurpose = 0xAA59670C;
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    cIVQMBudgetSimulator::BudgetItem item;
    if (!budget || !budget->GetBudgetItemForPurpose(landmark->AsPropertyHolder(), kLandmarkPurpose, item))
        return 0;
    // The fraction becomes a whole percentage and is not capped here: 0.75 gives 75 and 1.5 gives
    // 150.
    return int32(item.localFunding.GetFraction() * 100.0f);
}

// Whether the travel type is one the scripts name.
bool IsNamedTravelType(int32 type)
{
    switch (type)
    {
    case 0:
    case 1:
    case 2:
    case 3:
    case 6:
    case 7:
    case 8:
        return true;
    default:
        return false;
    }
}
} // namespace nsMyZellVariables

void cVQMMyZell::UpdateQuickVariables()
{
    if (!HasScriptTable())
        return;
    // The saver must exist before GetRef pushes the table, so that the position it restores on
    // leaving is the one without the table.
    nsIHBLua5::cStackPosSaver saver(mpLua);
    mpLua->GetRef(mScriptTableRef);
    nsMyZellVariables::cTableWriter table(mpLua);
    table.Number("state", mRecord.state);
    table.Number("age", mRecord.age);
    table.Number("wealth", mRecord.wealth);
    table.Number("generation", mRecord.generation);
    table.Truth("retired", mRecord.retired);
    table.Number("zodiac", mRecord.sign);
    table.Truth("is_male", mRecord.male);
    table.Number("last_local_disaster", mRecord.lastLocalDisaster);
    // Both calls are made even without a home or a job, then with a null object.
    table.Subject("home_location", mRecord.residence ? mRecord.residence->AsOccupant() : nullptr);
    table.Subject("job_location", mRecord.job ? mRecord.job->AsOccupant() : nullptr);
    table.String("name", GetPersonalName());
}

void cVQMMyZell::UpdateVariables()
{
    // This call restores the Lua stack before it returns, which is why the table is fetched again
    // below.
    UpdateQuickVariables();
    if (!HasScriptTable())
        return;
    nsIHBLua5::cStackPosSaver saver(mpLua);
    mpLua->GetRef(mScriptTableRef);
    nsMyZellVariables::cTableWriter table(mpLua);
    if (mRecord.residence)
    {
        cIVQMResidentialSimulator* residents = WL::spResidentialSim;
        const uint32 x = mRecord.homeCellX;
        const uint32 z = mRecord.homeCellZ;
        const float eq = residents ? residents->GetCellEQByWealth(x, z, mRecord.wealth) : 0;
        const float hq = residents ? residents->GetCellHQByWealth(x, z, mRecord.wealth) : 0;
        // A result of 0, from the cell or from a missing simulator, keeps the last known value.
        // The table then still gets a usable number, and step_histories later records the same
        // one.
        if (eq > 0)
            mEQ = eq;
        if (hq > 0)
            mHQ = hq;
        table.Number("eq", mEQ);
        table.Number("hq", mHQ);
        table.Number("delta_eq", mRecord.deltaEQ);
        table.Number("delta_hq", mRecord.deltaHQ);
        table.Number("le", residents ? residents->GetCellLifeExpectancy(x, z) : 0);
        table.Number("home_condition", mHomeLot ? int32(mHomeLot->GetCondition()) : 0);
        cJXString& homeName = table.Shared("home_building", mHomeName);
        // The string is a member that is kept between updates, so it is emptied first and no
        // earlier home's name can linger.
        homeName.FromChar("");
        mRecord.residence->GetName(homeName);
        table.Truth("home_has_road", mHomeLot && mHomeLot->HasRoadAccess());
        write_home_services(table);
        table.Number("last_player_trip_day", mRecord.lastPlayerTripDay);
        table.Number("home_occupant_wealth", mHomeLot ? int32(mHomeLot->GetOccupantWealth()) : 0);
        UpdateLocalBuildings();
        table.Number("local_police_funding", LocalPoliceFunding());
        table.Number("local_fire_funding", LocalFireFunding());
        table.Number("local_traffic_congestion", LocalTrafficCongestion());
    }
    // From here on nothing depends on a residence, so the job values are written for a resident
    // without a home too.
    write_job_texts(table);
    table.Number("last_commute_time", mRecord.lastCommuteTime);
    // A job is either a building in this city or a neighbour city, and one of them is enough.
    const bool employed = mRecord.job || mJobCity;
    table.Truth("employed", employed);
    table.Number("unemployed_days", employed ? 0 : mRecord.unemployedDays);
    // The two keys below are written only for an employed resident, so they carry meaning only
    // while "employed" is true.
    if (!employed)
        return;
    // Past the return above, having no job building means that the job is in a neighbour city.
    table.Truth("job_is_neighbor", !mRecord.job);
    cIVQMLotManager* lots = WL::spLotManager;
    // Only a job in this city has a lot here. A neighbour job leaves this null and reports
    // condition 0.
    cIVQMLot* jobLot = mRecord.job && lots ? lots->GetOccupantLot(mRecord.job->AsOccupant()) : nullptr;
    table.Number("job_condition", jobLot ? int32(jobLot->GetCondition()) : 0);
}

void cVQMMyZell::write_job_texts(nsMyZellVariables::cTableWriter& table)
{
    using namespace nsMyZellVariables;
    cJXString& title = table.Shared("job_title", mJobTitle);
    cJXString& building = table.Shared("job_building", mJobName);
    cJXString& city = table.Shared("job_city", mJobCityName);
    if (mJobCity)
    {
        // The test keeps the index within the three titles: wealth 2 loads entry 1, 0x8A538A69.
        // With any other wealth the title is left as it was.
        if (mRecord.wealth >= 1 && mRecord.wealth <= 3)
            VQMLoadString(title, kTextGroup, kNeighborJobTitles[mRecord.wealth - 1], WL::spStringDetokenizer);
        VQMLoadString(building, kTextGroup, kNeighborJobText, WL::spStringDetokenizer);
        mJobCity->GetCityName(city);
    }
    else if (mRecord.job)
    {
        title.FromChar("");
        GetJobTitle(mRecord.job, title);
        building.FromChar("");
        mRecord.job->GetName(building);
    }
    gFitTextToNameBox(building);
}

// Writes the trip groups that a dispatch change touches. Equal old and new values skip the state
// and flag groups, so update_trip_day passes -1 four times to refresh only the location values.
// With force set, all three groups are written.
void cVQMMyZell::UpdateTripVariables(int32 newState, int32 oldState, int32 newFlags, int32 oldFlags,
                                     bool force)
{
    using namespace nsMyZellVariables;
    cVQMMyZellDispatch* dispatch = mRecord.dispatch;
    // The helpers called below use mRecord.dispatch without testing it, so this check has to stay
    // ahead of them.
    if (!mpLua || mScriptTableRef <= 0 || mRecord.state == kNotInCity || !dispatch)
        return;
    // The exclusive or leaves just the bits that differ. If kFlagTracking is the only one, the
    // flags count as unchanged; if another bit changes along with it, they count as changed.
    const bool flagsChanged = (newFlags != oldFlags &&
                               (uint32(newFlags) ^ uint32(oldFlags)) != cVQMMyZellDispatch::kFlagTracking) ||
                              force;
    {
        nsIHBLua5::cStackPosSaver saver(mpLua);
        mpLua->GetRef(mScriptTableRef);
        if (newState != oldState || force)
            write_trip_state(newState);
        if (flagsChanged)
            write_trip_flags(uint32(newFlags), uint32(oldFlags));
        write_trip_location(force);
    }
    // A state change that comes with a flag change posts nothing here, and neither does a forced
    // update, because force sets flagsChanged. The block above has ended, so the Lua stack is
    // already restored.
    if (newState != oldState && !flagsChanged)
        post_resident_changed();
}

// More than a writer: on arrival it also moves the resident's own state on and sets off the
// arrival sound, the move-in announcement or the pylon's next state. Home is tested before work,
// so a place that is both counts as home.
void cVQMMyZell::write_trip_state(int32 newState)
{
    nsMyZellVariables::cTableWriter table(mpLua);
    table.Truth("trip_in_transit", newState == cVQMMyZellDispatch::kStateTravelling);
    table.Truth("trip_at_location", newState == cVQMMyZellDispatch::kStateAtLocation);
    const cVQMMyZellDispatch& dispatch = *mRecord.dispatch;
    const cVQMMyZellDispatch::cLocation& here = dispatch.GetCurrentLocation();
    const bool atHome = here == dispatch.GetCurrentDefaultDestination();
    const bool atWork = here == dispatch.GetCurrentCommuteDestination();
    if (newState == cVQMMyZellDispatch::kStateAtLocation)
    {
        if (atHome)
        {
            // Read before the state is overwritten in the next line, since it decides between the
            // announcement and the arrival sound.
            const bool movingIn = mRecord.state == kMovingIn;
            mRecord.state = kAtHome;
            if (movingIn)
                AnnounceMoveIn();
            else
                play_arrival_sound();
        }
        else if (atWork)
            mRecord.state = kAtWork;
        else if (destination_is_pylon())
        {
            post_resident_changed();
            mRecord.pylon->SetDispatchState(4);
            mRecord.pylonTimer.Restart();
        }
        // The state may just have changed, so the quick values are written again to keep "state"
        // in the table in step with the record. The call restores the stack, leaving this
        // function's table on top for the writes that follow.
        UpdateQuickVariables();
    }
    // Stays null at home and at work, so the subject names an object only on the way to somewhere
    // or at some other place.
    cIVQMOccupant* object = nullptr;
    if (newState == cVQMMyZellDispatch::kStateTravelling)
        object = dispatch.GetCurrentDestination().occupant;
    else if (newState == cVQMMyZellDispatch::kStateAtLocation && !atHome && !atWork)
        object = here.occupant;
    // In other dispatch states the subject keeps the object it had.
    if (newState == cVQMMyZellDispatch::kStateTravelling || newState == cVQMMyZellDispatch::kStateAtLocation)
        set_destination_subject(object);
}

void cVQMMyZell::set_destination_subject(cIVQMOccupant* object)
{
    // The table keeps one subject and only its object changes.
    nsMyZellVariables::cTableWriter table(mpLua);
    if (cIVQMAdviceSubject* subject = table.SubjectAt("destination_subject"))
        subject->SetObject(object);
    else
        table.Subject("destination_subject", object, true);
}

// The values written come from the dispatch as it is now. The two arguments serve only to notice
// when the approach begins.
void cVQMMyZell::write_trip_flags(uint32 newFlags, uint32 oldFlags)
{
    using tDispatch = cVQMMyZellDispatch;
    nsMyZellVariables::cTableWriter table(mpLua);
    const tDispatch& dispatch = *mRecord.dispatch;
    table.Truth("trip_at_transit_switch", dispatch.CheckFlags(tDispatch::kFlagTransitSwitch));
    table.Truth("trip_idle", dispatch.CheckFlags(tDispatch::kFlagWalking));
    // Fires only when the bit goes from clear to set, so later updates with the flag still set do
    // not push the event again.
    if ((newFlags & tDispatch::kFlagApproaching) && !(oldFlags & tDispatch::kFlagApproaching))
        PushEvent(nsMyZellVariables::kApproachingEvent, nullptr);
    const int32 type = dispatch.GetTravelType();
    table.Truth("trip_on_bus", type == tDispatch::kTravelBus);
    table.Truth("trip_on_foot", type == tDispatch::kTravelFoot);
    table.Truth("trip_on_subway", type == tDispatch::kTravelSubway);
    table.Truth("trip_in_car", type == tDispatch::kTravelCar);
    table.Truth("trip_on_train", type == tDispatch::kTravelTrain);
    table.Truth("trip_on_elevated_train", type == tDispatch::kTravelElevated);
    table.Truth("trip_on_monorail", type == tDispatch::kTravelMonorail);
    // A type outside the named set is written as 255; type 4, for example, is not in the set.
    table.Number("last_trip_type",
                 nsMyZellVariables::IsNamedTravelType(type) ? type : nsMyZellVariables::kNoTravelType);
}

void cVQMMyZell::write_trip_location(bool force)
{
    using tDispatch = cVQMMyZellDispatch;
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    if (!traffic)
        return;
    // Without any one of the traffic, pollution and crime simulators the whole group is skipped,
    // and the keys keep their earlier values.
    if (!WL::spPollutionSim || !WL::spCrimeSim)
        return;
    const tDispatch& dispatch = *mRecord.dispatch;
    tDispatch::cLocation place = dispatch.GetCurrentLocation();
    // A forced update reads its values at cell 0, 0 instead of where the dispatch is. Since place
    // is a copy, the dispatch itself does not move.
    if (force)
        place.SetCellPosition(0, 0);
    // The division drops the remainder and the area reaches this far to both sides. A size of 9
    // gives 4, so around cell 20 it runs from 16 to 24, nine cells; a size of 8 gives the same
    // area.
    const int32 half = mLocalAreaSize / 2;
    const int32 type = dispatch.GetTravelType();
    const bool walking = dispatch.CheckFlags(tDispatch::kFlagWalking);
    nsMyZellVariables::cTableWriter table(mpLua);
    // Comes down to travelling without the walking flag, or being forced.
    if ((dispatch.GetState() == tDispatch::kStateTravelling || force) && (!walking || force))
    {
        table.Number("trip_traffic_congestion", congestion_at(place.x, place.z));
        // For these two types the ratio is a plain 1 and the traffic simulator is not asked.
        // Otherwise its ratio is cut to a whole number.
        const bool noTrip = type == tDispatch::kTravelAtLocation || type == tDispatch::kTravelNone;
        table.Number("trip_time_ratio",
                     noTrip ? 1
                            : int32(traffic->GetTravelTimeRatio(place.cellX, place.cellZ,
                                                                cIVQMTrafficSimulator::TravelType(type))));
        table.Number("trip_wait_length", mRecord.dispatch->GetTransitSwitchWaitTimeMunutes());
    }
    if (dispatch.GetState() == tDispatch::kStateTravelling || force)
        write_trip_environment(place.x, place.z);
    // On other kinds of transport the area is written only while the walking flag is set, when the
    // dispatch is at a location, or when forced.
    if (force || dispatch.GetState() == tDispatch::kStateAtLocation || type == tDispatch::kTravelFoot ||
        type == tDispatch::kTravelCar || walking)
        write_local_area(place.cellX - half, place.cellZ - half, place.cellX + half, place.cellZ + half);
}

// Takes a position rather than a cell, because TractValue lets each grid convert it to its own
// tracts.
void cVQMMyZell::write_trip_environment(float x, float z)
{
    using namespace nsMyZellVariables;
    cTableWriter table(mpLua);
    table.Number("trip_pollution_air", TractValue(PollutionGrid(0), x, z));
    table.Number("trip_pollution_water", TractValue(PollutionGrid(1), x, z));
    table.Number("trip_pollution_garbage", TractValue(PollutionGrid(2), x, z));
    table.Number("trip_crime", TractValue(CrimeGrid(), x, z));
    cIVQMAuraSimulator* aura = WL::spAuraSim;
    table.Number("trip_mayor_rating", TractValue(aura ? aura->GetAuraGrid() : nullptr, x, z));
    cIVQMResidentialSimulator* residents = WL::spResidentialSim;
    // Both start as null, so without the residential simulator the two values become 0.
    cIVQMSimGrid<float>* eq = nullptr;
    cIVQMSimGrid<float>* hq = nullptr;
    if (residents)
    {
        residents->GetAverageEQGrid(eq, nullptr, nullptr);
        residents->GetAverageHQGrid(hq, nullptr, nullptr);
    }
    table.Number("trip_eq", int32(TractValue(eq, x, z)));
    table.Number("trip_hq", int32(TractValue(hq, x, z)));
}

// Needs mRecord.residence to be set; UpdateVariables calls it only inside that test.
void cVQMMyZell::write_home_services(nsMyZellVariables::cTableWriter& table)
{
    using namespace nsMyZellVariables;
    cIVQMOccupant* home = mRecord.residence->AsOccupant();
    const int x = int(mRecord.homeCellX);
    const int z = int(mRecord.homeCellZ);
    cIVQMPowerSimulator* power = WL::spPowerSim;
    cIVQMPlumbingSimulator* plumbing = WL::spPlumbingSim;
    table.Truth("home_has_power", power && power->IsOccupantPowered(home));
    table.Truth("home_has_water", plumbing && plumbing->IsBuildingWatered(home));
    table.Number("local_crime", CellValue(CrimeGrid(), x, z));
    // Starts as the home cell alone, so without a home lot the coverage averages are those of that
    // single cell.
    VQMRect<int> lotCells{x, z, x, z};
    if (mHomeLot)
        mHomeLot->GetBoundingRect(lotCells);
    cIVQMPoliceSimulator* police = WL::spPoliceSim;
    cIVQMFireProtectionSimulator* fire = WL::spFireProtectionSim;
    table.Number("home_police_coverage",
                 RectAverage(police ? police->GetPolicePowerGrid() : nullptr, lotCells));
    table.Number("home_fire_coverage", RectAverage(fire ? fire->GetFireProtectionGrid() : nullptr, lotCells));
    // The order of the keys must match the pollution types 0 to 3, because the loop uses its index
    // for both.
    const char* const pollutionKeys[] = {"local_air_pollution", "local_water_pollution", "local_garbage",
                                         "local_radiation"};
    for (uint32 type = 0; type < 4; ++type)
        table.Number(pollutionKeys[type], CellValue(PollutionGrid(type), x, z));
    // There is no developer for a wealth outside 1 to 3, and then the key is not written at all.
    if (cIVQMGrowthDeveloper* developer = ResidentialDeveloper(mRecord.wealth))
        table.Number("desirability", CellValue(developer->GetDesirabilityMap(), x, z));
}

int32 cVQMMyZell::congestion_at(float x, float z) const
{
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    cIVQMSimGrid<uint8>* map = traffic ? traffic->GetCongestionMap() : nullptr;
    if (!map)
        return 0;
    int tractX = 0;
    int tractZ = 0;
    map->PositionToTract(x, z, tractX, tractZ);
    return map->GetTractValue(tractX, tractZ);
}

void cVQMMyZell::write_local_area(int32 x1, int32 z1, int32 x2, int32 z2, bool fromBack)
{
    const nsMyZellVariables::tAreaCounts counts = nsMyZellVariables::CountArea(x1, z1, x2, z2, fromBack);
    nsMyZellVariables::cTableWriter table(mpLua);
    // The small addend keeps the shares finite over an area without lots.
    const float share = 1.0f / (float(counts.lots) + 0.0001f);
    const char* const distressKeys[] = {"trip_distress1_p", "trip_distress2_p", "trip_distress3_p"};
    const char* const wealthKeys[] = {"trip_wealth_low_p", "trip_wealth_med_p", "trip_wealth_high_p"};
    for (int i = 0; i < 3; ++i)
    {
        // The cast drops the fraction and the addend makes each share slightly smaller: 1 lot of 4
        // is 24.999 and is written as 24, and 3 of 3 as 99. An area without lots gives 0.
        table.Number(distressKeys[i], int32(float(counts.distress[i]) * share * 100));
        table.Number(wealthKeys[i], int32(float(counts.wealth[i]) * share * 100));
    }
    table.Truth("trip_landmark_nearby", bool(counts.landmark));
    cJXString name;
    // The name is written either way and is empty without a landmark, so one passed earlier does
    // not stay in the table.
    if (counts.landmark)
        counts.landmark->GetName(name);
    table.String("trip_landmark_name", name);
    table.Number("trip_landmark_funding_p",
                 counts.landmark ? nsMyZellVariables::LandmarkFunding(counts.landmark->AsOccupant()) : 0);
    write_nearby_disasters(x1, z1, x2, z2);
}

void cVQMMyZell::write_nearby_disasters(int32 x1, int32 z1, int32 x2, int32 z2)
{
    bool any = false;
    bool riot = false;
    bool fire = false;
    cIVQMDisasterLayer* layer = WL::spDisasterLayer;
    // Without the layer the loop does not run, and all three keys are still written as false.
    const int32 count = layer ? layer->GetDisasterLocationCount() : 0;
    for (int32 i = 0; i < count; ++i)
    {
        cIVQMDisasterInstance* instance = nullptr;
        int32 x = 0;
        int32 z = 0;
        if (!layer->GetDisasterLocationByIndex(i, &instance, &x, &z))
            continue;
        const uint32 type = instance->GetID();
        // The type is read first because the instance may be gone after this. The release also has
        // to come before the area test, or disasters outside the area would keep their reference.
        instance->Release();
        // The bounds belong to the area: with x1 = 16 and x2 = 24, both 16 and 24 count as nearby.
        if (x < x1 || x > x2 || z < z1 || z > z2)
            continue;
        any = true;
        riot = riot || type == nsMyZellVariables::kRiot;
        fire = fire || type == nsMyZellVariables::kFire;
    }
    nsMyZellVariables::cTableWriter table(mpLua);
    table.Truth("trip_any_disaster_nearby", any);
    table.Truth("trip_riot_nearby", riot);
    table.Truth("trip_fire_nearby", fire);
}

void cVQMMyZell::update_trip_day()
{
    cIVQMSimulator* simulator = WL::spSimulator;
    const int32 today = simulator ? int32(simulator->GetSimDateNumber()) : 0;
    // Lets one refresh through per simulated day. An earlier date is turned away as well, and so
    // is the 0 used without a simulator once a day has been recorded or while the last day is
    // still 0.
    if (today <= mLastTripUpdateDay)
        return;
    mLastTripUpdateDay = today;
    UpdateTripVariables(-1, -1, -1, -1, false);
}

// Keeps the last six EQ and HQ values in two rings. Each delta is the current value minus the one
// stored six steps ago, so until a ring that began with zeros has filled up, the delta equals the
// value itself.
void cVQMMyZell::step_histories()
{
    const auto step = [](float value, float* history, uint8& position, float& delta)
    {
        // Brings a position beyond the ring back into range before it is used as an index: 9
        // becomes 3.
        position %= tMyZellRecord::kHistoryLength;
        // The slot holds the oldest value, so the delta has to be taken before the slot is
        // overwritten. At position 5 this reads and replaces the last slot, and the next position
        // is (5 + 1) % 6 = 0.
        delta = value - history[position];
        history[position] = value;
        position = uint8((position + 1) % tMyZellRecord::kHistoryLength);
    };
    step(mEQ, mRecord.eqHistory, mRecord.eqHistoryPosition, mRecord.deltaEQ);
    step(mHQ, mRecord.hqHistory, mRecord.hqHistoryPosition, mRecord.deltaHQ);
}
