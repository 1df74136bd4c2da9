/*
 * Puts a demand simulator into a small test city whose surroundings are fakes reached through the
 * WL globals. SetUp points those globals at members of the fixture and makes a simulator without
 * initialising it. A test therefore lists its exemplars first and then calls Init, or GetDemand,
 * which initialises by itself. Save and Load pass the simulator's record through one package file
 * in a folder of the test's own.
 */
#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Properties/ListedExemplar.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/ListingResourceManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/tests/Demand/DemandClasses.h"
#include "VQMSim/tests/Demand/DemandWorld.h"
#include "VQMSim/tests/Simulator/RecordPackage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>
#include <vector>

using Sim = cVQMDemandSimulator;
inline constexpr uint32 kResidential = 0x21010;
inline constexpr uint32 kWorkers = 0x2010;
inline const cHBPersistResourceKey kSimulatorRecordKey{Sim::kCLSID, 0, 1};

// A city with demand exemplars in its resources, message server 2, the
// demand classes in the class registry, a clock, a history, and stand-ins for
// the simulators the demands read.
class DemandSimulatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mResources.AddRef();
        // The globals hold the addresses of fixture members, so TearDown has to clear them before
        // those members are destroyed.
        WL::spRM = &mResources;
        WL::spMS2 = &mServer;
        WL::OnCityCreate(&mCity);
        mCity.mpSimulator = &mClock;
        WL::spHistoryWarehouse = &mHistory;
        WL::spBuildingDevelopmentSim = &mGrowth;
        WL::spLotManager = &mLots;
        WL::spOrdinanceSim = &mOrdinances;
        mSimulator = New();
        // The process ID and the test's name keep this folder apart from those of tests running at
        // the same time.
        mFolder = std::filesystem::temp_directory_path() /
                  ("qm-demand-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(mFolder);
    }
    void TearDown() override
    {
        // The simulator goes first, while the city, the resources and the fakes it worked with are
        // still in place.
        Drop(mSimulator);
        Sim::StaticShutdown();
        mServer.mPosted.clear();
        mServer.mSent.clear();
        WL::spHistoryWarehouse = nullptr;
        WL::spBuildingDevelopmentSim = nullptr;
        WL::spLotManager = nullptr;
        WL::spOrdinanceSim = nullptr;
        // SetUp leaves this and the next global unset; a test that sets them needs no clean-up of
        // its own.
        WL::spResidentialSim = nullptr;
        WL::spNeighborsSim = nullptr;
        WL::OnCityDestroy(&mCity);
        WL::spMS2 = nullptr;
        WL::spRM = nullptr;
        std::filesystem::remove_all(mFolder);
    }
    static Sim* New()
    {
        // The caller owns the reference taken here and gives it back through Drop.
        auto* simulator = new Sim();
        simulator->AddRef();
        return simulator;
    }
    // Nulls the caller's pointer, so dropping it a second time does nothing; TearDown can run
    // after a test has dropped mSimulator itself.
    static void Drop(Sim*& simulator)
    {
        if (simulator)
            static_cast<cIVQMDemandSimulator*>(simulator)->Release();
        simulator = nullptr;
    }
    // An exemplar in the resources, of the exemplar type given.
    cKZPropertyHolder& Exemplar(uint32 group, uint32 instance, uint32 exemplarType = Sim::kDemandExemplarType)
    {
        return ListExemplar(mResources, mExemplars, {cIKZResExemplar::kType, group, instance},
                            Sim::kPropExemplarType, exemplarType);
    }
    cKZPropertyHolder& Demand(uint32 instance) { return Exemplar(Sim::kDemandExemplarGroup, instance); }
    cKZPropertyHolder& Tuning() { return Exemplar(Sim::kTuningGroup, Sim::kTuningInstance, 0); }
    std::vector<Sim::EconomyLink> LinksOf(uint32 target) const
    {
        // Copies the links in the order the simulator holds them. A test compares that order, so
        // nothing is sorted here; a target without links gives an empty vector.
        std::vector<Sim::EconomyLink> links;
        const auto [first, last] = mSimulator->GetEconomyLinks().equal_range(target);
        for (auto link = first; link != last; ++link)
            links.push_back(link->second);
        return links;
    }
    std::string Package() const { return (mFolder / "city.vqm").string(); }

    void Save(const Sim& simulator) { SaveRecordPackage(simulator, kSimulatorRecordKey, Package()); }
    bool Load(Sim& simulator) { return LoadRecordPackage(simulator, kSimulatorRecordKey, Package()); }

    // A message of the type with the data words and object given.
    void Send(uint32 type, std::initializer_list<uint64> data = {}, cIHBUnknown* object = nullptr)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(type);
        // Words the caller leaves out are sent as 0, so {5} gives 5, 0, 0, 0. Words after the
        // fourth are ignored.
        const auto word = [&data](size_t i) { return i < data.size() ? data.begin()[i] : 0; };
        message->SetData1(word(0));
        message->SetData2(word(1));
        message->SetData3(word(2));
        message->SetData4(word(3));
        if (object)
            message->SetIHBUnknown(object);
        mSimulator->DoMessage(message);
    }
    // A demand exemplar with the region use and initial supply given.
    cKZPropertyHolder& DemandOf(uint32 id, uint8 regionUse, int32 supply = 0)
    {
        // Call this before the simulator initialises, since the initial supply is read then. With
        // a region use of 1 the population summary counts the supply, with 2 the demand.
        cKZPropertyHolder& demand = Demand(id);
        cKZPropertyHelp::SetPropertyValue(&demand, Sim::kPropRegionUse, regionUse);
        cKZPropertyHelp::SetPropertyValue(&demand, Sim::kPropInitialSupply, supply);
        return demand;
    }
    // The ID must be one the simulator holds: GetDemand gives null for others, and the result is
    // dereferenced at once.
    cIVQMDemand& Of(uint32 id) { return *mSimulator->GetDemand(id, 0); }

    static constexpr int kCells = 8;
    cScopedDemandClasses mClasses;
    cFakeSimulator mClock;
    cDemandHistory mHistory;
    cDemandGrowth mGrowth;
    cDemandLotManager mLots;
    cDemandOrdinances mOrdinances;
    cListingResourceManager mResources;
    // Held by pointer, so the exemplars stay at their addresses as the vector grows.
    std::vector<std::unique_ptr<cFakeExemplar>> mExemplars;
    cFakeMessageServer2 mServer;
    cSizedCity mCity{kCells, kCells};
    Sim* mSimulator = nullptr;
    std::filesystem::path mFolder;
};
