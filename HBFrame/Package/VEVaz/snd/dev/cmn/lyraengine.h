#pragma once
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndLyraTypes.h"

// The audio-event engine at run time: events create module instances and
// deliver their parameters and triggers, globals reach every instance, and
// the 100 Hz client updates the timer-driven modules.

// Installs the player of sound-bank patches.
void SNDLYRA_linkbank();
// Registers the engine's timer client and shutdown hook; resets the keys.
void LYRAI_start();
void LYRAI_stop();

// values[0] is the event's index, values[1..] its parameters (count values
// in all; missing parameters read 0). The instance key, or a negative code.
int32 SNDLYRA_beginevent(const int32* values, int32 count);
int32 SNDLYRA_endevent(int32 key, const int32* values, int32 count);
// -8 when index is not below the number of globals.
int32 SNDLYRA_setglobal(int32 index, int32 value);

int32 SNDLYRAI_stufftrigger(int32 event, int32 list, int32 key);
int32 SNDLYRAI_stuffparam(int32 value, int32 event, int32 parameter, int32 key);
void SNDLYRAI_updatemodules(int32 mode);
void LYRAI_timerupdate();
void SNDLYRAI_restore();

// The engine's entry table, in its fixed order.
struct SNDLYRAENTRIES
{
    int32 (*removesystem)();
    int32 (*addsystem)(const void* layer, int32 length);
    int32 (*removemodulebank)(int32 slot);
    int32 (*beginevent)(const int32* values, int32 count);
    void (*unused)();
    int32 (*endevent)(int32 key, const int32* values, int32 count);
    int32 (*setglobal)(int32 index, int32 value);
};

extern const SNDLYRAENTRIES sndlyraentries;
