/*
 * Chooses the toll booth lot, its facing, position and covered cells for the network piece at a
 * given position. PickTollBoothLotAndOrientation snaps the position to a cell, asks TollBoothPiece
 * for a piece of one suitable type, demands two straight edges on opposite sides and takes the
 * layout from TollBoothPlacement. SeekCompatibleNetworks then has the last word, walking outward
 * from the chosen cells and refusing spots close to other networks. The outputs are filled in even
 * on failure, with a default placement until a fitting piece is found.
 */
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/CityView/PlaceLot/cVQMViewInputControlPlaceLot.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

#include <array>
#include <cmath>
#include <deque>
#include <set>
#include <utility>

namespace
{
using tTollBoothType = cIVQMNetworkManager::eNetworkType;

// The toll booth lot of each network type; 0 where none fits.
constexpr std::array<uint32, kNetworkTypeCount> kTollBoothLotConfigForNetworkType = {
    0xEBF9A440, 0, 0x8BF9B356, 0, 0, 0, 0xABF9A45C, 0, 0, 0, 0, 0, 0x2BF9B222};
constexpr tTollBoothType kTollBoothTypes[] = {tTollBoothType::kRoad, tTollBoothType::kHighway,
                                              tTollBoothType::kAvenue, tTollBoothType::kGroundHighway};
// Pieces built from a prebuilt model carry this flag beside their types.
constexpr uint32 kTollBoothForeignFlags = 0x401FFF;
// Side numbers as used below: 0 is -x, 1 is -z, 2 is +x and 3 is +z, so sides 0 and 2 are
// opposite, as are 1 and 3.
constexpr int kTollBoothStepX[4] = {-1, 0, 1, 0};
constexpr int kTollBoothStepZ[4] = {0, -1, 0, 1};
constexpr uint8 kEdgeDiagonal = 0x1;
constexpr uint8 kEdgeSideMarker = 0x4;
constexpr uint8 kEdgeStraight = 2;

// A side owns one byte of the flags, side 0 the lowest: with edges 0x00020002, sides 0 and 2 give
// 2 and the others 0.
uint8 TollBoothEdge(uint32 edges, int side)
{
    return uint8(edges >> (8 * side));
}

// The rectangle and the offset from the picked cell's centre (moved 8 m
// toward +z) of a toll booth lot on a piece straight along x or z.
struct tTollBoothPlacement
{
    int facing;
    VQMRect<int> cells;
    float dx;
    float dz;
};

tTollBoothPlacement TollBoothPlacement(bool wide, bool alongX, uint32 edges, int x, int z)
{
    // The narrow lot covers two cells in the piece's direction. Along x, the dz of -8 cancels the
    // 8 the caller has already added, which leaves z at the cell's centre.
    if (!wide)
        return alongX ? tTollBoothPlacement{1, {x, z, x + 1, z}, 8, -8}
                      : tTollBoothPlacement{2, {x, z, x, z + 1}, 0, 0};
    // A wide lot takes two by two cells. Along x, a marker on side 1 puts the second row at z - 1,
    // otherwise it is z + 1.
    if (alongX)
        return TollBoothEdge(edges, 1) & kEdgeSideMarker
                   ? tTollBoothPlacement{1, {x, z - 1, x + 1, z}, 8, -16}
                   : tTollBoothPlacement{1, {x, z, x + 1, z + 1}, 8, 0};
    return TollBoothEdge(edges, 0) & kEdgeSideMarker ? tTollBoothPlacement{2, {x - 1, z, x, z + 1}, -8, 0}
                                                     : tTollBoothPlacement{2, {x, z, x + 1, z + 1}, 8, -16};
}
} // namespace

cQ3DVector3 cVQMViewInputControlPlaceLot::CellsMidpoint(const VQMRect<int>& cells, float y)
{
    // The rectangle includes both end cells, hence the extra half: x1 = 3 and x2 = 4 give 3.5 +
    // 0.5 = 4 cell widths, the border between the two.
    return {(float(cells.x1 + cells.x2) / 2 + 0.5f) * kCellWidth, y,
            (float(cells.z1 + cells.z2) / 2 + 0.5f) * kCellWidth};
}

bool cVQMViewInputControlPlaceLot::TollBoothPiece(int x, int z, cIVQMNetworkOccupant*& piece,
                                                  cIVQMNetworkManager::eNetworkType& type)
{
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    piece = map ? map->FindNetworkOccupant(x, z, kTollBoothMask, false) : nullptr;
    if (!piece)
        return false;
    // The first matching type decides. The piece is still refused if it carries another surface
    // transport flag beside that type.
    for (tTollBoothType candidate : kTollBoothTypes)
        if (piece->IsOfType(candidate))
        {
            type = candidate;
            return (piece->GetNetworkFlag() & kNetworkMaskSurfaceTransport & ~(1u << candidate)) == 0;
        }
    return false;
}

bool cVQMViewInputControlPlaceLot::PickTollBoothLotAndOrientation(uint32& lotConfigurationID, int& facing,
                                                                  cQ3DVector3& position, VQMRect<int>& cells)
{
    // These defaults stand if one of the piece or edge checks fails; a refusal by the network
    // search at the end leaves the fitted values instead.
    lotConfigurationID = kTollBoothLotConfiguration;
    facing = 2;
    // Rounding down matters below zero: -0.25 cell widths gives cell -1, where a plain cast would
    // give 0.
    const int x = int(std::floor(position.x / kCellWidth));
    const int z = int(std::floor(position.z / kCellWidth));
    position.x = (float(x) + 0.5f) * kCellWidth;
    position.z = (float(z) + 0.5f) * kCellWidth + 8;
    cells = {x, z, x, z + 1};
    cIVQMNetworkOccupant* piece = nullptr;
    tTollBoothType type = tTollBoothType::kRoad;
    if (!TollBoothPiece(x, z, piece, type))
        return false;
    const uint32 edges = piece->GetEdgeTypesFlag(type);
    int straight = 0;
    for (int side = 0; side < 4; ++side)
    {
        if (TollBoothEdge(edges, side) & kEdgeDiagonal)
            return false;
        // The whole byte must equal 2, so an edge with any further bit set does not count as
        // straight.
        straight += TollBoothEdge(edges, side) == kEdgeStraight ? 1 : 0;
    }
    const bool alongX = TollBoothEdge(edges, 0) == kEdgeStraight && TollBoothEdge(edges, 2) == kEdgeStraight;
    const bool alongZ = TollBoothEdge(edges, 1) == kEdgeStraight && TollBoothEdge(edges, 3) == kEdgeStraight;
    // Both tests are needed: four straight edges fail the count, while a corner has two straight
    // edges that are not opposite and fails the second test.
    if (straight != 2 || !(alongX || alongZ))
        return false;
    const tTollBoothPlacement placement =
        TollBoothPlacement(type != tTollBoothType::kRoad, alongX, edges, x, z);
    facing = placement.facing;
    cells = placement.cells;
    position.x += placement.dx;
    position.z += placement.dz;
    lotConfigurationID = kTollBoothLotConfigForNetworkType[type];
    return SeekCompatibleNetworks(cells, 2, int(type));
}

// Breadth-first search along connected pieces, false as soon as one carries a foreign flag. Cells
// without a matching piece seed nothing, so an empty start gives true.
bool cVQMViewInputControlPlaceLot::SeekCompatibleNetworks(const VQMRect<int>& cells, int maxSteps,
                                                          int networkType)
{
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    if (!map)
        return false;
    // The lot's own type is no obstacle: for networkType 6 the mask becomes 0x401FBF.
    const uint32 foreign = kTollBoothForeignFlags & ~(1u << networkType);
    struct tVisit
    {
        int x, z, steps;
    };
    std::deque<tVisit> queue;
    std::set<std::pair<int, int>> seen;
    for (int x = cells.x1; x <= cells.x2; ++x)
        for (int z = cells.z1; z <= cells.z2; ++z)
            if (map->FindNetworkOccupant(x, z, kTollBoothMask, false) && seen.insert({x, z}).second)
                queue.push_back({x, z, 0});
    while (!queue.empty())
    {
        const tVisit visit = queue.front();
        queue.pop_front();
        cIVQMNetworkOccupant* piece = map->FindNetworkOccupant(visit.x, visit.z);
        if (!piece)
            continue;
        if (piece->GetNetworkFlag() & foreign)
            return false;
        // Pieces at the limit have been tested above but are not expanded. On a line along x with
        // maxSteps 2 and start cells 10 and 11, cells 12 and 13 are tested and 14 is not reached.
        if (visit.steps >= maxSteps)
            continue;
        const uint32 active = piece->GetActiveEdges();
        for (int side = 0; side < 4; ++side)
        {
            const int nx = visit.x + kTollBoothStepX[side];
            const int nz = visit.z + kTollBoothStepZ[side];
            // The edge is tested before the insertion, so a neighbour without a connection from
            // here is not marked as seen and can still be reached from another piece.
            if ((active & (1u << side)) && seen.insert({nx, nz}).second)
                queue.push_back({nx, nz, visit.steps + 1});
        }
    }
    return true;
}
