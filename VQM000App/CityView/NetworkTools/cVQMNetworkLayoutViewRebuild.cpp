/*
 * Turns the surface network pieces and the zones of the city into one list of coloured triangles.
 * Data passes through a temporary work grid with four quadrant slots per cell: first the pieces
 * mark the quadrants their edges fill, then wide networks spill toward -x and -z, and last the
 * cells become vertices in mVertices. The order matters, because spilling needs the pieces in
 * place and the mesh needs the final slots. A slot remembers the cell its piece stands in, so a
 * spilled quadrant can still find that piece and ask its altitude. Cells with no slot filled fall
 * back to their zone colour.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/CityView/NetworkTools/cVQMNetworkLayoutView.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMNetworkPieces.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/Pieces/cVQMNetworkORFilter.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <array>
#include <vector>

class cVQMNetworkLayoutView::cWorkGrid
{
public:
    // 256 * 256 * 4 slots of four bytes make 1 MiB, so they live on the heap; they start as 0,
    // which means empty.
    cWorkGrid() : mSlots(size_t(kGridSide) * kGridSide * kQuadrants, 0) {}

    // Cell does no range check, so code that may step outside the grid asks here first.
    static bool Holds(int x, int z) { return x >= 0 && z >= 0 && x < kGridSide && z < kGridSide; }
    uint32* Cell(int x, int z) { return &mSlots[Index(x, z)]; }
    const uint32* Cell(int x, int z) const { return &mSlots[Index(x, z)]; }

private:
    // Cells with the same x lie together: cell (2, 3) starts at slot (2 * 256 + 3) * 4 = 2060.
    static size_t Index(int x, int z) { return (size_t(x) * kGridSide + size_t(z)) * kQuadrants; }

    std::vector<uint32> mSlots;
};

namespace
{
constexpr uint32 kLayoutAllQuadrants = 0xF;
constexpr uint32 kLayoutMapValueMask = 0xFF;
// Avenue, ground highway and highway (map values 5, 8 and 9) spill over.
constexpr uint32 kLayoutWideMapValues = 0x320;
constexpr uint32 kLayoutSeaportBuildingGroup = 0x1509;
constexpr uint32 kLayoutGroup1006 = 0x1006;
constexpr uint32 kLayoutGroup1300 = 0x1300;
constexpr float kLayoutCellSize = 16.0f;

// Copies quadrant fromSlot of the cell (0) or its neighbour (1) into
// quadrant toSlot of the cell or its neighbour.
struct tLayoutSpreadRule
{
    // The order of rules in a table matters: a rule that overwrites a slot of the cell itself
    // comes after the rules that read that slot, so a slot is passed on before it changes.
    uint8 mFromNeighbour, mFromSlot, mToNeighbour, mToSlot;
};
using tLayoutSpreadRules = std::array<tLayoutSpreadRule, 14>;
// The neighbour toward -x.
constexpr tLayoutSpreadRules kLayoutSpreadTowardMinusX = {{{0, 0, 1, 0},
                                                           {0, 0, 1, 1},
                                                           {0, 0, 1, 2},
                                                           {0, 0, 1, 3},
                                                           {0, 1, 0, 0},
                                                           {0, 1, 1, 1},
                                                           {0, 1, 1, 2},
                                                           {0, 3, 0, 0},
                                                           {0, 3, 1, 2},
                                                           {0, 3, 1, 3},
                                                           {0, 2, 0, 1},
                                                           {0, 2, 0, 3},
                                                           {0, 2, 0, 0},
                                                           {0, 2, 1, 2}}};
// The neighbour toward -z.
constexpr tLayoutSpreadRules kLayoutSpreadTowardMinusZ = {{{0, 1, 1, 0},
                                                           {0, 1, 1, 1},
                                                           {0, 1, 1, 2},
                                                           {0, 1, 1, 3},
                                                           {0, 0, 0, 1},
                                                           {0, 0, 1, 0},
                                                           {0, 0, 1, 3},
                                                           {0, 2, 0, 1},
                                                           {0, 2, 1, 2},
                                                           {0, 2, 1, 3},
                                                           {0, 3, 0, 0},
                                                           {0, 3, 0, 1},
                                                           {0, 3, 0, 2},
                                                           {0, 3, 1, 3}}};

uint8 LayoutEdgeByte(uint32 edgeWord, int edge)
{
    // Edge k is byte k of the word. Edges 0 and 2 face -x and +x, edges 1 and 3 face -z and +z.
    return uint8(edgeWord >> (8 * edge));
}

int LayoutConnectedEdgeCount(uint32 edgeWord)
{
    int count = 0;
    for (int edge = 0; edge < 4; ++edge)
        if (LayoutEdgeByte(edgeWord, edge) & 0x07)
            ++count;
    return count;
}

// Bit k for each quadrant of the cell that a network of this edge word fills.
uint32 LayoutQuadrantsOf(uint32 edgeWord, bool intersectionPart)
{
    // With no edge in use a piece fills its whole cell, but a part of an intersection adds
    // nothing.
    if (edgeWord == 0)
        return intersectionPart ? 0 : kLayoutAllQuadrants;
    if (edgeWord & 0x04040404)
        return kLayoutAllQuadrants;
    // Per edge byte, bit 1 alone of the two low bits: a straight connection.
    const uint32 straight = edgeWord & ~(edgeWord << 1);
    // Bytes 1 and 3 lie on the z axis, bytes 0 and 2 on the x axis, so a full match with the mask
    // means a straight run through the cell.
    const bool throughAlongZ = (straight & 0x02000200) == 0x02000200;
    const bool throughAlongX = (straight & 0x00020002) == 0x00020002;
    // A dead end has a straight connection on its own axis and nothing on the other: 0x00000200
    // fills all four quadrants.
    const bool deadEndAlongZ = (edgeWord & 0x00FF00FF) == 0 && (straight & 0x02000200) != 0;
    const bool deadEndAlongX = (edgeWord & 0xFF00FF00) == 0 && (straight & 0x00020002) != 0;
    if (throughAlongZ || throughAlongX || deadEndAlongZ || deadEndAlongX)
        return kLayoutAllQuadrants;
    // Otherwise each edge in use fills just its own quadrant: 0x00000202, edges 0 and 1, gives
    // 0x3, the triangles on the -x and -z sides.
    uint32 quadrants = 0;
    for (int edge = 0; edge < 4; ++edge)
        if (LayoutEdgeByte(edgeWord, edge))
            quadrants |= 1u << edge;
    return quadrants;
}

bool LayoutSpreads(uint32 from, uint32 to)
{
    // The higher map value wins and equal values change nothing, so a highway (9) covers an avenue
    // (5) but not the reverse. The test against 32 keeps the shift within the width of the mask.
    const uint32 value = from & kLayoutMapValueMask;
    return value > (to & kLayoutMapValueMask) && value < 32 && (kLayoutWideMapValues >> value & 1);
}

template <class tGrid>
void LayoutSpreadPass(tGrid& grid, int cellsX, int cellsZ, int dx, int dz, const tLayoutSpreadRules& rules)
{
    // Slots change in place. The neighbour lies on the lower side and has been visited already, so
    // what it receives is not carried on in the same pass, and a network spills one cell at most
    // per pass.
    for (int x = 0; x < cellsX; ++x)
        for (int z = 0; z < cellsZ; ++z)
        {
            // At the low border of the grid the neighbour is null and the rules that target it are
            // skipped.
            uint32* cells[2] = {grid.Cell(x, z),
                                tGrid::Holds(x + dx, z + dz) ? grid.Cell(x + dx, z + dz) : nullptr};
            for (const tLayoutSpreadRule& rule : rules)
            {
                const uint32* from = cells[rule.mFromNeighbour];
                uint32* to = cells[rule.mToNeighbour];
                if (from && to && LayoutSpreads(from[rule.mFromSlot], to[rule.mToSlot]))
                    to[rule.mToSlot] = from[rule.mFromSlot];
            }
        }
}

cIVQMOccupant* LayoutLotBuilding(int x, int z)
{
    // No manager, no lot and no building all come out as null.
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMLot* lot = lots ? lots->GetLot(x, z, false) : nullptr;
    cIVQMBuildingOccupant* building = lot ? lot->GetBuilding() : nullptr;
    return building ? building->AsOccupant() : nullptr;
}

int LayoutPloppedLotColor(int x, int z)
{
    // Group 0x1006 is tested first and decides for a building in both groups. A lot without a
    // building takes the plain zone colour.
    const cIVQMOccupant* building = LayoutLotBuilding(x, z);
    if (building && building->IsOccupantGroup(kLayoutGroup1006))
        return cVQMNetworkLayoutView::kGroup1006LotColor;
    if (building && building->IsOccupantGroup(kLayoutGroup1300))
        return cVQMNetworkLayoutView::kGroup1300LotColor;
    return cVQMNetworkLayoutView::kZonedColor;
}

} // namespace

// Each call starts from an empty grid and replaces the previous mesh. With no city the cell counts
// are 0 and the mesh ends up empty.
void cVQMNetworkLayoutView::RebuildMap()
{
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    const cIVQMCity* city = WL::spCity;
    // The same filter serves the piece lookup in AppendPieceCell, so the mesh looks for pieces by
    // the mask that chose them here.
    const cJXAutoRefCount<cIVQMOccupantFilter> filter(new cVQMNetworkORFilter(kNetworkMaskSurfaceTransport));
    // Clamped to the grid, since the later loops index it by these counts without asking Holds for
    // the cell itself.
    const int cellsX = city ? std::min(int(city->CellCountX()), kGridSide) : 0;
    const int cellsZ = city ? std::min(int(city->CellCountZ()), kGridSide) : 0;
    cWorkGrid grid;

    ilist<cIVQMOccupant*> pieces;
    if (occupants)
        occupants->GetOccupantsByStandardCityCells(pieces, nullptr, nullptr, cIVQMOccupant::kTypeNetwork,
                                                   0xFFFFFFFF);
    // Where several pieces fill the same quadrant, the one later in the list stays.
    for (cIVQMOccupant* occupant : pieces)
    {
        const cJXAutoRefCount<cIVQMNetworkOccupant> piece = VQMAsNetworkPiece(occupant);
        if (piece && piece->HasAnyNetworkFlag(kNetworkMaskSurfaceTransport))
            FillPieceQuadrants(grid, *piece);
    }
    SpreadWideNetworks(grid, cellsX, cellsZ);
    BuildMesh(grid, cellsX, cellsZ, filter);
    if (occupants)
        occupants->ReleaseOccupantList(pieces);
}

void cVQMNetworkLayoutView::FillPieceQuadrants(cWorkGrid& grid, cIVQMNetworkOccupant& piece)
{
    uint32 x = 0, z = 0;
    piece.GetOccupiedCell(x, z);
    // Also turns away values that become negative as int. It limits x to 255, so x fits its eight
    // bits in the slot.
    if (!cWorkGrid::Holds(int(x), int(z)))
        return;
    const uint32 road = kFlagForNetworkType[cIVQMNetworkManager::kRoad];
    const uint32 street = kFlagForNetworkType[cIVQMNetworkManager::kStreet];
    // The test below wants road and street and no other masked network. Once types is cut to
    // street, the loop skips the road.
    uint32 types = piece.GetNetworkFlag() & kNetworkMaskSurfaceTransport;
    // A street that merely touches a road end is drawn as street.
    if (types == (road | street) &&
        LayoutConnectedEdgeCount(piece.GetEdgeTypesFlag(cIVQMNetworkManager::kRoad)) <= 1 &&
        LayoutConnectedEdgeCount(piece.GetEdgeTypesFlag(cIVQMNetworkManager::kStreet)) <= 1)
        types = street;
    const bool intersectionPart = piece.HasAnyNetworkFlag(kNetworkFlagIntersectionPart);
    uint32* slots = grid.Cell(int(x), int(z));
    // Indices rise, so where two networks of one piece claim a quadrant the later one stays: rail
    // (1) covers street (0).
    for (uint32 index = 0; index < kMapIndexToNetworkType.size(); ++index)
    {
        const eNetworkType type = kMapIndexToNetworkType[index];
        if (!(types & kFlagForNetworkType[type]))
            continue;
        // The index is stored plus one to keep 0 for empty. An avenue (index 4) in cell (10, 20)
        // gives 5 | 10 << 8 | 20 << 16 = 0x00140A05.
        const uint32 value = (index + 1) | x << 8 | z << 16;
        const uint32 quadrants = LayoutQuadrantsOf(piece.GetEdgeTypesFlag(type), intersectionPart);
        for (int quadrant = 0; quadrant < kQuadrants; ++quadrant)
            if (quadrants >> quadrant & 1)
                slots[quadrant] = value;
    }
}

void cVQMNetworkLayoutView::SpreadWideNetworks(cWorkGrid& grid, int cellsX, int cellsZ)
{
    // The second pass also reads what the first one spilled, so a highway in cell (10, 20) can
    // reach (9, 20), (10, 19) and, by way of (9, 20), the diagonal cell (9, 19).
    LayoutSpreadPass(grid, cellsX, cellsZ, -1, 0, kLayoutSpreadTowardMinusX);
    LayoutSpreadPass(grid, cellsX, cellsZ, 0, -1, kLayoutSpreadTowardMinusZ);
}

void cVQMNetworkLayoutView::BuildMesh(const cWorkGrid& grid, int cellsX, int cellsZ,
                                      cIVQMOccupantFilter* filter)
{
    mVertices.clear();
    cITRNTerrain* terrain = WL::spTerrain;
    for (int x = 0; x < cellsX; ++x)
        for (int z = 0; z < cellsZ; ++z)
        {
            const uint32* slots = grid.Cell(x, z);
            // One filled slot makes this a network cell: its zone colour is left out even where
            // other quadrants stay empty.
            if (std::any_of(slots, slots + kQuadrants, [](uint32 slot) { return slot != 0; }))
                AppendPieceCell(slots, CellCorners(terrain, x, z), filter);
            else
                AppendZoneCell(x, z, terrain);
        }
}

void cVQMNetworkLayoutView::AppendPieceCell(const uint32* slots, const cCellCorners& corners,
                                            cIVQMOccupantFilter* filter)
{
    // Quadrants of one source cell share its piece.
    uint32 source = 0;
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    for (int quadrant = 0; quadrant < kQuadrants; ++quadrant)
    {
        const uint32 slot = slots[quadrant];
        uint8 rgba[4];
        // The map value minus one is the map index again. A quadrant whose colour draws nothing is
        // skipped before its piece is looked up.
        if (!slot || !ColorOf(int(slot & kLayoutMapValueMask) - 1, rgba))
            continue;
        // The null test is needed beside the comparison: a source of 0 is also the real cell (0,
        // 0), which would otherwise not be looked up.
        if (!piece || (slot & ~kLayoutMapValueMask) != source)
        {
            source = slot & ~kLayoutMapValueMask;
            // Undoes the packing of FillPieceQuadrants: 0x00140A00 gives x = 10 and z = 20.
            piece = VQMFirstNetworkPieceInCell(int(source >> 8 & 0xFF), int(source >> 16), filter);
        }
        if (!piece)
            continue;
        // The quadrant's triangle runs from the corner before its edge, over
        // the centre, to the corner after it.
        for (const sVF_V3F_C4UB* point :
             {&corners.mCorner[(quadrant + 3) % 4], &corners.mCentre, &corners.mCorner[quadrant]})
        {
            // A copy, as each corner serves two quadrants and the centre all four.
            sVF_V3F_C4UB vertex = *point;
            // The higher of surface and network wins, which lifts the triangle onto raised pieces
            // and keeps it from sinking below the ground or water.
            vertex.y = std::max(vertex.y, piece->GetAltitude(vertex.x, vertex.z));
            std::copy_n(rgba, 4, vertex.color);
            mVertices.push_back(vertex);
        }
    }
}

void cVQMNetworkLayoutView::AppendZoneCell(int x, int z, cITRNTerrain* terrain)
{
    const int index = ZoneColorIndex(x, z);
    uint8 rgba[4];
    // The index is tested first, so ColorOf does not see -1, and corners are worked out just for
    // cells that draw.
    if (index < 0 || !ColorOf(index, rgba))
        return;
    const cCellCorners corners = CellCorners(terrain, x, z);
    // The triangles 0-2-1 and 0-3-2 turn the same way round as the quadrant triangles, so both
    // kinds face the same side.
    for (int corner : {0, 2, 1, 0, 3, 2})
    {
        sVF_V3F_C4UB vertex = corners.mCorner[corner];
        std::copy_n(rgba, 4, vertex.color);
        mVertices.push_back(vertex);
    }
}

cVQMNetworkLayoutView::cCellCorners cVQMNetworkLayoutView::CellCorners(cITRNTerrain* terrain, int x, int z)
{
    // Corners 0 to 3 at (0, 0), (1, 0), (1, 1), (0, 1) of the cell.
    static constexpr int kCornerDX[4] = {0, 1, 1, 0};
    static constexpr int kCornerDZ[4] = {0, 0, 1, 1};
    cCellCorners corners{};
    for (int corner = 0; corner < 4; ++corner)
    {
        // Far corners are the next vertices along: cell (3, 5) has corner 2 at vertex (4, 6),
        // which is world position (64, 96).
        const int vertexX = x + kCornerDX[corner], vertexZ = z + kCornerDZ[corner];
        float height = 0.0f;
        if (terrain)
        {
            height = terrain->GetAltitudeAtVertex(vertexX, vertexZ);
            // A negative depth counts as 0, so dry ground keeps its own height.
            height += std::max(terrain->GetWaterDepthAtVertex(vertexX, vertexZ), 0.0f);
        }
        corners.mCorner[corner] = {
            kLayoutCellSize * float(vertexX), height, kLayoutCellSize * float(vertexZ), {}};
    }
    // The terrain cell folds along one diagonal and the centre lies on that fold: between corners
    // 0 and 2, or 1 and 3 when flipped. Corner heights 10, 20, 12, 30 give 11 unflipped and 25
    // flipped.
    const bool flipped = terrain && terrain->IsTriangulationFlipped(uint32(x), uint32(z));
    const int first = flipped ? 1 : 0;
    corners.mCentre = {kLayoutCellSize * (float(x) + 0.5f),
                       0.5f * (corners.mCorner[first].y + corners.mCorner[first + 2].y),
                       kLayoutCellSize * (float(z) + 0.5f),
                       {}};
    return corners;
}

int cVQMNetworkLayoutView::ZoneColorIndex(int x, int z)
{
    cIVQMZoneManager* zones = WL::spZoneManager;
    // Without a zone grid the cell counts as unzoned and draws nothing.
    const cIVQMSimGrid<signed char>* grid = zones ? zones->GetZoneGrid() : nullptr;
    switch (grid ? int(grid->GetCellValue(x, z)) : int(cIVQMZoneManager::kUnzoned))
    {
    case cIVQMZoneManager::kUnzoned:
        return -1;
    case cIVQMZoneManager::kAirport:
        return kAirportColor;
    case cIVQMZoneManager::kSeaport:
    {
        // A seaport lot drawn only while its building belongs to the port.
        const cIVQMOccupant* building = LayoutLotBuilding(x, z);
        // A seaport cell with no building keeps the seaport colour; just a building outside the
        // group turns it off.
        return building && !building->IsOccupantGroup(kLayoutSeaportBuildingGroup) ? -1 : kSeaportColor;
    }
    case cIVQMZoneManager::kPloppedBuilding:
        return LayoutPloppedLotColor(x, z);
    default:
        // Every other zone, values outside the zone types included.
        return kZonedColor;
    }
}
