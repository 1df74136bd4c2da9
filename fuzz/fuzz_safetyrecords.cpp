// Arbitrary bytes read as the records of the city's safety services through
// the game save stream: a record that loads saves and loads again to the same
// bytes (see FuzzSavedRecord.h). Each service is one row of the table.
#include "VQMSim/Protection/cVQMFireProtectionSimulator.h"
#include "VQMSim/tests/Protection/TestProtectionSimulator.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/FuzzWriteFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
// The round trip is the check.
template <class tService> void NothingMoreToCheck(const tService&) {}

// The classes a saved service refers to (its stations, its department and
// its aircraft) are made by the registry for the whole run.
template <class tService> void LoadSaveLoadService(cVQMDBSegment& segment)
{
    static cScopedProtectionClasses classes;
    nFuzzSavedRecord::LoadSaveLoad<tService, &NothingMoreToCheck<tService>>(segment);
}

// With QM_SAFETY_SEEDS naming a folder, the first run writes there the
// record of each new service, as a seed.
template <class tService> void WriteSeed(const char* folder, const char* name)
{
    cJXAutoRefCount<tService> service(new tService);
    const std::string bytes = nFuzzSavedRecord::SavedBytes(*service);
    FuzzWriteFile(std::string(folder) + "/" + name, reinterpret_cast<const uint8_t*>(bytes.data()),
                  bytes.size());
}

void WriteSeeds(const char* folder)
{
    WriteSeed<cVQMFireProtectionSimulator>(folder, "new-fire-protection");
}

const nFuzzSavedRecord::Loader kSafetyRecords[] = {
    {"fire protection", &LoadSaveLoadService<cVQMFireProtectionSimulator>},
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool seeded = []
    {
        if (const char* folder = std::getenv("QM_SAFETY_SEEDS"))
        {
            nFuzzSavedRecord::StartFramework();
            WriteSeeds(folder);
        }
        return true;
    }();
    (void)seeded;
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kSafetyRecords);
    return 0;
}
