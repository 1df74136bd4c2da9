/*
 * Makes the coverage mission's entry for the advisors' script and writes the three texts that the
 * entry names. The entry is Lua source put together from the header's constants, so the cells, the
 * money and the win report are the same for the script and for C++ code that reads them. It
 * inserts into "advices", so it has to run after AdvisorScript's opening lines have made that
 * table.
 */
#include "Platform/StarterData/Advisors/GameDataCoverageMission.h"

#include "Platform/StarterData/Advisors/GameDataAdvisors.h"
#include "Platform/StarterData/Advisors/GameDataSituations.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Transport/GameDataTraffic.h"
#include "VQMAdvisors/Scripting/cADVString.h"
#include "VQMAdvisors/Situations/cIVQMCitySituationAdvice.h"
#include "VQMAdvisors/Situations/cVQMCitySituationAdvice.h"
#include "VQMLib/Utility/VQMLoadString.h"

#include <string>

namespace GameDataFolder
{
namespace
{
// Turns the four edges into a Lua table in their declared order: 31, 31, 33, 33 gives "{ 31, 31,
// 33, 33 }", which with both corners counted is 3 x 3 cells.
std::string CoverageRect()
{
    std::string rect;
    // The text is empty only before the first edge, so the comma goes between edges and not in
    // front.
    for (const uint16 edge : kCoverageRect)
        rect += (rect.empty() ? "" : ", ") + std::to_string(edge);
    return "{ " + rect + " }";
}
} // namespace

std::string CoverageMissionScript()
{
    // The trigger is the expression false, so testing it never brings the advice up. The report is
    // placed between Lua quotes without escaping, so it must hold no quote, backslash or line
    // break.
    return "table.insert(advices, { type = " + std::to_string(kSituationsAdviceType) +
           ", guid = " + Hex(kCoverageMissionGUID) + ", class_id = " + Hex(cVQMCitySituationAdvice::kCLSID) +
           ", priority = 40, mood = 3, timeout = 5, frequency = 1,\n"
           "  trigger = \"false\", title = " +
           AdviceTextName(kCoverageTitleText) + ", message = " + AdviceTextName(kCoverageMessageText) +
           ", success_text = " + AdviceTextName(kCoverageSuccessText) +
           ",\n  condition = " + std::to_string(cIVQMCitySituationAdvice::kConditionCellCoverage) +
           ", coverage_type = 4, coverage_rect = " + CoverageRect() + ", automata_list = { " +
           Hex(kCarGroup) + " },\n  success_money = " + std::to_string(kCoverageMissionMoney) +
           ",\n"
           "  check_success = function(self) return 1 end,\n"
           "  on_success = function(self)\n"
           "    print(\"" +
           kCoverageMissionWonReport +
           "\")\n"
           "  end })\n";
}

bool WriteCoverageMissionTexts(cPackageWriter& package)
{
    // Stops at the first text that fails and gives no reason, which is left to the caller.
    return package.Text({kVQMTextResourceType, cADVString::kTextGroup, kCoverageTitleText}, "Street sweep") &&
           package.Text({kVQMTextResourceType, cADVString::kTextGroup, kCoverageMessageText},
                        "Drive over every marked cell by the road.") &&
           package.Text({kVQMTextResourceType, cADVString::kTextGroup, kCoverageSuccessText},
                        "Every marked cell is swept.");
}
} // namespace GameDataFolder
