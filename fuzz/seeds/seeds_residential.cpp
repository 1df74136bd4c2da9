// Seeds of the residential target: the record of a simulator part way
// through its cycle with a department on strike (its grids and departments
// as object references), the record of one never started (no grids), that
// record as version 2, and tuning bytes with short and zero capacity
// divisors, a one-point curve and an empty funding array.
#include "VQMSim/tests/Residents/ResidentsFixture.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/seeds/FuzzSeedsEntry.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"
#include "fuzz/seeds/cFuzzSeedWorld.h"

#include <cstring>

namespace seeds_residential
{
namespace
{
// The bytes of a version 7 record after the hospital lists that version 2
// lacks: the scan, the life expectancy sum, the accumulator and two flags.
constexpr size_t kVersionSevenTail = 29 + 8 + 4 + 2;

class cResidentialSeeds : public cFuzzSeedWorld<ResidentsTest>
{
public:
    void Write(const cFuzzSeedFolder& folder)
    {
        cTestResidentialSimulator* unstarted = NewSimulator();
        unstarted->mHealthDepartment.mbOnStrike = true;
        unstarted->mHealthDepartment.mnStrikeStartDay = 700;
        const std::string plain = nFuzzSavedRecord::SavedBytes(*unstarted);
        folder.Write("record-without-grids", plain);
        folder.Write("record-version2", AsVersionTwo(plain));
        Drop(unstarted);

        Start();
        while (mSimulator->meDailyState != cResidential::kStateExpandHigh)
            NewDay();
        mSimulator->mSchoolDepartment.mbOnStrike = true;
        folder.Write("record-mid-cycle", nFuzzSavedRecord::SavedBytes(*mSimulator));
        folder.Write("tuning-malformed", TuningBytes());
    }

private:
    static std::string AsVersionTwo(std::string bytes)
    {
        const uint16 version = 2;
        std::memcpy(bytes.data(), &version, sizeof version);
        bytes.resize(bytes.size() - kVersionSevenTail);
        return bytes;
    }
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
        bytes += {1, 2}; // two school divisors, the second 0
        put(uint32(100));
        put(uint32(0));
        bytes += {0};    // no hospital divisors
        bytes += {1, 0}; // an empty education funding array
        bytes += {1, 1}; // one health funding value
        put(-50.0f);
        bytes += {1, 2}; // a staff curve of one point
        put(50.0f);
        put(500.0f);
        bytes += {0, 0, 0, 0, 0, 0};
        bytes += {1}; // a strike efficiency of 300 %
        put(300.0f);
        return bytes;
    }
};
} // namespace

void WriteSeeds(const cFuzzSeedFolder& folder)
{
    cResidentialSeeds().Write(folder);
}
} // namespace seeds_residential

QM_FUZZ_SEEDS_ENTRY(residential)
