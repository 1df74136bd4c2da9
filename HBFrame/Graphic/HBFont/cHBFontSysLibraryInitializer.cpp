/*
 * Sets up two separate FreeType instances, each on the first call of its getter, and tears them
 * down at exit. If the memory or the library cannot be made, that getter returns null.
 */
#include "HBFrame/Graphic/HBFont/cHBFontSysLibraryInitializer.h"

#include "HBFrame/Graphic/HBFont/HBFont_ftsystem.h"

#include FT_MODULE_H

cHBFontSysLibraryInitializer::cHBFontSysLibraryInitializer()
{
    mMemory = HBFont_NewMemory();
    if (!mMemory)
        return;
    if (FT_New_Library(mMemory, &mLibrary) != 0)
    {
        mLibrary = nullptr;
        return;
    }
    FT_Add_Default_Modules(mLibrary);
    FT_Set_Default_Properties(mLibrary);
}

cHBFontSysLibraryInitializer::~cHBFontSysLibraryInitializer()
{
    // The library goes before the memory it frees its objects through.
    if (mLibrary)
        FT_Done_Library(mLibrary);
    HBFont_DoneMemory(mMemory);
}

FT_Library HBFontSysLibrary()
{
    static cHBFontSysLibraryInitializer sInstance;
    return sInstance.Library();
}

FT_Library HBFontLibrary()
{
    static cHBFontSysLibraryInitializer sInstance;
    return sInstance.Library();
}
