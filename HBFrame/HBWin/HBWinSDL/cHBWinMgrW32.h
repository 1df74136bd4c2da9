#pragma once
#include "HBFrame/HBWin/Window/cHBWinMgrBase.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"

class cIHBCanvas;
class cIHBMessageServer2;

// The window manager the system creates: the base manager wired to the
// canvas. Canvas, mouse and key events from the canvas's message server
// become plots, resizes, activation notices and routed window messages;
// posts travel through the canvas to the platform queue, and modal loops
// run on the SDL event queue.
class cHBWinMgrW32 : public cHBWinMgrBase
{
public:
    static constexpr uint32 kClassID = 0x84174448;

    cHBWinMgrW32();

    bool Init() override;
    bool Shutdown() override;
    bool SetMainWin(cIHBWin* window) override;
    cIHBCanvas* GetCanvas() override { return mpCanvas; }
    bool HBWinMsgPost(uint32 type, uint64 data1, uint64 data2) override;
    bool FlushInputMessageQueue() override;
    bool SetCursorPosition(int32 x, int32 y) override;
    // Ends with the window's result; with the failure value when the window
    // goes away or the framework quits before its dialog ends.
    uint64 ModalMessageLoop(cIHBWin* window, cIHBFrameWork* framework, uint64 initial, uint64) override;

    // What the canvas's events do; public so the platform can replay them.
    bool OnCanvasEvent(uint32 event);
    bool OnMouseEvent(cIHBMessage2* message);
    bool OnKeyEvent(cIHBMessage2* message);

protected:
    ~cHBWinMgrW32() override;

private:
    // Lives and dies with the manager: its counting does nothing.
    class cEventTarget : public cIHBMessageTarget2
    {
    public:
        using tHandler = bool (cHBWinMgrW32::*)(cIHBMessage2*);
        cEventTarget(cHBWinMgrW32& manager, tHandler handler) : mManager(manager), mHandler(handler) {}
        // Counts by hand: its identity and count build on its base cHBWinMgrBase.
        bool QueryInterface(uint32, void**) override { return false; }
        uint32 AddRef() override { return 1; }
        uint32 Release() override { return 1; }
        bool DoMessage(cIHBMessage2* message) override { return (mManager.*mHandler)(message); }

    private:
        cHBWinMgrW32& mManager;
        tHandler mHandler;
    };

    bool OnCanvasMessage(cIHBMessage2* message);
    void FitMainWindowToCanvas();
    void Subscribe(bool on);
    static bool IsQuitting(cIHBFrameWork* framework);

    cEventTarget mCanvasTarget{*this, &cHBWinMgrW32::OnCanvasMessage};
    cEventTarget mMouseTarget{*this, &cHBWinMgrW32::OnMouseEvent};
    cEventTarget mKeyTarget{*this, &cHBWinMgrW32::OnKeyEvent};
    cJXAutoRefCount<cIHBCanvas> mpCanvas;
    cJXAutoRefCount<cIHBMessageServer2> mpServer;
    bool mbInitialised = false;
};
