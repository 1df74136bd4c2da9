/*
 * Numbers a cell's corner vertices and merges its per-type edges.
 */
#include "VQMNetworks/Pieces/cVQMNetworkCellInfo.h"

void cVQMNetworkCellInfo::ComputeVertexIndices(uint32 x, uint32 z, int32 verticesPerRow, uint32 out[4])
{
    const uint32 row = uint32(verticesPerRow);
    // With 65 vertices per row, cell (3, 2) gives 133, 198, 199 and 134.
    out[0] = z * row + x;
    out[1] = out[0] + row;
    out[2] = out[0] + row + 1;
    out[3] = out[0] + 1;
}

void cVQMNetworkCellInfo::RecomputeEdgesFromAllTypes()
{
    uint32 all = 0;
    for (const cVQMTileNeighborhoodCompact& edges : mEdges)
        all |= edges.GetWord();
    mAllEdges.SetWord(all);
}
