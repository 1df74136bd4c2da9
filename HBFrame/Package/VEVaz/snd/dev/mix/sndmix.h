#pragma once
#include "HBFrame/Package/VEVaz/snd/dev/mix/SndMixTypes.h"

// The software mixer: every playing voice pulled through its chain, mixed
// per speaker and into the effects send, and written as 16-bit frames.

struct MIXCREATEPARAMS
{
    uint16 rate;
    uint8 voices;
    uint8 speakers;
    uint8 interleaved;
    SNDVOICEENDFN voiceend;
};

// What a voice plays: its sample (bytes bound every read of it), loop
// points in frames (loop end inclusive) and an optional stretch table.
struct MIXPLAYPARAMS
{
    int32 format;
    int32 feed;
    const uint8* data;
    uint32 bytes;
    int32 value;
    const uint8* stretch;
    uint32 stretchbytes;
    uint32 length;
    uint32 loopstart;
    uint32 loopend;
    int32 channel;
};

extern SNDMIXSTATE sndmix;

int32 MIX_create(const MIXCREATEPARAMS& params);
void MIX_reset();
void MIX_destroy();
void MIX_setresamplequality(int32 quality);
// 0, or -9 when the format has no unpacker for the feed (nothing prepared).
int32 MIX_playinit(int32 voice, const MIXPLAYPARAMS& params);
void MIX_play(int32 voice);
void MIX_stop(int32 voice);
// MIX_stop, then the voice-end callback.
void MIXI_stop(int32 voice);
void SNDMIX_setdrygain(int32 voice, int32 speaker, float gain);
void SNDMIX_setwetgain(int32 voice, int32 bus, float gain);
void MIX_setpitch(int32 voice, int32 step);
void MIX_setlowpass(int32 voice, float fraction);
void MIX_sethighpass(int32 voice, int32 hertz);
void MIX_settimemult(int32 voice, int32 multiplier);
int32 MIX_getframe(int32 voice);
// Mixes frames into one region per speaker (interleaved: the first only).
void MIX_audio(int16* const* regions, int32 frames);
void MIX_audioslice(int16* const* regions, int32 frames);
void SNDMIX_setmasterlowpass(float fraction);
