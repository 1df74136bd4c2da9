#pragma once
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndTypes.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/SndFilter.h"

using SNDFRAMEFN = int32 (*)(const SFILTER* unpacker);
using SNDVOICEENDFN = void (*)(int32 voice);

enum : uint8
{
    SNDMIXVOICE_IDLE = 0,
    SNDMIXVOICE_PREPARED = 1,
    SNDMIXVOICE_PLAYING = 2
};

// One software voice of the mixer: its gains, current and target, and its
// chain of stages from the mixer's end.
struct SNDMIXVOICE
{
    uint8 state;
    uint8 gainschanged;
    float drygain[SND_MAXCHANNELS];
    float targetdrygain[SND_MAXCHANNELS];
    float wetgain;
    float targetwetgain;
    float lastsample;
    SFILTER* head;
    SNDFRAMEFN curframe;
    const SFILTER* unpacker;
    SFILTER* stretch;
    SFILTER* resampler;
    SFILTER* lowpass;
    SFILTER* highpass;
};

// What an unpacker's init gets. Lengths and loop points are frames, the
// loop end inclusive; bytes bounds what the data may be read for.
struct UNPACKINITPARAMS
{
    const uint8* data;
    uint32 bytes;
    int32 value;
    uint32 length;
    uint32 loopstart;
    uint32 loopend;
    uint32 sixteenbit;
    uint32 voice;
    uint32 cpuflags;
    SNDFRAMEFN curframe;
};

// An unpacker entry: the stage's size and its init, which answers false
// when it cannot play the data.
struct SNDUNPACKER
{
    int32 bytes;
    bool (*init)(SFILTER* stage, UNPACKINITPARAMS* params);
};

// The mixer's feed kinds.
constexpr int32 SNDFEED_PACKET = 0;
constexpr int32 SNDFEED_MEMORY = 1;

constexpr int32 SNDMIX_UNPACKERS = 27;
constexpr int32 SNDMIX_SLICE = 256;
constexpr int32 SNDMIX_RAMP = 16;
constexpr int32 SNDMIX_BUSES = 1;

using SNDMIXADDFN = void (*)(float* into, const float* from, float gain, int32 frames);
using SNDFXHOOKFN = void (*)(int32 frames);

// The mixer: its voices, one accumulation buffer and output chain per
// speaker, and the effects send. Buffers sit on 32-byte boundaries.
struct SNDMIXSTATE
{
    uint16 rate;
    uint8 numvoices;
    uint8 speakers;
    uint8 interleaved;
    SNDVOICEENDFN voiceend;
    SNDMIXVOICE* voices;
    SNDMIXADDFN mixadd;
    void* scratchblocks[2];
    float* scratch[2];
    void* speakerblocks[SND_MAXCHANNELS];
    float* speakerbuf[SND_MAXCHANNELS];
    int16* interleave;
    float residual[SND_MAXCHANNELS];
    SFILTER* masterlowpass[SND_MAXCHANNELS];
    SFILTER* output[SND_MAXCHANNELS];
    float fxresidual;
    uint8 fxmode[SNDMIX_BUSES];
    SNDFXHOOKFN fxhook;
    uint8 quality;
    SNDUNPACKER unpackers[SNDMIX_UNPACKERS];
};
