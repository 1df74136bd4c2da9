#pragma once
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/Rules/cVQMTileNeighborhood.h"

class cVQMNetworkCellInfo;
class cVQMNetworkTool;

// The neighbourhood of one cell for one network type as a tool's cell
// records describe it. Cells without a record count as empty.
class cVQMNetworkTileNeighborhood : public cVQMTileNeighborhood
{
public:
    // With ignoreOtherTypes a solution may take cells that hold other
    // networks; otherwise only cells free of them.
    cVQMNetworkTileNeighborhood(uint32 x, uint32 z, cVQMNetworkTool* tool,
                                cIVQMNetworkManager::eNetworkType type, bool ignoreOtherTypes);

    bool IsValidSolutionPos(uint8 position) override;
    void ComputeCompactRepresentation(uint8 position, cVQMTileNeighborhoodCompact& out) override;

private:
    cVQMNetworkCellInfo* CellAt(uint8 position);

    uint32 mX;
    uint32 mZ;
    cVQMNetworkTool* mpTool;
    cIVQMNetworkManager::eNetworkType mType;
    uint32 mOtherTypesMask;
};
