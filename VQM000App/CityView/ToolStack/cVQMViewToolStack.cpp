/*
 * Runs the lifecycle of the view's tools. A tool gets its window, then Init, and joins its list
 * only if that succeeds, followed by Activate; on the way out it leaves the list first, then gets
 * Deactivate and Shutdown. Stack changes also update the cursor through the host and post a change
 * message, while persistent controls come and go without either.
 */
#include "VQM000App/CityView/ToolStack/cVQMViewToolStack.h"

#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/CityView/Window/cIVQMViewHost.h"
#include "VQM000App/CityView/Window/cJXMessage2ChangeInputControl.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

cIVQMViewInputControl* cVQMViewToolStack::Current() const
{
    return mToolStack.empty() ? nullptr : static_cast<cIVQMViewInputControl*>(mToolStack.back());
}

// The old tools go quietly, and one change message follows once it is known
// which tool ended on top: a tool whose Init fails is never announced, and
// neither is a stack left empty.
bool cVQMViewToolStack::SetCurrent(cIVQMViewInputControl* control, int operation)
{
    if (control)
        control->SetWindow(&mHost.Window());
    // This reference keeps the old top alive through the removals below, so that it can still be
    // compared with the new top and named in the message.
    cJXAutoRefCount<cIVQMViewInputControl> oldTop(Current());
    if (operation == cIVQMView3DWin::kReplaceAllControls)
        RemoveAll(true);
    else if (operation == cIVQMView3DWin::kReplaceTopControl)
        RemoveCurrent(true);
    // Only a push, or a replaced top with others under it, leaves a tool here. It stays on the
    // stack but stops being the active one before the new tool starts.
    if (cIVQMViewInputControl* below = Current())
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
    cIVQMViewInputControl* newTop = Current();
    // An emptied stack shows the default cursor and, as when its last tool
    // is removed, announces no change: there is no new tool to name.
    if (!newTop)
    {
        if (oldTop)
            mHost.ShowCursorOf(nullptr);
    }
    else if (pushed || newTop != oldTop)
    {
        mHost.ShowCursorOf(newTop);
        SendChangeMessage(oldTop, newTop);
    }
    return true;
}

bool cVQMViewToolStack::RemoveCurrent(bool quiet)
{
    if (mToolStack.empty())
        return false;
    // Popping drops the stack's reference, so this one carries the tool through Deactivate and
    // Shutdown. By then Current() already answers with the tool below.
    cJXAutoRefCount<cIVQMViewInputControl> removed = mToolStack.back();
    mHost.Window().HBReleaseCapture();
    mToolStack.pop_back();
    removed->Deactivate();
    removed->Shutdown();
    if (quiet)
        return true;
    if (cIVQMViewInputControl* top = Current())
    {
        // The tool below comes back as it was, without a second Activate.
        mHost.ShowCursorOf(top);
        SendChangeMessage(removed, top);
    }
    else
        mHost.ShowCursorOf(nullptr);
    return true;
}

bool cVQMViewToolStack::RemoveAll(bool quiet)
{
    // RemoveCurrent returns false once the stack is empty, which ends the loop. Not quiet, a stack
    // of A under B posts one message, B to A; removing A then only resets the cursor.
    while (RemoveCurrent(quiet))
    {
    }
    return false;
}

bool cVQMViewToolStack::SendChangeMessage(cIVQMViewInputControl* oldControl,
                                          cIVQMViewInputControl* newControl)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return false;
    cJXAutoRefCount<cJXMessage2ChangeInputControl> message(
        new cJXMessage2ChangeInputControl(oldControl, newControl));
    return server->MessagePost(message, false);
}

bool cVQMViewToolStack::AddPersistent(cIVQMViewInputControl* control)
{
    if (!control)
        return true;
    control->SetWindow(&mHost.Window());
    if (!control->Init())
        return true;
    mPersistentControls.emplace_back(control);
    control->Activate();
    return true;
}

bool cVQMViewToolStack::RemovePersistent(cIVQMViewInputControl* control)
{
    bool removed = false;
    // Walking down from the end means an erase shifts only entries already visited. A control
    // added twice is taken out, and shut down, twice.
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

bool cVQMViewToolStack::RemoveAllPersistent()
{
    // The list is read afresh on each pass, so no iterator has to survive a control that changes
    // the list while shutting down.
    while (!mPersistentControls.empty())
    {
        cJXAutoRefCount<cIVQMViewInputControl> held = mPersistentControls.back();
        mPersistentControls.pop_back();
        held->Deactivate();
        held->Shutdown();
    }
    return true;
}

void cVQMViewToolStack::Install(cIVQMViewInputControl* tool, int operation)
{
    // Holds the tool for the length of the call; once this reference goes, a tool that joined the
    // stack lives on by the stack's own.
    cJXAutoRefCount<cIVQMViewInputControl> held(tool);
    SetCurrent(held, operation);
}
