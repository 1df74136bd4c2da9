/*
 * Runs the mixer from a thread paced by the steady clock and throws the samples away. Each wakeup
 * mixes the frames due since the start, in blocks no larger than the buffer, until the destructor
 * asks it to stop.
 */
#include "Platform/Sound/cSndNullSink.h"

#include "Platform/Sound/SndOutputFormat.h"
#include "Platform/Sound/cSndAudioMixer.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace
{
constexpr std::chrono::milliseconds kPeriod{10};
} // namespace

// The thread starts at once and uses the other members, so it must stay the last one declared.
cSndNullSink::cSndNullSink(cSndAudioMixer& mixer) : mMixer(mixer), mThread([this] { Run(); }) {}

cSndNullSink::~cSndNullSink()
{
    {
        std::lock_guard guard(mLock);
        mStopping = true;
    }
    mWake.notify_all();
    mThread.join();
}

void cSndNullSink::Run()
{
    using Clock = std::chrono::steady_clock;
    std::vector<float> buffer(static_cast<size_t>(SndOutputFormat::kDeviceFrames) *
                              SndOutputFormat::kChannels);
    const Clock::time_point start = Clock::now();
    int64_t consumed = 0;
    std::unique_lock guard(mLock);
    while (!mWake.wait_for(guard, kPeriod, [this] { return mStopping; }))
    {
        // Mixing goes on without the lock, so the destructor can set the stop flag meanwhile.
        guard.unlock();
        const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
        // Counting from the start, not from the last wakeup, keeps delays and rounding from adding
        // up.
        const int64_t due = elapsed.count() * SndOutputFormat::kRate / 1000000;
        while (consumed < due)
        {
            const int frames =
                static_cast<int>(std::min<int64_t>(due - consumed, SndOutputFormat::kDeviceFrames));
            mMixer.Mix(buffer.data(), frames);
            consumed += frames;
        }
        guard.lock();
    }
}
