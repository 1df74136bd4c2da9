// Arbitrary bytes as the traffic simulator's record, of any version from 19,
// and as a trip record, through the game save stream in a city of 24 x 20
// cells. A traffic record that loads is fitted to the city, rebuilt as after
// a load and run through one whole cycle pass before it is saved and loaded
// again (see FuzzSavedRecord.h); a trip record that loads is written and
// read back unchanged. Seeds: fuzz/seeds/seeds_trafficrecord.cpp.
#include "VQMLib/Utility/cVQMLimitTimer.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"
#include "VQMSim/Traffic/cVQMTripData.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/FuzzSimGrids.h"

#include <cstdint>

namespace fuzz_trafficrecord
{
namespace
{
using Sim = cVQMTrafficSimulator;
// A pass visits each of its twenty states at most once.
constexpr int kStatesPerPass = 2 * int(Sim::kCycleStateCount);

// A city with no network or lots to rebuild the traffic from: the record
// alone drives the pass.
class cTrafficFuzzCity : public cSizedCity
{
public:
    using cSizedCity::cSizedCity;
    cIVQMLotManager* GetLotManager() const override { return nullptr; }
    cIVQMOccupantManager* GetOccupantManager() const override { return nullptr; }
    cIVQMPropManager* GetPropManager() const override { return nullptr; }
    cIVQMTrafficNetworkMap* GetTrafficNetwork() const override { return nullptr; }
    cIVQMNetworkLotManager* GetNetworkLotManager() const override { return nullptr; }
};

void RunOnePass(const Sim& loaded)
{
    auto& simulator = const_cast<Sim&>(loaded);
    FuzzRequire(simulator.Init());
    simulator.DoPostCityInit();
    const cVQMLimitTimer unlimited(1000.0f);
    for (int state = 0; state < kStatesPerPass; ++state)
    {
        simulator.WorkOnSimCycle(unlimited);
        FuzzRequire(simulator.GetCyclePhase() < Sim::kCycleStateCount);
    }
}

// A trip record that loads is written, read back and written again to the
// same bytes (its floats may be anything, so the bytes are compared).
bool ReadTrip(cVQMDBSegment& segment, const cHBPersistResourceKey& key, cVQMTripData& trip)
{
    cIVQMDBSegmentIStream* in = nullptr;
    FuzzRequire(segment.OpenIStream(key, &in));
    const bool read = trip.Read(*in);
    segment.CloseIStream(in);
    in->Release();
    return read;
}

void WriteTrip(cVQMDBSegment& segment, const cHBPersistResourceKey& key, const cVQMTripData& trip)
{
    cIVQMDBSegmentOStream* out = nullptr;
    FuzzRequire(segment.OpenOStream(key, &out, true));
    FuzzRequire(trip.Write(*out));
    FuzzRequire(segment.CloseOStream(out));
    out->Release();
}

void LoadSaveLoadTrip(cVQMDBSegment& segment)
{
    cVQMTripData trip;
    if (!ReadTrip(segment, nFuzzSavedRecord::kFuzzedKey, trip))
        return;
    WriteTrip(segment, nFuzzSavedRecord::kFirstSaveKey, trip);
    cVQMTripData reloaded;
    FuzzRequire(ReadTrip(segment, nFuzzSavedRecord::kFirstSaveKey, reloaded));
    WriteTrip(segment, nFuzzSavedRecord::kSecondSaveKey, reloaded);
    FuzzRequire(nFuzzSavedRecord::RecordBytes(segment, nFuzzSavedRecord::kFirstSaveKey) ==
                nFuzzSavedRecord::RecordBytes(segment, nFuzzSavedRecord::kSecondSaveKey));
}

const nFuzzSavedRecord::Loader kTrafficRecords[] = {
    {"traffic simulator", &nFuzzSavedRecord::LoadSaveLoad<Sim, &RunOnePass>},
    {"trip", &LoadSaveLoadTrip},
};

} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    FuzzRegisterSimGrids();
    {
        // Messages posted in the pass hold the simulator: the server goes
        // first, while the city is still there.
        cTrafficFuzzCity city(24, 20);
        cFakeMessageServer2 server;
        WL::spMS2 = &server;
        nFuzzSavedRecord::WithFuzzedRecord(data, size, kTrafficRecords);
        WL::spMS2 = nullptr;
    }
    return 0;
}
} // namespace fuzz_trafficrecord

QM_FUZZ_ENTRY(trafficrecord)
