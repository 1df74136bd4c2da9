#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

// A square terrain of 16 m cells with an altitude and a water surface at
// every vertex; a metric position takes its nearest vertex. Water stands on
// a vertex whose surface lies above its ground. Metric positions asked are
// kept.
class cLotGroundTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    explicit cLotGroundTerrain(int cells)
        : mCells(cells), mAltitudes(Vertices(), 0.0f), mWaterLevels(Vertices(), -1000.0f)
    {
    }

    uint32 CellCountX() override { return uint32(mCells); }
    uint32 CellCountZ() override { return uint32(mCells); }
    int GetVertIndex(int x, int z) const override { return x + z * (mCells + 1); }
    float GetAltitude(int index) const override { return OnGrid(index) ? mAltitudes[size_t(index)] : 0.0f; }
    float GetAltitude(float x, float z) const override
    {
        mMetricSamples.push_back({x, z});
        return GetAltitude(NearestVertex(x, z));
    }
    float GetAltitudeAtVertex(int x, int z) const override { return GetAltitude(GetVertIndex(x, z)); }
    float GetWaterLevel(int index) const override
    {
        return OnGrid(index) ? mWaterLevels[size_t(index)] : 0.0f;
    }
    float GetWaterLevel(float x, float z) const override { return GetWaterLevel(NearestVertex(x, z)); }
    bool IsWaterVertex(uint32 x, uint32 z) const override
    {
        const int index = GetVertIndex(int(x), int(z));
        return GetWaterLevel(index) > GetAltitude(index);
    }
    void SetAltitudeAtVertex(int x, int z, float altitude) override
    {
        mAltitudes.at(size_t(GetVertIndex(x, z))) = altitude;
    }

    // Vertices x1..x2 by z1..z2 at the altitude.
    void Raise(int x1, int z1, int x2, int z2, float altitude)
    {
        for (int x = x1; x <= x2; ++x)
            for (int z = z1; z <= z2; ++z)
                SetAltitudeAtVertex(x, z, altitude);
    }
    // A water surface over vertices x1..x2 by z1..z2.
    void Flood(int x1, int z1, int x2, int z2, float level)
    {
        for (int x = x1; x <= x2; ++x)
            for (int z = z1; z <= z2; ++z)
                mWaterLevels.at(size_t(GetVertIndex(x, z))) = level;
    }

    // Every metric position whose altitude was asked, in order.
    mutable std::vector<std::pair<float, float>> mMetricSamples;

private:
    // Off the grid, as the game's terrain, everything is at 0.
    bool OnGrid(int index) const { return index >= 0 && size_t(index) < Vertices(); }
    size_t Vertices() const { return size_t(mCells + 1) * size_t(mCells + 1); }
    int NearestVertex(float x, float z) const
    {
        const auto vertex = [&](float metres)
        { return std::clamp(int(std::lround(metres / 16.0f)), 0, mCells); };
        return GetVertIndex(vertex(x), vertex(z));
    }

    int mCells;
    std::vector<float> mAltitudes;
    std::vector<float> mWaterLevels;
};
