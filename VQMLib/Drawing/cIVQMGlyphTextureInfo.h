#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXSize.h"
#include "VQMLib/Utility/VQMRect.h"

class cIHBString;
class cQ3DTextureBinding;

// One character's glyph in the glyph texture manager's shared textures.
class cIVQMGlyphTextureInfo : public cIHBUnknown
{
public:
    // The character the glyph shows.
    virtual void GetGlyph(cIHBString& glyph) const = 0;
    // The size of the texture holding it, in texels.
    virtual cJXSize GetTextureSize() const = 0;
    // In pixels.
    virtual cJXSize GetGlyphSize() const = 0;
    // Left, top, right and bottom texture coordinates as x1, z1, x2, z2.
    virtual void GetGlyphTextureCoordinates(VQMRect<float>& uv) const = 0;
    // The texture holding the glyph; no reference added, null when none.
    virtual cQ3DTextureBinding* GetTextureBinding() const = 0;
};
