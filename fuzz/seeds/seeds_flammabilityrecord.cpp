// Seeds of the flammability record target: the record of a simulator with
// flammable ground and hotspots (its grids as object references), and the
// record of one never started (no grids).
#include "VQMSim/tests/Flammability/FlammabilityFixture.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/seeds/FuzzSeedsEntry.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"
#include "fuzz/seeds/cFuzzSeedWorld.h"

namespace seeds_flammabilityrecord
{
namespace
{
class cFlammabilitySeeds : public cFuzzSeedWorld<FlammabilityTest>
{
public:
    void Write(const cFuzzSeedFolder& folder)
    {
        folder.Write("record-unstarted", nFuzzSavedRecord::SavedBytes(*mSimulator));
        Start();
        SetFactor(1.0f, 8);
        Insert(cIVQMOccupant::kTypeBuilding, 4, 4, 6, 6, 190);
        Insert(cIVQMOccupant::kTypeFlora, 10, 10, 10, 10, 60);
        mSimulator->mHotspots = {{5, 5, 9}, {20, 3, 16}};
        mSimulator->mnAverageFlammability = 33;
        folder.Write("record-hotspots", nFuzzSavedRecord::SavedBytes(*mSimulator));
    }
};
} // namespace

void WriteSeeds(const cFuzzSeedFolder& folder)
{
    cFlammabilitySeeds().Write(folder);
}
} // namespace seeds_flammabilityrecord

QM_FUZZ_SEEDS_ENTRY(flammabilityrecord)
