#include "VQM000App/Terrain/VQMHillShadowGrid.h"

#include "VQM000App/Terrain/cITRNTerrainMap.h"

#include <algorithm>

void VQMHillShadowGrid::Resize(int vertexCountX, int vertexCountZ)
{
    mVertexCountX = std::max(vertexCountX, 0);
    mVertexCountZ = std::max(vertexCountZ, 0);
    const size_t count = size_t(mVertexCountX) * size_t(mVertexCountZ);
    mHeights.assign(count, 0.0f);
    mShadows.assign(count, 0.0f);
    SetRotation(mRotation);
}

void VQMHillShadowGrid::SetRotation(int rotation)
{
    const int x = mVertexCountX;
    const int z = mVertexCountZ;
    mRotation = rotation & 3;
    switch (mRotation)
    {
    case 0:
        mStepX = z, mStepZ = 1, mStart = 0;
        break;
    case 1:
        mStepX = -1, mStepZ = x, mStart = x - 1;
        break;
    case 2:
        mStepX = -z, mStepZ = -1, mStart = z * x - 1;
        break;
    default:
        mStepX = 1, mStepZ = -x, mStart = (z - 1) * x;
        break;
    }
}

int VQMHillShadowGrid::Index(int x, int z) const
{
    x = std::clamp(x, 0, mVertexCountX - 1);
    z = std::clamp(z, 0, mVertexCountZ - 1);
    return mStart + x * mStepX + z * mStepZ;
}

void VQMHillShadowGrid::ReadHeights(cITRNTerrainMap& terrain, const VQMRect<int>& r)
{
    VQMRect<int> on;
    if (IsEmpty() || !on.IntersectRect(r, {0, 0, mVertexCountX - 1, mVertexCountZ - 1}))
        return;
    terrain.GetAltitudes(on, &mHeights[Index(on.x1, on.z1)], mStepZ, mStepX);
}

bool VQMHillShadowGrid::FindHillShadows(const cQ3DVector3& sun, float cellSize, float warp,
                                        VQMRect<int>& changedTerrain)
{
    if (sun.x < 0.0f || IsEmpty())
        return false;
    const float slope = -sun.z / sun.x;
    // Written so that NaN (a vertical sun) is refused too.
    if (!(slope >= -1.0f && slope <= 1.0f))
        return false;
    const float drop = sun.y * (cellSize * warp) / sun.x;
    const int rows = Rows();
    std::vector<float> crest(size_t(Columns()), 0.0f);
    VQMRect<int> changed{Columns(), rows, -1, -1};
    for (int row = 0; row < rows; ++row)
    {
        if (LayRow(row, crest, drop, changed.x1, changed.x2))
        {
            changed.z1 = std::min(changed.z1, row);
            changed.z2 = row;
        }
        ShiftCrest(crest, slope);
    }
    if (changed.z2 < 0)
        return false;
    changedTerrain = HillToTerrainRect(mRotation, mVertexCountX, mVertexCountZ, changed);
    return true;
}

bool VQMHillShadowGrid::LayRow(int row, std::vector<float>& crest, float drop, int& firstChanged,
                               int& lastChanged)
{
    const int columns = int(crest.size());
    const float* heights = &mHeights[size_t(row) * size_t(columns)];
    float* shadows = &mShadows[size_t(row) * size_t(columns)];
    bool changed = false;
    for (int column = 0; column < columns; ++column)
    {
        const float top = std::max(crest[size_t(column)], heights[column]);
        if (top != shadows[column])
        {
            shadows[column] = top;
            firstChanged = std::min(firstChanged, column);
            lastChanged = std::max(lastChanged, column);
            changed = true;
        }
        crest[size_t(column)] = top + drop;
    }
    return changed;
}

void VQMHillShadowGrid::ShiftCrest(std::vector<float>& crest, float slope)
{
    const size_t count = crest.size();
    if (slope > 0.0f)
    {
        for (size_t j = 0; j + 1 < count; ++j)
            crest[j] += (crest[j + 1] - crest[j]) * slope;
    }
    else
    {
        for (size_t j = count; j-- > 1;)
            crest[j] -= (crest[j - 1] - crest[j]) * slope;
    }
}

VQMRect<int> VQMHillShadowGrid::HillToTerrainRect(int rotation, int vertexCountX, int vertexCountZ,
                                                  const VQMRect<int>& grid)
{
    const int a = vertexCountX - 1;
    const int b = vertexCountZ - 1;
    const int c0 = grid.x1, c1 = grid.x2, r0 = grid.z1, r1 = grid.z2;
    switch (rotation & 3)
    {
    case 0:
        return {r0, c0, r1, c1};
    case 1:
        return {a - c1, r0, a - c0, r1};
    case 2:
        return {a - r1, b - c1, a - r0, b - c0};
    default:
        return {c0, b - r1, c1, b - r0};
    }
}
