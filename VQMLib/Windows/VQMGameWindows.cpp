/*
 * Gathers the steps around modal windows: testing whether one may open, running it through the
 * window manager, and taking its result. The popup list is the longest path: the public call gets
 * a row number from RunPopupList, which acquires the font and the grid, and ShowPopupList sizes
 * the grid, runs it and checks the result. Windows built from layouts go through the UI script
 * service, and a failure there is logged once and reported to the caller. The window manager and
 * the services are looked up when needed, and their absence ends a call early with a neutral
 * answer.
 */
#include "VQMLib/Windows/VQMGameWindows.h"

#include "HBFrame/Game/HBUIScript/cIHBUIScriptService.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/cIHBFontSys.h"
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "Platform/Tools/WindowsShims.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cIWLWinLocationSaver.h"
#include "VQMLib/Windows/cVQMWinGameDelay.h"
#include "VQMLib/Windows/cVQMWinGridPopupStringListMenu.h"

#include <algorithm>
#include <set>

namespace
{
using UIScriptServicePtr =
    cJXSysServPtr<cIHBUIScriptService, cIHBUIScriptService::kIID, cIHBUIScriptService::kServiceID>;

constexpr uint32 kLayoutGroup = 0x96A006B0;

// One line a layout: the window it would have made is left out, and the
// game goes on without it.
void LogMissingLayout(const cHBPersistResourceKey& key)
{
    // Remembers the instances already reported for the life of the process. Type and group are not
    // part of the entry, so keys that share an instance share one log line.
    static std::set<uint32> sLogged;
    if (!sLogged.insert(key.instance).second)
        return;
    cJXString what;
    what.Sprintf("0x%08X-0x%08X-0x%08X", unsigned(key.type), unsigned(key.group), unsigned(key.instance));
    VQMAppLogNote("Layout missing or damaged, its window is left out", what);
}

// A face the font system ships.
constexpr const char* kPopupListFontName = "DejaVu Sans";
constexpr uint32 kPopupListFontSize = 14;
constexpr int32 kPopupListMinimumTextWidth = 100;
constexpr int32 kPopupListBorderHeight = 8;
constexpr int32 kPopupListBorderWidth = 12;
// Room for the scroll bar of a list cut to the space below it.
constexpr int32 kPopupListCutBorderWidth = 20;
constexpr int32 kPopupListCellPadding = 6;
constexpr int32 kPopupListScreenMargin = 4;
// Lies outside the row numbers, which start at 0, so a caller can test for a choice with row >= 0.
constexpr int kPopupListNoChoice = -1;

bool IsHeldDown(uint32 button)
{
    // The key state holds more than the pressed bit, so that bit is masked out before the
    // comparison.
    return (GetKeyState(button) & kKeyDown) == kKeyDown;
}

// Where the list goes, and whether its height was cut so that it needs a scroll bar.
struct PopupListArea
{
    int32 x;
    int32 y;
    int32 width;
    int32 height;
    bool cut;
};

// Below the point when the list fits, else cut to the space left; moved
// left to stay on the main window, but never past its left edge.
PopupListArea PlacePopupList(int32 x, int32 y, int32 textWidth, int32 rowHeight, size_t rows,
                             cIHBWin& mainWindow)
{
    // With a text width of 100 and 10 rows of 16, the list is 112 wide and 168 high. At y 500 in a
    // window 600 high only 100 remain, so it becomes 100 high and 120 wide, and is marked as cut.
    PopupListArea area{x, y, textWidth + kPopupListBorderWidth,
                       kPopupListBorderHeight + int32(rows) * rowHeight, false};
    const int32 spaceBelow = mainWindow.GetH() - y;
    if (spaceBelow < area.height)
    {
        // Never a negative size, even for a point below the window.
        area.height = std::max(spaceBelow, 0);
        area.width = textWidth + kPopupListCutBorderWidth;
        area.cut = true;
    }
    // Uses the width after any cut, so this has to follow the height test. In a window 800 wide, a
    // list 120 wide asked for at x 750 would end at 870 and moves to 800 - 120 - 4 = 676.
    if (area.x + area.width > mainWindow.GetW())
        area.x = mainWindow.GetW() - area.width - kPopupListScreenMargin;
    // Reached by a negative x, or by a list too wide for the window: 112 in a window of 100 gives
    // -16 above, which becomes 4.
    if (area.x < 0)
        area.x = kPopupListScreenMargin;
    return area;
}

int32 WidestItem(const std::vector<cJXString>& items, cIHBFont& font)
{
    // Starting from the minimum keeps a list of short items, or of none, at least 100 wide before
    // its border.
    int32 widest = kPopupListMinimumTextWidth;
    for (const cJXString& item : items)
        widest = std::max(widest, int32(font.GetStringWidth(item.Data(), item.Strlen())));
    return widest;
}

// Expects a manager whose main window exists; RunPopupList has checked that before it calls.
int ShowPopupList(cIHBWinMgr& manager, cIHBWinGrid& grid, int32 x, int32 y, size_t rows, int32 textWidth,
                  int32 rowHeight)
{
    const PopupListArea area = PlacePopupList(x, y, textWidth, rowHeight, rows, *manager.GetMainWindow());
    if (area.cut)
        grid.SetFlag(cIHBWinGrid::kVerticalScrollBar);
    // The cell takes 6 of the 12 added to the text width by the placement, which leaves 6 beside
    // the column, or 14 when the list is cut and has a scroll bar.
    grid.SetColumnWidth(0, 1, textWidth + kPopupListCellPadding);
    grid.SetRowHeight(0, int32(rows), rowHeight);
    cIHBWin* window = grid.AsIHBWin();
    window->HBWinMoveTo(area.x, area.y);
    window->SetSize(area.width, area.height);
    grid.SetSelection(0, 0);
    grid.Refresh();
    // Read as a signed number, so that a result with all bits set counts as -1 and not as a huge
    // row.
    const auto result = int64(manager.DoModalWin(window));
    window->Shutdown();
    // Anything outside the rows becomes "no choice". The caller indexes its items with this value
    // and relies on the check.
    return result >= 0 && result < int64(rows) ? int(result) : kPopupListNoChoice;
}

int RunPopupList(cIHBWin* parent, int x, int y, const std::vector<cJXString>& items, uint32 id)
{
    cIHBWinMgr* manager = JX::WM();
    cIHBWin* main = manager ? manager->GetMainWindow() : nullptr;
    cIHBFontSys* fonts = JX::FO();
    if (!main || !fonts)
        return kPopupListNoChoice;
    int32 screenX = x;
    // The point is relative to the parent, or to the main window without one, and is converted in
    // place before the list is positioned.
    int32 screenY = y;
    (parent ? parent : main)->WindowToScreenCoordinates(screenX, screenY);
    cIHBFont* font = fonts->FontAcquire(cJXString(kPopupListFontName), 0, kPopupListFontSize, 0, true);
    if (!font)
        return kPopupListNoChoice;
    int chosen = kPopupListNoChoice;
    // The grid's reference lives only as long as this if statement, so it is given up before the
    // font is released below. Without a grid the row stays -1 and the font is still released.
    if (cJXAutoRefCount<cIHBWinGrid> grid = cVQMWinGridPopupStringListMenu::CreateMenuGrid(items, font, id))
        chosen = ShowPopupList(*manager, *grid, screenX, screenY, items.size(), WidestItem(items, *font),
                               font->CharHeight("A", 1));
    fonts->FontRelease(font);
    return chosen;
}
} // namespace

// Looks at the state of this moment and does not consult the application's popup switch, which
// VQMGetPopupModalDialogsEnabled reports separately.
bool VQMGetPopupModalDialogsSafe()
{
    for (uint32 button : {kVKLeftButton, kVKRightButton, kVKMiddleButton})
        if (IsHeldDown(button))
            return false;
    if (cIHBWinMgr* manager = JX::WM(); manager && manager->IsModal())
        return false;
    // Locks are counted, so every one of them must be gone, not just the latest.
    return WL::spCity && WL::spCity->UIGetLockCount() == 0;
}

bool VQMGetPopupModalDialogsEnabled()
{
    return WL::spVQM && WL::spVQM->GetPopupDialogsEnabled();
}

void VQMSetPopupModalDialogsEnabled(bool enabled)
{
    if (WL::spVQM)
        WL::spVQM->SetPopupDialogsEnabled(enabled);
}

void VQMFlushInputMessageQueue()
{
    if (cIHBWinMgr* manager = JX::WM())
        manager->FlushInputMessageQueue();
}

void VQMGameDelay(uint32 value, bool milliseconds)
{
    cIHBWinMgr* manager = JX::WM();
    // Counting repaints down from 0 would never end.
    if (value == 0 || !manager)
        return;
    const auto type = milliseconds ? cVQMWinGameDelay::kMilliseconds : cVQMWinGameDelay::kRepaints;
    // The reference held here keeps the window alive through the modal run and the shutdown after
    // it.
    cJXAutoRefCount<cVQMWinGameDelay> window(new cVQMWinGameDelay(type, value));
    manager->DoModalWin(window);
    window->Shutdown();
}

bool VQMEndModalRun(cIHBWin* window, uint64 result)
{
    // The window must not be null. The end is posted as a message that carries the window's
    // address and the result; a window without a manager gives false.
    cIHBWinMgr* manager = window->GetWindowManager();
    return manager &&
           manager->HBWinMsgPost(cHBMessage::DlgEnd, uint64(reinterpret_cast<uintptr_t>(window)), result);
}

uint64 VQMDoModalAtSavedLocation(cIHBWin* dialog)
{
    cIHBWinMgr* manager = dialog ? dialog->GetWindowManager() : nullptr;
    if (!manager)
        return 0;
    // Read once, so the location is restored and saved through the same object. Without it the
    // dialog still runs, at the place it already has.
    cIWLWinLocationSaver* locations = WL::spWinLocationSaver;
    if (locations)
        locations->RestoreWindowLocation(dialog, true);
    const uint64 result = manager->DoModalWin(dialog);
    // The dialog must still exist after its run, because its location is read here. It is not shut
    // down; that is left to the caller.
    if (locations)
        locations->SaveWindowLocation(dialog);
    return result;
}

cIHBWin* VQMCreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id)
{
    UIScriptServicePtr service;
    cIHBWin* window = service ? service->CreateWindowFromScript(key, parent, id) : nullptr;
    // An absent service and a failed build both end here, and both give null.
    if (!window)
        LogMissingLayout(key);
    return window;
}

bool VQMCreateWindowFromScript(uint32 instance, cIHBWin* parent, uint32 id, uint32 iid, void** out)
{
    return VQMCreateWindowFromScript(cHBPersistResourceKey(0, kLayoutGroup, instance), parent, id, iid, out);
}

bool VQMCreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id, uint32 iid,
                               void** out)
{
    UIScriptServicePtr service;
    if (service && service->CreateWindowFromScript(key, parent, id, iid, out))
        return true;
    LogMissingLayout(key);
    return false;
}

bool VQMLayoutExists(uint32 instance)
{
    cHBPersistResourceKey key(0, kLayoutGroup, instance);
    // Only tests for the key: nothing is built and a missing layout is not logged, unlike in the
    // creating calls.
    return WL::spRM && WL::spRM->TestForKey(key);
}

int VQMDoPopupStringListMenu(cIHBWin* parent, int x, int y, const std::vector<cJXString>& items,
                             cJXString* chosen, uint32 id)
{
    const int row = RunPopupList(parent, x, y, items, id);
    // A row of 0 or more is below the item count, as ShowPopupList has checked, so the index is
    // valid.
    if (chosen && row >= 0)
        *chosen = items[size_t(row)];
    else if (chosen)
        chosen->Resize(0);
    return row;
}
