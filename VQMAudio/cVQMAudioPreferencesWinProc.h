#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAudio/cVQMAudioModePlaylist.h"
#include "VQMAudio/cVQMAudioMusicList.h"
#include "VQMLib/Utility/VQMAudioPreferences.h"
#include "VQMUI/Dialogs/cVQMModalDialogWinProc.h"

class cIHBRadio;
class cIHBSndSys;
class cIKZPropertyHolder;
struct cHBMessage;

// The audio options dialog: sound and music on or off, their volumes, and
// the songs each mode's radio may play; every change is heard at once,
// Cancel puts the values the dialog opened with back, OK keeps and saves
// them. Main thread only.
//
// Its program-wide part works without the dialog being open: the volume
// limits, the radio's fade time, the scale between the sliders' 0..1000 and
// the sound system's volumes, and the song list of each audio mode.
class cVQMAudioPreferencesWinProc : public cVQMModalDialogWinProc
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

    static constexpr uint32 kLayoutInstance = 0xCA53F06E;
    static constexpr uint32 kWindowID = 0xEA53F5DB;
    static constexpr uint32 kSoundOnBox = 0x8A550C52;
    static constexpr uint32 kSoundSlider = 0x8A550C53;
    static constexpr uint32 kMusicOnBox = 0x8A550C50;
    static constexpr uint32 kMusicSlider = 0x8A550C51;
    static constexpr uint32 kSystemPlayerBox = 0x8A550C5A;
    static constexpr uint32 kMusicListGrid = 0x8A550C56;
    static constexpr uint32 kPlayButton = 0x8A550C57;
    static constexpr uint32 kStopButton = 0x8A550C58;
    static constexpr uint32 kOKButton = 0xEA5509E4;
    static constexpr uint32 kCancelButton = 0xEA5509E3;
    // The first song box of each mode; song i's box is this plus i.
    static constexpr uint32 sBaseControlID[kAudioModeCount] = {0x2A5BA8A7, 0x3A5BA8A7};
    static constexpr uint32 kMsgMusicSettings = 0xAA650860;
    static constexpr uint32 kMsgOnDemand = 0xAA650861;
    static constexpr uint32 kMsgPlaySong = 0xAA611B6E;
    static constexpr uint32 kMsgStopPlayback = 0x2A611B51;
    static constexpr uint32 kMsgPreferencesChanged = 0x231BBF91;
    static constexpr uint32 kClickSound = 0x8A5C324A;
    static constexpr uint32 kCheckBoxImage = 0x14416244;

    // The services the dialog speaks to; none is found among the system's
    // services.
    struct tServices
    {
        cIHBSndSys* mpSounds = nullptr;
        cIHBRadio* mpRadio = nullptr;
    };

    cVQMAudioPreferencesWinProc();
    explicit cVQMAudioPreferencesWinProc(const tServices& services);

    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;
    // Lets go of the list and the live preferences.
    bool Shutdown() override;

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
    // The volume as the preferences store it: 0 at or below the lowest.
    static int32 GetStoredVolumeFromSliderValue(int32 slider, eAudioType type);
    // The slider's position for a volume; a volume below the lowest shows
    // as 0 and becomes 0.
    static int32 GetSliderValueFromVolume(int32& volume, eAudioType type);

    static const cVQMAudioModePlaylist& GetPlaylist(eAudioMode mode) { return sAudioModeData[mode]; }

protected:
    ~cVQMAudioPreferencesWinProc() override;

    void PrepareDialog() override;
    bool FillsParent() const override { return false; }
    bool IsDialogControl(uint32 id) const override;
    void HandleControlMessage(uint32 id) override;

private:
    using tSongFlags = uint8[cVQMAudioModePlaylist::kSlotCount];

    bool RouteCommand(uint32 code, uint32 id, uint64 state);
    void HandleControlMessage(uint32 id, uint64 state);
    void SetControls();
    void SetBox(uint32 id, bool checked) const;
    bool IsBoxChecked(uint32 id) const;
    void SetSlider(uint32 id, int32 value) const;
    int32 GetSlider(uint32 id) const;
    void EnableControl(uint32 id, bool enable) const;
    void FillMusicList();
    void SelectSong();
    void PlaySelectedSong();
    void EnterPreview();
    void LeavePreview();
    // Sends the sound volume and posts the music settings.
    void UpdateSoundSys() const;
    static void UpdateBothExclusionLists();
    void Accept();
    void Cancel();
    void Close();
    void PostClick() const;

    cIHBSndSys* mpSounds;
    cIHBRadio* mpRadio;
    VQMAudioPreferences* mpLive = nullptr;
    VQMAudioPreferences mSaved;
    cVQMAudioMusicList mMusicList;
    bool mbPreviewing = false;
    // Controls set by the dialog report it back at once: not a player's change.
    bool mbSettingControls = false;

    static bool mbDisplayed;

    static VQMAudioPreferences* LivePreferences();
    static tSongFlags& SongFlags(VQMAudioPreferences& audio, eAudioMode mode);
    static void SetMusicFolders();
    static void ReadVolumeRange(const cIKZPropertyHolder& tuner, uint32 minProperty, uint32 maxProperty,
                                int32& low, int32& high);

    static bool mbStaticInitialized;
    static cVQMAudioModePlaylist sAudioModeData[kAudioModeCount];
};
