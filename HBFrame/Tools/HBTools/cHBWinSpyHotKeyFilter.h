#pragma once
#include "HBFrame/HBWin/Window/cIHBWinMessageFilter.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"

class cIHBWinGen;
class cIHBWinMgr;

// The window spy's hot key: Shift with Pause (or Cancel) opens a spy window
// over everything, even while a modal dialog runs.
class cHBWinSpyHotKeyFilter : public cJXCountedInterface<cIHBWinMessageFilter>
{
public:
    static constexpr uint32 kKeyPause = 0x13;
    static constexpr uint32 kKeyCancel = 0x03;
    // The control kind of a general window.
    static constexpr uint32 kSpyControlKind = 0x88963E39;

    // True when it opened a spy: the key is taken.
    bool DoMessage(cIHBWin* window, cHBMessage& message) override;

    // Whether the key-filter message wraps a press of the hot key.
    static bool IsHotKey(const cHBMessage& message);

protected:
    ~cHBWinSpyHotKeyFilter() override = default;

private:
    static void OpenSpy(cIHBWinMgr* windows, cIHBWin* main);
    static void RunInModalContainer(cIHBWinMgr* windows, cIHBWin* main, cIHBWin* spy);
};
