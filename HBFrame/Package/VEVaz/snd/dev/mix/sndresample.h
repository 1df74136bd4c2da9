#pragma once
#include "HBFrame/Package/VEVaz/snd/dev/mix/SndFilter.h"

// The voice's resampler: linear, or cubic (Catmull-Rom) from quality 50.
// Steps are 16.16; 0x10000 passes the frames through.
SFILTER* SFILTER_rsfcreate(int32 quality);
void SFILTER_rsfsetpitch(SFILTER* stage, int32 step);
