#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQM000App/City/cIVQMRegion.h"

#include <functional>
#include <vector>

class cIHBBuffer;
class cJXString;
struct cHBPersistResourceKey;

// A region's tile layout: a picture with one pixel per tile unit, in which
// a pixel with exactly one of red, green or blue at 255 starts a tile of 1,
// 2 or 4 units on a side.

// The largest layout taken, in tile units on a side.
inline constexpr uint32 kVQMLargestRegionLayoutSide = 256;

// Tiles in row-major order of their top-left units; pixel(x, y) gives
// 0xAARRGGBB. Pixels inside an earlier tile start none.
std::vector<cIVQMRegion::cLocation> VQMParseCityLocations(uint32 width, uint32 height,
                                                          const std::function<uint32(uint32, uint32)>& pixel);

// The smallest and largest top-left units of the tiles; all zeros unless
// they span more than one column and more than one row.
VQMRect<int> VQMCityLocationsBoundingRect(const std::vector<cIVQMRegion::cLocation>& locations);

// The layout of a picture file, refused (false, out unchanged) when the
// file is missing, does not decode, or is larger than the largest layout.
bool VQMLoadCityLocations(const cJXString& path, std::vector<cIVQMRegion::cLocation>& out);
// The same from the game data's picture of that key.
bool VQMLoadCityLocations(const cHBPersistResourceKey& key, std::vector<cIVQMRegion::cLocation>& out);
