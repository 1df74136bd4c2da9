// The lot developer's daily lot pass over a 256 by 256 city of 20,000 lots
// (715 lots a day) under its 5 ms slice, against a plain walk over the same
// lots reading the properties the pass reads.
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/tests/LotDevelopment/LotPassStandIns.h"
#include "VQMSim/tests/LotDevelopment/RecordingLotProps.h"
#include "VQMSim/tests/Lots/ScriptedLot.h"
#include "VQMSim/tests/Lots/ScriptedLotManager.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <deque>

namespace bench_lotpass
{
namespace
{
constexpr int kBenchCells = 256;
constexpr int kBenchLots = 20000;
constexpr int kLotsPerDay = kBenchLots / 28 + 1;
constexpr uint32 kBenchHouse = 0x7E0E0101;
constexpr uint32 kBenchShop = 0x7E0E0201;
constexpr uint32 kBenchFactory = 0x7E0E0601;
constexpr uint32 kBenchHall = 0x7E0E0001;
constexpr uint32 kBenchCounters[] = {0xE999B11F, 0x8999B20B, 0x8999B10B, 0xC999E206, 0xC999C45E};

// The component with its references set by hand, so that the day's pass
// runs without the rest of a city.
class cBenchLotDeveloper : public cVQMLotDeveloper
{
public:
    void Start(cIVQMCity* city, cIVQMLotManager* lots, cIVQMPropManager* props,
               cIVQMBuildingDevelopmentSimulator* catalogue, cIVQMPowerSimulator* power,
               cIVQMPlumbingSimulator* water, cIVQMTrafficSimulator* traffic)
    {
        mpCity = city;
        mpLotManager = lots;
        mpPropManager = props;
        mpBuildingDevelopmentSimulator = catalogue;
        mpPowerSimulator = power;
        mpPlumbingSimulator = water;
        mpTrafficSimulator = traffic;
        mbInitialized = true;
    }
    void Stop()
    {
        ReleaseLotIterator();
        mbInitialized = false;
    }
};

// Houses, shops, factories, town halls and empty zoned lots, one cell each,
// spread over the city; one house in sixteen stands in the dark.
struct LotPassBenchCity
{
    LotPassBenchCity()
    {
        WL::spSimulator = &mClock;
        mCatalogue.Profile(kBenchHouse, 1, 1);
        mCatalogue.Profile(kBenchShop, 2, 1);
        mCatalogue.Profile(kBenchFactory, 6, 1);
        mCatalogue.Profile(kBenchHall, 0, 0);
        mCatalogue.mDevelopers[LotPassDeveloperType(1, 1)] = &mResidents;
        mCatalogue.mDevelopers[LotPassDeveloperType(2, 1)] = &mShops;
        mCatalogue.mDevelopers[LotPassDeveloperType(6, 1)] = &mIndustry;
        constexpr uint32 kTypes[] = {kBenchHouse, kBenchShop, kBenchFactory, kBenchHall, 0};
        for (int i = 0; i < kBenchLots; ++i)
        {
            const int cell = int((uint32(i) * 40503u) % (kBenchCells * kBenchCells));
            cScriptedLot& lot = mLots.emplace_back(cell % kBenchCells, cell / kBenchCells);
            lot.mBuildingType = kTypes[i % 5];
            lot.mZone = 1 + i % 9;
            lot.mTravelJobs = 1.0f;
            if (!lot.mBuildingType)
                lot.mState = cIVQMLot::kEmpty;
            if (i % 16 == 0)
                mGrid.mUnpowered.insert({lot.mCells.x1, lot.mCells.z1});
            mLotList.Add(lot);
        }
        mpDeveloper = new cBenchLotDeveloper();
        mpDeveloper->AddRef();
        mpDeveloper->Start(&mCity, &mLotList, &mProps, &mCatalogue, &mGrid, &mWater, &mTrips);
    }
    ~LotPassBenchCity()
    {
        mpDeveloper->Stop();
        mpDeveloper->Release();
        WL::spSimulator = nullptr;
    }
    LotPassBenchCity(const LotPassBenchCity&) = delete;
    LotPassBenchCity& operator=(const LotPassBenchCity&) = delete;

    // One day: the agent is called again until it answers that the slice is
    // done.
    void NewDay()
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(cVQMSimulator::kMsgNewDay);
        while (!mpDeveloper->DoMessage(message))
        {
        }
    }

    cSizedCity mCity{kBenchCells, kBenchCells};
    cFakeSimulator mClock;
    cScriptedLotManager mLotList;
    cRecordingLotProps mProps;
    cPassCatalogue mCatalogue;
    cPassPower mGrid;
    cPassPlumbing mWater;
    cPassTraffic mTrips;
    cPassGrowthDeveloper mResidents{1};
    cPassGrowthDeveloper mShops{2};
    cPassGrowthDeveloper mIndustry{6};
    std::deque<cScriptedLot> mLots;
    cBenchLotDeveloper* mpDeveloper = nullptr;
};

void BM_LotPassDay(benchmark::State& state)
{
    LotPassBenchCity city;
    for (auto _ : state)
        city.NewDay();
    int visits = 0;
    for (const cScriptedLot& lot : city.mLots)
        visits += lot.mLocationAsked;
    if (visits < kLotsPerDay)
        state.SkipWithError("no lot was visited");
    state.counters["lots_per_day"] = kLotsPerDay;
    state.counters["slice_ms"] = 5.0;
}
QM_BENCHMARK(BM_LotPassDay)->Unit(benchmark::kMicrosecond);

// The same number of lots in list order, each read for its place, building,
// state, condition, unit, counters and the power and water of its cell.
void BM_PlainWalkReadingTheLots(benchmark::State& state)
{
    LotPassBenchCity city;
    // A whole pass first, so that every lot holds the counters it reads.
    for (int day = 0; day < 29; ++day)
        city.NewDay();
    const auto& lots = city.mLotList.mLots.Elements();
    auto next = lots.begin();
    for (auto _ : state)
    {
        uint64 sum = 0;
        for (int i = 0; i < kLotsPerDay; ++i)
        {
            if (next == lots.end())
                next = lots.begin();
            cIVQMLot* lot = *next++;
            int x = 0;
            int z = 0;
            lot->GetLocation(x, z);
            sum += lot->GetBuildingType(false) + uint32(lot->GetState()) + uint32(lot->GetCondition());
            sum += uint64(city.mCatalogue.GetBuildingProfile(lot->GetBuildingType(false)).mPurpose);
            sum += lot->GetUnit() ? 1 : 0;
            for (const uint32 id : kBenchCounters)
            {
                uint32 value = 0;
                lot->AsPropertyHolder()->GetProperty(id, value);
                sum += value;
            }
            sum += city.mGrid.IsPowered(x, z) + city.mWater.IsCellWatered(x, z);
        }
        benchmark::DoNotOptimize(sum);
    }
}
QM_BENCHMARK(BM_PlainWalkReadingTheLots)->Unit(benchmark::kMicrosecond);
QM_BENCH_RATIO("BM_LotPassDay", "BM_PlainWalkReadingTheLots");
} // namespace
} // namespace bench_lotpass
