/*
 * Builds small element trees by hand and checks hit testing, the joining of child rectangles, and
 * the sizes and colours that elements take on. Place does the work of a layout pass, so no draw
 * context is needed and the expected coordinates can be read off the test. Children are made with
 * new and handed to Insert, while the outermost elements live on the stack. The last test runs on
 * ControlTestBed because it asks JX::GS() for a buffer and a colour type.
 */
#include "HBFrame/HBWWW/cHTMLAnchor.h"
#include "HBFrame/HBWWW/cHTMLBR.h"
#include "HBFrame/HBWWW/cHTMLIMG.h"
#include "HBFrame/HBWWW/cHTMLP.h"
#include "HBFrame/HBWWW/cHTMLTABLE.h"
#include "HBFrame/HBWWW/cHTMLTD.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

#include <gtest/gtest.h>

namespace
{
// A leaf placed at a rectangle.
template <class T> T* Placed(const cJXRect& rect)
{
    T* element = new T;
    element->Place(rect);
    return element;
}

cHTMLAnchor* Link(const cJXRect& rect)
{
    cHTMLAnchor* anchor = Placed<cHTMLAnchor>(rect);
    // The address is what makes this a link: an anchor with only a name is passed over by Pick and
    // is not Selectable.
    anchor->SetHREF(cJXString("next.html"));
    return anchor;
}

TEST(HTMLElement, APointOnTheRightOrBottomEdgeIsOutside)
{
    cHTMLBR leaf;
    leaf.Place({10, 20, 30, 40});
    cHTMLElement* hit = nullptr;
    // The rectangle is half-open: (29, 39) is the last point inside, while x 30 or y 40 already
    // misses.
    const struct
    {
        int32 x, y, answer;
    } cases[] = {{10, 20, 1}, {29, 39, 1}, {30, 20, 0}, {10, 40, 0}, {9, 25, 0}, {15, 19, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(leaf.Pick(hit, c.x, c.y), c.answer) << c.x << "," << c.y;
    // A leaf answers 1 without naming itself, so hit is still null after the hits as well as the
    // misses.
    EXPECT_EQ(hit, nullptr);
}

TEST(HTMLElement, ContainersAnswerForTheNearestLinkAroundThePoint)
{
    // A paragraph holding a break, a link around a break, and a named
    // place around a break.
    cHTMLP paragraph;
    paragraph.Place({0, 0, 300, 100});
    paragraph.Insert(Placed<cHTMLBR>({0, 0, 50, 10}));
    cHTMLAnchor* link = Link({100, 0, 150, 10});
    link->Insert(Placed<cHTMLBR>({100, 0, 150, 10}));
    paragraph.Insert(link);
    cHTMLAnchor* named = Placed<cHTMLAnchor>({200, 0, 250, 10});
    named->SetNAME(cJXString("here"));
    named->Insert(Placed<cHTMLBR>({200, 0, 250, 10}));
    paragraph.Insert(named);

    const struct
    {
        int32 x, y, answer;
        cHTMLElement* found;
    } cases[] = {
        {10, 5, 1, &paragraph},
        {110, 5, 2, link},
        {210, 5, 1, &paragraph},
        // Inside the paragraph, but no child there.
        {10, 50, 0, nullptr},
        {400, 5, 0, nullptr},
    };
    for (const auto& c : cases)
    {
        cHTMLElement* hit = nullptr;
        EXPECT_EQ(paragraph.Pick(hit, c.x, c.y), c.answer) << c.x << "," << c.y;
        // An answer of 2 comes with the link itself in hit, not the break inside it.
        if (c.answer == 2)
        {
            EXPECT_EQ(hit, c.found);
        }
    }
    EXPECT_TRUE(link->Selectable());
    EXPECT_FALSE(named->Selectable());
}

TEST(HTMLElement, PostLayoutJoinsThePlacedChildren)
{
    cHTMLP paragraph;
    paragraph.Insert(Placed<cHTMLBR>({10, 10, 20, 20}));
    // Never placed, so it must not count: the other two join to left 5, top 10, right 20, bottom
    // 35. Taken as a rectangle at 0, 0 it would pull left and top to 0.
    paragraph.Insert(new cHTMLBR);
    paragraph.Insert(Placed<cHTMLBR>({5, 30, 15, 35}));
    paragraph.PostLayout();
    EXPECT_TRUE(paragraph.IsPlaced());
    EXPECT_EQ(paragraph.GetRect(), (cJXRect{5, 10, 20, 35}));

    cHTMLBR empty;
    // Left and right are both 10, so there is no width and nothing to draw.
    empty.AddDrawRect({10, 10, 10, 20});
    EXPECT_FALSE(empty.HasDrawRect());
}

using HTMLElementOnScreen = ControlTestBed;

TEST_F(HTMLElementOnScreen, AnImageTakesOnlyTheSizeThePageLeftOpen)
{
    cIHBBuffer* made = nullptr;
    ASSERT_TRUE(JX::GS()->CreateBuffer(&made));
    cJXAutoRefCount<cIHBBuffer> bitmap(made);
    // The holder has a reference of its own, so the one that came from CreateBuffer is given back.
    made->Release();
    bitmap->Init(40, 30, JX::GS()->GetScreenColorType());
    cHTMLIMG sized, open;
    sized.mnWidth = 10;
    sized.mnHeight = 12;
    // False means the size stayed as the page set it; true, below, means the bitmap's 40 x 30 was
    // taken over.
    EXPECT_FALSE(sized.SetBitmap(bitmap));
    EXPECT_EQ(sized.mnWidth, 10u);
    EXPECT_TRUE(open.SetBitmap(bitmap));
    EXPECT_EQ(open.mnWidth, 40u);
    EXPECT_EQ(open.mnHeight, 30u);

    // Colours of tables and cells are the screen's.
    cHTMLTD cell;
    cell.SetBGCOLOR(cJXString("yellow"));
    EXPECT_TRUE(cell.mBackground.mbHasColor);
    EXPECT_EQ(cell.mBackground.mnColor, 0xFFFFFF00u);
    cHTMLTABLE table;
    table.SetWIDTH(cJXString("80%"));
    // The percent sign picks the kind of length and 80 is kept as written, not yet worked out
    // against any width.
    EXPECT_EQ(table.mWidth, (tLength{tLength::kPercent, 80}));
}
} // namespace
