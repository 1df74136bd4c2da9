// Arbitrary bytes as the flora simulator's record through the game save
// stream (see FuzzSavedRecord.h). A record that loads starts in a city of 64
// cells, ages a month and a day, and is saved and loaded again. Object
// references find no saved objects here: the burnt list stays empty.
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Flora/cVQMFloraSimulator.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstdint>

namespace fuzz_florarecord
{
namespace
{
using Flora = cVQMFloraSimulator;

class cFloraRecordCity : public cSizedCity
{
public:
    cFloraRecordCity() : cSizedCity(64, 64) {}
    float SizeX() const override { return 1024.0f; }
    float SizeZ() const override { return 1024.0f; }
};

void StartAndAge(const Flora& loaded)
{
    auto& flora = const_cast<Flora&>(loaded);
    FuzzRequire(flora.Init());
    flora.DoMonthlySimulation();
    flora.DoDailySimulation();
    flora.Shutdown();
}

const nFuzzSavedRecord::Loader kFloraRecords[] = {
    {"flora simulator", &nFuzzSavedRecord::LoadSaveLoad<Flora, &StartAndAge>},
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    cFakeMessageServer2 server;
    WL::spMS2 = &server;
    {
        cFloraRecordCity city;
        nFuzzSavedRecord::WithFuzzedRecord(data, size, kFloraRecords);
    }
    WL::spMS2 = nullptr;
    Flora::StaticShutdown();
    return 0;
}
} // namespace fuzz_florarecord

QM_FUZZ_ENTRY(florarecord)
