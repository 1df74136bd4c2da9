/*
 * Registers the view's commands and cheats and carries out the commands as they arrive.
 * ProcessCommand offers a command to the tools, the scroller, the view and the game in that order,
 * and stops at the first that answers true. That answer means the command is recognised, not that
 * it had an effect: a missing renderer, simulator or application makes many commands do nothing.
 * One that nobody takes is marked as not run in the output parameters. Small tables map command
 * IDs to a zoom, a speed or a button, and the remaining commands are cases in two switches.
 */
#include "VQM000App/CityView/Commands/cVQMViewCommands.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Halberd/cJXAutoMsg2Notification.h"
#include "VQM000App/CityView/CityLink/cVQMViewCityLink.h"
#include "VQM000App/CityView/CursorTexts/cVQMViewCursorTexts.h"
#include "VQM000App/CityView/Panel/cVQMViewPanel.h"
#include "VQM000App/CityView/Scroller/cVQMViewScroller.h"
#include "VQM000App/CityView/Status/cVQMViewStatus.h"
#include "VQM000App/CityView/Window/VQMChildWindow.h"
#include "VQM000App/CityView/Window/VQMFindRow.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/CityView/Window/cIVQMViewHost.h"

#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/Tools/WindowsShims.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQMAudio/cVQMAudioPreferencesWinProc.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMUI/Dialogs/VQMRunModalDialog.h"
#include "VQMUI/Screens/cVQMGamePreferencesWinProc.h"
#include "VQMUI/Screens/cVQMVideoPreferencesWinProc.h"
#include "VQMUI/Snapshots/cVQMWinSnapshotAlbum.h"
#include "VQMUI/Snapshots/cVQMWinSnapshotTaker.h"

#include <iterator>

namespace
{
// The view's commands; the descriptions are empty.
cIHBCommandServer::cHBCommandInfo sView3DCommands[] = {
    {0x6a935c34, "ToggleGodPanel", ""},
    {0x6a935ca4, "ToggleMayorPanel", ""},
    {0x6a935ca8, "ToggleMyZellPanel", ""},
    {0x6a935cab, "ToggleOptionsPanel", ""},
    {0x6a935cad, "SimSpeedPause", ""},
    {0x6a935cb0, "SimSpeedSlow", ""},
    {0x6a935cb2, "SimSpeedMedium", ""},
    {0x6a935cb5, "SimSpeedFast", ""},
    {0x6a935cb7, "ZoomIn", ""},
    {0x6a935cba, "ZoomOut", ""},
    {0x6a935cbd, "Zoom0", ""},
    {0x6a935cbf, "Zoom1", ""},
    {0x6a935cc2, "Zoom2", ""},
    {0x6a935cc4, "Zoom3", ""},
    {0x6a935cc7, "Zoom4", ""},
    {0x2bcbd5f1, "Zoom5", ""},
    {0x6a935cc9, "RotateCW", ""},
    {0x6a935ccc, "RotateCCW", ""},
    {0x6a935cd5, "RotateLotCW", ""},
    {0x6a935cd1, "RotateLotCCW", ""},
    {0x6a935cd8, "ScrollLeft", ""},
    {0x2a9484da, "ScrollLeftOnce", ""},
    {0x2a948275, "ScrollLeftStop", ""},
    {0x6a935cdd, "ScrollUp", ""},
    {0x2a9484f2, "ScrollUpOnce", ""},
    {0x2a948272, "ScrollUpStop", ""},
    {0x6a935ce0, "ScrollRight", ""},
    {0x2a9484ff, "ScrollRightOnce", ""},
    {0x2a94826e, "ScrollRightStop", ""},
    {0x6a935ce2, "ScrollDown", ""},
    {0x2a94850b, "ScrollDownOnce", ""},
    {0x2a94826b, "ScrollDownStop", ""},
    {0x6a935ce5, "CenterOnCursor", ""},
    {0x6a935ce8, "ToggleGridVisibility", ""},
    {0x6a935cf1, "Cancel", ""},
    {0x6a935cf3, "QueryTool", ""},
    {0x6a935cf4, "TrafficQueryTool", ""},
    {0x6a935cf7, "ZoneLowResidentialTool", ""},
    {0x6a935d0b, "ZoneMediumResidentialTool", ""},
    {0x6a935d0e, "ZoneHighResidentialTool", ""},
    {0x6a935d11, "ZoneLowCommercialTool", ""},
    {0x6a935d17, "ZoneMediumCommercialTool", ""},
    {0x6a935d1a, "ZoneHighCommercialTool", ""},
    {0x6a935d1d, "ZoneAgriculturalTool", ""},
    {0x6a935d25, "ZoneMediumIndustrialTool", ""},
    {0x6a935d2b, "ZoneHighIndustrialTool", ""},
    {0x6a935d28, "ZoneLandfillTool", ""},
    {0x6a935d2e, "DeZoneTool", ""},
    {0x6a935d36, "DemolishTool", ""},
    {0x6a935d39, "DispatchFireTool", ""},
    {0xca935dbd, "DispatchPoliceTool", ""},
    {0x6a935dc0, "RoadTool", ""},
    {0x6a935dc2, "StreetTool", ""},
    {0x6a935dc5, "HighwayTool", ""},
    {0x6b730f78, "AvenueTool", ""},
    {0x6a935dc9, "PlaceBusStopTool", ""},
    {0x6a935dda, "RailTool", ""},
    {0x2b79e72b, "LightRailTool", ""},
    {0x6a935ddd, "PlacePassengerDepotTool", ""},
    {0x6a935ddf, "PlaceFreightDepotTool", ""},
    {0x2bfe11c9, "PlaceLightRailStationTool", ""},
    {0x6a935de3, "SubwayTool", ""},
    {0x6a935de6, "PlaceSubwayStationTool", ""},
    {0x6a935deb, "PowerLinesTool", ""},
    {0x6a935dee, "PipesTool", ""},
    {0x6a935df1, "PlaceSmallPoliceStationTool", ""},
    {0x6a935df4, "PlaceLargePoliceStationTool", ""},
    {0x2bfe0bea, "PlacePoliceKioskTool", ""},
    {0x6a935df7, "PlaceJailTool", ""},
    {0x6a935dfa, "PlaceSmallFireStationTool", ""},
    {0x6a935dfd, "PlaceLargeFireStationTool", ""},
    {0x6a935e0a, "PlaceClinicTool", ""},
    {0x6a935e0d, "PlaceHospitalTool", ""},
    {0x6a935e14, "PlaceElementarySchoolTool", ""},
    {0x6a935e11, "PlaceHighSchoolTool", ""},
    {0x6a935e17, "PlaceCollegeTool", ""},
    {0x2bfe1095, "PlaceFerryTerminalTool", ""},
    {0xec3e82f8, "PlaceLotTool", ""},
    {0x6a935e1e, "EnableDayOnly", ""},
    {0x6a935e21, "EnableNightOnly", ""},
    {0x6a935e27, "EnableDayAndNight", ""},
    {0x6a935e2a, "OpenPlayOptionsDialog", ""},
    {0x6a935e2d, "OpenGraphicOptionsDialog", ""},
    {0x6a935e34, "OpenAudioOptionsDialog", ""},
    {0x6a935e45, "OpenPhotoAlbumDialog", ""},
    {0x6a935e4b, "OpenSnapshotDialog", ""},
    {0x6a935e36, "SaveCity", ""},
    {0x6a935e37, "SaveCityQuick", ""},
    {0x6a935e39, "QuitCity", ""},
    {0x6a935e3c, "QuitGame", ""},
    {0x6a935e3f, "ToggleUIVisibility", ""},
    {0x2a9496c9, "OpenCheatCodeDialog", ""},
    {0x2a94a04b, "ToggleTerrainContourDisplay", ""},
    {0x2a94a5b6, "OpenObliterateCityDialog", ""},
    {0x6aa9fe51, "SetExpandedToolTips", ""},
    {0x0b980581, "SignTool", ""},
    {0x0b980587, "LabelTool", ""},
    {0x6b98058a, "ToggleSignsAndLabels", ""},
    {0xabcdee11, "DemolishSignsAndLabels", ""},
    {0x6a9391a0, "FullScreenRefresh", ""},
    {0x6a9753ea, "PauseAnimation", ""},
    {0x6a9753ed, "StepAnimation", ""},
    {0x6a9757c2, "RegionBitmapLoad", ""},
    {0xcab22c64, "AnimationRecorder", ""},
};
// RegisterCommands hands the server the table with kCommandCount as its length, so a row added
// without raising the constant stops the build here.
static_assert(std::size(sView3DCommands) == cVQMViewCommands::kCommandCount);

// The application window opens the cheat-code dialog itself.
constexpr uint32 kOpenCheatCodeDialogCommand = 0x2A9496C9;

// A cheat's ID and the text it is registered under. Two rows may do for one purpose only if their
// IDs differ, since a cheat is unregistered by ID alone.
struct View3DCheat
{
    uint32 mID;
    const char* mText;
};

// The last three only with the application's debug functionality.
constexpr View3DCheat kView3DCheats[] = {
    {0x8973A69C, "GOL"},          {0xCA7BC5B5, "SizeOf"},
    {0xAA7A2746, "TastyZots"},    {0x6A7A276E, "Zoneria"},
    {0x8AB730AE, "TerrainQuery"}, {0x88F3D4BB, "RenderProp"},
    {0x88F3D4BC, "RP"},           {0x6976AFA0, "Recorder"},
    {0x4A972F37, "WatchMeMove"},  {0x4A82253E, "You don't deserve it"},
    {0x4AC096C6, "LotPlop"},      {0x4AC096CA, "BuildingPlop"},
    {0x0BFD8064, "toll"},
};
// RegisterCheats walks the table by index up to kCheatCount, so a constant larger than the table
// would read past its end.
static_assert(std::size(kView3DCheats) == cVQMViewCommands::kCheatCount);

// Without an application the answer is false, and the shorter list of cheats is registered.
bool DebugFunctionalityEnabled()
{
    return WL::spVQM && WL::spVQM->GetDebugFunctionalityEnabled();
}
} // namespace

// Each command ID doubles as a message type. The cheat-code dialog's is left out, so the view
// doesn't hear a command that the application window answers.
void cVQMViewCommands::EnterCommandSubscriptions(cJXAutoMsg2Notification& subscriptions)
{
    for (const auto& command : sView3DCommands)
        if (command.mCommandID != kOpenCheatCodeDialogCommand)
            subscriptions.AddMessageType(command.mCommandID);
}

// Both directions pass the same table and count, so what was registered is what is taken back.
// Without a command server the call does nothing.
void cVQMViewCommands::RegisterCommands(bool enable)
{
    cIHBCommandServer* server = WL::spCommandServer;
    if (!server)
        return;
    if (enable)
        server->RegisterCommands(sView3DCommands, kCommandCount);
    else
        server->UnregisterCommands(sView3DCommands, kCommandCount);
}

void cVQMViewCommands::RegisterCheats(bool enable)
{
    cIHBCheatCodeManager* cheats = WL::spCCM;
    if (!cheats)
        return;
    if (!enable)
    {
        cheats->RemoveNotification(&mHost.Window(), 0);
        // The whole table is unregistered, whatever the debug setting is now. Had it been turned
        // off since the cheats were registered, a count taken from it would leave the last rows
        // behind.
        for (const View3DCheat& cheat : kView3DCheats)
            cheats->UnregisterCheatCode(cheat.mID);
        return;
    }
    cheats->AddNotification(&mHost.Window(), 0);
    // The count cuts off the end of the table, so the order of the rows matters: a cheat meant for
    // every player must stand before the debug ones.
    const uint32 count = DebugFunctionalityEnabled() ? kCheatCount : kReleaseCheatCount;
    for (uint32 i = 0; i < count; ++i)
        cheats->RegisterCheatCode(kView3DCheats[i].mID, cJXString(kView3DCheats[i].mText));
}

namespace
{
// The commands that set a zoom level directly.
struct View3DCommandValue
{
    uint32 mCommand;
    // A zoom level, a speed or a window ID, depending on the table. IDs above 0x7FFFFFFF, such as
    // 0xC988BC79, are negative here and must be cast back to uint32 before use.
    int32 mValue;
};

constexpr View3DCommandValue kZoomCommands[] = {
    {0x6A935CBD, 0}, {0x6A935CBF, 1}, {0x6A935CC2, 2}, {0x6A935CC4, 3}, {0x6A935CC7, 4}, {0x2BCBD5F1, 5},
};

// The simulation speed commands; the pause command toggles.
constexpr View3DCommandValue kSimSpeedCommands[] = {{0x6A935CB0, 0}, {0x6A935CB2, 1}, {0x6A935CB5, 2}};

// The control panel's tab buttons that the panel commands toggle.
constexpr View3DCommandValue kPanelTabCommands[] = {
    {0x6A935C34, int32(0x2988BC85)},
    {0x6A935CA4, int32(0xC988BC79)},
    {0x6A935CA8, int32(0x4988BC6A)},
    {0x6A935CAB, int32(0x8988BC94)},
};

// Answered by others that hear the same command: the lot placement tool, the
// application window and the region view.
constexpr uint32 kCommandsAnsweredElsewhere[] = {0x6A935CD5, 0x6A935CD1, 0x2A9496C9, 0x6A9757C2};

// The option key keeps the city's thumbnails on a save.
constexpr uint32 kOptionKeyCode = 0x12;

// True only when the parameter is present, can be read as a bool and is true. Callers that pass
// the negated answer therefore pass true when the parameter is missing.
bool BoolParameter(cIHBCommandParameterSet& in, uint32 id)
{
    const cIHBVariant* value = in.GetParameter(id);
    bool on = false;
    return value && value->GetValBool(on) && on;
}

void ToggleTabButton(cIHBWin* main, uint32 buttonID)
{
    // The button is searched for on each call, and a missing one leaves everything as it is.
    cJXAutoRefCount<cIHBWinBtn> button = VQMChildWindowAs<cIHBWinBtn>(main, buttonID);
    if (!button)
        return;
    // The button's own flag decides the direction, so the command stays in step with a tab the
    // player has clicked.
    if (button->GetBtnFlag(1))
        button->ToggleOff();
    else
        button->ToggleOn();
}

void ChangeSimSpeed(int32 speed)
{
    cIVQMSimulator* simulator = WL::spSimulator;
    if (!simulator)
        return;
    // The speed is set before the simulator resumes, so a paused city starts again at the new
    // speed. Choosing a speed thus also ends a pause, even if it is the speed already set.
    simulator->SetSimSpeed(speed);
    if (simulator->IsPaused())
        simulator->Resume();
}

// Asks the simulator for its present state instead of remembering one, so a pause made elsewhere
// is ended by the next command.
void ToggleSimPause()
{
    if (cIVQMSimulator* simulator = WL::spSimulator)
    {
        if (simulator->IsPaused())
            simulator->Resume();
        else
            simulator->Pause();
    }
}
} // namespace

// Every command answers false, as command targets do; a command the view does
// not run says so in its status, so that a caller such as the shell's quit
// request falls back to its own way instead of waiting for nothing.
bool cVQMViewCommands::ProcessCommand(uint32 command, cIHBCommandParameterSet& in,
                                      cIHBCommandParameterSet& out)
{
    // The chain stops at the first true, so a command known to two groups runs only in the earlier
    // one. RunGameCommand stands last and is the only group that is also given the output
    // parameters.
    if (!RunToolCommand(command, in) && !mHost.Scroller().RunScrollCommand(command) &&
        !RunViewCommand(command) && !RunGameCommand(command, in, out))
        out.SetStatusParameterValue(cIHBCommandServer::kCommandNotRun);
    return false;
}

bool cVQMViewCommands::RunViewCommand(uint32 command)
{
    // The row pointer shows whether the command was found, not its value: 0x6A935CBD carries zoom
    // 0, which a test of the value would take for a miss.
    if (const View3DCommandValue* zoom = VQMFindRow(kZoomCommands, command, &View3DCommandValue::mCommand))
    {
        mHost.Scroller().SetZoom(zoom->mValue);
        return true;
    }
    if (const View3DCommandValue* speed =
            VQMFindRow(kSimSpeedCommands, command, &View3DCommandValue::mCommand))
    {
        ChangeSimSpeed(speed->mValue);
        // The buttons are updated at once, whether or not there is a simulator to take the speed.
        mHost.Status().UpdateSpeedButtons();
        return true;
    }
    // This may be null, which is why both animation cases test it before use.
    cIVQMAnimationTickManager* ticks = mHost.City().GetAnimationTickManager();
    switch (command)
    {
    case 0x6A935CAD:
        ToggleSimPause();
        return true;
    case 0x6A935CB7:
        mHost.Scroller().ZoomIn();
        return true;
    case 0x6A935CBA:
        mHost.Scroller().ZoomOut();
        return true;
    // The clockwise command turns the view the other way round, as it
    // always has; key bindings rely on it.
    case 0x6A935CC9:
        mHost.Scroller().RotateLeft();
        return true;
    case 0x6A935CCC:
        mHost.Scroller().RotateRight();
        return true;
    case 0x6A935CE5:
        CentreOnCursor();
        return true;
    case 0x6A935CE8:
        VQMPostMessage2(kGridToggleMessage, 0, 0, 0, 0, nullptr);
        return true;
    case 0x2A94A04B:
        ToggleContourDisplay();
        return true;
    case 0x6A9391A0:
        if (mHost.City().GetRenderer())
            mHost.City().GetRenderer()->ForceFullRedraw();
        return true;
    case 0x6A9753EA:
        // Unless stepping is enabled, this command and the next are taken but do nothing. They
        // still return true, so the caller isn't told that they were not run.
        if (mbAnimationSteppingEnabled && ticks)
            ticks->PauseAnimationSystem(!ticks->IsAnimationSystemPaused());
        return true;
    case 0x6A9753ED:
        if (mbAnimationSteppingEnabled && ticks)
            ticks->StepAnimationSystem();
        return true;
    case 0xCAB22C64:
        mHost.AddWinAnimationRecorder(true);
        return true;
    default:
        return false;
    }
}

// Goes from the cursor's place in the window to the point of terrain under it, then makes that
// point the camera's target.
void cVQMViewCommands::CentreOnCursor()
{
    cIHBWinMgr* manager = mHost.Window().GetWindowManager();
    cVQMCameraControl* control = mHost.City().CameraControl();
    int32 x = 0, y = 0;
    float point[3] = {};
    // The order of the tests matters: the manager is checked before it is asked, and x and y are
    // filled before PickTerrain uses them. If a step fails, for example when no terrain is picked,
    // the view stays where it is.
    if (!manager || !control || !manager->GetCursorRelativePosition(&mHost.Window(), x, y) ||
        !mHost.View().PickTerrain(x, y, point, true))
        return;
    control->SetViewTargetPosition(cQ3DVector3{point[0], point[1], point[2]});
}

bool cVQMViewCommands::RunGameCommand(uint32 command, cIHBCommandParameterSet& in,
                                      cIHBCommandParameterSet& out)
{
    if (const View3DCommandValue* tab = VQMFindRow(kPanelTabCommands, command, &View3DCommandValue::mCommand))
    {
        // The search starts at the parent of the view's window. The cast restores the ID:
        // 0xC988BC79, stored as a negative number, is 0xC988BC79 again.
        ToggleTabButton(mHost.Window().GetParentWin(), uint32(tab->mValue));
        return true;
    }
    // Answering true keeps ProcessCommand from marking these as not run. A caller would otherwise
    // fall back to its own way although another listener carries the command out.
    for (uint32 elsewhere : kCommandsAnsweredElsewhere)
        if (command == elsewhere)
            return true;
    cIVQMApp* app = WL::spVQM;
    switch (command)
    {
    case 0x6A935E36:
        // GetKeyState sets the bit 0x8000 while the key is down, so the key counts only if held as
        // the command runs. The text appears only when the request answers true.
        if (app && app->RequestSaveCity(!BoolParameter(in, 0), (GetKeyState(kOptionKeyCode) & 0x8000) != 0))
            mHost.CursorTexts().ShowPlayerMessage(cVQMViewCursorTexts::kCitySavedText);
        return true;
    case 0x6A935E37:
        // Differs from the plain save only in the second argument, which is true here whatever key
        // is held.
        if (app && app->RequestSaveCity(!BoolParameter(in, 0), true))
            mHost.CursorTexts().ShowPlayerMessage(cVQMViewCursorTexts::kCitySavedText);
        return true;
    case 0x6A935E39:
        if (app)
            app->RequestGoToRegionView(!BoolParameter(in, 0));
        return true;
    case 0x6A935E3C:
        return RunQuitGame(in, out);
    case 0x2A94A5B6:
        // The command is taken even when no city is established, but nothing is obliterated then.
        if (IsCityEstablished())
            ObliterateCity();
        return true;
    case 0x6AA9FE51:
        if (VQMPreferences* preferences = WL::spPreferences)
            preferences->mbExpandedToolTips = !preferences->mbExpandedToolTips;
        return true;
    case 0x6A935E1E:
        mHost.Panel().DoDayNightMenu(0xCA35CB76);
        return true;
    case 0x6A935E21:
        mHost.Panel().DoDayNightMenu(0xCA35CB78);
        return true;
    case 0x6A935E27:
        mHost.Panel().DoDayNightMenu(0xCA35CB74);
        return true;
    case 0x6A935E3F:
        // A visible control panel gives true and minimises the interface; a hidden or missing one
        // gives false. The panel's own visibility is thus the state the command toggles.
        mHost.Panel().MinimizeUI(mHost.Panel().GetControlPanel() &&
                                 mHost.Panel().GetControlPanel()->IsVisible());
        return true;
    case 0x6A935E2D:
        OpenVideoPreferences();
        return true;
    case 0x6A935E45:
        OpenSnapshotAlbum();
        return true;
    case 0x6A935E4B:
        cVQMWinSnapshotTaker::CreateWinSnapshotTaker(&mHost.Window(), 0);
        return true;
    case 0x6A935E2A:
        VQMRunModalDialogOver<cVQMGamePreferencesWinProc>(mHost.Window());
        return true;
    case 0x6A935E34:
        VQMRunModalDialogOver<cVQMAudioPreferencesWinProc>(mHost.Window());
        return true;
    default:
        return false;
    }
}

void cVQMViewCommands::OpenSnapshotAlbum()
{
    // May be null, and then there is nothing to run or release.
    cVQMWinSnapshotAlbum* album =
        cVQMWinSnapshotTaker::ShowSnapshotAlbum(true, true, mHost.Window().GetMainWindow(), nullptr);
    if (!album)
        return;
    album->DoModalWin();
    // The reference is given up only after DoModalWin has returned; released earlier, the album
    // could be gone while still in use. Nothing may touch it after this line.
    album->Release();
}

void cVQMViewCommands::OpenVideoPreferences()
{
    VQMRunModalDialogOver<cVQMVideoPreferencesWinProc>(mHost.Window());
}

// Without a city nothing is lost, and the quit is left to the caller's own
// way; with one, a request that comes while a dialog cannot open (one is
// open, or a button is held) waits for the player to ask again.
bool cVQMViewCommands::RunQuitGame(cIHBCommandParameterSet& in, cIHBCommandParameterSet& out)
{
    // The player is asked unless parameter 0 is present and true, so a command without parameters
    // asks.
    const bool ask = !BoolParameter(in, 0);
    cIVQMApp* app = WL::spVQM;
    if (!app || !WL::spCity)
    {
        // ProcessCommand writes this status only after a false answer. This method has recognised
        // the command and answers true, so it must write the status itself.
        out.SetStatusParameterValue(cIHBCommandServer::kCommandNotRun);
        return true;
    }
    // When a dialog can't open, no status is written either, so the caller isn't told to fall back
    // and quit in its own way. Parameter 1 is passed as false when it is missing.
    if (VQMGetPopupModalDialogsSafe())
        app->RequestQuit(ask, BoolParameter(in, 1));
    return true;
}
