#pragma once
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"

#include <string>

// The texts the game shows outside the panel: the progress captions of a
// new or loaded city, the save and load notices, and why a road or a zone
// cannot go where the player drags it.
namespace GameDataFolder
{
bool WriteInterfaceTexts(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
