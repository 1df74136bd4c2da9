#pragma once
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

class cIHBLuaScriptServer;
class cIHBWinGrid;
class cJXString;

// The developer's list of running scripts: their IDs and names, the paused
// ones marked. From it a test script is chosen and run (paused with Shift,
// with its view with Control), and the selected script is viewed, paused or
// resumed, or killed.
class cHBWinLuaScriptConsole : public cHBWinGen, public cIHBMessageTarget2
{
public:
    static constexpr uint32 kCLSID = 0xEBA2BE1A;
    static constexpr uint32 kLayout = 0xCBA2AEDC;
    static constexpr uint32 kWindowID = 0x0BA2B02B;
    static constexpr uint32 kGridID = 0x4BA2B021;
    static constexpr uint32 kOpenCommand = 0x2BA2AFF7;
    static constexpr uint32 kViewCommand = 0xABA2B006;
    static constexpr uint32 kPauseCommand = 0x0BAAE182;
    static constexpr uint32 kKillCommand = 0x8BA2B013;
    // The file chooser's window.
    static constexpr uint32 kBrowserID = 0x2BAAD750;

    cHBWinLuaScriptConsole();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cHBWinGen::AddRef(); }
    uint32 Release() override { return cHBWinGen::Release(); }
    bool Init() override;
    bool Shutdown() override;
    using cHBWinGen::DoMessage;
    bool DoMessage(cHBMessage& message) override;
    bool DoMessage(cIHBMessage2* message) override;

    virtual void PostInit();
    void RefreshView();
    // The script in the selected row; -1 without one.
    int GetSelectedScriptID();

    // Finds the console among the main window's descendants; showing shows
    // it or builds it from its layout, hiding destroys it.
    static void ShowLuaScriptConsole(bool show);
    // The data folder's "Scripts/TestScripts/".
    static void RetrieveScriptDirectory(cJXString& out);
    // Lets the developer pick a file in the folder; true with its path.
    virtual bool GetOpenFilePath(const cJXString& folder, cJXString& path);

protected:
    ~cHBWinLuaScriptConsole() override;

private:
    bool DoCommand(uint32 control);
    void OpenScript();

    cJXAutoRefCount<cIHBLuaScriptServer> mpService;
    cJXAutoRefCount<cIHBWinGrid> mpGrid;
    bool mbConsoleInitialised = false;
};

cIHBUnknown* ZADID_CreatecHBWinLuaScriptConsole();
uint32 ZADID_cHBWinLuaScriptConsoleCLSID();
