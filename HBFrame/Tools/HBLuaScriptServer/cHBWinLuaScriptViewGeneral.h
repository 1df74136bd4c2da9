#pragma once
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

class cHBWinLuaScriptView;
class cIHBLua5Thread;
class cIHBLuaScriptServer;
class cIHBWinGrid;

// What the script view's panes share: a grid from their layout in the
// debugger's fixed-pitch font, the view and the script thread they show,
// and a close button that asks the view to close them.
class cHBWinLuaScriptViewGeneral : public cHBWinGen
{
public:
    static constexpr uint32 kIID = 0x4BD93E62;

    bool QueryInterface(uint32 iid, void** out) override;
    bool Init() override;
    bool Shutdown() override;
    bool DoMessage(cHBMessage& message) override;

    virtual void PostInit();
    virtual void Setup(cHBWinLuaScriptView* view, cIHBLua5Thread* thread);
    virtual void RefreshView() = 0;
    virtual void DoRequestClose();

    cIHBWinGrid* GetGrid() const { return mpGrid; }

protected:
    // The pane's grid by window ID, with its list's column count.
    cHBWinLuaScriptViewGeneral(uint32 gridID, int32 columns);
    ~cHBWinLuaScriptViewGeneral() override;

    // What a pane sets on its grid beyond the shared set-up.
    virtual void SetupGrid(cIHBWinGrid&) {}
    // True when the pane took the grid's notice.
    virtual bool DoGridNotice(const cHBMessage&) { return false; }

    cHBWinLuaScriptView* GetView() const { return mpView; }
    cIHBLua5Thread* GetThread() const { return mpThread; }

private:
    uint32 mGridID;
    int32 mColumns;
    cJXAutoRefCount<cIHBLuaScriptServer> mpService;
    cJXAutoRefCount<cHBWinLuaScriptView> mpView;
    cJXAutoRefCount<cIHBLua5Thread> mpThread;
    cJXAutoRefCount<cIHBWinGrid> mpGrid;
    bool mbPaneInitialised = false;
};
