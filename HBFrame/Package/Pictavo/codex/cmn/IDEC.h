#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// IDEC: the program's own intra-only image stream for shape records, built
// from MPEG-1's intra macroblock coding (8 x 8 DCT, the default intra
// quantiser matrix, zig-zag scan, DC prediction, the standard variable-length
// codes) behind a small header, with an optional uncompressed alpha plane.
// Nothing decodes it; the shape writer only recognises it.

// A pixel as the word 0xAARRGGBB.
using ARGB = uint32;

// Sides beyond 255 macroblocks and streams of 1 MiB or more do not fit the
// header's fields.
constexpr int kIDECLargestSide = 255 * 16;
constexpr int kIDECLengthLimit = 1 << 20;

constexpr int kIDECFlagAlphaPlane = 1;

// Encodes width x height pixels into out (capacity bytes) and returns the
// stream length, or 0 when the stream would not fit. pixels covers the whole
// macroblock-padded area, rows of the padded width; pitchBytes is the padded
// width x 4. alphaDepth 0 stores 8-bit alphas, 1 their upper 4 bits.
// Not re-entrant: its bit writer is process-wide.
int IDEC_encode(const ARGB* pixels, char* out, int width, int height, int pitchBytes, int flags,
                unsigned quantiser, int alphaDepth, int capacity);

// True when the first two bytes are the magic 0x47 0x4D.
bool IDEC_is_idec(const void* data);

// Bytes the encoder may need for an image of width x height: the header, the
// worst-case macroblock codes, the alpha plane and the trailer.
int64 IDECWorstCaseBytes(int width, int height);
