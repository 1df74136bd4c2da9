/*
 * Runs the tool with which the player picks a vehicle and drives it. Init gathers the city's
 * managers, keys, commands and messages, and Shutdown gives them back. EnterChoosingMode pauses
 * the city; EnterDrivingMode pushes the drive state onto an automaton, attaches camera, sound,
 * indicator and panel, and lets time run again. StopTracking undoes the attachments and is the
 * common exit for choosing anew, ending the input and shutting down. Messages reach DoMessage, and
 * panel clicks reach DoWinProcMessage, which turns them into commands.
 */
#include "VQM000App/CityView/PlayerDrive/cVQMViewInputControlPlayerDrive.h"

#include "HBFrame/HBWin/Input/cIHBWinKeyAccelerator.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/App/VQMKeyAccelerators.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMDispatchManager.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/CityView/PlayerDrive/cTrafficNetworkFilter_PlayerDrive.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Dispatch/cIVQMDispatchVehicleView.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Overlays/VQMTrainJunctionView.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMAudio/Events/cIVQMLYRAEvents.h"
#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"
#include "VQMAutomata/Helpers/cAutomataOccupantFilter.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMAutomata/Managers/cIVQMCitySituationManager.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/Scripts/cIVQMAutomataScriptSystem.h"
#include "VQMAutomata/Scripts/cVQMAutomataScriptSystem.h"
#include "VQMAutomata/Scripts/tAutomataPlayerDriveParams.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>
#include <utility>

namespace
{
// RegisterCommands hands this one table over for both registering and unregistering.
// SubscribeMessages uses the same IDs as message types, under which DoMessage handles them.
cIHBCommandServer::cHBCommandInfo sDrivingPanelCommands[] = {
    {cVQMViewInputControlPlayerDrive::kCommandMinimize, "MinimizeDrivingPanel", ""},
    {cVQMViewInputControlPlayerDrive::kCommandMaximize, "MaximizeDrivingPanel", ""},
    {cVQMViewInputControlPlayerDrive::kCommandToggle, "ToggleDrivingPanel", ""},
};
constexpr uint32 kCommandCount = uint32(std::size(sDrivingPanelCommands));
constexpr uint32 kTrackerSituationVehicle = cIVQMDispatchVehicleView::kTrackerSituationVehicle;

cIVQMDisasterLayer* DisasterLayer()
{
    cIVQMCity* city = WL::City();
    return city ? city->GetDisasterLayer() : nullptr;
}

// The nearest group wins: a group's own parameters hide those of its parents, and null means that
// no group up the chain has any.
const tAutomataPlayerDriveParams* DriveParamsOf(const cVQMOccupantGroupTemplate* group)
{
    for (; group; group = group->GetParent())
        if (group->mpPlayerDriveParams)
            return group->mpPlayerDriveParams;
    return nullptr;
}
} // namespace

cVQMViewInputControlPlayerDrive::cVQMViewInputControlPlayerDrive()
{
    SetID(kToolID);
    SetCursorID(kCursorID);
}

cVQMViewInputControlPlayerDrive::~cVQMViewInputControlPlayerDrive() = default;

cIVQMViewInputControl* cVQMViewInputControlPlayerDrive::Create()
{
    auto* control = new cVQMViewInputControlPlayerDrive;
    // The caller receives this reference and has to release it.
    control->AddRef();
    return control;
}

bool cVQMViewInputControlPlayerDrive::QueryInterface(uint32 iid, void** out)
{
    // Each interface is a separate base, so the cast has to pick the matching one; storing plain
    // this could hand out the wrong address.
    void* face = nullptr;
    if (iid == cIHBMessageTarget2::kIID)
        face = static_cast<cIHBMessageTarget2*>(this);
    else if (iid == cIHBWinProc::kIID)
        face = static_cast<cIHBWinProc*>(this);
    else if (iid == cIVQMPlayerDriveControl::kIID)
        face = static_cast<cIVQMPlayerDriveControl*>(this);
    else
        return cVQMViewInputControl::QueryInterface(iid, out);
    *out = face;
    // The reference belongs to the caller. Interfaces not listed above are left to the base class,
    // which does its own counting.
    AddRef();
    return true;
}

bool cVQMViewInputControlPlayerDrive::Init()
{
    // A second call changes nothing, so that the tick, view object and key setup below happen once
    // per Shutdown.
    if (IsInitialized())
        return true;
    cVQMViewInputControl::Init();
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        ticks->AddTickableObject(this, kTickPriority);
    if (!mpAutomataFilter)
        mpAutomataFilter = new cAutomataOccupantFilter;
    if (!mpNetworkFilter)
        mpNetworkFilter = new cTrafficNetworkFilter_PlayerDrive;
    // Has to come before ShowSituationIndicators, which does nothing while mpDispatchView is null.
    TakeCityParts();
    mpJunctionView = new VQMTrainJunctionView;
    mpJunctionView->Init();
    if (cIVQM3DRender* renderer = WL::spRenderer)
        renderer->AddViewObject(mpJunctionView, 5, 1000);
    SubscribeMessages(true);
    ShowSituationIndicators(false);
    InstallKeys();
    RegisterCommands(true);
    return true;
}

// Without a city, the dispatch view, network map and scripts become null, and their users test for
// that. Index 0 must stay the vehicle manager, because the camera follow goes through it.
void cVQMViewInputControlPlayerDrive::TakeCityParts()
{
    mpManagers[0] = WL::spVehicleManager;
    mpManagers[1] = WL::spPedestrianManager;
    mpManagers[2] = WL::spAircraftManager;
    mpManagers[3] = WL::spWatercraftManager;
    mpDriven = nullptr;
    cIVQMCity* city = WL::City();
    cIVQMDispatchManager* dispatch = city ? city->GetDispatchManager() : nullptr;
    mpDispatchView = dispatch ? dispatch->GetDispatchVehicleView() : nullptr;
    mpNetworkMap = city ? city->GetTrafficNetwork() : nullptr;
    mpSimulator = WL::spSimulator;
    mpScripts = city ? city->GetAutomataScriptSystem() : nullptr;
}

// The simulator and the network map are not dropped here, as Shutdown has already cleared them.
void cVQMViewInputControlPlayerDrive::DropCityParts()
{
    for (cJXAutoRefCount<cIVQMAutomataManager>& manager : mpManagers)
        manager = nullptr;
    mpDriven = nullptr;
    mpDispatchView = nullptr;
    mpScripts = nullptr;
}

void cVQMViewInputControlPlayerDrive::InstallKeys()
{
    cIVQMView3DWin* view = GetView();
    if (!view)
        return;
    mpOwnAccelerator = VQMLoadKeyAccelerator(cVQMAutomataScriptSystem::kDriveKeysResource);
    // The old accelerator is saved before it is replaced, so that RestoreKeys can put it back. If
    // our own failed to load, the view keeps the old one.
    mpSavedAccelerator = view->GetKeyAccelerator();
    if (mpOwnAccelerator)
        view->SetKeyAccelerator(mpOwnAccelerator);
}

void cVQMViewInputControlPlayerDrive::RestoreKeys()
{
    if (cIVQMView3DWin* view = GetView())
        view->SetKeyAccelerator(mpSavedAccelerator);
    mpSavedAccelerator = nullptr;
    mpOwnAccelerator = nullptr;
}

// The flag keeps adding and removing in balance, so repeated calls with the same value do nothing.
// Animation ticks are not in the list; for these Init adds this object to the tick manager.
void cVQMViewInputControlPlayerDrive::SubscribeMessages(bool on)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server || mbSubscribed == on)
        return;
    for (uint32 type : {kMsgViewRotatedOrZoomed, kCommandMinimize, kCommandMaximize, kCommandToggle})
        on ? server->AddNotification(this, type) : server->RemoveNotification(this, type);
    mbSubscribed = on;
}

void cVQMViewInputControlPlayerDrive::RegisterCommands(bool on)
{
    cIHBCommandServer* server = WL::spCommandServer;
    if (!server)
        return;
    if (on)
        server->RegisterCommands(sDrivingPanelCommands, kCommandCount);
    else
        server->UnregisterCommands(sDrivingPanelCommands, kCommandCount);
}

void cVQMViewInputControlPlayerDrive::ShowSituationIndicators(bool show)
{
    if (mpDispatchView)
        mpDispatchView->ShowAllIndicators(kTrackerSituationVehicle, show);
}

bool cVQMViewInputControlPlayerDrive::Shutdown()
{
    if (!IsInitialized())
        return true;
    RegisterCommands(false);
    RestoreKeys();
    cIVQMCity* city = WL::City();
    cIVQMCitySituationManager* situations = city ? city->GetCitySituationManager() : nullptr;
    // Indicators come back if the situation manager has them visible, or if there is no such
    // manager to ask.
    ShowSituationIndicators(!situations || situations->GetCSIVisible());
    // Emptied first, so that none of the steps below can reach a callback target through
    // SendCallbackMessage.
    mCallbackTargets.clear();
    // StopTracking and PauseEverything work through the managers, the dispatch view and the
    // simulator, so they have to run before those pointers are cleared further down.
    StopTracking();
    DropHovered();
    PauseEverything(false);
    HideUI();
    if (cIVQMView3DWin* view = GetView())
        view->MinimizeUI(false);
    mpSimulator = nullptr;
    mpNetworkMap = nullptr;
    PlayAudioEvent(kAudioEngine, false);
    SubscribeMessages(false);
    if (mpJunctionView)
    {
        if (cIVQM3DRender* renderer = WL::spRenderer)
            renderer->RemoveViewObject(mpJunctionView);
        // Taken out of the renderer before it is shut down, so that it is not drawn in between.
        mpJunctionView->Shutdown();
        mpJunctionView = nullptr;
    }
    mpAutomataFilter = nullptr;
    mpNetworkFilter = nullptr;
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        ticks->RemoveTickableObject(this, kTickPriority);
    DropCityParts();
    cVQMAutomataManager::ExitPlayerDriveView();
    return cVQMViewInputControl::Shutdown();
}

void cVQMViewInputControlPlayerDrive::DropHovered()
{
    mpHovered = nullptr;
    if (cIVQMView3DWin* view = GetView())
        view->ClearCursorText(kCursorTextID);
}

// Ends a drive in progress before the pause, so no automaton stays in the drive state while the
// player chooses another.
void cVQMViewInputControlPlayerDrive::EnterChoosingMode()
{
    StopTracking();
    DropHovered();
    PauseEverything(true);
}

void cVQMViewInputControlPlayerDrive::PauseEverything(bool pause)
{
    // The simulator is told only when its state differs from the wanted one; the managers below
    // are told on each call.
    if (mpSimulator && mpSimulator->IsPaused() != pause)
        pause ? mpSimulator->Pause() : mpSimulator->Resume();
    for (cJXAutoRefCount<cIVQMAutomataManager>& manager : mpManagers)
        if (manager)
            pause ? manager->Pause() : manager->Resume();
}

// The occupant's own property comes first. Failing that, aircraft get their panel, and anything
// else, an automaton without an occupant included, gets the default. The automaton must not be
// null.
uint32 cVQMViewInputControlPlayerDrive::PanelExemplarOf(cIVQMAutomaton* automaton) const
{
    cIVQMOccupant* occupant = automaton->AsOccupant();
    const cIKZPropertyHolder* properties = occupant ? occupant->AsPropertyHolder() : nullptr;
    uint32 instance = 0;
    if (properties && cKZPropertyHelp::GetPropertyValue(properties, kPropPanelExemplar, instance))
        return instance;
    return occupant && occupant->GetType() == cIVQMOccupant::kTypeAircraft ? kAircraftPanel : kDefaultPanel;
}

void cVQMViewInputControlPlayerDrive::EnterDrivingMode(cIVQMAutomaton* automaton, bool)
{
    if (!automaton)
        return;
    if (cIVQMDisasterLayer* disasters = DisasterLayer())
        disasters->EnableDisasters(false);
    // The automaton that is driven may be another than the one chosen, so everything below uses
    // this result.
    cJXAutoRefCount<cIVQMAutomaton> driving = automaton->FindDrivingAutomaton();
    if (!driving)
        return;
    // Must precede the change of mpDriven, since it detaches the automaton of the previous drive
    // through that pointer.
    StopTracking();
    DropHovered();
    cIVQMView3DWin* view = GetView();
    if (view)
    {
        view->MinimizeUI(true);
        if (cIHBWin* window = view->AsIHBWin())
            if (cIHBWin* child = window->GetChildWindowFromID(kCityViewChildHidden))
                child->HideWindow();
    }
    // The panel has to exist before EnableZoomButtons further down, which returns at once without
    // one.
    ShowUI(PanelExemplarOf(driving));
    cIVQMOccupant* occupant = driving->AsOccupant();
    if (cIVQMLYRAEvents* audio = WL::LYRA())
    {
        // The bank is loaded before the engine sound starts, and the parameters begin at zero for
        // a standing vehicle.
        audio->LoadSoundBank(occupant ? occupant->AsPropertyHolder() : nullptr, kSoundBankProperty);
        audio->StartSound(kAudioEngine);
        audio->SetParamVelocity(0.0f);
        audio->SetParamThrottle(0.0f);
        audio->SetParamWobble(0.0f);
    }
    mpDriven = driving;
    // StopTracking later looks for this state to decide whether the automaton is still in the
    // drive and has to be released from it.
    driving->PushState(tAutomataState::kTypePlayerDrive, nullptr, -1.0f, false, 0, 0, nullptr);
    if (mpManagers[0])
        mpManagers[0]->SetCameraFollow(driving);
    ReadDriveParams(driving);
    // Follows ReadDriveParams, because the zoom set there bears on whether the view can still zoom
    // in or out.
    mPanel.EnableZoomButtons(view);
    mbToggle4 = true;
    mbToggle10 = false;
    if (mpDispatchView && occupant)
        mIndicatorHandle = mpDispatchView->TrackOccupant(occupant, kTrackerDriven, 0, nullptr);
    // From here on the automaton's events arrive in HandleAutomatonCallback, until StopTracking
    // removes the callback.
    driving->AddCallback(this);
    // Clears what a wreck in an earlier drive may have left running.
    mEndTimer.Stop();
    mEndTimer.Reset();
    // Lifts the pause that EnterChoosingMode set.
    PauseEverything(false);
}

// Takes speed and zoom from the automaton's group or its parents; if none has drive parameters,
// the defaults are used as they are.
void cVQMViewInputControlPlayerDrive::ReadDriveParams(cIVQMAutomaton* automaton)
{
    float maxSpeed = kDefaultMaxSpeed;
    int32 minZoom = kDefaultMinZoom;
    int32 startingZoom = kDefaultStartingZoom;
    if (const tAutomataPlayerDriveParams* params = DriveParamsOf(automaton->GetAutomataGroup()))
    {
        maxSpeed = params->mMaxSpeed;
        // The zooms in the parameters count one higher than the view's: an mMinZoom of 3 becomes
        // 2.
        minZoom = params->mMinZoom - 1;
        startingZoom = params->mStartingZoom - 1;
    }
    mfSpeedGaugeMax = maxSpeed;
    if (cIVQMView3DWin* view = GetView())
    {
        // The view lowers the maximum itself at the lowest texture quality.
        view->SetZoomLimits(minZoom, kMaxZoom);
        // Set after the limits, so that the starting zoom is judged by the new range and not by
        // the previous one.
        view->SetZoom(startingZoom);
    }
}

void cVQMViewInputControlPlayerDrive::StopTracking()
{
    if (!mpDriven)
        return;
    // The member is cleared first, so a nested call during the teardown returns at once. The local
    // reference keeps the automaton alive until the end of this method.
    cJXAutoRefCount<cIVQMAutomaton> driven = std::exchange(mpDriven, nullptr);
    // Detached before PopState or Remove below, so that the events they cause do not come back
    // here.
    driven->RemoveCallback(this);
    if (mpDispatchView)
        mpDispatchView->UntrackOccupant(std::exchange(mIndicatorHandle, 0), false);
    if (mpManagers[0])
        mpManagers[0]->SetCameraFollow(nullptr);
    // Gives back the full zoom range that ReadDriveParams narrowed.
    if (cIVQMView3DWin* view = GetView())
        view->SetZoomLimits(0, kMaxZoom);
    cIVQMOccupant* occupant = driven->AsOccupant();
    if (cIVQMLYRAEvents* audio = WL::LYRA())
    {
        // The sound ends before its bank is unloaded.
        audio->EndSound(kAudioEngine);
        audio->UnloadSoundBank(occupant ? occupant->AsPropertyHolder() : nullptr, kSoundBankProperty);
    }
    // If the automaton is already in another behaviour, there is no drive state on top to take
    // off, and it is left as it is.
    if (driven->GetBehavior() != tAutomataState::kTypePlayerDrive)
        return;
    // A wreck or a member of the kept group returns to the state it had before the drive; any
    // other automaton is removed.
    if (driven->CheckAutomataFlag(kAutomatonWrecked) ||
        (occupant && occupant->IsOccupantGroup(kGroupKeptAfterDrive)))
        driven->PopState();
    else
        driven->Remove(false);
}

void cVQMViewInputControlPlayerDrive::ShowUI(uint32 exemplarInstance)
{
    // Passing this as the window procedure is what brings the panels' clicks to DoWinProcMessage.
    mPanel.Show(exemplarInstance, GetView(), this);
}

void cVQMViewInputControlPlayerDrive::HideUI()
{
    mPanel.Hide(GetView());
}

bool cVQMViewInputControlPlayerDrive::IsDriveAutoValid() const
{
    return mpDriven && !mpDriven->CheckAutomataFlag(kAutomatonWrecked) &&
           !mpDriven->CheckAutomataFlag(kAutomatonRemoving);
}

void cVQMViewInputControlPlayerDrive::EndInput()
{
    // Sent while mpDriven is still set, so that targets can ask about the drive that is ending.
    SendCallbackMessage(kCallbackEnded, 0);
    if (mpDriven && mpDriven->GetDisabled())
        mpDriven->Remove(false);
    StopTracking();
    DropHovered();
    // Counterpart of the switch-off in EnterDrivingMode.
    if (cIVQMDisasterLayer* disasters = DisasterLayer())
        disasters->EnableDisasters(true);
    cVQMViewInputControl::EndInput();
}

// Null and repeated targets are ignored, so one target hears an event once. The list lasts until
// Shutdown clears it.
void cVQMViewInputControlPlayerDrive::AddCallbackTarget(cIHBMessageTarget2* target)
{
    if (!target ||
        std::find(mCallbackTargets.begin(), mCallbackTargets.end(), target) != mCallbackTargets.end())
        return;
    mCallbackTargets.emplace_back(target);
}

void cVQMViewInputControlPlayerDrive::SendCallbackMessage(eCallbackEvent event, uint32 value)
{
    if (mCallbackTargets.empty())
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kMsgCallback);
    // The pointer travels as void, so a receiver has to cast it back to exactly
    // cIVQMViewInputControl.
    message->SetVoid1(static_cast<cIVQMViewInputControl*>(this));
    message->SetData2(event);
    message->SetData3(value);
    // A target may end the drive and so empty the list while it hears.
    const std::vector<cJXAutoRefCount<cIHBMessageTarget2>> targets = mCallbackTargets;
    for (const cJXAutoRefCount<cIHBMessageTarget2>& target : targets)
        target->DoMessage(message);
}

// Answers true in all cases, for null and for types it does not handle as well.
bool cVQMViewInputControlPlayerDrive::DoMessage(cIHBMessage2* message)
{
    if (!message)
        return true;
    switch (const uint32 type = message->GetType())
    {
    case kMsgAnimationTick:
        Update();
        break;
    case kMsgViewRotatedOrZoomed:
        mPanel.EnableZoomButtons(GetView());
        break;
    case kCommandMinimize:
    case kCommandMaximize:
    case kCommandToggle:
        RunPanelCommand(type);
        break;
    case cIVQMAutomaton::kMsgCallback:
        HandleAutomatonCallback(message);
        break;
    default:
        break;
    }
    return true;
}

void cVQMViewInputControlPlayerDrive::RunPanelCommand(uint32 command)
{
    // Commands may arrive at any time while subscribed, also with no panel open.
    if (!mPanel.IsShown())
        return;
    if (command == kCommandMinimize)
        mPanel.Minimize();
    else if (command == kCommandMaximize)
        mPanel.Maximize();
    else
        mPanel.Toggle();
}

void cVQMViewInputControlPlayerDrive::HandleAutomatonCallback(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (!message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()) || !standard)
        return;
    // Relies on the sender having stored the pointer as a cIVQMAutomaton.
    auto* automaton = static_cast<cIVQMAutomaton*>(standard->GetVoid1());
    const uint64 event = standard->GetData2();
    // Leaving one drive state is not enough: the engine falls silent only when no other drive
    // state is left on the automaton.
    if (event == kAutomatonStateLeft && standard->GetData3() == tAutomataState::kTypePlayerDrive &&
        automaton && !automaton->FindState(tAutomataState::kTypePlayerDrive))
        PlayAudioEvent(kAudioEngine, false);
    else if (event == kAutomatonWreckedEvent)
    {
        PlayAudioEvent(kAudioEngine, false);
        // The indicator stays in place and is merely marked as wrecked; StopTracking takes it
        // away.
        if (mpDispatchView && mIndicatorHandle)
            mpDispatchView->SetIndicatorFlags(mIndicatorHandle, kIndicatorFlagWrecked, true);
        // Reset before starting, so the time counts from this wreck.
        mEndTimer.Reset();
        mEndTimer.Start();
    }
    else if (event == kAutomatonEnded && automaton && automaton == static_cast<cIVQMAutomaton*>(mpDriven))
    {
        // Clears mpDriven first, so EndInput skips its check for a disabled automaton and its own
        // StopTracking returns at once.
        StopTracking();
        EndInput();
    }
}

void cVQMViewInputControlPlayerDrive::PlayAudioEvent(uint32 event, bool start)
{
    if (cIVQMLYRAEvents* audio = WL::LYRA())
        start ? audio->StartSound(event) : audio->EndSound(event);
}

// Answers false for whatever is not a click on one of the four buttons below.
bool cVQMViewInputControlPlayerDrive::DoWinProcMessage(cIHBWin*, cHBMessage& message)
{
    if (message.mType != cHBMessage::Command || message.mData1 != cHBMessage::kStandardNotification)
        return false;
    uint32 command = 0;
    // Some control IDs, such as 0xE9920494, have the top bit set, so the value is compared as an
    // unsigned 32-bit number.
    switch (uint32(message.mData2))
    {
    case cVQMPlayerDrivePanel::kZoomInButton:
        command = kViewCommandZoomIn;
        break;
    case cVQMPlayerDrivePanel::kZoomOutButton:
        command = kViewCommandZoomOut;
        break;
    case cVQMPlayerDrivePanel::kMinimizeButton:
        command = kCommandMinimize;
        break;
    case cVQMPlayerDrivePanel::kMaximizeButton:
        command = kCommandMaximize;
        break;
    default:
        return false;
    }
    // The panel is not touched directly: minimise and maximise come back through DoMessage, so a
    // click and a typed command take the same path. The click counts as handled even without a
    // server.
    if (cIHBCommandServer* server = WL::spCommandServer)
        server->ExecuteCommand(command, nullptr, nullptr);
    return true;
}
