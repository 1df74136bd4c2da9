/*
 * Carries a solution into the city or into the preview. Real placement goes cell by cell and
 * treats what already stands there by kind: connection nodes are refreshed in place, immovable
 * pieces stay, and other cells get a new piece. The preview path sets corner heights and draws
 * cells first, then intersections. The marking methods work ahead of this, adding standing pieces
 * whose ground moved to the solved cells so that they are rebuilt with the rest.
 */
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMNetworks/Pieces/cVQMNetworkORFilter.h"
#include "VQMNetworks/Tool/cIVQMNetworkPreview.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <algorithm>

// The pieces of a solution enter the city, or the preview while the player
// drags; pieces already standing either stay or are rebuilt.

namespace
{
constexpr uint32 kIntersectionTileColour = 0xFF0000FF;
constexpr uint32 kUnsolvedIntersectionColour = 0xFF8080FF;
} // namespace

bool cVQMNetworkTool::InsertOccupantsForSolvedCells(std::vector<tSolvedCell>& cells,
                                                    std::list<cIVQMNetworkOccupant*>* inserted,
                                                    bool previewOnly)
{
    // Either condition leads to the preview, but only a preview that is not previewOnly marks its
    // cells as having a piece.
    if (!mbPlaceForReal || previewOnly)
    {
        PreviewSolvedCells(cells, previewOnly);
        return true;
    }
    for (const tSolvedCell& solved : cells)
        if (cVQMNetworkCellInfo* record = GetCellInfo(solved.mCellKey))
            InsertSolvedCellForReal(*record, solved, inserted);
    return true;
}

// Only pieces made by InsertNetworkOccupant reach the inserted list; refreshed nodes and immovable
// pieces do not. The node test comes before the immovable one, so a node carrying both flags is
// still refreshed.
void cVQMNetworkTool::InsertSolvedCellForReal(cVQMNetworkCellInfo& record, const tSolvedCell& solved,
                                              std::list<cIVQMNetworkOccupant*>* inserted)
{
    record.mbHasPiece = true;
    cIVQMNetworkOccupant* existing = record.mpOccupant;
    if (!existing)
        InsertNetworkOccupant(record, solved, inserted);
    else if (existing->HasNetworkFlag(kNetworkFlagConnectionNode))
        RefreshConnectionNode(record, solved);
    else if (existing->HasNetworkFlag(kNetworkFlagImmovable))
    {
        // A piece that may not move keeps its place; only one-way roads
        // follow the drag's directions.
        if ((record.mNetworkFlags & kFlagForNetworkType[cIVQMNetworkManager::kOneWayRoad]) &&
            existing->GetOneWayDirections() != record.mOneWayDirections)
        {
            existing->SetOneWayDirections(record.mOneWayDirections);
            // Switched off and on again, so the piece ends usable whatever its state was before.
            existing->SetUsable(false);
            existing->SetUsable(true);
        }
    }
    else
        InsertNetworkOccupant(record, solved, inserted);
}

// A lot's connection node stays where the lot put it; it takes the new
// edges and is usable only while they are the ones its lot asks for.
void cVQMNetworkTool::RefreshConnectionNode(cVQMNetworkCellInfo& record, const tSolvedCell& solved)
{
    // Holds the node through its removal from the occupant manager and back in again.
    cJXAutoRefCount<cIVQMNetworkOccupant> node = record.mpOccupant;
    uint32 lastEdgeWord = 0;
    for (int type = 0; type < kNetworkTypeCount; ++type)
        if (record.mNetworkFlags & kFlagForNetworkType[type])
        {
            // After the loop this is the word of the highest-numbered type present, and that word
            // alone is compared with the one the lot wants.
            lastEdgeWord = record.mEdges[type].GetWord();
            node->SetEdgeTypesFlag(eNetworkType(type), lastEdgeWord);
        }
    uint32 group = 0;
    const bool hasExemplar = FindPieceExemplarGroup(record.mNetworkFlags, solved.mPieceId, group);
    uint32 wanted = 0, second = 0;
    // A node that reports no wanted edge types becomes unusable.
    const bool usable = node->GetConnectionNodeEdgeTypes(wanted, second) && lastEdgeWord == wanted;

    // A node with a path override keeps both its rotation and its path ID; only its piece ID
    // follows the solution.
    const bool pathOverridden = node->GetConnectionPathIDOverride() != 0;
    node->SetQuadDraw(solved.mPieceId, pathOverridden ? node->GetRotationAndFlip() : solved.mRotationFlip);
    node->SetNetworkFlag(kNetworkFlagCoversWholeCell);
    node->ClearNetworkFlag(kNetworkFlagDrawFirstTriangle | kNetworkFlagDrawSecondTriangle);
    if (!pathOverridden)
        node->SetPathIDOverride(hasExemplar ? solved.mPieceId : 0);
    if (mpOccupantManager)
        mpOccupantManager->RemoveOccupant(node->AsOccupant(), false, 0);
    // The node goes back in while unusable, and its final state is set only once it is in place.
    node->SetUsable(false);
    if (mpOccupantManager)
        mpOccupantManager->InsertOccupant(node->AsOccupant(), 0);
    node->SetUsable(usable);
}

void cVQMNetworkTool::PreviewSolvedCells(std::vector<tSolvedCell>& cells, bool previewOnly)
{
    for (const tSolvedCell& solved : cells)
    {
        cVQMNetworkCellInfo* record = GetCellInfo(solved.mCellKey);
        if (!record)
            continue;
        // Done before AddCellPreview, so the cell is drawn with current corner heights.
        SetNetworkCornerHeights(*record);
        if (!previewOnly)
            record->mbHasPiece = true;
        AddCellPreview(*record, solved);
    }
    for (const tIntersection& intersection : mIntersections)
        PreviewIntersection(intersection, previewOnly);
}

// Cells of an intersection with an unknown rule still get their heights and piece mark, but
// nothing is drawn for them.
void cVQMNetworkTool::PreviewIntersection(const tIntersection& intersection, bool previewOnly)
{
    const auto found = sIntersectionRules.find(intersection.mRuleId);
    const nVQMNetworks::cIntRule* rule = found == sIntersectionRules.end() ? nullptr : &found->second;
    for (const uint32 key : intersection.mCellKeys)
    {
        cVQMNetworkCellInfo* record = GetCellInfo(key);
        if (!record)
            continue;
        SetNetworkCornerHeights(*record);
        if (!previewOnly)
            record->mbHasPiece = true;
        // Offsets are taken as signed numbers because a cell may lie before the intersection's
        // origin: x 9 against 10 gives -1, where unsigned subtraction would wrap.
        const nVQMNetworks::cIntRule::cTileDef* tile =
            rule ? rule->GetTileInfo(int(record->mX) - intersection.mX, int(record->mZ) - intersection.mZ)
                 : nullptr;
        // The preview is tested this late because the heights and marks above are needed without
        // one too.
        if (!tile || record->mAllEdges.GetWord() == 0 || !mpPreview)
            continue;
        const VQMPoint<int> cell{int(record->mX), int(record->mZ)};
        // Every type with edges in the cell is drawn by itself, starting from the tile's rotation
        // and flip. A type that cannot be separated is shown as an untextured selection instead.
        for (int type = 0; type < kNetworkTypeCount; ++type)
        {
            if (record->mEdges[type].GetWord() == 0)
                continue;
            uint32 pieceId = 0;
            uint8 rotation = tile->mRotationFlip & 3;
            bool flip = (tile->mRotationFlip & kRotationFlipBit) != 0;
            if (SolveMultiTypeSeparation(cell, eNetworkType(type), pieceId, rotation, flip))
                AddTexturedPreview(*record, kIntersectionTileColour, pieceId,
                                   uint8(rotation | (flip ? kRotationFlipBit : 0)), eNetworkType(type),
                                   false);
            else
                mpPreview->AddUntexturedSelection(cell, kUnsolvedIntersectionColour, nullptr,
                                                  PreviewAltitude(eNetworkType(type)), false);
        }
    }
}

void cVQMNetworkTool::QueueExistingPieceForRebuilding(cVQMNetworkCellInfo& record, uint32 cellKey)
{
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    if (!GetNetworkOccupant(record.mX, record.mZ, mpNetworkFilter,
                            reinterpret_cast<cIVQMNetworkOccupant**>(piece.AsPPVoidParam())) ||
        !piece)
        return;
    // The standing piece goes in with its own ID and orientation, so the rebuild keeps its shape
    // and changes only what depends on the ground.
    mSolvedCells.push_back({piece->PieceId(), piece->GetRotationAndFlip(), cellKey});
    // An index of 0 or more marks the cell as part of the solution, which keeps the marking
    // methods from queueing it twice.
    record.mSolvedCellIndex = int32(mSolvedCells.size() - 1);
}

void cVQMNetworkTool::MarkPositionChangedExistingOccupantsAsNewlySolved()
{
    ForEachPositionChangedCell(
        [this](cVQMNetworkCellInfo& record, uint32 key, const float*, bool changed)
        {
            // A negative index means the cell is not yet in the solution.
            if (changed && record.mSolvedCellIndex < 0 && record.mbHasPiece)
                QueueExistingPieceForRebuilding(record, key);
        });
}

void cVQMNetworkTool::MarkTerrainChangedExistingOccupantsAsNewlySolved(const std::vector<uint32>& vertices)
{
    // Guards the division and remainder below against a grid that is not set up.
    if (mVertexCountX <= 0)
        return;
    for (const uint32 vertex : vertices)
    {
        const int32 x = int32(vertex % uint32(mVertexCountX)), z = int32(vertex / uint32(mVertexCountX));
        // A vertex touches up to four cells. With 65 vertices per row, vertex 134 is at x 4, z 2
        // and touches cells 3 to 4 by 1 to 2; the limits drop cells outside the city, so vertex 0
        // touches only cell (0, 0).
        for (int32 cellZ = std::max(0, z - 1); cellZ <= std::min(z, mCellCountZ - 1); ++cellZ)
            for (int32 cellX = std::max(0, x - 1); cellX <= std::min(x, mCellCountX - 1); ++cellX)
            {
                const uint32 key = cVQMNetworkCellInfo::MakeKey(uint32(cellX), uint32(cellZ));
                cVQMNetworkCellInfo* record = GetCellInfo(key);
                // Changed vertices often share cells, so a cell already queued through one vertex
                // is passed over for the next.
                if (!record || record->mSolvedCellIndex >= 0 || !record->mbHasPiece)
                    continue;
                QueueExistingPieceForRebuilding(*record, key);
                // The record takes the solved corner heights, so later steps that read them see
                // the new ground.
                for (int corner = 0; corner < 4; ++corner)
                    mHeightSatisfier.GetHeight(int(record->mVertexIndices[corner]), record->mHeights[corner]);
            }
    }
}
