#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// S3TC decompression for the driver's texture loads and the model library's
// texture helpers. These decoders write the driver's 16- and 32-bit layouts
// with the driver's own rounding; the shape-file codec has its own decoder.
namespace nJXKorGL
{
// Decode blocksAcross x blockRows whole blocks; source rows are
// sourceBlocksPerRow blocks apart.
void ConvertTextureDXT1ToARGB1555(void* destination, int32 destinationPitch, const void* source,
                                  uint32 sourceBlocksPerRow, uint32 blocksAcross, uint32 blockRows);
void ConvertTextureDXT1ToARGB4444(void* destination, int32 destinationPitch, const void* source,
                                  uint32 sourceBlocksPerRow, uint32 blocksAcross, uint32 blockRows);
void ConvertTextureDXT1ToARGB8888(void* destination, int32 destinationPitch, const void* source,
                                  uint32 sourceBlocksPerRow, uint32 blocksAcross, uint32 blockRows);
void ConvertTextureDXT3ToARGB1555(void* destination, int32 destinationPitch, const void* source,
                                  uint32 sourceBlocksPerRow, uint32 blocksAcross, uint32 blockRows);
void ConvertTextureDXT3ToARGB4444(void* destination, int32 destinationPitch, const void* source,
                                  uint32 sourceBlocksPerRow, uint32 blocksAcross, uint32 blockRows);
void ConvertTextureDXT3ToARGB8888(void* destination, int32 destinationPitch, const void* source,
                                  uint32 sourceBlocksPerRow, uint32 blocksAcross, uint32 blockRows);
} // namespace nJXKorGL

// The same decoders as texel converters: the source pitch is the distance
// between block rows in bytes, and width and height are texels, so the
// blocks at the right and bottom edges (and levels under 4 x 4) are decoded
// in part.
namespace nsTexelOp
{
void Convert_DXT1_to_A1RGB5(void* destination, const void* source, int32 destinationPitch, int32 sourcePitch,
                            uint32 width, uint32 height);
void Convert_DXT1_to_ARGB4(void* destination, const void* source, int32 destinationPitch, int32 sourcePitch,
                           uint32 width, uint32 height);
void Convert_DXT1_to_ARGB8(void* destination, const void* source, int32 destinationPitch, int32 sourcePitch,
                           uint32 width, uint32 height);
void Convert_DXT3_to_A1RGB5(void* destination, const void* source, int32 destinationPitch, int32 sourcePitch,
                            uint32 width, uint32 height);
void Convert_DXT3_to_ARGB4(void* destination, const void* source, int32 destinationPitch, int32 sourcePitch,
                           uint32 width, uint32 height);
void Convert_DXT3_to_ARGB8(void* destination, const void* source, int32 destinationPitch, int32 sourcePitch,
                           uint32 width, uint32 height);
} // namespace nsTexelOp
