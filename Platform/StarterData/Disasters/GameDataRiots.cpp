/*
 * Builds the two records of the riot package: an exemplar for the leader and a generated Lua
 * script with one attractor table a level. WriteRiots writes the exemplar first and then the text
 * RiotScript returns, both into a package its caller has opened.
 */
#include "Platform/StarterData/Disasters/GameDataRiots.h"

#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Transport/GameDataAutomata.h"
#include "VQMAutomata/Pedestrians/cVQMPedestrianManager.h"
#include "VQMAutomata/Scripts/cVQMAutomataScriptSystem.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"

namespace GameDataFolder
{
std::string RiotScript()
{
    // The "or {}" keeps an attractor table that is already there, so its other entries survive
    // this script.
    std::string text = "--#-package:" + std::to_string(kRiotScriptPackage) +
                       "#\n"
                       "attractor = attractor or {}\n";
    // Levels count from 0 here: riot_leader_0 gets a radius of 20 * 1 = 20 and riot_leader_5 one
    // of 20 * 6 = 120.
    for (int level = 0; level < kRiotLevels; ++level)
        text += "attractor.riot_leader_" + std::to_string(level) +
                " = { radius = " + std::to_string(kRiotAttractorRadius * (level + 1)) + ", automata = { \"" +
                kScriptedAutomataGroup + "\" } }\n";
    return text;
}

bool WriteRiots(cPackageWriter& package, std::string& error)
{
    const auto fillLeader = [](cKZResExemplar& record)
    { FillWalkerExemplar(record, cVQMPedestrianManager::kExemplarKind, kRiotLeaderGroup, kRiotLeaderName); };
    // A leader that fails to write skips the script; either failure reaches the comma expression,
    // which sets the reason and yields false.
    return (package.Exemplar({cIKZResExemplar::kType, kRiotLeaderExemplarGroup, kRiotLeaderExemplarInstance},
                             fillLeader) &&
            package.Raw(
                {KZLuaHelp::kScriptResourceType, cVQMAutomataScriptSystem::kScriptGroup, kRiotScriptInstance},
                RiotScript())) ||
           (error = "cannot write the riot leader or its script", false);
}
} // namespace GameDataFolder
