#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

struct SNDBANKSLOT;
struct SNDPLAYREQUEST;
struct SNDTIMBRE;

// The driver layer as the rest of the library sees it: the output device's
// capabilities, start and stop, voice ranges, and each voice's setters
// through its render path.
int32 SNDPLATFORM_outputcaps();
void SNDPLATFORM_outputset();
int32 SNDPLATFORM_init();
void SNDPLATFORM_restore();
void SNDPLATFORM_getvoicerange(uint16 rendermode, int32* first, int32* end);
void SNDPLATFORM_stop(int32 slot);
void SNDPLATFORM_setpitch(int32 slot);
void SNDPLATFORM_setvol(int32 slot);
void SNDPLATFORM_set3dpos(int32 slot);
void SNDPLATFORM_lowpass(int32 slot, int32 hertz);
void SNDPLATFORM_highpass(int32 slot, int32 hertz);
void SNDPLATFORM_timemult(int32 slot, int32 multiplier);
void SNDPLATFORM_setfxlevel(int32 slot, int32 bus);
void SNDPLATFORM_setdrylevel(int32 slot);
// The frame a voice plays, or -1.
int32 SNDPLATFORM_getcurframe(int32 slot);
void SNDPLATFORM_fxinit(int32 bus, uint16 location);
int32 SNDDRV_getmastervoice(int32 slot);
int32 SNDDRV_getsamplechan(int32 slot);
// Starts a voice on its render path; 0 or a negative code.
int32 SNDDRV_play(int32 slot, const SNDPLAYREQUEST& request);
// A bank's timbre on the platform: its static buffer made when the bank is
// added (for one-channel timbres that ask for one) and released when it is
// removed; playing it hands its channels' data to SNDDRV_play.
int32 SNDPLATFORM_resolvetimbre(const SNDTIMBRE& timbre, const SNDBANKSLOT& bank);
void SNDPLATFORM_removetimbre(const SNDTIMBRE& timbre);
int32 SNDPLATFORM_playtimbre(const SNDTIMBRE& timbre, const SNDBANKSLOT& bank, int32 slot, int32 lowpass,
                             int32 highpass);
// Builds or removes the reverb of a play location from its bus record.
int32 SNDDRV_setfx(uint16 location);
