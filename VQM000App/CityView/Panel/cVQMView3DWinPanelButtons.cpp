/*
 * Turns button clicks and tab toggles from the panels' windows into commands, sub-panels, menus
 * and settings. DoMessage sifts the messages and hands a standard button notification to
 * HandleButtonActivated, which tries its routes in a fixed order: the command table, the sub-panel
 * buttons, the panel-window buttons and last the menus. The first route that knows the button ID
 * ends the search, so an ID listed in two places runs by the earlier one. Commands leave through
 * the command server, while the other routes mostly act on the view itself.
 */
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQM24HourClock.h"
#include "VQM000App/CityView/Window/VQMChildWindow.h"
#include "VQM000App/CityView/Window/VQMFindRow.h"
#include "VQM000App/CityView/Window/cVQMView3DWin.h"
#include "VQMAdvisors/Tutorial/cIVQMTutorialSystem.h"
#include "VQMLib/Commands/cIVQMViewInputControl.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Panels/cVQMPanelUIWinProc.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace
{
// The tab buttons report a change of their toggle state with this code.
constexpr uint32 kToggleNotification = 0x287259F7;
constexpr uint32 kCaptureChangedType = 18;

// One row of a lookup table: the search compares a button ID with the first member, and the caller
// runs the second as a command ID.
struct tButtonRow
{
    uint32 button;
    uint32 value;
};
// Tab buttons and the panel command each runs.
constexpr tButtonRow kTabCommands[] = {
    {0x2988BC85, 0x6A935C34}, {0x4988BC6A, 0x6A935CA8}, {0x8988BC94, 0x6A935CAB}, {0xC988BC79, 0x6A935CA4}};

// Buttons that run one of the view's commands.
constexpr tButtonRow kCommandButtons[] = {
    {0x99887766, 0x6A935CF3}, // QueryTool
    {0x8B96B73E, 0x6A935CF4}, // TrafficQueryTool
    {0xE999C820, 0x6A935D36}, // DemolishTool
    {0xE99237B4, 0x6A935DC9}, // PlaceBusStopTool
    {0xAA5543A1, 0x2A94A5B6}, // OpenObliterateCityDialog
    {0x0B954123, 0x0B980581}, // SignTool
    {0xCB95412C, 0x0B980587}, // LabelTool
    {0xABA7ED0A, 0xABCDEE11}, // DemolishSignsAndLabels
    {0xEB9541EB, 0x6B98058A}, // ToggleSignsAndLabels
    {0xC998BB81, 0x6A935CAD}, // SimSpeedPause
    {0x6A4FBB31, 0x6A935CB0}, // SimSpeedSlow
    {0x4A4FBB60, 0x6A935CB2}, // SimSpeedMedium
    {0x8998BBDF, 0x6A935CB5}, // SimSpeedFast
    {0x4992046A, 0x6A935CB7}, // ZoomIn
    {0xE9920494, 0x6A935CBA}, // ZoomOut
    {0x2A4FBB08, 0x6A935CC9}, // RotateCW
    {0x8A4FBAEA, 0x6A935CCC}, // RotateCCW
    {0xCA58EBB7, 0x6A935E2A}, // OpenPlayOptionsDialog
    {0x098F4F6C, 0x6A935E2D}, // OpenGraphicOptionsDialog
    {0xA98F4F88, 0x6A935E34}, // OpenAudioOptionsDialog
};
constexpr uint32 kPipesButton = 0x2992F72C;
constexpr uint32 kPipesCommand = 0x6A935DEE;
constexpr uint32 kToggleUIVisibilityCommand = 0x6A935E3F;
constexpr uint32 kRestoreButton = cVQMView3DWin::kRestoreButtonID;
constexpr uint32 kHideUIButton = 68;
constexpr uint32 kRestoreSound = 0x4A5C31D7;
constexpr uint32 kCloseSixthSubPanelButton = 0xEA6FA936;

// Each ID names both the button and the sub-panel it opens: RunSubPanelButton passes it to
// ShowMayorSubPanel unchanged.
constexpr uint32 kSubPanelButtons[] = {65, 0x15200002, 0x15200003, 0x49EDF9B7, 0x99887755, 0xABC54125};
constexpr uint32 kBuildingSelectSubPanel = 0xABC54125;
constexpr uint32 kGraphsSubPanel = 0x15200002;
// Unlike the IDs above, these do not name sub-panels; all of them lead to kGraphsSubPanel.
constexpr uint32 kGraphButtons[] = {0x09D27EB0, 0x29D27EC0, 0x49D27ED0, 0xAA9211B3};
constexpr uint32 kDemandGraph = 14;

// The day and night buttons by the visual time mode each sets.
constexpr uint32 kDayNightButtons[] = {0xCA35CB74, 0xCA35CB76, 0xCA35CB78};

// Leaves the player's car, as the Escape key does.
constexpr uint32 kLeaveCarButton = 0x4BB92C1F;
constexpr uint32 kPlayerDriveControlID = 0x2B709676;
constexpr uint32 kEscapeKey = 27;
constexpr uint32 kMissionCollapseButton = 0x4BB92C20;
constexpr uint32 kMissionExpandButton = 0x4BB92C21;

// The array's length is deduced from the argument, so a table can grow without a count to keep in
// step.
template <size_t N> bool IsOneOf(const uint32 (&ids)[N], uint32 id)
{
    for (uint32 candidate : ids)
        if (candidate == id)
            return true;
    return false;
}

// Without a command server the command is dropped silently; the callers get no result to test.
void RunCommand(uint32 command)
{
    if (cIHBCommandServer* server = WL::spCommandServer)
        server->ExecuteCommand(command, nullptr, nullptr);
}

// The pointers are read anew at each call, because the command that has just run may have closed
// the city. Without a city, or outside a tutorial, nothing happens.
void ShowHintsInTutorial()
{
    cIVQMTutorialSystem* tutorial = WL::spTutorialSystem;
    if (WL::spCity && tutorial && tutorial->IsTutorial())
        tutorial->ShowUIHintsForUsers();
}
} // namespace

// The filter over the panels' windows: buttons are dispatched here, and
// mouse capture changes go no further.
bool cVQMView3DWin::DoMessage(cIHBWin* window, cHBMessage& message)
{
    // As the window manager's key filter the view sees every key first.
    if (!window && message.mType == cHBMessage::KeyPreview)
        return CloseMenuOnEscape(message);
    // A false answer from the tutorial's filter ends the message here, so no button runs. The test
    // stands before the one for modal windows and therefore covers their messages too.
    if (!nsVQMTutorialSystem::FilterUICommandMessage(message))
        return true;
    // Messages of a modal window are passed on untouched, capture changes included, which is why
    // this test precedes the next one.
    if (window && window->GetFlag(Modal))
        return false;
    if (message.mType == kCaptureChangedType)
        return true;
    if (message.mType != cHBMessage::Command)
        return false;
    // The panels' own procedure runs the buttons that save, quit, leave the
    // city and take or show snapshots.
    if (message.CommandID() == cHBMessage::kStandardNotification &&
        cVQMPanelUIWinProc::CommandOfControl(uint32(message.mData2)) != 0)
        return false;
    if (message.CommandID() == cHBMessage::kStandardNotification)
    {
        HandleButtonActivated(window, message);
        // True also for a button that no route knows: a standard notification that gets this far
        // always counts as handled.
        return true;
    }
    if (message.CommandID() != kToggleNotification)
        return false;
    // Only the button ID is looked up, not the new toggle state, so a listed tab runs its command
    // on either change. A toggle of an unlisted button is swallowed without effect.
    if (const tButtonRow* tab = VQMFindRow(kTabCommands, uint32(message.mData2), &tButtonRow::button))
        DoPanelCommandGUI(tab->value);
    return true;
}

bool cVQMView3DWin::HBOnCommand(uint32 id, uint64 value)
{
    return cHBWin::HBOnCommand(id, value);
}

bool cVQMView3DWin::HandleButtonActivated(cIHBWin* window, cHBMessage& message)
{
    // A command may close the city and the interface with it.
    cJXAutoRefCount<cVQMView3DWin> self(this);
    const uint32 button = uint32(message.mData2);
    // The menus come last and are skipped without a window, since they are given the window the
    // notification came from.
    if (const tButtonRow* row = VQMFindRow(kCommandButtons, button, &tButtonRow::button))
        RunCommand(row->value);
    else if (!RunSubPanelButton(button) && !RunPanelWindowButton(button) && window)
        RunMenuButton(window, message);
    // Called after the routes, so the hints are asked for once the button's action has run, and
    // for an unknown button as well.
    ShowHintsInTutorial();
    return true;
}

// Searches the route table for the button and calls the menu method of the row that lists it:
// 0x29920899 stands in the second row and so ends in DoZoningMenu. A button in no row is offered
// to the building menu and then to the secondary menu, and their answer becomes the result.
bool cVQMView3DWin::RunMenuButton(cIHBWin* window, cHBMessage& message)
{
    using tMenu = void (cVQMView3DWin::*)(cIHBWin*, cHBMessage&);
    struct tMenuRoute
    {
        std::initializer_list<uint32> buttons;
        tMenu menu;
    };
    // Static because an initializer_list only refers to its numbers: the arrays behind the lists
    // then live as long as the table, which is built once and not at each click.
    static const tMenuRoute kMenuRoutes[] = {
        {{41, 49, 0x299237BF, 0x2B730C5B, 0x2B79E398, 0x6999BF56, 0xA99234A6, 0xE99234B3, 0xEA6E379D},
         &cVQMView3DWin::DoTransportMenu},
        {{48, 0x29920899, 0xA998AF42, 0xC998AF00}, &cVQMView3DWin::DoZoningMenu},
        {{50, 53, 57, 64}, &cVQMView3DWin::DoUtilitiesMenu},
        {{1, 51, 0x0992FD36, 0x09DE87AE, 0x4BFC8C2F, 0x69A30679, 0x6BFC8C55, 0xE9DE87A7},
         &cVQMView3DWin::DoDisasterCopingMenu},
        {{54, 0x0A32DDD2, 0x0AA44502, 0x0AA44503, 0x0AA44504, 0x0AA44505, 0x152231F3, 0x29923215, 0x49E95D2B,
          0x4A22EA06, 0x4A32DDC7, 0x4A551A6B, 0x6A3D638C, 0x8991EE08, 0x899231E6, 0x8A32DDDB, 0xC99231DA,
          0xEA32DDBB, 0xEA32DDE5},
         &cVQMView3DWin::DoLandscapeMenu},
        {{0xABB27A7A, 0xABB27B91, 0xEBF9E342, 0xEBFAC717, 0xEBFAC718, 0xEBFAC719, 0xEBFAC720},
         &cVQMView3DWin::DoVehicleMenu},
    };
    const auto button = uint32(message.mData2);
    for (const tMenuRoute& route : kMenuRoutes)
        if (std::ranges::find(route.buttons, button) != route.buttons.end())
        {
            (this->*route.menu)(window, message);
            // The menu methods return nothing, so a listed button counts as run whatever its menu
            // did.
            return true;
        }
    return DoPanelBuildingMenu(window, button) || DoPanelSecondaryMenu(window, button);
}

bool cVQMView3DWin::RunSubPanelButton(uint32 button)
{
    // The player's own choice shows the sub-panel even when the mayor panel
    // was reopened with its sub-panels kept closed.
    if (IsOneOf(kSubPanelButtons, button) || IsOneOf(kGraphButtons, button))
    {
        // A menu left open would cover the sub-panel.
        CloseSecondaryMenu();
        // A second press closes the style panel. If its procedure is missing or its window hidden,
        // the press goes on below and opens the sub-panel like any other.
        if (button == kBuildingSelectSubPanel && mpBuildingSelectWinProc &&
            mpBuildingSelectWinProc->IsVisible())
        {
            CloseSubPanelFromItsButton();
            return true;
        }
        mbKeepSubPanelsClosed = false;
        // A graph button is swapped for the graphs' sub-panel: 0x09D27EB0 opens 0x15200002, while
        // 0x49EDF9B7 is passed on as it is.
        ShowMayorSubPanel(IsOneOf(kGraphButtons, button) ? kGraphsSubPanel : button);
        // The demand bars and their button open the graph of demand.
        if (IsOneOf(kGraphButtons, button) && mpGraphsWinProc)
            mpGraphsWinProc->ShowGraphType(kDemandGraph);
    }
    else if (button == kCloseSixthSubPanelButton && mpSixthSubPanel)
        mpSixthSubPanel->HideWindow();
    else if (IsOneOf(kDayNightButtons, button))
        DoDayNightMenu(button);
    else
        return button == kCloseSixthSubPanelButton;
    // The last branch above claims the close button even when there is no sixth sub-panel to hide,
    // so that its ID does not wander on to the later routes.
    return true;
}

// The style panel has no close button of its own: its button closes it
// again, and the mayor panel reopens without it.
void cVQMView3DWin::CloseSubPanelFromItsButton()
{
    ShowMayorSubPanel(0);
    // Set after the call, so that it ends at 0, no sub-panel, whatever ShowMayorSubPanel does to
    // it.
    mLastMayorSubPanel = 0;
}

bool cVQMView3DWin::RunPanelWindowButton(uint32 button)
{
    switch (button)
    {
    case kPipesButton:
        CloseTertiaryMenu();
        RunCommand(kPipesCommand);
        return true;
    case kRestoreButton:
        // The sound is optional: without a sound system the interface is still brought back.
        if (cIHBSndSys* sound = WL::SS())
            sound->PostEvent(1, kRestoreSound, 0, 0, 0);
        RunCommand(kToggleUIVisibilityCommand);
        return true;
    case kHideUIButton:
        RunCommand(kToggleUIVisibilityCommand);
        return true;
    case kLeaveCarButton:
        // The key is sent only while the player drive control is the current tool, so the button
        // cannot cancel another one. With another tool, or none, it does nothing but still counts
        // as handled.
        if (cIVQMViewInputControl* tool = GetCurrentViewInputControl();
            tool && tool->GetID() == kPlayerDriveControlID)
            tool->OnKeyDown(kEscapeKey, 0);
        return true;
    case kMissionCollapseButton:
    case kMissionExpandButton:
        SetMissionStatusDetailShown(button == kMissionExpandButton);
        return true;
    default:
        return false;
    }
}

void cVQMView3DWin::DoDayNightMenu(uint32 button)
{
    cIVQM24HourClock* clock = WL::sp24HourClock;
    if (!clock)
        return;
    clock->EnableDayNightTransitionNotifications(true);
    // A button's place in the table is its mode: 0xCA35CB76 has index 1 and sets mode 1. The order
    // of the table must therefore follow the values of EVisualTimeMode.
    for (int32 mode = 0; mode < int32(std::size(kDayNightButtons)); ++mode)
        if (kDayNightButtons[mode] == button)
            clock->SetVisualTimeMode(cIVQM24HourClock::EVisualTimeMode(mode));
    // The mode is read back from the clock and not taken from the button, so the preference holds
    // what the clock really uses.
    cIVQMApp* app = WL::spVQM;
    if (VQMPreferences* preferences = app ? app->GetPreferences() : nullptr)
        preferences->mDayNightMode = uint8(clock->GetVisualTimeMode());
    UpdateDayNightButtons();
}

// Makes the buttons act as one group: the button whose index equals the clock's mode is switched
// on and the others off. With mode 2 the third is on and the first two are off. Nothing is touched
// while no secondary menu is open.
void cVQMView3DWin::UpdateDayNightButtons()
{
    cIVQM24HourClock* clock = WL::sp24HourClock;
    if (!clock || GetOpenSecondaryMenuID() == 0)
        return;
    const int32 mode = clock->GetVisualTimeMode();
    for (int32 index = 0; index < int32(std::size(kDayNightButtons)); ++index)
    {
        // Looked up afresh at each update; a button that is not found is skipped and the rest are
        // still set.
        cJXAutoRefCount<cIHBWinBtn> button = VQMChildWindowAs<cIHBWinBtn>(this, kDayNightButtons[index]);
        if (!button)
            continue;
        if (index == mode)
            button->ToggleOn();
        else
            button->ToggleOff();
    }
}
