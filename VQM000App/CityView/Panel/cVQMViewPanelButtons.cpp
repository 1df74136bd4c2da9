#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQM24HourClock.h"
#include "VQM000App/CityView/Menus/cVQMViewMenus.h"
#include "VQM000App/CityView/Panel/cVQMViewPanel.h"
#include "VQM000App/CityView/ToolStack/cVQMViewToolStack.h"
#include "VQM000App/CityView/Window/VQMChildWindow.h"
#include "VQM000App/CityView/Window/VQMFindRow.h"
#include "VQM000App/CityView/Window/cIVQMViewHost.h"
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
constexpr uint32 kRestoreButton = cVQMViewPanel::kRestoreButtonID;
constexpr uint32 kHideUIButton = 68;
constexpr uint32 kRestoreSound = 0x4A5C31D7;
constexpr uint32 kCloseSixthSubPanelButton = 0xEA6FA936;

constexpr uint32 kSubPanelButtons[] = {65, 0x15200002, 0x15200003, 0x49EDF9B7, 0x99887755, 0xABC54125};
constexpr uint32 kBuildingSelectSubPanel = 0xABC54125;
constexpr uint32 kGraphsSubPanel = 0x15200002;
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

template <size_t N> bool IsOneOf(const uint32 (&ids)[N], uint32 id)
{
    for (uint32 candidate : ids)
        if (candidate == id)
            return true;
    return false;
}

void RunCommand(uint32 command)
{
    if (cIHBCommandServer* server = WL::spCommandServer)
        server->ExecuteCommand(command, nullptr, nullptr);
}

void ShowHintsInTutorial()
{
    cIVQMTutorialSystem* tutorial = WL::spTutorialSystem;
    if (WL::spCity && tutorial && tutorial->IsTutorial())
        tutorial->ShowUIHintsForUsers();
}
} // namespace

// The filter over the panels' windows: buttons are dispatched here, and
// mouse capture changes go no further.
bool cVQMViewPanel::FilterMessage(cIHBWin* window, cHBMessage& message)
{
    // As the window manager's key filter the view sees every key first.
    if (!window && message.mType == cHBMessage::KeyPreview)
        return mHost.Menus().CloseMenuOnEscape(message);
    if (!nsVQMTutorialSystem::FilterUICommandMessage(message))
        return true;
    if (window && window->GetFlag(cIHBWin::Modal))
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
        return true;
    }
    if (message.CommandID() != kToggleNotification)
        return false;
    if (const tButtonRow* tab = VQMFindRow(kTabCommands, uint32(message.mData2), &tButtonRow::button))
        DoPanelCommandGUI(tab->value);
    return true;
}

bool cVQMViewPanel::HandleButtonActivated(cIHBWin* window, cHBMessage& message)
{
    // A command may close the city and the interface with it.
    cJXAutoRefCount<cIHBWin> self(&mHost.Window());
    const uint32 button = uint32(message.mData2);
    if (const tButtonRow* row = VQMFindRow(kCommandButtons, button, &tButtonRow::button))
        RunCommand(row->value);
    else if (!RunSubPanelButton(button) && !RunPanelWindowButton(button) && window)
        mHost.Menus().RunMenuButton(window, message);
    ShowHintsInTutorial();
    return true;
}

bool cVQMViewPanel::RunSubPanelButton(uint32 button)
{
    // The player's own choice shows the sub-panel even when the mayor panel
    // was reopened with its sub-panels kept closed.
    if (IsOneOf(kSubPanelButtons, button) || IsOneOf(kGraphButtons, button))
    {
        // A menu left open would cover the sub-panel.
        mHost.Menus().CloseSecondaryMenu();
        if (button == kBuildingSelectSubPanel && mpBuildingSelectWinProc &&
            mpBuildingSelectWinProc->IsVisible())
        {
            CloseSubPanelFromItsButton();
            return true;
        }
        mbKeepSubPanelsClosed = false;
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
    return true;
}

// The style panel has no close button of its own: its button closes it
// again, and the mayor panel reopens without it.
void cVQMViewPanel::CloseSubPanelFromItsButton()
{
    ShowMayorSubPanel(0);
    mLastMayorSubPanel = 0;
}

bool cVQMViewPanel::RunPanelWindowButton(uint32 button)
{
    switch (button)
    {
    case kPipesButton:
        mHost.Menus().CloseTertiaryMenu();
        RunCommand(kPipesCommand);
        return true;
    case kRestoreButton:
        if (cIHBSndSys* sound = WL::SS())
            sound->PostEvent(1, kRestoreSound, 0, 0, 0);
        RunCommand(kToggleUIVisibilityCommand);
        return true;
    case kHideUIButton:
        RunCommand(kToggleUIVisibilityCommand);
        return true;
    case kLeaveCarButton:
        if (cIVQMViewInputControl* tool = mHost.ToolStack().Current();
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

void cVQMViewPanel::DoDayNightMenu(uint32 button)
{
    cIVQM24HourClock* clock = WL::sp24HourClock;
    if (!clock)
        return;
    clock->EnableDayNightTransitionNotifications(true);
    for (int32 mode = 0; mode < int32(std::size(kDayNightButtons)); ++mode)
        if (kDayNightButtons[mode] == button)
            clock->SetVisualTimeMode(cIVQM24HourClock::EVisualTimeMode(mode));
    cIVQMApp* app = WL::spVQM;
    if (VQMPreferences* preferences = app ? app->GetPreferences() : nullptr)
        preferences->mDayNightMode = uint8(clock->GetVisualTimeMode());
    UpdateDayNightButtons();
}

void cVQMViewPanel::UpdateDayNightButtons()
{
    cIVQM24HourClock* clock = WL::sp24HourClock;
    if (!clock || mHost.Menus().GetOpenSecondaryMenuID() == 0)
        return;
    const int32 mode = clock->GetVisualTimeMode();
    for (int32 index = 0; index < int32(std::size(kDayNightButtons)); ++index)
    {
        cJXAutoRefCount<cIHBWinBtn> button =
            VQMChildWindowAs<cIHBWinBtn>(&mHost.Window(), kDayNightButtons[index]);
        if (!button)
            continue;
        if (index == mode)
            button->ToggleOn();
        else
            button->ToggleOff();
    }
}

void cVQMViewPanel::UpdateBudgetPanel()
{
    if (mpBudgetWinProc && mpBudgetWinProc->IsVisible())
        mpBudgetWinProc->Update();
}
