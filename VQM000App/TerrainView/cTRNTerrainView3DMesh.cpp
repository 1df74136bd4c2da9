/*
 * Holds the terrain's vertex grid and triangle indices and keeps them in step with mpTerrain.
 * SetTerrainSize rebuilds the arrays for a new size, flat and with zeroed cell indices, so
 * heights, water and indices have to be taken in afterwards. ObtainHeightFieldInfo and
 * ObtainWaterSurfaceInfo copy a rectangle of vertices and pass the change on to the border strips
 * and water boxes. Ground heights go first, because the water boxes measure their depth from
 * bottoms set by the ground pass.
 */
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/TerrainView/cTRNTerrainView3D.h"

#include <algorithm>

namespace
{
// Water texture tiling until the surface drawing assigns the rotated one.
constexpr float kInitialWaterTiling = 0.0125f;
constexpr float kCellSize = 16.0f;

// The part of r on a grid of vertsX by vertsZ vertices; false when none is.
bool ClipToVertexGrid(const VQMRect<int>& r, uint32 vertsX, uint32 vertsZ, VQMRect<int>& out)
{
    out = {std::max(r.x1, 0), std::max(r.z1, 0), std::min(r.x2, int(vertsX) - 1),
           std::min(r.z2, int(vertsZ) - 1)};
    return out.x1 <= out.x2 && out.z1 <= out.z2;
}
} // namespace

// An unchanged size keeps everything, levelled cells included, though the glare mask load still
// runs. Otherwise the counts and the edge walk are set first, because the Build methods read them.
void cTRNTerrainView3D::SetTerrainSize(uint32 cellsX, uint32 cellsZ)
{
    LoadGlareMask();
    if (cellsX == sCellsX && cellsZ == sCellsZ)
        return;
    sCellsX = cellsX;
    sCellsZ = cellsZ;
    sVertsX = cellsX + 1;
    sVertsZ = cellsZ + 1;
    sVertexCount = sVertsX * sVertsZ;
    sExtentX = float(cellsX) * kCellSize;
    sExtentZ = float(cellsZ) * kCellSize;
    const int vx = int(sVertsX);
    const int last = int(sVertexCount) - 1;
    // Start index and step of each edge. With 64 by 64 cells vx is 65, the starts are 4160, 4224,
    // 64 and 0, and the steps 1, -65, -1 and 65, so each edge ends where the next begins.
    const int start[4] = {int(cellsZ) * vx, last, int(cellsX), 0};
    const int increment[4] = {1, -vx, -1, vx};
    std::copy(std::begin(start), std::end(start), sVertStart);
    std::copy(std::begin(increment), std::end(increment), sVertIncrement);
    FreeSizedArrays();
    BuildPoints();
    BuildIndexArrays();
    BuildEdgePoints();
    // One count more than there are cells, so that entry x + 1 exists for the last cell too.
    sAllLevelCellIndices.assign(cellsZ, std::vector<uint16>(sVertsX, 0));
    sLevelCellQuads.assign(cellsZ, {});
    sLevelCellInfos.assign(cellsZ, {});
    sTexSpanInfoDirty.assign(kTextureSpanRows, false);
    ResetWindow(sDrawWindow, 0);
    ResetWindow(sViewWindow, 0);
    sTexCoordZoom = 5;
    sTexCoordRotation = 4;
}

// Border strips and water boxes are not emptied here; BuildEdgePoints reassigns them.
void cTRNTerrainView3D::FreeSizedArrays()
{
    sPoints = {};
    sWaterPoints = {};
    sTriangleIndices = {};
    sFlippedTriangleIndices = {};
    sAllTriangleIndices = {};
    sLevelCellQuadTriIndices = {};
    sAllLevelCellIndices = {};
    sLevelCellQuads = {};
    sLevelCellInfos = {};
    sTexSpanInfoDirty = {};
    sDrawWindow = cWindow();
    sViewWindow = cWindow();
    sNumTriangleIndicesPerRow = 0;
}

void cTRNTerrainView3D::BuildPoints()
{
    sPoints.resize(sVertexCount);
    sWaterPoints.resize(sVertexCount);
    for (uint32 j = 0; j < sVertsZ; ++j)
    {
        for (uint32 i = 0; i < sVertsX; ++i)
        {
            const float x = float(i) * kCellSize;
            const float z = float(j) * kCellSize;
            sPoints[i + j * sVertsX] = {x, 0, z, 0, 0, 0, 255, 0, 0, 0, 0};
            sWaterPoints[i + j * sVertsX] = {
                x, 0, z, 255, 0, 0, 0, x * kInitialWaterTiling, z * kInitialWaterTiling, 0, 0};
        }
    }
}

// Indices are relative to a row's first vertex, so one table serves every row. They are 16 bits
// wide and a quad takes four vertices per cell, which allows at most 16384 cells across.
void cTRNTerrainView3D::BuildIndexArrays()
{
    const uint16 vx = uint16(sVertsX);
    sNumTriangleIndicesPerRow = int(6 * sCellsX);
    sTriangleIndices.resize(size_t(sNumTriangleIndicesPerRow));
    sFlippedTriangleIndices.resize(size_t(sNumTriangleIndicesPerRow));
    sLevelCellQuadTriIndices.resize(size_t(sNumTriangleIndicesPerRow));
    for (uint16 c = 0; c < sCellsX; ++c)
    {
        // With vx = 65 and c = 2, plain gives 2, 67, 68 and 2, 68, 3; flipped gives 2, 67, 3 and
        // 3, 67, 68, cut along the other diagonal.
        const uint16 plain[6] = {c, uint16(c + vx), uint16(c + vx + 1), c, uint16(c + vx + 1), uint16(c + 1)};
        const uint16 flipped[6] = {
            c, uint16(c + vx), uint16(c + 1), uint16(c + 1), uint16(c + vx), uint16(c + vx + 1)};
        const uint16 q = uint16(4 * c);
        const uint16 quad[6] = {q, uint16(q + 1), uint16(q + 2), uint16(q + 2), uint16(q + 3), q};
        std::copy(std::begin(plain), std::end(plain), sTriangleIndices.begin() + 6 * c);
        std::copy(std::begin(flipped), std::end(flipped), sFlippedTriangleIndices.begin() + 6 * c);
        std::copy(std::begin(quad), std::end(quad), sLevelCellQuadTriIndices.begin() + 6 * c);
    }
    // Triangles of three zeros draw nothing until SetTriangleIndicesForCell fills them in.
    sAllTriangleIndices.assign(size_t(sNumTriangleIndicesPerRow) * sCellsZ, 0);
}

const uint16* cTRNTerrainView3D::RowTriangleIndices(int row)
{
    return sAllTriangleIndices.data() + size_t(row) * size_t(sNumTriangleIndicesPerRow);
}

// Takes the row before the column. With 64 cells across, cell x = 3, z = 2 starts at slot 2 * 384
// + 18 = 786. Flags and split are baked into the indices, so this has to run again whenever either
// changes in mpTerrain.
void cTRNTerrainView3D::SetTriangleIndicesForCell(int z, int x)
{
    if (!mpTerrain || x < 0 || z < 0 || uint32(x) >= sCellsX || uint32(z) >= sCellsZ)
        return;
    const uint32 flags = mpTerrain->GetTerrainCellFlags(uint32(x), uint32(z));
    const bool reversed = flags & cITRNTerrain::kCellReversed;
    const bool flipped = mpTerrain->IsTriangulationFlipped(uint32(x), uint32(z));
    const uint16 c = uint16(x);
    const uint16 n = uint16(c + sVertsX);
    // Reversed order walks each triangle backwards.
    auto write = [reversed](uint16* out, uint16 a, uint16 b, uint16 d)
    {
        out[0] = reversed ? d : a;
        out[1] = b;
        out[2] = reversed ? a : d;
    };
    uint16 even[3], odd[3];
    if (flipped)
    {
        write(even, c, n, uint16(c + 1));
        write(odd, uint16(c + 1), n, uint16(n + 1));
    }
    else
    {
        write(even, c, n, uint16(n + 1));
        write(odd, c, uint16(n + 1), uint16(c + 1));
    }
    // A hidden triangle repeats one vertex and so draws nothing.
    if (flags & cITRNTerrain::kCellEvenHidden)
        std::fill(std::begin(even), std::end(even), c);
    if (flags & cITRNTerrain::kCellOddHidden)
        std::fill(std::begin(odd), std::end(odd), c);
    uint16* cell = sAllTriangleIndices.data() + size_t(z) * size_t(sNumTriangleIndicesPerRow) + 6 * size_t(x);
    std::copy_n(even, 3, cell);
    std::copy_n(odd, 3, cell + 3);
}

void cTRNTerrainView3D::SetTriangleIndicesForAllRows()
{
    for (int z = 0; z < int(sCellsZ); ++z)
        for (int x = 0; x < int(sCellsX); ++x)
            SetTriangleIndicesForCell(z, x);
}

// Includes lastRow. While no size is set the list is empty, last becomes -1 and nothing is marked.
void cTRNTerrainView3D::MarkTextureSpanInfoDirty(int firstRow, int lastRow)
{
    const int first = std::max(firstRow, 0);
    const int last = std::min(lastRow, int(sTexSpanInfoDirty.size()) - 1);
    for (int row = first; row <= last; ++row)
        sTexSpanInfoDirty[size_t(row)] = true;
}

bool cTRNTerrainView3D::IsTextureSpanDirty(int row)
{
    return row >= 0 && size_t(row) < sTexSpanInfoDirty.size() && sTexSpanInfoDirty[size_t(row)];
}

// The rectangle counts vertices and includes both ends. Levelled quads hold their own corner
// copies and do not follow.
void cTRNTerrainView3D::ObtainHeightFieldInfo(const VQMRect<int>& rect)
{
    VQMRect<int> r;
    if (!mpTerrain || !ClipToVertexGrid(rect, sVertsX, sVertsZ, r))
        return;
    for (int j = r.z1; j <= r.z2; ++j)
        for (int i = r.x1; i <= r.x2; ++i)
            sPoints[size_t(i) + size_t(j) * sVertsX].y = mpTerrain->GetAltitudeAtVertex(i, j);
    TakeInEdgeHeights(r);
}

void cTRNTerrainView3D::ObtainWaterSurfaceInfo(const VQMRect<int>& rect)
{
    VQMRect<int> r;
    if (!mpTerrain || !ClipToVertexGrid(rect, sVertsX, sVertsZ, r))
        return;
    const float seaLevel = mpTerrain->GetSeaLevel();
    for (int j = r.z1; j <= r.z2; ++j)
    {
        for (int i = r.x1; i <= r.x2; ++i)
        {
            const float depth = mpTerrain->GetWaterDepthAtVertex(i, j);
            // A wet vertex lies at ground plus depth: altitude 40 with depth 5 gives 45. A dry one
            // takes sea level, which leaves a dry border above the sea with a water box of no
            // height.
            sWaterPoints[size_t(i) + size_t(j) * sVertsX].y =
                depth > 0.0f ? mpTerrain->GetAltitudeAtVertex(i, j) + depth : seaLevel;
        }
    }
    // Has to follow the loop, since the box tops are read from sWaterPoints.
    TakeInWaterBoxTops();
    AddToPending(mbWaterColorClean, mWaterColorRect, r);
}
