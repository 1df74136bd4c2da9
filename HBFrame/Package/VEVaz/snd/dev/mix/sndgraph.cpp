/*
 * Provides the stages that let a pull graph branch and rejoin. A splitter pulls its upstream once
 * and hands the same block to its second reader, a mixer adds two branches, and a source feeds in
 * a block of memory it does not own. Splitter and mixer keep pool buffers that grow on demand and
 * are freed by their release hooks.
 */
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndgraph.h"

#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndmem.h"

#include <algorithm>
#include <cstring>

namespace
{
// needinput is 0 while saved holds a block that the second reader has yet to collect.
struct SPLITSTATE
{
    SFILTER header;
    float* saved;
    int32 capacity;
    uint8 secondserved;
    uint8 needinput;
};

struct MIXERSTATE
{
    SFILTER header;
    float* second;
    int32 capacity;
};

struct SRCSTATE
{
    SFILTER header;
    const float* read;
    int32 left;
};

template <typename T> T& GraphState(SFILTER* stage)
{
    return *reinterpret_cast<T*>(stage);
}

// Grows a pool block to hold frames; false when the pool cannot.
bool ReserveBlock(float*& block, int32& capacity, int32 frames)
{
    // Growing does not keep the old contents. After a failure block is null and capacity 0, so the
    // next call tries again.
    if (frames <= capacity && block != nullptr)
        return true;
    SNDMEMI_free(block);
    block = static_cast<float*>(SFILTER_alloc(frames * static_cast<int32>(sizeof(float))));
    capacity = block != nullptr ? frames : 0;
    return block != nullptr;
}

// Calls alternate: one pulls upstream and saves a copy, the next is served from it. Both readers
// therefore have to ask for the same frames in turn. If no copy could be saved, needinput stays 1
// and the next call pulls upstream again.
int32 Splitter(SFILTER* stage, int32 frames, float* a, float* b, int32)
{
    SPLITSTATE& s = GraphState<SPLITSTATE>(stage);
    if (!s.needinput && s.saved != nullptr && frames <= s.capacity)
    {
        std::copy(s.saved, s.saved + frames, b);
        s.secondserved = 1;
        s.needinput = 1;
        return frames;
    }
    // The buffers are passed the other way round from the filter stages: nothing is processed
    // here, so upstream can write straight into the output.
    const int32 result = SFILTER_pull(stage, frames, b, a);
    if (result <= 0)
        return result;
    if (ReserveBlock(s.saved, s.capacity, frames))
    {
        std::copy(b, b + frames, s.saved);
        s.needinput = 0;
        s.secondserved = 0;
    }
    return frames;
}

void SplitRestore(SFILTER* stage)
{
    SPLITSTATE& s = GraphState<SPLITSTATE>(stage);
    SNDMEMI_free(s.saved);
    s.saved = nullptr;
}

int32 Mixer(SFILTER* stage, int32 frames, float* a, float* b, int32)
{
    MIXERSTATE& s = GraphState<MIXERSTATE>(stage);
    const int32 first = SFILTER_pull(stage, frames, b, a);
    if (first <= 0)
        return first;
    // A mixer missing its second input has nothing to mix: it is silent.
    if (stage->in2 == nullptr || !ReserveBlock(s.second, s.capacity, frames))
    {
        std::fill(b, b + frames, 0.0f);
        return frames;
    }
    // SFILTER_pull follows in1, so the second input is called directly. It gets its own buffer
    // because b already holds the first input.
    const int32 second = stage->in2->process(stage->in2, frames, a, s.second, stage->selector);
    if (second <= 0)
        return second;
    for (int32 n = 0; n < frames; ++n)
        b[n] += s.second[n];
    return frames;
}

void MixerRestore(SFILTER* stage)
{
    MIXERSTATE& s = GraphState<MIXERSTATE>(stage);
    SNDMEMI_free(s.second);
    s.second = nullptr;
}

// Moves through the block over successive pulls and reports full frames even when the data has run
// out. With 100 frames left, two pulls of 64 give 64 frames, then 36 frames and 28 zeros.
int32 Source(SFILTER* stage, int32 frames, float*, float* b, int32)
{
    SRCSTATE& s = GraphState<SRCSTATE>(stage);
    const int32 count = s.read != nullptr ? std::min(frames, s.left) : 0;
    std::copy(s.read, s.read + count, b);
    std::fill(b + count, b + frames, 0.0f);
    s.read += count;
    s.left -= count;
    return frames;
}
} // namespace

SFILTER* SFILTER_createSPLIT()
{
    SFILTER* stage = SFILTER_newstage<SPLITSTATE>(Splitter, SplitRestore);
    if (stage != nullptr)
        GraphState<SPLITSTATE>(stage).needinput = 1;
    return stage;
}

SFILTER* SFILTER_createMIX()
{
    return SFILTER_newstage<MIXERSTATE>(Mixer, MixerRestore);
}

SFILTER* SFILTER_createSOURCE()
{
    return SFILTER_newstage<SRCSTATE>(Source, nullptr);
}

void SFILTER_initSOURCE(SFILTER* stage, const float* data, int32 frames)
{
    GraphState<SRCSTATE>(stage).read = data;
    GraphState<SRCSTATE>(stage).left = frames;
}
