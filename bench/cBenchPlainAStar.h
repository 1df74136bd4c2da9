#pragma once
#include "VQMLib/Utility/VQMRouteEdges.h"
#include "bench/cBenchStreets.h"

#include <cfloat>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

// The strong baseline of the path finder's benches: A* over the street cells
// of a cBenchStreets with a std::priority_queue, the step cost the finder
// reads (the street's minutes per cell plus the entered cell's extra cost),
// and the caller's start cells, goal test and estimate. Its states are
// cells: where every street cell lets a trip on to each street beside it
// but the one it came from, the finder's states (a cell with its travel
// type and entry edges) reach no cell more cheaply. Searches stamp their
// cells, so that a search touches only what it reaches.
class cBenchPlainAStar
{
public:
    using Cell = std::pair<int, int>;

    explicit cBenchPlainAStar(const cBenchStreets& streets)
        : mStreets(streets), mBest(kCellCount), mReached(kCellCount, 0), mClosed(kCellCount, 0)
    {
    }

    // The cost to the first cell the goal test accepts, or -1; that cell is
    // mEnd, and mPushed counts every push.
    template <class tAtGoal, class tEstimate>
    float Search(const std::vector<Cell>& starts, float startCost, tAtGoal atGoal, tEstimate estimate)
    {
        ++mSearch;
        Queue open;
        for (const auto& [x, z] : starts)
            Push(open, Index(x, z), startCost, estimate(x, z));
        while (!open.empty())
        {
            const int cell = open.top().second;
            open.pop();
            if (mClosed[size_t(cell)] == mSearch)
                continue;
            mClosed[size_t(cell)] = mSearch;
            const int x = cell / cBenchStreets::kCells, z = cell % cBenchStreets::kCells;
            if (atGoal(x, z))
            {
                mEnd = {x, z};
                return mBest[size_t(cell)];
            }
            for (uint8 edge = 0; edge < 4; ++edge)
                Step(open, cell, x + kDX[edge], z + kDZ[edge], estimate);
        }
        return -1.0f;
    }

    size_t mPushed = 0;
    Cell mEnd;

private:
    static constexpr size_t kCellCount = size_t(cBenchStreets::kCells) * cBenchStreets::kCells;
    using Entry = std::pair<float, int>;
    using Queue = std::priority_queue<Entry, std::vector<Entry>, std::greater<>>;

    static int Index(int x, int z) { return x * cBenchStreets::kCells + z; }

    template <class tEstimate> void Step(Queue& open, int from, int x, int z, tEstimate& estimate)
    {
        if (x < 0 || z < 0 || x >= cBenchStreets::kCells || z >= cBenchStreets::kCells)
            return;
        const cVQMTrafficSimulator::NetworkInfo* info =
            mStreets.sim.GetNetworkInfo(cBenchStreets::kRoad, x, z);
        const int next = Index(x, z);
        if (!info || mClosed[size_t(next)] == mSearch)
            return;
        const float cost = mBest[size_t(from)] + mStreets.minutesPerCell + info->mExtraCost;
        if (mReached[size_t(next)] == mSearch && cost >= mBest[size_t(next)])
            return;
        Push(open, next, cost, estimate(x, z));
    }
    void Push(Queue& open, int cell, float cost, float estimate)
    {
        mReached[size_t(cell)] = mSearch;
        mBest[size_t(cell)] = cost;
        open.push({cost + estimate, cell});
        ++mPushed;
    }

    const cBenchStreets& mStreets;
    std::vector<float> mBest;
    std::vector<uint32> mReached;
    std::vector<uint32> mClosed;
    uint32 mSearch = 0;
};
