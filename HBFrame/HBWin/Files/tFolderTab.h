#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

// One folder tab: the name drawn on it, its place in its row (row pixels;
// only a row's tabs use it) and the owner's ID for the folder.
struct tFolderTab
{
    cJXString mName;
    cJXRect mRect;
    uint32 mnID = 0;
};
