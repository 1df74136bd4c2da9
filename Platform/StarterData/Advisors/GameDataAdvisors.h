#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <filesystem>
#include <string>

// The advisors of the generated data folder: one plain advisor and four
// advices, as a package script of the advisor scripts' group in
// "Advisors.dat", and the same script as a loose file in "advisors/", where
// a player's edits replace the packaged one. The first advice never fires
// (its trigger is false without being the constant 0) and notes the first
// day the advisors ran; the second fires from the day after; the third
// fires whenever tested and carries a link; the fourth asks the game for
// the difficulty and the population's history, and fires with a command
// once the town has any.
namespace GameDataFolder
{
class cPackageWriter;

constexpr const char* kAdvisorPackage = "Advisors.dat";
constexpr const char* kAdvisorFolder = "advisors";
constexpr const char* kAdvisorScriptName = "advisors";
constexpr uint32 kAdvisorScriptGroup = 0x4A5E8EF6;
// The planner's place in the advisor panel's row of heads.
constexpr uint32 kStarterAdvisorID = 21;
constexpr uint32 kNeverAdviceGUID = 0x7A0D0101;
constexpr uint32 kDayTwoAdviceGUID = 0x7A0D0102;
constexpr uint32 kLinkAdviceGUID = 0x7A0D0103;
constexpr uint32 kGameFunctionAdviceGUID = 0x7A0D0104;
constexpr uint32 kGameFunctionAdviceCommand = 0x7A0D0201;
// The residential simulator's population history.
constexpr uint32 kPopulationHistory = 0xAA1A2CCA;
// The advices' titles and messages are text resources of the package,
// which the scripts name by instance.
constexpr uint32 kAdvisorFiguresTitleText = 0x7A0D0309;
constexpr uint32 kAdvisorFiguresMessageText = 0x7A0D030A;

// How a script names one of the advices' texts, quoted.
std::string AdviceTextName(uint32 instance);

// The script's text.
std::string AdvisorScript();
// Writes the package script; false, with the reason in error, when it
// could not be written.
bool WriteAdvisors(cPackageWriter& package, std::string& error);
// Writes "advisors/advisors.lua" under the folder.
bool WriteAdvisorFolder(const std::filesystem::path& folder, std::string& error);
} // namespace GameDataFolder
