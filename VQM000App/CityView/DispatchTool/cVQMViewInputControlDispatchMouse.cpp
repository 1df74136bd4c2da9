/*
 * Turns mouse presses and moves into picks, dispatches and pylon drags. A press passes the
 * double-click test, then looks for a pylon and, failing that, for the ground; a move drags the
 * active pylon or updates the hover, then tests whether a unit can go to the spot. Whether a pylon
 * is being carried is read from the manager's active pylon. The click timer serves both to detect
 * double clicks and to hold a fresh pylon still. DropActivePylon ends a carry by calling the unit
 * home or trying to send it.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMDispatchManager.h"
#include "VQM000App/CityView/DispatchTool/cPylonFilter.h"
#include "VQM000App/CityView/DispatchTool/cVQMViewInputControlDispatch.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPylonOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

// The pick goes through the renderer with the pylon filter, so only pylons
// the player may carry are found.
bool cVQMViewInputControlDispatch::PickPylonOccupant(int x, int y, cIVQMPylonOccupant*& pylon)
{
    pylon = nullptr;
    cIVQM3DRender* renderer = GetView() ? GetView()->GetRenderer() : nullptr;
    cIQ3DModelInstance* model = nullptr;
    if (!renderer || !renderer->Pick(x, y, mpFilter, model) || !model)
        return false;
    // The pylon is reached through the model's owner. The reference the query hands out passes to
    // the caller, who must release it.
    cIHBUnknown* owner = model->GetOwner();
    const bool found =
        owner && owner->QueryInterface(cIVQMPylonOccupant::kIID, reinterpret_cast<void**>(&pylon)) && pylon;
    // The model is let go only after the query, because the owner was reached through it.
    model->Release();
    return found;
}

cJXAutoRefCount<cIVQMPylonOccupant> cVQMViewInputControlDispatch::PylonUnder(int x, int y)
{
    cJXAutoRefCount<cIVQMPylonOccupant> pylon;
    // The pick writes straight into the counted pointer's slot, so the reference it returns is
    // released with that pointer.
    PickPylonOccupant(x, y, *reinterpret_cast<cIVQMPylonOccupant**>(pylon.AsPPVoidParam()));
    return pylon;
}

void cVQMViewInputControlDispatch::CalculateDragPylonOffset(cIVQMPylonOccupant* pylon, int x, int y)
{
    float point[3] = {};
    pylon->AsOccupant()->GetPosition(point);
    if (WL::spViewUtilities)
        WL::spViewUtilities->ProjectPointToViewportCoordinates(point);
    // The projection has replaced the world position by viewport coordinates. A pylon shown at
    // (110, 80) and pressed at (100, 90) gives (10, -10); with the mouse later at (200, 200) the
    // ground is picked at (210, 190), so the pylon does not jump to the cursor.
    mDragOffset = {point[0] - float(x), point[1] - float(y)};
}

// A second press within the double-click time stops the timer, so a third
// press starts afresh.
bool cVQMViewInputControlDispatch::IsDoubleClick()
{
    // A press 499 ms after the first still makes a double click; one at 500 ms restarts the timer
    // and counts as a new first press.
    if (mClickTimer.IsTimerRunning() && mClickTimer.GetElapsedTime() <= kDoubleClickMilliseconds)
    {
        mClickTimer.Reset();
        return true;
    }
    mClickTimer.Restart();
    return false;
}

bool cVQMViewInputControlDispatch::FollowUnitOf(cIVQMPylonOccupant* pylon)
{
    cIVQMDispatchManager* manager = WL::spDispatchManager;
    cIVQMAutomaton* unit = pylon && manager ? manager->GetAutomatonFromPylon(pylon) : nullptr;
    if (!unit || !WL::spVehicleManager)
        return false;
    WL::spVehicleManager->SetCameraFollow(unit);
    SendDispatchMessage(kMsgCameraFollows, pylon, 0, 0, 0, 0);
    return true;
}

void cVQMViewInputControlDispatch::PickUp(cIVQMPylonOccupant* pylon, int x, int y)
{
    WL::spDispatchManager->SetActivePylon(pylon);
    // Saved before any drag moves the pylon or changes its state, since PutBackActivePylon
    // restores these two values.
    pylon->AsOccupant()->GetPosition(mSavedPosition.data());
    mSavedDispatchState = pylon->GetDispatchState();
    CalculateDragPylonOffset(pylon, x, y);
    if (WL::spVehicleManager)
        WL::spVehicleManager->SetCameraFollow(nullptr);
    SendDispatchMessage(kMsgPylonPickedUp, pylon, 0, 0, 0, 0);
}

bool cVQMViewInputControlDispatch::PickGround(int x, int y, float* point)
{
    if (!GetView() || !GetView()->PickTerrain(x, y, point, false))
        return false;
    // x and z stay as picked; only the height is taken anew from the terrain.
    if (WL::spTerrain)
        point[1] = WL::spTerrain->GetAltitude(point[0], point[2]);
    return true;
}

bool cVQMViewInputControlDispatch::TryDispatch(float x, float z)
{
    cIVQMDispatchManager* manager = WL::spDispatchManager;
    const int32 type = int32(mDispatchType);
    // The tests run from left to right, so Dispatch is called only once CanDispatch has agreed. A
    // result of 0 from it counts as no unit sent.
    return manager && type != kNeverDispatchedType && manager->CanDispatch(type, x, z) &&
           manager->Dispatch(type, x, z) != 0;
}

// With a pylon carried the click puts it down where the ground is picked;
// without one the click sends a unit there.
bool cVQMViewInputControlDispatch::ClickGround(int x, int y)
{
    cIVQMPylonOccupant* active = WL::spDispatchManager->GetActivePylon();
    if (active)
    {
        // The offset is cut to whole pixels toward zero: 10.7 adds 10 and -10.7 takes away 10.
        x += int(mDragOffset[0]);
        y += int(mDragOffset[1]);
    }
    float point[3] = {};
    if (!PickGround(x, y, point))
        return false;
    if (!active)
        return TryDispatch(point[0], point[2]);
    // The pylon must stand at the new point before the drop, because DropActivePylon reads its
    // position to choose between the station and a dispatch.
    active->AsOccupant()->SetPosition(point);
    DropActivePylon();
    return false;
}

bool cVQMViewInputControlDispatch::OnMouseDownL(int32 x, int32 y, uint32 flags)
{
    cIVQMDispatchManager* manager = WL::spDispatchManager;
    if (!manager)
        return false;
    if (IsDoubleClick())
    {
        // Read before the drop, which sets the active pylon to null. The first press of the pair
        // normally picked this pylon up; if it hit bare ground instead, there is none, and both
        // calls below do nothing.
        cIVQMPylonOccupant* active = manager->GetActivePylon();
        DropActivePylon();
        FollowUnitOf(active);
        return true;
    }
    const cJXAutoRefCount<cIVQMPylonOccupant> picked = PylonUnder(x, y);
    bool result = true;
    // The carried pylon may itself lie under the mouse. It is not picked up again; the press goes
    // on to ClickGround, which puts it down.
    if (picked && picked != manager->GetActivePylon())
    {
        // There is one active pylon and one set of saved values, so the old carry has to end
        // before PickUp overwrites them.
        DropActivePylon();
        if (flags & kShiftFlag)
            FollowUnitOf(picked);
        else
            PickUp(picked, x, y);
    }
    else
        result = ClickGround(x, y);
    PlayResultSound(0);
    return result;
}

bool cVQMViewInputControlDispatch::IsOnItsStation(cIVQMPylonOccupant* pylon)
{
    cIVQMOccupant* station = pylon->GetSourceOccupant();
    cIVQMCity* city = WL::City();
    if (!station || !city)
        return false;
    VQMRect<int> cells;
    station->GetBoundingCityCells(cells);
    float corners[4] = {};
    city->CellCornerToPosition(cells.x1, cells.z1, corners[0], corners[1]);
    // The far edge is the near corner of the next cell: a station on cells 4 to 6 reaches from
    // corner 4 to corner 7, hence the added 1.
    city->CellCornerToPosition(cells.x2 + 1, cells.z2 + 1, corners[2], corners[3]);
    float position[3] = {};
    pylon->AsOccupant()->GetPosition(position);
    return position[0] >= corners[0] && position[0] <= corners[2] && position[2] >= corners[1] &&
           position[2] <= corners[3];
}

bool cVQMViewInputControlDispatch::DropActivePylon()
{
    cIVQMDispatchManager* manager = WL::spDispatchManager;
    cIVQMPylonOccupant* pylon = manager ? manager->GetActivePylon() : nullptr;
    if (!pylon)
        return false;
    bool dispatched = false;
    if (IsOnItsStation(pylon))
        manager->RevokeDispatchByPylon(pylon);
    else
    {
        float position[3] = {};
        pylon->AsOccupant()->GetPosition(position);
        dispatched = TryDispatch(position[0], position[2]);
    }
    // Cleared whether the unit was called home, sent or refused, so the carry ends with the drop
    // in each case.
    manager->SetActivePylon(nullptr);
    return dispatched;
}

void cVQMViewInputControlDispatch::HoverOver(int x, int y)
{
    const cJXAutoRefCount<cIVQMPylonOccupant> picked = PylonUnder(x, y);
    if (picked && picked->GetUIState() != 0)
    {
        SetHoverPylon(picked);
        SetCursor(kDragCursorID);
        return;
    }
    ClearHoverPylon();
    SetCursor(mNormalCursorID);
}

void cVQMViewInputControlDispatch::DragOrShowSpot(int x, int y, uint32 flags)
{
    float point[3] = {};
    // With no ground under the mouse, the pylon and mbCanDispatchHere keep what the last move gave
    // them.
    if (!PickGround(x, y, point))
        return;
    cIVQMDispatchManager* manager = WL::spDispatchManager;
    // Holding Control refuses the spot whatever the manager would say. A carried pylon then stays
    // at the last spot allowed and shows state 1 until a move finds an allowed one.
    const bool can =
        !(flags & kControlFlag) && manager->CanDispatch(int32(mDispatchType), point[0], point[2]);
    if (cIVQMPylonOccupant* active = manager->GetActivePylon())
    {
        if (can)
            active->AsOccupant()->SetPosition(point);
        active->SetDispatchState(can ? cIVQMDispatchManager::kStateOnTheWay : 1);
    }
    mbCanDispatchHere = can;
}

bool cVQMViewInputControlDispatch::OnMouseMove(int32 x, int32 y, uint32 flags)
{
    cIVQMDispatchManager* manager = WL::spDispatchManager;
    if (!manager)
        return true;
    if (manager->GetActivePylon())
    {
        SetCursor(kDragCursorID);
        // A pylon just picked up stays put for a moment, so the second press
        // of a double click never drags it.
        if (mClickTimer.IsTimerRunning())
        {
            // After a pick-up at 0 ms, a move at 200 ms ends here, while one at 500 ms stops the
            // timer and drags. The delay is longer than the double-click limit, so dragging starts
            // only when a second press can no longer pair with the first.
            if (mClickTimer.GetElapsedTime() < kDragDelayMilliseconds)
                return true;
            mClickTimer.Reset();
        }
        x += int(mDragOffset[0]);
        y += int(mDragOffset[1]);
    }
    else
        HoverOver(x, y);
    DragOrShowSpot(x, y, flags);
    return true;
}
