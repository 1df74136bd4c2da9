// Arbitrary bytes read as a pylon's record through the game save stream,
// rebuilt as after a load, then saved and loaded again (see
// FuzzSavedRecord.h).
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMLib/Occupants/cVQMPylonOccupant.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstdint>

namespace fuzz_pylonrecord
{
namespace
{
// A loaded pylon waits for its Init; its states, whatever they are, pick a
// sign and an atlas column when it is rebuilt.
void CheckPylon(const cVQMPylonOccupant& loaded)
{
    auto& pylon = const_cast<cVQMPylonOccupant&>(loaded);
    FuzzRequire(!pylon.IsInitialized() && pylon.GetSignTextureID() == 0 && pylon.GetNumberTextureID() == 0);
    cJXAutoRefCount<cJXMessage2Standard> rebuild(new cJXMessage2Standard);
    rebuild->SetType(cVQMPylonOccupant::kMsgCityInitialized);
    pylon.DoMessage(rebuild);
    FuzzRequire(!pylon.IsRebuildPending());
}

const nFuzzSavedRecord::Loader kPylonRecords[] = {
    {"pylon", &nFuzzSavedRecord::LoadSaveLoad<cVQMPylonOccupant, &CheckPylon>},
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kPylonRecords);
    return 0;
}
} // namespace fuzz_pylonrecord

QM_FUZZ_ENTRY(pylonrecord)
