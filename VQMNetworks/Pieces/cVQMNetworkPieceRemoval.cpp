/*
 * Takes network pieces out of the city and repairs the network around them, in repeated passes. A
 * pass cuts the edges that neighbours had towards the queued pieces, removes the marked pieces and
 * has the network tool solve the surrounding cells again. What cannot be solved goes back into the
 * destroy queue or the set of cells to resolve, and passes go on until both are empty. The steps
 * hand their results on through these containers and the tool's own solving state, so their order
 * is fixed.
 */
#include "VQMNetworks/Pieces/cVQMNetworkPieceRemoval.h"

#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMNetworkPieces.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/Pieces/cIVQMNetworkTunnelOccupant.h"
#include "VQMNetworks/Pieces/cVQMNetworkCellInfo.h"
#include "VQMNetworks/Pieces/cVQMNetworkORFilter.h"
#include "VQMNetworks/Tool/cVQMNetworkConstructionCrew.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <algorithm>
#include <bit>
#include <set>

namespace
{
constexpr uint32 kRemovalGroupedEdgeBit = 0x04;
// Height the re-solve may give pieces above the highest ground allowed.
constexpr float kRemovalHeightHeadroom = 20.0f;
// Two cells to each side make a block of up to 5 by 5 cells around a changed one.
constexpr int kRemovalSolvePad = 2;

// An edge word packs one byte per edge, edge 0 lowest: in 0x00020400 edge 1 holds 0x04 and edge 2
// holds 0x02.
uint8 EdgeByte(uint32 edgeWord, int edge)
{
    return uint8(edgeWord >> (8 * edge));
}

// Edge 0 faces edge 2 and edge 1 faces edge 3; the mask wraps 3 + 2 back to 1.
int FacingEdge(int edge)
{
    return (edge + 2) & 3;
}

int NetworkTypeCount(uint32 flags)
{
    return std::popcount(flags & kNetworkMaskAllTypes);
}

int ConnectedEdgeCount(uint32 edgeWord)
{
    return std::popcount(nVQMNetworks::ActiveEdges(edgeWord));
}

// The cells in ascending key order, so that each pass runs the same way
// whatever the hashing.
std::set<uint32> Sorted(const std::unordered_set<uint32>& keys)
{
    return {keys.begin(), keys.end()};
}
} // namespace

// Nothing is removed until Run is called. The cells of the given pieces are recorded because
// RemovePiece clears these outright, while pieces elsewhere may be replaced. Null entries are
// skipped.
cVQMNetworkPieceRemoval::cVQMNetworkPieceRemoval(cVQMNetworkTool& tool,
                                                 const std::vector<cIVQMNetworkOccupant*>& pieces)
    : mTool(tool)
{
    for (cIVQMNetworkOccupant* piece : pieces)
        if (piece)
        {
            Queue(piece);
            mRemovedCells.insert(CellKeyOf(piece));
        }
}

void cVQMNetworkPieceRemoval::Run()
{
    // Solve empties mResolveCells, so what keeps the loop going is whatever HandleUnsolvedCells
    // adds after it. Cells left there pass through the next Examine and are collected again even
    // if no piece is queued.
    do
    {
        Examine();
        RemoveMarkedPieces();
        PrepareSolving();
        CollectCellsToSolve();
        Solve();
        HandleUnsolvedCells();
        MarkRebuiltUsable();
    } while (!mDestroyQueue.empty() || !mResolveCells.empty());
}

uint32 cVQMNetworkPieceRemoval::CellKeyOf(cIVQMNetworkOccupant* piece)
{
    uint32 x = 0, z = 0;
    piece->GetOccupiedCell(x, z);
    return cVQMNetworkCellInfo::MakeKey(x, z);
}

// Gives an empty reference for a cell outside the city or without a matching piece. The
// coordinates stay signed up to the city check, so a neighbour at -1 is turned away before the
// cast.
cVQMNetworkPieceRemoval::tPiece cVQMNetworkPieceRemoval::PieceAt(int x, int z)
{
    tPiece piece;
    if (mTool.IsCellInCity(x, z))
        mTool.GetNetworkOccupant(uint32(x), uint32(z), mTool.mpNetworkFilter,
                                 reinterpret_cast<cIVQMNetworkOccupant**>(piece.AsPPVoidParam()));
    return piece;
}

cVQMNetworkPieceRemoval::tPiece cVQMNetworkPieceRemoval::PieceAcross(cIVQMNetworkOccupant* piece, int edge)
{
    uint32 x = 0, z = 0;
    piece->GetOccupiedCell(x, z);
    return PieceAt(int(x) + nVQMNetworks::kNextX[edge], int(z) + nVQMNetworks::kNextZ[edge]);
}

void cVQMNetworkPieceRemoval::Queue(cIVQMNetworkOccupant* piece)
{
    if (piece)
        mDestroyQueue.emplace_back(piece);
}

void cVQMNetworkPieceRemoval::MarkForRemoval(cIVQMNetworkOccupant* piece)
{
    // Keyed by cell and piece, so marking a piece twice, directly and as part of an intersection,
    // leaves one entry.
    mToRemove.try_emplace({CellKeyOf(piece), piece}, piece);
}

// The parts are marked but not queued, so their own edges are not examined on this account.
void cVQMNetworkPieceRemoval::MarkIntersectionForRemoval(cIVQMNetworkOccupant* piece)
{
    cIVQMNetworkManager* networks = WL::NetworkManager();
    if (!networks)
        return;
    ilist<cIVQMOccupant*> parts;
    networks->GetAllIntersectionPieces(piece, parts, nullptr, nullptr);
    for (cIVQMOccupant* part : parts)
        if (tPiece partPiece = VQMAsNetworkPiece(part))
            MarkForRemoval(partPiece);
    VQMReleaseOccupants(parts);
}

// Step 1: every queued piece is marked for removal and its neighbours
// lose the edges that faced it.
void cVQMNetworkPieceRemoval::Examine()
{
    mExamined.clear();
    mToRemove.clear();
    // The queue grows while it is worked through, since examining a piece can queue its neighbours
    // or the other tunnel end.
    while (!mDestroyQueue.empty())
    {
        const tPiece piece = std::move(mDestroyQueue.front());
        mDestroyQueue.pop_front();
        // Ends cycles: two tunnel ends queue each other, and the second visit to either stops
        // here.
        if (!mExamined.insert(piece).second)
            continue;
        MarkForRemoval(piece);
        for (int edge = 0; edge < 4; ++edge)
            ExamineEdge(piece, edge);
        if (piece->HasNetworkFlag(kNetworkFlagTunnel))
            QueueOtherTunnelEnd(piece);
        if (piece->HasNetworkFlag(kNetworkFlagIntersectionPart))
            MarkIntersectionForRemoval(piece);
    }
}

// Treats each network type of the piece separately, as one edge can carry several. A neighbour in
// the same structure is queued; one that is merely connected loses the connection.
void cVQMNetworkPieceRemoval::ExamineEdge(cIVQMNetworkOccupant* piece, int edge)
{
    const tPiece neighbour = PieceAcross(piece, edge);
    if (!neighbour)
        return;
    const uint32 flags = piece->GetNetworkFlag();
    bool changed = false;
    for (int type = 0; type < kNetworkTypeCount; ++type)
    {
        if (!(flags & kFlagForNetworkType[type]))
            continue;
        const uint8 edgeByte = EdgeByte(piece->GetEdgeTypesFlag(eNetworkType(type)), edge);
        if (edgeByte & kRemovalGroupedEdgeBit)
        {
            // The neighbour is part of the same structure and goes with it.
            Queue(neighbour);
            neighbour->SetEdgeType(eNetworkType(type), FacingEdge(edge), 0);
            // A neighbour grouped with a removed cell counts as removed too, so RemovePiece will
            // not put a plain piece in its place.
            if (mRemovedCells.count(CellKeyOf(piece)))
                mRemovedCells.insert(CellKeyOf(neighbour));
        }
        else if (edgeByte)
        {
            CutFacingEdge(neighbour, eNetworkType(type), edge);
            changed = true;
        }
    }
    // Answered once after the loop, when the cuts for each type have been made.
    if (changed)
        RespondToCutEdge(neighbour);
}

void cVQMNetworkPieceRemoval::CutFacingEdge(cIVQMNetworkOccupant* neighbour, eNetworkType type, int edge)
{
    const int facing = FacingEdge(edge);
    neighbour->SetEdgeType(type, facing, 0);
    // One-way directions take two bits per edge: for facing edge 1 the mask is 0x0C, so 0xFF
    // becomes 0xF3.
    if (type == cIVQMNetworkManager::kOneWayRoad)
        neighbour->SetOneWayDirections(uint8(neighbour->GetOneWayDirections() & ~(3u << (2 * facing))));
    // A type without edges left is dropped only while the piece has another, so a piece never
    // loses its last type here.
    if (neighbour->GetEdgeTypesFlag(type) == 0 && NetworkTypeCount(neighbour->GetNetworkFlag()) >= 2)
        neighbour->ClearNetworkFlag(kFlagForNetworkType[type]);
}

void cVQMNetworkPieceRemoval::RespondToCutEdge(cIVQMNetworkOccupant* neighbour)
{
    // Tested before the immovable flag, so a connection node is solved again even when it is also
    // immovable.
    if (neighbour->HasNetworkFlag(kNetworkFlagConnectionNode))
        mResolveCells.insert(CellKeyOf(neighbour));
    // Pieces the rules never rebuild cannot lose a connection and stay.
    else if (neighbour->HasNetworkFlag(kNetworkFlagImmovable))
    {
        if (neighbour->HasNetworkFlag(kNetworkFlagIntersectionPart))
            MarkIntersectionForRemoval(neighbour);
        else
            Queue(neighbour);
    }
    else
        mResolveCells.insert(CellKeyOf(neighbour));
}

void cVQMNetworkPieceRemoval::QueueOtherTunnelEnd(cIVQMNetworkOccupant* piece)
{
    cJXAutoRefCount<cIVQMNetworkTunnelOccupant> mouth;
    // A piece without the tunnel interface is passed over, and Queue ignores a missing other end.
    if (piece->QueryInterface(cIVQMNetworkTunnelOccupant::kIID, mouth.AsPPVoidParam()))
        Queue(mouth->GetOtherEndOccupant());
}

// Step 2: the marked pieces leave the city, announced first; a piece of a
// multi-cell intersection outside the removed cells leaves a plain piece.
void cVQMNetworkPieceRemoval::RemoveMarkedPieces()
{
    mTool.mWorldCache.Clear();
    tPieceSet marked;
    // The marks are moved to a local set, which also keeps the pieces referenced until the loop
    // has finished with them.
    marked.swap(mToRemove);
    for (const auto& [key, piece] : marked)
        RemovePiece(piece);
}

// The message goes out while the occupant is still in place, so receivers can look at it. Shutdown
// comes last, after the piece has served for the message, the cell key and the removal.
void cVQMNetworkPieceRemoval::RemovePiece(cIVQMNetworkOccupant* piece)
{
    cIVQMOccupant* occupant = piece->AsOccupant();
    if (WL::spMS2)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(kMsgPieceDemolished);
        message->SetVoid1(occupant);
        message->SetIHBUnknown(occupant);
        WL::spMS2->MessageSend(message);
    }
    const uint32 key = CellKeyOf(piece);
    bool replaced = false;
    cIVQMNetworkManager* networks = WL::NetworkManager();
    if (!mRemovedCells.count(key) && networks)
        networks->RemoveOrReplaceOccupant(&mTool, occupant, replaced);
    else if (mTool.mpOccupantManager)
        mTool.mpOccupantManager->RemoveOccupant(occupant, false, 0);
    // A replacement has to be solved with its surroundings. Otherwise the cell is struck from the
    // set, where an earlier edge cut may have put it.
    if (replaced)
        mResolveCells.insert(key);
    else
        mResolveCells.erase(key);
    piece->Shutdown();
}

// Step 3: a fresh solve whose heights may reach the highest ground allowed.
void cVQMNetworkPieceRemoval::PrepareSolving()
{
    mTool.mCellsToSolve.clear();
    mTool.mSolvedCells.clear();
    const float highest = mTool.mpTerrain ? mTool.mpTerrain->MaxAllowedHeight() : 0.0f;
    // Restarted on each pass, so corner heights fixed for the previous solve do not bind this one.
    mTool.mHeightSatisfier.Shutdown();
    mTool.mHeightSatisfier.Init(0.0f, highest + kRemovalHeightHeadroom);
}

// Step 4: the pieces around each changed cell keep their corners and, unless
// never rebuilt, are solved again.
void cVQMNetworkPieceRemoval::CollectCellsToSolve()
{
    for (const uint32 key : Sorted(mResolveCells))
        CollectAroundCell(key);
}

// The key holds x in its low 16 bits and z above them: 0x000A0001 is cell (1, 10). Clamped to the
// city, its block covers x 0 to 3 and z 8 to 12.
void cVQMNetworkPieceRemoval::CollectAroundCell(uint32 key)
{
    const int cx = int(key & 0xFFFF), cz = int(key >> 16);
    const int lastX = mTool.mCellCountX - 1, lastZ = mTool.mCellCountZ - 1;
    for (int z = std::max(cz - kRemovalSolvePad, 0); z <= std::min(cz + kRemovalSolvePad, lastZ); ++z)
        for (int x = std::max(cx - kRemovalSolvePad, 0); x <= std::min(cx + kRemovalSolvePad, lastX); ++x)
            if (const tPiece piece = PieceAt(x, z))
            {
                // Done for immovable pieces too: they are not solved, but their neighbours must
                // still meet them at the same heights.
                FixCorners(piece, x, z);
                if (!piece->HasNetworkFlag(kNetworkFlagImmovable))
                    mTool.mCellsToSolve.insert(cVQMNetworkCellInfo::MakeKey(uint32(x), uint32(z)));
            }
}

// The table lists the edges that meet at each corner: 0x3 means corner 0 lies on edges 0 and 1. A
// connection node with edge 0 alone active therefore fixes corners 0 and 1 and leaves the others
// free.
void cVQMNetworkPieceRemoval::FixCorners(cIVQMNetworkOccupant* piece, int x, int z)
{
    // A connection node holds only the corners its active edges touch.
    static constexpr uint32 kEdgesAtCorner[4] = {0x3, 0x9, 0xC, 0x6};
    const uint32 activeEdges =
        piece->HasNetworkFlag(kNetworkFlagConnectionNode) ? piece->GetActiveEdges() : 0xF;
    const int across = mTool.mVertexCountX;
    const int first = z * across + x;
    // Corner order matches the heights. With 65 vertices per row, cell (3, 2) starts at 133 and
    // has vertices 133, 198, 199 and 134.
    const int vertices[4] = {first, first + across, first + across + 1, first + 1};
    float heights[4] = {};
    piece->GetVertexHeights(heights);
    for (int corner = 0; corner < 4; ++corner)
        if (activeEdges & kEdgesAtCorner[corner])
            mTool.mHeightSatisfier.InsertFixedVertex(vertices[corner], heights[corner]);
}

// Step 5.
void cVQMNetworkPieceRemoval::Solve()
{
    // The cells have already been handed to the tool; clearing them now means that later entries
    // are new work for another pass.
    mResolveCells.clear();
    mTool.mValidStepCount = 0;
    mTool.SolveNetwork(-1, true);
    mTool.InsertOccupantsForSolvedCells(mTool.mSolvedCells, &mRebuilt, false);
}

// Step 6: what the rules could not solve is taken away in the next pass,
// a piece of two types first losing the weaker one.
void cVQMNetworkPieceRemoval::HandleUnsolvedCells()
{
    // Cells still in the tool's set after solving are the ones it found no solution for.
    for (const uint32 key : Sorted(mTool.mCellsToSolve))
        if (const tPiece piece = PieceAt(int(key & 0xFFFF), int(key >> 16)))
            HandleUnsolvedPiece(piece);
}

// A connection node is kept and merely made unusable. Other pieces lose their weaker type if there
// is one, or else are queued for removal whole.
void cVQMNetworkPieceRemoval::HandleUnsolvedPiece(cIVQMNetworkOccupant* piece)
{
    eNetworkType weaker = cIVQMNetworkManager::kRoad;
    if (piece->HasNetworkFlag(kNetworkFlagConnectionNode))
        piece->SetUsable(false);
    else if (FindWeakerOfTwoTypes(piece, weaker))
        StripType(piece, weaker);
    else
        Queue(piece);
}

// The weaker type is the one with fewer connected edges: one edge against two picks the first. A
// tie, or any number of types but two, gives false and leaves the output untouched.
bool cVQMNetworkPieceRemoval::FindWeakerOfTwoTypes(cIVQMNetworkOccupant* piece, eNetworkType& weaker)
{
    const uint32 flags = piece->GetNetworkFlag();
    if (NetworkTypeCount(flags) != 2)
        return false;
    int types[2] = {}, found = 0;
    for (int type = 0; type < kNetworkTypeCount && found < 2; ++type)
        if (flags & kFlagForNetworkType[type])
            types[found++] = type;
    const int first = ConnectedEdgeCount(piece->GetEdgeTypesFlag(eNetworkType(types[0])));
    const int second = ConnectedEdgeCount(piece->GetEdgeTypesFlag(eNetworkType(types[1])));
    if (first == second)
        return false;
    weaker = eNetworkType(first < second ? types[0] : types[1]);
    return true;
}

void cVQMNetworkPieceRemoval::StripType(cIVQMNetworkOccupant* piece, eNetworkType type)
{
    // Read before the piece's own edges are cleared below, as the loop needs them to find the
    // neighbours.
    const uint32 edgeWord = piece->GetEdgeTypesFlag(type);
    for (int edge = 0; edge < 4; ++edge)
    {
        if (!EdgeByte(edgeWord, edge))
            continue;
        if (const tPiece neighbour = PieceAcross(piece, edge))
        {
            CutFacingEdge(neighbour, type, edge);
            // The neighbour has lost an edge and must be solved again, just like the stripped
            // piece itself.
            mResolveCells.insert(CellKeyOf(neighbour));
        }
    }
    piece->SetEdgeTypesFlag(type, 0);
    piece->ClearNetworkFlag(kFlagForNetworkType[type]);
    mResolveCells.insert(CellKeyOf(piece));
}

// Step 7.
void cVQMNetworkPieceRemoval::MarkRebuiltUsable()
{
    cVQMNetworkConstructionCrew::MarkOccupantsUsable(mRebuilt, true);
    // Emptied so that the next pass marks just the pieces it rebuilds itself.
    mRebuilt.clear();
}
