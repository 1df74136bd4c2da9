#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <vector>

class cITRNTerrainMap;

// Finds rectangles of open water, cells whose low corner lies at or below
// the sea: rows in order, a run of water to the right, grown downward while
// each row still holds a run of minSide under it. An area whose sides are at
// least the smaller and the larger of minSide and minLongSide is kept, as
// (first x, first z, end x, end z) with exclusive ends; its cells are not
// used again. At most 256 cells a side are searched; bounds, when given,
// limits the search to its cells (inclusive). True when any area was found.
bool VQMMakeWaterAreaList(cITRNTerrainMap* terrain, std::vector<cJXRect>& areas, uint32 minSide,
                          uint32 minLongSide, uint32 cellCountX, uint32 cellCountZ, uint32 cellWidthX,
                          uint32 cellWidthZ, const cJXRect* bounds);
