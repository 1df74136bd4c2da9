/*
 * Declares the pane that lists breakpoints: it adds only the filling of the grid and the answer to
 * grid notices, and takes set-up, shutdown and closing from the shared pane class.
 */
#pragma once
#include "HBFrame/Tools/HBLuaScriptServer/cHBWinLuaScriptViewGeneral.h"

// The view's breakpoints: their mark, script and line, and condition.
class cHBWinLuaScriptViewBreakpoints : public cHBWinLuaScriptViewGeneral
{
public:
    static constexpr uint32 kCLSID = 0xEBD9423C;
    static constexpr uint32 kGridID = 0x6BD9424B;

    cHBWinLuaScriptViewBreakpoints();
    void RefreshView() override;

protected:
    ~cHBWinLuaScriptViewBreakpoints() override;
    bool DoGridNotice(const cHBMessage& message) override;
};

cIHBUnknown* ZADID_CreatecHBWinLuaScriptViewBreakpoints();
uint32 ZADID_cHBWinLuaScriptViewBreakpointsCLSID();
