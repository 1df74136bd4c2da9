/*
 * Lets the player drag out an area of cells and zone it. A press opens the drag, moves and
 * modifier keys recompute the marked area, and the release places the zone if the last computation
 * succeeds. Between press and release the tool also receives animation ticks, which add to the
 * hold time and refresh the cursor. mbDragging ties this together: while it is set, the tick
 * registration and the terrain's saved cursor status are outstanding, and FinishDrag or EndInput
 * must settle both.
 */
#include "VQM000App/CityView/ZoneTool/cVQMViewInputControlZone.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQM000App/TerrainView/cITRNTerrainView.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Zoning/cIVQMZoneDeveloper.h"

#include <bit>
#include <cmath>

cVQMViewInputControlZone::cVQMViewInputControlZone(ZoneType zone) : mZone(zone)
{
    SetID(kToolID);
    // The lookup reads mZone, which the initialiser list has already set; a zone outside the table
    // gives cursor ID 0.
    SetCursorID(ZoneTableEntry(kZoneCursorId));
}

cVQMViewInputControlZone::~cVQMViewInputControlZone() = default;

bool cVQMViewInputControlZone::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBMessageTarget2::kIID)
        return cVQMViewInputControl::QueryInterface(iid, out);
    *out = static_cast<cIHBMessageTarget2*>(this);
    // The caller receives a reference of its own and has to release it.
    AddRef();
    return true;
}

uint32 cVQMViewInputControlZone::ZoneTableEntry(const tZoneTable& table) const
{
    return mZone >= 0 && mZone < cIVQMZoneManager::kZoneTypeCount ? table[size_t(mZone)] : 0;
}

void cVQMViewInputControlZone::PlayZoneSound(const tZoneTable& table)
{
    // The range test comes first, so the shift count is never negative. Zone 3, for instance,
    // sounds only if bit 3 of the mask, value 8, is set.
    if (mZone >= 0 && mZone < cIVQMZoneManager::kZoneTypeCount && (kSoundingZoneMask >> mZone & 1))
        PlayResultSound(int32(table[size_t(mZone)]));
}

bool cVQMViewInputControlZone::Init()
{
    if (mbZoneToolInitialized)
        return true;
    if (!cVQMViewInputControl::Init())
        return false;
    if (cITRNTerrain* terrain = WL::spTerrain)
        mpTerrainView = terrain->GetView();
    mCellCursor.Init();
    mpZoneManager = WL::spZoneManager;
    mpLotManager = WL::spLotManager;
    // Only the grid toggle is subscribed for the tool's whole life; ticks are joined drag by drag
    // in JoinTicks.
    if (cIHBMessageServer2* server = WL::spMS2)
        server->AddNotification(this, kGridToggleMessage);
    mbZoneToolInitialized = true;
    return true;
}

bool cVQMViewInputControlZone::Shutdown()
{
    if (!mbZoneToolInitialized)
        return cVQMViewInputControl::Shutdown();
    // This has to precede the clearing below, because ending a drag restores the cursor status
    // through mpTerrainView.
    EndInput();
    if (cIVQMView3DWin* view = GetView())
    {
        view->ClearCursorText(kCursorTextID);
        view->ClearCostIndicator(false);
    }
    if (cIHBMessageServer2* server = WL::spMS2)
        server->RemoveNotification(this, kGridToggleMessage);
    mpLotManager = nullptr;
    mpZoneManager = nullptr;
    mpTerrainView = nullptr;
    mCellCursor.Shutdown();
    mbZoneToolInitialized = false;
    return cVQMViewInputControl::Shutdown();
}

// The modifiers are stored in the shared zone developer, not in the tool, so the handlers call
// this before they compute an area. Shift and Control held without Alt give false, false, true.
void cVQMViewInputControlZone::ApplyOptions(uint32 flags)
{
    // Shift turns the automatic streets off.
    if (cIVQMZoneDeveloper* developer = WL::spZoneDeveloper)
        developer->SetOptions(flags & kAltFlag, !(flags & kShiftFlag), flags & kControlFlag);
}

bool cVQMViewInputControlZone::PickCell(int32 x, int32 y, VQMPoint<int>& cell)
{
    bool moved = false;
    if (!mCellCursor.Pick(GetView(), x, y, moved))
        return false;
    const float* point = mCellCursor.LastCursorPoint();
    const float width = mCellCursor.CellWidth();
    // Rounding down, not towards zero, keeps cells apart on both sides of the origin: with a width
    // of 16, a coordinate of 40 is in cell 2 and -3 is in cell -1, where a plain cast would give
    // 0.
    cell = {int(std::floor(point[0] / width)), int(std::floor(point[2] / width))};
    return true;
}

void cVQMViewInputControlZone::ShowCursorCell()
{
    if (mbDragging)
    {
        mCellCursor.StopOutline();
        mCellCursor.HideGrid();
    }
    else
        mCellCursor.ShowAt(1);
}

bool cVQMViewInputControlZone::OnMouseDownL(int32 x, int32 y, uint32 flags)
{
    ApplyOptions(flags);
    mCellCursor.StopOutline();
    VQMPoint<int> cell;
    if (!mbZoneToolInitialized || !PickCell(x, y, cell))
        return true;
    PlayZoneSound(kZoneClickSound);
    StartDrag(cell);
    // Hold time and flood region are cleared before the area is computed, so nothing from an
    // earlier press enters the new selection.
    mHoldTime = 0.0f;
    mpFloodRegion.reset();
    ComputeAndMarkSelectedArea();
    mCellCursor.HideGrid();
    return true;
}

void cVQMViewInputControlZone::StartDrag(const VQMPoint<int>& cell)
{
    mStartCell = mCurrentCell = cell;
    if (cIVQMView3DWin* view = GetView())
        view->KillKeyboardScrolling();
    SetCapture();
    // A press that finds a drag still open (its release went elsewhere)
    // keeps the cursor status and the tick registration it made.
    if (mbDragging)
        return;
    // Saving the status again on a second press would read back the false set below and lose the
    // terrain's own setting.
    mbDragging = true;
    if (mpTerrainView)
        mbPreviousAutomaticCellCursor = mpTerrainView->SetAutomaticCellCursorUpdateStatus(false);
    JoinTicks(true);
}

void cVQMViewInputControlZone::JoinTicks(bool join)
{
    cIVQMAnimationTickManager* ticks = WL::ATM();
    if (!ticks)
        return;
    // The tool leaves the band it joined, so a cancelled drag stops ticking.
    if (join)
        ticks->AddTickableObject(this, kTickPriority);
    else
        ticks->RemoveTickableObject(this, kTickPriority);
}

bool cVQMViewInputControlZone::OnMouseMove(int32 x, int32 y, uint32 flags)
{
    ApplyOptions(flags);
    VQMPoint<int> cell;
    if (!mbZoneToolInitialized || !PickCell(x, y, cell))
    {
        mCellCursor.HideGrid();
        return false;
    }
    ShowCursorCell();
    if (!mbDragging)
        return false;
    // Such a drag is cancelled and no zone is placed.
    if (!(flags & kLeftButtonFlag))
    {
        // The button came up outside the view.
        EndInput();
        return true;
    }
    // Moves inside one cell skip the costly part; a changed modifier is picked up by the key
    // handlers instead.
    if (cell == mCurrentCell)
        return true;
    mCurrentCell = cell;
    DoCursorUpdate();
    ComputeAndMarkSelectedArea();
    return true;
}

bool cVQMViewInputControlZone::OnMouseUpL(int32 x, int32 y, uint32 flags)
{
    if (!mbDragging)
        return false;
    ApplyOptions(flags);
    VQMPoint<int> cell;
    // A release that hits no cell keeps the last cell the drag reached.
    if (PickCell(x, y, cell))
        mCurrentCell = cell;
    if (ComputeAndMarkSelectedArea())
    {
        PlayZoneSound(kZonePlopSound);
        int64 cost = 0;
        int reason = 0;
        const bool flooded = mpFloodRegion != nullptr;
        // The region is a copy, independent of mpFloodRegion, which FinishDrag resets. Without a
        // flood region the selected cells are used.
        VQMCellRegion<int> region = flooded ? *mpFloodRegion : SelectedRegion();
        ClearCostIndicator(PlaceZone(mZone, region, flooded, flooded, &cost, &reason));
    }
    else
        PlayZoneSound(kZoneDragErrorSound);
    FinishDrag();
    return true;
}

void cVQMViewInputControlZone::FinishDrag()
{
    if (cIVQMView3DWin* view = GetView())
        view->ClearCursorText(kCursorTextID);
    mMessage.Resize(0);
    ClearHighlights();
    // Unlike EndInput, this brings the outline and grid back, since the tool stays in use for the
    // next drag.
    mCellCursor.StartOutline();
    mCellCursor.ShowGrid();
    if (mpTerrainView)
    {
        mpTerrainView->ClearCurrentSelections();
        mpTerrainView->SetAutomaticCellCursorUpdateStatus(mbPreviousAutomaticCellCursor);
    }
    JoinTicks(false);
    mpFloodRegion.reset();
    ReleaseCapture();
    mbDragging = false;
}

void cVQMViewInputControlZone::EndInput()
{
    // EndInput also runs with no drag open. The saved cursor status then belongs to no press and
    // must not be written back.
    if (mbDragging)
    {
        mbDragging = false;
        ReleaseCapture();
        JoinTicks(false);
        // The press switched the terrain's own cell cursor off.
        if (mpTerrainView)
            mpTerrainView->SetAutomaticCellCursorUpdateStatus(mbPreviousAutomaticCellCursor);
    }
    mpFloodRegion.reset();
    ClearCostIndicator(false);
    ClearMessage();
    ClearHighlights();
    mCellCursor.HideGrid();
    if (mpTerrainView)
        mpTerrainView->ClearCurrentSelections();
}

bool cVQMViewInputControlZone::OnMouseExit()
{
    // The drag itself stays open and keeps ticking: the next move over a cell continues it if the
    // left button is down and cancels it if not.
    ReleaseCapture();
    mCellCursor.StopOutline();
    mCellCursor.HideGrid();
    mMessage.Resize(0);
    if (cIVQMView3DWin* view = GetView())
        view->ClearCursorText(kCursorTextID);
    ClearCostIndicator(false);
    return true;
}

bool cVQMViewInputControlZone::OnKeyDown(uint32 key, uint32 flags)
{
    if (!IsKeyForDrag())
        return false;
    if (key == kEscapeKey)
    {
        EndInput();
        return true;
    }
    // The key is reported as unhandled, unlike Escape, so others may still act on it.
    RedoDryRunForKey(flags);
    return false;
}

bool cVQMViewInputControlZone::OnKeyUp(uint32, uint32 flags)
{
    if (IsKeyForDrag())
        RedoDryRunForKey(flags);
    return false;
}

void cVQMViewInputControlZone::RedoDryRunForKey(uint32 flags)
{
    // A modifier pressed or let go changes the layout the dry run shows.
    ApplyOptions(flags);
    ComputeAndMarkSelectedArea();
}

bool cVQMViewInputControlZone::DoMessage(cIHBMessage2* message)
{
    if (!mbZoneToolInitialized || !message)
        return false;
    switch (message->GetType())
    {
    case kVQMMessageAnimationTick:
        // The third data word carries the float's bits, not its value: 0.5 arrives as 0x3F000000,
        // which an ordinary conversion would turn into 1056964608.
        mHoldTime += std::bit_cast<float>(uint32(static_cast<cIHBMessage2Standard*>(message)->GetData3()));
        DoCursorUpdate();
        break;
    case kGridToggleMessage:
        // A drag hides the grid, so a toggle during one is left for FinishDrag, which shows it
        // again.
        if (!mbDragging)
            mCellCursor.ShowGrid();
        break;
    default:
        break;
    }
    return true;
}
