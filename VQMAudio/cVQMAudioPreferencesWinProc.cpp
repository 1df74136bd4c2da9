/*
 * Runs the audio preferences dialog and keeps the per-mode playlists that outlive it. Control
 * changes go straight into the live preferences and on to the sound system and the radio, so they
 * are heard at once; a copy taken when the dialog opens lets Cancel put them back, while OK saves
 * what is already live. Window messages pass through a filter that decides which notification
 * counts for which control, then reach one handler keyed by control ID. The static part loads
 * playlists once and answers questions about songs without an open dialog. Trying out songs is
 * bracketed by a pair of on-demand messages.
 */
#include "VQMAudio/cVQMAudioPreferencesWinProc.h"

#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinSlider.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/JXFindSystemService.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/KorRadioD/cIHBRadio.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQMAudio/VQMSoundEvents.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Screens/VQMSavePreferencesOrTell.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr uint32 kTunerGroup = 0xCA25875D;
// Passed in place of a property ID to say that a limit has no property; ReadVolumeRange then skips
// the lookup.
constexpr uint32 kUntunedProperty = 0;
constexpr const char* kRadioStationBaseDir = "Radio/Stations/";
constexpr const char* kRadioDir_RegionMode = "Region/Music/";
constexpr const char* kRadioDir_MayorMode = "Mayor/Music/";
// No system music player can be driven on this platform.
constexpr bool kSystemMusicPlayerAvailable = false;
constexpr uint32 kRadioService = 0x1D07B39F;
constexpr uint64 kKeyEscape = 27;
constexpr uint32 kBoxPressed = cIHBWinBtn::BtnNotifyPressedChanged;
constexpr uint32 kBoxChanged = cIHBWinBtn::BtnNotifyOnChanged;
constexpr uint32 kActivated = cIHBWinBtn::BtnNotifyActivated;
constexpr uint32 kSliderMoved = 0x887113A3;
constexpr uint32 kComboChanged = 0xE8711255;

// These four act on activation. RouteCommand also uses the test to keep their changed
// notifications from being handled as if they were check boxes.
bool IsButton(uint32 id)
{
    using P = cVQMAudioPreferencesWinProc;
    return id == P::kOKButton || id == P::kCancelButton || id == P::kPlayButton || id == P::kStopButton;
}

// A tuned value as the limits hold it.
int32 AsLimit(uint32 value)
{
    // A plain cast would turn large values negative: 0xFFFFFFFF becomes 2147483647 here, not -1.
    return int32(std::min<uint32>(value, uint32(std::numeric_limits<int32>::max())));
}
} // namespace

// Despite their names these limits are variables: ReadTunerVariables may replace them, and they
// stay replaced for later dialogs.
int32 cVQMAudioPreferencesWinProc::kMinSoundVolume = 0;
int32 cVQMAudioPreferencesWinProc::kMaxSoundVolume = 1024;
int32 cVQMAudioPreferencesWinProc::kMinMusicVolume = 0;
int32 cVQMAudioPreferencesWinProc::kMaxMusicVolume = 1024;
int32 cVQMAudioPreferencesWinProc::kFadeOutTimeMs = 4000;
bool cVQMAudioPreferencesWinProc::mbStaticInitialized = false;
bool cVQMAudioPreferencesWinProc::mbDisplayed = false;
// Indexed by audio mode, so the order of the two initialisers must agree with the mode values.
cVQMAudioModePlaylist cVQMAudioPreferencesWinProc::sAudioModeData[kAudioModeCount] = {
    cVQMAudioModePlaylist(kRegionPlaylistInstance), cVQMAudioModePlaylist(kMayorPlaylistInstance)};

// Points into the program's preferences rather than at a copy, so writes take effect directly.
// Null while there are no preferences.
VQMAudioPreferences* cVQMAudioPreferencesWinProc::LivePreferences()
{
    return WL::spPreferences ? &WL::spPreferences->mAudio : nullptr;
}

cVQMAudioPreferencesWinProc::tSongFlags& cVQMAudioPreferencesWinProc::SongFlags(VQMAudioPreferences& audio,
                                                                                eAudioMode mode)
{
    // The numbering of the lists is fixed by the stored preferences: the mayor's flags are in
    // mMusicList1 and the region's in mMusicList2. Go through this method instead of naming a
    // list, or the modes are easily swapped.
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
    // Reading appends to a playlist, so a second run would list songs twice; the flag prevents it.
    if (mbStaticInitialized)
        return;
    mbStaticInitialized = true;
    SetMusicFolders();
    ReadPlaylistInfoFromExemplar(kAudioModeRegion);
    ReadPlaylistInfoFromExemplar(kAudioModeMayor);
}

void cVQMAudioPreferencesWinProc::ForgetPlaylists()
{
    // Clearing the flag makes the next StaticInit read again. The fresh playlists have lost their
    // folders as well as their songs, and StaticInit sets both. The objects stay at the same
    // addresses, so a song list already handed out becomes empty rather than dangling.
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
        // Each mode starts from a new copy of the data directory; the region's folder ends in
        // "Radio/Stations/Region/Music/". The closing slash is needed because file names are
        // appended directly.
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
    // Without the exemplar the limits and the fade time keep their present values, whether
    // defaults or from an earlier read.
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
    // Starting from the present limits lets a missing property keep its side of the range.
    int32 tunedLow = low;
    int32 tunedHigh = high;
    if (minProperty != kUntunedProperty && cKZPropertyHelp::GetPropertyValue(&tuner, minProperty, value))
        tunedLow = AsLimit(value);
    if (cKZPropertyHelp::GetPropertyValue(&tuner, maxProperty, value))
        tunedHigh = AsLimit(value);
    // The pair is checked as a whole: with limits 0 and 1024, a tuned minimum of 1100 and no tuned
    // maximum gives 1100 to 1024, and both old limits stay.
    if (tunedHigh <= tunedLow)
        return;
    low = tunedLow;
    high = tunedHigh;
}

bool cVQMAudioPreferencesWinProc::AudioFileExists(eAudioMode mode, uint32 fileNameID)
{
    if (mode >= kAudioModeCount)
        return false;
    // A temporary entry with just a file name is enough for the playlist's own check, so the song
    // need not be listed. The folder comes from StaticInit, which has to have run before.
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
    // Overwrites the user's choices in the live preferences, but neither saves them nor tells the
    // radio. Flags past the last entry are left alone.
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
    // Without preferences every flag reads as zero, so the radio gets an empty list.
    static constexpr tSongFlags kNoSongs = {};
    VQMAudioPreferences* audio = LivePreferences();
    // Rebuilt before the server is looked up, so the playlist's own list is current even when no
    // message can be posted.
    const std::list<cJXString>& songs =
        playlist.RebuildEnabledSongs(audio ? SongFlags(*audio, mode) : kNoSongs);
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kMsgSongList);
    // Tells the receiver which mode the list belongs to: 1 for the region, 0 for the mayor.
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
        // The first playlist that knows the path decides, even if the other has it with a
        // different flag. Unknown songs, and known ones without preferences, count as enabled.
        if (position >= 0)
            return !audio || SongFlags(*audio, mode)[position] != 0;
    }
    return true;
}

int32 cVQMAudioPreferencesWinProc::GetStoredVolumeFromSliderValue(int32 slider, eAudioType type)
{
    const int32 volume = GetVolumeFromSliderValue(slider, type);
    const int32 lowest = type == kAudioTypeMusic ? kMinMusicVolume : kMinSoundVolume;
    // The bottom of the slider means silence, so the lowest volume is stored as 0: with a minimum
    // of 100, slider 0 gives 100, which is stored as 0.
    return volume > lowest ? volume : 0;
}

int32 cVQMAudioPreferencesWinProc::GetSliderValueFromVolume(int32& volume, eAudioType type)
{
    const bool music = type == kAudioTypeMusic;
    const int32 low = music ? kMinMusicVolume : kMinSoundVolume;
    const int32 high = music ? kMaxMusicVolume : kMaxSoundVolume;
    // The volume is also an output: one below the range is set to 0 in the caller's variable. With
    // a minimum of 100, a volume of 60 becomes 0 and the slider goes to 0.
    if (volume < low)
    {
        volume = 0;
        return 0;
    }
    const int32 shown = std::min(volume, high);
    if (shown <= low)
        return 0;
    if (shown >= kSliderMax)
        return kSliderMax;
    // The tuner keeps high above low.
    return int32(int64(shown - low) * kSliderMax / (int64(high) - low));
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
    // Computed in 64 bits because the product of slider and range can exceed 32. With limits 0 and
    // 1024, a slider a quarter of the way up gives about 256; fractions are cut off.
    const int64 volume = low + int64(slider) * (int64(high) - low) / kSliderMax;
    // Holds slider values outside the scale to the limits. The inner max keeps the upper bound
    // from falling below the lower one, which std::clamp requires.
    return int32(std::clamp<int64>(volume, low, std::max(low, high)));
}

// The dialog -------------------------------------------------------------------

cVQMAudioPreferencesWinProc::cVQMAudioPreferencesWinProc()
    : cVQMAudioPreferencesWinProc(
          tServices{JX::SS(), JXFindSystemService<cIHBRadio, cIHBRadio::kIID, kRadioService>()})
{
}

// Takes its services from the caller, and either may be null: the methods that use the sound
// system or the radio test for them. The base class gets mbDisplayed, which all instances share.
cVQMAudioPreferencesWinProc::cVQMAudioPreferencesWinProc(const tServices& services)
    : cVQMModalDialogWinProc(mbDisplayed, kLayoutInstance, kWindowID), mpSounds(services.mpSounds),
      mpRadio(services.mpRadio)
{
}

cVQMAudioPreferencesWinProc::~cVQMAudioPreferencesWinProc() = default;

bool cVQMAudioPreferencesWinProc::Shutdown()
{
    // Ends a preview still running if the dialog goes away without Close; after Close this does
    // nothing.
    LeavePreview();
    mMusicList.Detach();
    // From here on DoWinProcMessage turns every message away.
    mpLive = nullptr;
    return true;
}

void cVQMAudioPreferencesWinProc::PrepareDialog()
{
    StaticInit();
    // The limits must be read before SetControls converts volumes into slider positions.
    ReadTunerVariables();
    mpLive = LivePreferences();
    // Without preferences the dialog is left unfilled, and the null pointer keeps its messages
    // from being handled.
    if (!mpLive)
        return;
    // The state that Cancel returns to, taken before any control can change the live values.
    mSaved = *mpLive;
    cJXAutoRefCount<cIHBWinGrid> grid;
    // If the layout has no such grid the pointer stays null, and the music list then does nothing.
    if (cIHBWin* control = FindControl(kMusicListGrid))
        control->QueryInterface(cIHBWinGrid::kIID, grid.AsPPVoidParam());
    mMusicList.Attach(grid, GetWindow());
    // Setting controls can send the same notifications as the user does. While this is set they
    // are ignored, so filling the dialog does not write to the preferences or post messages.
    mbSettingControls = true;
    // Play stays off until SelectSong finds a playable song selected.
    EnableControl(kPlayButton, false);
    SetControls();
    FillMusicList();
    mbSettingControls = false;
}

void cVQMAudioPreferencesWinProc::SetControls()
{
    SetBox(kSoundOnBox, mSaved.mbSoundOn != 0);
    // The conversion may write 0 into mSaved for a volume below the range, and that 0 is then what
    // Cancel restores.
    SetSlider(kSoundSlider, GetSliderValueFromVolume(mSaved.mSoundVolume, kAudioTypeSound));
    SetBox(kMusicOnBox, mSaved.mMusicOn != 0);
    SetSlider(kMusicSlider, GetSliderValueFromVolume(mSaved.mMusicVolume, kAudioTypeMusic));
    // The stored choice of a system music player stays as it is; here there is none to choose.
    SetBox(kSystemPlayerBox, UsingITunes());
    EnableControl(kSystemPlayerBox, kSystemMusicPlayerAvailable);
    const bool ownPlayer = !UsingITunes();
    EnableControl(kStopButton, ownPlayer);
    mMusicList.Enable(ownPlayer);
    for (const uint32 id : {kSoundOnBox, kSoundSlider, kMusicOnBox, kMusicSlider, kSystemPlayerBox,
                            kMusicListGrid, kPlayButton, kStopButton, kOKButton, kCancelButton})
        Notify(id);
}

void cVQMAudioPreferencesWinProc::FillMusicList()
{
    if (UsingITunes())
    {
        mMusicList.FillUnavailable();
        return;
    }
    // Boxes are checked from the live flags. The base IDs given here are the ones
    // HandleControlMessage subtracts to get back to a position, so both places must use the same
    // table.
    mMusicList.Fill({&sAudioModeData[kAudioModeRegion], SongFlags(*mpLive, kAudioModeRegion),
                     sBaseControlID[kAudioModeRegion]},
                    {&sAudioModeData[kAudioModeMayor], SongFlags(*mpLive, kAudioModeMayor),
                     sBaseControlID[kAudioModeMayor]});
}

void cVQMAudioPreferencesWinProc::SetBox(uint32 id, bool checked) const
{
    if (cJXAutoRefCount<cIHBWinBtn> box = FindButton(id))
        box->SetChecked(checked);
}

bool cVQMAudioPreferencesWinProc::IsBoxChecked(uint32 id) const
{
    cJXAutoRefCount<cIHBWinBtn> box = FindButton(id);
    // A box missing from the layout counts as unchecked.
    return box && box->IsChecked();
}

void cVQMAudioPreferencesWinProc::SetSlider(uint32 id, int32 value) const
{
    cJXAutoRefCount<cIHBWinSlider> slider;
    if (cIHBWin* control = FindControl(id))
        control->QueryInterface(cIHBWinSlider::kIID, slider.AsPPVoidParam());
    if (!slider)
        return;
    // The range is set before the value, so the value is applied to the scale it was computed for.
    slider->SetMinimumValue(0);
    slider->SetMaximumValue(kSliderMax);
    slider->SetValue(value);
}

int32 cVQMAudioPreferencesWinProc::GetSlider(uint32 id) const
{
    cJXAutoRefCount<cIHBWinSlider> slider;
    if (cIHBWin* control = FindControl(id))
        control->QueryInterface(cIHBWinSlider::kIID, slider.AsPPVoidParam());
    // A missing slider reads as 0, the position that is stored as silence.
    return slider ? slider->GetValue() : 0;
}

void cVQMAudioPreferencesWinProc::EnableControl(uint32 id, bool enable) const
{
    if (cIHBWin* control = FindControl(id))
        control->SetFlag(cIHBWin::Enabled, enable);
}

bool cVQMAudioPreferencesWinProc::DoWinProcMessage(cIHBWin* window, cHBMessage& message)
{
    cIHBWin* dialog = GetWindow();
    // Messages for other windows, for a hidden dialog or during filling are left to others. The
    // handlers reached from here use mpLive without testing it, so this test has to stay ahead of
    // them.
    if (!window || window != dialog || !dialog->IsVisible() || !mpLive || mbSettingControls)
        return false;
    switch (message.mType)
    {
    // The grid reports a new selection this way; the row is not taken from the message but asked
    // of the grid later.
    case cIHBWinGrid::kNoticeCellChanged:
        HandleControlMessage(kMusicListGrid, 0);
        return true;
    case cHBMessage::KeyDown:
        // Escape behaves like the Cancel button and so restores the settings; other keys are
        // passed on.
        if (message.mData1 != kKeyEscape)
            return false;
        HandleControlMessage(kCancelButton, 0);
        return true;
    case cHBMessage::Command:
        return RouteCommand(uint32(message.mData1), uint32(message.mData2), message.mData3);
    default:
        return false;
    }
}

bool cVQMAudioPreferencesWinProc::RouteCommand(uint32 code, uint32 id, uint64 state)
{
    // Controls can report one click through several codes, so each kind is accepted under one of
    // them. Buttons act on activation, and boxes other than the sound box on their changed
    // notification, whose state is the new check mark.
    if (code == kActivated && IsButton(id))
        HandleControlMessage(id, state);
    else if (code == kBoxChanged && id != kSoundOnBox && !IsButton(id))
        HandleControlMessage(id, state);
    else if (code == kBoxPressed && id == kSoundOnBox && state == 0)
    {
        // The box reports its release before its new state.
        mpLive->mbSoundOn = IsBoxChecked(kSoundOnBox) ? 1 : 0;
        UpdateSoundSys();
    }
    else if (code == kSliderMoved && (id == kMusicSlider || id == kSoundSlider))
        HandleControlMessage(id, state);
    else if (code == kComboChanged)
        HandleControlMessage(id, state);
    else
        return false;
    return true;
}

bool cVQMAudioPreferencesWinProc::IsDialogControl(uint32) const
{
    // Every notification is routed by DoWinProcMessage.
    return false;
}

void cVQMAudioPreferencesWinProc::HandleControlMessage(uint32 id)
{
    HandleControlMessage(id, 0);
}

// Applies one control's change to the live preferences at once. The state matters for check boxes;
// sliders are read from the control itself, and buttons and the grid ignore it.
void cVQMAudioPreferencesWinProc::HandleControlMessage(uint32 id, uint64 state)
{
    const uint8 on = state != 0 ? 1 : 0;
    switch (id)
    {
    case kSoundOnBox:
        mpLive->mbSoundOn = on;
        UpdateSoundSys();
        return;
    case kSoundSlider:
        mpLive->mSoundVolume = GetStoredVolumeFromSliderValue(GetSlider(kSoundSlider), kAudioTypeSound);
        UpdateSoundSys();
        return;
    case kMusicSlider:
        mpLive->mMusicVolume = GetStoredVolumeFromSliderValue(GetSlider(kMusicSlider), kAudioTypeMusic);
        UpdateSoundSys();
        return;
    case kMusicOnBox:
        // Music from a system player would be switched off here; there is none.
        mpLive->mMusicOn = on;
        UpdateSoundSys();
        // The song lists follow the music switch, and they also carry any song flags changed since
        // the last posting.
        UpdateBothExclusionLists();
        return;
    case kSystemPlayerBox:
        // Disabled: there is no system music player to hand the music to.
        return;
    case kMusicListGrid:
        SelectSong();
        return;
    case kPlayButton:
        PlaySelectedSong();
        return;
    case kStopButton:
        // On-demand mode is entered before the stop is posted, as it is before a song is played.
        EnterPreview();
        VQMPostMessage2(kMsgStopPlayback, 0, 0, 0, 0, nullptr);
        return;
    case kOKButton:
        Accept();
        return;
    case kCancelButton:
        Cancel();
        return;
    default:
        break;
    }
    // What remains are the song boxes. The first comparison keeps the unsigned subtraction from
    // wrapping; an ID 7 above the region's base sets region flag 7. The radio is not told yet:
    // Accept, or a change of the music box, posts the lists.
    for (const eAudioMode mode : {kAudioModeRegion, kAudioModeMayor})
        if (id >= sBaseControlID[mode] && id - sBaseControlID[mode] < cVQMAudioModePlaylist::kSlotCount)
            SongFlags(*mpLive, mode)[id - sBaseControlID[mode]] = on;
}

void cVQMAudioPreferencesWinProc::SelectSong()
{
    // Turned off first, so that a row without a playable song leaves Play disabled.
    EnableControl(kPlayButton, false);
    PostClick();
    if (mMusicList.IsSelectedSongPlayable())
        EnableControl(kPlayButton, true);
}

void cVQMAudioPreferencesWinProc::PlaySelectedSong()
{
    // Preview starts even if no song turns out to be selected; Close or Shutdown ends it.
    EnterPreview();
    cVQMAudioMusicList::tSong song;
    if (!mMusicList.GetSelectedSong(song))
        return;
    // The row has been split into mode and position, which index the playlist directly. Playlists
    // must therefore not be reloaded while the dialog shows them.
    const cVQMAudioModePlaylist& playlist = sAudioModeData[song.mbMayor ? kAudioModeMayor : kAudioModeRegion];
    // The radio's handler takes the path from the message, which holds it.
    cJXAutoRefCount<cJXString> path(
        new cJXString(playlist.GetFullPath(playlist.GetEntries()[song.mPosition])));
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kMsgPlaySong);
    message->SetString(path);
    server->MessagePost(message, false);
}

void cVQMAudioPreferencesWinProc::EnterPreview()
{
    // Playing several songs posts the start just once, which matches the single end that
    // LeavePreview posts.
    if (mbPreviewing)
        return;
    mbPreviewing = true;
    VQMPostMessage2(kMsgOnDemand, 1, 0, 0, 0, nullptr);
}

void cVQMAudioPreferencesWinProc::LeavePreview()
{
    // Can be called more than once, as Close and Shutdown both do; without a preview nothing is
    // posted.
    if (!mbPreviewing)
        return;
    mbPreviewing = false;
    VQMPostMessage2(kMsgOnDemand, 0, 0, 0, 0, nullptr);
}

void cVQMAudioPreferencesWinProc::UpdateSoundSys() const
{
    if (!mpLive)
        return;
    if (mpSounds)
        mpSounds->DoEvent(nVQMSoundEvent::kSetMasterVolume,
                          mpLive->mbSoundOn ? uint32(mpLive->mSoundVolume) : 0, 0, 0, 0);
    // Unlike sound, music sends its switch and its volume separately and leaves combining them to
    // the receiver.
    VQMPostMessage2(kMsgMusicSettings, uint64(mpLive->mMusicOn), uint64(mpLive->mMusicVolume), 0, 0, nullptr);
}

void cVQMAudioPreferencesWinProc::UpdateBothExclusionLists()
{
    UpdateExclusionList(kAudioModeRegion);
    UpdateExclusionList(kAudioModeMayor);
}

void cVQMAudioPreferencesWinProc::Accept()
{
    // The live preferences already hold every change, so saving needs no copying first.
    if (cIVQMApp* app = WL::spVQM)
        VQMSavePreferencesOrTell(*app);
    UpdateBothExclusionLists();
    cJXString song;
    // Stops the current song if the user has just unchecked it. Songs outside both playlists count
    // as enabled and play on.
    if (mpRadio && mpRadio->GetCurrentSong(song) && song.Strlen() != 0 && !IsSongEnabled(song))
        VQMPostMessage2(kMsgStopPlayback, 0, 0, 0, 0, nullptr);
    VQMPostMessage2(kMsgPreferencesChanged, 0, 0, 0, 0, nullptr);
    Close();
}

void cVQMAudioPreferencesWinProc::Cancel()
{
    // Settings are put back one by one, so a setting added to the dialog must be added here too,
    // or Cancel would keep its change.
    mpLive->mbSoundOn = mSaved.mbSoundOn;
    mpLive->mSoundVolume = mSaved.mSoundVolume;
    mpLive->mMusicVolume = mSaved.mMusicVolume;
    mpLive->mMusicOn = mSaved.mMusicOn;
    std::copy(std::begin(mSaved.mMusicList1), std::end(mSaved.mMusicList1), mpLive->mMusicList1);
    std::copy(std::begin(mSaved.mMusicList2), std::end(mSaved.mMusicList2), mpLive->mMusicList2);
    mpLive->mbSystemMusicPlayer = mSaved.mbSystemMusicPlayer;
    // Has to follow the copying, as it sends whatever the live preferences hold.
    UpdateSoundSys();
    // The radio may have been given the lists of the flags just put back.
    UpdateBothExclusionLists();
    VQMPostMessage2(kMsgPreferencesChanged, 0, 0, 0, 0, nullptr);
    Close();
}

void cVQMAudioPreferencesWinProc::Close()
{
    // The end of the preview is posted before the dialog is ended, for OK and Cancel alike.
    LeavePreview();
    EndDialog();
}

void cVQMAudioPreferencesWinProc::PostClick() const
{
    if (mpSounds)
        mpSounds->PostEvent(nVQMSoundEvent::kStartSoundShort, kClickSound, 0, 0, 0);
}
