// Seeds of the water record target: the record of a simulator that ran a
// cycle over producers, a pipe row and consumers (its cells, scan and
// figures; its objects as references), and the record of one just begun.
#include "VQMSim/tests/Water/WaterFixture.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/seeds/FuzzSeedsEntry.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"
#include "fuzz/seeds/cFuzzSeedWorld.h"

namespace seeds_waterrecord
{
namespace
{
class cWaterSeeds : public cFuzzSeedWorld<WaterTest>
{
public:
    void Write(const cFuzzSeedFolder& folder)
    {
        folder.Write("record-begun", nFuzzSavedRecord::SavedBytes(*mSimulator));
        Producer(4, 4, 5, 5, 500);
        PipeRow(5, 20, 5);
        Pipe(12, 6, 0b0010);
        for (int x = 6; x < 24; x += 4)
            Consumer(x, 8, 40);
        Start();
        RunCycle();
        folder.Write("record-cycled", nFuzzSavedRecord::SavedBytes(*mSimulator));
    }
};
} // namespace

void WriteSeeds(const cFuzzSeedFolder& folder)
{
    cWaterSeeds().Write(folder);
}
} // namespace seeds_waterrecord

QM_FUZZ_SEEDS_ENTRY(waterrecord)
