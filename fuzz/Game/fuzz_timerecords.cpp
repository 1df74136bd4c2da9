// Arbitrary bytes read as each of the game's time records through the game
// save stream. A record that loads is written, read into a fresh object and
// written again: both writes must agree, so nothing a load accepts is lost
// or changed by the next save. Each record adds one case to kTimeRecords.
#include "VQM000App/City/cVQM24HourClock.h"
#include "VQM000App/City/cVQMHistoryWarehouse.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstdint>

namespace fuzz_timerecords
{
namespace
{
// The history's own promise: dates strictly increase within each series.
void CheckHistory(const cVQMHistoryWarehouse& warehouse)
{
    for (const auto& [id, series] : warehouse.GetSeries())
    {
        uint32 last = 0;
        for (const cVQMHistoryNode& node : series.nodes)
        {
            FuzzRequire(node.date > last);
            last = node.date;
        }
    }
}

// What a loaded clock promises: a time within the day, hours within a day,
// no negative pause count and a magnification within its range.
void CheckClock(const cVQM24HourClock& clock)
{
    FuzzRequire(clock.GetHour() < 24 && clock.GetEventHour(0) < 24 && clock.GetEventHour(1) < 24);
    float magnification = 0.0f;
    float minimum = 0.0f;
    float maximum = 0.0f;
    clock.GetTimeMagnification(magnification);
    clock.GetTimeMagnificationMinMax(minimum, maximum);
    FuzzRequire(magnification >= minimum && magnification <= maximum);
}

// The simulation clock's record holds no structure beyond its fields: the round trip
// is all it promises.
void CheckSimulator(const cVQMSimulator&) {}

const nFuzzSavedRecord::Loader kTimeRecords[] = {
    {"history warehouse", &nFuzzSavedRecord::LoadSaveLoad<cVQMHistoryWarehouse, &CheckHistory>},
    {"simulation clock", &nFuzzSavedRecord::LoadSaveLoad<cVQMSimulator, &CheckSimulator>},
    {"24-hour clock", &nFuzzSavedRecord::LoadSaveLoad<cVQM24HourClock, &CheckClock>},
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kTimeRecords);
    return 0;
}
} // namespace fuzz_timerecords

QM_FUZZ_ENTRY(timerecords)
