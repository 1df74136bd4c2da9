// The clock sends an interval's message only to the agents of that interval:
// a simulator that handles the message must join the interval, or the
// message never reaches it.
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Utility/cVQMDemand.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQMApp.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"
#include "VQMLib/tests/Utility/NullVQMLotConfigurationManager.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMPropManager.h"
#include "VQMLib/tests/Utility/NullVQMTrafficSimulator.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Aura/cVQMAuraSimulator.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/Business/cVQMCommercialSimulator.h"
#include "VQMSim/Civic/cVQMCivicBuildingSimulator.h"
#include "VQMSim/Crime/cVQMCrimeSimulator.h"
#include "VQMSim/Demand/cVQMDemandSimulator.h"
#include "VQMSim/Flammability/cVQMFlammabilitySimulator.h"
#include "VQMSim/Flora/cVQMFloraSimulator.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cVQMTractDeveloper.h"
#include "VQMSim/LandValue/cVQMLandValueSimulator.h"
#include "VQMSim/Landfill/cVQMLandfillDeveloper.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"
#include "VQMSim/Neighbors/cVQMNeighborsSimulator.h"
#include "VQMSim/Ordinances/cVQMOrdinanceSimulator.h"
#include "VQMSim/Parks/cVQMParkManager.h"
#include "VQMSim/Pollution/cVQMPollutionSimulator.h"
#include "VQMSim/Ports/cVQMSeaportDeveloper.h"
#include "VQMSim/Power/cVQMPowerSimulator.h"
#include "VQMSim/Protection/cVQMFireProtectionSimulator.h"
#include "VQMSim/Protection/cVQMPoliceSimulator.h"
#include "VQMSim/Residents/cVQMResidentialSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"
#include "VQMSim/Water/cVQMPlumbingSimulator.h"
#include "VQMSim/Weather/cVQMWeatherSimulator.h"
#include "VQMSim/tests/Demand/NullVQMDemandSimulator.h"
#include "VQMSim/tests/Lots/NullVQMLotDeveloper.h"
#include "VQMSim/tests/Simulator/NullVQMFloraSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMLandValueSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMPlumbingSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMPowerSimulator.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace
{
using Clock = cVQMSimulator;

// The intervals each agent joined.
class cIntervalClock : public cFakeSimulator
{
public:
    // Only the interval is kept; the agent, its name and the last argument are dropped. The set
    // therefore describes a single simulator only while the clock serves no other, and joining the
    // same interval twice still counts once.
    bool AddAgent(cIHBMessageTarget2*, int interval, const cIHBString&, uint32) override
    {
        mIntervals.insert(interval);
        return true;
    }
    // Leaves mIntervals as it is, so the set tells what was ever joined, not what is joined now.
    bool RemoveAgent(cIHBMessageTarget2*) override { return true; }
    std::set<int> mIntervals;
};

// Offers one clock by two routes, the city's own pointer and the global accessor, so a simulator's
// join is recorded whichever route it takes.
class cIntervalCity : public cSizedCity
{
public:
    cIntervalCity() : cSizedCity(64, 64)
    {
        // Set in the body because the base class is constructed before mClock exists.
        mpSimulator = &mClock;
        WL::spSimulator = &mClock;
    }
    // The city is a local of each check, so the accessor must be cleared before the clock goes, or
    // it would dangle into the next one.
    ~cIntervalCity() { WL::spSimulator = nullptr; }
    // The stand-in would be called.
    cIVQMTrafficNetworkMap* GetTrafficNetwork() const override { return nullptr; }
    cIntervalClock mClock;
};

// Every demand the simulators ask for is one demand.
class cOneDemand : public cUncounted<cNullVQMDemandSimulator>
{
public:
    // Both the id and the offset are ignored, so a simulator that looks up several demands gets
    // the same object each time. The pointer stays owned by mpDemand.
    cIVQMDemand* GetDemand(uint32, uint32) override { return mpDemand; }
    cJXAutoRefCount<cIVQMDemand> mpDemand{new cVQMDemand};
};

// A component that starts and stops without doing anything.
template <class tNull> class cIdle : public cUncounted<tNull>
{
public:
    // Reports success, so a simulator that starts this component as part of its own start does not
    // fail because of it.
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
};

class cIdleOccupants : public cIdle<cNullVQMOccupantManager>
{
public:
    bool SetCitySize(float, float) override { return true; }
};

// The components the developers and the demand-driven simulators take at
// their start, each doing nothing.
struct tNullComponents
{
    // The members are already constructed when this body runs, so each accessor receives the
    // address of a live object. An accessor added here needs its matching reset in the destructor.
    tNullComponents()
    {
        WL::spDemandSim = &demands;
        WL::spLotManager = &lots;
        WL::spOccupantManager = &occupants;
        WL::spPropManager = &props;
        WL::spBuildingDevelopmentSim = &buildings;
        WL::spPowerSim = &power;
        WL::spPlumbingSim = &plumbing;
        WL::spFloraSim = &flora;
        WL::spTerrain = &terrain;
        WL::spTrafficSim = &traffic;
        WL::spLandValueSim = &landValue;
        WL::spLotConfigurationManager = &configurations;
        WL::spLotDeveloper = &lotDeveloper;
        WL::spZoneManager = &zones;
    }
    // The body runs before the members are destroyed, so no accessor points at a dead component,
    // and a following row that asks for no components finds these accessors null.
    ~tNullComponents()
    {
        WL::spDemandSim = nullptr;
        WL::spLotManager = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spPropManager = nullptr;
        WL::spBuildingDevelopmentSim = nullptr;
        WL::spPowerSim = nullptr;
        WL::spPlumbingSim = nullptr;
        WL::spFloraSim = nullptr;
        WL::spTerrain = nullptr;
        WL::spTrafficSim = nullptr;
        WL::spLandValueSim = nullptr;
        WL::spLotConfigurationManager = nullptr;
        WL::spLotDeveloper = nullptr;
        WL::spZoneManager = nullptr;
    }
    cOneDemand demands;
    cUncounted<cNullVQMLotManager> lots;
    cIdleOccupants occupants;
    cIdle<cNullVQMPropManager> props;
    cUncounted<cNullVQMBuildingDevelopmentSimulator> buildings;
    cUncounted<cNullVQMPowerSimulator> power;
    cIdle<cNullVQMPlumbingSimulator> plumbing;
    cIdle<cNullVQMFloraSimulator> flora;
    cUncounted<cNullTRNTerrain> terrain;
    cUncounted<cNullVQMTrafficSimulator> traffic;
    cUncounted<cNullVQMLandValueSimulator> landValue;
    cIdle<cNullVQMLotConfigurationManager> configurations;
    cUncounted<cNullVQMLotDeveloper> lotDeveloper;
    cUncounted<cNullVQMZoneManager> zones;
};

// An application that runs the static shutdowns it was given when it quits.
class cQuittingApp : public cNullVQMApp
{
public:
    // Only stores the pair. Nothing is called until Quit, and a function registered twice is
    // stored twice, which lets a test count registrations.
    bool RegisterShutdownCallbackFunction(bool (*function)(void*), void* data) override
    {
        mShutdowns.emplace_back(function, data);
        return true;
    }
    // Calls the functions in the order they were registered, then empties the list so that a
    // second call runs none of them. A callback must not register another one meanwhile, since
    // growing the vector would invalidate the loop.
    void Quit()
    {
        for (const auto& [function, data] : mShutdowns)
            function(data);
        mShutdowns.clear();
    }
    std::vector<std::pair<bool (*)(void*), void*>> mShutdowns;
};

// One line of the table: how to start a simulator and which intervals it must have joined once
// started. A row that leaves out the last field gets false for it.
struct tSimulatorRow
{
    const char* name;
    // Starts the simulator; null when it could not start.
    std::function<cIHBUnknown*()> start;
    // The intervals whose messages its DoMessage acts on.
    std::vector<int> handled;
    // Its start needs the city's other components.
    bool needsComponents = false;
};

// Returns a function rather than a simulator, so that construction and Init wait until the row's
// city and components have been published. The caller receives one reference and must release it.
template <class T> std::function<cIHBUnknown*()> Starter()
{
    return []() -> cIHBUnknown*
    {
        auto* simulator = new T();
        // Taken before Init, so that a reference taken and dropped during Init cannot bring the
        // count down to zero and destroy the object midway.
        simulator->AddRef();
        if (!simulator->Init())
        {
            simulator->Release();
            return nullptr;
        }
        // Naming one base settles the conversion to cIHBUnknown, which would be ambiguous for a
        // class that inherits it by several paths.
        return static_cast<cIHBMessageTarget2*>(simulator);
    };
}

class AgentIntervals : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mFramework->GetCOMObject()->RealInit();
        WL::spMS2 = &mServer;
        WL::spVQM = &mApp;
    }
    // The callbacks run first, while the server, the application and the framework can still be
    // reached; the framework is shut down last.
    void TearDown() override
    {
        mApp.Quit();
        WL::spVQM = nullptr;
        WL::spMS2 = nullptr;
        mFramework->GetCOMObject()->RealShutdown();
    }

    // The rule: every interval whose message the simulator handles is one
    // it joined.
    void ExpectJoinsEveryIntervalItHandles(const tSimulatorRow& row)
    {
        SCOPED_TRACE(row.name);
        // A new city for each row brings an empty interval set, so a join made by an earlier
        // simulator cannot satisfy this one.
        cIntervalCity city;
        // Declared after the city and so destroyed before it. It stays empty, with no component
        // published, unless the row asks for them.
        std::optional<tNullComponents> components;
        if (row.needsComponents)
            components.emplace();
        cIHBUnknown* simulator = row.start();
        // A failure leaves this helper only, so the remaining rows of the table are still checked.
        ASSERT_NE(simulator, nullptr);
        // The check goes one way: joining an interval that the row does not list passes. For the
        // weather row it looks for the day, week and month intervals, one expectation each.
        for (int interval : row.handled)
            EXPECT_EQ(city.mClock.mIntervals.count(interval), 1u)
                << "handles message 0x" << std::hex << Clock::kIntervalMessage + uint32(interval)
                << " without joining interval " << std::dec << interval;
        // Gives back the starter's reference while the city and the components are still in scope.
        simulator->Release();
        // Messages it posted hold it until they go.
        mServer.mPosted.clear();
        // Whichever of these lists holds the last reference, the simulator is then destroyed
        // before the locals it may still reach.
        mServer.mSent.clear();
        mServer.mPostedToTargets.clear();
    }

    // Declared first, so it is destroyed after the server and the application.
    TestFramework mFramework;
    cFakeMessageServer2 mServer;
    cQuittingApp mApp;
};
} // namespace

TEST_F(AgentIntervals, EverySimulatorJoinsTheIntervalsWhoseMessagesItHandles)
{
    constexpr int kBegin = Clock::kIntervalSimulationBegin, kDay = Clock::kIntervalDay,
                  kWeek = Clock::kIntervalWeek, kMonth = Clock::kIntervalMonth, kYear = Clock::kIntervalYear,
                  kIdle = Clock::kIntervalIdle;
    // The interval lists are kept by hand: when a simulator's DoMessage begins to act on another
    // interval, its row must gain that interval, or the test will not notice a missing join.
    // Building the table starts no simulator.
    const tSimulatorRow rows[] = {
        {"aura", Starter<cVQMAuraSimulator>(), {kIdle, kDay, kMonth}},
        {"budget", Starter<cVQMBudgetSimulator>(), {kBegin, kDay, kMonth}},
        {"building development", Starter<cVQMBuildingDevelopmentSimulator>(), {kBegin, kIdle, kDay, kMonth}},
        {"civic buildings", Starter<cVQMCivicBuildingSimulator>(), {kMonth}},
        {"commercial", Starter<cVQMCommercialSimulator>(), {kIdle, kDay}, true},
        {"crime", Starter<cVQMCrimeSimulator>(), {kIdle, kDay, kMonth}},
        {"demand", Starter<cVQMDemandSimulator>(), {kBegin, kIdle, kDay, kMonth}},
        {"flammability", Starter<cVQMFlammabilitySimulator>(), {kDay}},
        {"flora", Starter<cVQMFloraSimulator>(), {kDay, kMonth}},
        {"landfills", Starter<cVQMLandfillDeveloper>(), {kMonth}},
        {"land value", Starter<cVQMLandValueSimulator>(), {kIdle, kDay, kMonth}},
        {"lot developer", Starter<cVQMLotDeveloper>(), {kDay}, true},
        {"neighbours", Starter<cVQMNeighborsSimulator>(), {kIdle, kDay, kMonth}},
        {"ordinances", Starter<cVQMOrdinanceSimulator>(), {kBegin, kMonth}},
        {"parks", Starter<cVQMParkManager>(), {kMonth}},
        {"plumbing", Starter<cVQMPlumbingSimulator>(), {kIdle, kDay, kMonth}},
        {"pollution", Starter<cVQMPollutionSimulator>(), {kBegin, kDay, kMonth}},
        {"seaports", Starter<cVQMSeaportDeveloper>(), {kMonth}},
        {"power", Starter<cVQMPowerSimulator>(), {kIdle, kDay, kMonth}},
        {"fire protection", Starter<cVQMFireProtectionSimulator>(), {kDay, kMonth}},
        {"police", Starter<cVQMPoliceSimulator>(), {kDay, kMonth}},
        {"residential", Starter<cVQMResidentialSimulator>(), {kDay, kMonth}, true},
        {"tracts", Starter<cVQMTractDeveloper>(), {kYear}, true},
        {"traffic", Starter<cVQMTrafficSimulator>(), {kBegin, kDay, kMonth}},
        {"weather", Starter<cVQMWeatherSimulator>(), {kDay, kWeek, kMonth}},
    };
    for (const tSimulatorRow& row : rows)
        ExpectJoinsEveryIntervalItHandles(row);
}

TEST_F(AgentIntervals, TheOrdinanceSimulatorRegistersItsStaticShutdownOnceAProgram)
{
    // Run before the first start, because another test in the same program may already have
    // started this simulator.
    cVQMOrdinanceSimulator::StaticShutdown(nullptr);
    cIntervalCity city;
    const auto start = Starter<cVQMOrdinanceSimulator>();
    // The second start is the one that matters: a registration made on every start would leave two
    // entries.
    for (int run = 0; run < 2; ++run)
    {
        cIHBUnknown* simulator = start();
        ASSERT_NE(simulator, nullptr);
        simulator->Release();
    }
    // Must stop the test on failure, since front() on an empty list is undefined.
    ASSERT_EQ(mApp.mShutdowns.size(), 1u);
    EXPECT_EQ(mApp.mShutdowns.front().first, &cVQMOrdinanceSimulator::StaticShutdown);
}
