#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

// What a glyph request asks of the glyph texture manager: the glyphs to keep
// ready (empty: those of the text), a style word and the font.
struct VQMGlyphAndFontInfo
{
    cJXString mGlyphs;
    uint32 mStyle = 0;
    uint32 mFontID = 0;
};
