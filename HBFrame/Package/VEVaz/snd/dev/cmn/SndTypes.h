#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Result codes, render modes and limits shared by the whole sound library.
// Every public operation answers 0 (or a count or handle) or one of these.
constexpr int32 SNDERR_VOICEGONE = -7;
constexpr int32 SNDERR_BADHANDLE = -8;
constexpr int32 SNDERR_NOVOICE = -9;
constexpr int32 SNDERR_NOTINITED = -10;
constexpr int32 SNDERR_NOINSTANCE = -13;
constexpr int32 SNDERR_RESTORENOTINITED = -14;
constexpr int32 SNDERR_NOKEY = -15;
constexpr int32 SNDERR_BANKFILLING = -18;
constexpr int32 SNDERR_DRIVER = -1;
constexpr int32 SNDERR_DEVICEALLOCATED = -18;

// Render-mode flags of voices, patches and the option lists.
constexpr uint16 SNDRENDER_HWSTATIC = 0x01;
constexpr uint16 SNDRENDER_HWSTREAM = 0x02;
constexpr uint16 SNDRENDER_SOFTWARE = 0x04;
constexpr uint16 SNDRENDER_DIRECTSOUND = 0x10;
constexpr uint16 SNDRENDER_PLACE1 = 0x20;
constexpr uint16 SNDRENDER_PLACE2 = 0x40;
constexpr uint16 SNDRENDER_POSITIONAL = 0x80;
// The default mode: software-mixed, first placement.
constexpr uint16 SNDRENDER_DEFAULT = SNDRENDER_SOFTWARE | SNDRENDER_PLACE1;

constexpr int SND_MAXVOICES = 256;
constexpr int SND_MAXCLIENTS = 12;
constexpr int SND_MAXUSERCALLBACKS = 4;
constexpr int SND_SHUTDOWNHOOKS = 6;
constexpr int SND_MAXMODES = 8;
constexpr int SND_MAXCHANNELS = 4;
constexpr int SND_MAXSTREAMS = 32;
constexpr int SND_MAXBANKS = 64;

using SNDCLIENTFN = void (*)();
