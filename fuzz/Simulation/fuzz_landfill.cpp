// Arbitrary bytes as the landfill developer's record, its zones and their
// heaps, through the game save stream, in a city of 64 cells a side; a
// record that loads is told the city is ready and runs one month before it
// is saved and loaded again (see FuzzSavedRecord.h). The city has no other
// managers: zones find no zoning, tiles or roads, and zones outside the city
// go.
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Landfill/cVQMLandfillDeveloper.h"
#include "VQMSim/Landfill/cVQMLandfillZone.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstdint>

namespace fuzz_landfill
{
namespace
{
using Developer = cVQMLandfillDeveloper;

// A loaded record keeps only zones of the city and reports a used share
// within its capacity.
void RunOneMonth(const Developer& loaded)
{
    auto& developer = const_cast<Developer&>(loaded);
    FuzzRequire(developer.Init());
    cJXAutoRefCount<cJXMessage2Standard> ready(new cJXMessage2Standard());
    ready->SetType(Developer::kMsgPostCityInit);
    developer.DoMessage(ready);
    developer.DoMonthlySimulation();
    for (cVQMLandfillZone* zone : developer.GetZones())
    {
        const VQMRect<int>& r = zone->GetRect();
        FuzzRequire(r.x1 >= 0 && r.z1 >= 0 && r.x2 < WL::spCity->CellCountX() &&
                    r.z2 < WL::spCity->CellCountZ());
        FuzzRequire(zone->GetHeapsWide() == r.x2 - r.x1 && zone->GetHeapsDeep() == r.z2 - r.z1);
    }
    uint32 used = 0, capacity = 0;
    developer.GetLandfillUsage(used, capacity);
    FuzzRequire(used <= capacity);
}

const nFuzzSavedRecord::Loader kLandfillRecords[] = {
    {"landfill developer", &nFuzzSavedRecord::LoadSaveLoad<Developer, &RunOneMonth>},
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    cSizedCity city(64, 64);
    cFakeMessageServer2 server;
    // The fake city's managers are stand-ins: the developer works without.
    WL::spOccupantManager = nullptr;
    WL::spZoneManager = nullptr;
    WL::spPropManager = nullptr;
    WL::spLotDeveloper = nullptr;
    WL::spTrafficSim = nullptr;
    WL::spTrafficNetworkMap = nullptr;
    WL::spPollutionSim = nullptr;
    WL::spBudgetSim = nullptr;
    WL::spHistoryWarehouse = nullptr;
    WL::spMS2 = &server;
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kLandfillRecords);
    WL::spMS2 = nullptr;
    return 0;
}
} // namespace fuzz_landfill

QM_FUZZ_ENTRY(landfill)
