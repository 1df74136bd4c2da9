// Seeds of the pollution target: the record of a simulator some days into
// its pass, and a building with every pollution array and radius set.
#include "VQMSim/tests/Pollution/PollutionFixture.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"
#include "fuzz/seeds/cFuzzSeedWorld.h"

#include <cstring>

namespace
{
class cPollutionSeeds : public cFuzzSeedWorld<PollutionTest>
{
public:
    void Write(const cFuzzSeedFolder& folder)
    {
        mSimulator->SetAirValue(5, 7, 1234);
        mSimulator->AddToGarbageSupply(900);
        for (int day = 0; day < 3; ++day)
            mSimulator->DoDailySimulation();
        folder.Write("record-version4", nFuzzSavedRecord::SavedBytes(*mSimulator));
        folder.Write("building-every-array", BuildingBytes());
    }

private:
    // Cell 20, 20, two by two cells; four centre values, four edge values,
    // four radii.
    static std::string BuildingBytes()
    {
        std::string bytes = {36, 36, 2, 2};
        const auto put = [&bytes](const auto& value)
        {
            char raw[sizeof(value)];
            std::memcpy(raw, &value, sizeof(value));
            bytes.append(raw, sizeof(value));
        };
        bytes.push_back(4);
        for (int32 value : {300, 200, 10, 5})
            put(value);
        bytes.push_back(4);
        for (int32 value : {30, 20, 0, 0})
            put(value);
        bytes.push_back(4);
        for (float radius : {2.5f, 1.5f, 0.5f, 4.0f})
            put(radius);
        return bytes;
    }
};
} // namespace

void QMFuzzSeeds(const cFuzzSeedFolder& folder)
{
    cPollutionSeeds().Write(folder);
}
