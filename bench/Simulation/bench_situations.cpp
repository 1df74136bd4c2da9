#include "VQMAdvisors/tests/Situations/SituationWorld.h"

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
} // namespace bench_situations
