/*
 * Checks the value arithmetic, notices, hit tests and drawing of a slider and a scroll bar that
 * sit in one parent window. The fixture builds both before each test and empties the parent's
 * message log, so a test sees only the notices it causes. Tests drive the controls by setter calls
 * or by mouse messages in the control's own coordinates, then read back values, notices or screen
 * pixels. Both controls carry the same ID, so a test that reads notices works on one of them at a
 * time.
 */
#include "HBFrame/HBWin/Controls/cHBWinScrollbar.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/HBWin/tests/ImageStrip.h"
#include "HBFrame/HBWin/tests/ManualClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr uint64 kSliderTestID = 77;
constexpr uint64 kValueNotice = cIHBWinSlider::SliderNotifyValue;
constexpr uint64 kReleasedNotice = cIHBWinSlider::SliderNotifyReleased;

// Sets the slider again from inside its value notice and keeps the answer.
class cReenteringWin : public cHBWin
{
public:
    // Only a command message triggers the nested SetValue, and a null mpSlider turns it off. 7
    // differs from the values the test sets, so a refusal can't be mistaken for the false that an
    // unchanged value gives.
    bool DoMessage(cHBMessage& message) override
    {
        if (message.mType == cHBMessage::Command && mpSlider)
            mAnswers.push_back(mpSlider->SetValue(7));
        return true;
    }
    cIHBWinSlider* mpSlider = nullptr;
    std::vector<bool> mAnswers;

protected:
    ~cReenteringWin() override = default;
};

// A slider (0..10) and a vertical scroll bar (0..200) with ID 77 in the
// noting parent, both initialised.
struct SliderBed : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        slider = new cHBWinSlider;
        slider->SetID(uint32(kSliderTestID));
        slider->SetDirection(cIHBWinSlider::Horizontal);
        slider->SetArea(10, 10, 110, 20);
        slider->SetMaximumValue(10);
        slider->SetNotificationTarget(parent);
        ASSERT_TRUE(parent->ChildAdd(slider->AsIHBWin()));
        ASSERT_TRUE(slider->Init());

        bar = new cHBWinScrollbar;
        bar->SetID(uint32(kSliderTestID));
        bar->SetArea(150, 0, 166, 100);
        bar->SetMaximumValue(200);
        bar->SetNotificationTarget(parent);
        ASSERT_TRUE(parent->ChildAdd(bar->AsIHBWin()));
        ASSERT_TRUE(bar->Init());
        parent->mMessages.clear();
    }

    template <class Window> void Mouse(Window* window, uint32 type, int32 x, int32 y)
    {
        cHBMessage message = cHBMessage::Mouse(type, x, y, 0);
        window->AsIHBWin()->DoMessage(message);
    }
    // Takes the commands logged since the last call and clears the log, so each call answers for
    // the steps just before it.
    std::vector<std::vector<uint64>> Notices()
    {
        auto notices = parent->Commands();
        parent->mMessages.clear();
        return notices;
    }

    cHBWinSlider* slider = nullptr;
    cHBWinScrollbar* bar = nullptr;
};
} // namespace

TEST_F(SliderBed, TheValueRoundsTheFractionOfTheRange)
{
    ASSERT_TRUE(slider->SetPercentage(0.25f));
    EXPECT_EQ(slider->GetValue(), 3) << "2.5 + 0.5 truncates to 3";
    EXPECT_EQ(Notices(), (std::vector<std::vector<uint64>>{{kValueNotice, kSliderTestID, 0}}));

    EXPECT_FALSE(slider->SetValue(3)) << "the current value";
    EXPECT_TRUE(Notices().empty());
    EXPECT_TRUE(slider->SetValue(50));
    EXPECT_EQ(slider->GetPercentage(), 1.0f) << "clamped to the maximum";

    slider->SetMaximumValue(20);
    EXPECT_EQ(slider->GetValue(), 20) << "the fraction stays, so the value follows the range";
}

TEST_F(SliderBed, AChangeRequestedWhileOneIsNotifiedIsRefused)
{
    cJXAutoRefCount<cReenteringWin> target(new cReenteringWin);
    target->mpSlider = slider;
    slider->SetNotificationTarget(target);
    EXPECT_TRUE(slider->SetValue(5));
    // 0.1 x 10 + 0.5 = 1.5 truncates to 1. This second change is accepted, which shows that the
    // refusal ends with the notice that caused it.
    EXPECT_TRUE(slider->SetPercentage(0.1f));
    EXPECT_EQ(target->mAnswers, (std::vector<bool>{false, false}));
    EXPECT_EQ(slider->GetValue(), 1);
    // The test's reference to the target ends with this scope while the slider lives on in the
    // bed, so the slider is detached from it first.
    slider->SetNotificationTarget(nullptr);
}

TEST_F(SliderBed, EmptyRangesAndTracksAnswerZero)
{
    slider->SetMaximumValue(0);
    slider->SetValue(4);
    EXPECT_EQ(slider->GetValue(), 0) << "nothing else fits in 0..0";
    EXPECT_EQ(slider->GetPercentage(), 0.0f);
    EXPECT_EQ(slider->GetThumbPosition(), 0);

    slider->SetMaximumValue(10);
    slider->SetArea(10, 10, 20, 20);
    float fraction = -1.0f;
    EXPECT_TRUE(slider->ConvertCursorPositionToPercentage(fraction, 7, 5));
    EXPECT_EQ(fraction, 0.0f) << "a thumb as wide as the slider leaves no track";

    // Going to 0.5 first gives the zero below a meaning: NaN ends as 0 and doesn't leave the
    // earlier fraction in place.
    slider->SetPercentage(0.5f);
    slider->SetPercentage(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(slider->GetPercentage(), 0.0f);
    EXPECT_EQ(slider->GetValue(), 0);
}

// The cursor holds the thumb's middle: x 50 puts its left edge at 45, and 45 / 90 = 0.5 gives 5. x
// 95 gives 90 / 90, the maximum, and x -40 is cut to the start. The release moves the thumb once
// more before it reports, hence three value notices and then the released one.
TEST_F(SliderBed, DraggingTheThumbFollowsTheCursorAndReportsTheRelease)
{
    // The 10-pixel thumb runs from 0 to 90.
    Mouse(slider, cHBMessage::MouseDownL, 50, 5);
    EXPECT_EQ(slider->GetValue(), 5);
    Mouse(slider, cHBMessage::MouseMove, 95, 5);
    EXPECT_EQ(slider->GetValue(), 10);
    Mouse(slider, cHBMessage::MouseUpL, -40, 5);
    EXPECT_EQ(slider->GetValue(), 0);
    EXPECT_EQ(Notices(), (std::vector<std::vector<uint64>>{{kValueNotice, kSliderTestID, 0},
                                                           {kValueNotice, kSliderTestID, 0},
                                                           {kValueNotice, kSliderTestID, 0},
                                                           {kReleasedNotice, kSliderTestID, 0}}));
    Mouse(slider, cHBMessage::MouseMove, 50, 5);
    EXPECT_EQ(slider->GetValue(), 0) << "moves after the release do nothing";
}

// The fraction is counted upward from the bottom: with 100 - 10 = 90 pixels of travel, value 0
// puts the thumb's top at 90 and value 10 puts it at 0. The rectangle is relative to the slider,
// not to its parent.
TEST_F(SliderBed, AVerticalSliderHasItsMinimumAtTheBottom)
{
    slider->SetDirection(cIHBWinSlider::Vertical);
    slider->SetArea(10, 10, 20, 110);
    slider->SetValue(0);
    EXPECT_EQ(slider->GetThumbRect(), (cJXRect{0, 90, 10, 100}));
    slider->SetValue(10);
    EXPECT_EQ(slider->GetThumbRect(), (cJXRect{0, 0, 10, 10}));
}

// Each colour byte of the thumb is 0xFF minus the track's: 0x20, 0x30, 0x40 become 0xDF, 0xCF,
// 0xBF. At the maximum the thumb covers screen x 200 to 209.
TEST_F(SliderBed, TheFlatSliderDrawsItsThumbInTheInverseColour)
{
    slider->SetFillColorRGB(0xFF203040);
    slider->SetValue(10);
    main->Plot();
    // The slider's screen place: parent (100, 100) plus (10, 10).
    EXPECT_EQ(graphics->ScreenRGB(112, 112), 0x203040u) << "the track";
    EXPECT_EQ(graphics->ScreenRGB(205, 112), 0xDFCFBFu) << "the thumb at the right end";
}

TEST_F(SliderBed, TheScrollBarStepsByLinesAndPagesOfTheRange)
{
    EXPECT_EQ(bar->GetLineSize(), 6);
    EXPECT_EQ(bar->GetPageSize(), 6) << "201 / 32";
    bar->MoveLineNext();
    bar->MovePageNext();
    EXPECT_EQ(bar->GetValue(), 12);
    bar->MoveLinePrevious();
    EXPECT_EQ(bar->GetValue(), 6);

    EXPECT_FALSE(bar->SetLineSize(0));
    ASSERT_TRUE(bar->SetLineSize(50));
    // The result equals 2 x 200 / 3 = 133, so a line's place is a share of the whole range and not
    // 2 x 50 = 100.
    EXPECT_EQ(bar->GetValueOfGivenLine(2), 133);
    bar->SetValue(100);
    EXPECT_EQ(bar->GetCurrentLine(), 1);

    bar->SetMinMax(5, 5);
    bar->SetLineAndPageCount(0, 0);
    unsigned lines = 9;
    unsigned pages = 9;
    bar->GetLineAndPageCount(lines, pages);
    EXPECT_EQ(lines, 0u) << "an empty range has no lines";
    EXPECT_EQ(pages, 1u);
    bar->MoveLineNext();
    EXPECT_EQ(bar->GetValue(), 5);
    EXPECT_EQ(bar->GetLineSize(), 0);
    EXPECT_EQ(bar->GetCurrentLine(), 0);
    EXPECT_EQ(bar->GetCurrentPage(), 0);

    // The full int range holds 2^32 values, more than an int can count, so plain int arithmetic
    // would overflow here before the limit could be applied.
    bar->SetMinMax(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    bar->SetLineAndPageCount(2, 2);
    EXPECT_EQ(bar->GetValueOfGivenLine(4000000000u), std::numeric_limits<int>::max())
        << "steps past the range end at its limit";
}

// Along the 100-pixel bar the previous arrow takes 0 to 15, the thumb 16 to 31, the track after it
// 32 to 83 and the next arrow 84 to 99. y 100 is the first pixel outside: the answer is false, and
// the part is still overwritten with HitNone.
TEST_F(SliderBed, TheScrollBarsPartsLieAlongItsAxis)
{
    // Arrows and thumb are 16 x 16; the thumb sits at the top of the track.
    const struct
    {
        int32 y;
        cHBWinScrollbar::tScrollHitTestResult part;
    } cases[] = {
        {0, cHBWinScrollbar::HitPreviousArrow},
        {16, cHBWinScrollbar::HitThumb},
        {40, cHBWinScrollbar::HitTrackAfter},
        {84, cHBWinScrollbar::HitNextArrow},
    };
    for (const auto& sample : cases)
    {
        cHBWinScrollbar::tScrollHitTestResult part = cHBWinScrollbar::HitNone;
        EXPECT_TRUE(bar->DoCursorPositionHitTest(part, 5, sample.y));
        EXPECT_EQ(part, sample.part) << sample.y;
    }
    cHBWinScrollbar::tScrollHitTestResult part = cHBWinScrollbar::HitThumb;
    EXPECT_FALSE(bar->DoCursorPositionHitTest(part, 5, 100));
    EXPECT_EQ(part, cHBWinScrollbar::HitNone);
}

// Four pages over 0..200 make a page of 50. y 60 lies under the thumb, which ends at 31, and above
// the arrow at 84, so the press moves one page and the thumb leaves its starting place at 16.
TEST_F(SliderBed, ClickingTheTrackBelowTheThumbPagesTowardTheMaximum)
{
    bar->SetLineAndPageCount(0, 4);
    Mouse(bar, cHBMessage::MouseDownL, 5, 60);
    Mouse(bar, cHBMessage::MouseUpL, 5, 60);
    EXPECT_EQ(bar->GetValue(), 50);
    EXPECT_GT(bar->GetThumbPosition(), 16);
}

// The repeat happens in HBPaint, so time alone changes nothing until the bar is painted. The 500
// ms spent off the arrow earn one step at the next paint over it, 12 to 18, and not two.
TEST_F(SliderBed, HoldingAnArrowRepeatsAtRepaintsOnlyWhileOverIt)
{
    ManualClock clock;
    Mouse(bar, cHBMessage::MouseDownL, 5, 90);
    EXPECT_EQ(bar->GetValue(), 6) << "one step at the press";
    clock.Advance(200);
    bar->HBPaint();
    EXPECT_EQ(bar->GetValue(), 6) << "200 ms is not yet more than 200 ms";
    clock.Advance(1);
    bar->HBPaint();
    EXPECT_EQ(bar->GetValue(), 12);

    Mouse(bar, cHBMessage::MouseMove, 5, 40);
    clock.Advance(500);
    bar->HBPaint();
    EXPECT_EQ(bar->GetValue(), 12) << "off the arrow the repeat pauses";
    Mouse(bar, cHBMessage::MouseMove, 5, 90);
    bar->HBPaint();
    EXPECT_EQ(bar->GetValue(), 18) << "and resumes back on it";

    Mouse(bar, cHBMessage::MouseUpL, 5, 90);
    clock.Advance(500);
    bar->HBPaint();
    EXPECT_EQ(bar->GetValue(), 18);
}

TEST_F(SliderBed, TheControlManagerMakesAScrollBarWithItsRangeAndValue)
{
    cIHBWinScrollbar* made = controls->CreateScrollbar(0x4377EA2C, 2, 0, 38, 5);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->AsIHBWin()->GetID(), 0x4377EA2Cu);
    EXPECT_EQ(made->GetOrientation(), 2);
    EXPECT_EQ(made->GetValue(), 5);
    int minimum = -1;
    int maximum = -1;
    made->GetMinMax(minimum, maximum);
    EXPECT_EQ(maximum, 38);
    cJXRect limits;
    ASSERT_TRUE(made->GetMinMaxInfo(limits));
    EXPECT_EQ(limits, (cJXRect{32, 96, 32, 65535})) << "thumb as wide as the bar's default 32";
    made->Release();
}

TEST_F(SliderBed, AVerticalScrollBarDrawsTheSecondHalfOfItsStrip)
{
    // Twelve 8 x 8 pieces: 1 to 6 for horizontal bars, 7 to 12 for vertical.
    std::vector<uint32> colours;
    // Each piece gets its own grey, so a pixel tells which piece it came from: 0x707070 is piece
    // 7.
    for (uint32 piece = 1; piece <= 12; ++piece)
        colours.push_back(piece * 0x101010);
    ASSERT_TRUE(bar->ImageSetup({0, 0, 96, 8}, MakeStrip(colours, 8, 8), 0));
    // The images narrow the bar from 16 pixels to the 8 of a piece, so it covers screen x 250 to
    // 257 and the probe at 253 still hits it.
    EXPECT_EQ(bar->AsIHBWin()->GetW(), 8);
    // The bar's screen place: parent (100, 100) plus (150, 0), 100 high.
    auto pixelAt = [&](int32 y)
    {
        main->Plot();
        return graphics->ScreenRGB(253, 100 + y);
    };
    EXPECT_EQ(pixelAt(2), 0x707070u) << "previous arrow";
    EXPECT_EQ(pixelAt(10), 0x909090u) << "thumb at the top of the track";
    EXPECT_EQ(pixelAt(50), 0xA0A0A0u) << "track";
    EXPECT_EQ(pixelAt(95), 0xB0B0B0u) << "next arrow";
    Mouse(bar, cHBMessage::MouseDownL, 3, 95);
    EXPECT_EQ(pixelAt(95), 0xC0C0C0u) << "next arrow pressed";
}

// The slider lies at screen x 110 to 209, with the caps in its first and last 10 pixels. Value 5
// puts the thumb at 110 + 45 = 155 to 164, so x 160 shows the fourth piece.
TEST_F(SliderBed, AnImageSliderDrawsCapsTrackAndThumbFromItsStrip)
{
    ASSERT_TRUE(slider->SetImage(MakeStrip({0x111111, 0x222222, 0x333333, 0x444444}, 10, 10), nullptr));
    // The area asks for a height of 30, but the piece height of 10 wins, so y 115 is in the
    // middle.
    slider->SetArea(10, 10, 110, 40);
    EXPECT_EQ(slider->AsIHBWin()->GetH(), 10) << "as high as a piece";
    slider->SetValue(5);
    // The slider's screen place: parent (100, 100) plus (10, 10).
    main->Plot();
    const struct
    {
        int32 x;
        uint32 colour;
    } cases[] = {{112, 0x111111}, {130, 0x222222}, {205, 0x333333}, {160, 0x444444}};
    for (const auto& sample : cases)
        EXPECT_EQ(graphics->ScreenRGB(sample.x, 115), sample.colour) << sample.x;
}
