#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The textures of the glyphs drawn in the 3D view.
class cIVQMGlyphTextureManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x0B54C519;
};
