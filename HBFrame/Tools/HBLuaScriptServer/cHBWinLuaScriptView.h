#pragma once
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Script/HBLua5/cIHBLuaScriptServer.h"

#include <deque>

class cHBWinLuaScriptViewGeneral;
class cIHBLua5Thread;
class cIHBWinFolders;
class cIHBWinGrid;
class cIHBWinText;

// The debugger's view of one script: its source in tabs, one a script file
// the running code entered, the executing line marked, breakpoints set by a
// click beside a line, pause, step and kill, and three panes (call stack,
// variables, breakpoints) beside it.
class cHBWinLuaScriptView : public cHBWinGen, public cIHBMessageTarget2
{
public:
    static constexpr uint32 kCLSID = 0x6BA6CD0C;
    static constexpr uint32 kLayout = 0xCBA9EF16;
    static constexpr uint32 kWindowID = 0xCBA7FFBD;
    static constexpr uint32 kStatusTextID = 0x8BAB0311;
    static constexpr uint32 kFoldersID = 0x6BD68D89;
    static constexpr uint32 kTemplateGridID = 0x2BA7FFCE;
    static constexpr uint32 kStepCommand = 0x2BAB2175;
    static constexpr uint32 kPauseCommand = 0xCBAB2176;
    static constexpr uint32 kKillCommand = 0x8BAB2178;
    static constexpr uint32 kCallStackCommand = 0x6BD6762F;
    static constexpr uint32 kVariablesCommand = 0xABD67630;
    static constexpr uint32 kBreakpointsCommand = 0x6BD67632;
    static constexpr uint32 kFollowCheckBox = 0x4BA9F3E0;
    // Posted to itself again on each arrival, so it runs on every pass of
    // the window manager.
    static constexpr uint32 kPollMessage = 0x2BAB105E;

    // One tab: a script file the running code entered.
    struct ScriptViewInfo
    {
        // The chunk's name, which is the file's path.
        cJXString mScriptName;
        cJXString mDisplayName;
        cJXString mSourceText;
        cJXAutoRefCount<cIHBWinGrid> mpGrid;
        // The marked script line; row mMarkedLine - 1 shows it.
        int32 mMarkedLine = -1;
    };
    enum tPane : int
    {
        kPaneCallStack = 0,
        kPaneVariables = 1,
        kPaneBreakpoints = 2,
        kPaneCount = 3,
    };

    cHBWinLuaScriptView();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cHBWinGen::AddRef(); }
    uint32 Release() override { return cHBWinGen::Release(); }
    bool Init() override;
    bool Shutdown() override;
    using cHBWinGen::DoMessage;
    bool DoMessage(cHBMessage& message) override;
    bool DoMessage(cIHBMessage2* message) override;

    virtual void PostInit();
    // Marks the line the script stands on.
    void RefreshView();
    void RefreshBreakpointView();
    void SetPauseCount(int count);
    bool SetViewByCallLevel(int level);
    void SetViewByFolderID(uint32 id);
    void SetViewByScriptNameAndLine(const cJXString& name, int line);
    void SelectTabFromScriptName(const cJXString& name);
    ScriptViewInfo* GetCurrentScriptViewInfo();
    // Opens the pane, or refreshes it when it is open; false closes it.
    void ViewPane(tPane pane, bool show);
    cHBWinLuaScriptViewGeneral* GetPane(tPane pane) const { return mpPanes[pane]; }
    // Asked by a pane's close button.
    void ClosePane(cHBWinLuaScriptViewGeneral* pane);

    int GetScriptID() const { return mScriptID; }
    cIHBLua5Thread* GetThread() const { return mpThread; }
    int GetCurrentCallLevel() const { return mCurrentCallLevel; }
    const cIHBLuaScriptServer::BreakpointList& GetBreakpointList() const { return mBreakpoints; }
    const std::deque<ScriptViewInfo>& GetScriptViewInfos() const { return mScriptViews; }

    // Showing shows the script's view or builds it from its layout under the
    // main window; hiding destroys it.
    static void ShowLuaScriptView(int scriptID, bool show);
    static cHBWinLuaScriptView* FindLuaScriptViewWindow(int scriptID);

protected:
    ~cHBWinLuaScriptView() override;

private:
    bool DoCommand(uint32 control);
    bool DoGridClick(const cHBMessage& message);
    void Poll();
    void Step();
    void SetupScriptView();
    void SetupScriptViewTabs();
    void SetCaptionFromFirstTab();
    void AddFirstTab(const cJXString& name, const cJXString& source);
    ScriptViewInfo* FindScriptViewInfo(const cJXString& name);
    ScriptViewInfo* FindOrCreateScriptView(const cJXString& name);
    ScriptViewInfo* CreateScriptView(const cJXString& name);
    ScriptViewInfo& AppendScriptView(const cJXString& name, const cJXString& source);
    bool CreateAndSetupGrid(cJXAutoRefCount<cIHBWinGrid>& grid, const cJXString& text);
    void MarkLine(ScriptViewInfo& view, int line);
    void ShowOnlyGrid(cIHBWinGrid* grid);
    void RefreshPanes();
    void CloseAllPanes();
    void ClearTabs();

    cJXAutoRefCount<cIHBLuaScriptServer> mpService;
    cJXAutoRefCount<cIHBWinFolders> mpFolders;
    cJXAutoRefCount<cIHBWinText> mpStatusText;
    int mScriptID = -1;
    cJXAutoRefCount<cIHBLua5Thread> mpThread;
    cJXAutoRefCount<cHBWinLuaScriptViewGeneral> mpPanes[kPaneCount];
    // Stable under appending: the panes and the grids' notices keep
    // pointers to the records.
    std::deque<ScriptViewInfo> mScriptViews;
    cIHBLuaScriptServer::BreakpointList mBreakpoints;
    int mPauseCount = 0;
    int mLastResumeCount = -1;
    bool mbFollow = true;
    bool mbStepPending = false;
    int mCurrentCallLevel = 0;
    bool mbViewInitialised = false;
};

cIHBUnknown* ZADID_CreatecHBWinLuaScriptView();
uint32 ZADID_cHBWinLuaScriptViewCLSID();
