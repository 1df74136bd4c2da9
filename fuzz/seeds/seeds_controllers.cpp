// Seeds of the controller manager's target: the record of the saved manager
// whose objects the target puts beside every input, and of a manager never
// given a controller.
#include "fuzz/FuzzControllerSave.h"
#include "fuzz/seeds/FuzzSeedsEntry.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"

namespace seeds_controllers
{
void WriteSeeds(const cFuzzSeedFolder& folder)
{
    folder.Write("record-controllers", nFuzzControllerSave::SaveControllers().mManager);
    cJXAutoRefCount<cVQMAutomataControllerManager> empty(new cVQMAutomataControllerManager);
    folder.Write("record-empty", nFuzzSavedRecord::SavedBytes(*empty));
}
} // namespace seeds_controllers

QM_FUZZ_SEEDS_ENTRY(controllers)
