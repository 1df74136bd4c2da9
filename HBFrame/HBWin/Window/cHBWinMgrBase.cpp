#include "HBFrame/HBWin/Window/cHBWinMgrBase.h"

#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Dialogs/cHBWinMsgBox.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMessageFilter.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cIHBMessageServer.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/System/cJXCursorManager.h"
#include "HBFrame/Jaxell/Time/cJXAutoLock.h"

#include <algorithm>

namespace
{
constexpr uint32 kCursorManagerClassID = 0x4352FEF3;
constexpr uint32 kCursorManagerIID = 0xA34C498A;

uint64 AsData(cIHBWin* window)
{
    return uint64(reinterpret_cast<uintptr_t>(window));
}

bool IsRaisingButton(uint32 type)
{
    return type == cHBMessage::MouseDownL || type == cHBMessage::MouseDownR;
}
} // namespace

cHBWinMgrBase::cHBWinMgrBase() : cJXAddedFaces(kServiceID, kPriority, kTickPriority)
{
    mValidWindows.max_load_factor(1.0f);
}

cHBWinMgrBase::~cHBWinMgrBase() = default;

bool cHBWinMgrBase::Init()
{
    if (mbInitialised)
        return true;
    mbInitialised = true;
    if (!mpMainWindow)
    {
        mpMainWindow = new cHBWin(this, &mKeyboard);
        mpMainWindow->Init();
    }
    if (!mpFramework)
        mpFramework = JXGetFramework();
    if (mpFramework)
        mpFramework->AddToTick(this);
    if (!mpCursorManager)
    {
        cIHBCOM* registry = mpFramework ? mpFramework->GetCOMObject() : nullptr;
        if (!registry || !registry->GetClassObject(kCursorManagerClassID, kCursorManagerIID,
                                                   mpCursorManager.AsPPVoidParam()))
            mpCursorManager = new cJXCursorManager;
        mpCursorManager->Init();
    }
    return cJXSystemService::Init();
}

bool cHBWinMgrBase::Shutdown()
{
    if (!mbInitialised)
        return true;
    mbInitialised = false;
    mpCapture = nullptr;
    mpModalWindow = nullptr;
    mpMouseWindow = nullptr;
    if (cJXAutoRefCount<cIHBWin> main = std::move(mpMainWindow))
        main->Shutdown();
    if (mpCursorManager)
        mpCursorManager->Shutdown();
    mpCursorManager = nullptr;
    mpFocus = nullptr;
    if (mpFramework)
        mpFramework->RemoveFromTick(this);
    return cJXSystemService::Shutdown();
}

bool cHBWinMgrBase::OnTick(uint32)
{
    ProcessPostedMessages();
    return true;
}

bool cHBWinMgrBase::GetMainWinAs(uint32 iid, void** out)
{
    return mpMainWindow && mpMainWindow->QueryInterface(iid, out);
}

bool cHBWinMgrBase::Plot()
{
    if (!mbPlotEnabled)
        return false;
    mPlotQueue.clear();
    mbPlotting = true;
    if (AppendToPlotStrategy(mpMainWindow))
        ExecutePlotStrategy();
    mbPlotting = false;
    return true;
}

bool cHBWinMgrBase::AppendToPlotStrategy(cIHBWin* window)
{
    if (!window || !mbPlotting)
        return false;
    mPlotQueue.push_back(window);
    return true;
}

bool cHBWinMgrBase::ExecutePlotStrategy()
{
    if (!mbPlotting)
        return false;
    while (!mPlotQueue.empty())
    {
        cIHBWin* window = mPlotQueue.front();
        mPlotQueue.pop_front();
        window->Plot();
    }
    return true;
}

bool cHBWinMgrBase::HBWinMsgPost_Mouse(uint32 type, int32 x, int32 y, uint32 modifiers)
{
    const int32 packed = int32(uint32(y) << 16 | (uint32(x) & 0xFFFF));
    return HBWinMsgPost(type, modifiers, uint64(int64(packed)));
}

bool cHBWinMgrBase::HBWinMsgPost_Keyboard(uint32 type, uint32 data1, uint32 data2)
{
    return HBWinMsgPost(type, data1, data2);
}

bool cHBWinMgrBase::SendMessageToTarget(cIHBWin* target, cHBMessage& message)
{
    return IsWindowValid(target) && target->DoMessage(message);
}

bool cHBWinMgrBase::SendMessageToTarget(cIHBWin* target, uint32 type, uint64 data1, uint64 data2,
                                        uint64 data3)
{
    cHBMessage message{type, data1, data2, data3};
    return SendMessageToTarget(target, message);
}

bool cHBWinMgrBase::PostMessageToTarget(cIHBWin* target, const cHBMessage& message)
{
    cJXAutoLock lock(mPostedLock);
    mPosted.push_back({target, message});
    return true;
}

bool cHBWinMgrBase::PostMessageToTarget(cIHBWin* target, uint32 type, uint64 data1, uint64 data2,
                                        uint64 data3)
{
    return PostMessageToTarget(target, cHBMessage{type, data1, data2, data3});
}

bool cHBWinMgrBase::ProcessPostedMessages()
{
    {
        cJXAutoLock lock(mPostedLock);
        // A pass started from inside a handler continues the outer count, so
        // what was posted meanwhile still waits for the next tick.
        if (mPostedStillToHandle <= 0)
            mPostedStillToHandle = int64(mPosted.size());
    }
    MessageTargetInfo posted;
    while (mPostedStillToHandle > 0 && TakeNextPosted(posted))
        DeliverPosted(posted);
    return true;
}

bool cHBWinMgrBase::TakeNextPosted(MessageTargetInfo& out)
{
    cJXAutoLock lock(mPostedLock);
    if (mPosted.empty())
    {
        mPostedStillToHandle = 0;
        return false;
    }
    out = mPosted.front();
    mPosted.pop_front();
    --mPostedStillToHandle;
    return true;
}

void cHBWinMgrBase::DeliverPosted(const MessageTargetInfo& posted)
{
    if (!posted.target)
        Broadcast(posted.message);
    else if (IsWindowValid(posted.target))
    {
        cHBMessage message = posted.message;
        posted.target->DoMessage(message);
    }
}

void cHBWinMgrBase::Broadcast(cHBMessage message)
{
    IncrementBusyCount();
    // Handlers make and condemn windows: the walk goes over the windows
    // valid when it began that are still valid at their turn.
    const std::vector<cIHBWin*> windows(mValidWindows.begin(), mValidWindows.end());
    for (cIHBWin* window : windows)
    {
        if (!IsWindowValid(window))
            continue;
        cHBMessage copy = message;
        window->DoMessage(copy);
    }
    DecrementBusyCount();
}

void cHBWinMgrBase::PurgePostsTo(cIHBWin* window)
{
    cJXAutoLock lock(mPostedLock);
    for (auto posted = mPosted.begin(); posted != mPosted.end();)
    {
        if (posted->target != window)
        {
            ++posted;
            continue;
        }
        const bool owed = mPostedStillToHandle > 0 && posted - mPosted.begin() < mPostedStillToHandle;
        posted = mPosted.erase(posted);
        if (owed)
            --mPostedStillToHandle;
    }
}

bool cHBWinMgrBase::ProcessMouseMessage(cHBMessage& message)
{
    mLastMouseX = int32(uint32(message.mData1));
    mLastMouseY = int32(uint32(message.mData2));
    mLastModifiers = uint32(message.mData3 >> 16);
    if (cJXAutoRefCount<cIHBWin> capture = static_cast<cIHBWin*>(mpCapture))
        return RouteToCapture(capture, message);
    if (cIHBWin* modal = mpModalWindow)
        return RouteToModal(modal, message);
    return mpMainWindow && mpMainWindow->ProcessCursorMessage(message);
}

bool cHBWinMgrBase::RouteToCapture(cIHBWin* capture, cHBMessage& message)
{
    if (message.mType != cHBMessage::MouseMove && !capture->IsEnabled())
    {
        HoverWindowUnderPoint(message);
        return false;
    }
    ToWindowCoordinates(capture, message);
    if (IsRaisingButton(message.mType))
    {
        capture->PullToFront();
        HBSetFocus(capture);
    }
    SetCurrentMouseWin(capture);
    return capture->DoMessage(message);
}

bool cHBWinMgrBase::RouteToModal(cIHBWin* modal, cHBMessage& message)
{
    const bool reachable = modal->IsVisible() &&
                           (message.mType == cHBMessage::MouseMove || modal->IsEnabled()) &&
                           modal->IsPointInWindowScreenCoordinates(mLastMouseX, mLastMouseY);
    if (reachable)
        return modal->ProcessCursorMessage(message);
    if (mbTrackMouseOutsideModal)
        HoverWindowUnderPoint(message);
    return false;
}

void cHBWinMgrBase::ToWindowCoordinates(cIHBWin* window, cHBMessage& message)
{
    int32 x = mLastMouseX;
    int32 y = mLastMouseY;
    window->ScreenToWindowCoordinates(x, y);
    message.SetMousePosition(x, y);
}

void cHBWinMgrBase::HoverWindowUnderPoint(const cHBMessage&)
{
    if (mpMainWindow)
        SetCurrentMouseWin(mpMainWindow->GetChildWindowFromPoint(mLastMouseX, mLastMouseY));
}

bool cHBWinMgrBase::SetCurrentMouseWin(cIHBWin* window)
{
    if (window == mpMouseWindow)
        return false;
    if (!IsWindowValid(mpMouseWindow))
        mpMouseWindow = nullptr;
    cJXAutoRefCount<cIHBWin> entered = IsWindowValid(window) ? window : nullptr;
    cJXAutoRefCount<cIHBWin> left = static_cast<cIHBWin*>(mpMouseWindow);
    if (left)
    {
        cHBMessage exit{cHBMessage::MouseExit, AsData(entered), 0, 0};
        left->DoMessage(exit);
    }
    if (entered)
    {
        cHBMessage enter{cHBMessage::MouseEnter, AsData(left), 0, 0};
        entered->DoMessage(enter);
    }
    mpMouseWindow = static_cast<cIHBWin*>(entered);
    return true;
}

bool cHBWinMgrBase::ProcessKeyboardMessage(cHBMessage& message)
{
    if (message.mType == cHBMessage::KeyDown)
        mKeyboard.ProcessKeyDown(message.KeyCode());
    else if (message.mType == cHBMessage::KeyUp)
        mKeyboard.ProcessKeyUp(message.KeyCode());
    cIHBWin* target = nullptr;
    if (mpFocus && mpFocus->IsEnabled())
        target = mpFocus;
    else if (mpMainWindow && mpMainWindow->IsEnabled())
        target = mpMainWindow;
    if (!target)
        return false;
    cJXAutoRefCount<cIHBWin> keep(target);
    const uint64 address = uint64(reinterpret_cast<uintptr_t>(&message));
    cHBMessage preview{cHBMessage::KeyPreview, AsData(target), message.mType, address};
    if (RunKeyFilters(preview) || SendUpTheChain(target, preview, false))
        return true;
    if (target->DoMessage(message))
        return true;
    cHBMessage unhandled{cHBMessage::KeyUnhandled, AsData(target), message.mType, address};
    if (SendUpTheChain(target, unhandled, true))
        return true;
    return RunKeyFilters(unhandled);
}

bool cHBWinMgrBase::SendUpTheChain(cIHBWin* target, const cHBMessage& notice, bool stopAfterModal)
{
    for (cIHBWin* window = target; window; window = window->GetParentWin())
    {
        cHBMessage copy = notice;
        if (window->DoMessage(copy))
            return true;
        if (stopAfterModal && window == mpModalWindow)
            break;
    }
    return false;
}

bool cHBWinMgrBase::AddWindowToValidList(cIHBWin* window)
{
    if (!window || mValidWindows.contains(window))
        return false;
    if (window->GetInstanceID() == 0)
        window->SetInstanceID(mNextInstanceID++);
    mValidWindows.insert(window);
    return true;
}

bool cHBWinMgrBase::RemoveWindowFromValidList(cIHBWin* window)
{
    if (mValidWindows.erase(window) == 0)
        return false;
    // A later window at the same address must not get this one's posts,
    // nor be destroyed in its place.
    PurgePostsTo(window);
    std::erase(mCondemned, window);
    return true;
}

bool cHBWinMgrBase::IsWindowValid(cIHBWin* window)
{
    return window && mValidWindows.contains(window);
}

bool cHBWinMgrBase::IsInside(cIHBWin* window, cIHBWin* container)
{
    return window == container || container->IsWinInChildChain(window);
}

bool cHBWinMgrBase::CleanUpWindowReferences(cIHBWin* window)
{
    if (IsWindowValid(mpCapture) && IsInside(mpCapture, window))
        HBReleaseCapture(mpCapture);
    if (!IsWindowValid(mpFocus))
        HBSetFocus(mpMainWindow);
    else if (IsInside(mpFocus, window))
    {
        cIHBWin* heir = window->GetNotificationTarget();
        HBSetFocus(heir ? heir : static_cast<cIHBWin*>(mpMainWindow));
    }
    if (mpMouseWindow && (!IsWindowValid(mpMouseWindow) || IsInside(mpMouseWindow, window)))
        mpMouseWindow = nullptr;
    return true;
}

cIHBWin* cHBWinMgrBase::GetWindowFromPoint(int32 x, int32 y)
{
    return mpMainWindow ? mpMainWindow->GetChildWindowFromPoint(x, y) : nullptr;
}

bool cHBWinMgrBase::InvalidateAllWindows()
{
    for (cIHBWin* window : mValidWindows)
        window->InvalidateSelf();
    return true;
}

bool cHBWinMgrBase::DestroyWindow(cIHBWin* window)
{
    if (mBusyCount <= 0)
        return DestroyWindowAbsolute(window);
    if (!IsWindowValid(window))
        return false;
    if (!IsWindowOrParentInCondemnedList(window))
        mCondemned.push_back(window);
    return true;
}

bool cHBWinMgrBase::DestroyWindowAbsolute(cIHBWin* window)
{
    if (!IsWindowValid(window))
        return false;
    CleanUpWindowReferences(window);
    if (cIHBWin* parent = window->GetParentWin(); IsWindowValid(parent))
        return parent->ChildDeleteAbsolute(window);
    window->AddRef();
    window->Shutdown();
    window->Release();
    return true;
}

bool cHBWinMgrBase::IsWindowOrParentInCondemnedList(cIHBWin* window)
{
    for (cIHBWin* condemned : mCondemned)
        if (window == condemned || condemned->IsWinInChildChain(window))
            return true;
    return false;
}

bool cHBWinMgrBase::DestroyCondemnedWindows()
{
    if (mDestroyingCondemned > 0)
        return false;
    ++mDestroyingCondemned;
    // Taken one at a time from the list itself: destroying one window may
    // free a later one, which then leaves the list with the valid set.
    while (mBusyCount <= 0 && !mCondemned.empty())
    {
        cIHBWin* window = mCondemned.front();
        mCondemned.erase(mCondemned.begin());
        DestroyWindowAbsolute(window);
    }
    --mDestroyingCondemned;
    return true;
}

int32 cHBWinMgrBase::IncrementBusyCount()
{
    return ++mBusyCount;
}

int32 cHBWinMgrBase::DecrementBusyCount()
{
    if (mBusyCount <= 0)
    {
        mBusyCount = 0;
        return 0;
    }
    if (--mBusyCount == 0)
        DestroyCondemnedWindows();
    return mBusyCount;
}

bool cHBWinMgrBase::HBSetCapture(cIHBWin* window)
{
    if (window == mpCapture || (mpCapture && !mbCaptureMayChangeHands))
        return true;
    cJXAutoRefCount<cIHBWin> old = static_cast<cIHBWin*>(mpCapture);
    mpCapture = window;
    cHBMessage changed{cHBMessage::CaptureChanged, AsData(old), AsData(window), 0};
    if (old)
        SendMessageToTarget(old, changed);
    if (window)
    {
        cHBMessage copy{cHBMessage::CaptureChanged, AsData(old), AsData(window), 0};
        SendMessageToTarget(window, copy);
    }
    return true;
}

bool cHBWinMgrBase::HBReleaseCapture(cIHBWin* window)
{
    if (!window || window != mpCapture)
        return false;
    HBSetCapture(nullptr);
    HBWinMsgPost_Mouse(cHBMessage::MouseMove, mLastMouseX, mLastMouseY, mLastModifiers);
    return true;
}

bool cHBWinMgrBase::HBShowCursor(bool show)
{
    cIHBGraphicSystem* graphicSystem = JX::GS();
    if (!graphicSystem)
        return false;
    graphicSystem->ShowCursor(show);
    return true;
}

bool cHBWinMgrBase::GetCursorScreenPosition(int32& x, int32& y)
{
    x = mLastMouseX;
    y = mLastMouseY;
    return true;
}

bool cHBWinMgrBase::GetCursorRelativePosition(cIHBWin* window, int32& x, int32& y)
{
    GetCursorScreenPosition(x, y);
    return window && window->ScreenToWindowCoordinates(x, y);
}

cIHBWin* cHBWinMgrBase::HBSetFocus(cIHBWin* window)
{
    if (window == mpFocus)
        return mpFocus;
    if (window && (!IsWindowValid(window) || !window->GetFlag(cIHBWin::AcceptFocus)))
        return mpFocus;
    cJXAutoRefCount<cIHBWin> keep(window);
    cJXAutoRefCount<cIHBWin> old = static_cast<cIHBWin*>(mpFocus);
    if (old)
        SendMessageToTarget(old, cHBMessage::KillFocus, AsData(window), 0, 0);
    if (mpFocus != window)
        mpFocus = window;
    if (mpFocus)
        SendMessageToTarget(mpFocus, cHBMessage::SetFocus, AsData(old), 0, 0);
    return mpFocus;
}

bool cHBWinMgrBase::HBRegisterKeyFilter(cIHBWinMessageFilter* filter)
{
    if (!filter || std::find(mKeyFilters.begin(), mKeyFilters.end(), filter) != mKeyFilters.end())
        return false;
    mKeyFilters.emplace_back(filter);
    return true;
}

bool cHBWinMgrBase::HBUnregisterKeyFilter(cIHBWinMessageFilter* filter)
{
    const auto found = std::find(mKeyFilters.begin(), mKeyFilters.end(), filter);
    if (found == mKeyFilters.end())
        return false;
    mKeyFilters.erase(found);
    return true;
}

bool cHBWinMgrBase::RunKeyFilters(cHBMessage& message)
{
    // A copy: filters may register or unregister while they run.
    const std::vector<cJXAutoRefCount<cIHBWinMessageFilter>> filters = mKeyFilters;
    for (cIHBWinMessageFilter* filter : filters)
        if (filter->DoMessage(nullptr, message))
            return true;
    return false;
}

bool cHBWinMgrBase::EndModal(cIHBWin* window, uint64 result)
{
    return HBWinMsgPost(cHBMessage::DlgEnd, AsData(window), result);
}

int64 cHBWinMgrBase::HBMsgBox(const cIHBString& message, const cIHBString& title, uint32 buttonSet, bool,
                              uint32)
{
    // A game may replace the message box class; ours serves otherwise.
    cJXAutoRefCount<cIHBWinMsgBox> box;
    if (cIHBCOM* registry = mpFramework ? mpFramework->GetCOMObject() : nullptr)
        registry->GetClassObject(cHBWinMsgBox::kCLSID, cIHBWinMsgBox::kIID, box.AsPPVoidParam());
    if (!box)
        box = static_cast<cIHBWinMsgBox*>(new cHBWinMsgBox);
    if (!box->CreateDlg(message, title, buttonSet))
        return 0xFFFFFFFF;
    // The modal run adds the box to the main window, which lays it out.
    const uint64 result = DoModalWin(box->AsIHBWin());
    box->DestroyDlg();
    return int64(result);
}

bool cHBWinMgrBase::AddDeferredEndModal(cIHBWin* window, uint64 result)
{
    mDeferredModalEnds[window] = result;
    return true;
}

void cHBWinMgrBase::SendModalNotice(uint32 type, cIHBWin* window)
{
    if (cIHBMessageServer* server = JX::MS())
        server->MessageSend(cHBMessage{type, window->GetID(), AsData(window), uint64(int64(mModalNesting))});
}

uint64 cHBWinMgrBase::DoModalWin(cIHBWin* window)
{
    if (!IsWindowValid(window) || !JX::MS())
        return kModalFailed;
    const bool hasParent = IsWindowValid(window->GetParentWin());
    if (!hasParent && !IsWindowValid(mpMainWindow))
        return kModalFailed;
    // The loop may end because the window was shut down: it must outlive
    // the clean-up below.
    cJXAutoRefCount<cIHBWin> keep(window);
    cJXAutoRefCount<cIHBWin> keptFocus = static_cast<cIHBWin*>(mpFocus);
    cJXAutoRefCount<cIHBWin> outerModal = static_cast<cIHBWin*>(mpModalWindow);
    SendModalNotice(cHBMessage::ModalBegin, window);
    uint64 result = kModalFailed;
    if (hasParent || mpMainWindow->ChildAdd(window))
    {
        // A dialog that gave one of its fields the focus before it runs
        // keeps it there, for the player to type at once.
        if (!IsWindowValid(mpFocus) || !IsInside(mpFocus, window))
            HBSetFocus(window);
        if (mbModalReleasesCapture && mpCapture && mpCapture != window)
            HBSetCapture(nullptr);
        if (mbModalShowsWindow)
            window->ShowWindow();
        if (mbModalRaisesWindow)
            window->PullToFront();
        mpModalWindow = window;
        window->SetFlag(cIHBWin::Modal, true);
        ++mModalNesting;
        result = ModalMessageLoop(window, mpFramework, kModalFailed, kModalFailed + 1);
        --mModalNesting;
        window->SetFlag(cIHBWin::Modal, false);
        mpModalWindow = static_cast<cIHBWin*>(outerModal);
        ReissueDeferredEnd(outerModal);
        if (mbDetachAfterEveryModal || (mbDetachParentlessModal && !hasParent))
            if (cIHBWin* parent = window->GetParentWin())
                parent->ChildRemove(window);
        RestoreFocusAfterModal(window, keptFocus, outerModal);
        if (mpFramework)
            mpFramework->OnIdle();
    }
    SendModalNotice(cHBMessage::ModalEnd, window);
    return result;
}

void cHBWinMgrBase::ReissueDeferredEnd(cIHBWin* outerModal)
{
    const auto deferred = mDeferredModalEnds.find(outerModal);
    if (deferred == mDeferredModalEnds.end())
        return;
    const uint64 result = deferred->second;
    mDeferredModalEnds.erase(deferred);
    EndModal(outerModal, result);
}

void cHBWinMgrBase::RestoreFocusAfterModal(cIHBWin* window, cIHBWin* keptFocus, cIHBWin* outerModal)
{
    if (IsWindowValid(keptFocus) && !IsInside(keptFocus, window))
        HBSetFocus(keptFocus);
    else if (IsWindowValid(outerModal) && !IsInside(outerModal, window))
        HBSetFocus(outerModal);
    else if (IsWindowValid(mpFocus) && IsInside(mpFocus, window))
        HBSetFocus(nullptr);
}
