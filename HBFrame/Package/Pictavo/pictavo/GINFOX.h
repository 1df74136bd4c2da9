#pragma once
#include "HBFrame/Package/Pictavo/pictavo/PictavoTypes.h"

constexpr int32 kGInfoExtendedSize = 10876;

// The extended information record of the shape-file codec: the standard
// record and three more words, told apart by its size field.
struct GINFOX
{
    GINFO info;
    // Alignment of the image data in a shape file (0: the file's own).
    int32 dataAlignment;
    int32 unused;
    // Size of the user-data record of a shape-file entry.
    int32 userDataSize;
};
static_assert(sizeof(GINFOX) == kGInfoExtendedSize);
