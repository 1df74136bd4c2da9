#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <ft2build.h>
#include FT_FREETYPE_H

class cIHBString;

// Opens face 0 of a font file (UTF-8 path) in a library instance; a Type 1
// font (".pfb", ".pfa") gets its ".afm" metric file attached, or, only when
// that attach fails, its ".pfm" file. Null when the face cannot be opened.
FT_Face HBFontOpenFace(FT_Library library, const cIHBString& path);

// Bold 0x01 and italic 0x02, from the face's style flags and from the words
// "bold" and "italic" in its style name.
uint32 FT_HBFont_GetStyleFlags(FT_Face face);
