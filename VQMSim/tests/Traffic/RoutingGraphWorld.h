/*
 * Points the global occupant and lot managers at the fixture's own fakes and starts a simulator
 * over them, so that a test can lay pieces, call Rebuild and read the outcome through Node.
 */
#pragma once
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/tests/Traffic/RoutingGraphFakes.h"
#include "VQMSim/tests/Traffic/TrafficFixture.h"

// A started traffic simulator over the test's pieces and lots.
class RoutingGraphTest : public TrafficTest
{
protected:
    using cTraffic = cVQMTrafficSimulator;
    static constexpr uint32 kRoad = 1u << cIVQMNetworkManager::kRoad;
    static constexpr uint32 kStreet = 1u << cIVQMNetworkManager::kStreet;
    static constexpr uint32 kHighway = 1u << cIVQMNetworkManager::kHighway;
    static constexpr uint32 kAvenue = 1u << cIVQMNetworkManager::kAvenue;
    static constexpr uint32 kRail = 1u << cIVQMNetworkManager::kRail;
    static constexpr int kCarPaths = 1;
    static constexpr int kWalkPaths = 2;
    static constexpr int kTrainPaths = 3;

    void SetUp() override
    {
        TrafficTest::SetUp();
        // Both managers are set before Start, so the simulator starts with them in place.
        WL::spOccupantManager = &mPieces;
        WL::spLotManager = &mLots;
        Start();
    }
    void TearDown() override
    {
        // The globals would otherwise outlive mPieces and mLots, which go with the fixture.
        WL::spLotManager = nullptr;
        WL::spOccupantManager = nullptr;
        TrafficTest::TearDown();
    }
    // A road running west to east, for cars and walkers.
    cGraphPiece& EastWestRoad(int x, int z, uint32 flags = kRoad)
    {
        cGraphPiece& piece = mPieces.Add(x, z, flags);
        piece.Connect(kCarPaths, 0, 2);
        piece.Connect(kWalkPaths, 0, 2);
        return piece;
    }
    const cTraffic::PathNodeInfo& Node(int x, int z) const { return *mSimulator->GetPathNodeInfo(x, z); }
    // Affects the cells up to two away from (x, z) as well, not that cell alone.
    void Rebuild(int x, int z) { mSimulator->DoConnectionsChanged(x, z, x, z); }
    // Four bits for each entry edge: Bit(2, 0) is 1 << 8, and Bit(3, 3) is the top bit, 15.
    static uint16 Bit(int entry, int exit) { return uint16(1u << (4 * entry + exit)); }

    cGraphOccupants mPieces;
    cGraphLots mLots;
};
