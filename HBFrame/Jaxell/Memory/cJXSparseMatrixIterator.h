/*
 * Walks the matrix's nested maps with a pair of positions, one in the rows and one in the cells of
 * that row. The row position alone decides whether the walk is over; the cell position means
 * something only while a row is current. The code relies on every stored row holding at least one
 * cell, which the matrix ensures by erasing a row along with its last cell.
 */
#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

template <class T> class cJXSparseMatrix;

// Visits every cell of a sparse matrix in row-major order: rows ascending,
// columns ascending within a row. At its end when the row position is.
template <class T> class cJXSparseMatrixIterator
{
public:
    using tMatrix = cJXSparseMatrix<T>;
    using tRows = typename tMatrix::RowMap;
    using tCell = typename tMatrix::MatrixCell;

    explicit cJXSparseMatrixIterator(tRows& rows) : cJXSparseMatrixIterator(rows, rows.begin()) {}
    cJXSparseMatrixIterator(tRows& rows, typename tRows::iterator row) : mpRows(&rows), mRow(row)
    {
        // At the end there is no row to take a cell from, so mCell stays unset and Row, Col and
        // dereferencing must not be used.
        if (mRow != mpRows->end())
            mCell = mRow->second.mCells.begin();
    }

    bool AtEnd() const { return mRow == mpRows->end(); }
    int32 Row() const { return mRow->first; }
    int32 Col() const { return mCell->first; }
    tCell& operator*() const { return mCell->second; }
    tCell* operator->() const { return &mCell->second; }

    cJXSparseMatrixIterator& operator++()
    {
        // The row advances only when its cells run out, and a new first cell is taken only if
        // another row exists. With row 2 holding columns 5 and 7 and row 4 holding column 1, the
        // walk gives (5, 2), (7, 2), (1, 4) as (column, row). Must not be called at the end.
        if (++mCell == mRow->second.mCells.end() && ++mRow != mpRows->end())
            mCell = mRow->second.mCells.begin();
        return *this;
    }
    bool operator==(const cJXSparseMatrixIterator& other) const
    {
        if (mRow != other.mRow)
            return false;
        // At the end only the rows count: after a full walk mCell still refers to the last row,
        // while in end() it was never set.
        return AtEnd() || mCell == other.mCell;
    }
    bool operator!=(const cJXSparseMatrixIterator& other) const { return !(*this == other); }

private:
    tRows* mpRows;
    typename tRows::iterator mRow;
    typename tMatrix::CellMap::iterator mCell;
};
