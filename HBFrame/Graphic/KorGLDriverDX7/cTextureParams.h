#pragma once
#include "HBFrame/Graphic/GDTypes.h"

namespace nKGLDX7
{
// The filter and wrap settings a texture keeps for the stage it is bound to.
struct cTextureParams
{
    eGDTextureParam magFilter = kGDNearest;
    eGDTextureParam minFilter = kGDNearest;
    eGDTextureParam wrapS = kGDRepeat;
    eGDTextureParam wrapT = kGDRepeat;
};
} // namespace nKGLDX7
