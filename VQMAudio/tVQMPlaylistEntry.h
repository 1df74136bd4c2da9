#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

// One song of a radio playlist: its texts by string ID, whether it may play
// when the player has chosen nothing yet, and its file name as loaded when
// the playlist was read.
struct tVQMPlaylistEntry
{
    uint32 mFileNameID = 0;
    uint32 mTitleID = 0;
    bool mbEnabledByDefault = true;
    cJXString mFileName;
};
