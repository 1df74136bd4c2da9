/*
 * Drives a spinner by mouse, keys and repaints and checks its value, the values it reports, its
 * repeat delay, button sizes, caption and drawing. Time is a global count that the tests move by
 * hand: the fixture installs it as the stopwatches' tick source before the spinner is made and
 * takes it out afterwards. A held button repeats when the spinner paints, so the tests advance the
 * clock and paint in turn. Reports are read from the parent's message log, which is emptied at
 * each reading.
 */
#include "HBFrame/HBWin/Controls/cHBWinSpinner.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
constexpr uint64 kSpinnerTestID = 44;
uint64 gSpinnerNow = 1000;

uint64 SpinnerNow()
{
    return gSpinnerNow;
}

// A type-0 spinner with ID 44 at (10, 10, 30, 50) in the noting parent: the
// upper button is its top half. Stopwatches read a clock the test moves.
struct Spinner : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        gSpinnerNow = 1000;
        cJXTimer::SetTickSource(SpinnerNow);
        spinner = new cHBWinSpinner;
        spinner->SetID(uint32(kSpinnerTestID));
        spinner->SetArea(10, 10, 30, 50);
        ASSERT_TRUE(parent->ChildAdd(spinner->AsIHBWin()));
        ASSERT_TRUE(spinner->Init());
        parent->mMessages.clear();
    }
    void TearDown() override
    {
        // The tick source is process-wide, so leaving it set would freeze the stopwatches of tests
        // that run later.
        cJXTimer::SetTickSource(nullptr);
        ControlTestBed::TearDown();
    }

    void Mouse(uint32 type, int32 x, int32 y)
    {
        cHBMessage message = cHBMessage::Mouse(type, x, y, 0);
        spinner->AsIHBWin()->DoMessage(message);
    }
    // The values reported since the last call.
    std::vector<int64> Reported()
    {
        std::vector<int64> values;
        // Other messages are skipped here but cleared below as well. The cast turns a
        // sign-extended negative value back into itself.
        for (const cHBMessage& message : parent->mMessages)
            if (message.mType == cIHBWinSpinner::ValueChanged)
            {
                EXPECT_EQ(message.mData1, kSpinnerTestID);
                values.push_back(int64(message.mData2));
            }
        parent->mMessages.clear();
        return values;
    }
    // Paints every 10 ms until the clock reads `until`.
    void HoldUntil(uint64 until)
    {
        while (gSpinnerNow < until)
        {
            gSpinnerNow += 10;
            spinner->HBPaint();
        }
    }

    cHBWinSpinner* spinner = nullptr;
};

cJXAutoRefCount<cIHBBuffer> SpinnerImage(uint32 width, uint32 height)
{
    cJXAutoRefCount<cIHBBuffer> image(new cHBBuffer);
    image->Init(width, height, cHBBufferColorType{cHBBufferColorType::kColorType8888, 32});
    return image;
}
} // namespace

// 9 + 3 would be 12 and is cut to 10, which is reported; the second press changes nothing and
// stays silent. With the inverted range 5..1, asking for 3 gives 1, reported once.
TEST_F(Spinner, StepsStopAtTheEndsWithOneNotificationAndAnInvertedRangeGivesTheMaximum)
{
    spinner->SetMinMax(0, 10);
    spinner->SetStepSize(3);
    spinner->SetValue(9);
    Reported();
    Mouse(cHBMessage::MouseDownL, 5, 5);
    Mouse(cHBMessage::MouseUpL, 5, 5);
    EXPECT_EQ(spinner->GetValue(), 10);
    Mouse(cHBMessage::MouseDownL, 5, 5);
    Mouse(cHBMessage::MouseUpL, 5, 5);
    EXPECT_EQ(Reported(), (std::vector<int64>{10})) << "nothing once the end is reached";
    Mouse(cHBMessage::MouseDownL, 5, 30);
    EXPECT_EQ(spinner->GetValue(), 7) << "the lower button";

    spinner->SetMinMax(5, 1);
    spinner->SetValue(3);
    EXPECT_EQ(spinner->GetValue(), 1);
    EXPECT_EQ(Reported(), (std::vector<int64>{7, 1}));
}

// Both steps would leave the int range: kMax - 1 + kMax is near 2^32 and kMin + 1 - kMax near
// -2^32. An int sum would overflow before it could be held at the limit.
TEST_F(Spinner, StepsNearTheIntegerLimitsDoNotOverflow)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    spinner->SetMinMax(kMin, kMax);
    spinner->SetStepSize(kMax);
    spinner->SetValue(kMax - 1);
    cHBMessage up{cHBMessage::KeyDown, 0x26, 0, 0};
    spinner->AsIHBWin()->DoMessage(up);
    EXPECT_EQ(spinner->GetValue(), kMax);
    spinner->SetValue(kMin + 1);
    cHBMessage down{cHBMessage::KeyDown, 0x28, 0, 0};
    spinner->AsIHBWin()->DoMessage(down);
    EXPECT_EQ(spinner->GetValue(), kMin);
    EXPECT_EQ(Reported().back(), int64(kMin)) << "sign-extended";
}

TEST_F(Spinner, HoldingAButtonRepeatsSoonerEachTimeAndSlidingOffStopsIt)
{
    spinner->SetMinMax(0, 100);
    Mouse(cHBMessage::MouseDownL, 5, 5);
    EXPECT_EQ(spinner->GetValue(), 1) << "the first step at once";
    // Pressed at 1000, the button repeats just past 1400 and again some 350 ms later, near 1770.
    // The next delay of 300 ends past 2000, so the value is 3. Each repeat takes 50 ms off the
    // delay.
    HoldUntil(2000);
    EXPECT_EQ(spinner->GetValue(), 3) << "after 400 ms and 350 more";
    EXPECT_EQ(spinner->GetRepeatDelay(), 300);
    HoldUntil(4000);
    EXPECT_EQ(spinner->GetRepeatDelay(), 50) << "down to every 50 ms";

    const int held = spinner->GetValue();
    // x 50 is outside the 20-pixel width. The button is still held, but leaving it puts the delay
    // back to 400, so coming back starts slowly again.
    Mouse(cHBMessage::MouseMove, 50, 5);
    HoldUntil(5000);
    EXPECT_EQ(spinner->GetValue(), held) << "off the button";
    EXPECT_EQ(spinner->GetRepeatDelay(), 400);
    Mouse(cHBMessage::MouseMove, 5, 5);
    HoldUntil(5400);
    EXPECT_EQ(spinner->GetValue(), held) << "back on: 400 ms first";
    HoldUntil(5420);
    EXPECT_EQ(spinner->GetValue(), held + 1);

    Mouse(cHBMessage::MouseUpL, 5, 5);
    HoldUntil(6000);
    EXPECT_EQ(spinner->GetValue(), held + 1) << "released";
}

// The image is cut into four columns and two rows: 48 / 4 = 12 and 16 / 2 = 8, or 6 x 4 from the
// 24 x 8 area. Without an image a button is half the spinner's height, 60 / 2 = 30.
TEST_F(Spinner, ButtonsAreSizedFromTheImageCellsOrTheHeight)
{
    spinner->SetImage(SpinnerImage(48, 16), nullptr);
    EXPECT_EQ(spinner->GetButtonSize(), (cJXPoint{12, 8}));
    cJXRect area{0, 0, 24, 8};
    spinner->SetImage(SpinnerImage(48, 16), &area);
    EXPECT_TRUE(spinner->GetSpinnerFlag(cIHBWinSpinner::SpinnerImageArea));
    EXPECT_EQ(spinner->GetButtonSize(), (cJXPoint{6, 4}));

    spinner->SetButtonImage(nullptr);
    ASSERT_TRUE(spinner->SetSpinnerType(cIHBWinSpinner::SpinnerTextLeft));
    spinner->SetArea(0, 0, 80, 60);
    EXPECT_EQ(spinner->GetButtonSize(), (cJXPoint{16, 30}));
    EXPECT_FALSE(spinner->SetSpinnerType(cIHBWinSpinner::tSpinnerType(3)));
}

TEST_F(Spinner, TheCaptionShowsTheValueAndTheFormatFlagsExcludeEachOther)
{
    spinner->SetMinMax(0, 5000);
    spinner->SetSpinnerFlag(cIHBWinSpinner::SpinnerNumberFormat, true);
    spinner->SetSpinnerFlag(cIHBWinSpinner::SpinnerMoneyFormat, true);
    EXPECT_FALSE(spinner->GetSpinnerFlag(cIHBWinSpinner::SpinnerNumberFormat));
    EXPECT_TRUE(spinner->GetSpinnerFlag(cIHBWinSpinner::SpinnerMoneyFormat));
    spinner->SetValue(1234);
    cIHBString& caption = spinner->AsIHBWin()->GetCaption();
    EXPECT_STREQ(caption.ToChar(), "1234") << "plain without a language utility";
}

TEST_F(Spinner, HomeAndEndJumpAndOtherKeysGoToTheNotificationTarget)
{
    spinner->SetMinMax(-3, 8);
    for (auto [key, value] : {std::pair<uint32, int>{0x23, 8}, {0x24, -3}})
    {
        cHBMessage message{cHBMessage::KeyDown, key, 0, 0};
        spinner->AsIHBWin()->DoMessage(message);
        EXPECT_EQ(spinner->GetValue(), value);
    }
    // The jumps above reported their values to the parent, so the log is emptied before the
    // forwarded keys are counted.
    parent->mMessages.clear();
    for (uint32 key : {0x25u, 0x27u})
    {
        cHBMessage message{cHBMessage::KeyDown, key, 0, 0};
        spinner->AsIHBWin()->DoMessage(message);
    }
    ASSERT_EQ(parent->mMessages.size(), 2u);
    EXPECT_EQ(parent->mMessages[0], (cHBMessage{cHBMessage::KeyDown, 0x25, 0, 0}));
    EXPECT_EQ(parent->mMessages[1], (cHBMessage{cHBMessage::KeyDown, 0x27, 0, 0}));
}

TEST_F(Spinner, ImageLessButtonsAreDrawnRaisedAndSunkenWhilePressed)
{
    graphics->DrawThroughContext();
    main->SetBufferToDrawToRecursive();
    main->Plot();
    EXPECT_EQ(graphics->ScreenRGB(120, 120), 0xC0C0C0u) << "the upper face";
    Mouse(cHBMessage::MouseDownL, 5, 5);
    main->Plot();
    // Both points lie on the left edge of a button: the upper one spans screen y 110 to 129, the
    // lower one 130 to 149. Equal colours would mean that the press isn't drawn.
    EXPECT_NE(graphics->ScreenRGB(110, 110), graphics->ScreenRGB(110, 140)) << "one sunken, one raised";
    Mouse(cHBMessage::MouseUpL, 5, 5);
}
