#pragma once
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"

// The library's system family: options, initialisation over the caller's
// pool, shutdown, the lock and the 100 Hz server.
int32 SNDSYS_getopts(SNDOPTIONS* block);
int32 SNDSYS_setopts(const SNDOPTIONS* block);
int32 SNDSYSI_init(void* pool, int32 length, int32 reserved);
// The pool's high-water percentage, or -14 when not initialised.
int32 SNDSYS_restore();
int32 SNDSYS_inited();
SNDGLOBALS* SNDSYS_entercritical();
void SNDSYS_leavecritical();
// -8, and nothing added, when the 12 slots are taken; -10 before init.
int32 SNDSYS_add100hzclient(SNDCLIENTFN client);
int32 SNDSYS_remove100hzclient(SNDCLIENTFN client);
// One hundredth of a second of output, under the lock.
void SNDSYSI_100hzserver();
// The settings as last applied.
SNDSETTINGS& SNDSYSI_settingssnapshot();
// Registered with the process's exit handlers by the driver layer.
void SNDREAL_exithandler();
