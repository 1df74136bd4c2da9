#include "VQMAdvisors/tests/Situations/CoverageGround.h"
#include "VQMAdvisors/tests/Situations/SituationStartWorld.h"
#include "VQMAutomata/Helpers/SpiralIterator.h"
#include "VQMLib/tests/Utility/SizedCity.h"

#include "bench/QMBenchmark.h"
#include "bench/cBenchRatio.h"

#include <vector>

namespace bench_situations
{
// The occupant-inserted message of 10,000 occupants, a third of them cars
// the player could drive, a third cars of another group and a third cars in
// no state to be driven, as the situation manager hears it with five
// available situations whose tracks already hold a vehicle each; the
// baseline delivers the same messages to a manager with no situation.
namespace
{
constexpr int kOccupants = 10000;
constexpr int kSituations = 5;
constexpr uint32 kOtherGroup = 0x4003;

class cSituationsBench : public SituationWorld
{
public:
    explicit cSituationsBench(bool withSituations)
    {
        SetUp();
        mManager->SetMaxCSI(kSituations + 1);
        for (int occupant = 0; occupant < kOccupants; ++occupant)
        {
            cSituationCar& car = AddCar(occupant % 3 == 1 ? kOtherGroup : kCarGroup);
            if (occupant % 3 == 2)
                car.mFlags |= cVQMCitySituationManager::kAutomatonWrecked;
        }
        // The cars the tracks hold are the first ones; the others arrive.
        mArriving.assign(mCarStore.size(), nullptr);
        size_t index = 0;
        for (cSituationCar& car : mCarStore)
            mArriving[index++] = &car.mOccupant;
        if (!withSituations)
            return;
        for (int guid = 0; guid < kSituations; ++guid)
        {
            mSituations.push_back(Situation(0x31 + guid, guid * 10));
            Trigger(mSituations.back());
        }
        mCars.mCars.clear();
    }
    ~cSituationsBench() override { TearDown(); }
    cSituationsBench(const cSituationsBench&) = delete;
    cSituationsBench& operator=(const cSituationsBench&) = delete;
    void TestBody() override {}

    void InsertAll()
    {
        for (cIVQMOccupant* occupant : mArriving)
            Deliver(cVQMCitySituationManager::kMsgOccupantInserted, occupant);
    }

    std::vector<cIVQMOccupant*> mArriving;
    std::vector<cJXAutoRefCount<cFakeSituation>> mSituations;
};

void BM_OccupantsInsertedWithFiveTracks(benchmark::State& state)
{
    cSituationsBench bench(true);
    for (auto _ : state)
        bench.InsertAll();
    state.SetItemsProcessed(int64_t(state.iterations()) * kOccupants);
}

void BM_OccupantsInsertedWithoutSituations(benchmark::State& state)
{
    cSituationsBench bench(false);
    for (auto _ : state)
        bench.InsertAll();
    state.SetItemsProcessed(int64_t(state.iterations()) * kOccupants);
}
} // namespace

QM_BENCHMARK(BM_OccupantsInsertedWithFiveTracks);
QM_BENCHMARK(BM_OccupantsInsertedWithoutSituations);
QM_BENCH_RATIO("BM_OccupantsInsertedWithFiveTracks", "BM_OccupantsInsertedWithoutSituations");

// A coverage situation on a 256-cell city of open land, cut by roads every
// 32 cells and by a river: collecting a blob of at most 200 cells of open
// land about the car, and the coverage check of a 48 m radius about a car
// away from the cells, each against a plain spiral walk of as many cells.
// The effects manager is away, so that the figures are those of the cells.
namespace
{
constexpr int kCells = 256;
constexpr int kRoadEvery = 32;
constexpr uint32 kMaxCoverageCells = 200;
constexpr float kActiveRadius = 48.0f;
// The cells a 48 m radius reaches from a cell's centre: seven by seven.
constexpr int kCheckedCells = 7 * 7;
constexpr uint32 kRoad = 0x1;

float CellCentre(int cell)
{
    return (float(cell) + 0.5f) * 16.0f;
}

class cCoverageBench : public SituationStartWorld
{
public:
    cCoverageBench()
    {
        SetUp();
        WL::spEffectsManager = nullptr;
        for (int at = 0; at < kCells; at += kRoadEvery)
        {
            mGround.Network(at, 0, at, kCells - 1, kRoad, mOccupants.mOccupants);
            mGround.Network(0, at, kCells - 1, at, kRoad, mOccupants.mOccupants);
        }
        mGround.Water(0, 100, kCells - 1, 103);
        mSituation = Offered(0x31, cIVQMCitySituationAdvice::kConditionCellCoverage);
        mSituation->coverageType = cIVQMCitySituationAdvice::kCoverageOpenLand;
        mSituation->coverageMax = kMaxCoverageCells;
        mSituation->activeRadius = kActiveRadius;
        mpCar = &AddCar();
        MoveCar(140, 140);
        mManager->Run(mSituation, mpCar);
    }
    ~cCoverageBench() override { TearDown(); }
    cCoverageBench(const cCoverageBench&) = delete;
    cCoverageBench& operator=(const cCoverageBench&) = delete;
    void TestBody() override {}
    using SituationWorld::mManager;

    void MoveCar(int x, int z)
    {
        mpCar->mPosition[0] = CellCentre(x);
        mpCar->mPosition[2] = CellCentre(z);
    }

    cSizedCity mBigCity{kCells, kCells};
    cCoverageGround mGround{kCells};
    cJXAutoRefCount<cFakeSituation> mSituation;
    cSituationCar* mpCar = nullptr;
};

void BM_OpenLandOf200Cells(benchmark::State& state)
{
    cCoverageBench bench;
    for (auto _ : state)
    {
        bench.mManager->InitCoverageCells();
        benchmark::DoNotOptimize(bench.mManager->GetRemainingCells().size());
    }
    state.counters["cells"] = double(bench.mManager->GetRemainingCells().size());
}

void BM_CheckOfA48MetreRadius(benchmark::State& state)
{
    cCoverageBench bench;
    bench.mManager->InitCoverageCells();
    bench.MoveCar(60, 60);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.mManager->CheckCellCoverage(16.0f));
    state.counters["cells"] = double(bench.mManager->GetRemainingCells().size());
}

void BM_PlainSpiralWalk(benchmark::State& state)
{
    const int cells = int(state.range(0));
    for (auto _ : state)
    {
        SpiralIterator spiral(140, 140, 0, 0, kCells - 1, kCells - 1);
        int x = 0;
        int z = 0;
        int64_t sum = 0;
        for (int walked = 0; walked < cells && spiral.GetNext(x, z); ++walked)
            sum += x + z;
        benchmark::DoNotOptimize(sum);
    }
}
} // namespace

QM_BENCHMARK(BM_OpenLandOf200Cells);
QM_BENCHMARK(BM_CheckOfA48MetreRadius);
QM_BENCHMARK(BM_PlainSpiralWalk)->Arg(kMaxCoverageCells)->Arg(kCheckedCells);
QM_BENCH_RATIO("BM_OpenLandOf200Cells", "BM_PlainSpiralWalk/200");
QM_BENCH_RATIO("BM_CheckOfA48MetreRadius", "BM_PlainSpiralWalk/49");
} // namespace bench_situations
