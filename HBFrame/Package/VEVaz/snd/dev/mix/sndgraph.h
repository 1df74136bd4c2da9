#pragma once
#include "HBFrame/Package/VEVaz/snd/dev/mix/SndFilter.h"

// The stages that wire reverb graphs: a splitter with two outputs, a mixer
// of two inputs, and a source reading a block the reverb points it at.
SFILTER* SFILTER_createSPLIT();
SFILTER* SFILTER_createMIX();
SFILTER* SFILTER_createSOURCE();
// The source reads at most frames from data; past them it gives silence.
void SFILTER_initSOURCE(SFILTER* stage, const float* data, int32 frames);
