#pragma once
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndVoice.h"

// Banks, their timbres and the options a patch is played with.

constexpr int32 SNDBANK_OK = 8;
constexpr int32 SNDBANK_MAXUSERDATA = 4;

// One bank slot: the caller's bank, its length, and busy while it is added.
struct SNDBANKSLOT
{
    const uint8* data;
    int32 length;
    uint8 busy;
};

// A tag payload handed to the user-data callbacks.
struct SNDUSERDATA
{
    const uint8* payload;
    int32 length;
};

// The record a user-data callback receives: 0 added, 1 started, 2 removed.
struct SNDUSERDATAEVENT
{
    int32 event;
    const uint8* payload;
    int32 length;
};

using SNDUSERDATAFN = void (*)(const SNDUSERDATAEVENT& record);

// One timbre of a patch as read from its tag stream. Pointers point into
// the bank.
struct SNDTIMBRE
{
    int32 key;
    uint8 lowvelocity;
    uint8 highvelocity;
    uint8 lowkey;
    uint8 highkey;
    uint8 priority;
    uint8 rootkey;
    uint8 envoption;
    uint8 envpoints;
    uint8 bendrange;
    uint8 pan;
    uint8 randompan;
    uint8 volume;
    uint8 randomvolume;
    uint8 fxlevel;
    uint8 initlevel;
    int16 detune;
    int16 randomdetune;
    uint16 patchrandomdetune;
    const uint8* volcurve;
    const uint8* bendcurve;
    const SNDENVPOINT* envelope;
    int32 platformvalue;
    const uint8* voltable;
    uint8 voltablelen;
    uint8 volrandomstart;
    const uint8* pitchtable;
    uint8 pitchtablelen;
    uint8 pitchrandomstart;
    uint16 pitchdepth;
    uint8 channels;
    uint8 format;
    uint16 rate;
    int32 length;
    int32 loopstart;
    int32 loopend;
    int32 dataoffset[SND_MAXCHANNELS];
    uint16 rendermode;
    uint8 legacyflags;
    const uint8* stretch[SND_MAXCHANNELS];
    uint16 stretchbytes[SND_MAXCHANNELS];
    int16 azimuthoffset[SND_MAXCHANNELS];
    uint8 numuserdata;
    SNDUSERDATA userdata[SNDBANK_MAXUSERDATA];
};

// How a patch is played; SNDplaysetdef fills the defaults.
struct SNDPLAYOPTS
{
    uint8 volume;
    uint8 pitchbend;
    uint8 key;
    uint8 velocity;
    uint8 drylevel;
    uint8 fxsend;
    uint8 reserved0[2];
    int16 azimuth;
    int16 elevation;
    uint16 pitchmult;
    uint16 timemult;
    uint16 reserved1;
    uint16 reserved2;
    uint16 lowpass;
    uint16 highpass;
};
static_assert(sizeof(SNDPLAYOPTS) == 24);
