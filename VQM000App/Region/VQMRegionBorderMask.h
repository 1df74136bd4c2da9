#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIVQMDrawContext;
class cITRNTerrain;
class cITRNTerrainMap;

// The border mask of a city's region-view picture, as the snapshot reads it
// back (0xAARRGGBB): blue is the city's shape, which becomes the picture's
// alpha, green the selection highlight and red the grid line. Every city cell
// is inside the shape; the outermost ring carries the grid and the highlight,
// the second ring the highlight only.
uint32 VQMRegionBorderMaskColor(int32 ring);

// Draws each of the city's cells x cells as a quad over the terrain (corners
// raised to their water level, whole metres, lifted by the mask's depth
// offset) in its ring's mask colour, split along the terrain's own diagonal.
void VQMDrawRegionBorderMaskCells(cIVQMDrawContext* context, cITRNTerrainMap* map, cITRNTerrain* terrain,
                                  int32 cellsX, int32 cellsZ);
