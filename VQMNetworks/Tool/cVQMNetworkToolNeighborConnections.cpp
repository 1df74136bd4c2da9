#include "VQMLib/Utility/VQMRoadDrivingSide.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"

#include <algorithm>

// Connections to the neighbouring cities: a drag that ends at the city's edge
// records them, writes their edges into the cell records before solving and
// reports them to the neighbours simulator once its pieces are placed.

namespace
{
constexpr uint32 kNeighborLinkTypesWithoutConnections =
    kFlagForNetworkType[cIVQMNetworkManager::kStreet] | kFlagForNetworkType[cIVQMNetworkManager::kOneWayRoad];
constexpr uint32 kNeighborLinkMarkedTypes = kFlagForNetworkType[cIVQMNetworkManager::kHighway] |
                                            kFlagForNetworkType[cIVQMNetworkManager::kAvenue] |
                                            kFlagForNetworkType[cIVQMNetworkManager::kGroundHighway];

// A diagonal hand on an edge (bit 0 of its byte) becomes a straight crossing.
uint32 NeighborLinkStraightenedEdges(uint32 edgeBits)
{
    for (int edge = 0; edge < 4; ++edge)
    {
        const uint32 shift = 8u * uint32(edge);
        if ((edgeBits >> shift) & 1u)
            edgeBits = (edgeBits & ~(1u << shift)) | (2u << shift);
    }
    return edgeBits;
}

bool NeighborLinkHasStraightCrossing(uint32 edgeWord)
{
    for (int edge = 0; edge < 4; ++edge)
        if (((edgeWord >> (8 * edge)) & 3u) == 2u)
            return true;
    return false;
}
} // namespace

bool cVQMNetworkTool::AttemptNeighborConnections(bool snap, eNetworkType type)
{
    if (!WL::spNeighborsSim || mAnchorPoints.size() < 2)
        return false;
    tCell from = mAnchorPoints[mAnchorPoints.size() - 2];
    tCell to = mAnchorPoints.back();
    DrawNetworkLine(from, to, snap, type);
    if (from == to || mDraggedSteps.empty())
        return false;
    const cVQMNetworkTypeInfo& info = sNetworkTypeInfo[type];
    const bool diagonal = mStraightStepCount < mTotalStepCount;
    if (diagonal && info.mPenHeight != 1)
        return false;
    int edge = mStraightDirection / 2;
    if (diagonal && LastStepCellCount() <= 1)
        edge = (edge - mStraightDirection + mDiagonalDirection) & 3;
    const VQMPoint<int> beyond{int(to.x) + nVQMNetworks::kNextX[size_t(edge)],
                               int(to.z) + nVQMNetworks::kNextZ[size_t(edge)]};
    if (uint32(beyond.x) < uint32(mCellCountX) && uint32(beyond.z) < uint32(mCellCountZ))
        return false;
    uint32 edgeBits = 2u << (8 * edge);
    if (diagonal)
        edgeBits = (uint32(mDiagonalDirection - 2 * edge) < 5 ? 3u : 1u) << (8 * edge);
    if (info.mPenWidth >= 2 && !LastStepFacesOneNeighborCity(beyond, edge, diagonal))
        return false;
    bool marker = false;
    if (!NeighborConnectionMarker(beyond, marker))
        return false;
    const uint32 kind = kNetworkTypeToNeighborConnectionType[mNetworkType];
    if (!CanLastStepConnectAcross(beyond, edge, uint8(edgeBits >> (8 * edge)), kind))
        return false;
    RecordNeighborConnections(beyond, edgeBits, kind, diagonal, marker);
    return true;
}

int32 cVQMNetworkTool::LastStepCellCount() const
{
    const tDraggedStep& last = mDraggedSteps.back();
    return last.mLast + 1 - last.mFirst;
}

// Called with a neighbours simulator present.
bool cVQMNetworkTool::LastStepFacesOneNeighborCity(const VQMPoint<int>& beyond, int edge, bool diagonal)
{
    cIVQMNeighborsSimulator& neighbors = *WL::spNeighborsSim;
    const int32 last = int32(mDraggedSteps.size()) - 1;
    const tCell first = StepFirstCell(last), final = StepLastCell(last);
    // Straight across an edge of x the lanes lie along z.
    if (!diagonal && (edge & 1) == 0)
        return neighbors.FindCityOnOtherSideOfConnection(beyond.x, int(first.z)) ==
               neighbors.FindCityOnOtherSideOfConnection(beyond.x, int(final.z));
    return neighbors.FindCityOnOtherSideOfConnection(int(first.x), beyond.z) ==
           neighbors.FindCityOnOtherSideOfConnection(int(final.x), beyond.z);
}

bool cVQMNetworkTool::NeighborConnectionMarker(const VQMPoint<int>& beyond, bool& marker) const
{
    const uint32 typeFlag = kFlagForNetworkType[mNetworkType];
    marker = false;
    if (typeFlag & kNeighborLinkTypesWithoutConnections)
        return false;
    if (typeFlag & kNeighborLinkMarkedTypes)
    {
        const bool fartherSide = beyond.z == -1 || beyond.x == mCellCountX;
        marker = DrivesOnTheLeft() ? !fartherSide : fartherSide;
    }
    return true;
}

// Called with a neighbours simulator present.
bool cVQMNetworkTool::CanLastStepConnectAcross(const VQMPoint<int>& beyond, int edge, uint8 edgeByte,
                                               uint32 kind)
{
    cIVQMNeighborsSimulator& neighbors = *WL::spNeighborsSim;
    bool free = true;
    ForEachStepCell(int32(mDraggedSteps.size()) - 1,
                    [&](const tCell& cell)
                    {
                        if (free && (!IsCellEdgeFreeForNeighbor(cell, edge, edgeByte) ||
                                     neighbors.HasConnection(int(kind), NeighborEdgeCellX(cell, beyond),
                                                             NeighborEdgeCellZ(cell, beyond))))
                            free = false;
                    });
    return free;
}

bool cVQMNetworkTool::IsCellEdgeFreeForNeighbor(const tCell& cell, int edge, uint8 edgeByte)
{
    const cVQMNetworkCellInfo* record = GetCellInfo(cVQMNetworkCellInfo::MakeKey(cell.x, cell.z));
    if (!record)
        return true;
    if (!(record->mNetworkFlags & kFlagForNetworkType[mNetworkType]))
        return false;
    if (record->mAllEdges.GetEdgeCondition(edge) == 0)
        return true;
    const uint32 overrides = sNetworkTypeInfo[mNetworkType].mAllowedOverrides;
    for (int type = 0; type < kNetworkTypeCount; ++type)
    {
        const uint8 byte = record->mEdges[size_t(type)].GetEdgeCondition(edge);
        if (byte == 0)
            continue;
        if (byte != edgeByte)
            return false;
        const bool outranked = nVQMNetworks::kNetworkMultitypePriority[mNetworkType] <
                               nVQMNetworks::kNetworkMultitypePriority[size_t(type)];
        if (type != int(mNetworkType) && outranked && !(overrides & (1u << type)))
            return false;
    }
    return true;
}

int32 cVQMNetworkTool::NeighborEdgeCellX(const tCell& cell, const VQMPoint<int>& beyond) const
{
    const bool acrossX = beyond.x == -1 || beyond.x == mCellCountX;
    const bool acrossZ = beyond.z == -1 || beyond.z == mCellCountZ;
    return acrossX || !acrossZ ? beyond.x : int32(cell.x);
}

int32 cVQMNetworkTool::NeighborEdgeCellZ(const tCell& cell, const VQMPoint<int>& beyond) const
{
    const bool acrossX = beyond.x == -1 || beyond.x == mCellCountX;
    return acrossX ? int32(cell.z) : beyond.z;
}

void cVQMNetworkTool::RecordNeighborConnections(const VQMPoint<int>& beyond, uint32 edgeBits, uint32 kind,
                                                bool diagonal, bool marker)
{
    auto record = [this](const tNeighborConnection& connection)
    {
        mNeighborConnectionsToMark.push_back(connection);
        mNeighborConnectionsToPlace.push_back(connection);
    };
    if (diagonal)
    {
        const uint32 x = uint32(std::clamp(beyond.x, 0, mCellCountX - 1));
        const uint32 z = uint32(std::clamp(beyond.z, 0, mCellCountZ - 1));
        record({cVQMNetworkCellInfo::MakeKey(x, z), edgeBits, beyond.x, beyond.z, kind, false});
        return;
    }
    bool first = true;
    ForEachStepCell(int32(mDraggedSteps.size()) - 1,
                    [&](const tCell& cell)
                    {
                        record({cVQMNetworkCellInfo::MakeKey(cell.x, cell.z), edgeBits,
                                NeighborEdgeCellX(cell, beyond), NeighborEdgeCellZ(cell, beyond), kind,
                                first ? marker : !marker});
                        first = false;
                    });
}

void cVQMNetworkTool::MarkNeighborConnections()
{
    for (tNeighborConnection& connection : mNeighborConnectionsToMark)
    {
        cVQMNetworkCellInfo* record = GetCellInfo(connection.mCellKey);
        if (!record)
            continue;
        cVQMTileNeighborhoodCompact& edges = record->mEdges[mNetworkType];
        if (NeighborLinkHasStraightCrossing(edges.GetWord()))
            connection.mEdgeBits = NeighborLinkStraightenedEdges(connection.mEdgeBits);
        edges.SetWord(edges.GetWord() | connection.mEdgeBits);
        record->RecomputeEdgesFromAllTypes();
    }
    mNeighborConnectionsToMark.clear();
}

void cVQMNetworkTool::PlaceNeighborConnections()
{
    cIVQMNeighborsSimulator* neighbors = WL::spNeighborsSim;
    if (!neighbors)
        return;
    for (const tNeighborConnection& connection : mNeighborConnectionsToPlace)
    {
        // A road taking over the edge ends the other types' connections there;
        // streets and one-way roads keep theirs.
        for (int type = 0; type < kNetworkTypeCount; ++type)
        {
            const uint32 flag = kFlagForNetworkType[size_t(type)];
            if (type != int(mNetworkType) && (mNetworkFilterMask & flag) &&
                !(flag & kNeighborLinkTypesWithoutConnections))
                neighbors->DeleteConnection(int(kNetworkTypeToNeighborConnectionType[size_t(type)]),
                                            connection.mEdgeX, connection.mEdgeZ);
        }
        neighbors->CreateConnection(int(connection.mConnectionKind), connection.mEdgeX, connection.mEdgeZ,
                                    connection.mbMarker);
    }
}
