/*
 * Carries out the region screen's script commands and button presses, and switches between
 * regions. Script commands enter at ProcessCommand, which passes them to a handler or to the
 * scroll table and reports a refusal through the output parameters. Button presses enter at
 * HBOnCommand, and RunCommand sends a command number down the same path. The methods that change
 * region set the nation's active region first, then mRegionIndex and the preferences, and only
 * then ask the app for a new region view, holding a reference to this screen meanwhile. Paths that
 * quit the game store the region and position beforehand.
 */
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Jaxell/Files/cJXURL.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/Tools/OpenURL.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMNation.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQM000App/Region/cVQMRegionViewCity.h"
#include "VQM000App/Region/cVQMWinRegionScreen.h"
#include "VQM000App/Region/cVQMWinRegionScroll.h"
#include "VQM000App/Region/cVQMWinRegionView.h"
#include "VQM000App/RegionDialogs/VQMRegionDialogs.h"
#include "VQMAudio/cVQMAudioPreferencesWinProc.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Dialogs/VQMRunModalDialog.h"
#include "VQMUI/Screens/cVQMGamePreferencesWinProc.h"
#include "VQMUI/Screens/cVQMVideoPreferencesWinProc.h"
#include "VQMUI/Snapshots/cVQMWinSnapshotAlbum.h"
#include "VQMUI/Snapshots/cVQMWinSnapshotTaker.h"

#include <iterator>
#include <utility>

// The region screen's script commands, its buttons, and opening or founding
// the cities of its tiles.

namespace RegionCmd
{
// The region's script commands; the descriptions are empty.
cIHBCommandServer::cHBCommandInfo sRegionCommands[] = {
    {0x6A935E3C, "QuitGame", ""},
    {0x6A9757C2, "RegionBitmapLoad", ""},
    {0x6A935CD8, "ScrollLeft", ""},
    {0x2A948275, "ScrollLeftStop", ""},
    {0x2A94826E, "ScrollRightStop", ""},
    {0x6A935CE0, "ScrollRight", ""},
    {0x6A935CDD, "ScrollUp", ""},
    {0x2A948272, "ScrollUpStop", ""},
    {0x2A94826B, "ScrollDownStop", ""},
    {0x6A935CE2, "ScrollDown", ""},
    {0x6AA9FE51, "SetExpandedToolTips", ""},
    {0x0BB3C277, "LoadRegion", ""},
    {0x0BB2747D, "LoadCity", ""},
    {0x6A935CF1, "Cancel", ""},
};
// Registering and unregistering both use this count, so a new table entry is covered by both.
constexpr uint32 kCommandCount = uint32(std::size(sRegionCommands));

// These repeat ids from the table above and must stay equal to them, or ProcessCommand would not
// recognise the registered command.
constexpr uint32 kQuitGame = 0x6A935E3C;
constexpr uint32 kRegionBitmapLoad = 0x6A9757C2;
constexpr uint32 kSetExpandedToolTips = 0x6AA9FE51;
constexpr uint32 kLoadRegion = 0x0BB3C277;
constexpr uint32 kLoadCity = 0x0BB2747D;
constexpr uint32 kCancel = 0x6A935CF1;

// A scroll command: the keyboard velocity it sets along one axis, in units
// of the keyboard speed.
struct tScrollCommand
{
    // Must match one of the scroll ids in sRegionCommands; an id missing here is reported as not
    // run.
    uint32 command;
    bool vertical;
    // -1 is left or up, 1 is right or down, and 0 stops the axis.
    float direction;
};
constexpr tScrollCommand kScrollCommands[] = {
    {0x6A935CD8, false, -1.0f}, {0x2A948275, false, 0.0f}, {0x2A94826E, false, 0.0f},
    {0x6A935CE0, false, 1.0f},  {0x6A935CDD, true, -1.0f}, {0x2A948272, true, 0.0f},
    {0x2A94826B, true, 0.0f},   {0x6A935CE2, true, 1.0f},
};

// The position in the list is the size value: "small" is 0 and "any" is 3.
constexpr const char* kCitySizeNames[] = {"small", "medium", "large", "any"};
// The web page buttons and the addresses of their pages, in the game's
// text group.
constexpr uint32 kTextGroup = 0x6A231EAA;
constexpr uint32 kImportCityButton = 0x4A560002;
constexpr uint32 kDeleteCityButton = 0x4A560003;
constexpr uint32 kNewRegionButton = 0x2A5B0000;
constexpr uint32 kLoadRegionButton = 0x2A5B0001;
constexpr uint32 kDeleteRegionButton = 0x2A5B0002;
constexpr uint32 kVideoPreferencesButton = 0x098F4F6C;
constexpr uint32 kGamePreferencesButton = 0x0A5510A9;
constexpr uint32 kAudioPreferencesButton = 0xA98F4F88;
constexpr uint32 kSnapshotButton = 0x8A1DA655;
constexpr uint32 kAlbumButton = 0xCA1DA670;
// Each pair is a button's control id and the text instance that holds its page's address.
constexpr uint32 kWebPageButtons[][2] = {{0x4A779A09, 0x4A77A0B1}, {0x4A779A1A, 0x4A779D9D}};

cIVQMApp* App()
{
    return WL::spVQM;
}

cIVQMNation* Nation()
{
    cIVQMApp* app = App();
    return app ? app->GetNation() : nullptr;
}

// Parameter id as text; false when it is missing or holds no text.
bool TextParameter(cIHBCommandParameterSet& in, uint32 id, cJXString& text)
{
    const cIHBVariant* parameter = in.GetParameter(id);
    return parameter && parameter->GetValString(text);
}

// A city size by name, whatever the case, or as a whole number.
bool CitySizeParameter(cIHBCommandParameterSet& in, uint32 id, uint32& size)
{
    // Names are tried first, since a name would fail the digit test further down.
    for (uint32 index = 0; index < std::size(kCitySizeNames); ++index)
        if (in.CompareParameterString(id, kCitySizeNames[index], false))
        {
            size = index;
            return true;
        }
    const cIHBVariant* parameter = in.GetParameter(id);
    cJXString text;
    // Nine digits at most, so the sum below cannot overflow: 999999999 fits in 32 bits. A
    // parameter that gives no text, empty text or longer text is left to the variant's own number
    // conversion.
    if (!parameter || !parameter->GetValString(text) || text.Strlen() == 0 || text.Strlen() > 9)
        return parameter && parameter->GetValUint32(size);
    uint32 value = 0;
    for (uint32 index = 0; index < text.Strlen(); ++index)
    {
        const char digit = text.ToChar()[index];
        // One character that is no digit rejects the whole text, and size keeps its earlier value.
        if (digit < '0' || digit > '9')
            return false;
        // "12" gives 1, then 1 * 10 + 2 = 12. The result is not checked against the four named
        // sizes, so "42" is accepted here.
        value = value * 10 + uint32(digit - '0');
    }
    size = value;
    return true;
}

} // namespace RegionCmd

void cVQMWinRegionScreen::RegisterCommands(bool on)
{
    cIHBCommandServer* server = WL::spCommandServer;
    if (!server)
        return;
    if (on)
        server->RegisterCommands(RegionCmd::sRegionCommands, RegionCmd::kCommandCount);
    else
        server->UnregisterCommands(RegionCmd::sRegionCommands, RegionCmd::kCommandCount);
}

// The result is false for every command; whether it ran is told only by the status in the output
// parameters, which is set just for a refusal.
bool cVQMWinRegionScreen::ProcessCommand(uint32 command, cIHBCommandParameterSet& in,
                                         cIHBCommandParameterSet& out)
{
    bool run = true;
    switch (command)
    {
    case RegionCmd::kQuitGame:
        run = RunQuitCommand(in);
        break;
    case RegionCmd::kRegionBitmapLoad:
        MakeWholeRegion();
        break;
    case RegionCmd::kSetExpandedToolTips:
        run = RunExpandedToolTipsCommand(in);
        break;
    case RegionCmd::kLoadRegion:
        run = RunLoadRegionCommand(in);
        break;
    case RegionCmd::kLoadCity:
        run = RunLoadCityCommand(in, out);
        break;
    case RegionCmd::kCancel:
        if (mpRegionView)
            mpRegionView->ClearSelection();
        break;
    // An id without a case of its own is looked up in the scroll table, and one that is not there
    // either counts as not run.
    default:
        run = RunScrollCommand(command);
    }
    if (!run)
        out.SetStatusParameterValue(cIHBCommandServer::kCommandNotRun);
    return false;
}

bool cVQMWinRegionScreen::RunScrollCommand(uint32 command)
{
    for (const RegionCmd::tScrollCommand& scroll : RegionCmd::kScrollCommands)
    {
        if (scroll.command != command)
            continue;
        // A known scroll command counts as run even when there is no scroller to move.
        if (!mpScroll)
            return true;
        const float velocity = scroll.direction * mpScroll->GetKeyboardSpeed();
        // The other axis keeps its velocity, so scrolling left and up at once goes diagonally.
        // Either stop command of an axis sets that axis to zero, whichever direction it was moving
        // in.
        if (scroll.vertical)
            mpScroll->SetKeyboardVelocity(mpScroll->GetKeyboardVelocityX(), velocity);
        else
            mpScroll->SetKeyboardVelocity(velocity, mpScroll->GetKeyboardVelocityY());
        return true;
    }
    return false;
}

// The quit asks unless parameter 0 says not to; an import under way keeps
// the game running.
bool cVQMWinRegionScreen::RunQuitCommand(cIHBCommandParameterSet& in)
{
    bool quietly = false;
    // A missing parameter leaves quietly false, so the quit asks; one that holds no bool refuses
    // the command before anything is stored.
    if (const cIHBVariant* parameter = in.GetParameter(0); parameter && !parameter->GetValBool(quietly))
        return false;
    // Reported as run although the quit does not happen.
    if (IsImportInProgress())
        return true;
    // Stored before the request, while the screen and its scroll position still exist.
    StoreRegionAndPosition();
    if (cIVQMApp* app = RegionCmd::App())
        app->RequestQuitFromRegion(!quietly);
    return true;
}

bool cVQMWinRegionScreen::RunExpandedToolTipsCommand(cIHBCommandParameterSet& in)
{
    cIVQMApp* app = RegionCmd::App();
    VQMPreferences* preferences = app ? app->GetPreferences() : nullptr;
    const cIHBVariant* parameter = in.GetParameter(0);
    // Without a parameter the command toggles the setting, so the default is the opposite of the
    // current value. Missing preferences count as off.
    bool expanded = !(preferences && preferences->mbExpandedToolTips);
    if (parameter && !parameter->GetValBool(expanded))
        return false;
    if (preferences)
    {
        preferences->mbExpandedToolTips = expanded ? 1 : 0;
        // The app cannot be null here, because the preferences were obtained from it.
        app->SavePreferences();
    }
    return true;
}

bool cVQMWinRegionScreen::RunLoadRegionCommand(cIHBCommandParameterSet& in)
{
    cJXString name;
    return RegionCmd::TextParameter(in, 0, name) && LoadRegion(name);
}

bool cVQMWinRegionScreen::RunLoadCityCommand(cIHBCommandParameterSet& in, cIHBCommandParameterSet& out)
{
    cJXString name, found;
    uint32 size = 0;
    // Parameters 0 and 1, the name and the size, are required; without either the command is
    // refused before LaunchCity is reached.
    if (!RegionCmd::TextParameter(in, 0, name) || !RegionCmd::CitySizeParameter(in, 1, size))
        return false;
    // Optional: a missing parameter 2 does not refuse the command.
    const bool empty = in.CompareParameterString(2, "empty", false);
    // The screen goes when the city opens: only the output is written after.
    if (!LaunchCity(name, size, found, empty))
        return false;
    // Gives the script the name that LaunchCity filled in, which is separate from the name asked
    // for.
    cJXVariant opened;
    opened.SetValString(found);
    out.SetParameter(0, opened);
    return true;
}

bool cVQMWinRegionScreen::HBOnCommand(uint32 type, uint32 controlID)
{
    // The panels get the first look at every event type. What they leave is dropped unless it is
    // an activation, and the event is reported as handled in all cases.
    if (RunPanelCommand(type, controlID) || type != kControlActivated)
        return true;
    switch (controlID)
    {
    case kPlayCityCommand:
        PlaySelectedCity();
        break;
    case kLeaveCityCommand:
        RestoreSignposts();
        break;
    case RegionCmd::kImportCityButton:
        ImportCity();
        break;
    case RegionCmd::kDeleteCityButton:
        DeleteSelectedCity();
        break;
    // The regions panel's button of the script command of that number.
    case RegionCmd::kRegionBitmapLoad:
        MakeWholeRegion();
        break;
    case RegionCmd::kNewRegionButton:
        // A dialog that ends without a region yields an index that GoToRegion ignores.
        GoToRegion(VQMDisplayNewRegionDialog(this));
        break;
    case RegionCmd::kLoadRegionButton:
        GoToRegion(VQMDisplayLoadRegionDialog(this));
        break;
    case RegionCmd::kDeleteRegionButton:
        DeleteActiveRegion();
        break;
    case RegionCmd::kVideoPreferencesButton:
        VQMRunModalDialogOver<cVQMVideoPreferencesWinProc>(*this);
        break;
    case RegionCmd::kGamePreferencesButton:
        VQMRunModalDialogOver<cVQMGamePreferencesWinProc>(*this);
        break;
    case RegionCmd::kAudioPreferencesButton:
        VQMRunModalDialogOver<cVQMAudioPreferencesWinProc>(*this);
        break;
    case RegionCmd::kSnapshotButton:
        // The snapshot taker is created on the main window, so without one the button does
        // nothing.
        if (cIHBWin* main = GetMainWindow())
            cVQMWinSnapshotTaker::CreateWinSnapshotTaker(main, 1);
        break;
    case RegionCmd::kAlbumButton:
        OpenSnapshotAlbum();
        break;
    case kQuitButton:
        StoreRegionAndPosition();
        // True makes the quit ask, as the script command does without a parameter.
        if (cIVQMApp* app = RegionCmd::App())
            app->RequestQuitFromRegion(true);
        // The player may decide to stay, and the button must not be left looking pressed.
        SetButtonChecked(kQuitButton, false);
        break;
    default:
        // A control that is not in the table does nothing.
        for (const auto& [button, address] : RegionCmd::kWebPageButtons)
            if (controlID == button)
                OpenWebPage(address);
        break;
    }
    return true;
}

// The album of the city last played, run over the region until it closes.
void cVQMWinRegionScreen::OpenSnapshotAlbum()
{
    cIHBWin* main = GetMainWindow();
    if (!main)
        return;
    cVQMWinSnapshotAlbum* album = cVQMWinSnapshotTaker::ShowSnapshotAlbum(true, true, main, nullptr);
    if (!album)
        return;
    album->DoModalWin();
    // Gives up the reference received from ShowSnapshotAlbum, and only after the modal run has
    // ended, since the album is in use until then.
    album->Release();
}

// The page opens in the player's browser, and the game quits for it.
void cVQMWinRegionScreen::OpenWebPage(uint32 addressInstance)
{
    cJXString address;
    if (!VQMLoadString(address, RegionCmd::kTextGroup, addressInstance, nullptr))
        return;
    // Checked before the address goes to the platform's opener, so text that names something other
    // than a web page is not launched.
    if (!IsWebPageAddress(address))
    {
        VQMAppLogNote("The web page is no http or https address", address);
        return;
    }
    // If the page cannot be opened the game keeps running.
    if (!QRT_OpenURL(address.ToChar()))
        return;
    StoreRegionAndPosition();
    if (cIVQMApp* app = RegionCmd::App())
        app->RequestQuit(false, false);
}

// Accepts an address only if it has no spaces or control characters, an http or https scheme in
// either case, and a server name.
bool cVQMWinRegionScreen::IsWebPageAddress(const cJXString& address)
{
    const char* text = address.ToChar();
    for (uint32 index = 0; index < address.Strlen(); ++index)
        if (uint8(text[index]) <= ' ' || text[index] == 0x7F)
            return false;
    const cJXURL url(address);
    const cJXString& scheme = url.GetScheme();
    return (scheme.IsEqual("http", 4, false) || scheme.IsEqual("https", 5, false)) &&
           url.GetServer().Strlen() > 0;
}

void cVQMWinRegionScreen::RunCommand(uint32 command)
{
    // Acts as a press of the button with that number, so the panels see it first here too.
    HBOnCommand(kControlActivated, command);
}

// A region made or chosen in a dialog becomes the active one; -1 is none.
void cVQMWinRegionScreen::GoToRegion(int32 index)
{
    cIVQMNation* nation = RegionCmd::Nation();
    // Covers the -1 of a cancelled dialog as well as an index past the end of the list.
    if (!nation || index < 0 || index >= nation->GetRegionCount())
        return;
    nation->SetActiveRegion(index);
    mRegionIndex = index;
    // This also clears the saved position, so the new region does not open at coordinates taken
    // from the old one.
    SetUserPreferencesToCurrentRegion();
    // The region's new screen replaces this one.
    const cJXAutoRefCount<cVQMWinRegionScreen> keep(this);
    if (cIVQMApp* app = RegionCmd::App())
        app->RequestGoToRegionView(false);
}

// The last region stays: the nation is never left without one.
void cVQMWinRegionScreen::DeleteActiveRegion()
{
    cIVQMNation* nation = RegionCmd::Nation();
    // The dialog comes last in the test, so the player is not asked about a deletion that could
    // not be made.
    if (!nation || nation->GetRegionCount() <= 1 || !VQMDisplayDeleteRegionDialog(this))
        return;
    nation->DeleteRegion(nation->GetActiveRegionIndex());
    // Read again from the nation, because the index from before the deletion no longer names the
    // same region.
    mRegionIndex = nation->GetActiveRegionIndex();
    SetUserPreferencesToCurrentRegion();
    // The request can replace this screen, so a reference is held until the method returns.
    const cJXAutoRefCount<cVQMWinRegionScreen> keep(this);
    if (cIVQMApp* app = RegionCmd::App())
        app->RequestGoToRegionView(false);
}

// The tile shows its stock picture again once its city is gone.
void cVQMWinRegionScreen::DeleteSelectedCity()
{
    cVQMRegionViewCity* selected = mpRegionView ? mpRegionView->GetSelectedCity() : nullptr;
    cIVQMRegion* region = ActiveRegion();
    cIVQMRegion::tCityHolder* city = selected ? GetOrCreateRegionalCity(*selected, false) : nullptr;
    // The question is asked only when a city is selected and its region is there to delete it
    // from.
    if (!city || !region || !VQMDisplayDeleteCityDialog(this))
        return;
    region->DeleteCity(*city);
    // The stock snapshots must be in place before the images are recalculated, and the view is
    // updated last so that it shows the result.
    SetCitySnapshotsToDefault(*selected);
    selected->RecalculateImagesFromCitySnapshots();
    // A selected record came from mpRegionView, so the pointer is known to be set.
    mpRegionView->UpdateCity(selected);
    RestoreSignposts();
    UpdatePopulation();
}

void cVQMWinRegionScreen::StoreRegionAndPosition()
{
    // The order matters: storing the region resets the saved position, and the second call then
    // writes the current one.
    SetUserPreferencesToCurrentRegion();
    SetUserPreferencesToCurrentPosition();
}

// Takes the first region whose name matches and returns false if there is none.
bool cVQMWinRegionScreen::LoadRegion(const cJXString& name)
{
    cIVQMNation* nation = RegionCmd::Nation();
    if (!nation)
        return false;
    for (int32 index = 0; index < nation->GetRegionCount(); ++index)
    {
        cIVQMRegion* region = nation->GetRegion(index);
        if (!region || !cJXString(region->GetName()).IsEqual(name.ToChar(), name.Strlen(), true))
            continue;
        // Already the active region: this succeeds at once, without a new screen, and leaves the
        // saved position alone.
        if (index == nation->GetActiveRegionIndex())
            return true;
        nation->SetActiveRegion(index);
        mRegionIndex = index;
        SetUserPreferencesToCurrentRegion();
        // The region's new screen replaces this one.
        const cJXAutoRefCount<cVQMWinRegionScreen> keep(this);
        cIVQMApp* app = RegionCmd::App();
        // False if the app is missing or turns the request down; the active region and the
        // preferences have changed by then.
        return app && app->RequestGoToRegionView(false);
    }
    return false;
}
