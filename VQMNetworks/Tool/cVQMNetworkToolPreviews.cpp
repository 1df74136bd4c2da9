/*
 * Draws cell previews and step marks through mpPreview, and keeps the highlighted occupants
 * together with the region and cost of demolishing them. SetValidStepCount stores the count and
 * repaints the marks; AddCellPreview later replaces whatever a dragged cell shows with its solved
 * piece. UpdateOccupantHighlights fills mHighlightedOccupants, mpDemolitionRegion and
 * mDemolitionCost from the valid steps. DestroyHilightedOccupants uses that region, so it depends
 * on the last update, and ClearOccupantHighlights drops all three together.
 */
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/City/cIVQMDemolition.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cVQMDemolishByNetworksOccupantFilter.h"
#include "VQMNetworks/Pieces/cVQMNetworkORFilter.h"
#include "VQMNetworks/Tool/cIVQMNetworkPreview.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <bit>
#include <cmath>

// What the player sees of a drag before it is built: the cell previews, the
// red marks of steps that cannot be built and the highlight of occupants in
// the way.

namespace
{
constexpr uint32 kPreviewTextureType = 0x7AB50E44;
constexpr uint32 kPreviewTextureGroup = 0x1ABE787D;
constexpr uint32 kIntersectionPreviewColour = 0xFF0000FF;
constexpr uint32 kPiecePreviewColour = 0xFF664D00;
constexpr uint32 kUnbuildableStepColour = 0x80FF0000;
constexpr float kHighwayHighlightAltitude = 15.5f;

VQMPoint<int> PreviewCell(const cVQMNetworkCellInfo& cell)
{
    return {int(cell.mX), int(cell.mZ)};
}

// The comparison is exact, with no tolerance. A NaN counts as changed even against another NaN.
bool HeightChanged(float stored, float fresh)
{
    return stored != fresh || std::isnan(stored) || std::isnan(fresh);
}
} // namespace

// The zoom level is added to the piece id, so piece 0x1000 at zoom 3 asks for 0x1003. The manager
// may also rewrite rotationFlip; without a manager the id is used unmapped and rotationFlip stays
// as passed.
uint32 cVQMNetworkTool::MapPreviewTexture(uint32 pieceId, uint8& rotationFlip) const
{
    const uint32 textureId = uint32(mZoomLevel) + pieceId;
    cIVQMNetworkManager* manager = WL::NetworkManager();
    return manager ? manager->MapPreviewTexture(textureId, rotationFlip) : textureId;
}

void cVQMNetworkTool::AddTexturedPreview(const cVQMNetworkCellInfo& cell, uint32 colour, uint32 pieceId,
                                         uint8 rotationFlip, eNetworkType type, bool flat)
{
    // Has to be its own statement ahead of the call below: it can change rotationFlip, from which
    // the turn and flip arguments are then read. mpPreview is not tested here, so callers must
    // have done so.
    const uint32 instance = MapPreviewTexture(pieceId, rotationFlip);
    mpPreview->AddTexturedSelection(
        PreviewCell(cell), colour, cell.mHeights,
        cHBPersistResourceKey{kPreviewTextureType, kPreviewTextureGroup, instance},
        rotationFlip & kRotationTurnBits, (rotationFlip & kRotationFlipBit) != 0, PreviewAltitude(type),
        flat);
}

void cVQMNetworkTool::AddCellPreview(cVQMNetworkCellInfo& cell, const tSolvedCell& solved)
{
    if (!cell.mbInDrag || !mpPreview)
        return;
    const uint32 colour = cell.mbIntersectionPiece ? kIntersectionPreviewColour : kPiecePreviewColour;
    // The old preview goes first, so a cell left without any network type ends up showing nothing.
    mpPreview->Erase(PreviewCell(cell));

    const uint32 types = cell.mNetworkFlags & kNetworkMaskAllTypes;
    if ((types & kNetworkMaskRaised) && std::popcount(types) > 1)
    {
        // A raised network over another: each shows its own piece, the
        // raised one at its height.
        for (int type = 0; type < kNetworkTypeCount; ++type)
        {
            if (!(types & kFlagForNetworkType[type]))
                continue;
            uint32 pieceId = 0;
            uint8 rotation = 0;
            bool flip = false;
            // A type for which no separate piece is found adds no layer.
            if (SolveMultiTypeSeparation(PreviewCell(cell), eNetworkType(type), pieceId, rotation, flip))
                AddTexturedPreview(cell, colour, pieceId, uint8(rotation | (flip ? kRotationFlipBit : 0)),
                                   eNetworkType(type), false);
        }
        return;
    }
    // With no bits set countr_zero would return 32, which is no network type.
    if (types == 0)
        return;
    // The lowest set flag picks the type, so 0x4 gives type 2. This relies on each type's flag
    // being the bit of its own index.
    AddTexturedPreview(cell, colour, solved.mPieceId, solved.mRotationFlip,
                       eNetworkType(std::countr_zero(types)), cell.mbConnectionNode);
}

void cVQMNetworkTool::ClearCellPreviews()
{
    if (mpPreview)
        mpPreview->Clear();
    // Occupants are taken out of the manager while the set still holds its references; clearing
    // the set first would leave nothing to remove.
    if (mpOccupantManager)
        for (const cJXAutoRefCount<cIVQMOccupant>& occupant : mCellPreviewOccupants)
            mpOccupantManager->RemoveOccupant(occupant, true, 0);
    mCellPreviewOccupants.clear();
}

void cVQMNetworkTool::SetValidStepCount(int32 count)
{
    mValidStepCount = count;
    SetTerrainHilight(count);
}

void cVQMNetworkTool::SetTerrainHilight(int validSteps)
{
    if (!mpPreview)
        return;
    // With 10 steps in all, 4 valid ones mark steps 5 to 9, and 0 valid ones mark all ten. With 9
    // valid the start stays at 9, since skipping it would leave no mark at all. Marks from an
    // earlier call on steps that are now valid are not erased here.
    int32 first = std::max(validSteps, 0);
    // A partly valid drag leaves its first unbuildable step unmarked.
    if (validSteps != 0 && validSteps != mTotalStepCount - 1)
        ++first;
    const float altitude = mNetworkType == cIVQMNetworkManager::kHighway ? kHighwayHighlightAltitude : 0.0f;
    for (int32 step = first; step < mTotalStepCount; ++step)
        ForEachStepCell(step,
                        [this, altitude](const VQMPoint<uint32>& cell)
                        {
                            const VQMPoint<int> point{int(cell.x), int(cell.z)};
                            mpPreview->Erase(point);
                            mpPreview->AddUntexturedSelection(point, kUnbuildableStepColour, nullptr,
                                                              altitude, false);
                        });
}

bool cVQMNetworkTool::ReadNetworkCornerHeights(const cVQMNetworkCellInfo& record, float heights[4]) const
{
    const int vertexOffset = record.mbConnectionNode ? kConnectionNodeVertexOffset : 0;
    bool changed = false;
    for (int corner = 0; corner < 4; ++corner)
    {
        // All four heights are filled even after a change is found. The output is written before
        // the comparison, so a caller that passes record.mHeights itself compares each value with
        // itself and cannot use the result, as in SetNetworkCornerHeights.
        heights[corner] = GetNetworkVertexHt(int(record.mVertexIndices[corner]) + vertexOffset);
        changed = changed || HeightChanged(record.mHeights[corner], heights[corner]);
    }
    return changed;
}

void cVQMNetworkTool::SetNetworkCornerHeights(cVQMNetworkCellInfo& record) const
{
    ReadNetworkCornerHeights(record, record.mHeights);
}

void cVQMNetworkTool::UpdatePositionChangedPreviewsForPreviousSegments()
{
    ForEachPositionChangedCell(
        [this](cVQMNetworkCellInfo& cell, uint32, const float* heights, bool changed)
        {
            // Cells with a solved index of 0 or more are passed over, even when their heights
            // changed.
            if (changed && cell.mSolvedCellIndex < 0 && mpPreview)
                mpPreview->AdjustCellHeights(PreviewCell(cell), heights, cell.mbConnectionNode);
        });
}

// Returns the step count given, or one less if the cells cannot be cleared: 8 becomes 7. With no
// valid steps it clears the highlights and returns 0.
int cVQMNetworkTool::UpdateOccupantHighlights(int steps)
{
    if (mValidStepCount == 0)
    {
        ClearOccupantHighlights();
        return 0;
    }
    std::vector<VQMPoint<int>> cells;
    for (int32 step = 0; step < mValidStepCount; ++step)
    {
        // Tunnel interiors claim no cells on the surface, so occupants above them are not put in
        // the way.
        if (size_t(step) < mDraggedSteps.size() && mDraggedSteps[step].mKind == tDraggedStep::kTunnelInterior)
            continue;
        ForEachStepCell(step,
                        [this, &cells](const VQMPoint<uint32>& cell)
                        {
                            const cVQMNetworkCellInfo* record =
                                GetCellInfo(cVQMNetworkCellInfo::MakeKey(cell.x, cell.z));
                            // Connection nodes are left out, but a cell without a record still
                            // counts.
                            if (!record || !record->mbConnectionNode)
                                cells.push_back({int(cell.x), int(cell.z)});
                        });
    }

    tOccupantSet inTheWay;
    const bool clearable = ComputeDemolitionRegion(cells, inTheWay);
    // Needs the old and the new set side by side, so the swap must come after it.
    cVQMNetworkRoutines::UpdateHighlights(mHighlightedOccupants, inTheWay);
    mHighlightedOccupants.swap(inTheWay);
    return clearable ? steps : steps - 1;
}

void cVQMNetworkTool::ClearOccupantHighlights()
{
    for (const cJXAutoRefCount<cIVQMOccupant>& occupant : mHighlightedOccupants)
        occupant->SetHighlight(cVQMNetworkRoutines::kHighlightNone, false);
    mHighlightedOccupants.clear();
    mpDemolitionRegion.reset();
    // Nothing highlighted, nothing to pay for.
    mDemolitionCost = 0;
}

bool cVQMNetworkTool::ComputeDemolitionRegion(const std::vector<VQMPoint<int>>& cells, tOccupantSet& inTheWay)
{
    mpDemolitionRegion.reset();
    mDemolitionCost = 0;
    // Starts as null so that a call that hands back no region leaves mpDemolitionRegion empty.
    // Otherwise the member takes ownership of the raw pointer below.
    VQMCellRegion<int>* region = nullptr;
    const bool clearable = cVQMNetworkRoutines::ComputeDemolitionRegionForPlacementCells(
        cells, region, mDemolitionCost, inTheWay, mpNetworkFilter);
    mpDemolitionRegion.reset(region);
    return clearable;
}

void cVQMNetworkTool::DestroyHilightedOccupants()
{
    if (mpDemolitionRegion && WL::spDemolition)
    {
        cJXAutoRefCount<cIVQMOccupantFilter> filter(new cVQMDemolishByNetworksOccupantFilter);
        // Must come before the clearing below, which frees the region. A second call without a new
        // update then demolishes nothing, and whoever needs mDemolitionCost has to read it before
        // this method runs.
        WL::spDemolition->DemolishRegion(true, *mpDemolitionRegion, cIVQMDemolition::kPrivilegePlayer,
                                         cVQMNetworkRoutines::kDemolitionFlags, false, filter, nullptr,
                                         nullptr, nullptr, 0, 0);
    }
    ClearOccupantHighlights();
}
