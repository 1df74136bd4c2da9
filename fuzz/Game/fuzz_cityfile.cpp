// Arbitrary bytes opened by the application as a saved city (".vqm"), with
// every city component a small saved stand-in. Whether the file loads or
// not, nothing may stay half-open: after a refused file no city exists and
// no segment is registered; a loaded city closes to the same state, and no
// component outlives its city.
//
// With QM_CITYFILE_SEEDS naming a folder, the first run writes saved cities
// there to seed the corpus.
#include "VQM000App/tests/City/StubCityWorld.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFolder.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace fuzz_cityfile
{
namespace
{
struct cHarness : cStubCityWorld
{
    cFuzzTempFolder mFolder;
};

// Nothing of a city is left: no city, no registered file, no component.
void RequireNoCity(cHarness& harness)
{
    FuzzRequire(harness.mApp.GetCity() == nullptr);
    FuzzRequire(WL::spCity == nullptr);
    FuzzRequire(harness.mResources->GetSegmentCount() == 0);
    FuzzRequire(cStubComponent::sLive == 0 && cStubObject::sLive == 0);
}

void WriteSeeds(cHarness& harness, const char* folder)
{
    for (const char* name : {"Seed", "Second Seed"})
    {
        if (harness.NewCity(name) && harness.AddObjects(5))
            harness.mApp.SaveCity(cJXString((std::string(folder) + "/City - " + name + ".vqm").c_str()),
                                  false);
        harness.mApp.CloseCity();
    }
    harness.Forget();
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static cHarness harness;
    static const bool seeded = []
    {
        if (const char* folder = std::getenv("QM_CITYFILE_SEEDS"))
            WriteSeeds(harness, folder);
        return true;
    }();
    (void)seeded;
    harness.mFolder.Write("City - Fuzzed.vqm", data, size);
    const std::string path = harness.mFolder.Path() + "/City - Fuzzed.vqm";
    if (harness.mApp.LoadCity(cJXString(path.c_str()), nullptr))
    {
        FuzzRequire(harness.mApp.GetCity() != nullptr);
        FuzzRequire(harness.mResources->GetSegmentCount() == 1);
        FuzzRequire(harness.mApp.CloseCity());
    }
    // The closed city's last message holds it until delivered.
    harness.Forget();
    RequireNoCity(harness);
    return 0;
}
} // namespace fuzz_cityfile

QM_FUZZ_ENTRY(cityfile)
