/*
 * Builds the small world in which the dispatch tests run: it points the global services at fakes
 * and gives a fake owner a dispatch. A test gives the resident a home with LiveAt, lays down the
 * path finder's answer with Route, starts a trip and steps it with Tick, then finds the walker or
 * vehicle in use through Rider.
 */
#pragma once
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "VQMAdvisors/tests/Residents/DispatchFakes.h"

#include <gtest/gtest.h>

// A 64-cell city with a path finder, roads, automata managers and a
// resident whose dispatch is initialised.
class DispatchWorld : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mFramework->GetCOMObject()->RealInit();
        WL::spMS2 = &mServer;
        WL::spTrafficSim = &mTraffic;
        WL::spTrafficNetworkMap = &mRoads;
        WL::spLotManager = &mLots;
        WL::spOccupantManager = &mOccupants;
        WL::spVehicleManager = &mVehicles;
        WL::spPedestrianManager = &mPedestrians;
        mDispatch = new tDispatch(&mOwner);
        mDispatch->Init();
    }
    void TearDown() override
    {
        // The services are taken away after the dispatch has shut down, the reverse of SetUp, so
        // the dispatch has them for its whole life.
        mDispatch->Shutdown();
        mDispatch = nullptr;
        WL::spMS2 = nullptr;
        WL::spTrafficSim = nullptr;
        WL::spTrafficNetworkMap = nullptr;
        WL::spLotManager = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spVehicleManager = nullptr;
        WL::spPedestrianManager = nullptr;
    }

    static tLocation Cell(int32 x, int32 z)
    {
        tLocation location;
        location.SetCellPosition(x, z);
        return location;
    }
    // A home at the cell, the resident standing in it.
    void LiveAt(int32 x, int32 z)
    {
        // A failed ASSERT leaves this helper but not the calling test, which then goes on without
        // a home.
        ASSERT_TRUE(mDispatch->SetDefaultDestination(Cell(x, z)));
        mDispatch->updateState();
        mDispatch->updateState();
    }
    // The route the path finder finds next.
    void Route(std::vector<tNode> nodes)
    {
        mFinder.mResult = 1;
        mFinder.mNodes = std::move(nodes);
    }
    void Tick(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            mDispatch->updateState();
    }
    // The automaton the dispatch holds, as the manager made it.
    cRiderAutomaton* Rider() const
    {
        for (cRiderManager* manager : {&mVehicles, &mPedestrians})
            for (const auto& made : manager->mMade)
                if (made->AsOccupant() == mDispatch->GetAutomatonOccupant())
                    return made;
        // Also reached when the dispatch holds an automaton that neither manager made, such as a
        // bus a test built itself.
        return nullptr;
    }

    TestFramework mFramework;
    cResidentDispatchCity mCity;
    cFakeMessageServer2 mServer;
    cScriptedPathFinder mFinder;
    cScriptedTrafficSimulator mTraffic{mFinder};
    cRoadMap mRoads;
    cRectLotManager mLots;
    cStandingOccupants mOccupants;
    // Mutable because Rider is const yet takes non-const pointers to both managers.
    mutable cRiderManager mVehicles;
    mutable cRiderManager mPedestrians;
    cFakeMyZellOwner mOwner;
    cJXAutoRefCount<tDispatch> mDispatch;
};
