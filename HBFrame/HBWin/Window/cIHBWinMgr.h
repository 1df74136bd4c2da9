#pragma once
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBCanvas;
class cIHBCursorManager;
class cIHBKeyboard;
class cIHBString;
class cIHBWin;
class cIHBWinMessageFilter;

// The window manager service: it roots the window tree in its main window,
// knows every live window, routes mouse and key messages and holds capture,
// focus, hover and modal state. Window getters lend their window.
class cIHBWinMgr : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x000005A4;
    static constexpr uint32 kServiceID = 0xA417445E;

    virtual cIHBWin* GetMainWindow() = 0;
    virtual bool SetMainWin(cIHBWin* window) = 0;
    virtual bool GetMainWinAs(uint32 iid, void** out) = 0;

    virtual bool Plot() = 0;
    virtual bool AppendToPlotStrategy(cIHBWin* window) = 0;
    virtual bool ExecutePlotStrategy() = 0;

    virtual bool HBWinMsgPost(uint32 type, uint64 data1, uint64 data2) = 0;
    virtual bool HBWinMsgPost_Mouse(uint32 type, int32 x, int32 y, uint32 modifiers) = 0;
    virtual bool HBWinMsgPost_Keyboard(uint32 type, uint32 data1, uint32 data2) = 0;

    virtual bool SendMessageToTarget(cIHBWin* target, cHBMessage& message) = 0;
    virtual bool SendMessageToTarget(cIHBWin* target, uint32 type, uint64 data1, uint64 data2,
                                     uint64 data3) = 0;
    // A null target means every valid window, at delivery.
    virtual bool PostMessageToTarget(cIHBWin* target, const cHBMessage& message) = 0;
    virtual bool PostMessageToTarget(cIHBWin* target, uint32 type, uint64 data1, uint64 data2,
                                     uint64 data3) = 0;
    virtual bool ProcessPostedMessages() = 0;

    virtual bool ProcessMouseMessage(cHBMessage& message) = 0;
    virtual bool ProcessKeyboardMessage(cHBMessage& message) = 0;
    virtual bool FlushInputMessageQueue() = 0;

    // Windows register themselves when made and leave when destroyed; a
    // window with instance ID 0 is numbered on registration.
    virtual bool AddWindowToValidList(cIHBWin* window) = 0;
    virtual bool RemoveWindowFromValidList(cIHBWin* window) = 0;
    // Drops capture, focus and hover held by the window or inside it.
    virtual bool CleanUpWindowReferences(cIHBWin* window) = 0;
    // Destroys the window, or condemns it until the manager is no longer busy.
    virtual bool DestroyWindow(cIHBWin* window) = 0;
    virtual bool IsWindowValid(cIHBWin* window) = 0;
    virtual cIHBWin* GetWindowFromPoint(int32 x, int32 y) = 0;
    virtual bool SetCurrentMouseWin(cIHBWin* window) = 0;

    virtual cIHBCanvas* GetCanvas() = 0;

    virtual cIHBWin* HBGetCapture() = 0;
    virtual bool HBSetCapture(cIHBWin* window) = 0;
    virtual bool HBReleaseCapture(cIHBWin* window) = 0;
    virtual bool HBShowCursor(bool show) = 0;

    virtual cIHBCursorManager* GetCursorManager() = 0;
    virtual bool GetCursorScreenPosition(int32& x, int32& y) = 0;
    virtual bool GetCursorRelativePosition(cIHBWin* window, int32& x, int32& y) = 0;
    virtual bool SetCursorPosition(int32 x, int32 y) = 0;

    virtual cIHBWin* HBGetFocus() = 0;
    // Answers the focus window afterwards.
    virtual cIHBWin* HBSetFocus(cIHBWin* window) = 0;
    virtual cIHBKeyboard* GetKeyboard() = 0;

    virtual bool HBRegisterKeyFilter(cIHBWinMessageFilter* filter) = 0;
    virtual bool HBUnregisterKeyFilter(cIHBWinMessageFilter* filter) = 0;

    // The result the modal loop ended with; 0x80000000 when it could not run.
    virtual uint64 DoModalWin(cIHBWin* window) = 0;
    virtual bool IsModal() = 0;
    virtual int32 GetModalNestCount() = 0;
    // The modal result; -1 when the message box could not be made.
    virtual int64 HBMsgBox(const cIHBString& message, const cIHBString& title, uint32 style, bool unused,
                           uint32 unusedValue) = 0;
    virtual bool SetHBMsgBoxCMDID(uint32 first, uint32 second, bool flag) = 0;
    virtual bool GetHBMsgBoxCMDID(uint32& first, uint32& second, bool& flag) = 0;

    virtual bool DebugIsFocusGadgetVisible() = 0;
    virtual bool DebugSetFocusGadgetVisible(bool visible) = 0;
    virtual bool DebugIsCaptureGadgetVisible() = 0;
    virtual bool DebugSetCaptureGadgetVisible(bool visible) = 0;
    virtual bool DebugIsInvalidateGadgetVisible() = 0;
    virtual bool DebugSetInvalidateGadgetVisible(bool visible) = 0;
    virtual void DebugDumpWindowList() = 0;
};
