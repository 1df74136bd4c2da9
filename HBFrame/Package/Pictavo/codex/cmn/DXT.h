#pragma once
#include "HBFrame/Package/Pictavo/codex/cmn/yumcoorddef.h"

// DXT streams: an 8-byte prefix naming the variant and the size of the block
// data, then the blocks. The encoders take 4 x 4 blocks one after another,
// 64 bytes each (pixels as bytes blue, green, red, alpha).

constexpr int kDXTPrefixBytes = 8;
// Block data above this size takes the large prefix (kind + 0x80, 4-byte size).
constexpr int64 kDXTLargeStreamBytes = 16000000;

bool DXT_is(const char* data);
// 100 for a DXT3 (DXT5) stream in either prefix form, else 0.
int DXT3_is(const char* data);
int DXT5_is(const char* data);

// The stream kind byte of a mode word: 0x18 DXT1, 0x1A DXT3, 0x1C DXT5, 0x28
// the second DXT1 kind.
uint8 DXTStreamKind(int32 mode);
// Writes the prefix for byteCount bytes of block input.
void DXTWritePrefix(uint8* out, uint8 kind, int byteCount);
// The bytes of the stream for byteCount bytes of block input in the mode.
int64 DXTEncodedBytes(int byteCount, int32 mode);

// The simple encoder: writes the prefix and one block per gathered tile:
// DXT1 blocks, or DXT3/DXT5 blocks (an alpha block before each colour block)
// when the mode asks for them. Returns the bytes written.
int DXT_encode(char* out, const void* blocks, int byteCount, const yumcoorddef* mode);

// Encodes a width x height image of 32-bit pixels (rows of width pixels) in
// 4 x 4 tiles, left to right and top to bottom, 8 bytes per tile.
void CompressData(const void* pixels, void* out, unsigned width, unsigned height);
enum class eDXTBlockColors
{
    // Pixels of alpha below 64 only order the endpoints.
    kDXT1,
    // Pixels of alpha below 64 take the transparent index of the 3-colour mode.
    kDXT1OneBitAlpha,
    // DXT3 and DXT5 colour blocks: their decoders always use four colours.
    kFourColorsOnly,
};

// Encodes one tile of w x h pixels, rows rowPixels apart, into 8 bytes.
void CompressBlock(const void* pixels, void* out, unsigned rowPixels, unsigned w, unsigned h,
                   eDXTBlockColors colors = eDXTBlockColors::kDXT1);

// The DXT3 alpha block of a tile: 4 rows of 4-bit alphas, pixel 0 in the low
// nibble. alphas holds 16 values, row after row; missing pixels are 0.
void DXTEncodeExplicitAlpha(const uint8* alphas, uint8* out);
