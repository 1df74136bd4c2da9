#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>
#include <vector>

// The driven car's engine, played by the audio-event engine: its system
// data, whose event 0 begins the engine's module and whose end destroys it,
// and the module bank the car names, whose player loops a tone of its own.
namespace GameDataFolder
{
class cPackageWriter;

constexpr uint32 kAudioEventGroup = 0x8A5971C5;
constexpr uint32 kAudioEventSystemInstance = 0x6B955C37;
// The car's property that names its bank, and the bank.
constexpr uint32 kSoundBankProperty = 0xCBBBA52F;
constexpr uint32 kCarEngineBank = 0x4A0D3E40;
constexpr uint32 kEngineFrequency = 735;

std::vector<uint8> EngineSystemData();
std::vector<uint8> EngineBank();
bool WriteEngineSound(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
