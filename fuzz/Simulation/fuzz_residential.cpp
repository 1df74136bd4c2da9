// Arbitrary bytes as the residential simulator's record (with its two
// department records and its occupant lists) through the game save stream,
// saved and loaded again (see FuzzSavedRecord.h), after one whole monthly
// cycle over a 64 × 64 city; and as its tuning (capacity divisor arrays of
// any length and value, department curves of any points, funding arrays of
// any length) for one cycle over that city. Every cycle runs through and
// the strike chances stay within 0 and 1.
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQM000App/App/VQMClassTables.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/cVQMDemand.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/Budget/cVQMDepartmentBudget.h"
#include "VQMSim/Residents/cVQMResidentialSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/tests/Demand/NullVQMDemandSimulator.h"
#include "VQMSim/tests/Growth/NullVQMGrowthDeveloper.h"
#include "VQMSim/tests/Simulator/SavedTestGrid.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/cFuzzByteReader.h"

#include <cstdint>
#include <vector>

namespace fuzz_residential
{
namespace
{
using Sim = cVQMResidentialSimulator;
constexpr int32 kCityCells = 64;
constexpr uint32 kNoTimeLimit = 1000000;

// The registry makes the game's grids and departments, as a city's
// simulator asks it to.
void RegisterResidentialClasses()
{
    class cFuzzResidentialDirector : public cJXCOMDllDirector
    {
    public:
        cFuzzResidentialDirector()
        {
            for (const VQMClassTableEntry& entry : VQMMainClassTable())
                if ((entry.classID >= kVQMSimGridClassID<uint8> &&
                     entry.classID <= kVQMSimGridClassID<double>) ||
                    entry.classID == cVQMDepartmentBudget::kCLSID)
                    AddCls(entry.classID, entry.creator);
        }
        uint32 GetDirectorID() const override { return 0x7E5B0D73; }
    };
    // Kept for the process, as the registry keeps using it.
    static cFuzzResidentialDirector* sDirector = new cFuzzResidentialDirector();
    static const bool added = (JXGetCOMDllDirector()->AddDirector(sDirector), true);
    (void)added;
}

// The city's clock, which only counts the days.
class cFuzzClock : public cFakeSimulator
{
public:
    uint32 GetSimDateNumber() override { return 4000; }
};

class cFuzzCity : public cSizedCity
{
public:
    cFuzzCity() : cSizedCity(kCityCells, kCityCells) {}
    cIVQMSimulator* GetSimulator() const override { return &mClock; }
    mutable cFuzzClock mClock;
};

// A residential developer whose population map has tract size 4.
class cFuzzDeveloper : public cUncounted<cNullVQMGrowthDeveloper>
{
public:
    cFuzzDeveloper() { mpMap->SetTractSize(4); }
    cIVQMSimGrid<int16>* GetPopulationMap() override { return mpMap; }
    cJXAutoRefCount<cSavedTestGrid<int16>> mpMap{new cSavedTestGrid<int16>};
};

class cFuzzGrowth : public cUncounted<cNullVQMBuildingDevelopmentSimulator>
{
public:
    using cNullVQMBuildingDevelopmentSimulator::GetDeveloper;
    cIVQMGrowthDeveloper* GetDeveloper(DeveloperType type) override
    {
        for (size_t w = 0; w < 3; ++w)
            if (type == Sim::kResidentialDeveloperTypes[w])
                return &mDevelopers[w];
        return nullptr;
    }
    cFuzzDeveloper mDevelopers[3];
};

class cFuzzDemands : public cUncounted<cNullVQMDemandSimulator>
{
public:
    cIVQMDemand* GetDemand(uint32 id, uint32) override
    {
        return id == Sim::kResidentialDemandID ? mpDemand : nullptr;
    }
    cJXAutoRefCount<cIVQMDemand> mpDemand{new cVQMDemand};
};

// The city, the growth simulation and the treasury, while an input is
// handled.
struct tFuzzWorld
{
    tFuzzWorld()
    {
        resources.AddRef();
        resources.mObjects[{Sim::kTuningType, Sim::kTuningGroup, Sim::kTuningInstance}] = &tuning;
        WL::spRM = &resources;
        WL::spMS2 = &server;
        WL::spDemandSim = &demands;
        WL::spBuildingDevelopmentSim = &growth;
        budget = new cVQMBudgetSimulator();
        budget->AddRef();
        WL::spBudgetSim = budget;
    }
    ~tFuzzWorld()
    {
        WL::spBudgetSim = nullptr;
        static_cast<cIVQMBudgetSimulator*>(budget)->Release();
        server.mPosted.clear();
        server.mSent.clear();
        WL::spBuildingDevelopmentSim = nullptr;
        WL::spDemandSim = nullptr;
        WL::spMS2 = nullptr;
        WL::spRM = nullptr;
    }
    tFuzzWorld(const tFuzzWorld&) = delete;
    tFuzzWorld& operator=(const tFuzzWorld&) = delete;

    cFuzzCity city;
    cFakeMessageServer2 server;
    cFuzzDemands demands;
    cFuzzGrowth growth;
    cVQMBudgetSimulator* budget = nullptr;
    cRecordingResourceManager resources;
    cFakeExemplar tuning; // empty: the defaults
};

void SendResidential(Sim& simulator, uint32 type)
{
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(type);
    simulator.DoMessage(message);
}

// The month's message, then as many days as the longest way round the
// cycle takes; the strike chances stay fractions.
void RunCycle(Sim& simulator)
{
    SendResidential(simulator, cVQMSimulator::kMsgNewMonth);
    for (uint32 day = 0; day < Sim::kStateCount; ++day)
        FuzzRequire(simulator.DoDailySimulation(kNoTimeLimit));
    for (float chance : {simulator.ChanceOfSchoolStrike(), simulator.ChanceOfHealthStrike()})
        FuzzRequire(chance >= 0.0f && chance <= 1.0f);
    volatile uint32 counted = simulator.GetPopulation() + simulator.GetSchoolBuildingCount();
    (void)counted;
}

// A loaded simulator started over the city runs a cycle to its end; stopped,
// it saves what it loaded without its grids.
void RunLoaded(const Sim& loaded)
{
    auto& simulator = const_cast<Sim&>(loaded);
    FuzzRequire(simulator.Init());
    RunCycle(simulator);
    FuzzRequire(simulator.Shutdown());
}

const nFuzzSavedRecord::Loader kResidentialRecords[] = {
    {"residential simulator", &nFuzzSavedRecord::LoadSaveLoad<Sim, &RunLoaded>},
};

template <class T> std::vector<T> NextResidentialArray(cFuzzByteReader& bytes)
{
    std::vector<T> values(bytes.Next<uint8_t>() % 9);
    for (T& value : values)
        value = bytes.Next<T>();
    return values;
}

// Tuning from the bytes; a property whose first byte is odd is left out.
void TuneResidentsFromBytes(cIKZPropertyHolder* tuning, cFuzzByteReader& bytes)
{
    for (uint32 divisors : {0xEC43826Bu, 0xAC43826Du})
        if (bytes.Next<uint8_t>() % 2)
            cKZPropertyHelp::SetPropertyValue(tuning, divisors, NextResidentialArray<uint32>(bytes));
    // Funding, then the staff, strike chance and vehicle curves of each kind.
    for (uint32 property : {0x891894ADu, 0xA9189479u, 0x691894C6u, 0x2918949Eu, 0xC91894CBu, 0x691894A4u,
                            0xEA53B30Fu, 0x0A53B2F9u, 0xEA540621u})
        if (bytes.Next<uint8_t>() % 2)
            cKZPropertyHelp::SetPropertyValue(tuning, property, NextResidentialArray<float>(bytes));
    for (uint32 property : {0xE91894B3u, 0x691894C0u, 0x6A9F6EDDu, 0xC929C433u})
        if (bytes.Next<uint8_t>() % 2)
            cKZPropertyHelp::SetPropertyValue(tuning, property, bytes.Next<float>());
}

void CycleWithTuning(tFuzzWorld& world, const uint8_t* data, size_t size)
{
    cFuzzByteReader bytes(data, size);
    TuneResidentsFromBytes(world.tuning.AsIKZPropertyHolder(), bytes);
    cJXAutoRefCount<Sim> simulator(new Sim());
    FuzzRequire(simulator->Init());
    RunCycle(*simulator);
    FuzzRequire(simulator->Shutdown());
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    RegisterResidentialClasses();
    tFuzzWorld world;
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kResidentialRecords);
    CycleWithTuning(world, data, size);
    return 0;
}
} // namespace fuzz_residential

QM_FUZZ_ENTRY(residential)
