#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// The volcano's tuning exemplar, in the disasters package: lava that flows
// for the default time, fed hardest a third of the way and setting ever
// faster as the eruption wanes.
namespace GameDataFolder
{
class cPackageWriter;

constexpr uint32 kVolcanoTuningInstance = 1;

// False, with the reason in error, when it could not be written.
bool WriteVolcanoTuning(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
