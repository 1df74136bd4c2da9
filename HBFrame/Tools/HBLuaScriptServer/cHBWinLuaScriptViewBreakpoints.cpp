/*
 * Fills a three-column grid with the breakpoints the script view holds. The pane keeps no list of
 * its own: a refresh empties the grid and writes it again from the view's list, one row an entry.
 * Finding the grid, passing on its notices and closing are left to the shared pane class.
 */
#include "HBFrame/Tools/HBLuaScriptServer/cHBWinLuaScriptViewBreakpoints.h"

#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Script/HBLua5/cIHBLuaScriptServer.h"
#include "HBFrame/Tools/HBLuaScriptServer/HBLuaScriptGrid.h"
#include "HBFrame/Tools/HBLuaScriptServer/HBLuaScriptNames.h"
#include "HBFrame/Tools/HBLuaScriptServer/cHBWinLuaScriptView.h"

cHBWinLuaScriptViewBreakpoints::cHBWinLuaScriptViewBreakpoints() : cHBWinLuaScriptViewGeneral(kGridID, 3) {}

cHBWinLuaScriptViewBreakpoints::~cHBWinLuaScriptViewBreakpoints() = default;

void cHBWinLuaScriptViewBreakpoints::RefreshView()
{
    cIHBWinGrid* grid = GetGrid();
    if (!grid)
        return;
    // Cleared before the view is looked at, so a pane without a view shows an empty grid and no
    // stale rows.
    grid->ClearAllCells();
    if (!GetView())
        return;
    int32 row = 0;
    for (const cIHBLuaScriptServer::BreakpointEntry& entry : GetView()->GetBreakpointList())
    {
        cJXString name;
        SanitizeScriptName(entry.mFileName, name);
        // The service's lines are the script's own, counted from 1.
        cJXString place;
        place.Sprintf("%s, line %d", name.ToChar(), int(entry.mLine));
        // The letter's case is what tells an enabled breakpoint from a disabled one in the list.
        nHBLuaScriptGrid::SetText(*grid, 0, row, entry.mbEnabled ? "B" : "b");
        nHBLuaScriptGrid::SetText(*grid, 1, row, place.ToChar());
        nHBLuaScriptGrid::SetText(
            *grid, 2, row, entry.mCondition.Strlen() != 0 ? entry.mCondition.ToChar() : "(no condition)");
        ++row;
    }
}

bool cHBWinLuaScriptViewBreakpoints::DoGridNotice(const cHBMessage& message)
{
    // Both clicks are claimed without acting on them, which keeps them from cHBWinGen's handling;
    // other notices go on to it.
    return message.mType == cIHBWinGrid::kNoticeClick || message.mType == cIHBWinGrid::kNoticeDoubleClick;
}

cIHBUnknown* ZADID_CreatecHBWinLuaScriptViewBreakpoints()
{
    return static_cast<cIHBWin*>(new cHBWinLuaScriptViewBreakpoints);
}

uint32 ZADID_cHBWinLuaScriptViewBreakpointsCLSID()
{
    return cHBWinLuaScriptViewBreakpoints::kCLSID;
}
