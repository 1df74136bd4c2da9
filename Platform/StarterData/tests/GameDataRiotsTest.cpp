// The riots' and pipe bursts' data read back: the leader as the pedestrian
// manager catalogues its kind, the attractors of the leaders' levels, and
// the effects riots and bursts ask for by name.
#include "Platform/StarterData/Disasters/GameDataRiots.h"
#include "Platform/StarterData/Effects/GameDataEffects.h"
#include "Platform/StarterData/tests/AutomataScriptRun.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQMAutomata/Catalog/cVQMAutomataExemplarCatalog.h"
#include "VQMAutomata/Pedestrians/cVQMPedestrianManager.h"
#include "VQMEffects/Records/tVQMComponentEffectType.h"
#include "VQMEffects/tests/EffectsParserBed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace GameDataFolder;

TEST(GameDataRiots, TheLeaderIsAPedestrianOfTheRiotGroupWithAnAttractorForEachLevel)
{
    cWrittenDataPackage written("-riots", kRiotPackage);
    ASSERT_TRUE(written.IsOpen()) << written.Failure();
    ASSERT_TRUE(written.ReadExemplarsAndModels());
    WL::spRM = written.Manager();
    cVQMAutomataExemplarCatalog pedestrians(cVQMPedestrianManager::kExemplarKind, 0);
    pedestrians.ScanExemplars();
    EXPECT_TRUE(pedestrians.CanCreateGroup(kRiotLeaderGroup));
    pedestrians.Clear();

    uint32 failed = 0;
    cJXAutoRefCount<cKZLua> lua = RunAutomataScripts(written, failed);
    ASSERT_TRUE(lua);
    EXPECT_EQ(failed, 0u);
    ASSERT_TRUE(KZLuaHelp::GetGlobal(lua, "attractor"));
    for (int level = 0; level < kRiotLevels; ++level)
    {
        const std::string name = "riot_leader_" + std::to_string(level);
        EXPECT_TRUE(KZLuaHelp::GetField(lua, name.c_str(), lua->GetTop())) << name;
        lua->Pop(1);
    }
    lua->Close();
    WL::spRM = nullptr;
}

TEST(GameDataRiots, RiotsAndPipeBurstsHaveTheirEffects)
{
    cEffectsParserBed bed;
    const std::string result = bed.Parse(StarterEffectsText());
    ASSERT_EQ(result.rfind("Successfully parsed", 0), 0u) << result;
    std::vector<std::string> names = {"burst_pipe_underground", "burst_pipe_aboveground", "pipe_explodes"};
    for (int level = 1; level <= kRiotLevels; ++level)
        names.push_back("Riot" + std::to_string(level));
    for (const std::string& name : names)
    {
        const auto components = bed.Components(name.c_str());
        ASSERT_EQ(components.size(), 1u) << name;
        EXPECT_EQ(components[0].mType, kVQMComponentParticles) << name;
    }
}
} // namespace
