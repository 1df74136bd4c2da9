// The building development simulator's daily growth pass with twelve
// developers ranking every tract of a 256 by 256 city, timed against its
// 3 ms slice; and lot changes marking the building map, against a plain
// loop writing the same cells.
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/tests/Growth/GrowthClasses.h"
#include "VQMSim/tests/Simulator/NullVQMTractDeveloper.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <memory>
#include <vector>

namespace bench_growth
{
namespace
{
using Development = cVQMBuildingDevelopmentSimulator;

constexpr int kBenchCells = 256;
// Gives 256 / 8 = 32 tracts a side, so each developer lists 1,024 tracts and the twelve together
// 12,288.
constexpr int kBenchTractSize = 8;
constexpr int kLotChanges = 4096;
constexpr uint32 kBenchTypes[] = {0x1010, 0x1020, 0x1030, 0x3110, 0x3120, 0x3130,
                                  0x3320, 0x3330, 0x4100, 0x4200, 0x4300, 0x4400};

class cBenchDayClock : public cFakeSimulator
{
public:
    uint32 GetSimDateNumber() override { return mDay; }
    uint32 mDay = 1000;
};

// Tries every tract and builds nothing, as when growth is refused.
class cRefusingTractDeveloper : public cUncounted<cNullVQMTractDeveloper>
{
public:
    // Leaves the outcome list and the flag untouched and only counts the call, so the time
    // measured is that of ranking and trying, not of building.
    int32 Grow(const GrowthProfile&, std::list<Outcome>&, bool&) override
    {
        ++mGrowCalls;
        return 0;
    }
    uint64 mGrowCalls = 0;
};

// The city, its services and a simulator whose developers rank every tract.
struct GrowthBenchCity
{
    // The clock and the tract developer are published before the simulator is created and
    // initialised. Developers are added last because the simulator itself creates them.
    GrowthBenchCity()
    {
        WL::spSimulator = &mClock;
        WL::spTractDeveloper = &mTracts;
        mpSimulator = new Development();
        mpSimulator->AddRef();
        mpSimulator->Init();
        // The profile map belongs to the class and not to this instance, so what is written here
        // is not tied to the simulator's lifetime.
        cIVQMBuildingOccupant::BuildingProfile& house =
            Development::mBuildingProfileMap[cStandingBuilding::kBuildingType];
        house.mPurpose = 1;
        house.mWealth = 2;
        for (const uint32 type : kBenchTypes)
            AddDeveloper(type);
    }
    ~GrowthBenchCity()
    {
        // The instance goes before the static state it uses, and the service pointers are cleared
        // last. Each benchmark builds its own city, so nothing may be left over for the next one.
        static_cast<cIVQMBuildingDevelopmentSimulator*>(mpSimulator)->Release();
        Development::StaticShutdown();
        WL::spSimulator = nullptr;
        WL::spTractDeveloper = nullptr;
    }
    GrowthBenchCity(const GrowthBenchCity&) = delete;
    GrowthBenchCity& operator=(const GrowthBenchCity&) = delete;

    // A developer made by the registry, its list every tract of the city.
    void AddDeveloper(uint32 type)
    {
        cKZPropertyHolder exemplar;
        // The holder lives on the stack; this reference keeps balanced AddRef and Release calls
        // from taking its count to zero.
        exemplar.AddRef();
        cKZPropertyHelp::SetPropertyValue(&exemplar, Development::kPropDeveloperType, type);
        mpSimulator->CreateDeveloper(&exemplar);
        // The unchecked cast relies on the registered growth classes producing the fake developer
        // for each type in kBenchTypes.
        auto* developer = static_cast<cFakeGrowthDeveloper*>(mpSimulator->GetDeveloper(type));
        developer->SetDemand(100.0f);
        for (int x = 0; x < kBenchCells / kBenchTractSize; ++x)
            for (int z = 0; z < kBenchCells / kBenchTractSize; ++z)
                developer->mGrowthList.push_back({x, z, 5});
    }
    void NewDay()
    {
        // The date moves on before the message is sent, so the simulator handles the new day with
        // a date it has not seen; the first is 1001.
        ++mClock.mDay;
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(cVQMSimulator::kMsgNewDay);
        static_cast<cIHBMessageTarget2*>(mpSimulator)->DoMessage(message);
    }

    // Declared first, so the classes are registered before the other members exist and stay so
    // until those are gone.
    cScopedClassDirector<cGrowthClassesDirector> mClasses;
    cSizedCity mCity{kBenchCells, kBenchCells};
    cBenchDayClock mClock;
    cRefusingTractDeveloper mTracts;
    Development* mpSimulator = nullptr;
};

void BM_GrowthDayOfTwelveDevelopers(benchmark::State& state)
{
    GrowthBenchCity city;
    for (auto _ : state)
        city.NewDay();
    // If no tract was ever tried, the timing would describe an empty pass, so the run is reported
    // as an error instead.
    if (city.mTracts.mGrowCalls == 0)
        state.SkipWithError("nothing was grown");
    // A constant shown beside the result for comparison, not a measurement; the time itself is
    // printed in microseconds, so the slice is 3,000 there.
    state.counters["slice_ms"] = 3.0;
}
QM_BENCHMARK(BM_GrowthDayOfTwelveDevelopers)->Unit(benchmark::kMicrosecond);

// Lots of 2 by 2 to 4 by 4 cells spread over the city, each a message that
// its building went up or came down.
std::vector<std::unique_ptr<cGrowthLot>> BenchLots()
{
    std::vector<std::unique_ptr<cGrowthLot>> lots;
    for (int i = 0; i < kLotChanges; ++i)
    {
        auto& lot = lots.emplace_back(std::make_unique<cGrowthLot>());
        const int size = 2 + i % 3;
        // Subtracting the size keeps the lot inside the city. Lot 5 has size 4 and starts at x
        // 185, z 505 % 252 = 1, so its inclusive rectangle is 185, 1 to 188, 4. Rectangles can
        // repeat: lots 0 and 762 cover the same cells.
        const int x = (i * 37) % (kBenchCells - size);
        const int z = (i * 101) % (kBenchCells - size);
        lot->mRect = {x, z, x + size - 1, z + size - 1};
    }
    return lots;
}

// Even lots go from empty to occupied and odd ones from occupied to created. The messages refer to
// lots owned by the caller's vector, so that vector must outlive them; the benchmark declares it
// first for this reason.
std::vector<cJXAutoRefCount<cJXMessage2Standard>>
LotMessages(const std::vector<std::unique_ptr<cGrowthLot>>& lots)
{
    std::vector<cJXAutoRefCount<cJXMessage2Standard>> messages;
    for (size_t i = 0; i < lots.size(); ++i)
    {
        const bool built = i % 2 == 0;
        auto& message = messages.emplace_back(new cJXMessage2Standard());
        message->SetType(Development::kMsgLotStateChanged);
        message->SetIHBUnknown(static_cast<cIVQMLot*>(lots[i].get()));
        message->SetData1(built ? cIVQMLot::kEmpty : cIVQMLot::kOccupied);
        message->SetData2(built ? cIVQMLot::kOccupied : cIVQMLot::kCreated);
        message->SetData4(2);
    }
    return messages;
}

void BM_LotChangesMarkingTheBuildingMap(benchmark::State& state)
{
    GrowthBenchCity city;
    const auto lots = BenchLots();
    const auto messages = LotMessages(lots);
    // The messages are made once and replayed, so after the first round the same marks are written
    // again and creating messages is not timed.
    for (auto _ : state)
        for (const auto& message : messages)
            static_cast<cIHBMessageTarget2*>(city.mpSimulator)->DoMessage(message);
    benchmark::DoNotOptimize(city.mpSimulator->GetBuildingMap()->GetTractValue(10, 10));
}
QM_BENCHMARK(BM_LotChangesMarkingTheBuildingMap)->Unit(benchmark::kMicrosecond);

void BM_PlainLoopMarkingTheSameCells(benchmark::State& state)
{
    const auto lots = BenchLots();
    std::vector<std::vector<uint8>> map(kBenchCells, std::vector<uint8>(kBenchCells));
    for (auto _ : state)
    {
        for (size_t i = 0; i < lots.size(); ++i)
        {
            const VQMRect<int>& cells = lots[i]->mRect;
            // Even lots are marked and odd ones cleared, matching the alternation in LotMessages.
            // Where lots overlap, the later one wins.
            const uint8 key = i % 2 == 0 ? 7 : 0;
            for (int x = cells.x1; x <= cells.x2; ++x)
                for (int z = cells.z1; z <= cells.z2; ++z)
                    map[x][z] = key;
        }
        // Makes the compiler treat the map as read after each round, so that it cannot drop or
        // merge the repeated writes.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(map[10][10]);
}
QM_BENCHMARK(BM_PlainLoopMarkingTheSameCells)->Unit(benchmark::kMicrosecond);

// Only the lot changes have a baseline; the growth day is judged against its slice instead.
QM_BENCH_RATIO("BM_LotChangesMarkingTheBuildingMap", "BM_PlainLoopMarkingTheSameCells");
} // namespace
} // namespace bench_growth
