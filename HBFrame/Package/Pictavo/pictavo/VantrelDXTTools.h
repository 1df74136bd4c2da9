#pragma once
#include "HBFrame/Graphic/KorGLHelp/sDXTColorBlock.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Expands DXT1, DXT3 and DXT5 images into 0xAARRGGBB words for the shape-file
// codec. It keeps its own rounding (colour bits shifted, not replicated; a
// transparent DXT1 colour of 0x00286028), which the 3D driver's decoder does
// not share.
class VantrelDXTTools
{
public:
    // A new array of width x height words (delete[] by the caller), or null
    // for an empty image. Blocks per row = width / 4 and block rows =
    // height / 4, each at least 1; sourcePitch 0 means packed blocks. The
    // data holds every block those counts name.
    static uint32* DecompressDXT1_8888(const uint8* data, uint32 width, uint32 height, uint32 sourcePitch);
    static uint32* DecompressDXT3_8888(const uint8* data, uint32 width, uint32 height, uint32 sourcePitch);
    static uint32* DecompressDXT5_8888(const uint8* data, uint32 width, uint32 height, uint32 sourcePitch);

    // The source bytes those calls read: block rows x pitch.
    static uint64 SourceBytes(uint32 width, uint32 height, uint32 blockBytes, uint32 sourcePitch);

    static void GetColorBlockColors(const sDXTColorBlock& block, uint32& c0, uint32& c1, uint32& c2,
                                    uint32& c3, bool allowTransparent);
    // Writes the block's pixels, up to 4 x 4, into rows of width words.
    static void DecodeColorBlock(uint32* out, const sDXTColorBlock& block, uint32 width, uint32 height,
                                 uint32 c0, uint32 c1, uint32 c2, uint32 c3);
    // Replaces the alpha of the block's pixels, keeping the bits of keepMask.
    static void DecodeAlphaExplicit(uint32* out, const uint8* block, uint32 width, uint32 height,
                                    uint32 keepMask);
    static void DecodeAlpha3BitLinear(uint32* out, const uint8* block, uint32 width, uint32 height,
                                      uint32 keepMask);

private:
    enum class eKind
    {
        kDXT1,
        kDXT3,
        kDXT5
    };
    static uint32* Decompress(eKind kind, const uint8* data, uint32 width, uint32 height, uint32 sourcePitch);
};
