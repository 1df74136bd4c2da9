#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

template <class T> class cJXSparseMatrix;

// Visits, in ascending row order, the rows of a sparse matrix that hold a
// cell in one column. The cell pointer is null at the end.
template <class T> class cJXSparseMatrixColIterator
{
public:
    using tMatrix = cJXSparseMatrix<T>;
    using tRows = typename tMatrix::RowMap;
    using tCell = typename tMatrix::MatrixCell;

    cJXSparseMatrixColIterator(tRows& rows, int32 col) : mpRows(&rows), mnCol(col), mRow(rows.begin())
    {
        SettleOnCell();
    }

    bool AtEnd() const { return mpCell == nullptr; }
    int32 Row() const { return mRow->first; }
    tCell* Cell() const { return mpCell; }
    tCell& operator*() const { return *mpCell; }
    tCell* operator->() const { return mpCell; }

    cJXSparseMatrixColIterator& operator++()
    {
        if (mpCell)
        {
            ++mRow;
            SettleOnCell();
        }
        return *this;
    }

private:
    // Moves on to the first row from here that holds the column.
    void SettleOnCell()
    {
        mpCell = nullptr;
        for (; mRow != mpRows->end(); ++mRow)
        {
            auto at = mRow->second.mCells.find(mnCol);
            if (at != mRow->second.mCells.end())
            {
                mpCell = &at->second;
                return;
            }
        }
    }

    tRows* mpRows;
    int32 mnCol;
    typename tRows::iterator mRow;
    tCell* mpCell = nullptr;
};
