// Seeds of the traffic record target: the record tests' simulator, with a
// value in every kind of field, in the layout of every version from 19, and
// a trip record.
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "VQMSim/Traffic/cVQMTripData.h"
#include "VQMSim/tests/Traffic/FilledTrafficRecord.h"
#include "VQMSim/tests/Traffic/TrafficFixture.h"
#include "VQMSim/tests/Traffic/TrafficRecordOfVersion.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/seeds/FuzzSeedsEntry.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"
#include "fuzz/seeds/cFuzzSeedWorld.h"

#include <string>

namespace seeds_trafficrecord
{
namespace
{
class cTrafficRecordSeeds : public cFuzzSeedWorld<TrafficTest>
{
public:
    void Write(const cFuzzSeedFolder& folder)
    {
        cJXAutoRefCount<cTestTrafficSimulator> filled(new cTestTrafficSimulator(1));
        FillEveryTrafficField(*filled);
        for (uint16 version = cVQMTrafficSimulator::kOldestRecordVersion;
             version <= cVQMTrafficSimulator::kRecordVersion; ++version)
            folder.Write("version" + std::to_string(version),
                         nFuzzSavedRecord::SavedBytes(cTrafficRecordOfVersion(*filled, version)));
        cVQMTripData trip;
        trip.mRoute = {0x81, 2, 3};
        trip.mReturnRoute = {4};
        trip.mCount = 12;
        trip.mTravelTypesUsed = 0x1FF;
        cJXMemOStream out(true);
        trip.Write(out);
        folder.Write("trip2", out.GetBytes());
    }
};
} // namespace

void WriteSeeds(const cFuzzSeedFolder& folder)
{
    cTrafficRecordSeeds().Write(folder);
}
} // namespace seeds_trafficrecord

QM_FUZZ_SEEDS_ENTRY(trafficrecord)
