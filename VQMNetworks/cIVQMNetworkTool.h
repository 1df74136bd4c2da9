#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

#include <vector>

// The placement engine of one network type. Its operations come with the
// tool itself; the placement limits it hands out are read with the type's
// data.
class cIVQMNetworkTool : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x0A74CA15;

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
    // Lays a straight run between two cells of one row or column; a type
    // below 0 is the tool's own.
    virtual bool PlaceNetworkOccupants(int x1, int z1, int x2, int z2, uint32 flagMask,
                                       cIVQMNetworkTool* otherTool, bool forReal, int type) = 0;
    // True when the cell holds a piece whose flags share a bit with flags;
    // edgeWord receives its edge word of the tool's type.
    virtual bool OccupantExists(int x, int z, uint32 flags, uint32& edgeWord) = 0;
};
