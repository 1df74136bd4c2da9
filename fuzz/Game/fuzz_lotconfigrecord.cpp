// Arbitrary bytes read as the lot configuration manager's record through the
// game save stream; a record that loads must save and load back the same.
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstdint>

namespace fuzz_lotconfigrecord
{
namespace
{
// The record is three references: the round trip is all it promises.
void CheckManager(const cVQMLotConfigurationManager&) {}

const nFuzzSavedRecord::Loader kLotConfigurationRecords[] = {
    {"lot configuration manager",
     &nFuzzSavedRecord::LoadSaveLoad<cVQMLotConfigurationManager, &CheckManager>},
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kLotConfigurationRecords);
    return 0;
}
} // namespace fuzz_lotconfigrecord

QM_FUZZ_ENTRY(lotconfigrecord)
