#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMNetworks/Tool/cVQMNetworkConstructionCrew.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

// The placement driver: every segment between two anchors is drawn,
// validated phase by phase, solved and then previewed or built.

bool cVQMNetworkTool::PlaceAllSegments(bool forReal, bool snap, bool connectNeighbors, eNetworkType type)
{
    if (forReal)
        mCostOfPlacement = 0;
    // A route with a segment that cannot be drawn builds nothing at all,
    // rather than the parts on either side of the gap.
    if (forReal && !IsRouteDrawable(snap, type))
    {
        ForgetSolution();
        return false;
    }
    const bool finishAfterFailure = mbFinishAfterFailure;
    mbFinishAfterFailure = false;
    cVQMNetworkConstructionCrew* const crew = forReal ? MakeConstructionCrew(type) : nullptr;
    bool drawable = true;
    // A real pass whose every segment was refused built nothing, and says
    // so: the payment taken for it goes back.
    bool placed = !forReal;
    for (size_t anchor = 1; anchor < mAnchorPoints.size(); ++anchor)
    {
        VQMPoint<uint32> from = mAnchorPoints[anchor - 1];
        VQMPoint<uint32> to = mAnchorPoints[anchor];
        drawable = DrawNetworkLine(from, to, snap, type) && drawable;
        ClearCellPreviews();
        const bool segmentPlaced = PlaceNetwork(forReal, crew, snap, connectNeighbors, type);
        placed = placed || (segmentPlaced && (mTotalStepCount == 0 || mValidStepCount > 0));
    }
    if (crew)
    {
        crew->BeginConstruction();
        crew->Release();
    }
    mbFinishAfterFailure = finishAfterFailure;
    if (!drawable)
        ForgetSolution();
    return drawable && placed;
}

bool cVQMNetworkTool::IsRouteDrawable(bool snap, eNetworkType type)
{
    for (size_t anchor = 1; anchor < mAnchorPoints.size(); ++anchor)
    {
        VQMPoint<uint32> from = mAnchorPoints[anchor - 1];
        VQMPoint<uint32> to = mAnchorPoints[anchor];
        if (!DrawNetworkLine(from, to, snap, type))
            return false;
    }
    return true;
}

void cVQMNetworkTool::ForgetSolution()
{
    mValidStepCount = 0;
    mSolvedCells.clear();
    mBridges.clear();
    mTunnels.clear();
    mIntersections.clear();
    ClearOccupantHighlights();
}

bool cVQMNetworkTool::PlaceNetwork(bool placeForReal, cVQMNetworkConstructionCrew* crew, bool snap,
                                   bool connectNeighbors, eNetworkType type)
{
    if (mTotalStepCount == 0)
        return true;
    mbPlaceForReal = placeForReal;
    mNeighborConnectionsToMark.clear();
    mNeighborConnectionsToPlace.clear();
    if (DoNetworkSpecificPlacement(snap, connectNeighbors))
    {
        AddToCostOfPlacement();
        return true;
    }

    bool secondPass = false;
    for (;;)
    {
        mWorldCache.Push();
        mBridges.clear();
        mTunnels.clear();
        mIntersections.clear();
        mValidStepCount = mTotalStepCount;
        RunValidationPhases(type);
        if (mValidStepCount > 0)
            if (const uint32 code = RunSolvingTry(type))
            {
                mFailureReason = code;
                mValidStepCount = 0;
                mWorldCache.Pop();
                if (!mbFinishAfterFailure)
                    return false;
            }
        if (!connectNeighbors || mValidStepCount != mTotalStepCount)
            break;
        if (secondPass)
        {
            if (placeForReal)
                PlaceNeighborConnections();
            break;
        }
        if (mAnchorPoints.size() < 2 || !AttemptNeighborConnections(snap, type))
            break;
        // The connection redraws the end of the drag: solve it again.
        MarkHighwayIntersectionPieces(false);
        secondPass = true;
    }
    AddToCostOfPlacement();
    OutputSegment(type, crew);
    return true;
}

// Priced before the segment is built: building shapes the ground the price
// of the terrain change is measured against.
void cVQMNetworkTool::AddToCostOfPlacement()
{
    if (mbPlaceForReal && mValidStepCount > 0)
        mCostOfPlacement += GetCostOfSolution();
}

void cVQMNetworkTool::RefuseSegmentWhenShort(int& steps, uint32 code)
{
    if (steps >= mValidStepCount)
        return;
    mFailureReason = code;
    mValidStepCount = 0;
    steps = 0;
}

void cVQMNetworkTool::RunValidationPhases(eNetworkType type)
{
    int steps = mValidStepCount;
    IdentifyStartingConditions(steps);
    RefuseSegmentWhenShort(steps, kFailedStartingConditions);
    IdentifyTunnelCells(steps);
    RefuseSegmentWhenShort(steps, kFailedTunnels);
    CheckForReservedTiles(steps, type, false);
    RefuseSegmentWhenShort(steps, kFailedReservedTiles);
    steps = UpdateOccupantHighlights(mValidStepCount);
    RefuseSegmentWhenShort(steps, kFailedReservedTiles);
    IdentifyBridgeCells(steps, type);
    RefuseSegmentWhenShort(steps, kFailedBridgeCells);
    CheckForGoodTerrain(steps);
    RefuseSegmentWhenShort(steps, kFailedStartingConditions);
    if (mbHasBridgeTypes)
        IdentifyLandBridgeCells(mValidStepCount, type);
}

uint32 cVQMNetworkTool::RunSolvingTry(eNetworkType type)
{
    mCellsToSolve.clear();
    mSolvedCells.clear();
    mWorldCache.ResetSolvedCellIDs();
    mPotentialIntersections.clear();
    CreateCellInfosForCurrentPlacementTiles(type);
    AssignEdgeMajorTypes(type);
    AddGroupingInfo(type);
    DoAdditionalDraws();
    if (IdentifyHighwayIntersections(mValidStepCount, type) < mValidStepCount)
        return kFailedIntersections;
    BuildSetOfCellsToBeSolved();
    if (type == cIVQMNetworkManager::kOneWayRoad)
        ResolveOneWayConflicts(type);
    MarkNeighborConnections();
    if (SolveNetwork(type, false) < mValidStepCount)
        return kFailedRuleSolving;
    return RunHeightTries(type);
}

// A bridge pins its heights, so the flattest try is left out.
uint32 cVQMNetworkTool::RunHeightTries(eNetworkType type)
{
    uint32 code = kNoFailure;
    for (int attempt = mBridges.empty() ? 0 : 1; attempt <= 3; ++attempt)
    {
        if (!SmoothenNetwork(attempt))
        {
            code = kFailedSmoothing;
            continue;
        }
        if (CanTilesBeSupportedOnTerrain(type))
            return kNoFailure;
        code = kFailedTerrainSupport;
    }
    return code;
}

void cVQMNetworkTool::OutputSegment(eNetworkType type, cVQMNetworkConstructionCrew* crew)
{
    std::list<cIVQMNetworkOccupant*> pieces;
    if (mValidStepCount > 0)
    {
        if (mbPlaceForReal)
            ClearAndShapeGroundForPlacing();
        else
            UpdatePositionChangedPreviewsForPreviousSegments();
        if (mbPreviewUpdate)
        {
            InsertOccupantsForSolvedCells(mSolvedCells, &pieces, false);
            InsertBridgePieces(&pieces);
            InsertTunnelPieces(type);
            InsertHighwayIntersectionPieces(&pieces);
        }
    }
    if (mbPlaceForReal)
    {
        if (crew && IsSegmentForCrew(type))
            crew->AddNetworkSegment(&pieces, &mDraggedSteps, &mDraggedCells);
        cVQMNetworkConstructionCrew::MarkOccupantsUsable(pieces, true);
        return;
    }
    KeepPreviewPieces(pieces);
    if (mbPreviewUpdate)
        SetTerrainHilight(mValidStepCount);
}

// The preview set holds its own reference; the list's goes.
void cVQMNetworkTool::KeepPreviewPieces(std::list<cIVQMNetworkOccupant*>& pieces)
{
    for (cIVQMNetworkOccupant* piece : pieces)
    {
        if (!piece)
            continue;
        if (cIVQMOccupant* occupant = piece->AsOccupant())
            mCellPreviewOccupants.insert(cJXAutoRefCount<cIVQMOccupant>(occupant));
        piece->Release();
    }
    pieces.clear();
}
