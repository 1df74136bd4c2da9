#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

#include <vector>

class cIHBString;
class cIVQMCachedStringTexture;
class cIVQMGlyphTextureInfo;
struct VQMGlyphAndFontInfo;

// The textures of the glyphs drawn in the 3D view.
class cIVQMGlyphTextureManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x0B54C519;

    // The shared glyph of the request's text (one character) in its font,
    // with a reference for the caller; false when the font is unknown or the
    // glyph cannot be rendered.
    virtual bool GetGlyphTexture(const VQMGlyphAndFontInfo& request, cIVQMGlyphTextureInfo** out) = 0;

    // Appends one glyph per character of the text, each with a reference
    // for the caller; false when the font has no glyphs.
    virtual bool StringToGlyphTextureArray(const VQMGlyphAndFontInfo& request, const cIHBString& text,
                                           std::vector<cIVQMGlyphTextureInfo*>& glyphs) = 0;
    // The whole text rendered in the font, with one reference for the
    // caller; no driver texture is made until it is drawn. False, and
    // nothing made, for a font that is unknown.
    virtual bool GetCachedStringTexture(uint32 fontIndex, cIHBString& text,
                                        cIVQMCachedStringTexture** out) = 0;
};
