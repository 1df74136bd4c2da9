#include "VQMAudio/cVQMAudioPreferencesWinProc.h"

#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr uint32 kTunerGroup = 0xCA25875D;
constexpr uint32 kUntunedProperty = 0;
constexpr const char* kRadioStationBaseDir = "Radio/Stations/";
constexpr const char* kRadioDir_RegionMode = "Region/Music/";
constexpr const char* kRadioDir_MayorMode = "Mayor/Music/";
// No system music player can be driven on this platform.
constexpr bool kSystemMusicPlayerAvailable = false;

// A tuned value as the limits hold it.
int32 AsLimit(uint32 value)
{
    return int32(std::min<uint32>(value, uint32(std::numeric_limits<int32>::max())));
}
} // namespace

int32 cVQMAudioPreferencesWinProc::kMinSoundVolume = 0;
int32 cVQMAudioPreferencesWinProc::kMaxSoundVolume = 1024;
int32 cVQMAudioPreferencesWinProc::kMinMusicVolume = 0;
int32 cVQMAudioPreferencesWinProc::kMaxMusicVolume = 1024;
int32 cVQMAudioPreferencesWinProc::kFadeOutTimeMs = 4000;
bool cVQMAudioPreferencesWinProc::mbStaticInitialized = false;
cVQMAudioModePlaylist cVQMAudioPreferencesWinProc::sAudioModeData[kAudioModeCount] = {
    cVQMAudioModePlaylist(kRegionPlaylistInstance), cVQMAudioModePlaylist(kMayorPlaylistInstance)};

VQMAudioPreferences* cVQMAudioPreferencesWinProc::LivePreferences()
{
    return WL::spPreferences ? &WL::spPreferences->mAudio : nullptr;
}

cVQMAudioPreferencesWinProc::tSongFlags& cVQMAudioPreferencesWinProc::SongFlags(VQMAudioPreferences& audio,
                                                                                eAudioMode mode)
{
    return mode == kAudioModeMayor ? audio.mMusicList1 : audio.mMusicList2;
}

bool cVQMAudioPreferencesWinProc::UsingITunes()
{
    const VQMAudioPreferences* audio = LivePreferences();
    // The stored choice stays as it is, for a platform that has the player.
    return kSystemMusicPlayerAvailable && audio && audio->mbSystemMusicPlayer != 0;
}

void cVQMAudioPreferencesWinProc::StaticInit()
{
    if (mbStaticInitialized)
        return;
    mbStaticInitialized = true;
    SetMusicFolders();
    ReadPlaylistInfoFromExemplar(kAudioModeRegion);
    ReadPlaylistInfoFromExemplar(kAudioModeMayor);
}

void cVQMAudioPreferencesWinProc::ForgetPlaylists()
{
    mbStaticInitialized = false;
    for (cVQMAudioModePlaylist& playlist : sAudioModeData)
        playlist = cVQMAudioModePlaylist(playlist.GetExemplarInstance());
}

void cVQMAudioPreferencesWinProc::SetMusicFolders()
{
    cJXString data;
    WL::DataDirectory(data);
    const char* const modeFolders[kAudioModeCount] = {kRadioDir_RegionMode, kRadioDir_MayorMode};
    for (uint32 mode = 0; mode < kAudioModeCount; ++mode)
    {
        cJXString folder(data);
        folder.Append(cJXString(kRadioStationBaseDir));
        folder.Append(cJXString(modeFolders[mode]));
        sAudioModeData[mode].SetMusicFolder(folder);
    }
}

void cVQMAudioPreferencesWinProc::ReadPlaylistInfoFromExemplar(eAudioMode mode)
{
    if (mode < kAudioModeCount)
        sAudioModeData[mode].Read();
}

void cVQMAudioPreferencesWinProc::ReadTunerVariables()
{
    const cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar({kVQMExemplarResourceType, kTunerGroup, kTunerInstance});
    const cIKZPropertyHolder* tuner = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr;
    if (!tuner)
        return;
    ReadVolumeRange(*tuner, kPropMinSoundVolume, kPropMaxSoundVolume, kMinSoundVolume, kMaxSoundVolume);
    // The lowest music volume is not tuned.
    ReadVolumeRange(*tuner, kUntunedProperty, kPropMaxMusicVolume, kMinMusicVolume, kMaxMusicVolume);
    uint32 fade = 0;
    if (cKZPropertyHelp::GetPropertyValue(tuner, kPropFadeOutTimeMs, fade))
        kFadeOutTimeMs = AsLimit(fade);
}

// The sliders divide by the width of the range, so a tuned range that is
// empty or upside down leaves both limits as they were.
void cVQMAudioPreferencesWinProc::ReadVolumeRange(const cIKZPropertyHolder& tuner, uint32 minProperty,
                                                  uint32 maxProperty, int32& low, int32& high)
{
    uint32 value = 0;
    int32 tunedLow = low;
    int32 tunedHigh = high;
    if (minProperty != kUntunedProperty && cKZPropertyHelp::GetPropertyValue(&tuner, minProperty, value))
        tunedLow = AsLimit(value);
    if (cKZPropertyHelp::GetPropertyValue(&tuner, maxProperty, value))
        tunedHigh = AsLimit(value);
    if (tunedHigh <= tunedLow)
        return;
    low = tunedLow;
    high = tunedHigh;
}

bool cVQMAudioPreferencesWinProc::AudioFileExists(eAudioMode mode, uint32 fileNameID)
{
    if (mode >= kAudioModeCount)
        return false;
    tVQMPlaylistEntry song;
    song.mFileName = cVQMAudioModePlaylist::LoadFileName(fileNameID);
    return cVQMAudioModePlaylist::IsPlainFileName(song.mFileName) && sAudioModeData[mode].FileExists(song);
}

void cVQMAudioPreferencesWinProc::SetDefaultMusicListPreferences()
{
    StaticInit();
    VQMAudioPreferences* audio = LivePreferences();
    if (!audio)
        return;
    for (const eAudioMode mode : {kAudioModeRegion, kAudioModeMayor})
    {
        tSongFlags& flags = SongFlags(*audio, mode);
        const std::vector<tVQMPlaylistEntry>& entries = sAudioModeData[mode].GetEntries();
        for (size_t position = 0; position < entries.size() && position < std::size(flags); ++position)
            flags[position] = entries[position].mbEnabledByDefault ? 1 : 0;
    }
}

void cVQMAudioPreferencesWinProc::UpdateExclusionList(eAudioMode mode)
{
    if (mode >= kAudioModeCount)
        return;
    StaticInit();
    cVQMAudioModePlaylist& playlist = sAudioModeData[mode];
    static constexpr tSongFlags kNoSongs = {};
    VQMAudioPreferences* audio = LivePreferences();
    const std::list<cJXString>& songs =
        playlist.RebuildEnabledSongs(audio ? SongFlags(*audio, mode) : kNoSongs);
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kMsgSongList);
    message->SetData1(mode == kAudioModeRegion ? 1 : 0);
    // The list lives as long as the program, so the message may point at it;
    // its receiver only reads it.
    message->SetVoid2(const_cast<std::list<cJXString>*>(&songs));
    message->SetData3(0);
    server->MessagePost(message, false);
}

bool cVQMAudioPreferencesWinProc::IsSongEnabled(const cIHBString& path)
{
    StaticInit();
    VQMAudioPreferences* audio = LivePreferences();
    // A region song answers before a mayor song of the same path.
    for (const eAudioMode mode : {kAudioModeRegion, kAudioModeMayor})
    {
        const int32 position = sAudioModeData[mode].FindLastSong(path);
        if (position >= 0)
            return !audio || SongFlags(*audio, mode)[position] != 0;
    }
    return true;
}

int32 cVQMAudioPreferencesWinProc::GetVolumeFromSliderValue(int32 slider, eAudioType type)
{
    const bool music = type == kAudioTypeMusic;
    const int32 low = music ? kMinMusicVolume : kMinSoundVolume;
    const int32 high = music ? kMaxMusicVolume : kMaxSoundVolume;
    if (slider == kSliderMax)
        return high;
    if (slider == 0)
        return low;
    const int64 volume = low + int64(slider) * (int64(high) - low) / kSliderMax;
    return int32(std::clamp<int64>(volume, low, std::max(low, high)));
}
