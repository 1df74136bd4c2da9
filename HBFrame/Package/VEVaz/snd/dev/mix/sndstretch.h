#pragma once
#include "HBFrame/Package/VEVaz/snd/dev/mix/SndFilter.h"

// The time-stretch stage: changes a voice's duration, not its pitch, by
// copying, skipping or repeating part of each block of its table with
// crossfades. Null (the voice plays unstretched) for a table that does not
// hold what it announces. voice is the packet-fed voice's index, or -1.
SFILTER* SFILTER_timestretchcreate(const uint8* table, uint32 bytes, int32 voice);
// multiplier / 4096, held in [0.5, 2].
void SFILTER_timestretchsetratio(SFILTER* stage, int32 multiplier);
float SFILTER_timestretchratio(const SFILTER* stage);
