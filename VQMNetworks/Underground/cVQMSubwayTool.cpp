/*
 * Supplies the underground network tool with what is particular to subways: the network type, the
 * interface ID of the pieces and a new cVQMSubwayOccupant to adopt.
 */
#include "VQMNetworks/Underground/cVQMSubwayTool.h"

#include "VQMLib/Occupants/VQMUndergroundOccupants.h"
#include "VQMNetworks/Underground/cVQMSubwayOccupant.h"

cVQMSubwayTool::cVQMSubwayTool() : cVQMUndergroundNetworkTool(cIVQMNetworkManager::kSubway) {}

uint32 cVQMSubwayTool::NetworkHBIID() const
{
    return VQMUnderground::kIIDSubwayPiece;
}

bool cVQMSubwayTool::CreateNetworkOccupant(cVQMNetworkCellInfo* record, cVQMUndergroundOccupant*& piece,
                                           float (*corners)[3], uint32)
{
    return AdoptNewPiece(record, new cVQMSubwayOccupant, piece, corners);
}
