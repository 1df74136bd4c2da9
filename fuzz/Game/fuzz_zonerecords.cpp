// Arbitrary bytes read as each of the city managers' records through the
// game save stream. A record that loads is written, read into a fresh object
// and written again: both writes must agree, so nothing a load accepts is
// lost or changed by the next save. Each manager adds one case to
// kManagerRecords.
#include "VQM000App/City/cVQMCityDetailManager.h"
#include "VQM000App/City/cVQMDemolition.h"
#include "VQM000App/City/cVQMZoneManager.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstdint>

namespace fuzz_zonerecords
{
namespace
{
// A loaded zone manager answers for every zone type, and only the types
// 0 to 15 have cells.
void CheckZoneManager(const cVQMZoneManager& manager)
{
    cVQMZoneManager& zones = const_cast<cVQMZoneManager&>(manager);
    for (int type = -1; type <= cIVQMZoneManager::kZoneTypeCount; ++type)
    {
        FuzzRequire(zones.GetZoneCount(type) == 0 || (type >= 0 && type < cIVQMZoneManager::kZoneTypeCount));
        zones.GetMinZoneSize(type);
        zones.GetMaxZoneSize(type);
        zones.GetZoneDragColor(type);
    }
}

// The detail manager's record holds one setting: the round trip is all it
// promises.
void CheckDetailManager(const cVQMCityDetailManager&) {}

// The demolition's record is its version alone.
void CheckDemolition(const cVQMDemolition&) {}

const nFuzzSavedRecord::Loader kManagerRecords[] = {
    {"zone manager", &nFuzzSavedRecord::LoadSaveLoad<cVQMZoneManager, &CheckZoneManager>},
    {"city detail manager", &nFuzzSavedRecord::LoadSaveLoad<cVQMCityDetailManager, &CheckDetailManager>},
    {"demolition", &nFuzzSavedRecord::LoadSaveLoad<cVQMDemolition, &CheckDemolition>},
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kManagerRecords);
    return 0;
}
} // namespace fuzz_zonerecords

QM_FUZZ_ENTRY(zonerecords)
