/*
 * Keeps the view's input tools in two lists. The back of mToolStack is the current tool, and
 * changes there update the cursor and can post a change message; mPersistentControls sits beside
 * the stack and does neither. In both lists a tool gets its window first, then Init, and is stored
 * and activated only if Init succeeds, while removal runs Deactivate and then Shutdown.
 */
#include "VQM000App/CityView/Window/cVQMView3DWin.h"

#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/CityView/Window/cJXMessage2ChangeInputControl.h"
#include "VQMLib/Commands/cIVQMViewInputControl.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

cIVQMViewInputControl* cVQMView3DWin::GetCurrentViewInputControl()
{
    return mToolStack.empty() ? nullptr : static_cast<cIVQMViewInputControl*>(mToolStack.back());
}

// The old tools go quietly, and one change message follows once it is known
// which tool ended on top: a tool whose Init fails is never announced, and
// neither is a stack left empty.
bool cVQMView3DWin::SetCurrentViewInputControl(cIVQMViewInputControl* control, int operation)
{
    if (control)
        control->SetWindow(this);
    // This reference keeps the old top alive through the removals below, so that it can still be
    // compared and named in the message.
    cJXAutoRefCount<cIVQMViewInputControl> oldTop(GetCurrentViewInputControl());
    // Any other operation removes nothing, and the new tool goes on top of the present one.
    if (operation == kReplaceAllControls)
        RemoveAllViewInputControls(true);
    else if (operation == kReplaceTopControl)
        RemoveCurrentViewInputControl(true);
    if (cIVQMViewInputControl* below = GetCurrentViewInputControl())
    {
        below->OnMouseExit();
        below->Deactivate();
    }
    const bool pushed = control && control->Init();
    if (pushed)
    {
        mToolStack.emplace_back(control);
        control->Activate();
    }
    cIVQMViewInputControl* newTop = GetCurrentViewInputControl();
    // An emptied stack shows the default cursor and, as when its last tool
    // is removed, announces no change: there is no new tool to name.
    if (!newTop)
    {
        if (oldTop)
            ShowDefaultCursor();
    }
    else if (pushed || newTop != oldTop)
    {
        // Reached after a push, or when a removal uncovered a lower tool: with A below B,
        // replacing the top by a null control announces the change from B to A.
        ShowControlCursor(newTop);
        SendViewInputControlChangeMessage(oldTop, newTop);
    }
    return true;
}

bool cVQMView3DWin::RemoveCurrentViewInputControl(bool quiet)
{
    if (mToolStack.empty())
        return false;
    // The stack's own reference goes with pop_back, so this one must last until Shutdown has run.
    // As the tool is popped first, a call back into the view from Deactivate or Shutdown already
    // finds the tool below on top.
    cJXAutoRefCount<cIVQMViewInputControl> removed = mToolStack.back();
    HBReleaseCapture();
    mToolStack.pop_back();
    removed->Deactivate();
    removed->Shutdown();
    if (quiet)
        return true;
    if (cIVQMViewInputControl* top = GetCurrentViewInputControl())
    {
        // The tool below comes back as it was, without a second Activate.
        ShowControlCursor(top);
        SendViewInputControlChangeMessage(removed, top);
    }
    else
        ShowDefaultCursor();
    return true;
}

bool cVQMView3DWin::RemoveAllViewInputControls(bool quiet)
{
    // The removal returns false just for an empty stack, which ends the loop.
    while (RemoveCurrentViewInputControl(quiet))
    {
    }
    return false;
}

bool cVQMView3DWin::SendViewInputControlChangeMessage(cIVQMViewInputControl* oldControl,
                                                      cIVQMViewInputControl* newControl)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return false;
    cJXAutoRefCount<cJXMessage2ChangeInputControl> message(
        new cJXMessage2ChangeInputControl(oldControl, newControl));
    return server->MessagePost(message, false);
}

bool cVQMView3DWin::AddPersistentViewInputControl(cIVQMViewInputControl* control)
{
    if (!control)
        return true;
    // A null control or a failed Init also returns true, so the result does not tell whether the
    // control was added.
    control->SetWindow(this);
    if (!control->Init())
        return true;
    mPersistentControls.emplace_back(control);
    control->Activate();
    return true;
}

bool cVQMView3DWin::RemovePersistentViewInputControl(cIVQMViewInputControl* control)
{
    bool removed = false;
    // Counting down keeps the indexes still to be visited valid after an erase, and a control
    // added twice is removed twice.
    for (size_t i = mPersistentControls.size(); i-- > 0;)
    {
        if (mPersistentControls[i] != control)
            continue;
        cJXAutoRefCount<cIVQMViewInputControl> held = mPersistentControls[i];
        mPersistentControls.erase(mPersistentControls.begin() + std::ptrdiff_t(i));
        held->Deactivate();
        held->Shutdown();
        removed = true;
    }
    return removed;
}

bool cVQMView3DWin::RemoveAllPersistentViewInputControls()
{
    while (!mPersistentControls.empty())
    {
        cJXAutoRefCount<cIVQMViewInputControl> held = mPersistentControls.back();
        mPersistentControls.pop_back();
        held->Deactivate();
        held->Shutdown();
    }
    return true;
}
