// Connection cells and region tiles: the cell conversions between the city,
// the region and the neighbour across an edge.
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQMLib/Utility/VQMOpenRegionalCity.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Neighbors/cVQMNeighborsSimulator.h"
#include "VQMSim/Simulator/VQMRegionalCityEstablished.h"

namespace
{
// The edge is named from the frame of the city that EdgeOf was given, so one crossing is kRight
// for one city and kLeft for its neighbour. kInside means the cell lies beyond no edge.
enum class tEdge
{
    kLeft,
    kTop,
    kRight,
    kBottom,
    kInside,
};

// The edge a cell lies beyond, in a frame of that many cells.
tEdge EdgeOf(int x, int z, int countX, int countZ)
{
    // The x axis is tested first, so a corner cell such as (-1, -1) counts as left and never
    // reaches the z tests.
    if (x < 0)
        return tEdge::kLeft;
    if (z < 0)
        return tEdge::kTop;
    if (x >= countX)
        return tEdge::kRight;
    if (z >= countZ)
        return tEdge::kBottom;
    return tEdge::kInside;
}

struct tTiles
{
    int x = 0, z = 0, width = 0, height = 0;
};

// Position and size come back in region tiles, not cells, so callers multiply by kCellsPerTile
// before comparing with a cell. The city is dereferenced unchecked and must not be null.
tTiles TilesOf(cIVQMRegionalCity* city)
{
    tTiles tiles;
    city->GetPosition(tiles.x, tiles.z);
    city->GetCitySize(tiles.width, tiles.height);
    return tiles;
}

// The region tile beyond the edge of a city at those tiles.
void RegionTileBeyond(tEdge edge, int x, int z, const tTiles& tiles, int& regionX, int& regionZ)
{
    constexpr int kCells = cVQMNeighborsSimulator::kCellsPerTile;
    regionX = tiles.x;
    regionZ = tiles.z;
    switch (edge)
    {
    // Along the edge, whole tiles are counted off from the city's first tile. For a city at tile
    // (4, 2) that is 2 tiles wide, cell (128, 70) is beyond the right edge and gives regionX 4 + 2
    // = 6 and regionZ 2 + 70 / 64 = 3.
    case tEdge::kLeft:
        regionX -= 1;
        regionZ += z / kCells;
        break;
    case tEdge::kTop:
        regionX += x / kCells;
        regionZ -= 1;
        break;
    case tEdge::kRight:
        regionX += tiles.width;
        regionZ += z / kCells;
        break;
    case tEdge::kBottom:
        regionX += x / kCells;
        regionZ += tiles.height;
        break;
    case tEdge::kInside:
        break;
    }
}

// The cell in the frame of the city at those tiles that faces the region
// tile across the edge (seen from the other side).
void CellAcross(tEdge edge, int x, int z, int regionX, int regionZ, const tTiles& tiles, int& outX, int& outZ)
{
    constexpr int kCells = cVQMNeighborsSimulator::kCellsPerTile;
    switch (edge)
    {
    // The edge is the one the first city sees, so the result lies on the opposite side of the
    // second: beyond a right edge means x = -1 there. Carrying on with tile (6, 3) and z = 70, a
    // neighbour whose first tile is (6, 0) gets z = (3 - 0) * 64 + 70 % 64 = 198.
    case tEdge::kRight:
        outX = -1;
        outZ = (regionZ - tiles.z) * kCells + z % kCells;
        break;
    case tEdge::kBottom:
        outX = (regionX - tiles.x) * kCells + x % kCells;
        outZ = -1;
        break;
    // The width in cells is the first column past the right edge, so a neighbour one tile wide
    // gives x = 64.
    case tEdge::kLeft:
        outX = tiles.width * kCells;
        outZ = (regionZ - tiles.z) * kCells + z % kCells;
        break;
    case tEdge::kTop:
        outX = (regionX - tiles.x) * kCells + x % kCells;
        outZ = tiles.height * kCells;
        break;
    // Nothing is written for an inside cell; both callers set their outputs to 0 beforehand.
    case tEdge::kInside:
        break;
    }
}
} // namespace

namespace
{
// The city given, or else the current regional city, held for the call.
cIVQMRegionalCity* CityOrCurrent(cIVQMRegionalCity* city, cJXAutoRefCount<cIVQMRegionalCity>& current)
{
    if (city)
        return city;
    // The reference is kept in the caller's variable, which therefore has to outlive every use of
    // the raw pointer returned here.
    current = cVQMNeighborsSimulator::CurrentRegionalCity();
    return current;
}
} // namespace

cIVQMRegion* cVQMNeighborsSimulator::CurrentRegion()
{
    cIVQMApp* app = WL::spVQM;
    return app ? app->GetRegion() : nullptr;
}

cJXAutoRefCount<cIVQMRegionalCity> cVQMNeighborsSimulator::CurrentRegionalCity()
{
    return VQMOpenRegionalCity();
}

cIVQMRegionalCity* cVQMNeighborsSimulator::RegionCityAt(int regionX, int regionZ)
{
    cIVQMRegion* region = CurrentRegion();
    cIVQMRegion::tCityHolder* holder = region ? region->GetCity(regionX, regionZ) : nullptr;
    return holder ? holder->operator->() : nullptr;
}

bool cVQMNeighborsSimulator::IsEstablished(cIVQMRegionalCity* city)
{
    return VQMRegionalCityEstablished(city);
}

bool cVQMNeighborsSimulator::IsTravelType(int kind)
{
    // This is a test by exclusion, so a number outside the known types also counts as travel.
    // Check the type with IsKnownConnection first where it comes from a stream.
    return kind != kNoConnection && kind != kPowerLine && kind != kPipe;
}

bool cVQMNeighborsSimulator::IsElevatedType(int kind)
{
    return kind == kHighway || kind == kLightRail || kind == kMonorail;
}

bool cVQMNeighborsSimulator::IsKnownConnection(int kind, int x, int z)
{
    // -1 is the cell before the left or top edge, and 256 the first cell past the largest city.
    const auto onRing = [](int v) { return v >= -1 && v <= kMaxCityCells; };
    // The city's size is not known here, so the last clause rules out just (0, 0), which is inside
    // a city of any size. A cell such as (64, 10) has to pass because it lies beside a city one
    // tile wide; IsBesideCity makes the exact check.
    return kind >= 0 && kind < kConnectionTypeCount && onRing(x) && onRing(z) &&
           (x < 0 || z < 0 || x > 0 || z > 0);
}

bool cVQMNeighborsSimulator::IsBesideCity(int x, int z, int cellCountX, int cellCountZ)
{
    // In a city of 64 by 64 cells, (64, 10) and (10, -1) pass. The corners (-1, -1) and (64, 64)
    // fail because they are beyond both axes, and (65, 10) fails because it does not touch the
    // edge.
    const bool beyondX = x == -1 || x == cellCountX;
    const bool beyondZ = z == -1 || z == cellCountZ;
    if (beyondX)
        return !beyondZ && z >= 0 && z < cellCountZ;
    return beyondZ && x >= 0 && x < cellCountX;
}

bool cVQMNeighborsSimulator::IsValidConnectionCell(int x, int z, cIVQMRegionalCity* city)
{
    cJXAutoRefCount<cIVQMRegionalCity> current;
    city = CityOrCurrent(city, current);
    if (!city)
        return false;
    const tTiles tiles = TilesOf(city);
    const bool onX = x == -1 || x == tiles.width * kCellsPerTile;
    const bool onZ = z == -1 || z == tiles.height * kCellsPerTile;
    // Exactly one coordinate may be on the border, which rejects corners and inner cells alike.
    // The other coordinate is not compared with the city's length here, as it is in IsBesideCity.
    return onX != onZ;
}

void cVQMNeighborsSimulator::ConvertConnectionCellToNeighboringRegionCell(int x, int z, int& regionX,
                                                                          int& regionZ,
                                                                          cIVQMRegionalCity* city)
{
    cJXAutoRefCount<cIVQMRegionalCity> current;
    city = CityOrCurrent(city, current);
    // The outputs stay untouched without a city, so a caller that cannot rule this out should
    // initialise them.
    if (!city)
        return;
    const tTiles tiles = TilesOf(city);
    RegionTileBeyond(EdgeOf(x, z, tiles.width * kCellsPerTile, tiles.height * kCellsPerTile), x, z, tiles,
                     regionX, regionZ);
}

bool cVQMNeighborsSimulator::ConvertConnectionCellToNeighborCell(int x, int z, int& regionX, int& regionZ,
                                                                 cIVQMRegionalCity*& neighbor, int& neighborX,
                                                                 int& neighborZ)
{
    // Clearing the outputs first keeps a failed call from leaving old values behind. When only the
    // neighbour is missing, regionX and regionZ still hold the tile that was looked up.
    neighbor = nullptr;
    regionX = regionZ = neighborX = neighborZ = 0;
    const cJXAutoRefCount<cIVQMRegionalCity> current = CurrentRegionalCity();
    if (!current || !CurrentRegion())
        return false;
    const tTiles tiles = TilesOf(current);
    const tEdge edge = EdgeOf(x, z, tiles.width * kCellsPerTile, tiles.height * kCellsPerTile);
    RegionTileBeyond(edge, x, z, tiles, regionX, regionZ);
    neighbor = RegionCityAt(regionX, regionZ);
    if (!neighbor)
        return false;
    // The neighbour's own tiles are used because the result is in its frame, and its first tile
    // and size may differ from the current city's.
    CellAcross(edge, x, z, regionX, regionZ, TilesOf(neighbor), neighborX, neighborZ);
    return true;
}

bool cVQMNeighborsSimulator::ConvertNeighborCellToConnectionCell(cIVQMRegionalCity* neighbor, int x, int z,
                                                                 int& cellX, int& cellZ)
{
    cellX = cellZ = 0;
    if (!neighbor || !CurrentRegion())
        return false;
    const tTiles theirs = TilesOf(neighbor);
    const tEdge edge = EdgeOf(x, z, theirs.width * kCellsPerTile, theirs.height * kCellsPerTile);
    int regionX = 0, regionZ = 0;
    RegionTileBeyond(edge, x, z, theirs, regionX, regionZ);
    const cJXAutoRefCount<cIVQMRegionalCity> current = CurrentRegionalCity();
    // A large neighbour can border several cities, so its cell may face one that is not ours.
    // Comparing the city found on the tile with the current one filters those out.
    if (!current || RegionCityAt(regionX, regionZ) != current.operator->())
        return false;
    // This undoes ConvertConnectionCellToNeighborCell. With our city at tile (4, 2), 2 by 2 tiles,
    // and the neighbour at (6, 0), its cell (-1, 198) faces tile (5, 3), which gives x = 2 * 64 =
    // 128 and z = (3 - 2) * 64 + 198 % 64 = 70.
    CellAcross(edge, x, z, regionX, regionZ, TilesOf(current), cellX, cellZ);
    return true;
}
