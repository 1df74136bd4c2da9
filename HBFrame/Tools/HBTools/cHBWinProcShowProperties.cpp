/*
 * Fills a two-column grid with a snapshot of one window's state and answers the sheet's buttons.
 * DoWinMsg drives it: kInit builds the grid and writes the rows, kLayoutDone refits the grid and
 * Command brings the button presses. Rows are written strictly downward, with mNextRow as the
 * shared position. The inspected window is held by a plain pointer, so a button press checks that
 * it still exists before using it.
 */
#include "HBFrame/Tools/HBTools/cHBWinProcShowProperties.h"

#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Tools/HBTools/HBWinSpyMake.h"
#include "HBFrame/Tools/HBTools/HBWinSpyViewer.h"
#include "HBFrame/Tools/HBTools/cHBWinSpyMessageFilterBreak.h"
#include "HBFrame/Tools/HBTools/cIHBWinProcSpy.h"

namespace
{
constexpr int32 kNameColumnWidth = 140;
constexpr cJXRect kSheetArea{700, 400, 1024, 700};

struct tFlagRow
{
    const char* name;
    cIHBWin::tWinFlag flag;
};

// The sheet shows the flags in this order, and a further flag needs only a row here.
constexpr tFlagRow kFlagRows[] = {
    {"Visible", cIHBWin::Visible},
    {"Enabled", cIHBWin::Enabled},
    {"Moveable", cIHBWin::Moveable},
    {"Sizeable", cIHBWin::Sizeable},
    {"PBuff", cIHBWin::PBuff},
    {"PBuffTrans", cIHBWin::PBuffTrans},
    {"PBuffErase", cIHBWin::PBuffErase},
    {"MouseTrans", cIHBWin::MouseTrans},
    {"PBuffVid", cIHBWin::PBuffVid},
    {"IgnoreMouse", cIHBWin::IgnoreMouse},
    {"FadeEffects", cIHBWin::FadeEffects},
    {"DelayedPlot", cIHBWin::DelayedPlot},
    {"AcceptFocus", cIHBWin::AcceptFocus},
    {"AlphaBlend", cIHBWin::AlphaBlend},
};

// The arguments must match the format, which is why callers cast addresses to void* for %p and IDs
// to unsigned long for %08lx.
template <class... tArgs> cJXString Formatted(const char* format, tArgs... args)
{
    cJXString text;
    text.Sprintf(format, args...);
    return text;
}
} // namespace

cHBWinProcShowProperties::cHBWinProcShowProperties(cIHBWin* inspected, cIHBWinProcSpy* spy)
    : mpInspected(inspected), mpSpy(spy)
{
}

bool cHBWinProcShowProperties::DoWinMsg(cIHBWin* window, uint32 type, uint64 param1, uint64 param2, uint64)
{
    switch (type)
    {
    case cIHBWinProc::kInit:
        // A general window whose procedure refuses its set-up fails to start.
        OnInit(window);
        return true;
    case cIHBWinProc::kLayoutDone:
        // param1 carries the address of the new user rectangle. Until kInit has made the grid,
        // FitGrid returns without effect.
        HBWinSpyViewer::FitGrid(mpGrid, reinterpret_cast<const void*>(param1));
        return false;
    case cHBMessage::Command:
        return OnCommand(param1, param2);
    default:
        return false;
    }
}

void cHBWinProcShowProperties::OnInit(cIHBWin* window)
{
    mpWindow = window;
    mpGrid = HBWinSpyViewer::SetUp(window, "HBWin: %p", mpInspected);
    // Without a grid the row methods still run and count rows, but write nothing.
    if (mpGrid)
        mpGrid->SetColumnWidth(0, 1, kNameColumnWidth);
    window->SetArea(kSheetArea);
    // A sheet without an inspected window keeps its caption and an empty grid.
    if (mpInspected)
    {
        AddBreakRow();
        AddPlaceRows();
        AddNotificationTargetRows();
        AddFlagRows();
    }
    window->PrivateBuffer(true);
}

void cHBWinProcShowProperties::addItem(const char* name, const cIHBString& value)
{
    HBWinSpyViewer::SetText(mpGrid, 0, int32(mNextRow), name);
    HBWinSpyViewer::SetText(mpGrid, 1, int32(mNextRow), value.ToChar());
    ++mNextRow;
}

void cHBWinProcShowProperties::AddBreakRow()
{
    // Writes the name without advancing mNextRow, because AddButtonRow puts the button beside it
    // and then moves on. The break row is row 0, so the address lands in row 1 and the size in row
    // 5.
    HBWinSpyViewer::SetText(mpGrid, 0, int32(mNextRow), "HBPaint()");
    AddButtonRow("Break", kBreakButtonID);
}

void cHBWinProcShowProperties::AddPlaceRows()
{
    cIHBWin* inspected = mpInspected;
    const cJXRect& absolute = inspected->GetAreaAbsolute();
    addItem("Address", Formatted("%p", static_cast<void*>(inspected)));
    addItem("ID", Formatted("%08lx", static_cast<unsigned long>(inspected->GetID())));
    addItem("RelPos", Formatted("%d, %d", inspected->GetL(), inspected->GetT()));
    addItem("AbsPos", Formatted("%d, %d", absolute.left, absolute.top));
    addItem("Size", Formatted("%d, %d", inspected->GetW(), inspected->GetH()));
}

void cHBWinProcShowProperties::AddNotificationTargetRows()
{
    cIHBWin* target = mpInspected->GetNotificationTarget();
    if (!target)
    {
        addItem("NotifyTgt", cJXString("None"));
        return;
    }
    addItem("NotifyTgt",
            Formatted("%p (%08lx)", static_cast<void*>(target), static_cast<unsigned long>(target->GetID())));
    // The button gets a row of its own below the target's. With a target the rows are 6 and 7 and
    // the flags start at row 8; without one there is no button and they start at row 7.
    AddButtonRow("Find", kFindButtonID);
}

void cHBWinProcShowProperties::AddFlagRows()
{
    for (const tFlagRow& row : kFlagRows)
        addItem(row.name, cJXString(mpInspected->GetFlag(row.flag) ? "Yes" : "No"));
}

void cHBWinProcShowProperties::AddButtonRow(const char* caption, uint32 id)
{
    cJXAutoRefCount<cIHBWinBtn> button = HBWinSpyMake<cIHBWinBtn>(cHBWinBtn::kCLSID);
    if (button && mpGrid)
    {
        cIHBWin* window = button->AsIHBWin();
        window->SetCaption(cJXString(caption));
        window->SetID(id);
        // Sends the button's notifications to the sheet's window, from where they reach OnCommand
        // through DoWinMsg.
        window->SetNotificationTarget(mpWindow);
        button->FitSizeToContent();
        mpGrid->SetCellWindow(1, int32(mNextRow), window, false, false, cIHBWinGrid::kShiftNone);
    }
    // Advances even when no button could be made; otherwise the next item would overwrite the name
    // already written in this row.
    ++mNextRow;
}

bool cHBWinProcShowProperties::OnCommand(uint64 code, uint64 id)
{
    // Other commands are reported as not handled. Past this point the press belongs to the sheet
    // and counts as handled, even when the inspected window is gone.
    if (code != cHBMessage::kStandardNotification || (id != kFindButtonID && id != kBreakButtonID))
        return false;
    // The sheet outlives the window it shows: a closed window is not touched.
    cIHBWinMgr* windows = JX::WM();
    if (!mpInspected || !windows || !windows->IsWindowValid(mpInspected))
        return true;
    if (id == kFindButtonID)
    {
        // The target is read afresh at the press, so it can differ from the one written in the
        // sheet.
        if (mpSpy)
            mpSpy->JumpToWindow(mpInspected->GetNotificationTarget());
        return true;
    }
    // The sheet keeps no pointer to the filter, so each press makes a new one.
    cJXAutoRefCount<cHBWinSpyMessageFilterBreak> waiting(new cHBWinSpyMessageFilterBreak(mpInspected));
    return true;
}
