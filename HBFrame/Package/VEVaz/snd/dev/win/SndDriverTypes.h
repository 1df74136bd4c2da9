#pragma once
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndTypes.h"

#include <atomic>

class IDirectSound;
class IDirectSoundBuffer8;

// What a voice's render path does for the rest of the library; every entry
// may be empty, and each gets the path's context.
struct SNDVOICEOPS
{
    void (*stop)(void* context, int32 slot);
    void (*setpitch)(void* context, int32 slot, int32 pitch);
    void (*settimemult)(void* context, int32 slot, int32 multiplier);
    void (*setfxlevel)(void* context, int32 slot, int32 bus);
    void (*set3dpos)(void* context, int32 slot);
    void (*setlowpass)(void* context, int32 slot, int32 hertz);
    void (*sethighpass)(void* context, int32 slot, int32 hertz);
    void (*setlatency)(void* context, int32 slot, int32 milliseconds);
    int32 (*bufferable)(void* context, int32 slot);
    int32 (*curframe)(void* context, int32 slot);
    int32 (*finished)(void* context, int32 slot);
    void* context;
};

// What SNDDRV_play starts: loop points in frames (loop end inclusive, 0 for
// none), filter cutoffs in Hz, and per channel its sample and optional
// stretch table, each with the bytes it holds.
struct SNDPLAYREQUEST
{
    int32 loopstart;
    int32 loopend;
    int32 lowpass;
    int32 highpass;
    const uint8* channeldata[SND_MAXCHANNELS];
    uint32 channelbytes[SND_MAXCHANNELS];
    int32 value;
    const uint8* stretch[SND_MAXCHANNELS];
    uint32 stretchbytes[SND_MAXCHANNELS];
    int32 timbrekey;
};

// The driver layer's record of one voice.
struct SNDPLATVOICE
{
    int16 speakers[SND_MAXCHANNELS][SND_MAXCHANNELS];
    void* lowpass;
    void* highpass;
    void* render;
    void* pipeline;
    void* filters;
    SNDVOICEOPS ops;
};

// The driver's own state; the thread flags are shared with the service
// thread.
struct SNDDRVSTATE
{
    std::atomic<uint8> running;
    std::atomic<uint8> keeprunning;
    uint8 exitregistered;
    uint8 dsvoices;
    uint8 dynamicservice;
    uint8 staticservice;
    SNDPLATVOICE* voices;
    void* timbres;
    void* scratch[2];
};

constexpr int SNDDS_MAXSTREAMS = SND_MAXCHANNELS;

// The DirectSound side: the device, its buffers and the bookkeeping of the
// ring the service pass writes ahead of the play position. Positions and
// lengths are frames.
struct SNDDSSTATE
{
    IDirectSound* ds;
    IDirectSoundBuffer8* primary;
    IDirectSoundBuffer8* streams[SNDDS_MAXSTREAMS];
    int32 numstreams;
    uint8 perspeaker;
    uint8 emulated;
    uint8 envreverb;
    int32 written;
    int32 played;
    int32 lastplay;
    int32 writepos;
    int32 lead;
    int32 maxlead;
    int32 stalls;
    int32 minheadroom;
    int32 checks;
    int32 sliceleft;
    int32 slices;
    int32 slicetotal;
    int32 ring;
    int32 staticpasses;
};

extern SNDDRVSTATE snddrv;
extern SNDDSSTATE sndds;
