/*
 * Lists the variables of one call level of the script thread in a grid with headings. The level is
 * stored by SetCurrentCallLevel and read at each refresh, which fetches the variables anew and
 * turns kind, type and value into text. The column table drives both the column count given to the
 * shared pane class and the headings and widths.
 */
#include "HBFrame/Tools/HBLuaScriptServer/cHBWinLuaScriptViewVariables.h"

#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Script/HBLua5/cHBLua5DebugInfo.h"
#include "HBFrame/Tools/HBLuaScriptServer/HBLuaScriptGrid.h"

#include <iterator>
#include <list>

namespace
{
// Every kind of variable.
constexpr int kAllVariableClasses = 255;

struct sColumn
{
    const char* heading;
    int32 width;
};
// RefreshView writes by column number, 0 for the name to 3 for the value, so a change of order or
// count here needs the same change there.
constexpr sColumn kColumns[] = {{"Name", 140}, {"Class", 80}, {"Type", 90}, {"Value", 1000}};
} // namespace

cHBWinLuaScriptViewVariables::cHBWinLuaScriptViewVariables()
    : cHBWinLuaScriptViewGeneral(kGridID, int32(std::size(kColumns)))
{
}

cHBWinLuaScriptViewVariables::~cHBWinLuaScriptViewVariables() = default;

void cHBWinLuaScriptViewVariables::SetupGrid(cIHBWinGrid& grid)
{
    grid.SetSelectionRules(1, 0);
    grid.EnableHeaders(true, false);
    for (int32 column = 0; column < int32(std::size(kColumns)); ++column)
    {
        grid.SetColumnHeading(column, cJXString(kColumns[column].heading));
        grid.SetColumnWidth(column, 1, kColumns[column].width);
    }
}

// With refresh false the grid goes on showing the earlier level until the next RefreshView, which
// lets a caller set the level before the grid exists.
void cHBWinLuaScriptViewVariables::SetCurrentCallLevel(int level, bool refresh)
{
    mCallLevel = level;
    if (refresh)
        RefreshView();
}

void cHBWinLuaScriptViewVariables::RefreshView()
{
    cIHBWinGrid* grid = GetGrid();
    if (!grid)
        return;
    grid->ClearAllCells();
    std::list<cHBLua5DebugInfo::VariableData> variables;
    // A negative level has to stop here, because the cast below would turn -1 into 4294967295. The
    // grid is already cleared, so the pane then shows nothing.
    if (!GetThread() || mCallLevel < 0)
        return;
    cHBLua5DebugInfo::GetVariableDataList(GetThread(), uint32(mCallLevel), kAllVariableClasses, variables,
                                          true);
    int32 row = 0;
    for (const cHBLua5DebugInfo::VariableData& variable : variables)
    {
        // Kind and type come from different enumerations, each with its own conversion, and the
        // value is a variant, converted by cJXVariant.
        cJXString kind;
        cHBLua5DebugInfo::ConvertToString(variable.mClass, kind);
        cJXString type;
        cHBLua5DebugInfo::ConvertToString(variable.mType, type);
        cJXString value;
        cJXVariant::ConvertToString(variable.mValue, value);
        nHBLuaScriptGrid::SetText(*grid, 0, row, variable.mName.ToChar());
        nHBLuaScriptGrid::SetText(*grid, 1, row, kind.ToChar());
        nHBLuaScriptGrid::SetText(*grid, 2, row, type.ToChar());
        nHBLuaScriptGrid::SetText(*grid, 3, row, value.ToChar());
        ++row;
    }
}

bool cHBWinLuaScriptViewVariables::DoGridNotice(const cHBMessage& message)
{
    // Double clicks are claimed without acting on them; a single click goes on to cHBWinGen,
    // unlike in the breakpoints pane.
    return message.mType == cIHBWinGrid::kNoticeDoubleClick;
}

cIHBUnknown* ZADID_CreatecHBWinLuaScriptViewVariables()
{
    return static_cast<cIHBWin*>(new cHBWinLuaScriptViewVariables);
}

uint32 ZADID_cHBWinLuaScriptViewVariablesCLSID()
{
    return cHBWinLuaScriptViewVariables::kCLSID;
}
