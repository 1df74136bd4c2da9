// Matching this city's borders with its neighbours': asking the player,
// moving the border vertices and smoothing the ground behind them.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Terrain/cTRNEdgeReconcileInformDamage.h"
#include "VQM000App/Terrain/cTRNEdgeReconcileInformMismatch.h"
#include "VQM000App/Terrain/cTRNEdgeReconcileInformNoMismatch.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/Terrain/cTRNTerrainConfig.h"
#include "VQMLib/Windows/VQMGameWindows.h"

#include <cmath>
#include <vector>

// Collects target heights for the border vertices, asks the player where needed, then moves the
// border and smooths behind it. With informNoMismatch set and a mismatch found, the first question
// is skipped and only the damage question remains; without interactive, neither is asked.
void cTRNTerrain::ReconcileEdgesWithNeighboringCities(bool informNoMismatch, bool interactive,
                                                      bool assumeDefaultHeight)
{
    // This comes before everything else, so with popups disabled even a non-interactive call
    // changes nothing and posts no message.
    if (!VQMGetPopupModalDialogsEnabled())
        return;
    tEdgeTargets targets;
    ComputeEdgeVerticesToReconcile(targets, assumeDefaultHeight);
    const bool mismatch = !targets.empty();
    if (informNoMismatch && !mismatch)
        cTRNEdgeReconcilePrompt::Ask<cTRNEdgeReconcileInformNoMismatch>();
    bool change = mismatch;
    if (mismatch && !informNoMismatch && interactive)
        change = cTRNEdgeReconcilePrompt::Ask<cTRNEdgeReconcileInformMismatch>();
    if (change)
    {
        tIndexSet cells, vertices;
        ComputeCellsAndVertsAffectedByReconcilliation(targets, cells, vertices);
        change = !interactive || ConfirmReconciliation(cells);
        if (change)
            LockEdgeVerticesAndSmoothen(targets, vertices);
    }
    // Posted also when nothing was changed or the player declined; the three values tell listeners
    // which case it was.
    PostMessage(kMsgEdgesReconciled, informNoMismatch ? 1 : 0, mismatch ? 1 : 0, change ? 1 : 0, 0);
}

bool cTRNTerrain::ConfirmReconciliation(const tIndexSet& cells)
{
    // The cells are marked before the question so that the player sees the affected ground while
    // deciding; the marks go away whatever the answer.
    HighlightCellsAffectedByEdgeReconcilliation(cells);
    const bool agreed = cTRNEdgeReconcilePrompt::Ask<cTRNEdgeReconcileInformDamage>();
    if (mpView)
        mpView->ClearCurrentSelections();
    return agreed;
}

void cTRNTerrain::ComputeCellsAndVertsAffectedByReconcilliation(const tEdgeTargets& targets, tIndexSet& cells,
                                                                tIndexSet& vertices) const
{
    const cVQMResponseCurve& radii =
        cTRNTerrainConfig::Get().Tuning().kEdgeReconcilliationSmoothingRadiusVsHeightDiff;
    const int lastX = int(mCellsX), lastZ = int(mCellsZ);
    for (const auto& [vertex, target] : targets)
    {
        int x = 0, z = 0;
        GetVertex(vertex, x, z);
        // The curve turns the height difference into a radius, cut to whole vertices. At radius 0
        // only the border vertex itself is taken.
        const int r = int(radii.GetOutputValue(std::fabs(target - GetAltitude(vertex))));
        for (int row = std::max(z - r, 0); row <= std::min(z + r, lastZ); ++row)
            for (int column = std::max(x - r, 0); column <= std::min(x + r, lastX); ++column)
                vertices.insert(GetVertIndex(column, row));
        // A vertex touches the cells on both sides of it, so the cells start one lower than the
        // vertices. With x = 10 and r = 2 the vertices are 8 to 12 and the cells 7 to 12.
        for (int row = r < z ? z - r - 1 : 0; row <= std::min(lastZ - 1, z + r); ++row)
            for (int column = r < x ? x - r - 1 : 0; column <= std::min(lastX - 1, x + r); ++column)
                cells.insert(column + row * lastX);
    }
}

void cTRNTerrain::HighlightCellsAffectedByEdgeReconcilliation(const tIndexSet& cells)
{
    if (!mpView || mCellsX == 0)
        return;
    // Cell indices run row by row with mCellsX cells to a row: with 64 cells, index 130 is column
    // 2, row 2.
    std::vector<VQMPoint<int>> points;
    points.reserve(cells.size());
    for (const int cell : cells)
        points.push_back({cell % int(mCellsX), cell / int(mCellsX)});
    mpView->MarkSelected(points, kHilightRed, true);
}

void cTRNTerrain::LockEdgeVerticesAndSmoothen(const tEdgeTargets& targets, const tIndexSet& vertices)
{
    // The border has to be at its final height before the smoothing, which works from it.
    for (const auto& [vertex, target] : targets)
        SetAltitude(vertex, target);
    // The border vertices just set, and the city's outer border, stay as
    // they are and anchor the smoothing of the ground behind them.
    VQMRect<int> around = kEmptyRect;
    for (const int vertex : vertices)
    {
        int x = 0, z = 0;
        GetVertex(vertex, x, z);
        around.UnionRect(around, {x, z, x, z});
        const bool outerBorder = x == 0 || z == 0 || x == int(mCellsX) || z == int(mCellsZ);
        // Only marked vertices are meant to move in the smoothing, so border and target vertices
        // stay unmarked.
        if (!outerBorder && !targets.contains(vertex))
            mVertices[size_t(vertex)].flags |= kFlagMark1;
    }
    if (vertices.empty())
        return;
    SmoothenMarkedRegion(
        around, int(cTRNTerrainConfig::Get().Tuning().kEdgeReconcilliationSmoothingIterations), kFlagMark1);
    // The mark is a temporary use of the vertex flags and must not outlast this call.
    ClearVertexPropertyFlags(around, kFlagMark1);
    RedisplayTerrain(true, true, around, 1);
}
