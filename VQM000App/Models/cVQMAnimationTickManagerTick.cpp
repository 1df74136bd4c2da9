#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "VQM000App/Models/cVQMAnimationTickManager.h"

#include <algorithm>
#include <bit>

namespace
{
// Per tick count mod 8, bit i set when band i is due: band 0 every tick,
// band 1 every second, band 2 every fourth and band 3 every eighth.
constexpr uint32 kBandSchedule[8] = {3, 5, 3, 9, 3, 5, 3, 1};
} // namespace

// A receiver that ticks again from inside a delivery gets 0. Requests made
// during the tick are applied when it ends, also when a receiver throws.
uint32 cVQMAnimationTickManager::DoAnimationTick()
{
    if (mbInTick)
        return 0;
    uint32 result = 0;
    try
    {
        result = RunTick();
    }
    catch (...)
    {
        FinishTick();
        throw;
    }
    FinishTick();
    return result;
}

uint32 cVQMAnimationTickManager::RunTick()
{
    const uint32 previousTickTime = mCurrentTickTime;
    ++mTickCount;
    mbInTick = true;
    ReadClock(previousTickTime);
    if (mTickCount % 8 == 0)
        UpdateTickRate(previousTickTime);
    AutoStep();
    if (IsAnimationSystemPaused() && !mbStepRequested)
        return 0;
    const uint32 result = TickDueBands();
    mbStepRequested = false;
    return result;
}

void cVQMAnimationTickManager::FinishTick()
{
    mbInTick = false;
    if (mpTickMessage)
        mpTickMessage->SetIHBUnknown(nullptr);
    if (!mDeferredRequests.empty())
        DoDelayedAdditionsAndRemovals();
}

// A full reading restarts the clock; the tick keeps the previous time.
void cVQMAnimationTickManager::ReadClock(uint32 previousTickTime)
{
    const uint32 now = mClock.GetElapsed();
    if (now != cVQMMicrosecondStopwatch::kFullReading)
    {
        mCurrentTickTime = now;
        return;
    }
    mClock.Restart();
    mCurrentTickTime = previousTickTime;
}

void cVQMAnimationTickManager::UpdateTickRate(uint32 previousTickTime)
{
    const float perSecond = 1000000.0f / float(uint64(mCurrentTickTime - previousTickTime) + 3);
    mTickRate += (perSecond - mTickRate) * 0.125f;
}

// Each automatic step restarts the interval, so that steps keep coming for
// as long as the pause lasts.
void cVQMAnimationTickManager::AutoStep()
{
    if (!mbAutoStep || !IsAnimationSystemPaused() || mAutoStepClock.GetElapsed() < mAutoStepInterval)
        return;
    mbStepRequested = true;
    mAutoStepClock.Restart();
}

uint32 cVQMAnimationTickManager::TickDueBands()
{
    uint32 result = mMinDelta;
    const uint32 due = kBandSchedule[mTickCount % 8];
    for (int band = 0; band < kBandCount; ++band)
        if (due & (1u << band))
            TickBand(band, result);
    return result;
}

// An empty band still moves its time, so a target added later is not
// handed the whole time since the band was last ticked.
void cVQMAnimationTickManager::TickBand(int band, uint32& result)
{
    uint32& lastTickTime = mLastTickTimes[size_t(band)];
    if (!mBands[size_t(band)].empty())
    {
        if (mbStepRequested)
            mCurrentTickTime = lastTickTime + mStepDelta;
        const uint32 elapsed = std::clamp(mCurrentTickTime - lastTickTime, mMinDelta, mMaxDelta);
        // A copy: a receiver may shut the manager down, emptying the bands.
        const Band targets = mBands[size_t(band)];
        Deliver(targets, elapsed);
        if (result <= mMinDelta)
            result = elapsed;
    }
    lastTickTime = mCurrentTickTime;
}

void cVQMAnimationTickManager::Deliver(const Band& targets, uint32 elapsed)
{
    cJXAutoRefCount<cIHBMessage2Standard> message = mpTickMessage;
    if (!message)
        return;
    message->SetData2(elapsed);
    message->SetData3(std::bit_cast<uint32>(float(elapsed) * 0.001f));
    // The message names the manager only during the tick: held longer,
    // manager and message would keep each other alive.
    message->SetIHBUnknown(static_cast<cIVQMAnimationTickManager*>(this));
    for (const auto& target : targets)
    {
        // Shut down by a receiver: the rest are no longer registered.
        if (!mpTickMessage)
            break;
        if (!mDeferredTargets.contains(target))
            target->DoMessage(message);
    }
}
