#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <filesystem>
#include <string>

// The layouts of the lot editor's windows: the lot chooser (which only a
// console command opens), the lot editor, the network-lot chooser, the
// network-lot editor and the editors' dialogs, with the editor's cursors;
// the family names the editor shows; and the folders of loose exemplars a
// designer edits lots in, with a copy of the house lot.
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
// "Sys/Resources.ini" with the loose-file segments of "Exemplar/Lot
// Templates/" and "Exemplar/Networks/Lots/", and the house lot's copy in
// the first (the "Sys" folder exists already).
bool WriteLotEditorFolders(const std::filesystem::path& folder, std::string& error);
} // namespace GameDataFolder
