#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The codec library's entry points to ref-pack, the compression of package
// records; the shape writer compresses and expands its records with them.

// True when the first two bytes are one of the four ref-pack magics
// 0x10FB, 0x11FB, 0x90FB or 0x91FB.
bool REF_is(const char* data);

// The most bytes REF_encode writes for length input bytes.
long REF_maxencodedlength(int length);

// Compresses length bytes into out, which holds REF_maxencodedlength(length)
// bytes, and returns the bytes written: a 5-byte header for inputs below
// 2^24 bytes, a 6-byte one (0x90 0xFB) above. Returns 0 when the encoder's
// tables cannot be allocated, so no caller mistakes a bare header for data.
int REF_encode(char* out, const uint8* data, int length);

// Expands the stream of length bytes at data into out, which holds capacity
// bytes, and returns the uncompressed length from its header; consumed (when
// given) receives the input bytes used. A null input returns 0. Returns -1
// when the stream is malformed: it overruns its input or the output, or
// copies from before the start.
int REF_decode(uint8* out, int capacity, const char* data, int length, int* consumed);
