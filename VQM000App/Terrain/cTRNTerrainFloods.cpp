#include "VQM000App/Terrain/cTRNTerrain.h"

#include <cmath>

namespace
{
// The block the flood pours onto: columns and rows 20 up to 40, not 40.
constexpr int kFloodStartCorner = 20;
constexpr int kFloodEndCorner = 40;
constexpr float kFloodWater = 500.0f;
// From this step on the water drains back towards what it was.
constexpr uint32 kFloodDryStartIteration = 350;
constexpr uint32 kFloodLastStep = 500;
constexpr float kFloodDryOutRate = 0.01f;
} // namespace

void cTRNTerrain::StartFlood()
{
    if (mVertices.empty())
        return;
    SaveWaterLevelsInTempArray(WholeVertexRect());
    mFloodStep = 0;
    mFloodRect = {kFloodStartCorner, kFloodStartCorner, kFloodEndCorner, kFloodEndCorner};
    for (int z = mFloodRect.z1; z < mFloodRect.z2; ++z)
        for (int x = mFloodRect.x1; x < mFloodRect.x2; ++x)
            SetDepth(GetVertIndex(x, z), Depth(GetVertIndex(x, z)) + kFloodWater);
    mbFlooding = true;
    DoFloodFlowStep();
}

void cTRNTerrain::DoFloodFlowStep()
{
    if (mFloodStep > kFloodLastStep)
    {
        mbFlooding = false;
        RestoreWaterLevelsFromTempArray(WholeVertexRect());
        FinishFloodStep();
        return;
    }
    // The rectangle stops at the last vertex column and row, which a
    // half-open visit would never reach: there the water runs off the city.
    const int endX = mFloodRect.x2 >= int(mCellsX) ? int(mCellsX) + 1 : mFloodRect.x2;
    const int endZ = mFloodRect.z2 >= int(mCellsZ) ? int(mCellsZ) + 1 : mFloodRect.z2;
    for (int z = mFloodRect.z1; z < endZ; ++z)
        for (int x = mFloodRect.x1; x < endX; ++x)
            FloodVertex(x, z);
    mFloodRect = {std::max(mFloodRect.x1 - 1, 0), std::max(mFloodRect.z1 - 1, 0),
                  std::min(mFloodRect.x2 + 1, int(mCellsX)), std::min(mFloodRect.z2 + 1, int(mCellsZ))};
    ++mFloodStep;
    FinishFloodStep();
}

void cTRNTerrain::FinishFloodStep()
{
    PostMessage(kMsgWaterChanged, PackedColumns(mFloodRect), PackedRows(mFloodRect));
    RedisplayTerrain(false, true, mFloodRect, 0);
}

// Half the difference of levels runs to the lowest neighbour; water that
// runs off the city or into the sea is gone.
void cTRNTerrain::FloodVertex(int x, int z)
{
    const int vertex = GetVertIndex(x, z);
    float water = Depth(vertex);
    if (mFloodStep > kFloodDryStartIteration)
    {
        water += (water - mSavedWater[size_t(vertex)]) * -kFloodDryOutRate;
        SetDepth(vertex, water);
    }
    int target = -1;
    float moving = 0.0f;
    if (x == 0 || z == 0 || x == int(mCellsX) || z == int(mCellsZ))
        moving = water;
    else if (const int direction = GetNeighborWithLowestWaterLevel(vertex); direction >= 0)
    {
        target = GetVertIndex(x + kXIncrement[direction], z + kZIncrement[direction]);
        moving = std::min(water, (GetWaterLevel(vertex) - GetWaterLevel(target)) / 2.0f);
    }
    if (moving <= 0.0f)
        return;
    if (target >= 0 && mVertices[size_t(target)].altitude > mSeaLevel)
        SetDepth(target, Depth(target) + moving);
    SetDepth(vertex, water - moving);
}

int cTRNTerrain::GetNeighborWithLowestWaterLevel(int vertex) const
{
    return LowestNeighborBy(vertex, [this](int index) { return GetWaterLevel(index); });
}

void cTRNTerrain::SaveWaterLevelsInTempArray(const VQMRect<int>& vertexRect)
{
    mSavedWater.resize(mVertices.size(), 0.0f);
    VQMRect<int> on;
    if (!ClipToGrid(vertexRect, on))
        return;
    for (int z = on.z1; z <= on.z2; ++z)
        for (int x = on.x1; x <= on.x2; ++x)
            mSavedWater[size_t(GetVertIndex(x, z))] = Depth(GetVertIndex(x, z));
}

void cTRNTerrain::RestoreWaterLevelsFromTempArray(const VQMRect<int>& vertexRect)
{
    VQMRect<int> on;
    if (mSavedWater.size() != mVertices.size() || !ClipToGrid(vertexRect, on))
        return;
    for (int z = on.z1; z <= on.z2; ++z)
        for (int x = on.x1; x <= on.x2; ++x)
            SetDepth(GetVertIndex(x, z), mSavedWater[size_t(GetVertIndex(x, z))]);
}
