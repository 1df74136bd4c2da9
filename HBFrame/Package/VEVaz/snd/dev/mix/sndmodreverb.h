#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The modular reverb: a graph of stages per output-channel configuration.
int32 SNDMIXI_initfx2(int32 rate, const uint8* description, uint32 bytes);
void SNDMIXI_restorefx2();
void SNDMIXI_modlapifxadd(int32 frames);
// The output slot of a file channel (slot k feeds speaker k - 1; 0 none).
int32 SNDMIXI_mapchannel(int32 configuration, int32 outputs, int32 channel);
