/*
 * Checks how the audio preferences turn playlist resources into songs, flags, messages and volume
 * limits, without opening the dialog. A test lays out playlists and texts through the fixture,
 * sets the stored flags, then calls the static functions and reads the results. Flags belong to
 * positions in the built playlist, not to resource slots, so a dropped slot shifts which flag
 * governs a later song. The volume limits are static too and outlive a test, so whoever changes
 * them must put them back.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAudio/cVQMAudioPreferencesWinProc.h"
#include "VQMAudio/tests/AudioPreferencesFixture.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using P = cVQMAudioPreferencesWinProc;
using AudioPlaylists = AudioPreferencesFixture;

TEST_F(AudioPlaylists, SlotsWithoutTitleAndNameOrWithAPathMakeNoEntryAndLaterOnesMoveUp)
{
    // A slot is title, file name, then an optional flag. The second slot is empty and the third
    // has a title alone, so both drop out. With no flag a song is enabled; 0x100 counts as off
    // although it is not zero, while 7 counts as on and the extra 9 after it changes nothing.
    GiveSongs(P::kRegionPlaylistInstance, {{1, 11}, {}, {2}, {3, 13, 0}, {4, 14, 0x100}, {5, 15, 7, 9}});
    GiveText(16, "../../secret.wav");
    // Even a path into the mode's own folder is refused: a name must be a bare file name.
    GiveText(17, "Mayor/Music/name17.wav");
    GivePlaylist(P::kMayorPlaylistInstance, {{6, 16}, {7, 17}, {8, 18}});
    P::StaticInit();

    struct
    {
        uint32 titleID, fileNameID;
        bool enabledByDefault;
        const char* fileName;
    } const expected[] = {
        {1, 11, true, "name11.wav"},
        {3, 13, false, "name13.wav"},
        {4, 14, false, "name14.wav"},
        {5, 15, true, "name15.wav"},
    };
    const auto& region = P::GetPlaylist(P::kAudioModeRegion).GetEntries();
    // Stops the test on a wrong count, so the loop cannot run past the end of expected.
    ASSERT_EQ(region.size(), std::size(expected));
    for (size_t i = 0; i < region.size(); ++i)
    {
        EXPECT_EQ(region[i].mTitleID, expected[i].titleID) << i;
        EXPECT_EQ(region[i].mFileNameID, expected[i].fileNameID) << i;
        EXPECT_EQ(region[i].mbEnabledByDefault, expected[i].enabledByDefault) << i;
        EXPECT_STREQ(region[i].mFileName.ToChar(), expected[i].fileName) << i;
    }
    // A song without its text keeps its place, with no name.
    const auto& mayor = P::GetPlaylist(P::kAudioModeMayor).GetEntries();
    // Names 16 and 17 are paths and drop out; 18 was given no text and is the one left.
    ASSERT_EQ(mayor.size(), 1u);
    EXPECT_EQ(mayor[0].mFileNameID, 18u);
    EXPECT_STREQ(mayor[0].mFileName.ToChar(), "");
}

TEST_F(AudioPlaylists, DefaultsFillEachModesFlagsByPositionAndLeaveTheRest)
{
    GiveSongs(P::kRegionPlaylistInstance, {{1, 11, 0}, {2, 12}});
    // The empty first slot makes no entry, so song 3 takes flag 0 and song 4 takes flag 1.
    GiveSongs(P::kMayorPlaylistInstance, {{}, {3, 13, 1}, {4, 14, 0}});
    // 7 is neither on nor off, so a flag still holding it was not written.
    std::fill(std::begin(mPreferences.mAudio.mMusicList1), std::end(mPreferences.mAudio.mMusicList1), 7);
    std::fill(std::begin(mPreferences.mAudio.mMusicList2), std::end(mPreferences.mAudio.mMusicList2), 7);
    P::SetDefaultMusicListPreferences();

    // mMusicList1 belongs to the mayor mode and mMusicList2 to the region mode, the reverse of the
    // order in which the playlists are given above.
    const uint8* mayor = mPreferences.mAudio.mMusicList1;
    const uint8* region = mPreferences.mAudio.mMusicList2;
    EXPECT_EQ(std::vector<int>(region, region + 3), (std::vector<int>{0, 1, 7}));
    EXPECT_EQ(std::vector<int>(mayor, mayor + 3), (std::vector<int>{1, 0, 7}));
}

TEST_F(AudioPlaylists, EachModePostsItsEnabledSongsInPlaylistOrder)
{
    GiveSongs(P::kRegionPlaylistInstance, {{1, 11}, {2, 12}, {3, 13}});
    GiveSongs(P::kMayorPlaylistInstance, {{4, 14}, {5, 15}});
    // Switches off the second region song, so name12.wav is missing from the posted list.
    mPreferences.mAudio.mMusicList2[1] = 0;
    std::fill(std::begin(mPreferences.mAudio.mMusicList1), std::end(mPreferences.mAudio.mMusicList1), 0);

    P::UpdateExclusionList(P::kAudioModeRegion);
    P::UpdateExclusionList(P::kAudioModeMayor);

    const auto posted = mMessages.Posted(P::kMsgSongList);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0]->GetData1(), 1u);
    EXPECT_EQ(posted[1]->GetData1(), 0u);
    EXPECT_EQ(posted[0]->GetData3(), 0u);
    EXPECT_EQ(PostedSongs(0), (std::vector<std::string>{"name11.wav", "name13.wav"}));
    // A mode with every song off still posts a list, an empty one, so the receiver learns that
    // nothing is left to play.
    EXPECT_TRUE(PostedSongs(1).empty());
}

TEST_F(AudioPlaylists, ASongIsJudgedByItsLastEntryRegionFirstAndUnknownSongsMayPlay)
{
    // File 11 stands at positions 0 and 2. Flag 0 is switched off below but flag 2 stays on, and
    // the later entry decides.
    GiveSongs(P::kRegionPlaylistInstance, {{1, 11}, {2, 12}, {3, 11}});
    GiveSongs(P::kMayorPlaylistInstance, {{4, 14}});
    mPreferences.mAudio.mMusicList2[0] = 0;
    mPreferences.mAudio.mMusicList2[1] = 0;
    mPreferences.mAudio.mMusicList1[0] = 0;

    struct
    {
        std::string path;
        bool enabled;
    } const cases[] = {
        {SongPath("Region", 11), true},  // its later entry is enabled
        {SongPath("REGION", 12), false}, // whatever the case
        {SongPath("Mayor", 14), false},
        {SongPath("Mayor", 11), true}, // in no playlist
        {"", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(P::IsSongEnabled(cJXString(c.path.c_str())), c.enabled) << c.path;
}

TEST_F(AudioPlaylists, ASongFileExistsOnlyInItsModesFolder)
{
    GiveText(11, "name11.wav");
    GiveText(12, "../name11.wav");
    std::filesystem::create_directories(mFolder / "Radio/Stations/Region/Music");
    // The temporary stream closes at the end of the statement, so the file is on disk before it is
    // looked for.
    std::ofstream(SongPath("Region", 11)) << "song";
    P::StaticInit();

    EXPECT_TRUE(P::AudioFileExists(P::kAudioModeRegion, 11));
    EXPECT_FALSE(P::AudioFileExists(P::kAudioModeMayor, 11));
    // Text 12 climbs out of the folder with "..", and 99 has no text at all; neither counts as a
    // file.
    EXPECT_FALSE(P::AudioFileExists(P::kAudioModeRegion, 12));
    EXPECT_FALSE(P::AudioFileExists(P::kAudioModeRegion, 99));
}

TEST_F(AudioPlaylists, TheSystemMusicPlayerIsNeverUsedAndItsStoredChoiceStays)
{
    mPreferences.mAudio.mbSystemMusicPlayer = 1;
    EXPECT_FALSE(P::UsingITunes());
    EXPECT_EQ(mPreferences.mAudio.mbSystemMusicPlayer, 1);
}

// The limits the tuner gives, each case from the defaults; a range that is
// empty or upside down keeps its limits.
TEST_F(AudioPlaylists, TheTunerSetsTheLimitsItHasAndKeepsRangesThatCannotScale)
{
    // A minimum of 1024 meets the default maximum and leaves no range, so both limits stay. 500
    // over 400 is upside down and changes neither, and a music maximum of 0 equals the fixed
    // minimum. 0xFFFFFFFF does not fit a signed value and is held at 0x7FFFFFFF instead of turning
    // negative.
    struct
    {
        std::vector<std::pair<uint32, uint32>> properties;
        int32 minSound, maxSound, maxMusic, fade;
    } const cases[] = {
        {{}, 0, 1024, 1024, 4000},
        {{{P::kPropMinSoundVolume, 100},
          {P::kPropMaxSoundVolume, 900},
          {P::kPropMaxMusicVolume, 2000},
          {P::kPropFadeOutTimeMs, 2500}},
         100,
         900,
         2000,
         2500},
        {{{P::kPropMinSoundVolume, 1024}}, 0, 1024, 1024, 4000},
        {{{P::kPropMinSoundVolume, 500}, {P::kPropMaxSoundVolume, 400}}, 0, 1024, 1024, 4000},
        {{{P::kPropMaxMusicVolume, 0}}, 0, 1024, 1024, 4000},
        {{{P::kPropMaxSoundVolume, 0xFFFFFFFF}}, 0, 0x7FFFFFFF, 1024, 4000},
    };
    for (const auto& c : cases)
    {
        // The limits are static, so without this reset a case would start from what the one before
        // it left.
        P::kMinSoundVolume = 0;
        P::kMaxSoundVolume = 1024;
        P::kMaxMusicVolume = 1024;
        P::kFadeOutTimeMs = 4000;
        cFakeExemplar tuner;
        for (const auto& [id, value] : c.properties)
            cKZPropertyHelp::SetPropertyValue(tuner.AsIKZPropertyHolder(), id, value);
        mResources.mObjects[{kExemplarType, kTuningGroup, P::kTunerInstance}] = &tuner;
        P::ReadTunerVariables();
        EXPECT_EQ(P::kMinSoundVolume, c.minSound) << c.properties.size();
        EXPECT_EQ(P::kMaxSoundVolume, c.maxSound) << c.properties.size();
        EXPECT_EQ(P::kMinMusicVolume, 0);
        EXPECT_EQ(P::kMaxMusicVolume, c.maxMusic) << c.properties.size();
        EXPECT_EQ(P::kFadeOutTimeMs, c.fade) << c.properties.size();
        // The map points at the local tuner, which dies at the end of this pass, so the entry has
        // to go first.
        mResources.mObjects.clear();
    }
    // The last case leaves this limit at 0x7FFFFFFF, which would upset slider positions in later
    // tests. The other limits are back at their defaults by then.
    P::kMaxSoundVolume = 1024;
}
} // namespace
