#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"

#include <string>

// The audio options dialog: its switches and volume sliders, the list of
// the radio's songs with their boxes, the buttons that play and stop a
// song, OK and Cancel, and the click its boxes make.
namespace GameDataFolder
{
constexpr const char* kAudioOptionsPackage = "AudioOptions.dat";
constexpr uint32 kAudioOptionsLayout = 0xCA53F06E;
constexpr uint32 kAudioOptionsClickSound = 0x8A5C324A;
// 14 samples a period.
constexpr uint32 kAudioOptionsClickFrequency = 1575;

// The dialog on a 640 x 480 screen, and a control inside it.
cJXRect AudioOptionsArea();
cJXRect AudioOptionsControlArea(uint32 id);

std::string AudioOptionsLayoutText();
bool WriteAudioOptions(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
