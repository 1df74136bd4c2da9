/*
 * Judges the player's progress from game messages and either advances the tutorial with moveToNext
 * or asks for another attempt with TryAgain. DoMessage is the entry: it drops messages while no
 * task is running, then hands each type to its handler, which compares the event with the task's
 * kind, region and extra data. Work that has to wait, such as watching a fire or flashing a
 * catalog item, is repeated through ticks the object sends itself. mbDispatchPending links the
 * start of a fire dispatch to its end across two tasks.
 */
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMDemolition.h"
#include "VQM000App/City/cIVQMDispatchManager.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMAdvisors/UI/cVQMTutorialUIWinProc.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMDisasters/cIVQMDisasterManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/PowerLines/cIVQMPowerLineOccupant.h"
#include "VQMNetworks/PowerLines/cIVQMPowerPoleOccupant.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"
#include "VQMUI/Catalog/cIVQMWinCatalogView.h"

namespace nTutorialWindowMessages
{
// Zoning to "no zone" neither completes nor fails a zoning task.
constexpr uint32 kNoZone = 15;
constexpr uint32 kFireDispatch = 1;
constexpr uint64 kLotStateDone = 6;
// Network pieces still being built or shown as a preview.
constexpr uint32 kUnfinishedPieceFlags = 0x80000000 | 0x200000;

// Null yields null, and a refused query does too, so callers test just the result.
template <class tInterface> cJXAutoRefCount<tInterface> As(cIHBUnknown* object)
{
    cJXAutoRefCount<tInterface> result;
    if (object && !object->QueryInterface(tInterface::kIID, result.AsPPVoidParam()))
        result = nullptr;
    return result;
}

// Edges may coincide: cells 9 to 15 cover 10 to 14, and so do 10 to 14 themselves, but 11 to 15 do
// not.
bool Covers(const VQMRect<int>& outer, const VQMRect<int>& inner)
{
    return outer.x1 <= inner.x1 && outer.z1 <= inner.z1 && outer.x2 >= inner.x2 && outer.z2 >= inner.z2;
}

bool SameRect(const VQMRect<int>& a, const VQMRect<int>& b)
{
    return a.x1 == b.x1 && a.z1 == b.z1 && a.x2 == b.x2 && a.z2 == b.z2;
}

// The cell under an occupant's position; false without a city.
bool OccupantCell(cIVQMOccupant* occupant, int& x, int& z)
{
    const cIVQMCity* city = WL::spCity;
    if (!city || !occupant)
        return false;
    // Elements 0 and 2 are the ground coordinates that PositionToCell takes; element 1 is not
    // used.
    float position[3] = {};
    occupant->GetPosition(position);
    city->PositionToCell(position[0], position[2], x, z);
    return true;
}
} // namespace nTutorialWindowMessages

using namespace nTutorialWindowMessages;

bool cVQMTutorialUIWinProc::IsInArea(int32 x, int32 z)
{
    cIVQMTutorialTask* task = GetCurrentTask();
    if (!task)
        return false;
    const VQMRect<int> area = task->GetRegion();
    // Both ends belong to the area, so one from 4 to 6 holds the cells 4, 5 and 6.
    return x >= area.x1 && x <= area.x2 && z >= area.z1 && z <= area.z2;
}

bool cVQMTutorialUIWinProc::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard = As<cIHBMessage2Standard>(message);
    // The handlers below rely on this test and use GetCurrentTask() without checking it for null
    // again.
    if (!standard || !GetCurrentTask())
        return true;
    switch (message->GetType())
    {
    case kMsgTickSelf:
        OnTick(*standard);
        break;
    case kMsgZoneChanged:
        OnZoneChanged(*standard);
        break;
    case kMsgNewMonth:
        OnNewMonth();
        break;
    case kMsgDispatchEnded:
        OnDispatchEnded(*standard);
        break;
    case kMsgDispatchBegun:
        OnDispatchBegun(*standard);
        break;
    case kMsgOccupantInserted:
        OnOccupantInserted(*standard);
        break;
    case kMsgLotState:
        OnLotState(*standard);
        break;
    default:
        break;
    }
    return true;
}

void cVQMTutorialUIWinProc::OnTick(cIHBMessage2Standard& message)
{
    switch (int32(message.GetData1()))
    {
    case kTickFireOut:
        // The tick is judged by the task that is current when it arrives. If that is not a
        // fire-out task, or OnDispatchEnded has already cleared the flag, the chain ends because
        // nothing sends the next tick.
        if (!mbDispatchPending || CurrentKind() != cIVQMTutorialTask::kKindFireOut)
            break;
        if (FireStillBurns())
            tick_self(kTickFireOut);
        else
        {
            // Cleared before advancing, so that the dispatch's end message, arriving later, does
            // not advance the tutorial a second time.
            mbDispatchPending = false;
            moveToNext();
        }
        break;
    case kTickHints:
        ShowUIHintsForUsers();
        break;
    case kTickCatalogItem:
        OnFlashCatalogItem(message);
        break;
    case kTickArrowAtWindow:
        if (cJXAutoRefCount<cIHBWin> window = As<cIHBWin>(message.GetIHBUnknown()))
            DrawArrow(window);
        break;
    default:
        break;
    }
}

bool cVQMTutorialUIWinProc::FireStillBurns()
{
    cIVQMDisasterLayer* disasters = WL::spDisasterLayer;
    cIVQMDisasterManager* fire = disasters ? disasters->GetDisasterManager(kFireManagerID) : nullptr;
    // Without a disaster layer or a fire manager the fire counts as out, which lets the waiting
    // task finish.
    return fire && fire->GetActiveInstanceCount() > 0;
}

// The catalog item is flashed and pointed at once the catalog has laid out
// its items: the message comes back until its countdown runs out.
void cVQMTutorialUIWinProc::OnFlashCatalogItem(cIHBMessage2Standard& message)
{
    cJXAutoRefCount<cIVQMWinCatalogView> catalog = As<cIVQMWinCatalogView>(message.GetIHBUnknown());
    if (!catalog)
        return;
    const auto item = int32(message.GetData2());
    const auto countdown = int32(message.GetData3());
    // HandleCatalogView starts the countdown at 1: the first tick sends another with 0, and the
    // second reads the item's position and flashes it.
    if (countdown > 0)
    {
        tick_self(kTickCatalogItem, item, countdown - 1, catalog, catalog);
        return;
    }
    int32 x = 0, y = 0;
    catalog->GetItemPositionByID(uint32(item), x, y);
    catalog->FlashItemByID(uint32(item), 0x7FFFFFFF, 200);
    mpFlashingCatalog = catalog;
    // The item is passed as a single point, so the arrow's lower edge meets y and one of its sides
    // meets x.
    DrawArrow(x, y, x, y);
}

void cVQMTutorialUIWinProc::OnZoneChanged(cIHBMessage2Standard& message)
{
    cIVQMTutorialTask* task = GetCurrentTask();
    const auto zone = uint32(message.GetData3());
    if (zone < 1 || task->GetWhichFunction() != cIVQMTutorialTask::kKindZone)
        return;
    // The bounds of the zoned cells are compared, so zoning beyond the task's area still completes
    // it. A missing region counts as a wrong attempt, as does a different zone type.
    const auto* zoned = static_cast<const VQMCellRegion<int>*>(message.GetVoid2());
    if (zoned && Covers(zoned->Bounds(), task->GetRegion()) && zone == uint32(task->GetExtraData()))
        moveToNext();
    else if (zone != kNoZone)
    {
        task->ShowHintsForUsers();
        TryAgain();
    }
}

void cVQMTutorialUIWinProc::OnNewMonth()
{
    cIVQMTutorialTask* task = GetCurrentTask();
    cIVQMResidentialSimulator* residents = WL::spResidentialSim;
    // The population must exceed the goal: with a goal of 500, a month with 500 residents changes
    // nothing and one with 501 advances. Falling short is no failed attempt.
    if (task->GetWhichFunction() == cIVQMTutorialTask::kKindPopulation && residents &&
        int64(residents->GetPopulation()) > int64(task->GetExtraData()))
        moveToNext();
}

void cVQMTutorialUIWinProc::OnDispatchEnded(cIHBMessage2Standard& message)
{
    // Ends of other dispatches, or of one that OnDispatchBegun did not accept, are ignored.
    if (!mbDispatchPending || message.GetData1() != kFireDispatch)
        return;
    mbDispatchPending = false;
    if (CurrentKind() == cIVQMTutorialTask::kKindFireOut)
        moveToNext();
}

void cVQMTutorialUIWinProc::OnDispatchBegun(cIHBMessage2Standard& message)
{
    // Sending out something other than the fire dispatch brings the instruction up again and
    // leaves the task as it is.
    if (message.GetData1() != kFireDispatch)
    {
        ShowInstruction();
        return;
    }
    cIVQMDispatchManager* dispatch = WL::spDispatchManager;
    const cIVQMCity* city = WL::spCity;
    cIVQMDispatchManager::DispatchInfo info;
    // If the dispatch can't be looked up, its place is unknown and the attempt is neither accepted
    // nor refused.
    if (!dispatch || !city || !dispatch->GetDispatchInfo(uint32(message.GetData2()), info))
        return;
    int x = 0, z = 0;
    city->PositionToCell(info.x, info.z, x, z);
    if (!IsInArea(x, z))
    {
        GetCurrentTask()->ShowHintsForUsers();
        TryAgain();
        return;
    }
    // From here the fire-out task can finish in two ways: the tick finds no active fire, or the
    // dispatch ends. Whichever comes first clears the flag.
    mbDispatchPending = true;
    tick_self(kTickFireOut);
    moveToNext();
}

void cVQMTutorialUIWinProc::OnOccupantInserted(cIHBMessage2Standard& message)
{
    cIHBUnknown* occupant = message.GetIHBUnknown();
    // The same message reports roads, power pieces and buildings alike, so the task's kind decides
    // which interface the occupant must have.
    switch (CurrentKind())
    {
    case cIVQMTutorialTask::kKindNetwork:
        OnNetworkPiece(occupant);
        break;
    case cIVQMTutorialTask::kKindPowerLine:
        OnPowerPiece(occupant);
        break;
    case cIVQMTutorialTask::kKindBuilding:
        OnBuilding(occupant);
        break;
    default:
        break;
    }
}

void cVQMTutorialUIWinProc::OnNetworkPiece(cIHBUnknown* occupant)
{
    cIVQMTutorialTask* task = GetCurrentTask();
    cJXAutoRefCount<cIVQMNetworkOccupant> piece = As<cIVQMNetworkOccupant>(occupant);
    const auto type = cIVQMNetworkOccupant::eNetworkType(task->GetExtraData());
    // Unfinished pieces and other network types are passed over without TryAgain, since they say
    // nothing about the player's finished work.
    if (!piece || piece->HasAnyNetworkFlag(kUnfinishedPieceFlags) || !piece->IsOfType(type))
        return;
    const VQMRect<int> area = task->GetRegion();
    // The longer side of the area gives the direction. For x 5 to 5 and z 2 to 9, 0 is less than
    // 7, so sides 1 and 3 must connect; a square area or one longer in x uses sides 0 and 2.
    const bool vertical = area.x2 - area.x1 < area.z2 - area.z1;
    const int along = vertical ? 1 : 0;
    uint32 x = 0, z = 0;
    piece->GetOccupiedCell(x, z);
    // The task's grid check runs for this cell only after both connections hold, because the
    // conditions are evaluated in order.
    if (piece->ConnectsToNeighbor(along, type) && piece->ConnectsToNeighbor(along + 2, type) &&
        task->checkGridDataJobFinished(int32(x), int32(z)))
        moveToNext();
    else
        TryAgain();
}

void cVQMTutorialUIWinProc::OnPowerPiece(cIHBUnknown* occupant)
{
    // Starting from true makes an occupant that is neither a line nor a pole count as a preview,
    // so it is ignored below.
    bool preview = true;
    if (cJXAutoRefCount<cIVQMPowerLineOccupant> line = As<cIVQMPowerLineOccupant>(occupant))
        preview = line->IsPreview();
    else if (cJXAutoRefCount<cIVQMPowerPoleOccupant> pole = As<cIVQMPowerPoleOccupant>(occupant))
        preview = pole->IsPreview();
    int x = 0, z = 0;
    if (preview || !OccupantCell(As<cIVQMOccupant>(occupant), x, z))
        return;
    if (GetCurrentTask()->checkGridDataJobFinished(x, z))
        moveToNext();
    else
        TryAgain();
}

void cVQMTutorialUIWinProc::OnBuilding(cIHBUnknown* occupant)
{
    cIVQMTutorialTask* task = GetCurrentTask();
    cJXAutoRefCount<cIVQMBuildingOccupant> building = As<cIVQMBuildingOccupant>(occupant);
    cJXAutoRefCount<cIVQMOccupant> placed = As<cIVQMOccupant>(occupant);
    // Buildings of another type are not the player's attempt at this task and are left standing.
    if (!building || !placed || building->GetBuildingType() != task->GetTargetGUID())
        return;
    float position[3] = {};
    placed->GetPosition(position);
    if (IsRightBuildingPosition(position[0], position[2]))
    {
        moveToNext();
        return;
    }
    VQMRect<int> cells;
    placed->GetBoundingCityCells(cells);
    // A building in the wrong place is removed before the retry. Without a demolition service the
    // retry still follows, and the building stays.
    if (cIVQMDemolition* demolition = WL::spDemolition)
    {
        VQMCellRegion<int> region(cells);
        region.SetRectInclusion(cells, true);
        demolition->DemolishRegion(true, region, cIVQMDemolition::kPrivilegeSystem, 0, false, nullptr,
                                   nullptr, nullptr, nullptr, 0, 0);
    }
    TryAgain();
}

// The building's position serves just to find its lot; the lot's bounds must then equal the task's
// region exactly. A lot from 10 to 13 fails a region from 10 to 12. A missing city, lot manager,
// task or lot also gives false, which makes OnBuilding treat the placement as wrong.
bool cVQMTutorialUIWinProc::IsRightBuildingPosition(float x, float z)
{
    const cIVQMCity* city = WL::spCity;
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMTutorialTask* task = GetCurrentTask();
    if (!city || !lots || !task)
        return false;
    int cellX = 0, cellZ = 0;
    city->PositionToCell(x, z, cellX, cellZ);
    cIVQMLot* lot = lots->GetLot(cellX, cellZ, false);
    if (!lot)
        return false;
    VQMRect<int> bounds;
    lot->GetBoundingRect(bounds);
    return SameRect(bounds, task->GetRegion());
}

void cVQMTutorialUIWinProc::OnLotState(cIHBMessage2Standard& message)
{
    cIVQMTutorialTask* task = GetCurrentTask();
    // Lots pass through other states too; those are ignored and do not count as failed attempts.
    if (task->GetWhichFunction() != cIVQMTutorialTask::kKindLotState || message.GetData2() != kLotStateDone)
        return;
    cJXAutoRefCount<cIVQMLot> lot = As<cIVQMLot>(message.GetIHBUnknown());
    if (!lot)
        return;
    VQMRect<int> bounds;
    lot->GetBoundingRect(bounds);
    if (SameRect(bounds, task->GetRegion()))
        moveToNext();
    else
        TryAgain();
}

void cVQMTutorialUIWinProc::handleButtons(uint32 id)
{
    // Using a button ends any press on the map, whatever the task's kind.
    mbPressedInArea = false;
    cIVQMTutorialTask* task = GetCurrentTask();
    if (task && task->GetWhichFunction() == cIVQMTutorialTask::kKindButton && task->handleButtons(id))
        moveToNext();
}

void cVQMTutorialUIWinProc::OnTutorialEvent(int32 event)
{
    cIVQMTutorialTask* task = GetCurrentTask();
    // This call does not come through DoMessage, so the task is tested here. Event 1 is
    // kEventZoningRefused, answered like a wrong zoning in OnZoneChanged.
    if (event != 1 || !task || task->GetWhichFunction() != cIVQMTutorialTask::kKindZone)
        return;
    task->ShowHintsForUsers();
    TryAgain();
}
