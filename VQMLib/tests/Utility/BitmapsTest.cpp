/*
 * Checks the operations on square maps that keep one bit per cell in 32-bit words: pixels,
 * rectangles, clear, xor and selection growth. Expected results come either from words worked out
 * by hand or from a slow model that visits single cells. In the model tests a picture is turned
 * into words, the words go through the function under test, and the result is turned back and
 * compared. Most growth calls pass through one helper that also returns the pass count and the
 * updated row range. Random pictures come from generators with fixed seeds, so a failure repeats.
 */
#include "VQMLib/Utility/WUBitmaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <random>
#include <vector>

namespace
{
// A map as one bool per cell, [row][x], to check the word functions against.
// Its words vectors have exactly the map's size, so that the sanitizer
// reports any word touched beyond them.
class CellPicture
{
public:
    // All cells start clear. The side is widened before the multiplication, so the product is
    // computed as size_t rather than int32.
    explicit CellPicture(int32 side) : mSide(side), mCells(size_t(side) * side, 0) {}

    // Rows follow each other without padding, so a cell's bit number is row * side + x. On a
    // 64-cell map (3, 2) is bit 131, which is word 4, bit 3.
    static CellPicture FromWords(const std::vector<uint32>& words, int32 side)
    {
        CellPicture picture(side);
        for (int32 row = 0; row < side; ++row)
            for (int32 x = 0; x < side; ++x)
            {
                const size_t bit = size_t(row) * side + x;
                picture.Set(x, row, (words[bit / 32] >> (bit % 32) & 1) != 0);
            }
        return picture;
    }
    // The inverse of FromWords. It needs side * side to be a multiple of 32, since the division
    // would otherwise leave the last cells without a word; the sides used here are multiples of
    // 32.
    std::vector<uint32> ToWords() const
    {
        std::vector<uint32> words(size_t(mSide) * mSide / 32, 0);
        for (int32 row = 0; row < mSide; ++row)
            for (int32 x = 0; x < mSide; ++x)
                if (Get(x, row))
                {
                    const size_t bit = size_t(row) * mSide + x;
                    words[bit / 32] |= 1u << (bit % 32);
                }
        return words;
    }

    // Cells outside the map read as clear. The growth model relies on this to ask for the
    // neighbours of edge cells, and it keeps x = -1 from reaching the end of the row before.
    bool Get(int32 x, int32 row) const
    {
        return x >= 0 && row >= 0 && x < mSide && row < mSide && mCells[size_t(row) * mSide + x] != 0;
    }
    // Unlike Get, this checks no range; the caller passes cells inside the map. Storing just 0 or
    // 1 lets the default comparison compare cells as booleans.
    void Set(int32 x, int32 row, bool value) { mCells[size_t(row) * mSide + x] = value ? 1 : 0; }
    int32 Side() const { return mSide; }
    bool operator==(const CellPicture&) const = default;

    // Each cell is set with probability share. Cells are drawn row by row from the caller's
    // generator, so its state decides the picture and moves on with each call.
    static CellPicture Random(int32 side, std::mt19937& random, double share)
    {
        CellPicture picture(side);
        std::bernoulli_distribution isSet(share);
        for (int32 row = 0; row < side; ++row)
            for (int32 x = 0; x < side; ++x)
                picture.Set(x, row, isSet(random));
        return picture;
    }

private:
    int32 mSide;
    std::vector<uint8> mCells;
};

// One growth pass cell by cell over the whole map: sideways first, then up
// and down from the sideways result. Answers the rows that gained cells.
std::vector<int32> GrowPictureOnePass(CellPicture& selection, const CellPicture& mask)
{
    const int32 side = selection.Side();
    // Neighbours are read from the untouched selection and gains go to the copy. Writing in place
    // would let a gain at x feed x + 1 in the same scan, and one pass would run along the whole
    // row.
    CellPicture sideways = selection;
    for (int32 row = 0; row < side; ++row)
        for (int32 x = 0; x < side; ++x)
            if (mask.Get(x, row) && (selection.Get(x - 1, row) || selection.Get(x + 1, row)))
                sideways.Set(x, row, true);
    // Reading the sideways result here is what reaches diagonal cells in one pass: in a full mask
    // a seed at (5, 5) first fills x 4 to 6 of row 5, then the same cells of rows 4 and 6.
    CellPicture grown = sideways;
    for (int32 row = 0; row < side; ++row)
        for (int32 x = 0; x < side; ++x)
            if (mask.Get(x, row) && (sideways.Get(x, row - 1) || sideways.Get(x, row + 1)))
                grown.Set(x, row, true);
    // Compared with the selection before it is overwritten below. Rows are listed once each in
    // ascending order, so front and back are the lowest and highest changed rows.
    std::vector<int32> changedRows;
    for (int32 row = 0; row < side; ++row)
        for (int32 x = 0; x < side; ++x)
            if (grown.Get(x, row) != selection.Get(x, row))
            {
                changedRows.push_back(row);
                break;
            }
    selection = grown;
    return changedRows;
}

// What a growth run leaves behind. The rows are half open: first is included, end is one past the
// last, so a single row r is r to r + 1.
struct GrowthOutcome
{
    CellPicture selection;
    int32 passes;
    int32 first;
    int32 end;
};

GrowthOutcome GrowWords(const CellPicture& seed, const CellPicture& mask, int32 maxPasses, int32 first,
                        int32 end)
{
    std::vector<uint32> selection = seed.ToWords();
    const std::vector<uint32> maskWords = mask.ToWords();
    // The call updates first and end in place. They are this function's own copies, so the
    // caller's values stay as they were and the new ones travel back in the outcome.
    const int32 passes =
        Bit1_SelectionGrow(selection.data(), maskWords.data(), seed.Side(), maxPasses, first, end);
    return {CellPicture::FromWords(selection, seed.Side()), passes, first, end};
}

// As a mask this leaves the map's edges as the only limit to growth.
CellPicture FullPicture(int32 side)
{
    CellPicture picture(side);
    for (int32 row = 0; row < side; ++row)
        for (int32 x = 0; x < side; ++x)
            picture.Set(x, row, true);
    return picture;
}

CellPicture OneCell(int32 side, int32 x, int32 row)
{
    CellPicture picture(side);
    picture.Set(x, row, true);
    return picture;
}

// Rectangles a caller might hand over on a 128-cell map: inverted either
// way, one cell, whole rows and words, edges on bits 0 and 31, three and more
// words a row, partly or wholly outside, and the int32 extremes.
const cJXRect kOddRects[] = {
    {5, 5, 5, 5},
    {31, 7, 31, 7},
    {32, 7, 32, 7},
    {0, 3, 31, 3},
    {0, 9, 127, 9},
    {0, 0, 127, 127},
    {20, 2, 75, 6},
    {1, 10, 126, 12},
    {33, 40, 62, 41},
    {10, 5, 4, 8},
    {4, 8, 10, 5},
    {127, 127, 0, 0},
    {-5, -3, 40, 2},
    {100, 120, 200, 300},
    {-10, 50, -1, 60},
    {128, 0, 140, 5},
    {0, 128, 5, 130},
    {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
    {INT_MAX, INT_MAX, INT_MIN, INT_MIN},
    {INT_MIN, 3, 0, 3},
};
// Four words a row. The table above is written for this side: its edges at 127 are the last cells
// inside, those at 128 the first ones outside.
constexpr int32 kOddRectSide = 128;
} // namespace

TEST(BitmapsTest, PixelsAreRowMajorBitsWithTheLowestXInTheLowestBit)
{
    struct Case
    {
        int32 side, x, row;
        size_t word;
        uint32 bit;
    };
    // The last case, (37, 2) on a 256-cell map, is bit 2 * 256 + 37 = 549, so word 17 and bit 5.
    // The others sit at the first and last bits of a word, a row or the map.
    const Case cases[] = {
        {64, 0, 0, 0, 1u}, {64, 31, 0, 0, 1u << 31},    {64, 32, 0, 1, 1u},
        {64, 0, 1, 2, 1u}, {64, 63, 63, 127, 1u << 31}, {256, 37, 2, 17, 1u << 5},
    };
    for (const Case& c : cases)
    {
        std::vector<uint32> words(size_t(c.side) * c.side / 32, 0);
        Bit1_PixelSet(words.data(), c.side, c.x, c.row);
        for (size_t i = 0; i < words.size(); ++i)
            EXPECT_EQ(words[i], i == c.word ? c.bit : 0u) << c.x << "," << c.row << " word " << i;
        EXPECT_TRUE(Bit1_PixelTest(words.data(), c.side, c.x, c.row));
        // With every bit set except the one asked for, reading any other bit would answer true.
        words[c.word] = ~c.bit;
        EXPECT_FALSE(Bit1_PixelTest(words.data(), c.side, c.x, c.row));
    }
}

TEST(BitmapsTest, PixelsOutsideTheMapAreNeitherSetNorReported)
{
    const int32 side = 64;
    // Without a range check (64, 0) would land on (0, 1), and (64, 63) on bit 4096, the first bit
    // beyond the 128 words. The int32 extremes would overflow the bit arithmetic.
    const int32 cells[][2] = {{-1, 0}, {0, -1}, {64, 0}, {0, 64}, {64, 63}, {INT_MIN, INT_MAX}, {INT_MAX, 0}};
    for (const auto& cell : cells)
    {
        std::vector<uint32> words(side * side / 32, 0);
        Bit1_PixelSet(words.data(), side, cell[0], cell[1]);
        EXPECT_EQ(std::count(words.begin(), words.end(), 0u), std::ptrdiff_t(words.size()));
        // The map is now full, so a true answer could come from any bit read by mistake.
        std::fill(words.begin(), words.end(), ~0u);
        EXPECT_FALSE(Bit1_PixelTest(words.data(), side, cell[0], cell[1])) << cell[0] << "," << cell[1];
    }
}

TEST(BitmapsTest, ClearZeroesTheMapsWordsAndNothingForFewerThan32Cells)
{
    struct Case
    {
        int32 side;
        size_t zeroedWords;
    };
    // A map has side * side / 32 whole words: 5 gives 25 cells and no word, 6 gives 36 cells and
    // one. A side of -64 must zero nothing although its square is positive.
    const Case cases[] = {{-64, 0}, {0, 0}, {1, 0}, {5, 0}, {6, 1}, {32, 32}, {64, 128}};
    for (const Case& c : cases)
    {
        // The two extra words keep their ones unless the clear runs past the map.
        std::vector<uint32> words(c.zeroedWords + 2, ~0u);
        Bit1_Clear(words.data(), c.side);
        for (size_t i = 0; i < words.size(); ++i)
            EXPECT_EQ(words[i], i < c.zeroedWords ? 0u : ~0u) << "side " << c.side << " word " << i;
    }
}

TEST(BitmapsTest, XorCombinesEveryWordOfTheMap)
{
    // One word more than the 128 of the map; it must keep its value. In each byte 0F ^ FF is F0
    // and 0F ^ 00 stays 0F, which gives the expected pattern.
    std::vector<uint32> destination(64 * 64 / 32 + 1, 0x0F0F0F0Fu), source(64 * 64 / 32 + 1, 0xFF00FF00u);
    Bit1_Xor(destination.data(), source.data(), 64);
    for (size_t i = 0; i + 1 < destination.size(); ++i)
        EXPECT_EQ(destination[i], 0xF00FF00Fu);
    EXPECT_EQ(destination.back(), 0x0F0F0F0Fu);
}

// Left and right edges fall into the same word, so its mask must be cut from both sides at once,
// down to the highest bit. Rectangle edges are inclusive, which is why 31 to 31 is one cell.
TEST(BitmapsTest, OneCellRectangleAtBit31TouchesOnlyThatBit)
{
    const int32 side = 64;
    const cJXRect rect{31, 1, 31, 1}; // word 2, bit 31
    std::vector<uint32> words(side * side / 32, 0);
    Bit1_RectSet(words.data(), side, rect);
    for (size_t i = 0; i < words.size(); ++i)
        EXPECT_EQ(words[i], i == 2 ? 0x80000000u : 0u) << i;
    EXPECT_TRUE(Bit1_RectTestAny(words.data(), side, rect));

    std::fill(words.begin(), words.end(), ~0u);
    // The map is full except for the rectangle's own cell, so looking at any neighbour would
    // answer true.
    words[2] = 0x7FFFFFFFu;
    EXPECT_FALSE(Bit1_RectTestAny(words.data(), side, rect));

    std::fill(words.begin(), words.end(), ~0u);
    Bit1_RectClear(words.data(), side, rect);
    for (size_t i = 0; i < words.size(); ++i)
        EXPECT_EQ(words[i], i == 2 ? 0x7FFFFFFFu : ~0u) << i;
}

TEST(BitmapsTest, RectOrOverThreeWordsARowCopiesTheRectangleOnly)
{
    const int32 side = 128;
    const cJXRect rect{20, 2, 75, 3}; // words 0 to 2 of rows 2 and 3
    std::vector<uint32> destination(side * side / 32, 0x00FF00FFu), source(side * side / 32, ~0u);
    Bit1_RectOr(destination.data(), source.data(), side, rect);
    const size_t wordsPerRow = side / 32;
    for (size_t i = 0; i < destination.size(); ++i)
    {
        const size_t row = i / wordsPerRow, column = i % wordsPerRow;
        uint32 expected = 0x00FF00FFu;
        if (row == 2 || row == 3)
        {
            // Columns 20 to 75 take bits 20 to 31 of word 0, all of word 1 and bits 0 to 11 of
            // word 2, as 75 - 64 = 11. Word 3 starts at column 96 and is not touched.
            const uint32 masks[] = {0xFFF00000u, ~0u, 0x00000FFFu, 0u};
            expected |= masks[column];
        }
        EXPECT_EQ(destination[i], expected) << "row " << row << " word " << column;
    }
}

TEST(BitmapsTest, OddRectanglesTouchExactlyTheirCellsInsideTheMap)
{
    // One generator serves the whole table, so a rectangle inserted in the middle changes the
    // random pictures of those after it.
    std::mt19937 random(103);
    for (const cJXRect& rect : kOddRects)
    {
        SCOPED_TRACE(testing::Message()
                     << rect.left << "," << rect.top << " - " << rect.right << "," << rect.bottom);
        const CellPicture before = CellPicture::Random(kOddRectSide, random, 0.5);
        const CellPicture other = CellPicture::Random(kOddRectSide, random, 0.5);
        CellPicture set = before, cleared = before, ored = before;
        bool anySet = false, anyInside = false;
        // ContainsCell is asked for cells of the map only, so the model clips by itself and needs
        // no case for rectangles that are inverted or lie outside.
        for (int32 row = 0; row < kOddRectSide; ++row)
            for (int32 x = 0; x < kOddRectSide; ++x)
                if (rect.ContainsCell(x, row))
                {
                    set.Set(x, row, true);
                    cleared.Set(x, row, false);
                    ored.Set(x, row, before.Get(x, row) || other.Get(x, row));
                    anySet = anySet || before.Get(x, row);
                    anyInside = true;
                }

        std::vector<uint32> words = before.ToWords();
        Bit1_RectSet(words.data(), kOddRectSide, rect);
        EXPECT_TRUE(CellPicture::FromWords(words, kOddRectSide) == set);
        // Rebuilt before the next operation, because the call before has changed the words.
        words = before.ToWords();
        Bit1_RectClear(words.data(), kOddRectSide, rect);
        EXPECT_TRUE(CellPicture::FromWords(words, kOddRectSide) == cleared);
        words = before.ToWords();
        const std::vector<uint32> source = other.ToWords();
        Bit1_RectOr(words.data(), source.data(), kOddRectSide, rect);
        EXPECT_TRUE(CellPicture::FromWords(words, kOddRectSide) == ored);
        words = before.ToWords();
        EXPECT_EQ(Bit1_RectTestAny(words.data(), kOddRectSide, rect), anySet);
        // On a full map the answer no longer depends on the random cells: it is true exactly when
        // the rectangle has a cell inside the map.
        std::fill(words.begin(), words.end(), ~0u);
        EXPECT_EQ(Bit1_RectTestAny(words.data(), kOddRectSide, rect), anyInside);
    }
}

TEST(BitmapsTest, RectanglesLeaveMapsWhoseRowsSplitWordsAlone)
{
    // With a side of 48 the second row starts at bit 48, in the middle of word 1, so neighbouring
    // rows share a word. The vectors are sized for that side, and none of the three sides may
    // change them.
    for (const int32 side : {0, -64, 48})
    {
        std::vector<uint32> words(48 * 48 / 32, 0x5A5A5A5Au), source(48 * 48 / 32, ~0u);
        const std::vector<uint32> before = words;
        const cJXRect rect{0, 0, 47, 47};
        Bit1_RectSet(words.data(), side, rect);
        Bit1_RectClear(words.data(), side, rect);
        Bit1_RectOr(words.data(), source.data(), side, rect);
        EXPECT_FALSE(Bit1_RectTestAny(words.data(), side, rect));
        EXPECT_EQ(words, before) << side;
    }
}

// Each pass carries the selection one cell further in the eight directions, so after n passes it
// holds the cells at most n away in both x and row.
TEST(BitmapsTest, ASeedInAFullMaskGrowsIntoASquareClippedAtTheEdges)
{
    struct Case
    {
        int32 side, x, row, passes;
    };
    // Each limit is smaller than the distance to the farthest corner, so no pass is idle and the
    // count equals the limit.
    const Case cases[] = {
        {64, 30, 30, 1},
        {64, 30, 30, 4},
        {64, 0, 0, 3},
        {64, 63, 63, 2},
        {64, 31, 1, 5},
        {64, 32, 62, 1},
        {96, 64, 40, 20},
        {32, 5, 31, 3},
        {128, 0, 127, 40},
        // Rows of 33 words, wider than the vertical step takes at once.
        {1056, 512, 1054, 3},
        {1056, 1055, 500, 2},
        // Rows of 34 words, taken in pairs: more pairs than the vertical
        // step takes at once.
        {1088, 1087, 700, 3},
        {1088, 0, 1, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "side " << c.side << " seed " << c.x << "," << c.row << " passes " << c.passes);
        const GrowthOutcome grown =
            GrowWords(OneCell(c.side, c.x, c.row), FullPicture(c.side), c.passes, c.row, c.row + 1);
        EXPECT_EQ(grown.passes, c.passes);
        // The range starts as the seed's row alone and widens with the square. Seed row 30 with 4
        // passes gives 26 to 35; seed row 63 with 2 passes gives 61 and, cut at the map's end, 64.
        EXPECT_EQ(grown.first, std::max(c.row - c.passes, 0));
        EXPECT_EQ(grown.end, std::min(c.row + c.passes + 1, c.side));
        for (int32 row = 0; row < c.side; ++row)
            for (int32 x = 0; x < c.side; ++x)
                ASSERT_EQ(grown.selection.Get(x, row),
                          std::abs(x - c.x) <= c.passes && std::abs(row - c.row) <= c.passes)
                    << x << "," << row;
    }
}

TEST(BitmapsTest, GrowthStopsWithThePassThatChangesNothing)
{
    // The farthest corner from (10, 20) on a 64-cell map is 53 cells away.
    const GrowthOutcome grown = GrowWords(OneCell(64, 10, 20), FullPicture(64), 1000, 20, 21);
    // 53 passes that add cells, then one that finds nothing to add and is counted as well.
    EXPECT_EQ(grown.passes, 54);
    EXPECT_TRUE(grown.selection == FullPicture(64));
    EXPECT_EQ(grown.first, 0);
    EXPECT_EQ(grown.end, 64);
}

TEST(BitmapsTest, GrowthNeverWrapsBetweenRowsNorFromTheFirstRowToTheLast)
{
    struct Case
    {
        int32 side;
        int32 seedX, seedRow;   // inside the mask
        int32 otherX, otherRow; // in the mask too, but only next to the seed in bit order
    };
    // In the first case the cells are bits 5 * 32 + 31 = 191 and 6 * 32 = 192, neighbours in the
    // words but at opposite ends of two rows. The last three cases pair the same column of the
    // first and last rows.
    const Case cases[] = {
        {32, 31, 5, 0, 6},  {32, 0, 6, 31, 5}, {64, 63, 5, 0, 6}, {64, 0, 6, 63, 5},
        {96, 95, 9, 0, 10}, {64, 7, 0, 7, 63}, {64, 7, 63, 7, 0}, {32, 3, 0, 3, 31},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " seed " << c.seedX << "," << c.seedRow);
        CellPicture mask = OneCell(c.side, c.seedX, c.seedRow);
        mask.Set(c.otherX, c.otherRow, true);
        // The range spans both rows, so the other cell is within reach of the search and stays out
        // only because it is no neighbour on the map.
        const GrowthOutcome grown =
            GrowWords(OneCell(c.side, c.seedX, c.seedRow), mask, 50, std::min(c.seedRow, c.otherRow),
                      std::max(c.seedRow, c.otherRow) + 1);
        EXPECT_TRUE(grown.selection == OneCell(c.side, c.seedX, c.seedRow));
        // The first pass changes nothing and ends the growth far below the limit of 50.
        EXPECT_EQ(grown.passes, 1);
    }
}

// The range names row 62 alone, so the pass has to look one row beyond it, and that row has none
// below it. End moves from 63 to 64 to take it in.
TEST(BitmapsTest, ASeedInTheSecondToLastRowReachesTheLastRowOnTheFirstPass)
{
    CellPicture mask(64);
    mask.Set(10, 62, true);
    mask.Set(10, 63, true);
    const GrowthOutcome grown = GrowWords(OneCell(64, 10, 62), mask, 1, 62, 63);
    EXPECT_TRUE(grown.selection.Get(10, 63));
    EXPECT_EQ(grown.passes, 1);
    EXPECT_EQ(grown.end, 64);
}

// The seed is kept although the mask is empty, and the growth does not end at the first idle pass
// as it does for a seed inside the mask. The pass count is therefore not a count of passes that
// added cells.
TEST(BitmapsTest, ASeedOutsideTheMaskCountsAsChangingUntilThePassLimitButAddsNothing)
{
    const GrowthOutcome grown = GrowWords(OneCell(64, 5, 5), CellPicture(64), 7, 5, 6);
    EXPECT_EQ(grown.passes, 7);
    EXPECT_TRUE(grown.selection == OneCell(64, 5, 5));
    EXPECT_EQ(grown.first, 5);
    EXPECT_EQ(grown.end, 6);
}

TEST(BitmapsTest, GrowthMatchesACellByCellModelOnRandomMasks)
{
    std::mt19937 random(12103);
    for (const int32 side : {32, 64, 96, 128})
        for (int trial = 0; trial < 2; ++trial)
        {
            const CellPicture mask = CellPicture::Random(side, random, 0.62);
            std::uniform_int_distribution<int32> cell(0, side - 1);
            int32 x = cell(random), row = cell(random);
            // The seed has to lie in the mask: outside it the count would run to the limit, while
            // the model stops at its first idle pass.
            while (!mask.Get(x, row))
                x = cell(random), row = cell(random);
            // The model's state after each pass, until a pass changes nothing.
            std::vector<GrowthOutcome> afterPass{{OneCell(side, x, row), 0, row, row + 1}};
            for (bool changing = true; changing;)
            {
                // A copy, since the earlier states stay in the vector and are looked up below.
                // Entry n holds the state after n passes.
                GrowthOutcome next = afterPass.back();
                const std::vector<int32> changed = GrowPictureOnePass(next.selection, mask);
                changing = !changed.empty();
                // The range only widens, and only for a pass that gained cells; front and back
                // need a list that is not empty.
                if (changing)
                {
                    next.first = std::min(next.first, changed.front());
                    next.end = std::max(next.end, changed.back() + 1);
                }
                // Outside the condition, so that the idle last pass is counted as the word version
                // counts it.
                ++next.passes;
                afterPass.push_back(next);
            }
            for (const int32 maxPasses : {1, 2, 3, 7, 30, 5000})
            {
                SCOPED_TRACE(testing::Message()
                             << "side " << side << " trial " << trial << " passes " << maxPasses);
                // A limit beyond the last entry gets that entry, because growth has stopped by
                // then. With 12 entries a limit of 7 reads entry 7, and 30 reads entry 11.
                const GrowthOutcome& expected = afterPass[std::min<size_t>(maxPasses, afterPass.size() - 1)];
                const GrowthOutcome grown = GrowWords(OneCell(side, x, row), mask, maxPasses, row, row + 1);
                EXPECT_TRUE(grown.selection == expected.selection);
                EXPECT_EQ(grown.passes, expected.passes);
                EXPECT_EQ(grown.first, expected.first);
                EXPECT_EQ(grown.end, expected.end);
            }
        }
}

TEST(BitmapsTest, GrowthStaysInsideTheMapForAnyRowRange)
{
    // Row ranges a caller might pass: partly or wholly outside, inverted,
    // one row at either edge.
    const int32 side = 64;
    const int32 ranges[][2] = {{-3, 2},  {60, 70}, {INT_MIN, INT_MAX}, {64, 0}, {40, 10},
                               {63, 64}, {0, 1},   {100, 200},         {-9, -2}};
    CellPicture seed(side);
    for (const int32 row : {0, 1, 30, 62, 63})
        seed.Set(row % 7, row, true);
    const std::vector<uint32> seedWords = seed.ToWords();
    for (const auto& range : ranges)
    {
        SCOPED_TRACE(testing::Message() << "rows " << range[0] << " to " << range[1]);
        const std::vector<uint32> mask = FullPicture(side).ToWords();
        // The two halves of a pass are called one at a time through a common pointer type. Unlike
        // the full growth, each replaces the range it was given with the rows it changed.
        for (auto* step : {&Bit1_SelectionGrowHoriz, &Bit1_SelectionGrowVert})
        {
            std::vector<uint32> words = seedWords;
            int32 first = range[0], end = range[1];
            const bool changed = step(words.data(), mask.data(), side, first, end);
            // The reported rows run from the first changed row to the last,
            // all of them within the rows asked for.
            int32 firstChanged = side, endChanged = 0;
            // Rows are compared as two words each, which holds for the side of 64.
            for (int32 row = 0; row < side; ++row)
                if (!std::equal(words.begin() + row * 2, words.begin() + row * 2 + 2,
                                seedWords.begin() + row * 2))
                {
                    firstChanged = std::min(firstChanged, row);
                    endChanged = row + 1;
                }
            EXPECT_EQ(changed, firstChanged < endChanged);
            EXPECT_EQ(first, firstChanged);
            EXPECT_EQ(end, endChanged);
            EXPECT_TRUE(!changed || (firstChanged >= range[0] && endChanged <= range[1]));
        }
        std::vector<uint32> words = seedWords;
        int32 first = range[0], end = range[1];
        // The full growth never narrows the range, not even to clip it to the map, so -3 to 2
        // still starts at -3 or lower. It counts at least one pass even if the range misses the
        // map.
        EXPECT_GE(Bit1_SelectionGrow(words.data(), mask.data(), side, 3, first, end), 1);
        EXPECT_LE(first, range[0]);
        EXPECT_GE(end, range[1]);
    }
}

// The vertical step takes neighbours only from rows inside its band, so a single row has none.
// Rows 63 and 61 both touch the full row 62 and still gain nothing.
TEST(BitmapsTest, AOneRowBandHasNothingToGrowFrom)
{
    // The band's only row next to a full row outside it gains nothing.
    const int32 side = 64;
    CellPicture selection(side);
    for (int32 x = 0; x < side; ++x)
        selection.Set(x, 62, true);
    std::vector<uint32> words = selection.ToWords();
    const std::vector<uint32> mask = FullPicture(side).ToWords();
    for (const int32 row : {63, 0, 61})
    {
        int32 first = row, end = row + 1;
        EXPECT_FALSE(Bit1_SelectionGrowVert(words.data(), mask.data(), side, first, end));
        EXPECT_EQ(first, side);
        EXPECT_EQ(end, 0);
        EXPECT_EQ(words, selection.ToWords());
    }
}

TEST(BitmapsTest, GrowthLeavesMapsOfOtherSidesAndPassLimitsBelowOneAlone)
{
    struct Case
    {
        int32 side, maxPasses;
    };
    // The first four sides are refused, the last two cases have a valid side but no pass to run.
    // The answer is 0, where an idle growth on a valid map would count 1.
    const Case cases[] = {{48, 10}, {0, 10}, {-64, 10}, {16, 10}, {64, 0}, {64, -5}};
    for (const Case& c : cases)
    {
        std::vector<uint32> words(64 * 64 / 32, 0), mask(64 * 64 / 32, ~0u);
        // The first cell of row 20 on a 64-cell map, the row the range below names, so a pass run
        // by mistake would find a seed in a full mask and change the words.
        words[40] = 1;
        const std::vector<uint32> before = words;
        int32 first = 20, end = 21;
        EXPECT_EQ(Bit1_SelectionGrow(words.data(), mask.data(), c.side, c.maxPasses, first, end), 0);
        EXPECT_EQ(first, 20);
        EXPECT_EQ(end, 21);
        EXPECT_EQ(words, before) << c.side;
    }
}
