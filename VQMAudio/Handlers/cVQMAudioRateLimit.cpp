#include "VQMAudio/Handlers/cVQMAudioRateLimit.h"

#include <chrono>

namespace
{
// The draw is 0..32767 whatever the generator's own range, so the interval
// stays within its spread.
constexpr uint32 kDraws = 32768;

uint32 SteadyMs()
{
    using namespace std::chrono;
    return uint32(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
} // namespace

cVQMAudioRateLimit::cVQMAudioRateLimit(Clock clock) : mClock(clock ? clock : &SteadyMs) {}

bool cVQMAudioRateLimit::Allow()
{
    const uint32 now = mClock();
    if (mbRunning && now - mStartMs < mIntervalMs)
        return false;
    mbRunning = true;
    mStartMs = now;
    mIntervalMs = mRandom.RandomUint32Uniform(kDraws) * kIntervalSpreadMs / (kDraws - 1) + kMinIntervalMs;
    return true;
}
