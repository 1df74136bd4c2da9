#pragma once
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/tests/City/ThroughRoadPiece.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/Underground/cVQMPipeOccupant.h"

#include <gtest/gtest.h>

// Pipes under the cells of a row from the first column to the last, each
// joined to its neighbours along the row (edges 0 and 2).
inline void LayPipeRow(cIVQMOccupantManager* occupants, int firstX, int lastX, int row)
{
    for (int x = firstX; x <= lastX; ++x)
    {
        cJXAutoRefCount<cVQMPipeOccupant> pipe(new cVQMPipeOccupant);
        pipe->SetNetworkFlag(1u << cIVQMNetworkManager::kPipe);
        pipe->Init(CellCorners(x, row).v);
        pipe->SetEdgeType(cIVQMNetworkManager::kPipe, 0, x > firstX ? 2 : 0);
        pipe->SetEdgeType(cIVQMNetworkManager::kPipe, 2, x < lastX ? 2 : 0);
        ASSERT_TRUE(occupants->InsertOccupant(pipe->AsOccupant(), 0));
    }
}
