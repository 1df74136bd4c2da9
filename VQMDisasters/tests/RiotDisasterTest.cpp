/*
 * Checks how riots start, grow, shrink, end and survive saving, with the real riot manager in a
 * fake city. A test sets one police strength for the whole city, lays roads, starts a riot and
 * steps time second by second, then compares leaders, pedestrians, controllers and road locks.
 * Police strength matters at the start as well as at each update, so tests set it before starting
 * a riot and may change it afterwards. The RiotRecord fixture adds a temporary database file,
 * through which a riot is written and then read by a fresh instance.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMDisasters/tests/RiotDisasterWorld.h"
#include "VQMLib/Saving/cVQMDBSegment.h"
#include "VQMLib/Saving/cVQMDBSegmentIStream.h"
#include "VQMLib/Saving/cVQMDBSegmentOStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Sits on the edge of the default police curve, which answers 0 at 64 and already 1 at 65. The
// strong value below gets the answer 3.
constexpr uint8 kWeakPolice = 64;
constexpr uint8 kStrongPolice = 255;

class RiotDisaster : public ::testing::Test, public cRiotDisasterWorld
{
protected:
    // One riot led from the street at (x, z).
    cVQMDisasterInstanceRiot* StartRiotAt(int x, int z)
    {
        Road(x, z);
        mManager->AttemptDisasterStart(x, z);
        // back() is the new riot only if the start succeeded. If it is refused while others run,
        // this returns an earlier riot, not null.
        return Riots().empty() ? nullptr : Riots().back();
    }
    void Seconds(int count)
    {
        // Each second gets its own update, so leaders pass through every step in between instead
        // of jumping by the whole span.
        for (int i = 0; i < count; ++i)
            Second();
    }
    size_t LeaderCount(cVQMDisasterInstanceRiot* riot) const { return riot->GetLeaders().size(); }
};

TEST_F(RiotDisaster, ALeaderClimbsALevelEveryThirtySecondsOfWeakPoliceAndLeavesPastTheTop)
{
    mPolice.mGrid.mValue = kWeakPolice;
    cVQMDisasterInstanceRiot* riot = StartRiotAt(5, 5);
    ASSERT_NE(riot, nullptr);
    EXPECT_EQ(riot->GetPhase(), cIVQMDisasterInstance::kPhaseActive);
    EXPECT_EQ(mLayer.mBegun, 1);
    EXPECT_EQ(mHistory.mRecorded[cVQMDisasterInstanceRiot::kHistoryRiots], 1);
    cRiotPedestrian& first = mPedestrians.mMade.front();
    EXPECT_EQ(first.mState, cVQMDisasterInstanceRiot::kStateRiotLeader);
    EXPECT_TRUE(first.mbVisible);
    EXPECT_EQ(mPedestrians.mGroups.front(), cVQMDisasterInstanceRiot::kLeaderGroup);
    EXPECT_EQ(mLayer.mJumps, 1);

    // Leaders after each number of seconds: every leader recruits at its
    // levels 1 and 3, up to five leaders. At 180 s the first leaves, and
    // the one it recruited at 90 s reaches level 3 and fills its place.
    const std::vector<std::pair<int, size_t>> leaders = {{29, 1}, {30, 2},  {59, 2},  {60, 3}, {89, 3},
                                                         {90, 5}, {120, 5}, {179, 5}, {180, 5}};
    // The counts in detail: at 30 s the first leader recruits a second, and at 60 s that one
    // reaches level 1 and recruits a third. At 90 s the first (level 3) and the third (level 1)
    // recruit one each, giving five. At 120 s others are due to recruit, but the limit holds the
    // count at five.
    int elapsed = 0;
    for (const auto& [at, count] : leaders)
    {
        Seconds(at - elapsed);
        elapsed = at;
        EXPECT_EQ(LeaderCount(riot), count) << "after " << at << " s";
        // The last second before the first leader leaves. It is at level 5 since 150 s and shows
        // Riot6, so the number in the effect's name is the level plus one.
        if (at == 179)
        {
            EXPECT_EQ(first.mEffects, std::set<std::string>{"Riot6"});
        }
    }
    // Five up to the limit, and a sixth that takes the place of the first.
    EXPECT_EQ(mPedestrians.mMade.size(), 6u);
    EXPECT_EQ(mLayer.mJumps, 1) << "recruits do not move the camera";
    // One controller for each level from 0 to 5, in the order they were reached and none of them
    // twice.
    const std::vector<std::string> controllers = {"riot_leader_0", "riot_leader_1", "riot_leader_2",
                                                  "riot_leader_3", "riot_leader_4", "riot_leader_5"};
    EXPECT_EQ(mControllers.mAdded[&first], controllers);
    // Having left, the pedestrian is an ordinary one again: wandering, without effects, its
    // controllers removed exactly once. It can still be read because mMade keeps every pedestrian
    // made.
    EXPECT_EQ(first.mState, cVQMDisasterInstanceRiot::kStateWander);
    EXPECT_TRUE(first.mEffects.empty());
    EXPECT_EQ(mControllers.mRemovals[&first], 1);
}

TEST_F(RiotDisaster, StrongPoliceEndTheRiotAtTheFirstUpdate)
{
    // The riot has to start under weak police, since strong police would refuse the start itself;
    // the strength is raised only afterwards.
    mPolice.mGrid.mValue = 0;
    cVQMDisasterInstanceRiot* riot = StartRiotAt(5, 5);
    ASSERT_NE(riot, nullptr);
    mPolice.mGrid.mValue = kStrongPolice;
    Second();
    EXPECT_TRUE(riot->GetLeaders().empty());
    EXPECT_EQ(riot->GetPhase(), cIVQMDisasterInstance::kPhaseEnded);
    EXPECT_EQ(mLayer.mEnded, 1);
    EXPECT_TRUE(mLayer.mPlaces.empty());
}

TEST_F(RiotDisaster, AStartThatPlacesNoLeaderLeavesNoRiot)
{
    struct Case
    {
        const char* name;
        uint8 police;
        bool road;
        bool refuse;
    };
    const Case cases[] = {{"police of 160 and more", 160, true, false},
                          {"no road within seven rings", 0, false, false},
                          {"no pedestrian made", 0, true, true}};
    for (const Case& test : cases)
    {
        // All cases share one fixture, so each sets police, refusal and map afresh. Otherwise a
        // tile from the case before would still be there.
        mPolice.mGrid.mValue = test.police;
        mPedestrians.mbRefuse = test.refuse;
        mMap.mTiles.clear();
        if (test.road)
            Road(12, 12);
        mManager->AttemptDisasterStart(3, 3);
        EXPECT_TRUE(Riots().empty()) << test.name;
        EXPECT_EQ(mLayer.mBegun, 0) << test.name;
    }
}

TEST_F(RiotDisaster, NoMoreThanThreeRiotsRunAtOnce)
{
    mPolice.mGrid.mValue = 0;
    // Starts are tried at x 2, 5, 8 and 11, each on a road of its own, and the fourth is refused.
    for (int i = 0; i < 4; ++i)
        StartRiotAt(2 + 3 * i, 2);
    EXPECT_EQ(Riots().size(), 3u);
    EXPECT_EQ(mManager->GetActiveInstanceCount(), 3u);
}

TEST_F(RiotDisaster, RecruitsAndControllersComeOnlyTheFirstTimeALevelIsReached)
{
    mPolice.mGrid.mValue = 0;
    cVQMDisasterInstanceRiot* riot = StartRiotAt(5, 5);
    ASSERT_NE(riot, nullptr);
    cRiotPedestrian& first = mPedestrians.mMade.front();
    // Exactly long enough for level 1, which brings the single recruit counted below.
    Seconds(30);
    ASSERT_EQ(mPedestrians.mMade.size(), 2u);
    // Two seconds of strong police take the first back to level 0 (and
    // send its recruit home); four of weak police bring it to level 1.
    mPolice.mGrid.mValue = kStrongPolice;
    Seconds(2);
    EXPECT_EQ(riot->GetLeaders().front().level, 0);
    mPolice.mGrid.mValue = 0;
    Seconds(4);
    EXPECT_EQ(riot->GetLeaders().front().level, 1);
    // Level 1 is reached a second time here: no new recruit and no second riot_leader_1, yet the
    // level's effect Riot2 does return.
    EXPECT_EQ(mPedestrians.mMade.size(), 2u);
    EXPECT_EQ(mControllers.mAdded[&first], (std::vector<std::string>{"riot_leader_0", "riot_leader_1"}));
    EXPECT_EQ(first.mEffects, std::set<std::string>{"Riot2"});
}

TEST_F(RiotDisaster, ALeaderAtTheCityEdgeMarksOnlyTheRoadsInTheCity)
{
    mPolice.mGrid.mValue = 0;
    for (int x = 0; x < 16; ++x)
        Road(x, 0);
    mManager->AttemptDisasterStart(0, 0);
    ASSERT_EQ(Riots().size(), 1u);
    EXPECT_EQ(mManager->GetRiotNetworkOccupantCount(), 4u);
    for (const cRiotRoad& road : mRoads)
    {
        // The leader stands at x 0 and its marks reach three cells, so x 0 to 3 make up the four
        // marked roads; x 4 and beyond must stay unlocked.
        const bool marked = road.mX <= 3;
        EXPECT_EQ(mManager->IsRiotNetworkOccupant(const_cast<cRiotRoad*>(&road)), marked) << road.mX;
        EXPECT_EQ(road.mKind2Locks, marked ? 1 : 0) << road.mX;
    }
    // The fake map answers null for a cell such as (-1, 0), so a lookup outside the city would go
    // unnoticed without this check of the cells asked for.
    for (const auto& [x, z] : mMap.mAsked)
        EXPECT_TRUE(x >= 0 && z >= 0 && x < 16 && z < 16) << x << ", " << z;

    // The last riot shut down clears the marks and gives every lock back.
    Riots().front()->Shutdown();
    EXPECT_EQ(mManager->GetRiotNetworkOccupantCount(), 0u);
    for (const cRiotRoad& road : mRoads)
        EXPECT_EQ(road.mKind2Locks, 0) << road.mX;
}

TEST_F(RiotDisaster, TuningKeepsLevelsReachableAndRecruitsDefined)
{
    cKZPropertyHolder tuning;
    tuning.AddRef();
    cKZPropertyHelp::SetPropertyValue(&tuning, cVQMRiotTuning::kPropScorePerLevel, uint32(0));
    cKZPropertyHelp::SetPropertyValue(&tuning, cVQMRiotTuning::kPropRecruitsPerLevel, std::vector<uint32>{2});
    cKZPropertyHelp::SetPropertyValue(&tuning, cVQMRiotTuning::kPropPoliceCurve, std::vector<float>{});
    cVQMRiotTuning read;
    read.Read(&tuning);
    // The zero that was set is not taken over; the default stands in its place.
    EXPECT_EQ(read.GetScorePerLevel(), cVQMRiotTuning::kDefaultScorePerLevel);
    // The list has one entry, for level 0. Level 1 lies past its end and level -1 before its
    // start, and both must give 0 instead of reading outside the list.
    EXPECT_EQ(read.GetRecruits(0), 2u);
    EXPECT_EQ(read.GetRecruits(1), 0u);
    EXPECT_EQ(read.GetRecruits(-1), 0u);
    // An empty curve takes the default one.
    EXPECT_EQ(read.PoliceResponse(64), 0);
    EXPECT_EQ(read.PoliceResponse(65), 1);
    EXPECT_EQ(read.PoliceResponse(255), 3);
}

class RiotRecord : public RiotDisaster
{
protected:
    void SetUp() override
    {
        mPath =
            (std::filesystem::temp_directory_path() /
             ("riot-record-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".sav"))
                .string();
        // The name is the same for each test of a run, so a file left behind must go before the
        // segment opens.
        std::remove(mPath.c_str());
        mSegment = new cVQMDBSegment;
        mSegment->Init();
        mSegment->SetPath(cJXString(mPath.c_str()));
        // If this fails, the test body is skipped, but TearDown still runs.
        ASSERT_TRUE(mSegment->Open(true, true));
    }
    void TearDown() override
    {
        mSegment->Close();
        mSegment = nullptr;
        std::remove(mPath.c_str());
    }
    bool Save(const cIHBSerializable& record)
    {
        cIVQMDBSegmentOStream* out = nullptr;
        if (!mSegment->OpenOStream(kKey, &out, true))
            return false;
        // The result is kept instead of returned at once, so the stream is closed and released
        // even when writing fails. Both steps must succeed for the save to count.
        const bool written = record.Write(*out);
        const bool closed = mSegment->CloseOStream(out);
        out->Release();
        return written && closed;
    }
    bool Load(cIHBSerializable& record)
    {
        cIVQMDBSegmentIStream* in = nullptr;
        if (!mSegment->OpenIStream(kKey, &in))
            return false;
        // Here too a refused record must not leave the stream open, because the next case uses the
        // same segment and key.
        const bool read = record.Read(*in);
        mSegment->CloseIStream(in);
        in->Release();
        return read;
    }

    static constexpr cHBPersistResourceKey kKey{0x7E5A0020, 0, 0};
    std::string mPath;
    cJXAutoRefCount<cVQMDBSegment> mSegment;
};

TEST_F(RiotRecord, TwoLeadersComeBackWithTheirScoresAndLevels)
{
    mPolice.mGrid.mValue = 0;
    cVQMDisasterInstanceRiot* riot = StartRiotAt(5, 5);
    ASSERT_NE(riot, nullptr);
    // After 35 s the first leader is at level 1 and its recruit, five seconds old, still at level
    // 0. The two differ, so leaders read back in the wrong order would show.
    Seconds(35);
    ASSERT_EQ(riot->GetLeaders().size(), 2u);
    ASSERT_TRUE(Save(*riot));

    const cJXAutoRefCount<cVQMDisasterInstanceRiot> loaded(new cVQMDisasterInstanceRiot);
    ASSERT_TRUE(Load(*loaded));
    ASSERT_EQ(loaded->GetLeaders().size(), 2u);
    // Walks in step with the loop below; the equal sizes asserted above keep it from running past
    // the end.
    auto saved = riot->GetLeaders().begin();
    for (const cVQMDisasterInstanceRiot::tRiotLeader& leader : loaded->GetLeaders())
    {
        EXPECT_EQ(leader.score, saved->score);
        EXPECT_EQ(leader.level, saved->level);
        EXPECT_EQ(leader.highestLevel, saved->highestLevel);
        ++saved;
    }
    EXPECT_EQ(loaded->GetPhase(), cIVQMDisasterInstance::kPhaseActive);
}

TEST_F(RiotRecord, ARecordOfAnotherVersionOrCutShortIsRefused)
{
    mPolice.mGrid.mValue = 0;
    cVQMDisasterInstanceRiot* riot = StartRiotAt(5, 5);
    ASSERT_NE(riot, nullptr);
    ASSERT_TRUE(Save(*riot));
    std::string bytes(mSegment->GetRecordSize(kKey), '\0');
    uint32 size = uint32(bytes.size());
    ASSERT_EQ(mSegment->ReadRecord(kKey, bytes.data(), size), bytes.size());

    std::string otherVersion = bytes;
    otherVersion[0] = 3;
    // A count of many leaders with the bytes of one.
    std::string cutShort = bytes;
    // The count starts at offset 20. With its first two bytes at 0xFF it claims far more leaders
    // than the one whose bytes follow.
    cutShort[2 + 4 + 10 + 4] = char(0xFF);
    cutShort[2 + 4 + 10 + 4 + 1] = char(0xFF);
    for (std::string* record : {&otherVersion, &cutShort})
    {
        ASSERT_TRUE(mSegment->WriteRecord(kKey, record->data(), uint32(record->size())));
        const cJXAutoRefCount<cVQMDisasterInstanceRiot> loaded(new cVQMDisasterInstanceRiot);
        EXPECT_FALSE(Load(*loaded));
        // The cut-short record still holds one complete leader, so this shows that a failed read
        // does not keep what it had read before the bytes ran out.
        EXPECT_TRUE(loaded->GetLeaders().empty());
    }
}
} // namespace
