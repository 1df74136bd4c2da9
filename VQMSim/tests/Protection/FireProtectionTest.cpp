/*
 * Tests a running fire service in the fake city, from its start through station efficiency,
 * coverage, trucks, strikes and history to its saved record. Most tests insert stations, change
 * their properties or funding, send a message such as a new day or month, and compare grids,
 * station properties and history with values worked out by hand. Messages the service sends are
 * queued in the server, so a log is read only after OnTick. The record tests at the end load a
 * second, uninitialised service from the bytes of the first.
 */
#include "VQMLib/tests/Occupants/FakeAutomataControllers.h"
#include "VQMSim/tests/Protection/FireProtectionFixture.h"

#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/NullVQMPoliceSimulator.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The fire service started in the protection city.
class FireProtection : public FireProtectionTest
{
protected:
    void SetUp() override
    {
        FireProtectionTest::SetUp();
        ASSERT_TRUE(mFire->Init());
    }
    // Marks the station alone. The service's own strike state does not change, so IsOnStrike needs
    // BeginStrike or a monthly pass.
    void StrikeSince(Station& station, uint32 day) { station.Set(Fire::kPropStrikeDay, day); }
    uint32 StrikeDay(const Station& station) const { return station.Get<uint32>(Fire::kPropStrikeDay, 0); }
    // Runs the service's monthly pass. The clock is not moved; a test that needs time to go by
    // sets mDateNumber itself.
    void Month()
    {
        Send(*mFire, cVQMSimulator::kMsgNewMonth, nullptr);
        ++mMonths;
    }
    int mMonths = 0;
};

TEST_F(FireProtection, StartsWithItsDepartmentGridsAndFirePlanes)
{
    EXPECT_EQ(mFire->GetDepartmentBudget(), static_cast<cIVQMDepartmentBudget*>(mDepartment));
    EXPECT_EQ(mDepartment->GetMaxAllowedFundingPercentage().GetFraction(), 1.2f);
    // The line is there before a station is inserted.
    ASSERT_TRUE(mDepartment->GetLineItem(Fire::kLineItem));
    ASSERT_TRUE(mFire->GetFireProtectionGrid());
    EXPECT_EQ(mFire->GetFireProtectionGrid()->GetInstanceID(), Fire::kCoverageInstance);
    EXPECT_EQ(mFire->mpUnadjustedGrid->GetInstanceID(), Fire::kUnadjustedInstance);
    // Tracts of two cells.
    EXPECT_EQ(mFire->GetFireProtectionGrid()->GetTractCountX(), mCells / 2);
    EXPECT_TRUE(mFire->mpFirePlaneSource);

    for (uint32 iid : {cIHBUnknown::kIID, cIVQMFireProtectionSimulator::kIID, cIHBMessageTarget2::kIID,
                       cIVQMDispatchSource::kIID, cIHBSerializable::kIID})
    {
        cIHBUnknown* face = nullptr;
        ASSERT_TRUE(mFire->QueryInterface(iid, reinterpret_cast<void**>(&face))) << std::hex << iid;
        // Each successful query adds a reference, which has to be given back or the service would
        // outlive the test.
        face->Release();
    }
    EXPECT_TRUE(mFire->CanHandleDispatchType(1));
    EXPECT_FALSE(mFire->CanHandleDispatchType(0));
}

// Funding through the efficiency curve, then the factors for a lot without
// road access and a strike.
TEST_F(FireProtection, EfficiencyFollowsFundingRoadAccessAndStrikes)
{
    struct tCase
    {
        float funding;
        bool road;
        bool strike;
        float efficiency;
    };
    // The factors multiply: 0.8 without a road and 0.5 on strike give 0.4 together. Funding is not
    // simply passed through, as 120 % yields only 1.1.
    const tCase cases[] = {
        {1.0f, true, false, 1.0f}, {1.0f, false, false, 0.8f}, {1.0f, false, true, 0.4f},
        {1.0f, true, true, 0.5f},  {0.5f, true, false, 0.5f},  {1.2f, true, false, 1.1f},
    };
    for (const tCase& c : cases)
    {
        Station& station = InsertFireStation(16, 16, 1, 100, c.funding);
        // Set after the insertion and without a message, because the efficiency is worked out
        // afresh when asked for.
        mLots.mLots[&station].mbRoad = c.road;
        if (c.strike)
            StrikeSince(station, kToday);
        EXPECT_FLOAT_EQ(mFire->GetStationEfficiency(&station), c.efficiency)
            << c.funding << " " << c.road << " " << c.strike;
    }
    // Without a budget item nothing is paid for.
    Station& unpaid = *mStations.emplace_back(new Station(16, 16));
    // Full road access does not help: without an item the funding counts as zero here. The chance
    // of a strike treats the same case as fully funded.
    EXPECT_EQ(mFire->GetStationEfficiency(&unpaid), 0.0f);
}

TEST_F(FireProtection, ADisconnectedStationCoversLessAndReportsItsReach)
{
    // Tracts are 32 wide, so 5 * 32 + 16 = 176 is the middle of tract 5, where the full strength
    // of 200 is found.
    Station& station = InsertFireStation(5 * 32 + 16, 5 * 32 + 16, 2, 200);
    EXPECT_EQ(mFire->mpUnadjustedGrid->GetTractValue(5, 5), 200);
    mLots.mLots[&station].mbRoad = false;
    // The grid is stored, not worked out on reading, so the lost road shows only after this
    // message. Efficiency 0.8 then gives 200 * 0.8 = 160.
    Send(*mFire, Fire::kMsgOccupantChanged, &station);
    EXPECT_EQ(mFire->mpUnadjustedGrid->GetTractValue(5, 5), 160);
    EXPECT_EQ(mFire->GetFireProtectionGrid()->GetTractValue(5, 5), 160);

    // Strength 160 at the centre falling to 80 at 51.2 m: 120 is reached
    // half-way, more than the centre nowhere, less than the edge everywhere.
    float first = 0.0f, radius = 0.0f;
    // The level is a share of the station's full strength, not of the reduced one: 0.6 * 200 =
    // 120. The way there is (160 - 120) / (160 - 80) = 0.5 of the radius, which has itself shrunk
    // to 64 * 0.8 = 51.2.
    ASSERT_TRUE(mFire->GetOccupantCoverage(&station, 0.6f, first, radius));
    EXPECT_FLOAT_EQ(radius, 51.2f);
    EXPECT_FLOAT_EQ(first, 25.6f);
    // 0.9 * 200 = 180 is more than the 160 at the centre.
    ASSERT_TRUE(mFire->GetOccupantCoverage(&station, 0.9f, first, radius));
    EXPECT_EQ(first, 0.0f);
    // 0.3 * 200 = 60 is less than the 80 at the edge, so the answer is capped at the radius.
    ASSERT_TRUE(mFire->GetOccupantCoverage(&station, 0.3f, first, radius));
    EXPECT_FLOAT_EQ(first, 51.2f);
    // Without a fall-off the level is reached as far as the station covers.
    Station& flat = InsertFireStation(16, 16, 1, 100);
    // Centre and edge are now equal, so the difference the distance is divided by would be zero.
    flat.Set(Fire::kPropEdgeStrength, 100);
    ASSERT_TRUE(mFire->GetOccupantCoverage(&flat, 1.0f, first, radius));
    EXPECT_EQ(first, 64.0f);
    Station& other = *mStations.emplace_back(new Station(16, 16));
    // This station was never announced. The call fails and clears the radius instead of leaving
    // the one from the flat station.
    EXPECT_FALSE(mFire->GetOccupantCoverage(&other, 0.5f, first, radius));
    EXPECT_EQ(radius, 0.0f);
}

TEST_F(FireProtection, AStationOfStrengthZeroIsListedAndNumberedButCoversNothing)
{
    // Trucks are numbered whatever the strength: the weak station takes 1-3 and the strong one
    // starts at 4, making 3 + 2 = 5 in total.
    Station& weak = InsertFireStation(5 * 32, 5 * 32, 3, 0);
    Station& strong = InsertFireStation(20 * 32, 20 * 32, 2, 100);
    ilist<cIVQMOccupant*> stations;
    mFire->GetFireStations(stations);
    EXPECT_EQ(stations.size(), 2u);
    for (cIVQMOccupant* station : stations)
        station->Release();
    EXPECT_EQ(mFire->GetFireStationCount(), 2u);
    EXPECT_EQ(weak.Get<uint32>(Fire::kPropBaseCallNumber, 0), 1u);
    EXPECT_EQ(weak.Get<uint32>(Fire::kPropAvailability, 0), 0b111u);
    EXPECT_EQ(strong.Get<uint32>(Fire::kPropBaseCallNumber, 0), 4u);
    EXPECT_EQ(mFire->GetTotalDispatchCount(), 5u);
    EXPECT_EQ(mFire->mpUnadjustedGrid->GetTractValue(5, 5), 0);
    EXPECT_TRUE(mFire->IsFireStation(&weak));
}

TEST_F(FireProtection, TrucksAreCountedFromTheStationsProperties)
{
    Station& station = InsertFireStation(16, 16, 2);
    // Claims eight trucks at home where the station has two. The answer keeps only the bits of
    // trucks that exist, 0b11.
    station.Set(Fire::kPropAvailability, 0xFFu);
    uint32 flags = 0, base = 0, count = 0;
    ASSERT_TRUE(mFire->GetDispatchesAtStation(&station, &flags, &base, &count));
    EXPECT_EQ(flags, 0b11u);
    EXPECT_EQ(base, 1u);
    EXPECT_EQ(count, 2u);

    // Without trucks there is nothing to send, and nothing is counted.
    Station& none = NewFireStation(48, 48, 0);
    // Taken away altogether, so that a missing property is tested and not merely a count of 0.
    none.mProperties.RemoveProperty(Fire::kPropTrucks, false);
    // The output pointers may be null when the caller has no use for them.
    EXPECT_FALSE(mFire->GetDispatchesAtStation(&none, nullptr, nullptr, &count));
    Send(*mFire, Fire::kMsgOccupantInserted, &none);
    EXPECT_EQ(mFire->GetTotalDispatchCount(), 2u);

    // A truck working away covers by the station's efficiency.
    EXPECT_EQ(mFire->GetStationDispatchRadius(&station), 0.0f);
    station.Set(Fire::kPropDispatchStrength, 50);
    station.Set(Fire::kPropDispatchRadius, 40.0f);
    mLots.mLots[&station].mbRoad = false;
    // 40 * 0.8 for the missing road is 32. Before the two properties were set the radius was 0.
    EXPECT_FLOAT_EQ(mFire->GetStationDispatchRadius(&station), 32.0f);

    uint32 group = 0, automatonFlags = 0;
    cHBPersistResourceKey key;
    EXPECT_TRUE(mFire->GetDispatchAutomataProperties(&station, group, key, automatonFlags, cQ3DVector3()));
    EXPECT_EQ(group, 0x4202u);
    EXPECT_EQ(automatonFlags, 0x11882u);
}

TEST_F(FireProtection, StrikesEndAfterTooLongOrOnceFundingIsBack)
{
    struct tCase
    {
        uint32 days;
        float funding;
        bool ends;
    };
    // Without funding a new strike is never more likely than 20 %; the
    // draws that start one are not what is looked at.
    const tCase cases[] = {
        {60, 0.0f, false}, {61, 0.0f, true}, {61, 1.0f, true}, {10, 0.89f, false}, {10, 0.9f, true}};
    // Lists what is asked of it as text. It lives on this stack frame, so the city's pointer to it
    // is cleared at the end of the test.
    cFakeAutomataControllerManager controllers;
    mCity->mpAutomataControllerManager = &controllers;
    for (const tCase& c : cases)
    {
        controllers.mEvents.clear();
        Station& station = InsertFireStation(16, 16, 1, 100, c.funding);
        // The first case starts at 1000 - 60 = 940. Exactly 60 days is not too long, 61 is,
        // whatever the funding. A shorter strike ends once funding reaches 0.9, and 0.89 is not
        // enough.
        StrikeSince(station, kToday - c.days);
        EXPECT_EQ(mFire->UpdateStrikingState(&station), c.ends) << c.days << " " << c.funding;
        // A strike day of 0 means that the station is not striking, so ending a strike resets it,
        // while one that goes on keeps its first day.
        EXPECT_EQ(StrikeDay(station), c.ends ? 0u : kToday - c.days);
        EXPECT_EQ(controllers.mEvents,
                  c.ends ? std::vector<std::string>{"ungroup striking_fire"} : std::vector<std::string>{});
        Remove(station);
    }
    mCity->mpAutomataControllerManager = nullptr;
}

TEST_F(FireProtection, AStationCertainToStrikeStrikesEveryOtherMonthWhileFunded)
{
    Station& station = InsertFireStation(5 * 32, 5 * 32, 1, 100);
    EXPECT_EQ(mFire->GetChanceOfStrike(), 0.0f) << "a funded station does not strike by default";
    // A flat curve, certain at any funding, takes chance out of the monthly draws.
    mFire->mStrikeChanceCurve.SetResponseCurveData({{0.0f, 100.0f}, {100.0f, 100.0f}});
    cMessageLog log;
    for (uint32 type : {Fire::kMsgStrikeBegun, Fire::kMsgStrikeEnded})
        mServer->AddNotification(&log, type);
    EXPECT_EQ(mFire->GetChanceOfStrike(), 1.0f);

    Month();
    EXPECT_EQ(StrikeDay(station), kToday);
    EXPECT_TRUE(mFire->IsOnStrike());
    EXPECT_EQ(mFire->GetStrikeStartDate(), kToday);
    EXPECT_EQ(mFire->GetChanceOfStrike(), 1.0f);
    // The monthly pass also renews the grid: a striking station covers at half, 100 * 0.5 = 50.
    EXPECT_EQ(mFire->mpUnadjustedGrid->GetTractValue(5, 5), 50);
    ilist<cIVQMOccupant*> striking;
    EXPECT_EQ(mFire->GetStrikingStations(striking), 1u);
    striking.front()->Release();

    mClock.mDateNumber = kToday + 30;
    EXPECT_EQ(mFire->GetStrikeLength(), 30u);
    // The station is fully funded, so its strike ends. It does not start another in the same pass
    // although the chance is still certain, which is why strikes come every other month.
    Month();
    EXPECT_EQ(StrikeDay(station), 0u);
    EXPECT_FALSE(mFire->IsOnStrike());
    // The value for no strike. A length of 0 would mean one that began today.
    EXPECT_EQ(mFire->GetStrikeLength(), 0xFFFFFFFFu);
    EXPECT_EQ(mFire->mpUnadjustedGrid->GetTractValue(5, 5), 100);

    Month();
    EXPECT_TRUE(mFire->IsOnStrike());
    // Delivers the queued messages; before this the log is empty.
    mServer->OnTick(0);
    // The word is the address of the occupant base, which need not equal that of the station
    // object, so the cast must name the same type as the sender's.
    const uint64 stationWord = uint64(static_cast<cIVQMOccupant*>(&station));
    EXPECT_EQ(log.mMessages, (std::vector<std::pair<uint32, uint64>>{{Fire::kMsgStrikeBegun, stationWord},
                                                                     {Fire::kMsgStrikeEnded, 0},
                                                                     {Fire::kMsgStrikeBegun, stationWord}}));
    // The log is a local object, and the server must not keep a pointer to it past the test.
    for (uint32 type : {Fire::kMsgStrikeBegun, Fire::kMsgStrikeEnded})
        mServer->RemoveNotification(&log, type);
    EXPECT_TRUE(mFire->EndStrike());
    // Both calls report whether they changed anything, so ending or beginning twice fails the
    // second time.
    EXPECT_FALSE(mFire->EndStrike());
    EXPECT_TRUE(mFire->BeginStrike(&station));
    EXPECT_FALSE(mFire->BeginStrike(&station));
}

TEST_F(FireProtection, StationChancesCombine)
{
    EXPECT_EQ(mFire->GetChanceOfStrike(), 0.0f);
    InsertFireStation(16, 16, 1, 100, 0.0f);
    EXPECT_FLOAT_EQ(mFire->GetChanceOfStrike(), 0.2f);
    InsertFireStation(48, 48, 1, 100, 0.0f);
    // The chance that at least one of them strikes: 1 - 0.8 * 0.8 = 0.36, not the sum of 0.4.
    EXPECT_FLOAT_EQ(mFire->GetChanceOfStrike(), 0.36f);
    // Without an item a station strikes as if fully funded: never.
    Station& unpaid = *mStations.emplace_back(new Station(80, 80));
    unpaid.Set(Fire::kPropStrength, 10);
    unpaid.Set(Fire::kPropRadius, 16.0f);
    Send(*mFire, Fire::kMsgOccupantInserted, &unpaid);
    EXPECT_FLOAT_EQ(mFire->GetChanceOfStrike(), 0.36f);
    // Half funding brings a chance of 0.1. The unpaid station contributes a factor of 1, so the
    // result is 1 - 0.64 * 0.9 = 0.424.
    InsertFireStation(112, 112, 1, 100, 0.5f);
    EXPECT_FLOAT_EQ(mFire->GetChanceOfStrike(), 1.0f - 0.8f * 0.8f * 0.9f);
}

// Police covering 60 % of their tracts.
class cCoveringPolice : public cUncounted<cNullVQMPoliceSimulator>
{
public:
    const VQMPercentage& GetPercentCoverage() override { return mCoverage; }
    // A member because the getter returns a reference, which would dangle if it pointed to a
    // temporary.
    VQMPercentage mCoverage{0.6f};
};

TEST_F(FireProtection, TheSafetySeriesAveragesThePoliceAndFireCoverage)
{
    // Both zoned cells lie in the tract the station covers, so the fire coverage is 100 %. With
    // the police at 60 % the average is 80.
    mZones.mZoned = {{0, 0}, {1, 0}};
    InsertFireStation(16, 16, 1, 100);
    cCoveringPolice police;
    WL::spPoliceSim = &police;
    // Coverage is gathered a few tracts a day and recorded when a cycle ends, so one day would not
    // be enough.
    for (int day = 0; day <= 60; ++day)
        Send(*mFire, cVQMSimulator::kMsgNewDay, nullptr, day);
    // Cleared before the local police object goes out of scope.
    WL::spPoliceSim = nullptr;
    EXPECT_EQ(mHistory.mRecorded[Fire::kHistorySafetyCoverage], 80);
}

TEST_F(FireProtection, ACycleRecordsTheCoverageHistory)
{
    // Four cells in a row, two to a tract, which spreads them over two tracts.
    mZones.mZoned = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    InsertFireStation(16, 16, 1, 100);
    cMessageLog log;
    mServer->AddNotification(&log, Fire::kMsgCycleEnded);
    // The first day closes the empty cycle a new simulator starts with; the
    // next, five of the 256 tracts a day, ends some 52 days on.
    for (int day = 0; day <= 60; ++day)
        Send(*mFire, cVQMSimulator::kMsgNewDay, nullptr, day);
    // Tracts (0, 0) and (1, 0) hold the zoned cells; the station covers both.
    EXPECT_EQ(mFire->mPercentCoverage.GetFraction(), 1.0f);
    EXPECT_EQ(mHistory.mRecorded[Fire::kHistoryPercentCoverage], 100);
    // The history takes whole numbers, so the fraction of the average is cut off.
    EXPECT_EQ(mHistory.mRecorded[Fire::kHistoryAverageCoverage], int32(mFire->mfAverageCoverage));
    // Missing police count as 0 % but still as one of the two: (0 + 100) / 2.
    EXPECT_EQ(mHistory.mRecorded[Fire::kHistorySafetyCoverage], 50) << "no police: none of theirs";
    mServer->OnTick(0);
    const uint64 fireWord = uint64(static_cast<cIVQMFireProtectionSimulator*>(mFire));
    // Two endings, on the first day and about day 52. A third would come some 52 days after that,
    // beyond the last day sent.
    EXPECT_EQ(log.mMessages, (std::vector<std::pair<uint32, uint64>>(2, {Fire::kMsgCycleEnded, fireWord})));
    mServer->RemoveNotification(&log, Fire::kMsgCycleEnded);
}

namespace
{
constexpr Key kFireRecordKey{0x2990C05A, 0, 0};
constexpr uint32 kFireSaveVersion = 66;
} // namespace

// The fire service saved with its base record and its fire planes, and
// read back into a new one.
class FireProtectionRecord : public FireProtection
{
protected:
    void TearDown() override
    {
        Drop(mLoaded);
        FireProtection::TearDown();
    }
    bool Reload(const std::function<void(std::string&)>& change = {})
    {
        Drop(mLoaded);
        // Not initialised, so a test can see what the record alone brought back.
        mLoaded = NewFire();
        SaveRecord("fire.vqm", kFireRecordKey, *mFire);
        if (change)
        {
            EXPECT_TRUE(Patch("fire.vqm", kFireRecordKey, change));
        }
        return LoadRecord("fire.vqm", kFireRecordKey, kFireSaveVersion, *mLoaded);
    }
    // Returns the raw bytes of a record. It writes to a file of its own, leaving the one Reload
    // uses as it is.
    std::string Saved(const cIHBSerializable& record)
    {
        SaveRecord("again.vqm", kFireRecordKey, record);
        return Records("again.vqm")[kFireRecordKey];
    }

    cFireSimulatorUnderTest* mLoaded = nullptr;
};

TEST_F(FireProtectionRecord, ReadsBackWhatItWroteWithItsFirePlanes)
{
    InsertFireStation(5 * 32, 5 * 32, 3);
    Station& striking = InsertFireStation(9 * 32, 5 * 32, 2);
    // The property marks the station and BeginStrike sets the service's own state. Both are saved,
    // so both are needed for the record to be consistent.
    StrikeSince(striking, kToday);
    mFire->BeginStrike(&striking);
    const std::string first = Saved(*mFire);
    ASSERT_TRUE(Reload());
    EXPECT_TRUE(mLoaded->mbLoaded);
    EXPECT_EQ(mLoaded->mStations.size(), 2u);
    EXPECT_TRUE(mLoaded->mbOnStrike);
    EXPECT_EQ(mLoaded->mnStrikeStartDay, kToday);
    ASSERT_TRUE(mLoaded->mpFirePlaneSource);
    // The planes are read into a source of the new service's own, not shared with the old one.
    EXPECT_NE(mLoaded->mpFirePlaneSource, mFire->mpFirePlaneSource);
    // Saving the loaded service again must give the same bytes, which also covers fields not
    // compared above.
    EXPECT_EQ(Saved(*mLoaded), first);
}

TEST_F(FireProtectionRecord, AnOlderRecordGetsNewFirePlanesAtInit)
{
    // Only the version byte changes. The planes' bytes still follow but are not read for version
    // 2, and the load succeeds without them.
    ASSERT_TRUE(Reload([](std::string& bytes) { bytes[0] = 2; }));
    EXPECT_FALSE(mLoaded->mpFirePlaneSource);
    ASSERT_TRUE(mLoaded->Init());
    EXPECT_TRUE(mLoaded->mpFirePlaneSource);
}

TEST_F(FireProtectionRecord, ANewerOrCutRecordIsRefused)
{
    // One above the version just written, which Reload saves unchanged when no change is given.
    EXPECT_FALSE(Reload([](std::string& bytes) { bytes[0] = 4; }));
    EXPECT_FALSE(mLoaded->mbLoaded);
    EXPECT_TRUE(mLoaded->mStations.empty());
    EXPECT_FALSE(Reload([](std::string& bytes) { bytes.resize(20); }));
    EXPECT_TRUE(mLoaded->mStations.empty());
    // Cut inside the fire planes, after the stations: none taken in.
    InsertFireStation(5 * 32, 5 * 32, 3);
    // Now the record holds a station that is read before the cut is met, so an empty list shows
    // that stations already read are let go again.
    EXPECT_FALSE(Reload([](std::string& bytes) { bytes.resize(bytes.size() - 2); }));
    EXPECT_FALSE(mLoaded->mbLoaded);
    EXPECT_TRUE(mLoaded->mStations.empty());
}
