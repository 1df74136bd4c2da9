/*
 * Holds the department advisors' advices as one table and makes two things from it: the Lua
 * entries, and the title and message texts those entries name. Both walk the table by index, and a
 * row's index alone gives its two text instances, so script and texts agree only when they come
 * from the same table. The triggers and some messages call two Lua helpers, which
 * DepartmentAdvicesScript puts ahead of the entries. The texts go into whatever package the caller
 * has open; WriteAdvisors does not call their writer itself.
 */
#include "Platform/StarterData/Advisors/GameDataDepartmentAdvices.h"

#include "Platform/StarterData/Advisors/GameDataAdvisorScreens.h"
#include "Platform/StarterData/Advisors/GameDataAdvisors.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "VQMAdvisors/Advice/cVQMAdvice.h"
#include "VQMAdvisors/Scripting/cADVString.h"
#include "VQMAdvisors/UI/cVQMAdvisorUIAdvisorWinProc.h"
#include "VQMLib/Utility/VQMLoadString.h"

#include <iterator>

namespace GameDataFolder
{
namespace
{
// The lower mood marks trouble that is already hurting the town, the neutral one a hint or a lack.
constexpr int32 kBadMood = 1;
constexpr int32 kNeutralMood = 3;
// Titles and messages take two text instances an advice, from here on.
constexpr uint32 kFirstDepartmentText = 0x7A0D0320;

// A figure may be missing from "game", and Lua raises an error when nil is compared with a number,
// hence the "or 0". The funds row tests for nil instead, since a missing figure read as 0 would be
// below 5000 and fire. Some rows exclude each other: "No power" wants no plant, while the next two
// want at least one, and "Zone the town" wants no zoned tiles where "No power" wants some. Adding
// a row at the end keeps the text instances of the others; putting one in the middle moves all
// those after it.
constexpr sDepartmentAdvice kDepartmentAdviceRows[] = {
    {0x7A0D0120, kUtilitiesAdviceType, 95, kBadMood,
     "(game.g_power_plant_count or 0) == 0 and starter_zoned_tiles() > 0", "No power",
     "The town has no power plant, and nothing is built on its zones without power. Place a plant from "
     "Utilities, Power plants, beside the zones or joined to them by power lines."},
    {0x7A0D0121, kUtilitiesAdviceType, 80, kBadMood,
     "(game.g_power_plant_count or 0) > 0 and (game.g_unpowered_building_count or 0) > 0",
     "Buildings without power",
     "#S@game.g_unpowered_building_count# buildings have no power. Run power lines from the plant to them."},
    {0x7A0D0122, kUtilitiesAdviceType, 85, kBadMood,
     "(game.g_power_plant_count or 0) > 0 and "
     "(game.g_power_consumed or 0) > (game.g_power_production_capacity or 0)",
     "Not enough power",
     "The town uses more power than its plants make. Build another plant before the lights go out."},
    {0x7A0D0123, kUtilitiesAdviceType, 70, kNeutralMood,
     "(game.g_water_source_count or 0) == 0 and (game.g_population or 0) >= 100", "No water",
     "The town has no water, and its homes and shops need it to grow denser. Place a pump by fresh water or "
     "a water tower from Utilities, Water, and lay pipes under the zones."},
    {0x7A0D0124, kHealthAdviceType, 60, kNeutralMood,
     "(game.g_num_schools or 0) == 0 and (game.g_population or 0) >= 200", "No school",
     "The town's children have no school. Place one from Civic, Schools."},
    {0x7A0D0125, kHealthAdviceType, 60, kNeutralMood,
     "(game.g_num_clinics or 0) + (game.g_num_hospitals or 0) == 0 and (game.g_population or 0) >= 200",
     "No clinic", "The sick have nowhere to go. Place a clinic from Civic, Health."},
    {0x7A0D0126, kFinanceAdviceType, 70, kBadMood, "starter_highest_tax() >= 12", "Taxes are high",
     "A tax of #S@starter_highest_tax()#% drives residents and businesses away. Lower it in the budget."},
    {0x7A0D0127, kFinanceAdviceType, 50, kNeutralMood,
     "starter_highest_tax() <= 5 and (game.g_expense_monthly or 0) > (game.g_income_monthly or 0)",
     "Taxes are low",
     "Taxes this low do not pay for the town: it takes in #M@game.g_income_monthly# a month and spends "
     "#M@game.g_expense_monthly#."},
    {0x7A0D0128, kFinanceAdviceType, 90, kBadMood, "game.g_funds ~= nil and game.g_funds < 5000",
     "Funds are running low",
     "Only #M@game.g_funds# is left. Raise taxes, spend less or take a loan before the town runs out."},
    {0x7A0D0129, kFinanceAdviceType, 40, kNeutralMood, "(game.g_bond_payments_monthly or 0) > 0",
     "Loan payments",
     "The town pays #M@game.g_bond_payments_monthly# a month on its loans, of #M@game.g_borrowed# "
     "borrowed."},
    {0x7A0D012A, kTransportationAdviceType, 80, kBadMood, "(game.g_car_zot_count or 0) > 0", "No road",
     "#S@game.g_car_zot_count# zoned lots have no road, and nothing is built on a lot without one. Lay roads "
     "along the zones."},
    {0x7A0D012B, kTransportationAdviceType, 60, kBadMood,
     "(game.ga_road_congestion or 0) >= 50 or "
     "(game.g_road_congestion_tile_count or 0) + (game.g_street_congestion_tile_count or 0) >= 10",
     "Traffic", "Traffic is jamming the roads. Lay more roads or avenues, or give the town buses."},
    {0x7A0D012C, kSafetyAdviceType, 70, kBadMood,
     "(game.ga_crime or 0) >= 64 or "
     "((game.g_police_station_count or 0) == 0 and (game.g_population or 0) >= 500)",
     "Crime", "Crime is rising. Place a police station from Civic, Police, near the trouble."},
    {0x7A0D012D, kSafetyAdviceType, 95, kBadMood, "(game.g_disasters_fire_started or 0) == 1", "Fire",
     "A fire is burning in the town. Send the firefighters with the panel's fire button."},
    {0x7A0D012E, kSafetyAdviceType, 50, kNeutralMood,
     "(game.g_fire_station_count or 0) == 0 and (game.g_num_buildings or 0) >= 20", "No fire station",
     "The town has no fire station, and a fire would spread. Place one from Civic, Fire."},
    {0x7A0D012F, kCityPlanningAdviceType, 50, kNeutralMood, "starter_zoned_tiles() == 0", "Zone the town",
     "The town has no zones yet. Zone homes with R, shops with C and industry with I beside a road."},
};

// The helpers the triggers and texts share: every zoned cell, and the
// highest tax rate, in percent.
constexpr const char* kHelpers =
    "function starter_zoned_tiles()\n"
    "  local sum = 0\n"
    "  for _, name in ipairs({ \"g_num_rzone_ld_tiles\", \"g_num_rzone_md_tiles\", "
    "\"g_num_rzone_hd_tiles\",\n"
    "      \"g_num_czone_ld_tiles\", \"g_num_czone_md_tiles\", \"g_num_czone_hd_tiles\",\n"
    "      \"g_num_izone_r_tiles\", \"g_num_izone_l_tiles\", \"g_num_izone_h_tiles\" }) do\n"
    "    sum = sum + (game[name] or 0)\n"
    "  end\n"
    "  return sum\n"
    "end\n"
    "function starter_highest_tax()\n"
    "  local highest = 0\n"
    "  for _, name in ipairs({ \"g_tax_rate_r_low\", \"g_tax_rate_r_med\", \"g_tax_rate_r_high\",\n"
    "      \"g_tax_rate_cs_low\", \"g_tax_rate_cs_med\", \"g_tax_rate_cs_high\", \"g_tax_rate_co_med\",\n"
    "      \"g_tax_rate_co_high\", \"g_tax_rate_i_resource\", \"g_tax_rate_i_dirty\",\n"
    "      \"g_tax_rate_i_manufacturing\", \"g_tax_rate_i_hightech\" }) do\n"
    "    highest = math.max(highest, game[name] or 0)\n"
    "  end\n"
    "  return highest\n"
    "end\n";

// A trigger's text is a quoted Lua string in the script.
std::string Quoted(const char* text)
{
    // Walks up to the terminator, so the text must not be null. Line breaks are not escaped, so a
    // trigger has to stay on one line.
    std::string quoted = "\"";
    for (const char* c = text; *c; ++c)
    {
        // Either character would otherwise end the Lua string early or change the character after
        // it: a"b is written as a\"b. The triggers in the table hold neither and pass through
        // unchanged.
        if (*c == '"' || *c == '\\')
            quoted += '\\';
        quoted += *c;
    }
    return quoted + "\"";
}
} // namespace

// The span looks at the constant table itself, so it stays valid for the whole run, and its order
// is the index order that the two text functions expect.
std::span<const sDepartmentAdvice> DepartmentAdvices()
{
    return kDepartmentAdviceRows;
}

// Row 0 has its title at 0x7A0D0320 and its message at 0x7A0D0321, row 1 has them at 0x7A0D0322
// and 0x7A0D0323, and the sixteenth row ends at 0x7A0D033F. The index is not checked against the
// table, so one past the end gives an instance for which no text is written here.
uint32 DepartmentAdviceTitleText(size_t index)
{
    return kFirstDepartmentText + 2 * uint32(index);
}

// Titles take the even instances and messages the odd ones after them, which is why the title's
// step is two.
uint32 DepartmentAdviceMessageText(size_t index)
{
    return DepartmentAdviceTitleText(index) + 1;
}

// Each stays current while its trigger holds, and is asked again the day
// after it ends.
std::string DepartmentAdvicesScript()
{
    // The triggers are only strings that call the helpers by name, so the definitions travel in
    // the same script as the entries. The tables must exist before this piece runs; AdvisorScript
    // makes them at its top.
    std::string script = kHelpers;
    // Counts by index, since the text instances come from the row's place and not from the row.
    for (size_t index = 0; index < std::size(kDepartmentAdviceRows); ++index)
    {
        const sDepartmentAdvice& advice = kDepartmentAdviceRows[index];
        // Only the trigger needs quoting here: AdviceTextName brings its own quotes, and the other
        // fields are numbers. The title and message words never enter the script, so they may hold
        // characters that Lua would need escaped.
        script += "table.insert(advices, { type = " + std::to_string(advice.type) +
                  ", guid = " + Hex(advice.guid) + ", class_id = " + Hex(cVQMAdvice::kCLSID) +
                  ", priority = " + std::to_string(advice.priority) +
                  ", mood = " + std::to_string(advice.mood) +
                  ", timeout = 30, no_timeout = 1, frequency = 1,\n  trigger = " + Quoted(advice.trigger) +
                  ",\n  title = " + AdviceTextName(DepartmentAdviceTitleText(index)) +
                  ", message = " + AdviceTextName(DepartmentAdviceMessageText(index)) + " })\n";
    }
    return script;
}

bool WriteDepartmentAdviceTexts(cPackageWriter& package, std::string& error)
{
    // The words of an advisor with nothing to report have a group and instance of their own, taken
    // from the window procedure's class, so they lie outside the numbering of the table.
    bool written = package.Text({kVQMTextResourceType, cVQMAdvisorUIAdvisorWinProc::kQuietTextGroup,
                                 cVQMAdvisorUIAdvisorWinProc::kQuietTextInstance},
                                cVQMAdvisorUIAdvisorWinProc::kQuietWords);
    for (size_t index = 0; index < std::size(kDepartmentAdviceRows); ++index)
    {
        const sDepartmentAdvice& advice = kDepartmentAdviceRows[index];
        // Once a write has failed, the && skips the rest: the loop still runs to its end but
        // writes nothing more, and the flag cannot turn true again.
        written =
            written &&
            package.Text({kVQMTextResourceType, cADVString::kTextGroup, DepartmentAdviceTitleText(index)},
                         advice.title) &&
            package.Text({kVQMTextResourceType, cADVString::kTextGroup, DepartmentAdviceMessageText(index)},
                         advice.message);
    }
    // The reason is set only on failure; on success error keeps what the caller had in it.
    return written || (error = "cannot write the department advisors' texts", false);
}
} // namespace GameDataFolder
