/*
 * Turns a request for output frames into mixer calls cut at hundredth-second marks, and tunes how
 * far ahead of playback the ring is written. Both parts work on the counters in sndds: the mixing
 * uses up sliceleft and starts a new slice when it is spent, while the latency check compares
 * written with played and moves lead.
 */
#include "HBFrame/Package/VEVaz/snd/dev/win/snddrvmix.h"

#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndsys.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndmix.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndpktplay.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/SndDriverTypes.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/snddsvoice.h"

#include <algorithm>

namespace
{
constexpr int32 kMixAlign = 16;
constexpr int32 kSliceReset = 30000;
constexpr int32 kCounterLimit = 0x11000000;
constexpr int32 kCounterDrop = 0x10000000;
constexpr int32 kFirstShrinkCheck = 3000;
constexpr int32 kShrinkEvery = 10;

// Each slice makes up for what rounding down to 16 frames left over: at 44100 Hz the first three
// slices are 432, 448 and 432 frames.
void StartSlice()
{
    ++sndds.slices;
    SNDSYSI_100hzserver();
    const int64 due = static_cast<int64>(sndds.slices) * sndgs.options.settings.rate / 100 - sndds.slicetotal;
    const int32 slice = std::max<int32>(kMixAlign, static_cast<int32>(due) & ~(kMixAlign - 1));
    sndds.slicetotal += slice;
    sndds.sliceleft = slice;
    if (sndds.slices >= kSliceReset)
        sndds.slices = sndds.slicetotal = 0;
}
} // namespace

void SNDDRV_mixaudio(int16* const* regions, int32 count, int32 channels, int32 frames)
{
    int32 done = 0;
    while (done < frames)
    {
        if (sndds.sliceleft <= 0)
            StartSlice();
        const int32 part = std::min(frames - done, sndds.sliceleft);
        int16* at[SND_MAXCHANNELS] = {};
        for (int32 index = 0; index < std::min<int32>(count, SND_MAXCHANNELS); ++index)
            if (regions[index] != nullptr)
                at[index] = regions[index] + static_cast<size_t>(done) * channels;
        MIX_audio(at, part);
        SNDPKTPLAYI_flushcallbackdata();
        done += part;
        sndds.sliceleft -= part;
    }
    if (snddrv.staticservice)
        SNDDRV_staticserve();
}

void SNDDRV_checklatency()
{
    if (sndds.written > kCounterLimit)
    {
        // Both counters drop by the same amount, so their difference stays.
        sndds.written -= kCounterDrop;
        sndds.played -= kCounterDrop;
    }
    // Negative headroom means that playback has passed the last frame written.
    int32 headroom = sndds.written - sndds.played;
    if (headroom >= sndds.ring)
    {
        sndds.written -= sndds.ring;
        headroom -= sndds.ring;
    }
    if (headroom >= 0)
    {
        ++sndds.checks;
        sndds.minheadroom = std::min(sndds.minheadroom, headroom);
        if (sndds.checks >= kFirstShrinkCheck && sndds.checks % kShrinkEvery == 0)
        {
            if (sndds.minheadroom > kMixAlign)
                sndds.lead = std::max(0, sndds.lead - kMixAlign);
            sndds.minheadroom = sndds.ring;
        }
        return;
    }
    if (sndds.written > 0)
    {
        // Rounds up, so a lead of 32 and a headroom of -20 ask for 64; clearing checks puts off
        // shrinking for another 3000 checks.
        const int32 wanted = (sndds.lead - headroom + kMixAlign - 1) & ~(kMixAlign - 1);
        sndds.lead = std::min(sndds.maxlead, wanted);
        sndds.checks = 0;
    }
}
