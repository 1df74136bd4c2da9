/*
 * Works out which rows and columns of the vertex grid lie within a frustum, and which of these
 * rows can show terrain or water. There is one window for drawing and one for the view; both are
 * filled by ComputeWindow from the culling data FrustumInfo fetches. It first finds the columns of
 * each row, then tests the heights within them, then narrows the row ranges, each step relying on
 * the one before. The water drawing reads the result from sDrawWindow. End rows and end columns
 * are exclusive, last rows inclusive.
 */
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/TerrainView/cTRNTerrainView3D.h"
#include "VQMLib/Utility/VQMGeometryUtilities.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kWindowCellSize = 16.0f;
// The lowest visible altitude of a row that shows nothing.
constexpr float kNothingVisible = 3.4028235e38f;

// Where the bottom plane passes over the ground point; a vertical plane hides
// nothing.
float LowestVisibleAltitude(const float* plane, float x, float z)
{
    // Solves the plane equation for the altitude. The plane 0, 1, 1, -100 at z = 40 gives -(40 -
    // 100) / 1 = 60.
    if (plane[1] == 0.0f)
        return -kNothingVisible;
    return -(plane[0] * x + plane[2] * z + plane[3]) / plane[1];
}
} // namespace

cTRNTerrainView3D::cWindow cTRNTerrainView3D::sDrawWindow;
cTRNTerrainView3D::cWindow cTRNTerrainView3D::sViewWindow;
cTRNTerrainView3D::cFrustumInfo cTRNTerrainView3D::sDrawFrustum;

void cTRNTerrainView3D::ResetWindow(cWindow& window, int endRow)
{
    // An empty window has first equal to end and last one below, so loops over it do nothing. The
    // per-row arrays still get an entry for each vertex row.
    window.firstRow = window.endRow = endRow;
    window.lastRow = endRow - 1;
    window.firstTerrainRow = window.endTerrainRow = endRow;
    window.lastTerrainRow = endRow - 1;
    window.firstWaterRow = window.endWaterRow = endRow;
    window.lastWaterRow = endRow - 1;
    window.minFirstColumn = window.maxEndColumn = 0;
    window.firstColumn.assign(sVertsZ, 0);
    window.endColumn.assign(sVertsZ, 0);
    window.terrainVisible.assign(sVertsZ, false);
    window.waterVisible.assign(sVertsZ, false);
}

bool cTRNTerrainView3D::FrustumInfo(VQMDrawContext* context, bool viewFrustum, cFrustumInfo& out) const
{
    // On false the output is untouched, so callers must not use it.
    VQMViewUtilities* utilities = context ? context->GetViewUtilities() : nullptr;
    if (!utilities || !utilities->IsReady())
        return false;
    utilities->GetFrustumCullingData(viewFrustum, out.zExtent, out.side1, out.side2, out.bottomPlane);
    return true;
}

void cTRNTerrainView3D::ComputeDrawFrustumOptimizationInfo(VQMDrawContext* context)
{
    if (VQMViewUtilities* utilities = context ? context->GetViewUtilities() : nullptr)
    {
        // The mapping below turns edges 0, 1, 2, 3 into 2, 1, 0, 3, the numbering DrawWaterBox
        // compares with. Applying it twice would undo it, so it must run only on freshly fetched
        // edges.
        utilities->GetVisibleEdges(mVisibleEdges[0], mVisibleEdges[1]);
        // The view numbers the city's edges its own way.
        for (int& edge : mVisibleEdges)
            edge = (6 - edge) % 4;
    }
    // Without culling data the draw window is emptied rather than left over from an earlier frame.
    cFrustumInfo frustum;
    if (FrustumInfo(context, false, frustum))
        ComputeWindow(frustum, false);
    else
        ResetWindow(sDrawWindow, 0);
}

void cTRNTerrainView3D::ComputeViewFrustumOptimizationInfo(VQMDrawContext* context)
{
    cFrustumInfo frustum;
    // Here the previous window is kept and the dirty flag stays set, which leaves the work still
    // to be done.
    if (!FrustumInfo(context, true, frustum))
        return;
    ComputeWindow(frustum, true);
    mbViewFrustumDirty = false;
}

void cTRNTerrainView3D::ComputeWindow(const cFrustumInfo& frustum, bool viewFrustum)
{
    cWindow& window = Window(viewFrustum);
    if (!viewFrustum)
        sDrawFrustum = frustum;
    // An extent of 100 to 200 gives floor(6.25) = 6 and ceil(12.5) + 1 = 14, so rows 6 to 13 are
    // taken and the last, at 208, lies beyond the extent.
    const float zMin = std::floor(frustum.zExtent[0] / kWindowCellSize);
    const float zMax = std::ceil(frustum.zExtent[1] / kWindowCellSize) + 1.0f;
    // Clamped as floats: a frustum far off the city must not overflow an int.
    const int firstRow = int(std::clamp(zMin, 0.0f, float(sVertsZ)));
    const int endRow = int(std::clamp(zMax, 0.0f, float(sVertsZ)));
    // Emptying comes before the return, so a frustum off the city does not keep the rows of an
    // earlier one.
    ResetWindow(window, endRow);
    if (firstRow >= endRow)
        return;
    window.firstRow = firstRow;
    window.lastRow = endRow - 1;
    window.endRow = endRow;
    ComputeColumns(frustum, window);
    ComputeRowVisibility(frustum, window);
    ComputeRowRanges(window, firstRow, endRow - 1);
}

void cTRNTerrainView3D::ComputeColumns(const cFrustumInfo& frustum, cWindow& window) const
{
    const float limit = float(sVertsX);
    // Starts at the far side so that the first row's value replaces it.
    window.minFirstColumn = int(sVertsX);
    window.maxEndColumn = 0;
    for (int j = window.firstRow; j < window.endRow; ++j)
    {
        // Each row is a ray along x, cut with the two sides of the frustum, whose arrays hold a
        // point followed by a direction.
        const float origin[2] = {0.0f, kWindowCellSize * float(j)};
        const float along[2] = {1.0f, 0.0f};
        float hit1[2], hit2[2];
        float first = 0.0f, end = limit;
        // A side parallel to the rows leaves the row whole.
        if (VQMGeometryUtilities::RaysIntersect2D(origin, along, frustum.side1, frustum.side1 + 2, hit1) &&
            VQMGeometryUtilities::RaysIntersect2D(origin, along, frustum.side2, frustum.side2 + 2, hit2))
        {
            // Hits at 100 and 310 give floor(6.25) = 6 and ceil(19.375) + 1 = 21, so vertices 6 to
            // 20 are taken. Taking the smaller and larger hit makes the order of the sides
            // irrelevant.
            first = std::floor(std::min(hit1[0], hit2[0]) / kWindowCellSize);
            end = std::ceil(std::max(hit1[0], hit2[0]) / kWindowCellSize) + 1.0f;
        }
        window.firstColumn[size_t(j)] = int(std::clamp(first, 0.0f, limit));
        window.endColumn[size_t(j)] = int(std::clamp(end, 0.0f, limit));
        window.minFirstColumn = std::min(window.minFirstColumn, window.firstColumn[size_t(j)]);
        window.maxEndColumn = std::max(window.maxEndColumn, window.endColumn[size_t(j)]);
    }
    // Row j's range covers the cells between rows j and j + 1.
    for (int j = window.firstRow; j + 1 < window.endRow; ++j)
    {
        // Going upwards reads row j + 1 before it is widened itself, so each row grows by its next
        // neighbour only. First columns 8, 6, 3 become 6, 3, 3.
        window.firstColumn[size_t(j)] =
            std::min(window.firstColumn[size_t(j)], window.firstColumn[size_t(j) + 1]);
        window.endColumn[size_t(j)] = std::max(window.endColumn[size_t(j)], window.endColumn[size_t(j) + 1]);
    }
}

void cTRNTerrainView3D::ComputeRowVisibility(const cFrustumInfo& frustum, cWindow& window) const
{
    for (int j = window.firstRow; j < window.endRow; ++j)
    {
        const int first = window.firstColumn[size_t(j)];
        const int end = window.endColumn[size_t(j)];
        // A row without columns keeps the false flags set by ResetWindow.
        if (first >= end)
            continue;
        const float z = kWindowCellSize * float(j);
        // Along a row the plane's altitude changes evenly, so its lowest value is at one of the
        // two ends and testing these is enough.
        float lowest = LowestVisibleAltitude(frustum.bottomPlane, kWindowCellSize * float(first), z);
        if (end > 0)
            lowest = std::min(
                lowest, LowestVisibleAltitude(frustum.bottomPlane, kWindowCellSize * float(end - 1), z));
        float terrainMax = -kNothingVisible, terrainMin = kNothingVisible, waterMax = -kNothingVisible;
        for (int i = first; i < end; ++i)
        {
            const size_t index = size_t(i) + size_t(j) * sVertsX;
            terrainMax = std::max(terrainMax, sPoints[index].y);
            terrainMin = std::min(terrainMin, sPoints[index].y);
            waterMax = std::max(waterMax, sWaterPoints[index].y);
        }
        // The row's highest point is compared with its lowest visible altitude, so a row may pass
        // although no single vertex is in view.
        window.terrainVisible[size_t(j)] = terrainMax >= lowest;
        // Water that is nowhere above the row's lowest ground is buried, so the row needs no water
        // drawing.
        window.waterVisible[size_t(j)] = waterMax > terrainMin && waterMax >= lowest;
    }
}

void cTRNTerrainView3D::ComputeRowRanges(cWindow& window, int firstRow, int lastRow)
{
    int firstVisible = -1, lastVisibleBeforeLast = -1;
    int firstTerrain = -1, lastTerrain = -1, firstWater = -1, lastWater = -1;
    for (int j = firstRow; j <= lastRow; ++j)
    {
        const bool terrain = window.terrainVisible[size_t(j)];
        const bool water = window.waterVisible[size_t(j)];
        if (!terrain && !water)
            continue;
        if (firstVisible < 0)
            firstVisible = j;
        // The last row is left out because one row is added to this value further down.
        if (j < lastRow)
            lastVisibleBeforeLast = j;
        if (terrain && firstTerrain < 0)
            firstTerrain = j;
        if (terrain)
            lastTerrain = j;
        if (water && firstWater < 0)
            firstWater = j;
        if (water)
            lastWater = j;
    }
    if (firstVisible < 0)
    {
        ResetWindow(window, lastRow + 1);
        return;
    }
    // One row is added on each side, because the cells next to a visible row use its vertices. If
    // rows 6 to 9 of 4 to 12 are visible, the window becomes rows 5 to 10 with end row 11.
    window.firstRow = std::max(firstRow, std::max(0, firstVisible - 1));
    window.lastRow = lastVisibleBeforeLast >= 0 ? std::min(lastRow, lastVisibleBeforeLast + 1) : lastRow;
    window.endRow = window.lastRow + 1;
    auto range = [&window](int first, int last, int& outFirst, int& outEnd, int& outLast)
    {
        if (first < 0)
        {
            // An empty range placed at the end of the window, so its loops do not run.
            outFirst = outEnd = window.endRow;
        }
        else
        {
            outFirst = std::max(window.firstRow, std::max(0, first - 1));
            // The end is exclusive, hence 2 and not 1. Water in rows 7 and 8 ends at 10, so the
            // last row is 9 and the cells between 8 and 9 are still drawn.
            outEnd = std::min(window.endRow, last + 2);
        }
        outLast = outEnd - 1;
    };
    range(firstTerrain, lastTerrain, window.firstTerrainRow, window.endTerrainRow, window.lastTerrainRow);
    range(firstWater, lastWater, window.firstWaterRow, window.endWaterRow, window.lastWaterRow);
}

// The column pointers lead straight into sDrawWindow and are indexed by the city's row number, not
// from firstRow. The next draw window computation rewrites what they point to, so fetch them anew
// after it.
void cTRNTerrainView3D::GetCullingInfo(int* firstRow, int* endRow, int** firstColumns, int** endColumns)
{
    *firstRow = sDrawWindow.firstRow;
    *endRow = sDrawWindow.endRow;
    *firstColumns = sDrawWindow.firstColumn.data();
    *endColumns = sDrawWindow.endColumn.data();
}
