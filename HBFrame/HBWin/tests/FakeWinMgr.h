/*
 * Gives windows under test a manager whose state is open to read and set. Windows are entered in
 * mValid, and destruction and focus check against that set. Posted messages stay undelivered in
 * mPosted, while queued plots run when ExecutePlotStrategy is called. Setting mbBusy holds
 * destruction back and collects the windows in mCondemned. Windows are held as plain pointers
 * without a reference, so an entry can outlast the window it names.
 */
#pragma once
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"

#include <algorithm>
#include <set>
#include <vector>

// What a window asks of its window manager, and no more: the set of valid
// windows with their numbering, destruction (deferred while busy), focus,
// capture and the posted messages. It lives on the stack.
class FakeWinMgr : public cIHBWinMgr
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    // Nothing is counted: the object lives as long as the scope that declares it, whatever AddRef
    // and Release calls are made.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }

    bool AddWindowToValidList(cIHBWin* window) override
    {
        if (!mValid.insert(window).second)
            return false;
        // An ID of 0 means not yet numbered, and a window that brings its own uses up none: IDs 0,
        // 77 and 0 arriving in turn end as 1, 77 and 2.
        if (window->GetInstanceID() == 0)
            window->SetInstanceID(mNextInstanceID++);
        return true;
    }
    bool RemoveWindowFromValidList(cIHBWin* window) override { return mValid.erase(window) != 0; }
    // The pointer is compared and not followed, so the question can be asked about a window that
    // is already gone.
    bool IsWindowValid(cIHBWin* window) override { return window && mValid.contains(window); }
    bool CleanUpWindowReferences(cIHBWin* window) override
    {
        mCleanedUp.push_back(window);
        return true;
    }
    // While busy the window is condemned; otherwise its parent deletes it, or,
    // without one, it is shut down and loses a reference.
    bool DestroyWindow(cIHBWin* window) override
    {
        if (mbBusy)
        {
            // Noted once however often it is requested, and ahead of the validity check, so true
            // here means queued and not destroyed. This class does not work through mCondemned
            // later.
            if (std::find(mCondemned.begin(), mCondemned.end(), window) == mCondemned.end())
                mCondemned.push_back(window);
            return true;
        }
        if (!IsWindowValid(window))
            return false;
        if (cIHBWin* parent = window->GetParentWin(); IsWindowValid(parent))
            return parent->ChildDeleteAbsolute(window);
        // Shutdown may drop references held elsewhere, so this one keeps the object alive until
        // the call returns; Release gives back the same one.
        window->AddRef();
        window->Shutdown();
        window->Release();
        return true;
    }

    cIHBWin* HBGetFocus() override { return mpFocus; }
    cIHBWin* HBSetFocus(cIHBWin* window) override
    {
        // Null clears the focus. A window that is not valid or lacks AcceptFocus changes nothing,
        // and the result is the focus as it now stands: with A focused, asking for such a B
        // returns A.
        if (!window || (IsWindowValid(window) && window->GetFlag(cIHBWin::AcceptFocus)))
            mpFocus = window;
        return mpFocus;
    }
    cIHBWin* HBGetCapture() override { return mpCapture; }
    bool HBSetCapture(cIHBWin* window) override
    {
        mpCapture = window;
        return true;
    }
    bool HBReleaseCapture(cIHBWin* window) override
    {
        // Just the current holder can release, so a window that lost the capture to another cannot
        // take it away again.
        if (window != mpCapture)
            return false;
        mpCapture = nullptr;
        return true;
    }
    bool PostMessageToTarget(cIHBWin* target, const cHBMessage& message) override
    {
        mPosted.push_back({target, message});
        return true;
    }
    cIHBKeyboard* GetKeyboard() override { return mpKeyboard; }
    cIHBCursorManager* GetCursorManager() override { return mpCursorManager; }

    cIHBWin* GetMainWindow() override { return nullptr; }
    bool SetMainWin(cIHBWin*) override { return false; }
    bool GetMainWinAs(uint32, void**) override { return false; }
    bool Plot() override { return false; }
    bool AppendToPlotStrategy(cIHBWin* window) override
    {
        mPlotQueue.push_back(window);
        return true;
    }
    // Plots the queued windows in order, including any queued meanwhile.
    bool ExecutePlotStrategy() override
    {
        while (!mPlotQueue.empty())
        {
            cIHBWin* window = mPlotQueue.front();
            // Taken off before Plot runs, because Plot may append to the queue and move the
            // vector's storage; the local copy of the pointer stays good.
            mPlotQueue.erase(mPlotQueue.begin());
            window->Plot();
        }
        return true;
    }
    bool HBWinMsgPost(uint32, uint64, uint64) override { return false; }
    bool HBWinMsgPost_Mouse(uint32, int32, int32, uint32) override { return false; }
    bool HBWinMsgPost_Keyboard(uint32, uint32, uint32) override { return false; }
    bool SendMessageToTarget(cIHBWin*, cHBMessage&) override { return false; }
    bool SendMessageToTarget(cIHBWin*, uint32, uint64, uint64, uint64) override { return false; }
    bool PostMessageToTarget(cIHBWin*, uint32, uint64, uint64, uint64) override { return false; }
    bool ProcessPostedMessages() override { return false; }
    bool ProcessMouseMessage(cHBMessage&) override { return false; }
    bool ProcessKeyboardMessage(cHBMessage&) override { return false; }
    bool FlushInputMessageQueue() override { return false; }
    cIHBWin* GetWindowFromPoint(int32, int32) override { return nullptr; }
    bool SetCurrentMouseWin(cIHBWin* window) override
    {
        mpMouseWin = window;
        return true;
    }
    cIHBCanvas* GetCanvas() override { return nullptr; }
    bool HBShowCursor(bool) override { return false; }
    bool GetCursorScreenPosition(int32&, int32&) override { return false; }
    bool GetCursorRelativePosition(cIHBWin*, int32&, int32&) override { return false; }
    bool SetCursorPosition(int32, int32) override { return false; }
    bool HBRegisterKeyFilter(cIHBWinMessageFilter*) override { return false; }
    bool HBUnregisterKeyFilter(cIHBWinMessageFilter*) override { return false; }
    uint64 DoModalWin(cIHBWin*) override { return 0x80000000; }
    bool IsModal() override { return false; }
    int32 GetModalNestCount() override { return 0; }
    int64 HBMsgBox(const cIHBString&, const cIHBString&, uint32, bool, uint32) override { return -1; }
    bool SetHBMsgBoxCMDID(uint32, uint32, bool) override { return false; }
    bool GetHBMsgBoxCMDID(uint32&, uint32&, bool&) override { return false; }
    bool DebugIsFocusGadgetVisible() override { return false; }
    bool DebugSetFocusGadgetVisible(bool) override { return false; }
    bool DebugIsCaptureGadgetVisible() override { return false; }
    bool DebugSetCaptureGadgetVisible(bool) override { return false; }
    bool DebugIsInvalidateGadgetVisible() override { return false; }
    bool DebugSetInvalidateGadgetVisible(bool) override { return false; }
    void DebugDumpWindowList() override {}

    struct Posted
    {
        cIHBWin* target;
        cHBMessage message;
    };

    std::set<cIHBWin*> mValid;
    uint32 mNextInstanceID = 1;
    bool mbBusy = false;
    std::vector<cIHBWin*> mCondemned;
    std::vector<cIHBWin*> mCleanedUp;
    cIHBWin* mpFocus = nullptr;
    cIHBWin* mpCapture = nullptr;
    cIHBWin* mpMouseWin = nullptr;
    std::vector<Posted> mPosted;
    std::vector<cIHBWin*> mPlotQueue;
    // Null until a test supplies one, and not owned here; the cursor manager below is the same.
    cIHBKeyboard* mpKeyboard = nullptr;
    cIHBCursorManager* mpCursorManager = nullptr;
};
