/*
 * Turns mouse presses and moves into the placing, carrying and dropping of a resident's pylon. A
 * press drops the pylon being carried, else takes up the one under the cursor, else places a first
 * one; moves in between either carry the pylon or highlight the one hovered over. Whether a pylon
 * is carried is kept in its own drag state, while the tool holds the position and dispatch state
 * to restore if the carrying is broken off. One click timer serves both the double-click test and
 * the short delay before a pylon starts to move.
 */
#include "VQMAdvisors/Residents/cVQMMyZellInputControlDispatch.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAdvisors/Residents/cIVQMMyZell.h"
#include "VQMAdvisors/Residents/cIVQMMyZellClass.h"
#include "VQMAdvisors/Residents/cMyZellPylonFilter.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPylonOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace nsMyZellDispatchTool
{
constexpr cIVQMPylonOccupant::tUIState kPylonShown = 1;
constexpr cIVQMPylonOccupant::tUIState kPylonHovered = 3;
constexpr cIVQMPylonOccupant::tUIState kPylonHiddenFromTools = 0;
constexpr cIVQMPylonOccupant::tDispatchState kPylonNoTrip = 1;
constexpr cIVQMPylonOccupant::tDispatchState kPylonCanGo = 3;

// Null when there is no owner or the owner does not offer the resident interface; otherwise the
// result holds the reference the query gave.
cJXAutoRefCount<cIVQMMyZellClass> ResidentOf(cIHBUnknown* owner)
{
    cJXAutoRefCount<cIVQMMyZellClass> resident;
    if (owner)
        owner->QueryInterface(cIVQMMyZellClass::kIID, resident.AsPPVoidParam());
    return resident;
}
} // namespace nsMyZellDispatchTool

cVQMMyZellInputControlDispatch::cVQMMyZellInputControlDispatch(cIVQMMyZellClass* resident)
    : mpResident(resident)
{
}

cVQMMyZellInputControlDispatch::~cVQMMyZellInputControlDispatch() = default;

bool cVQMMyZellInputControlDispatch::QueryInterface(uint32 iid, void** out)
{
    if (iid != kUnknownIID && iid != kMessageTargetIID)
        return false;
    *out = static_cast<cIHBMessageTarget2*>(this);
    AddRef();
    return true;
}

bool cVQMMyZellInputControlDispatch::Init()
{
    // A repeated call stops here, so the notifications are not added a second time.
    if (IsInitialized())
        return true;
    SetID(kToolID);
    SetCursorID(kCursorID);
    mNormalCursorID = kCursorID;
    mClickTimer.SetUnits(cJXTimer::kMilliseconds);
    if (!cVQMViewInputControl::Init())
        return false;
    Subscribe(true);
    mpFilter = new cMyZellPylonFilter;
    return true;
}

bool cVQMMyZellInputControlDispatch::Shutdown()
{
    if (!IsInitialized())
        return true;
    if (GetView())
        GetView()->ClearCursorText(kCursorTextID);
    Subscribe(false);
    SetHoverPylon(nullptr);
    if (mpResident)
    {
        // Held across the end of dispatch mode, which may remove the pylon.
        const cJXAutoRefCount<cIVQMPylonOccupant> pylon = mpResident->DispatchToolGetPylon();
        // This must come before the drag state is cleared below, because PutBackCarried does
        // nothing for a pylon that is not being dragged.
        PutBackCarried();
        mpResident->DispatchToolEnd();
        if (pylon)
            pylon->SetDragState(false);
        // The residents' shared tool outlives its work; it keeps no resident.
        mpResident = nullptr;
    }
    mpFilter = nullptr;
    return cVQMViewInputControl::Shutdown();
}

void cVQMMyZellInputControlDispatch::Subscribe(bool on)
{
    // One list serves both directions, so what Init adds is exactly what Shutdown removes.
    const uint32 types[] = {kMsgToolChanged,     kDispatchNotices[0], kDispatchNotices[1],
                            kDispatchNotices[2], kDispatchNotices[3], kMsgResidentsChanged};
    cIHBMessageServer2* server = WL::spMS2;
    for (uint32 type : types)
        if (server && on)
            server->AddNotification(this, type);
        else if (server)
            server->RemoveNotification(this, type);
}

void cVQMMyZellInputControlDispatch::SetNewMyZell(cIVQMMyZellClass* resident)
{
    // Choosing the same resident again must not end the dispatch mode it is in.
    if (resident == mpResident)
        return;
    if (mpResident)
        mpResident->DispatchToolEnd();
    mpResident = resident;
}

bool cVQMMyZellInputControlDispatch::PickPylonOccupant(int32 x, int32 y, cIVQMPylonOccupant*& pylon)
{
    pylon = nullptr;
    cIVQM3DRender* renderer = GetView() ? GetView()->GetRenderer() : nullptr;
    cIQ3DModelInstance* model = nullptr;
    if (!renderer || !renderer->Pick(x, y, mpFilter, model) || !model)
        return false;
    cIHBUnknown* occupant = model->GetOwner();
    cJXAutoRefCount<cIVQMPylonOccupant> picked;
    if (occupant)
        occupant->QueryInterface(cIVQMPylonOccupant::kIID, picked.AsPPVoidParam());
    // The model is needed only to reach its occupant; picked holds a reference of its own by now.
    model->Release();
    // A pylon whose owner is not a resident counts as no hit, so callers can rely on finding a
    // resident behind the pylon they get.
    if (!picked || !nsMyZellDispatchTool::ResidentOf(picked->GetPylonOwner()))
        return false;
    pylon = picked;
    pylon->AddRef();
    return true;
}

cJXAutoRefCount<cIVQMPylonOccupant> cVQMMyZellInputControlDispatch::PylonUnder(int32 x, int32 y)
{
    cIVQMPylonOccupant* pylon = nullptr;
    if (!PickPylonOccupant(x, y, pylon))
        return nullptr;
    cJXAutoRefCount<cIVQMPylonOccupant> held(pylon);
    // Drops the reference PickPylonOccupant added, leaving the one that held took for itself.
    pylon->Release();
    return held;
}

void cVQMMyZellInputControlDispatch::CalculateDragPylonOffset(cIVQMPylonOccupant* pylon, int32 x, int32 y)
{
    float point[3] = {};
    pylon->AsOccupant()->GetPosition(point);
    if (cIVQMViewUtilities* view = WL::spViewUtilities)
        view->ProjectPointToViewportCoordinates(point);
    // Keeps the pylon from jumping to the cursor. With the pylon drawn at (210, 95) and the press
    // at (200, 100) the offset is (10, -5); a later move to (300, 100) then picks the ground at
    // (310, 95).
    mDragOffset = {int32(point[0] - float(x)), int32(point[1] - float(y))};
}

void cVQMMyZellInputControlDispatch::SetHoverPylon(cIVQMPylonOccupant* pylon)
{
    // The old pylon is reset before the new one is marked, so passing the same pylon twice still
    // leaves it hovered.
    if (mpHoverPylon)
        mpHoverPylon->SetUIState(nsMyZellDispatchTool::kPylonShown);
    mpHoverPylon = pylon;
    if (mpHoverPylon)
        mpHoverPylon->SetUIState(nsMyZellDispatchTool::kPylonHovered);
}

// A second press within the double-click time stops the timer, so a third
// press starts afresh.
bool cVQMMyZellInputControlDispatch::IsDoubleClick()
{
    // Presses at 0 and 300 ms make a double click. With presses at 0 and 600 ms the second only
    // restarts the timer and counts as a first press again.
    if (mClickTimer.IsTimerRunning() && mClickTimer.GetElapsedTime() <= kDoubleClickMilliseconds)
    {
        mClickTimer.Reset();
        return true;
    }
    mClickTimer.Restart();
    return false;
}

bool cVQMMyZellInputControlDispatch::PickGround(int32 x, int32 y, float point[3])
{
    if (!GetView() || !GetView()->PickTerrain(x, y, point, false))
        return false;
    // Index 1 is the height and is replaced by the terrain's altitude at the picked spot; without
    // a terrain map the picked height stays.
    if (cITRNTerrainMap* terrain = WL::spTerrainMap)
        point[1] = terrain->GetAltitude(point[0], point[2]);
    return true;
}

void cVQMMyZellInputControlDispatch::PostCameraFollow(bool follow)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server || !mpResident)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kMsgCameraFollow);
    message->SetData1(follow ? 1 : 0);
    message->SetIHBUnknown(mpResident->AsMyZell());
    server->MessagePost(message, false);
}

void cVQMMyZellInputControlDispatch::PutBackCarried()
{
    cIVQMPylonOccupant* pylon = mpResident ? mpResident->DispatchToolGetPylon() : nullptr;
    // The saved position and state belong to the pylon only while it is dragged, so a resting
    // pylon is left alone.
    if (!pylon || !pylon->GetDragState())
        return;
    pylon->AsOccupant()->SetPosition(mSavedPosition.data());
    pylon->SetDispatchState(mSavedDispatchState);
}

// A double click on the carried pylon follows the resident instead of
// moving the pylon; either way the resident is sent to where it stands.
void cVQMMyZellInputControlDispatch::DropCarried(cIVQMPylonOccupant& pylon, bool doubleClick, int32 x,
                                                 int32 y)
{
    float point[3] = {};
    if (doubleClick)
        PostCameraFollow(true);
    else if (PickGround(x + mDragOffset[0], y + mDragOffset[1], point))
        pylon.AsOccupant()->SetPosition(point);
    // From here on PutBackCarried no longer returns the pylon to its old place. If no ground was
    // picked above, it stays where Carry last put it.
    pylon.SetDragState(false);
    mpResident->DispatchToolLockPylon(true);
}

void cVQMMyZellInputControlDispatch::TakeUp(cIVQMPylonOccupant& pylon, bool doubleClick, int32 x, int32 y)
{
    const cJXAutoRefCount<cIVQMMyZellClass> owner = nsMyZellDispatchTool::ResidentOf(pylon.GetPylonOwner());
    // The tool switches to the pylon's owner first, since the calls below work on mpResident. The
    // owner is not null, because PickPylonOccupant passes only pylons that have a resident.
    SetNewMyZell(owner);
    mpResident->DispatchToolLockPylon(doubleClick);
    // A single press starts the carrying. A double click arrives here when its first press did not
    // pick the pylon up, for instance when that press had just placed it; the pylon then stays
    // locked and the camera follows.
    pylon.SetDragState(!doubleClick);
    PostCameraFollow(doubleClick);
    if (doubleClick)
        return;
    CalculateDragPylonOffset(&pylon, x, y);
    pylon.AsOccupant()->GetPosition(mSavedPosition.data());
    // Carry overwrites the dispatch state as the mouse moves, so the original is kept for
    // PutBackCarried.
    mSavedDispatchState = pylon.GetDispatchState();
}

// The resident without a pylon gets one where the player clicked, and goes
// there when it may.
bool cVQMMyZellInputControlDispatch::PlaceNew(int32 x, int32 y)
{
    cIVQMPylonOccupant* pylon = mpResident->DispatchToolBegin();
    float point[3] = {};
    if (!PickGround(x, y, point))
        return false;
    // A spot the resident cannot be sent to leaves the pylon unplaced but still uses up the click;
    // only a miss of the ground returns false.
    if (pylon && mpResident->DispatchToolCanDispatch(point[0], point[2]))
    {
        pylon->AsOccupant()->SetPosition(point);
        mpResident->DispatchToolLockPylon(true);
    }
    return true;
}

bool cVQMMyZellInputControlDispatch::OnMouseDownL(int32 x, int32 y, uint32)
{
    if (!GetView() || !mpResident)
        return false;
    const cJXAutoRefCount<cIVQMPylonOccupant> own = mpResident->DispatchToolGetPylon();
    // Asked once on every press, before the cases divide, because the call itself starts or stops
    // the timer.
    const bool doubleClick = IsDoubleClick();
    // The carried pylon comes before picking, as it usually lies under the cursor and would
    // otherwise be taken up again instead of dropped.
    if (own && own->GetDragState())
    {
        DropCarried(*own, doubleClick, x, y);
        return true;
    }
    if (const cJXAutoRefCount<cIVQMPylonOccupant> picked = PylonUnder(x, y))
    {
        TakeUp(*picked, doubleClick, x, y);
        return true;
    }
    // A resident that already has a pylon gets no second one: a press on bare ground is then
    // reported as not handled.
    return !own && PlaceNew(x, y);
}

// A pylon just picked up stays put for a moment, so the second press of a
// double click never moves it.
void cVQMMyZellInputControlDispatch::Carry(cIVQMPylonOccupant& pylon, int32 x, int32 y)
{
    SetCursor(kPylonCursorID);
    // After a press at 0 ms, a move at 200 ms changes nothing. The first move at 500 ms or later
    // stops the timer, and the pylon follows without delay from then on; by that time the 499 ms
    // for a double click have passed.
    if (mClickTimer.IsTimerRunning())
    {
        if (mClickTimer.GetElapsedTime() < kDragDelayMilliseconds)
            return;
        mClickTimer.Reset();
    }
    float point[3] = {};
    if (!PickGround(x + mDragOffset[0], y + mDragOffset[1], point))
        return;
    // Over ground the resident cannot be sent to, the pylon waits at the last allowed spot and
    // only its dispatch state changes.
    if (mpResident->DispatchToolCanDispatch(point[0], point[2]))
    {
        pylon.AsOccupant()->SetPosition(point);
        pylon.SetDispatchState(nsMyZellDispatchTool::kPylonCanGo);
    }
    else
        pylon.SetDispatchState(nsMyZellDispatchTool::kPylonNoTrip);
}

void cVQMMyZellInputControlDispatch::HoverOver(int32 x, int32 y)
{
    const cJXAutoRefCount<cIVQMPylonOccupant> picked = PylonUnder(x, y);
    // A pylon in the hidden state is treated like empty ground, which also clears an earlier
    // highlight.
    if (picked && picked->GetUIState() != nsMyZellDispatchTool::kPylonHiddenFromTools)
    {
        if (picked != mpHoverPylon)
            SetHoverPylon(picked);
        SetCursor(kPylonCursorID);
        return;
    }
    SetHoverPylon(nullptr);
    SetCursor(mNormalCursorID);
}

bool cVQMMyZellInputControlDispatch::OnMouseMove(int32 x, int32 y, uint32)
{
    cIVQMPylonOccupant* pylon = mpResident ? mpResident->DispatchToolGetPylon() : nullptr;
    if (!GetView() || !pylon)
        return true;
    if (pylon->GetDragState())
        Carry(*pylon, x, y);
    else
        HoverOver(x, y);
    return true;
}

bool cVQMMyZellInputControlDispatch::DoMessage(cIHBMessage2* message)
{
    const uint32 type = message ? message->GetType() : 0;
    if (type == kMsgToolChanged)
    {
        cJXAutoRefCount<cIHBMessage2Standard> standard;
        if (!message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()) || !standard)
            return true;
        auto* previous = static_cast<cIVQMViewInputControl*>(standard->GetVoid1());
        auto* current = static_cast<cIVQMViewInputControl*>(standard->GetVoid2());
        // The message carries bare pointers read as cIVQMViewInputControl, so this is converted to
        // the same type before comparing; with two base classes the addresses could otherwise
        // differ.
        cIVQMViewInputControl* self = this;
        // Cleans up only when this tool gives way to another one. A change to the city scroll tool
        // leaves the carried pylon as it is, so the carrying can go on afterwards.
        if (previous == self && current != self && !(current && current->GetID() == kCityScrollToolID))
        {
            if (GetView())
                GetView()->ClearCursorText(kCursorTextID);
            SetHoverPylon(nullptr);
            PutBackCarried();
        }
        return true;
    }
    if (type == kMsgResidentsChanged)
    {
        cIVQMMyZell* resident = mpResident ? mpResident->AsMyZell() : nullptr;
        // With no resident, or one no longer active, there is nobody to send, so the view's input
        // controls are removed.
        if (GetView() && (!resident || !resident->IsActive()))
            GetView()->RemoveAllViewInputControls(false);
        return false;
    }
    for (uint32 notice : kDispatchNotices)
        if (type == notice)
            return true;
    return false;
}
