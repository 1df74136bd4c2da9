#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// One processing stage of a pull chain. Audio is mono float in 16-bit
// sample units. A stage leaves n frames in b and may use a as scratch; it
// normally pulls its upstream into a and processes a into b. It answers the
// frames delivered, 0 when nothing can be delivered now, or a negative end
// code, which every stage passes on unchanged.
struct SFILTER;
using SFILTERPROC = int32 (*)(SFILTER* stage, int32 frames, float* a, float* b, int32 selector);
using SFILTERRELEASE = void (*)(SFILTER* stage);

struct SFILTER
{
    SFILTERPROC process;
    SFILTERRELEASE release;
    SFILTER* in1;
    SFILTER* in2;
    SFILTER* out1;
    SFILTER* out2;
    uint16 priority;
    // Which output of the upstream this stage pulls (1 or 2), or an
    // unpacker's channel index.
    uint8 selector;
};

constexpr int32 SFILTER_END = -1;

// Chain priorities, from the mixer's end.
constexpr uint16 SFILTER_PRI_LOWPASS = 40;
constexpr uint16 SFILTER_PRI_HIGHPASS = 80;
constexpr uint16 SFILTER_PRI_RESAMPLE = 160;
constexpr uint16 SFILTER_PRI_STRETCH = 200;
constexpr uint16 SFILTER_PRI_UNPACK = 240;

// The most frames one pull may ask of a stage: what fits in a scratch block.
constexpr int32 SFILTER_MAXFRAMES = 2080;

// Inserts stage before the first one of equal or higher priority, so the
// newest of equals comes first; head is the chain's head slot.
void SFILTER_add(SFILTER** head, SFILTER* stage);
void SFILTER_remove(SFILTER** head, SFILTER* stage);
// 0, or -1 when the input is taken or the outputs and inputs are not 1 or 2.
int32 SFILTER_connect(SFILTER* source, SFILTER* destination, int32 output, int32 input);
// Pulls n frames of the stage's first input into into (other is its
// scratch); an unconnected input gives silence.
int32 SFILTER_pull(const SFILTER* stage, int32 frames, float* into, float* other);
// Tears a chain down from its head: each stage's release, then its block.
void SFILTER_freechain(SFILTER* head);
// A cleared block from the library pool, or null.
void* SFILTER_alloc(int32 bytes);
// A cleared stage of type T from the pool (T starts with its SFILTER).
template <typename T> T* SFILTER_new()
{
    return static_cast<T*>(SFILTER_alloc(static_cast<int32>(sizeof(T))));
}
// The same with its operations set; the stage's header, or null.
template <typename T> SFILTER* SFILTER_newstage(SFILTERPROC process, SFILTERRELEASE release = nullptr)
{
    T* state = SFILTER_new<T>();
    if (state == nullptr)
        return nullptr;
    state->header.process = process;
    state->header.release = release;
    return &state->header;
}
