/*
 * Shows one script's source files in tabs, marks the executing line and the breakpoints, and
 * steps, pauses or kills the script. ShowLuaScriptView builds the window and hands it the script's
 * ID in a started message, on which PostInit fetches the controls and fills the first tab. From
 * then on a poll message that the window keeps posting to itself notices new stops and refreshes
 * the view and its panes. Tabs live in mScriptViews, where an entry's index is also its folder ID,
 * so both must be added and cleared together.
 */
#include "HBFrame/Tools/HBLuaScriptServer/cHBWinLuaScriptView.h"

#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/Files/cIHBWinFolders.h"
#include "HBFrame/HBWin/Grid/cHBWinGrid.h"
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Script/HBLua5/HBLua5ReadFile.h"
#include "HBFrame/Script/HBLua5/cHBLua5DebugInfo.h"
#include "HBFrame/Script/HBLua5/cIHBLua5Thread.h"
#include "HBFrame/Tools/HBLuaScriptServer/HBLuaScriptGrid.h"
#include "HBFrame/Tools/HBLuaScriptServer/HBLuaScriptNames.h"
#include "HBFrame/Tools/HBLuaScriptServer/HBLuaScriptPausing.h"
#include "HBFrame/Tools/HBLuaScriptServer/HBLuaScriptWindows.h"
#include "HBFrame/Tools/HBLuaScriptServer/cHBWinLuaScriptViewGeneral.h"
#include "HBFrame/Tools/HBLuaScriptServer/cHBWinLuaScriptViewVariables.h"

#include <iterator>

namespace
{
using namespace nHBLuaScriptWindows;
using namespace nHBLuaScriptGrid;

// The started message is left out on purpose of the ID it carries: DoMessage takes that ID over
// unconditionally, so a subscribed view would switch to whichever script started last.
// ShowLuaScriptView delivers it directly to the one window it has made.
constexpr uint32 kViewMessages[] = {cIHBLuaScriptServer::kMsgScriptEnded,
                                    cIHBLuaScriptServer::kMsgScriptPaused,
                                    cIHBLuaScriptServer::kMsgBreakpointsChanged};
// The flags a tab's grid is made with, and the window flags it gets.
constexpr uint32 kTabGridFlags = 0x19BFF;
constexpr uint32 kTabGridWindowFlags[] = {cIHBWin::PBuff, cIHBWin::PBuffTrans, cIHBWin::PBuffErase,
                                          cIHBWin::AlphaBlend};
constexpr int32 kTabGridColumns = 3;

struct sPaneKind
{
    uint32 layout;
    uint32 windowID;
};
// ViewPane indexes this table with a tPane value, so the rows must keep the order of that
// enumeration.
constexpr sPaneKind kPaneKinds[cHBWinLuaScriptView::kPaneCount] = {
    {0xEBD5251B, 0x2BD64135}, // call stack
    {0xCBD5251D, 0x8BD941F4}, // variables
    {0x6BD5251E, 0x0BD94245}, // breakpoints
};

bool SameName(const cJXString& a, const cJXString& b)
{
    return a.IsEqual(b, true);
}

cHBWinLuaScriptView* AsView(cIHBWin* window)
{
    return dynamic_cast<cHBWinLuaScriptView*>(window);
}
} // namespace

cHBWinLuaScriptView::cHBWinLuaScriptView() = default;

cHBWinLuaScriptView::~cHBWinLuaScriptView() = default;

bool cHBWinLuaScriptView::QueryInterface(uint32 iid, void** out)
{
    if (iid != kCLSID && iid != cIHBMessageTarget2::kIID)
        return cHBWinGen::QueryInterface(iid, out);
    if (!out)
        return false;
    // The two bases lie at different addresses, so each ID must give the pointer of its own base.
    // A caller that casts the void pointer back to the other type would use a wrong address.
    if (iid == kCLSID)
        *out = static_cast<cIHBWin*>(this);
    else
        *out = static_cast<cIHBMessageTarget2*>(this);
    AddRef();
    return true;
}

bool cHBWinLuaScriptView::Init()
{
    if (mbViewInitialised)
        return true;
    *reinterpret_cast<cIHBLuaScriptServer**>(mpService.AsPPVoidParam()) = AcquireScriptServer();
    // On failure mbViewInitialised stays false, so Shutdown skips its clean-up and a later Init
    // starts over.
    if (!InitScriptWindow(*this))
        return false;
    Subscribe(this, kViewMessages, true);
    // Starts the polling; from here on Poll posts the next message itself.
    PostToSelf(*this, kPollMessage);
    mbViewInitialised = true;
    return true;
}

bool cHBWinLuaScriptView::Shutdown()
{
    if (mbViewInitialised)
    {
        // The panes go first because they were set up with a pointer to this view and its thread.
        // ClearTabs follows while mpFolders is still held, since it empties the folder control
        // too. The references are dropped last.
        CloseAllPanes();
        ClearTabs();
        Subscribe(this, kViewMessages, false);
        mpStatusText = nullptr;
        mpFolders = nullptr;
        mpThread = nullptr;
        mpService = nullptr;
        mbViewInitialised = false;
    }
    return cHBWinGen::Shutdown();
}

void cHBWinLuaScriptView::ClearTabs()
{
    // The grids are children of this window as well as held by the entries, so each is removed
    // from the window before its entry goes.
    for (ScriptViewInfo& view : mScriptViews)
        if (view.mpGrid)
            ChildDelete(view.mpGrid->AsIHBWin());
    mScriptViews.clear();
    if (mpFolders)
        mpFolders->DeleteAllFolders();
}

void cHBWinLuaScriptView::PostInit()
{
    // Set-up can be asked for twice, by the posted set-up message and by the started message from
    // ShowLuaScriptView. Once the status text has been found, the later request returns here and
    // leaves the tabs alone.
    if (mpStatusText)
        return;
    GetChildAs(kStatusTextID, cIHBWinText::kIID, mpStatusText.AsPPVoidParam());
    GetChildAs(kFoldersID, cIHBWinFolders::kIID, mpFolders.AsPPVoidParam());
    // The layout's own grid serves only as a pattern for the tabs' grids, so it is hidden and
    // never filled.
    if (cIHBWin* grid = GetChildWindowFromID(kTemplateGridID))
        grid->SetFlag(cIHBWin::Visible, false);
    SetupScriptView();
}

void cHBWinLuaScriptView::SetupScriptView()
{
    cIHBLua5Thread* thread = nullptr;
    cJXString source;
    cJXString name;
    int pauseCount = 0;
    if (mScriptID != -1 && mpService &&
        mpService->GetScriptInfo(mScriptID, &thread, &source, &name, &pauseCount, nullptr, nullptr))
    {
        *reinterpret_cast<cIHBLua5Thread**>(mpThread.AsPPVoidParam()) = thread;
        // The first tab's text comes from the service, while CreateScriptView reads the text of
        // further tabs from their files. The test keeps a repeated set-up from adding the first
        // tab again.
        if (mScriptViews.empty())
            AddFirstTab(name, source);
        SetPauseCount(pauseCount);
    }
    SetCaptionFromFirstTab();
    SetupScriptViewTabs();
    if (mScriptViews.empty())
        return;
    if (mpFolders)
        mpFolders->SetSelectedFolder(0u);
    // The grid is shown explicitly, so the first display does not depend on the folder control
    // sending a notice for the selection above.
    SetViewByFolderID(0);
}

void cHBWinLuaScriptView::AddFirstTab(const cJXString& name, const cJXString& source)
{
    AppendScriptView(name, source);
}

void cHBWinLuaScriptView::SetCaptionFromFirstTab()
{
    cJXString caption;
    // Script 3 with a first tab "patrol" gives "Script View (3 - patrol)"; without a tab the name
    // is "unknown".
    caption.Sprintf("Script View (%d - %s)", mScriptID,
                    mScriptViews.empty() ? "unknown" : mScriptViews.front().mDisplayName.ToChar());
    SetCaption(caption);
}

void cHBWinLuaScriptView::SetupScriptViewTabs()
{
    if (!mpFolders)
        return;
    // Old folders are removed first, so that repeated calls leave one folder for each entry, with
    // the entry's index as its ID.
    mpFolders->DeleteAllFolders();
    for (size_t index = 0; index < mScriptViews.size(); ++index)
        mpFolders->AddFolder(mScriptViews[index].mDisplayName, uint32(index));
}

cHBWinLuaScriptView::ScriptViewInfo& cHBWinLuaScriptView::AppendScriptView(const cJXString& name,
                                                                           const cJXString& source)
{
    ScriptViewInfo& view = mScriptViews.emplace_back();
    // The full chunk name is kept beside the shown one because look-ups and breakpoint calls use
    // it; two files in different folders may have the same shown name.
    view.mScriptName = name;
    SanitizeScriptName(name, view.mDisplayName);
    view.mSourceText = source;
    CreateAndSetupGrid(view.mpGrid, source);
    return view;
}

cHBWinLuaScriptView::ScriptViewInfo* cHBWinLuaScriptView::CreateScriptView(const cJXString& name)
{
    cJXString source;
    // Host functions have no source to show, and a file that cannot be read gets no tab either;
    // callers must expect null.
    if (IsHostChunkName(name) || !ReadFileIntoString(name, source))
        return nullptr;
    // Taken before the append, the size is the index the new entry will have: with two tabs
    // present the new one gets ID 2.
    const uint32 id = uint32(mScriptViews.size());
    ScriptViewInfo& view = AppendScriptView(name, source);
    if (mpFolders)
        mpFolders->AddFolder(view.mDisplayName, id);
    return &view;
}

cHBWinLuaScriptView::ScriptViewInfo* cHBWinLuaScriptView::FindScriptViewInfo(const cJXString& name)
{
    for (ScriptViewInfo& view : mScriptViews)
        if (SameName(view.mScriptName, name))
            return &view;
    return nullptr;
}

cHBWinLuaScriptView::ScriptViewInfo* cHBWinLuaScriptView::FindOrCreateScriptView(const cJXString& name)
{
    ScriptViewInfo* found = FindScriptViewInfo(name);
    return found ? found : CreateScriptView(name);
}

// Makes the grid if there is none, adds it to this window, shapes it after the template grid and
// fills it with the text. A false result means it could not become a child, and its text was then
// not loaded.
bool cHBWinLuaScriptView::CreateAndSetupGrid(cJXAutoRefCount<cIHBWinGrid>& grid, const cJXString& text)
{
    if (!grid)
    {
        cJXAutoRefCount<cHBWinGrid> made(new cHBWinGrid(kTabGridFlags));
        grid = made;
    }
    cIHBWin* window = grid->AsIHBWin();
    for (const uint32 flag : kTabGridWindowFlags)
        window->SetFlag(cIHBWin::tWinFlag(flag), true);
    if (!ChildExists(window) && !ChildAdd(window))
        return false;
    cJXAutoRefCount<cIHBWinGrid> shape;
    if (GetChildAs(kTemplateGridID, cIHBWinGrid::kIID, shape.AsPPVoidParam()))
    {
        // The template's flags are copied before the listbox set-up and ClearFlag below, so that
        // those later changes are not overwritten.
        grid->SetFlags(shape->GetFlags());
        window->SetArea(shape->AsIHBWin()->GetArea());
        for (int32 column = 0; column < kTabGridColumns; ++column)
            grid->SetColumnWidth(column, 1, shape->GetColumnWidth(column, 1));
    }
    grid->ActLikeAListbox(kTabGridColumns, 0, true);
    grid->SetGutters(0, 0, 0, 0);
    grid->ClearFlag(cIHBWinGrid::kHorizontalScrollBar);
    grid->SetDefaultFontColorByColumns(NativeColour(192, 192, 192), kCellBackground, kLineNumberColumn, 1);
    SetFixedPitchFont(*grid);
    ReadScriptDataIntoGrid(*grid, text);
    return true;
}

// Null matches no existing grid and so hides them all.
void cHBWinLuaScriptView::ShowOnlyGrid(cIHBWinGrid* shown)
{
    for (ScriptViewInfo& view : mScriptViews)
        if (view.mpGrid)
            view.mpGrid->AsIHBWin()->SetFlag(cIHBWin::Visible, view.mpGrid == shown);
}

void cHBWinLuaScriptView::SetViewByFolderID(uint32 id)
{
    // An ID beyond the last tab shows no grid at all.
    ShowOnlyGrid(id < mScriptViews.size() ? static_cast<cIHBWinGrid*>(mScriptViews[id].mpGrid) : nullptr);
}

void cHBWinLuaScriptView::SetViewByScriptNameAndLine(const cJXString& name, int line)
{
    // A host function returns before the hiding below, so the tab on display stays as it is.
    if (IsHostChunkName(name))
        return;
    // With everything hidden first, a script whose tab cannot be found or made leaves no other
    // script's source on display.
    ShowOnlyGrid(nullptr);
    ScriptViewInfo* view = FindOrCreateScriptView(name);
    if (!view || !view->mpGrid)
        return;
    ShowOnlyGrid(view->mpGrid);
    if (line > 0)
        MakeLineVisible(*view->mpGrid, line - 1);
    SelectTabFromScriptName(name);
}

void cHBWinLuaScriptView::SelectTabFromScriptName(const cJXString& name)
{
    for (size_t index = 0; index < mScriptViews.size(); ++index)
        if (SameName(mScriptViews[index].mScriptName, name))
        {
            if (mpFolders)
                mpFolders->SetSelectedFolder(uint32(index));
            return;
        }
}

cHBWinLuaScriptView::ScriptViewInfo* cHBWinLuaScriptView::GetCurrentScriptViewInfo()
{
    uint32 id = 0;
    // Folder IDs are used as indexes here, so one past the end is turned into null like a missing
    // selection.
    if (!mpFolders || !mpFolders->GetSelectedFolderID(id) || id >= mScriptViews.size())
        return nullptr;
    return &mScriptViews[id];
}

// Walks up the call stack to the first level that is not a host function and marks its line. If
// level 0 is "=[C]" and level 1 is a script, the mark goes to the line of level 1.
void cHBWinLuaScriptView::RefreshView()
{
    cJXString name;
    int line = 0;
    for (int level = 0;
         mpThread && cHBLua5DebugInfo::GetCurrentScriptNameAndLine(mpThread, level, name, line); ++level)
    {
        if (IsHostChunkName(name))
            continue;
        ScriptViewInfo* view = FindOrCreateScriptView(name);
        if (!view)
            return;
        // The line -1 only brings up the tab; MarkLine does the scrolling. The tab already exists
        // by now, so the look-up inside adds no entry while view is held.
        if (mbFollow)
            SetViewByScriptNameAndLine(name, -1);
        // An unknown, negative line becomes 0, which removes the old mark and sets none.
        MarkLine(*view, line < 0 ? 0 : line);
        return;
    }
}

void cHBWinLuaScriptView::MarkLine(ScriptViewInfo& view, int line)
{
    // Each tab remembers its own marked line, from 1, with 0 for none. Returning on an unchanged
    // line also means no new scrolling, so a developer who has scrolled away is not pulled back.
    if (line == view.mMarkedLine || !view.mpGrid)
        return;
    if (view.mMarkedLine > 0)
        view.mpGrid->SetCellColors(kSourceColumn, view.mMarkedLine - 1, kCellBackground, UnmarkedColour());
    if (line > 0)
    {
        view.mpGrid->SetCellColors(kSourceColumn, line - 1, kCellBackground, ExecutingLineColour());
        if (mbFollow)
            MakeLineVisible(*view.mpGrid, line - 1);
    }
    view.mMarkedLine = line;
}

// Fetches the breakpoints of each open tab's script again, redraws the marks from that list and
// then refreshes the breakpoints pane.
void cHBWinLuaScriptView::RefreshBreakpointView()
{
    mBreakpoints.clear();
    // The thread's own ID is preferred; the script's ID stands in until a thread is known.
    const uint32 id = mpThread ? uint32(mpThread->GetID()) : uint32(mScriptID);
    for (ScriptViewInfo& view : mScriptViews)
    {
        cIHBLuaScriptServer::BreakpointList entries;
        if (mpService)
            mpService->GetBreakpointEntryList(id, view.mScriptName, entries);
        // Splicing moves the entries into the common list without copying them and leaves the
        // local list empty.
        mBreakpoints.splice(mBreakpoints.end(), entries);
        if (view.mpGrid)
            view.mpGrid->ClearCellRect(kMarkColumn, 0, 1, kLastRow);
    }
    // The service counts script lines from 1; row r shows line r + 1.
    for (const cIHBLuaScriptServer::BreakpointEntry& entry : mBreakpoints)
    {
        ScriptViewInfo* view = FindScriptViewInfo(entry.mFileName);
        if (view && view->mpGrid && entry.mLine > 0)
            SetText(*view->mpGrid, kMarkColumn, entry.mLine - 1, entry.mbEnabled ? "B" : "b");
    }
    if (mpPanes[kPaneBreakpoints])
        mpPanes[kPaneBreakpoints]->RefreshView();
}

void cHBWinLuaScriptView::SetPauseCount(int count)
{
    mPauseCount = count;
    if (mpStatusText)
        mpStatusText->SetCaption(cJXString(count != 0 ? "Paused" : ""));
}

// Shows the source at a call level and makes that level the current one. A level that does not
// exist gives false and keeps the former level, which the variables pane is still told to show
// again.
bool cHBWinLuaScriptView::SetViewByCallLevel(int level)
{
    cJXString name;
    int line = 0;
    const bool exists =
        mpThread && level >= 0 && cHBLua5DebugInfo::GetCurrentScriptNameAndLine(mpThread, level, name, line);
    if (exists)
    {
        mCurrentCallLevel = level;
        SetViewByScriptNameAndLine(name, line);
    }
    if (auto* variables = dynamic_cast<cHBWinLuaScriptViewVariables*>(mpPanes[kPaneVariables].operator->()))
        variables->SetCurrentCallLevel(mCurrentCallLevel, true);
    return exists;
}

void cHBWinLuaScriptView::ViewPane(tPane pane, bool show)
{
    cJXAutoRefCount<cHBWinLuaScriptViewGeneral>& slot = mpPanes[pane];
    if (!show)
    {
        if (!slot)
            return;
        // The reference is moved out of the slot before the teardown, so that a call to ClosePane
        // from within it finds no matching pane. The local holder keeps the pane alive until it
        // has been detached and destroyed.
        cJXAutoRefCount<cHBWinLuaScriptViewGeneral> closing(std::move(slot));
        closing->Setup(nullptr, nullptr);
        DestroyWindow(closing);
        return;
    }
    if (!slot)
    {
        cJXAutoRefCount<cIHBWin> made;
        *reinterpret_cast<cIHBWin**>(made.AsPPVoidParam()) =
            CreateFromLayout(kPaneKinds[pane].layout, GetParentWin(), kPaneKinds[pane].windowID);
        slot = dynamic_cast<cHBWinLuaScriptViewGeneral*>(static_cast<cIHBWin*>(made));
        // A layout that gives some other kind of window is destroyed again and leaves the slot
        // empty.
        if (!slot)
        {
            DestroyWindow(made);
            return;
        }
        slot->Setup(this, mpThread);
    }
    slot->RefreshView();
}

void cHBWinLuaScriptView::ClosePane(cHBWinLuaScriptViewGeneral* pane)
{
    // A null pane matches the empty slots, for which ViewPane returns without doing anything.
    for (int index = 0; index < kPaneCount; ++index)
        if (mpPanes[index] == pane)
            ViewPane(tPane(index), false);
}

void cHBWinLuaScriptView::CloseAllPanes()
{
    for (int index = 0; index < kPaneCount; ++index)
        ViewPane(tPane(index), false);
}

void cHBWinLuaScriptView::RefreshPanes()
{
    if (mpPanes[kPaneCallStack])
        mpPanes[kPaneCallStack]->RefreshView();
    if (auto* variables = dynamic_cast<cHBWinLuaScriptViewVariables*>(mpPanes[kPaneVariables].operator->()))
        variables->SetCurrentCallLevel(mCurrentCallLevel, true);
    if (mpPanes[kPaneBreakpoints])
        mpPanes[kPaneBreakpoints]->RefreshView();
}

void cHBWinLuaScriptView::Poll()
{
    // The next poll is posted before anything can return, so polling goes on even while the
    // service does not know the script.
    PostToSelf(*this, kPollMessage);
    int pauseCount = 0;
    int resumeCount = 0;
    if (!mpService ||
        !mpService->GetScriptInfo(mScriptID, nullptr, nullptr, nullptr, &pauseCount, &resumeCount, nullptr))
        return;
    // Refreshes once for each new stop. If the last count was 2, a poll that finds the script
    // paused with 3 refreshes and stores 3; later polls pass by until the count changes again.
    if (pauseCount != 0 && resumeCount != mLastResumeCount)
    {
        RefreshView();
        RefreshPanes();
        mLastResumeCount = resumeCount;
    }
    // Finishes the step begun in Step: the script was resumed there and is paused again here, on
    // the next poll. The refresh for the new stop is left to a later poll that reads the raised
    // pause count.
    if (mbStepPending)
    {
        mpService->PauseScript(uint32(mScriptID));
        mbStepPending = false;
    }
}

void cHBWinLuaScriptView::Step()
{
    const int count = nHBLuaScriptPausing::PauseCount(*mpService, mScriptID);
    // A script with a pause count of 2 has to be resumed twice before it can run. One that is
    // already running skips this and is simply paused by the next poll.
    if (count > 0)
        nHBLuaScriptPausing::ResumeFully(*mpService, mScriptID, count);
    mbStepPending = true;
}

bool cHBWinLuaScriptView::DoCommand(uint32 control)
{
    if (control == kCloseCommand)
    {
        // Destroys this very window; the caller, DoMessage, holds a reference so that the object
        // outlasts the call.
        DestroyWindow(this);
        return true;
    }
    // Without a service the remaining commands are swallowed and not passed to the base class.
    if (!mpService)
        return true;
    switch (control)
    {
    case kStepCommand:
        Step();
        break;
    case kPauseCommand:
        nHBLuaScriptPausing::TogglePause(*mpService, mScriptID);
        break;
    case kKillCommand:
        mpService->KillScript(mScriptID);
        break;
    case kCallStackCommand:
        ViewPane(kPaneCallStack, true);
        break;
    case kVariablesCommand:
        ViewPane(kPaneVariables, true);
        break;
    case kBreakpointsCommand:
        ViewPane(kPaneBreakpoints, true);
        break;
    default:
        return false;
    }
    return true;
}

bool cHBWinLuaScriptView::DoGridClick(const cHBMessage& message)
{
    ScriptViewInfo* view = GetCurrentScriptViewInfo();
    const auto* hit = reinterpret_cast<const cIHBWinGrid::CellHit*>(message.mData2);
    // The message carries the sending grid's address as a number, so a click is taken only if it
    // comes from the grid of the selected tab. Other clicks go on to the base class.
    if (!view || !view->mpGrid || message.mData1 != uint64(static_cast<cIHBWinGrid*>(view->mpGrid)) || !hit)
        return false;
    if (hit->result == cIHBWinGrid::kHitCell && hit->column == kMarkColumn && hit->row >= 0 && mpService)
        mpService->ToggleBreakpointExists(uint32(mScriptID), view->mScriptName, hit->row + 1);
    return true;
}

bool cHBWinLuaScriptView::DoMessage(cHBMessage& message)
{
    // A command handled below may destroy this window, so a reference is held until the method
    // returns.
    cJXAutoRefCount<cHBWinLuaScriptView> keep(this);
    uint32 control = 0;
    if (message.mType == kSetUpMessage)
        PostInit();
    else if (message.mType == kPollMessage)
        Poll();
    else if (message.mType == cIHBWinGrid::kNoticeClick)
        return DoGridClick(message) || cHBWinGen::DoMessage(message);
    else if (IsNotice(message, kStateChangeNotice, control) && control == kFollowCheckBox)
        mbFollow = message.mData3 != 0;
    else if (IsNotice(message, cIHBWinFolders::kFoldersNotice, control))
    {
        uint32 id = 0;
        if (mpFolders && mpFolders->GetSelectedFolderID(id))
            SetViewByFolderID(id);
    }
    else if (IsNotice(message, kCommandNotice, control))
        return DoCommand(control) || cHBWinGen::DoMessage(message);
    else
        return cHBWinGen::DoMessage(message);
    return true;
}

bool cHBWinLuaScriptView::DoMessage(cIHBMessage2* message)
{
    auto* standard = static_cast<cIHBMessage2Standard*>(message);
    // Undoes the widening in ShowLuaScriptView, which goes through int64 so that a negative ID
    // such as -1 comes back unchanged.
    const int id = int(int64(standard->GetData1()));
    switch (standard->GetType())
    {
    case cIHBLuaScriptServer::kMsgScriptStarted:
        // The ID must be stored before PostInit, which looks the script up by it.
        mScriptID = id;
        PostInit();
        return true;
    case cIHBLuaScriptServer::kMsgScriptEnded:
        // Messages about scripts arrive for all of them, so the ID decides whether this window is
        // concerned.
        if (id == mScriptID)
            DestroyWindow(this);
        return true;
    case cIHBLuaScriptServer::kMsgScriptPaused:
        if (id == mScriptID)
            SetPauseCount(int(int64(standard->GetData2())));
        return true;
    case cIHBLuaScriptServer::kMsgBreakpointsChanged:
        // Not filtered by script: any breakpoint change makes the view fetch its own list again.
        RefreshBreakpointView();
        return true;
    default:
        return false;
    }
}

// Keeps one view for each script: an existing one is shown again, and a new one is built only when
// the search finds none. Hiding without a view does nothing, as DestroyWindow accepts null.
void cHBWinLuaScriptView::ShowLuaScriptView(int scriptID, bool show)
{
    cIHBWin* main = MainWindow();
    cHBWinLuaScriptView* found = FindLuaScriptViewWindow(scriptID);
    if (!show)
    {
        DestroyWindow(found);
        return;
    }
    if (found)
    {
        found->SetFlag(cIHBWin::Visible, true);
        return;
    }
    cJXAutoRefCount<cIHBWin> made;
    *reinterpret_cast<cIHBWin**>(made.AsPPVoidParam()) = CreateFromLayout(kLayout, main, kWindowID);
    cJXAutoRefCount<cIHBMessageTarget2> target;
    // A missing layout or main window leaves made null; a window that takes no such messages could
    // not be told its script.
    if (!made || !made->QueryInterface(cIHBMessageTarget2::kIID, target.AsPPVoidParam()))
        return;
    cJXAutoRefCount<cJXMessage2Standard> started(new cJXMessage2Standard);
    started->SetType(cIHBLuaScriptServer::kMsgScriptStarted);
    started->SetData1(uint64(int64(scriptID)));
    // Called directly and not posted, so the view knows its script and can be found by ID as soon
    // as this method returns.
    target->DoMessage(started);
}

cHBWinLuaScriptView* cHBWinLuaScriptView::FindLuaScriptViewWindow(int scriptID)
{
    cIHBWin* main = MainWindow();
    struct sSearch
    {
        int id;
        cHBWinLuaScriptView* found;
    } search{scriptID, nullptr};
    // The callback captures nothing and gets the wanted ID and the result through the data
    // pointer. It returns true even after a match, so the test on found is what keeps the first
    // matching view.
    if (main)
        main->EnumChildren(
            kCLSID,
            [](cIHBWin*, uint32, void* child, void* data)
            {
                auto* wanted = static_cast<sSearch*>(data);
                cHBWinLuaScriptView* view = AsView(static_cast<cIHBWin*>(child));
                if (!wanted->found && view && view->GetScriptID() == wanted->id)
                    wanted->found = view;
                return true;
            },
            &search);
    return search.found;
}

cIHBUnknown* ZADID_CreatecHBWinLuaScriptView()
{
    return static_cast<cIHBWin*>(new cHBWinLuaScriptView);
}

uint32 ZADID_cHBWinLuaScriptViewCLSID()
{
    return cHBWinLuaScriptView::kCLSID;
}
