/*
 * Answers small queries from the tool's own fields and from the type record behind mpTypeInfo, and
 * gives fixed answers where a network has nothing special to say. Nothing is solved here: step,
 * cell and bridge data are read as other code left them. Bridge types are found by index through
 * one bounds-checked lookup, while the bridges the tool holds are read from the back of mBridges.
 * Several queries signal an empty result by false, -1 or a null pointer, which callers must test
 * before using the output.
 */
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

// The small questions the user interface and the other stages ask of a
// tool: its counters, its bridges and its type's user-interface data.

bool cVQMNetworkTool::UpdateOnZoneChange(VQMRect<int>, uint32)
{
    return true;
}

bool cVQMNetworkTool::ForceReload()
{
    return true;
}

void cVQMNetworkTool::SetTraceFinal(bool) {}

void cVQMNetworkTool::ClearFailureReason()
{
    mFailureReason = kNoFailure;
}

bool cVQMNetworkTool::GetFailureState()
{
    return mFailureReason != kNoFailure;
}

void cVQMNetworkTool::EnablePreviewUpdate(bool enable)
{
    mbPreviewUpdate = enable;
}

void cVQMNetworkTool::SetAnchorPoints(const std::vector<VQMPoint<uint32>>& points)
{
    mAnchorPoints = points;
}

void cVQMNetworkTool::GetDraggedCells(std::vector<VQMPoint<uint32>>& cells)
{
    cells = mDraggedCells;
}

int32 cVQMNetworkTool::GetValidStepCount()
{
    return mValidStepCount;
}

int32 cVQMNetworkTool::GetStraightStepCount()
{
    return mStraightStepCount;
}

int32 cVQMNetworkTool::GetTotalStepCount()
{
    return mTotalStepCount;
}

// A step outside mDraggedSteps counts as not regular, so asking about step -1 or one past the end
// is allowed.
bool cVQMNetworkTool::IsRegularStep(int32 step)
{
    return step >= 0 && size_t(step) < mDraggedSteps.size() &&
           mDraggedSteps[step].mKind == tDraggedStep::kRegular;
}

void cVQMNetworkTool::GetLastValidPoint(VQMPoint<uint32>& cell)
{
    // The caller makes sure a step is valid; without one the cell stays.
    const int32 step = mValidStepCount - 1;
    if (step < 0 || size_t(step) >= mDraggedSteps.size())
        return;
    // mLast is an index into mDraggedCells, not a cell. With mValidStepCount 3, step 2 is read,
    // and if its mLast is 7 the answer is mDraggedCells[7].
    const int32 last = mDraggedSteps[step].mLast;
    if (last >= 0 && size_t(last) < mDraggedCells.size())
        cell = mDraggedCells[last];
}

bool cVQMNetworkTool::GetPossibleBridges(std::vector<int32>& bridges)
{
    // With nothing to offer, the caller's vector keeps its old content.
    if (mPossibleBridges.empty())
        return false;
    bridges = mPossibleBridges;
    return true;
}

int32 cVQMNetworkTool::GetPreferredBridge()
{
    return mPreferredBridge;
}

void cVQMNetworkTool::SetPreferredBridge(int32 bridge)
{
    mPreferredBridge = bridge;
}

float cVQMNetworkTool::GetBridgeAltitudeOverride()
{
    return mBridgeAltitudeOverride;
}

void cVQMNetworkTool::SetBridgeAltitudeOverride(float altitude)
{
    mBridgeAltitudeOverride = altitude;
}

// Null covers both a tool without type info and an index outside the list, including the -1
// GetMajorBridge gives for no bridge. The result points into mBridgeTypes, so it is valid only
// while that vector is unchanged.
const cVQMNetworkBridgeTypeInfo* cVQMNetworkTool::GetBridgeType(int32 index) const
{
    if (!mpTypeInfo || index < 0 || size_t(index) >= mpTypeInfo->mBridgeTypes.size())
        return nullptr;
    return &mpTypeInfo->mBridgeTypes[index];
}

bool cVQMNetworkTool::GetBridgeName(cIHBString& name, int32 index)
{
    const cVQMNetworkBridgeTypeInfo* design = GetBridgeType(index);
    if (!design)
        return false;
    name.Copy(design->mName);
    return true;
}

int32 cVQMNetworkTool::GetMajorBridge()
{
    // The last entry counts as the major bridge. The altitude and land-bridge queries read the
    // same entry, so their answers belong together.
    return mBridges.empty() ? -1 : mBridges.back().mBridgeType;
}

bool cVQMNetworkTool::GetMajorBridgeAltitude(float& altitude)
{
    if (mBridges.empty())
        return false;
    altitude = mBridges.back().mAltitude;
    return true;
}

bool cVQMNetworkTool::GetMajorBridgeReferenceAltitude(float& altitude)
{
    if (mBridges.empty())
        return false;
    altitude = mBridges.back().mReferenceAltitude;
    return true;
}

bool cVQMNetworkTool::IsMajorBridgeLandBridge()
{
    return !mBridges.empty() && mBridges.back().mbIsLandBridge;
}

bool cVQMNetworkTool::GetBridgeBitmapKey(int32 index, uint32& group, uint32& instance)
{
    const cVQMNetworkBridgeTypeInfo* design = GetBridgeType(index);
    if (!design)
        return false;
    group = design->mPictureKey[0];
    instance = design->mPictureKey[1];
    // The key is written before this test, so group and instance can change even when the result
    // is false.
    return group != 0 && instance != 0;
}

bool cVQMNetworkTool::GetPossibleNeighborConnection(NeighborConnectionInfo& info)
{
    if (mNeighborConnectionsToPlace.empty())
        return false;
    // Only the front entry is reported, and it stays in the list.
    const tNeighborConnection& connection = mNeighborConnectionsToPlace.front();
    info.mEdgeX = connection.mEdgeX;
    info.mEdgeZ = connection.mEdgeZ;
    info.mConnectionType = connection.mConnectionKind;
    info.mbMarker = connection.mbMarker;
    return true;
}

uint32 cVQMNetworkTool::ViewInputControlId()
{
    // mpTypeInfo must be set before this call and the other queries that read cursor, pen or view
    // data from it.
    return mpTypeInfo->mViewInputControlID;
}

uint32 cVQMNetworkTool::CursorId()
{
    return mpTypeInfo->mCursorID;
}

uint32 cVQMNetworkTool::DirectionalCursorBase()
{
    return mpTypeInfo->mDirectionalCursorBase;
}

void cVQMNetworkTool::PenWidth(int& width, int& height)
{
    width = int(mpTypeInfo->mPenWidth);
    height = int(mpTypeInfo->mPenHeight);
}

bool cVQMNetworkTool::StopPickAtWater()
{
    return true;
}

uint32 cVQMNetworkTool::GetToolViewId()
{
    return mpTypeInfo->mToolViewID;
}

void cVQMNetworkTool::GetPlacementParams(tPlacementParams& params)
{
    params = mPlacementParams;
}

bool cVQMNetworkTool::DoNetworkSpecificPlacement(bool, bool)
{
    return false;
}

// The underground tools answer false.
bool cVQMNetworkTool::AllowBridges()
{
    return true;
}

bool cVQMNetworkTool::AllowTunnels()
{
    return true;
}

bool cVQMNetworkTool::IsStoppedByWater()
{
    return true;
}

bool cVQMNetworkTool::ShouldAutoConnect()
{
    return false;
}

void cVQMNetworkTool::StartPlacing() {}

float cVQMNetworkTool::GetNetworkHeightForTerrainHeight(float height) const
{
    return height;
}

void cVQMNetworkTool::PropagateSolvedCellsForSmoothing() {}

void cVQMNetworkTool::ReloadNetworkSpecificInfo(uint32) {}
