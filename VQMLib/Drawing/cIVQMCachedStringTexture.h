#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXSize.h"

// A whole string rendered into one texture by the glyph texture manager; its
// driver texture lives in the manager's cache and is made again on demand.
class cIVQMCachedStringTexture : public cIHBUnknown
{
public:
    // In texels.
    virtual cJXSize GetTextureSize() const = 0;
    // The driver texture; 0 when none can be made.
    virtual uint32 GetTextureId() = 0;
};
