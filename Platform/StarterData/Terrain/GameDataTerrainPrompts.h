#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// The terrain's prompts in the generated data folder: the layouts of the
// edge reconciliation's three prompts and of the change-terrain dialog, in
// a package of their own.
namespace GameDataFolder
{
constexpr const char* kTerrainPromptPackage = "TerrainPrompts.dat";
constexpr uint32 kTerrainPromptLayoutInstances[] = {0x8A4D0A17, 0x0A4D0C43, 0xCA4D0B22, 0x69189A5F};

// Writes the package into the data folder; false, with the reason in
// error, when it could not be written.
bool WriteTerrainPromptLayouts(const std::string& folder, std::string& error);
} // namespace GameDataFolder
