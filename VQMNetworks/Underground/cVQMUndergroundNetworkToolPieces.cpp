/*
 * Turns solved cells into underground pieces, as previews or as committed pieces. Both paths use
 * CreateNewUndergroundOccupant, which hands back the piece standing in the cell or makes a new one
 * and says which it was, because a new piece must still be given to the occupant manager. Preview
 * pieces are kept in two lists, created and existing, so that ClearCellPreviews can remove the
 * former and leave the latter in place. Index k of a height array belongs to vertex k of the cell
 * record throughout.
 */
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/VQMUndergroundOccupants.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Underground/cVQMUndergroundNetworkTool.h"
#include "VQMNetworks/Underground/cVQMUndergroundOccupant.h"

// Underground pieces made, reused, previewed and committed: previews are
// real pieces at the depth line, and commits make pieces usable at once, as
// no construction crew works under the ground.

void cVQMUndergroundNetworkTool::ReadTerrainCornerHeights(const cVQMNetworkCellInfo& record,
                                                          float heights[4]) const
{
    for (int corner = 0; corner < 4; ++corner)
        heights[corner] = mpTerrain ? mpTerrain->GetAltitude(int(record.mVertexIndices[corner])) : 0.0f;
}

// Corners run from (x0, z0) along z, then along x and back, matching the order of the record's
// heights. With cells 16 wide, cell (2, 3) gives (32, 48), (32, 64), (48, 64) and (48, 48).
// Without a terrain the tool's own cell size is used.
void cVQMUndergroundNetworkTool::MakeUndergroundCorners(const cVQMNetworkCellInfo& record,
                                                        float (*corners)[3]) const
{
    const float width = mpTerrain ? mpTerrain->CellWidth() : mCellSize;
    const float x0 = float(record.mX) * width, z0 = float(record.mZ) * width;
    const float xs[4] = {x0, x0, x0 + width, x0 + width};
    const float zs[4] = {z0, z0 + width, z0 + width, z0};
    for (int corner = 0; corner < 4; ++corner)
    {
        corners[corner][0] = xs[corner];
        corners[corner][1] = record.mHeights[corner];
        corners[corner][2] = zs[corner];
    }
}

// The local holder lets go of its reference on return, so the AddRef at the end gives the caller
// one that outlives it. On failure piece is null and corners is left unfilled.
bool cVQMUndergroundNetworkTool::AdoptNewPiece(cVQMNetworkCellInfo* record, cVQMUndergroundOccupant* made,
                                               cVQMUndergroundOccupant*& piece, float (*corners)[3])
{
    const cJXAutoRefCount<cVQMUndergroundOccupant> held(made);
    piece = nullptr;
    if (!record || !made)
        return false;
    MakeUndergroundCorners(*record, corners);
    record->mpOccupant = made;
    made->SetNetworkFlag(record->mNetworkFlags);
    made->Init(corners);
    // These values are static members of the piece class, so making one piece sets them for the
    // others too.
    made->SetTuningParams(mPieceDepth, mbUsePieceDepth, mPieceIntersectionHeight);
    float terrain[4];
    ReadTerrainCornerHeights(*record, terrain);
    made->SetTerrainHeights(terrain);
    made->SetEdgeTypesFlag(mNetworkType, record->mEdges[mNetworkType].GetWord());
    made->SetCostOfDemolition(mDemolitionCost);
    piece = made;
    piece->AddRef();
    return true;
}

namespace
{
void MarkUndergroundPreview(cVQMUndergroundOccupant* piece, bool forReal)
{
    if (forReal)
        piece->ClearNetworkFlag(kNetworkFlagPreview);
    else
        piece->SetNetworkFlag(kNetworkFlagPreview);
}
} // namespace

bool cVQMUndergroundNetworkTool::CreateNewUndergroundOccupant(cVQMNetworkCellInfo& record,
                                                              const tSolvedCell& solved,
                                                              cVQMUndergroundOccupant*& piece, bool& existed)
{
    // Stays true when creation fails, so existed means something only after a true result.
    existed = true;
    if (FindUndergroundOccupant(int(record.mX), int(record.mZ), piece, NetworkHBIID()))
    {
        // A standing piece keeps its shape and heights here; refitting it is left to the caller.
        MarkUndergroundPreview(piece, mbPlaceForReal);
        return true;
    }
    float corners[4][3];
    if (!CreateNetworkOccupant(&record, piece, corners, 0) || !piece)
        return false;
    MarkUndergroundPreview(piece, mbPlaceForReal);
    piece->SetQuadDraw(solved.mPieceId, solved.mRotationFlip);
    // Read through the vertex indices, not from record.mHeights, so a preview whose record holds
    // depth-line heights still learns the real ground above it.
    float terrain[4];
    ReadTerrainCornerHeights(record, terrain);
    piece->SetTerrainHeights(terrain);
    piece->CreateWalls(false);
    piece->CreateFloor(false);
    existed = false;
    return true;
}

bool cVQMUndergroundNetworkTool::InsertOccupantsForSolvedCells(std::vector<tSolvedCell>& cells,
                                                               std::list<cIVQMNetworkOccupant*>* inserted,
                                                               bool previewOnly)
{
    const bool commit = mbPlaceForReal || previewOnly;
    if (!commit)
        return cVQMNetworkTool::InsertOccupantsForSolvedCells(cells, inserted, previewOnly);
    // The base would replace a piece already standing; it is kept and
    // refitted below instead.
    std::vector<tSolvedCell> fresh;
    // A cell without a record also goes to the base class, while the second loop passes over it.
    for (const tSolvedCell& solved : cells)
    {
        const cVQMNetworkCellInfo* record = GetCellInfo(solved.mCellKey);
        cJXAutoRefCount<cVQMUndergroundOccupant> standing;
        if (!record || !FindUndergroundOccupant(int(record->mX), int(record->mZ), VQMAdoptedSlot(standing),
                                                NetworkHBIID()))
            fresh.push_back(solved);
    }
    cVQMNetworkTool::InsertOccupantsForSolvedCells(fresh, inserted, previewOnly);
    for (const tSolvedCell& solved : cells)
        if (cVQMNetworkCellInfo* record = GetCellInfo(solved.mCellKey))
            CommitUndergroundCell(*record, solved);
    return true;
}

// The piece is shaped, fitted and flagged before it is filed, so the occupant manager receives it
// complete. A standing piece is not inserted a second time.
void cVQMUndergroundNetworkTool::CommitUndergroundCell(cVQMNetworkCellInfo& record, const tSolvedCell& solved)
{
    cJXAutoRefCount<cVQMUndergroundOccupant> piece;
    bool existed = false;
    if (!CreateNewUndergroundOccupant(record, solved, VQMAdoptedSlot(piece), existed) || !piece)
        return;
    // A reused piece takes the shape the drag solved for its cell.
    if (existed)
        piece->SetQuadDraw(solved.mPieceId, solved.mRotationFlip);
    piece->SetVertexHeights(record.mHeights);
    piece->CreateGeometry(existed);
    piece->SetEdgeTypesFlag(mNetworkType, record.mEdges[mNetworkType].GetWord());
    piece->ClearNetworkFlag(kNetworkFlagTranslucent);
    piece->SetNetworkFlag(kNetworkFlagUsable);
    if (!existed && mpOccupantManager)
        record.mbInserted = mpOccupantManager->InsertOccupant(piece->AsOccupant(), mInsertFlags);
}

void cVQMUndergroundNetworkTool::AddCellPreview(cVQMNetworkCellInfo& record, const tSolvedCell& solved)
{
    if (!record.mbInDrag)
        return;
    // The preview shows the pieces at the depth line, not at the solved heights.
    cVQMNetworkCellInfo atDepth = record;
    for (int corner = 0; corner < 4; ++corner)
        atDepth.mHeights[corner] = DepthLineAt(int(record.mVertexIndices[corner]));

    cJXAutoRefCount<cVQMUndergroundOccupant> piece;
    // A standing piece is just remembered for clearing and keeps its heights; the depth-line copy
    // is used for a newly made one.
    if (FindUndergroundOccupant(int(record.mX), int(record.mZ), VQMAdoptedSlot(piece), NetworkHBIID()))
        mExistingPreviewPieces.push_back(piece);
    else
    {
        bool existed = false;
        if (!CreateNewUndergroundOccupant(atDepth, solved, VQMAdoptedSlot(piece), existed) || !piece)
            return;
        // ClearCellPreviews takes this flag as the sign that a piece must be removed from the
        // manager, so a new piece starts without it.
        piece->AsOccupant()->ClearFlag(cIVQMOccupant::kFlagFiled);
        piece->CreateHighlight(true);
        if (!existed && mpOccupantManager)
            record.mbInserted = mpOccupantManager->InsertOccupant(piece->AsOccupant(), mInsertFlags);
        mCreatedPreviewPieces.push_back(piece);
    }
    piece->AsOccupant()->SetHighlight(1, false);
}

// The holders in the lists keep the pieces alive through removal and Shutdown, so the lists are
// cleared after that. Pieces that stood before the preview stay in the manager.
void cVQMUndergroundNetworkTool::ClearCellPreviews()
{
    for (const cJXAutoRefCount<cVQMUndergroundOccupant>& piece : mCreatedPreviewPieces)
    {
        cIVQMOccupant* occupant = piece->AsOccupant();
        occupant->SetHighlight(0, false);
        if (mpOccupantManager && occupant->IsFlagSet(cIVQMOccupant::kFlagFiled))
            mpOccupantManager->RemoveOccupant(occupant, false, mInsertFlags);
        piece->Shutdown();
    }
    for (const cJXAutoRefCount<cVQMUndergroundOccupant>& piece : mExistingPreviewPieces)
        piece->AsOccupant()->SetHighlight(0, false);
    mCreatedPreviewPieces.clear();
    mExistingPreviewPieces.clear();
    cVQMNetworkTool::ClearCellPreviews();
}

void cVQMUndergroundNetworkTool::SetQuadTrianglesToDraw(cIVQMNetworkOccupant* piece,
                                                        const cVQMTileNeighborhoodCompact&)
{
    void* found = nullptr;
    if (!piece || !piece->QueryInterface(VQMUnderground::kIIDUndergroundPiece, &found))
        return;
    // QueryInterface added a reference; the holder adopts it and gives it back on return.
    cJXAutoRefCount<cVQMUndergroundOccupant> underground;
    VQMAdoptedSlot(underground) = cVQMUndergroundOccupant::FromQueried(found);
    // Cleared first because SetNetworkFlag adds bits and would leave those of the former shape.
    // The piece reports what is hidden while the flags say what is drawn, so the triangle values
    // are inverted: a flipped quad with its first triangle hidden gets kNetworkFlagQuadFlipped and
    // kNetworkFlagDrawSecondTriangle.
    piece->ClearNetworkFlag(kNetworkFlagQuadFlipped | kNetworkFlagDrawFirstTriangle |
                            kNetworkFlagDrawSecondTriangle);
    bool quadFlipped = false, hideFirst = false, hideSecond = false;
    underground->GetHiddenTriangles(quadFlipped, hideFirst, hideSecond);
    uint32 flags = 0;
    if (quadFlipped)
        flags |= kNetworkFlagQuadFlipped;
    if (!hideFirst)
        flags |= kNetworkFlagDrawFirstTriangle;
    if (!hideSecond)
        flags |= kNetworkFlagDrawSecondTriangle;
    if (flags)
        piece->SetNetworkFlag(flags);
}
