#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// A page of the game's own and the picture it shows, in a package of their
// own, for the game's HTML windows to open as "vqm://html/..." and
// "vqm://image/...".
namespace GameDataFolder
{
class cPackageWriter;

constexpr const char* kWebPagePackage = "WebPages.dat";
// The page's instance in the game's page group.
constexpr uint32 kStarterPageInstance = 0x00000001;
// The picture's instance in the game's picture group: a PNG of two colours,
// left half and right half.
constexpr uint32 kStarterPictureInstance = 0x00000001;
constexpr int32 kStarterPictureWidth = 48;
constexpr int32 kStarterPictureHeight = 32;
constexpr uint32 kStarterPictureLeftRGB = 0xE07020;
constexpr uint32 kStarterPictureRightRGB = 0x2060C0;
// The words the page opens with.
constexpr const char* kStarterPageHeading = "Welcome, Mayor";

// The page's text, its picture named by its game address.
std::string StarterPageText();
// The page's and the picture's game addresses.
std::string StarterPageAddress();
std::string StarterPictureAddress();

bool WriteWebPages(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
