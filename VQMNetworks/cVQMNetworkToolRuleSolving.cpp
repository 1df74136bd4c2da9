/*
 * Finds a cell's tile by asking the type's evaluators in order and taking the first solution entry
 * at position 0; the outputs stay untouched when none has one.
 */
#include "VQMNetworks/cVQMNetworkTileNeighborhood.h"
#include "VQMNetworks/cVQMNetworkTool.h"
#include "VQMNetworks/cVQMTileEvaluator.h"

bool cVQMNetworkTool::SolveMultiTypeSeparation(const VQMPoint<int>& cell, eNetworkType type, uint32& pieceId,
                                               uint8& rotation, bool& flip)
{
    // Checked before the casts below, which would turn -1 into a huge coordinate.
    if (cell.x < 0 || cell.z < 0)
        return false;
    for (const std::unique_ptr<cVQMTileEvaluator>& evaluator : sNetworkTypeInfo[type].mEvaluators)
    {
        // The first empty slot ends the list.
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
