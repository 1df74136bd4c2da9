#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

#include <string>

// A small game data folder of the shape start-up looks for beside the
// executable ("Quellmark 4 Data/"), written by the game's own writers: a
// package with a layout, its picture, the system bitmaps and a cursor; a
// package with an exemplar; an English package with the default texts; an
// English "FontStyle.ini"; and a DejaVu font in "Fonts/". Everything the tests look
// for is named here, so that a test and the folder agree.
namespace GameDataFolder
{
constexpr const char* kFolderName = "Quellmark 4 Data";

// The layout: a button, a text, a list box and a picture, in a window of
// this size at the main window's top left.
constexpr uint32 kLayoutInstance = 0x0D47A001;
constexpr uint32 kLayoutWindowID = 0x0D47A000;
constexpr int32 kLayoutWidth = 400;
constexpr int32 kLayoutHeight = 300;

// The picture the layout shows, and where it shows it within the layout.
constexpr uint32 kPictureGroup = 0x0D47A010;
constexpr uint32 kPictureInstance = 0x0D47A011;
constexpr int32 kPictureLeft = 200;
constexpr int32 kPictureTop = 150;
constexpr int32 kPictureWidth = 64;
constexpr int32 kPictureHeight = 48;
// Two halves, left and right, so that a picture drawn mirrored or shifted
// is told apart from the right one.
constexpr uint32 kPictureLeftRGB = 0xFF8000;
constexpr uint32 kPictureRightRGB = 0x0080FF;

// The style "Title" of FontStyle.ini and the ID it maps to.
constexpr uint32 kTitleStyleID = 0x0D47A020;

// Writes the folder under parent (parent/kFolderName/...); false, with the
// reason in error, when a part could not be written.
bool Write(const std::string& parent, std::string& error);
} // namespace GameDataFolder
