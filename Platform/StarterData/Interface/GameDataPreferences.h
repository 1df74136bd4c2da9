#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"

#include <string>

// The game preferences dialog with its reset page, the credits with their
// text, the building style panel beside the mayor's column and the input
// method's candidate list background.
namespace GameDataFolder
{
constexpr uint32 kGamePreferencesLayout = 0x0A7DF315;
constexpr uint32 kCreditsLayout = 0xCA551016;
constexpr uint32 kCreditsTextGroup = 0x8A4924F3;
constexpr uint32 kCreditsTextInstance = 0x4A5D648F;
constexpr uint32 kBuildingStyleLayout = 0x6BC61F19;
constexpr uint32 kCandidateListBackground = 0x144161C0;

// The preferences' pages, where the dialog puts them on the screen, and
// their controls inside a page; the check boxes by their order.
cJXRect GamePreferencesPageArea();
cJXRect GamePreferencesBoxArea(size_t index);
cJXRect GamePreferencesButtonArea(uint32 id);
// The credits on the screen, and their text and close button inside them.
cJXRect CreditsArea();
cJXRect CreditsTextArea();
cJXRect CreditsCloseArea();
// The building style panel on the screen, whole and folded by Fewer, and
// its style boxes, its two modes, the years spinner, Fewer and More inside
// it.
cJXRect BuildingStyleArea();
cJXRect BuildingStyleCollapsedArea();
cJXRect BuildingStyleButtonArea(uint32 id);

std::string GamePreferencesLayoutText();
std::string CreditsLayoutText();
std::string BuildingStyleLayoutText();
bool WritePreferenceScreens(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
