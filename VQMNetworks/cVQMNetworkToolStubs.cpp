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

bool cVQMNetworkTool::QueryUserForPotentialIntersections()
{
    return false;
}
