// Arbitrary bytes read as the records of the city's safety services through
// the game save stream: a record that loads saves and loads again to the same
// bytes (see FuzzSavedRecord.h). Each service is one row of the table.
#include "HBFrame/Halberd/cIHBCOM.h"
#include "VQMSim/Crime/cVQMCrimeSimulator.h"
#include "VQMSim/Protection/cVQMFireProtectionSimulator.h"
#include "VQMSim/Protection/cVQMPoliceSimulator.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"
#include "VQMSim/tests/Budget/BudgetClasses.h"
#include "VQMSim/tests/Lots/LotClasses.h"
#include "VQMSim/tests/Protection/TestProtectionSimulator.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/FuzzSimGrids.h"
#include "fuzz/FuzzWriteFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace fuzz_safetyrecords
{
namespace
{
// The round trip is the check.
template <class tService> void NothingMoreToCheck(const tService&) {}

// The jailed share stays a share, and custody past the overcrowding limit
// goes free.
void CheckPolice(const cVQMPoliceSimulator& loaded)
{
    auto& police = const_cast<cVQMPoliceSimulator&>(loaded);
    const float share = police.GetJailedPercentage();
    FuzzRequire(share >= 0.0f && share <= 1.0f);
    FuzzRequire(police.GetCriminalCount() >= 0 && police.GetJailCapacity() >= 0);
    police.ResetUnjailedCriminals();
    FuzzRequire(police.GetCriminalCount() <=
                VQMSimNumbers::Truncate<int32>(float(police.GetJailCapacity()) *
                                               police.GetTuning().mfJailOvercrowding));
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
    WriteSeed<cVQMPoliceSimulator>(folder, "new-police");
    WriteSeed<cVQMCrimeSimulator>(folder, "new-crime");
}

const nFuzzSavedRecord::Loader kSafetyRecords[] = {
    {"fire protection", &nFuzzSavedRecord::LoadSaveLoad<cVQMFireProtectionSimulator,
                                                        &NothingMoreToCheck<cVQMFireProtectionSimulator>>},
    {"police simulator", &nFuzzSavedRecord::LoadSaveLoad<cVQMPoliceSimulator, &CheckPolice>},
    {"crime simulator",
     &nFuzzSavedRecord::LoadSaveLoad<cVQMCrimeSimulator, &NothingMoreToCheck<cVQMCrimeSimulator>>},
};
} // namespace

// The classes a saved service refers to (its grids, stations, departments,
// aircraft and the lots of its crimes) are made by the registry for the
// whole run.
int TestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = []
    {
        nFuzzSavedRecord::StartFramework();
        FuzzRegisterSimGrids();
        RegisterBudgetClasses();
        static cScopedProtectionClasses classes;
        static cLotClassesDirector lots;
        JXGetCOMDllDirector()->AddDirector(&lots);
        if (const char* folder = std::getenv("QM_SAFETY_SEEDS"))
            WriteSeeds(folder);
        return true;
    }();
    (void)started;
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kSafetyRecords);
    return 0;
}
} // namespace fuzz_safetyrecords

QM_FUZZ_ENTRY(safetyrecords)
