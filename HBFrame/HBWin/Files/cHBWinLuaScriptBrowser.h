#pragma once
#include "HBFrame/HBWin/Files/cHBWinFileBrowser.h"

// The file browser in which the developer picks a script file: run modally,
// it ends with 1 once a file is accepted or double-clicked and with 0 on
// Cancel; accepting a folder keeps it open.
class cHBWinLuaScriptBrowser : public cHBWinFileBrowser
{
public:
    bool SendMsg(cIHBWin* target, cHBMessage& message) override;
    using cHBWinFileBrowser::SendMsg;

protected:
    ~cHBWinLuaScriptBrowser() override = default;
};
