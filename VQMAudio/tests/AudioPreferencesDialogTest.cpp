/*
 * Drives the audio preferences dialog as a player would, with real window controls in a layout
 * built by hand. The fixture starts the window services, writes one song file and supplies a
 * recording sound system and radio. Tests open the dialog, send it the notices that controls would
 * send, then compare the stored preferences, posted messages and immediate sound events. Stored
 * values change while the dialog is open, so the closing tests check what cancelling restores and
 * what OK saves.
 */
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cHBWinSlider.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/Grid/cHBWinGrid.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Halberd/cHBMessageServer.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/KorRadioD/tests/cFakeRadio.h"
#include "VQMAudio/VQMSoundEvents.h"
#include "VQMAudio/cVQMAudioPreferencesWinProc.h"
#include "VQMAudio/tests/AudioPreferencesFixture.h"
#include "VQMAudio/tests/cPostingGameSndSys.h"
#include "VQMLib/tests/Lua/NullUIScripts.h"
#include "VQMLib/tests/Windows/ModalWinMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using P = cVQMAudioPreferencesWinProc;

// The dialog's layout: its boxes, sliders, list and buttons, each a plain
// control of its kind.
class cAudioLayout : public cNullUIScripts
{
public:
    bool CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id, uint32 iid,
                                void** out) override
    {
        *out = nullptr;
        // Fails for any other layout, and also until the fixture has set mpMain, because a window
        // without a parent needs somewhere to go. The result is null in both cases.
        if (!mpMain || key.instance != P::kLayoutInstance)
            return false;
        cJXAutoRefCount<cHBWinGen> window(new cHBWinGen);
        window->SetID(id);
        window->SetArea(0, 0, 400, 400);
        (parent ? parent : mpMain)->ChildAdd(window);
        window->ShowWindow();
        // Tick boxes and push buttons are the same control class here; the notice sent to the
        // dialog tells them apart.
        for (uint32 control : {P::kSoundOnBox, P::kMusicOnBox, P::kSystemPlayerBox, P::kPlayButton,
                               P::kStopButton, P::kOKButton, P::kCancelButton})
            Add(*window, new cHBWinBtn, control);
        for (uint32 control : {P::kSoundSlider, P::kMusicSlider})
            Add(*window, new cHBWinSlider, control);
        cJXAutoRefCount<cHBWinGrid> grid(new cHBWinGrid(0));
        grid->SetArea(10, 100, 390, 300);
        Add(*window, grid->AsIHBWin(), P::kMusicListGrid);
        // The caller gets its own reference through QueryInterface, while the local one ends with
        // this function.
        return window->QueryInterface(iid, out);
    }
    cIHBWin* mpMain = nullptr;

private:
    static void Add(cIHBWin& window, cIHBWin* control, uint32 id)
    {
        // Holds the new control for the length of this call; afterwards the window it was added to
        // keeps it alive.
        cJXAutoRefCount<cIHBWin> held(control);
        held->SetID(id);
        window.ChildAdd(held);
        held->ShowWindow();
    }
};

// The sound system that also keeps the events done at once.
class cRecordingSndSys : public cPostingGameSndSys
{
public:
    using cFakeGameSndSys::DoEvent;
    // Keeps immediate events apart from posted ones, which the base class records, so a test can
    // tell which way a sound was sent.
    bool DoEvent(uint32 eventId, uint32 data1, uint32 data2, uint32 data3, uint32 data4) override
    {
        mDone.push_back({eventId, {data1, data2, data3, data4}});
        return true;
    }
    std::vector<uint32> VolumesSent() const
    {
        // Keeps repeats and order, so a test can see the same volume being sent twice.
        std::vector<uint32> volumes;
        for (const tPosted& event : mDone)
            if (event.id == nVQMSoundEvent::kSetMasterVolume)
                volumes.push_back(event.data[0]);
        return volumes;
    }
    std::vector<tPosted> mDone;
};

// A radio that plays the song it is told of.
class cPlayingRadio : public cFakeRadio
{
public:
    // Reports success even when mCurrent is empty, in which case the path is an empty string.
    bool GetCurrentSong(cJXString& path) override
    {
        path.FromChar(mCurrent.c_str());
        return true;
    }
    std::string mCurrent;
};

class AudioPreferencesDialog : public AudioPreferencesFixture
{
protected:
    AudioPreferencesDialog()
    {
        mFramework.Start(mWindowMessages);
        mFramework.Start(mWindows);
        mFramework.Start(mLayouts);
        mWindows->GetMainWindow()->SetArea(0, 0, 640, 480);
        // Must come before Open, since the layout refuses to build a window without it.
        mLayouts->mpMain = mWindows->GetMainWindow();
        // The two services are raw pointers, so the fixture takes a reference of its own to each
        // and gives it back in the destructor.
        mSounds->AddRef();
        mRadio->AddRef();
        GiveSongs(P::kRegionPlaylistInstance, {{1, 11}, {2, 12}});
        GiveSongs(P::kMayorPlaylistInstance, {{3, 13}});
        std::filesystem::create_directories(mFolder / "Radio/Stations/Region/Music");
        // Song 11 is the one with a file; songs 12 and 13 have names but nothing on disk, which
        // makes their rows unplayable.
        std::ofstream(SongPath("Region", 11)) << "song";
    }
    ~AudioPreferencesDialog() override
    {
        // The dialog uses the sound system and the radio, so it is ended and dropped before their
        // references are given back. Tests may leave it open.
        if (mDialog)
            mDialog->EndDialog();
        mDialog = nullptr;
        mRadio->Release();
        mSounds->Release();
    }

    void Open()
    {
        mDialog = new P(P::tServices{mSounds, mRadio});
        // ShowDialog answers false when the dialog opens; a second one, refused while this is
        // open, answers true.
        ASSERT_FALSE(mDialog->ShowDialog(0));
        ASSERT_NE(mDialog->GetWindow(), nullptr);
        // Forgets what opening itself posted and sent, so counts in a test start from the player's
        // first action.
        mMessages.mPosted.clear();
        mSounds->mDone.clear();
    }
    cIHBWin* Control(uint32 id) { return mWindows->GetMainWindow()->GetChildWindowFromIDRecursive(id); }
    // Empty when there is no such control or it is not a button, which lets a test prove that a
    // list row does not exist.
    cJXAutoRefCount<cIHBWinBtn> Button(uint32 id)
    {
        cJXAutoRefCount<cIHBWinBtn> button;
        if (cIHBWin* control = Control(id))
            control->QueryInterface(cIHBWinBtn::kIID, button.AsPPVoidParam());
        return button;
    }
    // The slider must exist: neither the control nor the interface is checked before use.
    int Slider(uint32 id)
    {
        cJXAutoRefCount<cIHBWinSlider> slider;
        Control(id)->QueryInterface(cIHBWinSlider::kIID, slider.AsPPVoidParam());
        return slider->GetValue();
    }
    // The player moves a slider; it tells the dialog at once.
    void Move(uint32 id, int value)
    {
        cJXAutoRefCount<cIHBWinSlider> slider;
        Control(id)->QueryInterface(cIHBWinSlider::kIID, slider.AsPPVoidParam());
        slider->SetValue(value);
    }
    void Command(uint32 code, uint32 id, uint64 state = 0)
    {
        // Sent straight to the dialog's window, so it arrives even when the control is disabled,
        // and the control's own state does not change.
        cHBMessage command{cHBMessage::Command, code, id, state};
        mDialog->GetWindow()->DoMessage(command);
    }
    void Press(uint32 id) { Command(cIHBWinBtn::BtnNotifyActivated, id); }
    void Tick(uint32 id, bool on) { Command(cIHBWinBtn::BtnNotifyOnChanged, id, on ? 1 : 0); }
    void Select(int32 row)
    {
        cJXAutoRefCount<cIHBWinGrid> grid;
        Control(P::kMusicListGrid)->QueryInterface(cIHBWinGrid::kIID, grid.AsPPVoidParam());
        grid->SetSelection(0, row);
        // The dialog learns of the selection from this notice, which carries the address of the
        // grid's interface, so the selection has to be set first.
        cHBMessage notice{cIHBWinGrid::kNoticeCellChanged, uint64(uintptr_t(static_cast<cIHBWinGrid*>(grid))),
                          0, 0};
        mDialog->GetWindow()->DoMessage(notice);
    }
    bool Enabled(uint32 id) { return Control(id)->GetFlag(cIHBWin::Enabled); }
    std::vector<uint32> PostedTypes() const
    {
        std::vector<uint32> types;
        for (const auto& message : mMessages.mPosted)
            types.push_back(message->GetType());
        return types;
    }

    TestFramework mFramework;
    cJXAutoRefCount<cHBMessageServer> mWindowMessages{new cHBMessageServer};
    cJXAutoRefCount<cModalWinMgr> mWindows{new cModalWinMgr};
    cJXAutoRefCount<cAudioLayout> mLayouts{new cAudioLayout};
    cRecordingSndSys* mSounds = new cRecordingSndSys;
    cPlayingRadio* mRadio = new cPlayingRadio;
    cJXAutoRefCount<P> mDialog;
};

TEST(AudioPreferencesSliders, AVolumeShowsAsItsSliderPosition)
{
    // 800 gives 800 * 1000 / 1024 = 781, rounded down, and 1 gives 0. The volumes 1000, 1024 and
    // 1100 all show as 1000, the end of the slider. The volume is passed by reference: one above
    // the end is kept as it was, but a negative one is changed to 0.
    struct
    {
        int32 volume;
        int32 slider;
        int32 kept;
    } const cases[] = {
        {800, 781, 800}, {1100, 1000, 1100}, {1000, 1000, 1000}, {1024, 1000, 1024},
        {0, 0, 0},       {1, 0, 1},          {-5, 0, 0},
    };
    for (const auto& c : cases)
    {
        int32 volume = c.volume;
        EXPECT_EQ(P::GetSliderValueFromVolume(volume, P::kAudioTypeMusic), c.slider) << c.volume;
        EXPECT_EQ(volume, c.kept) << c.volume;
    }
}

TEST_F(AudioPreferencesDialog, OpensOnceWithTheStoredVolumesAndNoSystemPlayer)
{
    mPreferences.mAudio.mMusicVolume = 800;
    mPreferences.mAudio.mSoundVolume = 1100;
    mPreferences.mAudio.mbSystemMusicPlayer = 1;
    Open();
    EXPECT_EQ(Slider(P::kMusicSlider), 781);
    EXPECT_EQ(Slider(P::kSoundSlider), 1000);
    EXPECT_EQ(mPreferences.mAudio.mMusicVolume, 800) << "opening changes nothing";
    // The stored choice is on, yet the box is unticked and cannot be used; the last check shows
    // that the choice itself survives.
    EXPECT_FALSE(Enabled(P::kSystemPlayerBox));
    EXPECT_FALSE(Button(P::kSystemPlayerBox)->IsChecked());
    EXPECT_FALSE(Enabled(P::kPlayButton));
    EXPECT_TRUE(Enabled(P::kStopButton));

    cIHBWin* window = mDialog->GetWindow();
    // A refused second dialog gets no window and must not disturb the first one's.
    cJXAutoRefCount<P> second(new P(P::tServices{mSounds, mRadio}));
    EXPECT_TRUE(second->ShowDialog(0));
    EXPECT_EQ(second->GetWindow(), nullptr);
    EXPECT_EQ(mDialog->GetWindow(), window);
    EXPECT_EQ(mPreferences.mAudio.mbSystemMusicPlayer, 1);
}

TEST_F(AudioPreferencesDialog, ListsRegionSongsFirstWithBoxesFromTheFlagsAndTheFiles)
{
    mPreferences.mAudio.mMusicList2[1] = 0;
    Open();
    struct
    {
        uint32 box;
        bool checked, enabled;
    } const rows[] = {
        {P::sBaseControlID[P::kAudioModeRegion], true, true},
        {P::sBaseControlID[P::kAudioModeRegion] + 1, false, false},
        {P::sBaseControlID[P::kAudioModeMayor], true, false},
    };
    for (const auto& row : rows)
    {
        ASSERT_TRUE(Button(row.box)) << row.box;
        EXPECT_EQ(Button(row.box)->IsChecked(), row.checked) << row.box;
        EXPECT_EQ(Enabled(row.box), row.enabled) << row.box;
    }
    // The mayor playlist has one song, so there is no box for position 1.
    EXPECT_FALSE(Button(P::sBaseControlID[P::kAudioModeMayor] + 1));

    Tick(P::sBaseControlID[P::kAudioModeMayor], false);
    // A tick is stored at once, without waiting for OK.
    EXPECT_EQ(mPreferences.mAudio.mMusicList1[0], 0);
    Tick(P::sBaseControlID[P::kAudioModeRegion] + 1, true);
    EXPECT_EQ(mPreferences.mAudio.mMusicList2[1], 1);
}

TEST_F(AudioPreferencesDialog, ASelectedPlayableSongIsPreviewedByItsPath)
{
    Open();
    Select(1);
    EXPECT_FALSE(Enabled(P::kPlayButton)) << "its file is missing";
    EXPECT_EQ(mSounds->PostedOf(nVQMSoundEvent::kStartSoundShort).size(), 1u);
    // The two playlists fill rows 0 to 2, so row 5 has no song behind it.
    Select(5);
    EXPECT_FALSE(Enabled(P::kPlayButton)) << "past both playlists";
    Select(0);
    EXPECT_TRUE(Enabled(P::kPlayButton));

    Press(P::kPlayButton);
    // The second press asks for the song again but must not enter preview mode again, so two songs
    // and one mode message are expected.
    Press(P::kPlayButton);
    const auto songs = mMessages.Posted(P::kMsgPlaySong);
    ASSERT_EQ(songs.size(), 2u);
    cJXAutoRefCount<cIHBString> path;
    ASSERT_TRUE(songs[0]->GetString(cIHBString::kIID, path.AsPPVoidParam()));
    EXPECT_EQ(std::string(path->ToChar()), SongPath("Region", 11));
    const auto previews = mMessages.Posted(P::kMsgOnDemand);
    ASSERT_EQ(previews.size(), 1u) << "entered once";
    EXPECT_EQ(previews[0]->GetData1(), 1u);

    Press(P::kCancelButton);
    const auto after = mMessages.Posted(P::kMsgOnDemand);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1]->GetData1(), 0u) << "left as the dialog closes";
}

TEST_F(AudioPreferencesDialog, CancelPutsTheVolumesBackAndSendsThemAgain)
{
    mPreferences.mAudio.mSoundVolume = 600;
    Open();
    Move(P::kSoundSlider, 500);
    // Slider 500 becomes 500 * 1024 / 1000 = 512.
    EXPECT_EQ(mPreferences.mAudio.mSoundVolume, 512);
    Command(cIHBWinBtn::BtnNotifyPressedChanged, P::kSoundOnBox, 0);
    // The first entry comes from the slider and the second from the sound box, which sends the
    // stored volume again.
    EXPECT_EQ(mSounds->VolumesSent(), (std::vector<uint32>{512, 512}));
    Tick(P::kMusicOnBox, false);
    EXPECT_EQ(mPreferences.mAudio.mMusicOn, 0);

    // Key 27 is Escape, which closes the dialog with the same effect as cancelling.
    cHBMessage escape{cHBMessage::KeyDown, 27, 0, 0};
    mDialog->GetWindow()->DoMessage(escape);
    EXPECT_EQ(mDialog->GetWindow(), nullptr);
    EXPECT_EQ(mPreferences.mAudio.mSoundVolume, 600);
    EXPECT_EQ(mPreferences.mAudio.mMusicOn, 1);
    // Restoring the stored number is not enough: the sound system was told 512 and has to be told
    // 600 again.
    EXPECT_EQ(mSounds->VolumesSent().back(), 600u);
    const auto music = mMessages.Posted(P::kMsgMusicSettings);
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back()->GetData1(), 1u);
    // Listeners are told once even though the old values are back, but nothing is saved to disk.
    EXPECT_EQ(mMessages.Posted(P::kMsgPreferencesChanged).size(), 1u);
    EXPECT_EQ(mApp.mSaves, 0);
}

TEST_F(AudioPreferencesDialog, OKSavesAndStopsOnlyASongJustDisabled)
{
    // Song 11 is the one unticked below, so playback stops when it is playing. Song 12 is not
    // changed by this visit, and elsewhere.wav is in no playlist, so both play on.
    struct
    {
        std::string playing;
        size_t stops;
    } const cases[] = {
        {SongPath("Region", 11), 1},
        {SongPath("Region", 12), 0},
        {mApp.mFolder + "Radio/Stations/Region/Music/elsewhere.wav", 0},
    };
    for (const auto& c : cases)
    {
        mRadio->mCurrent = c.playing;
        // The pass before left this flag at 0; it must be on again for the untick to count as a
        // change.
        mPreferences.mAudio.mMusicList2[0] = 1;
        // Opening also clears the recorded messages, so the counts below belong to this pass
        // alone.
        Open();
        Tick(P::sBaseControlID[P::kAudioModeRegion], false);
        Press(P::kOKButton);
        EXPECT_EQ(mDialog->GetWindow(), nullptr);
        EXPECT_EQ(mMessages.Posted(P::kMsgStopPlayback).size(), c.stops) << c.playing;
        EXPECT_EQ(mMessages.Posted(P::kMsgSongList).size(), 2u);
        // The general notice goes out last, after the song lists and any stop.
        EXPECT_EQ(PostedTypes().back(), P::kMsgPreferencesChanged);
        EXPECT_EQ(mPreferences.mAudio.mMusicList2[0], 0);
    }
    // One save for each of the three passes.
    EXPECT_EQ(mApp.mSaves, 3);
}
} // namespace
