/*
 * Checks how the traffic simulator deals with neighbouring cities: how regional demand becomes
 * trip capacity in the neighbour pools, and how a connection's arrivals roll over into a new
 * period. The fixture points the global simulator accessors at fakes, fills these with cities,
 * demands and connections, and calls the simulator's steps directly. A pool and a city belong
 * together when their region coordinates are equal.
 */
#include "VQM000App/tests/City/TrafficMapsWorld.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/cVQMDemand.h"
#include "VQMLib/Utility/cVQMLimitTimer.h"
#include "VQMLib/tests/Utility/TestRegionalCity.h"
#include "VQMSim/tests/Demand/NullVQMDemandSimulator.h"
#include "VQMLib/tests/Utility/FakeNeighborsSimulator.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
using Sim = cTrafficMapsSimulator;

using cTrafficMapsConnection = cFakeNeighborConnection;
using cTrafficMapsNeighbors = cFakeNeighborsSimulator;

class cTrafficMapsDemands : public cUncounted<cNullVQMDemandSimulator>
{
public:
    // Demands are looked up by the sum of ID and offset, so any split with the same sum finds the
    // same one; a sum that was not added gives null.
    cIVQMDemand* GetDemand(uint32 id, uint32 offset) override
    {
        const auto found = mDemands.find(id + offset);
        return found == mDemands.end() ? nullptr : static_cast<cIVQMDemand*>(found->second);
    }
    void Add(uint32 id, float value)
    {
        cJXAutoRefCount<cVQMDemand>& demand = mDemands[id];
        demand = new cVQMDemand();
        demand->SetDemandValue(value);
    }

    std::map<uint32, cJXAutoRefCount<cVQMDemand>> mDemands;
};

class TrafficMapsNeighbors : public ::testing::Test
{
protected:
    TrafficMapsNeighbors() : mWorld(16, 16), mSim(*mWorld.mpSim)
    {
        WL::spNeighborsSim = &mNeighbors;
        WL::spDemandSim = &mDemands;
    }
    // This body runs before the members are destroyed, so the globals are cleared while the fakes
    // still exist.
    ~TrafficMapsNeighbors() override
    {
        WL::spNeighborsSim = nullptr;
        WL::spDemandSim = nullptr;
    }
    cTestRegionalCity& AddCity(int x, int z, int32 wealth1, int32 wealth2, int32 wealth3)
    {
        auto* city = new cTestRegionalCity();
        city->mX = x;
        city->mZ = z;
        // The population IDs are those of the demands less 0x10000, such as 0x2010 for demand
        // 0x12010.
        city->mPopulations = {{0x2010, wealth1}, {0x2020, wealth2}, {0x2030, wealth3}};
        mNeighbors.mCities.emplace_back(city);
        return *city;
    }
    // Adding a key again replaces its holder, so a returned reference is good only until then.
    cKZPropertyHolder& AddPool(uint16 key, int32 x, int32 z)
    {
        cJXAutoRefCount<cKZPropertyHolder>& pool = mSim.mNeighborTripPools[key];
        pool = new cKZPropertyHolder();
        cKZPropertyHelp::SetPropertyValue(pool, cVQMTrafficSimulator::kPropPoolRegionX, x);
        cKZPropertyHelp::SetPropertyValue(pool, cVQMTrafficSimulator::kPropPoolRegionZ, z);
        return *pool;
    }
    static std::vector<uint32> Capacities(cIKZPropertyHolder* holder)
    {
        std::vector<uint32> slots;
        for (uint32 slot = 0; slot < 8; ++slot)
            slots.push_back(Sim::GetTripCapacity(holder, slot));
        return slots;
    }

    // The order matters: the fakes come before the world and so outlive it, and mSim refers into
    // mWorld, which has to be built first.
    cTrafficMapsNeighbors mNeighbors;
    cTrafficMapsDemands mDemands;
    cTrafficMapsWorld mWorld;
    Sim& mSim;
};

TEST_F(TrafficMapsNeighbors, RegionalWorkforceDemandIsSharedByPopulation)
{
    mDemands.Add(0x12010, 800.0f);
    mDemands.Add(0x12020, 50.0f);
    // A falling demand gives no capacity rather than a wrapped one.
    mDemands.Add(0x12030, -500.0f);
    AddCity(1, 0, 300, 0, 10);
    AddCity(0, 1, 100, 0, 30);
    AddCity(5, 5, 600, 0, 0); // no pool of its own: counts in the totals only
    cKZPropertyHolder& east = AddPool(1, 1, 0);
    cKZPropertyHolder& south = AddPool(2, 0, 1);
    Sim::SetTripCapacity(&east, 5, 9);
    Sim::SetTripCapacity(&east, 7, 9);
    Sim::SetTripCapacity(mSim.GetDefaultTripPool(), 7, 4);

    mSim.RecalculateNeighborConnectionCapacities();
    // The demand of 800 is split by population. The three cities have 300 + 100 + 600 = 1000, so
    // the east gets 800 * 300 / 1000 = 240 and the south 800 * 100 / 1000 = 80. The second group
    // has no people anywhere, so its demand of 50 gives 0. Slots 5 and 7, set to 9 before, are
    // back at 0.
    EXPECT_EQ(Capacities(&east), (std::vector<uint32>{240, 0, 0, 0xFFFFFFFF, 0, 0, 0, 0}));
    EXPECT_EQ(Capacities(&south), (std::vector<uint32>{80, 0, 0, 0xFFFFFFFF, 0, 0, 0, 0}));
    EXPECT_EQ(Sim::GetTripCapacity(mSim.GetDefaultTripPool(), 7), 0u);
    EXPECT_EQ(Sim::GetTripCapacity(mSim.GetDefaultTripPool(), 3), 0xFFFFFFFF);
}

TEST_F(TrafficMapsNeighbors, ConnectionsStartANewPeriodOfArrivals)
{
    cTrafficMapsConnection& connection = mNeighbors.mConnections.emplace_back();
    cIKZPropertyHolder* holder = connection.AsIKZPropertyHolder();
    const std::vector<uint32> arrived{1, 2, 3, 4, 5, 6, 7, 8, 9};
    cKZPropertyHelp::SetPropertyValue(holder, 0xAA9EA81A, arrived);
    Sim::SetTripCapacity(holder, 0, 50);
    Sim::SetTripCapacity(holder, 5, 12);

    mSim.WorkOnUpdateNeighborConnections(cVQMLimitTimer(1.0e6f));
    std::vector<uint32> values;
    ASSERT_TRUE(cKZPropertyHelp::GetPropertyValue(holder, 0xAA9EA81A + 3, values));
    EXPECT_EQ(values, arrived);
    ASSERT_TRUE(cKZPropertyHelp::GetPropertyValue(holder, 0xAA9EA81A, values));
    EXPECT_EQ(values, std::vector<uint32>(9, 0));
    ASSERT_TRUE(cKZPropertyHelp::GetPropertyValue(holder, 0xAA9EA81A + 1, values));
    EXPECT_EQ(values, std::vector<uint32>(9, 0));
    // The property one ID up did not exist before the call, so nothing was moved from it to here,
    // although it now holds nine zeros itself.
    EXPECT_FALSE(cKZPropertyHelp::GetPropertyValue(holder, 0xAA9EA81A + 4, values));
    EXPECT_EQ(Sim::GetTripCapacity(holder, 0), 50u);
    EXPECT_EQ(Sim::GetTripCapacity(holder, 5), 0u);
    // Slot 5 moved up by four places to slot 9, while slot 0 is outside the moved range and keeps
    // its 50.
    EXPECT_EQ(Sim::GetTripCapacity(holder, 9), 12u);
}
} // namespace
