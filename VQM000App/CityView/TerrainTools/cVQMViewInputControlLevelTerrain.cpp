/*
 * Levels a rectangle of terrain cells chosen by dragging with the left button. A press picks the
 * start cell and captures the mouse, moves update the current cell and the highlight, and the
 * release writes one altitude to the selection before EndDrag undoes the capture. The mbDragging
 * flag ties the handlers together: moves and releases are declined while it is clear.
 */
#include "VQM000App/CityView/TerrainTools/cVQMViewInputControlLevelTerrain.h"

#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQM000App/TerrainView/cITRNTerrainView.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

cVQMViewInputControlLevelTerrain::cVQMViewInputControlLevelTerrain() = default;

cVQMViewInputControlLevelTerrain::~cVQMViewInputControlLevelTerrain() = default;

bool cVQMViewInputControlLevelTerrain::Init()
{
    if (IsInitialized())
        return true;
    SetID(kToolID);
    SetCursorID(kCursorID);
    if (!cVQMViewInputControl::Init())
        return false;
    mpTerrain = WL::spTerrain;
    // Starting without a terrain still succeeds; OnMouseDownL then swallows presses without
    // beginning a drag.
    if (!mpTerrain)
        return true;
    mCellWidth = mpTerrain->CellWidth();
    mpTerrainView = mpTerrain->GetView();
    return true;
}

bool cVQMViewInputControlLevelTerrain::Shutdown()
{
    if (!IsInitialized())
        return true;
    // A drag cut short gives the cell cursor back to the mouse, levelling
    // nothing.
    if (mbDragging)
        EndDrag();
    if (mpTerrainView)
        mpTerrainView->ClearCurrentSelections();
    // Dropped after EndDrag and the clearing above, since both reach the highlight and cell cursor
    // through this pointer.
    mpTerrainView = nullptr;
    mpTerrain = nullptr;
    return cVQMViewInputControl::Shutdown();
}

bool cVQMViewInputControlLevelTerrain::PickCell(int32 x, int32 y, VQMPoint<int32>& cell)
{
    float point[3] = {};
    if (!GetView() || !GetView()->PickTerrain(x, y, point, false) || mCellWidth <= 0.0f)
        return false;
    // Converts world x and z to cell indices by dropping the fraction: with a cell width of 16, a
    // hit at x = 40 gives 2.5 and so cell 2.
    cell = {int32(point[0] / mCellWidth), int32(point[2] / mCellWidth)};
    return true;
}

bool cVQMViewInputControlLevelTerrain::OnMouseDownL(int32 x, int32 y, uint32)
{
    if (!GetView())
        return false;
    VQMPoint<int32> cell;
    if (!mpTerrain || !PickCell(x, y, cell))
        return true;
    mbDragging = true;
    SetCapture();
    mStartCell = mCurrentCell = cell;
    if (mpTerrainView)
        mbPreviousCellCursorUpdate = mpTerrainView->SetAutomaticCellCursorUpdateStatus(false);
    return true;
}

bool cVQMViewInputControlLevelTerrain::OnMouseMove(int32 x, int32 y, uint32)
{
    if (!mbDragging)
        return false;
    VQMPoint<int32> cell;
    if (PickCell(x, y, cell) && !(cell == mCurrentCell))
    {
        mCurrentCell = cell;
        ComputeAndMarkSelectedArea();
    }
    return true;
}

bool cVQMViewInputControlLevelTerrain::OnMouseUpL(int32 x, int32 y, uint32)
{
    if (!mbDragging)
        return false;
    // A release off the terrain keeps the last cell the drag reached.
    VQMPoint<int32> cell;
    if (PickCell(x, y, cell))
        mCurrentCell = cell;
    // Recomputed even if no move was seen, because mSelected may still hold the previous drag's
    // rectangle. A plain click thus selects the single cell under it.
    ComputeAndMarkSelectedArea();
    LevelTerrain();
    EndDrag();
    return true;
}

void cVQMViewInputControlLevelTerrain::EndDrag()
{
    if (mpTerrainView)
    {
        mpTerrainView->ClearCurrentSelections();
        mpTerrainView->SetAutomaticCellCursorUpdateStatus(mbPreviousCellCursorUpdate);
    }
    ReleaseCapture();
    mbDragging = false;
}

void cVQMViewInputControlLevelTerrain::ComputeAndMarkSelectedArea()
{
    // Sorted per axis so a drag may run in any direction: start (5, 8) and current (2, 10) give x
    // 2 to 5 and z 8 to 10.
    mSelected = {std::min(mStartCell.x, mCurrentCell.x), std::min(mStartCell.z, mCurrentCell.z),
                 std::max(mStartCell.x, mCurrentCell.x), std::max(mStartCell.z, mCurrentCell.z)};
    if (mpTerrainView)
        mpTerrainView->MarkSelected(mSelected, cITRNTerrain::kHilightBlue, true);
}

void cVQMViewInputControlLevelTerrain::LevelTerrain()
{
    if (!mpTerrain)
        return;
    const int32 n = int32(mpTerrain->CellCountX());
    const int32 m = int32(mpTerrain->CellCountZ());
    // Vertices are numbered row by row with n + 1 to a row: on a terrain 64 cells wide, start cell
    // (3, 2) reads vertex 65 * 2 + 3 = 133. That is the start cell's low corner, whichever way the
    // drag went.
    const float level = mpTerrain->GetAltitude(int((n + 1) * mStartCell.z + mStartCell.x));
    // Vertices run one further than cells, so the selected cells' far
    // corners are included, up to the terrain's last vertex row and column.
    VQMRect<int> vertices{mSelected.x1, mSelected.z1, std::min(mSelected.x2 + 1, n),
                          std::min(mSelected.z2 + 1, m)};
    mpTerrain->SetAltitude(vertices, level, true, 1);
}
