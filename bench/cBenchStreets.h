#pragma once
#include "VQM000App/tests/City/TrafficMapsWorld.h"
#include "VQMLib/Utility/VQMRouteEdges.h"
#include "VQMSim/Traffic/cVQMPathFinder.h"

#include <algorithm>
#include <iterator>

// A 256 x 256 city whose streets run along every row and column divisible
// by the spacing, and a path finder made by its simulator for car trips. At
// spacing 1 every cell is a street open every way; between wider streets a
// street cell connects the edges that face other street cells, every way
// but back, as laid streets do. The argument is the street's minutes per
// cell in thousandths: 24 is a 40 km/h street of 16 m cells; 1000 makes a
// step cost as much as the estimate of a cell.
struct cBenchStreets
{
    static constexpr int kCells = 256;
    static constexpr uint8 kStreet = 3;
    static constexpr uint8 kCar = cIVQMTrafficSimulator::kTravelTypeCar;
    static constexpr int kRoad = cIVQMTrafficSimulator::kTransitNetworkRoad;
    static constexpr uint16 kAllPaths = 0xFFFF;

    cBenchStreets(int64_t thousandthsPerCell, int spacing) : world(kCells, kCells), sim(*world.mpSim)
    {
        minutesPerCell = float(thousandthsPerCell) / 1000.0f;
        cVQMTrafficSimulator::mfInverseMaximumSpeed[kCar * cVQMTrafficSimulator::kNetworkTypes + kStreet] =
            minutesPerCell;
        cVQMTrafficSimulator::mbTravelTypeAffectedByTraffic[kCar] = false;
        weight = sim.mTuning.mfHeuristicWeight;
        auto street = [spacing](int x, int z)
        { return x >= 0 && z >= 0 && x < kCells && z < kCells && (x % spacing == 0 || z % spacing == 0); };
        for (int x = 0; x < kCells; ++x)
            for (int z = 0; z < kCells; ++z)
                if (street(x, z))
                    LayStreet(x, z, spacing == 1 ? kAllPaths : Connections(x, z, street));
        cIVQMPathFinder* made = nullptr;
        sim.CreatePathFinder(&made);
        finder = static_cast<cVQMPathFinder*>(made);
        made->Release();
        finder->ClearAllTravelTypeFlags();
        finder->SetTravelTypeFlag(1u << kCar, true);
    }
    bool IsStreet(int x, int z) const
    {
        return x >= 0 && z >= 0 && x < kCells && z < kCells && sim.GetNetworkInfo(kRoad, x, z);
    }

    cTrafficMapsWorld world;
    cTrafficMapsSimulator& sim;
    cJXAutoRefCount<cVQMPathFinder> finder;
    float minutesPerCell = 1.0f;
    float weight = 1.0f;

private:
    template <class tStreet> static uint16 Connections(int x, int z, const tStreet& street)
    {
        uint16 paths = 0;
        for (int in = 0; in < 4; ++in)
            for (int out = 0; out < 4; ++out)
                if (in != out && street(x + kDX[in], z + kDZ[in]) && street(x + kDX[out], z + kDZ[out]))
                    paths |= uint16(1u << (4 * in + out));
        return paths;
    }
    void LayStreet(int x, int z, uint16 paths)
    {
        world.Network(kRoad, x, z, kStreet, 400.0f, 4);
        cVQMTrafficSimulator::PathNodeInfo& record = *sim.GetPathNodeInfo(x, z);
        record.mConnections[kCar] = paths;
        std::fill(std::begin(record.mTurnMasks), std::end(record.mTurnMasks), 0xFFFF);
    }
};
