#pragma once
#include "HBFrame/Package/Pictavo/pictavo/PictavoTypes.h"

// Memory and stream glue shared by every codec.

// A new cleared array of size bytes, or null; a size below -1 asks for the
// largest size and so fails.
void* galloc(int size);
// The same for sizes counted in 64 bits, as image sizes are; null beyond what
// an int can hold.
void* galloc64(uint64 size);
// Frees an array from galloc (null is allowed); returns true.
bool gfree(void* p);

// Reads up to length bytes and returns the count read; a negative length
// returns 0 without reading.
int gread(GSTREAM* stream, void* buffer, int length);
// Writes up to length bytes and returns the count written; a negative length
// returns 0.
int gwrite(GSTREAM* stream, const void* buffer, int length);
// Seeks to an absolute position; true when the stream is exactly there.
bool gseek(GSTREAM* stream, int position);
int gtell(GSTREAM* stream);
int glen(GSTREAM* stream);

// A new instance record with the codec's code, or null.
GINSTANCE* GNewInstance(uint32 code, GSTREAM* stream, int32 frames);
// A new cleared information record with the codec's code and the library's
// version, or null.
GINFO* GNewInfo(uint32 code, int32 frame);
