#pragma once
#include "HBFrame/Graphic/KorGL/cHBCanvasMessage.h"
#include "HBFrame/Graphic/KorGL/cHBKeyMessage.h"
#include "HBFrame/Graphic/KorGL/cHBMouseMessage.h"
#include "HBFrame/Graphic/cIHBCanvas.h"
#include "HBFrame/Graphic/cIHBCanvasMessaging.h"
#include "HBFrame/Graphic/cIHBCanvasW32.h"
#include "HBFrame/Graphic/cIHBWinProcFilterW32.h"
#include "HBFrame/HBWin/Window/cIHBMessageTarget.h"
#include "HBFrame/Halberd/cIHBMessageServer.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <list>

class cIHBGraphicSystem;

// The main window's canvas. The event translator calls its input entry
// points on the one instance (mspThis); each turns a platform event into a
// canvas, mouse or key message sent at once on message server 2. Once shut
// down, the entry points do nothing. Main thread only.
//
// Modifier words given to the entry points: bit 8 command, bit 9 shift,
// bit 11 option, bit 12 control; a wheel word carries the wheel amount in
// its upper 16 bits, 120 per notch.
class cHBCanvasW32 : public cJXSystemService,
                     public cIHBCanvas,
                     public cIHBCanvasW32,
                     public cIHBCanvasMessaging,
                     public cIHBMessageTarget,
                     public cIHBMessageTarget2
{
public:
    static constexpr uint32 kModifierShift = 0x0200;
    static constexpr uint32 kModifierOption = 0x0800;
    static constexpr uint32 kModifierControl = 0x1000;
    // SetInputGenerationEnabled's type bits.
    static constexpr uint32 kInputKeys = 1;
    static constexpr uint32 kInputMouse = 2;
    // The input method's processing key.
    static constexpr uint32 kIMEProcessKey = 229;

    static cHBCanvasW32* mspThis;

    cHBCanvasW32();
    cHBCanvasW32(const cHBCanvasW32&) = delete;
    cHBCanvasW32& operator=(const cHBCanvasW32&) = delete;
    ~cHBCanvasW32() override;

    // Counts by hand: its identity and count build on its base cJXSystemService.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // The system service's start: the canvas takes the graphics system's
    // canvas rectangle and opens the window.
    bool Init() override;
    bool Init(const cJXRect& area) override;
    bool Init(uint32 style, uint32 width, uint32 height) override;
    bool IsInitialized() const override;
    bool Shutdown() override;
    bool Uninitialize() override;
    bool Restore() override;
    void SetArea(int left, int top, int right, int bottom) override;
    cJXRect GetArea() const override;
    void ShowWindow() override;
    void HideWindow() override;
    void SetCaption(const cIHBString& caption) override;
    void Paint() override;
    void ForceFullSystemRedraw() override;
    int LastCursorPositionX() const override;
    int LastCursorPositionY() const override;
    bool FlushInputMessageQueue() override;
    bool PostSystemMessage(cIHBVariant* message) override;
    void* GetSystemCanvasIdentifier() override;

    cIHBCanvas* AsIHBCanvas() override;
    void* Handle() const override;
    uint32 Class() const override;
    bool AddWinProcFilter(cIHBWinProcFilterW32* filter, bool add) override;
    cIHBMessageServer2* MessageServer() const override;

    bool DoMessage(cHBMessage& message) override;
    // Mouse moves while mouse input is off still move the cursor position.
    bool DoMessage(cIHBMessage2* message) override;

    void CenterWindowInRect(cJXRect* rect);
    int GetW() const;
    int GetH() const;
    int GetL() const;
    int GetT() const;
    int GetR() const;
    int GetB() const;
    bool GetInputGenerationEnabled(uint32 type) const;
    // Disabling counts; enabling undoes one disabling.
    void SetInputGenerationEnabled(uint32 types, bool enable);
    // The event translator stores the scaled pointer position here before
    // each move and button call.
    void SetLastCursorPosition(int x, int y);

    void OnMouseMove(void* window, int x, int y, uint32 modifiers);
    void OnMouseWheel(void* window, int x, int y, uint64 wheel);
    void OnLButtonDown(void* window, int unused, int x, int y, uint32 modifiers);
    void OnRButtonDown(void* window, int unused, int x, int y, uint32 modifiers);
    void OnLButtonUp(void* window, int x, int y, uint32 modifiers);
    void OnRButtonUp(void* window, int x, int y, uint32 modifiers);
    void OnKeyDown(void* window, uint32 key, int repeatCount, uint32 modifiers);
    void OnKeyUp(void* window, uint32 key, int repeatCount, uint32 modifiers);
    // One byte of text in the input code page; complete characters go out as
    // one message per UTF-8 byte.
    void OnChar(void* window, char byte, int repeatCount, uint32 modifiers);
    void OnActivate(void* window, uint32 active, void* otherWindow, int unused);
    void OnPaint(void* window, void* deviceContext);

    static uint64 StaticWindowProc(void* window, uint32 message, uint64 wParam, int64 lParam);

private:
    bool CreateCanvasWindow();
    bool RemoveCanvasWindow();
    bool TakeServices();
    void ReleaseServices();
    bool IsAcceptingInput() const;
    void SendCanvasEvent(cIHBCanvasMessage::CanvasEvent event);
    void SendMouse(cIHBMouseMessage::MouseEvent event, int x, int y, uint32 flags, int32 wheelDelta);
    void SendKey(cIHBKeyMessage::KeyEvent event, uint32 key, uint32 flags, int repeatCount);
    void SendCharacterByte(char byte, uint32 flags, int repeatCount);

    bool mbInitialized = false;
    int32 mLastCursorX = 0;
    int32 mLastCursorY = 0;
    void* mpWindowHandle = nullptr;
    cJXRect mArea;
    int32 mWindowStyle = 27;
    int32 mKeyInputDisableCount = 0;
    int32 mMouseInputDisableCount = 0;
    cJXString mPendingInputBytes;
    int32 mExpectedByteCount = 0;
    cJXString mConvertedText;
    // The code page of the bytes given to OnChar.
    int32 mInputCodePage = 0;
    cJXAutoRefCount<cIHBGraphicSystem> mpGraphicSystem;
    cJXAutoRefCount<cIHBMessageServer> mpMessageServer;
    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer2;
    cJXAutoRefCount<cIHBCanvasMessage> mpCanvasPrototype;
    cJXAutoRefCount<cIHBMouseMessage> mpMousePrototype;
    cJXAutoRefCount<cIHBKeyMessage> mpKeyPrototype;
    std::list<cJXAutoRefCount<cIHBWinProcFilterW32>> mWinProcFilters;
};

// The class registry's creator: a new canvas with no references yet.
cIHBUnknown* ZADID_CreatecHBCanvasW32();
