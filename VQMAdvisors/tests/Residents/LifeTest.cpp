/*
 * Runs a resident's life against a city of fakes: moving in, work, trips, ageing, wealth and
 * changes of home. MovedIn is the usual start; it makes a resident, settles it in the home and
 * binds the script table that Field reads, so results are checked both in the resident's record
 * and in what the scripts see. Tests often write the record directly to reach a state without
 * playing the trips that lead there. The numbers behind the fields come from the small simulators
 * below, whose values a test changes before the call that reads them.
 */
#include "VQMAdvisors/tests/ResidentWorld.h"
#include "VQMAdvisors/tests/Residents/DispatchFakes.h"
#include "VQMAdvisors/tests/Residents/DispatchSaves.h"
#include "VQMLib/tests/Occupants/NullVQMBuildingOccupant.h"
#include "VQMLib/tests/Utility/NullVQM24HourClock.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"
#include "VQMLib/tests/Utility/NullVQMCrimeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMResidentialSimulator.h"
#include "VQMLib/tests/Utility/NullVQMSimGrid.h"
#include "VQMSim/tests/Growth/NullVQMGrowthDeveloper.h"
#include "VQMSim/tests/Simulator/NullVQMPollutionSimulator.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Shared by the home, the mill and the flat, because cLifeBuilding gives this group to its
// occupant whatever the name.
constexpr uint32 kHomeGroup = 0x1000;
constexpr uint32 kFindResidenceCommand = 0x6A47E79B;

// A home building standing in one cell.
class cLifeBuilding : public cUncounted<cNullVQMBuildingOccupant>
{
public:
    cLifeBuilding(int x, int z, const char* name = "Home") : mOccupant(kHomeGroup, x, z), mName(name) {}
    cIVQMOccupant* AsOccupant() override { return &mOccupant; }
    bool GetName(cJXString& name) override
    {
        name.FromChar(mName);
        return true;
    }
    cStopOccupant mOccupant;
    const char* mName;
};

// The lot of the home, at its cell, of the wealth a test sets.
class cLifeLot : public cUncounted<cNullVQMLot>
{
public:
    void GetLocation(int& x, int& z) const override
    {
        x = mX;
        z = mZ;
    }
    WealthType GetOccupantWealth() const override { return mWealth; }
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = {mX, mZ, mX, mZ}; }
    cIVQMBuildingOccupant* GetBuilding() const override { return mpBuilding; }

    // The lot's cell is set apart from the building's occupant. A test can move the lot alone, and
    // the resident takes its home cell from the lot.
    int mX = 10;
    int mZ = 10;
    WealthType mWealth = 2;
    cIVQMBuildingOccupant* mpBuilding = nullptr;
};

// Knows the homes' lots, and lists no lots around anything.
class cLifeLots : public cUncounted<cNullVQMLotManager>
{
public:
    // Matches by the address of the building's occupant. A building without a lot in the list,
    // such as the mill, gives null.
    cIVQMLot* GetOccupantLot(cIVQMOccupant* occupant) override
    {
        for (cLifeLot* lot : mLots)
            if (lot->mpBuilding && occupant == lot->mpBuilding->AsOccupant())
                return lot;
        return nullptr;
    }
    // No cell has a lot, so surveys of the area around a resident count nothing.
    cIVQMLot* GetLot(int, int, bool) override { return nullptr; }

    std::vector<cLifeLot*> mLots;
};

class cLifeResidents : public cUncounted<cNullVQMResidentialSimulator>
{
public:
    cIVQMSimGrid<uint8>* GetAverageAgeMap() override { return &mAges; }
    float GetCellEQByWealth(uint32, uint32, WealthType) override { return mEQ; }
    float GetCellHQByWealth(uint32, uint32, WealthType) override { return mHQ; }

    cUncounted<cNullVQMSimGrid<uint8>> mAges;
    float mEQ = 90.0f;
    float mHQ = 80.0f;
};

// Congestion by cell, where the roads have capacity.
class cCellCongestion : public cUncounted<cNullVQMSimGrid<uint8>>
{
public:
    // A cell that was not listed reads as free of congestion.
    uint8 GetCellValue(int x, int z) const override
    {
        const auto found = mCells.find({x, z});
        return found == mCells.end() ? 0 : found->second;
    }
    std::map<std::pair<int, int>, uint8> mCells;
};

class cCongestedTraffic : public cScriptedTrafficSimulator
{
public:
    using cScriptedTrafficSimulator::cScriptedTrafficSimulator;
    cIVQMSimGrid<uint8>* GetCongestionMap() override { return &mCongestion; }
    // Cell (0, 1) alone has no capacity, which lets the corner test tell a cell without road from
    // a quiet one.
    float GetCapacity(NetworkType, int x, int z) const override { return x == 0 && z == 1 ? 0.0f : 1.0f; }
    // Not 1, so that a ratio that was not asked for shows.
    float GetTravelTimeRatio(int, int, TravelType) const override { return 3.0f; }

    cCellCongestion mCongestion;
};

// Keeps the cell squares it was asked for.
class cAskedOccupants : public cStandingOccupants
{
public:
    using cStandingOccupants::GetOccupantsByStandardCityCells;
    // Records the square as asked, smallest corner first, before the base class answers. The using
    // declaration above keeps the base's other overloads visible, which this override would
    // otherwise hide.
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max,
                                         cIVQMOccupantFilter* filter, uint32 count) override
    {
        mAsked.push_back({min[0], min[1], max[0], max[1]});
        return cStandingOccupants::GetOccupantsByStandardCityCells(list, min, max, filter, count);
    }
    std::vector<VQMRect<int>> mAsked;
};

// The growth developers of medium-wealth homes only, with one desirability
// everywhere.
class cMediumHomeDevelopers : public cUncounted<cNullVQMBuildingDevelopmentSimulator>
{
public:
    class cDeveloper : public cUncounted<cNullVQMGrowthDeveloper>
    {
    public:
        cIVQMSimGrid<int16>* GetDesirabilityMap() override { return &mMap; }
        cUncounted<cNullVQMSimGrid<int16>> mMap;
    };
    using cNullVQMBuildingDevelopmentSimulator::GetDeveloper;
    // Other developer types get null, which is how a test reaches the case of a wealth without a
    // developer.
    cIVQMGrowthDeveloper* GetDeveloper(DeveloperType type) override
    {
        return type == 0x1020 ? &mDeveloper : nullptr;
    }
    cDeveloper mDeveloper;
};

class cLifeClock : public cUncounted<cNullVQM24HourClock>
{
public:
    uint32 GetHour() const override { return mHour; }
    uint32 mHour = 0;
};
} // namespace

// A resident in the advisor system's scripts, with a home of its own in a
// 64-cell city whose path finder finds nothing unless told.
class LifeTest : public ResidentWorld
{
protected:
    void SetUp() override
    {
        // The base sets up its own world first, so the assignments after it are the ones that
        // stand, among them the 64 by 64 city.
        ResidentWorld::SetUp();
        WL::spCity = &mSizedCity;
        WL::spTrafficSim = &mTraffic;
        WL::spTrafficNetworkMap = &mRoads;
        WL::spLotManager = &mLots;
        WL::spOccupantManager = &mOccupants;
        WL::spResidentialSim = &mResidential;
        WL::sp24HourClock = &mClock;
        WL::spPollutionSim = &mPollution;
        WL::spCrimeSim = &mCrime;
        mLot.mpBuilding = &mHome;
        // The flat's lot differs from the home's in cell and in wealth, 3 against 2, so a move
        // between them shows in the resident's record.
        mFlatLot.mX = mFlatLot.mZ = 30;
        mFlatLot.mWealth = 3;
        mFlatLot.mpBuilding = &mFlat;
        mLots.mLots = {&mLot, &mFlatLot};
        // An advice that would send the resident looking for a home again
        // whenever the scripts' "refuse_home" holds.
        StartSystem("advices[2] = { type = 51, guid = 0x5102, class_id = 0x6A9335DE, title = 'x', "
                    "trigger = 'refuse_home', command = " +
                    std::to_string(kFindResidenceCommand) + " }");
    }
    void TearDown() override
    {
        // The base is torn down while the fakes are still installed, so whatever it ends can still
        // reach them.
        ResidentWorld::TearDown();
        WL::spTrafficSim = nullptr;
        WL::spTrafficNetworkMap = nullptr;
        WL::spLotManager = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spResidentialSim = nullptr;
        WL::sp24HourClock = nullptr;
        WL::spPollutionSim = nullptr;
        WL::spCrimeSim = nullptr;
    }
    // A resident that moved into the home for the first time.
    cTestResident* MovedIn()
    {
        // Calling this again in a loop makes a new resident and binds the script table to it, so
        // Field then reads the newest one.
        cTestResident* resident = Make();
        resident->SetResidence(&mHome);
        resident->ActivateLuaContext();
        return resident;
    }
    size_t SentCount(uint32 type) const
    {
        return size_t(std::count_if(mServer.mSent.begin(), mServer.mSent.end(),
                                    [type](const auto& message) { return message->GetType() == type; }));
    }
    std::string Field(const char* key) { return Eval(std::string("myzell.") + key); }
    // The resident's dispatch as loaded from a save of a dispatch of no one
    // that travels by that type: the travel type follows the version, the
    // camera flag, six tuning words and nine more words.
    void LoadTravelType(cTestResident* resident, int32 type)
    {
        // Comes to 4 + 1 + 24 + 36 = 65 bytes. A field added to the save before the travel type
        // moves this offset; the check after loading would then fail.
        constexpr size_t kTravelTypeAt = 4 + 1 + 6 * 4 + 9 * 4;
        cJXAutoRefCount<cVQMMyZellDispatch> saved(new cVQMMyZellDispatch(nullptr));
        std::string bytes = cDispatchSaves().Saved(*saved);
        // Copied byte by byte because offset 65 is not aligned for an int32.
        std::memcpy(bytes.data() + kTravelTypeAt, &type, 4);
        cVQMMyZellDispatch& dispatch = *resident->Fields().dispatch;
        ASSERT_TRUE(cDispatchSaves().Load(dispatch, bytes));
        ASSERT_EQ(dispatch.GetTravelType(), type);
    }

    cSizedCity mSizedCity{64, 64};
    cScriptedPathFinder mFinder;
    cCongestedTraffic mTraffic{mFinder};
    cRoadMap mRoads;
    cLifeLots mLots;
    cAskedOccupants mOccupants;
    cLifeResidents mResidential;
    cLifeClock mClock;
    cUncounted<cNullVQMPollutionSimulator> mPollution;
    cUncounted<cNullVQMCrimeSimulator> mCrime;
    cLifeBuilding mHome{10, 10};
    cLifeBuilding mMill{20, 20, "Mill"};
    cLifeLot mLot;
    cLifeBuilding mFlat{30, 30, "Flat"};
    cLifeLot mFlatLot;
};

TEST_F(LifeTest, AFirstMoveInMakesAnAdultWhoTravelsHomeFromTheWorkplace)
{
    // Below the adult age, so the 18 expected below is the lower bound and not the neighbourhood's
    // average.
    mResidential.mAges.mValue = 12;
    cTestResident* resident = MovedIn();
    const tMyZellRecord& fields = resident->Fields();
    EXPECT_EQ(fields.age, 18);
    EXPECT_EQ(fields.state, cIVQMMyZell::kMovingIn);
    EXPECT_EQ(fields.wealth, 2);
    EXPECT_EQ(fields.homeCellX, 10u);
    // The whole history starts at the values of the moving day. Later changes are thus measured
    // from there and not from zero.
    for (int i = 0; i < tMyZellRecord::kHistoryLength; ++i)
    {
        EXPECT_EQ(fields.eqHistory[i], 90.0f);
        EXPECT_EQ(fields.hqHistory[i], 80.0f);
    }
    const tDispatch& dispatch = *resident->GetDispatch();
    // The newcomer starts at the workplace end with the home as its one queued destination, so
    // moving in is played as an ordinary trip home.
    EXPECT_TRUE(dispatch.GetCurrentLocation() == dispatch.GetCurrentCommuteDestination());
    ASSERT_EQ(dispatch.GetDestinationQueue().size(), 1u);
    EXPECT_EQ(dispatch.GetDestinationQueue().front().occupant, mHome.AsOccupant());
    EXPECT_EQ(SentCount(cVQMMyZell::kMsgResidentsChanged), 1u);
    EXPECT_EQ(Field("state"), "1");
    EXPECT_EQ(Field("age"), "18");
}

TEST_F(LifeTest, AnOlderNeighbourhoodKeepsItsAge)
{
    mResidential.mAges.mValue = 40;
    EXPECT_EQ(MovedIn()->Fields().age, 40);
}

TEST_F(LifeTest, ACommuteStaysAtWorkUntilFiveInTheAfternoon)
{
    struct tCase
    {
        uint32 hour;
        int32 stay;
    };
    // Stays are in minutes. From 8 to 17 the resident stays until 17, so leaving at 15 gives 2 *
    // 60 = 120 and at 8 gives 9 * 60 = 540. Hours outside that span give a short stay of 5.
    for (const tCase& each :
         {tCase{15, 120}, tCase{8, 540}, tCase{17, 0}, tCase{6, 5}, tCase{7, 5}, tCase{18, 5}})
    {
        cTestResident* resident = MovedIn();
        resident->Fields().state = cIVQMMyZell::kAtHome;
        mClock.mHour = each.hour;
        resident->LeaveForWork();
        const tDispatch& dispatch = *resident->GetDispatch();
        // Moving in had queued the trip home. A size of 1 shows that leaving for work replaced it
        // and did not queue behind it.
        ASSERT_EQ(dispatch.GetDestinationQueue().size(), 1u) << each.hour;
        EXPECT_EQ(dispatch.GetDestinationQueue().front().stay, each.stay) << each.hour;
        EXPECT_EQ(resident->GetState(), cIVQMMyZell::kGoingToWork);
    }
}

TEST_F(LifeTest, OnlyAResidentAtWorkOrOnItsWayThereReturnsHome)
{
    cTestResident* resident = MovedIn();
    // States in which the call must change nothing. They are written into the record directly, so
    // no trip has to be played.
    for (int32 state :
         {int32(cIVQMMyZell::kAtHome), int32(cIVQMMyZell::kMovingIn), int32(cIVQMMyZell::kOnTrip)})
    {
        resident->Fields().state = state;
        resident->ReturnHome();
        EXPECT_EQ(resident->GetState(), state);
    }
    resident->Fields().state = cIVQMMyZell::kAtWork;
    resident->ReturnHome();
    EXPECT_EQ(resident->GetState(), cIVQMMyZell::kGoingHome);
}

TEST_F(LifeTest, AJobNamesItsBuildingAndAResidentWithoutOneCountsItsDays)
{
    cTestResident* resident = MovedIn();
    resident->Fields().unemployedDays = 4;
    resident->UpdateAll();
    EXPECT_EQ(Field("employed"), "0");
    EXPECT_EQ(Field("unemployed_days"), "4");
    // The test leaves the count of 4 days in the record, so the 0 read below is due to the job.
    resident->Fields().job = &mMill;
    resident->UpdateAll();
    EXPECT_EQ(Field("employed"), "1");
    EXPECT_EQ(Field("unemployed_days"), "0");
    EXPECT_EQ(Field("job_is_neighbor"), "0");
    EXPECT_STREQ(resident->GetJobName().ToChar(), "Mill");
    EXPECT_STREQ(resident->GetHomeName().ToChar(), "Home");
}

TEST_F(LifeTest, TheDesirabilityIsTheHomeDeveloperOfTheResidentsWealth)
{
    cMediumHomeDevelopers developers;
    developers.mDeveloper.mMap.mValue = -37;
    WL::spBuildingDevelopmentSim = &developers;
    cTestResident* resident = MovedIn();
    EXPECT_EQ(Field("desirability"), "-37");
    mLot.mWealth = 3;
    // Without a developer the field is not written. It is emptied first, or the -37 from moving in
    // would still be there and look like an answer.
    Script("myzell.desirability = nil");
    resident->Fields().wealth = 3;
    resident->UpdateAll();
    EXPECT_EQ(Field("desirability"), "nil") << "no developer for wealthy homes";
    // The developers are local to this test, so the global is cleared before they go out of scope.
    WL::spBuildingDevelopmentSim = nullptr;
}

TEST_F(LifeTest, TheBuildingsAroundAHomeNearTheEdgeAreSoughtInsideTheCity)
{
    cTestResident* resident = Make();
    // Before there is a home nothing has been surveyed, and the largest uint32 stands for no
    // distance.
    EXPECT_EQ(resident->DistanceToClosest(kHomeGroup), 0xFFFFFFFFu);
    // The square reaches 20 cells each way. Around (2, 60) that is -18 to 22 and 40 to 80, which
    // the 64-cell city cuts to 0 to 22 and 40 to 63.
    mLot.mX = 2;
    mLot.mZ = 60;
    resident->SetResidence(&mHome);
    ASSERT_FALSE(mOccupants.mAsked.empty());
    EXPECT_EQ(mOccupants.mAsked.back(), (VQMRect<int>{0, 40, 22, 63}));
    // Nothing stands there, so no group has a distance.
    EXPECT_EQ(resident->DistanceToClosest(kHomeGroup), 0xFFFFFFFFu);
    EXPECT_EQ(resident->DistanceToClosestSpecial(1), 0xFFFFFFFFu);
}

TEST_F(LifeTest, TheTrafficAroundAHomeInTheCornerIsReadOnTheRingInsideTheCity)
{
    // With the home in the corner part of the ring falls outside the city. The 90 and 99 are
    // higher than the expected 30, so reading either cell would change the result.
    mLot.mX = mLot.mZ = 0;
    mTraffic.mCongestion.mCells = {{{1, 0}, 30}, {{0, 1}, 90}, {{2, 2}, 99}};
    MovedIn();
    // (0, 1) has no road capacity and (2, 2) lies outside the ring.
    EXPECT_EQ(Field("local_traffic_congestion"), "30");
}

TEST_F(LifeTest, FlagsDifferingOnlyInTrackingLeaveTheTripFlagsAlone)
{
    cTestResident* resident = MovedIn();
    // A marker that no update would write. If it is still there, the trip flags were not touched.
    Script("myzell.trip_idle = 'kept'");
    // The new flags come before the old. Here they differ in 0x100, the tracking bit, and in the
    // second call in 0x010, which does rewrite the fields.
    resident->UpdateTrip(-1, -1, 0x101, 0x001, false);
    EXPECT_EQ(Field("trip_idle"), "kept");
    resident->UpdateTrip(-1, -1, 0x011, 0x001, false);
    EXPECT_EQ(Field("trip_idle"), "0");
}

TEST_F(LifeTest, AnUnnamedTravelTypeNamesNoModeAndNoTripTakesNoLongerThanItShould)
{
    struct tCase
    {
        int32 type;
        const char* ratio;
    };
    // The freight types are asked of the traffic simulator; no trip at all is not.
    for (const tCase& each : {tCase{4, "3"}, tCase{5, "3"}, tCase{254, "1"}, tCase{255, "1"}})
    {
        SCOPED_TRACE(each.type);
        cTestResident* resident = MovedIn();
        LoadTravelType(resident, each.type);
        // States and flags are the same before and after, so the last argument is what has the
        // fields written although nothing changed.
        resident->UpdateTrip(-1, -1, 0, 0, true);
        EXPECT_EQ(Field("last_trip_type"), "255");
        for (const char* mode : {"trip_on_bus", "trip_on_foot", "trip_on_subway", "trip_in_car",
                                 "trip_on_train", "trip_on_elevated_train", "trip_on_monorail"})
            EXPECT_EQ(Field(mode), "0") << mode;
        EXPECT_EQ(Field("trip_time_ratio"), each.ratio);
    }
}

// Each trip changes the object of the one destination subject the
// resident's table holds.
TEST_F(LifeTest, TripsKeepOneDestinationSubject)
{
    cTestResident* resident = MovedIn();
    // Starting at a location, the three passes go to travelling, back to a location and to
    // travelling again, so each call is a real change of state.
    int32 state = cVQMMyZellDispatch::kStateAtLocation;
    std::string first;
    for (int trip = 0; trip < 3; ++trip)
    {
        const int32 next = state == cVQMMyZellDispatch::kStateTravelling
                               ? cVQMMyZellDispatch::kStateAtLocation
                               : cVQMMyZellDispatch::kStateTravelling;
        resident->UpdateTrip(next, state, 0, 0, false);
        state = next;
        // The printed form of a userdata carries its address, so an equal string at the end means
        // that the same object was kept and no new one made.
        if (trip == 0)
            first = Eval("tostring(myzell.destination_subject)");
    }
    EXPECT_EQ(Eval("type(myzell.destination_subject)"), "userdata");
    EXPECT_EQ(Eval("tostring(myzell.destination_subject)"), first);
}

TEST_F(LifeTest, AnAreaWithoutLotsHasNoShares)
{
    // The lot manager finds no lot in any cell, so the shares have a count of zero to divide by.
    // They must read 0 and not be left unset.
    MovedIn()->UpdateTrip(-1, -1, 0, 0, true);
    for (const char* share :
         {"trip_distress1_p", "trip_distress2_p", "trip_distress3_p", "trip_wealth_low_p",
          "trip_wealth_med_p", "trip_wealth_high_p", "trip_landmark_nearby", "trip_any_disaster_nearby"})
        EXPECT_EQ(Field(share), "0") << share;
}

TEST_F(LifeTest, DaysAtHomeWithoutWorkCountUnlessRetired)
{
    for (bool retired : {false, true})
    {
        cTestResident* resident = MovedIn();
        resident->Fields().state = cIVQMMyZell::kAtHome;
        resident->Fields().retired = retired;
        // Ten days pass at home without a job. The count goes up by one a day, or stays at 0 for a
        // retired resident.
        for (int day = 0; day < 10; ++day)
            resident->simulate_day();
        EXPECT_EQ(resident->Fields().unemployedDays, retired ? 0u : 10u);
    }
}

TEST_F(LifeTest, WealthGrowsOnlyBelowTheTop)
{
    cTestResident* resident = MovedIn();
    resident->Fields().state = cIVQMMyZell::kAtHome;
    // Already at the top, so the command must neither raise the wealth to 4 nor cost the resident
    // its home.
    resident->Fields().wealth = 3;
    resident->DoScriptCommand(0x6A4A5E9E);
    EXPECT_EQ(resident->GetWealth(), 3);
    EXPECT_EQ(resident->GetResidence(), &mHome);
}

TEST_F(LifeTest, LeavingTheCityEndsTheLife)
{
    cTestResident* resident = MovedIn();
    resident->DoScriptCommand(0x0A57DE1F);
    EXPECT_EQ(resident->GetState(), cIVQMMyZell::kNotInCity);
    EXPECT_EQ(resident->GetResidence(), nullptr);
    // One message came from moving in and the second comes from leaving.
    EXPECT_EQ(SentCount(cVQMMyZell::kMsgResidentsChanged), 2u);
    // A resident out of the city ignores commands.
    resident->DoScriptCommand(0x6A495F7F);
    // The generation of 1 shows that the second command did not begin a new life.
    EXPECT_EQ(resident->GetGeneration(), 1);
}

TEST_F(LifeTest, TheDeltasMeasureTheChangeSinceMovingInAndThenOverSixMonths)
{
    cTestResident* resident = MovedIn();
    resident->Fields().state = cIVQMMyZell::kAtHome;
    for (int month = 1; month <= 7; ++month)
    {
        mResidential.mEQ = 90.0f + float(month);
        resident->simulate_month();
        // Up to month 6 the change is measured from the 90 of moving in, so month 3 gives 93 - 90
        // = 3. In month 7 the comparison has moved on to month 1, and 97 - 91 = 6.
        EXPECT_EQ(resident->Fields().deltaEQ, month < 7 ? float(month) : 6.0f) << month;
    }
}

TEST_F(LifeTest, LookingForAHomeInACityWithoutHomesDrawsNothingAndLeavesTheResidentHomeless)
{
    cTestResident* resident = MovedIn();
    // A copy of the generator's state. Both give the same next number afterwards only if the
    // search took none from the resident's own generator.
    cJXRandom untouched = resident->Random();
    resident->FindNewResidence();
    EXPECT_EQ(resident->GetResidence(), nullptr) << "the old home is not found again";
    EXPECT_EQ(resident->Random().RandomUint32Uniform(), untouched.RandomUint32Uniform())
        << "no start was drawn";
}

TEST_F(LifeTest, AChangeOfHomeThatTheScriptsWouldSearchAgainIsUndone)
{
    for (const bool refused : {false, true})
    {
        SCOPED_TRACE(refused);
        cTestResident* resident = MovedIn();
        resident->Fields().state = cIVQMMyZell::kAtHome;
        // When set, the advice from SetUp would send the resident searching again right after the
        // move, so the move has to be taken back.
        Script(refused ? "refuse_home = true" : "refuse_home = false");
        EXPECT_EQ(resident->ChangeResidence(&mFlat), !refused);
        EXPECT_EQ(resident->GetResidence(), refused ? &mHome : &mFlat);
        // The move to the flat brings wealth 3. A refused move must restore the wealth of 2 and
        // the state as well as the home, or the resident would be left half moved.
        EXPECT_EQ(resident->GetWealth(), refused ? 2 : 3);
        EXPECT_EQ(resident->GetState(), refused ? cIVQMMyZell::kAtHome : cIVQMMyZell::kMovingIn);
    }
}
