#pragma once
#include "HBFrame/Package/VEVaz/snd/dev/mix/SndMixTypes.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/SndDriverTypes.h"

class IDirectSound3DBuffer;

// A voice rendered through a DirectSound buffer of its own: a duplicate of a
// static slot's buffer, or a 16384-frame ring that its filter chain refills
// from the driver's service pass.

constexpr int32 SNDDS_RINGFRAMES = 16384;

// Attenuations in hundredths of a decibel by volume 0 to 127.
extern const int16 dsvoltab[128];

struct SNDDSVOICE
{
    IDirectSoundBuffer8* buffer;
    IDirectSound3DBuffer* buffer3d;
    float ratefactor;
    uint8 isstatic;
    uint8 looping;
    int32 frequency;
    int32 latency;
    int32 latencyframes;
    int32 writepos;
    int32 drain;
    SFILTER* chain;
    int32 channel;
    // The streamed chain's stages the setters reach.
    SFILTER* unpacker;
    SNDFRAMEFN curframe;
    SFILTER* stretch;
    SFILTER* lowpass;
    SFILTER* highpass;
};

// -7 for a timbre of more than one channel, -15 for a static voice without
// a key, -9 without a slot or a buffer; else 0 with the operations filled.
int32 SNDDRV_dsplayinit(int32 slot, const SNDPLAYREQUEST& request);
int32 SNDDRV_dsplay(int32 slot);
void SNDDRV_dssetvol(int32 slot);
// Every 4th call stops the static voices that finished.
void SNDDRV_staticserve();
// Refills every streamed voice's ring as far as it can be written.
void SNDDRV_dynamicserve();
