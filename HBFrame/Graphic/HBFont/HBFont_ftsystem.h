#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <ft2build.h>
#include FT_FREETYPE_H

// FreeType's system layer as the program supplies it: heap memory, and font
// files read through stdio, with the program's scrambled font files ("QZFN")
// unscrambled as they are read, so that FreeType sees an ordinary font.

// A memory record over malloc, realloc and free; null when it cannot be made.
FT_Memory HBFont_NewMemory();
void HBFont_DoneMemory(FT_Memory memory);

// Opens a font file (UTF-8 path) into a new stream record, which its close
// function frees. 0 on success, FT_Err_Invalid_Stream_Handle for a null out,
// FT_Err_Cannot_Open_Resource when the file cannot be opened.
FT_Error HBFont_NewStream(const char* path, FT_Stream* out);

// Face 0 (or the given index) of a font file, read through HBFont_NewStream.
FT_Error HBFont_OpenFace(FT_Library library, const char* path, FT_Long faceIndex, FT_Face* face);
// Attaches a metric file (".afm", ".pfm") to a face, read the same way.
FT_Error HBFont_AttachFile(FT_Face face, const char* path);
