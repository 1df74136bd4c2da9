// Seeds of the regional city target: the summary of an empty tile and one of
// a city with its names, budget and commodity figures.
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/Region/cVQMRegionalCity.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/seeds/FuzzSeedsEntry.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"

namespace seeds_regionalcity
{
void WriteSeeds(const cFuzzSeedFolder& folder)
{
    const cJXAutoRefCount<cVQMRegionalCity> tile(new cVQMRegionalCity);
    folder.Write("empty-tile", nFuzzSavedRecord::SavedBytes(*tile));
    const cJXAutoRefCount<cVQMRegionalCity> city(new cVQMRegionalCity);
    city->SetCityName(cJXString("Hilltop"));
    city->SetMayorName(cJXString("#1+1#"));
    city->SetPosition(3, 4, false);
    city->SetCitySize(2, 2);
    city->SetEstablished(true);
    city->SetCitySerialNumber(0x12345678);
    city->SetBudget(125000);
    city->SetImported(2, 3.0);
    city->SetExported(2, 4.0);
    city->SetProduced(1, 900.0);
    folder.Write("founded-city", nFuzzSavedRecord::SavedBytes(*city));
}
} // namespace seeds_regionalcity

QM_FUZZ_SEEDS_ENTRY(regionalcity)
