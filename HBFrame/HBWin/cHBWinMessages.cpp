// The window's message side: filters, dispatch and the default handlers.
#include "HBFrame/HBWin/cHBWin.h"

#include <algorithm>

// Dispatch to the handlers and mouse routing arrive with the window
// manager; until then a window takes no message.
bool cHBWin::DoMessage(cHBMessage&)
{
    return false;
}

bool cHBWin::ProcessCursorMessage(cHBMessage&)
{
    return false;
}

bool cHBWin::AddMessageFilter(cIHBWinMessageFilter* filter)
{
    if (!filter)
        return false;
    mMessageFilters.emplace_back(filter);
    return true;
}

bool cHBWin::RemoveMessageFilter(cIHBWinMessageFilter* filter)
{
    const auto found = std::find(mMessageFilters.begin(), mMessageFilters.end(), filter);
    if (found == mMessageFilters.end())
        return false;
    // A dispatch walks the list: the filter leaves once it is over.
    if (mbInFilterDispatch)
        mPendingFilterRemovals.emplace_back(filter);
    else
        mMessageFilters.erase(found);
    return true;
}

bool cHBWin::HBOnCharacter(char)
{
    return false;
}

bool cHBWin::HBOnKeyDown(uint32, uint32)
{
    return false;
}

bool cHBWin::HBOnKeyUp(uint32, uint32)
{
    return false;
}

bool cHBWin::HBOnSetFocus(cIHBWin*)
{
    // A hidden window cannot use the keys: they go where it reports to.
    if (!IsVisible())
        FocusToNotificationTarget();
    return false;
}

bool cHBWin::HBOnKillFocus(cIHBWin*)
{
    return false;
}

bool cHBWin::HBOnMouseDownL(int32, int32, uint32)
{
    return false;
}

bool cHBWin::HBOnMouseDownR(int32, int32, uint32)
{
    return false;
}

bool cHBWin::HBOnMouseUpL(int32, int32, uint32)
{
    return false;
}

bool cHBWin::HBOnMouseUpR(int32, int32, uint32)
{
    return false;
}

bool cHBWin::HBOnMouseMove(int32, int32, uint32)
{
    return false;
}

bool cHBWin::HBOnMouseWheel(int32, int32, uint32, int32)
{
    return false;
}

bool cHBWin::HBOnCaptureChanged(cIHBWin*, cIHBWin*)
{
    return false;
}

bool cHBWin::HBOnMouseEnter(cIHBWin*)
{
    return false;
}

bool cHBWin::HBOnMouseExit(cIHBWin*)
{
    return false;
}

bool cHBWin::HBOnCommand(uint32, uint64)
{
    return false;
}
