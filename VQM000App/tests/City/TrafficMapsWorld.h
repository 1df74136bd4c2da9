/*
 * Builds a small city around a traffic simulator so that tests can run its map states on known
 * data. The derived simulator exposes inherited state and fills its grid pointers by hand, and the
 * world installs the fake services, initialises the simulator and then attaches the grids. A
 * caller adds network records and grid values through the world, runs a scanning state to its end
 * and reads the grids back. The services sit in global WL pointers, so two worlds alive at the
 * same time would overwrite each other's.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/City/cVQMSimGrid.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/Utility/cVQMLimitTimer.h"
#include "VQMLib/Utility/cVQMSafeList.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"
#include "VQMSim/tests/Traffic/TrafficMapsLots.h"

#include <list>
#include <map>
#include <utility>

// The simulator's shared state, lifted for the tests and the bench.
class cTrafficMapsSimulator : public cVQMTrafficSimulator
{
public:
    using cVQMTrafficSimulator::AddNetworkInfo;
    using cVQMTrafficSimulator::sTimerHistoryCreateMaps;
    using cVQMTrafficSimulator::mbIntersectionUpdatePending;
    using cVQMTrafficSimulator::mCommuteCount;
    using cVQMTrafficSimulator::mCommuteLengthSum;
    using cVQMTrafficSimulator::mDestinationCounts;
    using cVQMTrafficSimulator::mDestinationFlags;
    using cVQMTrafficSimulator::mEdgeDensities;
    using cVQMTrafficSimulator::mFreightCount;
    using cVQMTrafficSimulator::mFreightLengthSum;
    using cVQMTrafficSimulator::mIntersectionUpdateRect;
    using cVQMTrafficSimulator::mMaxCapacityTotals;
    using cVQMTrafficSimulator::mNeighborConnections;
    using cVQMTrafficSimulator::mNeighborTripPools;
    using cVQMTrafficSimulator::mNetworkInfo;
    using cVQMTrafficSimulator::mpAirPollutingTrafficMap;
    using cVQMTrafficSimulator::mpCellIterator;
    using cVQMTrafficSimulator::mpCongestionMap;
    using cVQMTrafficSimulator::mpCongestionRatioMap;
    using cVQMTrafficSimulator::mPieceCounts;
    using cVQMTrafficSimulator::mpLotIterator;
    using cVQMTrafficSimulator::mPotentialAccidents;
    using cVQMTrafficSimulator::mpPathNodeInfo;
    using cVQMTrafficSimulator::mpRoadLoadMap;
    using cVQMTrafficSimulator::mpTrafficVolumeMap;
    using cVQMTrafficSimulator::mpTransitNetworkTrafficMaps;
    using cVQMTrafficSimulator::mpTransitSwitchMap;
    using cVQMTrafficSimulator::mTrafficStats;
    using cVQMTrafficSimulator::mTransitSwitches;
    using cVQMTrafficSimulator::mTripParams;
    using cVQMTrafficSimulator::mTuning;
    using cVQMTrafficSimulator::ResetWorkingStatistics;

    // The grids a city's class registry would make.
    void AttachGrids()
    {
        // The tract size is read from the simulator at this point, and the world calls Init before
        // this method.
        Attach(mpAirPollutingTrafficMap, kAirPollutingTrafficMapID, mTractSize);
        Attach(mpTrafficVolumeMap, kTrafficVolumeMapID, mTractSize);
        Attach(mpCommercialTrafficMap, kCommercialTrafficMapID, kCommercialTractSize);
        Attach(mpRoadLoadMap, kRoadLoadMapID, kCommercialTractSize);
        Attach(mpTripLengthMap, kTripLengthMapID, 1);
        // The network grids take consecutive instance IDs, so network 3 gets
        // kTransitNetworkTrafficMapID + 3.
        for (uint32 network = 0; network < kTransitNetworks; ++network)
            Attach(mpTransitNetworkTrafficMaps[network], kTransitNetworkTrafficMapID + network, 1);
        Attach(mpCongestionMap, kCongestionMapID, 1);
        Attach(mpCongestionRatioMap, kCongestionRatioMapID, 1);
        Attach(mpTransitSwitchMap, kTransitSwitchMapID, 1);
    }
    float& Traffic(uint32 network, int x, int z)
    {
        // Gives a live reference into the grid, with x as the first index and z as the second.
        // Neither index is checked, and the grid must already be attached.
        return mpTransitNetworkTrafficMaps[network]->GetGridData()[x][z];
    }
    uint8 TripLength(int x, int z) const { return mpTripLengthMap->GetTractValue(x, z); }
    void SetTripLength(int x, int z, uint8 value) { mpTripLengthMap->SetTractValue(x, z, value); }
    void SetSwitch(int x, int z, uint32 id) { mpTransitSwitchMap->SetTractValue(x, z, id); }
    // Runs a scanning state from its start to its end.
    template <class tState> void RunCellState(tState state)
    {
        // A state works from wherever the shared cell iterator stands, so it is rewound first. A
        // state returns true when it has finished. The limit is large enough that a small city
        // should need few rounds, but the loop also copes with a state that stops early.
        mpCellIterator->Reset();
        const cVQMLimitTimer unlimited(1.0e6f);
        while (!(this->*state)(unlimited))
        {
        }
    }

private:
    // The element type of the pointer passed in picks both the grid class and its class ID, so a
    // call needs no explicit template argument.
    template <class T> void Attach(cIVQMSimGrid<T>*& grid, uint32 instance, int tractSize)
    {
        auto* made = new cVQMSimGrid<T>(kVQMSimGridClassID<T>, 1);
        made->Init();
        made->SetTractSize(tractSize);
        made->SetInstanceID(instance);
        grid = made;
    }
};

// The traffic network is not needed by the map states.
class cTrafficMapsCity : public cSizedCity
{
public:
    using cSizedCity::cSizedCity;
    cIVQMTrafficNetworkMap* GetTrafficNetwork() const override { return nullptr; }
};

// A city of the given size with a message server, lots and an initialised
// simulator with its grids.
class cTrafficMapsWorld
{
public:
    // The city is built before the body runs. The message server and the lot manager are installed
    // before the simulator is constructed and initialised.
    cTrafficMapsWorld(int cellsX, int cellsZ) : mCity(cellsX, cellsZ)
    {
        WL::spMS2 = &mServer;
        WL::spLotManager = &mLots;
        mpSim = new cTrafficMapsSimulator();
        mpSim->Init();
        mpSim->AttachGrids();
    }
    // The simulator shuts down and loses its references while the services are still installed.
    // The statics outlive a single world, so they are reset at the end.
    ~cTrafficMapsWorld()
    {
        mpSim->Shutdown();
        // Posted messages hold the simulator.
        mServer.mPosted.clear();
        mpSim = nullptr;
        WL::spLotManager = nullptr;
        WL::spMS2 = nullptr;
        cVQMTrafficSimulator::ResetStatics();
    }
    cTrafficMapsWorld(const cTrafficMapsWorld&) = delete;
    cTrafficMapsWorld& operator=(const cTrafficMapsWorld&) = delete;

    // A record of the transit network at the cell.
    cVQMTrafficSimulator::NetworkInfo& Network(int network, int x, int z, uint8 networkType, float capacity,
                                               uint8 connections = 2)
    {
        // The capacity is stored as its inverse: 200 becomes 0.005. It must therefore not be zero.
        // The other fields of the record keep what AddNetworkInfo gave them.
        cVQMTrafficSimulator::NetworkInfo& info = *mpSim->AddNetworkInfo(network, x, z);
        info.mNetworkType = networkType;
        info.mInverseCapacity = 1.0f / capacity;
        info.mConnectionCount = connections;
        return info;
    }

    // Members are destroyed in reverse order, so the city goes last, after the lots and the
    // message server.
    cTrafficMapsCity mCity;
    cFakeMessageServer2 mServer;
    cTrafficMapsLots mLots;
    cJXAutoRefCount<cTrafficMapsSimulator> mpSim;
};
