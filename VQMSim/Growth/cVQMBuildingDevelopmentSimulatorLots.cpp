/*
 * Keeps the building map, the highest growth stages, the special building list and the lots in
 * step with messages from the rest of the game. DoMessage is the entry point: it starts the
 * monthly, daily and idle passes and hands each other message to a handler that unpacks its data
 * words. A lot that gains or loses its building flows through DoLotStateChanged to
 * DoBuildingChanged, which marks the map and may report a new highest stage to an advisor. A
 * terrain change runs its own path, in which each lot touched is updated, rezoned or demolished.
 */
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/JXQueryAs.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMDemolition.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMAdvisors/Advice/cIVQMAdviceSubject.h"
#include "VQMAdvisors/System/cIVQMAdvisor.h"
#include "VQMAdvisors/System/cIVQMAdvisorSystem.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
using Simulator = cVQMBuildingDevelopmentSimulator;

// The lot holds a building, started or standing.
bool IsBuiltState(uint64 state)
{
    return state == cIVQMLot::kConstructing || state == cIVQMLot::kOccupied;
}

} // namespace

bool Simulator::DoMessage(cHBMessage&)
{
    return true;
}

bool Simulator::DoMessage(cIHBMessage2* message)
{
    auto& standard = *static_cast<cIHBMessage2Standard*>(message);
    switch (message->GetType())
    {
    case cVQMSimulator::kIntervalMessage + cVQMSimulator::kIntervalSimulationBegin:
        // The flag is read and cleared in one step, so a city saved after its month pass had
        // finished skips the pass once when the simulation begins. Without this the loaded city
        // would run the same month twice.
        if (!std::exchange(mbMonthPassRestored, false))
            DoMonthlySimulation();
        break;
    case cVQMSimulator::kMsgNewMonth:
        DoMonthlySimulation();
        break;
    case cVQMSimulator::kMsgNewDay:
        DoIdle();
        DoDailySimulation();
        break;
    case cVQMSimulator::kIntervalMessage + cVQMSimulator::kIntervalIdle:
        DoIdle();
        break;
    case kMsgLotStateChanged:
        DoLotStateChanged(standard);
        break;
    case cIVQMOccupant::kMsgInserted:
        DoOccupantInsertedOrRemoved(standard, true);
        break;
    case cIVQMOccupant::kMsgRemoved:
        DoOccupantInsertedOrRemoved(standard, false);
        break;
    case kMsgTerrainChanged:
        DoTerrainChanged(standard);
        break;
    case kMsgPlaceBuilding:
        PlaceBuilding(static_cast<cIHBCommandParameterSet*>(standard.GetVoid1()));
        break;
    case cIHBCheatCodeManager::kCheatCodeEnteredMessage:
        DoCheatCode(uint32(standard.GetData1()));
        break;
    default:
        break;
    }
    return true;
}

// Data1 holds the state before the change and Data2 the state after it. Only a crossing between
// built and not built goes on: a move from kConstructing to kOccupied returns early, because the
// map was already marked when construction began.
void Simulator::DoLotStateChanged(cIHBMessage2Standard& message)
{
    const auto lot = JXQueryAs<cIVQMLot>(message.GetIHBUnknown());
    const bool wasBuilt = IsBuiltState(message.GetData1());
    const bool isBuilt = IsBuiltState(message.GetData2());
    if (!lot || lot->GetBuildingType(false) == 0 || wasBuilt == isBuilt)
        return;
    DoBuildingChanged(lot, WealthType(message.GetData4()), isBuilt);
}

void Simulator::DoBuildingChanged(cIVQMLot* lot, WealthType wealth, bool occupied)
{
    const cIVQMBuildingOccupant::BuildingProfile& profile = GetBuildingProfile(lot->GetBuildingType(false));
    // Key 0 wipes the lot's cells when the building goes. BuildingMapKey adds 1 to its result, so
    // purpose 0 with wealth 0 still gives 1 and is not taken for an empty cell.
    MarkBuildingMap(lot, occupied ? BuildingMapKey(profile.mPurpose, wealth) : 0);
    // The map takes the wealth sent with the message, but a stage counts only when that wealth is
    // also the building's own. The checks for a configuration and a building also serve
    // RaiseHighestStage, which uses the building without testing it.
    if (!occupied || profile.mPurpose == 0 || profile.mWealth != wealth || !lot->GetLotConfiguration() ||
        !lot->GetBuilding())
        return;
    const DeveloperType type = GetDeveloperType_Static(profile.mPurpose, profile.mWealth);
    const uint8 stage = lot->GetLotConfiguration()->GetGrowthStage();
    // A type seen for the first time starts at 0 here, so a building of stage 0 never counts as a
    // new highest.
    uint8& highest = mHighestStages[type];
    if (stage <= highest)
        return;
    // Recorded before the advisor is told, so the stage is kept even when RaiseHighestStage
    // returns early; the event for that stage is then not sent later.
    highest = stage;
    RaiseHighestStage(lot, type, stage);
}

void Simulator::MarkBuildingMap(cIVQMLot* lot, uint8 key)
{
    if (!mpBuildingMap)
        return;
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    // A lot read from a save may reach past the city; only its cells inside
    // are marked.
    const int x1 = std::max(cells.x1, 0);
    const int z1 = std::max(cells.z1, 0);
    // The lot's rectangle includes its last cell, so the upper bound is the grid size less 1. A
    // lot wholly outside ends up with its first cell above its last: in a grid of 8, cells 10 to
    // 12 become 10 to 7. The x loop then does not run, and the max in the fill makes the z range
    // empty instead of reversed.
    const int x2 = std::min(cells.x2, int(mpBuildingMap->GetTractCountX()) - 1);
    const int z2 = std::min(cells.z2, int(mpBuildingMap->GetTractCountZ()) - 1);
    uint8** values = mpBuildingMap->GetGridData();
    for (int x = x1; x <= x2; ++x)
        std::fill(values[x] + z1, values[x] + std::max(z1, z2 + 1), key);
}

void Simulator::RaiseHighestStage(cIVQMLot* lot, DeveloperType type, uint8 stage)
{
    cIVQMAdvisorSystem* advisors = WL::spAdvisorSystem;
    cIVQMAdvisor* advisor = advisors ? advisors->GetAdvisor(kGrowthAdvisor) : nullptr;
    cIHBCOM* registry = ZADID();
    cJXAutoRefCount<cIVQMAdviceSubject> subject;
    if (!advisor || !registry ||
        !registry->GetClassObject(cIVQMAdviceSubject::kCLSID, cIVQMAdviceSubject::kIID,
                                  subject.AsPPVoidParam()) ||
        !subject)
        return;
    float position[3] = {};
    lot->GetBuilding()->AsOccupant()->GetPosition(position);
    // World units divided by the cell width give a location in cells, fractions included: 40 units
    // at the fallback width of 16 is cell 2.5.
    const float cellWidthX = mpCity ? mpCity->CellWidthX() : 16.0f;
    const float cellWidthZ = mpCity ? mpCity->CellWidthZ() : 16.0f;
    subject->SetLocation(position[0] / cellWidthX, position[2] / cellWidthZ);
    subject->SetObject(lot);
    // The stage sits in the top byte and the developer type below it: stage 5 of type 0x1010 is
    // sent as 0x05001010. The types in use go no higher than 0x4400, so the two do not overlap.
    subject->SetData1(uint32(stage) << 24 | type);
    advisor->PushEvent(kEventNewHighestStage, subject);
}

void Simulator::DoOccupantInsertedOrRemoved(cIHBMessage2Standard& message, bool inserted)
{
    const auto occupant = JXQueryAs<cIVQMOccupant>(message.GetIHBUnknown());
    if (!occupant)
        return;
    // Occupants that carry the preview property stay out of the list, on insertion and on removal
    // alike.
    const cIKZPropertyHolder* properties = occupant->AsPropertyHolder();
    if (properties && properties->HasProperty(kPropPlacementPreview))
        return;
    if (std::none_of(std::begin(kSpecialBuildingGroups), std::end(kSpecialBuildingGroups),
                     [&occupant](uint32 group) { return occupant->IsOccupantGroup(group); }))
        return;
    if (inserted)
    {
        mSpecialBuildings.emplace_back(occupant);
        return;
    }
    // An occupant that was never listed is passed over, and only the first match is erased.
    const auto found = std::find(mSpecialBuildings.begin(), mSpecialBuildings.end(), occupant);
    if (found != mSpecialBuildings.end())
        mSpecialBuildings.erase(found);
}

void Simulator::DoCheatCode(uint32 cheatID)
{
    switch (cheatID)
    {
    case kCheatIgnorePlumbing:
        // Entering this cheat again leaves it on, as with the power cheat; only the coffee bar
        // cheat toggles.
        mbCheatIgnorePlumbing = true;
        break;
    case kCheatIgnorePower:
        mbCheatIgnorePower = true;
        break;
    case kCheatCoffeeBar:
        mbCheatCoffeeBar = !mbCheatCoffeeBar;
        break;
    default:
        break;
    }
}

void Simulator::DoTerrainChanged(cIHBMessage2Standard& message)
{
    VQMRect<int> cells;
    if (!mpLotManager || !TerrainChangeCells(message, cells))
        return;
    cIVQMLotManager::LotList lots;
    mpLotManager->GetLotsInCellRect(lots, cells.x1, cells.z1, cells.x2, cells.z2, false);
    const auto kind = uint32(message.GetData4());
    // Only these three kinds can disturb a lot. After any other kind the lots just have their
    // elements updated, with no check of height or slope.
    if (kind != kTerrainRaised && kind != kTerrainLowered && kind != kTerrainChangedFree)
    {
        for (const auto& lot : lots)
            UpdateLotElements(lot, kind);
        return;
    }
    // Disturbed lots are gathered and demolished in one call after the loop, which gives a single
    // cost for the whole change. Those that are not in a demolishable state have their cells
    // rezoned on the spot.
    cIVQMDemolition::tLotList demolish;
    for (const auto& lot : lots)
    {
        if (!IsLotDisturbed(lot))
            UpdateLotElements(lot, kind);
        else if (lot->IsInDemolishableState())
            demolish.push_back(lot);
        else
            RezoneLot(lot, kind);
    }
    DemolishDisturbedLots(demolish, kind);
}

bool Simulator::TerrainChangeCells(cIHBMessage2Standard& message, VQMRect<int>& cells) const
{
    // Each extent word holds the first cell plus 1 above the last cell.
    const auto x = uint32(message.GetData1());
    const auto z = uint32(message.GetData2());
    // The high half, less 1, is the first cell, held at 0 or above; the low half is the last, cut
    // to the city's edge. An extent of 0x00050009 gives cells 4 to 9. Bounds that cross after
    // clamping make the function return false, and the caller does nothing.
    const auto first = [](uint32 extent) { return std::max(int(extent >> 16) - 1, 0); };
    cells = {first(x), first(z), std::min(int(x & 0xFFFF), CityCellCountX() - 1),
             std::min(int(z & 0xFFFF), CityCellCountZ() - 1)};
    return cells.x1 <= cells.x2 && cells.z1 <= cells.z2;
}

bool Simulator::IsLotDisturbed(cIVQMLot* lot) const
{
    float centre[3] = {};
    lot->GetCenter(centre);
    const float ground = mpTerrain ? mpTerrain->GetAltitude(centre[0], centre[2]) : lot->GetAltitude();
    // Negative where the ground sank, so kMostTerrainDrop is compared as a signed height. Without
    // a terrain the rise is 0 and only the slope can disturb the lot.
    const float rise = ground - lot->GetAltitude();
    if (rise < kMostTerrainDrop || rise > kMostTerrainRise)
        return true;
    if (!mpLotDeveloper)
        return false;
    const float cellWidth = mpTerrain ? mpTerrain->CellWidth() : 16.0f;
    // Slopes are compared as angles in radians. With a cell width of 16, a slope that goes from 4
    // to 8 moves from about 0.245 to 0.464, a tilt of 0.219. Ground that became flatter gives a
    // negative tilt and never disturbs the lot.
    const float built = std::atan(lot->GetSlopeAtTimeOfConstruction() / cellWidth);
    const float now = std::atan(mpLotDeveloper->GetLotSlope(lot, false) / cellWidth);
    return now - built > kMostTerrainTilt;
}

void Simulator::UpdateLotElements(cIVQMLot* lot, uint32 kind)
{
    if (mpLotDeveloper)
        mpLotDeveloper->UpdateLotElements(lot, kind);
}

void Simulator::RezoneLot(cIVQMLot* lot, uint32 kind)
{
    if (!mpZoneManager)
        return;
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    VQMCellRegion<int> region(cells);
    region.SetRectInclusion(cells, true);
    // Zone 0 is placed over all cells of the lot. The fourth argument is false for
    // kTerrainChangedFree alone, the same kind for which DemolishDisturbedLots leaves the funds
    // untouched.
    mpZoneManager->PlaceZone(region, 0, true, kind != kTerrainChangedFree, false, true, true, nullptr,
                             nullptr, nullptr);
}

void Simulator::DemolishDisturbedLots(const cIVQMDemolition::tLotList& lots, uint32 kind)
{
    cIVQMDemolition* demolition = WL::spDemolition;
    if (lots.empty() || !demolition)
        return;
    int64 cost = 0;
    demolition->DemolishLots(true, lots, cIVQMDemolition::kPrivilegeSystem, 1, true, nullptr, &cost, nullptr);
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    // The demolition reports its cost through the pointer and the city pays it here, once for all
    // the lots. With kTerrainChangedFree the lots are demolished just the same, but nothing is
    // charged.
    if (kind != kTerrainChangedFree && cost > 0 && budget)
        budget->SetTotalFunds(budget->GetTotalFunds() - cost);
}
