#include "VQMAudio/cVQMAudioPreferencesWinProc.h"

#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

int32 cVQMAudioPreferencesWinProc::kMinSoundVolume = 0;
int32 cVQMAudioPreferencesWinProc::kMaxSoundVolume = 1024;
int32 cVQMAudioPreferencesWinProc::kMinMusicVolume = 0;
int32 cVQMAudioPreferencesWinProc::kMaxMusicVolume = 1024;
int32 cVQMAudioPreferencesWinProc::kFadeOutTimeMs = 4000;
bool cVQMAudioPreferencesWinProc::mbStaticInitialized = false;
cVQMAudioPreferencesWinProc::tAudioModeData cVQMAudioPreferencesWinProc::sAudioModeData[kAudioModeCount];

VQMAudioPreferences* cVQMAudioPreferencesWinProc::LivePreferences()
{
    return WL::spPreferences ? &WL::spPreferences->mAudio : nullptr;
}

bool cVQMAudioPreferencesWinProc::UsingITunes()
{
    const VQMAudioPreferences* audio = LivePreferences();
    return audio && audio->mbSystemMusicPlayer != 0;
}

void cVQMAudioPreferencesWinProc::StaticInit()
{
    // Waits for: the radio playlists (`tVQMPlaylistEntry`), read from their exemplars with the tuner's
    // limits and fade time; until then both modes have no songs.
    mbStaticInitialized = true;
}

void cVQMAudioPreferencesWinProc::SetDefaultMusicListPreferences()
{
    StaticInit();
}

void cVQMAudioPreferencesWinProc::UpdateExclusionList(eAudioMode mode)
{
    if (mode >= kAudioModeCount)
        return;
    StaticInit();
    tAudioModeData& data = sAudioModeData[mode];
    data.mEnabledSongs.clear();
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kMsgSongList);
    message->SetData1(mode == kAudioModeRegion ? 1 : 0);
    // The list lives as long as the program, so the message may point at it.
    message->SetVoid2(&data.mEnabledSongs);
    message->SetData3(0);
    server->MessagePost(message, false);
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
