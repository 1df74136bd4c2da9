#pragma once
#include "HBFrame/Jaxell/Memory/cJXSparseMatrixColIterator.h"
#include "HBFrame/Jaxell/Memory/cJXSparseMatrixIterator.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>

// Values of T at (column, row) positions, keeping only the positions that
// were filled: an ordered map of rows, each an ordered map of cells. Every
// operation takes the column first. INT32_MIN is never a stored index, so
// the used-range queries answer it for "none". Pointer values are not owned:
// their owner disposes of them before removing the cells.
template <class T> class cJXSparseMatrix
{
public:
    struct MatrixCell
    {
        int32 mnCol = 0;
        T mValue{};
    };
    struct MatrixRow
    {
        int32 mnRow = 0;
        std::map<int32, MatrixCell> mCells;
    };
    using CellMap = std::map<int32, MatrixCell>;
    struct UserCell
    {
        int32 mnCol = 0;
        int32 mnRow = 0;
        T mValue{};
    };
    using RowMap = std::map<int32, MatrixRow>;
    using iterator = cJXSparseMatrixIterator<T>;
    using col_iterator = cJXSparseMatrixColIterator<T>;

    static constexpr int32 kNone = INT32_MIN;

    bool GetCellPtr(int32 col, int32 row, T** out)
    {
        MatrixCell* cell = FindCell(col, row);
        if (!cell)
            return false;
        if (out)
            *out = &cell->mValue;
        return true;
    }
    bool HasCell(int32 col, int32 row) const
    {
        return const_cast<cJXSparseMatrix*>(this)->FindCell(col, row);
    }

    // Refused outside the bounds; replacing hands the old value back.
    bool InsertCell(int32 col, int32 row, const T& value, T* outOld)
    {
        if (row < mnMinRow || row > mnMaxRow || col < mnMinCol || col > mnMaxCol)
            return false;
        MatrixRow& stored = mRows.try_emplace(row, MatrixRow{row, {}}).first->second;
        auto [at, added] = stored.mCells.try_emplace(col, MatrixCell{col, value});
        if (added)
            ++mnCellCount;
        else
        {
            if (outOld)
                *outOld = at->second.mValue;
            at->second.mValue = value;
        }
        return true;
    }

    bool RemoveCell(int32 col, int32 row, T* outOld)
    {
        auto rowAt = mRows.find(row);
        if (rowAt == mRows.end())
            return false;
        auto cellAt = rowAt->second.mCells.find(col);
        if (cellAt == rowAt->second.mCells.end())
            return false;
        if (outOld)
            *outOld = cellAt->second.mValue;
        rowAt->second.mCells.erase(cellAt);
        --mnCellCount;
        if (rowAt->second.mCells.empty())
            mRows.erase(rowAt);
        return true;
    }

    // Erases columns first to first + count - 1 without shifting the rest.
    bool RemoveCol(int32 first, int32 count)
    {
        if (count <= 0)
            return true;
        const int64 last = int64(first) + count - 1;
        for (auto rowAt = mRows.begin(); rowAt != mRows.end();)
        {
            auto& cells = rowAt->second.mCells;
            auto from = cells.lower_bound(first);
            auto to = last >= INT32_MAX ? cells.end() : cells.upper_bound(int32(last));
            mnCellCount -= int32(std::distance(from, to));
            cells.erase(from, to);
            rowAt = cells.empty() ? mRows.erase(rowAt) : std::next(rowAt);
        }
        return true;
    }

    // Erases rows first to first + count - 1 without shifting the rest.
    bool RemoveRow(int32 first, int32 count)
    {
        if (count <= 0)
            return true;
        const int64 last = int64(first) + count - 1;
        auto from = mRows.lower_bound(first);
        auto to = last >= INT32_MAX ? mRows.end() : mRows.upper_bound(int32(last));
        for (auto at = from; at != to; ++at)
            mnCellCount -= int32(at->second.mCells.size());
        mRows.erase(from, to);
        return true;
    }

    int32 GetCellCountForRange(int32 minCol, int32 maxCol, int32 minRow, int32 maxRow) const
    {
        return VisitRange(minCol, maxCol, minRow, maxRow, [](const MatrixRow&, const MatrixCell&) {});
    }
    // The cells of the rectangle in row-major order into out (sized with
    // GetCellCountForRange) when it is not null; how many there are.
    int32 GetCellRange(int32 minCol, int32 maxCol, int32 minRow, int32 maxRow, UserCell* out) const
    {
        return VisitRange(minCol, maxCol, minRow, maxRow,
                          [&out](const MatrixRow& row, const MatrixCell& cell)
                          {
                              if (out)
                                  *out++ = UserCell{cell.mnCol, row.mnRow, cell.mValue};
                          });
    }

    int32 GetMinUsedCol(int32& row) const
    {
        return ExtremeCol(
            row, [](const MatrixRow& r) { return r.mCells.begin()->first; },
            [](int32 a, int32 b) { return a < b; });
    }
    int32 GetMaxUsedCol(int32& row) const
    {
        return ExtremeCol(
            row, [](const MatrixRow& r) { return r.mCells.rbegin()->first; },
            [](int32 a, int32 b) { return a > b; });
    }

    bool GetMinMaxUsedRowForCol(int32 col, int32& minRow, int32& maxRow) const
    {
        minRow = INT32_MAX;
        maxRow = kNone;
        for (const auto& [index, row] : mRows)
            if (row.mCells.count(col))
            {
                minRow = index;
                break;
            }
        for (auto at = mRows.rbegin(); at != mRows.rend(); ++at)
            if (at->second.mCells.count(col))
            {
                maxRow = at->first;
                break;
            }
        return maxRow != kNone;
    }
    bool GetMinMaxUsedColForRow(int32 row, int32& minCol, int32& maxCol) const
    {
        auto at = mRows.find(row);
        minCol = at == mRows.end() ? INT32_MAX : at->second.mCells.begin()->first;
        maxCol = at == mRows.end() ? kNone : at->second.mCells.rbegin()->first;
        return at != mRows.end();
    }
    // The first and last row that hold a cell; false on an empty matrix.
    bool GetMinMaxUsedRow(int32& minRow, int32& maxRow) const
    {
        minRow = mRows.empty() ? INT32_MAX : mRows.begin()->first;
        maxRow = mRows.empty() ? kNone : mRows.rbegin()->first;
        return !mRows.empty();
    }
    int32 GetRowCountForCol(int32 col) const
    {
        int32 count = 0;
        for (const auto& entry : mRows)
            count += int32(entry.second.mCells.count(col));
        return count;
    }

    // The lowest row at or after from that holds a cell.
    bool NextUsedRow(int64 from, int32& row) const
    {
        if (from > INT32_MAX)
            return false;
        auto at = mRows.lower_bound(int32(std::max<int64>(from, INT32_MIN)));
        if (at == mRows.end())
            return false;
        row = at->first;
        return true;
    }
    // The highest row at or before from that holds a cell.
    bool PreviousUsedRow(int64 from, int32& row) const
    {
        if (from < INT32_MIN)
            return false;
        auto at = mRows.upper_bound(int32(std::min<int64>(from, INT32_MAX)));
        if (at == mRows.begin())
            return false;
        row = std::prev(at)->first;
        return true;
    }
    // The lowest column at or after from that holds a cell in the row.
    bool NextUsedColInRow(int32 row, int64 from, int32& col) const
    {
        auto rowAt = mRows.find(row);
        if (rowAt == mRows.end() || from > INT32_MAX)
            return false;
        const auto& cells = rowAt->second.mCells;
        auto at = cells.lower_bound(int32(std::max<int64>(from, INT32_MIN)));
        if (at == cells.end())
            return false;
        col = at->first;
        return true;
    }
    bool PreviousUsedColInRow(int32 row, int64 from, int32& col) const
    {
        auto rowAt = mRows.find(row);
        if (rowAt == mRows.end() || from < INT32_MIN)
            return false;
        const auto& cells = rowAt->second.mCells;
        auto at = cells.upper_bound(int32(std::min<int64>(from, INT32_MAX)));
        if (at == cells.begin())
            return false;
        col = std::prev(at)->first;
        return true;
    }

    int32 GetCellCount() const { return mnCellCount; }
    void RemoveAll()
    {
        mRows.clear();
        mnCellCount = 0;
    }

    iterator begin() { return iterator(mRows); }
    iterator end() { return iterator(mRows, mRows.end()); }
    col_iterator col_begin(int32 col) { return col_iterator(mRows, col); }

    // Nothing sets the initialised flag, so the contents stay for the
    // destructor.
    bool Shutdown()
    {
        if (mbInitialized)
        {
            mRows.clear();
            mnCellCount = 0;
            mbInitialized = false;
        }
        return true;
    }

private:
    MatrixCell* FindCell(int32 col, int32 row)
    {
        auto rowAt = mRows.find(row);
        if (rowAt == mRows.end())
            return nullptr;
        auto cellAt = rowAt->second.mCells.find(col);
        return cellAt == rowAt->second.mCells.end() ? nullptr : &cellAt->second;
    }

    template <class tVisit>
    int32 VisitRange(int32 minCol, int32 maxCol, int32 minRow, int32 maxRow, tVisit visit) const
    {
        int32 count = 0;
        if (minCol > maxCol || minRow > maxRow)
            return 0;
        for (auto rowAt = mRows.lower_bound(minRow); rowAt != mRows.end() && rowAt->first <= maxRow; ++rowAt)
        {
            const auto& cells = rowAt->second.mCells;
            for (auto at = cells.lower_bound(minCol); at != cells.end() && at->first <= maxCol; ++at)
            {
                visit(rowAt->second, at->second);
                ++count;
            }
        }
        return count;
    }

    // The column of each row that pick gives, the best by better; row gets
    // the first row that reached it.
    template <class tPick, class tBetter> int32 ExtremeCol(int32& row, tPick pick, tBetter better) const
    {
        int32 best = kNone;
        row = kNone;
        for (const auto& [index, stored] : mRows)
        {
            const int32 col = pick(stored);
            if (row == kNone || better(col, best))
            {
                best = col;
                row = index;
            }
        }
        return best;
    }

    RowMap mRows;
    int32 mnCellCount = 0;
    int32 mnMinRow = -INT32_MAX;
    int32 mnMaxRow = INT32_MAX;
    int32 mnMinCol = -INT32_MAX;
    int32 mnMaxCol = INT32_MAX;
    bool mbInitialized = false;
};
