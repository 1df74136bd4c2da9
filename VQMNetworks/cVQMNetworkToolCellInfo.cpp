/*
 * Answers null for each lookup, computation or placeholder of a cell's info, and creates none for
 * the current placement tiles.
 */
#include "VQMNetworks/cVQMNetworkTool.h"

cVQMNetworkCellInfo* cVQMNetworkTool::GetCellInfo(uint32)
{
    return nullptr;
}
cVQMNetworkCellInfo* cVQMNetworkTool::ComputeAndStoreCellInfo(uint32)
{
    return nullptr;
}
cVQMNetworkCellInfo* cVQMNetworkTool::CreatePlaceholderCellInfo(uint32, uint32, eNetworkType)
{
    return nullptr;
}
void cVQMNetworkTool::CreateCellInfosForCurrentPlacementTiles(eNetworkType) {}
