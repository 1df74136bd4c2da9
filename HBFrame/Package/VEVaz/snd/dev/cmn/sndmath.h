#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The library's small numeric routines.

// sin(i / 256 of a quarter turn) x 65535, for i from 0 to 256.
extern const uint16 sndsintbl[257];

uint64 iSNDmulu64(uint32 a, uint32 b);
// The low 32 bits of n / d, by shift and subtract; 0 for d = 0.
uint32 iSNDdivu64(uint64 n, uint32 d);
// angle in 1/1024 of a turn (low 10 bits); the sine x 65535.
int32 iSNDsin(int32 angle);
float SNDI_sin(float x);
float SNDI_cos(float x);
float SNDI_rootof1plusx(float x);
int32 SNDI_cheapsqrt(int32 n);
// The smallest prime at or above rate x milliseconds / 1000 (and 3).
int32 SNDI_findprime(int32 rate, int32 milliseconds);
int32 SNDI_findmult16(int32 rate, int32 milliseconds);
int32 SNDI_clipint32(int32 value, int32 low, int32 high);
