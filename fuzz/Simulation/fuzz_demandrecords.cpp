// Arbitrary bytes as the park manager's, the commercial simulator's and the
// industrial simulator's records through the game save stream, in cities of
// 32 and 256 cells a side (see FuzzSavedRecord.h). Object references find no
// saved objects here: a record that names parks, zoos or maps is refused,
// the rest must load, save and load again to the same bytes. A loaded
// commercial simulator's maps hold one value per city cell and survive its
// Init and a whole recompute.
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Business/cVQMCommercialSimulator.h"
#include "VQMSim/Business/cVQMIndustrialSimulator.h"
#include "VQMSim/Parks/cVQMParkManager.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/FuzzSimGrids.h"

#include <cstdint>

namespace fuzz_demandrecords
{
namespace
{
using Commerce = cVQMCommercialSimulator;

void RequireMapOfCity(const cIVQMSimGrid<uint8>* map)
{
    FuzzRequire(!map || (map->GetTractSize() == 1 && map->GetTractCountX() == WL::spCity->CellCountX() &&
                         map->GetTractCountZ() == WL::spCity->CellCountZ()));
}

// Without the office demands Init stops short, after the maps were checked
// against the city; the steps run over whatever maps there are.
void RecomputeOffices(const Commerce& loaded)
{
    auto& simulator = const_cast<Commerce&>(loaded);
    for (uint32 type : {Commerce::kMediumOfficeType, Commerce::kHighOfficeType})
        RequireMapOfCity(simulator.GetProximityMap(type));
    FuzzRequire(!simulator.Init());
    for (int step = 0; step < 4; ++step)
        simulator.StepProximity();
    for (uint32 type : {Commerce::kMediumOfficeType, Commerce::kHighOfficeType})
        RequireMapOfCity(simulator.GetProximityMap(type));
    FuzzRequire(simulator.Shutdown());
}

template <class T> void NothingMore(const T&) {}

const nFuzzSavedRecord::Loader kDemandRecords[] = {
    {"park manager", &nFuzzSavedRecord::LoadSaveLoad<cVQMParkManager, &NothingMore<cVQMParkManager>>},
    {"commercial simulator", &nFuzzSavedRecord::LoadSaveLoad<Commerce, &RecomputeOffices>},
    {"industrial simulator",
     &nFuzzSavedRecord::LoadSaveLoad<cVQMIndustrialSimulator, &NothingMore<cVQMIndustrialSimulator>>},
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    FuzzRegisterSimGrids();
    for (int32 cells : {32, 256})
    {
        cSizedCity city(cells, cells);
        // The city's stand-in components are no demand simulator and no
        // building map.
        WL::spDemandSim = nullptr;
        WL::spBuildingDevelopmentSim = nullptr;
        cFakeMessageServer2 server;
        WL::spMS2 = &server;
        nFuzzSavedRecord::WithFuzzedRecord(data, size, kDemandRecords);
        WL::spMS2 = nullptr;
    }
    return 0;
}
} // namespace fuzz_demandrecords

QM_FUZZ_ENTRY(demandrecords)
