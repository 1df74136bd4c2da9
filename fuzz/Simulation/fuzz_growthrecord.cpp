// Arbitrary bytes read as the growth simulation's saved records through the
// game save stream, then saved and loaded again (see FuzzSavedRecord.h):
// the demand simulator's record, a demand's, the building development
// simulator's and a growth developer's. Adding a record is one line
// of kGrowthRecords and its check.
#include "VQMLib/Utility/cVQMDemand.h"
#include "VQMSim/Demand/cVQMDemandSimulator.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cVQMGrowthDeveloper.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cmath>
#include <cstdint>
#include <set>

namespace fuzz_growthrecord
{
namespace
{
// A loaded demand names its active value within its range in per mille.
void CheckDemand(const cVQMDemand& demand)
{
    FuzzRequire(std::fabs(demand.ActivePerMille()) <= 1000.0f);
}

// Every demand the table holds is there.
void CheckDemandSimulator(const cVQMDemandSimulator& simulator)
{
    for (const auto& [id, demand] : simulator.GetDemands())
    {
        FuzzRequire(demand != nullptr);
        CheckDemand(*static_cast<cVQMDemand*>(static_cast<cIVQMDemand*>(demand)));
    }
}

// Every developer it holds is there, and the retry table names only those.
void CheckBuildingDevelopment(const cVQMBuildingDevelopmentSimulator& constSimulator)
{
    auto& simulator = const_cast<cVQMBuildingDevelopmentSimulator&>(constSimulator);
    std::set<const cIVQMGrowthDeveloper*> held;
    for (const auto& [type, developer] : simulator.GetDevelopers())
    {
        FuzzRequire(developer != nullptr);
        held.insert(developer);
    }
    for (const auto& [profile, day] : simulator.GetRetryTable())
        FuzzRequire(!profile.mpDeveloper || held.contains(profile.mpDeveloper));
}

// A loaded developer keeps a tract size its grids can have.
void CheckGrowthDeveloper(const cVQMGrowthDeveloper& developer)
{
    FuzzRequire(developer.GetTractSize() != 0);
}

const nFuzzSavedRecord::Loader kGrowthRecords[] = {
    {"demand simulator", &nFuzzSavedRecord::LoadSaveLoad<cVQMDemandSimulator, &CheckDemandSimulator>},
    {"demand", &nFuzzSavedRecord::LoadSaveLoad<cVQMDemand, &CheckDemand>},
    {"building development simulator",
     &nFuzzSavedRecord::LoadSaveLoad<cVQMBuildingDevelopmentSimulator, &CheckBuildingDevelopment>},
    {"growth developer", &nFuzzSavedRecord::LoadSaveLoad<cVQMGrowthDeveloper, &CheckGrowthDeveloper>},
};

} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kGrowthRecords);
    return 0;
}
} // namespace fuzz_growthrecord

QM_FUZZ_ENTRY(growthrecord)
