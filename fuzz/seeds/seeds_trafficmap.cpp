// Seeds of the traffic network map target: the record of a map started in
// an 8 × 8 city, and the hand-made records of the tests in the layout of
// every version from 3, their references naming no object.
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "VQM000App/TrafficNetwork/cVQMTrafficNetworkMap.h"
#include "VQM000App/tests/TrafficNetwork/ComposedMapRecord.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/seeds/FuzzSeedsEntry.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"

#include <string>

namespace seeds_trafficmap
{
namespace
{
// Writes the hand-made record as its own.
class cComposedMapSeed : public cIHBSerializable
{
public:
    explicit cComposedMapSeed(const tComposedMapRecord& record) : mRecord(record) {}
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool Write(cIHBOStream& stream) const override
    {
        ComposeMapRecord(stream, mRecord);
        return !stream.GetError();
    }
    bool Read(cIHBIStream&) override { return false; }
    uint32 GetHBCLSID() const override { return cVQMTrafficNetworkMap::kClassID; }

private:
    tComposedMapRecord mRecord;
};
} // namespace

void WriteSeeds(const cFuzzSeedFolder& folder)
{
    nFuzzSavedRecord::StartFramework();
    cSizedCity city(8, 8);
    cJXAutoRefCount<cVQMTrafficNetworkMap> map(new cVQMTrafficNetworkMap);
    map->Init();
    map->TickIntersections(1500);
    folder.Write("started", nFuzzSavedRecord::SavedBytes(*map));
    map->Shutdown();
    for (uint16 version = cVQMTrafficNetworkMap::kOldestRecordVersion;
         version <= cVQMTrafficNetworkMap::kRecordVersion; ++version)
    {
        tComposedMapRecord record;
        record.version = version;
        folder.Write("version" + std::to_string(version),
                     nFuzzSavedRecord::SavedBytes(cComposedMapSeed(record)));
    }
}
} // namespace seeds_trafficmap

QM_FUZZ_SEEDS_ENTRY(trafficmap)
