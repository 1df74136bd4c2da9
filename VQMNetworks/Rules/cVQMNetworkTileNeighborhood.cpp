/*
 * Answers the rule matcher's questions about the cells around one cell from a tool's cell records.
 * The constructor reads the centre word at once; other words are computed when the base class
 * first needs them and then cached, so later edits to a record do not reach words already taken.
 * Lookups go through CellAt, which gives null off the map.
 */
#include "VQMNetworks/Rules/cVQMNetworkTileNeighborhood.h"

#include "VQMNetworks/Pieces/cVQMNetworkCellInfo.h"
#include "VQMNetworks/Rules/cVQMTileInfo.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

cVQMNetworkTileNeighborhood::cVQMNetworkTileNeighborhood(uint32 x, uint32 z, cVQMNetworkTool* tool,
                                                         cIVQMNetworkManager::eNetworkType type,
                                                         bool ignoreOtherTypes)
    : mX(x), mZ(z), mpTool(tool), mType(type),
      mOtherTypesMask(ignoreOtherTypes ? 0 : kNetworkMaskAllTypes & ~kFlagForNetworkType[type])
{
    const cVQMNetworkCellInfo* centre = CellAt(0);
    SetCentre(centre ? centre->mEdges[mType] : cVQMTileNeighborhoodCompact());
}

cVQMNetworkCellInfo* cVQMNetworkTileNeighborhood::CellAt(uint8 position)
{
    int dx = 0;
    int dz = 0;
    cVQMTileInfo::ConvertMetaToRelativePos(position, dx, dz);
    // In signed 64 bits a step off the low side stays negative: mX 0 with dx -1 gives -1 and fails
    // the range test.
    const int64 x = int64(mX) + dx;
    const int64 z = int64(mZ) + dz;
    // Cell keys hold 16 bits an axis; nothing lies beyond them.
    if (x < 0 || z < 0 || x > 0xFFFF || z > 0xFFFF)
        return nullptr;
    return mpTool->GetCellInfo(cVQMNetworkCellInfo::MakeKey(uint32(x), uint32(z)));
}

bool cVQMNetworkTileNeighborhood::IsValidSolutionPos(uint8 position)
{
    const cVQMNetworkCellInfo* cell = CellAt(position);
    // A cell without a record is free, and with a zero mask every position passes.
    return !cell || !(cell->mNetworkFlags & mOtherTypesMask);
}

void cVQMNetworkTileNeighborhood::ComputeCompactRepresentation(uint8 position,
                                                               cVQMTileNeighborhoodCompact& out)
{
    const cVQMNetworkCellInfo* cell = CellAt(position);
    out = cell ? cell->mEdges[mType] : cVQMTileNeighborhoodCompact();
}
