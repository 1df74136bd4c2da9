// Arbitrary bytes as the plumbing simulator's record through the game save
// stream, in cities of 32 and 256 cells a side; a record that loads runs one
// whole water cycle before it is saved and loaded again (see
// FuzzSavedRecord.h). Object references find no saved objects here: the
// record's producers and pipes are left out, its cells and figures stay.
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/Water/cVQMPlumbingSimulator.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/FuzzSimGrids.h"

#include <cstdint>

namespace fuzz_waterrecord
{
namespace
{
using Sim = cVQMPlumbingSimulator;
// A cycle takes two steps a network and a dozen more; a new month starts a
// second one.
constexpr uint32 kStepsPerNetwork = 2;
constexpr uint32 kStepsPerCycle = 12;
constexpr uint32 kWholeSlice = 1000000;

void SendWater(Sim& simulator, uint32 type)
{
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(type);
    simulator.DoMessage(message);
}

// A loaded record runs one cycle from its start, with a month's decay and
// ageing, back to rest; its figures stay within the city.
void RunOneCycle(const Sim& loaded)
{
    auto& simulator = const_cast<Sim&>(loaded);
    FuzzRequire(simulator.Init());
    SendWater(simulator, Sim::kMsgRegionalConnectionsCreated);
    SendWater(simulator, cVQMSimulator::kMsgNewMonth);
    const uint32 steps = 2 * (kStepsPerNetwork * simulator.GetNumWaterSources() + kStepsPerCycle);
    for (uint32 step = 0; step < steps; ++step)
        simulator.DoIdle(kWholeSlice);
    const auto cells = uint32(WL::spCity->CellCountX() * WL::spCity->CellCountZ());
    FuzzRequire(simulator.GetNumWateredBuildings() >= 0 && simulator.GetNumUnwateredBuildings() >= 0 &&
                uint32(simulator.GetNumWateredBuildings() + simulator.GetNumUnwateredBuildings()) <= cells);
    FuzzRequire(simulator.GetSupplyValue(-1, 1 << 20) == 0 && !simulator.IsCellWatered(1 << 20, -1));
    FuzzRequire(simulator.GetNumDistressedPipes() <= simulator.GetNumPipes());
}

const nFuzzSavedRecord::Loader kWaterRecords[] = {
    {"plumbing simulator", &nFuzzSavedRecord::LoadSaveLoad<Sim, &RunOneCycle>},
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
        WL::spMS2 = &server;
        nFuzzSavedRecord::WithFuzzedRecord(data, size, kWaterRecords);
        WL::spMS2 = nullptr;
    }
    return 0;
}
} // namespace fuzz_waterrecord

QM_FUZZ_ENTRY(waterrecord)
