/*
 * Feeds SDL events to the translator and compares the exact list of calls that reach the canvas
 * side. Deliver sends an event through SDL's queue into Handle, the recording target notes each
 * resulting call as text, and Take hands over the list and empties it. The fake display and the
 * fake shell hooks supply the window mode, the scaling, the edge scrolling setting and the answer
 * to a quit. Modifier, button, cursor and lock state lives outside the fixture, so tests set it up
 * and put it back themselves.
 */
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Jaxell/System/JXInputShell.h"
#include "Platform/Events/SDLHandleEvent.h"
#include "Platform/Events/cIMacEventDisplay.h"
#include "Platform/Events/cIMacEventTarget.h"
#include "Platform/Events/cIMacShellHooks.h"
#include "Platform/Events/cSDLEventTranslator.h"
#include "Platform/Tools/KeyModifierState.h"
#include "Platform/Tools/MacCursors.h"
#include "Platform/Tools/MacGlobals.h"
#include "Platform/Tools/MouseButtonState.h"
#include "Platform/Tools/WindowsShims.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Writes a call as its name and three hexadecimal numbers, so Call("LastPos", 10, 20) gives
// "LastPos a 14 0". Arguments left out read as zero, and a negative int is widened with its sign,
// so the expected calls have to be built by this function too.
std::string Call(const char* name, uint64 a, uint64 b = 0, uint64 c = 0)
{
    char text[96];
    std::snprintf(text, sizeof(text), "%s %llx %llx %llx", name, (unsigned long long)a, (unsigned long long)b,
                  (unsigned long long)c);
    return text;
}

// Keeps the calls in the order they came, so a comparison checks sequence and arguments together
// and also fails on an extra call.
class cRecordingTarget : public cIMacEventTarget
{
public:
    std::vector<std::string> calls;

    void SetLastCursorPosition(int x, int y) override { calls.push_back(Call("LastPos", x, y)); }
    void OnMouseMove(int x, int y, uint32 m) override { calls.push_back(Call("Move", x, y, m)); }
    void OnMouseWheel(int x, int y, uint64 w) override { calls.push_back(Call("Wheel", x, y, w)); }
    void OnLButtonDown(int x, int y, uint32 m) override { calls.push_back(Call("LDown", x, y, m)); }
    void OnRButtonDown(int x, int y, uint32 m) override { calls.push_back(Call("RDown", x, y, m)); }
    void OnLButtonUp(int x, int y, uint32 m) override { calls.push_back(Call("LUp", x, y, m)); }
    void OnRButtonUp(int x, int y, uint32 m) override { calls.push_back(Call("RUp", x, y, m)); }
    void OnKeyDown(uint32 key, uint32 m) override { calls.push_back(Call("KeyDown", key, m)); }
    void OnKeyUp(uint32 key, uint32 m) override { calls.push_back(Call("KeyUp", key, m)); }
    // The cast keeps a byte such as 0xC3 from being widened with its sign where char is signed.
    void OnChar(char byte, uint32 m) override { calls.push_back(Call("Char", uint8(byte), m)); }
    void OnActivate(bool active) override { calls.push_back(Call("Activate", active)); }
};

// A display of 640 by 480 game pixels.
class cFakeEventDisplay : public cIMacEventDisplay
{
public:
    bool windowMode = true;
    int32 scale = 1;
    int32 offsetY = 0;

    bool IsWindowMode() override { return windowMode; }
    // The offset is taken off before scaling: with a scale of 1 and an offsetY of -20, row 50
    // becomes 70.
    void WindowToGame(int32& x, int32& y) override
    {
        x *= scale;
        y = (y - offsetY) * scale;
    }
    bool PtInDisplay(uint32 point) override
    {
        // The point carries x in its upper and y in its lower 16 bits. Both are read as signed, so
        // 0xFFFF is -1 and lies outside; the edges 640 and 480 themselves count as inside.
        const int16 x = int16(point >> 16);
        const int16 y = int16(point & 0xFFFF);
        return x >= 0 && y >= 0 && x <= 640 && y <= 480;
    }
};

// Counts the quit requests and answers them with takesQuit. The edge scrolling value is a plain
// setting that the translator reads and writes, so a test can see what was restored.
class cFakeShellHooks : public cIMacShellHooks
{
public:
    bool takesQuit = false;
    int quitRequests = 0;
    bool edgeScrolling = true;

    bool RequestGameQuit() override
    {
        ++quitRequests;
        return takesQuit;
    }
    bool GetEdgeScrolling() override { return edgeScrolling; }
    void SetEdgeScrolling(bool enabled) override { edgeScrolling = enabled; }
};

// Events go through SDL's own queue (dummy video driver) before they reach
// the translator, as in the main loop.
class EventTranslator : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // These states are global, so without the reset a test would start with keys or buttons
        // left down by the one before.
        SDL_SetModState(KMOD_NONE);
        QRT_ForgetKeyModifierState();
        QRT_SetMouseButtonState(0);
    }

    void TearDown() override
    {
        // Locks can stack up, and a test that stops early may leave some behind, so this unlocks
        // until none is left.
        while (MacGlobals::IsSystemLocked())
            MacGlobals::UnlockSystem();
        SDL_Quit();
    }

    // Pushes one event, then drains the queue. Events of other types, which SDL may queue by
    // itself, are taken out but not handled, so they add no calls to the record.
    void Deliver(SDL_Event event)
    {
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        SDL_Event taken;
        while (SDL_PollEvent(&taken))
        {
            if (taken.type == event.type)
                translator.Handle(&framework, taken, target);
        }
    }

    void Key(uint32 type, uint32 scancode, uint16 modifiers)
    {
        SDL_Event event{};
        event.type = type;
        // A test passes 5000, which is outside the range of the SDL_Scancode enumeration; copying
        // the bytes avoids a cast with an undefined result.
        std::memcpy(&event.key.keysym.scancode, &scancode, sizeof(scancode));
        event.key.keysym.mod = modifiers;
        Deliver(event);
    }

    void Button(uint32 type, uint8 button, int x, int y)
    {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        Deliver(event);
    }

    void Motion(int x, int y)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        Deliver(event);
    }

    void Window(uint8 windowEvent)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = windowEvent;
        Deliver(event);
    }

    // Swapping leaves the record empty, so a second Take in a test sees only the calls made since
    // the first.
    std::vector<std::string> Take()
    {
        std::vector<std::string> calls;
        calls.swap(target.calls);
        return calls;
    }

    cHBFramework framework;
    cFakeEventDisplay display;
    cSDLEventTranslator translator{display};
    cRecordingTarget target;
};

using Calls = std::vector<std::string>;

TEST_F(EventTranslator, ShiftAloneGivesThePseudoKeyAroundItsOwnKey)
{
    Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);
    Key(SDL_KEYUP, SDL_SCANCODE_LSHIFT, KMOD_NONE);
    Key(SDL_KEYDOWN, SDL_SCANCODE_RSHIFT, KMOD_RSHIFT);
    // The pseudo key 0x10 comes before the key's own code, 0xA0 on the left and 0xA1 on the right,
    // for presses and releases alike. The release already carries the flags without Shift.
    EXPECT_EQ(Take(),
              (Calls{Call("KeyDown", 0x10, 0x200), Call("KeyDown", 0xA0, 0x200), Call("KeyUp", 0x10, 0),
                     Call("KeyUp", 0xA0, 0), Call("KeyDown", 0x10, 0x200), Call("KeyDown", 0xA1, 0x200)}));
}

TEST_F(EventTranslator, ControlAndOptionGetPseudoKeysAndCommandOnlyItsFlag)
{
    Key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, KMOD_LCTRL);
    Key(SDL_KEYDOWN, SDL_SCANCODE_RALT, KMOD_LCTRL | KMOD_RALT);
    Key(SDL_KEYDOWN, SDL_SCANCODE_LGUI, KMOD_LCTRL | KMOD_RALT | KMOD_LGUI);
    Key(SDL_KEYDOWN, SDL_SCANCODE_Q, KMOD_LCTRL | KMOD_RALT | KMOD_LGUI);
    // The flags add up as the keys go down: 0x1000, then 0x1800 with Option, then 0x1900 with
    // Command. Command sends only its own code 0x5B, and Q sends only 0x51 because the modifier
    // set did not change.
    EXPECT_EQ(Take(), (Calls{Call("KeyDown", 0x11, 0x1000), Call("KeyDown", 0xA2, 0x1000),
                             Call("KeyDown", 0x12, 0x1800), Call("KeyDown", 0xA5, 0x1800),
                             Call("KeyDown", 0x5B, 0x1900), Call("KeyDown", 0x51, 0x1900)}));
}

TEST_F(EventTranslator, KeysGoThroughTheTable)
{
    Key(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, KMOD_NONE);
    Key(SDL_KEYUP, SDL_SCANCODE_KP_ENTER, KMOD_NONE);
    Key(SDL_KEYDOWN, SDL_SCANCODE_AUDIOMUTE, KMOD_NONE);
    Key(SDL_KEYDOWN, 5000, KMOD_NONE);
    // A key without a virtual key and a scancode beyond the table are not dropped; both arrive as
    // key 0.
    EXPECT_EQ(Take(), (Calls{Call("KeyDown", 0x800D, 0), Call("KeyUp", 0x800D, 0), Call("KeyDown", 0, 0),
                             Call("KeyDown", 0, 0)}));
}

TEST_F(EventTranslator, TextArrivesOneByteAtATime)
{
    // A text event has no modifier field. No key event came before it here, so the flag 0x200 is
    // taken from SDL's own modifier state.
    SDL_SetModState(KMOD_LSHIFT);
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::snprintf(event.text.text, sizeof(event.text.text), "A\xC3\xA9");
    Deliver(event);
    // The two bytes after the A are one character in UTF-8, and each gets a call of its own with
    // the same flags.
    EXPECT_EQ(Take(),
              (Calls{Call("Char", 'A', 0x200), Call("Char", 0xC3, 0x200), Call("Char", 0xA9, 0x200)}));
}

// A burst typed faster than the game handles it: SDL has read the release of
// Shift before the capital is handled. The text edit checks the Shift key
// when a character arrives, so the key state must still show it down then.
TEST_F(EventTranslator, ACapitalTypedInABurstStillSeesItsShift)
{
    // Reads the key state inside OnChar, because a look after the loop would show only the state
    // at the end of the burst.
    class cShiftWitness : public cRecordingTarget
    {
    public:
        void OnChar(char byte, uint32 m) override
        {
            typed.push_back(Call("Char", uint8(byte), m));
            shiftDown.push_back((GetAsyncKeyState(kVKShift) & kKeyDown) != 0);
        }
        Calls typed;
        std::vector<bool> shiftDown;
    } witness;
    const uint32 shift = SDL_SCANCODE_LSHIFT, letter = SDL_SCANCODE_A;
    std::vector<SDL_Event> burst(6);
    const auto key = [](SDL_Event& event, uint32 type, uint32 scancode, uint16 modifiers)
    {
        event.type = type;
        std::memcpy(&event.key.keysym.scancode, &scancode, sizeof(scancode));
        event.key.keysym.mod = modifiers;
    };
    key(burst[0], SDL_KEYDOWN, shift, KMOD_LSHIFT);
    key(burst[1], SDL_KEYDOWN, letter, KMOD_LSHIFT);
    burst[2].type = SDL_TEXTINPUT;
    std::snprintf(burst[2].text.text, sizeof(burst[2].text.text), "A");
    key(burst[3], SDL_KEYUP, letter, KMOD_LSHIFT);
    key(burst[4], SDL_KEYUP, shift, KMOD_NONE);
    burst[5].type = SDL_TEXTINPUT;
    std::snprintf(burst[5].text.text, sizeof(burst[5].text.text), "a");
    // Queues the whole burst before the first event is handled. Deliver would not do here, as it
    // drains the queue after each event.
    for (SDL_Event& event : burst)
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    // What SDL reports once the whole burst has been read.
    SDL_SetModState(KMOD_CAPS);
    SDL_Event taken;
    while (SDL_PollEvent(&taken))
        translator.Handle(&framework, taken, witness);
    // The capital sees Shift down although SDL's own state no longer has it, so the state must
    // follow the events as they are handled. The second character comes after the release in the
    // queue and sees Shift up.
    EXPECT_EQ(witness.shiftDown, (std::vector<bool>{true, false}));
    EXPECT_EQ(witness.typed, (Calls{Call("Char", 'A', 0x200), Call("Char", 'a', 0)}));
    // The lock keys stay live.
    EXPECT_EQ(GetKeyState(kVKCapsLock), 1);
}

TEST_F(EventTranslator, WheelPacksTheAmountAboveTheFlags)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = -1;
    Deliver(event);
    SDL_SetModState(KMOD_RCTRL);
    event.wheel.y = 2;
    Deliver(event);
    // Far beyond 16 bits: held at the edge, still upward.
    event.wheel.y = 100000;
    Deliver(event);
    // One notch is 120, placed above the lower 16 bits that hold the flags. A notch down is -120 *
    // 65536, widened with its sign to 0xFFFFFFFFFF880000; two notches up with Control give
    // 0xF01000.
    EXPECT_EQ(Take(), (Calls{Call("Wheel", 0, 0, uint64(int64(-120) * 65536)),
                             Call("Wheel", 0, 0, 240 * 65536 + 0x1000),
                             Call("Wheel", 0, 0, 0x7FFF * 65536 + 0x1000)}));
}

TEST_F(EventTranslator, CommandWithTheLeftButtonIsTheRightButton)
{
    SDL_SetModState(KMOD_LGUI);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    // The button state holds 2 for the right button and 1 for the left one.
    EXPECT_EQ(QRT_GetMouseButtonState(), 2);
    // Command is let go before the button. The release must still be reported as the right button,
    // or the game would be left with that button held down.
    SDL_SetModState(KMOD_NONE);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 11, 21);
    EXPECT_EQ(QRT_GetMouseButtonState(), 0);
    // The middle button acts as the left one.
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 12, 22);
    EXPECT_EQ(QRT_GetMouseButtonState(), 1);
    EXPECT_EQ(Take(), (Calls{Call("LastPos", 10, 20), Call("RDown", 10, 20, 0x100), Call("LastPos", 11, 21),
                             Call("RUp", 11, 21, 0), Call("LastPos", 12, 22), Call("LDown", 12, 22, 0)}));
}

TEST_F(EventTranslator, APressOutsideTheDisplayIsDroppedButItsReleaseReported)
{
    display.scale = 2;
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 321, 5);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 321, 5);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3, 4);
    // 321 scaled by 2 is 642, just past the width of 640, so the press leaves no call at all, not
    // even a cursor position. The release is reported wherever it happens, which ends a drag that
    // began inside.
    EXPECT_EQ(Take(), (Calls{Call("LastPos", 642, 10), Call("RUp", 642, 10, 0), Call("LastPos", 6, 8),
                             Call("LDown", 6, 8, 0)}));
}

TEST_F(EventTranslator, MovesAreScaledAndShowThePointerOnlyOutsideTheDisplay)
{
    display.scale = 2;
    SDL_SetModState(KMOD_RSHIFT);
    Motion(100, 50);
    EXPECT_EQ(Take(), (Calls{Call("LastPos", 200, 100), Call("Move", 200, 100, 0x200)}));
    // Brings the hide count to 1, so that the move to x 800, outside the display, has something to
    // undo.
    HideCursor();
    Motion(400, 50);
    EXPECT_EQ(MacCursorHideCount(), 0);
    Motion(10, 10);
    // A second move inside must not hide again: the count stays at 1, and a single show is enough
    // to bring the pointer back.
    Motion(20, 10);
    EXPECT_EQ(MacCursorHideCount(), 1);
    // In full screen a point outside the display does not bring the pointer back.
    display.windowMode = false;
    Motion(400, 50);
    EXPECT_EQ(MacCursorHideCount(), 1);
    // Keeps the hidden pointer from carrying over into the next test.
    InitCursor();
}

TEST_F(EventTranslator, PointsFollowTheFrameWhenItMovesAfterTheFirstEvent)
{
    Motion(100, 50);
    // Row 50 now maps to 70 for the move and the press alike, which fails if the translator keeps
    // a mapping from the first event.
    display.offsetY = -20; // the window manager made the window 20 rows lower
    Motion(100, 50);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50);
    EXPECT_EQ(Take(), (Calls{Call("LastPos", 100, 50), Call("Move", 100, 50, 0), Call("LastPos", 100, 70),
                             Call("Move", 100, 70, 0), Call("LastPos", 100, 70), Call("LDown", 100, 70, 0)}));
}

TEST_F(EventTranslator, APlatformCursorKeepsThePointerVisible)
{
    gMacHardwardCursorSet = true;
    InitCursor();
    Motion(400, 50); // outside: shown
    Motion(10, 10);
    EXPECT_EQ(MacCursorHideCount(), 0) << "inside a window the pointer stays";
    display.windowMode = false;
    HideCursor();
    Motion(20, 10);
    EXPECT_EQ(MacCursorHideCount(), 0) << "in full screen it is shown";
    // The flag is global and has to be cleared for later tests. The next move then hides the
    // pointer again, which shows that the flag is looked at on each move.
    gMacHardwardCursorSet = false;
    Motion(30, 10);
    EXPECT_EQ(MacCursorHideCount(), 1);
    InitCursor();
}

TEST_F(EventTranslator, AnEventBeforeTheCanvasExistsIsConsumed)
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    // Goes through the free function instead of the fixture's translator. It returns 0 and drops
    // even the quit, so the framework keeps running.
    EXPECT_EQ(SDLHandleEvent(&framework, &event), 0);
    EXPECT_FALSE(framework.IsQuitting());
}

TEST_F(EventTranslator, WhileLockedMouseEventsDropAndKeysPass)
{
    MacGlobals::LockSystem();
    Motion(5, 0);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    Deliver(wheel);
    Key(SDL_KEYDOWN, SDL_SCANCODE_B, KMOD_NONE);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.text[0] = 'b';
    Deliver(text);
    // The move, the press and the wheel leave no trace, and the button state stays 0 as well, so
    // no button seems held after unlocking. Dropped events are not replayed later.
    EXPECT_EQ(Take(), (Calls{Call("KeyDown", 0x42, 0), Call("Char", 'b', 0)}));
    EXPECT_EQ(QRT_GetMouseButtonState(), 0);
    MacGlobals::UnlockSystem();
    Motion(5, 0);
    EXPECT_EQ(Take(), (Calls{Call("LastPos", 5, 0), Call("Move", 5, 0, 0)}));
}

TEST_F(EventTranslator, LosingTheFocusInFullScreenLocksAndDeactivates)
{
    display.windowMode = false;
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(MacGlobals::IsSystemLocked());
    // Adds a second lock on top of the one from losing the focus; regaining the focus has to clear
    // both.
    MacGlobals::LockSystem();
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FALSE(MacGlobals::IsSystemLocked());
    display.windowMode = true;
    // In window mode the target is still deactivated, but the system is not locked.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(MacGlobals::IsSystemLocked());
    EXPECT_EQ(Take(), (Calls{Call("Activate", 0), Call("Activate", 1), Call("Activate", 0)}));
}

TEST_F(EventTranslator, EdgeScrollingIsOffWhileThePointerIsOutOrTheGameInTheBackground)
{
    // The translator keeps a pointer to these hooks and outlives them, so no event may be
    // delivered once the test body has ended.
    cFakeShellHooks hooks;
    translator.SetShellHooks(&hooks);
    Window(SDL_WINDOWEVENT_LEAVE);
    EXPECT_FALSE(hooks.edgeScrolling);
    // Losing the focus while the pointer is out keeps the player's setting.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    // Saving the setting again on the focus loss would have stored the switched-off value and lost
    // the player's true.
    EXPECT_TRUE(hooks.edgeScrolling);
    // With the setting already off, coming back must restore the saved false and not simply switch
    // scrolling on.
    hooks.edgeScrolling = false;
    Window(SDL_WINDOWEVENT_LEAVE);
    Window(SDL_WINDOWEVENT_ENTER);
    EXPECT_FALSE(hooks.edgeScrolling);
}

TEST_F(EventTranslator, QuitGoesToTheGameWhenItTakesItElseToTheFramework)
{
    cFakeShellHooks hooks;
    hooks.takesQuit = true;
    translator.SetShellHooks(&hooks);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Deliver(quit);
    // The hooks are asked on every quit; the framework is told to quit only when they answer
    // false.
    EXPECT_EQ(hooks.quitRequests, 1);
    EXPECT_FALSE(framework.IsQuitting());
    hooks.takesQuit = false;
    Deliver(quit);
    EXPECT_EQ(hooks.quitRequests, 2);
    EXPECT_TRUE(framework.IsQuitting());
}
} // namespace
