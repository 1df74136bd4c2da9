/*
 * Runs a reverb over the mixer's effects send, slice by slice. Init drops the reverb in place,
 * then hands the description to the modular builder or builds the classic modules here, and for
 * the classic marker puts SNDMIXI_fxadd in the mixer's hook. That hook filters the shared send
 * buffer through the modules in sndfb, adds the result to the speakers and clears the send for the
 * next slice. The idle counter in sndfx decides whether a slice is run at all.
 */
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndreverb.h"

#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndmath.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndmem.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndmix.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndmodreverb.h"

#include <algorithm>
#include <cstring>
#include <iterator>

SNDFXBUFFERS sndfx;
SNDFBSTATE sndfb;

const uint8 fxdefault[24] = {'X', 'F', 0,  0,  4,  0, 0,  250, 100, 0, 64, 0,
                             70,  0,   64, 95, 49, 0, 76, 0,   34,  0, 76, 95};

namespace
{
constexpr uint8 kClassicMarker = 0;
constexpr uint8 kModularMarker = 10;
constexpr uint32 kClassicHeaderBytes = 8;
constexpr uint32 kClassicModuleBytes = 4;
constexpr float kReverbTiny = 1e-30f;

// The output is the delayed value minus f times the input. The input plus f times that output then
// passes a one-pole low-pass and goes back into the delay buffer. Each input is read before its
// output is written, so in and out may be the same buffer.
void RunReverbModule(MIXFXMODULE& module, const float* in, float* out, int32 frames)
{
    int32 position = module.writecount;
    for (int32 n = 0; n < frames; ++n)
    {
        // The tiny offset keeps the feedback from decaying into slow denormal floats while the
        // input is silent.
        const float x = in[n] + kReverbTiny;
        const float z = module.buffer[position];
        const float y = z + module.minusf * x;
        const float v = x + module.f * y;
        module.s = module.a * module.s + module.b * v;
        module.buffer[position] = module.s;
        out[n] = y;
        if (--position < 0)
            position = module.length - 1;
    }
    module.writecount = module.readcount = position;
}

// Runs group's modules: the first from S into target, the rest in place.
void RunReverbGroup(int32 first, int32 count, float* target, int32 frames)
{
    const float* in = sndfx.send;
    for (int32 index = first; index < first + count; ++index)
    {
        RunReverbModule(sndfb.modules[index], in, target, frames);
        in = target;
    }
}

void FreeReverbModules()
{
    for (MIXFXMODULE& module : sndfb.modules)
        SNDMEMI_free(module.buffer);
    // Resetting counts and pointers leaves no module to run and no buffer to free twice.
    sndfb = SNDFBSTATE{};
}

bool BuildReverbModule(MIXFXMODULE& module, int32 rate, const uint8* record, float g)
{
    // Low byte first: 44 and 1 give 44 + 256 = 300 ms.
    const int32 milliseconds = record[0] | (record[1] << 8);
    const float f = static_cast<float>(static_cast<int8>(record[2])) / 127.0f;
    const float m = static_cast<float>(static_cast<int8>(record[3])) / 127.0f;
    module.length = SNDI_findprime(rate, milliseconds);
    module.buffer = static_cast<float*>(SFILTER_alloc(module.length * static_cast<int32>(sizeof(float))));
    module.f = f;
    module.minusf = -f;
    module.a = m * g;
    module.b = (1.0f - m) * g;
    module.writecount = module.readcount = module.length - 1;
    return module.buffer != nullptr;
}

int32 InitClassic(int32 rate, const uint8* description, uint32 bytes)
{
    const int32 total = description[4] + description[5] + description[6];
    // Checked before anything is built: four modules need 8 + 4 * 4 = 24 bytes.
    if (total > SNDFB_MODULES ||
        bytes < kClassicHeaderBytes + kClassicModuleBytes * static_cast<uint32>(total))
        return SNDERR_BADHANDLE;
    // A level byte of 250 gives 1.0, and 0 gives about 0.29.
    const float g = (static_cast<float>(description[7]) + 100.0f) / 350.0f;
    for (int32 group = 0; group < 3; ++group)
        sndfb.counts[group] = description[4 + group];
    for (int32 index = 0; index < total; ++index)
        if (!BuildReverbModule(sndfb.modules[index], rate,
                               description + kClassicHeaderBytes + kClassicModuleBytes * index, g))
        {
            FreeReverbModules();
            return SNDERR_NOVOICE;
        }
    sndmix.fxmode[0] = 2;
    if (description[2] == kClassicMarker)
        sndmix.fxhook = SNDMIXI_fxadd;
    std::fill(std::begin(sndfx.send), std::end(sndfx.send), 0.0f);
    // This start value lies above SNDFX_RESTAFTER, so the reverb sleeps until the counter is
    // lowered.
    sndfx.idle = SNDFX_IDLESTART;
    return 0;
}
} // namespace

int32 MIX_initreverb(int32 rate, const uint8* description, uint32 bytes)
{
    // The old reverb goes first, so a refused description leaves none running.
    MIX_restorereverb();
    if (description == nullptr || bytes < kClassicHeaderBytes)
        return SNDERR_BADHANDLE;
    if (description[2] == kModularMarker)
        return SNDMIXI_initfx2(rate, description, bytes);
    return InitClassic(rate, description, bytes);
}

void MIX_restorereverb()
{
    // The hook is cleared before the buffers it reads are freed.
    sndmix.fxhook = nullptr;
    SNDMIXI_restorefx2();
    FreeReverbModules();
    sndmix.fxmode[0] = 0;
}

bool SNDMIXI_fxawake()
{
    const int32 before = sndfx.idle;
    // The count stops at 3001 and cannot overflow. From 0, the reverb runs for 2999 slices.
    if (sndfx.idle <= SNDFX_IDLESTART)
        ++sndfx.idle;
    return before <= SNDFX_RESTAFTER;
}

void SNDMIXI_fxadd(int32 frames)
{
    if (!SNDMIXI_fxawake())
        return;
    // Group 0 filters the send in place and must run first, because the other two groups both read
    // its result.
    const int32 first = sndfb.counts[0];
    RunReverbGroup(0, first, sndfx.send, frames);
    RunReverbGroup(first, sndfb.counts[1], sndfx.a, frames);
    RunReverbGroup(first + sndfb.counts[1], sndfb.counts[2], sndfx.b, frames);
    for (int32 speaker = 0; speaker < sndmix.speakers; ++speaker)
    {
        // An empty group writes nothing to its buffer, so its speakers fall back: odd ones from b
        // to a, and both from a to the send.
        const float* wet = sndfb.counts[1] > 0 ? sndfx.a : sndfx.send;
        if (speaker % 2 == 1 && sndfb.counts[2] > 0)
            wet = sndfx.b;
        sndmix.mixadd(sndmix.speakerbuf[speaker], wet, 1.0f, frames);
    }
    std::fill(sndfx.send, sndfx.send + frames, 0.0f);
}
