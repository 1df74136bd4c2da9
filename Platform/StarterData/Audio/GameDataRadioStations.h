#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

// The radio's two stations, the city's ("Mayor") and the region's, each a
// folder with its call-sign file and one short song of tones of its own
// under "Music/"; the playlists that list the songs (an exemplar a mode,
// one slot each) and the songs' titles and file names.
namespace GameDataFolder
{
class cPackageWriter;

struct tRadioStation
{
    // Under the data folder.
    const char* folder;
    const char* callSign;
    uint32 playlistInstance;
    uint32 titleText;
    const char* title;
    uint32 fileText;
    const char* songFile;
    // The song's notes, played in turn, twice.
    std::array<uint32, 3> tones;
};

constexpr uint32 kPlaylistGroup = 0xCA25875D;
constexpr uint32 kPlaylistFirstSlot = 0x8A5E7B50;
constexpr uint32 kPlaylistTextGroup = 0x8A635D24;
// Far from the game's sound tones, so that a song playing beside them
// hides none of them.
constexpr tRadioStation kMayorStation{
    "Radio/Stations/Mayor/", "kmay",     0x2A5E5855,       0x4A0D3E51,
    "City Lights",           0x4A0D3E52, "CityLights.wav", {2700, 5100, 6300}};
constexpr tRadioStation kRegionStation{
    "Radio/Stations/Region/", "krgn",     0x2A5E5854,        0x4A0D3E53,
    "Open Country",           0x4A0D3E54, "OpenCountry.wav", {8000, 8800, 9600}};
constexpr tRadioStation kRadioStations[] = {kMayorStation, kRegionStation};
constexpr uint32 kSongNoteSamples = 11025;
constexpr int kSongRepeats = 2;

std::vector<int16> SongSamples(const tRadioStation& station);
// The station folders under the data folder.
bool WriteRadioStations(const std::filesystem::path& folder, std::string& error);
bool WritePlaylists(cPackageWriter& package, std::string& error);
bool WriteRadioTexts(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
