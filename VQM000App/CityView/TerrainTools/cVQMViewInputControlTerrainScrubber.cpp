/*
 * Runs the life of a brush stroke, from press to release. BeginStroke takes the capture, opens the
 * scrub on the terrain and registers for animation ticks; moves and ticks then queue segments that
 * ProcessDelayedActions turns into brush applications, and EndStroke gives back what was taken.
 * Between strokes the same mouse handlers just keep the brush echo under the cursor. Init must
 * have succeeded first, as the handlers test mbScrubberInitialized before touching the terrain.
 */
#include "VQM000App/CityView/TerrainTools/cVQMViewInputControlTerrainScrubber.h"

#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/TerrainView/cITRNTerrainView.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"

cVQMViewInputControlTerrainScrubber::cVQMViewInputControlTerrainScrubber(uint32 brushID, bool free)
    : mBrushID(brushID), mbFree(free)
{
    SetID(kControlID);
    SetCursorID(kCursorID);
    mBrushParameters.zoom = -1;
    mBrushParameters.redisplayTag = 3;
    mBrushParameters.referenceAltitude = 100.0f;
}

cVQMViewInputControlTerrainScrubber::~cVQMViewInputControlTerrainScrubber() = default;

bool cVQMViewInputControlTerrainScrubber::QueryInterface(uint32 iid, void** out)
{
    // The message target is a second base class, so the cast is needed to hand out the address of
    // that part of the object. The added reference belongs to the caller.
    if (iid != cIHBMessageTarget2::kIID)
        return cVQMViewInputControl::QueryInterface(iid, out);
    *out = static_cast<cIHBMessageTarget2*>(this);
    AddRef();
    return true;
}

bool cVQMViewInputControlTerrainScrubber::Init()
{
    if (mbScrubberInitialized)
        return true;
    // Checked before anything is set up, so a failed call leaves the tool uninitialized and Init
    // can be tried again later.
    if (!WL::spTerrain)
        return false;
    StaticInit();
    if (!cVQMViewInputControl::Init())
        return false;
    mpTerrain = WL::spTerrain;
    // Must come before SetCursorEchoState below, which takes its cursors and effects from
    // mUIElements.
    mpTerrain->GetUIElementsForBrush(mBrushID, mUIElements);
    mpTerrainView = mpTerrain->GetView();
    Subscribe(true);
    mbScrubberInitialized = true;
    SetCursorEchoState(false);
    SetCursor(mIdleCursorID);
    return true;
}

bool cVQMViewInputControlTerrainScrubber::Shutdown()
{
    if (!mbScrubberInitialized)
        return cVQMViewInputControl::Shutdown();
    if (mbScrubbing)
    {
        // A tool taken down mid-stroke must not stay registered for ticks.
        EndStroke();
        mbScrubbing = false;
        mbCursorInside = false;
    }
    Subscribe(false);
    ReleaseEchoes();
    if (mpTerrainView)
    {
        mpTerrainView->ClearCurrentSelections();
        mpTerrainView = nullptr;
    }
    // EndStroke leaves texture accumulation running, so it is ended here while the terrain is
    // still held. Actions still queued are then discarded, not applied.
    mpTerrain->StopAccumulatingTextureUpdates();
    mpTerrain = nullptr;
    mDelayedActions.clear();
    mbScrubberInitialized = false;
    return cVQMViewInputControl::Shutdown();
}

void cVQMViewInputControlTerrainScrubber::Subscribe(bool on)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    // Both directions walk the same list, so what Init subscribes to is what Shutdown removes.
    for (const uint32 type : {kMsgViewRotatedOrZoomed, kMsgViewScrolled})
    {
        if (on)
            server->AddNotification(this, type);
        else
            server->RemoveNotification(this, type);
    }
}

bool cVQMViewInputControlTerrainScrubber::CanAffordPress() const
{
    if (mbFree)
        return true;
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    // Asks just for some money, not for the full price: with a cost of 50 and funds of 10 the
    // press is accepted, and ApplyPaid settles each application with the budget. A brush that
    // costs nothing passes even with empty funds.
    return !budget || mpTerrain->GetCostPerBrushApplication(mBrushID) <= 0 || budget->GetTotalFunds() > 0;
}

bool cVQMViewInputControlTerrainScrubber::OnMouseDownL(int32 x, int32 y, uint32 flags)
{
    if (!mbScrubberInitialized || !GetView())
        return false;
    cQ3DVector3 position;
    // The anchor goes first because it sets the altitude of the plane that
    // GetCursorPositionInWorld falls back on.
    if (!SetCursorAnchor(x, y) || !GetCursorPositionInWorld(x, y, position))
    {
        SetCursorEchoPos(position, false);
        return false;
    }
    if (!CanAffordPress())
        return false;
    BeginStroke(position, flags);
    return true;
}

void cVQMViewInputControlTerrainScrubber::BeginStroke(const cQ3DVector3& position, uint32 flags)
{
    mbScrubbing = true;
    mbCursorInside = true;
    mbFirstApplication = true;
    mBrushParameters.redisplay = true;
    mBrushParameters.zoom = -1;
    // EndStroke passes this same tag to EndBrushScrub, so it must not change while the stroke
    // lasts.
    mBrushParameters.redisplayTag = mbFree ? kScrubModeFree : kScrubModePaid;
    mBrushParameters.referenceAltitude = position.y;
    ApplyModifiers(flags);

    mpTerrain->BeginBrushScrub(mBrushID, mBrushParameters.redisplayTag);
    mAnchor = {position.x, position.z};
    GetView()->KillKeyboardScrolling();
    SetCapture();
    if (mpTerrainView)
        mbAutomaticCellCursorWas = mpTerrainView->SetAutomaticCellCursorUpdateStatus(false);
    mApplicationsSinceFlush = 0;
    if (kTexUpdateInterval != 0)
        mpTerrain->StartAccumulatingTextureUpdates();

    SetCursorEchoState(true);
    SetCursorEchoPos(position, true);
    mTotalCharged = 0;
    // Due times count from this timer, so it restarts before the first action is queued.
    mStrokeTimer.Restart();
    // A segment of zero length makes the press itself work the ground. With mActionDelay at 0 it
    // is due at once, and the next line applies it without waiting for a tick.
    PushDelayedAction(mAnchor, mAnchor);
    ProcessDelayedActions(false);
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        ticks->AddTickableObject(this, kTickPriority);
}

// Undoes BeginStroke's registrations but leaves mbScrubbing and the texture accumulation to the
// caller. It needs mpTerrain, so Shutdown calls it before letting go of the terrain.
void cVQMViewInputControlTerrainScrubber::EndStroke()
{
    if (mpTerrainView)
        mpTerrainView->SetAutomaticCellCursorUpdateStatus(mbAutomaticCellCursorWas);
    ReleaseCapture();
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        ticks->RemoveTickableObject(this, kTickPriority);
    mpTerrain->EndBrushScrub(mBrushID, mBrushParameters.redisplayTag);
}

bool cVQMViewInputControlTerrainScrubber::OnMouseUpL(int32, int32, uint32)
{
    if (!mbScrubbing)
        return false;
    // Flushed while the stroke is still open, so a segment not yet due is applied before
    // EndBrushScrub.
    ProcessDelayedActions(true);
    SetCursorEchoState(false);
    if (mpBrushEcho)
        SetCursorEchoPos(mEchoPosition, mpBrushEcho->IsStarted());
    if (cIVQMView3DWin* view = GetView())
        view->ClearCostIndicator(true);
    EndStroke();
    mbScrubbing = false;
    mbCursorInside = false;
    // No ticks arrive after the stroke to clear this, and while set it makes OnMouseMove return
    // early, which would freeze the echo.
    mbMovedSinceTick = false;
    mpTerrain->StopAccumulatingTextureUpdates();
    return true;
}

bool cVQMViewInputControlTerrainScrubber::OnMouseMove(int32 x, int32 y, uint32)
{
    if (!mbScrubberInitialized)
        return false;
    mbCursorInside = mbScrubbing;
    // One stroke step per animation tick.
    if (mbMovedSinceTick)
        return true;
    cQ3DVector3 position;
    // Leaving the terrain ends a hover but not a stroke: mid-stroke the position clipped to the
    // city is used instead.
    if (!GetCursorPositionInWorld(x, y, position) && !mbScrubbing)
    {
        SetCursorEchoPos(position, false);
        return false;
    }
    if (mbScrubbing)
    {
        const tStrokePoint point{position.x, position.z};
        PushDelayedAction(mAnchor, point);
        ProcessDelayedActions(false);
        // The next segment starts where this one ended, so moves skipped between ticks leave no
        // gap: after A to B, a skipped C and then D yield the segment B to D.
        mAnchor = point;
        if (cIHBWinMgr* manager = WindowManager())
            manager->FlushInputMessageQueue();
        mbMovedSinceTick = true;
    }
    SetCursorEchoPos(position, true);
    return true;
}

bool cVQMViewInputControlTerrainScrubber::OnMouseExit()
{
    mbCursorInside = false;
    if (mpBrushEcho)
        SetCursorEchoPos(mEchoPosition, false);
    return false;
}

bool cVQMViewInputControlTerrainScrubber::DoMessage(cIHBMessage2* message)
{
    if (!message || !mbScrubberInitialized)
        return false;
    const uint32 type = message->GetType();
    if (type == kMsgAnimationTick)
    {
        // Ticks are reported as handled even when no stroke is running to use them.
        if (mbScrubbing)
            OnAnimationTick();
        return true;
    }
    if ((type == kMsgViewRotatedOrZoomed || type == kMsgViewScrolled) && IsOnTop())
    {
        OnViewMoved();
        return true;
    }
    return false;
}

void cVQMViewInputControlTerrainScrubber::OnAnimationTick()
{
    mbMovedSinceTick = false;
    // A brush held still keeps working every third tick.
    if (mTicksSinceApplication++ >= 2)
    {
        // The counter is tested before it is incremented, so it reads 0, 1 and then 2 on the third
        // tick. RecordBrushApplication resets it after any application, so a brush moving steadily
        // does not get these extra ones.
        PushDelayedAction(mAnchor, mAnchor);
        mTicksSinceApplication = 0;
    }
    ProcessDelayedActions(false);
}

void cVQMViewInputControlTerrainScrubber::OnViewMoved()
{
    // The ground under a resting cursor has changed, so a move is replayed at its present place.
    // Clearing the flag first keeps OnMouseMove from skipping it.
    mbMovedSinceTick = false;
    int32 x = 0;
    int32 y = 0;
    cIHBWinMgr* manager = WindowManager();
    if (manager && manager->GetCursorRelativePosition(GetWindow(), x, y))
        OnMouseMove(x, y, 0);
    // Placed again because the marker's scale depends on the zoom.
    if (mpBrushEcho)
        SetCursorEchoPos(mEchoPosition, mpBrushEcho->IsStarted());
}
