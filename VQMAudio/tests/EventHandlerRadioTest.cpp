/*
 * Checks how the game event handler drives the radio: start-up defaults, choice of station, song
 * lists, music settings and application focus. Messages go straight into the handler through the
 * fixture's Send, and the fake radio records what was asked of it. Where the handler reacts by
 * posting a message of its own, the test must call DeliverPosted before looking at the radio. The
 * last test covers a handler that cannot start.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAudio/Preferences/cVQMAudioPreferencesWinProc.h"
#include "VQMAudio/tests/EventHandlerFixture.h"

#include <list>

namespace
{
constexpr uint32 kMsgCityEstablished = 0x26D31EC4;
constexpr uint32 kMsgCityNotEstablished = 0x26D31EC5;
constexpr uint32 kMsgSongList = cVQMAudioPreferencesWinProc::kMsgSongList;
constexpr uint32 kMsgPlaySong = 0xAA611B6E;
constexpr uint32 kMsgMusicSettings = 0xAA650860;
constexpr uint32 kMsgAppActivation = 0x4348B111;
} // namespace

using EventHandlerRadioTest = EventHandlerFixture;

TEST_F(EventHandlerRadioTest, AFreshRecordGetsTheFirstStartDefaultsAndAnEstablishedOneKeepsItsOwn)
{
    // The fixture's record was fresh.
    EXPECT_EQ(mPreferences.mAudio.mMusicVolume, 737);
    EXPECT_EQ(mPreferences.mAudio.mSoundVolume, 1024);
    EXPECT_EQ(mPreferences.mAudio.mFlags & 1, 1);
    // With the pending mark cleared, the next start below takes the record as established and
    // leaves its values alone.
    EXPECT_EQ(mPreferences.mAudio.mbAudioDefaultsPending, 0);
    EXPECT_TRUE(mRadio->mbOnDemand);
    EXPECT_TRUE(mRadio->mbOn);
    EXPECT_EQ(mRadio->GetVolume(), 737u);

    // The old handler is shut down by hand before it is replaced; TearDown then shuts down the new
    // one.
    mpHandler->Shutdown();
    mPreferences.mAudio.mMusicVolume = 300;
    mPreferences.mAudio.mMusicOn = 0;
    mpHandler = new cVQMAudioEventHandler(Services());
    ASSERT_TRUE(mpHandler->Init());
    EXPECT_EQ(mPreferences.mAudio.mMusicVolume, 300);
    EXPECT_EQ(mPreferences.mAudio.mFlags & 1, 0);
    EXPECT_FALSE(mRadio->mbOn);
    EXPECT_EQ(mRadio->GetVolume(), 300u);
    // Each start hands both modes' song lists to their stations: region, then mayor.
    const auto lists = mMessages.Posted(kMsgSongList);
    // SetUp cleared the posted messages after its own Init, so these two come from the second
    // start alone.
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0]->GetData1(), 1u);
    EXPECT_EQ(lists[1]->GetData1(), 0u);
}

TEST_F(EventHandlerRadioTest, TheStationFollowsTheScreenAndACurrentStationIsLeftAlone)
{
    Send(kMsgCityEstablished);
    DeliverPosted();
    EXPECT_EQ(mRadio->mSelected, "kmay");
    ASSERT_TRUE(mRadio->mbFaded);
    EXPECT_EQ(mRadio->mFade.mTargetVolume, 0u);
    EXPECT_EQ(mRadio->mFade.mFadeTimeMs, 4000u);

    Send(cVQMAudioEventHandler::kMsgAudioMode, {1, 1500});
    EXPECT_EQ(mRadio->mSelected, "krgn");
    EXPECT_EQ(mRadio->mFade.mFadeTimeMs, 1500u);

    // As the region screen posts it, every data word filled.
    Send(cVQMAudioEventHandler::kMsgAudioMode, {0, 0, 0});
    EXPECT_EQ(mRadio->mFade.mFadeTimeMs, 4000u);

    Send(kMsgCityNotEstablished);
    DeliverPosted();
    EXPECT_EQ(mRadio->mSelected, "krgn");

    // Emptying the fake's record makes a fresh selection visible. Mode 1 is already current, so it
    // selects nothing, and mode 2 has no station to select.
    mRadio->mSelected.clear();
    Send(cVQMAudioEventHandler::kMsgAudioMode, {1});
    Send(cVQMAudioEventHandler::kMsgAudioMode, {2});
    EXPECT_EQ(mRadio->mSelected, "");
    EXPECT_FALSE(mRadio->mbOnDemand);
}

TEST_F(EventHandlerRadioTest, StationSongsAndMusicCommandsReachTheRadio)
{
    const std::list<cJXString> songs{cJXString("a.mp3")};
    cJXAutoRefCount<cJXMessage2Standard> list = Make(kMsgSongList);
    list->SetData1(1);
    // The list travels as a bare pointer and the station keeps that same pointer, so the list must
    // outlive its use by the radio.
    list->SetVoid2(const_cast<std::list<cJXString>*>(&songs));
    mpHandler->DoMessage(list);
    EXPECT_EQ(mRadio->mStations[cFakeStationRadio::kRegion].mpList, &songs);
    EXPECT_EQ(mRadio->mStations[cFakeStationRadio::kRegion].mMode, cIHBRadioStation::kPlayListOnlyListed);
    // Data 3 turns the list's meaning round: unset, the station plays only the listed songs; set
    // to 1, it skips them.
    list->SetData3(1);
    mpHandler->DoMessage(list);
    EXPECT_EQ(mRadio->mStations[cFakeStationRadio::kRegion].mMode, cIHBRadioStation::kPlayListSkipListed);

    // The song's path travels as a counted string that the message holds.
    cJXAutoRefCount<cJXMessage2Standard> song = Make(kMsgPlaySong);
    cJXAutoRefCount<cJXString> path(new cJXString("Radio/x.mp3"));
    song->SetString(path);
    mpHandler->DoMessage(song);
    ASSERT_EQ(mRadio->mSongs.size(), 1u);
    EXPECT_EQ(mRadio->mSongs[0], "Radio/x.mp3");

    mRadio->mbOn = false;
    Send(kMsgMusicSettings, {1, 512});
    EXPECT_TRUE(mRadio->mbOn);
    EXPECT_EQ(mRadio->GetVolume(), 512u);
    EXPECT_EQ(mRadio->mNextSongs, 1);
    // Sent again with the radio already on and no volume, the message does not move on to another
    // song.
    Send(kMsgMusicSettings, {1});
    EXPECT_EQ(mRadio->mNextSongs, 1);

    Send(kMsgAppActivation, {0});
    EXPECT_FALSE(mRadio->mbOn);
    // Coming back to the application does not turn the music on against the preference.
    mPreferences.mAudio.mMusicOn = 0;
    Send(kMsgAppActivation, {1});
    EXPECT_FALSE(mRadio->mbOn);
}

TEST_F(EventHandlerRadioTest, InitFailsWithoutTheAudioScapeManagerButStaysAHandlerUntilDestroyed)
{
    cJXAutoRefCount<cVQMAudioEventHandler> handler(new cVQMAudioEventHandler(Services(false)));
    // Counted after the constructor, so the extra handler seen below was added by Init, even
    // though Init failed.
    const size_t before = mSounds->mHandlers.size();
    EXPECT_FALSE(handler->Init());
    EXPECT_EQ(mSounds->mHandlers.size(), before + 1);
    cIHBMessageTarget2* target = static_cast<cVQMAudioEventHandler*>(handler);
    EXPECT_EQ(mMessages.mListening.count({target, kMsgCityEstablished}), 0u);
    // Dropping this reference has to destroy the handler, which then takes itself off the list.
    // That works only as long as the sound system's list holds no reference of its own.
    handler = nullptr;
    EXPECT_EQ(mSounds->mHandlers.size(), before);

    cVQMAudioEventHandler::tServices none;
    cJXAutoRefCount<cVQMAudioEventHandler> silent(new cVQMAudioEventHandler(none));
    EXPECT_FALSE(silent->Init());
}
