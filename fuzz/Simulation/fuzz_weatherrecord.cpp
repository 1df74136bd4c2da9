// Arbitrary bytes as the weather simulator's record through the game save
// stream, in cities of 16 and 64 cells a side; a record that loads starts
// in the city (or is set aside for it), runs a month, a week and a day and
// answers its queries before it is saved and loaded again (see
// FuzzSavedRecord.h).
//
// With QM_WEATHERRECORD_SEEDS naming a folder, the first run writes there
// the records of a new city, of one that ran its catch-up and of an older
// version with its extras, to seed the corpus.
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Time/cJXDate.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/Weather/cVQMWeatherSimulator.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/FuzzWriteFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace fuzz_weatherrecord
{
namespace
{
using Sim = cVQMWeatherSimulator;

// A city with its size in metres, as the weather sizes its maps by it.
class cWeatherFuzzCity : public cSizedCity
{
public:
    explicit cWeatherFuzzCity(int32 cells) : cSizedCity(cells, cells), mCells(cells) {}
    float SizeX() const override { return 16.0f * float(mCells); }
    float SizeZ() const override { return 16.0f * float(mCells); }

private:
    int32 mCells;
};

void SendWeather(Sim& simulator, uint32 type, uint32 data1, uint32 data3)
{
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(type);
    message->SetData1(data1);
    message->SetData3(data3);
    FuzzRequire(simulator.DoMessage(message));
}

// A loaded record starts in the city, runs its steps and answers within
// the ranges its readers rely on.
void RunAMonth(const Sim& loaded)
{
    auto& simulator = const_cast<Sim&>(loaded);
    FuzzRequire(simulator.Init());
    FuzzRequire(simulator.CellCountX() == WL::spCity->CellCountX());
    const uint32 day = cJXDate(3, 1, 2001).DayNumber();
    SendWeather(simulator, cVQMSimulator::kMsgNewMonth, day, 3);
    SendWeather(simulator, cVQMSimulator::kMsgNewWeek, day, 9);
    SendWeather(simulator, cVQMSimulator::kMsgNewDay, day + 14, 74);
    simulator.UpdateMoisture({-100, -100, 1 << 20, 1 << 20});
    simulator.SetManualMoistureAddition(-1e9f, -1e9f, 1e9f, 1e9f, 1e9f);
    for (float x : {-100.0f, 0.0f, 1e9f})
    {
        const int32 type = simulator.GetMoistureType(x, x);
        FuzzRequire(type >= 0 && type <= 15);
    }
    FuzzRequire(simulator.GetCurrentSeason() >= 0 && simulator.GetCurrentSeason() <= 3);
    // The step after a whole pass is one that ends it; a small city's passes
    // are short enough to wait for.
    if (simulator.CellCountX() > 16)
        return;
    bool ended = false;
    for (int32 week = 0; week <= simulator.CellCountX() * simulator.CellCountZ() && !ended; ++week)
        ended = simulator.DoWeeklySimulation();
    FuzzRequire(ended || simulator.CellCountX() == 0);
}

const nFuzzSavedRecord::Loader kWeatherRecords[] = {
    {"weather simulator", &nFuzzSavedRecord::LoadSaveLoad<Sim, &RunAMonth>},
};

void WriteSeed(const char* folder, const char* name, const std::string& bytes)
{
    FuzzWriteFile(std::string(folder) + "/" + name, reinterpret_cast<const uint8_t*>(bytes.data()),
                  bytes.size());
}

void WriteSeeds(const char* folder)
{
    cWeatherFuzzCity city(16);
    cJXAutoRefCount<Sim> fresh(new Sim);
    fresh->Init();
    WriteSeed(folder, "new-city", nFuzzSavedRecord::SavedBytes(*fresh));
    cJXAutoRefCount<Sim> ran(new Sim);
    ran->Init();
    ran->DoPostCityInit();
    const std::string saved = nFuzzSavedRecord::SavedBytes(*ran);
    WriteSeed(folder, "caught-up", saved);
    // Version 1: a wind entry and two small maps before the generator (20
    // bytes) and the wind month.
    std::string old = saved;
    old[0] = 1;
    std::string extras;
    for (uint32 word : {1u, 0u, 0u, 0u, 0u, 1u, 1u})
        extras.append(reinterpret_cast<const char*>(&word), 4);
    extras += 'x' + std::string(8, '\0');
    old.insert(old.size() - 24, extras);
    WriteSeed(folder, "version-1", old);
    fresh->Shutdown();
    ran->Shutdown();
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static const bool seeded = []
    {
        if (const char* folder = std::getenv("QM_WEATHERRECORD_SEEDS"))
        {
            cFakeMessageServer2 server;
            WL::spMS2 = &server;
            nFuzzSavedRecord::StartFramework();
            WriteSeeds(folder);
            WL::spMS2 = nullptr;
        }
        return true;
    }();
    (void)seeded;
    for (int32 cells : {16, 64})
    {
        // Posted messages hold the simulator: the server goes first, while
        // the city the simulator leaves is there.
        cWeatherFuzzCity city(cells);
        cFakeMessageServer2 server;
        WL::spMS2 = &server;
        nFuzzSavedRecord::WithFuzzedRecord(data, size, kWeatherRecords);
        WL::spMS2 = nullptr;
    }
    return 0;
}
} // namespace fuzz_weatherrecord

QM_FUZZ_ENTRY(weatherrecord)
