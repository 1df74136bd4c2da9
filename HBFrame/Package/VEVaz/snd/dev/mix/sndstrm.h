#pragma once
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndTypes.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndlink.h"

// The query side of the library's stream slots. Request numbers carry
// their slot in the low 8 bits.

struct SNDSTRMREQUEST
{
    SNDLINKNODE link;
    int32 request;
    uint8 started;
    int32 played;
    int32 toend;
    int32 third;
};

struct SNDSTRMSLOT
{
    uint8 used;
    int32 packethandle;
    uint8 ownsreader;
    int32 reader;
    void* buffers;
    SNDLINKLIST busy;
    SNDLINKLIST free;
    SNDSTRMREQUEST* current;
    int32 rate;
    int32 queuedrate;
};

struct SNDSTRMSTATE
{
    uint8 inited;
    int32 numslots;
    SNDSTRMSLOT slots[SND_MAXSTREAMS];
};

// The four values a status query answers: state (0 not started, 1 queued,
// 2 playing, 3 not found), then milliseconds played, left, and the third.
struct SNDSTRMSTATUS
{
    int32 state;
    int32 position;
    int32 remaining;
    int32 third;
};

struct SNDLYRAPLAYER;

extern SNDSTRMSTATE sndstrm;

void SNDSTRMI_init(int32 slots);
void SNDSTRMI_restore();
int32 SNDSTRM_requeststatus(int32 request, SNDSTRMSTATUS* out);
int32 SNDSTRM_purge(int32 stream);
// Follows a stream player's request; nothing happens without one.
void SNDLYRAI_streamupdatestatus(SNDLYRAPLAYER* player);
