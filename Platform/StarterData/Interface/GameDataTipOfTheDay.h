#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <filesystem>
#include <string>

// The tip of the day offered over a city once it comes up: its window's
// layout with the page area, the step and close buttons and the check box,
// and two tips, each a page with a background, a heading and a line of text;
// the one shown second also holds a picture the game serves by its own
// address.
namespace GameDataFolder
{
constexpr const char* kTipOfTheDayPackage = "TipsOfTheDay.dat";

// Where the window opens in the main window, and its page area and buttons
// inside it.
cJXRect TipOfTheDayArea();
cJXRect TipOfTheDayPageArea();
cJXRect TipOfTheDayNextButtonArea();
cJXRect TipOfTheDayCloseButtonArea();

// The pages' BGCOLOR and TEXT colours.
constexpr uint32 kTipPageRGB = 0xF0E0C0;
constexpr uint32 kTipTextRGB = 0x183070;
// The picture in the second tip: a box of this size until something serves
// its address.
constexpr int32 kTipPictureWidth = 96;
constexpr int32 kTipPictureHeight = 64;

// Every tip's exemplar and text share their instance.
constexpr uint32 kTipExemplarGroup = 0x0D47A700;
constexpr uint32 kTipTextGroup = 0x0D47A710;
// In the order the game lists them: a first opening shows the second, and
// its next button the first, which holds the picture.
constexpr uint32 kPictureTipInstance = 0x0D47A701;
constexpr uint32 kPlainTipInstance = 0x0D47A702;

std::string TipOfTheDayLayoutText();
// The page of a tip by its instance; empty for another instance.
std::string TipPageText(uint32 instance);
bool WriteTipsOfTheDay(const std::filesystem::path& folder, std::string& error);
} // namespace GameDataFolder
