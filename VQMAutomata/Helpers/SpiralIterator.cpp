#include "VQMAutomata/Helpers/SpiralIterator.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{
constexpr int32_t kUnboundedMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kUnboundedMax = std::numeric_limits<int32_t>::max();

// Leg ends far out on an unbounded walk would overflow; they saturate instead.
int32_t SaturatedSum(int32_t a, int32_t b)
{
    const int64_t sum = int64_t{a} + int64_t{b};
    return static_cast<int32_t>(std::clamp<int64_t>(sum, kUnboundedMin, kUnboundedMax));
}
} // namespace

SpiralIterator::SpiralIterator(int cx, int cz)
{
    Reset(cx, cz);
}

SpiralIterator::SpiralIterator(int cx, int cz, int minX, int minZ, int maxX, int maxZ)
{
    Reset(cx, cz, minX, minZ, maxX, maxZ);
}

void SpiralIterator::Reset(int cx, int cz)
{
    Reset(cx, cz, kUnboundedMin, kUnboundedMin, kUnboundedMax, kUnboundedMax);
}

void SpiralIterator::Reset(int cx, int cz, int minX, int minZ, int maxX, int maxZ)
{
    mX = cx;
    mZ = cz;
    mStep = 1;
    mLegEndX = SaturatedSum(cx, 1);
    mLegEndZ = cz;
    mTurnSense = 1;
    mState = kStateNotStarted;
    mMovingInX = true;
    mSidesPassed = 0;
    mRing = 0;
    mMinX = minX;
    mMinZ = minZ;
    mMaxX = std::max(maxX, minX);
    mMaxZ = std::max(maxZ, minZ);
    if (cx < mMinX || cz < mMinZ || cx > mMaxX || cz > mMaxZ)
    {
        mState = kStateFinished;
        mSidesPassed = kAllSides;
    }
}

bool SpiralIterator::GetNext(int& x, int& z)
{
    if (mState == kStateFinished)
        return false;
    if (mState == kStateNotStarted)
        mState = kStateRunning;
    else
        StepAlongLeg();

    if (mSidesPassed == kAllSides)
    {
        mState = kStateFinished;
        return false;
    }
    x = mX;
    z = mZ;
    return true;
}

void SpiralIterator::Narrow(int minX, int minZ, int maxX, int maxZ)
{
    const bool started = mState != kStateNotStarted;
    mMinX = std::max(mMinX, started ? std::min(minX, mX) : minX);
    mMinZ = std::max(mMinZ, started ? std::min(minZ, mZ) : minZ);
    mMaxX = std::max(std::min(mMaxX, started ? std::max(maxX, mX) : maxX), mMinX);
    mMaxZ = std::max(std::min(mMaxZ, started ? std::max(maxZ, mZ) : maxZ), mMinZ);
}

void SpiralIterator::StepAlongLeg()
{
    int32_t& coordinate = mMovingInX ? mX : mZ;
    const int32_t legEnd = mMovingInX ? mLegEndX : mLegEndZ;
    const int32_t lowBound = mMovingInX ? mMinX : mMinZ;
    const int32_t highBound = mMovingInX ? mMaxX : mMaxZ;
    const bool movingUp = mStep > 0;

    // Already at the region's edge: the rest of the leg lies outside.
    if (movingUp ? coordinate >= highBound : coordinate <= lowBound)
    {
        coordinate = legEnd;
        DoXZEnd();
        return;
    }
    coordinate += movingUp ? 1 : -1;
    if (coordinate == legEnd)
        DoXZEnd();
}

bool SpiralIterator::LegEndedInside() const
{
    if (mMovingInX)
        return mStep > 0 ? mX <= mMaxX : mX >= mMinX;
    return mStep > 0 ? mZ <= mMaxZ : mZ >= mMinZ;
}

void SpiralIterator::TurnFromXLeg(bool clampIntoRegion)
{
    const bool wasUp = mStep > 0;
    if (wasUp)
        ++mRing;
    mMovingInX = false;
    mLegEndX = mX;
    mLegEndZ = SaturatedSum(mZ, mStep);
    if (!clampIntoRegion)
        mZ = mLegEndZ;
    else if (wasUp)
        mZ = std::max(mZ, mMinZ);
    else
        mZ = std::min(mZ, mMaxZ);
}

void SpiralIterator::TurnFromZLeg(bool clampIntoRegion)
{
    const bool wasUp = mStep > 0;
    mMovingInX = true;
    mStep = wasUp ? -(mStep + 1) : -mStep + 1;
    mLegEndX = SaturatedSum(mX, mStep);
    mLegEndZ = mZ;
    if (!clampIntoRegion)
        mX = mLegEndX;
    else if (wasUp)
        mX = std::min(mX, mMaxX);
    else
        mX = std::max(mX, mMinX);
}

bool SpiralIterator::DoXZEnd()
{
    while (mSidesPassed != kAllSides)
    {
        const bool inside = LegEndedInside();
        if (!inside)
        {
            if (mMovingInX)
                mSidesPassed |= mStep > 0 ? kSideMaxX : kSideMinX;
            else
                mSidesPassed |= mStep > 0 ? kSideMaxZ : kSideMinZ;
        }
        if (mMovingInX)
            TurnFromXLeg(inside);
        else
            TurnFromZLeg(inside);
        if (inside)
            return true;
    }
    return false;
}
