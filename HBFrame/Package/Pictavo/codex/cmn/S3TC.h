#pragma once
#include "HBFrame/Package/Pictavo/codex/cmn/yumcoorddef.h"

// The quality DXT encoder: per tile a least-squares fit of the endpoints
// along the colours' principal axis, an exhaustive split search and the best
// rounding of the endpoints to 565; DXT5 alphas fitted the same way. Works
// in double precision on values scaled to 0..1.

// Writes the DXT stream prefix and the blocks of the gathered 4 x 4 blocks
// (64 bytes each, bytes blue, green, red, alpha); returns the bytes written.
int S3TC_encode(char* out, const void* blocks, int byteCount, const yumcoorddef* mode);

// Encodes every 4 x 4 tile of an image of 32-bit pixels (rows stride bytes
// apart); tiles at the right and bottom use the pixels present. The two
// layout switches (1555 endpoints, big-endian words) are not supported and
// must be 0. Returns the bytes written.
int S3TCencode(int width, int height, int stride, const unsigned char* pixels, unsigned char* out,
               unsigned mode, const float* weights, int endpoints1555, int bigEndian);
