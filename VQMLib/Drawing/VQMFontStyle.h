#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBFont;
class cJXString;

// A shared font from the font system, set up as the font style line
// "face, size, styles, colour" says, with one reference for the caller (give
// it back through the font system's FontRelease); null without a font
// system or when no font could be had. colour receives the line's colour
// field whenever there is a font system.
cIHBFont* CreateFontStyleFromSpecification(const cJXString& specification, uint32& colour);
