#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <filesystem>
#include <string>
#include <vector>

// The sequencing engine's starter data: its configuration, the zone tool's
// two sounds (a click played as a channel over its record, a plop played
// by a track whose note plays another record) and the track's cue file.
namespace GameDataFolder
{
class cPackageWriter;

constexpr uint32 kEngineConfigurationGroup = 0x8A5971C5;
constexpr uint32 kEngineConfigurationInstance = 0xEA8A1115;
constexpr uint32 kTrackGroup = 0x4A0D3E30;
constexpr uint32 kTrackDefinitionType = 0x0B8D821A;
// The zone tool's press and zoning sounds.
constexpr uint32 kClickSound = 0xCA5C328B;
constexpr uint32 kPlopTrack = 0x8A5C329D;
// The record the plop's note plays.
constexpr uint32 kPlopPatch = 0x4A0D3E23;
constexpr uint32 kPlopEntry = 0x8A5C0001;
// Each known by its tone: 10 and 50 samples a period.
constexpr uint32 kClickFrequency = 2205;
constexpr uint32 kPlopFrequency = 441;
constexpr const char* kTrackCueFile = "Tracks.cue";

std::string EngineConfigurationText();
// A track whose note plays the patch record, once or looping until the
// track is stopped.
std::string ToneTrackDefinitionText(uint32 patch, bool looping);
std::string PlopTrackDefinitionText();
// Note, wait for it, end; then the entry table.
std::vector<uint8> PlopCueFile();
bool WriteTracks(cPackageWriter& package, std::string& error);
bool WriteTrackCode(const std::filesystem::path& folder, std::string& error);
} // namespace GameDataFolder
