#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

// One FreeType library instance over the program's memory, with FreeType's
// default modules, alive until program exit. The font system opens faces in
// one instance (to learn a file's name and flags), fonts in the other.
class cHBFontSysLibraryInitializer
{
public:
    cHBFontSysLibraryInitializer();
    ~cHBFontSysLibraryInitializer();
    cHBFontSysLibraryInitializer(const cHBFontSysLibraryInitializer&) = delete;
    cHBFontSysLibraryInitializer& operator=(const cHBFontSysLibraryInitializer&) = delete;

    // Null when FreeType could not be set up.
    FT_Library Library() const { return mLibrary; }

private:
    FT_Memory mMemory = nullptr;
    FT_Library mLibrary = nullptr;
};

// The font system's instance.
FT_Library HBFontSysLibrary();
// The fonts' instance.
FT_Library HBFontLibrary();
