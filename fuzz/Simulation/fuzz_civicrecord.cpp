// Arbitrary bytes as the civic building simulator's record through the game
// save stream: a record that loads starts, runs a month and stops, then saves
// and loads again to the same bytes (see FuzzSavedRecord.h). Object
// references find no saved objects here, so its lists come back empty.
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Civic/cVQMCivicBuildingSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/tests/Budget/BudgetClasses.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/FuzzWriteFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace fuzz_civicrecord
{
namespace
{
using Civic = cVQMCivicBuildingSimulator;

// A loaded record answers for what it holds through a month.
void RunOneMonth(const Civic& loaded)
{
    auto& civic = const_cast<Civic&>(loaded);
    const uint32 landmarks = civic.GetLandmarkCount();
    FuzzRequire(civic.Init());
    cJXAutoRefCount<cJXMessage2Standard> month(new cJXMessage2Standard());
    month->SetType(cVQMSimulator::kMsgNewMonth);
    civic.DoMessage(month);
    FuzzRequire(civic.GetLandmarkCount() == landmarks);
    FuzzRequire(civic.Shutdown());
}

// With QM_CIVIC_SEEDS naming a folder, the first run writes there the
// records of a new simulator and of one that knows a few buildings.
void WriteSeeds(const char* folder)
{
    const auto write = [folder](const char* name, const Civic& civic)
    {
        const std::string bytes = nFuzzSavedRecord::SavedBytes(civic);
        FuzzWriteFile(std::string(folder) + "/" + name, reinterpret_cast<const uint8_t*>(bytes.data()),
                      bytes.size());
    };
    cJXAutoRefCount<Civic> fresh(new Civic);
    write("new-civic", *fresh);
    cJXAutoRefCount<Civic> known(new Civic);
    Civic::ConditionalBuildingStatus status;
    status.state = 2;
    status.count = 1;
    status.text = cJXString("reward");
    known->UpdateConditionalBuildingStatus(0x033A0000, &status);
    status.text = cJXString("");
    known->UpdateConditionalBuildingStatus(0x5A03, &status);
    write("known-civic", *known);
}

const nFuzzSavedRecord::Loader kCivicRecords[] = {
    {"civic building simulator", &nFuzzSavedRecord::LoadSaveLoad<Civic, &RunOneMonth>},
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = []
    {
        nFuzzSavedRecord::StartFramework();
        RegisterBudgetClasses();
        if (const char* folder = std::getenv("QM_CIVIC_SEEDS"))
            WriteSeeds(folder);
        return true;
    }();
    (void)started;
    // No city: the simulator starts without its references.
    WL::spBudgetSim = nullptr;
    WL::spLotManager = nullptr;
    WL::spMS2 = nullptr;
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kCivicRecords);
    return 0;
}
} // namespace fuzz_civicrecord

QM_FUZZ_ENTRY(civicrecord)
