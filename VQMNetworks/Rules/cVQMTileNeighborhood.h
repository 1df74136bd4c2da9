#pragma once
#include "VQMNetworks/Rules/cVQMTileInfo.h"
#include "VQMNetworks/Rules/cVQMTileNeighborhoodCompact.h"

#include <array>

// The surroundings of one cell for one network type, as the tile rules see
// them: the cell's own edge word and, on demand, those of the cells around
// it, each computed at most once.
class cVQMTileNeighborhood
{
public:
    virtual ~cVQMTileNeighborhood() = default;

    // Whether a solution may put a piece at that position.
    virtual bool IsValidSolutionPos(uint8 position) = 0;
    virtual void ComputeCompactRepresentation(uint8 position, cVQMTileNeighborhoodCompact& out) = 0;

    // The word of the cell at a position, computed on first use.
    void GetCompactRepresentation(uint8 position, cVQMTileNeighborhoodCompact& out);

    cVQMTileNeighborhoodCompact GetCentre() const { return mCentre; }

protected:
    void SetCentre(cVQMTileNeighborhoodCompact centre) { mCentre = centre; }

    cVQMTileNeighborhoodCompact mCentre;

private:
    std::array<cVQMTileNeighborhoodCompact, cVQMTileInfo::kPositionCount> mCache;
    uint32 mCachedPositions = 0; // bit p: mCache[p] is filled
};
