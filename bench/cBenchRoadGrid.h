#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"
#include "VQMAutomata/Paths/cVQMPathInfo.h"
#include "VQMAutomata/Paths/cVQMPathInfoFactory.h"
#include "VQMAutomata/Vehicles/cVQMVehicleManager.h"
#include "VQMAutomata/tests/Fixtures/LaneTestNetworkMap.h"

#include <random>
#include <set>
#include <utility>
#include <vector>

// A dense square of road pieces on a lane map, 64 on a side, each carrying
// its own path set (a lane each way along x and z), and the places where
// cars start on it: one car to a piece, driving east in lane 0 with room
// for its lookahead before the grid's east edge.
class cBenchRoadGrid
{
public:
    static constexpr int kSide = 64;
    static constexpr float kCell = cLaneTestNetworkMap::kCellSide;
    static constexpr uint32 kRoadType = cVQMVehicleManager::kVehiclePathType;
    // Entering by edge 0 and leaving by edge 2.
    static constexpr uint32 kEast = VQMPathKey::Make(VQMPathKey::kKindPath, kRoadType, 0, 0, 2);

    struct tCarStart
    {
        int x;
        int z;
        cVQMPathInfo* paths;
        const cIVQMPathInfo::Points* points;
        cQ3DVector3 position;
        // Metres per millisecond.
        float speed;
    };

    cBenchRoadGrid()
    {
        for (int z = 0; z < kSide; ++z)
            for (int x = 0; x < kSide; ++x)
                mPaths.push_back(PathSet(x, z));
    }

    // A piece on every cell of the map, with its path set. The map and
    // whatever drives on it go before the grid, whose path sets they use.
    void LayOn(cLaneTestNetworkMap& map) const
    {
        for (int z = 0; z < kSide; ++z)
            for (int x = 0; x < kSide; ++x)
                map.AddPiece(x, z, PathsAt(x, z));
    }
    cVQMPathInfo* PathsAt(int x, int z) const { return mPaths[size_t(z * kSide + x)]; }

    // As many starts on distinct pieces, each somewhere in the first half
    // of its piece at 40 to 100 km/h; the same ones for the same seed.
    std::vector<tCarStart> ScatterCars(int count, int lookahead, uint32 seed) const
    {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> column(0, kSide - lookahead);
        std::uniform_int_distribution<int> row(0, kSide - 1);
        std::uniform_real_distribution<float> kph(40.0f, 100.0f);
        std::uniform_real_distribution<float> along(0.0f, kCell / 2);
        std::set<std::pair<int, int>> taken;
        std::vector<tCarStart> starts;
        while (int(starts.size()) < count)
        {
            const int x = column(random);
            const int z = row(random);
            if (!taken.insert({x, z}).second)
                continue;
            cVQMPathInfo* paths = PathsAt(x, z);
            const cIVQMPathInfo::Points* points = paths->GetPath(kEast, nullptr);
            const cQ3DVector3 position = points->front() + cQ3DVector3{along(random), 0, 0};
            starts.push_back({x, z, paths, points, position, kph(random) * cVQMAutomaton::kKphToMetresPerMs});
        }
        return starts;
    }

private:
    // The piece's path set: a lane each way along x and z.
    static cJXAutoRefCount<cVQMPathInfo> PathSet(int x, int z)
    {
        cJXAutoRefCount<cVQMPathInfoFactory> factory(new cVQMPathInfoFactory);
        cIVQMPathInfo* made = nullptr;
        factory->CreateInstance(cIVQMPathInfo::kResourceType, cIVQMPathInfo::kIID,
                                reinterpret_cast<void**>(&made));
        cJXAutoRefCount<cVQMPathInfo> paths(static_cast<cVQMPathInfo*>(made));
        made->Release();
        const float left = float(x) * kCell;
        const float top = float(z) * kCell;
        const float middle = kCell / 2;
        auto lay = [&](uint32 entry, uint32 exit, cQ3DVector3 from, cQ3DVector3 to)
        {
            cIVQMPathInfo::tPath* path =
                paths->NewPath(VQMPathKey::Make(VQMPathKey::kKindPath, kRoadType, 0, entry, exit));
            path->mPoints = {from, (from + to) * 0.5f, to};
            path->mLength = cVQMPathInfo::ComputePathLength(path->mPoints);
        };
        lay(0, 2, {left, 0, top + middle + 2}, {left + kCell, 0, top + middle + 2});
        lay(2, 0, {left + kCell, 0, top + middle - 2}, {left, 0, top + middle - 2});
        lay(1, 3, {left + middle - 2, 0, top}, {left + middle - 2, 0, top + kCell});
        lay(3, 1, {left + middle + 2, 0, top + kCell}, {left + middle + 2, 0, top});
        return paths;
    }

    std::vector<cJXAutoRefCount<cVQMPathInfo>> mPaths;
};
