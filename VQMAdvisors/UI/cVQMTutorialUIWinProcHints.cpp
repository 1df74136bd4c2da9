/*
 * Limits the player's interface to what the current tutorial task needs and points at the control
 * to use next. ShowUIHintsForUsers walks the windows under the 3D view, switching buttons and
 * catalogs, then picks a target by the task's kind. The arrow is requested through a tick, which
 * OnTick turns into a call of DrawArrow. What flashes is remembered in mpFlashingControl and
 * mpFlashingCatalog so that it can be stopped later. FilterLeftMouseClick holds presses and drags
 * on the map to the task's area.
 */
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMAdvisors/Tutorial/cIVQMTutorialSystem.h"
#include "VQMAdvisors/UI/cVQMTutorialUIWinProc.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Catalog/cIVQMWinCatalogView.h"

namespace nTutorialWindowHints
{
constexpr uint32 kFlashForever = 0x7FFFFFFF;
constexpr uint32 kFlashPeriod = 200;
constexpr int kVisitsPerPass = 2;

template <class tInterface> cJXAutoRefCount<tInterface> AsInterface(cIHBUnknown* object)
{
    cJXAutoRefCount<tInterface> result;
    if (object && !object->QueryInterface(tInterface::kIID, result.AsPPVoidParam()))
        result = nullptr;
    return result;
}

// Counts a visit of the ID in this pass; false past the limit.
bool CountVisit(uint32 id)
{
    // The count is compared before it is raised, so the first two visits of an ID pass and the
    // third fails. Both enumeration callbacks draw on the same counts.
    return cVQMTutorialUIWinProc::sEnumeratedForAvailability[id]++ < kVisitsPerPass;
}

void FlashButton(cIHBUnknown* control, uint32 count)
{
    if (cJXAutoRefCount<cIHBWinBtn> button = AsInterface<cIHBWinBtn>(control))
        button->Flash(count, kFlashPeriod);
}
} // namespace nTutorialWindowHints

using namespace nTutorialWindowHints;

bool cVQMTutorialUIWinProc::sEnumFuncEnableButtons(cIHBWin*, uint32 id, void* child, void* data)
{
    auto* window = static_cast<cIHBWin*>(child);
    if (CountVisit(id))
    {
        if (AsInterface<cIHBWinBtn>(window))
            window->SetFlag(cIHBWin::Enabled, true);
        else if (cJXAutoRefCount<cIVQMWinCatalogView> catalog = AsInterface<cIVQMWinCatalogView>(window))
            catalog->SetEnabledAllItemsExceptItemWithID(uint32(-1), true);
    }
    // The visit limit covers the window's own state; its children are walked either way.
    window->EnumChildren(cIHBWin::kIID, sEnumFuncEnableButtons, data);
    return true;
}

// A button is enabled exactly when the task lists it, and then so is all
// under it; a catalog keeps only the task's item as it is.
bool cVQMTutorialUIWinProc::sEnumFuncDisableButtons(cIHBWin*, uint32 id, void* child, void* data)
{
    auto* window = static_cast<cIHBWin*>(child);
    auto* task = static_cast<cIVQMTutorialTask*>(data);
    if (CountVisit(id))
    {
        if (AsInterface<cIHBWinBtn>(window))
        {
            const bool listed = task->HasButtonGUID(id);
            window->SetFlag(cIHBWin::Enabled, listed);
            if (listed)
            {
                // The enabling callback takes over this branch, and the return skips the disabling
                // walk below, which could switch off unlisted buttons inside it again.
                window->EnumChildren(cIHBWin::kIID, sEnumFuncEnableButtons, nullptr);
                return true;
            }
        }
        else if (cJXAutoRefCount<cIVQMWinCatalogView> catalog = AsInterface<cIVQMWinCatalogView>(window))
            catalog->SetEnabledAllItemsExceptItemWithID(task->GetCatalogButtonItemID(), false);
    }
    window->EnumChildren(cIHBWin::kIID, sEnumFuncDisableButtons, data);
    return true;
}

void cVQMTutorialUIWinProc::ShowUIHintsForUsers()
{
    cIVQMTutorialTask* task = GetCurrentTask();
    cIHBWin* view = WL::spView3DWin;
    if (!task || !view)
        return;
    // Counts left from an earlier pass would use up the visit limit and leave controls in the
    // state of the previous task.
    sEnumeratedForAvailability.clear();
    view->EnumChildren(cIHBWin::kIID, sEnumFuncDisableButtons, task);
    // HandleCatalogView sets this for one pass: buttons are still switched, but no new target
    // replaces the catalog item's arrow and flash.
    if (mbSkipNextHint)
    {
        mbSkipNextHint = false;
        return;
    }
    switch (task->GetWhichFunction())
    {
    case cIVQMTutorialTask::kKindStopButtonFlash:
    case cIVQMTutorialTask::kKindFireOut:
    case cIVQMTutorialTask::kKindPopulation:
        StopFlashingControl();
        break;
    case cIVQMTutorialTask::kKindPointAtWindow:
        if (cIHBWin* target = view->GetChildWindowFromIDRecursive(task->GetTargetGUID()))
        {
            tick_self(kTickArrowAtWindow, 0, 0, target, target);
            target->SetFlag(cIHBWin::Enabled, true);
        }
        break;
    // DrawArrow accepts few task kinds. For the others the tick just hides the old arrow, while
    // the target is still enabled and, if a button, flashes.
    default:
        if (cIHBWin* target = task->GetTargetWindow())
            PointAt(target);
        break;
    }
}

// The arrow goes to the target, which is enabled and, when a button,
// flashes until the task changes.
void cVQMTutorialUIWinProc::PointAt(cIHBWin* target)
{
    tick_self(kTickArrowAtWindow, 0, 0, target, target);
    target->SetFlag(cIHBWin::Enabled, true);
    // Repeated hints for the same target do not interrupt its flash. A new target ends the old
    // flash first, and if it is no button, mpFlashingControl stays null.
    if (mpFlashingControl != static_cast<cIHBUnknown*>(target))
        StopFlashingControl();
    if (AsInterface<cIHBWinBtn>(target))
    {
        FlashButton(target, kFlashForever);
        mpFlashingControl = static_cast<cIHBUnknown*>(target);
    }
}

void cVQMTutorialUIWinProc::StopFlashingControl()
{
    // A count of zero ends the flash. Null, or a recorded window that is no button, is passed over
    // by FlashButton.
    FlashButton(mpFlashingControl, 0);
    mpFlashingControl = nullptr;
}

void cVQMTutorialUIWinProc::StopFlashingCatalog()
{
    if (mpFlashingCatalog)
        mpFlashingCatalog->FlashItemByID(uint32(-1), 0, 0);
    mpFlashingCatalog = nullptr;
}

void cVQMTutorialUIWinProc::HandleCatalogView(cIVQMWinCatalogView* catalog)
{
    mbPressedInArea = false;
    cIHBWin* window = catalog ? catalog->AsIHBWin() : nullptr;
    // The catalog's window is recorded in mpFlashingControl below, so a second call for the same
    // catalog stops here and does not restart the flash.
    if (!window || mpFlashingControl == static_cast<cIHBUnknown*>(window))
        return;
    StopFlashingControl();
    mpFlashingControl = static_cast<cIHBUnknown*>(window);
    cIVQMTutorialTask* task = GetCurrentTask();
    if (!task)
        return;
    StopFlashingCatalog();
    mbSkipNextHint = true;
    const uint32 item = task->GetCatalogButtonItemID();
    catalog->MakeItemVisible(item);
    tick_self(kTickCatalogItem, int32(item), 1, catalog, catalog);
}

void cVQMTutorialUIWinProc::DrawArrow(cIHBWin* window)
{
    if (!window)
        return;
    // The corners are inclusive: a window 100 by 40 at screen position (300, 200) gives (300, 200)
    // and (399, 239).
    int32 x1 = 0, y1 = 0, x2 = window->GetW() - 1, y2 = window->GetH() - 1;
    window->WindowToScreenCoordinates(x1, y1);
    window->WindowToScreenCoordinates(x2, y2);
    DrawArrow(x1, y1, x2, y2);
}

// Only the target's top edge places the arrow, which sits above it.
void cVQMTutorialUIWinProc::DrawArrow(int32 x1, int32 y1, int32 x2, int32 /*y2*/)
{
    // Hiding comes first, so the early returns below leave no outdated arrow behind.
    HideArrow();
    cIVQMTutorialTask* task = GetCurrentTask();
    cIHBWin* main = WL::spWinVQMAppWin;
    if (!task || !main || !mpArrowA || !mpArrowB)
        return;
    const int32 kind = task->GetWhichFunction();
    if (kind != cIVQMTutorialTask::kKindPointAtWindow &&
        (kind != cIVQMTutorialTask::kKindButton || task->GetExtraData() == 0))
        return;
    // A target left of the screen's middle gets the arrow on its right.
    const bool rightOfTarget = x1 + x2 < main->GetL() + main->GetR();
    // With the main window from 0 to 1000, a target from 100 to 200 sums to 300 and gets mpArrowA
    // with its left edge at 200. One from 700 to 800 sums to 1500 and gets mpArrowB, whose right
    // side meets 700.
    cIHBWin* arrow = rightOfTarget ? mpArrowA : mpArrowB;
    const int32 left = rightOfTarget ? x2 : x1 - arrow->GetW();
    const int32 top = y1 - arrow->GetH();
    cIHBWin* button = arrow->GetChildWindowFromIDRecursive(rightOfTarget ? kArrowAButton : kArrowBButton);
    if (button && AsInterface<cIHBWinBtn>(button))
    {
        FlashButton(button, kFlashForever);
        arrow->HBWinMoveTo(left, top);
    }
    mpCurrentArrow = arrow;
    arrow->PullToFront();
    arrow->ShowWindow();
}

bool cVQMTutorialUIWinProc::FilterLeftMouseClick(int& x, int& y, int phase)
{
    cIVQMView3DWin* view = WL::spView3D;
    const cIVQMCity* city = WL::spCity;
    float point[3] = {};
    // A click that misses the terrain has no cell to test and passes, but a release there must
    // still end the press.
    if (!view || !city || !view->PickTerrain(x, y, point, false))
    {
        if (phase == cIVQMTutorialSystem::kClickRelease)
            mbPressedInArea = false;
        return true;
    }
    int cellX = 0, cellZ = 0;
    city->PositionToCell(point[0], point[2], cellX, cellZ);
    switch (CurrentKind())
    {
    case cIVQMTutorialTask::kKindZone:
    case cIVQMTutorialTask::kKindNetwork:
    case cIVQMTutorialTask::kKindBuilding:
    case cIVQMTutorialTask::kKindLotState:
    case cIVQMTutorialTask::kKindPowerLine:
        break;
    default:
        return true;
    }
    // Once a press has landed inside the area, further presses pass untested until the flag is
    // reset.
    if (phase == cIVQMTutorialSystem::kClickPress)
    {
        if (!mbPressedInArea)
            mbPressedInArea = IsInArea(cellX, cellZ);
        return mbPressedInArea;
    }
    // For an area of cells 10 to 14, a drag begun at 12 is refused at 15. Moves without a press
    // inside pass, and so do those of a building task.
    if (phase == cIVQMTutorialSystem::kClickMove)
        return CurrentKind() == cIVQMTutorialTask::kKindBuilding || !mbPressedInArea ||
               IsInArea(cellX, cellZ);
    // A release anywhere ends the press where it is: the drag that began
    // inside the area is the player's to finish.
    mbPressedInArea = false;
    return true;
}
