/*
 * Runs a disk station against a temporary folder tree, a fake radio and a clock that the test
 * moves by hand. A test writes its files first, builds a station over them with Station(), then
 * loads it with SetStation() or LoadAllPlaylists(). Idle passes or direct calls make the station
 * ask for songs, and the expectations read the paths that the fake radio noted. Chance is held
 * down by a fixed seed, and where the order matters the test dictates the shuffle or the rotation.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/KorRadioD/cJXDiskRadioStation.h"
#include "HBFrame/Sound/KorRadioD/tests/RadioFolders.h"
#include "HBFrame/Sound/KorRadioD/tests/cFakeRadio.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using Kind = cJXDiskRadioStation;

// A station whose rotation and shuffles the test decides.
class cSteeredStation : public cJXDiskRadioStation
{
public:
    void SetCycle(std::vector<int32> cycle, int32 position)
    {
        mCycle = std::move(cycle);
        mCyclePosition = position;
    }
    // Leaves the rotation as it is and only counts, so an order given to SetCycle() is not lost
    // when the station asks for a new one.
    bool ShuffleCycle() override
    {
        ++mCycleShuffles;
        return true;
    }
    // With mOrder empty the real shuffle runs. Otherwise the list is thrown away and refilled from
    // mOrder, so the names there must be those of files the test has put in the folder.
    bool ShufflePlayList(const cJXString& folder, std::list<cJXString>& items,
                         eShuffleStrategy strategy) override
    {
        ++mShuffles;
        if (mOrder.empty())
            return cJXDiskRadioStation::ShufflePlayList(folder, items, strategy);
        items.clear();
        for (const std::string& name : mOrder)
            items.emplace_back(name.c_str());
        return true;
    }

    std::vector<std::string> mOrder;
    int mShuffles = 0;
    int mCycleShuffles = 0;
};

class DiskRadioStation : public RadioFolders
{
protected:
    void SetUp() override
    {
        RadioFolders::SetUp();
        // Fixes the sequence that std::rand gives, so a result that hangs on it repeats from run
        // to run.
        std::srand(7);
    }

    // A station over "S/" of the temporary folder.
    cJXAutoRefCount<cSteeredStation> Station()
    {
        cJXAutoRefCount<cSteeredStation> station(new cSteeredStation);
        const std::string root = Path("S/");
        station->SetStationFolder(cJXString(root.c_str()));
        // Indexed by kind, so the order must follow the kind numbers and there must be a name for
        // each of the kKindCount kinds.
        const char* kinds[] = {"Music/", "DJ/", "Ads/", "Jingle/"};
        for (int32 kind = 0; kind < Kind::kKindCount; ++kind)
            station->SetFolder(kind, cJXString((root + kinds[kind]).c_str()));
        station->SetRadio(mRadio);
        // SetStation() has not been called yet, which leaves the test room to fill mOrder before
        // the first lists are made.
        return station;
    }

    // Idle passes until the station asks for a song, each after the gap.
    std::string NextSong(cJXDiskRadioStation& station)
    {
        const size_t before = mRadio->mSongs.size();
        // The limit turns a station that never plays into an empty result instead of an endless
        // loop. The idle pass comes before the clock moves, so the first pass can begin the
        // silence that a later one finds long enough.
        for (int pass = 0; pass < 100; ++pass)
        {
            station.OnIdle();
            if (mRadio->mSongs.size() != before)
                break;
            Advance(Kind::kGapMs);
        }
        // The count is compared, not the path, so the same song asked for twice running still
        // counts as new.
        return mRadio->mSongs.size() == before ? std::string() : mRadio->mSongs.back();
    }

    static std::vector<std::string> Texts(const std::list<cJXString>& items)
    {
        std::vector<std::string> texts;
        for (const cJXString& item : items)
            texts.emplace_back(item.ToChar());
        return texts;
    }

    cJXAutoRefCount<cFakeRadio> mRadio{new cFakeRadio};
};

TEST_F(DiskRadioStation, MusicAloneFollowsEachSongAfterFourSecondsOfSilence)
{
    Put("S/Music/a.wav");
    Put("S/Music/b.mp3");
    Put("S/DJ/clip.wav");
    // With this option off the clip in DJ/ must stay unheard, although its file is there.
    mRadio->mOptions[cIHBRadio::kOptionDiscJockey] = false;
    auto station = Station();
    station->SetStation();
    for (int song = 0; song < 20; ++song)
    {
        station->OnIdle();
        // Stops one millisecond short of the gap, where the pass that follows must still ask for
        // nothing.
        Advance(Kind::kGapMs - 1);
        station->OnIdle();
        ASSERT_EQ(mRadio->mSongs.size(), size_t(song)) << "a song before the gap ended";
        const std::string next = NextSong(*station);
        EXPECT_NE(next.find("/S/Music/"), std::string::npos) << next;
        // The fake radio does not mark itself as playing when asked for a song, so the test plays
        // that part. A whole gap then passes without a new song, and clearing the flag lets the
        // next round begin a fresh silence.
        mRadio->mbPlaying = true;
        station->OnIdle();
        Advance(Kind::kGapMs);
        station->OnIdle();
        EXPECT_EQ(mRadio->mSongs.size(), size_t(song + 1)) << "a song while one plays";
        mRadio->mbPlaying = false;
    }
}

TEST_F(DiskRadioStation, NothingPlaysWhileTheRadioIsSilent)
{
    Put("S/Music/a.wav");
    auto station = Station();
    station->SetStation();
    // The music file exists, so the zero volume is what must keep all 100 passes quiet.
    mRadio->mVolume = 0;
    EXPECT_EQ(NextSong(*station), "");
}

TEST_F(DiskRadioStation, TheFirstIdFileNamesTheStationAndAShortOneIsZeroPadded)
{
    Put("S/km.id");
    Put("S/zz.id");
    Put("S/Evening Jazz.txt");
    auto station = Station();
    ASSERT_TRUE(station->ReadCallSignFromDisk());
    // Filled with x so that the zero padding has to be written by the call. The sign is four bytes
    // without a terminator: "km" gives k, m, 0, 0, and the explicit length below keeps those zeros
    // in the comparison.
    char sign[4] = {'x', 'x', 'x', 'x'};
    ASSERT_TRUE(station->GetStationCallSign(sign));
    EXPECT_EQ(std::string(sign, 4), std::string("km\0\0", 4));
    cJXString description;
    station->GetStationDescription(&description);
    EXPECT_STREQ(description.ToChar(), "Evening Jazz");
}

TEST_F(DiskRadioStation, ADiscJockeyTurnPlaysAboutHalfTheTimeElseTheRotationMovesOn)
{
    Put("S/DJ/clip.wav");
    auto station = Station();
    station->SetStation();
    int played = 0;
    const int kTurns = 400;
    for (int turn = 0; turn < kTurns; ++turn)
    {
        // Put back to position 0 on each turn, so the next pass always steps to position 1, the
        // disc jockey.
        station->SetCycle({Kind::kMusic, Kind::kDiscJockey, Kind::kCommercial, Kind::kJingle}, 0);
        const size_t before = mRadio->mSongs.size();
        // Starts the station already waiting, so a single idle pass after the gap is enough to
        // take the turn.
        station->SetWaiting(true);
        Advance(Kind::kGapMs);
        station->OnIdle();
        ASSERT_EQ(station->CyclePosition(), 1);
        if (mRadio->mSongs.size() > before)
        {
            ++played;
            EXPECT_EQ(mRadio->mSongs.back(), Path("S/DJ/clip.wav"));
            continue;
        }
        // The clock is not moved here: a turn without a clip passes to position 2 without a second
        // gap.
        station->OnIdle();
        EXPECT_EQ(station->CyclePosition(), 2) << "no clip: the next pass moves on";
    }
    // For 400 turns the bounds are 160 and 240. At even odds the standard deviation is 10, so they
    // lie four deviations from the mean of 200.
    EXPECT_GT(played, kTurns * 2 / 5);
    EXPECT_LT(played, kTurns * 3 / 5);
}

TEST_F(DiskRadioStation, JinglesNeverPlayWithoutTheirOption)
{
    Put("S/Jingle/j.wav");
    auto station = Station();
    station->SetStation();
    // The file is there and the fake radio keeps its default options, so the missing option alone
    // must keep jingles out of the rotation.
    EXPECT_FALSE(station->IsCycleTypePresent(Kind::kJingle));
    EXPECT_EQ(NextSong(*station), "");
}

TEST_F(DiskRadioStation, AReshuffledListPlaysFromItsSecondItemAndKeepsTheOldLastAway)
{
    for (const char* name : {"A.wav", "B.wav", "C.wav"})
        Put(std::string("S/Music/") + name);
    auto station = Station();
    station->mOrder = {"B.wav", "C.wav", "A.wav"};
    station->SetStation();
    std::vector<std::string> played;
    for (int i = 0; i < 4; ++i)
    {
        station->StartPlayingNextSelectionOfGivenType(Kind::kMusic);
        played.push_back(mRadio->mSongs.back().substr(Folder().size()));
    }
    // The order is B, C, A and play starts at the second item: C, A, then round to B and C again.
    EXPECT_EQ(played,
              (std::vector<std::string>{"S/Music/C.wav", "S/Music/A.wav", "S/Music/B.wav", "S/Music/C.wav"}));

    // Before this shuffle the list ends with A: coming first, it goes to the end.
    station->mOrder = {"A.wav", "C.wav", "B.wav"};
    station->ShufflePlaylist(cIHBRadioStation::kShuffleRandom);
    // The first and last items change places, the rest stay: A, C, B becomes B, C, A and not C, B,
    // A.
    EXPECT_EQ(Texts(station->Items(Kind::kMusic)), (std::vector<std::string>{"B.wav", "C.wav", "A.wav"}));
}

TEST_F(DiskRadioStation, PlaylistModesFilterTheMusic)
{
    for (const char* name : {"A.wav", "B.wav", "C.wav"})
        Put(std::string("S/Music/") + name);
    auto station = Station();
    station->mOrder = {"A.wav", "B.wav", "C.wav"};
    station->SetStation();

    // No list has been given yet, so no song counts as listed and the music list comes out empty.
    station->SetPlaylistMode(cIHBRadioStation::kPlayListOnlyListed);
    // Read after the mode change, so that shuffles made by the change itself are not counted with
    // the attempts.
    const int shuffles = station->mShuffles;
    for (int attempt = 1; attempt <= 3; ++attempt)
    {
        station->StartPlayingNextSelectionOfGivenType(Kind::kMusic);
        EXPECT_TRUE(mRadio->mSongs.empty());
        EXPECT_EQ(station->mShuffles, shuffles + attempt) << "an empty list reshuffles on each attempt";
    }

    // Only C.wav is both listed and in the folder; gone.wav names no file and must add nothing, so
    // C plays three times running.
    const std::list<cJXString> onlyC{cJXString("C.wav"), cJXString("gone.wav")};
    station->SetModifierList(&onlyC);
    for (int i = 0; i < 3; ++i)
        station->StartPlayingNextSelectionOfGivenType(Kind::kMusic);
    EXPECT_EQ(mRadio->mSongs, std::vector<std::string>(3, Path("S/Music/C.wav")));

    mRadio->mSongs.clear();
    // The same modifier list now works the other way round: C is left out, and A and B take turns.
    station->SetPlaylistMode(cIHBRadioStation::kPlayListSkipListed);
    for (int i = 0; i < 4; ++i)
        station->StartPlayingNextSelectionOfGivenType(Kind::kMusic);
    EXPECT_EQ(mRadio->mSongs, (std::vector<std::string>{Path("S/Music/A.wav"), Path("S/Music/B.wav"),
                                                        Path("S/Music/A.wav"), Path("S/Music/B.wav")}));
}

TEST_F(DiskRadioStation, PlaylistsAreReplacedByWhatTheyNameOnceEach)
{
    Put("S/Music/x.wav");
    Put("S/Music/one.wav");
    Put("S/Music/two.wav");
    // The two playlists name each other and this one also names itself, so loading must stop at
    // lists it has already met.
    Put("S/Music/inner.m3u", "two.wav\ninner.m3u\nLIST.M3U\n");
    Put("S/Music/LIST.M3U", "one.wav\ninner.m3u\n");
    // Has no NumberOfEntries line, so it fails to open and must not add a second x.wav.
    Put("S/Music/broken.pls", "[playlist]\nFile1=x.wav\n");
    auto station = Station();
    ASSERT_TRUE(station->LoadAllPlaylists());
    // Files found in the folder keep bare names, while those from playlists carry full paths. The
    // "once each" holds among the playlist entries: one.wav still stands beside its full path.
    EXPECT_EQ(Texts(station->Items(Kind::kMusic)),
              (std::vector<std::string>{"one.wav", "two.wav", "x.wav", Path("S/Music/one.wav"),
                                        Path("S/Music/two.wav")}));
}
} // namespace
