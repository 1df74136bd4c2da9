#pragma once
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"

#include <string>

// The street resident: the advisor that rides along with what the player
// points at, its portrait, the picture of its one speech balloon and the
// cursors of its tool.
namespace GameDataFolder
{
constexpr uint32 kStreetResidentClassID = 0x0BF606A5;
constexpr int32 kStreetResidentAdvisorID = 30;
constexpr uint32 kStreetResidentButton = 0xEBF9E342;
// The portrait shows over whatever the street resident follows.
constexpr uint32 kStreetResidentPortrait = 0x0BFA331E;
constexpr uint32 kStreetResidentPortraitRGB = 0xFF7A00;
constexpr int32 kStreetResidentPortraitSide = 32;
// The balloon's picture, of the balloon pictures' group.
constexpr uint32 kBalloonIconGroup = 0xAB7E5421;
constexpr uint32 kStreetBalloonIcon = 0x0BF60A01;
constexpr uint32 kStreetBalloonIconRGB = 0xFFF030;
constexpr uint32 kStreetBalloonAdviceGUID = 0x7A0D0530;
// The tool's cursor, and the one over something it may follow.
constexpr uint32 kStreetToolCursors[] = {0xEBF9C962, 0xEBF9C971};

// The script lines that add the street resident and its balloon advice to
// "advisors" and "advices".
std::string StreetResidentScript();
// The portrait and the balloon's picture.
bool WriteStreetResident(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
