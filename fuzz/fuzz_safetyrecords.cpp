// Arbitrary bytes as the police simulator's record through the game save
// stream: a record that loads saves and loads again to the same bytes (see
// FuzzSavedRecord.h), and what it answers of its jails stays in range.
#include "VQMSim/Protection/cVQMPoliceSimulator.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"
#include "VQMSim/tests/Budget/BudgetClasses.h"
#include "VQMSim/tests/Protection/TestProtectionSimulator.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/FuzzSimGrids.h"
#include "fuzz/FuzzWriteFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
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
// record of a new police simulator.
void WriteSeeds(const char* folder)
{
    cJXAutoRefCount<cVQMPoliceSimulator> police(new cVQMPoliceSimulator);
    const std::string bytes = nFuzzSavedRecord::SavedBytes(*police);
    FuzzWriteFile(std::string(folder) + "/new-police", reinterpret_cast<const uint8_t*>(bytes.data()),
                  bytes.size());
}

const nFuzzSavedRecord::Loader kSafetyRecords[] = {
    {"police simulator", &nFuzzSavedRecord::LoadSaveLoad<cVQMPoliceSimulator, &CheckPolice>},
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool seeded = []
    {
        nFuzzSavedRecord::StartFramework();
        FuzzRegisterSimGrids();
        RegisterBudgetClasses();
        static cScopedProtectionClasses classes;
        if (const char* folder = std::getenv("QM_SAFETY_SEEDS"))
            WriteSeeds(folder);
        return true;
    }();
    (void)seeded;
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kSafetyRecords);
    return 0;
}
