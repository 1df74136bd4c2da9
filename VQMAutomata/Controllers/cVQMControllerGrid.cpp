/*
 * Keeps, for each coarse cell, the list of controllers whose bounding rectangle covers it. Init
 * sizes the grid and comes first; AddController then lists a controller and stores its cell
 * rectangle in the controller itself, which MoveController later compares with the new one to
 * touch just the difference. Lookups by position clamp to the grid and read a single list.
 */
#include "VQMAutomata/Controllers/cVQMControllerGrid.h"

#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAutomata/Controllers/cIVQMAutomataController.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kGridCityCellMetres = 16.0f;
constexpr uint32 kGridMaxShift = 31;

VQMRect<int> AsTractRect(const VQMRect<uint8>& rect)
{
    return {rect.x1, rect.z1, rect.x2, rect.z2};
}

bool GridRectHolds(const VQMRect<uint8>& rect, uint32 x, uint32 z)
{
    return x >= rect.x1 && x <= rect.x2 && z >= rect.z1 && z <= rect.z2;
}
} // namespace

void cVQMControllerGrid::Init()
{
    cIVQMCity* city = WL::City();
    int32 cellsX = city ? city->CellCountX() : 0;
    int32 cellsZ = city ? city->CellCountZ() : 0;
    uint32 side = std::clamp<int32>(cellsX / int32(kCityCellsPerGridCell), 1, 255);
    mShift = 0;
    // Rows are a power of two apart, so CellAt can shift instead of multiply. A city 160 cells
    // wide gives 20 grid cells a side and a shift of 5: 20 rows of 32 lists, the last 12 in each
    // row unused.
    while (mShift < kGridMaxShift && (1u << mShift) < side)
        ++mShift;
    mCellsX = uint8(side);
    mCellsZ = uint8(side);
    mCells.assign(size_t(side) << mShift, tCell{});
    mWidth = float(cellsX) * kGridCityCellMetres;
    mDepth = float(cellsZ) * kGridCityCellMetres;
}

// Below 0 (or not a number) is the first cell: a lower bound that wrapped
// would drop the controller from the grid.
uint8 cVQMControllerGrid::CellOf(float metres) const
{
    if (!(metres > 0.0f))
        return 0;
    return uint8(std::min(std::floor(metres / kMetresPerGridCell), 255.0f));
}

// Only upper bounds are held to the last cell. An area wholly beyond the far edge therefore gets a
// lower bound above its upper one, an empty rectangle.
uint8 cVQMControllerGrid::UpperCellOf(float metres) const
{
    return std::min<uint8>(CellOf(metres), uint8(mCellsX - 1));
}

// Works on the square around the circle, so corner cells that the circle itself misses are
// included.
void cVQMControllerGrid::GetGridBounds(const cQ3DVector3& position, float radius, VQMRect<uint8>& rect) const
{
    auto inWidth = [this](float v) { return std::clamp(v, 0.0f, mWidth); };
    auto inDepth = [this](float v) { return std::clamp(v, 0.0f, mDepth); };
    rect.x1 = CellOf(inWidth(position.x - radius));
    rect.z1 = CellOf(inDepth(position.z - radius));
    rect.x2 = UpperCellOf(inWidth(position.x + radius));
    rect.z2 = UpperCellOf(inDepth(position.z + radius));
}

void cVQMControllerGrid::GetGridBounds(cIVQMAutomataController* controller, VQMRect<uint8>& rect) const
{
    float min[3] = {};
    float max[3] = {};
    controller->GetBoundingBox(min, max);
    rect.x1 = CellOf(min[0]);
    rect.z1 = CellOf(min[2]);
    rect.x2 = UpperCellOf(max[0]);
    rect.z2 = UpperCellOf(max[2]);
}

void cVQMControllerGrid::AddToRect(cIVQMAutomataController* controller, const VQMRect<uint8>& rect,
                                   const VQMRect<uint8>* except)
{
    // The counters are wider than the rectangle's uint8 edges, so an edge of 255 cannot wrap them
    // into an endless loop.
    for (uint32 z = rect.z1; z <= rect.z2 && z < mCellsZ; ++z)
        for (uint32 x = rect.x1; x <= rect.x2 && x < mCellsX; ++x)
        {
            if (except && GridRectHolds(*except, x, z))
                continue;
            tCell& cell = CellAt(x, z);
            if (std::find(cell.begin(), cell.end(), controller) == cell.end())
                cell.push_back(controller);
        }
}

void cVQMControllerGrid::RemoveFromRect(cIVQMAutomataController* controller, const VQMRect<uint8>& rect,
                                        const VQMRect<uint8>& except)
{
    for (uint32 z = rect.z1; z <= rect.z2 && z < mCellsZ; ++z)
        for (uint32 x = rect.x1; x <= rect.x2 && x < mCellsX; ++x)
            if (!GridRectHolds(except, x, z))
                CellAt(x, z).remove(controller);
}

void cVQMControllerGrid::AddController(cIVQMAutomataController* controller)
{
    VQMRect<uint8> rect;
    GetGridBounds(controller, rect);
    controller->TractRect() = AsTractRect(rect);
    AddToRect(controller, rect, nullptr);
}

void cVQMControllerGrid::MoveController(cIVQMAutomataController* controller)
{
    VQMRect<uint8> moved;
    GetGridBounds(controller, moved);
    const VQMRect<int>& stored = controller->TractRect();
    auto inGrid = [](int v) { return uint8(std::clamp(v, 0, 255)); };
    // A copy, because stored refers to the controller's own rectangle, overwritten at the end.
    // Going from columns 2 to 3 to columns 3 to 4 on the same rows adds column 4 and clears column
    // 2.
    VQMRect<uint8> old{inGrid(stored.x1), inGrid(stored.z1), inGrid(stored.x2), inGrid(stored.z2)};
    if (AsTractRect(moved) == stored)
        return;
    AddToRect(controller, moved, &old);
    RemoveFromRect(controller, old, moved);
    controller->TractRect() = AsTractRect(moved);
}

void cVQMControllerGrid::RemoveController(cIVQMAutomataController* controller)
{
    // Does not rely on the stored rectangle, so an entry outside it goes too. The lists hold plain
    // pointers: remove a controller before it is destroyed.
    for (tCell& cell : mCells)
        cell.remove(controller);
    controller->TractRect() = {};
}

// Leaves the controllers' stored rectangles alone. List them again with AddController, since
// MoveController returns early when the rectangle is unchanged.
void cVQMControllerGrid::Clear()
{
    for (tCell& cell : mCells)
        cell.clear();
}

cVQMControllerGrid::tCell& cVQMControllerGrid::GetTractByWorldPos(float x, float z)
{
    uint8 lastZ = uint8(mCellsZ - 1);
    return CellAt(UpperCellOf(std::max(0.0f, x)), std::min(CellOf(std::max(0.0f, z)), lastZ));
}
