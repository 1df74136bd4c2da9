#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Script/HBLua5/cIHBLua5Thread.h"
#include "KZLua/cIKZLua.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAdvisors/Scripting/AdviceText.h"
#include "VQMAdvisors/Tutorial/cVQMTutorialTask.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

namespace
{
// The largest city a grid job covers when no city is open.
constexpr int32 kLargestCityCells = 256;

// A script number as int32: whole part of a finite number in range.
bool TaskScriptNumber(double value, int32& out)
{
    if (!std::isfinite(value) || value <= -2147483649.0 || value >= 2147483648.0)
        return false;
    out = int32(value);
    return true;
}

// The cells a grid job may cover: the open city's, else the largest city's.
VQMRect<int> GridJobCells()
{
    const cIVQMCity* city = WL::spCity;
    if (!city)
        return {0, 0, kLargestCityCells - 1, kLargestCityCells - 1};
    return {0, 0, city->CellCountX() - 1, city->CellCountZ() - 1};
}
} // namespace

// Reads task `index` of "tutorialtasks". A task must give the seven numbers
// before anything after them counts; the stack is left as it was found.
bool cVQMTutorialTask::Init(cIKZLua* lua, int32 index)
{
    mpLua = lua;
    mIndex = index;
    mbValid = false;
    if (!lua)
        return true;
    const int top = lua->GetTop();
    if (push_task_table(index))
    {
        mbValid = true;
        read_texts();
        read_numbers();
        read_decal_color();
        read_task_information();
        read_enable_button_list();
    }
    lua->SetTop(top);
    build_grid_job();
    return true;
}

bool cVQMTutorialTask::push_task_table(int32 index)
{
    cIKZLua* lua = mpLua;
    lua->GetGlobal(kTasksTable);
    const int tasks = lua->GetTop();
    if (!lua->IsTable(tasks) || index < 1 || index > lua->GetN(tasks))
        return false;
    lua->RawGetI(tasks, index);
    return lua->IsTable(-1);
}

// The field of the table at the top of the stack as int32. Once a number
// is missing, every later field of the task reads as nothing.
int32 cVQMTutorialTask::GetNumber(const char* name)
{
    int32 number = 0;
    if (!mbValid)
        return 0;
    cIKZLua* lua = mpLua;
    const int table = lua->GetTop();
    if (!KZLuaHelp::GetField(lua, name, table))
    {
        mbValid = false;
        return 0;
    }
    if (!lua->IsNumber(-1) || !TaskScriptNumber(lua->ToNumber(-1), number))
    {
        mbValid = false;
        number = 0;
    }
    lua->SetTop(table);
    return number;
}

// The string field of the table at the top of the stack; false for
// anything else or once the task stopped counting.
bool cVQMTutorialTask::GetString(const char* name, cJXString& out)
{
    if (!mbValid)
        return false;
    cIKZLua* lua = mpLua;
    const int table = lua->GetTop();
    if (!KZLuaHelp::GetField(lua, name, table))
        return false;
    const bool text = lua->Type(-1) == cIHBLua5Thread::kTypeString;
    if (text)
        out = cJXString(lua->ToString(-1));
    lua->SetTop(table);
    return text;
}

void cVQMTutorialTask::read_texts()
{
    read_text("instruction_msg", mInstruction);
    read_text("try_again_msg", mTryAgain);
    read_text("congratulation_msg", mCongratulation);
}

// A text that is not in the game's texts shows its script value, marked.
void cVQMTutorialTask::read_text(const char* name, cTutorialString& text)
{
    cJXString value;
    if (!GetString(name, value))
        return;
    text.FromScriptText(value.ToChar());
    if (text.Load(true, false))
        return;
    cJXString converted;
    gConvertScriptText(value.ToChar(), converted);
    text = cJXString(kMissingTextPrefix);
    text.Append(converted);
}

void cVQMTutorialTask::read_numbers()
{
    mZoomLevel = GetNumber("zoomLevel");
    mCameraX = GetNumber("cameraX");
    mCameraZ = GetNumber("cameraZ");
    mWindowOffsetX = GetNumber("window_offsetX");
    mWindowOffsetY = GetNumber("window_offsetY");
    mbNoEdgeScroll = GetNumber("no_edge_scroll") > 0;
    mbCsi = GetNumber("csi") > 0;
}

void cVQMTutorialTask::read_decal_color()
{
    if (mbValid && !GetString("decal_color", mDecalColor))
        mDecalColor = cJXString(kDefaultDecalColor);
}

// The kind and its cells. A task of kind 0 leaves "task_action" on the
// stack, so its buttons are read from there.
void cVQMTutorialTask::read_task_information()
{
    if (!mbValid)
        return;
    cIKZLua* lua = mpLua;
    const int table = lua->GetTop();
    if (!KZLuaHelp::GetField(lua, "task_action", table) || !lua->IsTable(-1))
    {
        lua->SetTop(table);
        mbValid = false;
        return;
    }
    mFunction = GetNumber("function_index");
    if (mFunction == kKindNone)
        return;
    mRect = {GetNumber("startX"), GetNumber("startZ"), GetNumber("endX"), GetNumber("endZ")};
    mArea = mRect;
    mExtraData = GetNumber("extraData");
    mTargetID = GetTargetObjectGuid();
    lua->SetTop(table);
}

uint32 cVQMTutorialTask::GetTargetObjectGuid()
{
    cJXString text;
    return GetString("target_guid", text) ? JXAtoUint32HexA(text.ToChar()) : 0;
}

void cVQMTutorialTask::read_enable_button_list()
{
    if (!mbValid)
        return;
    cIKZLua* lua = mpLua;
    const int table = lua->GetTop();
    std::vector<cJXString> names;
    if (KZLuaHelp::GetField(lua, "target_buttons", table))
    {
        if (lua->IsTable(-1))
            KZLuaHelp::ReadTableAsArray(lua, names, lua->GetTop());
        lua->SetTop(table);
    }
    for (const cJXString& name : names)
        mButtons.push_back(JXAtoUint32HexA(name.ToChar()));
    if (mFunction == kKindButton && mTargetID != 0)
        mButtons.insert(mButtons.begin(), mTargetID);
}

// The cells a line task must cover, clipped to the city: a script can ask
// for any rectangle. A road's two ends count as covered from the start.
void cVQMTutorialTask::build_grid_job()
{
    mGridJob.clear();
    if (mFunction != kKindNetwork && mFunction != kKindPowerLine)
        return;
    mbVertical = int64(mRect.x2) - mRect.x1 < int64(mRect.z2) - mRect.z1;
    VQMRect<int> cells;
    if (!cells.IntersectRect(mRect, GridJobCells()) || mRect.x2 < mRect.x1 || mRect.z2 < mRect.z1)
        return;
    mGridOrigin = {cells.x1, cells.z1};
    for (int32 z = cells.z1; z <= cells.z2; ++z)
    {
        std::vector<cGridData>& row = mGridJob.emplace_back();
        for (int32 x = cells.x1; x <= cells.x2; ++x)
            row.push_back({x, z, false});
    }
    if (mFunction == kKindNetwork)
        mark_line_ends_done();
}

void cVQMTutorialTask::mark_line_ends_done()
{
    if (mbVertical)
    {
        for (cGridData& cell : mGridJob.front())
            cell.done = true;
        for (cGridData& cell : mGridJob.back())
            cell.done = true;
        return;
    }
    for (std::vector<cGridData>& row : mGridJob)
    {
        row.front().done = true;
        row.back().done = true;
    }
}
