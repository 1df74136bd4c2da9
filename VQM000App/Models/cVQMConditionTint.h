#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DTextureBufferInfo.h"

#include <vector>

// A tinted copy of one image of a texture, all its levels, for the condition
// looks that darken with the light of the day. Only the texel forms that the
// tint routines know are copied.
class cVQMConditionTint
{
public:
    cVQMConditionTint() = default;
    // The description points into this object's own buffers.
    cVQMConditionTint(const cVQMConditionTint&) = delete;
    cVQMConditionTint& operator=(const cVQMConditionTint&) = delete;

    // Opaque ARGB whose colour channels follow a light of 0..1 in each
    // component; full light gives 255.
    static uint32 TintColor(const float light[3]);

    // Replaces the copy by the image's levels, tinted. False, holding
    // nothing, for a texel form without a tint routine, an image that is not
    // there, or a level that holds fewer bytes than its texels need.
    bool Make(const cQ3DTextureBufferInfo& source, uint32 image, uint32 tint);

    // One image; valid until the next Make.
    const cQ3DTextureBufferInfo& GetInfo() const { return mInfo; }

private:
    void Clear();

    std::vector<uint8> mTexels;
    std::vector<const void*> mLevels;
    cQ3DTextureBufferInfo mInfo;
};
