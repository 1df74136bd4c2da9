// Seeds of the layout target: the layouts the starter data's writer makes,
// as the game reads them.
#include "Platform/StarterData/GameDataBudget.h"
#include "Platform/StarterData/GameDataDialogs.h"
#include "Platform/StarterData/GameDataPanelLayouts.h"
#include "fuzz/seeds/FuzzSeedsEntry.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"

namespace seeds_layout
{
void WriteSeeds(const cFuzzSeedFolder& folder)
{
    folder.Write("starter-budget", GameDataFolder::BudgetLayoutText());
    folder.Write("starter-establish-city", GameDataFolder::EstablishCityLayoutText());
    folder.Write("starter-control-panel", GameDataFolder::ControlPanelLayoutText());
}
} // namespace seeds_layout

QM_FUZZ_SEEDS_ENTRY(layout)
