/*
 * Lays a network without a drag, either as a straight run or as one piece of a given ID.
 * PlaceNetworkOccupants clamps the ends to the city, resets the state of the run and, when given a
 * flag mask, lets the run grow by up to one cell at each end onto matching pieces. A run goes
 * through DrawNetworkLine and then PlaceNetwork, while placed neighbours of another type are
 * collected as cell pairs for a second tool to lay. PlaceNetworkOccupantById draws no line: it
 * builds a cell record itself and inserts the piece directly.
 */
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMNetworks/Pieces/cVQMNetworkORFilter.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <algorithm>
#include <list>
#include <utility>
#include <vector>

// Pieces laid without a player's drag: a straight run between two cells, as
// the network manager and the connection pieces lay it, and a single piece
// of a given ID, as a lot's connection node starts.

namespace
{
int StraightRunSign(int value)
{
    return (value > 0) - (value < 0);
}
} // namespace

bool cVQMNetworkTool::PlaceNetworkOccupants(int x1, int z1, int x2, int z2, uint32 flagMask,
                                            cIVQMNetworkTool* otherTool, bool forReal, int type)
{
    const eNetworkType runType = type >= 0 ? eNetworkType(type) : mNetworkType;
    mInsertFlags = 3;
    mFailureReason = kNoFailure;
    const tCell from = ClampedRunCell(x1, z1), to = ClampedRunCell(x2, z2);
    mDraggedSteps.clear();
    mTotalStepCount = mStraightStepCount = 0;
    // A preview keeps the cache, because ExtendRunEnd looks there for pieces previewed by earlier
    // calls.
    if (forReal)
        mWorldCache.Clear();
    bool result = true;
    if (flagMask == 0)
        result = PlaceRunBetween(from, to, forReal, runType) && mFailureReason == kNoFailure;
    else if (x1 == x2 || z1 == z2)
    {
        cJXAutoRefCount<cVQMNetworkORFilter> filter(new cVQMNetworkORFilter(flagMask));
        tCellPairs othersPairs;
        // The differences are unclamped, so a run whose ends clamp to one cell keeps its
        // direction: x from -3 to 0 gives dx 3 although both ends become 0.
        const bool placed =
            PlaceFilteredRun(from, to, x2 - x1, z2 - z1, *filter, forReal, runType, othersPairs);
        // Read before the other tool runs, since a call on this same tool would reset
        // mFailureReason. Those calls pass mask 0 and no further tool, so the hand-over stops
        // after one level, and their results are ignored.
        const uint32 failure = mFailureReason;
        // Where the run met another type of the mask, that type's tool lays the pair.
        if (otherTool && mbPlaceForReal)
            for (const auto& [a, b] : othersPairs)
                otherTool->PlaceNetworkOccupants(int(a.x), int(a.z), int(b.x), int(b.z), 0, nullptr, forReal,
                                                 -1);
        result = failure == kNoFailure && placed;
    }
    mAnchorPoints.clear();
    mInsertFlags = 1;
    return result;
}

cVQMNetworkTool::tCell cVQMNetworkTool::ClampedRunCell(int x, int z) const
{
    // The inner max keeps the upper bound from falling below 0 when there are no cells, as
    // std::clamp requires. With 64 columns, 70 becomes 63 and -2 becomes 0.
    return {uint32(std::clamp(x, 0, std::max(mCellCountX - 1, 0))),
            uint32(std::clamp(z, 0, std::max(mCellCountZ - 1, 0)))};
}

bool cVQMNetworkTool::PlaceRunBetween(tCell start, tCell end, bool forReal, eNetworkType type)
{
    mAnchorPoints.assign({start, end});
    if (!DrawNetworkLine(start, end, false, type))
        return false;
    return PlaceNetwork(forReal, nullptr, false, false, type);
}

bool cVQMNetworkTool::PlaceFilteredRun(tCell from, tCell to, int dx, int dz, cVQMNetworkORFilter& filter,
                                       bool forReal, eNetworkType type, tCellPairs& othersPairs)
{
    if (dx == 0 && dz == 0)
    {
        // A single cell runs on toward the filtered pieces beside it.
        dx = HasFilteredPieceAt(int(from.x) - 1, int(from.z), filter) ||
             HasFilteredPieceAt(int(from.x) + 1, int(from.z), filter);
        dz = HasFilteredPieceAt(int(from.x), int(from.z) - 1, filter) ||
             HasFilteredPieceAt(int(from.x), int(from.z) + 1, filter);
        if (dx == 0 && dz == 0)
            return PlaceRunBetween(from, to, forReal, type);
    }
    // For a single cell dx and dz are now 0 or 1, so one with pieces on both axes is laid twice,
    // once along x and once along z. The sign doesn't matter there, as both ends are examined.
    std::vector<VQMPoint<int>> directions;
    if (dx != 0)
        directions.push_back({StraightRunSign(dx), 0});
    if (dz != 0)
        directions.push_back({0, StraightRunSign(dz)});
    bool placed = false;
    for (const VQMPoint<int>& step : directions)
    {
        tCell start = from, end = to;
        // Unsigned wraparound carries out a negative step: 5 - uint32(-1) is 6. Both outer cells
        // come from the original ends, so moving one end doesn't shift the search at the other.
        const tCell before{from.x - uint32(step.x), from.z - uint32(step.z)};
        const tCell after{to.x + uint32(step.x), to.z + uint32(step.z)};
        ExtendRunEnd(start, before, from, true, filter, forReal, type, othersPairs);
        ExtendRunEnd(end, after, to, false, filter, forReal, type, othersPairs);
        placed = PlaceRunBetween(start, end, forReal, type);
    }
    return placed;
}

// Moves one end of a run by at most one cell. A placed piece of the run's own type is taken in;
// another type leaves the end alone and records a pair that goes against the run's direction: for
// a run from x 4 to 8 the pairs are 4 to 3 and 9 to 8.
void cVQMNetworkTool::ExtendRunEnd(tCell& end, const tCell& beside, const tCell& runEnd, bool atStart,
                                   cVQMNetworkORFilter& filter, bool forReal, eNetworkType type,
                                   tCellPairs& othersPairs)
{
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    if (GetNetworkOccupant(beside.x, beside.z, &filter,
                           reinterpret_cast<cIVQMNetworkOccupant**>(piece.AsPPVoidParam())) &&
        piece)
    {
        if (piece->IsOfType(type))
            end = beside;
        else
            othersPairs.push_back(atStart ? std::make_pair(runEnd, beside) : std::make_pair(beside, runEnd));
        return;
    }
    if (forReal || !IsCellInCity(beside))
        return;
    // A piece previewed earlier in the same preview counts as placed.
    const cVQMNetworkCellInfo* previewed =
        mWorldCache.GetCell(cVQMNetworkCellInfo::MakeKey(beside.x, beside.z));
    if (previewed && (previewed->mNetworkFlags & filter.GetNetworkFlagMask()))
        end = beside;
}

bool cVQMNetworkTool::HasFilteredPieceAt(int x, int z, cVQMNetworkORFilter& filter)
{
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    return GetNetworkOccupant(uint32(x), uint32(z), &filter,
                              reinterpret_cast<cIVQMNetworkOccupant**>(piece.AsPPVoidParam())) &&
           piece;
}

bool cVQMNetworkTool::PlaceNetworkOccupantById(int x, int z, uint32 pieceId, bool markUsable,
                                               eNetworkType type)
{
    if (!IsCellInCity(x, z))
        return false;
    cVQMNetworkCellInfo record = SinglePieceCellInfo(uint32(x), uint32(z), type);
    tSolvedCell solved;
    solved.mPieceId = pieceId;
    solved.mRotationFlip = 2;
    solved.mCellKey = 0;
    std::list<cIVQMNetworkOccupant*> inserted;
    // The insertion has to run in for-real mode whatever mode the tool is in; the old value is put
    // back straight afterwards so that later work keeps its mode.
    const bool wasForReal = mbPlaceForReal;
    mbPlaceForReal = true;
    const bool placed = InsertNetworkOccupant(record, solved, &inserted);
    mbPlaceForReal = wasForReal;
    // The list carries a reference for each piece, which is given up here once the flags are set,
    // also when the insertion returned false.
    for (cIVQMNetworkOccupant* piece : inserted)
    {
        if (markUsable)
        {
            piece->SetUsable(true);
            piece->ClearNetworkFlag(kNetworkFlagTranslucent);
        }
        piece->Release();
    }
    return placed;
}

cVQMNetworkCellInfo cVQMNetworkTool::SinglePieceCellInfo(uint32 x, uint32 z, eNetworkType type) const
{
    cVQMNetworkCellInfo record;
    record.mX = x;
    record.mZ = z;
    record.mNetworkFlags = kFlagForNetworkType[type];
    record.mbInDrag = false;
    // The vertex indices must be filled first, as the loop reads the ground through them. Without
    // a terrain the ground counts as 0.
    cVQMNetworkCellInfo::ComputeVertexIndices(x, z, mVertexCountX, record.mVertexIndices);
    const float tolerance = mPlacementParams.mTerrainHeightTolerance;
    for (int corner = 0; corner < 4; ++corner)
    {
        const float ground = mpTerrain ? mpTerrain->GetAltitude(int(record.mVertexIndices[corner])) : 0.0f;
        const float height = GetNetworkHeightForTerrainHeight(ground);
        record.mHeights[corner] = height;
        record.mHeightRanges[corner] = cVQMNetworkCellInfo::RangeAround(height, tolerance);
    }
    return record;
}
