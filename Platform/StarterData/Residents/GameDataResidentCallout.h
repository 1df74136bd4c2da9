#pragma once
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"

#include <string>

// The picture behind the callout over a resident's home.
namespace GameDataFolder
{
constexpr uint32 kResidentCalloutGroup = 0x46A006B0;
constexpr uint32 kResidentCalloutImage = 0x14416190;

bool WriteResidentCallout(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
