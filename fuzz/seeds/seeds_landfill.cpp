// Seeds of the landfill target: the record of a developer without zones, and
// of one with a zone holding garbage and a zone that grew round a gap.
#include "VQMSim/tests/Landfill/LandfillWorld.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/seeds/FuzzSeedsEntry.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"
#include "fuzz/seeds/cFuzzSeedWorld.h"

namespace seeds_landfill
{
namespace
{
class cLandfillSeeds : public cFuzzSeedWorld<LandfillWorld>
{
public:
    void Write(const cFuzzSeedFolder& folder)
    {
        Developer& developer = NewDeveloper();
        folder.Write("record-empty", nFuzzSavedRecord::SavedBytes(developer));
        ZoneLandfill(developer, {10, 10, 15, 15});
        ZoneLandfill(developer, {30, 30, 33, 33});
        ZoneLandfill(developer, {34, 31, 36, 32});
        mPollution.mSupply = 30000;
        developer.DoMonthlySimulation();
        folder.Write("record-zones", nFuzzSavedRecord::SavedBytes(developer));
    }
};
} // namespace

void WriteSeeds(const cFuzzSeedFolder& folder)
{
    cLandfillSeeds().Write(folder);
}
} // namespace seeds_landfill

QM_FUZZ_SEEDS_ENTRY(landfill)
