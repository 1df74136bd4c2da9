#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Lots/cVQMNetworkLotManager.h"
#include "VQMNetworks/Pieces/VQMCityCells.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <array>
#include <set>

// Road pieces take the under-texture and the texture variation of the zone
// and the wealth around their cell; an avenue stretch is styled as one.

namespace
{
constexpr int kStylingZoneTypes = kNetworkDressingZoneTypes;
constexpr int kStylingWealthLevels = 4;

// Lower wins when an unzoned road cell takes its zone from its neighbours.
constexpr std::array<uint32, kStylingZoneTypes> kZonePriorityTable = {18, 4, 7,  6,  5,  4,  3,  8,
                                                                      2,  1, 16, 16, 16, 16, 17, 16};

// The four edge neighbours in edge order, then the four diagonals.
constexpr std::array<int, 8> kStylingNeighborDX = {-1, 0, 1, 0, -1, -1, 1, 1};
constexpr std::array<int, 8> kStylingNeighborDZ = {0, -1, 0, 1, -1, 1, -1, 1};
constexpr int kFirstDiagonalNeighbor = 4;
constexpr int kNeighborCount = 8;

// Raised, underground, connection-node and supported pieces keep their look.
constexpr uint32 kUnstyledPieceFlags =
    kNetworkMaskRaised | kNetworkFlagTunnel | kNetworkFlagConnectionNode | kNetworkFlagSupportStructure;
constexpr uint32 kAvenueFlag = kFlagForNetworkType[cIVQMNetworkManager::kAvenue];
constexpr uint32 kRailFlag = kFlagForNetworkType[cIVQMNetworkManager::kRail];
constexpr uint32 kRoadHighwayStreetFlags = kFlagForNetworkType[cIVQMNetworkManager::kRoad] |
                                           kFlagForNetworkType[cIVQMNetworkManager::kHighway] |
                                           kFlagForNetworkType[cIVQMNetworkManager::kStreet];
constexpr uint32 kZonedRailUnderTexture = 0x08400000;
constexpr uint32 kDrawWholeQuadFlags = kNetworkFlagDrawFirstTriangle | kNetworkFlagDrawSecondTriangle;
// The low three bits of an edge byte: the edge carries the network.
constexpr uint32 kEdgeByteMajorTypeBits = 0x7;

// Values outside the tables count as unzoned and as no wealth.
uint32 StylingZone(int64 zone)
{
    return zone >= 0 && zone < kStylingZoneTypes ? uint32(zone) : 0;
}
uint32 StylingWealth(int64 wealth)
{
    return wealth >= 0 && wealth < kStylingWealthLevels ? uint32(wealth) : 0;
}

uint32 StylingUnderTexture(uint32 zone, uint32 wealth)
{
    return kNetworkUnderTextureId[StylingZone(zone)][StylingWealth(wealth)];
}
uint8 StylingVariation(uint32 zone, uint32 wealth)
{
    const uint32 level = StylingWealth(wealth);
    return kNetworkVariationTable[StylingZone(zone)][level > 0 ? level - 1 : 0];
}

bool IsRailAlone(cIVQMNetworkOccupant* piece)
{
    const uint32 flags = piece->GetNetworkFlag();
    return (flags & kRailFlag) && !(flags & kRoadHighwayStreetFlags);
}

// The neighbours first..last - 1 in turn: the zone of strictly lower
// priority than the best so far replaces it.
uint32 PreferredNeighborZone(const cIVQMSimGrid<signed char>& grid, int x, int z, int first, int last,
                             uint32 best)
{
    for (int i = first; i < last; ++i)
    {
        const int nx = x + kStylingNeighborDX[i], nz = z + kStylingNeighborDZ[i];
        if (!VQMCellIsInCity(nx, nz))
            continue;
        const uint32 zone = StylingZone(grid.GetCellValue(nx, nz));
        if (kZonePriorityTable[zone] < kZonePriorityTable[best])
            best = zone;
    }
    return best;
}

// The lot's own wealth, or while it is lived in that of its building type.
uint32 LotWealthForStyling(const cIVQMLot& lot)
{
    int64 wealth = lot.GetOccupantWealth();
    if (wealth == 0 && lot.IsInLivableState())
    {
        const uint32 type = lot.GetBuildingType(false);
        cIVQMBuildingDevelopmentSimulator* simulator = WL::spBuildingDevelopmentSim;
        const cIVQMBuildingOccupant::BuildingProfile* profile =
            type && simulator ? simulator->GetBuildingProfilePtr(type) : nullptr;
        wealth = profile ? profile->mWealth : 0;
    }
    return StylingWealth(wealth);
}

using tWealthCounts = std::array<uint32, kStylingWealthLevels>;

// Counts the wealth of the lots on neighbours first..last - 1; whether any
// of them has a lot.
bool CountNeighborWealth(cIVQMLotManager& lots, int x, int z, int first, int last, tWealthCounts& counts)
{
    bool anyLot = false;
    for (int i = first; i < last; ++i)
    {
        const int nx = x + kStylingNeighborDX[i], nz = z + kStylingNeighborDZ[i];
        if (!VQMCellIsInCity(nx, nz))
            continue;
        const cIVQMLot* lot = lots.GetLot(nx, nz, false);
        if (!lot)
            continue;
        anyLot = true;
        ++counts[LotWealthForStyling(*lot)];
    }
    return anyLot;
}

// The most counted of the values above 0, the lowest on a tie; 0 when none
// of them was counted.
template <size_t N> uint32 MostCountedAboveZero(const std::array<uint32, N>& counts)
{
    uint32 best = 0;
    for (uint32 value = 1; value < N; ++value)
        if (counts[value] > 0 && (best == 0 || counts[value] > counts[best]))
            best = value;
    return best;
}

cIVQMNetworkOccupant* AvenuePieceAt(cIVQMTrafficNetworkMap& map, int x, int z)
{
    return map.FindNetworkOccupant(x, z, kAvenueFlag, true);
}

// The cells reachable from the start through connected avenue edges, never
// crossing between plain avenue pieces and avenue intersection pieces, with
// the zone types and wealth counted over them.
struct tAvenueStretch
{
    std::set<uint16> cells;
    std::array<uint32, kStylingZoneTypes> zoneCounts{};
    std::array<uint32, kStylingWealthLevels> wealthCounts{};
};

// Adds to the cells to visit the neighbours across the piece's avenue edges.
void AddJoinedAvenueNeighbors(cIVQMNetworkOccupant& piece, int x, int z, const tAvenueStretch& stretch,
                              const std::set<uint16>& rejected, std::set<uint16>& toVisit)
{
    const uint32 edges = piece.GetEdgeTypesFlag(cIVQMNetworkManager::kAvenue);
    for (int edge = 0; edge < 4; ++edge)
    {
        if (!((edges >> (8 * edge)) & kEdgeByteMajorTypeBits))
            continue;
        const int nx = x + kStylingNeighborDX[edge], nz = z + kStylingNeighborDZ[edge];
        const uint16 next = cVQMNetworkLotManager::CellKey(nx, nz);
        if (VQMCellIsInCity(nx, nz) && !stretch.cells.count(next) && !rejected.count(next))
            toVisit.insert(next);
    }
}

tAvenueStretch CollectAvenueStretch(cIVQMTrafficNetworkMap& map, cIVQMNetworkLotManager& manager, int x,
                                    int z, bool intersection)
{
    tAvenueStretch stretch;
    std::set<uint16> toVisit = {cVQMNetworkLotManager::CellKey(x, z)};
    std::set<uint16> rejected;
    while (!toVisit.empty())
    {
        const uint16 key = *toVisit.begin();
        toVisit.erase(toVisit.begin());
        const int cx = cVQMNetworkLotManager::CellKeyX(key), cz = cVQMNetworkLotManager::CellKeyZ(key);
        cIVQMNetworkOccupant* piece = AvenuePieceAt(map, cx, cz);
        if (!piece || piece->IsIntersection() != intersection)
        {
            rejected.insert(key);
            continue;
        }
        stretch.cells.insert(key);
        ++stretch.zoneCounts[StylingZone(manager.GetZoneTypeForNetwork(cx, cz))];
        ++stretch.wealthCounts[StylingWealth(manager.GetWealthForNetwork(cx, cz))];
        AddJoinedAvenueNeighbors(*piece, cx, cz, stretch, rejected, toVisit);
    }
    return stretch;
}
} // namespace

uint32 cVQMNetworkLotManager::GetZoneTypeForNetwork(int x, int z)
{
    cIVQMZoneManager* zones = WL::spZoneManager;
    const cIVQMSimGrid<signed char>* grid = zones ? zones->GetZoneGrid() : nullptr;
    if (!grid)
        return 0;
    const uint32 own = StylingZone(grid->GetCellValue(x, z));
    if (own != 0)
        return own;
    uint32 best = PreferredNeighborZone(*grid, x, z, 0, kFirstDiagonalNeighbor, 0);
    // Country, resource industry and landfill let the diagonals have a say.
    if (best == cIVQMZoneManager::kUnzoned || best == cIVQMZoneManager::kResourceIndustrial ||
        best == cIVQMZoneManager::kLandfill)
        best = PreferredNeighborZone(*grid, x, z, kFirstDiagonalNeighbor, kNeighborCount, best);
    return best;
}

uint32 cVQMNetworkLotManager::GetWealthForNetwork(int x, int z)
{
    cIVQMLotManager* lots = WL::spLotManager;
    if (!lots)
        return 0;
    tWealthCounts counts{};
    if (!CountNeighborWealth(*lots, x, z, 0, kFirstDiagonalNeighbor, counts))
        CountNeighborWealth(*lots, x, z, kFirstDiagonalNeighbor, kNeighborCount, counts);
    // Ties go to the higher wealth; wealth 0 counts as a rival.
    uint32 best = 0;
    for (uint32 wealth = 1; wealth < kStylingWealthLevels; ++wealth)
        if (counts[wealth] > 0 && counts[wealth] >= counts[best])
            best = wealth;
    return best;
}

void cVQMNetworkLotManager::UpdateRoadStyle(int x, int z, cIVQMNetworkOccupant* piece)
{
    if (!piece || piece->HasAnyNetworkFlag(kUnstyledPieceFlags) || !piece->IsUsable())
        return;
    if (piece->HasAnyNetworkFlag(kAvenueFlag))
    {
        UpdateAvenueStyle(x, z);
        return;
    }
    cIVQMNetworkLotManager& self = *this;
    const uint32 zone = StylingZone(self.GetZoneTypeForNetwork(x, z));
    const uint32 wealth = StylingWealth(self.GetWealthForNetwork(x, z));
    uint32 underTexture = StylingUnderTexture(zone, wealth);
    // Rail alone draws no ground of its own in the country, and the industrial
    // ground elsewhere.
    if (IsRailAlone(piece))
        underTexture = zone != 0 ? kZonedRailUnderTexture : 0;
    piece->SetUnderTexture(underTexture);
    if (underTexture != 0)
        piece->SetNetworkFlag(kDrawWholeQuadFlags);
    piece->SetVariation(StylingVariation(zone, wealth));
}

void cVQMNetworkLotManager::UpdateAvenueStyle(int x, int z)
{
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    cIVQMNetworkOccupant* start = map ? AvenuePieceAt(*map, x, z) : nullptr;
    if (!start)
        return;
    const tAvenueStretch stretch = CollectAvenueStretch(*map, *this, x, z, start->IsIntersection());
    const uint32 zone = MostCountedAboveZero(stretch.zoneCounts);
    const uint32 wealth = MostCountedAboveZero(stretch.wealthCounts);
    const uint32 underTexture = StylingUnderTexture(zone, wealth);
    const uint8 variation = StylingVariation(zone, wealth);
    for (uint16 key : stretch.cells)
    {
        const int cx = CellKeyX(key), cz = CellKeyZ(key);
        cIVQMNetworkOccupant* piece = AvenuePieceAt(*map, cx, cz);
        if (piece && piece->IsUsable())
        {
            piece->SetUnderTexture(underTexture);
            piece->SetVariation(variation);
            UpdateLot(piece, cx, cz, zone, wealth);
        }
        // One pass of the update list styles each stretch once.
        mCellsToUpdate.erase(key);
    }
}
