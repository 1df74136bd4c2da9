#pragma once
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"

#include <string>

// The query tool's words: the values its building dialogs show (low to
// high, short to long commutes, yes and no, why a building stands empty),
// the titles of the network pieces and the travellers its traffic tips
// count, and what its tips call land by its zone.
namespace GameDataFolder
{
bool WriteQueryTexts(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
