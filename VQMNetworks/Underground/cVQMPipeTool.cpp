/*
 * Gives the shared underground tool its pipe-specific parts: the network type, the interface ID
 * and the piece to create. The two finders narrow the base tool's search results to the pipe
 * classes.
 */
#include "VQMNetworks/Underground/cVQMPipeTool.h"

#include "VQMLib/Occupants/VQMUndergroundOccupants.h"
#include "VQMNetworks/Underground/cVQMPipeConnectionOccupant.h"
#include "VQMNetworks/Underground/cVQMPipeOccupant.h"

cVQMPipeTool::cVQMPipeTool() : cVQMUndergroundNetworkTool(cIVQMNetworkManager::kPipe) {}

uint32 cVQMPipeTool::NetworkHBIID() const
{
    return VQMUnderground::kIIDWaterPipePiece;
}

bool cVQMPipeTool::CreateNetworkOccupant(cVQMNetworkCellInfo* record, cVQMUndergroundOccupant*& piece,
                                         float (*corners)[3], uint32)
{
    // The new pipe goes straight to AdoptNewPiece with no reference held here. The class ID is
    // ignored because this tool creates a single class.
    return AdoptNewPiece(record, new cVQMPipeOccupant, piece, corners);
}

bool cVQMPipeTool::FindPipeOccupant(int x, int z, cVQMPipeOccupant*& piece)
{
    piece = nullptr;
    cVQMUndergroundOccupant* found = nullptr;
    if (!FindUndergroundOccupant(x, z, found, VQMUnderground::kIIDWaterPipePiece))
        return false;
    // The search returns a base pointer with a reference. If the cast succeeds, that reference
    // passes to the caller, who must release it; otherwise it is released here.
    piece = dynamic_cast<cVQMPipeOccupant*>(found);
    if (!piece)
        found->Release();
    return piece != nullptr;
}

bool cVQMPipeTool::FindPipeConnectionOccupant(int x, int z, cVQMPipeConnectionOccupant*& connection)
{
    connection = nullptr;
    cVQMUndergroundConnectionOccupant* found = nullptr;
    if (!FindUndergroundConnectionOccupant(x, z, VQMUnderground::kIIDWaterPipePiece, found))
        return false;
    connection = dynamic_cast<cVQMPipeConnectionOccupant*>(found);
    if (!connection)
        found->Release();
    return connection != nullptr;
}
