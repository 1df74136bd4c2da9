/*
 * Changes the pitch of a stage's input by reading it at a fractional step and interpolating
 * between frames. Each pull puts the last four input frames in front of newly pulled ones, so
 * interpolation runs smoothly across block edges. Step and phase are 16.16 fixed point, with
 * 0x10000 as unity.
 */
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndresample.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int32 kRsfUnity = 0x10000;
constexpr int32 kRsfKept = 4;
constexpr int32 kCubicQuality = 50;

using tInterpolator = float (*)(const float* x, float t);

// header must stay first, because RsfState casts the stage pointer to this type.
struct RSFSTATE
{
    SFILTER header;
    int32 step;
    int32 phase;
    uint8 primed;
    int32 history;
    float kept[kRsfKept];
    tInterpolator interpolate;
};

RSFSTATE& RsfState(SFILTER* stage)
{
    return *reinterpret_cast<RSFSTATE*>(stage);
}

// x points at x0; x[-1] is the frame before it.
float RsfLinear(const float* x, float t)
{
    return x[0] + (x[1] - x[0]) * t;
}

// Passes through x0 at t = 0 and x1 at t = 1; it reads x[-1] to x[2].
float RsfCubic(const float* x, float t)
{
    const float xm1 = x[-1];
    const float x0 = x[0];
    const float x1 = x[1];
    const float x2 = x[2];
    return x0 + t * (x1 - xm1) / 2.0f + t * t * (2.0f * x1 + xm1 - (5.0f * x0 + x2) / 2.0f) +
           t * t * t * (3.0f * (x0 - x1) - xm1 + x2) / 2.0f;
}

// Pulls fresh frames behind the kept ones (or, on the first pull, behind h
// cleared frames) into work; the frames now in work, or the upstream's 0 or
// end code.
int32 RsfGather(SFILTER* stage, RSFSTATE& s, int32 fresh, float* work, float* scratch)
{
    int32 before = kRsfKept;
    if (!s.primed)
    {
        before = s.history;
        // The first pull fetches extra frames in place of the kept ones, so work holds fresh + 4
        // frames either way.
        fresh += kRsfKept - s.history;
        std::fill(work, work + before, 0.0f);
    }
    else
        std::copy(s.kept, s.kept + kRsfKept, work);
    fresh = std::min(fresh, SFILTER_MAXFRAMES - before);
    const int32 result = SFILTER_pull(stage, fresh, work + before, scratch);
    if (result <= 0)
    {
        if (result == 0)
        {
            // After an empty pull the next block starts from silence, not from stale frames.
            std::fill(s.kept, s.kept + kRsfKept, 0.0f);
            s.primed = 1;
        }
        return result;
    }
    s.primed = 1;
    return before + fresh;
}

int32 RsfResample(SFILTER* stage, int32 frames, float* a, float* b, int32)
{
    RSFSTATE& s = RsfState(stage);
    if (s.step == kRsfUnity)
    {
        const int32 have = RsfGather(stage, s, frames, a, b);
        if (have <= 0)
            return have;
        const int32 count = std::min(frames, have - s.history);
        std::copy(a + s.history, a + s.history + count, b);
        std::fill(b + count, b + frames, 0.0f);
        std::copy(a + have - kRsfKept, a + have, s.kept);
        return frames;
    }
    // Whole input frames this block advances: 4 frames at step 0x18000 from phase 0 need 6. The
    // product needs 64 bits.
    const int32 fresh = static_cast<int32>((static_cast<int64>(frames) * s.step + s.phase) >> 16);
    const int32 have = RsfGather(stage, s, fresh, a, b);
    if (have <= 0)
        return have;
    int32 read = s.history;
    int32 phase = s.phase;
    for (int32 n = 0; n < frames; ++n)
    {
        // Keeps x[2] inside the gathered frames.
        const int32 at = std::min(read, have - 3);
        b[n] = s.interpolate(a + at, static_cast<float>(phase) / 65536.0f);
        phase += s.step;
        read += phase >> 16;
        phase &= 0xFFFF;
    }
    // Keeps the frames from the new read position back by history, so the next pull can start at
    // history again.
    const int32 keepFrom = std::clamp(read - s.history, 0, have - kRsfKept);
    std::copy(a + keepFrom, a + keepFrom + kRsfKept, s.kept);
    s.phase = phase;
    return frames;
}
} // namespace

SFILTER* SFILTER_rsfcreate(int32 quality)
{
    RSFSTATE* s = SFILTER_new<RSFSTATE>();
    if (s == nullptr)
        return nullptr;
    s->header.process = RsfResample;
    s->header.priority = SFILTER_PRI_RESAMPLE;
    s->step = kRsfUnity;
    const bool cubic = quality >= kCubicQuality;
    s->history = cubic ? 1 : 0;
    s->interpolate = cubic ? RsfCubic : RsfLinear;
    return &s->header;
}

void SFILTER_rsfsetpitch(SFILTER* stage, int32 step)
{
    // A step of at least 1 keeps the read position from standing still or running backwards.
    RsfState(stage).step = std::max(step, 1);
}
