#pragma once
#include "HBFrame/HBWin/Files/cHBWinLuaScriptBrowser.h"

// The file browser of the lot editors' Save As: run modally, it ends with 1
// once a file is accepted or double-clicked and with 0 on Cancel; accepting a
// folder keeps it open. The script browser already behaves so.
class cLotConfigurationEditorWinFileBrowser : public cHBWinLuaScriptBrowser
{
protected:
    ~cLotConfigurationEditorWinFileBrowser() override = default;
};
