#pragma once
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Jaxell/System/cJXKeyboard.h"

#include <deque>
#include <map>
#include <unordered_set>
#include <vector>

class cIHBFrameWork;

// The window manager: it roots the window tree, knows every live window,
// routes mouse and key messages into the tree, holds capture, focus, hover
// and modal state, delivers posted messages each tick and runs the plot
// pass. The platform part connects it to the canvas and supplies the posts
// to the platform queue and the modal message loop.
//
// Only the posted-message queue is shared with other threads; everything
// else runs on the main thread.
class cHBWinMgrBase : public cJXAddedFaces<cHBWinMgrBase, cJXSystemService, cIHBWinMgr>
{
public:
    static constexpr int32 kPriority = 1250000;
    static constexpr int32 kTickPriority = 5000001;
    // The result of a modal loop that could not run.
    static constexpr uint64 kModalFailed = 0x80000000;

    cHBWinMgrBase();
    cHBWinMgrBase(const cHBWinMgrBase&) = delete;
    cHBWinMgrBase& operator=(const cHBWinMgrBase&) = delete;

    bool Init() override;
    bool Shutdown() override;
    bool OnTick(uint32 count) override;

    cIHBWin* GetMainWindow() override { return mpMainWindow; }
    bool GetMainWinAs(uint32 iid, void** out) override;

    bool Plot() override;
    bool AppendToPlotStrategy(cIHBWin* window) override;
    bool ExecutePlotStrategy() override;

    bool HBWinMsgPost_Mouse(uint32 type, int32 x, int32 y, uint32 modifiers) override;
    bool HBWinMsgPost_Keyboard(uint32 type, uint32 data1, uint32 data2) override;

    bool SendMessageToTarget(cIHBWin* target, cHBMessage& message) override;
    bool SendMessageToTarget(cIHBWin* target, uint32 type, uint64 data1, uint64 data2, uint64 data3) override;
    bool PostMessageToTarget(cIHBWin* target, const cHBMessage& message) override;
    bool PostMessageToTarget(cIHBWin* target, uint32 type, uint64 data1, uint64 data2, uint64 data3) override;
    bool ProcessPostedMessages() override;

    bool ProcessMouseMessage(cHBMessage& message) override;
    bool ProcessKeyboardMessage(cHBMessage& message) override;
    bool FlushInputMessageQueue() override { return false; }

    bool AddWindowToValidList(cIHBWin* window) override;
    bool RemoveWindowFromValidList(cIHBWin* window) override;
    bool CleanUpWindowReferences(cIHBWin* window) override;
    bool DestroyWindow(cIHBWin* window) override;
    bool IsWindowValid(cIHBWin* window) override;
    cIHBWin* GetWindowFromPoint(int32 x, int32 y) override;
    bool SetCurrentMouseWin(cIHBWin* window) override;

    cIHBWin* HBGetCapture() override { return mpCapture; }
    bool HBSetCapture(cIHBWin* window) override;
    bool HBReleaseCapture(cIHBWin* window) override;
    bool HBShowCursor(bool show) override;

    cIHBCursorManager* GetCursorManager() override { return mpCursorManager; }
    bool GetCursorScreenPosition(int32& x, int32& y) override;
    bool GetCursorRelativePosition(cIHBWin* window, int32& x, int32& y) override;
    bool SetCursorPosition(int32, int32) override { return false; }

    cIHBWin* HBGetFocus() override { return mpFocus; }
    cIHBWin* HBSetFocus(cIHBWin* window) override;
    cIHBKeyboard* GetKeyboard() override { return &mKeyboard; }

    bool HBRegisterKeyFilter(cIHBWinMessageFilter* filter) override;
    bool HBUnregisterKeyFilter(cIHBWinMessageFilter* filter) override;

    uint64 DoModalWin(cIHBWin* window) override;
    bool IsModal() override { return mModalNesting != 0; }
    int32 GetModalNestCount() override { return mModalNesting; }
    int64 HBMsgBox(const cIHBString& message, const cIHBString& title, uint32 buttonSet, bool,
                   uint32) override;
    bool SetHBMsgBoxCMDID(uint32, uint32, bool) override { return false; }
    bool GetHBMsgBoxCMDID(uint32&, uint32&, bool&) override { return false; }

    bool DebugIsFocusGadgetVisible() override { return false; }
    bool DebugSetFocusGadgetVisible(bool) override { return false; }
    bool DebugIsCaptureGadgetVisible() override { return false; }
    bool DebugSetCaptureGadgetVisible(bool) override { return false; }
    bool DebugIsInvalidateGadgetVisible() override { return false; }
    bool DebugSetInvalidateGadgetVisible(bool) override { return false; }
    void DebugDumpWindowList() override {}

    // Ends the modal loop of the window through the platform queue.
    virtual bool EndModal(cIHBWin* window, uint64 result);
    virtual bool InvalidateAllWindows();
    virtual bool DestroyWindowAbsolute(cIHBWin* window);
    virtual bool DestroyCondemnedWindows();
    virtual bool IsWindowOrParentInCondemnedList(cIHBWin* window);
    virtual int32 IncrementBusyCount();
    virtual int32 DecrementBusyCount();
    virtual bool RunKeyFilters(cHBMessage& message);
    // A dialog end for an outer modal window, re-issued when its inner loop
    // ends.
    virtual bool AddDeferredEndModal(cIHBWin* window, uint64 result);
    // Runs until the window's dialog ends; answers its result.
    virtual uint64 ModalMessageLoop(cIHBWin* window, cIHBFrameWork* framework, uint64 failed,
                                    uint64 quitting) = 0;

protected:
    ~cHBWinMgrBase() override;

    cIHBFrameWork* GetFramework() { return mpFramework; }
    // Holds the window (or none) as the main window, letting the old go.
    void ReplaceMainWindow(cIHBWin* window) { mpMainWindow = window; }
    void RememberMousePosition(int32 x, int32 y)
    {
        mLastMouseX = x;
        mLastMouseY = y;
    }

private:
    struct MessageTargetInfo
    {
        cIHBWin* target;
        cHBMessage message;
    };
    struct PointerHash
    {
        size_t operator()(const cIHBWin* window) const { return size_t(window) >> 3; }
    };

    void DeliverPosted(const MessageTargetInfo& posted);
    void Broadcast(cHBMessage message);
    bool TakeNextPosted(MessageTargetInfo& out);
    void PurgePostsTo(cIHBWin* window);

    bool RouteToCapture(cIHBWin* capture, cHBMessage& message);
    bool RouteToModal(cIHBWin* modal, cHBMessage& message);
    void ToWindowCoordinates(cIHBWin* window, cHBMessage& message);
    void HoverWindowUnderPoint(const cHBMessage& message);
    // The key message's preview or unhandled notice up the parent chain; the
    // first window that takes it ends the walk.
    bool SendUpTheChain(cIHBWin* target, const cHBMessage& notice, bool stopAfterModal);
    void RestoreFocusAfterModal(cIHBWin* window, cIHBWin* keptFocus, cIHBWin* outerModal);
    void ReissueDeferredEnd(cIHBWin* outerModal);
    bool IsInside(cIHBWin* window, cIHBWin* container);
    void SendModalNotice(uint32 type, cIHBWin* window);

    std::deque<MessageTargetInfo> mPosted;
    cJXCriticalSection mPostedLock;
    bool mbInitialised = false;
    cJXAutoRefCount<cIHBWin> mpCapture;
    cJXAutoRefCount<cIHBWin> mpFocus;
    cJXAutoRefCount<cIHBWin> mpModalWindow;
    cJXAutoRefCount<cIHBWin> mpMouseWindow;
    cJXAutoRefCount<cIHBWin> mpMainWindow;
    std::unordered_set<cIHBWin*, PointerHash> mValidWindows;
    cIHBFrameWork* mpFramework = nullptr;
    cJXKeyboard mKeyboard;
    cJXAutoRefCount<cIHBCursorManager> mpCursorManager;
    int32 mLastMouseX = 0;
    int32 mLastMouseY = 0;
    uint32 mLastModifiers = 0;
    int32 mModalNesting = 0;
    bool mbPlotEnabled = true;
    std::deque<cIHBWin*> mPlotQueue;
    bool mbPlotting = false;
    int32 mBusyCount = 0;
    // Not counted: a window leaves this list when it leaves the valid set.
    std::vector<cIHBWin*> mCondemned;
    int32 mDestroyingCondemned = 0;
    uint32 mNextInstanceID = 1;
    // Shared by nested passes: the messages the outermost pass still owes.
    int64 mPostedStillToHandle = 0;
    std::map<cIHBWin*, uint64> mDeferredModalEnds;
    std::vector<cJXAutoRefCount<cIHBWinMessageFilter>> mKeyFilters;

    const bool mbCaptureMayChangeHands = true;
    const bool mbTrackMouseOutsideModal = false;
    const bool mbModalReleasesCapture = true;
    const bool mbModalShowsWindow = true;
    const bool mbModalRaisesWindow = true;
    const bool mbDetachAfterEveryModal = false;
    const bool mbDetachParentlessModal = true;
};
