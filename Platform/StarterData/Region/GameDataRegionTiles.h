#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"

#include <string>

// The region's stock pictures of a tile that holds no city: the ground of
// 1, 2 or 4 tiles a side seen from above at the region's angle, land in a
// land region and water in a water one. Their masks cut them to the tiles'
// shape, so neighbouring empty tiles join without overlapping.
namespace GameDataFolder
{
// The picture's size in pixels for a city of 2^exponent tiles a side.
int32 StockTileWidth(int32 exponent);
int32 StockTileHeight(int32 exponent);
// The ground's colour, over the whole picture; the mask gives the shape.
cJXAutoRefCount<cIHBBuffer> StockTilePicture(int32 exponent, uint32 groundRGB);
// Blue: how much of each pixel the tiles cover; green: the selection's
// highlight over them; red: the grid along each tile's edges.
cJXAutoRefCount<cIHBBuffer> StockTileMask(int32 exponent);
bool WriteStockTiles(cPackageWriter& package, uint32 group, std::string& error);
} // namespace GameDataFolder
