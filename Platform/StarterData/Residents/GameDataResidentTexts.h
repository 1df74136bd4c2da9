#pragma once
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"

#include <string>

// The texts a resident shows of its life: where it works when the job is
// in a neighbouring city, and what it is without a job.
namespace GameDataFolder
{
bool WriteResidentLifeTexts(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
