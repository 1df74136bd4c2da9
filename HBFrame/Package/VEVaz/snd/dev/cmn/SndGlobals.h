#pragma once
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndOptions.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndVoice.h"

struct SNDBANKSLOT;
struct SNDHEAP;

// One play location's effects bus: its type, master level and the two
// parameters its effect is built from.
struct SNDBUS
{
    int16 type;
    uint8 level;
    uint64 parameter1;
    uint32 parameter2;
};

using SNDBANKREMOVEFN = void (*)(int32 bank);
using SNDDRVHOOKFN = void (*)();

// The library's one global state block: the options first, then what runs.
struct SNDGLOBALS
{
    SNDOPTIONS options;
    uint8 inited;
    uint8 mastervol;
    uint8 serverdepth;
    uint8 criticaldepth;
    uint8 numclients;
    uint8 numusercallbacks;
    uint8 cpuflags;
    int16 numvoices;
    uint32 ticks;
    SNDCLIENTFN clients[SND_MAXCLIENTS];
    void* usercallbacks[SND_MAXUSERCALLBACKS];
    SNDCLIENTFN shutdownhooks[SND_SHUTDOWNHOOKS];
    SNDBANKREMOVEFN bankremove;
    SNDVOICE* voices;
    SNDBANKSLOT* banks;
    int16 numbanks;
    SNDBUS swbus;
    SNDBUS dsbus;
    SNDHEAP* heap;
    uint16 leftright[2];
    uint16 quad[4];
    SNDDRVHOOKFN preservice;
    SNDDRVHOOKFN postservice;
};

extern SNDGLOBALS sndgs;
