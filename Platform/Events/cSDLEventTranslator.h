#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <SDL2/SDL_events.h>

class cIHBFrameWork;
class cIMacEventDisplay;
class cIMacEventTarget;
class cIMacShellHooks;

// Turns SDL's events into the canvas's input calls: key codes through the
// key table, the modifier keys as pseudo key events of their own, Command
// with the left button as the right button, wheel words, and the
// application going to the background and back. Main thread only.
class cSDLEventTranslator
{
public:
    // Modifier words sent with the events.
    static constexpr uint32 kCommandFlag = 0x0100;
    static constexpr uint32 kShiftFlag = 0x0200;
    static constexpr uint32 kOptionFlag = 0x0800;
    static constexpr uint32 kControlFlag = 0x1000;

    explicit cSDLEventTranslator(cIMacEventDisplay& display);

    void SetShellHooks(cIMacShellHooks* hooks);
    void Handle(cIHBFrameWork* framework, const SDL_Event& event, cIMacEventTarget& target);
    void RequestQuit(cIHBFrameWork* framework);

private:
    void PrepareOnFirstEvent();
    void HandleWindowEvent(const SDL_WindowEvent& event, cIMacEventTarget& target);
    void EnterBackground(cIMacEventTarget& target);
    void EnterForeground(cIMacEventTarget& target);
    void SuspendEdgeScrolling();
    void RestoreEdgeScrolling();
    void HandleKey(const SDL_KeyboardEvent& event, cIMacEventTarget& target);
    void PostPseudoKeyEvents(uint32 flags, cIMacEventTarget& target);
    void HandleText(const SDL_TextInputEvent& event, cIMacEventTarget& target);
    void GamePoint(int32 windowX, int32 windowY, int16& x, int16& y);
    void HandleMotion(const SDL_MouseMotionEvent& event, cIMacEventTarget& target);
    void HandleButtonDown(const SDL_MouseButtonEvent& event, cIMacEventTarget& target);
    void HandleButtonUp(const SDL_MouseButtonEvent& event, cIMacEventTarget& target);
    void HandleWheel(const SDL_MouseWheelEvent& event, cIMacEventTarget& target);
    void UpdatePointerVisibility(bool inDisplay);

    cIMacEventDisplay& mDisplay;
    cIMacShellHooks* mpShellHooks = nullptr;
    bool mbPrepared = false;
    bool mbSavedEdgeScrolling = true;
    // Set while edge scrolling is switched off, so that a second switch-off
    // (the pointer left, then the focus went) keeps the player's setting.
    bool mbEdgeScrollingSuspended = false;
    bool mbFakeRightButtonDown = false;
    uint32 mLastModifierSet = 0;
    bool mbSystemCursorVisible = false;
};
