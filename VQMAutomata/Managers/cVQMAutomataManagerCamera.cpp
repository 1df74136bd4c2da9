/*
 * Runs the parts of the automata manager that are shared through static members: the camera that
 * follows an automaton, the player drive tool, the path and debug views, and the cheats that
 * switch some of them. StaticInit and StaticShutdown count manager instances, so the shared state
 * is set up with the first and torn down with the last. A cheat arrives in DoMessage, which passes
 * it on to the matching show, hide or enter method. The static object pointers hold references, so
 * each setter pairs with a method that clears the pointer and releases it. Following starts in
 * SetCameraFollow, which resets the motion state that UpdateCameraFollow then carries from one
 * frame to the next.
 */
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMDispatchManager.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Dispatch/cIVQMDispatchVehicleView.h"
#include "VQM000App/Overlays/cIVQMPathInfoView.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cIVQMCameraControl.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"
#include "VQMAutomata/Managers/cIVQMAutomataDebugView.h"
#include "VQMAutomata/Managers/cIVQMCitySituationManager.h"
#include "VQMAutomata/Managers/cIVQMPlayerDriveControl.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMLib/Commands/cIVQMViewInputControl.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <strings.h>
#include <utility>

namespace
{
constexpr uint32 kCheatDrawPaths = 0xF13CEAA1;
constexpr uint32 kCheatHidePaths = 0xF33CECA7;
constexpr uint32 kCheatPlayerDrive = 0x0B70C96D;
constexpr uint32 kCheatNoCSI = 0x6BB354C7;
constexpr uint32 kCheatCasper = 0xCC478B79;

struct AutomataCheat
{
    uint32 id;
    const char* text;
};
// StaticInit and StaticShutdown both walk this table, so an entry added here is registered and
// unregistered without further code. It still needs its own case in DoMessage, or the cheat falls
// through to the default and is reported as not handled.
constexpr AutomataCheat kAutomataCheats[] = {{kCheatDrawPaths, "DrawPaths"},
                                             {kCheatHidePaths, "HidePaths"},
                                             {kCheatPlayerDrive, "hucyoezh"},
                                             {kCheatNoCSI, "NoCSI"},
                                             {kCheatCasper, "Casper"}};

// The path view draws over the scene, after most view objects.
constexpr int kPathViewStage = 5;
constexpr unsigned kPathViewPriority = 1000;

// IsDrivingMode recognises the drive tool by this ID alone, so a tool built by the maker must
// return it from GetID.
constexpr uint32 kPlayerDriveControlID = 0x2B709676;
constexpr int kReplaceAllTools = 2;

// Camera follow.
constexpr float kNoseFraction[] = {1.0f / 12, 1.0f / 12, 1.0f / 12, 0.1f, 0.125f, 1.0f / 6};
constexpr float kFollowTurnThreshold = 0.25f;
constexpr float kTargetPull = 0.825f;
constexpr float kVelocityBlendPerSecond = 2.5f;
constexpr float kFollowStartMs = 100.0f;
constexpr int kAutoZoomBelow = 2;
constexpr int kFollowZoom = 4;
// These are bits because one vertical and one horizontal side can hold at once: up and left
// together give 9.
constexpr uint32 kOffsetUp = 1;
constexpr uint32 kOffsetRight = 2;
constexpr uint32 kOffsetDown = 4;
constexpr uint32 kOffsetLeft = 8;

cIVQMCameraControl* CityCameraControl()
{
    cIVQM3DRender* renderer = WL::spRenderer;
    return renderer ? renderer->GetCameraControl() : nullptr;
}

cQ3DVector3 AutomatonPosition(cIVQMAutomaton* automaton)
{
    // The position is written through a pointer to its first component, so x, y and z must lie one
    // after another in the vector.
    cQ3DVector3 position;
    automaton->GetPosition(&position.x);
    return position;
}

// The ground under a point: the terrain or the water above it, else the
// sea.
bool GroundUnder(const cQ3DVector3& point, float& height)
{
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    if (!terrain)
        return false;
    // Out of bounds the height is still set, to sea level, and only the result tells the caller
    // there is no terrain here. Without a terrain map the height is left as it was, so the caller
    // has to give it a starting value.
    if (!terrain->LocationIsInBounds(point.x, point.z))
    {
        height = terrain->GetSeaLevel();
        return false;
    }
    height = std::max(terrain->GetAltitude(point.x, point.z), terrain->GetWaterLevel(point.x, point.z));
    return true;
}

// The point is taken by value because the projection overwrites it in place; the caller's world
// position stays usable.
cQ3DVector3 Projected(const cIVQMViewUtilities& view, cQ3DVector3 point, bool toViewport)
{
    toViewport ? view.ProjectPointToViewportCoordinates(&point.x)
               : view.ProjectPointToViewCoordinates(&point.x);
    return point;
}

// Which sides the camera target leads on: a clear heading picks a side, a
// nearly perpendicular one keeps the last.
uint32 FollowOffsets(float sx, float sy, uint32 last)
{
    // Both axes are judged separately. With sx 0.1, sy -0.99 and last 9 (up and left), the weak
    // sideways part keeps left and the strong vertical part sets up, giving 9 again. Without the
    // kept bits the target would jump between sides while the heading hovers around an axis.
    uint32 offsets = 0;
    if (sx > kFollowTurnThreshold)
        offsets |= kOffsetLeft;
    else if (sx < -kFollowTurnThreshold)
        offsets |= kOffsetRight;
    else
        offsets |= last & (kOffsetLeft | kOffsetRight);
    if (sy < -kFollowTurnThreshold)
        offsets |= kOffsetUp;
    else if (sy > kFollowTurnThreshold)
        offsets |= kOffsetDown;
    else
        offsets |= last & (kOffsetUp | kOffsetDown);
    return offsets;
}
} // namespace

// Holds a reference while set. StopFollowing gives it back, and the removal code calls that for
// every automaton it drops from the list, so the camera does not keep a removed one.
cIVQMAutomaton* cVQMAutomataManager::spCamFollow = nullptr;
cQ3DVector3 cVQMAutomataManager::sCamVelocity;
cQ3DVector3 cVQMAutomataManager::sCamFollowLastPosition;
// Holds the offset bits from FollowOffsets, not an angle; 0 means no side has been picked yet.
uint32 cVQMAutomataManager::sCamFollowLastRotation = 0;
bool cVQMAutomataManager::sbCameraChanging = false;
cIVQMViewInputControl* cVQMAutomataManager::spPlayerDriveView = nullptr;
cVQMAutomataManager::tPlayerDriveControlMaker cVQMAutomataManager::sPlayerDriveControlMaker = nullptr;
cIVQMAutomaton* cVQMAutomataManager::spPlayerDriven = nullptr;
// Set only when the tool offers no cIVQMPlayerDriveControl; otherwise the target is registered
// with the control and this stays null.
cIHBMessageTarget2* cVQMAutomataManager::spPlayerDriveTarget = nullptr;
cIVQMPathInfoView* cVQMAutomataManager::spRoadPathView = nullptr;
cIVQMAutomataDebugView* cVQMAutomataManager::spDebugView = nullptr;
cVQMAutomataManager::tPathInfoViewMaker cVQMAutomataManager::sPathInfoViewMaker = nullptr;

bool cVQMAutomataManager::StaticInit()
{
    // Later instances only raise the count; registering the cheats and reading the tuning
    // parameters happen once.
    if (snStaticInstanceCount++ != 0)
        return true;
    cIVQMApp* app = WL::spVQM;
    if (cIHBCheatCodeManager* cheats = WL::spCCM; cheats && app && app->GetDebugFunctionalityEnabled())
        for (const AutomataCheat& cheat : kAutomataCheats)
            cheats->RegisterCheatCode(cheat.id, cJXString(cheat.text));
    ReadTuningParameters();
    return true;
}

void cVQMAutomataManager::SetDebugView(cIVQMAutomataDebugView* view)
{
    // The new view gains its reference before the old one loses its own, so setting the same view
    // again cannot destroy it in between.
    if (view)
        view->AddRef();
    if (spDebugView)
        spDebugView->Release();
    spDebugView = view;
}

void cVQMAutomataManager::HideSituationIndicators()
{
    cIVQMDispatchManager* dispatch = WL::spDispatchManager;
    if (cIVQMDispatchVehicleView* view = dispatch ? dispatch->GetDispatchVehicleView() : nullptr)
        view->ShowAllIndicators(cIVQMDispatchVehicleView::kTrackerSituationVehicle, false);
}

bool cVQMAutomataManager::StaticShutdown()
{
    // The zero test keeps an unmatched shutdown from wrapping the count; otherwise only the call
    // that brings it to zero goes on.
    if (snStaticInstanceCount == 0 || --snStaticInstanceCount != 0)
        return true;
    StopFollowing(spCamFollow);
    ExitPlayerDriveView();
    HidePathInfoView();
    // The view is shut down while the reference is still held, since SetDebugView(nullptr) may
    // release the last one.
    if (spDebugView)
        spDebugView->Shutdown();
    SetDebugView(nullptr);
    if (cIHBCheatCodeManager* cheats = WL::spCCM)
        for (const AutomataCheat& cheat : kAutomataCheats)
            cheats->UnregisterCheatCode(cheat.id);
    return true;
}

bool cVQMAutomataManager::DoMessage(cHBMessage& message)
{
    if (message.mType != cIHBCheatCodeManager::kCheatCodeEnteredMessage)
        return false;
    const auto* typed = reinterpret_cast<const cIHBString*>(message.mData2);
    // The argument below points into this object, so it has to live until the switch is done.
    const cJXCmdLine words(typed ? cJXString(*typed).ToChar() : "");
    const char* argument = words.argc() >= 2 ? words.argv(1) : nullptr;
    switch (uint32(message.mData1))
    {
    case kCheatDrawPaths:
        // "DrawPaths 3" filters on 3 and plain "DrawPaths" shows all lanes. Text that is no number
        // parses as 0 and is passed on as filter 0.
        ShowPathInfoView(argument ? int32(std::strtol(argument, nullptr, 10)) : cIVQMPathInfoView::kAllLanes);
        return true;
    case kCheatHidePaths:
        HidePathInfoView();
        return true;
    case kCheatPlayerDrive:
        // Only the word "reset", in any case, resets the tutorials. Anything else enters the drive
        // view without an automaton, which puts the control into choosing mode.
        if (argument && strcasecmp(argument, "reset") == 0)
        {
            if (cIVQMCitySituationManager* situations =
                    WL::City() ? WL::City()->GetCitySituationManager() : nullptr)
                situations->ResetTutorials();
        }
        else
            EnterPlayerDriveView(nullptr, nullptr);
        return true;
    case kCheatNoCSI:
        HideSituationIndicators();
        return true;
    case kCheatCasper:
        // Only "off" turns the ghost models off; no argument or any other word turns them on.
        cVQMAutomaton::sbGhostModelsEnabled = !(argument && strcasecmp(argument, "off") == 0);
        return true;
    default:
        return false;
    }
}

void cVQMAutomataManager::ShowPathInfoView(int32 laneFilter)
{
    // The view is made on first use and kept, so a repeated call only changes the lane filter.
    if (!spRoadPathView)
    {
        if (!sPathInfoViewMaker || !(spRoadPathView = sPathInfoViewMaker()))
            return;
        spRoadPathView->Init();
        if (cIVQM3DRender* renderer = WL::spRenderer)
            renderer->AddViewObject(spRoadPathView, kPathViewStage, kPathViewPriority);
    }
    spRoadPathView->SetLaneFilter(laneFilter);
}

void cVQMAutomataManager::HidePathInfoView()
{
    if (!spRoadPathView)
        return;
    // The renderer lets go of the view before it is shut down, so it is not left with a view that
    // can no longer draw. The pointer is cleared before the last release.
    if (cIVQM3DRender* renderer = WL::spRenderer)
        renderer->RemoveViewObject(spRoadPathView);
    spRoadPathView->Shutdown();
    std::exchange(spRoadPathView, nullptr)->Release();
}

bool cVQMAutomataManager::IsDrivingMode()
{
    // This asks which tool is current now, so it can be false while spPlayerDriveView is still
    // set, for instance after another tool has taken over.
    cIVQMView3DWin* view = WL::spView3D;
    cIVQMViewInputControl* tool = view ? view->GetCurrentViewInputControl() : nullptr;
    return tool && tool->GetID() == kPlayerDriveControlID;
}

void cVQMAutomataManager::EnterPlayerDriveView(cIVQMAutomaton* automaton, cIHBMessageTarget2* target)
{
    // A second call while a drive view exists does nothing, and its automaton and target are
    // ignored. ExitPlayerDriveView has to run first.
    if (spPlayerDriveView || !sPlayerDriveControlMaker)
        return;
    spPlayerDriveView = sPlayerDriveControlMaker();
    if (!spPlayerDriveView)
        return;
    cJXAutoRefCount<cIVQMPlayerDriveControl> control;
    // The result is read from the pointer: control stays null when the tool does not offer the
    // interface, and the steps below branch on that.
    spPlayerDriveView->QueryInterface(cIVQMPlayerDriveControl::kIID, control.AsPPVoidParam());
    // A tool that is no drive control cannot tell the target itself.
    if (target && !control)
    {
        target->AddRef();
        spPlayerDriveTarget = target;
    }
    if (cIVQMView3DWin* view = WL::spView3D)
        view->SetCurrentViewInputControl(spPlayerDriveView, kReplaceAllTools);
    if (automaton)
    {
        // The priority is raised before SetMaxCount, because lowering the limit makes
        // ShrinkToMaxCount remove automata and it spares those with kPriorityAlways. In the other
        // order the driven one could be sent away.
        automaton->SetPriority(kPriorityAlways);
        automaton->AddRef();
        spPlayerDriven = automaton;
        if (cIVQMAutomataManager* vehicles = WL::spVehicleManager)
            vehicles->SetMaxCount(int32(sTuningParams.mPlayerDriveVehicleLimit));
    }
    if (!control)
        return;
    if (automaton)
        control->EnterDrivingMode(automaton, false);
    else
        control->EnterChoosingMode();
    if (target)
        control->AddCallbackTarget(target);
}

void cVQMAutomataManager::ExitPlayerDriveView()
{
    if (!spPlayerDriveView)
        return;
    if (cIVQMAutomataManager* vehicles = WL::spVehicleManager)
        vehicles->SetMaxCount(int32(sTuningParams.mMaxVehicles));
    // The pointers are cleared before their objects are released, so a call that comes back in
    // here during a release finds no drive view and returns at once.
    std::exchange(spPlayerDriveView, nullptr)->Release();
    if (cIVQMAutomaton* driven = std::exchange(spPlayerDriven, nullptr))
        driven->Release();
    // Only a target stored by EnterPlayerDriveView is told here. It keeps its reference until the
    // message has been delivered.
    if (cIHBMessageTarget2* target = std::exchange(spPlayerDriveTarget, nullptr))
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(kMsgPlayerDriveCallback);
        message->SetData2(kPlayerDriveInputEnded);
        target->DoMessage(message);
        target->Release();
    }
}

cIVQMAutomaton* cVQMAutomataManager::GetPlayerDrivenAutomaton()
{
    // The caller gets no reference of its own; the pointer holds only until ExitPlayerDriveView.
    return spPlayerDriven;
}

bool cVQMAutomataManager::DrivesCreatableAutomaton()
{
    const cVQMAutomaton* driven = AsAutomatonBase(spPlayerDriven);
    return driven && IsDrivingMode() && CanCreateGroup(driven->GetAutomataGroupID());
}

void cVQMAutomataManager::StopFollowing(cIVQMAutomaton* automaton)
{
    // Any automaton may be passed, null included; only the followed one has an effect, so removal
    // code can call this without checking.
    if (!automaton || automaton != spCamFollow)
        return;
    spCamFollow = nullptr;
    automaton->Release();
}

bool cVQMAutomataManager::SetCameraFollow(cIVQMAutomaton* automaton)
{
    if (automaton == spCamFollow)
        return true;
    StopFollowing(spCamFollow);
    if (!automaton)
        return true;
    automaton->AddRef();
    spCamFollow = automaton;
    cIVQMCameraControl* camera = CityCameraControl();
    if (!camera)
        return true;
    sbCameraChanging = true;
    cIVQMRenderProperties* properties = WL::spRenderProperties;
    // Zoom 0, 1 or 2 is raised to 4; closer levels stay as they are. The renderer needs no test
    // here because the camera was obtained through it.
    if (properties && properties->BoolValue(cIVQMRenderProperties::kDoAutoZoomAndRotationChanges) &&
        camera->GetZoom() <= kAutoZoomBelow)
        WL::spRenderer->SetZoom(kFollowZoom);
    const cQ3DVector3 position = AutomatonPosition(automaton);
    camera->SetViewTargetPosition(position);
    // Speed, last position and sides start afresh, or the first update would take the distance
    // from the previously followed automaton as movement.
    sCamVelocity = {};
    sCamFollowLastPosition = position;
    sCamFollowLastRotation = 0;
    // This first step has no movement, only pull. With 100 ms the blend is 0.25, so the speed
    // becomes 0.25 * 0.825, about 0.21 of the gap per second.
    UpdateCameraFollow(kFollowStartMs);
    // UpdateCameraFollow clears the flag itself, but not when it returns early, so it is cleared
    // here as well.
    sbCameraChanging = false;
    return true;
}

bool cVQMAutomataManager::IsCameraFollowUpdating()
{
    return sbCameraChanging;
}

// The camera target leads the followed automaton by a share of the
// viewport on the side it heads to, and eases towards it.
void cVQMAutomataManager::UpdateCameraFollow(float milliseconds)
{
    cIVQMCameraControl* camera = CityCameraControl();
    cIVQMViewUtilities* view = WL::spViewUtilities;
    // A frame of no time has no velocity to take.
    if (!spCamFollow || spCamFollow->CheckAutomataFlag(cVQMAutomaton::kFlagDisabled) || !camera || !view ||
        !(milliseconds > 0.0f))
        return;
    sbCameraChanging = true;
    const cQ3DVector3 position = AutomatonPosition(spCamFollow);
    const cQ3DVector3 moved = position - sCamFollowLastPosition;
    cQ3DVector3 heading;
    spCamFollow->GetOrientation(&heading.x);
    cQ3DVector3 ground = position;
    const bool onTerrain = GroundUnder(position, ground.y);

    // This is the current point minus the point ahead, so it runs against the heading on screen: a
    // positive x means heading left. A heading towards larger view y selects up, which lowers the
    // viewport y further down.
    const cQ3DVector3 back = Projected(*view, position, false) - Projected(*view, position + heading, false);
    const float backLength = std::sqrt(back.x * back.x + back.y * back.y);
    // A heading that projects to no length gives 0 for both, which avoids a division by zero and
    // keeps the last sides.
    const float sx = backLength > 0.0f ? back.x / backLength : 0.0f;
    const float sy = backLength > 0.0f ? back.y / backLength : 0.0f;
    const uint32 offsets = FollowOffsets(sx, sy, sCamFollowLastRotation);
    const float seconds = milliseconds / 1000.0f;

    int width = 0;
    int height = 0;
    camera->GetViewportSize(width, height);
    // The zoom is clamped to the table's six entries. At zoom 4 the share is 0.125, so a viewport
    // of 1024 by 768 leads by 128 and 96.
    const float fraction = kNoseFraction[std::clamp(camera->GetZoom(), 0, int(std::size(kNoseFraction)) - 1)];
    const float noseX = std::round(float(width) * fraction);
    const float noseY = std::round(float(height) * fraction);
    cQ3DVector3 target = Projected(*view, position, true);
    const float rise = target.y - Projected(*view, ground, true).y;
    if (offsets & kOffsetLeft)
        target.x -= noseX;
    else if (offsets & kOffsetRight)
        target.x += noseX;
    if (offsets & kOffsetUp)
    {
        // When leading upwards, the on-screen height above ground is taken back, up to twice the
        // lead. With a lead of 96, a rise of 30 leaves 66 upwards, while a rise of 300 is capped
        // at 192 and ends 96 downwards.
        target.y -= noseY;
        if (onTerrain)
            target.y += std::min(2.0f * noseY, std::round(std::fabs(rise)));
    }
    else if (offsets & kOffsetDown)
        target.y += noseY;
    // From here on target is a world position again, comparable with the camera's own target.
    view->UnProjectPointFromViewportCoordinatesToWorldCoordinates(&target.x);
    sCamFollowLastRotation = offsets & (kOffsetLeft | kOffsetRight | kOffsetUp | kOffsetDown);

    cQ3DVector3 current;
    camera->GetViewTargetPosition(current);
    // The wanted speed is the automaton's own plus a pull on the remaining gap. Moving 2 units in
    // 50 ms gives 40 per second, and a gap of 10 adds 8.25.
    const cQ3DVector3 wanted = moved * (1.0f / seconds) + (target - current) * kTargetPull;
    // A 50 ms frame takes over 0.125 of the wanted speed. From 400 ms on the clamp holds it at 1,
    // so a long frame cannot overshoot the blend.
    const float blend = std::clamp(kVelocityBlendPerSecond * seconds, 0.0f, 1.0f);
    sCamVelocity = sCamVelocity * (1.0f - blend) + wanted * blend;
    sCamFollowLastPosition = position;
    camera->SetViewTargetPosition(current + sCamVelocity * seconds);
    camera->SetViewTargetVelocity(sCamVelocity);
    sbCameraChanging = false;
}
