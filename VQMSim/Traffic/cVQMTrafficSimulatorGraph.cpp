/*
 * Rebuilds the routing graph around a change in the networks. The cells near the change are
 * cleared, each network piece in them writes its connections, network data and density entries
 * again, and then transit switches, tunnel entrances and ferry terminals are laid over the result.
 * That order matters, because the later steps read the connections the pieces have left in
 * neighboring cells. A connection mask holds four bits per entry edge, one for each exit edge.
 */
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"
#include "VQMLib/Utility/VQMRouteEdges.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Traffic/cVQMOccupantsInCells.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include <algorithm>

namespace
{
using PieceNetworkType = cIVQMNetworkManager::eNetworkType;
constexpr uint32 kAllNetworkTypes = (1u << cIVQMNetworkManager::kNetworkTypeCount) - 1;
// A piece that has only these types stays out of the graph; one that combines them with a routed
// type is still added.
constexpr uint32 kUnroutedNetworkTypes =
    (1u << cIVQMNetworkManager::kPipe) | (1u << cIVQMNetworkManager::kPowerLine);
constexpr cIVQMPathInfo::tPathType kCarPaths = 1;
// How near a path in the next cell must end to the start of a path here for the two to count as
// joined.
constexpr float kElevatedPathReach = 4.0f;

// The pieces of a rectangle of city cells, each with a reference held
// until the list goes.
class cNetworkPieces
{
public:
    cNetworkPieces(int x0, int z0, int x1, int z1) : mOccupants(x0, z0, x1, z1, cIVQMOccupant::kTypeNetwork)
    {
    }

    // Skips null occupants and those without the network interface. The reference gained from
    // QueryInterface is released after each call of fn.
    template <class Fn> void ForEach(Fn&& fn) const
    {
        for (cIVQMOccupant* occupant : mOccupants.Get())
        {
            cJXAutoRefCount<cIVQMNetworkOccupant> piece;
            if (occupant && occupant->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam()) &&
                piece)
                fn(static_cast<cIVQMNetworkOccupant*>(piece));
        }
    }

private:
    cVQMOccupantsInCells mOccupants;
};

// Only the number of paths matters here; the keys are collected because the call wants somewhere
// to put them. A piece without path data has no paths.
bool HasPathFromEntry(cIVQMPathInfo* paths, uint32 pathType, int entry)
{
    std::vector<uint32> keys;
    return paths && paths->GetPathsFromEntryEdge(pathType, uint8(entry), keys) != 0;
}
} // namespace

// A rectangle wholly outside the city comes out inverted: with a last cell of 63, columns 70 to 72
// grown by 2 become 68 to 63. Callers have to test for that before using the result as an area.
cVQMTrafficSimulator::GraphRect cVQMTrafficSimulator::GrowAndClip(const GraphRect& rect, int by) const
{
    return {std::max(rect.x0 - by, 0), std::max(rect.z0 - by, 0), std::min(rect.x1 + by, mMaxCellX),
            std::min(rect.z1 + by, mMaxCellZ)};
}

// The corners may come in either order. Changing (10, 10) to (10, 12) rebuilds cells (8, 8) to
// (12, 14) and reconnects special cells from (7, 7) to (13, 15), city borders permitting. The
// subnetworks and finders are marked for renewal even when there is no graph to rebuild.
void cVQMTrafficSimulator::DoConnectionsChanged(int x0, int z0, int x1, int z1)
{
    const GraphRect pieces =
        GrowAndClip({std::min(x0, x1), std::min(z0, z1), std::max(x0, x1), std::max(z0, z1)}, 2);
    if (mpPathNodeInfo && !mNetworkInfo.empty() && pieces.x0 <= pieces.x1 && pieces.z0 <= pieces.z1)
    {
        InvalidateIntersectionData(pieces.x0, pieces.z0, pieces.x1, pieces.z1);
        mTripParams.mbContinueSearch = false;
        // All cells are cleared before any piece is added, since adding a piece also touches the
        // nodes of its neighbors' area and only sets bits on top of what is there.
        for (int x = pieces.x0; x <= pieces.x1; ++x)
            for (int z = pieces.z0; z <= pieces.z1; ++z)
                ClearGraphCell(x, z);
        AddNetworkPieces(pieces);
        // One cell wider, because switches and terminals write into the cells next to them: one
        // just outside the cleared area has lost what it wrote inside.
        const GraphRect around = GrowAndClip(pieces, 1);
        ConnectTransitSwitches(around);
        MarkTunnelEntrances(around);
        ConnectFerryTerminals(around);
    }
    mbSubnetworksDirty = true;
    mTripParams.mbContinueSearch = false;
    mTripParams.mbResetFinders = true;
}

// Connections start closed and pieces open them. Transfers start at 0xFFFF, the value for none,
// and turn masks at 0xFFFF, which restricts nothing until an elevated path narrows it.
void cVQMTrafficSimulator::ClearGraphCell(int x, int z)
{
    for (int network = 0; network < int(kTransitNetworks); ++network)
        RemoveNetworkInfo(network, x, z);
    PathNodeInfo& node = mpPathNodeInfo[PathNodeIndex(x, z)];
    std::fill(std::begin(node.mConnections), std::end(node.mConnections), uint16(0));
    std::fill(std::begin(node.mTransfers), std::end(node.mTransfers), uint16(0xFFFF));
    std::fill(std::begin(node.mTurnMasks), std::end(node.mTurnMasks), uint16(0xFFFF));
    node.mFlags = 0;
}

void cVQMTrafficSimulator::AddNetworkPieces(const GraphRect& rect)
{
    cNetworkPieces(rect.x0, rect.z0, rect.x1, rect.z1)
        .ForEach([this](cIVQMNetworkOccupant* piece) { AddPieceToGraph(piece); });
}

// Adds one piece to each transit network it has paths for. A network without paths gets neither
// network data nor density entries from this piece.
void cVQMTrafficSimulator::AddPieceToGraph(cIVQMNetworkOccupant* piece)
{
    const uint32 flags = piece->GetNetworkFlag();
    if (!(flags & kAllNetworkTypes & ~kUnroutedNetworkTypes) || (flags & kPieceIgnoredForRouting))
        return;
    uint32 cellX = 0;
    uint32 cellZ = 0;
    piece->GetOccupiedCell(cellX, cellZ);
    const int x = int(cellX);
    const int z = int(cellZ);
    if (!IsInCity(x, z))
        return;
    for (uint32 network = 0; network < kTransitNetworks; ++network)
    {
        const uint32 count = AddPiecePaths(piece, x, z, network);
        if (count == 0)
            continue;
        SetPieceNetworkInfo(piece, x, z, network, count);
        for (uint32 type = 0; type < kTravelTypes; ++type)
        {
            if (kTravelModeToTransitNetwork[type] != network)
                continue;
            // try_emplace leaves an existing entry alone, so densities already held for this cell
            // survive a rebuild.
            mEdgeDensities.try_emplace(EdgeDensityKey(x, z, type, false));
            mEdgeDensities.try_emplace(EdgeDensityKey(x, z, type, true));
        }
    }
}

// Returns the number of entry and exit pairs found, dead ends included; zero tells the caller that
// the piece does not serve this network. Bits are only added, so several pieces in one cell
// combine their connections.
uint32 cVQMTrafficSimulator::AddPiecePaths(cIVQMNetworkOccupant* piece, int x, int z, uint32 network)
{
    const uint32 pathType = kPathType[network];
    cIVQMPathInfo* paths = piece->GetPathInfo();
    PathNodeInfo& node = mpPathNodeInfo[PathNodeIndex(x, z)];
    uint32 count = 0;
    for (int entry = 0; entry < 4; ++entry)
    {
        bool leaves = false;
        for (int exit = 0; exit < 4; ++exit)
        {
            if (!piece->PathConnectionExists(int(pathType), uint8(entry), uint8(exit)))
                continue;
            leaves = true;
            ++count;
            for (uint32 type = 0; type < kTravelTypes; ++type)
                if (kTravelModeToTransitNetwork[type] == network)
                    node.mConnections[type] |= uint16(1u << (4 * entry + exit));
            if (network == kTravelModeToTransitNetwork[kTravelTypeCar])
                RemoveBadElevatedPaths(x, z, paths, entry, exit);
        }
        // A dead end: travellers turn back through the edge they came in by.
        if (leaves || !HasPathFromEntry(paths, pathType, entry))
            continue;
        ++count;
        for (uint32 type = 0; type < kTravelTypes; ++type)
            if (kTravelModeToTransitNetwork[type] == network)
                FullSetPathNodeConnection(x, z, entry, entry, int(type));
    }
    return count;
}

// The count is capped at 255 to fit its byte; a plain cast would turn 256 into 0. When no network
// type matches, type 0 is stored with an inverse capacity of 1 in place of a tuned one.
void cVQMTrafficSimulator::SetPieceNetworkInfo(cIVQMNetworkOccupant* piece, int x, int z, uint32 network,
                                               uint32 count)
{
    NetworkInfo* info = AddNetworkInfo(int(network), x, z);
    info->mConnectionCount = uint8(std::min<uint32>(count, 255));
    info->mExtraCost = network == 1 && IsRoadDamaged(x, z) ? mTuning.mfDamagedRoadCost : 0.0f;
    if (piece->GetNetworkFlag() & kPieceFlaggedForStatistics)
        info->mFlags |= 1;
    // The last matching type decides, but a street only when nothing
    // before it matched.
    int networkType = -1;
    for (uint32 type = 0; type < kNetworkTypes; ++type)
    {
        // The table gives a bit mask of transit networks for each network type; the piece must
        // also be of that type.
        if (!((kNetworkManagerTypeToTransitNetworkType[type] >> network) & 1) ||
            !piece->IsOfType(PieceNetworkType(type)))
            continue;
        if (type == cIVQMNetworkManager::kStreet && networkType >= 0)
            continue;
        networkType = int(type);
    }
    info->mNetworkType = uint8(std::max(networkType, 0));
    info->mInverseCapacity = networkType >= 0 ? mTuning.mfInverseCapacity[size_t(networkType)] : 1.0f;
}

// Limits where cars may have come from before taking this entry and exit. It gathers the start
// points of the matching paths here, then looks in the cell behind the entry for paths ending
// close to them, so roads at different heights in adjoining cells are not joined.
void cVQMTrafficSimulator::RemoveBadElevatedPaths(int x, int z, cIVQMPathInfo* paths, int entry, int exit)
{
    if (!paths)
        return;
    std::vector<uint32> keys;
    paths->GetPathsFromEntryEdge(kCarPaths, uint8(entry), keys);
    std::vector<cQ3DVector3> starts;
    for (uint32 key : keys)
    {
        // The low byte of a path key is its exit edge and the next byte its entry edge.
        if ((key & 0xFF) != uint32(exit))
            continue;
        const cIVQMPathInfo::Points* points = paths->GetPath(key, nullptr);
        if (points && !points->empty())
            starts.push_back(points->front());
    }
    // The cell the traveller comes from. If it lies outside the city, the turn mask stays as it
    // was.
    const int nx = x + kDX[entry];
    const int nz = z + kDZ[entry];
    if (starts.empty() || !IsInCity(nx, nz))
        return;
    const uint8 backEdge = VQMOppositeEdge(uint8(entry));
    uint16& turns = mpPathNodeInfo[PathNodeIndex(x, z)].mTurnMasks[entry];
    cNetworkPieces(nx, nz, nx, nz)
        .ForEach(
            [&](cIVQMNetworkOccupant* neighbor)
            {
                cIVQMPathInfo* neighborPaths = neighbor->GetPathInfo();
                if (!neighbor->HasAnyNetworkFlag(kSurfaceTransportPieces) || !neighborPaths)
                    return;
                uint32 priorEdges = 0;
                for (const cQ3DVector3& start : starts)
                    for (uint32 key : neighborPaths->GetPathsNearEndPoint(kCarPaths, start, kNoEdge, backEdge,
                                                                          kElevatedPathReach))
                        if (((key >> 8) & 0xFF) < 4)
                            priorEdges |= 1u << ((key >> 8) & 0xFF);
                // Replaces only the four bits of this exit. For exit 2 with prior edges 0 and 2,
                // bits 8 and 10 are set and 9 and 11 cleared. No matching path leaves the group at
                // zero.
                turns = uint16((turns & ~(0xFu << (4 * exit))) | (priorEdges << (4 * exit)));
            });
}
