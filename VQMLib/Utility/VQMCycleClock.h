#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The fast absolute clock that limit timers read ("cycles"), and the
// reference counter of known frequency it is calibrated against. Both read
// the system unless a test installs its own source; null restores the system.
using VQMClockSource = uint64 (*)();

// CLOCK_MONOTONIC_RAW in nanoseconds.
uint64 VQMReadCycleClock();
void VQMSetCycleClockSource(VQMClockSource source);

// SDL's performance counter and its ticks per second.
uint64 VQMReadReferenceCounter();
uint64 VQMReferenceCounterFrequency();
void VQMSetReferenceCounterSource(VQMClockSource counter, VQMClockSource frequency);
