#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQM000App/CityView/PlayerDrive/cVQMViewInputControlPlayerDrive.h"
#include "VQMAudio/Events/cVQMAudioLYRAEventSystem.h"

#include <string>
#include <vector>

// The driven car's engine, played by the audio-event engine: its system
// data, whose event 0 begins the engine's module and whose end destroys it,
// and the module bank the car names, whose player loops a tone of its own.
// The same bank is also the engine's default, for a driven vehicle that
// names none.
namespace GameDataFolder
{
class cPackageWriter;

constexpr uint32 kAudioEventGroup = cVQMAudioLYRAEventSystem::kBankGroup;
constexpr uint32 kAudioEventSystemInstance = cVQMAudioLYRAEventSystem::kSystemKey.instance;
// The car's property that names its bank, and the bank.
constexpr uint32 kSoundBankProperty = cVQMViewInputControlPlayerDrive::kSoundBankProperty;
constexpr uint32 kCarEngineBank = 0x4A0D3E40;
constexpr uint32 kDefaultEngineBank = cVQMAudioLYRAEventSystem::kDefaultBank;
constexpr uint32 kEngineFrequency = 735;

std::vector<uint8> EngineSystemData();
std::vector<uint8> EngineBank();
bool WriteEngineSound(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
