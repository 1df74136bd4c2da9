#pragma once
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"

#include <string>

// The character the player can pick for a new resident: its exemplar, its
// portrait in a colour of its own, and the sign and gender texts the
// resident pool reads.
namespace GameDataFolder
{
constexpr uint32 kBuiltInResidentInstance = 0x0D47B201;
constexpr uint32 kBuiltInResidentPortrait = 0x0D47B202;
constexpr uint32 kBuiltInResidentNameText = 0x0D47B203;
constexpr const char* kBuiltInResidentName = "Mira Hollis";
constexpr uint8 kBuiltInResidentSign = 4;
// The portrait's one colour, so a screenshot can find it.
constexpr uint32 kBuiltInResidentRGB = 0x3CB4A0;
constexpr int32 kBuiltInResidentPortraitWidth = 36;
constexpr int32 kBuiltInResidentPortraitHeight = 41;

// The exemplar (in the exemplars' package) and the portrait (in the user
// interface's).
bool WriteResidentPoolExemplar(cPackageWriter& package, std::string& error);
bool WriteResidentPoolPortrait(cPackageWriter& package, std::string& error);
// The character's name, the twelve sign texts and the word for a man.
bool WriteResidentPoolTexts(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
