#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Copies texels, making those whose colour bits equal the key's fully
// transparent (alpha bits cleared); other texels are copied unchanged.
namespace nJXKorGL
{
void BltColorkeyToAlpha_ARGB1555(void* destination, int32 destinationPitch, const void* source,
                                 int32 sourcePitch, uint32 width, uint32 height, uint32 key);
void BltColorkeyToAlpha_ARGB4444(void* destination, int32 destinationPitch, const void* source,
                                 int32 sourcePitch, uint32 width, uint32 height, uint32 key);
void BltColorkeyToAlpha_ARGB8888(void* destination, int32 destinationPitch, const void* source,
                                 int32 sourcePitch, uint32 width, uint32 height, uint32 key);
} // namespace nJXKorGL
