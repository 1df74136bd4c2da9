/*
 * Builds the starter advisors' Lua script as one string and stores it twice, in the package
 * through WriteAdvisors and as a loose file through WriteAdvisorFolder; both take it from
 * AdvisorScript, so the two copies agree. The script names titles and messages by text instance
 * only, and the words for the advices spelled out here sit in kAdviceTexts, which goes into the
 * package right after the script. A new advice therefore needs both its entry in the script and
 * its rows in that table. WriteAdvisors then runs the writers of the screens, the tutorial scripts
 * and the situations, and stops at the first that fails.
 */
#include "Platform/StarterData/Advisors/GameDataAdvisors.h"

#include "Platform/StarterData/Advisors/GameDataAdvisorHeads.h"
#include "Platform/StarterData/Advisors/GameDataAdvisorScreens.h"
#include "Platform/StarterData/Advisors/GameDataDepartmentAdvices.h"
#include "Platform/StarterData/Advisors/GameDataSituations.h"
#include "Platform/StarterData/Advisors/GameDataTutorialScripts.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Residents/GameDataResidents.h"
#include "Platform/StarterData/Residents/GameDataStreetResident.h"
#include "VQMAdvisors/Scripting/cADVString.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Utility/VQMUtility.h"

#include <cstdio>
#include <fstream>

namespace GameDataFolder
{
namespace
{
// Each advice takes a title and the message after it. The numbering goes on in the header with
// 0x7A0D0309 and 0x7A0D030A, so a new pair here must start above those.
constexpr uint32 kNeverTitleText = 0x7A0D0301;
constexpr uint32 kNeverMessageText = 0x7A0D0302;
constexpr uint32 kDayTwoTitleText = 0x7A0D0303;
constexpr uint32 kDayTwoMessageText = 0x7A0D0304;
constexpr uint32 kLinkTitleText = 0x7A0D0305;
constexpr uint32 kLinkMessageText = 0x7A0D0306;
constexpr uint32 kGameFunctionTitleText = 0x7A0D0307;
constexpr uint32 kGameFunctionMessageText = 0x7A0D0308;

struct sAdviceText
{
    uint32 instance;
    const char* text;
};

// The words are stored as they stand, with the parts between # marks still unresolved. The last
// pair uses the two instances that the header declares.
constexpr sAdviceText kAdviceTexts[] = {
    {kNeverTitleText, "Never shown"},
    {kNeverMessageText, "The town is as it should be."},
    {kDayTwoTitleText, "A new town"},
    {kDayTwoMessageText, "#advisor# welcomes you to your town."},
    {kLinkTitleText, "Roads"},
    {kLinkMessageText, "Homes need roads: <a href=\"#link_id#game.starter_link = 1\">noted</a>."},
    {kGameFunctionTitleText, "Growing"},
    {kGameFunctionMessageText, "The town has a history now."},
    {kAdvisorFiguresTitleText, "Advisor figures"},
    {kAdvisorFiguresMessageText,
     "Buildings #game.g_num_buildings#, fire stations #game.g_fire_station_count#, road tiles "
     "#game.g_road_tile_count#, funds #game.g_funds#, power funding #game.g_power_funding_p#, schools "
     "#game.g_num_schools#, crime #game.ga_crime#."},
};

// Gives two fields without braces or a trailing comma, so it has to come last in an entry, or the
// caller must add the comma.
std::string AdviceTexts(uint32 title, uint32 message)
{
    return "title = " + AdviceTextName(title) + ", message = " + AdviceTextName(message);
}

bool WriteAdviceTexts(cPackageWriter& package)
{
    // The first text that fails ends the loop; those before it stay in the package.
    for (const sAdviceText& text : kAdviceTexts)
        if (!package.Text({kVQMTextResourceType, cADVString::kTextGroup, text.instance}, text.text))
            return false;
    return true;
}
} // namespace

std::string AdviceTextName(uint32 instance)
{
    // The longest result is 17 characters and the terminator: 0x7A0D0301 becomes "text@0x7A0D0301"
    // with its quotes, so 32 bytes are enough.
    char name[32];
    std::snprintf(name, sizeof name, "\"text@0x%08X\"", unsigned(instance));
    return name;
}

// The tables are made first because every later piece inserts into them or reads them, and "or {}"
// keeps a table that already exists. The other modules' pieces are joined in between the planner
// and its four advices, so each piece must end its last line.
std::string AdvisorScript()
{
    // starter_note_day keeps the first date it sees and returns 1, so comparing it with 2 is false
    // yet still records the day. starter_from_day_two calls it first, so that a date is there to
    // compare with: with a first date of 100 it is false on 100 and true on 101, and without
    // g_date it stops at the nil test.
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
           AdvisorHeadsScript() + DepartmentAdvisorsScript() + DepartmentAdvicesScript() +
           ResidentAdvisorsScript() + StreetResidentScript() + SituationsAdvisorScript() +
           "table.insert(advices, { type = 1, guid = " + Hex(kNeverAdviceGUID) +
           ", class_id = 0x8A09F5F4, priority = 100, mood = 3, timeout = 5, frequency = 1,\n"
           "  trigger = \"starter_note_day() == 2\", " +
           AdviceTexts(kNeverTitleText, kNeverMessageText) +
           " })\n"
           "table.insert(advices, { type = 1, guid = " +
           Hex(kDayTwoAdviceGUID) +
           ", class_id = 0x8A09F5F4, priority = 60, mood = 5, timeout = 5, frequency = 1,\n"
           "  trigger = \"starter_from_day_two()\", " +
           AdviceTexts(kDayTwoTitleText, kDayTwoMessageText) +
           " })\n"
           "table.insert(advices, { type = 1, guid = " +
           Hex(kLinkAdviceGUID) +
           ", class_id = 0x8A09F5F4, priority = 40, mood = 3, timeout = 5, frequency = 1,\n"
           "  trigger = \"1\", " +
           AdviceTexts(kLinkTitleText, kLinkMessageText) +
           " })\n"
           "table.insert(advices, { type = 1, guid = " +
           Hex(kGameFunctionAdviceGUID) +
           ", class_id = 0x8A09F5F4, priority = 30, mood = 3, timeout = 5, frequency = 1,\n"
           "  command = " +
           Hex(kGameFunctionAdviceCommand) +
           ",\n"
           "  trigger = \"game.difficulty_level() >= 0 and game.trend_count(" +
           Hex(kPopulationHistory) + ", 1) > 0\", " +
           AdviceTexts(kGameFunctionTitleText, kGameFunctionMessageText) + " })\n";
}

bool WriteAdvisors(cPackageWriter& package, std::string& error)
{
    // The instance is derived from the script's name, the same name that WriteAdvisorFolder gives
    // the loose file, so renaming one renames the other.
    const bool script = package.Raw(
        {KZLuaHelp::kScriptResourceType, kAdvisorScriptGroup, VQMGetResourceIDFromString(kAdvisorScriptName)},
        AdvisorScript());
    // The comma expression sets the reason and yields false. It covers only the script and its
    // texts; the writers after it are handed error to fill in themselves.
    return ((script && WriteAdviceTexts(package)) ||
            (error = "cannot write the advisor script and its texts", false)) &&
           WriteAdvisorScreens(package, error) && WriteTutorialScripts(package, error) &&
           WriteSituations(package, error);
}

bool WriteAdvisorFolder(const std::filesystem::path& folder, std::string& error)
{
    std::error_code failure;
    // With an error code the call reports a failure instead of throwing, and a folder that already
    // exists is no failure.
    std::filesystem::create_directories(folder / kAdvisorFolder, failure);
    const std::filesystem::path path = folder / kAdvisorFolder / (std::string(kAdvisorScriptName) + ".lua");
    // Binary mode keeps the line ends as the script has them on every platform. If the file cannot
    // be opened, the stream is already in a failed state and the write below does nothing.
    std::ofstream out(path, std::ios::binary);
    out << AdvisorScript();
    return (!failure && out.good()) || (error = "cannot write " + path.string(), false);
}
} // namespace GameDataFolder
