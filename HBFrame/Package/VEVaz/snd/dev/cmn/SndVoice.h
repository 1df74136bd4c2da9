#pragma once
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndTypes.h"

// One point of a voice's volume envelope: a segment length in 100 Hz ticks
// and the level reached at its end (0 to 127).
struct SNDENVPOINT
{
    uint32 ticks;
    int32 level;
};

enum : uint8
{
    SNDVOICE_FREE = 0,
    SNDVOICE_PLAYING = 1,
    SNDVOICE_WAITING = 2
};

// One playing channel of one timbre. Levels and steps are 16.16, pitches
// 4.12 fixed point.
struct SNDVOICE
{
    int32 handle;
    int16 masterslot;
    int16 slaves[3];
    int16 patch;
    int16 bank;
    int32 length;
    int32 loopend;
    int16 azimuth;
    int16 elevation;
    uint16 rate;
    uint8 format;
    uint8 channels;
    uint16 rendermode;
    uint8 groupkey;
    uint8 lastflag;
    int16 master;
    uint8 priority;
    uint32 alloctime;
    int32 fadestep;
    int32 fadetarget;
    int32 fadelevel;
    int32 envstep;
    int32 envlevel;
    int32 envticks;
    uint8 envpoints;
    uint8 envpoint;
    uint8 envoption;
    const SNDENVPOINT* envelope;
    uint8 notevol;
    uint8 vol;
    int16 panazimuth;
    uint16 chanazimuths[SND_MAXCHANNELS];
    uint8 drylevel;
    uint8 patchfxlevel;
    uint8 fxsend;
    int16 fxlevel;
    uint8 pitchbend;
    const uint8* bendcurve;
    int16 bendrange;
    int16 detune;
    uint16 linearpitch;
    uint16 pitchmult;
    uint16 pitch;
    const uint8* voltable;
    uint8 voltablelen;
    uint8 voltablepos;
    const uint8* pitchtable;
    uint8 pitchtablelen;
    uint8 pitchtablepos;
    uint16 pitchdepth;
    const uint8* volcurve;
    uint16 timemult;
    uint8 state;
};

// The time multiplier of a voice that plays at its nominal rate.
constexpr uint16 kSndNominalTimeMult = 0x1000;
