/*
 * Decides whether a junction can stand at a given origin, and asks the tool for the edges that are
 * lacking. Test walks the check cells in order and stops at the first refusal, then examines the
 * placement cells as a group. DoAutoComplete compares the same edge words and one-way bits, but
 * acts on each difference instead of refusing. Rule offsets are added to the origin with wrapping
 * arithmetic throughout, and the rule itself is never changed here.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/VQMWrappingInt.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/Pieces/cVQMNetworkCellInfo.h"
#include "VQMNetworks/Pieces/cVQMNetworkORFilter.h"
#include "VQMNetworks/Pieces/cVQMNetworkRoutines.h"
#include "VQMNetworks/Rules/cIntRule.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <memory>

namespace nVQMNetworks
{
namespace
{
// The one-way byte of a cell whose traffic runs in each of the eight
// directions: -x, -x -z, -z, +x -z, +x, +x +z, +z, -x +z.
constexpr uint8 kOneWayDirectionMasks[8] = {0x22, 0xAA, 0x88, 0x99, 0x11, 0x55, 0x44, 0x66};

// Every surface network: a placement cell must hold none of them.
constexpr uint32 kIntRuleSurfaceNetworkMask = 0x1F4F;
// The low 13 flag bits, weighed when a cell may hold no network beyond those the rule names.
constexpr uint32 kIntRuleNetworkTypeBits = 0x1FFF;

// Only the low three bits of the direction count, so the index stays within the table.
uint8 IntRuleOneWayMask(uint8 direction)
{
    return kOneWayDirectionMasks[direction & 7];
}

// Both one-way bits of every edge the edge word connects.
uint8 ConnectedEdgeFieldMask(uint32 edgeWord)
{
    // Each edge owns two neighbouring bits: connections on edges 0 and 2 give 0x33.
    uint8 mask = 0;
    for (int edge = 0; edge < 4; ++edge)
        if (cVQMTileNeighborhoodCompact::HasConnectionOnEdge(edgeWord, edge))
            mask |= uint8(3 << (2 * edge));
    return mask;
}

// Both bits of every two-bit field that carries traffic.
uint8 OccupiedFieldMask(uint8 oneWay)
{
    // Widens any set bit to its whole field, so 0x22 becomes 0x33.
    uint8 mask = 0;
    for (int edge = 0; edge < 4; ++edge)
        if (oneWay & (3 << (2 * edge)))
            mask |= uint8(3 << (2 * edge));
    return mask;
}

// Guards the per-network arrays against the -1 of an unused slot.
bool IsIntRuleNetworkType(int type)
{
    return type >= 0 && type < kNetworkTypeCount;
}

uint32 IntRuleCellKey(int x, int z, int dx, int dz)
{
    return cVQMNetworkCellInfo::MakeKey(uint32(VQMWrapAdd(x, dx)), uint32(VQMWrapAdd(z, dz)));
}

// Either sign is enough, so a record without an occupant can still count as part of a junction.
bool BelongsToIntersection(const cVQMNetworkCellInfo& cell)
{
    return (cell.mpOccupant && cell.mpOccupant->HasNetworkFlag(kNetworkFlagIntersectionPart)) ||
           cell.mbIntersectionPiece;
}

// The slot whose one-way edges count: the second when both are one-way roads.
int OneWaySlot(const cIntRule::CheckType& type)
{
    if (type.mTypes[1] == cIVQMNetworkManager::kOneWayRoad)
        return 1;
    return type.mTypes[0] == cIVQMNetworkManager::kOneWayRoad ? 0 : -1;
}
} // namespace

bool cIntRule::IsWithinBounds(int x, int z, uint32 width, uint32 height) const
{
    // The sums are made in 64 bits so that large offsets cannot overflow. A box from -1 to 1 in a
    // city 64 cells wide allows x from 1 to 62.
    const int64 right = int64(x) + mMaxX;
    const int64 bottom = int64(z) + mMaxZ;
    return int64(x) + mMinX >= 0 && int64(z) + mMinZ >= 0 && right >= 0 && right < int64(width) &&
           bottom >= 0 && bottom < int64(height);
}

int cIntRule::Test(int x, int z, cVQMNetworkTool* tool) const
{
    // Check cells come first, so a refusal of 2 is reported before the terrain and demolition
    // queries are made.
    for (const cIntCheckCell& cell : mCheckCells)
        if (const int refusal = TestCheckCell(x, z, cell, tool))
            return refusal;
    if (mPlacementCells.empty())
        return 0;
    return TestPlacementCells(x, z, tool);
}

int cIntRule::TestCheckCell(int x, int z, const cIntCheckCell& cell, cVQMNetworkTool* tool) const
{
    // Unknown and optional tags pass without the cell being looked up, so even a missing record
    // does not refuse them.
    const auto found = mCheckTypes.find(uint8(cell.mTag));
    if (found == mCheckTypes.end() || found->second.mbOptional)
        return 0;
    const CheckType& type = found->second;
    const cVQMNetworkCellInfo* record = tool->GetCellInfo(IntRuleCellKey(x, z, cell.mX, cell.mZ));
    if (!record)
        return 2;
    if (type.mbOwned)
    {
        if (BelongsToIntersection(*record))
        {
            // An existing junction may be overbuilt only by a replacement rule. If its occupant is
            // flagged as a junction part, that occupant's origin must also lie exactly at the
            // rule's replace offset; a record marked only by its own flag has no origin to
            // compare.
            if (!mbReplacement)
                return 1;
            int originX = 0, originZ = 0;
            if (record->mpOccupant && record->mpOccupant->HasNetworkFlag(kNetworkFlagIntersectionPart) &&
                (!record->mpOccupant->GetComplexPieceOrigin(originX, originZ) ||
                 originX != VQMWrapAdd(x, mReplaceOffsetX) || originZ != VQMWrapAdd(z, mReplaceOffsetZ)))
                return 1;
        }
        // Immovable records refuse, except junction pieces that already passed the replacement
        // test.
        if (record->mbImmovable && !record->mbIntersectionPiece)
            return 1;
    }
    // Gathers the networks the rule names, so that the test after the loop can tell foreign ones
    // apart.
    uint32 ownTypes = 0;
    for (int slot = 0; slot < 2; ++slot)
    {
        const int network = type.mTypes[slot];
        if (!IsIntRuleNetworkType(network))
            continue;
        ownTypes |= kFlagForNetworkType[network];
        if (!(record->mNetworkFlags & kFlagForNetworkType[network]))
            return 1;
        // XOR leaves the differing bits and the mask drops those that do not matter: a mask of
        // 0xFFFFFF00 ignores edge 0 entirely.
        if ((type.mEdges[slot] ^ record->mEdges[network].GetWord()) & type.mMasks[slot])
            return 2;
    }
    if (!type.mbMultiOK && (record->mNetworkFlags & kIntRuleNetworkTypeBits & ~ownTypes))
        return 1;
    const int oneWaySlot = OneWaySlot(type);
    if (oneWaySlot >= 0 && !type.mbOwned)
    {
        // Direction matters only on cells outside the junction, and only along connected edges.
        // With edges 0 and 2 connected and direction 0, a cell holding 0x22 passes, while the
        // opposite 0x11 differs in 0x33 and is refused.
        const uint8 connected = ConnectedEdgeFieldMask(type.mEdges[oneWaySlot]);
        if (connected & (record->mOneWayDirections ^ IntRuleOneWayMask(mOneWayDir)))
            return 2;
    }
    return 0;
}

int cIntRule::TestPlacementCells(int x, int z, cVQMNetworkTool* tool) const
{
    // City coordinates are collected up front because the demolition query takes the whole list at
    // once.
    std::vector<VQMPoint<int>> cells;
    cells.reserve(mPlacementCells.size());
    for (const VQMPoint<int>& cell : mPlacementCells)
        cells.push_back({VQMWrapAdd(x, cell.x), VQMWrapAdd(z, cell.z)});
    const cJXAutoRefCount<cIVQMOccupantFilter> surface(new cVQMNetworkORFilter(kIntRuleSurfaceNetworkMask));
    for (const VQMPoint<int>& cell : cells)
    {
        // Nothing is built, and nothing demolished, outside the city.
        if (!tool->IsCellInCity(cell.x, cell.z))
            return 1;
        // The casts to unsigned rely on the city test having run first. Without a terrain object
        // the water test is skipped.
        if (WL::spTerrain && WL::spTerrain->CellHasWater(uint32(cell.x), uint32(cell.z)))
            return 1;
        cIVQMOccupant* occupant = nullptr;
        if (WL::spOccupantManager &&
            WL::spOccupantManager->GetFirstOccupantByStandardCityCell(occupant, cell.x, cell.z, surface))
        {
            // The lookup hands over a reference, which must be given back before leaving.
            if (occupant)
                occupant->Release();
            return 1;
        }
    }
    VQMCellRegion<int>* region = nullptr;
    int64 cost = 0;
    cVQMNetworkRoutines::tOccupantSet occupants;
    // Only the yes or no counts here; the region, cost and occupants are by-products, and the
    // region has to be deleted on both outcomes.
    const bool clearable = cVQMNetworkRoutines::ComputeDemolitionRegionForPlacementCells(
        cells, region, cost, occupants, tool->GetNetworkFilter());
    delete region;
    return clearable ? 0 : 1;
}

// Optional tags are completed as well, although TestCheckCell lets them pass unseen. Unused slots
// are skipped.
bool cIntRule::DoAutoComplete(int x, int z, cVQMNetworkTool* tool) const
{
    for (const cIntCheckCell& cell : mCheckCells)
    {
        const auto found = mCheckTypes.find(uint8(cell.mTag));
        if (found == mCheckTypes.end())
            continue;
        for (int slot = 0; slot < 2; ++slot)
            if (IsIntRuleNetworkType(found->second.mTypes[slot]))
                AutoCompleteSlot(x, z, cell, found->second, slot, tool);
    }
    return true;
}

void cIntRule::AutoCompleteSlot(int x, int z, const cIntCheckCell& cell, const CheckType& type, int slot,
                                cVQMNetworkTool* tool) const
{
    const auto network = cIVQMNetworkManager::eNetworkType(type.mTypes[slot]);
    const cVQMNetworkCellInfo* record = tool->GetCellInfo(IntRuleCellKey(x, z, cell.mX, cell.mZ));
    // A missing record counts as wrong edges, and further down as a cell without one-way traffic.
    const bool wrong =
        !record || ((type.mEdges[slot] ^ record->mEdges[network].GetWord()) & type.mMasks[slot]);
    uint8 connected = 0;
    bool badWay = false;
    if (network == cIVQMNetworkManager::kOneWayRoad)
    {
        connected = ConnectedEdgeFieldMask(type.mEdges[slot]);
        const uint8 oneWay = record ? record->mOneWayDirections : 0;
        const uint8 differing = oneWay ^ IntRuleOneWayMask(mOneWayDir);
        // For direction 0 and connected fields 0x33, an empty cell differs in 0x22 and gets drawn.
        // A cell outside the junction holding 0x11 differs in occupied fields, so the function
        // leaves before drawing anything.
        badWay = (differing & connected) != 0;
        // Other one-way traffic already on those edges stays as it is.
        if (!type.mbOwned && (differing & connected & OccupiedFieldMask(oneWay)))
            return;
    }
    // Wanted direction bits are cut to the connected edges, and the last argument tells which
    // fields they cover. Both are 0 for networks other than one-way roads.
    if (wrong || badWay)
        tool->AddEdgesToTile(VQMWrapAdd(x, cell.mX), VQMWrapAdd(z, cell.mZ), type.mEdges[slot], network,
                             uint8(connected & IntRuleOneWayMask(mOneWayDir)), connected);
}

// Only check cells are consulted, so an origin held by just a placement cell yields kHighway. A
// matching cell with an unknown tag yields -1.
int cIntRule::GetTypeAtOrigin() const
{
    for (const cIntCheckCell& cell : mCheckCells)
    {
        if (cell.mX != 0 || cell.mZ != 0)
            continue;
        const auto found = mCheckTypes.find(uint8(cell.mTag));
        return found == mCheckTypes.end() ? -1 : found->second.mTypes[0];
    }
    return cIVQMNetworkManager::kHighway;
}
} // namespace nVQMNetworks
