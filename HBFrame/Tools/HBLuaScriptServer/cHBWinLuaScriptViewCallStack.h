#pragma once
#include "HBFrame/Tools/HBLuaScriptServer/cHBWinLuaScriptViewGeneral.h"

// The script's call stack, innermost level first, the view's current level
// marked; a double click on a level shows it in the view.
class cHBWinLuaScriptViewCallStack : public cHBWinLuaScriptViewGeneral
{
public:
    static constexpr uint32 kCLSID = 0xABD63ED3;
    static constexpr uint32 kGridID = 0x8BD64143;

    cHBWinLuaScriptViewCallStack();
    void RefreshView() override;

protected:
    ~cHBWinLuaScriptViewCallStack() override;
    bool DoGridNotice(const cHBMessage& message) override;
};

cIHBUnknown* ZADID_CreatecHBWinLuaScriptViewCallStack();
uint32 ZADID_cHBWinLuaScriptViewCallStackCLSID();
