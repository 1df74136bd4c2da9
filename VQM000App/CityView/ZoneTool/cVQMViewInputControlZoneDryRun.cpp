/*
 * Prices the tool's current selection with a dry run of the zone manager, shows the outcome, and
 * also makes the real placement. ComputeAndMarkSelectedArea removes the previous marks, runs the
 * manager on the flood region or the dragged rectangle, and passes the result to the success or
 * the failure display. mAffectedLots and mMessage remember what is highlighted and shown, so that
 * the next run can remove it or leave it. PlaceZone stands apart from that path: it asks the
 * tutorial first, then commits through the same manager call with other flags.
 */
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/CityView/Panel/VQMIndicatorCost.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/CityView/ZoneTool/cVQMViewInputControlZone.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/TerrainView/cITRNTerrainView.h"
#include "VQMAdvisors/Tutorial/cIVQMTutorialSystem.h"
#include "VQMAdvisors/Tutorial/cIVQMTutorialTask.h"
#include "VQMLib/Drawing/VQMCountText.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Zoning/cIVQMZoneDeveloper.h"

#include <algorithm>
#include <string>

namespace
{
cJXString ZoneToolDemolitionCountText(int count)
{
    cJXString text;
    VQMLoadString(text, cVQMViewInputControlZone::kMessageGroup,
                  cVQMViewInputControlZone::kDemolitionCountMessage, nullptr);
    const std::string message = VQMSubstituteCount({text.Data(), text.Strlen()}, count);
    cJXString result;
    result.FromChar(message.data(), uint32(message.size()));
    return result;
}
} // namespace

bool cVQMViewInputControlZone::ComputeAndMarkSelectedArea()
{
    // The drag may run in any direction, so the corners are sorted. A start of (9, 4) and a
    // current cell of (6, 7) give x 6 to 9 and z 4 to 7, both ends included: 16 cells.
    mSelection = {std::min(mStartCell.x, mCurrentCell.x), std::min(mStartCell.z, mCurrentCell.z),
                  std::max(mStartCell.x, mCurrentCell.x), std::max(mStartCell.z, mCurrentCell.z)};
    // This has to precede the manager call, which gets mAffectedLots to fill: the old set is the
    // record of which buildings still carry a highlight. Coming before the null check, it removes
    // old marks even when there is no manager.
    ClearHighlights();
    if (!mpZoneManager)
        return false;
    const bool flooded = mpFloodRegion != nullptr;
    // The manager takes the region by mutable reference, so it works on a copy and mpFloodRegion
    // stays as the flood found it.
    VQMCellRegion<int> region = flooded ? *mpFloodRegion : SelectedRegion();
    int64 cost = 0;
    int reason = cIVQMZoneManager::kPlaceZoneOk;
    // Zoning leaves out the cells of lots reaching outside the region.
    const bool succeeded =
        mpZoneManager->PlaceZone(region, mZone, false, false, true, flooded,
                                 mZone != cIVQMZoneManager::kUnzoned, &cost, &reason, &mAffectedLots);
    // Affected buildings are highlighted before the result is looked at, so a refused selection
    // shows them too.
    const int demolitions = HighlightAffectedLots();
    if (succeeded)
        ShowDryRunSuccess(cost, demolitions, region);
    else
        ShowDryRunFailure(cost, reason);
    return succeeded;
}

VQMCellRegion<int> cVQMViewInputControlZone::SelectedRegion() const
{
    VQMCellRegion<int> region(mSelection);
    // The constructor only sets the extent; cells belong to the region once they are included
    // here.
    region.SetRectInclusion(mSelection, true);
    return region;
}

// Returns the number for the demolition text. Two lots with buildings and one with only a building
// type give 2; three lots with only a building type give 1; lots with neither give 0.
int cVQMViewInputControlZone::HighlightAffectedLots()
{
    int buildings = 0;
    bool planned = false;
    for (const cJXAutoRefCount<cIVQMLot>& lot : mAffectedLots)
    {
        if (cIVQMBuildingOccupant* building = lot->GetBuilding())
        {
            building->AsOccupant()->SetHighlight(kBuildingHighlight, false);
            ++buildings;
        }
        else
            planned = planned || lot->GetBuildingType(false) != 0;
    }
    // A lot whose building is still to come counts as one.
    return buildings > 0 ? buildings : planned ? 1 : 0;
}

void cVQMViewInputControlZone::ShowDryRunSuccess(int64 cost, int demolitions, const VQMCellRegion<int>& zoned)
{
    PlayZoneSound(kZoneDragSound);
    if (mpTerrainView)
        mpTerrainView->ClearCurrentSelections();
    if (cIVQMView3DWin* view = GetView())
        view->SetCostIndicator(VQMIndicatorCost(cost));
    // With nothing to demolish the text is removed, so a count or a refusal from an earlier run
    // does not linger.
    if (demolitions > 0)
        ShowMessage(ZoneToolDemolitionCountText(demolitions));
    else
        ClearMessage();
    MarkZonedCells(zoned);
}

void cVQMViewInputControlZone::ShowDryRunFailure(int64 cost, int reason)
{
    PlayZoneSound(kZoneDragErrorSound);
    if (mpTerrainView)
    {
        VQMRect<int> rectangle = mSelection;
        mpTerrainView->MarkSelected(rectangle, cITRNTerrain::kHilightRed, true);
    }
    cJXString message;
    GetFailureReasonString(reason, message);
    ShowMessage(message);
    cIVQMView3DWin* view = GetView();
    // Dezoning that the city cannot pay shows what it would cost.
    if (view && mZone == cIVQMZoneManager::kUnzoned && reason == cIVQMZoneManager::kPlaceZoneNoMoney)
        view->SetCostIndicator(VQMIndicatorCost(cost), 0);
    else
        ClearCostIndicator(false);
}

// Most zone types leave the drawing to the zone developer; dezoning and landfill are marked here
// cell by cell. Landfill starts from the region the manager worked on, dezoning from the area that
// was asked for.
void cVQMViewInputControlZone::MarkZonedCells(const VQMCellRegion<int>& zoned)
{
    if (!mpTerrainView)
        return;
    if (mZone != cIVQMZoneManager::kUnzoned && mZone != cIVQMZoneManager::kLandfill)
    {
        HighlightParcels(zoned, nullptr, nullptr);
        return;
    }
    cHBPersistResourceKey texture;
    mpZoneManager->GetTextureForZone(mZone, texture);
    // Only the low eight bits of the unzoned drag colour are kept, and they serve as the alpha for
    // landfill as well.
    const auto alpha = uint8(mpZoneManager->GetZoneDragColor(cIVQMZoneManager::kUnzoned));
    const bool landfill = mZone == cIVQMZoneManager::kLandfill;
    const VQMCellRegion<int> dezoned = mpFloodRegion ? *mpFloodRegion : SelectedRegion();
    const VQMCellRegion<int>& marked = landfill ? zoned : dezoned;
    const VQMRect<int>& bounds = marked.Bounds();
    // Bounds include their last row and column. A flooded region need not fill its bounds, hence
    // the test of each cell.
    for (int x = bounds.x1; x <= bounds.x2; ++x)
        for (int z = bounds.z1; z <= bounds.z2; ++z)
        {
            const bool inSelection =
                x >= mSelection.x1 && x <= mSelection.x2 && z >= mSelection.z1 && z <= mSelection.z2;
            if (marked.IsCellIncluded(x, z) && (!landfill || inSelection))
                mpTerrainView->MarkSelected(VQMPoint<int>{x, z}, texture, 0, false,
                                            cITRNTerrain::kHilightBlack, alpha, false);
        }
}

void cVQMViewInputControlZone::ShowMessage(const cJXString& message)
{
    // A drag often yields the same text for many cells in a row; the view is only called when the
    // text changes.
    if (message.IsEqual(mMessage, true))
        return;
    mMessage = message;
    // The view gets the address of the member, not of the parameter, which may be a caller's local
    // string.
    if (cIVQMView3DWin* view = GetView())
        view->SetCursorText(kCursorTextID, 0, nullptr, &mMessage, cIVQMView3DWin::kCursorTextNoIcon);
}

void cVQMViewInputControlZone::ClearMessage()
{
    // Emptying the stored text matters as much as clearing the view: otherwise ShowMessage would
    // take a repeat of the last message for one already on screen and skip it.
    mMessage.Resize(0);
    if (cIVQMView3DWin* view = GetView())
        view->ClearCursorText(kCursorTextID);
}

void cVQMViewInputControlZone::ClearCostIndicator(bool fade)
{
    if (cIVQMView3DWin* view = GetView())
        view->ClearCostIndicator(fade);
}

void cVQMViewInputControlZone::GetFailureReasonString(int reason, cJXString& message)
{
    message.Resize(0);
    // Reasons 1 to 5 have a message. For 0, a negative value or 6 the string stays empty.
    if (reason > 0 && size_t(reason) < kFailureMessage.size())
        VQMLoadString(message, kMessageGroup, kFailureMessage[size_t(reason)], nullptr);
}

void cVQMViewInputControlZone::ClearHighlights()
{
    for (const cJXAutoRefCount<cIVQMLot>& lot : mAffectedLots)
        if (cIVQMBuildingOccupant* building = lot->GetBuilding())
            building->AsOccupant()->SetHighlight(0, false);
    // The set may be emptied only after the loop above has used it to reach the buildings.
    mAffectedLots.clear();
    // An empty region makes the developer drop the parcels of the previous run.
    const VQMCellRegion<int> none;
    HighlightParcels(none, nullptr, nullptr);
}

void cVQMViewInputControlZone::HighlightParcels(const VQMCellRegion<int>& region, const VQMPoint<int>* start,
                                                VQMCellRegion<int>** parcelled)
{
    // Without a developer, parcelled is not written, so a caller that passes it must set its
    // pointer to null first.
    if (cIVQMZoneDeveloper* developer = WL::spZoneDeveloper)
        developer->HighlightParcels(region, mZone, start, parcelled);
}

// A running tutorial task with an area takes exactly that rectangle, and no
// flood fill; anything else is refused and the tutorial told.
bool cVQMViewInputControlZone::TutorialRefuses(const VQMCellRegion<int>& region, bool floodFill)
{
    cIVQMTutorialSystem* tutorial = WL::spTutorialSystem;
    if (!tutorial || !tutorial->IsTutorial())
        return false;
    cIVQMTutorialTask* task = tutorial->GetCurrentTask();
    if (!task)
        return false;
    const VQMRect<int> expected = task->GetRegion();
    // A negative x1 stands for a task without an area, which restricts nothing.
    if (expected.x1 < 0)
        return false;
    // If the task expects x 4 to 7 and z 4 to 7, a drag over just those cells passes, while one
    // reaching x 8 is refused.
    if (!floodFill && region.Bounds() == expected)
        return false;
    // The refusal raises a tutorial event on each call, so this is not a test to repeat freely.
    tutorial->OnTutorialEvent(cIVQMTutorialSystem::kEventZoningRefused);
    return true;
}

// When the tutorial refuses or there is no manager, cost and reason are left unwritten; the caller
// should initialise them.
bool cVQMViewInputControlZone::PlaceZone(ZoneType zone, VQMCellRegion<int>& region, bool floodFill,
                                         bool ignoreSizeLimits, int64* cost, int* reason)
{
    if (TutorialRefuses(region, floodFill))
        return false;
    // The selection shown afterwards is the flood's extent.
    if (floodFill)
    {
        // The extent is read before the manager gets the region, which it may change. The two
        // cells keep these values even if the placement then fails.
        const VQMRect<int>& bounds = region.Bounds();
        mStartCell = {bounds.x1, bounds.z1};
        mCurrentCell = {bounds.x2, bounds.z2};
    }
    return mpZoneManager &&
           mpZoneManager->PlaceZone(region, zone, true, false, true, ignoreSizeLimits,
                                    zone != cIVQMZoneManager::kUnzoned, cost, reason, nullptr);
}
