#include "VQMNetworks/cVQMNetworkTool.h"

// The stages that come with later parts of the tool answer false, 0 or
// nothing until then.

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

void cVQMNetworkTool::MarkPositionChangedExistingOccupantsAsNewlySolved() {}

void cVQMNetworkTool::MarkTerrainChangedExistingOccupantsAsNewlySolved(const std::vector<uint32>&) {}

void cVQMNetworkTool::InsertTunnelPieces(eNetworkType) {}

void cVQMNetworkTool::InsertHighwayIntersectionPieces(std::list<cIVQMNetworkOccupant*>*) {}
