#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Copies texels while multiplying each channel by the matching channel of
// tint (0xAARRGGBB) / 256. width and height are texels; a pitch of 0 means
// rows packed without gaps (for the DXT forms: block rows).
namespace nJXKorGL
{
void TintTexture_ARGB8888(void* destination, int32 destinationPitch, const void* source, int32 sourcePitch,
                          uint32 width, uint32 height, uint32 tint);
// Three bytes per texel: blue, green, red.
void TintTexture_RGB888(void* destination, int32 destinationPitch, const void* source, int32 sourcePitch,
                        uint32 width, uint32 height, uint32 tint);
void TintTexture_ARGB4444(void* destination, int32 destinationPitch, const void* source, int32 sourcePitch,
                          uint32 width, uint32 height, uint32 tint);
// The alpha bit stays only when the tint's alpha has its top bit set.
void TintTexture_ARGB1555(void* destination, int32 destinationPitch, const void* source, int32 sourcePitch,
                          uint32 width, uint32 height, uint32 tint);
// The end colours are tinted and the block keeps its mode: where the tinted
// ends change order they are exchanged and the indices remapped, so every
// texel keeps its colour.
void TintTexture_DXT1(void* destination, int32 destinationPitch, const void* source, int32 sourcePitch,
                      uint32 width, uint32 height, uint32 tint);
// 16-byte blocks: the alpha half is copied, the colour half tinted as DXT1.
void TintTexture_DXT2345(void* destination, int32 destinationPitch, const void* source, int32 sourcePitch,
                         uint32 width, uint32 height, uint32 tint);
} // namespace nJXKorGL
