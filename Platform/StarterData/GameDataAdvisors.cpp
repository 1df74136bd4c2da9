/*
 * Builds one Lua script that registers the starter planner and its advices, and stores it either
 * as a package record or as a .lua file in a folder. Both ways take their text from AdvisorScript,
 * so they cannot drift apart. The package version also writes the advisor screens, which the
 * folder version does not.
 */
#include "Platform/StarterData/GameDataAdvisors.h"

#include "Platform/StarterData/GameDataAdvisorScreens.h"
#include "Platform/StarterData/GameDataLayoutText.h"
#include "Platform/StarterData/GameDataPackageWriter.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Utility/VQMUtility.h"

#include <cstdio>
#include <fstream>

namespace GameDataFolder
{
// The table lines come first because everything after them, the two spliced-in scripts included,
// may insert into those tables; "or {}" keeps entries that other scripts have already added. IDs
// are formatted from the C++ constants, so script and code agree.
std::string AdvisorScript()
{
    // starter_note_day keeps the first date it sees and returns 1, so the trigger comparing it
    // with 2 is never true, yet evaluating it still records the date. If the first date is 100,
    // starter_from_day_two is false at 100 and true from 101. The nil test has to stand before the
    // comparison, since Lua raises an error when nil is compared with >. In the link advice the
    // triple-escaped quotes reach Lua as \" and end up as plain quotes around the href.
    return "--#-package:1#\n"
           "-- The starter town's planner and its four advices.\n"
           "game = game or {}\n"
           "advisors = advisors or {}\n"
           "advices = advices or {}\n"
           "function starter_note_day()\n"
           "  game.starter_first_date = game.starter_first_date or game.g_date\n"
           "  return 1\n"
           "end\n"
           "function starter_from_day_two()\n"
           "  starter_note_day()\n"
           "  return game.g_date ~= nil and game.g_date > game.starter_first_date\n"
           "end\n"
           "table.insert(advisors, { id = " +
           Hex(kStarterAdvisorID) +
           ", class_id = 0xEAC937B4, advice_type = 1, caption = \"Town planner\", name = \"Ada\" })\n" +
           AdvisorHeadsScript() + DepartmentAdvisorsScript() +
           "table.insert(advices, { type = 1, guid = " + Hex(kNeverAdviceGUID) +
           ", class_id = 0x8A09F5F4, priority = 100, mood = 3, timeout = 5, frequency = 1,\n"
           "  trigger = \"starter_note_day() == 2\", title = \"Never shown\","
           " message = \"The town is as it should be.\" })\n"
           "table.insert(advices, { type = 1, guid = " +
           Hex(kDayTwoAdviceGUID) +
           ", class_id = 0x8A09F5F4, priority = 60, mood = 5, timeout = 5, frequency = 1,\n"
           "  trigger = \"starter_from_day_two()\", title = \"A new town\","
           " message = \"#advisor# welcomes you to your town.\" })\n"
           "table.insert(advices, { type = 1, guid = " +
           Hex(kLinkAdviceGUID) +
           ", class_id = 0x8A09F5F4, priority = 40, mood = 3, timeout = 5, frequency = 1,\n"
           "  trigger = \"1\", title = \"Roads\","
           " message = \"Homes need roads: <a href=\\\"#link_id#game.starter_link = 1\\\">noted</a>.\" })\n"
           "table.insert(advices, { type = 1, guid = " +
           Hex(kGameFunctionAdviceGUID) +
           ", class_id = 0x8A09F5F4, priority = 30, mood = 3, timeout = 5, frequency = 1,\n"
           "  command = " +
           Hex(kGameFunctionAdviceCommand) +
           ",\n"
           "  trigger = \"game.difficulty_level() >= 0 and game.trend_count(" +
           Hex(kPopulationHistory) +
           ", 1) > 0\", title = \"Growing\", message = \"The town has a history now.\" })\n";
}

bool WriteAdvisors(cPackageWriter& package, std::string& error)
{
    // The comma expression sets error and yields false, so a failed script write skips the
    // screens, which report their own errors.
    return (package.Raw({KZLuaHelp::kScriptResourceType, kAdvisorScriptGroup,
                         VQMGetResourceIDFromString(kAdvisorScriptName)},
                        AdvisorScript()) ||
            (error = "cannot write the advisor script", false)) &&
           WriteAdvisorScreens(package, error);
}

bool WriteAdvisorFolder(const std::filesystem::path& folder, std::string& error)
{
    std::error_code failure;
    // A folder that already exists leaves failure clear. A real failure is not acted on here but
    // tested together with the stream's state below, so one message covers both.
    std::filesystem::create_directories(folder / kAdvisorFolder, failure);
    const std::filesystem::path path = folder / kAdvisorFolder / (std::string(kAdvisorScriptName) + ".lua");
    std::ofstream out(path, std::ios::binary);
    out << AdvisorScript();
    return (!failure && out.good()) || (error = "cannot write " + path.string(), false);
}
} // namespace GameDataFolder
