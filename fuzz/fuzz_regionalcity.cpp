// Arbitrary bytes read as a regional city's summary through the game save
// stream, any version; a summary that loads must save and load back the same
// (see FuzzSavedRecord.h). No region or city is open, so the read settles
// nothing beyond the record.
#include "VQM000App/Region/cVQMRegionalCity.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstdint>

namespace fuzz_regionalcity
{
namespace
{
// Deals read from a file are copies until their city takes them in, and the
// local deals are only ever the open city's.
void CheckSummary(const cVQMRegionalCity& city)
{
    const VQMRegionalCityRecord& record = city.GetRecord();
    FuzzRequire(record.mLocalDeals.empty());
    for (cIVQMNeighborDeal* deal : record.mDeals)
        FuzzRequire(deal->CheckFlagsAnd(cIVQMNeighborDeal::kNotLive));
    for (int32 commodity : {1, 2, 3})
        FuzzRequire(record.mCommodities.count(commodity) == 1);
}

const nFuzzSavedRecord::Loader kRegionalCityRecords[] = {
    {"regional city", &nFuzzSavedRecord::LoadSaveLoad<cVQMRegionalCity, &CheckSummary>},
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kRegionalCityRecords);
    return 0;
}
} // namespace fuzz_regionalcity

QM_FUZZ_ENTRY(regionalcity)
