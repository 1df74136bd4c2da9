// Arbitrary bytes read as the development components' saved records through
// the game save stream, then saved and loaded again (see FuzzSavedRecord.h):
// the tract developer's styles. Adding a record is one line of
// kDeveloperRecords and its check.
#include "VQMSim/Growth/cVQMTractDeveloper.h"
#include "fuzz/FuzzSavedRecord.h"

#include <algorithm>
#include <cstdint>

namespace
{
// A loaded developer's current style is one of its styles, or none without
// styles.
void CheckTractDeveloper(const cVQMTractDeveloper& constDeveloper)
{
    auto& developer = const_cast<cVQMTractDeveloper&>(constDeveloper);
    const std::vector<uint32>& styles = developer.GetActiveStyles();
    const uint32 current = developer.GetCurrentStyle();
    FuzzRequire(styles.empty() ? current == 0
                               : std::find(styles.begin(), styles.end(), current) != styles.end());
}

const nFuzzSavedRecord::Loader kDeveloperRecords[] = {
    {"tract developer", &nFuzzSavedRecord::LoadSaveLoad<cVQMTractDeveloper, &CheckTractDeveloper>},
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kDeveloperRecords);
    return 0;
}
