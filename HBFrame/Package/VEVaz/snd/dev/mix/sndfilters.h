#pragma once
#include "HBFrame/Package/VEVaz/snd/dev/mix/SndFilter.h"

// The processing stages of voice chains and reverb graphs. Each create
// takes a cleared stage from the pool (null when it is full); frequencies
// and rates of the modify calls are x256.

struct LPFRCPARAMS
{
    int32 cutoff;
    int32 rate;
    int32 gain;
};
struct FIRPARAMS
{
    int32 cutoff;
    int32 rate;
};
struct BPFPARAMS
{
    int32 low;
    int32 high;
    int32 rate;
};
struct RESONPARAMS
{
    int32 centre;
    int32 rate;
    int32 bandwidth;
    int32 gain;
};
struct ECHOPARAMS
{
    int32 feedback;
    int32 rate;
    int32 delay;
};

// Shared by the three 9-tap FIR stages.
struct SNDFIRSTATE
{
    SFILTER header;
    float history[8];
    float c[5];
    float w1;
    float w2;
};

SFILTER* SFILTER_createLPFRC();
void SFILTER_modifyLPFRC(SFILTER* stage, const LPFRCPARAMS& params);
// Filters a block without pulling: the mixer's master low-pass.
void SFILTER_lpfRCblock(SFILTER* stage, const float* in, float* out, int32 frames);
SFILTER* SFILTER_createLPFFIR8();
void SFILTER_modifyLPFFIR8(SFILTER* stage, const FIRPARAMS& params);
SFILTER* SFILTER_createHPFFIR8();
void SFILTER_modifyHPFFIR8(SFILTER* stage, const FIRPARAMS& params);
SFILTER* SFILTER_createBPFFIR8();
void SFILTER_modifyBPFFIR8(SFILTER* stage, const BPFPARAMS& params);
SFILTER* SFILTER_createRESON();
void SFILTER_modifyRESON(SFILTER* stage, const RESONPARAMS& params);
SFILTER* SFILTER_createAMPLF();
void SFILTER_modifyAMPLF(SFILTER* stage, int32 gain);
SFILTER* SFILTER_createECHO();
// False when the delay buffer does not fit in the pool (the echo then
// passes its input).
bool SFILTER_modifyECHO(SFILTER* stage, const ECHOPARAMS& params);
// A chain's own low-pass and high-pass, kept in slot: added on first use,
// retuned, and removed (a fraction of 1 or more, a cutoff of 0 or below).
// The low-pass fraction is cutoff / (rate / 2).
void SFILTER_chainlowpass(SFILTER** head, SFILTER*& slot, float fraction, int32 rate);
void SFILTER_chainhighpass(SFILTER** head, SFILTER*& slot, int32 hertz, int32 rate);
// Unlinks a stage from its chain and frees it; slot becomes null.
void SFILTER_chainremove(SFILTER** head, SFILTER*& slot);
// The float-to-16-bit stage: pulls its upstream when it has one.
SFILTER* SFILTER_createft16();
// Without an upstream: converts mixed frames into a 16-bit region.
void SFILTER_ft16out(SFILTER* stage, const float* mixed, int16* out, int32 frames);
// Nearest, ties to even, clamped to 16 bits.
int16 SFILTER_tos16(float value);
