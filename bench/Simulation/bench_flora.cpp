#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQMSim/tests/Flora/FloraFixture.h"

#include "bench/QMBenchmark.h"
#include "bench/cBenchRatio.h"

#include <vector>

namespace bench_flora
{
// One flora month of a 256 x 256 city holding 50,000 plants, filed in the
// game's own occupant manager, against a bare pass over the same plants that
// reads what ageing reads of each. The month ages the sixth of the city's
// 2 x 2-cell blocks that the default divisor gives it; the city is
// established, so no seed falls and every month does the same work.
namespace
{
constexpr int32 kCells = 256;
constexpr float kSide = 16.0f * kCells;
constexpr int kPlants = 50000;
constexpr uint32 kTreeType = 0x1000;
constexpr uint32 kMonthDay = 100;

class cFloraBenchCity
{
public:
    cFloraBenchCity()
    {
        cVQMFloraSimulator::StaticShutdown();
        mCity.mCells = kCells;
        mCity.mbEstablished = true;
        WL::OnCityCreate(&mCity);
        WL::spMS2 = &mServer;
        mOccupants->SetCitySize(kSide, kSide);
        mOccupants->Init();
        WL::spOccupantManager = mOccupants;
        WL::spLotManager = &mLots;
        WL::spWeatherSim = &mWeather;
        mFlora->Init();
        AddTree();
        Plant();
        mServer.mPosted.clear();
    }
    ~cFloraBenchCity()
    {
        mFlora->Shutdown();
        mPlants.clear();
        mOccupants->Shutdown();
        WL::spWeatherSim = nullptr;
        WL::spLotManager = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spMS2 = nullptr;
        WL::OnCityDestroy(&mCity);
        cVQMFloraSimulator::StaticShutdown();
    }
    void AddTree()
    {
        cJXAutoRefCount<cVQMStaticFloraData> tree = cVQMFloraSimulator::MakeDefaultStaticFloraData(kTreeType);
        for (auto& band : tree->mPropagationTable)
            band.fill(153);
        // Not hardy: every visit scores the plant's place.
        tree->mFlags = 0;
        mFlora->AddStaticFloraData(tree);
    }
    void Plant()
    {
        for (int i = 0; mPlants.size() < size_t(kPlants); ++i)
        {
            float position[3] = {8.0f + float((int64(i) * 7919) % 4080), 0.0f,
                                 8.0f + float((int64(i) * 104729) % 4080)};
            if (cIVQMOccupant* plant = mFlora->AddNewFloraOccupant(kTreeType, position, true))
            {
                cIVQMFloraOccupant* flora = nullptr;
                plant->QueryInterface(cIVQMFloraOccupant::kIID, reinterpret_cast<void**>(&flora));
                mPlants.emplace_back(flora);
                flora->Release();
            }
        }
    }
    void Month()
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(cVQMSimulator::kMsgNewMonth);
        message->SetData1(kMonthDay);
        mFlora->DoMessage(message);
    }

    cFloraCity mCity;
    cFloraLots mLots{mCity.mFloraTerrain};
    cFloraWeather mWeather;
    cFakeMessageServer2 mServer;
    cJXAutoRefCount<cVQMOccupantManager> mOccupants{new cVQMOccupantManager};
    cJXAutoRefCount<cTestFloraSimulator> mFlora{new cTestFloraSimulator};
    std::vector<cJXAutoRefCount<cIVQMFloraOccupant>> mPlants;
};

void BM_FloraMonth(benchmark::State& state)
{
    cFloraBenchCity city;
    for (auto _ : state)
    {
        city.Month();
        benchmark::DoNotOptimize(city.mFlora->mState.mBlockIterator.mPosition);
    }
    state.counters["blocks"] = double(city.mFlora->mState.mnBlocksPerMonth);
    state.counters["plants"] = double(city.mPlants.size());
}

void BM_BarePlantPass(benchmark::State& state)
{
    cFloraBenchCity city;
    for (auto _ : state)
    {
        uint64 sum = 0;
        for (cIVQMFloraOccupant* plant : city.mPlants)
        {
            float position[3];
            plant->AsOccupant()->GetPosition(position);
            sum += plant->GetBirthDate() + uint64(plant->GetState()) + uint64(position[0]);
        }
        benchmark::DoNotOptimize(sum);
    }
}
} // namespace

QM_BENCHMARK(BM_FloraMonth)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_BarePlantPass)->Unit(benchmark::kMillisecond);
QM_BENCH_RATIO("BM_FloraMonth", "BM_BarePlantPass");
} // namespace bench_flora
