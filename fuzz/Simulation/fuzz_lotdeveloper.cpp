// Arbitrary bytes read as the development components' saved records through
// the game save stream, then saved and loaded again (see FuzzSavedRecord.h):
// the tract developer's styles and the lot developer's building queue.
// Adding a record is one line of kDeveloperRecords and its check.
#include "VQMSim/Growth/cVQMTractDeveloper.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzSavedRecord.h"

#include <algorithm>
#include <cstdint>

namespace fuzz_lotdeveloper
{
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

// The lot developer with the work it does not answer yet left empty; its
// record is the queue, the cursor and the lights.
class cFuzzLotDeveloper : public cVQMLotDeveloper
{
};

// Saving and loading again is the check (FuzzSavedRecord.h).
void CheckLotDeveloper(const cFuzzLotDeveloper&) {}

const nFuzzSavedRecord::Loader kDeveloperRecords[] = {
    {"tract developer", &nFuzzSavedRecord::LoadSaveLoad<cVQMTractDeveloper, &CheckTractDeveloper>},
    {"lot developer", &nFuzzSavedRecord::LoadSaveLoad<cFuzzLotDeveloper, &CheckLotDeveloper>},
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kDeveloperRecords);
    return 0;
}
} // namespace fuzz_lotdeveloper

QM_FUZZ_ENTRY(lotdeveloper)
