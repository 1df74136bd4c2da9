#include "VQMNetworks/cVQMNetworkTool.h"

// Bridges and neighbour connections come with later parts of the tool:
// until then a drag finds no bridge and no connection, and refuses nothing
// for their sake.

void cVQMNetworkTool::MarkNeighborConnections() {}

bool cVQMNetworkTool::AttemptNeighborConnections(bool, eNetworkType)
{
    return false;
}

void cVQMNetworkTool::PlaceNeighborConnections() {}

// Junctions placed on their own come with committed networks; until then
// none fits, so the junction tool previews red and builds nothing.
bool cVQMNetworkTool::InsertIsolatedHighwayIntersection(int, int, uint32, bool)
{
    return false;
}
