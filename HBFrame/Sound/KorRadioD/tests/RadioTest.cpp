/*
 * Runs the real radio as a service in the test framework, with a manual sound system and a sound
 * that only takes notes. The manager names the class of that sound and the director makes it, so
 * whatever the radio plays, fades or sets ends up in cRadioTestSnd. Tests lay out folders under
 * Radio/Stations/, point the radio at them, and drive it with idle passes and a clock moved by
 * hand. Two flags answer for the application through the radio's host.
 */
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/cIHBSystemService.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/KorRadioD/cIHBRadioStation.h"
#include "HBFrame/Sound/KorRadioD/cJXDiskRadioStation.h"
#include "HBFrame/Sound/KorRadioD/cJXRadio.h"
#include "HBFrame/Sound/KorRadioD/tests/RadioFolders.h"
#include "HBFrame/Sound/KorRadioD/tests/cRadioTestSnd.h"
#include "HBFrame/Sound/tests/cManualSndSys.h"
#include "HBFrame/Sound/tests/cNeutralSndMgr.h"

#include <string>
#include <vector>

namespace
{
// A sound manager whose default 2D player is the test's sound.
class cRadioSndMgr : public cNeutralSndMgr
{
public:
    // Works together with cRadioTestDirector: this names the class and the director knows how to
    // make it.
    bool GetDefaultSndDataSourcePlayer2DClassId(uint32& classId) override
    {
        classId = cRadioTestSnd::kCLSID;
        return true;
    }
};

class cRadioTestDirector : public cJXCOMDllDirector
{
public:
    cRadioTestDirector() { AddCls(cRadioTestSnd::kCLSID, &cRadioTestSnd::Make); }
    uint32 GetDirectorID() const override { return 0x7E57AD11; }
};

// At namespace scope because the host holds plain function pointers: the lambdas that read these
// flags cannot capture the fixture.
bool sUsingMusicApplication = false;
bool sReady = false;

class Radio : public RadioFolders
{
protected:
    void SetUp() override
    {
        RadioFolders::SetUp();
        std::srand(11);
        ASSERT_TRUE(mFramework->GetCOMObject()->RealInit());
        // The director has to be in place before the radio starts, because the sound that is
        // asserted below is made through it.
        JXGetCOMDllDirector()->AddDirector(&mDirector);
        mDirector.OnStart(ZADID());
        ASSERT_TRUE(mFramework.Start(mSounds));
        ASSERT_TRUE(mFramework.Start(mManager));
        // Started last, after the sound system and the manager.
        ASSERT_TRUE(mFramework.Start(mRadio));
        ASSERT_NE(mRadio->GetRadioSound(), nullptr);
        sUsingMusicApplication = false;
        sReady = false;
        // The answers go by position: first whether the music application is chosen, then whether
        // the application is ready.
        cJXRadio::SetHost({[] { return sUsingMusicApplication; }, [] { return sReady; }});
    }
    void TearDown() override
    {
        // The host is shared by all radios and outlives the fixture, so it is put back to its
        // unset state.
        cJXRadio::SetHost({});
        mRadio->Shutdown();
        // Only after the radio has shut down, and before the fixture ends, since the registry was
        // given a pointer to one of its members.
        JXGetCOMDllDirector()->RemoveDirector(&mDirector);
        RadioFolders::TearDown();
    }

    // The cast holds only because the director makes a cRadioTestSnd for the class that the
    // manager names.
    cRadioTestSnd& Sound() { return *static_cast<cRadioTestSnd*>(mRadio->GetRadioSound()); }

    // A station folder under Radio/Stations/ with its call-sign file, a
    // welcome and the music given.
    void AddStationFolder(const std::string& name, const std::string& sign, std::vector<std::string> songs)
    {
        const std::string folder = "Radio/Stations/" + name + "/";
        Put(folder + sign + ".id");
        Put(folder + "Welcome.wav");
        for (const std::string& song : songs)
            Put(folder + "Music/" + song);
    }
    void PointAtFolder()
    {
        // The station folders must already be on disk, since the next call builds the list from
        // them.
        mRadio->SetRadioDirectory(JXPath("Radio/"));
        ASSERT_TRUE(mRadio->SetupDiskStations());
    }
    // Idle passes, each a gap apart, until the sound starts something new.
    std::string NextPlayed(int passes = 50)
    {
        const size_t before = Sound().mPlayed.size();
        // The clock also moves after the pass that started a sound, so on return it stands one gap
        // past that start.
        for (int pass = 0; pass < passes && Sound().mPlayed.size() == before; ++pass)
        {
            mRadio->OnIdle();
            Advance(cJXDiskRadioStation::kGapMs);
        }
        return Sound().mPlayed.size() == before ? std::string() : Sound().mPlayed.back();
    }
    std::string Relative(const std::string& path) { return path.substr(Folder().size()); }

    // Members are destroyed in reverse order, so the radio's holder goes first and the framework
    // last.
    TestFramework mFramework;
    cRadioTestDirector mDirector;
    cJXAutoRefCount<cManualSndSys> mSounds{new cManualSndSys};
    cJXAutoRefCount<cRadioSndMgr> mManager{new cRadioSndMgr};
    cJXAutoRefCount<cJXRadio> mRadio{new cJXRadio};
};

TEST_F(Radio, IsAServiceAnsweringItsInterfaces)
{
    EXPECT_EQ(mRadio->GetServiceID(), cJXRadio::kServiceID);
    EXPECT_EQ(mRadio->GetServicePriority(), 499990);
    for (uint32 iid : {1u, cIHBRadio::kIID})
    {
        // The pointer is written through a void**, so it must be exactly the cIHBRadio face; the
        // address of another base would be misread.
        cJXAutoRefCount<cIHBRadio> face;
        ASSERT_TRUE(mRadio->QueryInterface(iid, face.AsPPVoidParam()));
        EXPECT_EQ(static_cast<cIHBRadio*>(face), static_cast<cIHBRadio*>(mRadio));
    }
    cJXAutoRefCount<cIHBSystemService> service;
    EXPECT_TRUE(mRadio->QueryInterface(cIHBSystemService::kIID, service.AsPPVoidParam()));
    void* other = nullptr;
    EXPECT_FALSE(mRadio->QueryInterface(0x12345678, &other));
    // The radio's own events reach its handler, and only those.
    EXPECT_TRUE(mSounds->DoEvent(cJXRadio::kEventPoll, 0, 0, 0, 0));
    EXPECT_FALSE(mSounds->DoEvent(0x0AB186E6, 0, 0, 0, 0));
}

TEST_F(Radio, OptionsDefaultOnAndJinglesHaveNoSwitch)
{
    for (auto option :
         {cIHBRadio::kOptionDiscJockey, cIHBRadio::kOptionCommercials, cIHBRadio::kOptionLanguageFallback})
        EXPECT_TRUE(mRadio->GetOption(option));
    // Switching jingles on is accepted without effect, and an option number out of range, such as
    // 9 below, reads as off.
    mRadio->SetOption(true, cIHBRadio::kOptionJingles);
    EXPECT_FALSE(mRadio->GetOption(cIHBRadio::kOptionJingles));
    mRadio->SetOption(false, cIHBRadio::kOptionCommercials);
    EXPECT_FALSE(mRadio->GetOption(cIHBRadio::kOptionCommercials));
    EXPECT_FALSE(mRadio->GetOption(cIHBRadio::RadioOption(9)));
}

TEST_F(Radio, OnlyFoldersWithAnIdFileAreStationsFoundByTheirFirstFourBytes)
{
    AddStationFolder("a", "kmay", {});
    AddStationFolder("b", "km", {});
    // Has music but no id file, so it must not be counted.
    Put("Radio/Stations/c/Music/x.wav");
    PointAtFolder();
    ASSERT_EQ(mRadio->GetStationCount(), 2u);
    struct tCase
    {
        const char* sign;
        int station;
    };
    // Signs are compared by case and cut to four bytes, so "kmayfm" finds "kmay". Shorter ones
    // count as zero-padded: "km" matches its station, while "k" matches none.
    const tCase cases[] = {{"kmay", 0}, {"kmayfm", 0}, {"KMAY", -1}, {"km", 1}, {"k", -1}, {"", -1}};
    for (const tCase& c : cases)
    {
        cIHBRadioStation* found = mRadio->GetStation(c.sign);
        EXPECT_EQ(found, c.station < 0 ? nullptr : mRadio->GetStation(uint32(c.station))) << c.sign;
        EXPECT_EQ(mRadio->IsStationAvailable(c.sign), c.station >= 0) << c.sign;
    }
}

TEST_F(Radio, VolumeIsCappedAndMutesNest)
{
    // A negative volume also ends at the top value of 1024, not at silence.
    for (int32 asked : {5000, -1, 1024})
    {
        mRadio->SetVolume(asked);
        EXPECT_EQ(mRadio->GetVolume(), 1024u) << asked;
    }
    mRadio->SetVolume(700);
    EXPECT_EQ(Sound().mVolume, 700);
    // Two mutes need two unmutes: the sound goes 0, 0, 0, 700. The extra unmute at the end changes
    // nothing, and the volume of 700 is remembered throughout.
    mRadio->Mute(true);
    mRadio->Mute(true);
    EXPECT_EQ(Sound().mVolume, 0);
    EXPECT_EQ(mRadio->GetVolume(), 0u);
    mRadio->Mute(false);
    EXPECT_EQ(Sound().mVolume, 0);
    mRadio->Mute(false);
    EXPECT_EQ(Sound().mVolume, 700);
    EXPECT_EQ(mRadio->GetVolume(), 700u);
    mRadio->Mute(false);
    EXPECT_EQ(Sound().mVolume, 700);
}

TEST_F(Radio, SettingsSelectAStationInsideTheListAndLeaveTheReservedWord)
{
    for (const char* sign : {"aaaa", "bbbb", "cccc"})
        AddStationFolder(sign, sign, {});
    PointAtFolder();
    // Station 7 is past the end of a list of three, so it becomes 2, the last index.
    cIHBRadio::RadioSettings settings{300, 1, 7, 0, 1, 0xDEAD, 0, 1};
    ASSERT_TRUE(mRadio->ReadSettings(&settings));
    uint32 index = 0;
    ASSERT_TRUE(mRadio->GetCurrentStation(index));
    EXPECT_EQ(index, 2u);
    EXPECT_TRUE(mRadio->IsOn());
    EXPECT_FALSE(mRadio->GetOption(cIHBRadio::kOptionDiscJockey));
    // The settings also switch the radio on, which greets from the station they chose.
    EXPECT_EQ(Relative(Sound().mPlayed.back()), "Radio/Stations/cccc/Welcome.wav");

    // Each field starts with a value other than the one expected, so a field left unwritten shows
    // up. The reserved word is the exception: 0x5555 must survive, and the 0xDEAD read earlier
    // must not come back.
    cIHBRadio::RadioSettings written{0, 0, 0, 9, 9, 0x5555, 9, 0};
    ASSERT_TRUE(mRadio->WriteSettings(&written));
    EXPECT_EQ(written.mVolume, 300u);
    EXPECT_EQ(written.mOn, 1u);
    EXPECT_EQ(written.mStation, 2u);
    EXPECT_EQ(written.mDiscJockey, 0u);
    EXPECT_EQ(written.mCommercials, 1u);
    EXPECT_EQ(written.mReserved, 0x5555u);
    EXPECT_EQ(written.mLanguageFallback, 0u);
    EXPECT_EQ(written.mOrderFlags, 1u);
}

TEST_F(Radio, TheCurrentStationStaysInsideTheList)
{
    for (const char* sign : {"aaaa", "bbbb", "cccc"})
        AddStationFolder(sign, sign, {"s.wav"});
    PointAtFolder();
    mRadio->SetStation(2u);
    cIHBRadioStation* last = mRadio->GetStation(2u);
    // The test holds a reference of its own, so the raw pointer stays valid whatever the removal
    // releases.
    last->AddRef();
    ASSERT_TRUE(mRadio->RemoveStation(last, true));
    last->Release();
    // Starts at a value that cannot be right. With station 2 of three removed, the current one
    // falls back to 1.
    uint32 index = 9;
    ASSERT_TRUE(mRadio->GetCurrentStation(index));
    EXPECT_EQ(index, 1u);
    mRadio->RemoveAllStations(true);
    EXPECT_FALSE(mRadio->GetCurrentStation(index));
    char sign[4];
    EXPECT_FALSE(mRadio->GetCurrentStation(sign));
    // Points to a folder that holds no stations, so switching on cannot fill the list from disk
    // again.
    mRadio->SetRadioDirectory(JXPath("elsewhere/"));
    mRadio->TurnOn(true);
    EXPECT_FALSE(mRadio->OnIdle());
    // Choosing a station succeeds even though the list is empty.
    EXPECT_TRUE(mRadio->SetStation(1u));
    EXPECT_TRUE(mRadio->PlayNextSong(true)) << "handled, with no station to ask";
}

TEST_F(Radio, TurningOnGreetsThenPlaysASongAfterTheGap)
{
    AddStationFolder("kmay", "kmay", {"song.wav"});
    PointAtFolder();
    mRadio->SetVolume(800);
    mRadio->TurnOn(true);
    ASSERT_EQ(Sound().mPlayed.size(), 1u);
    EXPECT_EQ(Relative(Sound().mPlayed[0]), "Radio/Stations/kmay/Welcome.wav");
    EXPECT_EQ(Sound().mVolume, 800);
    mRadio->OnIdle();
    EXPECT_TRUE(mRadio->IsPlaying());
    cJXString current;
    mRadio->GetCurrentSong(current);
    EXPECT_STREQ(current.ToChar(), Sound().mPlayed[0].c_str());

    Sound().mbPlaying = false;
    // This pass notes the silence from which the gap is measured, so a pass one millisecond short
    // of it must stay quiet.
    mRadio->OnIdle();
    Advance(cJXDiskRadioStation::kGapMs - 1);
    mRadio->OnIdle();
    EXPECT_EQ(Sound().mPlayed.size(), 1u);
    EXPECT_EQ(Relative(NextPlayed()), "Radio/Stations/kmay/Music/song.wav");

    // Forced, the next song replaces the one playing at once.
    mRadio->PlayNextSong(true);
    // The welcome, the song and the forced song make three; with one song in the folder, the
    // forced one is the same file again.
    EXPECT_EQ(Sound().mPlayed.size(), 3u);
    EXPECT_FALSE(mRadio->PlaySong(JXPath("missing.wav")));
}

TEST_F(Radio, ASwitchWithAFadeStartsTheNewStationWhenTheFadeHasEnded)
{
    AddStationFolder("kmay", "kmay", {"song.wav"});
    AddStationFolder("krgn", "krgn", {"other.wav"});
    PointAtFolder();
    mRadio->TurnOn(true);
    const cIHBRadio::FadeOptions fade{0, 4000};
    ASSERT_TRUE(mRadio->SetStation("krgn", &fade));
    ASSERT_EQ(Sound().mFades.size(), 1u);
    // From the full volume of 1024 to 0 in 4000 ms; the final 1 means that a fade was asked for.
    EXPECT_EQ(Sound().mFades[0], (std::vector<int32>{1024, 0, 4000, 1}));
    EXPECT_EQ(Sound().mPlayed.size(), 1u) << "the welcome waits for the fade";
    // The fade is still running, so the old sound must be left to play on.
    mRadio->OnIdle();
    EXPECT_TRUE(Sound().mbPlaying);

    Sound().mbFading = false;
    // Two passes are allowed for the fade's end to be noticed and the new station's welcome to
    // start.
    mRadio->OnIdle();
    mRadio->OnIdle();
    ASSERT_EQ(Sound().mPlayed.size(), 2u);
    EXPECT_EQ(Relative(Sound().mPlayed[1]), "Radio/Stations/krgn/Welcome.wav");
    EXPECT_FALSE(mRadio->SetStation("none", nullptr));
}

TEST_F(Radio, WithTheMusicApplicationChosenNoStationSongStarts)
{
    AddStationFolder("kmay", "kmay", {"song.wav"});
    PointAtFolder();
    sUsingMusicApplication = true;
    mRadio->TurnOn(true);
    EXPECT_TRUE(Sound().mPlayed.empty()) << "the welcome played";
    EXPECT_EQ(NextPlayed(), "");
    // Being ready is not enough while the music application is chosen.
    sReady = true;
    EXPECT_EQ(NextPlayed(), "");
    sUsingMusicApplication = false;
    // The host is asked again while the radio runs, so the change takes effect without switching
    // off and on. The song comes first, with no late welcome.
    EXPECT_EQ(Relative(NextPlayed()), "Radio/Stations/kmay/Music/song.wav");
}
} // namespace
