/*
 * Drives a real cHBWinGrid inside the bed's main window and checks what it lays out, stores,
 * selects, reports and paints. A test makes a grid, fills cells by column and row, and reads them
 * back through the getters, so cell positions serve as the expected values. Mouse and key input
 * goes straight to the grid's own message handler, and the resulting notices collect at the bed's
 * parent until they are fetched. Tests that depend on layout set sizes and contents first, then
 * call Refresh, then ask for visible cells, scroll bars or hits.
 */
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/HBWin/Controls/cIHBWinScrollbar.h"
#include "HBFrame/HBWin/Grid/cHBWinGrid.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/HBWin/tests/CountedTestObject.h"
#include "HBFrame/HBWin/tests/ManualClock.h"

#include <string>
#include <vector>

namespace nGridTest
{
constexpr uint32 kPress = cHBMessage::MouseDownL;
constexpr uint32 kRelease = cHBMessage::MouseUpL;
constexpr uint32 kMove = cHBMessage::MouseMove;

// Grids in the main window whose notices go to the bed's noting parent;
// the fixed-advance font is 8 x 10.
struct GridBed : ControlTestBed
{
    // A grid whose window is width x height at (0, 0).
    cHBWinGrid* Make(uint32 flags, int32 width = 210, int32 height = 210)
    {
        // The main window takes the grid as a child, and the raw pointer returned here is only for
        // use while it stays one. Tests that call ChildDelete must not use the pointer afterwards.
        auto* grid = new cHBWinGrid(flags);
        grid->SetArea(0, 0, width, height);
        EXPECT_TRUE(main->ChildAdd(grid->AsIHBWin()));
        grid->SetNotificationTarget(parent);
        return grid;
    }
    // Writes a plain, non-editable text; the length argument of 0 takes the whole string. The
    // default shift of 1 replaces what the cell holds. A refused write fails the test here, so
    // calls expected to be refused go to SetCellTextValue directly.
    static void Put(cHBWinGrid* grid, int32 col, int32 row, const char* text, int32 shift = 1)
    {
        EXPECT_TRUE(grid->SetCellTextValue(col, row, text, 0, shift, false));
    }
    // The texts of count cells from (col, row) along the row, or (down)
    // along the column; "" where none.
    static std::vector<std::string> Texts(cHBWinGrid* grid, int32 col, int32 row, int32 count, bool down)
    {
        std::vector<std::string> texts;
        for (int32 step = 0; step < count; ++step)
        {
            // A fresh string for each step keeps a failed read from showing the text of the cell
            // before. A cell with an empty text and one with no text both come out as "".
            cJXString text;
            const bool found = grid->GetCellTextValue(down ? col : col + step, down ? row + step : row, text);
            texts.emplace_back(found ? text.Data() : "");
        }
        return texts;
    }
    static std::vector<std::string> Row(cHBWinGrid* grid, int32 row, int32 count)
    {
        return Texts(grid, 0, row, count, false);
    }
    static std::vector<std::string> Column(cHBWinGrid* grid, int32 col, int32 count)
    {
        return Texts(grid, col, 0, count, true);
    }
    // The notice types received since the last call.
    std::vector<uint32> Notices()
    {
        // The mask ignores the low four bits, so types 0x9A1552D0 to 0x9A1552DF count as notices
        // and other messages are passed over.
        std::vector<uint32> types;
        for (const cHBMessage& message : parent->mMessages)
            if ((message.mType & 0xFFFFFFF0u) == 0x9A1552D0u)
                types.push_back(message.mType);
        // Everything received is dropped, not just the notices, so a call can also serve to
        // discard what the setup produced.
        parent->mMessages.clear();
        return types;
    }
    // Bypasses the main window's routing, so a position outside the grid still reaches it. The
    // coordinates are the same as the main window's because Make puts the grid at (0, 0).
    static void Mouse(cHBWinGrid* grid, uint32 type, int32 x, int32 y, uint32 modifiers = 0)
    {
        cHBMessage message = cHBMessage::Mouse(type, x, y, modifiers);
        grid->AsIHBWin()->DoMessage(message);
    }
    static void Key(cHBWinGrid* grid, uint32 key, uint32 modifiers = 0)
    {
        cHBMessage message{cHBMessage::KeyDown, key, modifiers, 0};
        grid->AsIHBWin()->DoMessage(message);
    }
};
using Grid = GridBed;

// ---------------------------------------------------------------------------
// Layout

TEST_F(Grid, StartsWithItsDefaultsAndKeepsColoursSetBeforeInit)
{
    // Built by hand rather than with Make, because the colour has to be set while the grid has no
    // parent window yet.
    auto* grid = new cHBWinGrid(0);
    grid->SetDefaultFontColor(0x12345678, 1);
    float columns = 0, rows = 0;
    grid->GetVisibleColumnAndRowCount(columns, rows);
    // Without an area or a layout the grid reports one column and one row, not zero.
    EXPECT_EQ(std::make_pair(columns, rows), std::make_pair(1.0f, 1.0f));
    grid->SetArea(0, 0, 210, 210);
    ASSERT_TRUE(main->ChildAdd(grid->AsIHBWin()));
    int32 l = 0, t = 0, r = 0, b = 0, headingHeight = 0, headingWidth = 0;
    grid->GetGutters(l, t, r, b);
    EXPECT_EQ(cJXRect(l, t, r, b), cJXRect(5, 5, 5, 5));
    grid->GetCellGutters(l, t, r, b);
    EXPECT_EQ(cJXRect(l, t, r, b), cJXRect(1, 1, 1, 1));
    grid->GetHeaderSizes(headingHeight, headingWidth);
    EXPECT_EQ(std::make_pair(headingHeight, headingWidth), std::make_pair(20, 80));
    // Three default columns of 100, and below it three default rows of 20: the calls take a first
    // index and a count and return the sum.
    EXPECT_EQ(grid->GetColumnWidth(0, 3), 300);
    EXPECT_EQ(grid->GetRowHeight(0, 3), 60);
    uint32 colour = 0;
    grid->GetDefaultFontColor(colour, 1);
    // The colour set early survives being added to the window, while index 0, left alone, holds
    // black in the native format. Index 6 is out of range and is refused.
    EXPECT_EQ(colour, 0x12345678u);
    grid->GetDefaultFontColor(colour, 0);
    EXPECT_EQ(colour, grid->MakeFillColor(0, 0, 0));
    EXPECT_FALSE(grid->GetDefaultFontColor(colour, 6));

    // "No line" is not a native colour: it passes through unconverted.
    grid->SetGridColors(cIHBWinGrid::kUnsetColor, grid->MakeFillColor(1, 2, 3));
    uint32 vertical = 0, horizontal = 0;
    grid->GetGridColors(vertical, horizontal);
    EXPECT_EQ(vertical, cIHBWinGrid::kUnsetColor);
    EXPECT_EQ(horizontal, 0xFF010203u);
}

TEST_F(Grid, RowSizesComeFromSettingsLimitsAndText)
{
    cHBWinGrid* grid = Make(0, 210, 110); // a cell area 100 high
    // The arguments are first row, count and height, so only row 3 changes. Column -1 in the
    // format call below addresses the row as a whole.
    grid->SetRowHeight(3, 1, 40);
    EXPECT_EQ(grid->GetRowHeight(3, 1), 40);
    cIHBWinGrid::CellFormat format;
    grid->SetCellFormat(-1, 3, format); // a row format drops the set height
    EXPECT_EQ(grid->GetRowHeight(3, 1), 20);

    grid->SetCellLimits(0, 4);
    Put(grid, 0, 1, "text");
    EXPECT_EQ(grid->GetRowHeight(0, 1), 20); // empty and without an entry: the default
    // The area of 100 is the window's 110 less a gutter of 5 above and below. The text's 12 fits
    // the font's 10 plus a cell gutter of 1 on either side.
    EXPECT_EQ(grid->GetRowHeight(1, 1), 25); // 100 / 4 beats the 12 of the text
}

TEST_F(Grid, APartlyVisibleColumnCountsAsAFractionAboveOneTwentieth)
{
    // Gutters take 10 off the width and a column is 100 wide. 105 leaves 95, so 0.95 of a column;
    // 214 leaves 204, whose 0.04 is under one twentieth and is dropped; 216 leaves 206, whose 0.06
    // counts.
    const struct
    {
        int32 width;
        float visible;
    } cases[] = {{105, 0.95f}, {214, 2.0f}, {216, 2.06f}};
    for (const auto& each : cases)
    {
        cHBWinGrid* grid = Make(cIHBWinGrid::kUnboundedColumns, each.width, 50);
        grid->Refresh();
        float columns = 0, rows = 0;
        grid->GetVisibleColumnAndRowCount(columns, rows);
        EXPECT_NEAR(columns, each.visible, 1e-4) << each.width;
    }
}

TEST_F(Grid, FormatsLayerCellOverColumnOverRowOverDefault)
{
    cHBWinGrid* grid = Make(0);
    // Row 2 gets 0x11, column 1 gets 0x22 and cell (1, 2), where they cross, gets 0x33. Clearing
    // the cell's own format then shows that the column wins over the row.
    grid->SetDefaultFontColorByRows(0x11, 0, 2, 1);
    grid->SetDefaultFontColorByColumns(0x22, 0, 1, 1);
    grid->SetCellColors(1, 2, 0, 0x33);
    auto colour = [grid](int32 col, int32 row)
    {
        cIHBWinGrid::CellFormat format;
        grid->GetCellFormat(col, row, format);
        return format.mnTextColor;
    };
    EXPECT_EQ(colour(1, 2), 0x33u);
    EXPECT_EQ(colour(0, 2), 0x11u);
    EXPECT_EQ(colour(1, 0), 0x22u);
    grid->ClearCellFormat(1, 2);
    EXPECT_EQ(colour(1, 2), 0x22u);
    int32 type = -1;
    EXPECT_FALSE(grid->GetCellType(1, 2, type)); // a cell with nothing else left goes
    EXPECT_FALSE(grid->SetCellColors(1, 2, 6, 0));
}

TEST_F(Grid, FarIndicesAreSummedWithoutWalkingOrOverflowing)
{
    cHBWinGrid* grid = Make(cIHBWinGrid::kUnboundedColumns | cIHBWinGrid::kUnboundedRows);
    cJXRect rect;
    // The left edge is the gutter plus a million columns of 100. A column with its own width only
    // adjusts that product: with column 3 at 40 the sum is 99,999,940.
    grid->GetCellRect(1000000, 0, rect);
    EXPECT_EQ(rect.left, 5 + 100000000);
    grid->SetColumnWidth(3, 1, 40);
    EXPECT_EQ(grid->GetColumnWidth(0, 1000000), 100 * 999999 + 40);
    // The pixel position would be over 200 thousand million, so the result stops at INT32_MAX
    // instead of wrapping to a negative edge.
    grid->GetCellRect(INT32_MAX, 0, rect); // far past the int32 range in pixels
    EXPECT_EQ(rect.left, INT32_MAX);
    // The two columns are INT32_MAX - 1 and INT32_MAX. First plus count would overflow an int32,
    // so the end of the range cannot be worked out that way.
    EXPECT_EQ(grid->GetColumnWidth(INT32_MAX - 1, 2), 200);
    // The call reports success, as Put demands, yet no cell comes into being.
    Put(grid, INT32_MIN, 0, "none"); // the one index no cell can have
    int32 type = 0;
    EXPECT_FALSE(grid->GetCellType(INT32_MIN, 0, type));

    // Columns and rows of no size neither divide by zero nor walk 2^31 of them.
    grid->SetDefaultColumnWidth(0);
    grid->SetDefaultRowHeight(0);
    Put(grid, 2, 2, "x");
    grid->Refresh();
    float columns = 0, rows = 0;
    grid->GetVisibleColumnAndRowCount(columns, rows);
    // With nothing to fill the area, the count has to be bounded by something other than size.
    // Scrolling and plotting afterwards must also come to an end with rows of zero height.
    EXPECT_LT(columns, 10.0f);
    EXPECT_LT(rows, 10.0f);
    grid->ScrollCellsVertically(1000);
    grid->AsIHBWin()->Plot();
}

TEST_F(Grid, UsedRangeSpansTheCells)
{
    cHBWinGrid* grid = Make(0);
    // Starts out non-zero to show that the call resets the range even when it returns false.
    cJXRect range{1, 1, 1, 1};
    EXPECT_FALSE(grid->GetCellUsedRange(range));
    EXPECT_EQ(range, cJXRect());
    Put(grid, 7, 3, "x");
    EXPECT_TRUE(grid->GetCellUsedRange(range));
    // The range is inclusive on both sides: a single cell has equal left and right, unlike a pixel
    // rectangle, where that would be empty.
    EXPECT_EQ(range, cJXRect(7, 3, 7, 3));
}

// ---------------------------------------------------------------------------
// Contents

TEST_F(Grid, AppendsFillTheNextFreeRows)
{
    cHBWinGrid* grid = Make(0);
    for (const char* text : {"a", "b", "c"})
        Put(grid, 0, cIHBWinGrid::kAppend, text);
    EXPECT_EQ(Column(grid, 0, 4), (std::vector<std::string>{"a", "b", "c", ""}));
    int32 col = 0, row = 0;
    EXPECT_TRUE(grid->GetMostRecentlyAddedCell(col, row));
    EXPECT_EQ(std::make_pair(col, row), std::make_pair(0, 2));
    // Appending along row 2 finds column 0 taken by "c" and lands in column 1. Appending in both
    // directions then puts "e" right below "d", at (1, 3).
    Put(grid, cIHBWinGrid::kAppend, 2, "d");
    Put(grid, cIHBWinGrid::kAppend, cIHBWinGrid::kAppend, "e");
    EXPECT_EQ(Row(grid, 2, 2), (std::vector<std::string>{"c", "d"}));
    EXPECT_EQ(Column(grid, 1, 4), (std::vector<std::string>{"", "", "d", "e"}));
}

TEST_F(Grid, InsertingShiftsTheRowOrColumn)
{
    const struct
    {
        // The text goes to column 2 of "0 1 2 3". A right shift moves "2" and "3" up one column; a
        // left shift moves "0" to "2" down one, so "0" drops off the start. With a limit of 4
        // columns, "3" would land in column 4 and is lost.
        int32 shift;
        int32 columnLimit;
        std::vector<std::string> row;
    } cases[] = {
        {cIHBWinGrid::kShiftNone, -1, {"0", "1", "new", "3", ""}},
        {cIHBWinGrid::kShiftRight, -1, {"0", "1", "new", "2", "3"}},
        {cIHBWinGrid::kShiftLeft, -1, {"1", "2", "new", "3", ""}},
        {cIHBWinGrid::kShiftRight, 4, {"0", "1", "new", "2", ""}}, // the last falls off the limit
    };
    for (const auto& each : cases)
    {
        cHBWinGrid* grid = Make(0);
        grid->SetCellLimits(each.columnLimit, -1);
        for (int32 col = 0; col < 4; ++col)
            Put(grid, col, 0, std::to_string(col).c_str());
        Put(grid, 2, 0, "new", each.shift);
        EXPECT_EQ(Row(grid, 0, 5), each.row) << each.shift;
    }
    cHBWinGrid* grid = Make(0);
    for (const char* text : {"a", "b"})
        Put(grid, 0, cIHBWinGrid::kAppend, text);
    Put(grid, 0, 0, "top", cIHBWinGrid::kShiftDown);
    EXPECT_EQ(Column(grid, 0, 3), (std::vector<std::string>{"top", "a", "b"}));
    // 6 is not a known shift, so the call is refused.
    EXPECT_FALSE(grid->SetCellTextValue(0, 0, "x", 0, 6, false));
}

TEST_F(Grid, DeletingColumnsClosesTheGapOrLeavesIt)
{
    const struct
    {
        // Columns 1 and 2 are deleted. Mode 0 pulls the columns after them left, mode 1 leaves the
        // gap in place, and mode 4 pushes the columns before them right, so "0" ends in column 2.
        int32 mode;
        std::vector<std::string> row;
    } cases[] = {{0, {"0", "3", "4", "", ""}}, {1, {"0", "", "", "3", "4"}}, {4, {"", "", "0", "3", "4"}}};
    for (const auto& each : cases)
    {
        cHBWinGrid* grid = Make(0);
        for (int32 col = 0; col < 5; ++col)
            Put(grid, col, 0, std::to_string(col).c_str());
        EXPECT_TRUE(grid->DeleteColumns(1, 2, each.mode));
        EXPECT_EQ(Row(grid, 0, 5), each.row) << each.mode;
        // A negative count is refused whatever the mode.
        EXPECT_FALSE(grid->DeleteColumns(0, -1, 0));
    }
}

TEST_F(Grid, CopyingAndMovingColumnsLosesNothing)
{
    cHBWinGrid* grid = Make(0);
    Put(grid, 0, 0, "a");
    Put(grid, 1, 0, "b");
    // Moves two columns from 0 to 1, so column 1 is both source and target. "b" has to leave
    // before "a" arrives, or it would be overwritten.
    EXPECT_TRUE(grid->CopyColumns(0, 1, 2, true));
    EXPECT_EQ(Row(grid, 0, 3), (std::vector<std::string>{"", "a", "b"}));

    // The target keeps what lies outside the source's span and loses what
    // lies inside it where the source has nothing.
    for (int32 row : {2, 5})
        Put(grid, 4, row, "s");
    for (int32 row : {1, 3, 7})
        Put(grid, 5, row, "t");
    // The source's span is rows 2 to 5. The target's "t" in row 3 lies inside it, where the source
    // is empty, and goes; those in rows 1 and 7 lie outside and stay. The last argument is false,
    // so the source keeps its cells.
    grid->CopyColumns(4, 5, 1, false);
    EXPECT_EQ(Column(grid, 5, 8), (std::vector<std::string>{"", "t", "s", "", "", "s", "", "t"}));
    EXPECT_EQ(Column(grid, 4, 6), (std::vector<std::string>{"", "", "s", "", "", "s"}));
}

// Only the lines that hold something are walked, however many the count
// names.
TEST_F(Grid, CopiesOfAHugeCountTakeOnlyTheUsedLines)
{
    cHBWinGrid* grid = Make(0);
    Put(grid, 0, 0, "a");
    Put(grid, 1, 0, "b");
    grid->SetColumnHeading(1, cJXString("B"));
    // Target column plus count would pass INT32_MAX, so the range must be cut to what is used.
    // Headings travel with their columns: "B" goes from column 1 to column 2.
    EXPECT_TRUE(grid->CopyColumns(0, 1, INT32_MAX, false));
    EXPECT_EQ(Row(grid, 0, 3), (std::vector<std::string>{"a", "a", "b"}));
    cJXString heading;
    grid->GetColumnHeading(2, heading);
    EXPECT_STREQ(heading.Data(), "B");
    // The same count as a move of rows: row 0 ends up empty and its texts stand in row 2.
    EXPECT_TRUE(grid->CopyRows(0, 2, INT32_MAX, true));
    EXPECT_EQ(Row(grid, 0, 3), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(Row(grid, 2, 3), (std::vector<std::string>{"a", "a", "b"}));
}

TEST_F(Grid, SortsStablyWithoutRegardToCaseAndCarriesRowsAlong)
{
    cHBWinGrid* grid = Make(0);
    // Column 1 records each key's first row, which tells the equal keys "A" and "a" apart. They
    // start in rows 1 and 3 and must keep that order.
    const char* keys[] = {"b", "A", "c", "a"};
    for (int32 row = 0; row < 4; ++row)
    {
        Put(grid, 0, row, keys[row]);
        Put(grid, 1, row, std::to_string(row).c_str());
    }
    // Row 2 holds "c", the highest key, so the ascending sort takes it and its selection to row 3.
    grid->SetSelection(1, 2);
    EXPECT_TRUE(grid->SortColumn(0, 0, true, nullptr));
    EXPECT_EQ(Column(grid, 0, 4), (std::vector<std::string>{"A", "a", "b", "c"}));
    EXPECT_EQ(Column(grid, 1, 4), (std::vector<std::string>{"1", "3", "0", "2"}));
    int32 col = 0, row = 0;
    grid->GetSelection(col, row);
    EXPECT_EQ(row, 3); // the selection follows its row
    // Descending order is not the ascending one reversed: "A" still comes before "a", because
    // equal keys keep their order this way too.
    grid->SortColumn(0, 1, false, nullptr);
    EXPECT_EQ(Column(grid, 0, 4), (std::vector<std::string>{"c", "b", "A", "a"}));
}

// Cells of other types group apart from the texts, which still sort.
TEST_F(Grid, TheDefaultSortOrdersCellsByTypeFirst)
{
    cHBWinGrid* grid = Make(0);
    cJXAutoRefCount<cIHBBuffer> picture(new cHBBuffer);
    ASSERT_TRUE(picture->Init(4, 4, {cHBBufferColorType::kColorType565, 16}));
    // A null entry stands for a bitmap cell. If a bitmap compared as equal to any text, "d" and
    // "b" would both equal it while differing from each other, and the order of the texts would
    // not be reliable.
    const char* keys[] = {"d", nullptr, "b", nullptr, "c", "a"};
    for (int32 row = 0; row < 6; ++row)
    {
        if (keys[row])
            Put(grid, 0, row, keys[row]);
        else
            ASSERT_TRUE(grid->SetCellBitmap(0, row, picture, 1));
    }
    EXPECT_TRUE(grid->SortColumn(0, 0, false, nullptr));
    // The bitmaps read as "" because they have no text; the type check below proves that the cells
    // are still there, after the texts.
    EXPECT_EQ(Column(grid, 0, 6), (std::vector<std::string>{"a", "b", "c", "d", "", ""}));
    int32 type = 0;
    EXPECT_TRUE(grid->GetCellType(0, 5, type));
    EXPECT_EQ(type, int32(cIHBWinGrid::kCellBitmap));
}

TEST_F(Grid, FindsTextRowByRow)
{
    cHBWinGrid* grid = Make(0);
    Put(grid, 0, 1, "xaby");
    Put(grid, 3, 0, "ab");
    int32 col = -1, row = -1;
    // Both cells contain "ab". Row 0 is searched in full first, so column 3 of row 0 comes before
    // column 0 of row 1.
    EXPECT_TRUE(grid->FindCellText("ab", 0, 0, INT32_MAX, 0, INT32_MAX, col, row, false));
    EXPECT_EQ(std::make_pair(col, row), std::make_pair(3, 0));
    // Column 3 is now beyond the last column allowed. The search starts at column 2, finds nothing
    // in row 0, and begins row 1 at column 0 again.
    EXPECT_TRUE(grid->FindCellText("ab", 2, 0, 2, 0, INT32_MAX, col, row, false));
    EXPECT_EQ(std::make_pair(col, row), std::make_pair(0, 1));
    // The final true asks for the whole text to match, and "xaby" only contains "ab".
    EXPECT_FALSE(grid->FindCellText("ab", 0, 0, 2, 0, INT32_MAX, col, row, true));
    EXPECT_FALSE(grid->FindCellText(nullptr, 0, 0, 2, 0, 2, col, row, false));
}

TEST_F(Grid, ARawDatumIsNeverReleasedOrAskedForAnInterface)
{
    using tObject = cCountedTestObject<cIHBUnknown>;
    auto* object = new tObject;
    auto* raw = new tObject;
    // The test keeps a reference of its own to both objects, so they outlive the grid and their
    // counts can be read after it has gone.
    object->AddRef();
    raw->AddRef();
    {
        cHBWinGrid* grid = Make(0);
        EXPECT_TRUE(grid->SetCellExtraDataObject(0, 0, object));
        EXPECT_TRUE(grid->SetCellExtraData(1, 0, raw)); // set after an object setter
        void* asked = nullptr;
        // A raw datum is just a pointer to the grid. Asking it for an interface would call into
        // something that need not be an object, so the call must fail without trying.
        EXPECT_FALSE(grid->GetCellExtraDataObject(1, 0, cIHBUnknown::kIID, &asked));
        EXPECT_EQ(grid->GetCellExtraData(1, 0), raw);
        // Replacing an object with a raw datum has to give back the object's reference and also
        // forget that there was one to release; otherwise the raw pointer would be released with
        // the grid.
        grid->SetExtraDataObject(object);
        grid->SetExtraData(raw);
        main->ChildDelete(grid->AsIHBWin());
    }
    // AddRef returns the new count, so 2 means that only the test's reference was left. Each
    // object is then released twice, once for that reference and once for this check.
    EXPECT_EQ(object->AddRef(), 2u); // every reference the grid took was given back
    EXPECT_EQ(raw->AddRef(), 2u);    // and the raw one was never touched
    object->Release();
    object->Release();
    raw->Release();
    raw->Release();
}

TEST_F(Grid, CellWindowsAreChildrenPlacedOnTheirCellsAndNeverTwice)
{
    cHBWinGrid* grid = Make(0);
    auto* cell = new cHBWin;
    EXPECT_TRUE(grid->SetCellWindow(1, 1, cell, true, true, 1));
    // The window already belongs to cell (1, 1). Taking it again would leave two cells placing and
    // removing the same child.
    EXPECT_FALSE(grid->SetCellWindow(2, 2, cell, true, true, 1));
    EXPECT_TRUE(grid->ChildExists(cell));
    grid->Refresh();
    cJXRect rect;
    grid->GetCellRect(1, 1, rect);
    // The window fills its cell less the cell gutter of 1 on each side, and takes that place at
    // Refresh.
    EXPECT_EQ(cell->GetArea(), cJXRect(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1));
    int32 col = 0, row = 0;
    EXPECT_TRUE(grid->IsWindowACellWindow(cell, 0, &col, &row));
    // Deleting row 0 moves the cell up, and the window has to be found under its new row, not the
    // one it was set with.
    grid->DeleteRows(0, 1, 0);
    EXPECT_TRUE(grid->IsWindowACellWindow(cell, 0, &col, &row));
    EXPECT_EQ(std::make_pair(col, row), std::make_pair(1, 0));
    grid->ClearCell(1, 0);
    EXPECT_FALSE(grid->ChildExists(cell));
    EXPECT_TRUE(grid->SetCellWindow(0, 0, new cHBWin, false, false, 1)); // goes with the grid
}

TEST_F(Grid, EditableCellsHoldATextEditor)
{
    cHBWinGrid* grid = Make(0);
    EXPECT_TRUE(grid->SetCellTextValue(1, 1, "first", 0, 1, true));
    cIHBWin* editor = nullptr;
    ASSERT_TRUE(grid->GetCellWindow(1, 1, editor));
    EXPECT_TRUE(grid->SetCellTextValue(1, 1, "second", 0, 1, true));
    cIHBWin* same = nullptr;
    grid->GetCellWindow(1, 1, same);
    // Keeping the same window matters to a caller holding it, such as one with the focus in it.
    EXPECT_EQ(same, editor); // the editor only took the new text
    cJXString text;
    EXPECT_TRUE(grid->GetCellTextValue(1, 1, text));
    EXPECT_STREQ(text.Data(), "second");
    Put(grid, 1, 1, "plain"); // a plain text replaces the editor
    EXPECT_FALSE(grid->GetCellWindow(1, 1, same));

    // No text is an empty one, whatever length comes with it: for the
    // editor a cell has and for a new one.
    EXPECT_TRUE(grid->SetCellTextValue(1, 2, "x", 0, 1, true));
    // Column 1 already has an editor holding "x" and column 2 has none, so both ways of storing
    // the text are covered. With a null text the length of 0xFFFFFFFF must not be used to read
    // anything.
    for (int32 col : {1, 2})
    {
        EXPECT_TRUE(grid->SetCellTextValue(col, 2, nullptr, 0xFFFFFFFF, 1, true));
        EXPECT_TRUE(grid->GetCellTextValue(col, 2, text));
        EXPECT_EQ(text.Strlen(), 0u) << col;
    }
}

TEST_F(Grid, TheScrollBarComesWithMoreRowsThanShowAndMovesThem)
{
    cHBWinGrid* grid = Make(cIHBWinGrid::kVerticalScrollBar, 210, 210);
    for (int32 row = 0; row < 30; ++row)
        Put(grid, 0, row, "r");
    // Fixed heights keep the sums below independent of the text: the area of 200 shows ten of the
    // thirty rows.
    grid->SetRowHeight(0, 30, 20);
    grid->Refresh();
    cJXAutoRefCount<cIHBWinScrollbar> bar;
    ASSERT_TRUE(
        grid->GetChildAs(cHBWinGrid::kVerticalScrollBarID, cIHBWinScrollbar::kIID, bar.AsPPVoidParam()));
    int lowest = -1, highest = -1;
    bar->GetMinMax(lowest, highest);
    // The highest value is the first row that still lets the last one show: 30 - 10 = 20.
    EXPECT_EQ(std::make_pair(lowest, highest), std::make_pair(0, 20));
    cJXRect cells;
    grid->GetCellArea(cells);
    EXPECT_EQ(cells.right, 205 - bar->AsIHBWin()->GetW()); // the bar takes its width off the cells
    // Setting the bar's value scrolls the grid with no further call from here.
    bar->SetValue(7);
    int32 col = 0, row = 0;
    grid->GetFirstVisibleCell(col, row);
    EXPECT_EQ(row, 7);

    grid->ClearCellRect(0, 10, 1, 20); // ten rows left, all shown from the top
    // The bar had left the view at row 7, so the grid is taken back to the top before the layout
    // decides whether it still needs a bar.
    grid->ScrollToRow(0);
    grid->Refresh();
    EXPECT_FALSE(grid->ChildExists(cHBWinGrid::kVerticalScrollBarID));
}

TEST_F(Grid, APostForAGridThatIsGoneIsDropped)
{
    cHBWinGrid* grid = Make(0);
    // The message waits in the queue while its target is deleted. There is nothing to expect
    // afterwards: the test passes if Deliver copes with the missing window.
    grid->AsIHBWin()->PostMsg(grid->AsIHBWin(), cHBMessage::KeyDown, 40, 0, 0);
    main->ChildDelete(grid->AsIHBWin());
    Deliver();
}

// ---------------------------------------------------------------------------
// Selection and input

TEST_F(Grid, ListboxModeSelectsWholeRows)
{
    cHBWinGrid* grid = Make(0);
    // Rule 1 selects by row with no practical limit on how many. The column named in a call then
    // does not matter: (3, 5) selects row 5 and (7, 5) deselects it.
    grid->SetSelectionRules(1, INT32_MAX);
    grid->AddCellToSelection(3, 5, true);
    EXPECT_TRUE(grid->GetCellIsSelected(0, 5));
    EXPECT_TRUE(grid->AddCellToSelection(7, 5, false));
    EXPECT_EQ(grid->GetSelectionCount(), 0);

    grid->ActLikeAListbox(1, 1, false);
    EXPECT_TRUE(grid->GetCellIsSelected(0, 0));
    EXPECT_FALSE(grid->SetSelection(0, 0)); // already the only one
    // With at most one row allowed, a second is refused rather than taking the first one's place.
    EXPECT_FALSE(grid->AddCellToSelection(0, 1, true));
    EXPECT_EQ(grid->GetSelectionCount(), 1);
}

TEST_F(Grid, ASecondPressWithin499MillisecondsIsADoubleClick)
{
    // Stands in for the real clock, so the intervals are exact. The presses fall at 0, 499, 509
    // and 1009 milliseconds.
    ManualClock clock;
    cHBWinGrid* grid = Make(0);
    Put(grid, 0, 0, "a");
    grid->Refresh();
    Mouse(grid, kPress, 10, 10);
    // The first press also moves the selection to the cell, hence the second notice. Later presses
    // hit the same cell and report only the click.
    EXPECT_EQ(Notices(), (std::vector<uint32>{cIHBWinGrid::kNoticeClick, cIHBWinGrid::kNoticeCellChanged}));
    clock.Advance(499);
    Mouse(grid, kPress, 10, 10);
    EXPECT_EQ(Notices(), (std::vector<uint32>{cIHBWinGrid::kNoticeDoubleClick}));
    clock.Advance(10);
    Mouse(grid, kPress, 10, 10); // the double click stopped the timer
    EXPECT_EQ(Notices(), (std::vector<uint32>{cIHBWinGrid::kNoticeClick}));
    // The press at 509 started a new wait, and 500 is just too late for it.
    clock.Advance(500);
    Mouse(grid, kPress, 10, 10);
    EXPECT_EQ(Notices(), (std::vector<uint32>{cIHBWinGrid::kNoticeClick}));
}

TEST_F(Grid, ScrollingStopsWhereTheLastRowFillsTheArea)
{
    cHBWinGrid* grid = Make(0, 210, 210); // ten rows of 20 in 200
    grid->SetCellLimits(-1, 100);
    grid->SetRowHeight(0, 100, 20);
    for (int32 row = 0; row < 30; ++row)
        Put(grid, 0, row, "r");
    grid->Refresh();
    // The limit allows 100 rows but only 30 are used, and ten fit. The scroll by 100 therefore
    // stops at row 20, where row 29 is the last one shown.
    grid->ScrollCellsVertically(100);
    int32 col = 0, row = 0;
    grid->GetFirstVisibleCell(col, row);
    EXPECT_EQ(row, 20);
    // The wheel's movement travels as a signed 16-bit value in the low bits: -50 becomes 0xFFCE.
    // The casts keep the sign from spreading into the higher bits. A movement of 120 goes one row
    // up.
    cHBMessage wheel{cHBMessage::MouseWheel, 10, 10, uint64(uint16(int16(120)))};
    grid->AsIHBWin()->DoMessage(wheel);
    grid->GetFirstVisibleCell(col, row);
    EXPECT_EQ(row, 19);
    // Less than 120 either way is not a full step and leaves the first row where it was.
    cHBMessage nudge{cHBMessage::MouseWheel, 10, 10, uint64(uint16(int16(-50)))};
    grid->AsIHBWin()->DoMessage(nudge);
    grid->GetFirstVisibleCell(col, row);
    EXPECT_EQ(row, 19);
}

TEST_F(Grid, ArrowKeysMoveTheSelectionAndStopAtTheEdges)
{
    cHBWinGrid* grid = Make(0);
    for (int32 row = 0; row < 3; ++row)
        Put(grid, 0, row, "r");
    // Key 40 is the down arrow and 38 the up arrow. The selected row goes 0, 0, 1, 2 and 2 over
    // the five presses.
    Key(grid, 40); // nothing selected: the first cell
    int32 col = -1, row = -1;
    grid->GetSelection(col, row);
    EXPECT_EQ(std::make_pair(col, row), std::make_pair(0, 0));
    Key(grid, 38); // at the top already
    grid->GetSelection(col, row);
    EXPECT_EQ(row, 0);
    Key(grid, 40);
    Key(grid, 40);
    Key(grid, 40); // the last used row stays
    grid->GetSelection(col, row);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(Notices().back(), cIHBWinGrid::kNoticeKey);
}

TEST_F(Grid, HeadingsAreHitAndSelectTheirColumn)
{
    cHBWinGrid* grid = Make(cIHBWinGrid::kColumnHeadings | cIHBWinGrid::kRowHeadings, 400, 210);
    for (int32 row = 0; row < 3; ++row)
        for (int32 col = 0; col < 2; ++col)
            Put(grid, col, row, "c");
    grid->SetSelectionRules(2, INT32_MAX);
    grid->Refresh();
    cIHBWinGrid::CursorHitTestResult result = cIHBWinGrid::kHitNothing;
    cIHBWinGrid::CellCoordinates cell;
    // The headings are 20 high and 80 wide inside a gutter of 5, so the corner spans x 5 to 85 and
    // y 5 to 25. The second point, at y 300, is below the window's 210.
    grid->DoCursorHitTest(10, 10, result, cell);
    EXPECT_EQ(result, cIHBWinGrid::kHitCorner);
    grid->DoCursorHitTest(300, 300, result, cell);
    EXPECT_EQ(result, cIHBWinGrid::kHitOutside);
    // Column 0 spans x 85 to 185 and column 1 starts there, so 190 is in its heading. Under rule 2
    // the press selects the three used cells of that column.
    Mouse(grid, kPress, 190, 10); // over column 1
    EXPECT_EQ(grid->GetSelectionCount(), 3);
    EXPECT_TRUE(grid->GetCellIsSelected(1, 2));
    EXPECT_FALSE(grid->GetCellIsSelected(0, 0));
}

TEST_F(Grid, ADropDownListFollowsTheMouseAndReportsPressesOutside)
{
    cHBWinGrid* grid = Make(0, 110, 70);
    for (int32 row = 0; row < 3; ++row)
        Put(grid, 0, row, "r");
    grid->MakeDropDown();
    grid->Refresh();
    // Discards the notices from the setup, so that the next call sees only the press.
    Notices();
    Mouse(grid, kPress, 500, 500);
    EXPECT_EQ(Notices(), (std::vector<uint32>{cIHBWinGrid::kNoticePressOutside}));
    EXPECT_EQ(grid->GetSelectionCount(), 0);
    // At 20 a row, y 30 is in row 1 and y 50 in row 2. Moving over a row selects it silently;
    // letting go of the button is what reports the choice.
    Mouse(grid, kMove, 20, 30);
    EXPECT_TRUE(grid->GetCellIsSelected(0, 1));
    EXPECT_EQ(Notices(), std::vector<uint32>{});
    Mouse(grid, kRelease, 20, 50);
    EXPECT_EQ(Notices(), (std::vector<uint32>{cIHBWinGrid::kNoticeClick}));
    grid->ClearFlag(cIHBWinGrid::kDropDown);
    // The open list holds the mouse capture to learn of presses outside it. Clearing the flag must
    // give it back, or the mouse would stay tied to this grid.
    EXPECT_EQ(windows->HBGetCapture(), nullptr);
}

// ---------------------------------------------------------------------------
// Painting

TEST_F(Grid, PaintsTextsInTheirColoursAndAsksTheOwnerFirst)
{
    cHBWinGrid* grid = Make(cIHBWinGrid::kFillBackground, 210, 110);
    Put(grid, 0, 0, "one");
    Put(grid, 0, 1, "two");
    grid->SetSelection(0, 1);
    // The font's record grows with each drawing, so it is emptied before a plot whose texts are to
    // be counted.
    font->mDrawn.clear();
    main->Plot();
    ASSERT_EQ(font->mDrawn.size(), 2u);
    EXPECT_EQ(font->mDrawn[0].text, "one");
    EXPECT_EQ(font->mDrawn[1].text, "two");
    EXPECT_EQ(font->mDrawn[1].colour, grid->MakeFillColor(255, 255, 255)); // selected text
    // Both points lie left of the second column and in the first two rows: y 10 is in row 0 with
    // the plain background, y 30 in row 1, which is selected.
    EXPECT_EQ(graphics->ScreenRGB(10, 10), 0xFFFFFFu);
    EXPECT_EQ(graphics->ScreenRGB(10, 30), 0u); // the selected row's background

    struct cOwner : cCountedTestObject<cIHBMessageTarget>
    {
        bool DoMessage(cHBMessage& message) override
        {
            auto* info = reinterpret_cast<cIHBWinGrid::OwnerDrawInfo*>(message.mData2);
            // False tells the grid that the owner has dealt with the cell, so its own drawing is
            // left out. Only row 0 gets that answer; the type is tested first, so the info is read
            // for a cell message alone.
            return message.mType != cIHBWinGrid::kOwnerDrawCell || info->mnRow != 0;
        }
    };
    grid->SetOwnerDrawNotification(new cOwner);
    font->mDrawn.clear();
    main->Plot();
    ASSERT_EQ(font->mDrawn.size(), 1u);
    EXPECT_EQ(font->mDrawn[0].text, "two");
}
} // namespace nGridTest
