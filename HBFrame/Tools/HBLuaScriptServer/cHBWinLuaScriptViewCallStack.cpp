/*
 * Shows the script thread's call stack in a one-column grid, a row a level. A refresh asks
 * cHBLua5DebugInfo for the levels and colours the one the view stands on; a double click hands the
 * row back to the view as the new level. Rows and levels must therefore keep the same numbering.
 */
#include "HBFrame/Tools/HBLuaScriptServer/cHBWinLuaScriptViewCallStack.h"

#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Script/HBLua5/cHBLua5DebugInfo.h"
#include "HBFrame/Tools/HBLuaScriptServer/HBLuaScriptGrid.h"
#include "HBFrame/Tools/HBLuaScriptServer/HBLuaScriptNames.h"
#include "HBFrame/Tools/HBLuaScriptServer/cHBWinLuaScriptView.h"

#include <list>

namespace
{
cJXString CallLevelText(const cHBLua5DebugInfo::CallStackEntry& entry)
{
    cJXString name;
    SanitizeScriptName(entry.mScriptName, name);
    cJXString text;
    if (entry.mCurrentLine < 0 || name.IsEqual(cJXString(kHBLuaInternalScriptName), true))
        text.Sprintf("[%s] %s()", name.ToChar(), entry.mFunctionName.ToChar());
    else
        text.Sprintf("[%s, line %d] %s()", name.ToChar(), int(entry.mCurrentLine),
                     entry.mFunctionName.ToChar());
    return text;
}
} // namespace

cHBWinLuaScriptViewCallStack::cHBWinLuaScriptViewCallStack() : cHBWinLuaScriptViewGeneral(kGridID, 1) {}

cHBWinLuaScriptViewCallStack::~cHBWinLuaScriptViewCallStack() = default;

void cHBWinLuaScriptViewCallStack::RefreshView()
{
    cIHBWinGrid* grid = GetGrid();
    if (!grid)
        return;
    grid->ClearAllCells();
    std::list<cHBLua5DebugInfo::CallStackEntry> entries;
    // The grid is already empty here, so a missing thread or a failed query shows no levels.
    if (!GetThread() || !cHBLua5DebugInfo::GetCallStackEntryList(GetThread(), entries))
        return;
    const int current = GetView() ? GetView()->GetCurrentCallLevel() : 0;
    int32 row = 0;
    for (const cHBLua5DebugInfo::CallStackEntry& entry : entries)
    {
        nHBLuaScriptGrid::SetText(*grid, 0, row, CallLevelText(entry).ToChar());
        // The colour is set on unmarked rows too, so the mark leaves the old level when the
        // current one changes.
        grid->SetCellColors(0, row, nHBLuaScriptGrid::kCellBackground,
                            row == current ? nHBLuaScriptGrid::ExecutingLineColour()
                                           : nHBLuaScriptGrid::UnmarkedColour());
        ++row;
    }
}

bool cHBWinLuaScriptViewCallStack::DoGridNotice(const cHBMessage& message)
{
    // The pointer is followed only once the type is known to be a double click, since other
    // messages may carry something else in mData2.
    const auto* hit = reinterpret_cast<const cIHBWinGrid::CellHit*>(message.mData2);
    if (message.mType != cIHBWinGrid::kNoticeDoubleClick || !hit)
        return false;
    if (hit->result == cIHBWinGrid::kHitCell && GetView())
    {
        // The row is the level: a double click on row 2 asks the view for level 2. The refresh
        // after it moves the mark, so it has to come second.
        GetView()->SetViewByCallLevel(hit->row);
        RefreshView();
    }
    return true;
}

cIHBUnknown* ZADID_CreatecHBWinLuaScriptViewCallStack()
{
    return static_cast<cIHBWin*>(new cHBWinLuaScriptViewCallStack);
}

uint32 ZADID_cHBWinLuaScriptViewCallStackCLSID()
{
    return cHBWinLuaScriptViewCallStack::kCLSID;
}
