#pragma once
#include <string>

// How fires burn in the starter data: the fire tuning exemplar of the
// disasters' group. Its flame curves give a burning object flames on its
// top and its walls by their areas; everything else keeps the game's
// defaults.
namespace GameDataFolder
{
class cPackageWriter;

// Writes the tuning into the open package; false, with the reason in
// error, when it could not be written.
bool WriteFireTuning(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
