/*
 * Lets the player point at or drag over cells and demolish what stands there, with a priced
 * preview before the button is released. Mouse events pick a cell and an occupant or lot;
 * UpdateSelectedRegion turns these into mpRegion, tries the demolition dry, and from the outcome
 * sets cell colours, highlight, cost label and sounds. The release repeats the dry run, commits
 * through the same TryDemolition and charges the budget. The picked occupant, its cells and the
 * start and current cells carry the selection between events, so they must be set before
 * UpdateSelectedRegion runs.
 */
#include "VQM000App/CityView/DemolishTool/cVQMViewInputControlDemolish.h"

#include "Q3DLib/cIQ3DModelInstance.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMDemolition.h"
#include "VQM000App/City/cVQMDemolishableOccupantFilter.h"
#include "VQM000App/CityView/Panel/VQMIndicatorCost.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Overlays/VQMMarkedCellView.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQM000App/TerrainView/cITRNTerrainView.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMSignpostOccupant.h"
#include "VQMLib/Occupants/cVQMViewFilterInformation.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/PowerLines/cIVQMPowerPoleOccupant.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

namespace
{
constexpr auto kDemolishAsPlayer = cIVQMDemolition::kPrivilegePlayer;

// Puts the corners in order whichever way the drag went: (7, 2) and (3, 5) give the rectangle 3, 2
// to 7, 5.
VQMRect<int> DemolishSpannedRect(const VQMPoint<int>& a, const VQMPoint<int>& b)
{
    return {std::min(a.x, b.x), std::min(a.z, b.z), std::max(a.x, b.x), std::max(a.z, b.z)};
}

// Shared edges count as inside, so a rectangle contains itself.
bool DemolishRectContains(const VQMRect<int>& outer, const VQMRect<int>& inner)
{
    return inner.x1 >= outer.x1 && inner.z1 >= outer.z1 && inner.x2 <= outer.x2 && inner.z2 <= outer.z2;
}

// Both corners belong to the rectangle, hence the + 1: 3, 2 to 7, 5 is 5 × 4 = 20 cells. The
// factors are widened before multiplying, so the product is formed in int64.
int64 DemolishCellCount(const VQMRect<int>& cells)
{
    return int64(cells.x2 - cells.x1 + 1) * int64(cells.z2 - cells.z1 + 1);
}
} // namespace

cVQMViewInputControlDemolish::cVQMViewInputControlDemolish() = default;

cVQMViewInputControlDemolish::~cVQMViewInputControlDemolish() = default;

bool cVQMViewInputControlDemolish::Init()
{
    // A repeated call must not build a second overlay and filter.
    if (IsInitialized())
        return true;
    SetID(kToolID);
    SetCursorID(kCursorID);
    const bool result = cVQMViewInputControl::Init();
    // The selection shows its own cells; the terrain's cell cursor would
    // only add a second, single cell.
    if (cITRNTerrainView* terrainView = WL::TerrainView())
        terrainView->SetAutomaticCellCursorUpdateStatus(false);
    // Services can be absent; the methods that call the budget, city, demolition, lot manager or
    // occupant manager test the pointer first.
    mpBudget = WL::spBudgetSim;
    mpCity = WL::City();
    mpDemolition = WL::spDemolition;
    mpLotDeveloper = WL::spLotDeveloper;
    mpLotManager = WL::spLotManager;
    mpOccupantManager = WL::OccupantManager();
    // One filter serves both the picking under the cursor and the search for network pieces in a
    // cell.
    mpFilter = new cVQMDemolishableOccupantFilter;
    CreateOverlay();
    ReadSelectionColors();
    return result;
}

void cVQMViewInputControlDemolish::CreateOverlay()
{
    mpOverlay = new VQMMarkedCellView;
    mpOverlay->SetCellSize(16.0f, 16.0f);
    mpOverlay->SetShouldIgnoreDepthBuffer(false);
    cITRNTerrain* terrain = WL::Terrain();
    // With the water surface displayed, the cells are marked at its height, in line with
    // DoCellPick, which then picks on the water too.
    mpOverlay->SetShouldUseWaterAltitude(terrain && terrain->GetWaterSurfaceDisplayState());
    mpOverlay->Init();
    cIVQMView3DWin* view = GetView();
    if (cIVQM3DRender* renderer = view ? view->GetRenderer() : nullptr)
        renderer->AddViewObject(mpOverlay, kOverlayStage, kOverlayPriority);
}

// The overlay is taken out of the renderer before it is shut down, so the renderer does not keep
// an object that has ended.
void cVQMViewInputControlDemolish::RemoveOverlay()
{
    if (!mpOverlay)
        return;
    cIVQMView3DWin* view = GetView();
    if (cIVQM3DRender* renderer = view ? view->GetRenderer() : nullptr)
        renderer->RemoveViewObject(mpOverlay);
    mpOverlay->Shutdown();
    mpOverlay = nullptr;
}

void cVQMViewInputControlDemolish::ReadSelectionColors()
{
    cIVQMView3DWin* view = GetView();
    cIVQM3DRender* renderer = view ? view->GetRenderer() : nullptr;
    // The renderer draws through no other kind of context.
    const auto* context = renderer ? static_cast<VQMDrawContext*>(renderer->GetDrawContext()) : nullptr;
    // Without a context the colours stay unset, and ShowSelectionCells leaves the overlay's own
    // colours alone.
    if (!context)
        return;
    // The order matters to ShowSelectionCells: entries 0 and 1 are the visible and hidden colours
    // of a demolishable selection, 2 and 3 those of a refused one.
    mSelectionColors = {
        context->GetHighlightColor(kDemolishableColor), context->GetHighlightColor(kDemolishableHiddenColor),
        context->GetHighlightColor(kRefusedColor), context->GetHighlightColor(kRefusedHiddenColor)};
}

// Reads mbDemolishable for the colour, so the dry run must have set it for the present region.
void cVQMViewInputControlDemolish::ShowSelectionCells()
{
    if (!mpOverlay)
        return;
    if (mSelectionColors)
    {
        const size_t pair = mbDemolishable ? 0 : 2;
        const cQ3DVector4& shown = (*mSelectionColors)[pair];
        const cQ3DVector4& hidden = (*mSelectionColors)[pair + 1];
        const float shownRGBA[4] = {shown.x, shown.y, shown.z, shown.w};
        const float hiddenRGBA[4] = {hidden.x, hidden.y, hidden.z, hidden.w};
        mpOverlay->SetCellColor(shownRGBA);
        mpOverlay->SetCellColorDepthInvert(hiddenRGBA);
    }
    // Marks add up in the overlay, so the old ones go first. With no region the overlay is left
    // empty.
    mpOverlay->ClearMarkedCells();
    if (mpRegion)
        mpOverlay->AddMarkedCellRegion(*mpRegion);
}

bool cVQMViewInputControlDemolish::Shutdown()
{
    if (!IsInitialized())
        return cVQMViewInputControl::Shutdown();
    // EndInput clears the region just for a drag; the call after it also covers a selection made
    // by hovering. Both come before the services are released, since the highlight has to be put
    // back on its occupant.
    EndInput();
    ClearSelectedRegion();
    RemoveOverlay();
    ReleaseServices();
    if (cIVQMView3DWin* view = GetView())
        view->ClearCostIndicator(false);
    return cVQMViewInputControl::Shutdown();
}

void cVQMViewInputControlDemolish::ReleaseServices()
{
    mpPicked = nullptr;
    mpFilter = nullptr;
    mpOccupantManager = nullptr;
    mpLotManager = nullptr;
    mpLotDeveloper = nullptr;
    mpDemolition = nullptr;
    mpCity = nullptr;
    mpBudget = nullptr;
}

bool cVQMViewInputControlDemolish::OnKeyDown(uint32 key, uint32)
{
    // Escape is taken just while a drag runs and this control is on top; otherwise the key is left
    // to others by returning false.
    if (key != kEscapeKey || !mbDragging || !IsOnTop())
        return false;
    EndInput();
    return true;
}

// Gives up a drag without demolishing anything. The cost label is cleared even when there was no
// drag, since hovering shows one too.
void cVQMViewInputControlDemolish::EndInput()
{
    if (mbDragging)
    {
        mbDragging = false;
        ReleaseCapture();
        ClearSelectedRegion();
    }
    if (cIVQMView3DWin* view = GetView())
        view->ClearCostIndicator(false);
}

// A running drag is not ended here: a later move to another cell builds the region again from the
// kept start cell.
bool cVQMViewInputControlDemolish::OnMouseExit()
{
    if (cIVQMView3DWin* view = GetView())
        view->ClearCostIndicator(false);
    ClearSelectedRegion();
    return false;
}

bool cVQMViewInputControlDemolish::OnMouseDownL(int32 x, int32 y, uint32)
{
    // A press that misses the terrain starts no drag, yet it still plays the sound and counts as
    // handled.
    if (IsInitialized() && DoCellPick(x, y, mStartCell))
    {
        mbDragging = true;
        SetCapture();
        // Fixes the picked occupant and its cells for the whole press, since moves during a drag
        // do not pick again. A release without a drag demolishes this pick.
        DoLotPick(x, y, mPickedLotCells);
        mCurrentCell = mStartCell;
        UpdateSelectedRegion();
    }
    PlayResultSound(kPressSound);
    return true;
}

bool cVQMViewInputControlDemolish::OnMouseMove(int32 x, int32 y, uint32)
{
    VQMPoint<int> cell;
    if (!IsInitialized() || !DoCellPick(x, y, cell))
        return true;
    bool hoverChanged = false;
    if (!mbDragging)
    {
        // DoLotPick overwrites mpPicked, so the old one is kept for comparison. The counted
        // reference also keeps it alive, so a new occupant cannot turn up at the same address and
        // pass for the old.
        const cJXAutoRefCount<cIVQMOccupant> pickedBefore = mpPicked;
        const VQMRect<int> cellsBefore = mPickedLotCells;
        DoLotPick(x, y, mPickedLotCells);
        hoverChanged = mpPicked != pickedBefore || !(mPickedLotCells == cellsBefore);
        // While hovering, the start cell moves along with the pointer; once the button is down it
        // stays fixed as one corner of the drag.
        if (hoverChanged || !(cell == mCurrentCell))
            mStartCell = cell;
    }
    const bool cellChanged = !(cell == mCurrentCell);
    mCurrentCell = cell;
    // The dry run and the redrawing are done just when the selection may differ, not on each small
    // mouse move within a cell.
    if (cellChanged || hoverChanged)
        UpdateSelectedRegion();
    return true;
}

bool cVQMViewInputControlDemolish::OnMouseUpL(int32 x, int32 y, uint32)
{
    if (!mbDragging)
        return false;
    // A failed pick leaves mCurrentCell alone, so a release off the terrain uses the last cell
    // reached.
    DoCellPick(x, y, mCurrentCell);
    // Refreshes the cost and the verdict right before the commit. The region is cleared only after
    // FinishDemolition, which needs it.
    UpdateSelectedRegion();
    FinishDemolition(x, y);
    ClearSelectedRegion();
    mbDragging = false;
    ReleaseCapture();
    return true;
}

// The demolition runs first; only a demolition that happened is charged,
// at the price its dry run showed.
void cVQMViewInputControlDemolish::FinishDemolition(int x, int y)
{
    cIVQMView3DWin* view = GetView();
    // Saved because the commit writes its own result into mCost.
    const int64 shownCost = mCost;
    // When the dry run refused, the commit is not even tried. Either refusal leaves the funds
    // untouched.
    if (!mbDemolishable || !TryDemolition(true, x, y))
    {
        if (view)
            view->ClearCostIndicator(false);
        PlayResultSound(kRefusedReleaseSound);
        return;
    }
    // Charges the saved price: funds of 1000 and a shown cost of 120 leave 880.
    if (mpBudget)
        mpBudget->SetTotalFunds(mpBudget->GetTotalFunds() - shownCost);
    // Passing true lets the label fade out after a demolition, where a refusal removes it at once.
    if (view)
        view->ClearCostIndicator(true);
    if (mCost == 0)
        PlayResultSound(kFreeDemolitionSound);
}

// Writes the cell just on success, which lets OnMouseUpL keep its previous one. Entries 0 and 2 of
// the point are the ground coordinates.
bool cVQMViewInputControlDemolish::DoCellPick(int x, int y, VQMPoint<int>& cell)
{
    cIVQMView3DWin* view = GetView();
    cITRNTerrain* terrain = WL::Terrain();
    float point[3] = {};
    const bool onWater = terrain && terrain->GetWaterSurfaceDisplayState();
    if (!view || !mpCity || !view->PickTerrain(x, y, point, onWater))
        return false;
    mpCity->PositionToCell(point[0], point[2], cell.x, cell.z);
    return true;
}

// On success the caller receives a reference to the occupant and must release it; a miss leaves
// null there.
bool cVQMViewInputControlDemolish::PickDemolishableOccupant(int x, int y, cIVQMOccupant** occupant)
{
    *occupant = nullptr;
    cIVQMView3DWin* view = GetView();
    cIVQM3DRender* renderer = view ? view->GetRenderer() : nullptr;
    cIQ3DModelInstance* model = nullptr;
    if (!renderer || !renderer->Pick(x, y, mpFilter, model) || !model)
        return false;
    cIHBUnknown* owner = model->GetOwner();
    const bool found =
        owner && owner->QueryInterface(cIVQMOccupant::kIID, reinterpret_cast<void**>(occupant)) && *occupant;
    // The picked model comes with a reference, given back here. That waits until the owner,
    // reached through the model, has been asked for its occupant interface.
    model->Release();
    return found;
}

// Sets mpPicked and mbPickedSignpost as well as the cells. Pointing at bare ground is no failure:
// it leaves mpPicked null and goes on with the terrain point.
bool cVQMViewInputControlDemolish::DoLotPick(int x, int y, VQMRect<int>& cells)
{
    PickDemolishableOccupant(x, y, reinterpret_cast<cIVQMOccupant**>(mpPicked.AsPPVoidParam()));
    cJXAutoRefCount<cIVQMSignpostOccupant> signpost;
    mbPickedSignpost = mpPicked &&
                       mpPicked->QueryInterface(cIVQMSignpostOccupant::kIID, signpost.AsPPVoidParam()) &&
                       signpost;
    float position[3] = {};
    // The occupant's own position is used because the ground seen at the cursor may lie behind a
    // tall building, in some other lot.
    if (mpPicked)
        mpPicked->GetPosition(position);
    else
    {
        cITRNTerrain* terrain = WL::Terrain();
        cIVQMView3DWin* view = GetView();
        if (!view || !view->PickTerrain(x, y, position, terrain && terrain->GetWaterSurfaceDisplayState()))
            return false;
    }
    return PickedRectangle(position, cells);
}

// Chooses the cells in this order: the whole lot at that position, the cell of a picked power
// pole, the bounds of another picked occupant, and last the single cell itself.
bool cVQMViewInputControlDemolish::PickedRectangle(const float* position, VQMRect<int>& cells)
{
    if (!mpCity)
        return false;
    int cx = 0;
    int cz = 0;
    mpCity->PositionToCell(position[0], position[2], cx, cz);
    cIVQMLot* lot = mpLotManager ? mpLotManager->GetLot(cx, cz, false) : nullptr;
    if (lot && lot->IsInDemolishableState() && PassesViewFilter(lot))
    {
        lot->GetBoundingRect(cells);
        return true;
    }
    cJXAutoRefCount<cIVQMPowerPoleOccupant> pole;
    // The pole's own cell replaces the one worked out from the position, then goes on to the
    // single-cell rectangle below.
    if (mpPicked && mpPicked->QueryInterface(cIVQMPowerPoleOccupant::kIID, pole.AsPPVoidParam()) && pole)
        pole->GetCell(cx, cz);
    else if (mpPicked)
    {
        mpPicked->GetBoundingCityCells(cells);
        return true;
    }
    // Corners are inclusive, so cell (12, 7) becomes 12, 7 to 12, 7, one cell.
    cells = {cx, cz, cx, cz};
    return true;
}

// Keeps lots whose building the current view filter leaves out from being selected. A lot without
// a building passes, as does any lot when there is no view or no filter.
bool cVQMViewInputControlDemolish::PassesViewFilter(cIVQMLot* lot)
{
    cIVQMBuildingOccupant* building = lot->GetBuilding();
    cIVQMView3DWin* view = GetView();
    if (!building || !view)
        return true;
    cVQMViewFilterInformation info;
    if (!view->GetCurrentViewFilterInfo(info) || !info.mpFilter)
        return true;
    return info.mpFilter->IsOccupantIncluded(building->AsOccupant());
}

void cVQMViewInputControlDemolish::UpdateSelectedRegion()
{
    if (IsDrag())
        SelectDraggedArea();
    else
    {
        // The rectangle first sets the region's bounds; its cells are then included by the
        // separate call.
        mpRegion = std::make_unique<VQMCellRegion<int>>(mPickedLotCells);
        mpRegion->SetRectInclusion(mPickedLotCells, true);
    }
    // Reset because TryDemolition can return before anything writes the cost.
    mCost = 0;
    // The dry run comes before the cells, label and sound, which all show its outcome.
    mbDemolishable = TryDemolition(false, 0, 0);
    // The old highlight is restored before the next is saved. Otherwise, on the same occupant, the
    // tool's own highlight would be stored as the one to go back to.
    RestoreHighlight();
    if (!IsDrag())
        HighlightPointedOccupant();
    ShowSelectionCells();
    if (cIVQMView3DWin* view = GetView())
        view->SetCostIndicator(VQMIndicatorCost(mCost), 0);
    PlaySizeChangeSound();
}

// Lots cut by the dragged rectangle join whole; their cells outside it are
// added to the rectangle's own.
void cVQMViewInputControlDemolish::SelectDraggedArea()
{
    const VQMRect<int> dragged = DemolishSpannedRect(mStartCell, mCurrentCell);
    mpRegion = std::make_unique<VQMCellRegion<int>>(dragged);
    mpRegion->SetRectInclusion(dragged, true);
    // Without a lot manager the plain rectangle remains the selection.
    if (!mpLotManager)
        return;
    cIVQMLotManager::LotList lots;
    mpLotManager->GetLotsInCellRect(lots, dragged.x1, dragged.z1, dragged.x2, dragged.z2, false);
    for (const cJXAutoRefCount<cIVQMLot>& lot : lots)
    {
        // Lots in a state before construction add no cells beyond the rectangle, and neither do
        // those hidden by the view filter.
        if (!lot || lot->GetState() < cIVQMLot::kConstructing || !PassesViewFilter(lot))
            continue;
        VQMRect<int> cells;
        lot->GetBoundingRect(cells);
        // For a drag over 3, 2 to 7, 5, a lot at 6, 4 to 9, 6 sticks out and is added whole. One
        // at 4, 3 to 5, 4 is skipped because its cells are already included.
        if (!DemolishRectContains(dragged, cells))
            mpRegion->SetRectInclusion(cells, true);
    }
}

// Without a drag a picked signpost goes alone; a drag always takes the region.
bool cVQMViewInputControlDemolish::TryDemolition(bool commit, int x, int y)
{
    // Serves as dry run and as commit, so that both judge the same target by the same rules.
    // Either one leaves its price in mCost.
    if (!mpDemolition || !mpRegion)
        return false;
    if (!IsDrag() && mpPicked && mbPickedSignpost)
        return mpDemolition->DemolishOccupant(commit, mpPicked, kDemolishAsPlayer, kPlayerFlags, &mCost,
                                              false, nullptr);
    // The picked occupant and the mouse position are passed on just for a commit without a drag; a
    // dry run or a dragged area sends null and zeros.
    cIVQMOccupant* source = commit && !IsDrag() ? static_cast<cIVQMOccupant*>(mpPicked) : nullptr;
    return mpDemolition->DemolishRegion(commit, *mpRegion, kDemolishAsPlayer, kPlayerFlags, false, nullptr,
                                        &mCost, nullptr, source, source ? x : 0, source ? y : 0);
}

void cVQMViewInputControlDemolish::RestoreHighlight()
{
    if (mpHighlighted)
        mpHighlighted->SetHighlight(mHighlightedOld, false);
    // Cleared so that a second call does not write the old highlight again.
    mpHighlighted = nullptr;
}

// Prefers a picked signpost, then the building of the lot at the region's first corner, then a
// network piece in that cell. Needs mpRegion, which UpdateSelectedRegion has just built.
void cVQMViewInputControlDemolish::HighlightPointedOccupant()
{
    const VQMRect<int>& cells = mpRegion->Bounds();
    cJXAutoRefCount<cIVQMOccupant> target;
    if (mpPicked && mbPickedSignpost)
        target = mpPicked;
    else if (cIVQMLot* lot = mpLotManager ? mpLotManager->GetLot(cells.x1, cells.z1, false) : nullptr;
             lot && lot->GetBuilding())
        target = lot->GetBuilding()->AsOccupant();
    else
        *target.AsPPVoidParam() = FirstNetworkPieceAt(cells.x1, cells.z1);
    if (!target)
        return;
    // Saved before the change, for RestoreHighlight; the reference in mpHighlighted keeps the
    // occupant alive until then.
    mHighlightedOld = target->GetHighlight();
    target->SetHighlight(kDemolishHighlight, false);
    mpHighlighted = target;
}

// The piece comes with a reference.
cIVQMOccupant* cVQMViewInputControlDemolish::FirstNetworkPieceAt(int x, int z)
{
    if (!mpOccupantManager)
        return nullptr;
    ilist<cIVQMOccupant*> found;
    // The same cell is passed as both corners, which limits the search to that one cell.
    const int cell[2] = {x, z};
    mpOccupantManager->GetOccupantsByStandardCityCells(found, cell, cell, mpFilter, UINT32_MAX);
    cIVQMOccupant* piece = nullptr;
    for (cIVQMOccupant* occupant : found)
    {
        // Occupants in the list carry references. The first network piece keeps its own for the
        // caller, and the rest, later network pieces included, are released here.
        if (!piece && occupant->GetType() == cIVQMOccupant::kTypeNetwork)
            piece = occupant;
        else
            occupant->Release();
    }
    return piece;
}

void cVQMViewInputControlDemolish::PlaySizeChangeSound()
{
    const int64 count = DemolishCellCount(mpRegion->Bounds());
    // Compares the number of cells, not their place: going from 5 × 4 to 4 × 5 stays at 20 and
    // makes no sound.
    if (count == mLastCellCount)
        return;
    mLastCellCount = count;
    // A refusal is heard while hovering as well; growth is heard just in a drag.
    if (!mbDemolishable)
        PlayResultSound(kRefusedAreaSound);
    else if (IsDrag())
        PlayResultSound(kGrownAreaSound);
}

void cVQMViewInputControlDemolish::ClearSelectedRegion()
{
    RestoreHighlight();
    if (mpOverlay)
        mpOverlay->ClearMarkedCells();
    mpRegion.reset();
    // A region has at least one cell, so after zero the next selection counts as a change of size.
    mLastCellCount = 0;
}
