/*
 * Produces the radio's data in three separate passes over kRadioStations. WriteRadioStations puts
 * the call-sign and song files on disk, while WritePlaylists and WriteRadioTexts put exemplars and
 * texts into a package. The passes meet through the station's fields: a playlist holds text IDs,
 * and the file text must hold the very name the song was saved under.
 */
#include "Platform/StarterData/Audio/GameDataRadioStations.h"

#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "Platform/StarterData/Audio/GameDataSounds.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <fstream>

namespace GameDataFolder
{
namespace
{
constexpr uint32 kEnabledByDefault = 1;

// Creates the parent folders first, as an ofstream does not. A failed open or write leaves the
// stream in a failed state, so the one test after flush catches both.
bool WriteFile(const std::filesystem::path& path, const std::vector<uint8>& bytes, std::string& error)
{
    std::error_code failure;
    std::filesystem::create_directories(path.parent_path(), failure);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!failure && out.flush())
        return true;
    error = "cannot write " + path.string();
    return false;
}

bool WriteStation(const std::filesystem::path& folder, const tRadioStation& station, std::string& error)
{
    const std::filesystem::path stationFolder = folder / station.folder;
    // The call-sign file is empty: its name alone carries the call sign.
    return WriteFile(stationFolder / (std::string(station.callSign) + ".id"), {}, error) &&
           WriteFile(stationFolder / "Music" / station.songFile, WaveImage(SongSamples(station)), error);
}

void FillPlaylist(cKZResExemplar& exemplar, const tRadioStation& station)
{
    exemplar.AddProperty(kExemplarNameProperty, cJXString(station.title), false);
    // The slot's order is title text, file name text, enabled flag; the first two are the
    // instances WriteRadioTexts stores the strings under.
    uint32 slot[] = {station.titleText, station.fileText, kEnabledByDefault};
    cJXVariant value;
    value.RefUint32(slot, uint32(std::size(slot)));
    exemplar.AddProperty(kPlaylistFirstSlot, &value, false);
}
} // namespace

// Three notes of 11025 samples, played twice, make 66150 samples or 3 seconds at 22050 Hz. The
// notes are not looping, so each fades to zero at both ends and they join without clicks, and
// their frequencies need not divide the sample rate.
std::vector<int16> SongSamples(const tRadioStation& station)
{
    std::vector<int16> song;
    for (int repeat = 0; repeat < kSongRepeats; ++repeat)
        for (const uint32 tone : station.tones)
        {
            const std::vector<int16> note = ToneSamples(tTone{tone, kSongNoteSamples});
            song.insert(song.end(), note.begin(), note.end());
        }
    return song;
}

bool WriteRadioStations(const std::filesystem::path& folder, std::string& error)
{
    for (const tRadioStation& station : kRadioStations)
        if (!WriteStation(folder, station, error))
            return false;
    return true;
}

bool WritePlaylists(cPackageWriter& package, std::string& error)
{
    for (const tRadioStation& station : kRadioStations)
        if (!package.Exemplar({cIKZResExemplar::kType, kPlaylistGroup, station.playlistInstance},
                              [&station](cKZResExemplar& exemplar) { FillPlaylist(exemplar, station); }))
            return error = std::string("cannot write the playlist of ") + station.callSign, false;
    return true;
}

bool WriteRadioTexts(cPackageWriter& package, std::string& error)
{
    for (const tRadioStation& station : kRadioStations)
        if (!package.Text({kVQMTextResourceType, kPlaylistTextGroup, station.titleText}, station.title) ||
            !package.Text({kVQMTextResourceType, kPlaylistTextGroup, station.fileText}, station.songFile))
            return error = std::string("cannot write the song texts of ") + station.callSign, false;
    return true;
}
} // namespace GameDataFolder
