#pragma once
#include "HBFrame/Graphic/KorGLHelp/cJXSubTile.h"

#include <vector>

// One texture of a tiled image: its sides are powers of two, and it holds
// one or more pieces of the image.
struct cJXTile
{
    std::vector<cJXSubTile> pieces;
    int32 width = 0;
    int32 height = 0;
};
