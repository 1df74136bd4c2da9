/*
 * Measures two workloads of the demand simulator, each paired with a hand-written loop over the
 * same data so that the ratio shows the simulator's own overhead. A world object publishes its
 * fake services through the global WL pointers, and each benchmark builds its own. The order is
 * fixed: fill the world with lots or links, then call Simulator(), which creates and initialises
 * the simulator on first use, and only then send messages or run links. Messages collected by the
 * fake server are thrown away between iterations while the clock is stopped.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMLib/tests/Properties/ListedExemplar.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/tests/Demand/DemandClasses.h"
#include "VQMSim/tests/Demand/DemandWorld.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace bench_demand
{
// One whole census of a 256 x 256-cell city holding 20,000 lots, against a
// plain walk that reads the same lots, profiles and desirability maps; and
// the link propagation of 200 demands joined by 600 links until it settles,
// against one pass over the same links.
namespace
{
constexpr int kCitySide = 256;
constexpr int kLotCount = 20000;
constexpr uint32 kNoTimeLimit = 1000000;
constexpr int kDemandCount = 200;
constexpr int kLinksPerDemand = 3;
// Building types by purpose and wealth: homes of three wealths, shops,
// offices and two industries.
constexpr std::array<std::pair<int32, int32>, 7> kBuildings = {
    {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {3, 2}, {5, 0}, {7, 0}}};

// Demand exemplars, their simulator and the stand-ins it reads.
class cDemandBenchWorld
{
public:
    // Publishes the services but creates no simulator yet, so a benchmark can still list exemplars
    // and lots before Init runs. The reference taken on mResources is never given back here,
    // because the object is a member and not a heap object that a last Release could delete.
    cDemandBenchWorld()
    {
        mResources.AddRef();
        WL::spRM = &mResources;
        WL::spMS2 = &mServer;
        WL::spBuildingDevelopmentSim = &mGrowth;
        WL::spLotManager = &mLots;
        WL::spResidentialSim = &mResidents;
        mResidents.mWorkforce = 0.6f;
        mResidents.mEQ = 90.0f;
    }
    ~cDemandBenchWorld()
    {
        // The simulator is released first, while the services it worked with are still published.
        // The pointers are cleared afterwards because the members they name are destroyed as soon
        // as this body ends.
        if (mpSimulator)
            static_cast<cIVQMDemandSimulator*>(mpSimulator)->Release();
        WL::spResidentialSim = nullptr;
        WL::spLotManager = nullptr;
        WL::spBuildingDevelopmentSim = nullptr;
        WL::spMS2 = nullptr;
        WL::spRM = nullptr;
    }
    // A copy would release the same simulator twice, and its destructor would clear global
    // pointers still in use.
    cDemandBenchWorld(const cDemandBenchWorld&) = delete;
    cDemandBenchWorld& operator=(const cDemandBenchWorld&) = delete;

    cKZPropertyHolder& Demand(uint32 id)
    {
        return ListExemplar(mResources, mExemplars,
                            {cIKZResExemplar::kType, cVQMDemandSimulator::kDemandExemplarGroup, id},
                            cVQMDemandSimulator::kPropExemplarType, cVQMDemandSimulator::kDemandExemplarType);
    }
    // Lots spread over the city, each of one of the buildings, with
    // desirability maps that vary by cell.
    void BuildLots()
    {
        for (const auto& keys :
             {cVQMDemandSimulator::kWorkforceKeys, cVQMDemandSimulator::kDeveloperCensusKeys})
            for (const uint32 key : keys)
                cKZPropertyHelp::SetPropertyValue(&Demand(key), cVQMDemandSimulator::kPropRegionUse,
                                                  uint8(1));
        for (uint32 i = 0; i < kBuildings.size(); ++i)
        {
            const auto [purpose, wealth] = kBuildings[i];
            // Building types start at 1, so index 0 of kBuildings is type 1; the lots below add
            // the same 1.
            mGrowth.mProfiles[i + 1].mPurpose = purpose;
            cTestTractGrid<int16>& map =
                *mGrowth.Developer(mGrowth.GetDeveloperType(purpose, wealth), kCitySide, kCitySide)
                     .mpDesirability;
            // Values run from -30 to 129, so some cells fall below 0 and some above 100, and both
            // ends of the walk's clamp are exercised. For i = 2, x = 10, z = 5 the sum is 223,
            // which leaves 63 and gives 33.
            for (int x = 0; x < kCitySide; ++x)
                for (int z = 0; z < kCitySide; ++z)
                    map.SetTractValue(x, z, int16((x * 13 + z * 7 + int(i) * 29) % 160 - 30));
        }
        for (int i = 0; i < kLotCount; ++i)
        {
            // Every third cell or so, in a fixed scatter.
            const int cell = int((int64(i) * 3 + (i % 7)) % (kCitySide * kCitySide));
            // No two lots share a cell, so the map really ends up with 20,000 entries. Lot 100
            // gives 300 + 2 = 302, which is x 46, z 1; it takes building index 2, hence type 3 and
            // wealth 3, and a capacity of 20.
            cDemandLot& lot = mLots.mLots[{cell % kCitySide, cell / kCitySide}];
            const uint32 building = uint32(i) % kBuildings.size();
            lot.mBuildingType = building + 1;
            lot.mWealth = kBuildings[building].second;
            lot.mCapacity = uint16(10 + i % 90);
        }
    }
    // Each demand links to three others further on, with shares that fade.
    void BuildLinks()
    {
        // One property per link kind, indexed by k. It needs kLinksPerDemand entries, and since
        // the kinds differ, no link of a demand overwrites another.
        constexpr uint32 kinds[] = {cVQMDemandSimulator::kLinkSupplyToSupply,
                                    cVQMDemandSimulator::kLinkSupplyToDemand,
                                    cVQMDemandSimulator::kLinkDemandToDemand};
        for (uint32 i = 0; i < kDemandCount; ++i)
        {
            cKZPropertyHolder& demand = Demand(0x50000 + i);
            for (int k = 0; k < kLinksPerDemand; ++k)
            {
                // The offsets 1, 38 and 75 are never multiples of 200, so no demand links to
                // itself. The modulo wraps the end round to the start: demand 199 links to 0, 37
                // and 74, so the links form cycles and a change can come back to where it began.
                const uint32 source = 0x50000 + (i + 1 + uint32(k) * 37) % kDemandCount;
                cKZPropertyHelp::SetPropertyValue(&demand, kinds[k], std::vector<uint32>{source, 30});
            }
        }
    }
    // Creates the simulator on the first call and returns the same one afterwards. BuildLots or
    // BuildLinks must come before that call, as Init runs inside it.
    cVQMDemandSimulator& Simulator()
    {
        if (!mpSimulator)
        {
            mpSimulator = new cVQMDemandSimulator();
            static_cast<cIVQMDemandSimulator*>(mpSimulator)->AddRef();
            mpSimulator->Init();
        }
        return *mpSimulator;
    }
    // Needs an earlier call of Simulator(), since mpSimulator is used without a check.
    void Send(uint32 type)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(type);
        mpSimulator->DoMessage(message);
    }

    cSizedCity mCity{kCitySide, kCitySide};
    cScopedDemandClasses mClasses;
    cListingResourceManager mResources;
    // Each exemplar is a heap object of its own, so it stays in place when the vector grows.
    std::vector<std::unique_ptr<cFakeExemplar>> mExemplars;
    cFakeMessageServer2 mServer;
    cDemandGrowth mGrowth;
    cDemandLotManager mLots;
    cDemandResidents mResidents;
    cVQMDemandSimulator* mpSimulator = nullptr;
};

// The benchmark library divides a rate counter by the measured seconds; the division by 1000 turns
// that into milliseconds. An iteration of 2 ms gives 65.536 / 0.002 = 32,768 cells per ms.
void CountCells(benchmark::State& state)
{
    state.counters["cells_per_ms"] = benchmark::Counter(
        double(kCitySide) * kCitySide / 1000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Census(benchmark::State& state)
{
    cDemandBenchWorld world;
    world.BuildLots();
    cVQMDemandSimulator& simulator = world.Simulator();
    for (auto _ : state)
    {
        world.Send(cVQMSimulator::kMsgNewMonth);
        // The census is spread over idle calls, so one month message is not enough: the loop
        // drives it until the phase reports completion.
        while (simulator.GetCensusPhase() != cVQMDemandSimulator::kCensusDone)
            simulator.DoIdle(kNoTimeLimit);
        benchmark::DoNotOptimize(simulator.GetOldCensus().size());
        state.PauseTiming();
        // Without this the posted messages would pile up over the iterations; clearing them is
        // kept out of the measured time.
        world.mServer.mPosted.clear();
        state.ResumeTiming();
    }
    CountCells(state);
}

// The same lots, profiles, maps and residents read in one plain walk, the
// counts summed into a fixed table.
void BM_PlainCensusWalk(benchmark::State& state)
{
    cDemandBenchWorld world;
    world.BuildLots();
    cIVQMLotManager* lots = &world.mLots;
    cIVQMBuildingDevelopmentSimulator* growth = &world.mGrowth;
    cIVQMResidentialSimulator* residents = &world.mResidents;
    for (auto _ : state)
    {
        // Slots 0 to 0x3F count by developer type and 0x41 to 0x44 by level, so the two sums never
        // share a slot.
        std::array<float, 0x50> counts{};
        for (int z = 0; z < kCitySide; ++z)
            for (int x = 0; x < kCitySide; ++x)
            {
                cIVQMLot* lot = lots->GetLot(x, z, true);
                // Most cells hold no lot and leave here, before a profile or map is read.
                if (!lot || !lot->HasCapacity())
                    continue;
                const int32 purpose = growth->GetBuildingProfile(lot->GetBuildingType(true)).mPurpose;
                const uint32 type = growth->GetDeveloperType(purpose, lot->GetOccupantWealth());
                const int16 d = growth->GetDeveloper(type)->GetDesirabilityMap()->GetCellValue(x, z);
                // Desirability acts as a share from 0 to 1: a value of 33 with a capacity of 20
                // counts 6.6, and a negative value counts nothing.
                const float n =
                    std::clamp(float(d) / 100.0f, 0.0f, 1.0f) * float(lot->GetCapacity(type, false));
                const int32 eq = int32(residents->GetCellEQ(uint32(x), uint32(z))) & 0xFF;
                // An EQ of 90 gives 1 + 1 = level 2. The highest masked value, 255, would give 6
                // and is held at 4, which keeps the index inside the table.
                const int32 level = std::clamp(1 + int32(float(eq) / 50.1f), 1, 4);
                counts[(type >> 8) & 0x3F] += n;
                counts[0x40 + level] += n * residents->GetCellWorkforcePercent(uint32(x), uint32(z));
            }
        benchmark::DoNotOptimize(counts);
    }
    CountCells(state);
}

void BM_LinksUntilQuiet(benchmark::State& state)
{
    cDemandBenchWorld world;
    world.BuildLinks();
    cVQMDemandSimulator& simulator = world.Simulator();
    cIVQMDemand* first = simulator.GetDemand(0x50000, 0);
    for (auto _ : state)
    {
        // Each iteration needs a fresh disturbance, or the links would start out already settled
        // by the previous one.
        first->AddToSupplyValue(1000.0f);
        first->AddToDemandValue(1000.0f);
        benchmark::DoNotOptimize(simulator.DoDemandIndexLinks());
        state.PauseTiming();
        world.mServer.mPosted.clear();
        state.ResumeTiming();
    }
}

// Each of the 600 links read once: its source looked up, a share added.
void BM_OneLinkPass(benchmark::State& state)
{
    cDemandBenchWorld world;
    world.BuildLinks();
    cVQMDemandSimulator& simulator = world.Simulator();
    for (auto _ : state)
    {
        for (const auto& [target, link] : simulator.GetEconomyLinks())
        {
            cIVQMDemand* source = simulator.GetDemand(link.source, 0);
            cIVQMDemand* demand = simulator.GetDemand(target, 0);
            // The kind of link is ignored here; each costs two lookups, one read and one addition.
            source->AddToSupplyValue(link.factor * demand->QueryNewSupply());
        }
        // Closing the cycle is part of the timed work, so the baseline also pays for one call per
        // demand.
        for (const auto& [id, demand] : simulator.GetDemands())
            demand->EndOfCycle();
        state.PauseTiming();
        world.mServer.mPosted.clear();
        state.ResumeTiming();
    }
}
} // namespace

QM_BENCHMARK(BM_Census)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_PlainCensusWalk)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_LinksUntilQuiet)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_OneLinkPass)->Unit(benchmark::kMicrosecond);
// The names are plain strings and must be kept equal to the registered functions.
QM_BENCH_RATIO("BM_Census", "BM_PlainCensusWalk");
QM_BENCH_RATIO("BM_LinksUntilQuiet", "BM_OneLinkPass");
} // namespace bench_demand
