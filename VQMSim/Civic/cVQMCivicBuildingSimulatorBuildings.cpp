// The civic buildings: reward building counts, exclusions, landmarks and
// income buildings as their lots become active and their buildings go, and
// the month's landmark conditions and escape.
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/VQMBuildingTypeLine.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/Civic/cVQMCivicBuildingSimulator.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Lots/VQMForEachLot.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Simulator/VQMOccupantGroupControllers.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"

#include <algorithm>
#include <iterator>

// Keeps the counts, lists and budget lines that follow civic buildings through the city. Inserting
// or removing a building changes the reward and exclusion counts at once, while landmarks, income
// and the escape group are booked only when the lot becomes active. Removal undoes those bookings.
// The monthly pass then reads the landmark and group lists. Each list entry holds one reference,
// taken in Append and given back in RemoveOne or ReleaseAll. After a load, the two Rebuild methods
// refill what the record does not carry.
void cVQMCivicBuildingSimulator::DoOccupantChanged(cIVQMOccupant* occupant, bool inserted)
{
    if (!occupant || occupant->GetType() != cIVQMOccupant::kTypeBuilding)
        return;
    CountConditionalBuilding(occupant, inserted);
    uint32 excludedID = 0;
    if (cKZPropertyHelp::GetPropertyValue(occupant->AsPropertyHolder(), kPropExcludes, excludedID))
        ChangeExclusion(excludedID, inserted);
    if (!inserted)
        DoBuildingRemoved(occupant);
}

// The building type is turned into its exemplar key, and the key's instance is the ID under which
// mStatuses holds the count. A building without the property, or with it set to false, changes
// nothing.
void cVQMCivicBuildingSimulator::CountConditionalBuilding(cIVQMOccupant* building, bool inserted)
{
    bool conditional = false;
    const auto face = VQMSimNumbers::Face<cIVQMBuildingOccupant>(building);
    cIVQMBuildingDevelopmentSimulator* development = WL::spBuildingDevelopmentSim;
    cHBPersistResourceKey key;
    if (!cKZPropertyHelp::GetPropertyValue(building->AsPropertyHolder(), kPropConditional, conditional) ||
        !conditional || !face || !development ||
        !development->GetBuildingKeyFromType(face->GetBuildingType(), key))
        return;
    // Only the types the scripts know are counted.
    const auto status = mStatuses.find(key.instance);
    if (status == mStatuses.end())
        return;
    // A reference, so the changes below reach the map entry itself. The test for zero keeps a
    // removal without a counted insertion from wrapping the 16-bit count to 65535.
    uint16& count = status->second.count;
    if (inserted)
        ++count;
    else if (count > 0)
        --count;
}

// The map holds the number of standing excluders for each ID, so an ID stays excluded until its
// last excluder goes. With two excluders the count runs 1, 2, then 1 on the first removal, and the
// second removal erases the entry.
void cVQMCivicBuildingSimulator::ChangeExclusion(uint32 excludedID, bool inserted)
{
    if (inserted)
    {
        // A new ID enters the map with a count of 0, so its first excluder makes it 1.
        ++mExcluded[excludedID];
        return;
    }
    const auto excluded = mExcluded.find(excludedID);
    if (excluded == mExcluded.end())
        return;
    // An ID loaded without a counted excluder goes with the first removal.
    if (excluded->second > 1)
        --excluded->second;
    else
        mExcluded.erase(excluded);
}

// Counts the excluders standing on the lots again for IDs already in the map. An ID that no
// standing building excludes keeps its entry with a count of 0.
void cVQMCivicBuildingSimulator::RebuildExclusionCounts()
{
    if (mExcluded.empty())
        return;
    // Starting from zero makes a repeated call give the same counts instead of adding to them.
    for (auto& [id, count] : mExcluded)
        count = 0;
    VQMForEachLot(mpLotManager,
                  [this](cIVQMLot& lot)
                  {
                      cIVQMBuildingOccupant* building = lot.GetBuilding();
                      cIVQMOccupant* occupant = building ? building->AsOccupant() : nullptr;
                      uint32 excludedID = 0;
                      if (!occupant || !cKZPropertyHelp::GetPropertyValue(occupant->AsPropertyHolder(),
                                                                          kPropExcludes, excludedID))
                          return;
                      // The lookup uses find, so that an ID absent from the map is not added here.
                      if (const auto excluded = mExcluded.find(excludedID); excluded != mExcluded.end())
                          ++excluded->second;
                  });
}

// Fills the income list for a record saved before that list existed. It adds nothing to the budget
// lines, unlike BookIncome; the entries are there so that UnbookIncome can later find the
// buildings.
void cVQMCivicBuildingSimulator::RebuildIncomeBuildings()
{
    if (!mbRebuildIncomeBuildings)
        return;
    // Cleared before the walk, so that later calls return at once until another old record is
    // read.
    mbRebuildIncomeBuildings = false;
    VQMForEachLot(mpLotManager,
                  [this](cIVQMLot& lot)
                  {
                      cIVQMBuildingOccupant* building = lot.GetBuilding();
                      cIVQMOccupant* occupant = building ? building->AsOccupant() : nullptr;
                      const cIVQMLot::HabitationState state = lot.GetState();
                      cIVQMBudgetSimulator::BudgetItem item;
                      // Only occupied and vacant lots count here. The Contains test keeps a
                      // building to one entry, because RemoveOne takes out just one.
                      if (occupant && (state == cIVQMLot::kOccupied || state == cIVQMLot::kVacant) &&
                          mpBudgetSimulator &&
                          mpBudgetSimulator->GetBudgetItemForPurpose(occupant->AsPropertyHolder(),
                                                                     kIncomePurpose, item) &&
                          !Contains(mIncomeBuildings, occupant))
                          Append(mIncomeBuildings, occupant);
                  });
}

// Only the change to active is acted on. A lot leaving that state keeps its bookings, which go
// when the building itself is removed.
void cVQMCivicBuildingSimulator::DoLotStateChanged(cIHBUnknown* object, uint32 newState)
{
    if (newState != kLotActive)
        return;
    if (const auto lot = VQMSimNumbers::Face<cIVQMLot>(object))
        DoLotActivated(lot);
}

// May run many times for one building, so each booking first looks for the building in its own
// list.
void cVQMCivicBuildingSimulator::DoLotActivated(cIVQMLot* lot)
{
    cIVQMBuildingOccupant* face = lot->GetBuilding();
    cIVQMOccupant* building = face ? face->AsOccupant() : nullptr;
    if (!building)
        return;
    const uint32 buildingType = face->GetBuildingType();
    BookLandmark(building, buildingType);
    BookIncome(building, buildingType);
    if (building->IsOccupantGroup(kEscapeGroup) && !Contains(mGroupBuildings, building))
        Append(mGroupBuildings, building);
}

void cVQMCivicBuildingSimulator::BookLandmark(cIVQMOccupant* building, uint32 buildingType)
{
    // A lot becomes active again after every outage: its landmark is booked
    // once.
    if (Contains(mLandmarks, building))
        return;
    cIVQMBudgetSimulator::BudgetItem item;
    cIKZPropertyHolder* holder = building->AsPropertyHolder();
    if (!mpBudgetSimulator || !mpBudgetSimulator->GetBudgetItemForPurpose(holder, kLandmarkPurpose, item))
        return;
    cIVQMLineItem* line = nullptr;
    // Without a line the cost is not added, yet the landmark is still listed below, so its
    // condition follows the funding all the same.
    if (VQMBuildingTypeLine(*mpBudgetSimulator, holder, buildingType, item, line) && line)
        line->AddToFullExpenses(item.monthlyCost);
    Append(mLandmarks, building);
}

// Buildings of one type share a line: two of them with a monthly amount of 100 bring its income to
// 200.
void cVQMCivicBuildingSimulator::BookIncome(cIVQMOccupant* building, uint32 buildingType)
{
    if (Contains(mIncomeBuildings, building))
        return;
    cIVQMBudgetSimulator::BudgetItem item;
    cIVQMDepartmentBudget* department = nullptr;
    // The order of the tests matters: the department is looked up by the ID that
    // GetBudgetItemForPurpose has just filled in.
    if (!mpBudgetSimulator ||
        !mpBudgetSimulator->GetBudgetItemForPurpose(building->AsPropertyHolder(), kIncomePurpose, item) ||
        !(department = mpBudgetSimulator->GetDepartmentBudget(item.departmentID)))
        return;
    cIVQMLineItem* line = department->GetLineItem(buildingType);
    // Only a line created here is given this type; one that already exists keeps its own.
    if (!line && (line = department->CreateLineItemForBuildingType(buildingType, false)))
        line->SetType(cIVQMLineItem::kLineItemTypeKeepsExpenses);
    if (!line)
        return;
    line->AddToIncome(item.monthlyCost);
    // Listed only once the income is on the line, so an early return above leaves the building
    // free to be booked at a later activation.
    Append(mIncomeBuildings, building);
}

void cVQMCivicBuildingSimulator::DoBuildingRemoved(cIVQMOccupant* building)
{
    cIVQMBudgetSimulator::BudgetItem item;
    if (mpBudgetSimulator &&
        mpBudgetSimulator->GetBudgetItemForPurpose(building->AsPropertyHolder(), kLandmarkPurpose, item))
    {
        mpBudgetSimulator->RemoveBudgetItemFromBudget(building->AsPropertyHolder(), item.index);
        RemoveOne(mLandmarks, building);
    }
    // These two calls do nothing for a building that is not in the list concerned.
    UnbookIncome(building);
    RemoveOne(mGroupBuildings, building);
}

void cVQMCivicBuildingSimulator::UnbookIncome(cIVQMOccupant* building)
{
    // A building whose income was never booked takes none off its line.
    if (!RemoveOne(mIncomeBuildings, building))
        return;
    // RemoveOne has already released the list's reference while the building is still used below,
    // so the caller must hold one of its own.
    cIVQMBudgetSimulator::BudgetItem item;
    const auto face = VQMSimNumbers::Face<cIVQMBuildingOccupant>(building);
    cIVQMDepartmentBudget* department = nullptr;
    if (!mpBudgetSimulator || !face ||
        !mpBudgetSimulator->GetBudgetItemForPurpose(building->AsPropertyHolder(), kIncomePurpose, item) ||
        !(department = mpBudgetSimulator->GetDepartmentBudget(item.departmentID)))
        return;
    const uint32 buildingType = face->GetBuildingType();
    cIVQMLineItem* line = department->GetLineItem(buildingType);
    if (!line)
        return;
    // Takes off the amount BookIncome added. With two buildings at 100 each, the first removal
    // leaves 100 and keeps the line; the second leaves 0 and the line goes.
    line->SetIncome(line->GetIncome() - item.monthlyCost);
    if (line->GetIncome() <= 0)
        department->RemoveLineItem(buildingType);
}

void cVQMCivicBuildingSimulator::DoMonthlySimulation()
{
    MaybeStartEscape();
    for (cIVQMOccupant* landmark : mLandmarks)
        if (landmark)
            UpdateLandmarkCondition(landmark);
}

void cVQMCivicBuildingSimulator::MaybeStartEscape()
{
    // The empty test comes first, so no random number is drawn when there is no building to escape
    // from. A draw above kEscapeChance ends the month without an escape.
    if (mGroupBuildings.empty() || float(mRandom.RandomDoubleUniform()) > kEscapeChance)
        return;
    // The index must stay below the list's size, since stepping to the end would leave nothing to
    // dereference.
    const auto index = ptrdiff_t(mRandom.RandomUint32Uniform(uint32(mGroupBuildings.size())));
    cIVQMOccupant* building = *std::next(mGroupBuildings.begin(), index);
    VQMStartOccupantGroupControllers(mpCity, kEscapeControllerGroup, building);
}

// Moves a landmark between new and first-stage distress as its department's funding falls below
// the floor or returns to it. A fraction equal to the floor counts as funded.
void cVQMCivicBuildingSimulator::UpdateLandmarkCondition(cIVQMOccupant* landmark)
{
    cIVQMBudgetSimulator::BudgetItem item;
    cIVQMDepartmentBudget* department = nullptr;
    cIVQMLot* lot = nullptr;
    if (!mpBudgetSimulator || !mpLotManager ||
        !mpBudgetSimulator->GetBudgetItemForPurpose(landmark->AsPropertyHolder(), kLandmarkPurpose, item) ||
        !(department = mpBudgetSimulator->GetDepartmentBudget(item.departmentID)) ||
        !(lot = mpLotManager->GetOccupantLot(landmark)))
        return;
    const bool underfunded = department->GetFundingPercentage().GetFraction() < kLandmarkFundingFloor;
    // Each branch tests the present condition, so a lot in any other condition is left alone and
    // an unchanged one is not set again.
    if (underfunded && lot->GetCondition() == cIVQMLot::kNew)
        lot->SetCondition(cIVQMLot::kDistressed1);
    else if (!underfunded && lot->GetCondition() == cIVQMLot::kDistressed1)
        lot->SetCondition(cIVQMLot::kNew);
}

// The occupant must not be null. Callers test Contains first where a second entry would be wrong.
void cVQMCivicBuildingSimulator::Append(OccupantList& list, cIVQMOccupant* occupant)
{
    occupant->AddRef();
    list.push_back(occupant);
}

// Compares pointers and removes the first match only. The result tells UnbookIncome whether there
// was income to take back.
bool cVQMCivicBuildingSimulator::RemoveOne(OccupantList& list, cIVQMOccupant* occupant)
{
    const auto entry = std::find(list.begin(), list.end(), occupant);
    if (entry == list.end())
        return false;
    list.erase(entry);
    occupant->Release();
    return true;
}

void cVQMCivicBuildingSimulator::ReleaseAll(OccupantList& list)
{
    for (cIVQMOccupant* occupant : list)
        if (occupant)
            occupant->Release();
    // Emptying the list keeps a second call from releasing the same references again.
    list.clear();
}

bool cVQMCivicBuildingSimulator::Contains(const OccupantList& list, const cIVQMOccupant* occupant)
{
    return std::find(list.begin(), list.end(), occupant) != list.end();
}
