/*
 * Finds where a straight drag crosses water and turns those steps into bridges.
 * IdentifyBridgeCells scans the dragged steps in order; at a wet step it asks
 * SelectBridgeStartAndEnd for the two ends of a span and a design, then sets the elevation and
 * calls AddBridge, which marks the steps and builds the pieces. The tests read mDraggedSteps and
 * mDraggedCells, so the drag must be filled beforehand. Marked steps stop being regular, which
 * keeps a later bridge from overlapping an earlier one.
 */
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMNetworks/Pieces/cVQMNetworkCellInfo.h"
#include "VQMNetworks/Pieces/cVQMNetworkORFilter.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr uint32 kBridgeOccupantSearchLimit = 0xFFFFFFFF;
constexpr uint32 kBridgeNetworkTypeBits = 0x1FFF;

// Forbidden edge bits of a step's cell: the edges along the line carry only
// the plain straight value, those between lanes only the grouped value, and
// the outer edges across the line nothing. Indexed by line along z, then by
// only / first / last / in-between cell.
constexpr uint32 kBridgeForbiddenEdgeBits[2][4] = {
    {0xFFFDFFFD, 0xFBFDFFFD, 0xFFFDFBFD, 0xFBFDFBFD},
    {0xFDFFFDFF, 0xFDFBFDFF, 0xFDFFFDFB, 0xFDFBFDFB},
};

int BridgeLanePosition(int32 index, int32 first, int32 last)
{
    if (first == last)
        return 0;
    if (index == first)
        return 1;
    return index == last ? 2 : 3;
}
} // namespace

// An index outside mDraggedSteps answers false, so callers may probe a step without a bounds check
// of their own. Steps already marked as bridge or tunnel answer false too.
bool cVQMNetworkTool::IsRegularStep(int32 step) const
{
    return step >= 0 && size_t(step) < mDraggedSteps.size() &&
           mDraggedSteps[step].mKind == tDraggedStep::kRegular;
}

bool cVQMNetworkTool::IsStepGoodForBridge(cIVQMOccupantManager* manager, cIVQMOccupantFilter* filter, int x1,
                                          int z1, int x2, int z2)
{
    if (!manager)
        return true;
    // The searched rectangle reaches one cell beyond the step on each side, so an occupant next to
    // the step blocks it too: cells 5 to 6 along x search 4 to 7.
    const int min[2] = {std::min(x1, x2) - 1, std::min(z1, z2) - 1};
    const int max[2] = {std::max(x1, x2) + 1, std::max(z1, z2) + 1};
    ilist<cIVQMOccupant*> occupants;
    const bool looked =
        manager->GetOccupantsByStandardCityCells(occupants, min, max, filter, kBridgeOccupantSearchLimit);
    // A search that reports failure counts as empty. Emptiness is read before the list is
    // released.
    const bool empty = !looked || occupants.empty();
    manager->ReleaseOccupantList(occupants);
    return empty;
}

bool cVQMNetworkTool::IsStepGoodForBridge(int32 step) const
{
    if (step < 0 || size_t(step) >= mDraggedSteps.size())
        return false;
    const tCell first = StepFirstCell(step);
    const tCell last = StepLastCell(step);
    return IsStepGoodForBridge(mpOccupantManager, mpNetworkFilter, int(first.x), int(first.z), int(last.x),
                               int(last.z));
}

bool cVQMNetworkTool::CheckBridgeStepEdgeTypes(int step, int type)
{
    if (step < 0 || size_t(step) >= mDraggedSteps.size() || type < 0 || type >= kNetworkTypeCount)
        return false;
    const tDraggedStep& dragged = mDraggedSteps[step];
    // Directions 2 and 6 run along z, 0 and 4 along x, so this bit picks the table row.
    const bool alongZ = (mStraightDirection & 2) != 0;
    const uint32 otherTypes = kBridgeNetworkTypeBits & ~kFlagForNetworkType[type];
    for (int32 index = std::max(dragged.mFirst, 0);
         index <= dragged.mLast && size_t(index) < mDraggedCells.size(); ++index)
    {
        const tCell cell = mDraggedCells[index];
        const cVQMNetworkCellInfo* record = GetCellInfo(cVQMNetworkCellInfo::MakeKey(cell.x, cell.z));
        // A cell without a record has no piece to clash with, so it passes.
        if (!record)
            continue;
        const uint32 forbidden =
            kBridgeForbiddenEdgeBits[alongZ][BridgeLanePosition(index, dragged.mFirst, dragged.mLast)];
        if ((record->mNetworkFlags & otherTypes) || (record->mEdges[type].GetWord() & forbidden))
            return false;
    }
    return true;
}

bool cVQMNetworkTool::CanStepJoinBridge(int32 step, eNetworkType type)
{
    return IsRegularStep(step) && IsStepGoodForBridge(step) && CheckBridgeStepEdgeTypes(step, type);
}

float cVQMNetworkTool::CellSurfaceLevel(const tCell& cell) const
{
    if (!mpTerrain || !IsCellInCity(cell))
        return 0;
    return mpTerrain->GetMaxSurfaceLevel(cell.x, cell.z);
}

float cVQMNetworkTool::StepSurfaceLevel(int32 step) const
{
    float level = 0;
    ForEachStepCell(step, [&](const tCell& cell) { level = std::max(level, CellSurfaceLevel(cell)); });
    return level;
}

float cVQMNetworkTool::StepFloor(int32 step) const
{
    float floor = 0;
    ForEachStepCell(step,
                    [&](const tCell& cell)
                    {
                        if (!mpTerrain || !IsCellInCity(cell))
                            return;
                        float corners[4] = {};
                        mpTerrain->GetCellCornerAltitudes(cell.x, cell.z, corners);
                        // A cell counts by its lowest corner, the step by its highest such cell:
                        // corners 3, 5, 4, 6 and 7, 8, 9, 7 give 3 and 7, so the floor is 7.
                        floor = std::max(floor, *std::min_element(std::begin(corners), std::end(corners)));
                    });
    return floor;
}

bool cVQMNetworkTool::IdentifyBridgeCells(int& steps, eNetworkType type)
{
    // True means the drag may go on unchanged, so a drag that is too short or leaves the straight
    // part is not an error here.
    if (!AllowBridges() || steps < 4 || steps > mStraightStepCount || !mbHasBridgeTypes)
        return true;
    for (int step = 2; step < steps; ++step)
    {
        // Two regular steps must lie behind the wet one. After a bridge that ends at step 9, steps
        // 10 and 11 fail this test and 12 is the first that can start another.
        if (!IsRegularStep(step) || !IsRegularStep(step - 1) || !IsRegularStep(step - 2) ||
            !IsStepGoodForBridge(step) || !StepHasWater(step) || !CheckBridgeStepEdgeTypes(step, type))
            continue;
        int start = 0;
        int end = 0;
        int design = -1;
        float reference = 0;
        if (!SelectBridgeStartAndEnd(step, start, end, design, reference, type) || design < 0)
        {
            // Water that cannot be bridged cuts the drag just before it: a failure at step 6
            // leaves steps 0 to 5.
            steps = step;
            return false;
        }
        const cVQMNetworkBridgeTypeInfo* info = GetBridgeType(design);
        // Spans of four steps or fewer, or below the design's minimum, are passed over without
        // cutting the drag.
        if (!info || end - start <= 3 || int64(end) - start + 1 < int64(info->mMinSpan))
            continue;
        tBridge bridge{.mType = type,
                       .mFirstStep = start,
                       .mLastStep = end,
                       .mBridgeType = design,
                       .mReferenceAltitude = reference,
                       .mPieces = {}};
        // The elevation has to be set first, because AddBridge stores a copy.
        SelectBridgeElevation(bridge);
        AddBridge(bridge);
    }
    return true;
}

bool cVQMNetworkTool::SelectBridgeStartAndEnd(int step, int& start, int& end, int& bridgeType,
                                              float& referenceAltitude, eNetworkType type)
{
    start = step - 1;
    if (step < 1 || !IsRegularStep(step - 1) || !CheckBridgeStepEdgeTypes(step - 1, type))
        return false;
    end = step + 1;
    // At least one valid step must remain beyond the far end.
    if (end >= mValidStepCount - 1)
        return false;
    while (IsRegularStep(end))
    {
        if (!IsStepGoodForBridge(end) || !CheckBridgeStepEdgeTypes(end, type))
            return false;
        // The first dry step is the far end. With water on steps 4 to 6 the span runs from 3 to 7
        // before adjustment.
        if (!StepHasWater(end))
        {
            if (end >= mStraightStepCount)
                return false;
            float clearance = 0;
            AdjustBridgeSpan(start, end, clearance, referenceAltitude, type);
            bridgeType = FindBestBridgeType(start, end, true, clearance, type);
            return bridgeType >= 0;
        }
        if (++end >= mValidStepCount - 1)
            return false;
    }
    return false;
}

void cVQMNetworkTool::AddBridge(tBridge& bridge)
{
    for (int32 step = std::max(bridge.mFirstStep, 0);
         step <= bridge.mLastStep && size_t(step) < mDraggedSteps.size(); ++step)
        mDraggedSteps[step].mKind = tDraggedStep::kBridge;
    mBridges.push_back(bridge);
    // The pieces are built in the stored copy, not in the caller's bridge, so the reference is
    // taken after push_back, which may move the elements.
    tBridge& added = mBridges.back();
    const cVQMNetworkBridgeTypeInfo* design = GetBridgeType(added.mBridgeType);
    if (!design)
        return;
    // The length counts both ends: steps 3 to 9 look up 7.
    const auto specialization = design->mLengthSpecializations.find(added.mLastStep - added.mFirstStep + 1);
    if (specialization != design->mLengthSpecializations.end())
        ConstructSpecializedBridge(added, specialization->second);
    else
        ConstructParametricBridge(added);
}
