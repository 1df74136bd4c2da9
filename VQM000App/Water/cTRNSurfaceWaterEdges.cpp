/*
 * Keeps the water connections to neighbouring cities in step with the water along the four city
 * edges. Each edge is walked vertex by vertex and split into runs of flat water and the rest.
 * Connections at cells that are not navigable are deleted on the way, and a long enough flat run
 * that has none left is given one near its deepest point.
 */
#include "VQM000App/Water/cTRNSurfaceWater.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"

namespace
{
// Runs along an edge are judged at most this many steps long.
constexpr int kMaxEdgeRunSteps = 64;
// A connection is moved off a shallow run end towards water this deep.
constexpr float kDeepWaterForConnection = 30.0f;
} // namespace

// One stretch of vertices along a city edge that are all flat water or all not.
struct cTRNSurfaceWater::WaterRun
{
    // The run covers first to last inclusive; deepest is a step along the edge, and stays -1 until
    // a flat vertex with a cell of its own is met.
    bool flat = false;
    int first = 0;
    int last = 0;
    int deepest = -1;
    float deepestDepth = 0.0f;
    bool hasConnection = false;
};

void cTRNSurfaceWater::UpdateNeighborConnections()
{
    if (!mbInitialised || !WL::spNeighborsSim)
        return;
    const int cellsX = mVertexCountX - 1;
    const int cellsZ = mVertexCountZ - 1;
    // Start cell, direction of the walk and direction out of the city. With 257 vertices there are
    // 256 cells, so the far edges start at cell 255 and their connections lie at 256.
    UpdateEdgeConnections({0, 0}, {1, 0}, {0, -1}, mVertexCountX);
    UpdateEdgeConnections({cellsX - 1, 0}, {0, 1}, {1, 0}, mVertexCountZ);
    UpdateEdgeConnections({0, cellsZ - 1}, {1, 0}, {0, 1}, mVertexCountX);
    UpdateEdgeConnections({0, 0}, {0, 1}, {-1, 0}, mVertexCountZ);
}

void cTRNSurfaceWater::UpdateEdgeConnections(VQMPoint<int> start, VQMPoint<int> step, VQMPoint<int> outward,
                                             int steps)
{
    cIVQMNeighborsSimulator* neighbours = WL::spNeighborsSim;
    auto at = [&](int s) { return VQMPoint<int>{start.x + s * step.x, start.z + s * step.z}; };
    auto flatAt = [&](int s) { return IsFlatWater(VertexIndex(at(s).x, at(s).z)); };
    auto finish = [&](const WaterRun& run, bool cutAtLimit)
    {
        // A difference of 3 means at least four vertices in the run.
        if (run.flat && run.last - run.first >= 3 && !run.hasConnection)
            PlaceConnection(run, cutAtLimit, start, step, outward);
    };

    WaterRun run;
    for (int s = 0; s < steps; ++s)
    {
        const bool flat = flatAt(s);
        const bool cut = s > 0 && s % kMaxEdgeRunSteps == 0;
        if (s == 0 || flat != run.flat || cut)
        {
            // The cut counts as one only if flat water goes on past it; at step 64 the run 0 to 63
            // ends and a new one begins.
            if (s > 0)
                finish(run, cut && run.flat && flat);
            run = WaterRun{flat, s, s};
        }
        run.last = s;
        const VQMPoint<int> p = at(s);
        // The last vertex of a row or column has no cell, so it lengthens the run but is not
        // tested for navigation.
        if (!flat || p.x >= mVertexCountX - 1 || p.z >= mVertexCountZ - 1)
            continue;
        const float depth = mWater[size_t(VertexIndex(p.x, p.z))].mDepth;
        // Strictly deeper, so the earliest of equally deep points is kept.
        if (run.deepest < 0 || depth > run.deepestDepth)
        {
            run.deepest = s;
            run.deepestDepth = depth;
        }
        const int edgeX = p.x + outward.x;
        const int edgeZ = p.z + outward.z;
        if (!IsNavigable(p.x, p.z, 0, nullptr))
            neighbours->DeleteConnection(kWaterConnection, edgeX, edgeZ);
        else if (!run.hasConnection)
            run.hasConnection = neighbours->HasConnection(kWaterConnection, edgeX, edgeZ);
    }
    // The last run has no change after it to end it.
    if (steps > 0)
        finish(run, false);
}

void cTRNSurfaceWater::PlaceConnection(const WaterRun& run, bool cutAtLimit, VQMPoint<int> start,
                                       VQMPoint<int> step, VQMPoint<int> outward)
{
    auto depthAt = [&](int s)
    { return mWater[size_t(VertexIndex(start.x + s * step.x, start.z + s * step.z))].mDepth; };
    // Falls back on the run's start when no deepest point was recorded.
    int point = run.deepest >= 0 ? run.deepest : run.first;
    const int mid = (run.first + run.last) / 2;
    // A deepest point at a run's very end is moved inwards while the water stays deep.
    if (point < mid && point - run.first <= 2)
        while (point + 1 <= mid && point + 1 - run.first <= 3 &&
               depthAt(point + 1) >= kDeepWaterForConnection)
            ++point;
    // The far end is treated this way only where the run was cut and the water continues; from 62
    // in a run 0 to 63 the point can move back to 60.
    if (cutAtLimit && point > mid && run.last - point <= 2)
        while (point - 1 >= mid && run.last - (point - 1) <= 3 &&
               depthAt(point - 1) >= kDeepWaterForConnection)
            --point;
    WL::spNeighborsSim->CreateConnection(kWaterConnection, start.x + point * step.x + outward.x,
                                         start.z + point * step.z + outward.z, false);
}
