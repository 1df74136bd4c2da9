#pragma once
#include "VQMNetworks/Rules/cVQMTileNeighborhoodCompact.h"

// One condition of a tile rule: the edge word of the cell at a position
// must equal value on every edge whose mask byte is 0xFF.
struct tCompactNeighborInfo
{
    uint8 position = 0;
    cVQMTileNeighborhoodCompact value;
    cVQMTileNeighborhoodCompact mask;

    bool Holds(cVQMTileNeighborhoodCompact word) const
    {
        return ((word.GetWord() ^ value.GetWord()) & mask.GetWord()) == 0;
    }
    void GetRotationalEquivalent(int quarterTurns, tCompactNeighborInfo& out) const;
    void GetMirrorImageEquivalent(tCompactNeighborInfo& out) const;
};
