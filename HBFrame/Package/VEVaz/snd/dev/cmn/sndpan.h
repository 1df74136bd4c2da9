#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Pan to azimuth, and azimuth to the volume of each output speaker.
// Azimuths are 16-bit turns clockwise from straight ahead: 0x4000 right,
// 0xC000 left.
extern const int16 sndpantoazimuthtab[128];

int16 SNDI_pantoazimuth(int32 pan);
// 2x - x^2 / 127 for x in 0 to 127.
int32 SNDI_equalpower(int32 x);
// Fills the azimuth-to-speaker table for the current output channels.
void SNDI_precalcaztospkrvol();
// Each speaker's volume (0 to 32766) for an azimuth; the speaker count.
int32 SNDI_aztospkrvol(uint16 azimuth, int16* volumes);
// A unit direction scaled by 65535: x right, y up, z forward.
void iSNDaetoxyz(uint16 azimuth, uint16 elevation, float* vector);
