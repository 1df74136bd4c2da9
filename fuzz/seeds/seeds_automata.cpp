// Seeds of the automata target: the watercraft manager's record in every
// version, from an empty saved manager, and one whose tables name objects the
// save does not hold, with a ferry route of each kind.
#include "VQMAutomata/Watercraft/cVQMWatercraftManager.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/seeds/FuzzSeedsEntry.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"

#include <string>

namespace seeds_automata
{
namespace
{
// The manager's version, then the base record with its own version.
constexpr size_t kBaseStart = 2;
constexpr size_t kBaseEnd = 18;
// The three table counts of an empty manager.
constexpr size_t kEmptyTablesBytes = 12;

void Put(std::string& bytes, uint64 value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes += char(value >> (8 * i));
}

// A reference to no object, as the current save writes it.
void PutNothing(std::string& bytes)
{
    Put(bytes, 0, 8);
}

void PutRoute(std::string& bytes, int32 ferryType, bool toNeighbor, const std::string& cells)
{
    PutNothing(bytes), PutNothing(bytes);
    Put(bytes, uint32(ferryType), 4);
    for (uint16 counter : {1, 2, 3, 4})
        Put(bytes, counter, 2);
    Put(bytes, toNeighbor ? 1 : 0, 1);
    Put(bytes, 64, 2), Put(bytes, uint16(-1), 2);
    for (int way = 0; way < 2; ++way)
    {
        Put(bytes, cells.size(), 4);
        bytes += cells;
    }
}

// One entry in each table, every reference naming nothing, so that a load
// skips them all.
std::string TablesOfNothing()
{
    std::string bytes;
    Put(bytes, 1, 4), PutNothing(bytes), PutNothing(bytes);
    Put(bytes, 1, 4), PutNothing(bytes);
    Put(bytes, 1, 4), PutNothing(bytes), PutNothing(bytes);
    Put(bytes, 2, 4);
    // Jump records to cells (1, 4), (2, 4) and (3, 4).
    const std::string cells{1, 1, 4, 1, 2, 4, 1, 3, 4};
    PutRoute(bytes, cIVQMTrafficSimulator::kFerryTypeCar, false, cells);
    PutRoute(bytes, 5, true, cells);
    return bytes;
}
} // namespace

void WriteSeeds(const cFuzzSeedFolder& folder)
{
    cJXAutoRefCount<cVQMWatercraftManager> manager(new cVQMWatercraftManager);
    manager->SetMaxCount(250);
    const std::string current = nFuzzSavedRecord::SavedBytes(*manager);
    const std::string body = current.substr(kBaseStart);
    folder.Write("watercraft-manager-v6", current);
    folder.Write("watercraft-manager-v6-tables",
                 current.substr(0, current.size() - kEmptyTablesBytes) + TablesOfNothing());
    // An older record is the base's fields straight after the version.
    for (char version = 0; version < 6; ++version)
        folder.Write("watercraft-manager-v" + std::to_string(version),
                     std::string{version, 0} + current.substr(kBaseStart + 2, kBaseEnd - kBaseStart - 2));
    folder.Write("watercraft-manager-v7", std::string{7, 0} + body);
}
} // namespace seeds_automata

QM_FUZZ_SEEDS_ENTRY(automata)
