/*
 * Limits a slice of work in time while reading the clock on only some of the tests. IsExpired adds
 * the step to a sum and checks the deadline whenever the sum is a multiple of 1024. The destructor
 * judges by that sum how often the clock was read and tunes the step in the History, which later
 * slices start from.
 */
#include "VQMLib/Utility/cVQMDynamicLimitTimer.h"

#include "VQMLib/Utility/VQMCycleClock.h"
#include "VQMLib/Utility/cVQMLimitTimer.h"

namespace
{
constexpr uint32 kReadMask = cVQMDynamicLimitTimer::kMaxStep - 1;
constexpr uint32 kFewReadsLimit = 5 * cVQMDynamicLimitTimer::kMaxStep;
constexpr uint32 kManyReads = 21 * cVQMDynamicLimitTimer::kMaxStep;
constexpr int32 kSlicesBeforeSlower = 16;
constexpr int32 kSlicesBeforeFaster = -4;
} // namespace

cVQMDynamicLimitTimer::cVQMDynamicLimitTimer(float milliseconds, History& family)
    : mDeadline(cVQMLimitTimer::DeadlineIn(milliseconds)), mStep(family.mStep), mFamily(family)
{
}

cVQMDynamicLimitTimer::cVQMDynamicLimitTimer(const cVQMLimitTimer& limit, History& family)
    : mDeadline(limit.GetDeadline()), mStep(family.mStep), mFamily(family)
{
}

bool cVQMDynamicLimitTimer::IsExpired()
{
    mAccumulator += mStep;
    // At a step of 256 every fourth call reads the clock. The step must stay a power of two, or
    // the sum would skip multiples of 1024.
    if ((mAccumulator & kReadMask) == 0 && cVQMLimitTimer::HasPassed(mDeadline, VQMReadCycleClock()))
        mExpired = true;
    return mExpired;
}

cVQMDynamicLimitTimer::~cVQMDynamicLimitTimer()
{
    // The sum divided by 1024 is the number of clock reads; a slice without one leaves the balance
    // alone.
    if (mAccumulator < kMaxStep)
        return;
    if (mAccumulator >= kManyReads)
    {
        // The clock was read more often than needed: read it less often.
        if (++mFamily.mBalance >= kSlicesBeforeSlower)
        {
            mFamily.mBalance = 0;
            if (mFamily.mStep >= 2)
                mFamily.mStep /= 2;
        }
    }
    else if (mAccumulator < kFewReadsLimit)
    {
        // Too few reads overshoot the deadline: read it more often.
        if (--mFamily.mBalance <= kSlicesBeforeFaster)
        {
            mFamily.mBalance = 0;
            if (mFamily.mStep < kMaxStep)
                mFamily.mStep *= 2;
        }
    }
}
