#pragma once
#include "VQM000App/tests/City/TrafficMapsWorld.h"
#include "VQMSim/Traffic/cVQMPathFinder.h"

#include <algorithm>
#include <iterator>

// A 256 x 256 city whose streets run along every row and column divisible
// by the spacing (every cell at spacing 1), open every way, and a path finder
// made by its simulator for car trips. The argument is the street's minutes
// per cell in thousandths: 24 is a 40 km/h street of 16 m cells; 1000 makes
// a step cost as much as the estimate of a cell.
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
        for (int x = 0; x < kCells; ++x)
            for (int z = 0; z < kCells; ++z)
                if (x % spacing == 0 || z % spacing == 0)
                    LayStreet(x, z);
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
    void LayStreet(int x, int z)
    {
        world.Network(kRoad, x, z, kStreet, 400.0f, 4);
        cVQMTrafficSimulator::PathNodeInfo& record = *sim.GetPathNodeInfo(x, z);
        record.mConnections[kCar] = kAllPaths;
        std::fill(std::begin(record.mTurnMasks), std::end(record.mTurnMasks), 0xFFFF);
    }
};
