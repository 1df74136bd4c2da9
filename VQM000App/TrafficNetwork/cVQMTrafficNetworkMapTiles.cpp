/*
 * Keeps a linked list of traffic tiles for each cell of the grid and moves network pieces from a
 * waiting store into those lists and out again. An inserted piece waits under its corner cell;
 * once usable it gets a tile in each grid cell it covers, and its removal clears tiles, junctions
 * and waiting entry alike. Each waiting entry, and each tile with a piece, holds one reference.
 * After a load, HandlePostCityInit empties the waiting store into the grid.
 */
#include "VQM000App/TrafficNetwork/cVQMTrafficNetworkMap.h"

#include "HBFrame/Jaxell/Memory/JXPrefetch.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/Pieces/cIVQMNetworkTunnelOccupant.h"

#include <algorithm>
#include <bit>
#include <new>

// With a width of 100 the rows lie 128 apart and the shift is 7, so 64 rows take 8192 heads. A
// width of 0 counts as 1 and gives a shift of 0. The assignment only overwrites the heads, so
// tiles of an earlier grid have to go through FreeGrid first.
void cVQMTrafficNetworkMap::AllocateGrid(int width, int height)
{
    mWidth = std::max(width, 0);
    mHeight = std::max(height, 0);
    // Rows a power of two apart, so that a cell is found by a shift.
    mRowShift = uint32(std::countr_zero(std::bit_ceil(uint32(std::max(mWidth, 1)))));
    mGrid.assign(size_t(mHeight) << mRowShift, nullptr);
}

void cVQMTrafficNetworkMap::FreeGrid()
{
    FreeCellLists(mGrid);
    mGrid.clear();
    mWidth = mHeight = 0;
    mRowShift = 0;
}

tVQMTrafficTileInfo* cVQMTrafficNetworkMap::NewTile(std::pmr::memory_resource& from)
{
    void* storage = from.allocate(sizeof(tVQMTrafficTileInfo), alignof(tVQMTrafficTileInfo));
    // The tile is given the resource for its own lists too, and FreeTile reads it back from there
    // to return the storage to where it came from.
    return new (storage) tVQMTrafficTileInfo(&from);
}

void cVQMTrafficNetworkMap::FreeTile(tVQMTrafficTileInfo* tile)
{
    for (cVQMTrafficAutomaton* automaton : tile->automata)
        automaton->Release();
    // A tile read without its piece is dropped before it is listed.
    if (tile->piece)
        tile->piece->Release();
    // Read before the destructor runs, as the allocator that knows the resource is part of the
    // tile.
    std::pmr::memory_resource& from = *tile->frequencies.get_allocator().resource();
    tile->~tVQMTrafficTileInfo();
    from.deallocate(tile, sizeof(tVQMTrafficTileInfo), alignof(tVQMTrafficTileInfo));
}

void cVQMTrafficNetworkMap::FreeCellLists(std::vector<tVQMTrafficTileInfo*>& cells)
{
    // The pieces lie all over the heap: the first piece of the cell some
    // cells on is asked for while the lists before it go, so that letting go
    // of it need not wait for it.
    constexpr size_t kCellsAhead = 8;
    for (size_t cell = 0; cell < cells.size(); ++cell)
    {
        if (cell + kCellsAhead < cells.size())
            if (const tVQMTrafficTileInfo* ahead = cells[cell + kCellsAhead]; ahead && ahead->piece)
                JXPrefetchObject(ahead->piece);
        while (tVQMTrafficTileInfo* tile = cells[cell])
        {
            cells[cell] = tile->next;
            FreeTile(tile);
        }
    }
}

template <class tVisit> void cVQMTrafficNetworkMap::ForEachTile(tVisit visit)
{
    // The next link is read after the visit, so visit must not free the tile it is given. A piece
    // is visited once for each cell it has a tile in.
    for (tVQMTrafficTileInfo* head : mGrid)
        for (tVQMTrafficTileInfo* tile = head; tile; tile = tile->next)
            visit(*tile);
}

tVQMTrafficTileInfo* cVQMTrafficNetworkMap::FindTileOfPiece(tVQMTrafficTileInfo* head,
                                                            cIVQMNetworkOccupant* piece)
{
    for (tVQMTrafficTileInfo* tile = head; tile; tile = tile->next)
        if (tile->piece == piece)
            return tile;
    return nullptr;
}

// A piece made usable twice keeps one record a cell, so that it is counted
// and ticked once.
void cVQMTrafficNetworkMap::AddTile(int x, int z, cIVQMNetworkOccupant* piece)
{
    if (!IsCellInside(x, z))
        return;
    tVQMTrafficTileInfo*& head = CellHead(x, z);
    if (FindTileOfPiece(head, piece))
        return;
    auto* tile = NewTile(*std::pmr::new_delete_resource());
    tile->piece = piece;
    piece->AddRef();
    tile->next = head;
    head = tile;
}

void cVQMTrafficNetworkMap::RemoveTilesOfPiece(int x, int z, cIVQMNetworkOccupant* piece)
{
    if (!IsCellInside(x, z))
        return;
    // link is the slot that leads to the tile, a head or a next field, so first and later tiles
    // are unlinked alike. After a removal it stays put, as the slot then holds the following tile.
    for (tVQMTrafficTileInfo** link = &CellHead(x, z); *link;)
    {
        tVQMTrafficTileInfo* tile = *link;
        if (tile->piece != piece)
        {
            link = &tile->next;
            continue;
        }
        *link = tile->next;
        FreeTile(tile);
    }
}

VQMRect<int> cVQMTrafficNetworkMap::BoundingCells(cIVQMNetworkOccupant* piece)
{
    VQMRect<int> cells;
    if (cIVQMOccupant* occupant = piece->AsOccupant())
        occupant->GetBoundingCityCells(cells);
    return cells;
}

uint32 cVQMTrafficNetworkMap::UnusableKey(cIVQMNetworkOccupant* piece)
{
    const VQMRect<int> cells = BoundingCells(piece);
    // A corner at x 3, z 5 gives 0x00030005; the mask keeps a negative z out of the upper half.
    // Pieces with the same corner share a key, which is why the map keeps a list under each. A
    // piece has to keep its corner while it waits, or it is no longer found.
    return uint32(cells.x1) << 16 | (uint32(cells.z1) & 0xFFFF);
}

// The tunnels' through paths are not saved: a loaded map joins every
// portal's paths to its other end again.
void cVQMTrafficNetworkMap::MakeTunnelPaths()
{
    ForEachTile(
        [](tVQMTrafficTileInfo& tile)
        {
            cJXAutoRefCount<cIVQMNetworkTunnelOccupant> tunnel;
            if (!tile.piece->HasNetworkFlag(kFlagTunnel) ||
                !tile.piece->QueryInterface(cIVQMNetworkTunnelOccupant::kIID, tunnel.AsPPVoidParam()) ||
                !tunnel)
                return;
            cIVQMPathInfo* paths = tile.piece->GetPathInfo();
            cIVQMNetworkOccupant* otherEnd = tunnel->GetOtherEndOccupant();
            if (paths && otherEnd)
                paths->MakeTunnelPaths(tile.piece, otherEnd);
        });
}

void cVQMTrafficNetworkMap::HandleInsertNetworkOccupant(cIVQMNetworkOccupant* piece)
{
    std::vector<cIVQMNetworkOccupant*>& pieces = mUnusablePieces[UnusableKey(piece)];
    if (std::find(pieces.begin(), pieces.end(), piece) != pieces.end())
        return;
    piece->AddRef();
    pieces.push_back(piece);
}

void cVQMTrafficNetworkMap::HandleNetworkOccupantUsable(cIVQMNetworkOccupant* piece, bool removeFromUnusable)
{
    const VQMRect<int> cells = BoundingCells(piece);
    for (int z = cells.z1; z <= cells.z2; ++z)
        for (int x = cells.x1; x <= cells.x2; ++x)
            AddTile(x, z, piece);
    // The tiles have taken their references by now, so a piece on the grid stays held when the
    // waiting one is dropped. HandlePostCityInit passes false because it has emptied the store and
    // releases that reference itself.
    if (removeFromUnusable)
        RemoveUnusableNetworkOccupant(piece);
    if (mpNetworkFilter && mpNetworkFilter->IsOccupantIncluded(piece->AsOccupant()))
    {
        AddIntersection(piece);
        AddTrainJunction(piece);
    }
}

// The piece is still asked for its cells after its tiles have let go of it, so the caller has to
// hold a reference of its own.
void cVQMTrafficNetworkMap::HandleRemoveNetworkOccupant(cIVQMNetworkOccupant* piece)
{
    if (!piece)
        return;
    RemoveIntersection(piece);
    RemoveTrainJunction(piece);
    const VQMRect<int> cells = BoundingCells(piece);
    for (int z = cells.z1; z <= cells.z2; ++z)
        for (int x = cells.x1; x <= cells.x2; ++x)
            RemoveTilesOfPiece(x, z, piece);
    RemoveUnusableNetworkOccupant(piece);
}

void cVQMTrafficNetworkMap::RemoveUnusableNetworkOccupant(cIVQMNetworkOccupant* piece)
{
    auto found = mUnusablePieces.find(UnusableKey(piece));
    if (found == mUnusablePieces.end())
        return;
    std::vector<cIVQMNetworkOccupant*>& pieces = found->second;
    auto at = std::find(pieces.begin(), pieces.end(), piece);
    if (at != pieces.end())
    {
        pieces.erase(at);
        piece->Release();
    }
    if (pieces.empty())
        mUnusablePieces.erase(found);
}

// A saved city's unfinished pieces were finished while it was away; pipes
// and power lines a saved map still held are no traffic network.
void cVQMTrafficNetworkMap::HandlePostCityInit()
{
    if (!mbLoaded)
        return;
    // Taken out in one go, so that the walk runs over lists the calls below do not change.
    UnusablePieces unusable;
    unusable.swap(mUnusablePieces);
    for (auto& [key, pieces] : unusable)
        for (cIVQMNetworkOccupant* piece : pieces)
        {
            piece->ClearNetworkFlag(kFlagUnfinished);
            piece->SetNetworkFlag(kFlagUsable);
            HandleNetworkOccupantUsable(piece, false);
            piece->Release();
        }
    for (auto& [piece, record] : mIntersections)
        InitIntersectionProps(piece, record);
    // Removal frees tiles, which must not happen during the walk, so the pieces are gathered
    // first. A piece is listed once for each of its tiles, and these references keep it alive
    // until the last entry is done.
    std::vector<cJXAutoRefCount<cIVQMNetworkOccupant>> dropped;
    ForEachTile(
        [&](tVQMTrafficTileInfo& tile)
        {
            AddTrainJunction(tile.piece);
            if (tile.piece->HasAnyNetworkFlag(kFlagPipeOrPowerLine))
                dropped.emplace_back(tile.piece);
        });
    for (cIVQMNetworkOccupant* piece : dropped)
        HandleRemoveNetworkOccupant(piece);
}
