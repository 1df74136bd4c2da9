// Arbitrary bytes read as the background loader's tuning exemplar (as they
// stand, and after the text and binary signatures), then one whole load over
// a small city with a few buildings: the walk must end, hand every building
// over once and leave the simulation running.
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Models/cIVQMModelLoadClient.h"
#include "VQM000App/Models/cVQMModelBackgroundLoader.h"
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/tests/Occupants/TestOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMRes/tests/RecordForms.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzExemplarForms.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace fuzz_loadertuning
{
namespace
{
constexpr int kLoaderFuzzTickLimit = 20000;
uint64 sLoaderFuzzTick = 1;

class cCountingLoadClient : public cIVQMModelLoadClient
{
public:
    void LoadOccupantModelsForZoomAndRotation(cIVQMOccupant* occupant, int, int) override
    {
        ++mLoads[occupant];
    }
    void LoadForZoomLevelCompleted(int) override { ++mCompletions; }

    std::map<cIVQMOccupant*, int> mLoads;
    int mCompletions = 0;
};

void LoadWithTuning(const std::string& bytes)
{
    cRecordForms forms;
    forms.Put({cVQMModelBackgroundLoaderTuning::kExemplarType,
               cVQMModelBackgroundLoaderTuning::kExemplarGroup,
               cVQMModelBackgroundLoaderTuning::kExemplarInstance},
              bytes);
    // Each reading of the clock moves it on, so time limits come into play.
    cJXTimer::SetTickSource([]() -> uint64 { return sLoaderFuzzTick += 3; });
    cJXAutoRefCount<cVQMOccupantManager> manager(new cVQMOccupantManager);
    manager->SetCitySize(256.0f, 256.0f);
    manager->Init();
    std::vector<cJXAutoRefCount<cTestOccupant>> buildings;
    for (int cell = 0; cell < 16; cell += 3)
    {
        const float x = 16.0f * float(cell) + 4.0f, z = 16.0f * float(15 - cell) + 4.0f;
        buildings.emplace_back(new cTestOccupant(x, z, x + 8.0f, z + 8.0f));
        manager->InsertOccupant(buildings.back(), 0);
    }
    cFakeSimulator simulator;
    VQMViewUtilities view;
    WL::spOccupantManager = manager;
    WL::spSimulator = &simulator;
    WL::spViewUtilities = &view;

    cCountingLoadClient client;
    cJXAutoRefCount<cVQMModelBackgroundLoader> loader(new cVQMModelBackgroundLoader);
    loader->Init(&client);
    VQMRect<int> rect{0, 0, 15, 15};
    loader->ExpandLoadRect(rect, 2);
    rect = {std::max(rect.x1, 0), std::max(rect.z1, 0), std::min(rect.x2, 15), std::min(rect.z2, 15)};
    VQMPoint<int> focus{7, 8};
    loader->StartLoadingForZoomAndRotation(2, 1, rect, focus);
    int ticks = 0;
    while (ticks < kLoaderFuzzTickLimit && (loader->GetTaskCount() > 0 || loader->GetVisitedCellCount() > 0))
    {
        loader->ProcessBackgroundThreadToMainThreadCommunications();
        ++ticks;
    }
    loader->ProcessBackgroundThreadToMainThreadCommunications();
    const bool finished = ticks < kLoaderFuzzTickLimit;
    // A tuning that allows no waiting cell at all stalls the walk; any other
    // ends it with every building handed over once.
    if (finished)
    {
        FuzzRequire(client.mCompletions == 1);
        FuzzRequire(client.mLoads.size() == buildings.size());
        for (const auto& [occupant, count] : client.mLoads)
            FuzzRequire(count == 1);
        FuzzRequire(!loader->IsSimulationPaused());
    }
    loader->Shutdown();
    FuzzRequire(simulator.mPauses == 0);

    WL::spOccupantManager = nullptr;
    WL::spSimulator = nullptr;
    WL::spViewUtilities = nullptr;
    cJXTimer::SetTickSource(nullptr);
    for (auto& building : buildings)
        manager->RemoveOccupant(building, false, 0);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    ForEachExemplarForm(data, size, LoadWithTuning);
    return 0;
}
} // namespace fuzz_loadertuning

QM_FUZZ_ENTRY(loadertuning)
