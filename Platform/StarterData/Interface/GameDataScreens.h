#pragma once
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"

#include <string>

// The start-up and loading screens and the video settings dialog: the
// splash picture's layout, the loading screen's background and default city
// pictures, and the dialog's controls.
namespace GameDataFolder
{
constexpr uint32 kSplashLayout = 0x8AA9AA14;
constexpr uint32 kSplashPictureGroup = 0x0D47A500;
constexpr uint32 kSplashPictureInstance = 0x0D47A501;
constexpr int32 kSplashWidth = 480;
constexpr int32 kSplashHeight = 300;
constexpr uint32 kSplashLeftRGB = 0x2050A0;
constexpr uint32 kSplashRightRGB = 0xE0C040;

constexpr uint32 kLoadingImageGroup = 0x6A1EED2C;
constexpr uint32 kLoadingBackgroundInstance = 0x4A2805FF;
constexpr uint32 kLoadingBackgroundRGB = 0x708890;
// The stock city pictures' ground: land, and water in a water region.
constexpr uint32 kLoadingThumbnailLeftRGB = 0x40A040;
constexpr uint32 kLoadingThumbnailRightRGB = 0x4070C0;

constexpr uint32 kVideoDialogLayout = 0x8A7E052F;

std::string SplashLayoutText();
std::string VideoDialogLayoutText();
bool WriteScreens(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
