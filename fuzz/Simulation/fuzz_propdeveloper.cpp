// Arbitrary bytes as the prop developer's record through the game save
// stream (see FuzzSavedRecord.h); a record that loads runs its scan and its
// night-change switch for a while. Object references find no saved objects
// here, so requesters and props read back as none.
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Props/cVQMPropDeveloper.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstdint>

namespace fuzz_propdeveloper
{
namespace
{
using Developer = cVQMPropDeveloper;
constexpr int kMessages = 80;
constexpr uint64 kTickMicroseconds = 250000;

void RunForAWhile(const Developer& loaded)
{
    auto& developer = const_cast<Developer&>(loaded);
    cJXAutoRefCount<cJXMessage2Standard> idle(new cJXMessage2Standard());
    idle->SetType(Developer::kMsgIdleAgent);
    cJXAutoRefCount<cJXMessage2Standard> tick(new cJXMessage2Standard());
    tick->SetType(Developer::kMsgAnimationTick);
    tick->SetData2(kTickMicroseconds);
    for (int i = 0; i < kMessages; ++i)
    {
        developer.DoMessage(idle);
        developer.DoMessage(tick);
    }
    FuzzRequire(developer.GetAnimationMode() <= Developer::kAnimationOff);
}

const nFuzzSavedRecord::Loader kPropDeveloperRecords[] = {
    {"prop developer", &nFuzzSavedRecord::LoadSaveLoad<Developer, &RunForAWhile>},
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    cSizedCity city(64, 64);
    // The fake city's components are stand-ins: the developer works without.
    WL::spLotManager = nullptr;
    WL::spPropManager = nullptr;
    WL::spNetworkLotManager = nullptr;
    WL::spPowerSim = nullptr;
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kPropDeveloperRecords);
    return 0;
}
} // namespace fuzz_propdeveloper

QM_FUZZ_ENTRY(propdeveloper)
