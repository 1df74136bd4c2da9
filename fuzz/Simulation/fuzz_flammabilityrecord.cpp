// Arbitrary bytes as the flammability simulator's record through the game
// save stream, in cities of 32 and 256 cells a side; a record that loads
// runs one cycle's days, its first closing the empty cycle a load starts
// with, before it is saved and loaded again (see FuzzSavedRecord.h). Object
// references find no saved objects here: Init gives the simulator grids of
// the city.
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Flammability/cVQMFlammabilitySimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/FuzzSimGrids.h"

#include <cstdint>

namespace fuzz_flammabilityrecord
{
namespace
{
using Sim = cVQMFlammabilitySimulator;
constexpr int kDaysPerCycle = 40;

// A loaded record runs a whole cycle; what it answers stays within the city.
void RunOneCycle(const Sim& loaded)
{
    auto& simulator = const_cast<Sim&>(loaded);
    FuzzRequire(simulator.Init());
    cJXAutoRefCount<cJXMessage2Standard> day(new cJXMessage2Standard());
    day->SetType(cVQMSimulator::kMsgNewDay);
    for (int days = 0; days <= kDaysPerCycle; ++days)
        simulator.DoMessage(day);
    FuzzRequire(!simulator.IsCellFlammable(-1, 0) && !simulator.IsCellFlammable(0, 1 << 20));
    uint8 value = 0;
    int32 x = -1, z = -1;
    if (simulator.GetFlammabilityHotspot(&value, &x, &z))
        FuzzRequire(value > 0 && x >= 0 && z >= 0 && x < WL::spCity->CellCountX() &&
                    z < WL::spCity->CellCountZ());
}

const nFuzzSavedRecord::Loader kFlammabilityRecords[] = {
    {"flammability simulator", &nFuzzSavedRecord::LoadSaveLoad<Sim, &RunOneCycle>},
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    FuzzRegisterSimGrids();
    for (int32 cells : {32, 256})
    {
        // The end of a cycle posts a message that holds the simulator: the
        // server goes first, while the city the simulator leaves is there.
        cSizedCity city(cells, cells);
        cFakeMessageServer2 server;
        // The fake city's managers are stand-ins: the simulator works without.
        WL::spOccupantManager = nullptr;
        WL::spLotManager = nullptr;
        WL::spZoneManager = nullptr;
        WL::spOrdinanceSim = nullptr;
        WL::spWeatherSim = nullptr;
        WL::spPlumbingSim = nullptr;
        WL::spHistoryWarehouse = nullptr;
        WL::spTutorialSystem = nullptr;
        WL::spDisasterLayer = nullptr;
        WL::spMS2 = &server;
        nFuzzSavedRecord::WithFuzzedRecord(data, size, kFlammabilityRecords);
        WL::spMS2 = nullptr;
    }
    return 0;
}
} // namespace fuzz_flammabilityrecord

QM_FUZZ_ENTRY(flammabilityrecord)
