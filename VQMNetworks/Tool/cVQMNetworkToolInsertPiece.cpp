/*
 * Builds the piece for one solved cell, adds its supports and puts it into the cell. The cell's
 * network types are searched for an exemplar of the piece, and the result decides between a plain
 * piece, whose triangles are drawn, and a prebuilt one, whose triangles are switched off in favour
 * of its model. Flags that depend on usability are settled only after insertion.
 */
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupantWithPreBuiltModel.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <bit>

// The piece of one solved cell: a plain piece, or a prebuilt-model piece
// when the piece has an exemplar, with its supports.

bool cVQMNetworkTool::FindPieceExemplarGroup(uint32 networkFlags, uint32 pieceId, uint32& group)
{
    // The lowest-numbered type with an exemplar wins. On failure group is left alone, so callers
    // set it beforehand.
    for (int type = 0; type < kNetworkTypeCount; ++type)
    {
        if (!(networkFlags & kFlagForNetworkType[type]))
            continue;
        const uint32 typeGroup = sNetworkTypeInfo[type].mPieceExemplarGroup;
        if (cIKZResExemplar* exemplar = GetOccupantExemplar(pieceId, typeGroup))
        {
            // Only existence matters here, so the reference from the lookup is given back at once.
            exemplar->Release();
            group = typeGroup;
            return true;
        }
    }
    return false;
}

cJXAutoRefCount<cIVQMNetworkOccupant>
cVQMNetworkTool::CreatePieceForSolvedCell(cVQMNetworkCellInfo& record, const tSolvedCell& solved, bool& plain)
{
    uint32 group = 0;
    plain = !FindPieceExemplarGroup(record.mNetworkFlags, solved.mPieceId, group);
    cJXAutoRefCount<cIVQMNetworkOccupant> piece =
        CreatePiece(record, plain ? kPlainPieceClassId : kPrebuiltPieceClassId);
    if (!piece)
        return piece;
    piece->SetQuadDraw(solved.mPieceId, solved.mRotationFlip);
    if (plain)
        return piece;

    piece->ClearNetworkFlag(kNetworkFlagDrawFirstTriangle | kNetworkFlagDrawSecondTriangle);
    piece->SetNetworkFlag(kNetworkFlagCoversWholeCell);
    // Pieces shared by several types skip the split and support model. The cast relies on a type's
    // flag bit having the same number as the type.
    const uint32 types = piece->GetNetworkFlag() & kNetworkMaskAllTypes;
    if (std::popcount(types) == 1)
        DressPrebuiltPiece(piece, record, solved, eNetworkType(std::countr_zero(types)));
    SetExemplarForOccupant(piece, solved.mPieceId, kNoModelOffset, solved.mRotationFlip, group);
    return piece;
}

bool cVQMNetworkTool::InsertNetworkOccupant(cVQMNetworkCellInfo& cell, const tSolvedCell& solved,
                                            std::list<cIVQMNetworkOccupant*>* inserted)
{
    const cVQMNetworkSupportStructInfo* description = GetSupportStructureInfo(solved.mPieceId);
    bool plain = true;
    cJXAutoRefCount<cIVQMNetworkOccupant> piece = CreatePieceForSolvedCell(cell, solved, plain);
    if (!piece)
    {
        cell.mbInserted = false;
        return false;
    }
    const int supportType = description ? DetermineSupportType(cell) : 0;
    if (supportType != 0)
    {
        AddSupportStructures(piece, cell, description, supportType);
        piece->SetNetworkFlag(kNetworkFlagSupportStructure | kNetworkFlagCoversWholeCell);
    }
    // A prebuilt piece had both draw flags cleared, and this call is skipped to leave them so.
    if (plain)
        SetQuadTrianglesToDraw(piece, cell.mEdges[mNetworkType]);
    piece->ClearNetworkFlag(kNetworkFlagImmovable);
    InsertPieceIntoCell(piece, cell);
    if (piece->HasNetworkFlag(kNetworkFlagUsable))
        piece->ClearNetworkFlag(kNetworkFlagTranslucent);
    else
        piece->SetNetworkFlag(kNetworkFlagTranslucent);
    if (inserted)
    {
        // The list holds raw pointers, so each entry carries its own reference, which whoever
        // empties the list must release.
        piece->AddRef();
        inserted->push_back(piece);
    }
    return true;
}
