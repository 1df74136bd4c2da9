#pragma once
#include "HBFrame/Graphic/GDTypes.h"
#include "HBFrame/Graphic/KorGLHelp/TexelOp.h"

// The texel layouts a texture load reads and the device layouts it writes,
// and the converter between each pair.
namespace nJXKorGL
{
// Layouts of the caller's texels. The 32-bit forms are little-endian words
// (8888ARGB is 0xAARRGGBB); 888RGB is stored blue, green, red and 888BGR red,
// green, blue; the 16-bit forms are little-endian words with the first-named
// channel in the top bits.
enum eSupportedSourceFormat : uint32
{
    kSource8888ARGB = 0,
    kSource8888ABGR = 1,
    kSource888RGB = 2,
    kSource888BGR = 3,
    kSource4444REVARGB = 4,
    kSource4444REVABGR = 5,
    kSource1555REVARGB = 6,
    kSource1555REVABGR = 7,
    kSource565REVRGB = 8,
    kSource565REVBGR = 9,
    kSourceDXT1 = 10,
    kSourceDXT2 = 11,
    kSourceDXT3 = 12,
    kSourceDXT4 = 13,
    kSourceDXT5 = 14,
};
constexpr uint32 kSourceFormatCount = 15;

// The device texture layouts the driver recognises.
enum eTextureFormatIdentity : uint32
{
    kIdentityRGB888 = 0, // 24 bits
    kIdentityARGB8888 = 1,
    kIdentityRGB888In32 = 2,
    kIdentityRGB565 = 3,
    kIdentityRGB555 = 4, // 16 bits
    kIdentityARGB1555 = 5,
    kIdentityRGB444 = 6, // 16 bits
    kIdentityARGB4444 = 7,
    kIdentityAlpha8In16 = 8,
    kIdentityDXT1 = 9,
    kIdentityDXT2 = 10,
    kIdentityDXT3 = 11,
    kIdentityDXT4 = 12,
    kIdentityDXT5 = 13,
};

// Pixel data types of texture loads that the index types do not cover.
constexpr eGDType kGDTypeUnsignedShort1555Rev = eGDType(10);
constexpr eGDType kGDTypeUnsignedShort4444Rev = eGDType(13);
constexpr eGDType kGDTypeUnsignedShort565Rev = eGDType(14);

// The source layout of a texture format and data type; false for pairs the
// driver does not read.
bool TranslateGDFormatToSourceFormat(eGDTextureFormat format, eGDType type, eSupportedSourceFormat& source);
// Bits per texel (DXT2 and DXT4 count 0).
uint32 GetSourceFormatNumBits(eSupportedSourceFormat source);
bool IsCompressedSource(eSupportedSourceFormat source);
// Bytes from one row of texels to the next, or for compressed layouts from
// one row of blocks to the next (partial blocks counted whole).
uint64 SourceRowPitch(eSupportedSourceFormat source, uint32 texelsPerRow);
// The bytes of one level of a block-compressed texture format (DXT1 to DXT5),
// in whole 4 x 4 blocks as loads and decoders read them, partial blocks at
// the edges included; 0 for other formats.
uint64 CompressedLevelBytes(eGDTextureFormat format, uint32 width, uint32 height);
// The routine that writes a source layout into a device layout, or null.
// Compressed sources are copied only into a device layout of the same block
// structure, and decoded (DXT1 and DXT3) into 32-bit, 1555 and 4444 layouts.
nsTexelOp::tTexelConverter Init_FindTextureConverter(eSupportedSourceFormat source, uint32 identity);

// The colour and alpha bit counts of a texture format and data type; false,
// with the outputs untouched, for pairs the driver does not read.
bool FindBitCounts(eGDTextureFormat format, eGDType type, uint32& first, uint32& second, uint32& third,
                   uint32& alpha);
} // namespace nJXKorGL
