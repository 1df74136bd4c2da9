// The lot developer's StartConstruction of a shown building on 1,000
// prepared 2 x 2 lots of gently sloping ground, filed in the game's own
// occupant manager, against the bare work it cannot do without: making the
// building and its construction site and inserting both.
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQM000App/tests/Occupants/TestOccupant.h"
#include "VQMLib/Occupants/cIVQMConstructionOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/NullVQMBuildingOccupant.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/tests/LotDevelopment/AttachedLotDeveloper.h"
#include "VQMSim/tests/LotDevelopment/ConstructionTestLot.h"
#include "VQMSim/tests/LotDevelopment/GroundConfiguration.h"
#include "VQMSim/tests/LotDevelopment/LotGroundDemolition.h"
#include "VQMSim/tests/LotDevelopment/LotGroundTerrain.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <deque>
#include <vector>

namespace bench_lotconstruction
{
namespace
{
constexpr int kBenchLots = 1000;
constexpr int kBenchLotSide = 2;
// Lots three cells apart, 32 to a row.
constexpr int kBenchLotPitch = 3;
// 31 full rows take 992 lots and the 32nd row the last 8. Along both axes the furthest lot ends at
// cell 31 * 3 + 1 = 94, inside the 128 cells; a larger lot count or pitch has to stay within them
// too.
constexpr int kBenchLotsPerRow = 32;
constexpr int kBenchCells = 128;
constexpr float kBenchCellSize = 16.0f;
constexpr uint32 kBenchBuildingType = 0x5000;
// Put on each site by its constructor and used by Clear to remove the sites again, so both must
// use the same constant.
constexpr uint32 kBenchSiteType = 0x096E763C;

// A building the occupant manager files.
class cBenchBuilding : public cTestOccupant, public cNullVQMBuildingOccupant
{
public:
    using cTestOccupant::cTestOccupant;
    // Both bases declare the reference counting calls. Sending them to cTestOccupant gives the
    // object one count, whichever interface it is held through.
    bool QueryInterface(uint32 iid, void** out) override { return cTestOccupant::QueryInterface(iid, out); }
    uint32 AddRef() override { return cTestOccupant::AddRef(); }
    uint32 Release() override { return cTestOccupant::Release(); }
    cIVQMOccupant* AsOccupant() override { return this; }
};

// A construction site that covers the lot it is given.
class cBenchSite : public cTestOccupant, public cIVQMConstructionOccupant
{
public:
    cBenchSite() { mType = kBenchSiteType; }
    bool QueryInterface(uint32 iid, void** out) override
    {
        // Only the construction interface is answered here. The cast matters because the pointer
        // leaves as void* and must point at that base's part of the object; the added reference
        // belongs to the caller.
        if (iid != cIVQMConstructionOccupant::kIID)
            return cTestOccupant::QueryInterface(iid, out);
        *out = static_cast<cIVQMConstructionOccupant*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cTestOccupant::AddRef(); }
    uint32 Release() override { return cTestOccupant::Release(); }
    cIVQMOccupant* AsOccupant() override { return this; }
    int8 GetState() const override { return 0; }
    void SetLot(cIVQMLot* lot) override
    {
        VQMRect<int> cells;
        lot->GetBoundingRect(cells);
        // The cell rectangle includes its last cell, so the far edges take + 1: cells 3 to 4
        // become 48 to 80.
        SetBox(float(cells.x1) * kBenchCellSize, float(cells.z1) * kBenchCellSize,
               float(cells.x2 + 1) * kBenchCellSize, float(cells.z2 + 1) * kBenchCellSize);
    }
};

class cBenchSiteDirector : public cJXCOMDllDirector
{
public:
    cBenchSiteDirector()
    {
        // Converts by way of cIVQMOccupant because both bases of cBenchSite lead to cIHBUnknown,
        // and a direct conversion would be ambiguous.
        AddCls(cIVQMConstructionOccupant::kClassID,
               []() -> cIHBUnknown* { return static_cast<cIVQMOccupant*>(new cBenchSite); });
    }
    uint32 GetDirectorID() const override { return 0x7E5A0C03; }
};

// Makes one building type, standing on its 2 x 2 cells, and files it as the
// game's simulator does.
class cBenchBuildings : public cUncounted<cNullVQMBuildingDevelopmentSimulator>
{
public:
    explicit cBenchBuildings(cIVQMOccupantManager& occupants) : mOccupants(occupants) {}

    cIVQMBuildingOccupant* AddNewBuildingOccupant(uint32, float* position, int) override
    {
        // Only x and z of the position are read. The local reference ends on return, so the caller
        // gets a pointer without a reference of its own and relies on the manager to keep the
        // building; if the insertion fails, the result is null.
        const cJXAutoRefCount<cBenchBuilding> building(MakeBenchBuilding(position[0], position[2]));
        return mOccupants.InsertOccupant(building, 0) ? static_cast<cIVQMBuildingOccupant*>(building)
                                                      : nullptr;
    }
    static cBenchBuilding* MakeBenchBuilding(float x, float z)
    {
        const float side = float(kBenchLotSide) * kBenchCellSize;
        return new cBenchBuilding(x, z, x + side, z + side, cIVQMOccupant::kTypeBuilding);
    }

private:
    cIVQMOccupantManager& mOccupants;
};

class cBenchCity : public cFakeCity
{
public:
    int32 CellCountX() const override { return kBenchCells; }
    int32 CellCountZ() const override { return kBenchCells; }
    void PositionToCell(float x, float z, int& cellX, int& cellZ) const override
    {
        // The cast cuts off the fraction: 47.9 falls in cell 2 and 48 in cell 3. Positions outside
        // the city are not caught.
        cellX = int(x / kBenchCellSize);
        cellZ = int(z / kBenchCellSize);
    }
};

// Members are built in the order written, so ground must stay ahead of demolition and occupants
// ahead of buildings, which are constructed from them.
struct LotConstructionBench
{
    cHBFramework framework;
    cBenchSiteDirector director;
    cBenchCity city;
    cFakeMessageServer2 server;
    cLotGroundTerrain ground{kBenchCells};
    cLotGroundDemolition demolition{ground};
    cJXAutoRefCount<cVQMOccupantManager> occupants{new cVQMOccupantManager};
    cBenchBuildings buildings{*occupants};
    cGroundConfiguration configuration;
    // A deque leaves its elements in place as it grows at the end, so a pointer to a lot stays
    // valid while more are added.
    std::deque<cConstructionTestLot> lots;
    cAttachedLotDeveloper* developer = new cAttachedLotDeveloper;

    LotConstructionBench()
    {
        // The framework is registered and initialised before the director is added to it; the
        // destructor undoes these steps in reverse.
        cHBFramework::sSetFrameWork(&framework);
        framework.GetCOMObject()->RealInit();
        JXGetCOMDllDirector()->AddDirector(&director);
        WL::spMS2 = &server;
        occupants->SetCitySize(kBenchCells * kBenchCellSize, kBenchCells * kBenchCellSize);
        occupants->Init();
        // A rise of a quarter metre a cell: no levelling, no foundation.
        for (int x = 0; x <= kBenchCells; ++x)
            ground.Raise(x, 0, x, kBenchCells, 0.25f * float(x));
        for (int i = 0; i < kBenchLots; ++i)
        {
            // Lot 33 is column 1, row 1 and covers cells 3 to 4 on both axes.
            const int x = (i % kBenchLotsPerRow) * kBenchLotPitch;
            const int z = (i / kBenchLotsPerRow) * kBenchLotPitch;
            lots.emplace_back(VQMRect<int>{x, z, x + kBenchLotSide - 1, z + kBenchLotSide - 1});
        }
        developer->AddRef();
        developer->Attach({&city, &ground, occupants, &buildings, &demolition});
    }
    ~LotConstructionBench()
    {
        // The developer lets go first, then the city is emptied while the manager is still
        // running, and only then are the manager and the framework shut down.
        developer->Release();
        Clear();
        occupants->Shutdown();
        WL::spMS2 = nullptr;
        JXGetCOMDllDirector()->RemoveDirector(&director);
        framework.GetCOMObject()->RealShutdown();
        cHBFramework::sSetFrameWork(nullptr);
    }
    // Every lot empty again, the city without buildings and sites.
    void Clear()
    {
        occupants->RemoveOccupants(int(cIVQMOccupant::kTypeBuilding), true, 0);
        occupants->RemoveOccupants(int(kBenchSiteType), true, 0);
        for (cConstructionTestLot& lot : lots)
            lot.mStates.clear();
        // Emptied as well, so that posted messages do not pile up from one iteration to the next.
        server.mPosted.clear();
    }
};

void BM_StartConstructionOnAThousandLots(benchmark::State& state)
{
    LotConstructionBench bench;
    int64 built = 0;
    for (auto _ : state)
    {
        for (cConstructionTestLot& lot : bench.lots)
            built += bench.developer->StartConstruction(&lot, &bench.configuration, kBenchBuildingType, true);
        // The next iteration builds on the same lots, so they must be emptied, but that work is
        // kept out of the measured time.
        state.PauseTiming();
        bench.Clear();
        state.ResumeTiming();
    }
    // Checked once, after the loop: 3 iterations must give 3,000. A lot that was not built could
    // make the time look better than it is, so the run ends as an error.
    if (built != int64(state.iterations()) * kBenchLots)
        state.SkipWithError("a lot was not built");
}

void BM_BareBuildingAndSiteInsertions(benchmark::State& state)
{
    LotConstructionBench bench;
    int64 inserted = 0;
    for (auto _ : state)
    {
        for (cConstructionTestLot& lot : bench.lots)
        {
            const cJXAutoRefCount<cBenchBuilding> building(cBenchBuildings::MakeBenchBuilding(
                float(lot.mCells.x1) * kBenchCellSize, float(lot.mCells.z1) * kBenchCellSize));
            inserted += bench.occupants->InsertOccupant(building, 0);
            // SetLot comes before the insertion, so the manager receives the site with its final
            // box. The handle holds the site through both calls and lets go at the end of the
            // pass.
            const cJXAutoRefCount<cBenchSite> site(new cBenchSite);
            site->SetLot(&lot);
            inserted += bench.occupants->InsertOccupant(site, 0);
        }
        state.PauseTiming();
        bench.Clear();
        state.ResumeTiming();
    }
    // Two insertions a lot, the building and its site, so 3 iterations must give 6,000.
    if (inserted != 2 * int64(state.iterations()) * kBenchLots)
        state.SkipWithError("an occupant was not inserted");
}
} // namespace

QM_BENCHMARK(BM_StartConstructionOnAThousandLots)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_BareBuildingAndSiteInsertions)->Unit(benchmark::kMillisecond);
QM_BENCH_RATIO("BM_StartConstructionOnAThousandLots", "BM_BareBuildingAndSiteInsertions");
} // namespace bench_lotconstruction
