// Seeds of the layout target: the layouts the starter data's writer makes,
// as the game reads them, and the game's own small windows with odd values.
#include "Platform/StarterData/Interface/GameDataDialogs.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/Interface/GameDataPreferences.h"
#include "Platform/StarterData/Simulation/GameDataBudget.h"
#include "fuzz/seeds/FuzzSeedsEntry.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"

#include <string>

namespace seeds_layout
{
void WriteSeeds(const cFuzzSeedFolder& folder)
{
    folder.Write("starter-budget", GameDataFolder::BudgetLayoutText());
    folder.Write("starter-establish-city", GameDataFolder::EstablishCityLayoutText());
    folder.Write("starter-control-panel", GameDataFolder::ControlPanelLayoutText());
    folder.Write("starter-game-preferences", GameDataFolder::GamePreferencesLayoutText());
    folder.Write("starter-credits", GameDataFolder::CreditsLayoutText());
    folder.Write("starter-building-styles", GameDataFolder::BuildingStyleLayoutText());
    // A knob of no size and one of a single frame, a wrapping text lower than
    // a line and one cut with every text flag, a click-through window over
    // an ignored child, and a candidate list with nothing in it.
    folder.Write(
        "game-small-windows",
        std::string(
            "<LEGACY clsid=0xCBCBF1E0 id=0x11 area=(0,0,0,0)>\n"
            "<LEGACY clsid=0xCBCBF1E0 id=0x12 area=(0,0,16,16) winflag_enabled=no>\n"
            "<LEGACY clsid=0xAA7CECFD iid=IHBWinText id=0x13 area=(0,0,60,5) caption=\"abc\">\n"
            "<LEGACY clsid=0xAA7CECFD iid=IHBWinText id=0x14 area=(0,0,30,24) "
            "caption=\"abcdefghijklmnopqrstuvwxyz abc\" opaque=yes outline=yes wrapcaption=yes "
            "align=center gutters=(-8,40)>\n"
            "<LEGACY clsid=0x89E1567C iid=IHBWinGen id=0x15 area=(0,0,80,60) titlebar=no>\n<children>\n"
            "<LEGACY clsid=HBWinText id=0x16 area=(0,0,20,20) winflag_ignoremouse=yes>\n</children>\n"
            "<LEGACY clsid=0x2AC45173 iid=IHBWinGen id=0x17 area=(600,460,700,500)>\n"));
}
} // namespace seeds_layout

QM_FUZZ_SEEDS_ENTRY(layout)
