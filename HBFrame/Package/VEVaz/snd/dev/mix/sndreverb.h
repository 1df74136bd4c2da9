#pragma once
#include "HBFrame/Package/VEVaz/snd/dev/mix/SndMixTypes.h"

// The software reverbs over the mixer's effects send: the classic one of
// all-pass modules in three groups, and the modular one built from a graph
// of stages. Descriptions travel with their length in bytes.

constexpr int32 SNDFB_MODULES = 11;
// Slices a reverb keeps running after the last send.
constexpr int32 SNDFX_RESTAFTER = 2998;
constexpr int32 SNDFX_IDLESTART = 3000;

struct SNDFXBUFFERS
{
    alignas(32) float send[SNDMIX_SLICE];
    alignas(32) float a[SNDMIX_SLICE];
    alignas(32) float b[SNDMIX_SLICE];
    int32 idle;
};

struct MIXFXMODULE
{
    int32 writecount;
    int32 readcount;
    int32 length;
    float* buffer;
    float f;
    float minusf;
    float s;
    float a;
    float b;
};

struct SNDFBSTATE
{
    int32 counts[3];
    MIXFXMODULE modules[SNDFB_MODULES];
};

extern SNDFXBUFFERS sndfx;
extern SNDFBSTATE sndfb;
// The game's reverb: four modules in series at level 250.
extern const uint8 fxdefault[24];

// 0, or -8 when the description does not hold what it announces (no
// reverb is then built).
int32 MIX_initreverb(int32 rate, const uint8* description, uint32 bytes);
void MIX_restorereverb();
void SNDMIXI_fxadd(int32 frames);
// Counts a slice; true while the reverb should still run it.
bool SNDMIXI_fxawake();
