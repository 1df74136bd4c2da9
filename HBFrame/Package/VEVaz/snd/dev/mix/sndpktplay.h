#pragma once
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndTypes.h"

// The consumer side of packet play: the queues of sample packets that feed
// packet-fed voices, and the callbacks reporting what they used.

constexpr uint32 SNDPKT_LASTFLAG = 0x80000000u;
constexpr int32 SNDPKT_CALLBACKS = 256;

struct SNDPKTPACKET
{
    // Low 31 bits: frames; top bit: the last packet.
    uint32 frames;
    // The bytes each channel's data holds.
    uint32 bytes;
    const uint8* data[SND_MAXCHANNELS];
};

using SNDPKTFRAMESFN = void (*)(int32 handle, int64 frames, void* context);
using SNDPKTDATAFN = void (*)(const void* data, void* context);

// One packet-fed sound; voice -1 when the handle is free.
struct SNDPKTHANDLE
{
    int32 voice;
    int32 readindex[SND_MAXCHANNELS];
    int32 pending[SND_MAXCHANNELS];
    int32 ringsize;
    int32 master;
    uint8 more;
    int32 release;
    int32 queued;
    int32 outstanding;
    SNDPKTPACKET* ring;
    void* buffers;
    SNDPKTFRAMESFN framescallback;
    SNDPKTDATAFN datacallback;
    void* context;
};

struct SNDPKTCALLBACK
{
    int16 kind;
    int16 handle;
    int64 value;
};

struct SNDPKTSTATE
{
    uint8 inited;
    int32 numhandles;
    SNDPKTHANDLE handles[SND_MAXSTREAMS];
    int32 numcallbacks;
    SNDPKTCALLBACK callbacks[SNDPKT_CALLBACKS];
};

extern SNDPKTSTATE sndpkt;

// Every handle free; count handles (the stream slots).
void SNDPKTPLAYI_init(int32 count);
void SNDPKTPLAYI_restore();
// What SNDPKTPLAYI_get hands over with a packet.
struct SNDPKTTAKEN
{
    int32 frames;
    int32 last;
    uint32 bytes;
};

// The channel's next packet, or null. A packet without data for the
// channel gives a marker SNDPKTPLAYI_hasdata refuses.
const uint8* SNDPKTPLAYI_get(int32 handle, int32 channel, SNDPKTTAKEN* taken);
bool SNDPKTPLAYI_hasdata(const uint8* packet);
void SNDPKTPLAYI_freeframes(int32 handle, int32 channel, int32 frames);
// At the start of an unpacker's pull: hands back the frames its last pull
// consumed (and clears the count); the voice's packet handle or -1.
int32 SNDPKTPLAYI_releaseconsumed(int32 voice, int32 channel, uint32& consumed);
void SNDPKTPLAYI_flushcallbackdata();
int32 SNDPKTPLAYI_voicetopackethandle(int32 voice);
// Frames queued and outstanding, or -10 (-8 for a handle out of range).
int32 SNDPKTPLAY_framesoutstanding(int32 handle);
int32 SNDPKTPLAY_stop(int32 handle);
