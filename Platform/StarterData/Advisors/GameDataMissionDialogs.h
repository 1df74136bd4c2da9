#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <string>

// The mission dialogs in the generated data folder: the offer of a mission
// with its accept, decline and free-drive buttons, the outcome and the
// failure, each with the mission's text, a picture and a head, and the
// texts the dialogs add to a mission's own.
namespace GameDataFolder
{
class cPackageWriter;

constexpr uint32 kMissionOfferLayout = 0x2BB16D50;
constexpr uint32 kMissionOfferWindow = 0xEBB16D71;
constexpr uint32 kMissionOutcomeLayout = 0x0BBC06B6;
constexpr uint32 kMissionFailureLayout = 0x4BBC080F;
constexpr uint32 kMissionOutcomeWindow = 0xEBBC081E;
// The buttons' control IDs.
constexpr uint32 kMissionCloseButton = 1;
constexpr uint32 kMissionAcceptButton = 6;
constexpr uint32 kMissionFreeDriveButton = 7;

// Every dialog is the same size; the manager centres it on the screen.
cJXRect MissionDialogArea();
// A button's area in the dialog; empty for a button the dialog lacks.
cJXRect MissionDialogButtonArea(uint32 layout, uint32 button);

// The dialog's layout text.
std::string MissionDialogLayoutText(uint32 layout);
// Writes the three layouts and the dialogs' texts into the open package;
// false, with the reason in error, when one could not be written.
bool WriteMissionDialogs(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
