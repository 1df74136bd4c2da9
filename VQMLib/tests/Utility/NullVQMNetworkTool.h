/*
 * Gives neutral answers for a network tool: setup calls succeed, while placing, drawing and
 * querying report failure or zero. No drag, anchor or bridge choice is kept, so a setter does not
 * change what its getter returns. Tests derive from it and script the calls they follow.
 */
#pragma once
#include "VQMNetworks/Tool/cIVQMNetworkTool.h"

// A network tool that draws, places and offers nothing, for stand-ins that
// script only the calls they watch.
class cNullVQMNetworkTool : public cIVQMNetworkTool
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool Reset() override { return true; }
    // The caller's pointer is not written, so false has to be checked before it is used.
    bool GetUITool(cIVQMNetworkToolUI**) override { return false; }
    bool PlaceNetworkOccupants(int, int, int, int, uint32, cIVQMNetworkTool*, bool, int) override
    {
        return false;
    }
    bool PlaceNetworkOccupantById(int, int, uint32, bool, eNetworkType) override { return false; }
    // The last argument is an output that stays as it was, since there is no occupant to report.
    bool OccupantExists(int, int, uint32, uint32&) override { return false; }
    bool UpdateOnZoneChange(VQMRect<int>, uint32) override { return false; }
    bool ForceReload() override { return false; }
    void SetTraceFinal(bool) override {}
    void ClearFailureReason() override {}
    bool GetFailureState() override { return false; }
    bool GetFailureReasonString(cIHBString&) override { return false; }
    void ClearCellPreviews() override {}
    void ClearOccupantHighlights() override {}
    bool DrawNetworkLine(VQMPoint<uint32>&, VQMPoint<uint32>&, bool, eNetworkType) override { return false; }
    bool PlaceAllSegments(bool, bool, bool, eNetworkType) override { return false; }
    // Placing costs nothing here, and GetCostOfPlacement agrees, so a check against the city's
    // funds needs an override to fail.
    int32 GetCostOfSolution() override { return 0; }
    void EnablePreviewUpdate(bool) override {}
    void SetAnchorPoints(const std::vector<VQMPoint<uint32>>&) override {}
    // Empties the caller's vector, so cells from an earlier drag are not taken for this one.
    void GetDraggedCells(std::vector<VQMPoint<uint32>>& cells) override { cells.clear(); }
    void SetValidStepCount(int32) override {}
    // Stays 0 after SetValidStepCount, in line with the other two step counts.
    int32 GetValidStepCount() override { return 0; }
    int32 GetStraightStepCount() override { return 0; }
    int32 GetTotalStepCount() override { return 0; }
    bool IsRegularStep(int32) override { return false; }
    // Leaves the point as it was and has no result to say so, so the caller should give it a value
    // first.
    void GetLastValidPoint(VQMPoint<uint32>&) override {}
    // Both signs agree: the vector is empty and the result is false, so a caller may test either.
    bool GetPossibleBridges(std::vector<int32>& bridges) override
    {
        bridges.clear();
        return false;
    }
    // Minus one, not zero as in the other counts, so that the answer cannot be taken for a bridge
    // at index 0. SetPreferredBridge does not change it.
    int32 GetPreferredBridge() override { return -1; }
    void SetPreferredBridge(int32) override {}
    // Negative even after SetBridgeAltitudeOverride has been called with another height.
    float GetBridgeAltitudeOverride() override { return -1.0f; }
    void SetBridgeAltitudeOverride(float) override {}
    bool GetBridgeName(cIHBString&, int32) override { return false; }
    int32 GetMajorBridge() override { return -1; }
    // The altitude is not written here or in the next call, in line with GetMajorBridge answering
    // -1.
    bool GetMajorBridgeAltitude(float&) override { return false; }
    bool GetMajorBridgeReferenceAltitude(float&) override { return false; }
    bool IsMajorBridgeLandBridge() override { return false; }
    bool GetBridgeBitmapKey(int32, uint32&, uint32&) override { return false; }
    bool GetPossibleNeighborConnection(NeighborConnectionInfo&) override { return false; }
    uint32 ViewInputControlId() override { return 0; }
    uint32 CursorId() override { return 0; }
    uint32 DirectionalCursorBase() override { return 0; }
    // One by one rather than zero, so code that steps or divides by the pen size still works with
    // a single unit.
    void PenWidth(int& width, int& height) override
    {
        width = 1;
        height = 1;
    }
    bool StopPickAtWater() override { return true; }
    uint32 GetToolViewId() override { return 0; }
    // The parameters keep whatever the caller put in them, so they should be initialized before
    // the call.
    void GetPlacementParams(tPlacementParams&) override {}
    bool QueryUserForPotentialIntersections() override { return false; }
    bool DestroyOccupantsAndResolve(const std::vector<cIVQMNetworkOccupant*>&) override { return false; }
    int64 GetCostOfPlacement() override { return 0; }
};
