#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

// The pure helpers of the shape writer: pixel packers (a source pixel is 4
// bytes blue, green, red, alpha), palette-record choosers, the mipmap-name
// test, field access by layout variant, record bit depths and the swizzle of
// layout variant 2. The page and block swizzles of the console variants are
// not part of this program.

// The n-bit value of an 8-bit channel, rounded.
constexpr uint32 FSHWscale(uint32 c, int bits)
{
    return (c * ((1u << bits) - 1) + 128) / 255;
}

// Layout variant 2.
uint32 FSHWpixel8To5(const uint8* p);    // 1555
uint32 FSHWpixel8To565(const uint8* p);  // 565
uint32 FSHWpixel8To655(const uint8* p);  // 655
uint32 FSHWpixel8To4444(const uint8* p); // any alpha above 0 keeps at least 1
uint32 FSHWpixel8To6666(const uint8* p); // the same, 3 bytes
uint32 FSHWpixel8To2101010(const uint8* p);

// The other layout variants.
uint32 PSHWpixel8To5(const uint8* p);
uint32 NSHWpixel8To5(const uint8* p);
uint32 SSHWpixel8To5(const uint8* p);
uint32 GSHWpixel8To5(const uint8* p);
uint32 GSHWpixel8ToI(const uint8* p);
uint32 GSHWpixel8ToIA(const uint8* p);
uint32 GSHWpixel4ToIA(const uint8* p);

// Palette record codes for the info record's channel bit counts.
int fshcluttype(int alpha, int red, int green, int blue);
int fshadvancedcluttype(int alpha, int red, int green, int blue);
int xshcluttype(int alpha, int red, int green, int blue);
int gshcluttype(int alpha, int red, int green, int blue);
int gshadvancedcluttype(int alpha, int red, int green, int blue);
int sshcluttype(int alpha, int red, int green, int blue);
int mshcluttype(int alpha, int red, int green, int blue);

// A mipmap level's name: "mm" and a digit at the start or, with length 0,
// "_mm" and a digit anywhere; an explicit length of 1 to 4 is never one.
bool ismipmap(const char* name, int length);

// An n-byte (1-4) unsigned field, little-endian except in variants 5, 7, 15
// and 17.
uint32 ggetx(const uint8* p, int n, int variant);
void gputx(uint8* p, uint32 value, int n, int variant);

// Bits per pixel of a record's code.
int SHPWGetShpbpp(const uint8* record, int variant);
int SHPWGetShpbppOfCode(uint8 code);
// floor(log2 v), 0 for 0.
int SHPWintlog2(uint32 v);
bool SHPWIsPowerOfTwo(uint32 v);

// Compression kinds of compressedP.
constexpr int kShapeCompressedREF = 2;
constexpr int kShapeCompressedDXT = 3;
constexpr int kShapeCompressedIDEC = 4;
// True when record flag bit 1 is set and the payload of the record (of
// recordBytes bytes, header of 32) starts with a stream of the kind.
bool compressedP(const uint8* record, int64 recordBytes, int kind, int variant);

// Bits per pixel and DXT variant (1, 3 or 5) of a DXT record: its code is
// 0x60-0x62 or 0x1E, or its payload is a compressed DXT stream. False for
// any other record.
bool GetDXTBpp(const uint8* record, int64 recordBytes, int& bits, int& dxtVariant, int variant);

// Puts the previous record's size in its next-record field and 0 in the new
// record's.
void SHPWSetNext(uint8* previous, uint32 previousBytes, uint8* record, int variant);

// The source index of output position (x, y) in the variant-2 twiddle.
uint32 SHPWtwiddleXSH(uint32 x, uint32 y, uint32 width, uint32 height);
// The image in twiddled order, in a new zeroed buffer of height x rowBytes
// bytes (plus 32 spare); 4-bit codes share a byte between two pixels.
std::vector<uint8> SwizzleAll(const uint8* pixels, uint32 width, uint32 height, int bits, int code,
                              int variant, uint32 rowBytes);

// Tile addressing and tile-rounded sizes of the console variants.
uint32 SHPWtwiddleGC(uint32 x, uint32 y, uint32 width, int bits);
void RetGSHSwizzleWidthHeight(int bits, uint32& width, uint32& height);
void RetSSHSwizzleWidthHeight(int bits, uint32& width, uint32& height);
uint32 SHPWcsmsize(uint32 n);

// Palette tests of the console variants; palette entries are 0xAARRGGBB.
bool NSHWIsGreyPalette(const uint32* palette, int n);
