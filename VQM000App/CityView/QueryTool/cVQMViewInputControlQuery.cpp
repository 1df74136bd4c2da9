/*
 * Brings the query tool up and down and carries its tips from the timer thread to the main thread.
 * Init subscribes to the server, installs the timer callback and builds the callout box; Shutdown
 * undoes this and cancels tips still queued. In between, a mouse move starts a one-shot whose
 * callback posts kTipMessage to mpTipTarget, which passes it to DoMessage on the main thread,
 * where the tip is shown. DoMessage also answers notifications such as a changed view or a new
 * day.
 */
#include "VQM000App/CityView/QueryTool/cVQMViewInputControlQuery.h"

#include "HBFrame/HBWin/Window/HBWinCallbackTimers.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Time/cIHBDate.h"
#include "VQM000App/CityView/QueryTips/cVQMCityQueryTipBuilder.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/CityView/Window/cVQMCoverageRadiusEffectHelper.h"
#include "VQM000App/Overlays/cVQMPathView.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMUI/Callout/VQMWinCalloutBoxes.h"
#include "VQMUI/Callout/cIVQMWinCalloutBox.h"

cIHBWin* cVQMViewInputControlQuery::mpWinQueryDialog = nullptr;
cIHBWin::tEnumChildrenCallback cVQMViewInputControlQuery::mpEnumSetFunction = nullptr;
void* cVQMViewInputControlQuery::mpEnumContext1 = nullptr;
void* cVQMViewInputControlQuery::mpEnumContext2 = nullptr;
namespace
{
// The game's tips, read from the city open at each tip.
cVQMCityQueryTipBuilder sCityTipBuilder;
} // namespace

cVQMQueryTipBuilder* cVQMViewInputControlQuery::spTipBuilder = &sCityTipBuilder;

cVQMViewInputControlQuery::cVQMViewInputControlQuery(EQueryType queryType, uint32 tipDelay)
    : mpTipTimer(HBWinCallbackTimers::Make()),
      mpTipTarget(new cVQMQueryTipTarget(static_cast<cIHBMessageTarget2*>(this))), mQueryType(queryType),
      mTipDelay(tipDelay)
{
}

// The timer goes first: destroying it waits for a callback still running.
// A tip still posted then reaches nobody.
cVQMViewInputControlQuery::~cVQMViewInputControlQuery()
{
    mpTipTimer.reset();
    mpTipTarget->Detach();
}

bool cVQMViewInputControlQuery::QueryInterface(uint32 iid, void** out)
{
    // The message target is the second base, so its address differs from the control's and the
    // cast has to be made before the pointer is stored untyped.
    if (iid != cIHBMessageTarget2::kIID)
        return cVQMViewInputControl::QueryInterface(iid, out);
    *out = static_cast<cIHBMessageTarget2*>(this);
    AddRef();
    return true;
}

bool cVQMViewInputControlQuery::Init()
{
    if (mbQueryInitialized)
        return true;
    // The two query types take neighbouring IDs: 0xC7AF928E for the standard query, 0xC7AF928F for
    // the traffic query.
    SetID(kToolID + (mQueryType == kTrafficQuery ? 1 : 0));
    SetCursorID(mQueryType == kTrafficQuery ? kTrafficCursorID : kStandardCursorID);
    cVQMViewInputControl::Init();
    Subscribe(true);
    mpTipTimer->SetCallbackFunction(MouseTipCallback, this);
    mbTipsEnabled = true;
    cIVQMView3DWin* view = GetView();
    mbTerrainQueryDebug = view && view->GetTerrainQueryEnabled();
    CreateCalloutBox();
    if (mQueryType == kTrafficQuery)
        CreateLegend();
    // Set last, so DoMessage turns away notifications that arrive while the box and legend are
    // still being built.
    mbQueryInitialized = true;
    return true;
}

bool cVQMViewInputControlQuery::Shutdown()
{
    if (!mbQueryInitialized)
        return cVQMViewInputControl::Shutdown();
    if (cIVQMView3DWin* view = GetView())
        view->ClearCursorText(kCursorTextID);
    RemoveCalloutBox();
    RemoveLegendWindow(mpLegend);
    RemoveLegendWindow(mpMinimizedLegend);
    mpLegendProc = nullptr;
    RemovePathView();
    ReleaseHovered();
    Subscribe(false);
    if (mpTipTimer->IsRunning())
        mbTipsEnabled = false;
    // Stopped even when a one-shot has fired: stopping waits for its callback,
    // so that no tip is posted after the posts are cancelled.
    mpTipTimer->Stop();
    // A tip may already be waiting in the queue. Cancelling goes by mpTipTarget, the target the
    // callback posts to, not by the tool.
    if (cIHBMessageServer2* server = WL::spMS2)
        server->CancelGeneralMessagePostsToTarget(mpTipTarget);
    mbQueryInitialized = false;
    return cVQMViewInputControl::Shutdown();
}

void cVQMViewInputControlQuery::Subscribe(bool on)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    // Adding and removing walk the same list, so a type added to it is covered both ways. Tips are
    // posted straight to the tip target, but the coverage ring message is posted without a target
    // and relies on this subscription.
    for (uint32 type : kSubscriptions)
    {
        if (on)
            server->AddNotification(this, type);
        else
            server->RemoveNotification(this, type);
    }
}

void cVQMViewInputControlQuery::CreateCalloutBox()
{
    mpCalloutBox = nullptr;
    *mpCalloutBox.AsPPVoidParam() = VQMWinCalloutBoxes::Make();
    if (!mpCalloutBox)
        return;
    mpCalloutBox->SetTextFontStyle(kTextFontStyle);
    mpCalloutBox->SetTitleFontStyle(kTitleFontStyle);
    mpCalloutBox->SetAvoidanceRect(
        {-kAvoidanceMargin, -kAvoidanceMargin, kAvoidanceMargin, kAvoidanceMargin});
    // Hidden before it joins the window, so no empty box shows before the first tip.
    VQMWinCalloutBoxes::Show(mpCalloutBox, false);
    if (cIHBWin* window = GetWindow())
        window->ChildAdd(mpCalloutBox->AsIHBWin());
}

void cVQMViewInputControlQuery::RemoveCalloutBox()
{
    if (!mpCalloutBox)
        return;
    if (cIHBWin* window = GetWindow())
        window->ChildDelete(mpCalloutBox->AsIHBWin());
    mpCalloutBox = nullptr;
}

bool cVQMViewInputControlQuery::DoMessage(cIHBMessage2* message)
{
    if (!mbQueryInitialized || !message)
        return false;
    switch (message->GetType())
    {
    // A tip still queued when the city began to close is dropped here; mbTipsEnabled comes back
    // with the next mouse move made without the button held.
    case kTipMessage:
        if (mbTipsEnabled)
            ShowTip();
        break;
    case kCoverageRingMessage:
        if (cIVQMView3DWin* view = GetView(); view && view->GetCoverageHelper())
            view->GetCoverageHelper()->RecalcCoverage();
        break;
    case kCityClosingMessage:
        mbTipsEnabled = false;
        break;
    // The cursor may be still while the city under it has shifted, so a mouse move is replayed at
    // its present position to refresh the highlight and restart the tip delay.
    case kViewChangedMessage:
        if (int32 x = 0, z = 0; WindowManager() && WindowManager()->GetCursorScreenPosition(x, z))
            OnMouseMove(x, z, 0);
        break;
    case kNewDayMessage:
        UpdateQueryDialog(message);
        break;
    case kRoutesChangedMessage:
        UpdatePaths();
        break;
    default:
        break;
    }
    return false;
}

void cVQMViewInputControlQuery::UpdateQueryDialog(cIHBMessage2*)
{
    cIVQMSimulator* simulator = WL::spSimulator;
    cIHBDate* date = simulator ? simulator->GetSimDate() : nullptr;
    // Refreshes on days divisible by 10: day 730 passes, day 737 leaves a remainder of 7 and
    // returns. The date comes from the simulator, not from the message.
    if (!date || date->DayNumber() % kDialogUpdateDays != 0 || !mpWinQueryDialog || !mpEnumSetFunction)
        return;
    for (void* context : {mpEnumContext1, mpEnumContext2})
        if (context)
            mpWinQueryDialog->EnumChildren(cIHBWin::kIID, mpEnumSetFunction, context);
}

void cVQMViewInputControlQuery::MouseTipCallback(void* tool)
{
    // Runs off the main thread, so it reads only the server and the tip target. The destructor
    // destroys the timer before anything else, which keeps query valid here.
    auto* query = static_cast<cVQMViewInputControlQuery*>(tool);
    cIHBMessageServer2* server = WL::spMS2;
    if (!query || !server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kTipMessage);
    server->GeneralMessagePostToTarget(message, query->mpTipTarget);
}

void cVQMViewInputControlQuery::CoverageRingCallback(void*)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kCoverageRingMessage);
    server->MessagePost(message, false);
}
