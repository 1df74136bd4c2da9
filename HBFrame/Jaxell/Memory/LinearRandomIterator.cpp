#include "HBFrame/Jaxell/Memory/LinearRandomIterator.h"

#include "HBFrame/Jaxell/Memory/JXPrimeStride.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace
{
uint32 DrawFromClockSeededGenerator(uint32 n)
{
    static cJXRandom sRandom;
    return sRandom.RandomUint32Uniform(n);
}
} // namespace

LinearRandomIterator::LinearRandomIterator() : mDraw(&DrawFromClockSeededGenerator) {}

LinearRandomIterator::LinearRandomIterator(tDraw draw) : mDraw(std::move(draw)) {}

void LinearRandomIterator::Reset(bool shuffle)
{
    mState = kRunning;
    mPosition = 0;
    if (mSize <= 0)
    {
        mSize = 0;
        mState = kFinished;
        mCurrent = 0;
        mStride = 0;
        mbListStale = true;
        return;
    }
    if (!mbStrideMode)
    {
        ResetList(shuffle);
        return;
    }
    mSize = std::min(mSize, kMaxStrideSize);
    // The first prime from about a quarter of the size on that does not
    // divide it; at the largest size, where the table has none, the largest
    // smaller one that does not, so that every index is still visited.
    mStride = int32(JXChoosePrimeStride(uint32(mSize)));
    if (shuffle)
        mCurrent = int32(mDraw(uint32(mSize)) % uint32(mSize));
}

void LinearRandomIterator::ResetList(bool shuffle)
{
    if (mIndices.size() != size_t(mSize))
    {
        mIndices.resize(size_t(mSize));
        mbListStale = true;
    }
    if (mbListStale)
        std::iota(mIndices.begin(), mIndices.end(), 0u);
    if (!shuffle)
        return;
    for (size_t i = 0; i + 1 < mIndices.size(); ++i)
        std::swap(mIndices[i], mIndices[i + mDraw(uint32(mIndices.size() - i)) % (mIndices.size() - i)]);
}

bool LinearRandomIterator::Next(int32& index)
{
    // A size changed since the reset, or a damaged saved state, ends the pass
    // rather than leaving the indices.
    const bool listShort = !mbStrideMode && size_t(mPosition) >= mIndices.size();
    if (mState == kFinished || mPosition >= mSize || mPosition < 0 || listShort || mSize <= 0)
    {
        mState = kFinished;
        return false;
    }
    if (mbStrideMode)
    {
        mCurrent = int32((int64(mCurrent) + mStride) % mSize);
        if (mCurrent < 0)
            mCurrent += mSize;
        index = mCurrent;
    }
    else
    {
        if (mIndices[size_t(mPosition)] >= uint32(mSize))
        {
            mState = kFinished;
            return false;
        }
        index = int32(mIndices[size_t(mPosition)]);
    }
    ++mPosition;
    return true;
}
