/*
 * Carries out the player's requests to start, load, save, close or leave a city and to quit, and
 * serves the buttons of the height-field browser. The requests share mpCity, null when no city is
 * open, and look at it again after a close because a city can stay open. RequestQuit and, when it
 * is to ask, RequestGoToRegionView first pass through ChooseToLeaveCity, which settles asking and
 * saving. A quit request only posts a message; the teardown itself is in Quit.
 */
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "Platform/Tools/WindowsShims.h"
#include "VQM000App/App/cVQMApp.h"
#include "VQM000App/App/cWinVQMApp.h"
#include "VQM000App/City/VQMNewCitySpecification.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cVQMAutoGamePause.h"
#include "VQMUI/Dialogs/VQMDialogs.h"

#include <cstring>

namespace
{
constexpr uint32 kMsgQuitRequested = 0x29A89B05;

// The texts of the city dialogs, in the game's string group.
constexpr uint32 kDialogTextGroup = 0x6A231EAA;
constexpr uint32 kLoadFailedTitle = 0xCA56CE8C;
constexpr uint32 kLoadFailedText = 0x4A56CEA6;
constexpr uint32 kSaveTitle = 0x2A56CDA8;
constexpr uint32 kCloseQuestion = 0x2A56CD9B;
constexpr uint32 kSaveDisabledTitle = 0xAA666AFD;
constexpr uint32 kSaveDisabledText = 0xCA666B15;
constexpr uint32 kSaveFailedText = 0x4A56CE71;
constexpr uint32 kSavedText = 0x2A56CE36;

// Scripted dialogs and the answers they give.
constexpr uint32 kQuitDialog = 0x0A55161D;
constexpr uint32 kGoToRegionDialog = 0x6A553AA4;
constexpr uint32 kLeaveDialogArgument = 0xAA921F4F;
constexpr uint32 kAnswerSave = 0x8A921F5B;
constexpr uint32 kAnswerDontSave = 0x8A921F65;
constexpr uint32 kSaveDisabledDialog = 0x4A89B3F2;
constexpr uint32 kSaveDisabledArgument = 0x2A96ED21;
constexpr uint32 kSaveDisabledGoOn = 0xEA57DA59;
constexpr uint32 kQuitFromRegionDialog = 0x4A551B4C;
constexpr uint32 kQuitFromRegionCancel = 0x8A921F70;

// The name the load request opens.
constexpr const char* kSavedCityFileName = "SavedCity";
constexpr const char* kSavedCityExtension = ".vqm";

// The height-field browser's window and its two buttons.
constexpr uint32 kHeightFieldWindowID = 0x27DF05BE;
constexpr uint32 kHeightFieldBrowseControl = 0x30;
constexpr uint32 kHeightFieldCloseControl = 0x20;
constexpr uint32 kWinMsgEndModal = 15;
constexpr const char* kSettingsSection = "Settings";
constexpr const char* kHeightFieldFolderEntry = "Terrain Load/Save Location";

// The option key keeps the city's thumbnails on a save.
constexpr uint32 kOptionKey = 18;

bool OptionKeyHeld()
{
    return GetKeyState(kOptionKey) & 0x8000;
}

cJXString CityText(uint32 instance)
{
    cJXString text;
    VQMLoadString(text, kDialogTextGroup, instance, nullptr);
    return text;
}

void DrawTwice()
{
    if (cIHBGraphicSystem* graphics = JX::GS())
    {
        graphics->Draw();
        graphics->Draw();
    }
}
} // namespace

// Looks both texts up by their instance in the dialog text group. A file name, when given, follows
// the body in brackets, so "Saved" with "A.vqm" would read "Saved (A.vqm)"; null leaves the body
// as it is.
void cVQMApp::ShowCityNotification(uint32 titleText, uint32 bodyText, const cJXString* fileName)
{
    cJXString text = CityText(bodyText);
    if (fileName)
    {
        text.Append(" (", 2);
        text.Append(*fileName);
        text.Append(")", 1);
    }
    nVQMUI::GenericNotificationDialog(CityText(titleText), text);
}

void cVQMApp::PostQuitRequest()
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kMsgQuitRequested);
    server->GeneralMessagePostToTarget(message, static_cast<cIHBMessageTarget2*>(this));
}

bool cVQMApp::RequestNewCity(cJXAutoRefCount<cIVQMRegionalCity>* regionalCity)
{
    cVQMAutoGamePause pause(false, true, true, true);
    if (mpCity)
        RequestCloseCity(true);
    // Still set when the save the player asked for did not succeed or when CloseCity kept the
    // city; a new city must not replace it.
    if (mpCity)
        return false;
    // Set only after the old city is gone, so a refused close leaves the former regional city in
    // place. A null argument clears it.
    mpRegionalCity = regionalCity ? *regionalCity : nullptr;
    return NewCity();
}

// Asks the player nothing: the path is "SavedCity.vqm" each time and the result is true.
bool cVQMApp::DoLoadCityUI(cJXString& path)
{
    path.FromChar(kSavedCityFileName);
    path.Append(kSavedCityExtension, uint32(std::strlen(kSavedCityExtension)));
    return true;
}

bool cVQMApp::RequestLoadCity()
{
    cVQMAutoGamePause pause(false, true, true, true);
    if (mpCity)
        RequestCloseCity(true);
    if (mpCity)
        return false;
    cJXString path;
    DoLoadCityUI(path);
    const bool loaded = LoadCity(path, nullptr);
    if (!loaded)
        ShowCityNotification(kLoadFailedTitle, kLoadFailedText, nullptr);
    return loaded;
}

// A no to the question closes the city unsaved. False comes back both when there was no city and
// when one was kept, so callers that need to know look at mpCity.
bool cVQMApp::RequestCloseCity(bool ask)
{
    if (!mpCity)
        return false;
    cVQMAutoGamePause pause(false, true, true, true);
    if (ask &&
        nVQMUI::GenericConfirmationDialog(CityText(kSaveTitle), CityText(kCloseQuestion), nullptr, nullptr))
    {
        // The player asked for the city to be kept: it stays open unless it is.
        if (!RequestSaveCity(true, OptionKeyHeld()))
            return false;
    }
    return CloseCity();
}

// The report flag governs only the message after a successful save; a disabled or failed save is
// shown to the player either way. An empty path gives false without a message.
bool cVQMApp::RequestSaveCity(bool report, bool keepThumbnails)
{
    if (!mpCity)
        return false;
    cVQMAutoGamePause pause(false, true, true, true);
    if (mpCity->IsSaveDisabled())
    {
        ShowCityNotification(kSaveDisabledTitle, kSaveDisabledText, nullptr);
        return false;
    }
    cJXString path;
    mpCity->GetCitySaveFilePath(path);
    if (path.Strlen() == 0)
        return false;
    const bool saved = SaveCity(path, keepThumbnails);
    // The path is asked for again after SaveCity, so the message names the file the city reports
    // at that point, not the one read before.
    cJXString savedPath, fileName;
    mpCity->GetCitySaveFilePath(savedPath);
    cJXFile::GetPathName(savedPath, fileName, true);
    if (!saved)
        ShowCityNotification(kSaveTitle, kSaveFailedText, &fileName);
    else if (report)
        ShowCityNotification(kSaveTitle, kSavedText, &fileName);
    return saved;
}

// A city is never left unsaved without the player's word: when the
// question cannot be put (no dialogs, or no layout for it) the city is saved
// instead, and a save that fails keeps the city open.
bool cVQMApp::ChooseToLeaveCity(bool ask, bool save, uint32 dialog)
{
    // True means the caller may go on leaving. A city that cannot be saved skips the save
    // question: without ask it is left at once, with ask only kSaveDisabledGoOn lets it go.
    if (mpCity && mpCity->IsSaveDisabled())
        return !ask ||
               nVQMUI::DoScriptedModalDialog(kSaveDisabledDialog, kSaveDisabledArgument) == kSaveDisabledGoOn;
    // The save argument counts only when ask is false; otherwise the choice is replaced below.
    uint32 choice = save ? kAnswerSave : kAnswerDontSave;
    // Without a city there is nothing to lose, so the dialog is tried directly and CanAskToLeave
    // is not consulted.
    if (ask && mpCity && !CanAskToLeave(dialog))
        choice = kAnswerSave;
    else if (ask)
        choice = nVQMUI::DoScriptedModalDialog(dialog, kLeaveDialogArgument);
    if (choice == kAnswerSave)
    {
        DrainMessageServers();
        // RequestSaveCity gives false when no city is open, so the test of mpCity turns a save
        // answer with nothing to save into consent. Success is not reported, but a failed save
        // still is.
        return RequestSaveCity(false, OptionKeyHeld()) || !mpCity;
    }
    return choice == kAnswerDontSave;
}

bool cVQMApp::CanAskToLeave(uint32 dialog)
{
    if (nVQMUI::CanShowDialogs() && VQMLayoutExists(dialog))
        return true;
    cJXString what;
    // Padding to eight digits keeps leading zeros: the quit dialog is logged as "layout
    // 0x0A55161D".
    what.Sprintf("layout 0x%08X", unsigned(dialog));
    VQMAppLogError("Cannot ask before leaving the city; saving it first", what);
    return false;
}

bool cVQMApp::RequestQuit(bool ask, bool save)
{
    {
        // The inner block ends the pause before the quit message is posted.
        cVQMAutoGamePause pause(false, true, true, true);
        if (!ChooseToLeaveCity(ask, save, kQuitDialog))
            return false;
    }
    PostQuitRequest();
    return true;
}

// Saves nothing and does not look at mpCity. While its dialog is already up, a second asking
// request gives false; any answer but the cancel one quits.
bool cVQMApp::RequestQuitFromRegion(bool ask)
{
    if (ask)
    {
        if (nVQMUI::IsScriptedDialogShowing(kQuitFromRegionDialog))
            return false;
        cVQMAutoGamePause pause(false, true, true, true);
        if (nVQMUI::DoScriptedModalDialog(kQuitFromRegionDialog, kLeaveDialogArgument) ==
            kQuitFromRegionCancel)
            return false;
    }
    PostQuitRequest();
    return true;
}

// With ask false the city is closed with no question or save from here. With ask true
// ChooseToLeaveCity has settled both, so CloseCity is called directly and the player is not asked
// a second time.
bool cVQMApp::RequestGoToRegionView(bool ask)
{
    if (ask)
    {
        cVQMAutoGamePause pause(false, true, true, true);
        if (!ChooseToLeaveCity(true, false, kGoToRegionDialog))
            return false;
    }
    DrawTwice();
    CloseCity();
    // The region screen takes the closed city's view's place.
    if (!mpCity && mpWinVQMApp)
        mpWinVQMApp->ReplaceWithRegionScreen();
    return true;
}

bool cVQMApp::Quit()
{
    // A second call gives false and repeats none of the teardown below. The order is city, screen,
    // region and then framework, so the framework is told to quit last.
    if (mbQuitting)
        return false;
    mbQuitting = true;
    DrawTwice();
    CloseCity();
    if (mpWinVQMApp)
        mpWinVQMApp->DestroyCurrentScreen();
    // The process ends without shutting the nation down: the region writes
    // its settings here, as it does when the player goes to another region.
    if (cIVQMRegion* region = GetRegion())
        region->Shutdown();
    if (cIHBFrameWork* framework = JXGetFramework())
        framework->Quit(0);
    return true;
}

bool cVQMApp::DoMessage(cIHBWin* window, cHBMessage& message)
{
    // Only the height-field browser's buttons, reported with the standard
    // notification; a control sends its own ID with it.
    if (!window || window->GetID() != kHeightFieldWindowID || message.mType != cHBMessage::Command ||
        message.CommandID() != cHBMessage::kStandardNotification)
        return false;
    const uint32 control = uint32(message.mData2);
    if (control == kHeightFieldBrowseControl)
        OnHeightFieldBrowse();
    else if (control == kHeightFieldCloseControl)
    {
        if (cIHBWinMgr* windows = JX::WM())
            windows->HBWinMsgPost(kWinMsgEndModal, uint64(uintptr_t(window)), kHeightFieldCloseControl);
    }
    // Reached for any control of this window that sends the notification, including one with no
    // action here.
    return true;
}

void cVQMApp::OnHeightFieldBrowse()
{
    cJXString iniPath;
    GetAppIniFilePath(iniPath);
    cJXIniFile settings(iniPath);
    cJXString initialFolder, currentFolder, selection;
    settings.ReadEntry(kSettingsSection, kHeightFieldFolderEntry, initialFolder);
    const uint32 chosen = nVQMUI::BrowseForHeightField(initialFolder, currentFolder, selection);
    // The folder the player ended in is kept, chosen or cancelled.
    if (currentFolder.Strlen() != 0)
        settings.WriteEntry(kSettingsSection, kHeightFieldFolderEntry, currentFolder);
    if (chosen != 0 && selection.Strlen() != 0)
        SetHeightFieldPath(selection);
}

// Copies at most one character less than the buffer holds and then ends the text, so a longer path
// is cut off: a 10-byte buffer would keep 9 characters and the zero.
void cVQMApp::SetHeightFieldPath(const cJXString& path)
{
    char* buffer = mNewCitySpecification.mHeightFieldPath;
    const size_t length = std::min<size_t>(path.Strlen(), sizeof mNewCitySpecification.mHeightFieldPath - 1);
    std::memcpy(buffer, path.ToChar(), length);
    buffer[length] = '\0';
}
