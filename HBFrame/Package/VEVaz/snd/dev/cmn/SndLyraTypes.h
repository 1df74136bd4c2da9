#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The audio-event engine's records: the event layer's tables as copied
// into the heap, the module banks as resolved from their data, and the
// instances that run them.

constexpr int32 LYRA_MAXBANKS = 16;
constexpr int32 LYRA_MAXSENDHOOKS = 4;
constexpr int32 LYRA_MAXSENDDEPTH = 8;
constexpr int32 LYRA_PLAYEROUTPUTS = 3;
constexpr int32 LYRA_TICKMS = 10;
constexpr int16 LYRA_NOTLOADED = -1;
// Module banks from this version keep 28-byte modules in update order.
constexpr uint8 LYRA_ORDEREDVERSION = 8;

// The two 16-bit fields packed in a parameter word, as stored.
inline int16 LYRA_low16(int32 word)
{
    return static_cast<int16>(word & 0xFFFF);
}

inline int16 LYRA_high16(int32 word)
{
    return static_cast<int16>(static_cast<uint32>(word) >> 16);
}

enum : uint8
{
    LYRAKIND_INPUT = 1,
    LYRAKIND_TRIGGER = 2,
    LYRAKIND_TRIGGER2 = 3,
    LYRAKIND_PLAYER = 4,
    LYRAKIND_RANGETRIGGER = 5,
    LYRAKIND_ENVELOPE = 6,
    LYRAKIND_COUNTER = 7,
    LYRAKIND_RANDOM = 8,
    LYRAKIND_MULTIPLEXER = 9,
    LYRAKIND_DEMULTIPLEXER = 10,
    LYRAKIND_ADD = 11,
    LYRAKIND_SUBTRACT = 12,
    LYRAKIND_SCALE = 13,
    LYRAKIND_MULTIPLY = 14,
    LYRAKIND_DIVIDE = 15,
    LYRAKIND_MODULO = 16,
    LYRAKIND_TABLE = 17,
    LYRAKIND_DELAYTRIGGER = 18,
    LYRAKIND_DELAYLINE = 19,
    LYRAKIND_STATIC = 20,
    LYRAKIND_OSCILLATOR = 21,
    LYRAKIND_WARP = 22,
    LYRAKIND_MAXIMUM = 23,
    LYRAKIND_MINIMUM = 24,
    LYRAKIND_STATEGEN = 25,
    LYRAKIND_DESTROY = 28,
    LYRAKIND_SENDEVENT = 29,
    LYRAKIND_SIZEDTABLE = 30,
    LYRAKIND_RAMP = 31,
    LYRAKIND_MERGE = 32,
    LYRAKIND_COUNT = 33
};

// Where a value is delivered, as stored in the event layer (24 bytes).
struct LYRAINPARAM
{
    int32 minimum;
    int32 maximum;
    uint16 bankid;
    uint16 moduleid;
    uint32 componentid;
    int16 resolvedbank;
    int16 unused;
    uint16 moduleindex;
    uint16 componentindex;
};
static_assert(sizeof(LYRAINPARAM) == 24);

// A trigger component, as stored in the event layer (16 bytes).
struct LYRATRIGGER
{
    uint16 bankid;
    uint16 moduleid;
    uint32 componentid;
    int16 resolvedbank;
    int16 unused;
    uint16 moduleindex;
    uint16 componentindex;
};
static_assert(sizeof(LYRATRIGGER) == 16);

struct LYRAENUMLIST
{
    int32* indices;
    int16 count;
    int16 kept;
};

enum
{
    LYRALIST_BEGIN = 0,
    LYRALIST_MIDDLE = 1,
    LYRALIST_END = 2
};

struct LYRAEVENT
{
    int16 numparams;
    int16 kept;
    LYRAENUMLIST* params;
    LYRAENUMLIST triggers[3];
};

struct LYRALINK
{
    uint16 component;
    uint16 input;
};

struct LYRAOUTLIST
{
    LYRALINK* links;
    int16 count;
};

// A component of a module: its common part, its connections and its kind's
// parameters, with offsets turned into pointers into the module bank.
struct LYRACOMP
{
    uint32 id;
    uint8 kind;
    uint8 numinputs;
    uint8 numoutputs;
    LYRAOUTLIST* outputs;
    int32 params[5];
    const uint8* table;
    int32 tablecount;
};

struct LYRAINSTANCE;
struct LYRAMODULEBANK;

struct LYRAMODULE
{
    uint16 id;
    int16 maxinstances;
    int16 numcomps;
    int16 updatemode;
    int32 event;
    int32 numconnections;
    int32 ordercount;
    LYRACOMP* comps;
    LYRAINSTANCE** instances;
    int16 live;
    LYRAMODULEBANK* bank;
};

struct LYRAMODULEBANK
{
    uint16 id;
    uint8 version;
    int32 size;
    int32 nummodules;
    LYRAMODULE* modules;
    int32 soundbanks[2];
    char* name;
    int32 user;
    const uint8* data;
};

struct LYRACOMPREC;

struct LYRALINKPAIR
{
    const int32* source;
    int32* target;
};

constexpr int32 LYRA_PLAYERINPUTS = 11;

// A player component's running state: its voice, what it was last asked
// and the inputs last applied to the voice.
struct SNDLYRAPLAYER
{
    int32 handle;
    uint8 laststate;
    uint16 patchword;
    int32 applied[LYRA_PLAYERINPUTS];
};

// A component's running state, by kind.
union LYRAKINDSTATE
{
    struct
    {
        uint8 seen;
    } trigger;
    struct
    {
        int32 hold;
        uint8 latch;
    } range;
    struct
    {
        int32 elapsed;
        int16 segment;
        uint16 lastcontrol;
        int32 startlevel;
    } envelope;
    struct
    {
        int32 lastclock;
    } counter;
    struct
    {
        int32 lasttrigger;
        int16 round;
        uint16* uses;
    } random;
    struct
    {
        int32 elapsed;
        int32 lasttrigger;
    } delay;
    struct
    {
        int16* ring;
        int32 entries;
        int32 write;
    } line;
    struct
    {
        uint16 increment;
        uint16 phase;
    } oscillator;
    struct
    {
        int16* previous;
    } stategen;
    struct
    {
        int32* previous;
    } send;
    struct
    {
        int32 start;
        int32 lasttime;
        int32 lasttarget;
        int64 position;
        int64 step;
    } ramp;
    SNDLYRAPLAYER player;
};

// One component of an instance.
struct LYRACOMPREC
{
    const LYRACOMP* comp;
    uint8 received;
    uint8 placed;
    uint16 numpairs;
    int32 firstpair;
    int32* inputs;
    int32 out[LYRA_PLAYEROUTPUTS];
    int32* outarray;
    LYRAKINDSTATE state;
};

struct LYRAINSTANCE
{
    int32 key;
    uint8 active;
    // Set while the instance's pass runs: an event its send components
    // begin does not update it again.
    uint8 updating;
    uint8 destroying;
    LYRAMODULE* module;
    LYRACOMPREC* comps;
    int32 ordercount;
    LYRACOMPREC** order;
    int32 numpairs;
    LYRALINKPAIR* pairs;
    LYRACOMPREC* destroy;
};

using LYRAPLAYFN = int32 (*)(LYRAINSTANCE& instance, LYRACOMPREC& component, int32 patchword);
using LYRASENDHOOK = void (*)(int32 key, const int32* values, int32 count, int32 result);
using LYRARELOCATEFN = void* (*)(void* data, int32 newSize, int32 oldSize);

// The engine's one state block.
struct SNDLYRASTATE
{
    uint8 loaded;
    int32 keycounter;
    int32 tick;
    int16 numinparams;
    int16 numtriggers;
    int16 numevents;
    int16 numglobals;
    int16 kept[2];
    int32 keptvalue;
    LYRAINPARAM* inparams;
    LYRATRIGGER* triggers;
    LYRAEVENT* events;
    LYRAENUMLIST* globals;
    int32* globalvalues;
    LYRAMODULEBANK* banks[LYRA_MAXBANKS];
    LYRAPLAYFN bankplayer;
    uint8 numsendhooks;
    LYRASENDHOOK sendhooks[LYRA_MAXSENDHOOKS];
    int32 senddepth;
};

extern SNDLYRASTATE sndlyra;
