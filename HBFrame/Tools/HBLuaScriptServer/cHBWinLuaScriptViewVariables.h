/*
 * Declares the pane for one call level's variables, which adds to the shared pane class a stored
 * level, its own grid headings and the filling of the rows.
 */
#pragma once
#include "HBFrame/Tools/HBLuaScriptServer/cHBWinLuaScriptViewGeneral.h"

// The variables of one call level of the script: name, kind, type and
// value.
class cHBWinLuaScriptViewVariables : public cHBWinLuaScriptViewGeneral
{
public:
    static constexpr uint32 kCLSID = 0x6BD941EB;
    static constexpr uint32 kGridID = 0x2BD9420D;

    cHBWinLuaScriptViewVariables();
    void RefreshView() override;
    virtual void SetCurrentCallLevel(int level, bool refresh);
    int GetCurrentCallLevel() const { return mCallLevel; }

protected:
    ~cHBWinLuaScriptViewVariables() override;
    void SetupGrid(cIHBWinGrid& grid) override;
    bool DoGridNotice(const cHBMessage& message) override;

private:
    // Level 0 is shown until SetCurrentCallLevel gives another; a negative one leaves the grid
    // empty.
    int mCallLevel = 0;
};

cIHBUnknown* ZADID_CreatecHBWinLuaScriptViewVariables();
uint32 ZADID_cHBWinLuaScriptViewVariablesCLSID();
