/*
 * Answers null or false for tool making, occupant replacement and connection nodes, and joins no
 * lot nodes; the out parameters are left as they came.
 */
#include "VQMNetworks/cVQMNetworkManager.h"

cIVQMNetworkTool* cVQMNetworkManager::MakeTool(uint32)
{
    return nullptr;
}

bool cVQMNetworkManager::RemoveOrReplaceOccupant(cVQMNetworkTool*, cIVQMOccupant*, bool&)
{
    return false;
}

bool cVQMNetworkManager::CreateConnectionNode(cIVQMOccupant*&, eNetworkType, const VQMPoint<int>&, uint32, uint32,
                                              uint32, uint8)
{
    return false;
}

void cVQMNetworkManager::AutoconnectLotNodes(cIVQMLot*, const ilist<cIVQMOccupant*>&) {}
