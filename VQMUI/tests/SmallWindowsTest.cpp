/*
 * Checks which points a transparent window claims, which lines a text paints and at what height,
 * and which frame a knob shows. The text tests read back what the bed's font recorded while
 * painting; with characters of one fixed size the expected lines can be worked out by hand. The
 * knob's choice of frame is tested first as a plain function and then through a live knob, whose
 * setters have to keep value, bounds and frame in step.
 */
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMUI/Windows/cHBWinKnob.h"
#include "VQMUI/Windows/cVQMWinGenTransparent.h"
#include "VQMUI/Windows/cVQMWinText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace nsSmallWindowsTest
{
// The bed's parent sits at (100, 100); the font is 8 x 10.
struct SmallWindows : ControlTestBed
{
    // A multi-line text 60 wide (56 inside the gutters: seven characters).
    cJXAutoRefCount<cVQMWinText> Text(int32 height, const char* caption, unsigned alignment = 0)
    {
        cJXAutoRefCount<cVQMWinText> text(new cVQMWinText);
        text->SetArea(0, 0, 60, height);
        parent->ChildAdd(text);
        text->SetFont(font);
        text->SetAlignment(alignment);
        text->SetCaption(cJXString(caption));
        return text;
    }
    // The lines the text drew, with their tops below the text's own top.
    std::vector<std::pair<std::string, int32>> Painted(cVQMWinText& text)
    {
        // The font is shared by all texts of a test, so what earlier paints recorded has to go
        // first.
        font->mDrawn.clear();
        text.HBPaint();
        std::vector<std::pair<std::string, int32>> lines;
        // Recorded areas are absolute. A text at the top of the parent starts at 100, so a line
        // drawn at 102 is reported as 2.
        for (const cFixedAdvanceFont::Drawn& drawn : font->mDrawn)
            if (drawn.paragraph)
                lines.emplace_back(drawn.text, drawn.area.top - text.GetAreaAbsolute().top);
        return lines;
    }
};

using tPainted = std::vector<std::pair<std::string, int32>>;
} // namespace nsSmallWindowsTest

using nsSmallWindowsTest::SmallWindows;
using nsSmallWindowsTest::tPainted;

TEST_F(SmallWindows, ATransparentWindowTakesTheMouseOnlyOverChildrenThatTakeIt)
{
    cJXAutoRefCount<cVQMWinGenTransparent> window(new cVQMWinGenTransparent);
    window->SetArea(0, 0, 100, 80);
    window->SetWinGenFlag(cIHBWinGen::kNoTitleBar, true);
    ASSERT_TRUE(parent->ChildAdd(window));
    EXPECT_FALSE(window->IsPointInWindowWindowCoordinates(10, 10)) << "no children";

    cJXAutoRefCount<cHBWin> child(new cHBWin);
    child->SetArea(0, 0, 40, 40);
    ASSERT_TRUE(window->ChildAdd(child));
    child->SetFlag(cIHBWin::IgnoreMouse, true);
    EXPECT_FALSE(window->IsPointInWindowWindowCoordinates(10, 10)) << "the child keeps out of mouse routing";

    child->SetFlag(cIHBWin::IgnoreMouse, false);
    EXPECT_TRUE(window->IsPointInWindowWindowCoordinates(10, 10));
    // Still inside the window, which is 100 wide, but the child ends at 40.
    EXPECT_FALSE(window->IsPointInWindowWindowCoordinates(60, 10)) << "beside the child";
    EXPECT_FALSE(window->IsPointInWindowWindowCoordinates(-1, 10));
    child->HideWindow();
    EXPECT_FALSE(window->IsPointInWindowWindowCoordinates(10, 10));
}

TEST_F(SmallWindows, AWrappedTextThatDoesNotFitEndsItsLastLineWithTheEllipsis)
{
    // 24 less a gutter of 2 above and below leaves 20 pixels, or two lines. The 21 characters
    // would need three lines of seven, so the second keeps four letters and spends its other three
    // places on the dots.
    cJXAutoRefCount<cVQMWinText> two = Text(24, "abcdefghijklmnopqrstu");
    EXPECT_EQ(Painted(*two), (tPainted{{"abcdefg", 2}, {"hijk...", 12}}));

    cJXAutoRefCount<cVQMWinText> fits = Text(24, "abcdefghij");
    EXPECT_EQ(Painted(*fits), (tPainted{{"abcdefg", 2}, {"hij", 12}}));

    // 9 less the gutters leaves 5 pixels, half a line, and nothing is painted rather than a
    // clipped line.
    cJXAutoRefCount<cVQMWinText> low = Text(9, "abc");
    EXPECT_TRUE(Painted(*low).empty()) << "lower than one line";
}

TEST_F(SmallWindows, TheBlockOfLinesSitsWhereTheAlignmentSays)
{
    // 44 high: 20 pixels free below two lines inside the gutters.
    const struct
    {
        unsigned alignment;
        int32 top;
    } cases[] = {{0, 2}, {3, 2}, {4, 12}, {7, 12}, {2, 22}, {8, 22}};
    // Centred, the block takes half of the free pixels above it, 2 + 10 = 12; at the bottom it
    // takes all of them, 2 + 20 = 22.
    for (const auto& c : cases)
    {
        cJXAutoRefCount<cVQMWinText> text = Text(44, "abcdefghij", c.alignment);
        const tPainted painted = Painted(*text);
        ASSERT_EQ(painted.size(), 2u) << c.alignment;
        EXPECT_EQ(painted[0].second, c.top) << c.alignment;
    }
}

TEST_F(SmallWindows, AFontWithoutLineHeightWrapsNothing)
{
    cJXAutoRefCount<cFixedAdvanceFont> flat(new cFixedAdvanceFont(8, 0));
    // Lines of no height would never fill the 40 pixels, so the result is empty instead of a count
    // that has no end.
    EXPECT_TRUE(cVQMWinText::WrapText(*flat, "abc", 3, 56, 40).lines.empty());
}

TEST(KnobFrames, TheValueChoosesAFrameOfTheRange)
{
    const struct
    {
        float value, minimum, maximum;
        uint32 frames, expected;
    } cases[] = {
        {0.0f, 0.0f, 1.0f, 5, 1}, {0.5f, 0.0f, 1.0f, 5, 3}, {1.0f, 0.0f, 1.0f, 5, 4},
        {0.3f, 0.3f, 0.3f, 5, 0}, {0.5f, 0.0f, 1.0f, 0, 0}, {0.5f, 0.0f, 1.0f, 1, 0},
        {2.0f, 1.0f, 3.0f, 3, 2}, {0.5f, 1.0f, 0.0f, 5, 0},
    };
    // With five frames the value moves through 1 to 4, and halfway gives 3. Frame 0 is the answer
    // where there is nothing to choose: an empty or reversed range, or fewer than two frames. It
    // is also the frame of a disabled knob, as the next test shows.
    for (const auto& c : cases)
        EXPECT_EQ(cHBWinKnob::FrameFor(c.value, c.minimum, c.maximum, c.frames), c.expected)
            << c.value << " in " << c.minimum << ".." << c.maximum << " over " << c.frames;
}

TEST_F(SmallWindows, AKnobFollowsItsValueAndBoundsAndStaysOutOfMouseRouting)
{
    cJXAutoRefCount<cHBWinKnob> knob(new cHBWinKnob);
    ASSERT_TRUE(parent->ChildAdd(knob));
    EXPECT_TRUE(knob->GetFlag(cIHBWin::IgnoreMouse));
    cJXAutoRefCount<cIHBBuffer> strip(new cHBBuffer);
    strip->Init(50, 10, cHBBufferColorType{cHBBufferColorType::kColorType8888, 32});
    knob->SetKnobImage(strip);
    knob->SetFrameCount(5);
    // A new knob stands at the bottom of its range, which is frame 1 and not 0.
    EXPECT_EQ(knob->GetCurrentFrame(), 1u);
    knob->SetValue(0.5f);
    EXPECT_EQ(knob->GetCurrentFrame(), 3u);

    knob->SetValue(0.2f);
    knob->SetMinValue(0.5f);
    EXPECT_EQ(knob->GetValue(), 0.5f) << "the value moves into the bounds";
    // This maximum lies below the minimum of 0.5 just set. The bound set last wins, and the value
    // follows it down.
    knob->SetMaxValue(0.4f);
    EXPECT_EQ(knob->GetValue(), 0.4f);

    knob->SetMinValue(0.0f);
    knob->SetMaxValue(1.0f);
    knob->SetValue(1.0f);
    EXPECT_EQ(knob->GetCurrentFrame(), 4u);
    cJXAutoRefCount<cIHBBuffer> other(new cHBBuffer);
    other->Init(50, 10, cHBBufferColorType{cHBBufferColorType::kColorType8888, 32});
    knob->SetKnobImage(other);
    EXPECT_EQ(knob->GetCurrentFrame(), 4u) << "a new image keeps the frame";

    // NaN compares false with every number, so clamping by comparison alone would not catch it;
    // the setter has to refuse it.
    EXPECT_FALSE(knob->SetValue(std::nanf("")));
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // An infinite bound leaves no finite range in which a value could have a place.
    for (float bound : {std::nanf(""), kInfinity, -kInfinity})
    {
        EXPECT_FALSE(knob->SetMinValue(bound)) << bound;
        EXPECT_FALSE(knob->SetMaxValue(bound)) << bound;
    }
    // The refused calls above changed neither the value nor the frame.
    EXPECT_EQ(knob->GetValue(), 1.0f);
    EXPECT_EQ(knob->GetCurrentFrame(), 4u);

    knob->SetFlag(cIHBWin::Enabled, false);
    // The value changes after the knob was disabled, and even so no frame of the range comes back.
    knob->SetValue(0.5f);
    EXPECT_EQ(knob->GetCurrentFrame(), 0u) << "disabled";
}
