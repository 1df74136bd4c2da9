// Seeds of the demand records target: the records of a park manager, a
// commercial simulator and an industrial simulator as a new city saves them.
#include "VQMSim/Business/cVQMCommercialSimulator.h"
#include "VQMSim/Business/cVQMIndustrialSimulator.h"
#include "VQMSim/Parks/cVQMParkManager.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/seeds/FuzzSeedsEntry.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"

namespace seeds_demandrecords
{
void WriteSeeds(const cFuzzSeedFolder& folder)
{
    const cJXAutoRefCount<cVQMParkManager> parks(new cVQMParkManager);
    folder.Write("park-manager", nFuzzSavedRecord::SavedBytes(*parks));
    const cJXAutoRefCount<cVQMCommercialSimulator> commerce(new cVQMCommercialSimulator);
    folder.Write("commercial-simulator", nFuzzSavedRecord::SavedBytes(*commerce));
    const cJXAutoRefCount<cVQMIndustrialSimulator> industry(new cVQMIndustrialSimulator);
    folder.Write("industrial-simulator", nFuzzSavedRecord::SavedBytes(*industry));
}
} // namespace seeds_demandrecords

QM_FUZZ_SEEDS_ENTRY(demandrecords)
