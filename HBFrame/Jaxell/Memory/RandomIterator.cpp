/*
 * Runs random passes over the cells of a rectangle. The setters mark the iterator for a rebuild,
 * which Reset carries out before it prepares either a stride and a start or a shuffled list. Next
 * then advances one step and turns it into a cell, until the position reaches the count.
 */
#include "HBFrame/Jaxell/Memory/RandomIterator.h"

#include "HBFrame/Jaxell/Memory/JXPrimeStride.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

void RandomIterator::SetRect(const cJXRect& rect)
{
    mRect = rect;
    mbNeedsRebuild = 1;
}

void RandomIterator::SetStrideMode(bool strideMode)
{
    mbStrideMode = strideMode;
    mbNeedsRebuild = 1;
}

int32 RandomIterator::CountCells() const
{
    // Capped while still 64-bit, so that a huge count cannot wrap in the narrowing.
    return int32(std::min<int64>(mRect.CellCount(), kMaxCells));
}

void RandomIterator::Rebuild()
{
    mCellCount = CountCells();
    mCells.clear();
    mbNeedsRebuild = 0;
}

void RandomIterator::FillList()
{
    mCells.clear();
    mCells.reserve(mCellCount);
    // 64-bit, so that a rectangle reaching the largest int32 still ends.
    for (int64 x = mRect.left; x <= mRect.right && int32(mCells.size()) < mCellCount; ++x)
        for (int64 z = mRect.top; z <= mRect.bottom && int32(mCells.size()) < mCellCount; ++z)
            mCells.push_back(uint16((x & 0xFF) << 8 | (z & 0xFF)));
}

void RandomIterator::ShuffleList()
{
    // Each place swaps with itself or a later one, so no cell is lost or repeated.
    for (size_t i = 0; i + 1 < mCells.size(); ++i)
        std::swap(mCells[i], mCells[i + size_t(std::rand()) % (mCells.size() - i)]);
}

void RandomIterator::Reset(bool shuffle)
{
    // A saved count that does not fit the rectangle is counted again.
    if (mbNeedsRebuild || mCellCount != CountCells())
        Rebuild();
    mState = kRunning;
    mPosition = 0;
    if (mCellCount <= 0)
    {
        mState = kFinished;
        mCurrent = mStride = 0;
        return;
    }
    if (mbStrideMode)
    {
        mStride = int32(JXChoosePrimeStride(uint32(mCellCount)));
        // Without a shuffle the start stays: a full pass ends on the index it began from, so the
        // next one repeats its order.
        if (shuffle)
            mCurrent = std::rand() % mCellCount;
        return;
    }
    // A rebuild emptied the list; otherwise the last order is still there and is kept or shuffled
    // further.
    if (int32(mCells.size()) != mCellCount)
        FillList();
    if (shuffle)
        ShuffleList();
}

bool RandomIterator::Next(int32& x, int32& z)
{
    if (mState != kRunning || mPosition >= mCellCount || mPosition < 0)
    {
        mState = kFinished;
        return false;
    }
    int64 cellX, cellZ;
    if (mbStrideMode)
    {
        // 64-bit and non-negative whatever a saved state holds.
        int64 index = (int64(mCurrent) + mStride) % mCellCount;
        if (index < 0)
            index += mCellCount;
        mCurrent = int32(index);
        // Indices run row by row: with left 2 and right 4, index 7 is x = 3, z = top + 2.
        const int64 width = int64(mRect.right) - mRect.left + 1;
        cellX = width > 0 ? mRect.left + index % width : mRect.left - 1;
        // A width of 0 or less skips the division and gives a cell outside the rectangle, which
        // ends the pass below.
        cellZ = width > 0 ? mRect.top + index / width : mRect.top - 1;
    }
    else
    {
        if (size_t(mPosition) >= mCells.size())
        {
            mState = kFinished;
            return false;
        }
        cellX = mCells[mPosition] >> 8;
        cellZ = mCells[mPosition] & 0xFF;
    }
    if (!mRect.ContainsCell(cellX, cellZ))
    {
        mState = kFinished;
        return false;
    }
    ++mPosition;
    x = int32(cellX);
    z = int32(cellZ);
    return true;
}
