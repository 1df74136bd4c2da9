/*
 * Turns a drag into edge connections on the cell records in mWorldCache. AssignEdgeMajorTypes
 * splits the valid steps at mStraightStepCount, and each part collects its edges and one-way codes
 * in a tDragEdges that MergeDragEdges writes into the record. Grouping and additional draws edit
 * the same records and, like the merge, follow their edge changes with RecomputeEdgesFromAllTypes.
 * IdentifyHighwayIntersections fills mIntersections, so it has to run before the methods that mark
 * those cells or take them out of the set to be solved. mValidStepCount bounds the edge, grouping,
 * marking and removal walks.
 */
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

// The edges the drag draws into its cells, the extra edges junction rules
// ask for, and the junctions recognised along the drag.

namespace
{
// By edge parity, then direction code: 1 when the direction runs toward
// increasing x or z along the edge's axis, 2 toward decreasing, 0 across.
constexpr uint8 kOneWayTypeForEdge[2][8] = {{2, 2, 0, 1, 1, 1, 0, 2}, {0, 2, 2, 2, 0, 1, 1, 1}};
constexpr uint8 kGroupedEdge = 4;

// Swaps the low three bits for the grouped value and keeps the upper five: 0x0B becomes 0x08 | 4 =
// 0x0C. Just oring in the 4 would keep the old low bits and give 0x0F.
uint8 GroupedEdgeByte(uint8 byte)
{
    return uint8((byte & 0xF8) | kGroupedEdge);
}

// The keys of the junction rule's cells that lie in the city.
template <class tVisit>
void ForEachIntersectionCellKey(const cVQMNetworkTool& tool,
                                const cVQMNetworkTool::tIntersection& intersection, tVisit&& visit)
{
    const auto rule = cVQMNetworkTool::sIntersectionRules.find(intersection.mRuleId);
    // An id without a rule visits no cells.
    if (rule == cVQMNetworkTool::sIntersectionRules.end())
        return;
    for (const VQMPoint<int>& offset : rule->second.mOwnedCells)
    {
        // Offsets can lead past the city's edge, so the sum stays signed until IsCellInCity has
        // passed it; only then is the cast to uint32 meaningful.
        const int x = intersection.mX + offset.x, z = intersection.mZ + offset.z;
        if (tool.IsCellInCity(x, z))
            visit(cVQMNetworkCellInfo::MakeKey(uint32(x), uint32(z)));
    }
}
} // namespace

// Collects the edges one dragged cell gets, with their one-way codes.
struct cVQMNetworkTool::tDragEdges
{
    cVQMTileNeighborhoodCompact mEdges;
    // Two bits per edge, edge 0 lowest. The mask names the edges whose code gets replaced, so a
    // code of 0 can overwrite an old one while edges that were not set keep theirs.
    uint8 mOneWayCodes = 0;
    uint8 mOneWayMask = 0;

    void Set(int edge, int direction, int oneWayDirection, bool oneWay)
    {
        mEdges.SetEdgeConnectionDirection(edge, direction);
        if (!oneWay)
            return;
        // Edge 2 with direction 4 reads code 1 from row 0 and puts it at bits 4 and 5: codes 0x10,
        // mask 0x30. Edge 0 reads the same row, so a straight piece carries the same code at both
        // ends, 0x11 in all. Codes are ored together, so each edge may be set only once per
        // collection.
        mOneWayCodes =
            uint8(mOneWayCodes | (kOneWayTypeForEdge[edge & 1][oneWayDirection & 7] << (2 * edge)));
        mOneWayMask = uint8(mOneWayMask | (3 << (2 * edge)));
    }
};

void cVQMNetworkTool::AssignEdgeMajorTypes(eNetworkType type)
{
    const int32 steps = std::min(mValidStepCount, int32(mDraggedSteps.size()));
    for (int32 step = 0; step < steps; ++step)
        if (step < mStraightStepCount)
            AssignStraightStepEdges(step, type);
        else
            AssignDiagonalStepEdges(step, type);
}

void cVQMNetworkTool::AssignStraightStepEdges(int32 step, eNetworkType type)
{
    const bool oneWay = type == cIVQMNetworkManager::kOneWayRoad;
    // Halving a straight direction code gives the edge it leaves by: 4 gives edge 2, and the edge
    // behind is (2 + 2) % 4 = 0.
    const int forward = (mStraightDirection / 2) & 3;
    tDragEdges edges;
    // The last valid step has nothing ahead to join and the first has nothing behind, so a
    // one-step drag sets neither edge. On the last straight step the connection bends into
    // mDiagonalDirection, while its one-way code still follows the straight direction.
    if (step != mValidStepCount - 1)
        edges.Set(forward, step == mStraightStepCount - 1 ? mDiagonalDirection : mStraightDirection,
                  mStraightDirection, oneWay);
    if (step != 0)
        edges.Set((forward + 2) % 4, mStraightDirection, mStraightDirection, oneWay);
    ForEachStepCell(step,
                    [&](const VQMPoint<uint32>& dragged)
                    {
                        if (cVQMNetworkCellInfo* cell =
                                mWorldCache.GetCell(cVQMNetworkCellInfo::MakeKey(dragged.x, dragged.z)))
                            MergeDragEdges(*cell, type, edges);
                    });
}

// A diagonal cell connects to the dragged cells beside it.
void cVQMNetworkTool::AssignDiagonalStepEdges(int32 step, eNetworkType type)
{
    const bool oneWay = type == cIVQMNetworkManager::kOneWayRoad;
    ForEachStepCell(step,
                    [&](const VQMPoint<uint32>& dragged)
                    {
                        cVQMNetworkCellInfo* cell =
                            mWorldCache.GetCell(cVQMNetworkCellInfo::MakeKey(dragged.x, dragged.z));
                        if (!cell)
                            return;
                        tDragEdges edges;
                        for (int edge = 0; edge < 4; ++edge)
                        {
                            const int x = int(dragged.x) + nVQMNetworks::kNextX[edge];
                            const int z = int(dragged.z) + nVQMNetworks::kNextZ[edge];
                            const cVQMNetworkCellInfo* neighbor =
                                IsCellInCity(x, z) ? mWorldCache.GetCell(cVQMNetworkCellInfo::MakeKey(x, z))
                                                   : nullptr;
                            // Membership is read from mbInDrag, so the flag must be set on the
                            // whole drag before this runs; a neighbour not yet flagged gets no
                            // edge.
                            if (neighbor && neighbor->mbInDrag)
                                edges.Set(edge, mDiagonalDirection, mDiagonalDirection, oneWay);
                        }
                        MergeDragEdges(*cell, type, edges);
                    });
}

void cVQMNetworkTool::MergeDragEdges(cVQMNetworkCellInfo& cell, eNetworkType type, const tDragEdges& edges)
{
    cell.mEdges[type].ResetEdgeMinorTypes();
    cell.mEdges[type].Merge(edges.mEdges);
    // Only masked edges lose their old code: with mask 0x33 and codes 0x11, an old 0xAA becomes
    // 0x88 | 0x11 = 0x99. For types other than one-way road the mask is 0 and the directions stay
    // as they were.
    cell.mOneWayDirections = uint8((cell.mOneWayDirections & ~edges.mOneWayMask) | edges.mOneWayCodes);
    cell.RecomputeEdgesFromAllTypes();
}

void cVQMNetworkTool::AddGroupingInfo(eNetworkType type)
{
    // A network one cell wide has no second lane to group with.
    if (sNetworkTypeInfo[type].mPenWidth < 2)
        return;
    const int32 steps = std::min({mStraightStepCount, mValidStepCount, int32(mDraggedSteps.size())});
    for (int32 step = 0; step < steps; ++step)
        GroupStepLanes(step, type);
}

// The cells of a step lie across the line in order: each is grouped with
// the next one.
void cVQMNetworkTool::GroupStepLanes(int32 step, eNetworkType type)
{
    // With the major axis along x the cells of a step are lined up along z, so the borders between
    // them are edges 3 and 1; otherwise they are 2 and 0.
    const int forwardEdge = mbMajorAxisX ? 3 : 2;
    const int backwardEdge = mbMajorAxisX ? 1 : 0;
    const tDraggedStep& dragged = mDraggedSteps[step];
    for (int32 index = std::max(dragged.mFirst, 0);
         index <= dragged.mLast && size_t(index) < mDraggedCells.size(); ++index)
    {
        const VQMPoint<uint32>& position = mDraggedCells[index];
        cVQMNetworkCellInfo* cell = mWorldCache.GetCell(cVQMNetworkCellInfo::MakeKey(position.x, position.z));
        if (!cell)
            continue;
        cVQMTileNeighborhoodCompact& edges = cell->mEdges[type];
        // For cells 6 to 8, cell 6 is grouped forward, 8 backward and 7 both ways. Each shared
        // border is thus marked from both sides, and the outer borders keep their bytes.
        if (index != dragged.mLast)
            edges.SetEdgeCondition(forwardEdge, GroupedEdgeByte(edges.GetEdgeCondition(forwardEdge)));
        if (index != dragged.mFirst)
            edges.SetEdgeCondition(backwardEdge, GroupedEdgeByte(edges.GetEdgeCondition(backwardEdge)));
        cell->RecomputeEdgesFromAllTypes();
    }
}

void cVQMNetworkTool::DoAdditionalDraws()
{
    for (const tAdditionalDraw& draw : mAdditionalDraws)
        if (IsCellInCity(draw.mX, draw.mZ))
            ApplyAdditionalDraw(draw);
}

// mEdgeA holds the draw's one-way bits, mEdgeB the mask they replace.
void cVQMNetworkTool::ApplyAdditionalDraw(const tAdditionalDraw& draw)
{
    const uint32 x = uint32(draw.mX), z = uint32(draw.mZ);
    cVQMNetworkCellInfo* cell = GetCellInfo(cVQMNetworkCellInfo::MakeKey(x, z));
    // An extra piece may fall on a cell that has no record yet, and the edges below need one to be
    // written to.
    if (!cell)
        cell = CreatePlaceholderCellInfo(x, z, draw.mType);
    cell->mNetworkFlags |= kFlagForNetworkType[draw.mType];
    cVQMTileNeighborhoodCompact& edges = cell->mEdges[draw.mType];
    edges.ResetEdgeMinorTypes();
    edges.Merge(cVQMTileNeighborhoodCompact(draw.mEdgeBits));
    // mEdgeBits holds one byte per edge, edge 0 lowest. In 0x00040200 edge 2 has the grouped bit
    // and is set to exactly 4 after the merge, while edge 1 keeps what the merge gave it.
    for (int edge = 0; edge < 4; ++edge)
        if ((draw.mEdgeBits >> (8 * edge)) & kGroupedEdge)
            edges.SetEdgeCondition(edge, kGroupedEdge);
    cell->RecomputeEdgesFromAllTypes();
    // A zero mask leaves the directions alone. The sum equals an or only while mEdgeA has no bits
    // outside mEdgeB; a stray bit could carry into the next edge's code.
    if (draw.mEdgeB != 0)
        cell->mOneWayDirections = uint8((cell->mOneWayDirections & ~draw.mEdgeB) + draw.mEdgeA);
}

// Joins a run of matching steps into one intersection, placed at the first matching cell. If steps
// 4 to 6 match, it opens at 4, ignores further matches, even of other rules, and closes at step 7.
// The step count is returned unchanged. Clearing the list does not unmark the cells of the old
// intersections; that takes MarkHighwayIntersectionPieces(false) while the list still holds them.
int cVQMNetworkTool::IdentifyHighwayIntersections(int steps, eNetworkType)
{
    mIntersections.clear();
    tIntersection open;
    bool isOpen = false;
    const int32 limit = std::min(int32(steps), int32(mDraggedSteps.size()));
    for (int32 step = 0; step < limit; ++step)
    {
        bool matched = false;
        ForEachStepCell(step,
                        [&](const VQMPoint<uint32>& position)
                        {
                            const cVQMNetworkCellInfo* cell =
                                GetCellInfo(cVQMNetworkCellInfo::MakeKey(position.x, position.z));
                            if (!cell || !cell->mpOccupant)
                                return;
                            for (const auto& [id, rule] : sIntersectionRules)
                            {
                                if (!MatchesIntersectionRule(*cell, rule))
                                    continue;
                                matched = true;
                                if (isOpen)
                                    continue;
                                open =
                                    tIntersection{id, int32(position.x), int32(position.z), step, 0, 0, {}};
                                isOpen = true;
                                MarkIntersection(open, true);
                            }
                        });
        if (!matched && isOpen)
        {
            CloseIntersection(open);
            isOpen = false;
        }
    }
    // A run that lasts to the end of the drag meets no unmatched step that would close it.
    if (isOpen)
        CloseIntersection(open);
    return steps;
}

// Test returns 0 for a match. The flag, the type mask and the bounds come first, so the full test
// runs only for rules that can apply at this cell.
bool cVQMNetworkTool::MatchesIntersectionRule(const cVQMNetworkCellInfo& cell,
                                              const nVQMNetworks::cIntRule& rule)
{
    return rule.mbAutoPlace && (rule.mNetworkTypeMask & cell.mNetworkFlags) &&
           rule.IsWithinBounds(int(cell.mX), int(cell.mZ), uint32(mCellCountX), uint32(mCellCountZ)) &&
           rule.Test(int(cell.mX), int(cell.mZ), this) == 0;
}

void cVQMNetworkTool::CloseIntersection(tIntersection& intersection)
{
    const auto rule = sIntersectionRules.find(intersection.mRuleId);
    if (rule != sIntersectionRules.end())
    {
        // The rule's offsets count from the opening step: mStep 5 with offsets -1 and 2 covers
        // steps 4 to 7.
        intersection.mFirstStep = intersection.mStep + rule->second.mFirstStepOffset;
        intersection.mLastStep = intersection.mStep + rule->second.mLastStepOffset;
    }
    mIntersections.push_back(intersection);
    const cVQMNetworkCellInfo* origin =
        mWorldCache.GetCell(cVQMNetworkCellInfo::MakeKey(uint32(intersection.mX), uint32(intersection.mZ)));
    mPotentialIntersections.push_back({intersection.mX, intersection.mZ, origin ? origin->mNetworkFlags : 0});
}

void cVQMNetworkTool::MarkIntersection(tIntersection& intersection, bool flag)
{
    ForEachIntersectionCellKey(*this, intersection,
                               [this, flag](uint32 key)
                               {
                                   if (cVQMNetworkCellInfo* cell = mWorldCache.GetCell(key))
                                       cell->mbIntersectionPiece = flag;
                               });
}

void cVQMNetworkTool::MarkHighwayIntersectionPieces(bool flag)
{
    for (tIntersection& intersection : mIntersections)
    {
        // An intersection counts only if it fits whole: with 8 valid steps a last step of 7 is
        // handled and 8 ends the loop. Calls that set and clear the flag therefore reach the same
        // cells only while mValidStepCount is the same.
        if (intersection.mLastStep >= mValidStepCount)
            break;
        MarkIntersection(intersection, flag);
    }
}

void cVQMNetworkTool::RemoveBridgePiecesFromSetOfCellsToBeSolved(tCellKeySet& cells)
{
    for (const tBridge& bridge : mBridges)
    {
        // Unlike tunnels and intersections, a bridge is judged by its first step. Once it starts
        // inside the valid part, all its pieces are taken out, wherever they lie.
        if (bridge.mFirstStep >= mValidStepCount)
            break;
        for (const tBridgePiece& piece : bridge.mPieces)
            cells.erase(cVQMNetworkCellInfo::MakeKey(piece.mX, piece.mZ));
    }
}

void cVQMNetworkTool::RemoveTunnelPiecesFromSetOfCellsToBeSolved(tCellKeySet& cells)
{
    for (const tTunnel& tunnel : mTunnels)
    {
        if (tunnel.mLastStep >= mValidStepCount)
            break;
        // Both end steps belong to the tunnel, so the range is inclusive.
        for (int32 step = tunnel.mFirstStep; step <= tunnel.mLastStep; ++step)
            ForEachStepCell(step, [&cells](const VQMPoint<uint32>& cell)
                            { cells.erase(cVQMNetworkCellInfo::MakeKey(cell.x, cell.z)); });
    }
}

// The junction keeps the keys it took out, to put its own pieces there.
void cVQMNetworkTool::RemoveHighwayIntersectionPiecesFromSetOfCellsToBeSolved(tCellKeySet& cells)
{
    for (tIntersection& intersection : mIntersections)
    {
        if (intersection.mLastStep >= mValidStepCount)
            break;
        ForEachIntersectionCellKey(*this, intersection,
                                   [&cells, &intersection](uint32 key)
                                   {
                                       // A key that was not in the set gives 0 and is not
                                       // recorded, so a cell shared by two intersections goes to
                                       // the earlier one alone.
                                       if (cells.erase(key))
                                           intersection.mCellKeys.push_back(key);
                                   });
    }
}
