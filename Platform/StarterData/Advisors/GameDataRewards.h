#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// The reward of the generated data folder, in "Rewards.dat", which the
// Rewards menu lists: a town hall, a conditional building that the menu
// offers disabled, with what earns it, until the city planner's reward
// advice finds the town has a school and a park; then the advice announces
// it and the menu offers it. It lifts the residents' opinion of their mayor
// around it, its upkeep is booked like a landmark's on the landmarks
// department, and it stands on its lot as a box of its own colour. The
// advice is a package script of the advisors' group, with its texts.
namespace GameDataFolder
{
class cPackageWriter;

constexpr const char* kRewardPackage = "Rewards.dat";
constexpr uint32 kRewardExemplarGroup = 0x0D47BB00;
// Also the reward advice's GUID: the scripts know a reward by its type.
constexpr uint32 kTownHallBuildingType = 0x0D47BB01;
constexpr uint32 kRewardBuildingTypeCount = 1;
constexpr uint32 kTownHallLotID = 0x0D47BB11;
constexpr uint8 kTownHallLotSide = 2;
// What it does to the opinion of the mayor: at the hall, falling to
// nothing at its reach, in cells.
constexpr int32 kTownHallAuraStrength = 25;
constexpr int32 kTownHallAuraRadius = 12;
// What placing it costs and its monthly upkeep at full funding, in the
// treasury's units.
constexpr int64 kTownHallCost = 6000;
constexpr int64 kTownHallUpkeep = 250;
// The box: side and height in metres, and colour (BGRA), a burnt orange.
constexpr float kTownHallSide = 26.0f;
constexpr float kTownHallHeight = 14.0f;
constexpr uint32 kRewardModelGroup = 0x0D47BB20;
constexpr uint32 kTownHallModelInstance = 0x0D47BB21;
constexpr uint32 kTownHallTexture = 0x0D47BB31;
constexpr uint32 kTownHallBGRA = 0xFFB05000;

// The reward advice's script, loaded after the advisors' first one, whose
// tables it extends, and its texts, which the script names by instance.
constexpr const char* kRewardScriptName = "rewards";
constexpr uint32 kRewardScriptPackage = 30;
constexpr uint32 kTownHallTitleText = 0x0D47BB51;
constexpr uint32 kTownHallMessageText = 0x0D47BB52;
constexpr uint32 kTownHallReasonText = 0x0D47BB53;

// The script's text.
std::string RewardScript();
// Writes the town hall, its lot, model, advice script and texts into the
// open package; false, with the reason in error, when one could not be
// written.
bool WriteRewards(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
