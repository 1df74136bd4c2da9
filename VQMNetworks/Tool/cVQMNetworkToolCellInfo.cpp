/*
 * Builds and caches the per-cell records that the drag works on. GetCellInfo serves a record from
 * mWorldCache or makes one from the network piece in the cell, and gives null where there is none.
 * CreateCellInfosForCurrentPlacementTiles puts the cells of the valid steps into the drag, joining
 * an existing record or making a fresh one, and then lifts the height ranges to flood level. It
 * reads the step kinds, so bridge and tunnel steps must be marked beforehand.
 */
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQM000App/Water/cITRNSurfaceWater.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cVQMNetworkORFilter.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <algorithm>

namespace
{
using tCellInfoRange = cVQMNetworkCellInfo::tHtRange;

// A record for a cell that has no piece yet: on the terrain, free to move
// within the tolerance and with no preference.
cVQMNetworkCellInfo NewDragCellInfo(uint32 x, uint32 z, uint32 typeFlag, int32 step, int32 kind,
                                    float tolerance, int32 verticesPerRow, cITRNTerrain* terrain)
{
    cVQMNetworkCellInfo cell;
    cell.mX = x;
    cell.mZ = z;
    cell.mNetworkFlags = typeFlag;
    cell.mbInDrag = true;
    cell.mDragStep = step;
    // Bridge and tunnel steps get their heights from their own structure, so only regular steps
    // stay movable.
    cell.mbImmovable = kind != cVQMNetworkTool::tDraggedStep::kRegular;
    cell.mbInTunnel = kind == cVQMNetworkTool::tDraggedStep::kTunnelInterior;
    // The vertex indices must be known before the loop, which reads the terrain through them.
    // Without a terrain the corners stand at 0.
    cVQMNetworkCellInfo::ComputeVertexIndices(x, z, verticesPerRow, cell.mVertexIndices);
    for (int corner = 0; corner < 4; ++corner)
    {
        const float height = terrain ? terrain->GetAltitude(int(cell.mVertexIndices[corner])) : 0.0f;
        cell.mHeights[corner] = height;
        cell.mHeightRanges[corner] = cVQMNetworkCellInfo::RangeAround(height, tolerance);
        cell.mPreferredRanges[corner] = cVQMNetworkCellInfo::kUnboundedRange;
    }
    return cell;
}

// Only the low end moves. A range of 4 to 9 with a floor of 11 becomes 11 to 9, which is empty.
void RaiseCellInfoLowEnd(tCellInfoRange& range, float floor)
{
    if (floor > range.low)
        range.low = floor;
}

// No corner may be solved below the water that would flood it, even when
// that empties its range.
void ApplyCellInfoFloodAltitudes(cVQMNetworkCellInfo& cell, cITRNTerrain* terrain)
{
    const cITRNSurfaceWater* water = WL::spSurfaceWater;
    if (!terrain || !water)
        return;
    for (int corner = 0; corner < 4; ++corner)
    {
        int x = 0, z = 0;
        terrain->GetVertex(int(cell.mVertexIndices[corner]), x, z);
        const float flood = water->AltitudeAtWhichFloodingWillOccur(x, z);
        RaiseCellInfoLowEnd(cell.mHeightRanges[corner], flood);
        // The preference is lifted as well, or it would still pull the corner below the flood
        // level.
        RaiseCellInfoLowEnd(cell.mPreferredRanges[corner], flood);
    }
}

// A cell with a piece joins the drag: its corners may move only within the
// tolerance of where they stand, and would rather not move at all.
void JoinCellInfoToDrag(cVQMNetworkCellInfo& cell, uint32 typeFlag, int32 step, int32 kind, float tolerance)
{
    // The new type is added to those already present, so a crossing keeps both.
    cell.mNetworkFlags |= typeFlag;
    cell.mbInDrag = true;
    cell.mDragStep = step;
    // The flag is set but not cleared, because the piece may be immovable for its own reasons.
    if (kind != cVQMNetworkTool::tDraggedStep::kRegular)
        cell.mbImmovable = true;
    for (int corner = 0; corner < 4; ++corner)
    {
        const float height = cell.mHeights[corner];
        cell.mHeightRanges[corner] = cVQMNetworkCellInfo::RangeAround(height, tolerance);
        cell.mPreferredRanges[corner] = {height, height};
    }
}
} // namespace

// A null result is not remembered, so an empty cell is looked up again on each call. The pointer
// refers to the cached record itself, and changes made through it are seen by later callers.
cVQMNetworkCellInfo* cVQMNetworkTool::GetCellInfo(uint32 key)
{
    if (cVQMNetworkCellInfo* cell = mWorldCache.GetCell(key))
        return cell;
    return ComputeAndStoreCellInfo(key);
}

cVQMNetworkCellInfo* cVQMNetworkTool::ComputeAndStoreCellInfo(uint32 key)
{
    const uint32 x = cVQMNetworkCellInfo::KeyX(key), z = cVQMNetworkCellInfo::KeyZ(key);
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    if (!GetNetworkOccupant(x, z, mpNetworkFilter,
                            reinterpret_cast<cIVQMNetworkOccupant**>(piece.AsPPVoidParam())) ||
        !piece)
        return nullptr;

    // The record is filled locally and stored last, so a cell without a piece leaves no blank
    // entry in the cache.
    cVQMNetworkCellInfo cell;
    cell.mX = x;
    cell.mZ = z;
    cVQMNetworkCellInfo::ComputeVertexIndices(x, z, mVertexCountX, cell.mVertexIndices);
    for (int type = 0; type < kNetworkTypeCount; ++type)
        if (piece->IsOfType(eNetworkType(type)))
            cell.mEdges[type].SetWord(piece->GetEdgeTypesFlag(eNetworkType(type)));
    cell.mOneWayDirections = piece->GetOneWayDirections();
    cell.mpOccupant = piece;
    // Only the type bits are kept; the intersection and connection flags are carried in the bools
    // below.
    cell.mNetworkFlags = piece->GetNetworkFlag() & kNetworkMaskAllTypes;
    cell.mbHasPiece = true;
    cell.mbIntersectionPiece = piece->HasNetworkFlag(kNetworkFlagIntersectionPart);
    cell.mbImmovable = piece->IsImmovable();
    cell.mbConnectionNode = piece->HasNetworkFlag(kNetworkFlagConnectionNode);
    piece->GetVertexHeights(cell.mHeights);
    // This combines the edges of the separate types, so it has to follow the loop that sets them.
    cell.RecomputeEdgesFromAllTypes();

    cVQMNetworkCellInfo& stored = mWorldCache.CreateCell(key);
    stored = cell;
    return &stored;
}

void cVQMNetworkTool::CreateCellInfosForCurrentPlacementTiles(eNetworkType type)
{
    const uint32 typeFlag = kFlagForNetworkType[type];
    // The valid count may exceed the steps present, so the smaller of the two bounds the loop.
    const int32 steps = std::min(mValidStepCount, int32(mDraggedSteps.size()));
    for (int32 step = 0; step < steps; ++step)
    {
        const int32 kind = mDraggedSteps[step].mKind;
        ForEachStepCell(step,
                        [&](const VQMPoint<uint32>& dragged)
                        {
                            const uint32 key = cVQMNetworkCellInfo::MakeKey(dragged.x, dragged.z);
                            cVQMNetworkCellInfo* cell = GetCellInfo(key);
                            // Every cached record takes this path, including one made earlier
                            // without a piece.
                            if (cell)
                                JoinCellInfoToDrag(*cell, typeFlag, step, kind,
                                                   mPlacementParams.mExistingHeightTolerance);
                            else
                                cell = &(mWorldCache.CreateCell(key) =
                                             NewDragCellInfo(dragged.x, dragged.z, typeFlag, step, kind,
                                                             mPlacementParams.mTerrainHeightTolerance,
                                                             mVertexCountX, mpTerrain));
                            // Only bridge steps and tunnel portals add a structure flag; tunnel
                            // interiors get none here.
                            if (kind == tDraggedStep::kBridge)
                                cell->mNetworkFlags |= kNetworkFlagBridge;
                            else if (kind == tDraggedStep::kTunnelPortal)
                                cell->mNetworkFlags |= kNetworkFlagTunnel;
                            // Both branches above overwrite the ranges, so the flood limit must
                            // come last.
                            ApplyCellInfoFloodAltitudes(*cell, mpTerrain);
                        });
    }
}

// Only the cache is consulted, not the city, and a record found there is returned unchanged even
// if its type differs. A new one uses the tolerance of the given type rather than that of the
// current drag, and is tied to step 0.
cVQMNetworkCellInfo* cVQMNetworkTool::CreatePlaceholderCellInfo(uint32 x, uint32 z, eNetworkType type)
{
    const uint32 key = cVQMNetworkCellInfo::MakeKey(x, z);
    if (cVQMNetworkCellInfo* cell = mWorldCache.GetCell(key))
        return cell;
    const float tolerance = sNetworkTypeInfo[type].mPlacementParams.mTerrainHeightTolerance;
    return &(mWorldCache.CreateCell(key) =
                 NewDragCellInfo(x, z, kFlagForNetworkType[type], 0, tDraggedStep::kRegular, tolerance,
                                 mVertexCountX, mpTerrain));
}
