/*
 * Checks how the draw context breaks inline elements into lines and places them between the
 * margins. Attached elements wait in mLineElements until one no longer fits, the alignment changes
 * or RenderLineElements(true) flushes them; then each gets its place and the drawing height moves
 * down by the tallest. The fixed-width elements record every place they are given in mPlaces,
 * which the tests read. The last tests cover coordinate conversion and visibility.
 */
#include "HBFrame/HBWWW/cHTMLDrawContext.h"
#include "HBFrame/HBWWW/tests/FixedWidthElement.h"

#include <gtest/gtest.h>

namespace
{
using tPlaces = std::vector<cFixedWidthElement::tPlace>;

// A paint area 100 wide at (10, 20), not scrolled.
struct DrawContext : ::testing::Test
{
    // Also called by hand inside a loop below, to start every case at the top with no pending
    // line.
    void SetUp() override
    {
        context.mrPaintArea = {10, 20, 110, 200};
        context.mrVisibleArea = {0, 0, 100, 180};
        context.InitForFreshPainting();
    }

    cHTMLDrawContext context;
};

TEST_F(DrawContext, ElementsWaitUntilTheLineIsFullOrFlushed)
{
    // The widths add up to 110 in a line of 100, so c does not fit. The line before it is 12 high,
    // which moves the drawing height from 20 to 32.
    cFixedWidthElement a(30, 10), b(30, 12), c(50, 10);
    context.AttachInlineElement(&a);
    context.AttachInlineElement(&b);
    EXPECT_TRUE(a.mPlaces.empty());
    // The third overflows: the first two make a line of the taller height.
    context.AttachInlineElement(&c);
    EXPECT_EQ(a.mPlaces, (tPlaces{{10, 20}}));
    EXPECT_EQ(b.mPlaces, (tPlaces{{40, 20}}));
    EXPECT_EQ(context.mnCurrentDrawY, 32);
    context.RenderLineElements(true);
    EXPECT_EQ(c.mPlaces, (tPlaces{{10, 32}}));
    EXPECT_TRUE(context.mLineElements.empty());
}

TEST_F(DrawContext, AnAlignmentChangeFlushesThePendingLine)
{
    cFixedWidthElement left(30, 10), centred(20, 10, cHTMLInlineElement::kOutputCentered);
    context.AttachInlineElement(&left);
    context.AttachInlineElement(&centred);
    EXPECT_EQ(left.mPlaces, (tPlaces{{10, 20}}));
    EXPECT_TRUE(centred.mPlaces.empty());
    context.RenderLineElements(true);
    // The 80 left over are halved: 10 + 40 = 50. The flushed line was 10 high, hence y 30.
    EXPECT_EQ(centred.mPlaces, (tPlaces{{50, 30}}));
}

TEST_F(DrawContext, LinesAreAlignedInWhatRemains)
{
    struct tCase
    {
        int32 width;
        cHTMLInlineElement::tOutputStyle style;
        int32 x;
    };
    // Right: 110 - 40 = 70. Centred: 100 - 21 = 79, whose half is 39, so x is 10 + 39 = 49.
    const tCase cases[] = {
        {40, cHTMLInlineElement::kOutputRight, 70},
        // An odd remainder centres rounded down.
        {21, cHTMLInlineElement::kOutputCentered, 49},
        // Too wide: forced onto the line, placed flush left however aligned.
        {130, cHTMLInlineElement::kOutputRight, 10},
        {130, cHTMLInlineElement::kOutputCentered, 10},
    };
    for (const tCase& c : cases)
    {
        SetUp();
        cFixedWidthElement element(c.width, 10, c.style);
        context.AttachInlineElement(&element);
        context.RenderLineElements(true);
        EXPECT_EQ(element.mPlaces, (tPlaces{{c.x, 20}})) << c.width << " " << c.style;
    }
}

TEST_F(DrawContext, AFloatEndsOnlyWithNoBlockMarginAboveIt)
{
    // The second number is the height at which the float ends, not its length. At y 50 the float
    // ending at 40 is over, but the pushed margin of 60 lies on top of it and keeps it in place.
    context.ChangeLeftMargin(50, 40);
    context.PushLeftMargin(60);
    context.IncrementCurrentDrawY(30);
    EXPECT_EQ(context.mnLeftMargin, 60);
    context.PopLeftMargin();
    EXPECT_EQ(context.mnLeftMargin, 50);
    // Moving by nothing is enough to have the ended float removed, once it is on top again.
    context.IncrementCurrentDrawY(0);
    EXPECT_EQ(context.mnLeftMargin, 10);
    EXPECT_TRUE(context.mLeftMarginStack.empty());
    // Popping with an empty stack leaves the margin at the edge of the paint area.
    context.PopLeftMargin();
    EXPECT_EQ(context.mnLeftMargin, 10);

    // Drawing is at 50 by now: 20 more makes 70, still beside the float, and 40 more makes 110,
    // past its end at 100.
    context.ChangeRightMargin(80, 100);
    context.IncrementCurrentDrawY(20);
    EXPECT_EQ(context.mnRightMargin, 80);
    context.IncrementCurrentDrawY(40);
    EXPECT_EQ(context.mnRightMargin, 110);
}

TEST_F(DrawContext, BesideAFloatATooWideElementWaitsForItsEnd)
{
    // Only 10 of the width is left, too little for 60. Going down from 20 by the element's height
    // of 10, the first line past 45 starts at 50.
    context.ChangeLeftMargin(100, 45);
    cFixedWidthElement wide(60, 10);
    context.AttachInlineElement(&wide);
    context.RenderLineElements(true);
    // Not forced beside the float: lines move down until it ends at 45.
    EXPECT_EQ(wide.mPlaces.back(), (cFixedWidthElement::tPlace{10, 50}));
}

TEST_F(DrawContext, AnElementThatNeverFinishesDoesNotHangTheLayout)
{
    // Neither finishing nor taking any height, the element would never bring the layout further.
    // It must be given up after one place.
    cFixedWidthElement stuck(20, 0);
    stuck.mbFinishes = false;
    context.AttachInlineElement(&stuck);
    context.RenderLineElements(true);
    EXPECT_EQ(stuck.mPlaces.size(), 1u);

    context.ChangeLeftMargin(100, 45);
    // A line without height never gets down to the float's end at 45, so what counts here is that
    // the call returns at all.
    cFixedWidthElement flat(60, 0);
    context.AttachInlineElement(&flat);
    context.RenderLineElements(true);
    // A fresh pass starts with no pending line and no margins.
    context.InitForFreshPainting();
    EXPECT_TRUE(context.mLineElements.empty());
    EXPECT_TRUE(context.mLeftMarginStack.empty());
}

TEST_F(DrawContext, AHangingIndentStartsLaterLinesAfterThePendingContent)
{
    cFixedWidthElement label(25, 10);
    context.AttachInlineElement(&label);
    // The indent is the left edge plus the pending label: 10 + 25 = 35. It must be taken while the
    // label still waits on the line.
    EXPECT_EQ(context.BeginHangingIndent(), 35);
    context.RenderLineElements(true);
    EXPECT_EQ(context.mnLeftMargin, 35);
}

TEST_F(DrawContext, ConvertsBetweenPageAndBufferCoordinates)
{
    context.mrVisibleArea = {5, 7, 105, 187};
    cJXRect screen;
    // A page point loses the scroll offset and gains the corner of the paint area: 0 - 5 + 10 = 5
    // and 0 - 7 + 20 = 13.
    context.DocumentRectToScreenRect({0, 0, 10, 10}, screen);
    EXPECT_EQ(screen, (cJXRect{5, 13, 15, 23}));
    cJXRect back;
    context.ScreenRectToDocumentRect(screen, back);
    EXPECT_EQ(back, (cJXRect{0, 0, 10, 10}));
    int32 x = 0, y = 0;
    context.DocumentPtToScreenPt(5, 7, x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
}

TEST_F(DrawContext, ObjectsAreVisibleByOverlapOrWhole)
{
    struct tCase
    {
        cJXRect rect;
        bool part;
        bool whole;
    };
    // The visible area is 100 by 180 from (0, 0). With true, the object must lie wholly inside, or
    // cover the whole area.
    const tCase cases[] = {
        {{100, 0, 150, 10}, false, false},  // touches the right edge
        {{-50, 0, 0, 10}, false, false},    // touches the left edge
        {{0, 180, 10, 190}, false, false},  // touches the bottom
        {{10, 10, 20, 20}, true, true},     // inside
        {{-10, -10, 200, 300}, true, true}, // covers all of it
        {{50, 50, 150, 60}, true, false},   // cut by an edge
    };
    for (const tCase& c : cases)
    {
        EXPECT_EQ(context.IsObjectVisible(c.rect, false), c.part) << c.rect.left << "," << c.rect.top;
        EXPECT_EQ(context.IsObjectVisible(c.rect, true), c.whole) << c.rect.left << "," << c.rect.top;
    }
}
} // namespace
