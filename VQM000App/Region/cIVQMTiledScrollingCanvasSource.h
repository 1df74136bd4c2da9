#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBBuffer;

// What fills a tile of the tiled scrolling canvas.
class cIVQMTiledScrollingCanvasSource
{
public:
    // Draws the picture whose top-left lies at (x, y) into the tile.
    virtual void RenderTile(cIHBBuffer* tile, int32 x, int32 y) = 0;

protected:
    virtual ~cIVQMTiledScrollingCanvasSource() = default;
};
