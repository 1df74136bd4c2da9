#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

class cJXDirectory;

// One entry a folder lister read: its name as the folder holds it.
struct cJXDirectoryEntry
{
    static constexpr int kTypeDirectory = 4;
    static constexpr int kTypeFile = 8;

    cJXDirectory* mpDirectory = nullptr;
    cJXString mName;
    int mType = kTypeFile;
};
