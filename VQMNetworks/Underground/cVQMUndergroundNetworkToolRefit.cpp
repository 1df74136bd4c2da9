/*
 * Refits standing pieces when the ground above them has changed.
 * UpdateUndergroundOccupantTerrainHeights makes a record for a listed piece whose remembered
 * terrain heights differ from the present ones, runs the smoothing solver, and then either takes
 * the solved heights or demolishes pieces with too little ground above. It works in the same cell
 * cache and solved list as a drag and empties them first, so a drag's contents there are lost.
 * References travel with the lists: a refitted piece moves from the caller's list to a local one
 * and is released from there.
 */
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/VQMUndergroundOccupants.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/Underground/cVQMUndergroundNetworkTool.h"
#include "VQMNetworks/Underground/cVQMUndergroundOccupant.h"

#include <algorithm>

// Keeping underground pieces fitted to the terrain after it changed above
// them: the changed pieces and their neighbours are re-solved; when that is
// impossible, pieces the ground came too close to are demolished.

namespace
{
// Lowest height a refitted corner may sink to.
constexpr float kUndergroundRefitFloor = -500.0f;
// The refit's pretend drag: two steps, one of them straight.
constexpr int32 kUndergroundRefitSteps = 2;
constexpr int32 kUndergroundRefitStraightSteps = 1;
constexpr int kUndergroundRefitAttempt = 2;

// Gives an empty holder for a null piece or one without the underground interface, so callers must
// test it.
cJXAutoRefCount<cVQMUndergroundOccupant> AsUndergroundPiece(cIVQMNetworkOccupant* piece)
{
    cJXAutoRefCount<cVQMUndergroundOccupant> underground;
    void* found = nullptr;
    if (piece && piece->QueryInterface(VQMUnderground::kIIDUndergroundPiece, &found))
        VQMAdoptedSlot(underground) = cVQMUndergroundOccupant::FromQueried(found);
    return underground;
}
} // namespace

// The list arrives with one reference per piece, and this method uses them up: pieces still in it
// at the end are released and the list is left empty.
void cVQMUndergroundNetworkTool::UpdateUndergroundOccupantTerrainHeights(std::vector<VQMPoint<uint32>>,
                                                                         tPieceList& pieces,
                                                                         eNetworkType type)
{
    mWorldCache.Clear();
    mPositionChangedCells.clear();
    mSolvedCells.clear();
    for (cIVQMNetworkOccupant* piece : pieces)
        if (piece)
            AddRefitRecord(*piece, type);

    mTotalStepCount = kUndergroundRefitSteps;
    mStraightStepCount = kUndergroundRefitStraightSteps;
    mValidStepCount = kUndergroundRefitSteps;
    if (!mSolvedCells.empty())
    {
        if (SmoothenNetwork(kUndergroundRefitAttempt))
            TakeSolvedHeights(pieces, type);
        else
            DemolishPiecesTooCloseToTerrain(pieces);
    }
    for (cIVQMNetworkOccupant* piece : pieces)
        if (piece)
            piece->Release();
    pieces.clear();
    mSolvedCells.clear();
    mPositionChangedCells.clear();
}

void cVQMUndergroundNetworkTool::AddRefitRecord(cIVQMNetworkOccupant& piece, eNetworkType type)
{
    cJXAutoRefCount<cVQMUndergroundOccupant> underground = AsUndergroundPiece(&piece);
    if (!underground || !mpTerrain)
        return;
    uint32 x = 0, z = 0;
    piece.GetOccupiedCell(x, z);
    float stored[4], current[4];
    underground->GetTerrainHeights(stored);
    mpTerrain->GetCellCornerAltitudes(x, z, current);
    // Compared without tolerance, so even a tiny change of one corner starts a refit.
    if (std::equal(std::begin(stored), std::end(stored), std::begin(current)))
        return;

    const uint32 key = cVQMNetworkCellInfo::MakeKey(x, z);
    cVQMNetworkCellInfo record;
    record.mX = x;
    record.mZ = z;
    record.mNetworkFlags = kFlagForNetworkType[type];
    record.mbInserted = true;
    record.mbToBeSolved = true;
    piece.GetVertexHeights(record.mHeights);
    record.mEdges[type].SetWord(piece.GetEdgeTypesFlag(type));
    record.RecomputeEdgesFromAllTypes();
    cVQMNetworkCellInfo::ComputeVertexIndices(x, z, mVertexCountX, record.mVertexIndices);
    for (int corner = 0; corner < 4; ++corner)
    {
        // With ground at 100 and a network depth of 15, the corner may lie from -500 up to 85 and
        // prefers 85, so a piece can rise again when the ground has been raised.
        const float line = current[corner] - mNetworkDepth;
        record.mHeightRanges[corner] = {kUndergroundRefitFloor, line};
        record.mPreferredRanges[corner] = {line, line};
    }
    // The record and its entry refer to each other: the index is taken before the push_back, and
    // the entry holds the key.
    record.mSolvedCellIndex = int32(mSolvedCells.size());
    mWorldCache.CreateCell(key) = record;
    mSolvedCells.push_back({piece.PieceId(), piece.GetRotationAndFlip(), key});
    mPositionChangedCells.insert(key);
}

void cVQMUndergroundNetworkTool::TakeSolvedHeights(tPieceList& pieces, eNetworkType)
{
    tPieceList refitted;
    // Walks the changed cells and not the caller's list, so a piece missing from that list is
    // refitted too.
    for (const uint32 key : mPositionChangedCells)
    {
        cVQMNetworkCellInfo* record = GetCellInfo(key);
        cJXAutoRefCount<cVQMUndergroundOccupant> piece;
        if (!record ||
            !FindUndergroundOccupant(int(record->mX), int(record->mZ), VQMAdoptedSlot(piece), NetworkHBIID()))
            continue;
        for (int corner = 0; corner < 4; ++corner)
            mHeightSatisfier.GetHeight(int(record->mVertexIndices[corner]), record->mHeights[corner]);
        piece->SetVertexHeights(record->mHeights);
        float terrain[4];
        ReadTerrainCornerHeights(*record, terrain);
        // Remembering the new ground lets AddRefitRecord pass over this piece until the terrain
        // changes again.
        piece->SetTerrainHeights(terrain);
        TakeOutOfList(pieces, piece, refitted);
    }
    // Runs as a second pass, when the pieces above have their new corner heights, so no geometry
    // is rebuilt beside a neighbour in the list that has still to move.
    for (cIVQMNetworkOccupant* piece : refitted)
    {
        FinishRefit(*piece);
        piece->Release();
    }
}

void cVQMUndergroundNetworkTool::DemolishPiecesTooCloseToTerrain(tPieceList& pieces)
{
    // With an intersection height of 10 and a piece depth of 3, a corner at 80 needs ground at 93
    // or higher; one corner short of that dooms the piece.
    const float threshold = mPieceIntersectionHeight + mPieceDepth;
    tPieceList refitted;
    ilist<cIVQMOccupant*> doomed;
    for (const tSolvedCell& solved : mSolvedCells)
    {
        cVQMNetworkCellInfo* record = GetCellInfo(solved.mCellKey);
        cJXAutoRefCount<cVQMUndergroundOccupant> piece;
        if (!record ||
            !FindUndergroundOccupant(int(record->mX), int(record->mZ), VQMAdoptedSlot(piece), NetworkHBIID()))
            continue;
        float terrain[4], heights[4];
        ReadTerrainCornerHeights(*record, terrain);
        piece->GetVertexHeights(heights);
        bool clear = true;
        for (int corner = 0; corner < 4; ++corner)
            clear = clear && terrain[corner] >= heights[corner] + threshold;
        if (clear)
        {
            piece->SetTerrainHeights(terrain);
            TakeOutOfList(pieces, piece, refitted);
            continue;
        }
        cIVQMOccupant* occupant = piece->AsOccupant();
        // The list holds plain pointers and the local holder ends with this pass of the loop, so
        // the piece needs a reference of its own until the list is released.
        occupant->AddRef();
        doomed.push_back(occupant);
    }
    for (cIVQMNetworkOccupant* piece : refitted)
    {
        FinishRefit(*piece);
        piece->Release();
    }
    if (doomed.empty())
        return;
    if (cIVQMNetworkManager* manager = WL::NetworkManager())
        manager->DestroyNetworkOccupants(doomed);
    if (mpOccupantManager)
        mpOccupantManager->ReleaseOccupantList(doomed);
    else
        for (cIVQMOccupant* occupant : doomed)
            occupant->Release();
}

// Either way refitted ends up owning one reference for the piece: the one from the caller's list
// is moved over, or a new one is added if the piece was not there. The single Release after
// FinishRefit depends on that.
void cVQMUndergroundNetworkTool::TakeOutOfList(tPieceList& pieces, cIVQMNetworkOccupant* piece,
                                               tPieceList& refitted)
{
    const auto found = std::find(pieces.begin(), pieces.end(), piece);
    if (found != pieces.end())
        pieces.erase(found);
    else
        piece->AddRef();
    refitted.push_back(piece);
}

void cVQMUndergroundNetworkTool::FinishRefit(cIVQMNetworkOccupant& piece)
{
    cJXAutoRefCount<cVQMUndergroundOccupant> underground = AsUndergroundPiece(&piece);
    if (underground)
        underground->CreateGeometry(true);
    // Each change of the usable state is announced, so paths are rebuilt.
    piece.SetUsable(false);
    // Done while the piece is unusable, so the old path data is let go before the piece is
    // announced as usable again.
    piece.ReleasePathInfo();
    piece.SetUsable(true);
}
