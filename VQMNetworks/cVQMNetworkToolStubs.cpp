#include "VQMNetworks/cVQMNetworkTool.h"

// The stages that come with later parts of the tool answer false, 0 or
// nothing until then.

bool cVQMNetworkTool::PlaceNetworkOccupants(int, int, int, int, uint32, cIVQMNetworkTool*, bool, int)
{
    return false;
}

bool cVQMNetworkTool::PlaceNetworkOccupantById(int, int, uint32, bool, eNetworkType)
{
    return false;
}

bool cVQMNetworkTool::PlaceAllSegments(bool, bool, bool, eNetworkType)
{
    return false;
}

bool cVQMNetworkTool::QueryUserForPotentialIntersections()
{
    return false;
}

bool cVQMNetworkTool::DestroyOccupantsAndResolve(const std::vector<cIVQMNetworkOccupant*>&)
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

bool cVQMNetworkTool::InsertNetworkOccupant(cVQMNetworkCellInfo&, const tSolvedCell&,
                                            std::list<cIVQMNetworkOccupant*>*)
{
    return false;
}

void cVQMNetworkTool::SetQuadTrianglesToDraw(cIVQMNetworkOccupant*, const cVQMTileNeighborhoodCompact&) {}

bool cVQMNetworkTool::ClearNetworkOccsFromCell(uint32, uint32, cIVQMOccupantFilter*)
{
    return false;
}

bool cVQMNetworkTool::CanTilesBeSupportedOnTerrain(eNetworkType)
{
    return false;
}

void cVQMNetworkTool::UpdateTerrainHeights(std::vector<uint32>&) {}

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

void cVQMNetworkTool::InsertRangeConstraintsForCell(uint32) {}

void cVQMNetworkTool::ApplyPlaneConstraintToRegularCells(std::vector<tImmovablePortion>&) {}

void cVQMNetworkTool::InsertNetworkSpecificConstraintsForCell(uint32) {}

void cVQMNetworkTool::BuildSetOfCellsToBeSolved() {}

int cVQMNetworkTool::SolveNetwork(int, bool)
{
    return 0;
}

bool cVQMNetworkTool::SmoothenNetwork(int)
{
    return false;
}

bool cVQMNetworkTool::PlaceNetwork(bool, cVQMNetworkConstructionCrew*, bool, bool, eNetworkType)
{
    return false;
}

void cVQMNetworkTool::RemoveBridgePiecesFromSetOfCellsToBeSolved(tCellKeySet&) {}

void cVQMNetworkTool::RemoveTunnelPiecesFromSetOfCellsToBeSolved(tCellKeySet&) {}

void cVQMNetworkTool::RemoveHighwayIntersectionPiecesFromSetOfCellsToBeSolved(tCellKeySet&) {}

void cVQMNetworkTool::MarkPositionChangedExistingOccupantsAsNewlySolved() {}

void cVQMNetworkTool::MarkTerrainChangedExistingOccupantsAsNewlySolved(const std::vector<uint32>&) {}

void cVQMNetworkTool::InsertTunnelPieces(eNetworkType) {}

void cVQMNetworkTool::InsertHighwayIntersectionPieces(std::list<cIVQMNetworkOccupant*>*) {}

void cVQMNetworkTool::AddSupportStructures(cIVQMNetworkOccupant*, cVQMNetworkCellInfo&,
                                           const cVQMNetworkSupportStructInfo*, int)
{
}
