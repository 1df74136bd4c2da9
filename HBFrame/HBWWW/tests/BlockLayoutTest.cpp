/*
 * Lays out small pages of block elements and checks where text and rules end up, draws rules to
 * compare single pixels, and presses a link. With nests the elements, Page lays the tree out, and
 * the results are read from render areas, rects and the frame's buffer, so nothing can be measured
 * before Page has returned. Positions are told in kLine, a line's height, and kAdvance, a
 * character's width. The blink test needs no page, since it asks static functions about given
 * times.
 */
#include "HBFrame/HBWWW/cHTMLAnchor.h"
#include "HBFrame/HBWWW/cHTMLBLINK.h"
#include "HBFrame/HBWWW/cHTMLBR.h"
#include "HBFrame/HBWWW/cHTMLBlockQuote.h"
#include "HBFrame/HBWWW/cHTMLDD.h"
#include "HBFrame/HBWWW/cHTMLDIV.h"
#include "HBFrame/HBWWW/cHTMLHR.h"
#include "HBFrame/HBWWW/cHTMLList.h"
#include "HBFrame/HBWWW/cHTMLListItem.h"
#include "HBFrame/HBWWW/cHTMLListItemHangingIndent.h"
#include "HBFrame/HBWWW/cHTMLP.h"
#include "HBFrame/HBWWW/tests/PageTestBed.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace
{
using BlockLayout = PageTestBed;

// Returns the container itself so that calls can nest into a tree within one expression. The fold
// inserts from left to right, which makes the argument order the document order.
template <class tContainer, class... tChildren>
tContainer* With(tContainer* container, tChildren*... children)
{
    (container->Insert(children), ...);
    return container;
}

// Looks at the first render area only: a wrapped text has one for each line, and the later ones
// need their own check.
cJXPoint TopLeft(const cHTMLTextSegment& text)
{
    return {text.GetRenderAreas().at(0).mRect.left, text.GetRenderAreas().at(0).mRect.top};
}

TEST_F(BlockLayout, BlocksLeaveTheirRoomAndIndents)
{
    struct tCase
    {
        const char* name;
        // The second text's top left, where the first text is on the page's
        // first line.
        cJXPoint second;
        // Builds the block around the text. It runs once for its case, after the texts are made,
        // so each page gets elements of its own.
        std::function<cHTMLElement*(cHTMLTextSegment*)> around;
    };
    // Named so that the nested case can apply it twice, for 20 + 20 = 40. The cases capture it by
    // reference, so it has to outlive them.
    auto list = [](cHTMLElement* inside)
    { return With(new cHTMLList(false, 0), With(new cHTMLListItem, inside)); };
    const tCase cases[] = {
        {"two line breaks move one line",
         {0, kLine},
         [](cHTMLTextSegment* text) { return With(new cHTMLDIV, new cHTMLBR, new cHTMLBR, text); }},
        {"an empty paragraph adds 12",
         {0, kLine + 12},
         [](cHTMLTextSegment* text) { return With(new cHTMLDIV, new cHTMLP, text); }},
        {"a paragraph has 6 above",
         {0, kLine + 6},
         [](cHTMLTextSegment* text) { return With(new cHTMLP, text); }},
        {"a list indents 20", {20, kLine}, [&](cHTMLTextSegment* text) { return list(text); }},
        {"a nested list indents 40", {40, kLine}, [&](cHTMLTextSegment* text) { return list(list(text)); }},
        {"a definition indents 20",
         {20, kLine},
         [](cHTMLTextSegment* text) { return With(new cHTMLDD, text); }},
        {"a quotation has 12 above and indents 20",
         {20, kLine + 12},
         [](cHTMLTextSegment* text) { return With(new cHTMLBlockQuote, text); }},
    };
    for (const tCase& c : cases)
    {
        Frame(300, 300);
        cHTMLTextSegment* first = Text("first");
        cHTMLTextSegment* second = Text("second");
        cHTMLTextSegment* after = Text("after");
        auto body = Page(first, c.around(second), after);
        EXPECT_EQ(TopLeft(*first), (cJXPoint{0, 0})) << c.name;
        EXPECT_EQ(TopLeft(*second), c.second) << c.name;
        // Whatever a block indented ends with it.
        EXPECT_EQ(TopLeft(*after).x, 0) << c.name;
        // Each indent pushed during layout must be popped again; one left over would shift
        // whatever is laid out next.
        EXPECT_EQ(context.mLeftMarginStack.size(), 0u) << c.name;
    }
}

TEST_F(BlockLayout, AQuotationLeavesTwelveBelowIt)
{
    Frame(300, 300);
    cHTMLTextSegment* after = Text("after");
    auto body = Page(With(new cHTMLBlockQuote, Text("quoted")), after);
    // The 12 above, the one quoted line and the 12 below add up; x is back at 0 because the indent
    // ended with the quotation.
    EXPECT_EQ(TopLeft(*after), (cJXPoint{0, 12 + kLine + 12}));
}

TEST_F(BlockLayout, AListItemsWrappedLinesHangAfterItsMarker)
{
    // Room for exactly 12 characters after the list's indent of 20. The marker "1. " takes 3 and
    // leaves 9, which "aaaa bbbb" fills, so "cccc" has to wrap.
    Frame(20 + 12 * kAdvance, 300);
    cHTMLTextSegment* marker = Text("  1. ");
    cHTMLTextSegment* text = Text("aaaa bbbb cccc");
    auto body = Page(
        With(new cHTMLList(true, 0), With(new cHTMLListItem, marker, new cHTMLListItemHangingIndent, text)));
    // Has to stop the test on failure, since the second area is indexed below.
    ASSERT_EQ(text->GetRenderAreas().size(), 2u);
    // A line's leading blanks are dropped, the marker's too: "1. ".
    EXPECT_EQ(TopLeft(*marker), (cJXPoint{20, 0}));
    EXPECT_EQ(TopLeft(*text), (cJXPoint{20 + 3 * kAdvance, 0}));
    // The wrapped line starts under the text, not under the marker at 20.
    EXPECT_EQ(text->GetRenderAreas()[1].mRect.left, 20 + 3 * kAdvance);
}

TEST_F(BlockLayout, RuleWidthsComeInPixelsOrPercentOfTheRoom)
{
    struct tCase
    {
        uint32 width;
        bool percent;
        uint32 size;
        int32 pixels;
        uint32 storedWidth;
        uint32 storedSize;
    };
    // A rule keeps 5 free on either side, so 410 leaves 400: 50 percent gives 200, and 150 percent
    // is cut to 100 and gives 400. A size of 0 becomes 1, and pixel values stop at 32767, which
    // keeps 0xFFFFFFFF from turning negative as a signed coordinate.
    const tCase cases[] = {
        {50, true, 2, 200, 50, 2},
        {150, true, 1, 400, 100, 1},
        {120, false, 0, 120, 120, 1},
        {0xFFFFFFFF, false, 0xFFFFFFFF, 32767, 32767, 32767},
    };
    for (const tCase& c : cases)
    {
        Frame(410, 300);
        auto* rule = new cHTMLHR;
        rule->mnWidth = c.width;
        rule->mbWidthIsPercentage = c.percent;
        rule->mnSize = c.size;
        cHTMLTextSegment* after = Text("after");
        auto body = Page(rule, after);
        EXPECT_EQ(rule->GetRect(), (cJXRect{5, 5, 5 + c.pixels, 5 + int32(c.storedSize)})) << c.width;
        // The corrected values are stored in the element itself, replacing what was set before
        // layout.
        EXPECT_EQ(rule->mnWidth, c.storedWidth);
        EXPECT_EQ(rule->mnSize, c.storedSize);
        // 5 above the rule, its size, and 5 below it.
        EXPECT_EQ(TopLeft(*after).y, int32(c.storedSize) + 10) << c.width;
    }
}

TEST_F(BlockLayout, AThickRuleLooksEngraved)
{
    Frame(100, 40);
    // A white ground lets the test tell pixels the rules leave alone from those they draw.
    buffer->Fill(Native(0xFFFFFF), nullptr);
    auto* thin = new cHTMLHR;
    thin->mnWidth = 50;
    thin->mbWidthIsPercentage = false;
    auto* thick = new cHTMLHR;
    thick->mnWidth = 50;
    thick->mbWidthIsPercentage = false;
    thick->mnSize = 3;
    // The thin rule takes 5 + 1 + 5 = 11 rows, so the thick one's top edge is at 11 + 5 = 16.
    auto body = Page(thin, thick);
    body->Draw(context);
    const uint32 dark = Native(0x404040), light = Native(0xA0A0A0), white = Native(0xFFFFFF);
    // The thin rule: its dark top line only.
    EXPECT_EQ(buffer->GetPixel(20, 5), dark);
    EXPECT_EQ(buffer->GetPixel(20, 6), white);
    EXPECT_EQ(buffer->GetPixel(5, 6), white);
    // The thick one, 11 lower: dark top and left, light bottom and right.
    EXPECT_EQ(buffer->GetPixel(20, 16), dark);
    EXPECT_EQ(buffer->GetPixel(5, 17), dark);
    // The light edges lie at top plus size, 16 + 3 = 19, and at left plus width, 5 + 50 = 55.
    EXPECT_EQ(buffer->GetPixel(20, 19), light);
    EXPECT_EQ(buffer->GetPixel(55, 17), light);
    EXPECT_EQ(buffer->GetPixel(20, 17), white);
}

TEST(BlinkingText, ShowsInTheSecondHalfOfEachSecond)
{
    // Only the milliseconds within the second count, and exactly 500 is still hidden. The last
    // time does not fit in 32 bits, so a narrower type would lose its 501.
    const std::pair<uint64, bool> cases[] = {{0, false},  {500, false},  {501, true},
                                             {999, true}, {1000, false}, {123456789501, true}};
    for (const auto& [time, shown] : cases)
        EXPECT_EQ(cHTMLBLINK::IsShownAt(time), shown) << time;
    // The wall clock moves while the process sleeps.
    const uint64 before = cHTMLBLINK::Now();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(cHTMLBLINK::Now() - before, 20u);
}

TEST_F(BlockLayout, APressedLinkTakesTheActiveColourAndThenTheVisitedOne)
{
    Frame(200, 100);
    // Only text flagged as link text follows the link's colour. The second text in the same anchor
    // lacks the flag and must keep its own colour through both clicks.
    tFontAttributes link = Font();
    link.mbLinkText = true;
    link.mnColor = cHTMLDocument::sUnvisitedLinkColor;
    auto* anchor = new cHTMLAnchor;
    anchor->SetHREF(cJXString("next.html"));
    cHTMLTextSegment* text = Text("go", link);
    cHTMLTextSegment* plain = Text(" plain");
    anchor->Insert(text);
    anchor->Insert(plain);
    auto body = Page(anchor);

    // Without a body of the document, the document's own colours.
    anchor->OnMouseDownL(context);
    EXPECT_EQ(text->GetColor(), document->GetActiveLinkColor());
    anchor->OnMouseUpL(context);
    EXPECT_EQ(text->GetColor(), document->GetVisitedLinkColor());
    EXPECT_EQ(plain->GetColor(), Font().mnColor);
}
} // namespace
