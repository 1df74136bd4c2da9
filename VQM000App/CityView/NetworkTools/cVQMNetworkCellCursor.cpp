/*
 * Keeps the last picked terrain point and places a grid and an outline effect there. Init must
 * come before Pick, since it supplies the terrain's cell width, and Pick before ShowAt, which
 * draws at the stored point. Shutdown stops the outline and lets go of the effect and the terrain
 * view.
 */
#include "VQM000App/CityView/NetworkTools/cVQMNetworkCellCursor.h"

#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQM000App/TerrainView/cITRNTerrainView.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cmath>

namespace
{
constexpr float kCellCursorMoveTolerance = 0.0001f;
// Effects tell a freshly placed transform by its change count.
constexpr uint8 kCellCursorPlacedChangeCount = 2;

// Uses floor so that negative values also go to the centre of their own cell. With a width of 16,
// 37 becomes 2 * 16 + 8 = 40 and -5 becomes -16 + 8 = -8.
float SnapToCellCentre(float value, float cellWidth)
{
    return std::floor(value / cellWidth) * cellWidth + cellWidth / 2;
}
} // namespace

cVQMNetworkCellCursor::cVQMNetworkCellCursor() = default;

cVQMNetworkCellCursor::~cVQMNetworkCellCursor() = default;

void cVQMNetworkCellCursor::Init()
{
    if (cITRNTerrain* terrain = WL::spTerrain)
    {
        mCellWidth = terrain->CellWidth();
        mpTerrainView = terrain->GetView();
    }
    mLocalGrid.Init();
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    cIVQMVisualEffect* outline = nullptr;
    if (!mpOutlineEffect && effects && effects->CreateVisualEffect(kOutlineEffectName, &outline) && outline)
    {
        mpOutlineEffect = outline;
        // mpOutlineEffect holds its own reference by now, so the one from the creation is given
        // back.
        outline->Release();
    }
}

void cVQMNetworkCellCursor::Shutdown()
{
    mLocalGrid.Shutdown();
    mpTerrainView = nullptr;
    StopOutline();
    mpOutlineEffect = nullptr;
}

// Only x and z are snapped; the height stays as picked. A change on one axis is enough to count as
// moved, so a new height within the same cell does too.
bool cVQMNetworkCellCursor::Pick(cIVQMView3DWin* view, int x, int y, bool& moved)
{
    float point[3] = {mLastCursorPoint[0], mLastCursorPoint[1], mLastCursorPoint[2]};
    const bool hit = view && mCellWidth > 0 && view->PickTerrain(x, y, point, false);
    moved = false;
    if (!hit)
        return false;
    point[0] = SnapToCellCentre(point[0], mCellWidth);
    point[2] = SnapToCellCentre(point[2], mCellWidth);
    for (int axis = 0; axis < 3; ++axis)
    {
        moved = moved || std::fabs(point[axis] - mLastCursorPoint[axis]) >= kCellCursorMoveTolerance;
        mLastCursorPoint[axis] = point[axis];
    }
    return true;
}

void cVQMNetworkCellCursor::ShowAt(int width)
{
    const cQ3DVector3 position{mLastCursorPoint[0], mLastCursorPoint[1], mLastCursorPoint[2]};
    mLocalGrid.SetPosition(position);
    ShowGrid();
    if (!mpOutlineEffect)
        return;
    const int cells = width < 1 ? 1 : width;
    // A wider pen's outline covers the cells its drag starts from, which lie
    // toward -x and -z of the one under the cursor.
    const float shift = float(cells - 1) * mCellWidth / 2;
    cQ3DTransform transform;
    // Three cells of 16 give a shift of 16 and a scale of 48: the outline is centred one cell back
    // and ends at the cursor cell's far edge.
    transform.translation.SetValues(position.x - shift, position.y, position.z - shift);
    transform.scale = mCellWidth * float(cells);
    transform.partMask = cQ3DTransform::kTranslation;
    // The mask names the parts of the transform that are set, and a scale of exactly 1 needs no
    // mention.
    if (transform.scale != 1.0f)
        transform.partMask |= cQ3DTransform::kScale;
    transform.changeCounter = kCellCursorPlacedChangeCount;
    mpOutlineEffect->SetSourceTransform(transform);
    StartOutline();
}

void cVQMNetworkCellCursor::ShowGrid()
{
    mLocalGrid.ShowEffect(!(mpTerrainView && mpTerrainView->GetDisplayGridFlag()));
}

void cVQMNetworkCellCursor::StopOutline()
{
    if (mpOutlineEffect && mpOutlineEffect->IsStarted())
        mpOutlineEffect->Stop(cIVQMVisualEffect::kTransitionSoft);
}

void cVQMNetworkCellCursor::StartOutline()
{
    if (mpOutlineEffect && !mpOutlineEffect->IsStarted())
        mpOutlineEffect->Start(cIVQMVisualEffect::kTransitionSoft);
}
