/*
 * Runs a cellular automaton over the terrain's cells and shows the live ones as marks in an
 * overlay. Init joins the animation tick, sizes the simulator from the terrain, creates the
 * overlay and registers a callback, and Shutdown lets go of them before the base class shuts down.
 * A tick enters at DoMessage and its marks come back through StaticCellOnFunction, while mouse and
 * key edits change the simulator and then rebuild or clear the marks here. The overlay is thus a
 * second copy of the grid, which each change to the cells has to bring up to date.
 */
#include "VQM000App/CityView/EffectTools/cVQMViewInputControlGameOfLife.h"

#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Overlays/VQMMarkedCellView.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQM000App/TerrainView/cITRNTerrainView.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cmath>

cVQMViewInputControlGameOfLife::cVQMViewInputControlGameOfLife()
{
    SetID(kToolID);
}

cVQMViewInputControlGameOfLife::~cVQMViewInputControlGameOfLife() = default;

bool cVQMViewInputControlGameOfLife::QueryInterface(uint32 iid, void** out)
{
    // The message target is the second base and has its own address within the object, so the
    // pointer must go out through the cast; a plain this would point at the wrong base.
    if (iid != cIHBMessageTarget2::kIID)
        return cVQMViewInputControl::QueryInterface(iid, out);
    *out = static_cast<cIHBMessageTarget2*>(this);
    AddRef();
    return true;
}

bool cVQMViewInputControlGameOfLife::Init()
{
    // A repeated call must stop here, or the tool would join the tick twice and replace its
    // overlay without removing the old one from the renderer.
    if (mbLifeInitialized)
        return true;
    cVQMViewInputControl::Init();
    JoinTicks(true);
    mpTerrain = WL::Terrain();
    // Without a terrain the cell width stays at its earlier value, 1 at first, and the simulator
    // below gets a grid of 0 by 0.
    if (mpTerrain)
    {
        mCellWidth = mpTerrain->CellWidth();
        mCellWidthReciprocal = 1.0f / mCellWidth;
    }
    CreateOverlay();
    mSimulator.SetEditMode(cVQMGameOfLifeSimulator::kEditDraw);
    mSimulator.Init(mpTerrain ? mpTerrain->CellCountX() : 0, mpTerrain ? mpTerrain->CellCountZ() : 0, true);
    // The tool passes itself as the callback's last argument, which StaticCellOnFunction casts
    // back.
    mSimulator.SetCellFunctions(&StaticCellOnFunction, nullptr, this);
    RefreshMarkedCellView();
    mbLifeInitialized = true;
    return true;
}

bool cVQMViewInputControlGameOfLife::Shutdown()
{
    if (!mbLifeInitialized)
        return cVQMViewInputControl::Shutdown();
    mbLifeInitialized = false;
    if (cIVQMView3DWin* view = GetView())
        view->ClearCursorText(kCursorTextKey);
    RemoveOverlay();
    // The callback holds a bare pointer to this tool, so it is withdrawn before the simulator
    // shuts down.
    mSimulator.SetCellFunctions(nullptr, nullptr, nullptr);
    mSimulator.Shutdown();
    mpTerrain = nullptr;
    JoinTicks(false);
    return cVQMViewInputControl::Shutdown();
}

// Joining and leaving use the same priority. Without a tick manager neither happens, and the grid
// changes only by hand.
void cVQMViewInputControlGameOfLife::JoinTicks(bool join)
{
    cIVQMAnimationTickManager* ticks = WL::ATM();
    if (!ticks)
        return;
    if (join)
        ticks->AddTickableObject(this, kTickPriority);
    else
        ticks->RemoveTickableObject(this, kTickPriority);
}

void cVQMViewInputControlGameOfLife::CreateOverlay()
{
    mpOverlay = new VQMMarkedCellView;
    // Live cells show through whatever stands on them.
    mpOverlay->SetShouldIgnoreDepthBuffer(true);
    mpOverlay->SetCellSize(mCellWidth, mCellWidth);
    mpOverlay->SetShouldUseWaterAltitude(true);
    mpOverlay->SetCellColor(kCellColorRGBA);
    mpOverlay->Init();
    cIVQMView3DWin* view = GetView();
    if (cIVQM3DRender* renderer = view ? view->GetRenderer() : nullptr)
        renderer->AddViewObject(mpOverlay, kOverlayStage, kOverlayPriority);
    if (cITRNTerrainView* terrainView = WL::TerrainView())
        terrainView->SetAutomaticCellCursorUpdateStatus(false);
}

void cVQMViewInputControlGameOfLife::RemoveOverlay()
{
    if (!mpOverlay)
        return;
    cIVQMView3DWin* view = GetView();
    if (cIVQM3DRender* renderer = view ? view->GetRenderer() : nullptr)
        renderer->RemoveViewObject(mpOverlay);
    mpOverlay->Shutdown();
    mpOverlay = nullptr;
}

void cVQMViewInputControlGameOfLife::StaticCellOnFunction(int x, int z, void* tool)
{
    auto* self = static_cast<cVQMViewInputControlGameOfLife*>(tool);
    if (self->mpOverlay)
        self->mpOverlay->AddMarkedCell(x, z);
}

// Rebuilds all marks from the grid, which is stored row by row: with a width of 64, index 130 is x
// = 130 % 64 = 2 and z = 130 / 64 = 2. An empty grid never enters the loop, so its zero width is
// not divided by.
void cVQMViewInputControlGameOfLife::RefreshMarkedCellView()
{
    if (!mpOverlay)
        return;
    mpOverlay->ClearMarkedCells();
    const std::vector<uint8>& cells = mSimulator.GetCells();
    const uint32 width = mSimulator.GetWidth();
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i] != 0)
            mpOverlay->AddMarkedCell(int(i % width), int(i / width));
}

bool cVQMViewInputControlGameOfLife::DoMessage(cIHBMessage2*)
{
    // Marks are cleared before the step because the callback adds the new generation's marks
    // during it; clearing afterwards would wipe them.
    if (mpOverlay)
        mpOverlay->ClearMarkedCells();
    mSimulator.DoNextIteration();
    return true;
}

bool cVQMViewInputControlGameOfLife::PickCell(int32 x, int32 y, bool pickWater, VQMPoint<int64>& cell)
{
    cIVQMView3DWin* view = GetView();
    float point[3] = {};
    if (!view || !view->PickTerrain(x, y, point, pickWater))
        return false;
    // World x and z become cell indices: with cells 16 wide the reciprocal is 0.0625, so x = 40
    // gives 2.5 and cell 2.
    cell = {int64(std::trunc(point[0] * mCellWidthReciprocal)),
            int64(std::trunc(point[2] * mCellWidthReciprocal))};
    return true;
}

void cVQMViewInputControlGameOfLife::EditCell(const VQMPoint<int64>& cell)
{
    // Remembered even when off the grid, so a held mouse resting on one cell edits it just once.
    mLastEdited = cell;
    // A pick can land past the city's edge; such cells are not on the grid.
    if (!mSimulator.IsInGrid(cell.x, cell.z))
        return;
    // The narrowing casts rely on the grid check above: a cell of -1 would otherwise become
    // 4294967295.
    mSimulator.DoEdit(uint32(cell.x), uint32(cell.z));
    // The registered callback can only add marks, so an erased cell loses its mark through this
    // full rebuild.
    RefreshMarkedCellView();
}

bool cVQMViewInputControlGameOfLife::OnMouseDownL(int32 x, int32 y, uint32)
{
    VQMPoint<int64> cell;
    if (!PickCell(x, y, false, cell))
        return true;
    SetCapture();
    // The pressed cell decides the mode for the whole stroke: starting on a live cell erases,
    // starting on a dead one draws, whatever the drag crosses later.
    const bool alive = mSimulator.GetCell(cell.x, cell.z) != 0;
    mSimulator.SetEditMode(alive ? cVQMGameOfLifeSimulator::kEditErase : cVQMGameOfLifeSimulator::kEditDraw);
    EditCell(cell);
    return true;
}

bool cVQMViewInputControlGameOfLife::OnMouseMove(int32 x, int32 y, uint32)
{
    VQMPoint<int64> cell;
    // Capture marks a stroke in progress; it is taken only when the press hit the terrain, so
    // plain hovering edits nothing.
    if (AmCapturing() && PickCell(x, y, true, cell) && !(cell == mLastEdited))
        EditCell(cell);
    return true;
}

bool cVQMViewInputControlGameOfLife::OnMouseUpL(int32, int32, uint32)
{
    if (AmCapturing())
        ReleaseCapture();
    return true;
}

bool cVQMViewInputControlGameOfLife::OnKeyDown(uint32 key, uint32)
{
    switch (key)
    {
    case kBackspaceKey:
    case kDeleteKey:
    case kClearKey:
        mSimulator.ClearCells();
        if (mpOverlay)
            mpOverlay->ClearMarkedCells();
        return true;
    case kRandomizeKey:
        mSimulator.RandomizeCells();
        RefreshMarkedCellView();
        return true;
    default:
        return false;
    }
}
