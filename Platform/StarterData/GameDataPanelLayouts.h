#pragma once
#include "Platform/StarterData/GameDataPackageWriter.h"
#include "Platform/StarterData/GameDataPanelButtons.h"

#include <string>

// The city view's interface as layouts: the control panel, its five panels
// and the menus their buttons open, with the buttons' faces, captions and
// tool tips, and the pictures and texts the view and its tip boxes read.
namespace GameDataFolder
{
constexpr uint32 kLayoutGroup = 0x96A006B0;
constexpr uint32 kImageType = 0x856DDBAC;
constexpr uint32 kInterfaceImageGroup = 0x46A006B0;
// A menu's marker: the menu moves so that the marker's corner lands on the
// corner of the button that opened it.
constexpr uint32 kMenuMarkerID = 0xAAAA;
// The control panel's status texts: the simulation date, the funds and the
// population.
constexpr uint32 kStatusTextIDs[] = {1, 0x09E418FE, 0xC9E41918};

std::string ControlPanelLayoutText();
std::string ButtonColumnLayoutText(const sButtonColumn& column);
bool WritePanelLayouts(cPackageWriter& package, std::string& error);
bool WritePanelTexts(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
