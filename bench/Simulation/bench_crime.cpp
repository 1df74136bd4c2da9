#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/City/cVQMSimGrid.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/ListingResourceManager.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMPoliceSimulator.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Crime/cVQMCrimeSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <memory>
#include <vector>

namespace bench_crime
{
// One monthly crime pass on a 256 x 256-cell city of 20,000 lots with 5,000
// crimes to commit, against the least the crimes need: as many random lots,
// each with the police and crime-effect averages over its cells.
namespace
{
constexpr int kCitySide = 256;
constexpr int kLotCount = 20000;
constexpr int32 kAttempts = 5000;
constexpr int kLotsPerRow = kCitySide / 2;

// Returns a grid with the same value everywhere, so an average over any cells inside it is that
// value whichever lot is drawn. The counted reference keeps the grid alive for the caller.
cJXAutoRefCount<cIVQMSimGrid<uint8>> CrimeBenchGrid(uint32 instance, uint8 value)
{
    cJXAutoRefCount<cIVQMSimGrid<uint8>> grid(new cVQMSimGrid<uint8>());
    grid->Init();
    grid->SetTractSize(2);
    grid->SetInstanceID(instance);
    grid->SetTractValues(value);
    return grid;
}

// A lot of two cells in a row, in a zone of blocks of eight.
class cCrimeBenchLot : public cUncounted<cNullVQMLot>
{
public:
    // Lots fill rows of 128, two cells wide and one deep, with inclusive corners. Lot 300 has 300
    // % 128 = 44, so it covers x = 88 to 89 in row 300 / 128 = 2.
    explicit cCrimeBenchLot(int index)
        : mCells{(index % kLotsPerRow) * 2, index / kLotsPerRow, (index % kLotsPerRow) * 2 + 1,
                 index / kLotsPerRow}
    {
    }
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mCells; }
    void GetLocation(int& x, int& z) const override
    {
        x = mCells.x1;
        z = mCells.z1;
    }
    VQMRect<int> mCells;
};

class cCrimeBenchLots : public cUncounted<cNullVQMLotManager>
{
public:
    cCrimeBenchLots()
    {
        for (int index = 0; index < kLotCount; ++index)
            mLots.push_back(std::make_unique<cCrimeBenchLot>(index));
    }
    // The draw must stay below 20,000, the number of lots made in the constructor. The pointer is
    // only lent: the vector goes on owning the lot.
    cIVQMLot* GetRandomLot() override { return mLots[mRandom.RandomUint32Uniform(kLotCount)].get(); }
    std::vector<std::unique_ptr<cCrimeBenchLot>> mLots;
    cJXRandomSuper mRandom{3};
};

class cCrimeBenchZones : public cUncounted<cNullVQMZoneManager>
{
public:
    // Shifting by 3 gives the 8-cell block, and the blocks run through types 1 to 9 along the
    // diagonals. Cell (17, 9) lies in block (2, 1), so its type is 1 + 3 % 9 = 4.
    ZoneType GetZoneType(int x, int z) override { return ZoneType(1 + ((x >> 3) + (z >> 3)) % 9); }
};

// Police of middling coverage who let 5,000 criminals go every month.
class cCrimeBenchPolice : public cUncounted<cNullVQMPoliceSimulator>
{
public:
    cIVQMSimGrid<uint8>* GetPolicePowerGrid() const override { return mpGrid; }
    // Nothing is really reset here: each call reports the same 5,000, so every iteration has the
    // same number of crimes to commit.
    int32 ResetUnjailedCriminals() override { return kAttempts; }
    cJXAutoRefCount<cIVQMSimGrid<uint8>> mpGrid = CrimeBenchGrid(0x49D5BBB9, 60);
};

class cCrimeBenchSimulator : public cVQMCrimeSimulator
{
public:
    // Both inherited grids are put in place at construction, before the world calls Init.
    cCrimeBenchSimulator()
    {
        mpCrimeGrid = CrimeBenchGrid(kCrimeGridInstance, 0);
        mpCrimeEffectGrid = CrimeBenchGrid(kCrimeEffectGridInstance, 20);
    }
    cIVQMSimGrid<uint8>* EffectGrid() { return mpCrimeEffectGrid; }
};

// The city with three crime types of residential, commercial and
// industrial lots, and the tuning's default curves.
class cCrimeWorld
{
public:
    cCrimeWorld()
    {
        // The resource manager is a member of the world, not a heap object, and this reference is
        // the world's own hold on it.
        mResources.AddRef();
        mResources.mObjects[{cVQMCrimeSimulator::kExemplarType, cVQMCrimeSimulator::kTuningGroup,
                             cVQMCrimeSimulator::kTuningInstance}] = &mTuning;
        for (uint8 zone = 1; zone <= 3; ++zone)
        {
            const cHBPersistResourceKey key{cVQMCrimeSimulator::kExemplarType,
                                            cVQMCrimeSimulator::kCrimeTypeGroup, zone};
            // Each exemplar is allocated on its own, so the address stored in mObjects stays good
            // when the vector grows. The three keys differ only in their instance, which is the
            // zone number 1 to 3.
            auto& type = *mTypes.emplace_back(std::make_unique<cFakeExemplar>(key));
            cKZPropertyHelp::SetPropertyValue(&type.mProperties, cVQMCrimeSimulator::kPropZoneMask,
                                              std::vector<uint8>{zone});
            mResources.mObjects[key] = &type;
        }
        WL::spRM = &mResources;
        WL::spLotManager = &mLots;
        WL::spZoneManager = &mZones;
        WL::spPoliceSim = &mPolice;
        // The simulators that play no part are cleared, because an earlier benchmark in the same
        // program may have set these globals.
        WL::spMS2 = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spOrdinanceSim = nullptr;
        WL::spResidentialSim = nullptr;
        WL::spDemandSim = nullptr;
        WL::spDisasterLayer = nullptr;
        WL::spPropDeveloper = nullptr;
        // The random source belongs to the class, not to one simulator, and it is set before Init
        // so that it is there from the start.
        cVQMCrimeSimulator::SetRandom(&mRandom);
        mSimulator->AddRef();
        mSimulator->Init();
    }
    ~cCrimeWorld()
    {
        // The simulator is released while everything it was given is still published and alive.
        // The static state follows, and only then are the pointers withdrawn.
        mSimulator->Release();
        cVQMCrimeSimulator::StaticShutdown();
        // The generator is a member of this world, so leaving it set would give the next simulator
        // a dangling pointer.
        cVQMCrimeSimulator::SetRandom(nullptr);
        WL::spPoliceSim = nullptr;
        WL::spZoneManager = nullptr;
        WL::spLotManager = nullptr;
        WL::spRM = nullptr;
    }
    cCrimeWorld(const cCrimeWorld&) = delete;
    cCrimeWorld& operator=(const cCrimeWorld&) = delete;

    cCrimeBenchSimulator& Simulator() { return *mSimulator; }
    cCrimeBenchPolice& Police() { return mPolice; }
    cCrimeBenchLots& Lots() { return mLots; }

private:
    cSizedCity mCity{kCitySide, kCitySide};
    cListingResourceManager mResources;
    cFakeExemplar mTuning;
    std::vector<std::unique_ptr<cFakeExemplar>> mTypes;
    cCrimeBenchLots mLots;
    cCrimeBenchZones mZones;
    cCrimeBenchPolice mPolice;
    cJXRandomSuper mRandom{5};
    cCrimeBenchSimulator* mSimulator = new cCrimeBenchSimulator();
};

void BM_CrimeMonth(benchmark::State& state)
{
    cCrimeWorld world;
    cCrimeBenchSimulator& simulator = world.Simulator();
    cJXAutoRefCount<cJXMessage2Standard> month(new cJXMessage2Standard());
    month->SetType(cVQMSimulator::kMsgNewMonth);
    cJXAutoRefCount<cJXMessage2Standard> day(new cJXMessage2Standard());
    day->SetType(cVQMSimulator::kMsgNewDay);
    for (auto _ : state)
    {
        // One month message and six day messages form one timed pass. The simulator is not rebuilt
        // between passes, so its grids carry over from month to month.
        simulator.DoMessage(month);
        for (int step = 0; step < 6; ++step)
            simulator.DoMessage(day);
        benchmark::ClobberMemory();
    }
    // Taken once after the last pass, to show that crimes were really committed and the timing is
    // not that of an idle month.
    state.counters["crimes"] = double(simulator.GetMonthlyCrimeCount());
}

// The least the crimes need: the random lots and the two averages over each.
void BM_BareCrimeAttempts(benchmark::State& state)
{
    cCrimeWorld world;
    cIVQMSimGrid<uint8>* police = world.Police().GetPolicePowerGrid();
    cIVQMSimGrid<uint8>* effect = world.Simulator().EffectGrid();
    cIVQMLotManager& lots = world.Lots();
    for (auto _ : state)
    {
        int32 sum = 0;
        for (int32 attempt = 0; attempt < kAttempts; ++attempt)
        {
            VQMRect<int> cells;
            lots.GetRandomLot()->GetBoundingRect(cells);
            // The corners are inclusive, so the size needs the added 1: x from 88 to 89 gives a
            // width of 2, and equal z values give a height of 1.
            const int w = cells.x2 - cells.x1 + 1;
            const int h = cells.z2 - cells.z1 + 1;
            // While the grids hold their fills of 60 and 20, each attempt adds 40, so 5,000
            // attempts reach 200,000, far inside the range of int32.
            sum += police->GetAverageValueInCellRect(cells.x1, cells.z1, w, h) -
                   effect->GetAverageValueInCellRect(cells.x1, cells.z1, w, h);
        }
        benchmark::DoNotOptimize(sum);
        benchmark::ClobberMemory();
    }
}
} // namespace

QM_BENCHMARK(BM_CrimeMonth)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_BareCrimeAttempts)->Unit(benchmark::kMicrosecond);
QM_BENCH_RATIO("BM_CrimeMonth", "BM_BareCrimeAttempts");
} // namespace bench_crime
