// Arbitrary bytes read as the dispatch manager's record, a protection
// service's record (through the tests' small service) and each aircraft
// source's record, through the game save stream: a record that loads saves
// and loads again to the same bytes (see FuzzSavedRecord.h), and a loaded
// manager, once started, lays out the dispatch tool's pylons and sends,
// redirects and takes back a unit.
#include "VQM000App/tests/Dispatch/DispatchWorld.h"
#include "VQMSim/tests/Protection/TestProtectionSimulator.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/FuzzWriteFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace fuzz_dispatch
{
namespace
{
template <class tRecord> void CheckLoaded(const tRecord&) {}

// The classes a saved service refers to (its stations and department) are
// made by the registry for the whole run.
void LoadSaveLoadProtection(cVQMDBSegment& segment)
{
    static cScopedProtectionClasses classes;
    nFuzzSavedRecord::LoadSaveLoad<cTestProtectionSimulator, &CheckLoaded<cTestProtectionSimulator>>(segment);
}

// With QM_DISPATCH_SEEDS naming a folder, the first run writes there the
// records of a new protection service and of new aircraft sources, as seeds
// beside the dispatch manager's.
void WriteSeed(const char* folder, const char* name, const cIHBSerializable& record)
{
    const std::string bytes = nFuzzSavedRecord::SavedBytes(record);
    FuzzWriteFile(std::string(folder) + "/" + name, reinterpret_cast<const uint8_t*>(bytes.data()),
                  bytes.size());
}

void WriteSeeds(const char* folder)
{
    cJXAutoRefCount<cTestProtectionSimulator> service(new cTestProtectionSimulator);
    WriteSeed(folder, "new-protection-service", *service);
    cJXAutoRefCount<cVQMFirePlaneDispatchSource> planes(new cVQMFirePlaneDispatchSource);
    WriteSeed(folder, "new-fire-planes", *planes);
    cJXAutoRefCount<cVQMPoliceHelicopterDispatchSource> helicopters(new cVQMPoliceHelicopterDispatchSource);
    WriteSeed(folder, "new-police-helicopters", *helicopters);
}

template <class tSource> void LoadSaveLoadAircraft(cVQMDBSegment& segment)
{
    static cScopedProtectionClasses classes;
    nFuzzSavedRecord::LoadSaveLoad<tSource, &CheckLoaded<tSource>>(segment);
}

// A police station of three units at home, and a vehicle manager that makes
// every unit.
void StartAndDispatch(cVQMDispatchManager& manager)
{
    cFakeDispatchSource police(kPolice);
    police.AddStation(0.0f, 0.0f, 48.0f, 48.0f, 3, 1);
    cFakeDispatchAutomata automata;
    cDispatchAutomataInCity inCity(&automata);
    FuzzRequire(manager.RegisterDispatchSource(&police));
    FuzzRequire(manager.Init());
    FuzzRequire(manager.GetToolDispatchType() == cIVQMDispatchManager::kNoDispatchTool);
    FuzzRequire(manager.GetAvailablePylons().empty() && !manager.GetActivePylon());

    FuzzRequire(manager.BeginDispatchTool(kPolice));
    FuzzRequire(manager.GetAvailablePylons().size() == 3);
    const uint32 before = manager.GetDispatchCount(kPolice);
    manager.Dispatch(kPolice, 100.0f, 100.0f);
    FuzzRequire(manager.GetDispatchCount(kPolice) == before + 1);
    FuzzRequire(automata.mMade.size() == 1);
    cFakeDispatchAutomaton& unit = *automata.mMade.back();
    manager.SetActivePylon(manager.GetAvailablePylons().front());
    manager.SetActivePylon(nullptr);
    unit.ReportState(cIVQMDispatchManager::kStateWorking);
    unit.ReportState(cIVQMDispatchManager::kStateHome);
    FuzzRequire(manager.GetDispatchCount(kPolice) == before);
    FuzzRequire(manager.GetAvailablePylons().size() == 3);
    FuzzRequire(manager.EndDispatchTool(kPolice));
    manager.Shutdown();
    FuzzRequire(manager.UnregisterDispatchSource(&police));
    manager.RevokeAllDispatches(kPolice);
}

void LoadAndDispatch(cVQMDBSegment& segment)
{
    cJXAutoRefCount<cVQMDispatchManager> manager(new cVQMDispatchManager);
    if (nFuzzSavedRecord::ReadFrom(segment, nFuzzSavedRecord::kFuzzedKey, *manager))
        StartAndDispatch(*manager);
}

const nFuzzSavedRecord::Loader kDispatchRecords[] = {
    {"dispatch manager",
     &nFuzzSavedRecord::LoadSaveLoad<cVQMDispatchManager, &CheckLoaded<cVQMDispatchManager>>},
    {"dispatch manager started", &LoadAndDispatch},
    {"protection service", &LoadSaveLoadProtection},
    {"fire planes", &LoadSaveLoadAircraft<cVQMFirePlaneDispatchSource>},
    {"police helicopters", &LoadSaveLoadAircraft<cVQMPoliceHelicopterDispatchSource>},
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static const bool seeded = []
    {
        if (const char* folder = std::getenv("QM_DISPATCH_SEEDS"))
        {
            nFuzzSavedRecord::StartFramework();
            WriteSeeds(folder);
        }
        return true;
    }();
    (void)seeded;
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kDispatchRecords);
    return 0;
}
} // namespace fuzz_dispatch

QM_FUZZ_ENTRY(dispatch)
