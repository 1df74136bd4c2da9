/*
 * Tests a sparse matrix of int cells addressed by column and row. The first tests pin single
 * rules: replacement, walking order, index bounds, used ranges and removal. The last one runs
 * random operations on the matrix and on a std::map side by side and compares them after each
 * step. The matrix takes the column first while the map's key starts with the row, so pairs are
 * swapped wherever the two meet.
 */
#include "HBFrame/Jaxell/Memory/cJXSparseMatrix.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

namespace nSparseMatrixTest
{
using tMatrix = cJXSparseMatrix<int>;
using tModel = std::map<std::pair<int32, int32>, int>; // (row, col): row-major like the matrix

// Lists cells as (col, row) in the order the iterator meets them, so a comparison checks both
// content and order.
std::vector<std::pair<int32, int32>> Positions(tMatrix& matrix)
{
    std::vector<std::pair<int32, int32>> seen;
    for (auto at = matrix.begin(); at != matrix.end(); ++at)
        seen.emplace_back(at.Col(), at.Row());
    return seen;
}

TEST(SparseMatrix, InsertReplacesAndHandsBackTheOldValue)
{
    tMatrix matrix;
    int old = 0;
    EXPECT_TRUE(matrix.InsertCell(3, 4, 10, &old));
    // The second insert at the same place hands back 10 and leaves the count at 1.
    EXPECT_TRUE(matrix.InsertCell(3, 4, 20, &old));
    EXPECT_EQ(old, 10);
    EXPECT_EQ(matrix.GetCellCount(), 1);
    int* value = nullptr;
    // The pointer leads to the stored value itself: the 30 written through it is what RemoveCell
    // hands back below.
    ASSERT_TRUE(matrix.GetCellPtr(3, 4, &value));
    EXPECT_EQ(*value, 20);
    *value = 30;
    EXPECT_TRUE(matrix.RemoveCell(3, 4, &old));
    EXPECT_EQ(old, 30);
    EXPECT_FALSE(matrix.RemoveCell(3, 4, &old));
    EXPECT_EQ(matrix.begin(), matrix.end());
}

TEST(SparseMatrix, WalksRowsThenColumnsWhateverTheInsertOrder)
{
    tMatrix matrix;
    EXPECT_TRUE(matrix.begin().AtEnd());
    // Inserted as (5,2), (1,2), (3,1); row 1 must come first, then row 2 by rising column.
    for (auto [col, row] : {std::pair{5, 2}, {1, 2}, {3, 1}})
        matrix.InsertCell(col, row, 0, nullptr);
    EXPECT_EQ(Positions(matrix), (std::vector<std::pair<int32, int32>>{{3, 1}, {1, 2}, {5, 2}}));
}

// INT32_MIN stands for no index and is refused in either coordinate; its neighbour INT32_MIN + 1
// and INT32_MAX are both stored.
TEST(SparseMatrix, BoundsRefuseOnlyTheNoneIndex)
{
    struct Case
    {
        int32 col, row;
        bool stored;
    };
    for (const Case& each :
         {Case{INT32_MIN, 0, false}, Case{0, INT32_MIN, false}, Case{INT32_MIN + 1, 0, true},
          Case{0, INT32_MIN + 1, true}, Case{INT32_MAX, 0, true}, Case{0, INT32_MAX, true}})
    {
        // A fresh matrix for each case, so the count can only be 0 or 1.
        tMatrix matrix;
        EXPECT_EQ(matrix.InsertCell(each.col, each.row, 1, nullptr), each.stored)
            << each.col << "," << each.row;
        EXPECT_EQ(matrix.GetCellCount(), each.stored ? 1 : 0);
    }
}

TEST(SparseMatrix, EmptyRangesReportNone)
{
    tMatrix matrix;
    int32 row = 0, low = 0, high = 0;
    EXPECT_EQ(matrix.GetMinUsedCol(row), INT32_MIN);
    EXPECT_EQ(row, INT32_MIN);
    EXPECT_EQ(matrix.GetMaxUsedCol(row), INT32_MIN);
    EXPECT_EQ(row, INT32_MIN);
    // Without cells the range comes back inverted, low at INT32_MAX and high at INT32_MIN,
    // replacing the zeros set above.
    EXPECT_FALSE(matrix.GetMinMaxUsedRowForCol(0, low, high));
    EXPECT_EQ(std::make_pair(low, high), std::make_pair(INT32_MAX, INT32_MIN));
    EXPECT_FALSE(matrix.GetMinMaxUsedColForRow(0, low, high));
    EXPECT_EQ(std::make_pair(low, high), std::make_pair(INT32_MAX, INT32_MIN));
}

TEST(SparseMatrix, UsedRangesTakeTheFirstRowThatReachesTheExtreme)
{
    tMatrix matrix;
    // Column 2 lies in rows 3 and 7 and column 9 in rows 3 and 8, so both extremes are reached
    // twice and row 3 must be reported for each.
    for (auto [col, row] : {std::pair{5, 1}, {2, 3}, {9, 3}, {2, 7}, {9, 8}})
        matrix.InsertCell(col, row, 0, nullptr);
    int32 row = 0, low = 0, high = 0;
    EXPECT_EQ(matrix.GetMinUsedCol(row), 2);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(matrix.GetMaxUsedCol(row), 9);
    EXPECT_EQ(row, 3);
    EXPECT_TRUE(matrix.GetMinMaxUsedRowForCol(2, low, high));
    EXPECT_EQ(std::make_pair(low, high), std::make_pair(3, 7));
    // Counts the rows that hold a cell, 3 and 8, not the span between them.
    EXPECT_EQ(matrix.GetRowCountForCol(9), 2);
}

TEST(SparseMatrix, RemovingColumnsAndRowsShiftsNothing)
{
    tMatrix matrix;
    for (int32 col = 4; col <= 7; ++col)
        matrix.InsertCell(col, 0, col, nullptr);
    matrix.InsertCell(5, 1, 0, nullptr);
    // The second argument is a count: columns 5 and 6 go, and the cell in column 7 keeps its
    // index. Row 1 held only (5, 1), so it empties.
    EXPECT_TRUE(matrix.RemoveCol(5, 2));
    EXPECT_EQ(Positions(matrix), (std::vector<std::pair<int32, int32>>{{4, 0}, {7, 0}}));
    EXPECT_EQ(matrix.GetCellCount(), 2);
    // The emptied row went with its last cell: the column walk never stops on it.
    auto column = matrix.col_begin(7);
    EXPECT_EQ(column.Row(), 0);
    EXPECT_TRUE((++column).AtEnd());

    EXPECT_TRUE(matrix.RemoveCol(INT32_MAX - 1, 5)); // a range past the end does not wrap
    // A count of zero succeeds and removes nothing.
    EXPECT_TRUE(matrix.RemoveRow(0, 0));
    EXPECT_EQ(matrix.GetCellCount(), 2);
    // Rows -3 to 0 are covered, so a range may start before the first used row.
    EXPECT_TRUE(matrix.RemoveRow(-3, 4));
    EXPECT_EQ(matrix.GetCellCount(), 0);
}

// Random operations against a plain map of positions.
TEST(SparseMatrix, AgreesWithAMapModel)
{
    // A fixed seed makes a failing step repeatable.
    std::mt19937 random(172);
    // The narrow index range makes operations hit occupied cells often, and counts from -1 bring
    // in empty and negative ranges.
    std::uniform_int_distribution<int32> index(-6, 6), op(0, 5), count(-1, 4);
    tMatrix matrix;
    tModel model;
    for (int step = 0; step < 4000; ++step)
    {
        const int32 col = index(random), row = index(random), n = count(random);
        switch (op(random))
        {
        case 0:
        case 1:
            matrix.InsertCell(col, row, step, nullptr);
            model[{row, col}] = step;
            break;
        case 2:
            EXPECT_EQ(matrix.RemoveCell(col, row, nullptr), model.erase({row, col}) == 1);
            break;
        case 3:
            matrix.RemoveCol(col, n);
            // With n at 0 or -1 no column satisfies both tests, so the model expects RemoveCol to
            // leave the matrix alone.
            std::erase_if(model,
                          [&](const auto& e) { return e.first.second >= col && e.first.second < col + n; });
            break;
        case 4:
            matrix.RemoveRow(row, n);
            std::erase_if(model,
                          [&](const auto& e) { return e.first.first >= row && e.first.first < row + n; });
            break;
        default:
        {
            // Range queries include both ends, unlike the counts above: n = 0 asks for one column
            // and one row, and n = -1 gives an inverted range that must yield nothing.
            const int32 maxCol = col + n, maxRow = row + n;
            // The floor of 0 keeps a negative count from turning into a huge size_t.
            std::vector<tMatrix::UserCell> cells(
                size_t(std::max(0, matrix.GetCellCountForRange(col, maxCol, row, maxRow))));
            ASSERT_EQ(matrix.GetCellRange(col, maxCol, row, maxRow, cells.data()), int32(cells.size()));
            // Tuples start with the row, and the map is walked in key order, so the comparison
            // also requires GetCellRange to return cells row by row.
            std::vector<std::tuple<int32, int32, int>> expected, seen;
            for (const auto& [at, value] : model)
                if (at.second >= col && at.second <= maxCol && at.first >= row && at.first <= maxRow)
                    expected.emplace_back(at.first, at.second, value);
            for (const auto& cell : cells)
                seen.emplace_back(cell.mnRow, cell.mnCol, cell.mValue);
            ASSERT_EQ(seen, expected);
        }
        }
        ASSERT_EQ(matrix.GetCellCount(), int32(model.size()));
    }
    std::vector<std::pair<int32, int32>> expected;
    for (const auto& entry : model)
        expected.emplace_back(entry.first.second, entry.first.first);
    EXPECT_EQ(Positions(matrix), expected);
}
} // namespace nSparseMatrixTest
