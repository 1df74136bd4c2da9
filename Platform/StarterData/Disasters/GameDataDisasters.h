#pragma once
#include <string>

// "Disasters.dat": the disasters menu and the tunings of the disasters
// the game runs.
namespace GameDataFolder
{
class cPackageWriter;

bool WriteDisasters(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
