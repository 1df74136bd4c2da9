#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

struct SNDTIMBRE;

// A patch's tag stream: big-endian tags, each a type, a length (0xFF then
// four length bytes for a long one) and its payload; 0xFC pads, 0xFD ends a
// timbre with another to follow, 0xFE ends the patch, 0xFF the stream.

constexpr int32 SNDTIMBRE_MORE = 1;
constexpr int32 SNDTIMBRE_LAST = 0;

// Reads the timbre whose first tag is at position of the bank's length
// bytes, checking every length, table and sample against them. MORE when
// another timbre follows (at *next), LAST at the end of the patch, or -8.
int32 SNDI_readtimbre(const uint8* bank, int32 length, int32 position, SNDTIMBRE* timbre, int32* next);

// The value of a payload of up to four bytes: big-endian, sign-extended
// below four bytes.
int32 SNDI_tagvalue(const uint8* payload, int32 bytes);
