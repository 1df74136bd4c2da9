// Arbitrary bytes read as a regional city's summary through the game save
// stream, any version; a summary that loads must save and load back the same
// (see FuzzSavedRecord.h). No region or city is open, so the read settles
// nothing beyond the record but its edge changes: those it keeps lie beside
// the city's edges, and their replay plan on a city of 64 cells a side
// keeps the last change of each cell, in order along the edges.
#include "VQM000App/Region/VQMConnectionChanges.h"
#include "VQM000App/Region/cVQMRegionalCity.h"
#include "VQMSim/Neighbors/cVQMNeighborsSimulator.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstdint>
#include <set>
#include <tuple>
#include <vector>

namespace fuzz_regionalcity
{
namespace
{
constexpr int kFuzzCityCells = 64;

void CheckReplayPlan(const std::vector<VQMRegionalCityRecord::ConnectionChange>& changes)
{
    using namespace nVQMConnectionChanges;
    for (bool symmetric : {true, false})
    {
        const std::vector<tPlannedChange> planned =
            PlanChanges(changes, kFuzzCityCells, kFuzzCityCells, symmetric);
        FuzzRequire(planned.size() <= changes.size());
        std::set<std::tuple<uint32, int32, int32>> cells;
        for (size_t index = 0; index < planned.size(); ++index)
        {
            const tChange& change = planned[index].change;
            FuzzRequire(cells.emplace(change.mType, change.mX, change.mZ).second);
            FuzzRequire(index == 0 || !OrderAlongEdge(change, planned[index - 1].change, kFuzzCityCells));
            FuzzRequire(planned[index].draw || (change.mbAdd && IsWideType(change.mType)));
        }
    }
}

// Deals read from a file are copies until their city takes them in, and the
// local deals are only ever the open city's.
void CheckSummary(const cVQMRegionalCity& city)
{
    const VQMRegionalCityRecord& record = city.GetRecord();
    FuzzRequire(record.mLocalDeals.empty());
    for (cIVQMNeighborDeal* deal : record.mDeals)
        FuzzRequire(deal->CheckFlagsAnd(cIVQMNeighborDeal::kNotLive));
    for (int32 commodity : {1, 2, 3})
        FuzzRequire(record.mCommodities.count(commodity) == 1);
    const int cellsX = nVQMConnectionChanges::CellCountOf(record.mWidth);
    const int cellsZ = nVQMConnectionChanges::CellCountOf(record.mHeight);
    for (const VQMRegionalCityRecord::ConnectionChange& change : record.mConnectionChanges)
        FuzzRequire(cVQMNeighborsSimulator::IsBesideCity(change.mX, change.mZ, cellsX, cellsZ));
    CheckReplayPlan(record.mConnectionChanges);
}

const nFuzzSavedRecord::Loader kRegionalCityRecords[] = {
    {"regional city", &nFuzzSavedRecord::LoadSaveLoad<cVQMRegionalCity, &CheckSummary>},
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kRegionalCityRecords);
    return 0;
}
} // namespace fuzz_regionalcity

QM_FUZZ_ENTRY(regionalcity)
