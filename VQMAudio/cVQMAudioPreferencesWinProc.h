#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <list>

struct VQMAudioPreferences;

// The audio preferences: the volume limits, the radio's fade time, the scale
// between the sliders' 0..1000 and the sound system's volumes, and the song
// list of each audio mode. These work without the dialog being open.
class cVQMAudioPreferencesWinProc
{
public:
    enum eAudioMode : uint32
    {
        kAudioModeRegion = 0,
        kAudioModeMayor = 1,
        kAudioModeCount = 2,
    };
    enum eAudioType : uint32
    {
        kAudioTypeSound = 0,
        kAudioTypeMusic = 1,
    };
    // The song-list message, handed to the radio's station of a mode.
    static constexpr uint32 kMsgSongList = 0x0A611B34;
    static constexpr int32 kSliderMax = 1000;

    static int32 kMinSoundVolume;
    static int32 kMaxSoundVolume;
    static int32 kMinMusicVolume;
    static int32 kMaxMusicVolume;
    static int32 kFadeOutTimeMs;

    static bool UsingITunes();
    // Builds the song lists once per run.
    static void StaticInit();
    static void SetDefaultMusicListPreferences();
    // Posts the mode's enabled songs for its radio station.
    static void UpdateExclusionList(eAudioMode mode);
    static int32 GetVolumeFromSliderValue(int32 slider, eAudioType type);

private:
    struct tAudioModeData
    {
        std::list<cJXString> mEnabledSongs;
    };

    static VQMAudioPreferences* LivePreferences();

    static bool mbStaticInitialized;
    static tAudioModeData sAudioModeData[kAudioModeCount];
};
