// Seeds of the power line records' target: a wire cell's record and the
// record of a pole that draws over one.
#include "VQMNetworks/tests/PowerLines/PowerPoleFixture.h"
#include "VQMNetworks/tests/PowerLines/PowerPoleRecordsFixture.h"
#include "fuzz/seeds/FuzzSeedsEntry.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"
#include "fuzz/seeds/cFuzzSeedWorld.h"

namespace seeds_powerline
{
namespace
{
class cWireCellSeeds : public cFuzzSeedWorld<PowerPoleTest>
{
public:
    void Write(const cFuzzSeedFolder& folder)
    {
        WireCell cell = MakeWireCell(2, 1, nullptr, nullptr);
        folder.Write("wirecell-version2", Written(*cell));
    }
};

class cPowerPoleSeeds : public cFuzzSeedWorld<PowerPoleRecords>
{
public:
    void Write(const cFuzzSeedFolder& folder)
    {
        mTerrain.mWater.insert({3, 3});
        folder.Write("pole-version5", Written(*MakeLine()));
    }
};
} // namespace

void WriteSeeds(const cFuzzSeedFolder& folder)
{
    cWireCellSeeds().Write(folder);
    cPowerPoleSeeds().Write(folder);
}
} // namespace seeds_powerline

QM_FUZZ_SEEDS_ENTRY(powerline)
