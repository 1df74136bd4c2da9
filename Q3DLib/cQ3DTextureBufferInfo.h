#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Image data handed to the texture binding factory: image count images of
// equal height and format, each with level count levels, the largest first.
// Level j of image i is at mpLevels[i × level count + j].
struct cQ3DTextureBufferInfo
{
    uint32 mImageCount = 0;
    uint32 mLevelCount = 0;
    // Of level 0, in texels: the first image's width and the height. Other
    // images may be wider or narrower (mpImageWidths); a texture made from
    // the info takes the first image's width.
    uint32 mWidth = 0;
    uint32 mHeight = 0;
    // Texels per row of level 0.
    uint32 mRowPitch = 0;
    uint32 mTextureFormat = 0;
    uint32 mDataType = 0;
    const void* const* mpLevels = nullptr;
    // Each image's own width, which is also its row pitch, when the images
    // differ in width; null when every image has mWidth and mRowPitch.
    const uint32* mpImageWidths = nullptr;
    // Bytes readable from the start of each level, at the positions of
    // mpLevels; null when the source does not say.
    const uint64* mpLevelBytes = nullptr;
};
