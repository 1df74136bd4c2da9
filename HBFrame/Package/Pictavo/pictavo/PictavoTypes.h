#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBFile;

// The codecs read and write through a file: one on disk or a package record
// seen as a file. The codec library never opens or closes it.
using GSTREAM = cIHBFile;

constexpr int32 kPictavoLibraryVersion = 345;
constexpr int32 kPictavoFactoryVersion = 343;
constexpr int32 kGInfoSize = 10864;
// The shape-file codec's record: three more words at the end.
constexpr int32 kGInfoExtendedSize = 10876;
constexpr int32 kGInstanceSize = 32;
constexpr int32 kGAboutSize = 256;

// What a codec says about itself. Allocated by the codec's about entry with
// galloc; the caller frees it with gfree.
struct GABOUT
{
    uint32 code;
    int32 size;
    int32 libraryVersion;
    uint32 flags; // bit 1 raises the codec's extension score
    int32 zero;
    int32 firstNumber;
    int32 secondNumber;
    uint32 fileType;
    uint32 creator;
    char extensions[8][8];
    char author[32];
    char version[8];
    char shortName[8];
    char name[16];
    char longName[32];
    uint8 finalWord[4];
    uint8 reserved[56];
};
static_assert(sizeof(GABOUT) == kGAboutSize);

constexpr uint32 kGAboutExtensionScoreFlag = 2;

// One open stream of a codec, reading or writing. Allocated by the codec's
// open or wopen with galloc and freed by its close or wclose.
struct GINSTANCE
{
    uint32 code;
    int32 size;
    int32 frames;
    int32 codecWord;
    GSTREAM* stream;
    void* state;
};
static_assert(sizeof(GINSTANCE) == kGInstanceSize);

// The image-information record exchanged between the codecs and the factory.
// Pixels cross as 8-bit palette indices or 32-bit words 0xAARRGGBB stored
// little-endian; palette entries are stored as bytes B, G, R, A. Every
// record object has room for the extended words, so one whose size field
// says extended can be read as such wherever it was copied; the size field
// alone tells which words are meaningful.
struct GINFO
{
    uint32 code;
    int32 size;
    int32 version;
    int32 frame;
    int32 width;
    int32 height;
    int32 bitsPerPixel;
    int32 fileBitsPerPixel;
    int32 firstPaletteIndex;
    int32 paletteCount;
    uint32 palette[256];
    int32 variant;
    int32 compression;
    int32 quality;
    int32 dataSize;
    int32 alphaBits;
    int32 redBits;
    int32 greenBits;
    int32 blueBits;
    int32 extraValues[2];
    int32 x;
    int32 y;
    int32 pointCount;
    char name[512];
    char comment[1024];
    int32 points[1024][2];
    float resolution;
    float frameRate;
    uint8 reserved[12];
    // Extended record only: alignment of the image data in a shape file
    // (0: the file's own), a word not read, and the size of the entry's
    // user-data record.
    int32 dataAlignment;
    int32 unusedExtended;
    int32 userDataSize;
};
static_assert(sizeof(GINFO) == kGInfoExtendedSize);

// The palette entry for the colour values, as the record stores it.
constexpr uint32 GPaletteEntry(uint32 red, uint32 green, uint32 blue, uint32 alpha = 255)
{
    return (alpha << 24) | (red << 16) | (green << 8) | blue;
}
