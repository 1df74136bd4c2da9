#pragma once
#include "HBFrame/Graphic/cIHBKeyMessage.h"
#include "HBFrame/Graphic/cIHBMouseMessage.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/cJXPoint.h"
#include "VQMLib/Commands/cHBCommandSystemSupport.h"

#include <optional>

class cIHBCanvas;
class cIHBString;
class cIHBWin;
class cIHBWinMgr;

// The script commands that act on the user interface: find, create, move,
// show and destroy windows from layouts, click buttons, pick list items,
// move the cursor and feed synthetic mouse and key input; and, only
// reading, say whether a window is shown and enabled, how many are shown
// and which.
class cHBWinCommandSystemSupport : public cHBCommandSystemSupport
{
public:
    cHBWinCommandSystemSupport();

    // Takes the window manager, its main window and the canvas, and offers
    // the commands; a second call does nothing.
    bool Init() override;
    bool Shutdown() override;
    bool DoMessage(cIHBMessage2* message) override;

    // Where synthetic mouse and key messages go. Init picks the message
    // server the canvas sends real input on, unless one was set before.
    void SetInputTarget(cIHBMessageTarget2* target);

    // A key name ("a", "F10", "0x1B", "pageup", "numpad*", ...) as the
    // window system's virtual-key number; 0 for anything else.
    static uint32 ConvertKeyStringToValue(const cIHBString& text);

private:
    using tParameters = cIHBCommandParameterSet;
    using tHandler = void (cHBWinCommandSystemSupport::*)(tParameters& in, tParameters& out);
    struct cCommand
    {
        uint32 mID;
        const char* mName;
        tHandler mHandler;
    };
    static const cCommand kCommands[];

    ~cHBWinCommandSystemSupport() override;

    void MoveCursorToPositionCommand(tParameters& in, tParameters& out);
    void MoveCursorToWindowCommand(tParameters& in, tParameters& out);
    void IsWindowPresentCommand(tParameters& in, tParameters& out);
    void WaitForWindowCommand(tParameters& in, tParameters& out);
    void CreateWindowCommand(tParameters& in, tParameters& out);
    void MoveWindowCommand(tParameters& in, tParameters& out);
    void ShowWindowCommand(tParameters& in, tParameters& out);
    void DestroyWindowCommand(tParameters& in, tParameters& out);
    void EnableUserInputCommand(tParameters& in, tParameters& out);
    void GenerateInputEventCommand(tParameters& in, tParameters& out);
    void ClickButtonCommand(tParameters& in, tParameters& out);
    void SetWindowTextCommand(tParameters& in, tParameters& out);
    void SelectListboxItemCommand(tParameters& in, tParameters& out);
    void MessageBoxCommand(tParameters& in, tParameters& out);
    void GetWindowStateCommand(tParameters& in, tParameters& out);
    void CountShownWindowsCommand(tParameters& in, tParameters& out);
    void ListShownWindowsCommand(tParameters& in, tParameters& out);

    // The window of parameters 0 (its ID) and 1 (an ancestor's ID, 0 for
    // the main window), lent; null when there is none.
    cIHBWin* FindWindow(tParameters& in) const;
    // The window of parameter 1 (0 for the main window) under the main
    // window, lent; null when there is none.
    cIHBWin* FindAncestor(tParameters& in, uint32 parameter) const;
    // Waits out a command's delay; false once waiting can no longer help.
    bool CanKeepWaiting() const;

    // Moves the cursor toward the point at speed pixels per second: to the
    // end with wait, else one step, reporting status 1 until it is there.
    void MoveCursorToPosition(int32 x, int32 y, float speed, bool wait, tParameters& out);
    // The script's cursor: false when it cannot move the cursor.
    bool SetCursorPosition(int32 x, int32 y);
    // Where the cursor stands for synthetic input: where the script last put
    // it while it holds the cursor, else where the canvas last saw it.
    cJXPoint CursorPosition() const;
    void EnableUserInput(bool on, bool keyboard, bool cursor);

    void GenerateKeyEvent(uint32 action, uint32 key, uint32 character, uint32 flags);
    void GenerateCursorKeyEvent(uint32 action, uint32 flags);
    void GenerateCharEvent(uint32 value, uint32 flags);
    void SendMouse(cIHBMouseMessage::MouseEvent event, int32 x, int32 y, uint32 flags, int32 wheelDelta);
    void SendKey(cIHBKeyMessage::KeyEvent event, uint32 key, uint32 flags);
    void HandToInputTarget(cIHBMessage2* message);

    cJXAutoRefCount<cIHBWinMgr> mpWinMgr;
    cJXAutoRefCount<cIHBWin> mpMainWindow;
    cJXAutoRefCount<cIHBCanvas> mpCanvas;
    cJXAutoRefCount<cIHBMessageTarget2> mpInputTarget;
    cJXTimer mCursorTimer{cJXTimer::kMilliseconds};
    int32 mUserInputOverrideCount = 0;
    // The canvas follows only the real cursor, so the script keeps its own.
    std::optional<cJXPoint> mHeldCursor;
    // The buttons the script holds down, sent with its moves as a real drag
    // sends them.
    uint32 mHeldButtons = 0;
};
