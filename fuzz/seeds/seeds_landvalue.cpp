// Seeds of the land value target: the record of a simulator that computed
// its maps over a city with a river (its grids as object references), the
// record of one not yet started (no grids, a computation to redo), and
// tuning bytes with an odd tract size, short arrays, a one-float curve and
// huge weights.
#include "VQM000App/tests/LandValue/LandValueFixture.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/seeds/FuzzSeedsEntry.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"
#include "fuzz/seeds/cFuzzSeedWorld.h"

#include <cstring>

namespace seeds_landvalue
{
namespace
{
class cLandValueSeeds : public cFuzzSeedWorld<LandValueTest>
{
public:
    void Write(const cFuzzSeedFolder& folder)
    {
        WaterUpTo(2);
        Start();
        Compute();
        folder.Write("record-version1", nFuzzSavedRecord::SavedBytes(*mSimulator));
        Sim* unstarted = New();
        folder.Write("record-without-grids", nFuzzSavedRecord::SavedBytes(*unstarted));
        unstarted->Release();
        folder.Write("tuning-malformed", TuningBytes());
    }

private:
    // In the order the target reads them: a flag byte (odd: present) before
    // each property, a count byte before each array.
    static std::string TuningBytes()
    {
        std::string bytes;
        const auto put = [&bytes](const auto& value)
        {
            char raw[sizeof(value)];
            std::memcpy(raw, &value, sizeof(value));
            bytes.append(raw, sizeof(value));
        };
        bytes += {1, 3};     // tract size 3
        bytes += {1, 0};     // an empty base value array
        bytes += {1, 1, 90}; // one threshold
        bytes += {1, 1, 0};  // a water bonus of 0, no distance
        bytes += {1, 1};     // an altitude curve of one float
        put(7.0f);
        bytes += {1, 2}; // two weights
        put(1e30f);
        put(-1e30f);
        bytes += {0};    // no desirability curve
        bytes += {1, 3}; // three developer types
        for (uint32 type : {9u, 1u, 4u})
            put(type);
        return bytes;
    }
};
} // namespace

void WriteSeeds(const cFuzzSeedFolder& folder)
{
    cLandValueSeeds().Write(folder);
}
} // namespace seeds_landvalue

QM_FUZZ_SEEDS_ENTRY(landvalue)
