#include "VQMNetworks/cVQMNetworkTool.h"

// Placeholder bodies, replaced file by file as the tool's parts land.

cVQMNetworkTool::tIntersectionRules cVQMNetworkTool::sIntersectionRules;
bool cVQMNetworkTool::sbInited = false;

bool cVQMNetworkTool::GetUITool(cIVQMNetworkToolUI**)
{
    return false;
}
bool cVQMNetworkTool::PlaceNetworkOccupants(int, int, int, int, uint32, cIVQMNetworkTool*, bool, int)
{
    return false;
}
bool cVQMNetworkTool::PlaceNetworkOccupantById(int, int, uint32, bool, eNetworkType)
{
    return false;
}
bool cVQMNetworkTool::OccupantExists(int, int, uint32, uint32&)
{
    return false;
}
bool cVQMNetworkTool::UpdateOnZoneChange(VQMRect<int>, uint32)
{
    return false;
}
bool cVQMNetworkTool::ForceReload()
{
    return false;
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
bool cVQMNetworkTool::GetFailureReasonString(cIHBString&)
{
    return false;
}
void cVQMNetworkTool::ClearCellPreviews() {}
void cVQMNetworkTool::ClearOccupantHighlights() {}
bool cVQMNetworkTool::DrawNetworkLine(VQMPoint<uint32>&, VQMPoint<uint32>&, bool, eNetworkType)
{
    return false;
}
bool cVQMNetworkTool::PlaceAllSegments(bool, bool, bool, eNetworkType)
{
    return false;
}
int32 cVQMNetworkTool::GetCostOfSolution()
{
    return 0;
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
void cVQMNetworkTool::SetValidStepCount(int32 count)
{
    mValidStepCount = count;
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
bool cVQMNetworkTool::IsRegularStep(int32)
{
    return false;
}
void cVQMNetworkTool::GetLastValidPoint(VQMPoint<uint32>&) {}
bool cVQMNetworkTool::GetPossibleBridges(std::vector<int32>&)
{
    return false;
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
bool cVQMNetworkTool::GetBridgeName(cIHBString&, int32)
{
    return false;
}
int32 cVQMNetworkTool::GetMajorBridge()
{
    return -1;
}
bool cVQMNetworkTool::GetMajorBridgeAltitude(float&)
{
    return false;
}
bool cVQMNetworkTool::GetMajorBridgeReferenceAltitude(float&)
{
    return false;
}
bool cVQMNetworkTool::IsMajorBridgeLandBridge()
{
    return false;
}
bool cVQMNetworkTool::GetBridgeBitmapKey(int32, uint32&, uint32&)
{
    return false;
}
bool cVQMNetworkTool::GetPossibleNeighborConnection(NeighborConnectionInfo&)
{
    return false;
}
uint32 cVQMNetworkTool::ViewInputControlId()
{
    return 0;
}
uint32 cVQMNetworkTool::CursorId()
{
    return 0;
}
uint32 cVQMNetworkTool::DirectionalCursorBase()
{
    return 0;
}
void cVQMNetworkTool::PenWidth(int& width, int& height)
{
    width = height = 1;
}
bool cVQMNetworkTool::StopPickAtWater()
{
    return true;
}
uint32 cVQMNetworkTool::GetToolViewId()
{
    return 0;
}
void cVQMNetworkTool::GetPlacementParams(tPlacementParams& params)
{
    params = mPlacementParams;
}
bool cVQMNetworkTool::QueryUserForPotentialIntersections()
{
    return false;
}
bool cVQMNetworkTool::DestroyOccupantsAndResolve(const std::vector<cIVQMNetworkOccupant*>&)
{
    return false;
}

bool cVQMNetworkTool::GetFailureReasonString(int, cJXString&)
{
    return false;
}
bool cVQMNetworkTool::DoNetworkSpecificPlacement(bool, bool)
{
    return false;
}
bool cVQMNetworkTool::CreateNetworkOccupant(cVQMNetworkCellInfo*, cIVQMNetworkOccupant**, float (*)[3],
                                            uint32)
{
    return false;
}
bool cVQMNetworkTool::InsertOccupantsForSolvedCells(std::vector<tSolvedCell>&,
                                                    std::list<cIVQMNetworkOccupant*>*, bool)
{
    return false;
}
bool cVQMNetworkTool::CanTilesBeSupportedOnTerrain(eNetworkType)
{
    return false;
}
void cVQMNetworkTool::UpdateTerrainHeights(std::vector<uint32>&) {}
void cVQMNetworkTool::AddCellPreview(cVQMNetworkCellInfo&, const tSolvedCell&) {}
int cVQMNetworkTool::UpdateOccupantHighlights(int)
{
    return 0;
}
void cVQMNetworkTool::DestroyHilightedOccupants() {}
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
bool cVQMNetworkTool::TestForAutoConnectOccupant(int, int)
{
    return false;
}
bool cVQMNetworkTool::IdentifyStartingConditions(int&)
{
    return false;
}
bool cVQMNetworkTool::CheckForReservedTiles(int&, eNetworkType, bool)
{
    return false;
}
bool cVQMNetworkTool::CheckForReservedTiles(int, int, eNetworkType)
{
    return false;
}
bool cVQMNetworkTool::CheckForGoodTerrain(int&)
{
    return false;
}
void cVQMNetworkTool::StartPlacing() {}
bool cVQMNetworkTool::InsertNetworkOccupant(cVQMNetworkCellInfo&, const tSolvedCell&,
                                            std::list<cIVQMNetworkOccupant*>*)
{
    return false;
}
float cVQMNetworkTool::GetNetworkVertexHt(int) const
{
    return 0;
}
float cVQMNetworkTool::GetNetworkHeightForTerrainHeight(float height) const
{
    return height;
}
void cVQMNetworkTool::PropagateSolvedCellsForSmoothing() {}
void cVQMNetworkTool::InsertRangeConstraintsForCell(uint32) {}
void cVQMNetworkTool::ApplyPlaneConstraintToRegularCells(std::vector<tImmovablePortion>&) {}
void cVQMNetworkTool::InsertNetworkSpecificConstraintsForCell(uint32) {}
void cVQMNetworkTool::ReloadNetworkSpecificInfo(uint32) {}
void cVQMNetworkTool::SetQuadTrianglesToDraw(cIVQMNetworkOccupant*, const cVQMTileNeighborhoodCompact&) {}

bool cVQMNetworkTool::GetNetworkOccupant(uint32, uint32, cIVQMOccupantFilter*, cIVQMNetworkOccupant**)
{
    return false;
}
cIKZResExemplar* cVQMNetworkTool::GetOccupantExemplar(uint32, uint32)
{
    return nullptr;
}
void cVQMNetworkTool::GetPaddedRectAroundCell(uint32, uint32, VQMRect<uint32>&, uint32) const {}
const cVQMNetworkSupportStructInfo* cVQMNetworkTool::GetSupportStructureInfo(uint32) const
{
    return nullptr;
}
bool cVQMNetworkTool::AdjacentHorizontallyToMultitype(uint32, uint32, uint32)
{
    return false;
}
bool cVQMNetworkTool::AdjacentVerticallyToMultitype(uint32, uint32, uint32)
{
    return false;
}
cVQMNetworkTool::eNetworkType cVQMNetworkTool::GetNetworkTypeFromFlag(uint32)
{
    return cIVQMNetworkManager::kGroundHighway;
}
cVQMNetworkTool::eNetworkType cVQMNetworkTool::GetFirstNetworkTypeFromFlags(uint32)
{
    return cIVQMNetworkManager::kGroundHighway;
}
bool cVQMNetworkTool::IsSimpleDiagonalNetwork(cVQMNetworkCellInfo&, eNetworkType) const
{
    return false;
}
void cVQMNetworkTool::AddEdgesToTile(int, int, uint32, eNetworkType, uint8, uint8) {}
void cVQMNetworkTool::CopyTunnelElevationConstraintsIntoCellInfo(std::vector<tImmovablePortion>&) {}
bool cVQMNetworkTool::ClearNetworkOccsFromCell(uint32, uint32, cIVQMOccupantFilter*)
{
    return false;
}
void cVQMNetworkTool::SetTerrainHilight(int) {}
void cVQMNetworkTool::UpdatePositionChangedPreviewsForPreviousSegments() {}
bool cVQMNetworkTool::StaticInit()
{
    return true;
}
bool cVQMNetworkTool::StaticShutdown(void*)
{
    return true;
}
void cVQMNetworkTool::ReadHighwayIntersectionRules(cJXIniFile&, tIntersectionRules* rules)
{
    rules->clear();
}
float cVQMNetworkTool::PreviewAltitude(eNetworkType)
{
    return 0;
}
void cVQMNetworkTool::FillEdgeVertexOffsets() {}
void cVQMNetworkTool::ReleaseCityServices() {}
