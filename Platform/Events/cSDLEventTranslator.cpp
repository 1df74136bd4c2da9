/*
 * Turns SDL events into the calls a Windows-style canvas expects. Handle picks a handler by event
 * type; mouse handlers map window pixels to game pixels through the display and drop their event
 * while the system is locked, whereas keys and text still pass. Key events store the modifier
 * state that the text and mouse handlers read back. Losing focus or the pointer suspends edge
 * scrolling, and their return restores the preference saved here.
 */
#include "Platform/Events/cSDLEventTranslator.h"

#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/System/JXInputShell.h"
#include "Platform/Events/MacKeyTable.h"
#include "Platform/Events/cIMacEventDisplay.h"
#include "Platform/Events/cIMacEventTarget.h"
#include "Platform/Events/cIMacShellHooks.h"
#include "Platform/Tools/KeyModifierState.h"
#include "Platform/Tools/MacCursors.h"
#include "Platform/Tools/MacGlobals.h"
#include "Platform/Tools/MouseButtonState.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
constexpr int32 kLeftButtonBit = 1;
constexpr int32 kRightButtonBit = 2;
constexpr int32 kWheelNotch = 120;

// The modifier keys that get pseudo key events of their own; Command only
// travels in the flags.
struct PseudoKey
{
    uint32 flag;
    uint32 virtualKey;
};
constexpr PseudoKey kPseudoKeys[] = {
    {cSDLEventTranslator::kShiftFlag, 0x10},
    {cSDLEventTranslator::kControlFlag, 0x11},
    {cSDLEventTranslator::kOptionFlag, 0x12},
};

// SDL's shift, control, alt and GUI masks each cover the left and right key, so either one sets
// the flag, and letting go of one while the other is held changes nothing.
uint32 ModifierFlags(uint32 sdlModifiers)
{
    uint32 flags = 0;
    if (sdlModifiers & KMOD_SHIFT)
        flags |= cSDLEventTranslator::kShiftFlag;
    if (sdlModifiers & KMOD_CTRL)
        flags |= cSDLEventTranslator::kControlFlag;
    if (sdlModifiers & KMOD_ALT)
        flags |= cSDLEventTranslator::kOptionFlag;
    if (sdlModifiers & KMOD_GUI)
        flags |= cSDLEventTranslator::kCommandFlag;
    return flags;
}

// A pushed event may carry any number in the scancode's enumeration: read
// it as the plain number it is stored as.
uint32 RawScancode(const SDL_Keysym& keysym)
{
    static_assert(sizeof(keysym.scancode) == sizeof(uint32));
    uint32 scancode = 0;
    std::memcpy(&scancode, &keysym.scancode, sizeof(scancode));
    return scancode;
}

uint32 CurrentModifierFlags()
{
    return ModifierFlags(QRT_GetKeyModifierState());
}

uint32 DisplayPoint(int16 x, int16 y)
{
    // Each half goes through uint16 first, or a negative y would spread its sign bits over x: x 2
    // and y -1 give 0x0002FFFF.
    return uint32(uint16(x)) << 16 | uint16(y);
}

// The wheel amount rides in the upper 16 bits: a larger one is held at the
// edge rather than wrapping round to the other direction.
uint64 WheelWord(int32 amount, uint32 flags)
{
    // One notch up is 120 and one down is -120, which appears as 0xFF88 in bits 16 to 31. An
    // amount of 274 would be 32880 and is held at 32767.
    const int64 scaled = std::clamp<int64>(int64(amount) * kWheelNotch, std::numeric_limits<int16>::min(),
                                           std::numeric_limits<int16>::max());
    // Multiplied rather than shifted because the amount may be negative; the mask keeps the flags
    // out of the wheel's half.
    return uint64(scaled * 65536) | (flags & 0xFFFF);
}
} // namespace

cSDLEventTranslator::cSDLEventTranslator(cIMacEventDisplay& display) : mDisplay(display) {}

void cSDLEventTranslator::SetShellHooks(cIMacShellHooks* hooks)
{
    mpShellHooks = hooks;
}

void cSDLEventTranslator::RequestQuit(cIHBFrameWork* framework)
{
    // The game is asked first. With no hooks, or when it declines, the framework quits, and a null
    // framework leaves the request without effect.
    if (mpShellHooks && mpShellHooks->RequestGameQuit())
        return;
    if (framework)
        framework->Quit(0);
}

void cSDLEventTranslator::Handle(cIHBFrameWork* framework, const SDL_Event& event, cIMacEventTarget& target)
{
    PrepareOnFirstEvent();
    switch (event.type)
    {
    case SDL_QUIT:
        RequestQuit(framework);
        break;
    case SDL_APP_DIDENTERBACKGROUND:
        EnterBackground(target);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        EnterForeground(target);
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window, target);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(event.key, target);
        break;
    case SDL_TEXTINPUT:
        HandleText(event.text, target);
        break;
    case SDL_MOUSEMOTION:
        HandleMotion(event.motion, target);
        break;
    case SDL_MOUSEBUTTONDOWN:
        HandleButtonDown(event.button, target);
        break;
    case SDL_MOUSEBUTTONUP:
        HandleButtonUp(event.button, target);
        break;
    case SDL_MOUSEWHEEL:
        HandleWheel(event.wheel, target);
        break;
    default:
        break;
    }
}

void cSDLEventTranslator::PrepareOnFirstEvent()
{
    if (mbPrepared)
        return;
    // Set even when there are no hooks, so the preference is read here at most once. An enter
    // event may come before any leave event, and RestoreEdgeScrolling then needs a real value to
    // write back.
    mbPrepared = true;
    if (mpShellHooks)
        mbSavedEdgeScrolling = mpShellHooks->GetEdgeScrolling();
}

// X11 sends no background and foreground events: losing and gaining the
// window's focus stand for them.
void cSDLEventTranslator::HandleWindowEvent(const SDL_WindowEvent& event, cIMacEventTarget& target)
{
    switch (event.event)
    {
    case SDL_WINDOWEVENT_ENTER:
        RestoreEdgeScrolling();
        break;
    case SDL_WINDOWEVENT_LEAVE:
        SuspendEdgeScrolling();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        EnterBackground(target);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        EnterForeground(target);
        break;
    default:
        break;
    }
}

// No movie decoder here, so there is no intro movie to suspend or resume.
void cSDLEventTranslator::EnterBackground(cIMacEventTarget& target)
{
    // Full screen also locks the system, which stops the mouse handlers until EnterForeground; a
    // window goes on taking mouse events.
    SuspendEdgeScrolling();
    if (!mDisplay.IsWindowMode())
        MacGlobals::LockSystem();
    target.OnActivate(false);
}

void cSDLEventTranslator::EnterForeground(cIMacEventTarget& target)
{
    if (!mDisplay.IsWindowMode())
    {
        // EnterBackground may have locked more than once, as an application event and a focus loss
        // can both lead there, so this unlocks until no lock remains.
        while (MacGlobals::IsSystemLocked())
            MacGlobals::UnlockSystem();
    }
    target.OnActivate(true);
    RestoreEdgeScrolling();
}

void cSDLEventTranslator::SuspendEdgeScrolling()
{
    // Leaving the window and then losing focus calls this twice. Without the flag the second call
    // would save the false set by the first, and the player's preference would be lost.
    if (!mpShellHooks || mbEdgeScrollingSuspended)
        return;
    mbSavedEdgeScrolling = mpShellHooks->GetEdgeScrolling();
    mbEdgeScrollingSuspended = true;
    mpShellHooks->SetEdgeScrolling(false);
}

void cSDLEventTranslator::RestoreEdgeScrolling()
{
    if (!mpShellHooks)
        return;
    mbEdgeScrollingSuspended = false;
    // Also reached without a suspension before it, in which case it writes the last saved value
    // again.
    mpShellHooks->SetEdgeScrolling(mbSavedEdgeScrolling);
}

void cSDLEventTranslator::HandleKey(const SDL_KeyboardEvent& event, cIMacEventTarget& target)
{
    // A scancode the table lacks gives key 0, and the event is still passed on with it.
    const uint32 key = MacKeyTable::VirtualKey(RawScancode(event.keysym));
    // Kept for CurrentModifierFlags, through which later text and mouse events get their flags.
    QRT_SetKeyModifierState(event.keysym.mod);
    const uint32 flags = ModifierFlags(event.keysym.mod);
    if (flags != mLastModifierSet)
    {
        // Modifier changes go out before the key itself, so the canvas already knows that Shift is
        // down when the shifted key arrives. The old set is replaced afterwards because the
        // comparison needs it.
        PostPseudoKeyEvents(flags, target);
        mLastModifierSet = flags;
    }
    if (event.type == SDL_KEYDOWN)
        target.OnKeyDown(key, flags);
    else
        target.OnKeyUp(key, flags);
}

void cSDLEventTranslator::PostPseudoKeyEvents(uint32 flags, cIMacEventTarget& target)
{
    for (const PseudoKey& pseudo : kPseudoKeys)
    {
        // The exclusive or leaves the flags that changed. Going from Shift to Shift and Control
        // leaves Control, which was not in the old set, so 0x11 goes down; a change of Command
        // alone matches no entry and sends nothing.
        if (!((flags ^ mLastModifierSet) & pseudo.flag))
            continue;
        if (mLastModifierSet & pseudo.flag)
            target.OnKeyUp(pseudo.virtualKey, flags);
        else
            target.OnKeyDown(pseudo.virtualKey, flags);
    }
}

void cSDLEventTranslator::HandleText(const SDL_TextInputEvent& event, cIMacEventTarget& target)
{
    const uint32 flags = CurrentModifierFlags();
    // The length is bounded by the array, so text that fills it without a terminator is not read
    // past its end.
    const size_t length = strnlen(event.text, sizeof(event.text));
    // SDL's text is UTF-8 and goes out byte by byte: an é arrives as two calls, 0xC3 and then
    // 0xA9.
    for (size_t i = 0; i < length; ++i)
        target.OnChar(event.text[i], flags);
}

// Asked at every event: the window's size or the frame's place in it may
// have changed since the last. Held in 16 bits as the canvas's words are.
void cSDLEventTranslator::GamePoint(int32 windowX, int32 windowY, int16& x, int16& y)
{
    // WindowToGame converts in place, so it works on copies.
    int32 gameX = windowX, gameY = windowY;
    mDisplay.WindowToGame(gameX, gameY);
    x = int16(gameX);
    y = int16(gameY);
}

void cSDLEventTranslator::HandleMotion(const SDL_MouseMotionEvent& event, cIMacEventTarget& target)
{
    if (MacGlobals::IsSystemLocked())
        return;
    int16 x = 0, y = 0;
    GamePoint(event.x, event.y, x, y);
    // Done for points outside the display as well, since crossing its edge is what switches the
    // pointer. The move itself is also forwarded from there.
    UpdatePointerVisibility(mDisplay.PtInDisplay(DisplayPoint(x, y)));
    target.SetLastCursorPosition(x, y);
    target.OnMouseMove(x, y, CurrentModifierFlags());
}

void cSDLEventTranslator::HandleButtonDown(const SDL_MouseButtonEvent& event, cIMacEventTarget& target)
{
    if (MacGlobals::IsSystemLocked())
        return;
    const uint32 flags = CurrentModifierFlags();
    bool right = event.button == SDL_BUTTON_RIGHT;
    // Command with the left button acts as a right click. The fact is remembered so that the
    // release counts as a right one even if Command has been let go by then.
    if (event.button == SDL_BUTTON_LEFT && (flags & kCommandFlag))
    {
        right = true;
        mbFakeRightButtonDown = true;
    }
    int16 x = 0, y = 0;
    GamePoint(event.x, event.y, x, y);
    // A press outside the game's display changes neither the button state nor the target.
    if (!mDisplay.PtInDisplay(DisplayPoint(x, y)))
        return;
    target.SetLastCursorPosition(x, y);
    if (right)
    {
        // The shared button state is updated before the call, so code run by the target already
        // sees the button as down.
        QRT_SetMouseButtonState(QRT_GetMouseButtonState() | kRightButtonBit);
        target.OnRButtonDown(x, y, flags);
    }
    else
    {
        QRT_SetMouseButtonState(QRT_GetMouseButtonState() | kLeftButtonBit);
        target.OnLButtonDown(x, y, flags);
    }
}

void cSDLEventTranslator::HandleButtonUp(const SDL_MouseButtonEvent& event, cIMacEventTarget& target)
{
    if (MacGlobals::IsSystemLocked())
        return;
    const uint32 flags = CurrentModifierFlags();
    bool right = event.button == SDL_BUTTON_RIGHT;
    // Goes by the remembered press, not by whether Command is held now.
    if (event.button == SDL_BUTTON_LEFT && mbFakeRightButtonDown)
    {
        right = true;
        mbFakeRightButtonDown = false;
    }
    int16 x = 0, y = 0;
    GamePoint(event.x, event.y, x, y);
    // Unlike a press, a release is not tested against the display: a drag that ends outside it
    // must still let the button go.
    target.SetLastCursorPosition(x, y);
    if (right)
    {
        QRT_SetMouseButtonState(QRT_GetMouseButtonState() & ~kRightButtonBit);
        target.OnRButtonUp(x, y, flags);
    }
    else
    {
        QRT_SetMouseButtonState(QRT_GetMouseButtonState() & ~kLeftButtonBit);
        target.OnLButtonUp(x, y, flags);
    }
}

void cSDLEventTranslator::HandleWheel(const SDL_MouseWheelEvent& event, cIMacEventTarget& target)
{
    if (MacGlobals::IsSystemLocked())
        return;
    int windowX = 0;
    int windowY = 0;
    // The position comes from SDL's current mouse state, not from the wheel event.
    SDL_GetMouseState(&windowX, &windowY);
    int16 x = 0, y = 0;
    GamePoint(windowX, windowY, x, y);
    target.OnMouseWheel(x, y, WheelWord(event.y, CurrentModifierFlags()));
}

// In a window the system pointer shows outside the game's display, and inside
// it too while the cursor is a platform cursor; otherwise the game draws its
// own cursor and the pointer is hidden.
void cSDLEventTranslator::UpdatePointerVisibility(bool inDisplay)
{
    // mbSystemCursorVisible marks that this method has shown the pointer, so the cursor calls are
    // made on a change and not at each mouse move.
    if (mDisplay.IsWindowMode() && !inDisplay)
    {
        if (!mbSystemCursorVisible)
        {
            InitCursor();
            mbSystemCursorVisible = true;
        }
        return;
    }
    if (gMacHardwardCursorSet)
    {
        // In a window the pointer is left as it is; only the mark goes.
        if (mDisplay.IsWindowMode())
            mbSystemCursorVisible = false;
        else if (!mbSystemCursorVisible)
        {
            ShowCursor();
            mbSystemCursorVisible = true;
        }
        return;
    }
    // Here the game draws its own cursor, so a pointer shown earlier is hidden once and the mark
    // cleared.
    if (mbSystemCursorVisible)
    {
        HideCursor();
        mbSystemCursorVisible = false;
    }
}
