#include "VQMNetworks/Rules/cVQMTileNeighborhood.h"

void cVQMTileNeighborhood::GetCompactRepresentation(uint8 position, cVQMTileNeighborhoodCompact& out)
{
    // Rules name only positions inside the block; anything else is computed
    // afresh rather than cached.
    if (!cVQMTileInfo::IsValidMetaPosition(position))
    {
        ComputeCompactRepresentation(position, out);
        return;
    }
    const uint32 bit = 1u << position;
    if (!(mCachedPositions & bit))
    {
        ComputeCompactRepresentation(position, mCache[position]);
        mCachedPositions |= bit;
    }
    out = mCache[position];
}
