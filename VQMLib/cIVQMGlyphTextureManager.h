#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIHBString;
class cIVQMCachedStringTexture;

// The textures of the glyphs drawn in the 3D view.
class cIVQMGlyphTextureManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x0B54C519;

    // The whole text rendered in the font, with one reference for the
    // caller; no driver texture is made until it is drawn.
    virtual bool GetCachedStringTexture(uint32 fontIndex, cIHBString& text, cIVQMCachedStringTexture** out) = 0;
};
