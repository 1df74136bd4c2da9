// The window's message side: filters, dispatch and the default handlers.
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"

#include <algorithm>

bool cHBWin::OfferToFilters(cHBMessage& message)
{
    const bool wasDispatching = mbInFilterDispatch;
    mbInFilterDispatch = true;
    bool taken = false;
    // By index, and holding the filter: filters may be added or the list
    // cleared while one runs.
    for (size_t i = 0; !taken && i < mMessageFilters.size(); ++i)
    {
        cJXAutoRefCount<cIHBWinMessageFilter> filter = mMessageFilters[i];
        taken = filter->DoMessage(this, message);
    }
    mbInFilterDispatch = wasDispatching;
    if (!wasDispatching)
        DropPendingFilters();
    return taken;
}

void cHBWin::DropPendingFilters()
{
    for (cIHBWinMessageFilter* filter : mPendingFilterRemovals)
    {
        const auto found = std::find(mMessageFilters.begin(), mMessageFilters.end(), filter);
        if (found != mMessageFilters.end())
            mMessageFilters.erase(found);
    }
    mPendingFilterRemovals.clear();
}

bool cHBWin::DoMessage(cHBMessage& message)
{
    if (OfferToFilters(message))
        return true;
    return DispatchToHandler(message);
}

bool cHBWin::DispatchToHandler(cHBMessage& message)
{
    switch (message.mType)
    {
    case cHBMessage::ChildDelete:
        return ChildDelete(reinterpret_cast<cIHBWin*>(message.mData1));
    case cHBMessage::Command:
        return HBOnCommand(message.CommandID(), message.mData2);
    case cHBMessage::Character:
        return HBOnCharacter(message.CharacterCode());
    case cHBMessage::KeyDown:
        return HBOnKeyDown(message.KeyCode(), message.KeyFlags()) || AccelerateKeyboardMsg(message);
    case cHBMessage::KeyUp:
        return HBOnKeyUp(message.KeyCode(), message.KeyFlags()) || AccelerateKeyboardMsg(message);
    case cHBMessage::MouseDownL:
        return HBOnMouseDownL(message.MouseX(), message.MouseY(), message.Modifiers());
    case cHBMessage::MouseDownR:
        return HBOnMouseDownR(message.MouseX(), message.MouseY(), message.Modifiers());
    case cHBMessage::MouseUpL:
        return HBOnMouseUpL(message.MouseX(), message.MouseY(), message.Modifiers());
    case cHBMessage::MouseUpR:
        return HBOnMouseUpR(message.MouseX(), message.MouseY(), message.Modifiers());
    case cHBMessage::MouseMove:
        return HBOnMouseMove(message.MouseX(), message.MouseY(), message.Modifiers());
    case cHBMessage::MouseWheel:
        return HBOnMouseWheel(message.WheelX(), message.WheelY(), message.Modifiers(), message.WheelDelta());
    case cHBMessage::KillFocus:
        return HBOnKillFocus(reinterpret_cast<cIHBWin*>(message.mData1));
    case cHBMessage::SetFocus:
        return HBOnSetFocus(reinterpret_cast<cIHBWin*>(message.mData1));
    case cHBMessage::CaptureChanged:
        return HBOnCaptureChanged(reinterpret_cast<cIHBWin*>(message.mData1),
                                  reinterpret_cast<cIHBWin*>(message.mData2));
    case cHBMessage::MouseEnter:
        return HBOnMouseEnter(reinterpret_cast<cIHBWin*>(message.mData1));
    case cHBMessage::MouseExit:
        return HBOnMouseExit(reinterpret_cast<cIHBWin*>(message.mData1));
    default:
        return false;
    }
}

namespace
{
struct cCursorTarget
{
    const cHBMessage& message;
    cIHBWin* found = nullptr;
};

// The first child, front to back, that takes the pointer: visible, not
// ignoring the mouse and under it, and enabled unless the pointer just moves.
bool FindCursorTarget(cIHBWin*, uint32, void* asWindow, void* data)
{
    auto* child = static_cast<cIHBWin*>(asWindow);
    auto* search = static_cast<cCursorTarget*>(data);
    if (search->found)
        return true;
    const cHBMessage& message = search->message;
    if (!child->IsVisible() || child->GetFlag(cIHBWin::IgnoreMouse) ||
        !child->IsPointInWindowScreenCoordinates(int32(uint32(message.mData1)),
                                                 int32(uint32(message.mData2))))
        return true;
    if (!child->IsEnabled() && message.mType != cHBMessage::MouseMove)
        return true;
    search->found = child;
    return false;
}

bool IsButtonDown(uint32 type)
{
    return type == cHBMessage::MouseDownL || type == cHBMessage::MouseDownR || type == cHBMessage::MouseDownM;
}
} // namespace

bool cHBWin::ProcessCursorMessage(cHBMessage& message)
{
    cCursorTarget search{message};
    EnumChildren(cIHBWin::kIID, FindCursorTarget, &search);
    if (search.found)
        return search.found->ProcessCursorMessage(message);
    if (GetFlag(IgnoreMouse) || !IsVisible())
        return false;
    if (!IsEnabled() && message.mType != cHBMessage::MouseMove)
        return false;
    if (IsEnabled() && IsButtonDown(message.mType))
    {
        PullToFront();
        if (mpWindowManager)
            mpWindowManager->HBSetFocus(this);
    }
    int32 x = int32(uint32(message.mData1));
    int32 y = int32(uint32(message.mData2));
    ScreenToWindowCoordinates(x, y);
    message.SetMousePosition(x, y);
    if (IsEnabled() && message.mType == cHBMessage::MouseMove)
        UpdateCursor();
    if (mpWindowManager)
        mpWindowManager->SetCurrentMouseWin(this);
    return DoMessage(message);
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
