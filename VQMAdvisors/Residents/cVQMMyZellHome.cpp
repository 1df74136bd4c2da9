/*
 * Gives a resident a home, swaps it for another and takes it away. MoveIn() fills in the identity,
 * but the resident joins the city only when SetResidence() binds a building with a lot, creates
 * the dispatch if needed and makes the building its default destination. ChangeResidence() builds
 * on MoveOut() and SetResidence() and can undo the swap, and FindNewResidence() tries it on the
 * city's buildings in turn. mRecord.residence and mHomeLot change together in MoveOut(), and
 * mRecord.state tells a first move-in from a later one.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMAdvisors/Residents/cIVQMMyZellAgentSimulator.h"
#include "VQMAdvisors/Residents/cMyZellBuildingFilter.h"
#include "VQMAdvisors/Residents/cVQMMyZell.h"
#include "VQMAdvisors/Residents/cVQMMyZellDispatch.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"

#include <algorithm>
#include <vector>

namespace nsMyZellHome
{
constexpr uint8 kAdultAge = 18;
constexpr int32 kNoResidenceEvent = 0x6A57DD94;
constexpr uint32 kFindResidenceCommand = 0x6A47E79B;

// Every building of the city a resident may live in, each counted.
std::vector<cJXAutoRefCount<cIVQMBuildingOccupant>> ResidentialBuildings()
{
    std::vector<cJXAutoRefCount<cIVQMBuildingOccupant>> found;
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    cIVQMCity* city = WL::spCity;
    if (!occupants || !city || city->CellCountX() <= 0 || city->CellCountZ() <= 0)
        return found;
    // Both corners are inclusive, so a city 64 cells wide is searched from 0 to 63; an empty city
    // has been turned away above.
    const int min[2] = {0, 0};
    const int max[2] = {city->CellCountX() - 1, city->CellCountZ() - 1};
    cJXAutoRefCount<cMyZellBuildingFilter> filter(new cMyZellBuildingFilter);
    filter->SetResidentialOnly(true);
    ilist<cIVQMOccupant*> list;
    occupants->GetOccupantsByStandardCityCells(list, min, max, filter, 0xFFFFFFFF);
    for (cIVQMOccupant* occupant : list)
    {
        // The query takes a reference of its own for each building, so the results remain valid
        // after the occupant list is released below.
        cJXAutoRefCount<cIVQMBuildingOccupant> building;
        if (occupant && occupant->QueryInterface(cIVQMBuildingOccupant::kIID, building.AsPPVoidParam()) &&
            building)
            found.push_back(building);
    }
    occupants->ReleaseOccupantList(list);
    return found;
}
} // namespace nsMyZellHome

void cVQMMyZell::MoveIn(uint8 slot, const cIHBString& name, bool male, uint8 sign, const cIHBString& bio,
                        uint32 bitmapID, const cIHBString& bitmapFile)
{
    mRecord.slot = slot;
    SetPersonalName(name);
    mRecord.male = male;
    mRecord.sign = sign;
    mRecord.bitmapID = bitmapID;
    // Number 0 means that the picture comes from a file. With any other number bitmapFile keeps
    // its former content, so bitmapID has to be looked at first.
    if (bitmapID == 0)
        mRecord.bitmapFile.Copy(bitmapFile);
    mRecord.bio.Copy(bio);
    mRecord.generation = 1;
    mRecord.birthMonth = uint8(GetMonthCounter() % 12);
    CancelViewInput();
    CreateMoveInTool();
    mRecord.lastPlayerTripDay = 0;
    ShowLocation();
}

void cVQMMyZell::SetResidence(cIVQMBuildingOccupant* building)
{
    mRecord.residence = building;
    // A null building only clears the residence. ChangeResidence() relies on this when it goes
    // back to having no home.
    if (!building)
        return;
    cIVQMOccupant* occupant = building->AsOccupant();
    occupant->GetPosition(mRecord.homePosition);
    update_home_lot();
    // Without a lot the function stops with the residence already set but state and dispatch
    // unchanged, which is why ChangeResidence() tests mHomeLot afterwards.
    if (!mHomeLot)
        return;
    int cellX = 0;
    int cellZ = 0;
    mHomeLot->GetLocation(cellX, cellZ);
    mRecord.homeCellX = uint32(cellX);
    mRecord.homeCellZ = uint32(cellZ);
    // Read before the state becomes kMovingIn further down; a later test would take a first
    // move-in for an ordinary move.
    const bool firstMoveIn = mRecord.state == kNotInCity;
    if (!mRecord.dispatch)
        make_dispatch();
    if (firstMoveIn)
    {
        mRecord.dispatch->Init();
        init_from_tuning();
        SetCar(nullptr);
        SetPedestrian(nullptr);
    }
    cVQMMyZellDispatch::cLocation home;
    home.SetByOccupant(occupant);
    mRecord.dispatch->SetDefaultDestination(home);
    if (firstMoveIn)
    {
        reset_advisor_state();
        cIVQMResidentialSimulator* residents = WL::spResidentialSim;
        cIVQMSimGrid<uint8>* ages = residents ? residents->GetAverageAgeMap() : nullptr;
        const uint8 age = ages ? ages->GetCellValue(cellX, cellZ) : 0;
        // The cell's average age with a floor of 18: an average of 12 gives 18, 41 stays 41, and a
        // missing map counts as 0 and gives 18.
        mRecord.age = std::max(age, nsMyZellHome::kAdultAge);
        mRecord.state = kMovingIn;
        mRecord.wealth = mHomeLot->GetOccupantWealth();
        mEQ = residents ? residents->GetCellEQByWealth(cellX, cellZ, mRecord.wealth) : 0;
        mHQ = residents ? residents->GetCellHQByWealth(cellX, cellZ, mRecord.wealth) : 0;
        // The histories are filled with the present values, so they start level and not with
        // leftovers.
        std::fill(std::begin(mRecord.eqHistory), std::end(mRecord.eqHistory), mEQ);
        std::fill(std::begin(mRecord.hqHistory), std::end(mRecord.hqHistory), mHQ);
        send_residents_changed();
        // Wealth, age and state are in place before a job is sought, and the commute is sent out
        // only after that search.
        FindNewJob();
        DispatchCommute();
        DispatchToolSetFollowCamera(true);
    }
    else
        mbBalloonsEnabled = mRecord.dispatch->CheckFlags(cVQMMyZellDispatch::kFlagTracking);
    UpdateVariables();
}

bool cVQMMyZell::TestForResidence(cIVQMBuildingOccupant* building, bool checkSuitable, bool sameWealth)
{
    if (!building || building == mRecord.residence)
        return false;
    cIVQMLotManager* lots = WL::spLotManager;
    // Wealth is compared only on request, and a building without a lot passes this test.
    if (cIVQMLot* lot = sameWealth && lots ? lots->GetOccupantLot(building->AsOccupant()) : nullptr)
        if (lot->GetOccupantWealth() != mRecord.wealth)
            return false;
    cIVQMCity* city = WL::spCity;
    cIVQMMyZellAgentSimulator* agents = city ? city->GetMyZellAgentSimulator() : nullptr;
    // The lookup returns an interface pointer, so this object is cast to the same interface before
    // the two are compared.
    if (cIVQMMyZell* other = agents ? agents->MyZellLivesHere(building) : nullptr;
        other && other != static_cast<cIVQMMyZell*>(this))
        return false;
    if (!checkSuitable)
        return true;
    cJXAutoRefCount<cMyZellBuildingFilter> filter(new cMyZellBuildingFilter);
    filter->SetResidentialOnly(true);
    return filter->IsOccupantIncluded(building->AsOccupant());
}

bool cVQMMyZell::ChangeResidence(cIVQMBuildingOccupant* building)
{
    if (!TestForResidence(building, false, false))
        return false;
    // A counted copy, because MoveOut() clears mRecord.residence and the old home may be needed
    // again.
    const cJXAutoRefCount<cIVQMBuildingOccupant> old = mRecord.residence;
    MoveOut();
    SetResidence(building);
    // If the new home would at once trigger the command to find another, the move is undone;
    // otherwise the resident would be sent off again.
    if (CommandWouldTrigger(nsMyZellHome::kFindResidenceCommand))
    {
        MoveOut();
        SetResidence(old);
    }
    if (mbResidenceShown)
        ShowResidence();
    if (mRecord.dispatch)
        mTrackHandle = mRecord.dispatch->GetTrackingHandle();
    if (mRecord.residence == old || !mHomeLot)
        return false;
    // Wealth follows the lot of the new home, whatever it was before the move.
    mRecord.wealth = mHomeLot->GetOccupantWealth();
    mRecord.state = kMovingIn;
    return true;
}

bool cVQMMyZell::FindNewResidence()
{
    const cJXAutoRefCount<cIVQMBuildingOccupant> old = mRecord.residence;
    std::vector<cJXAutoRefCount<cIVQMBuildingOccupant>> buildings = nsMyZellHome::ResidentialBuildings();
    // No start is drawn from an empty list.
    const size_t count = buildings.size();
    // The search starts at a random building and wraps round: with five buildings and start 3 it
    // tries 3, 4, 0, 1, 2, so each gets one chance and the first of the list is not favoured.
    const size_t start = count ? size_t(mRandom.RandomUint32Uniform(uint32(count))) % count : 0;
    for (size_t i = 0; i < count; ++i)
    {
        cIVQMBuildingOccupant* building = buildings[(start + i) % count];
        if (TestForResidence(building, false, false) && ChangeResidence(building))
            break;
    }
    buildings.clear();
    // Ending without a home and ending in the old one both count as failure. In the second case
    // the old home is given up too, so the event finds the resident without a residence.
    if (!mRecord.residence)
        PushEvent(nsMyZellHome::kNoResidenceEvent, nullptr);
    else if (mRecord.residence == old)
    {
        MoveOut();
        PushEvent(nsMyZellHome::kNoResidenceEvent, nullptr);
    }
    return false;
}

bool cVQMMyZell::MoveOut()
{
    if (mRecord.residence)
    {
        // Done while mRecord.residence is still set. The state is left alone, so a following
        // SetResidence() is not treated as a first move-in.
        HideResidence();
        RemoveHomeSound();
    }
    mRecord.residence = nullptr;
    mHomeLot = nullptr;
    // On a later move SetResidence() turns balloons on again only if the dispatch has its tracking
    // flag set.
    mbBalloonsEnabled = false;
    return true;
}
