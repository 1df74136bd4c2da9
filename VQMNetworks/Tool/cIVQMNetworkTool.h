#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/VQMPoint.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"

#include <vector>

class cIHBString;
class cIVQMNetworkOccupant;
class cIVQMNetworkToolUI;

// The placement engine of one network type: the city view's controls, the
// tool's user interface and the network manager drive a drag through it.
class cIVQMNetworkTool : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x0A74CA15;
    using eNetworkType = cIVQMNetworkManager::eNetworkType;

    // A connection to the neighbouring city that the drag would make.
    struct NeighborConnectionInfo
    {
        int32 mEdgeX = 0;
        int32 mEdgeZ = 0;
        uint32 mConnectionType = 0;
        bool mbMarker = false;
    };

    // Angles in radians, lengths in metres. The fields without a default
    // keep their value when the placement exemplar lacks them.
    struct tPlacementParams
    {
        float mMaxSlopeAngle = 0;
        float mThirdAngle = 0;
        float mMaxSmoothnessAngle = 0;
        float mMaxGroundRaise = 0;
        float mMaxGroundLower = 0;
        float mExistingHeightTolerance = 0;
        float mAngleC = 0;
        float mMaxTunnelSlopeAngle = 0;
        float mPlaneTolerance = 0;
        bool mbMultiAnchor = false;
        bool mbStraightOnly = false;
        std::vector<uint32> mMinStepsPerZoom;
        float mTerrainHeightTolerance = 0;
        float mTallSupportHeight = 0;
        float mLandBridgeMinClearance = 0;
        float mLandBridgeMaxStep = 0;
        bool mbFlagF = false;
        uint32 mValueG = 0;
        uint32 mValueH = 0;
        uint32 mAnchorDelayMs = 0;
        std::vector<uint32> mTunnelPieceIDs;
        std::vector<uint32> mTunnelPieceRotations;
        std::vector<float> mTunnelPieceHeights;
        float mCrewSecondsPerCell = 0;
        float mCrewVehicleSpeed = 0;
        uint32 mCrewLeadVehicleModel = 0;
        uint32 mCrewTrailingVehicleModel = 0;
        uint32 mCrewPathType = 0;
        uint32 mCostPerCell = 0;
        uint32 mBridgeCostPerStep = 0;
        uint32 mTunnelCostPerStep = 0;
        float mTerrainCostPerMetre = 0;
        uint32 mDemolitionCost = 0;
        std::vector<uint32> mLevelExemptionList;
    };

    // Results are true on success; cells are city cells.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // Forgets the drag: cached cells, highlights, previews, anchors.
    virtual bool Reset() = 0;
    // A new user interface for this tool, with a reference for the caller.
    virtual bool GetUITool(cIVQMNetworkToolUI** out) = 0;
    // Lays a straight run between two cells of one row or column; a type
    // below 0 is the tool's own.
    virtual bool PlaceNetworkOccupants(int x1, int z1, int x2, int z2, uint32 flagMask,
                                       cIVQMNetworkTool* otherTool, bool forReal, int type) = 0;
    virtual bool PlaceNetworkOccupantById(int x, int z, uint32 pieceId, bool markUsable,
                                          eNetworkType type) = 0;
    // True when the cell holds a piece whose flags share a bit with flags;
    // edgeWord receives its edge word of the tool's type.
    virtual bool OccupantExists(int x, int z, uint32 flags, uint32& edgeWord) = 0;
    virtual bool UpdateOnZoneChange(VQMRect<int> cells, uint32 zoneType) = 0;
    virtual bool ForceReload() = 0;
    virtual void SetTraceFinal(bool trace) = 0;

    // The reason the last placement was refused, 0 for none.
    virtual void ClearFailureReason() = 0;
    virtual bool GetFailureState() = 0;
    virtual bool GetFailureReasonString(cIHBString& text) = 0;

    virtual void ClearCellPreviews() = 0;
    virtual void ClearOccupantHighlights() = 0;

    // The drag: its line of cells, its placement and what that costs.
    virtual bool DrawNetworkLine(VQMPoint<uint32>& from, VQMPoint<uint32>& to, bool snap,
                                 eNetworkType type) = 0;
    // False when a segment cannot be drawn, and for a real pass also when
    // every segment was refused, so that nothing was placed.
    virtual bool PlaceAllSegments(bool forReal, bool snap, bool connectNeighbors, eNetworkType type) = 0;
    virtual int32 GetCostOfSolution() = 0;
    virtual void EnablePreviewUpdate(bool enable) = 0;
    virtual void SetAnchorPoints(const std::vector<VQMPoint<uint32>>& points) = 0;
    virtual void GetDraggedCells(std::vector<VQMPoint<uint32>>& cells) = 0;
    // Only the first count steps can be built; the others are shown in red.
    virtual void SetValidStepCount(int32 count) = 0;
    virtual int32 GetValidStepCount() = 0;
    virtual int32 GetStraightStepCount() = 0;
    virtual int32 GetTotalStepCount() = 0;
    virtual bool IsRegularStep(int32 step) = 0;
    virtual void GetLastValidPoint(VQMPoint<uint32>& cell) = 0;

    // Bridges: the designs that fit, the player's choice and the bridge
    // the drag would build; -1 and false when there is none.
    virtual bool GetPossibleBridges(std::vector<int32>& bridges) = 0;
    virtual int32 GetPreferredBridge() = 0;
    virtual void SetPreferredBridge(int32 bridge) = 0;
    virtual float GetBridgeAltitudeOverride() = 0;
    virtual void SetBridgeAltitudeOverride(float altitude) = 0;
    virtual bool GetBridgeName(cIHBString& name, int32 index) = 0;
    virtual int32 GetMajorBridge() = 0;
    virtual bool GetMajorBridgeAltitude(float& altitude) = 0;
    virtual bool GetMajorBridgeReferenceAltitude(float& altitude) = 0;
    virtual bool IsMajorBridgeLandBridge() = 0;
    virtual bool GetBridgeBitmapKey(int32 index, uint32& group, uint32& instance) = 0;

    virtual bool GetPossibleNeighborConnection(NeighborConnectionInfo& info) = 0;

    // The type's user-interface data.
    virtual uint32 ViewInputControlId() = 0;
    virtual uint32 CursorId() = 0;
    virtual uint32 DirectionalCursorBase() = 0;
    virtual void PenWidth(int& width, int& height) = 0;
    virtual bool StopPickAtWater() = 0;
    virtual uint32 GetToolViewId() = 0;
    virtual void GetPlacementParams(tPlacementParams& params) = 0;

    virtual bool QueryUserForPotentialIntersections() = 0;
    // Removes the pieces and solves their neighbours again.
    virtual bool DestroyOccupantsAndResolve(const std::vector<cIVQMNetworkOccupant*>& pieces) = 0;
    // The price of what the last real pass of PlaceAllSegments built, each
    // segment priced once solved and before it was built (building shapes
    // the ground, and the next segment forgets the bridges and tunnels); 0
    // when it built nothing.
    virtual int64 GetCostOfPlacement() = 0;
};
