#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

// One entry of a playlist: its title, the resolved path of its sound file
// and its length in seconds as written (0 when not given).
struct cHBPlayListEntry
{
    cJXString mTitle;
    cJXString mPath;
    uint32 mLength = 0;
};
