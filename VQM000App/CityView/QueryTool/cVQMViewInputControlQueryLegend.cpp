/*
 * Builds the traffic query's legend from a window layout, as a full window and a minimized one
 * that share one window procedure. CreateLegend lifts both out of the layout's root and makes them
 * children of the tool's window, so the root can go while they stay. After that SetLegendMinimized
 * swaps which of the two is visible, and RemoveLegendWindow takes one down.
 */
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/CityView/QueryTool/cVQMLegendDialogWinProc.h"
#include "VQM000App/CityView/QueryTool/cVQMViewInputControlQuery.h"
#include "VQMLib/Windows/VQMGameWindows.h"

namespace
{
void SetLegendWinProc(cIHBWin* window, cIHBWinProc* procedure)
{
    cJXAutoRefCount<cIHBWinGen> general;
    if (window->QueryInterface(cIHBWinGen::kIID, general.AsPPVoidParam()) && general)
        general->SetWinProc(procedure);
}
} // namespace

// Without the layout the traffic query has no legend.
void cVQMViewInputControlQuery::CreateLegend()
{
    cIHBWin* window = GetWindow();
    cJXAutoRefCount<cIHBWin> root;
    const cHBPersistResourceKey key(0, kLayoutGroup, kLegendLayout);
    if (!window ||
        !VQMCreateWindowFromScript(key, window, kLegendRootID, cIHBWin::kIID, root.AsPPVoidParam()) || !root)
        return;
    // One procedure serves both windows. The adopted windows are written straight into the counted
    // pointers, which take over the reference that comes with each.
    mpLegendProc = new cVQMLegendDialogWinProc(this);
    *mpLegend.AsPPVoidParam() = AdoptLegendWindow(root, kLegendWindowID);
    *mpMinimizedLegend.AsPPVoidParam() = AdoptLegendWindow(root, kMinimizedLegendWindowID);
    if (mpLegend)
    {
        // Top right corner: in a window 1000 wide, a legend 200 wide with a margin of 10 would
        // start at x 790.
        mpLegend->HBWinMoveTo(window->GetW() - kLegendMargin - mpLegend->GetW(), kLegendMargin);
        SetLegendWinProc(mpLegend, mpLegendProc);
        mpLegend->PullToFront();
        mpLegend->ShowWindow();
    }
    if (mpMinimizedLegend)
    {
        if (mpLegend)
            mpMinimizedLegend->HBWinMoveTo(mpLegend->GetR() - mpMinimizedLegend->GetW(), mpLegend->GetT());
        SetLegendWinProc(mpMinimizedLegend, mpLegendProc);
        mpMinimizedLegend->PullToFront();
        mpMinimizedLegend->HideWindow();
    }
    // Deleted last, once both legend windows have been taken out of it.
    window->ChildDelete(root);
}

// With one reference, or null.
cIHBWin* cVQMViewInputControlQuery::AdoptLegendWindow(cIHBWin* root, uint32 id)
{
    cIHBWin* child = nullptr;
    if (!root->GetChildAs(id, cIHBWin::kIID, reinterpret_cast<void**>(&child)) || !child)
        return nullptr;
    root->ChildRemove(child);
    GetWindow()->ChildAdd(child);
    return child;
}

void cVQMViewInputControlQuery::RemoveLegendWindow(cJXAutoRefCount<cIHBWin>& window)
{
    if (!window)
        return;
    // The procedure is detached first, so the window no longer refers to it while being deleted.
    SetLegendWinProc(window, nullptr);
    if (cIHBWin* parent = GetWindow())
        parent->ChildDelete(window);
    window = nullptr;
}

void cVQMViewInputControlQuery::SetLegendMinimized(bool minimized)
{
    // With one of the two missing nothing is switched, so a lone window is not hidden with no
    // counterpart to show.
    if (!mpLegend || !mpMinimizedLegend)
        return;
    if (!minimized)
    {
        mpLegend->ShowWindow();
        mpMinimizedLegend->HideWindow();
        return;
    }
    mpLegend->HideWindow();
    mpMinimizedLegend->ShowWindow();
    // Right and top edges are lined up with where the legend stands now, not where CreateLegend
    // put it.
    mpMinimizedLegend->HBWinMoveTo(mpLegend->GetR() - mpMinimizedLegend->GetW(), mpLegend->GetT());
}
