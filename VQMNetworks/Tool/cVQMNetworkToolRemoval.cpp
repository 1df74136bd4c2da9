#include "VQMNetworks/Pieces/cVQMNetworkPieceRemoval.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

// Bulldozing: the removal and every piece the re-solve builds are real.
bool cVQMNetworkTool::DestroyOccupantsAndResolve(const std::vector<cIVQMNetworkOccupant*>& pieces)
{
    if (pieces.empty())
        return true;
    const bool placedForReal = mbPlaceForReal;
    mbPlaceForReal = true;
    cVQMNetworkPieceRemoval(*this, pieces).Run();
    mbPlaceForReal = placedForReal;
    return true;
}
