#include "VQMNetworks/cVQMNetworkTool.h"

// The stages that come with later parts of the tool answer false, 0 or
// nothing until then.

bool cVQMNetworkTool::DestroyOccupantsAndResolve(const std::vector<cIVQMNetworkOccupant*>&)
{
    return false;
}
