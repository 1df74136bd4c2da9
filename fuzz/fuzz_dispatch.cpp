// Arbitrary bytes read as the dispatch manager's record through the game save
// stream: a record that loads saves and loads again to the same bytes (see
// FuzzSavedRecord.h), and a loaded manager, once started, lays out the
// dispatch tool's pylons and sends, redirects and takes back a unit.
#include "VQM000App/tests/Dispatch/DispatchWorld.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstdint>

namespace
{
void CheckLoaded(const cVQMDispatchManager&) {}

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
    {"dispatch manager", &nFuzzSavedRecord::LoadSaveLoad<cVQMDispatchManager, &CheckLoaded>},
    {"dispatch manager started", &LoadAndDispatch},
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kDispatchRecords);
    return 0;
}
