/*
 * Answers where things are on the map: which piece lies in a cell, at a point, within a height
 * range or across an edge, what paths it offers and how high the road is. Each cell heads a linked
 * list of tile records, and the lookups reach it through GetTileInfoAtCell, which gives null
 * outside the map. Pieces that are not usable sit in a separate table, searched only on request.
 * GetRoadAltitude combines these lookups with the terrain.
 */
#include "VQM000App/TrafficNetwork/cVQMTrafficNetworkMap.h"

#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/Pieces/cIVQMNetworkTunnelOccupant.h"

#include <algorithm>
#include <cmath>

namespace
{
// The neighbour cell across edges 0 to 3, (x, z).
constexpr int kNetworkMapEdgeDeltas[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
// Passed in place of an entry or exit edge when the path may use whichever it likes.
constexpr uint8 kNetworkMapAnyEdge = 255;

void OccupiedCell(cIVQMNetworkOccupant* piece, int& x, int& z)
{
    uint32 cellX = 0;
    uint32 cellZ = 0;
    piece->GetOccupiedCell(cellX, cellZ);
    x = int(cellX);
    z = int(cellZ);
}

// Whether cell (x, z) lies beyond (fromX, fromZ) on the side the edge faces.
bool LiesAcrossEdge(int edge, int fromX, int fromZ, int x, int z)
{
    // Edges 0 and 2 face lower and higher x, edges 1 and 3 lower and higher z, matching the delta
    // table above. A cell in the same column or row does not count as lying across.
    switch (edge)
    {
    case 0:
        return x < fromX;
    case 1:
        return z < fromZ;
    case 2:
        return x > fromX;
    default:
        return z > fromZ;
    }
}

// The cell of a point, floored, as (x, z); false for a point that is no
// number. Far points are held just outside the largest city while still
// floats.
bool PointCell(const float* position, int& x, int& z)
{
    if (!position || std::isnan(position[0]) || std::isnan(position[2]))
        return false;
    const auto cellOf = [](float metres)
    {
        // Flooring puts a point just below zero in cell -1, outside the map. The clamp must come
        // before the conversion, since turning a float too large for int into one is undefined; an
        // infinite coordinate is caught here too.
        const float cell = std::floor(metres / cVQMTrafficNetworkMap::kCellSize);
        return int(std::clamp(cell, -1.0f, float(cVQMTrafficNetworkMap::kLargestCitySide)));
    };
    x = cellOf(position[0]);
    z = cellOf(position[2]);
    return true;
}

float PieceHeight(cIVQMNetworkOccupant* piece)
{
    // Stays at height 0 for a piece that offers no occupant interface.
    float position[3] = {};
    if (cIVQMOccupant* occupant = piece->AsOccupant())
        occupant->GetPosition(position);
    return position[1];
}
} // namespace

tVQMTrafficTileInfo* cVQMTrafficNetworkMap::GetTileInfoAtCell(int x, int z)
{
    return IsCellInside(x, z) ? CellHead(x, z) : nullptr;
}

tVQMTrafficTileInfo* cVQMTrafficNetworkMap::SafeGetTileInfoAtCell(int x, int z)
{
    return GetTileInfoAtCell(x, z);
}

cIVQMNetworkOccupant* cVQMTrafficNetworkMap::FindNetworkOccupant(int x, int z)
{
    tVQMTrafficTileInfo* tile = GetTileInfoAtCell(x, z);
    // The head of the list stands for the cell; further pieces in the same cell are reached only
    // by the mask and height searches.
    return tile ? tile->piece : nullptr;
}

cIVQMNetworkOccupant* cVQMTrafficNetworkMap::FindNetworkOccupant(int x, int z, float lowY, float highY)
{
    tVQMTrafficTileInfo* tile = FindNetworkTile(x, z, lowY, highY);
    return tile ? tile->piece : nullptr;
}

cIVQMNetworkOccupant* cVQMTrafficNetworkMap::FindNetworkOccupant(const float* position)
{
    int x = 0;
    int z = 0;
    return PointCell(position, x, z) ? FindNetworkOccupant(x, z) : nullptr;
}

cIVQMNetworkOccupant* cVQMTrafficNetworkMap::FindNetworkOccupant(int x, int z, uint32 networkMask,
                                                                 bool searchAll)
{
    for (tVQMTrafficTileInfo* tile = GetTileInfoAtCell(x, z); tile; tile = tile->next)
        if (tile->piece->HasAnyNetworkFlag(networkMask))
            return tile->piece;
    // Negative cells are turned away because the key below would fold them onto other values: z =
    // -1 would become 65535.
    if (!searchAll || x < 0 || z < 0)
        return nullptr;
    // Unusable pieces are kept under their first cell only.
    auto found = mUnusablePieces.find(uint32(x) << 16 | (uint32(z) & 0xFFFF));
    if (found == mUnusablePieces.end())
        return nullptr;
    for (cIVQMNetworkOccupant* piece : found->second)
        if (piece->HasAnyNetworkFlag(networkMask))
            return piece;
    return nullptr;
}

cIVQMNetworkOccupant* cVQMTrafficNetworkMap::FindNetworkOccupant(const float* position, uint32 networkMask,
                                                                 bool searchAll)
{
    int x = 0;
    int z = 0;
    return PointCell(position, x, z) ? FindNetworkOccupant(x, z, networkMask, searchAll) : nullptr;
}

tVQMTrafficTileInfo* cVQMTrafficNetworkMap::FindNetworkTile(int x, int z, float lowY, float highY)
{
    for (tVQMTrafficTileInfo* tile = GetTileInfoAtCell(x, z); tile; tile = tile->next)
    {
        const float y = PieceHeight(tile->piece);
        // Both limits are included, and of several pieces in the range the first in the list is
        // taken.
        if (y >= lowY && y <= highY)
            return tile;
    }
    return nullptr;
}

// Looks at the head of the list alone, unlike the masked search: a matching piece further down the
// same cell is not found.
cIVQMNetworkOccupant* cVQMTrafficNetworkMap::FirstPieceOfMask(int x, int z, uint32 networkMask)
{
    cIVQMNetworkOccupant* piece = FindNetworkOccupant(x, z);
    return piece && piece->HasAnyNetworkFlag(networkMask) ? piece : nullptr;
}

tVQMTrafficTileInfo* cVQMTrafficNetworkMap::GetTileInfoByNetwork(cIVQMNetworkOccupant* piece)
{
    if (!piece)
        return nullptr;
    int x = 0;
    int z = 0;
    OccupiedCell(piece, x, z);
    // The cell comes from the piece itself, and the list is then searched for that very piece. The
    // answer is null for a piece the map does not hold, which is what sends the statistics getters
    // to their scratch values.
    return FindTileOfPiece(GetTileInfoAtCell(x, z), piece);
}

// A tunnel portal's neighbour across an empty edge that faces its other
// portal is the other portal's cell.
tVQMTrafficTileInfo* cVQMTrafficNetworkMap::NeighborTileList(cIVQMNetworkOccupant* piece, int edge)
{
    int x = 0;
    int z = 0;
    OccupiedCell(piece, x, z);
    // The edge indexes the delta table unchecked, so callers must pass 0 to 3. A non-empty
    // neighbour cell wins over the tunnel link.
    if (tVQMTrafficTileInfo* tiles =
            GetTileInfoAtCell(x + kNetworkMapEdgeDeltas[edge][0], z + kNetworkMapEdgeDeltas[edge][1]))
        return tiles;
    cJXAutoRefCount<cIVQMNetworkTunnelOccupant> tunnel;
    if (!piece->QueryInterface(cIVQMNetworkTunnelOccupant::kIID, tunnel.AsPPVoidParam()) || !tunnel)
        return nullptr;
    cIVQMNetworkOccupant* otherEnd = tunnel->GetOtherEndOccupant();
    if (!otherEnd)
        return nullptr;
    int otherX = 0;
    int otherZ = 0;
    OccupiedCell(otherEnd, otherX, otherZ);
    // For a portal at (5, 2) whose other end is at (9, 2), only edge 2 leads there; the other
    // three edges give null.
    return LiesAcrossEdge(edge, x, z, otherX, otherZ) ? GetTileInfoAtCell(otherX, otherZ) : nullptr;
}

tVQMTrafficTileInfo* cVQMTrafficNetworkMap::GetTileInfoAtNeighborEdge(cIVQMNetworkOccupant* piece, int edge,
                                                                      bool checkConnection, uint32 pathType)
{
    if (!piece || edge < 0 || edge > 3)
        return nullptr;
    tVQMTrafficTileInfo* tiles = NeighborTileList(piece, edge);
    // With nothing to check, the whole neighbour list is returned as it is, unusable pieces
    // included.
    if (!checkConnection && pathType == 0)
        return tiles;
    // The neighbour's edge that touches this one is the opposite: leaving by edge 3 means entering
    // by (3 + 2) & 3 = 1.
    const uint8 facingEdge = uint8((edge + 2) & 3);
    // Asked once, ahead of the loop, as it depends on the piece alone. If no path leaves by this
    // edge, no neighbour can qualify and the result is null.
    const bool leaves =
        checkConnection && piece->PathConnectionExists(0, kNetworkMapAnyEdge, uint8(edge)) != 0;
    for (tVQMTrafficTileInfo* tile = tiles; tile; tile = tile->next)
    {
        if (!tile->piece->IsUsable())
            continue;
        // Without the connection check, a path of the wanted type anywhere on the neighbour is
        // enough, whichever edges it joins.
        if (!checkConnection &&
            tile->piece->PathConnectionExists(int(pathType), kNetworkMapAnyEdge, kNetworkMapAnyEdge) != 0)
            return tile;
        if (checkConnection && leaves &&
            tile->piece->PathConnectionExists(int(pathType), facingEdge, kNetworkMapAnyEdge) != 0)
            return tile;
    }
    return nullptr;
}

bool cVQMTrafficNetworkMap::ConnectionExists(int x, int z, uint8 entryEdge, uint8 exitEdge, uint32 pathType)
{
    // One piece must offer the connection by itself; paths of different pieces in the cell are not
    // joined.
    for (tVQMTrafficTileInfo* tile = GetTileInfoAtCell(x, z); tile; tile = tile->next)
        if (ConnectionExists(tile->piece, entryEdge, exitEdge, pathType))
            return true;
    return false;
}

bool cVQMTrafficNetworkMap::ConnectionExists(cIVQMNetworkOccupant* piece, uint8 entryEdge, uint8 exitEdge,
                                             uint32 pathType)
{
    return piece && piece->PathConnectionExists(int(pathType), entryEdge, exitEdge) != 0;
}

bool cVQMTrafficNetworkMap::IsIntersection(cIVQMNetworkOccupant* piece)
{
    cIVQMPathInfo* paths = piece ? piece->GetPathInfo() : nullptr;
    return paths && paths->IsIntersection(0);
}

float cVQMTrafficNetworkMap::TerrainAltitude(float x, float z) const
{
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    // Without a terrain map the ground counts as height 0.
    return terrain ? terrain->GetAltitude(x, z) : 0.0f;
}

// Raised networks stand on pylons above their cell's ground: their height is
// that of the nearest path.
float cVQMTrafficNetworkMap::SnappedPathAltitude(cIVQMNetworkOccupant* piece, float x, float z)
{
    cIVQMPathInfo* paths = piece->GetPathInfo();
    // The search starts at the piece's own height instead of the ground's. SnapPointToAnyPath
    // works on this point, so its y is read only after a non-negative result.
    cQ3DVector3 point{x, PieceHeight(piece), z};
    uint32 key = 0;
    if (paths && paths->SnapPointToAnyPath(point, 0, key) >= 0)
        return point.y;
    return TerrainAltitude(x, z);
}

float cVQMTrafficNetworkMap::GetRoadAltitude(float x, float z)
{
    cIVQMCity* city = WL::City();
    // The bounds test comes ahead of the cell conversion, so only coordinates within the city are
    // floored and cast.
    if (!city || !city->LocationIsInBounds(x, z))
        return 0.0f;
    // The search includes unusable pieces, so a road that carries no traffic can still set the
    // height.
    cIVQMNetworkOccupant* piece = FindNetworkOccupant(int(std::floor(x / kCellSize)),
                                                      int(std::floor(z / kCellSize)), kSurfaceNetworks, true);
    if (!piece)
        return TerrainAltitude(x, z);
    // A raised piece must be sorted out first, since only the other pieces are asked for their own
    // surface altitude.
    if (piece->HasAnyNetworkFlag(kRaisedNetworks))
        return SnappedPathAltitude(piece, x, z);
    return piece->GetAltitude(x, z);
}
