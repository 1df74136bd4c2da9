// Arbitrary bytes as the power simulator's record through the game save
// stream, in cities of 64 and 256 cells a side; a record that loads runs one
// grid cycle before it is saved and loaded again (see FuzzSavedRecord.h).
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMSim/Power/cVQMPowerSimulator.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstdint>

namespace fuzz_powerrecord
{
namespace
{
// A square city of 16 m cells with no managers.
class cFuzzPowerCity : public cFakeCity
{
public:
    cFuzzPowerCity() { mpSimulator = nullptr; }
    float CellWidthX() const override { return 16.0f; }
    float CellWidthZ() const override { return 16.0f; }
    int32 CellCountX() const override { return mCells; }
    int32 CellCountZ() const override { return mCells; }
    void PositionToCell(float x, float z, int& cellX, int& cellZ) const override
    {
        cellX = int(x / 16.0f);
        cellZ = int(z / 16.0f);
    }
    int32 mCells = 64;
};

// The grid of a loaded record runs from its saved state back to rest.
void RunOneCycle(const cVQMPowerSimulator& loaded)
{
    auto& simulator = const_cast<cVQMPowerSimulator&>(loaded);
    FuzzRequire(simulator.Init());
    cJXAutoRefCount<cJXMessage2Standard> started(new cJXMessage2Standard());
    started->SetType(cVQMPowerSimulator::kMsgRegionalConnectionsCreated);
    simulator.DoMessage(started);
    simulator.DoMonthlySimulation();
    for (int step = 0; step < 6; ++step)
        simulator.DoIdle(0);
    FuzzRequire(simulator.GetPoweredConsumerCount() >= 0 && simulator.GetUnpoweredConsumerCount() >= 0);
    FuzzRequire(simulator.GetSupplyValue(0, 0) <= 1 && simulator.GetSupplyValue(-1, 1 << 20) == 0);
}

const nFuzzSavedRecord::Loader kPowerRecords[] = {
    {"power simulator", &nFuzzSavedRecord::LoadSaveLoad<cVQMPowerSimulator, &RunOneCycle>},
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    for (int32 cells : {64, 256})
    {
        cFakeMessageServer2 server;
        cFuzzPowerCity city;
        city.mCells = cells;
        WL::OnCityCreate(&city);
        // The fake city's managers are stand-ins: the simulator works without.
        WL::spOccupantManager = nullptr;
        WL::spZoneManager = nullptr;
        WL::spLotManager = nullptr;
        WL::spDemolition = nullptr;
        WL::spNeighborsSim = nullptr;
        WL::spBudgetSim = nullptr;
        WL::spOrdinanceSim = nullptr;
        WL::spPollutionSim = nullptr;
        WL::spHistoryWarehouse = nullptr;
        WL::spMS2 = &server;
        nFuzzSavedRecord::WithFuzzedRecord(data, size, kPowerRecords);
        WL::spMS2 = nullptr;
        WL::OnCityDestroy(&city);
    }
    return 0;
}
} // namespace fuzz_powerrecord

QM_FUZZ_ENTRY(powerrecord)
