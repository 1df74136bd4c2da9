/*
 * Lists the script server's scripts in a grid and opens, views, pauses or kills them from its
 * buttons. Init takes the service and subscribes to its messages; the grid is fetched later, in
 * PostInit, when the posted set-up message arrives. Messages about scripts starting, ending or
 * pausing lead to RefreshView, which rebuilds the rows. A button press goes through DoCommand,
 * which reads the script ID back from the text of the selected row, so the grid is the console's
 * only record of the selection.
 */
#include "HBFrame/Tools/HBLuaScriptServer/cHBWinLuaScriptConsole.h"

#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Files/cHBWinLuaScriptBrowser.h"
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/System/cIHBKeyboard.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Script/HBLua5/cIHBLuaScriptServer.h"
#include "HBFrame/Tools/HBLuaScriptServer/HBLuaScriptGrid.h"
#include "HBFrame/Tools/HBLuaScriptServer/HBLuaScriptNames.h"
#include "HBFrame/Tools/HBLuaScriptServer/HBLuaScriptPausing.h"
#include "HBFrame/Tools/HBLuaScriptServer/HBLuaScriptWindows.h"
#include "HBFrame/Tools/HBLuaScriptServer/cHBWinLuaScriptView.h"

#include <cstdio>
#include <cstdlib>

namespace
{
using namespace nHBLuaScriptWindows;

constexpr uint32 kKeyShift = 0x10;
constexpr uint32 kKeyControl = 0x11;
constexpr int32 kIDColumn = 0;
constexpr int32 kNameColumn = 1;
// The grid's font colours for its list: text black, selected text grey.
constexpr int32 kListTextColour = 4;
constexpr int32 kListSelectedColour = 5;
constexpr int32 kBrowserPlace = 200;
constexpr int kBrowserOwnBuffer = 2;
constexpr uint32 kFileChosen = 2;
constexpr uint32 kAcknowledgeBox = 0;

constexpr uint32 kConsoleMessages[] = {cIHBLuaScriptServer::kMsgScriptStarted,
                                       cIHBLuaScriptServer::kMsgScriptEnded,
                                       cIHBLuaScriptServer::kMsgScriptPaused};

bool IsKeyDown(cIHBKeyboard* keyboard, uint32 key)
{
    return keyboard && keyboard->IsKeyDownNow(key);
}

// The script's row text: its bare name, marked when paused.
cJXString ScriptRowName(cIHBLuaScriptServer& service, int id)
{
    cJXString path;
    int pauseCount = 0;
    service.GetScriptInfo(id, nullptr, nullptr, &path, &pauseCount, nullptr, nullptr);
    cJXString name;
    // The path "@Scripts/patrol.lua" with a pause count of 2 gives "patrol (paused)"; the count
    // itself is not shown.
    SanitizeScriptName(path, name);
    if (pauseCount != 0)
        name.Append(cJXString(" (paused)"));
    return name;
}
} // namespace

cHBWinLuaScriptConsole::cHBWinLuaScriptConsole() = default;

cHBWinLuaScriptConsole::~cHBWinLuaScriptConsole() = default;

bool cHBWinLuaScriptConsole::QueryInterface(uint32 iid, void** out)
{
    if (iid != kCLSID)
        return cHBWinGen::QueryInterface(iid, out);
    if (!out)
        return false;
    *out = this;
    AddRef();
    return true;
}

bool cHBWinLuaScriptConsole::Init()
{
    if (mbConsoleInitialised)
        return true;
    *reinterpret_cast<cIHBLuaScriptServer**>(mpService.AsPPVoidParam()) = AcquireScriptServer();
    // A failure leaves mbConsoleInitialised false, so Shutdown skips the unsubscribing and a later
    // Init starts over.
    if (!InitScriptWindow(*this))
        return false;
    Subscribe(this, kConsoleMessages, true);
    mbConsoleInitialised = true;
    return true;
}

bool cHBWinLuaScriptConsole::Shutdown()
{
    if (mbConsoleInitialised)
    {
        Subscribe(this, kConsoleMessages, false);
        mpGrid = nullptr;
        mpService = nullptr;
        mbConsoleInitialised = false;
    }
    return cHBWinGen::Shutdown();
}

void cHBWinLuaScriptConsole::PostInit()
{
    // A filled mpGrid also marks the set-up as done, so a second set-up message changes nothing.
    if (mpGrid || !GetChildAs(kGridID, cIHBWinGrid::kIID, mpGrid.AsPPVoidParam()))
        return;
    mpGrid->ActLikeAListbox(2, 1, false);
    mpGrid->SetFlag(cIHBWinGrid::kUnboundedRows | cIHBWinGrid::kUnboundedColumns);
    mpGrid->ClearFlag(cIHBWinGrid::kHorizontalScrollBar);
    mpGrid->SetDefaultFontColor(nHBLuaScriptGrid::NativeColour(0, 0, 0), kListTextColour);
    mpGrid->SetDefaultFontColor(nHBLuaScriptGrid::NativeColour(192, 192, 192), kListSelectedColour);
    RefreshView();
}

void cHBWinLuaScriptConsole::RefreshView()
{
    if (!mpGrid)
        return;
    // Clearing comes before the service is asked, so the list ends up empty when there is no
    // service or the enumeration fails.
    mpGrid->ClearAllCells();
    cIHBLuaScriptServer::ScriptIDVector ids;
    if (!mpService || !mpService->EnumerateScriptIDs(ids))
        return;
    const int last = mpService->GetLastCreatedScriptID();
    for (size_t row = 0; row < ids.size(); ++row)
    {
        // The longest int, -2147483648, takes 11 characters and a terminator, 12 of the 16.
        char id[16];
        std::snprintf(id, sizeof id, "%d", ids[row]);
        nHBLuaScriptGrid::SetText(*mpGrid, kIDColumn, int32(row), id);
        nHBLuaScriptGrid::SetText(*mpGrid, kNameColumn, int32(row),
                                  ScriptRowName(*mpService, ids[row]).ToChar());
        // Each refresh moves the selection to the last created script if it is listed: with IDs 3
        // and 5, and 5 the last created, row 1 is selected.
        if (ids[row] == last)
            mpGrid->SetSelection(kIDColumn, int32(row));
    }
}

// Parses the "%d" text RefreshView wrote into the ID column, so that column must stay a plain
// number. A selected row without an ID counts as no selection.
int cHBWinLuaScriptConsole::GetSelectedScriptID()
{
    int32 column = 0;
    int32 row = 0;
    cJXString text;
    if (!mpGrid || !mpGrid->GetSelection(column, row) || !mpGrid->GetCellTextValue(kIDColumn, row, text) ||
        text.Strlen() == 0)
        return -1;
    return int(std::strtol(text.ToChar(), nullptr, 10));
}

bool cHBWinLuaScriptConsole::DoMessage(cHBMessage& message)
{
    if (message.mType == kSetUpMessage)
    {
        PostInit();
        return true;
    }
    uint32 control = 0;
    if (IsNotice(message, kCommandNotice, control))
    {
        // The result is dropped, so a button pressed with no script selected still counts as
        // handled.
        DoCommand(control);
        return true;
    }
    return cHBWinGen::DoMessage(message);
}

bool cHBWinLuaScriptConsole::DoMessage(cIHBMessage2*)
{
    // The message is not read, because each of the subscribed kinds calls for the same full
    // rebuild.
    RefreshView();
    return true;
}

bool cHBWinLuaScriptConsole::DoCommand(uint32 control)
{
    if (control == kCloseCommand)
    {
        // This destroys the console itself, so no member may be touched between here and the
        // return.
        ShowLuaScriptConsole(false);
        return true;
    }
    if (control == kOpenCommand)
    {
        OpenScript();
        return true;
    }
    // Closing and opening are handled above this check because they need no selected script.
    const int id = GetSelectedScriptID();
    if (id == -1 || !mpService)
        return false;
    switch (control)
    {
    case kViewCommand:
        cHBWinLuaScriptView::ShowLuaScriptView(id, true);
        return true;
    case kPauseCommand:
        nHBLuaScriptPausing::TogglePause(*mpService, id);
        return true;
    case kKillCommand:
        mpService->KillScript(id);
        RefreshView();
        return true;
    default:
        return false;
    }
}

void cHBWinLuaScriptConsole::OpenScript()
{
    // The keys count as they are when the button is pressed, not after the
    // file is chosen.
    const bool withView = IsKeyDown(GetKeyboard(), kKeyControl);
    const bool paused = IsKeyDown(GetKeyboard(), kKeyShift);
    cJXString folder;
    RetrieveScriptDirectory(folder);
    cJXString path;
    if (!mpService || !GetOpenFilePath(folder, path))
        return;
    // A file that cannot be read gives 0 rather than -1; scripts are
    // numbered from 1.
    const int id = mpService->RunScriptFile(path, cJXString(""));
    if (id <= 0)
        return;
    // Pausing before the view opens lets the view's set-up read the raised count and show
    // "Paused".
    if (paused)
        mpService->PauseScript(uint32(id));
    if (withView)
        cHBWinLuaScriptView::ShowLuaScriptView(id, true);
}

void cHBWinLuaScriptConsole::ShowLuaScriptConsole(bool show)
{
    cIHBWin* main = MainWindow();
    cIHBWin* console = main ? main->GetChildWindowFromIDRecursive(kWindowID) : nullptr;
    if (!show)
    {
        DestroyWindow(console);
        return;
    }
    if (console)
    {
        console->SetFlag(cIHBWin::Visible, true);
        return;
    }
    // The caller's reference is given back at once, since later calls find the window by its ID.
    if (cIHBWin* made = CreateFromLayout(kLayout, main, kWindowID))
        made->Release();
}

void cHBWinLuaScriptConsole::RetrieveScriptDirectory(cJXString& out)
{
    out.Resize(0);
    JX::DDir(out);
    // "/data" gains a slash and ends as "/data/Scripts/TestScripts/". The length is tested first
    // because an empty folder has no last character to read.
    if (out.Strlen() != 0 && out.Data()[out.Strlen() - 1] != '/')
        out.Append(cJXString("/"));
    out.Append(cJXString("Scripts/TestScripts/"));
}

bool cHBWinLuaScriptConsole::GetOpenFilePath(const cJXString& folder, cJXString& path)
{
    cIHBWin* main = MainWindow();
    cIHBWinMgr* windows = GetWindowManager();
    if (!main || !windows)
        return false;
    // Keeps the browser object alive past DestroyWindow below, until this function returns.
    cJXAutoRefCount<cHBWinLuaScriptBrowser> browser(new cHBWinLuaScriptBrowser);
    browser->SetID(kBrowserID);
    if (!main->ChildAdd(browser))
        return false;
    // The size is kept and only the corner moves: a browser 400 wide spans 200 to 600.
    browser->SetArea(kBrowserPlace, kBrowserPlace, kBrowserPlace + browser->GetW(),
                     kBrowserPlace + browser->GetH());
    browser->SetFlag(cIHBWin::Moveable, true);
    browser->cHBWinFileBrowser::SetFlag(kBrowserOwnBuffer);
    browser->SetCurrentDirectoryLocation(folder);
    bool chosen = false;
    // A result of 0 returns false without a message; the box below is for any other result that
    // comes without a chosen file.
    if (windows->DoModalWin(browser) != 0)
    {
        cIHBWinFileBrowser::Selection selection;
        chosen = browser->GetSelection(selection) && selection.mnType == kFileChosen && selection.mpFullPath;
        // The path is copied out while the browser that supplied the selection still exists.
        if (chosen)
            path = cJXString(*selection.mpFullPath);
        else
            windows->HBMsgBox(cJXString("You must select a file."), cJXString("Load Test Script"),
                              kAcknowledgeBox, true, 0);
    }
    windows->DestroyWindow(browser);
    return chosen;
}

cIHBUnknown* ZADID_CreatecHBWinLuaScriptConsole()
{
    // The cast names the window side of a class with two bases as the way to cIHBUnknown.
    return static_cast<cIHBWin*>(new cHBWinLuaScriptConsole);
}

uint32 ZADID_cHBWinLuaScriptConsoleCLSID()
{
    return cHBWinLuaScriptConsole::kCLSID;
}
