#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAudio/cVQMAudioModePlaylist.h"

class cIKZPropertyHolder;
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
    static constexpr uint32 kTunerInstance = 0x6A359C5D;
    static constexpr uint32 kPropMinSoundVolume = 0x4A7CB3BB;
    static constexpr uint32 kPropMaxMusicVolume = 0x4A7CB3BC;
    static constexpr uint32 kPropMaxSoundVolume = 0x4A7CB3BD;
    static constexpr uint32 kPropFadeOutTimeMs = 0x4A7CB3BF;
    static constexpr uint32 kRegionPlaylistInstance = 0x2A5E5854;
    static constexpr uint32 kMayorPlaylistInstance = 0x2A5E5855;

    static int32 kMinSoundVolume;
    static int32 kMaxSoundVolume;
    static int32 kMinMusicVolume;
    static int32 kMaxMusicVolume;
    static int32 kFadeOutTimeMs;

    // Music from the system's music player: never here, as there is none,
    // whatever the stored preference says.
    static bool UsingITunes();
    // Builds the song lists once per run.
    static void StaticInit();
    // The next StaticInit reads the song lists again, from the resources
    // then in place.
    static void ForgetPlaylists();
    // The limits and the fade time from the tuner; what it lacks stays.
    static void ReadTunerVariables();
    static void ReadPlaylistInfoFromExemplar(eAudioMode mode);
    static bool AudioFileExists(eAudioMode mode, uint32 fileNameID);
    // Each song's default into the live song flags of its mode.
    static void SetDefaultMusicListPreferences();
    // Posts the mode's enabled songs for its radio station.
    static void UpdateExclusionList(eAudioMode mode);
    // Whether the song at the full path may play: its last playlist entry's
    // flag, true for a song in no playlist.
    static bool IsSongEnabled(const cIHBString& path);
    static int32 GetVolumeFromSliderValue(int32 slider, eAudioType type);

    static const cVQMAudioModePlaylist& GetPlaylist(eAudioMode mode) { return sAudioModeData[mode]; }

private:
    using tSongFlags = uint8[cVQMAudioModePlaylist::kSlotCount];

    static VQMAudioPreferences* LivePreferences();
    static tSongFlags& SongFlags(VQMAudioPreferences& audio, eAudioMode mode);
    static void SetMusicFolders();
    static void ReadVolumeRange(const cIKZPropertyHolder& tuner, uint32 minProperty, uint32 maxProperty,
                                int32& low, int32& high);

    static bool mbStaticInitialized;
    static cVQMAudioModePlaylist sAudioModeData[kAudioModeCount];
};
