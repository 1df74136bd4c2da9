/*
 * Converts old intersections to their replacement pieces after a load or change has queued them.
 * Retrofit walks mRetrofitList, which cVQMNetworkOccupant::Init feeds, finds the origin piece of
 * each queued piece's intersection and looks up the replacement by that origin's path ID override.
 * It then gathers the whole intersection, works out each cell's offset in the unrotated frame and
 * lets RetrofitCells rewrite the pieces in place.
 */
#include "VQMLib/Occupants/cVQMNetworkOccupantFilter.h"
#include "VQMNetworks/Pieces/VQMNetworkPieces.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cVQMNetworkManager.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace
{
// Old intersection pieces and the pieces that replaced them.
const std::unordered_map<uint32, uint32> kOldIntxPieceToNewIntxPiece = {
    {0x02010000, 0x0C000000}, {0x02010100, 0x0C001000}, {0x02010200, 0x0C002000}, {0x02010300, 0x0C003000},
    {0x02011000, 0x0C004000}, {0x02011100, 0x0C005000}, {0x02011200, 0x0C006000}, {0x02012000, 0x0C008000},
    {0x02012100, 0x0C009000}, {0x02012200, 0x0C00A000}, {0x02012300, 0x0C00B000}};

struct tRetrofitCell
{
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    int u = 0;
    int v = 0;
};

// The piece's offset from the intersection's origin, in the intersection's
// own unrotated, unmirrored frame.
void OffsetInIntersection(tRetrofitCell& cell, int ox, int oz, uint8 rotationFlip)
{
    // With one turn and no mirror, a piece at dx 1, dz 0 gets u 0 and v -1; with two turns it gets
    // u -1 and v 0.
    uint32 x = 0, z = 0;
    cell.piece->GetOccupiedCell(x, z);
    const int dx = int(x) - ox, dz = int(z) - oz;
    const int a = (rotationFlip & 0x80) ? -dx : dx;
    const int b = (rotationFlip & 2) ? -dz : dz;
    const int turnedA = (rotationFlip & 2) ? -a : a;
    cell.u = (rotationFlip & 1) ? b : turnedA;
    cell.v = (rotationFlip & 1) ? -turnedA : b;
}

// Gives every cell of the intersection its piece of the new one.
void RetrofitCells(std::vector<tRetrofitCell>& cells, uint32 newBase, uint8 rotationFlip)
{
    // Offsets can be negative after a turn, so they are shifted until the lowest is 0.
    int uMin = 0, vMin = 0;
    for (const tRetrofitCell& cell : cells)
    {
        uMin = std::min(uMin, cell.u);
        vMin = std::min(vMin, cell.v);
    }
    for (tRetrofitCell& cell : cells)
    {
        // The shifted offsets fill two hex digits of the ID: base 0x0C004000 with offsets 1 and 2
        // gives 0x0C004120.
        const uint32 pieceId = newBase + uint32(cell.u - uMin) * 256 + uint32(cell.v - vMin) * 16;
        cIVQMNetworkOccupant& piece = *cell.piece;
        piece.SetPathIDOverride(0);
        piece.SetQuadDraw(pieceId, rotationFlip);
        // This must follow SetQuadDraw, which switches both triangle flags on for ordinary pieces.
        piece.ClearNetworkFlag(kNetworkFlagDrawFirstTriangle | kNetworkFlagDrawSecondTriangle);
        piece.SetNetworkFlag(kNetworkFlagCoversWholeCell);
        // Removing the mark makes later list entries of the same intersection fail
        // CheckForRetrofit, so it is converted once.
        piece.SetRetrofitFlag(false);
        piece.AsOccupant()->PostOccupantMessage(cIVQMOccupant::kMsgChanged, 0);
    }
}
} // namespace

void cVQMNetworkManager::Retrofit()
{
    if (mRetrofitList.empty())
        return;
    cJXAutoRefCount<cIVQMOccupantFilter> filter(new cVQMNetworkOccupantFilter(kSurfaceNetworkMask));
    for (cIVQMNetworkOccupant* piece : mRetrofitList)
    {
        int ox = 0, oz = 0;
        if (!piece->CheckForRetrofit() || !piece->GetComplexPieceOrigin(ox, oz))
            continue;
        cJXAutoRefCount<cIVQMNetworkOccupant> origin = VQMFirstNetworkPieceInCell(ox, oz, filter);
        const auto pair = origin ? kOldIntxPieceToNewIntxPiece.find(origin->GetPathIDOverride())
                                 : kOldIntxPieceToNewIntxPiece.end();
        if (pair == kOldIntxPieceToNewIntxPiece.end())
            continue;
        // Read before RetrofitCells rewrites the origin along with the rest.
        const uint8 rotationFlip = origin->GetRotationAndFlip();
        ilist<cIVQMOccupant*> gathered;
        GetAllIntersectionPieces(piece, gathered, nullptr, nullptr);
        std::vector<tRetrofitCell> cells;
        for (cIVQMOccupant* occupant : gathered)
        {
            tRetrofitCell& cell = cells.emplace_back(tRetrofitCell{VQMAsNetworkPiece(occupant)});
            OffsetInIntersection(cell, ox, oz, rotationFlip);
        }
        RetrofitCells(cells, pair->second, rotationFlip);
        VQMReleaseOccupants(gathered);
    }
    ReleaseRetrofitList();
}
