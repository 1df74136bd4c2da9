/*
 * Feeds window events by direct call into a cHBCanvasW32 and compares the text lines that a
 * recorder collects from the resulting messages. CanvasInput needs no window or driver: Seen runs
 * one input and returns its lines, while the canvas keeps its state between calls of the same
 * test. CanvasLifeCycle puts a graphic system with a fake driver behind the canvas, because
 * opening, closing and driver changes are judged by the order of canvas messages and by the modes
 * the driver was given. The message test works on message objects alone.
 */
#include "HBFrame/Graphic/KorGL/tests/GraphicsTest.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "Platform/Tools/MouseButtonState.h"

#include <functional>

namespace
{
using tLines = std::vector<std::string>;

// These bits come back as the flags of the recorded lines: Shift as 1, Control as 2, Option as 4,
// so all three together read 7.
constexpr uint32 kShift = cHBCanvasW32::kModifierShift;
constexpr uint32 kControl = cHBCanvasW32::kModifierControl;
constexpr uint32 kOption = cHBCanvasW32::kModifierOption;

// A wheel word: the amount in its upper 16 bits, modifiers below.
uint64 Wheel(int notches, uint32 modifiers = 0)
{
    // The cast to uint16 keeps a negative amount from spreading its sign over the upper half of
    // the word: -3 notches are -360, which is 0xFE98 and lands as 0xFE980000.
    return uint64(uint16(int16(notches * 120))) << 16 | modifiers;
}

// A filter that exists to be counted. An implementation inherited from one base does not fill in
// the virtuals of another, so the forwards tie the interface's calls to the count in cJXUnknown
// that the test reads.
class cFilter : public cIHBWinProcFilterW32, public cJXUnknown
{
public:
    bool QueryInterface(uint32 iid, void** out) override { return cJXUnknown::QueryInterface(iid, out); }
    uint32 AddRef() override { return cJXUnknown::AddRef(); }
    uint32 Release() override { return cJXUnknown::Release(); }
};

// A canvas on an 800 x 600 area, taking input without a window.
class CanvasInput : public GraphicsTest
{
protected:
    // Positions are clamped to this area, so x ends at 799 and y at 599 in the expected lines.
    CanvasInput() { mInput->SetArea(0, 0, 800, 600); }

    tLines Seen(const std::function<void(cHBCanvasW32&)>& input)
    {
        // Bound by reference because the lines are added during the input; a copy taken here would
        // miss them.
        auto& recorder = Record();
        input(*mInput);
        return recorder.mSeen;
    }

    cJXAutoRefCount<cHBCanvasW32> mInput{new cHBCanvasW32};
};

// The flags keep just the three modifier bits, so the extra 0x100 in the last button case
// vanishes. A notch of 120 units is reported as 100: -3 notches arrive as -300 and 2 as 200, while
// 12 notches come out as 100 rather than 1200.
TEST_F(CanvasInput, MouseEventsArriveClampedToTheCanvasWithTheirFlags)
{
    struct Case
    {
        // Each lambda has a type of its own; std::function gives them a common one, so they fit
        // into one array.
        std::function<void(cHBCanvasW32&)> input;
        std::string seen;
    };
    const Case cases[] = {
        {[](auto& c) { c.OnMouseMove(nullptr, -5, 10000, 0); }, "mouse 13 0,599 flags 0 wheel 0"},
        {[](auto& c) { c.OnMouseMove(nullptr, 800, -1, 0); }, "mouse 13 799,0 flags 0 wheel 0"},
        {[](auto& c) { c.OnLButtonDown(nullptr, 0, 5, 6, kShift); }, "mouse 7 5,6 flags 1 wheel 0"},
        {[](auto& c) { c.OnRButtonDown(nullptr, 0, 5, 6, kControl); }, "mouse 8 5,6 flags 2 wheel 0"},
        {[](auto& c) { c.OnLButtonUp(nullptr, 5, 6, kOption); }, "mouse 10 5,6 flags 4 wheel 0"},
        {[](auto& c) { c.OnRButtonUp(nullptr, 5, 6, kShift | kControl | kOption | 0x100); },
         "mouse 11 5,6 flags 7 wheel 0"},
        {[](auto& c) { c.OnMouseWheel(nullptr, 1, 2, Wheel(1)); }, "mouse 14 1,2 flags 0 wheel 100"},
        {[](auto& c) { c.OnMouseWheel(nullptr, 1, 2, Wheel(-3, kShift)); },
         "mouse 14 1,2 flags 1 wheel -300"},
        {[](auto& c) { c.OnMouseWheel(nullptr, 1, 2, Wheel(12)); }, "mouse 14 1,2 flags 0 wheel 100"},
        {[](auto& c) { c.OnMouseWheel(nullptr, 1, 2, Wheel(2)); }, "mouse 14 1,2 flags 0 wheel 200"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Seen(c.input), tLines{c.seen});
}

TEST_F(CanvasInput, MovesCarryTheButtonsTheEventTranslatorSawHeld)
{
    // The held buttons are set outside the canvas and are not among the arguments of the call. The
    // move still reports them, as flags 30, while the button-up leaves them out.
    QRT_SetMouseButtonState(3);
    EXPECT_EQ(Seen([](auto& c) { c.OnMouseMove(nullptr, 1, 1, 0); }),
              tLines{"mouse 13 1,1 flags 30 wheel 0"});
    EXPECT_EQ(Seen([](auto& c) { c.OnLButtonUp(nullptr, 1, 1, 0); }), tLines{"mouse 10 1,1 flags 0 wheel 0"});
}

// Key-down turns keypad codes into those of the main keyboard, for example 0x67 (keypad 7) into
// 0x37 (the digit 7), while key-up passes 0x67 through. Code 229, which Windows sends for keys
// taken by an input method, gives no message either way.
TEST_F(CanvasInput, KeysArriveMappedOnKeyDownAndAsTheyAreOnKeyUp)
{
    struct Case
    {
        std::function<void(cHBCanvasW32&)> input;
        // A list, since one key press can give two messages, one or none.
        tLines seen;
    };
    // Enter, Backspace, Tab and Delete send a type 4 message, the type OnChar also produces, ahead
    // of their type 5 one. Control suppresses it for Enter; Shift does not for Backspace.
    const Case cases[] = {
        {[](auto& c) { c.OnKeyDown(nullptr, 0x67, 1, 0); }, {"key 5 37 flags 0"}},
        {[](auto& c) { c.OnKeyUp(nullptr, 0x67, 1, 0); }, {"key 6 67 flags 0"}},
        {[](auto& c) { c.OnKeyDown(nullptr, 0x6D, 1, 0); }, {"key 5 BD flags 0"}},
        {[](auto& c) { c.OnKeyDown(nullptr, 0x6E, 1, 0); }, {"key 5 BE flags 0"}},
        {[](auto& c) { c.OnKeyDown(nullptr, 0x6F, 1, kShift); }, {"key 5 BF flags 1"}},
        {[](auto& c) { c.OnKeyDown(nullptr, 0x0D, 1, 0); }, {"key 4 D flags 0", "key 5 D flags 0"}},
        {[](auto& c) { c.OnKeyDown(nullptr, 0x0D, 1, kControl); }, {"key 5 D flags 2"}},
        {[](auto& c) { c.OnKeyDown(nullptr, 0x08, 1, kShift); }, {"key 4 8 flags 1", "key 5 8 flags 1"}},
        {[](auto& c) { c.OnKeyDown(nullptr, 0x09, 1, 0); }, {"key 4 9 flags 0", "key 5 9 flags 0"}},
        {[](auto& c) { c.OnKeyDown(nullptr, 0x2E, 1, 0); }, {"key 4 2E flags 0", "key 5 2E flags 0"}},
        {[](auto& c) { c.OnKeyDown(nullptr, 0x41, 1, 0); }, {"key 5 41 flags 0"}},
        {[](auto& c) { c.OnKeyDown(nullptr, 229, 1, 0); }, {}},
        {[](auto& c) { c.OnKeyUp(nullptr, 229, 1, 0); }, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Seen(c.input), c.seen);
}

TEST_F(CanvasInput, EachConvertedByteOfACharacterArrivesSignExtended)
{
    EXPECT_EQ(Seen([](auto& c) { c.OnChar(nullptr, 'A', 1, 0); }), tLines{"key 4 41 flags 0"});
    // Text arrives as UTF-8, byte by byte; each byte goes on as it is.
    EXPECT_EQ(Seen(
                  [](auto& c)
                  {
                      // C3 A9 is the UTF-8 form of one accented letter. As signed chars the bytes
                      // are -61 and -87, which widen to FFFFFFC3 and FFFFFFA9; 'A' is positive and
                      // stays 41.
                      c.OnChar(nullptr, char(0xC3), 1, kShift);
                      c.OnChar(nullptr, char(0xA9), 1, kShift);
                  }),
              (tLines{"key 4 FFFFFFC3 flags 1", "key 4 FFFFFFA9 flags 1"}));
    // The ignored key-down leaves nothing behind that would hold back the next character.
    EXPECT_EQ(Seen([](auto& c) { c.OnKeyDown(nullptr, 229, 1, 0); }), tLines{});
    EXPECT_EQ(Seen([](auto& c) { c.OnChar(nullptr, 'b', 1, 0); }), tLines{"key 4 62 flags 0"});
}

TEST_F(CanvasInput, ActivationAndPaintAreCanvasMessages)
{
    // The second argument decides between the two messages: nonzero gives 2, zero gives 3.
    EXPECT_EQ(Seen([](auto& c) { c.OnActivate(nullptr, 1, nullptr, 0); }), tLines{"canvas 2"});
    EXPECT_EQ(Seen([](auto& c) { c.OnActivate(nullptr, 0, nullptr, 0); }), tLines{"canvas 3"});
    EXPECT_EQ(Seen([](auto& c) { c.OnPaint(nullptr, nullptr); }), tLines{"canvas 4"});
    EXPECT_EQ(Seen([](auto& c) { c.Paint(); }), tLines{"canvas 4"});
}

TEST_F(CanvasInput, DisabledInputIsDroppedUntilEveryDisablingIsUndone)
{
    // Disabling is counted, so two calls need two enabling ones; after the single one below the
    // mouse is still off. Mouse and keys are counted apart.
    mInput->SetInputGenerationEnabled(cHBCanvasW32::kInputMouse, false);
    mInput->SetInputGenerationEnabled(cHBCanvasW32::kInputMouse, false);
    mInput->SetInputGenerationEnabled(cHBCanvasW32::kInputMouse, true);
    EXPECT_FALSE(mInput->GetInputGenerationEnabled(cHBCanvasW32::kInputMouse));
    EXPECT_TRUE(mInput->GetInputGenerationEnabled(cHBCanvasW32::kInputKeys));

    // Moves sent by others, as scripts do, still place the cursor.
    cJXAutoRefCount<cHBMouseMessage> move(new cHBMouseMessage);
    // This message goes through the server and not through OnMouseMove, so the disabled mouse
    // input does not stop it. The move to 1,1 in the same run is dropped, which leaves one
    // recorded line.
    move->Initialize(cIHBMouseMessage::kMove, {7, 8}, 0, 0);
    const tLines seen = Seen(
        [&](auto& c)
        {
            c.OnMouseMove(nullptr, 1, 1, 0);
            mServer->MessageSend(move);
        });
    EXPECT_EQ(seen, tLines{"mouse 13 7,8 flags 0 wheel 0"});
    EXPECT_EQ(mInput->LastCursorPositionX(), 7);
    EXPECT_EQ(mInput->LastCursorPositionY(), 8);

    // The first call undoes the remaining disabling and the second is one too many; the mouse
    // simply stays enabled.
    mInput->SetInputGenerationEnabled(cHBCanvasW32::kInputMouse, true);
    mInput->SetInputGenerationEnabled(cHBCanvasW32::kInputMouse, true);
    move->Initialize(cIHBMouseMessage::kMove, {9, 9}, 0, 0);
    mServer->MessageSend(move);
    // With mouse input enabled again, a move sent by others no longer places the cursor, so 7
    // stands although the message said 9.
    EXPECT_EQ(mInput->LastCursorPositionX(), 7);
    EXPECT_EQ(Seen([](auto& c) { c.OnMouseMove(nullptr, 1, 1, 0); }).size(), 1u);

    // Characters count as key input too, so this one switch silences all three handlers.
    mInput->SetInputGenerationEnabled(cHBCanvasW32::kInputKeys, false);
    EXPECT_EQ(Seen(
                  [](auto& c)
                  {
                      c.OnKeyDown(nullptr, 0x41, 1, 0);
                      c.OnKeyUp(nullptr, 0x41, 1, 0);
                      c.OnChar(nullptr, 'a', 1, 0);
                  }),
              tLines{});
    EXPECT_FALSE(mInput->GetInputGenerationEnabled(cHBCanvasW32::kInputKeys));
    EXPECT_FALSE(mInput->GetInputGenerationEnabled(3));
}

TEST_F(CanvasInput, PostSystemMessageRefusesAnythingButThreeUnsigned64BitValues)
{
    const unsigned long words[] = {0x0400, 1, 2};
    cJXVariant scalar(uint32(5));
    cJXVariant thirtyTwo;
    const uint32 narrow[] = {1, 2, 3};
    thirtyTwo.RefUint32(narrow, 3);
    cJXVariant sixtyFour;
    const uint64 wide[] = {1, 2, 3};
    sixtyFour.RefUint64(wide, 3);
    // Three words exist but two are referenced, so the count is what fails here. The variant
    // filled by RefUint64 has three values of 64 bits and is refused as well, so width and count
    // alone do not decide.
    cJXVariant tooShort;
    tooShort.RefUintPtr(words, 2);
    // The casts give the braced list a single element type, without which the loop could not
    // deduce one.
    for (cIHBVariant* message : {static_cast<cIHBVariant*>(nullptr), static_cast<cIHBVariant*>(&scalar),
                                 static_cast<cIHBVariant*>(&thirtyTwo), static_cast<cIHBVariant*>(&sixtyFour),
                                 static_cast<cIHBVariant*>(&tooShort)})
        EXPECT_FALSE(mInput->PostSystemMessage(message));
}

TEST_F(CanvasInput, WinProcFiltersAreKeptOnceEach)
{
    cJXAutoRefCount<cFilter> filter(new cFilter);
    // Neither a null filter nor the removal of one that was not added succeeds.
    EXPECT_FALSE(mInput->AddWinProcFilter(nullptr, true));
    EXPECT_FALSE(mInput->AddWinProcFilter(filter, false));
    EXPECT_TRUE(mInput->AddWinProcFilter(filter, true));
    EXPECT_FALSE(mInput->AddWinProcFilter(filter, true));
    // One reference is the test's own and one the canvas's. The refused second add took none, and
    // the removal below gives the canvas's back.
    EXPECT_EQ(filter->RefCount(), 2u);
    EXPECT_TRUE(mInput->AddWinProcFilter(filter, false));
    EXPECT_EQ(filter->RefCount(), 1u);
}

TEST(CanvasMessages, CreateMakesAFreshMessageAndTypesDecideComparisons)
{
    cJXAutoRefCount<cHBMouseMessage> prototype(new cHBMouseMessage);
    prototype->Initialize(cIHBMouseMessage::kMove, {5, 5}, 1, 0);
    cJXAutoRefCount<cIHBMouseMessage> made;
    ASSERT_TRUE(prototype->Create(cIHBMouseMessage::kIID, made.AsPPVoidParam()));
    // Create takes the class from the prototype, not its contents: the new message has neither the
    // move type nor the position 5,5.
    EXPECT_EQ(made->EventType(), cIHBMouseMessage::kNone);
    EXPECT_EQ(made->Position(), (cJXPoint{0, 0}));
    cJXAutoRefCount<cIHBKeyMessage> wrong;
    EXPECT_FALSE(prototype->Create(cIHBKeyMessage::kIID, wrong.AsPPVoidParam()));

    // Position does not matter, only the type.
    EXPECT_TRUE(*made == *prototype);
    cJXAutoRefCount<cHBCanvasMessage> canvas(new cHBCanvasMessage);
    EXPECT_TRUE(*canvas < *prototype);
    EXPECT_FALSE(*prototype < *canvas);
    // With type 1 the mouse message sorts below the canvas message, while the move sorts above it,
    // so the order follows the type number and not the class.
    made->SetType(1);
    EXPECT_EQ(made->GetType(), 1u);
    EXPECT_FALSE(*made == *prototype);
    EXPECT_TRUE(*made < *canvas);
}

class CanvasLifeCycle : public GraphicsTest
{
protected:
    cJXAutoRefCount<cHBGraphicSystem> mGraphicSystem{new cHBGraphicSystem};
};

TEST_F(CanvasLifeCycle, ShutdownClosesTheWindowAndLaterInputDoesNothing)
{
    ASSERT_TRUE(StartGraphics(mGraphicSystem));
    cFakeGDriver* driver = CurrentDriver(*mGraphicSystem);
    // Recording begins after the start, so the messages of opening the window are not in the list.
    auto& seen = Record();
    ASSERT_TRUE(mCanvas->Shutdown());
    EXPECT_EQ(seen.mSeen, (tLines{"canvas 1", "canvas 9"}));
    // Closing the window reaches the driver as a change to mode -1.
    EXPECT_EQ(driver->mVideoModes.back(), -1);
    EXPECT_FALSE(mCanvas->IsInitialized());

    seen.mSeen.clear();
    // The first four of these calls give messages on a working canvas, as the CanvasInput tests
    // show; after the shutdown they must be harmless and silent.
    mCanvas->OnMouseMove(nullptr, 1, 1, 0);
    mCanvas->OnKeyDown(nullptr, 0x0D, 1, 0);
    mCanvas->OnChar(nullptr, 'a', 1, 0);
    mCanvas->OnActivate(nullptr, 1, nullptr, 0);
    mCanvas->ForceFullSystemRedraw();
    mCanvas->SetInputGenerationEnabled(cHBCanvasW32::kInputMouse, false);
    EXPECT_TRUE(seen.mSeen.empty());
}

TEST_F(CanvasLifeCycle, AWindowTheDriverCannotOpenShutsTheCanvasDown)
{
    // The steps of the start are done by hand because the error has to be set in between: after
    // Start, when there is a current driver, and before Init, which tries to open the window.
    mCanvas = new cHBCanvasW32;
    mFramework->AddSystemService(mCanvas);
    ASSERT_TRUE(mFramework.Start(mGraphicSystem));
    CurrentDriver(*mGraphicSystem)->mModeError = cIHBGDriver::kErrorModeSetup;
    auto& seen = Record();
    EXPECT_FALSE(mCanvas->Init());
    // The failed opening sends the same two messages as a regular shutdown.
    EXPECT_EQ(seen.mSeen, (tLines{"canvas 1", "canvas 9"}));
    EXPECT_FALSE(mCanvas->IsInitialized());
}

TEST_F(CanvasLifeCycle, ChangingTheDriverClosesAndReopensTheWindow)
{
    ASSERT_TRUE(StartGraphics(mGraphicSystem));
    cJXAutoRefCount<cFakeGDriver> other(new cFakeGDriver(kFakeDriverID));
    auto& seen = Record();
    mGraphicSystem->SetGDriver(other);
    // The absence of message 1, seen in both shutdown tests, shows that the canvas itself keeps
    // running while its window is closed and reopened.
    EXPECT_EQ(seen.mSeen, (tLines{"canvas 6", "canvas 9", "canvas 8", "canvas 7"}));
    EXPECT_EQ(other->mVideoModes, std::vector<int32>{7});
    EXPECT_TRUE(mCanvas->IsInitialized());
}
} // namespace
