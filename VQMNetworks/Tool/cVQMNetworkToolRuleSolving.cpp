/*
 * Picks pieces for the cells in mCellsToSolve by matching their surroundings against each network
 * type's tile rules. SolveNetwork pads the set, assigns edge subtypes, settles the cells where
 * types meet, then runs the evaluators type by type. Solved cells move from mCellsToSolve to
 * mSolvedCells, and whatever remains decides how many drag steps can be kept. The margin cells in
 * the padded set can start a rule match but never receive a piece themselves.
 */
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Rules/cVQMNetworkTileNeighborhood.h"
#include "VQMNetworks/Rules/cVQMTileEvaluator.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <algorithm>

namespace
{
// Rules started up to two cells away may still cover a cell to be solved.
constexpr int kSolvePad = 2;

// A lot's connection node takes only the edges its piece asks for and
// allows, without subtypes.
bool ConnectionNodeAccepts(cVQMNetworkCellInfo& cell, cIVQMNetworkManager::eNetworkType type)
{
    if (!cell.mbConnectionNode || !cell.mpOccupant)
        return true;
    // The node's piece is kept, so the cell must still carry exactly the network types that piece
    // has.
    if ((cell.mpOccupant->GetNetworkFlag() & kNetworkMaskAllTypes) !=
        (cell.mNetworkFlags & kNetworkMaskAllTypes))
        return false;
    uint32 required = 0, allowed = 0;
    if (!cell.mpOccupant->GetConnectionNodeEdgeTypes(required, allowed))
        return true;
    const cVQMTileNeighborhoodCompact word = cell.mEdges[type];
    if (word.GetWord() & kEdgeWordMinorTypeBits)
        return false;
    for (int edge = 0; edge < 4; ++edge)
    {
        // Both masks hold one byte per edge. If required is 0x0200, edge 1 must be 2 and an empty
        // edge 1 is refused; an edge with no requirement may be empty or equal its allowed value.
        const uint8 edgeByte = word.GetEdgeCondition(edge) & 0x0F;
        const uint8 requiredByte = uint8(required >> (8 * edge));
        if (requiredByte && edgeByte != (requiredByte & 0x0F))
            return false;
        if (edgeByte && edgeByte != (uint8(allowed >> (8 * edge)) & 0x0F))
            return false;
    }
    return true;
}
} // namespace

int cVQMNetworkTool::SolveNetwork(int preferredType, bool partial)
{
    tSortedCellSet padded;
    BuildPaddedNetworkSet(tSortedCellSet(mCellsToSolve.begin(), mCellsToSolve.end()), padded, kSolvePad);
    tSortedCellSet failed;
    // Failed cells leave the set here so that no rule places a piece on them. They are put back
    // after the evaluators have run, so they count as unsolved in the result.
    AssignEdgeSubtypes(padded, failed, true);
    for (const uint32 key : failed)
        mCellsToSolve.erase(key);

    std::vector<uint32> settled;
    SolveMultiTypeIntersections(mCellsToSolve, settled, preferredType);
    for (const uint32 key : settled)
    {
        mCellsToSolve.erase(key);
        // Taking settled cells out of the padded set too keeps a later tile rule from claiming
        // them.
        padded.erase(key);
    }

    for (int type = 0; type < kNetworkTypeCount; ++type)
        for (const std::unique_ptr<cVQMTileEvaluator>& evaluator : sNetworkTypeInfo[type].mEvaluators)
        {
            if (!evaluator)
                break;
            SolveUsingEvaluator(padded, mCellsToSolve, *evaluator, eNetworkType(type));
        }
    AddToSet(mCellsToSolve, failed);

    // A full solve with cells left over skips the subset checks. When a check fails, the answer is
    // one step fewer than was tried.
    if ((partial || mCellsToSolve.empty()) &&
        (!AdjustTileSubsets(mSolvedCells, partial) || !VerifyTileSubsets(mSolvedCells)))
        return mValidStepCount - 1;
    return StepsBeforeFirstUnsolvedCell();
}

int32 cVQMNetworkTool::StepsBeforeFirstUnsolvedCell()
{
    int32 steps = mValidStepCount;
    for (const uint32 key : mCellsToSolve)
    {
        const cVQMNetworkCellInfo* cell = GetCellInfo(key);
        // A dragged cell limits the count to the steps before its own; a cell outside the drag
        // only costs the last step. With 10 valid steps, an outside cell gives 9 and a dragged
        // cell of step 4 gives 4, in whichever order they come.
        if (cell && cell->mbInDrag)
            steps = std::min(steps, cell->mDragStep);
        else if (steps == mValidStepCount)
            steps = mValidStepCount - 1;
    }
    return steps;
}

void cVQMNetworkTool::SolveUsingEvaluator(tSortedCellSet& padded, tCellKeySet& unsolved,
                                          const cVQMTileEvaluator& evaluator, eNetworkType type)
{
    tSortedCellSet visited;
    ApplyNetworkRules(padded, unsolved, visited, evaluator, type);
    // Cells this evaluator looked at without covering them become candidates for the next one.
    if (!unsolved.empty())
        AddToSet(padded, visited);
}

void cVQMNetworkTool::ApplyNetworkRules(tSortedCellSet& padded, tCellKeySet& unsolved,
                                        tSortedCellSet& visited, const cVQMTileEvaluator& evaluator,
                                        eNetworkType type)
{
    while (!unsolved.empty() && !padded.empty())
    {
        const uint32 key = *padded.begin();
        cVQMNetworkCellInfo* cell = GetCellInfo(key);
        const bool solvedItself = cell &&
                                  (cell->mNetworkFlags & kNetworkMaskAllTypes) == kFlagForNetworkType[type] &&
                                  ConnectionNodeAccepts(*cell, type) &&
                                  ApplyRuleAtCell(*cell, padded, unsolved, visited, evaluator, type);
        // Each round takes the key out of the padded set, here or inside ApplyRuleAtCell when the
        // solution covers the cell itself, so the loop ends.
        if (!solvedItself)
        {
            padded.erase(key);
            visited.insert(key);
        }
    }
}

bool cVQMNetworkTool::ApplyRuleAtCell(cVQMNetworkCellInfo& cell, tSortedCellSet& padded,
                                      tCellKeySet& unsolved, tSortedCellSet& visited,
                                      const cVQMTileEvaluator& evaluator, eNetworkType type)
{
    cVQMNetworkTileNeighborhood neighborhood(cell.mX, cell.mZ, this, type, false);
    const std::vector<cVQMTileInfo>* solutions = nullptr;
    if (!evaluator.Lookup(neighborhood, solutions) || !solutions)
        return false;
    const uint32 ownKey = cVQMNetworkCellInfo::MakeKey(cell.mX, cell.mZ);
    bool solvedItself = false;
    for (const cVQMTileInfo& solution : *solutions)
    {
        int x = 0, z = 0;
        solution.GetCell(int(cell.mX), int(cell.mZ), x, z);
        if (x < 0 || z < 0 || x > 0xFFFF || z > 0xFFFF)
            continue;
        const uint32 key = cVQMNetworkCellInfo::MakeKey(uint32(x), uint32(z));
        solvedItself = solvedItself || key == ownKey;
        // A cell in neither set lies outside the padded area or was already claimed by an earlier
        // solution, which wins.
        if (!padded.erase(key) && !visited.erase(key))
            continue;
        if (unsolved.erase(key))
            AppendSolvedCell(mSolvedCells, {solution.mPieceID, solution.mRotationAndFlip, key});
    }
    return solvedItself;
}

void cVQMNetworkTool::AppendSolvedCell(std::vector<tSolvedCell>& solved, const tSolvedCell& entry)
{
    // The index is taken before the push, so it is the position the new entry gets. The override
    // step finds entries through it.
    if (cVQMNetworkCellInfo* cell = GetCellInfo(entry.mCellKey))
        cell->mSolvedCellIndex = int32(solved.size());
    solved.push_back(entry);
}

// Looks up a piece for a single cell without touching the solver's sets. The first evaluator with
// a solution part at position 0, the cell itself, decides; on false the outputs are unchanged.
bool cVQMNetworkTool::SolveMultiTypeSeparation(const VQMPoint<int>& cell, eNetworkType type, uint32& pieceId,
                                               uint8& rotation, bool& flip)
{
    if (cell.x < 0 || cell.z < 0)
        return false;
    for (const std::unique_ptr<cVQMTileEvaluator>& evaluator : sNetworkTypeInfo[type].mEvaluators)
    {
        if (!evaluator)
            break;
        cVQMNetworkTileNeighborhood neighborhood(uint32(cell.x), uint32(cell.z), this, type, true);
        const std::vector<cVQMTileInfo>* solutions = nullptr;
        if (!evaluator->Lookup(neighborhood, solutions) || !solutions)
            continue;
        for (const cVQMTileInfo& solution : *solutions)
            if (solution.mPosition == 0)
            {
                pieceId = solution.mPieceID;
                rotation = solution.GetRotation();
                flip = solution.IsFlipped();
                return true;
            }
    }
    return false;
}
