#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <filesystem>
#include <string>

// The layouts of the lot editor's windows: the lot chooser (which only a
// console command opens), the lot editor, the network-lot chooser and the
// network-lot editor; and the family names the editor shows.
namespace GameDataFolder
{
class cPackageWriter;

constexpr uint32 kLotChooserLayout = 0x0D47EE00;
constexpr uint32 kNetworkLotChooserLayout = 0x0D47EE01;
constexpr uint32 kLotEditorLayout = 0x09234182;
constexpr uint32 kNetworkLotEditorLayout = 0xE9AB008C;
// The choosers' window IDs under the main window.
constexpr uint32 kLotChooserWindowID = 0x0D47EE10;
constexpr uint32 kNetworkLotChooserWindowID = 0x0D47EE11;

bool WriteLotEditorLayouts(cPackageWriter& package, std::string& error);
// "Sys/FamilyNames.ini" in the folder.
bool WriteFamilyNames(const std::filesystem::path& folder, std::string& error);
} // namespace GameDataFolder
