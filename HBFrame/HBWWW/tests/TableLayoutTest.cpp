// Tables: column widths from the cells' natural widths and pixel WIDTHs,
// shared until nothing overflows; rows stacked; cells drawn in their boxes.
#include "HBFrame/HBWWW/cHTMLTABLE.h"
#include "HBFrame/HBWWW/cHTMLTD.h"
#include "HBFrame/HBWWW/cHTMLTR.h"
#include "HBFrame/HBWWW/tests/PageTestBed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Boxes are images without a bitmap: they take exactly their WIDTH.
std::string Box(int width, int height = 10)
{
    return "<img src=b.img width=" + std::to_string(width) + " height=" + std::to_string(height) + ">";
}

std::string Boxes(int count, int width)
{
    std::string boxes;
    for (int index = 0; index < count; ++index)
        boxes += Box(width);
    return boxes;
}

struct TableLayout : PageTestBed
{
    // The page laid out in a frame width pixels wide.
    void LayOut(const std::string& body, int32 width = 600, int32 height = 400, int32 scrollY = 0,
                bool screenFormat = false)
    {
        Frame(width, height, scrollY, screenFormat);
        const std::string page = "<html><body>" + body;
        ASSERT_TRUE(document->ParseSGMLElements(cJXString(page.c_str())));
        context.InitForFreshPainting();
        document->Body()->Layout(context);
        document->Body()->PostLayout();
    }
    cHTMLTABLE& Table(size_t index = 0)
    {
        cHTMLBODY& body = *document->Body();
        for (size_t child = 0; child < body.GetChildCount(); ++child)
            if (body.GetChild(child)->GetObjectType() == cHTMLElement::kHTMLObjectTABLE && index-- == 0)
                return *static_cast<cHTMLTABLE*>(body.GetChild(child));
        ADD_FAILURE() << "no such table";
        static cHTMLTABLE none;
        return none;
    }
    std::vector<int32> ColumnLefts()
    {
        std::vector<int32> lefts;
        for (const cHTMLTABLE::tColumn& column : Table().GetColumns())
            lefts.push_back(column.mnLeft);
        return lefts;
    }
};

TEST_F(TableLayout, ColumnsShareTheRoomByTheirNaturalWidths)
{
    const struct
    {
        std::string body;
        std::vector<int32> lefts;
    } cases[] = {
        // 600 pixels in proportion 100 : 300.
        {"<table><tr><td>" + Box(100) + "<td>" + Box(300) + "</table>", {0, 150, 600}},
        // A pixel WIDTH is the column's least width; a percentage counts for
        // nothing.
        {"<table><tr><td width=200>" + Box(10) + "<td>" + Box(50) + "</table>", {0, 200, 600}},
        {"<table><tr><td width=50%>" + Box(10) + "<td>" + Box(50) + "</table>", {0, 100, 600}},
        // Minimums beyond the room: each column gets its own, the table is
        // wider than the page.
        {"<table><tr><td width=400>" + Box(10) + "<td width=400>" + Box(10) + "</table>", {0, 400, 800}},
        // Columns with nothing to stretch keep their minimums.
        {"<table><tr><td width=100><td width=50></table>", {0, 100, 150}},
        // A short row leaves the last columns empty.
        {"<table><tr><td>" + Box(100) + "<td>" + Box(100) + "<tr><td>" + Box(100) + "</table>",
         {0, 300, 600}},
        // A header cell takes no part.
        {"<table><tr><th>" + Box(500) + "<td>" + Box(100) + "</table>", {0, 600}},
        {"<table></table>", {0}},
    };
    for (const auto& c : cases)
    {
        LayOut(c.body);
        EXPECT_EQ(ColumnLefts(), c.lefts) << c.body;
    }
}

TEST_F(TableLayout, AnOverflowingCellWidensItsColumnAndTheRestIsSharedAgain)
{
    // Natural widths 600 and 240: the second column's share, 171, is too
    // narrow for its 240-pixel box, which is placed anyway.
    LayOut("<table><tr><td>" + Boxes(12, 50) + "<td>" + Box(240) + "</table>");
    EXPECT_EQ(ColumnLefts(), (std::vector<int32>{0, 360, 600}));
    // Seven boxes fit into 360 pixels: the first cell takes two lines.
    EXPECT_EQ(Table().GetRowHeights(), (std::vector<int32>{20}));
    EXPECT_EQ(Table().GetRect(), (cJXRect{0, 0, 600, 20}));
}

TEST_F(TableLayout, RowsStackAndCellsCoverTheirWholeBox)
{
    LayOut("<table><tr><td>" + Box(100, 30) + "<td>" + Box(100) + "<tr><td>" + Box(50) + "<td>" +
           Box(50, 20) + "</table>after");
    cHTMLTABLE& table = Table();
    EXPECT_EQ(table.GetRowHeights(), (std::vector<int32>{30, 20}));
    EXPECT_EQ(table.GetRowTops(), (std::vector<int32>{0, 30, 50}));
    const cJXRect boxes[2][2] = {{{0, 0, 300, 30}, {300, 0, 600, 30}},
                                 {{0, 30, 300, 50}, {300, 30, 600, 50}}};
    for (size_t row = 0; row < 2; ++row)
        for (size_t column = 0; column < 2; ++column)
            EXPECT_EQ(table.mRows[row]->mCells[column]->GetRect(), boxes[row][column])
                << row << "," << column;
    EXPECT_EQ(table.mRows[1]->GetRect(), (cJXRect{0, 30, 600, 50}));
    EXPECT_EQ(table.GetRect(), (cJXRect{0, 0, 600, 50}));
    // The text after the table starts on the table's bottom, at the margin.
    auto* after = static_cast<cHTMLTextSegment*>(document->Body()->GetChild(1));
    EXPECT_EQ(after->GetRect().top, 50);
    EXPECT_EQ(after->GetRect().left, 0);
}

TEST_F(TableLayout, ATableWithoutCellsTakesNoRoom)
{
    LayOut("x<table><tr><th>h</table>y");
    cHTMLTABLE& table = Table();
    EXPECT_EQ(table.GetRect().Width(), 0);
    EXPECT_EQ(table.GetRect().Height(), 0);
    // The pending line ends before the table; the table moves nothing.
    EXPECT_EQ(table.GetRect().top, kLine);
    auto* after = static_cast<cHTMLTextSegment*>(document->Body()->GetChild(2));
    EXPECT_EQ(after->GetRect().top, kLine);
}

TEST_F(TableLayout, CellsWrapTheirTextInTheirColumn)
{
    // 14 characters of natural width against 30 share 600 pixels as 191 and
    // 409: one line each.
    LayOut("<table><tr><td>aaaa bbbb cccc<td>" + std::string(30, 'x') + "</table>");
    EXPECT_EQ(ColumnLefts(), (std::vector<int32>{0, 191, 600}));
    cHTMLTABLE& table = Table();
    EXPECT_EQ(table.GetRowHeights(), (std::vector<int32>{kLine}));
    LayOut("<table><tr><td>aaaa bbbb cccc<td>" + std::string(30, 'x') + "</table>", 300);
    // 300 pixels: 14 : 30 gives 96 and 204; "aaaa bbbb" is 72 wide.
    EXPECT_EQ(ColumnLefts(), (std::vector<int32>{0, 96, 300}));
    EXPECT_EQ(Table().GetRowHeights(), (std::vector<int32>{2 * kLine}));
}

TEST_F(TableLayout, CellBackgroundsFillTheirBoxesAndScrollWithThePage)
{
    // Natural widths 50 and 100 share 200 pixels as 67 and 133.
    const std::string page = "<table><tr><td>" + Box(50, 30) + "<td>" + Box(100) + "</table>";
    const auto draw = [&](int32 scrollY)
    {
        LayOut(page, 200, 60, scrollY);
        // The cells' colours in the buffer's pixel format (the page's own
        // are the screen's).
        cHTMLTR& row = *Table().mRows[0];
        row.mCells[0]->mBackground = {Native(0xFF0000), true};
        row.mCells[1]->mBackground = {Native(0x0000FF), true};
        buffer->Fill(Native(0xFFFFFF), nullptr);
        context.InitForFreshPainting();
        document->Body()->Draw(context);
    };
    const auto pixel = [&](int32 x, int32 y) { return buffer->GetPixel(uint32(x), uint32(y)); };
    draw(0);
    const struct
    {
        int32 x, y;
        uint32 rgb;
    } reference[] = {
        // The boxes themselves are in the page's background colour.
        {0, 0, 0x808080},
        {49, 29, 0x808080},
        {67 + 99, 9, 0x808080},
        // Each cell is as wide as its column and as high as the row.
        {50, 0, 0xFF0000},
        {66, 29, 0xFF0000},
        {67, 10, 0x0000FF},
        {199, 0, 0x0000FF},
        {199, 29, 0x0000FF},
        {150, 30, 0xFFFFFF},
    };
    for (const auto& p : reference)
        EXPECT_EQ(pixel(p.x, p.y), Native(p.rgb)) << p.x << "," << p.y;
    std::vector<uint32> top;
    for (int32 y = 5; y < 60; ++y)
        top.push_back(pixel(150, y));
    draw(5);
    std::vector<uint32> scrolled;
    for (int32 y = 0; y < 55; ++y)
        scrolled.push_back(pixel(150, y));
    EXPECT_EQ(scrolled, top);
}

// Every table lays out its cells three times or more; a table inside a cell,
// asked for the same room again, answers with the sizes it found before. Six
// levels of plain passes measure over 3000 bytes for each byte of the text
// inside (3 to the 6th layouts of it); reused sizes keep that to a fraction.
TEST_F(TableLayout, NestedTablesCostAFewLayoutsALevel)
{
    const std::string text(100, 'w');
    for (const bool twoColumns : {false, true})
    {
        std::string page;
        for (uint32 level = 0; level < cHTMLDocument::kMaxTableNesting; ++level)
            page += twoColumns ? "<table><tr><td>ab<td>" : "<table><tr><td>";
        page += text;
        for (uint32 level = 0; level < cHTMLDocument::kMaxTableNesting; ++level)
            page += "</table>";
        cWordWrapFixedFont::snMeasuredBytes = 0;
        LayOut(page, 600);
        EXPECT_LE(cWordWrapFixedFont::snMeasuredBytes, 500 * text.size()) << twoColumns;
        // One column a level: every table is the page's width and as high
        // as the innermost text, 800 pixels wrapped to 600.
        if (!twoColumns)
        {
            EXPECT_EQ(Table().GetRect(), (cJXRect{0, 0, 600, 2 * kLine}));
        }
    }
}

// A page read from its text: a heading, a paragraph with a link, a
// two-column table and an image, laid out once and drawn twice, the second
// time scrolled by a step. The page's colours are the screen's, so the
// buffer is in the screen's format.
TEST_F(TableLayout, AWholePageIsLaidOutOnceAndScrollsByWholeSteps)
{
    constexpr int32 kWidth = 160;
    constexpr int32 kHeight = 120;
    constexpr int32 kStep = 20;
    fonts->mbFillGlyphs = true;
    LayOut("<h1>Title</h1><p>Go <a href=next.html>link</a> now</p>"
           "<table><tr><td bgcolor=red>ab<td bgcolor=lime>cdef</table><img src=red.img width=20 height=10>",
           kWidth, kHeight, 0, true);
    const auto paint = [&](int32 scrollY)
    {
        context.mrVisibleArea = {0, scrollY, kWidth, scrollY + kHeight};
        buffer->Fill(Native(0xFFFFFF), nullptr);
        context.InitForFreshPainting();
        document->Body()->Draw(context);
        std::vector<uint32> pixels;
        for (int32 y = 0; y < kHeight; ++y)
            for (int32 x = 0; x < kWidth; ++x)
                pixels.push_back(buffer->GetPixel(uint32(x), uint32(y)));
        return pixels;
    };
    const std::vector<uint32> top = paint(0);
    // Heading 40, paragraph 6 + 14 + 6; natural widths 16 and 32 share the
    // 160 pixels as 54 and 106.
    const cHTMLTABLE& table = Table();
    EXPECT_EQ(table.GetRect(), (cJXRect{0, 66, 160, 66 + kLine}));
    EXPECT_EQ(ColumnLefts(), (std::vector<int32>{0, 54, 160}));
    const uint32 unvisited = cHTMLDocument::sUnvisitedLinkColor;
    int32 linkPixels = 0;
    for (const uint32 pixel : top)
        linkPixels += pixel == unvisited ? 1 : 0;
    EXPECT_EQ(linkPixels, 4 * (kAdvance - 1) * kLine);
    const struct
    {
        int32 x, y;
        uint32 rgb;
    } reference[] = {
        {0, 66, 0x000000},  // "a"
        {40, 70, 0xFF0000}, // the first cell
        {53, 66 + kLine - 1, 0xFF0000},
        {54, 66, 0x000000},  // "c"
        {100, 70, 0x00FF00}, // the second cell
        {159, 66 + kLine - 1, 0x00FF00},
        {0, 80, 0x808080}, // the image, not served: a box
        {19, 89, 0x808080},
        {25, 85, 0xFFFFFF},
    };
    for (const auto& p : reference)
        EXPECT_EQ(top[size_t(p.y * kWidth + p.x)], Native(p.rgb)) << p.x << "," << p.y;
    const std::vector<uint32> scrolled = paint(kStep);
    EXPECT_EQ(std::vector<uint32>(scrolled.begin(), scrolled.end() - kStep * kWidth),
              std::vector<uint32>(top.begin() + kStep * kWidth, top.end()));
    // Drawing laid nothing out again.
    EXPECT_EQ(table.GetRect(), (cJXRect{0, 66, 160, 66 + kLine}));
}
} // namespace
