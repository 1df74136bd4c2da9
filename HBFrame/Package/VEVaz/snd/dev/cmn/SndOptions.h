#pragma once
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndTypes.h"

// What the output device can do; the driver layer's capability query
// fills it and callers only read it.
struct SNDCAPS
{
    uint16 minrate;
    uint16 maxrate;
    uint8 minchannels;
    uint8 maxchannels;
    uint8 maxswvoices;
    uint8 hw3dvoices;
    uint8 envreverb;
    uint8 nummodes;
    uint16 modes[3];
    uint8 reserved[64];
};
static_assert(sizeof(SNDCAPS) == 80);

// What the caller asks for; clamped to the capabilities when applied.
struct SNDSETTINGS
{
    uint32 seed;
    uint16 bankslots;
    uint16 rate;
    uint8 swvoices;
    uint8 hwvoices;
    uint8 halfperiod;
    uint8 equalsteal;
    uint8 vectormath;
    uint8 hwreverb;
    uint8 perspeaker;
    uint8 quality;
    uint8 streamslots;
    uint8 channels;
    uint8 nummodes;
    uint8 reserved0;
    uint16 modes[SND_MAXMODES];
    // Speaker azimuths for 1, 2, 3 and 4 channels, one list after the other.
    uint16 azimuths1[1];
    uint16 azimuths2[2];
    uint16 azimuths3[3];
    uint16 azimuths4[4];
    uint8 reserved[120];
};
static_assert(sizeof(SNDSETTINGS) == 176);

// The 256-byte block SNDSYS_getopts hands out and SNDSYS_setopts takes.
struct SNDOPTIONS
{
    SNDCAPS caps;
    SNDSETTINGS settings;
};
static_assert(sizeof(SNDOPTIONS) == 256);
