/*
 * Writes one conditional building with its lot and model, then a Lua advice script and three
 * texts, into a package that the caller has open. WriteRewards is the way in: it gives
 * WritePlacedBuilding the constant description and FillTownHall, then writes what RewardScript
 * returns, and the texts last. The building type doubles as the advice's guid, and the script
 * names the texts by the same constants the text table uses, so these must change together. The
 * first write that fails ends the work and sets the error.
 */
#include "Platform/StarterData/Advisors/GameDataRewards.h"

#include "Platform/StarterData/Advisors/GameDataAdvisorScreens.h"
#include "Platform/StarterData/Advisors/GameDataAdvisors.h"
#include "Platform/StarterData/Buildings/GameDataPlacedBuilding.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "VQMAdvisors/Advice/cVQMRewardAdvice.h"
#include "VQMAdvisors/Scripting/cADVString.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMSim/Aura/cVQMAuraSimulator.h"
#include "VQMSim/Civic/cVQMCivicBuildingSimulator.h"

#include <string>
#include <vector>

namespace GameDataFolder
{
namespace
{
using cCivic = cVQMCivicBuildingSimulator;

// Object instances are unique within the game data.
constexpr uint32 kTownHallLotObjects = 0x0D47BB40;

// Filled by position, so the order of the values must follow the members of sPlacedBuilding. The
// lot side stands twice because the lot is square, 2 by 2.
constexpr sPlacedBuilding kTownHall{kRewardExemplarGroup,
                                    kTownHallBuildingType,
                                    "Generated town hall",
                                    "Town hall",
                                    kTownHallCost,
                                    {kRewardModelGroup, kTownHallModelInstance, kTownHallTexture,
                                     kTownHallBGRA, kTownHallSide, kTownHallHeight},
                                    kTownHallLotID,
                                    kTownHallLotSide,
                                    kTownHallLotSide,
                                    kTownHallLotObjects};

// No simulator books a reward's upkeep as a reward's: the civic buildings'
// simulator books it as a landmark's.
constexpr sBudgetItem kTownHallUpkeepItem{cCivic::kDepartmentID, cCivic::kLandmarkPurpose, 0,
                                          kTownHallUpkeep};

// Handed to WritePlacedBuilding as a callback, to add the properties that make this building a
// reward.
void FillTownHall(cKZResExemplar& record)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    cKZPropertyHelp::SetPropertyValue(holder, cCivic::kPropConditional, true);
    cKZPropertyHelp::SetPropertyValue(holder, cVQMAuraSimulator::kPropBuildingEffect,
                                      EffectPair(kTownHallAuraStrength, kTownHallAuraRadius));
    // An address and a length of one let the single constant pass as a list of budget items.
    AddBudgetItems(holder, {&kTownHallUpkeepItem, 1});
}

// The text is not owned: the table below points at literals, which live as long as the program.
struct sRewardText
{
    uint32 instance;
    const char* text;
};

// The names between # marks are written out as they stand; neither kTownHallCost nor
// kTownHallUpkeep is put into the text here.
constexpr sRewardText kRewardTexts[] = {
    {kTownHallTitleText, "A town hall"},
    {kTownHallMessageText,
     "With a school and a park the town has earned a town hall: the Rewards menu offers it "
     "for #building_initial_cost#, and it costs #building_monthly_cost# a month."},
    {kTownHallReasonText, "A town with a school and a park earns a town hall."},
};

bool WriteRewardTexts(cPackageWriter& package)
{
    for (const sRewardText& text : kRewardTexts)
        if (!package.Text({kVQMTextResourceType, cADVString::kTextGroup, text.instance}, text.text))
            return false;
    return true;
}
} // namespace

std::string RewardScript()
{
    // The "or {}" lines keep tables that earlier scripts filled, so this one adds to them. In the
    // condition "or 0" is needed because Lua cannot compare nil with a number. With one school and
    // no park the second test, 0 >= 1, fails and the reason's text is returned instead of 1.
    return "--#-package:" + std::to_string(kRewardScriptPackage) +
           "#\n"
           "-- The starter town's reward: the town hall, once the town has a school and a park.\n"
           "game = game or {}\n"
           "advices = advices or {}\n"
           "table.insert(advices, { type = " +
           std::to_string(kCityPlanningAdviceType) + ", guid = " + Hex(kTownHallBuildingType) +
           ", class_id = " + Hex(cVQMRewardAdvice::kCLSID) +
           ", priority = 70, mood = 5, timeout = 30, frequency = 1,\n"
           "  title = " +
           AdviceTextName(kTownHallTitleText) + ", message = " + AdviceTextName(kTownHallMessageText) +
           ",\n"
           "  condition = function()\n"
           "    if (game.g_num_schools or 0) >= 1 and (game.g_num_parks or 0) >= 1 then return 1 end\n"
           "    return " +
           AdviceTextName(kTownHallReasonText) +
           "\n"
           "  end })\n";
}

bool WriteRewards(cPackageWriter& package, std::string& error)
{
    // The comma expression sets the error first and then yields the false that is returned.
    if (!WritePlacedBuilding(package, kTownHall, FillTownHall))
        return error = "cannot write the town hall, its lot or its model", false;
    // The script's instance is derived from its name, so renaming the script moves the resource.
    // The right side of || runs only after a failure, which leaves error untouched on success.
    return (package.Raw({KZLuaHelp::kScriptResourceType, kAdvisorScriptGroup,
                         VQMGetResourceIDFromString(kRewardScriptName)},
                        RewardScript()) &&
            WriteRewardTexts(package)) ||
           (error = "cannot write the town hall's reward advice or its texts", false);
}
} // namespace GameDataFolder
