/*
 * Tests how the headlines of a lot's query tip are chosen, in three layers. cVQMQueryHeadlines
 * orders texts by priority, cVQMQuerySubjectiveRatings turns a reading into a rating from 0 to 2
 * and a priority by way of a response curve and two thresholds, and cVQMQueryLotHeadlines finds
 * the developer for a lot and adds headlines for its state and ratings. The fixtures keep plain
 * inputs that a test edits, and Make builds the object under test from them. Identity curves pass
 * readings through unchanged, so the expected numbers can be worked out by hand.
 */
#include "VQM000App/CityView/QueryTips/cVQMQueryHeadlines.h"
#include "VQM000App/CityView/QueryTips/cVQMQueryLotHeadlines.h"
#include "VQM000App/CityView/QueryTips/cVQMQuerySubjectiveRatings.h"
#include "VQM000App/tests/CityView/QueryTipsWorld.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Ratings = cVQMQuerySubjectiveRatings;
using Dev = cVQMGrowthDeveloper;

TEST(QueryHeadlinesTest, ShowsThreeFromTheTopAndTheLaterOfEqualPrioritiesFirst)
{
    cVQMQueryHeadlines headlines;
    headlines.Insert(5, 1);
    headlines.Insert(90, 2);
    headlines.Insert(5, 3);
    headlines.Insert(-7, 4);
    headlines.Insert(100, 5);
    // Priorities 100, 90 and 5 lead; of the two at 5, text 3 was inserted after text 1 and comes
    // first. Asking for ten gives the five there are, with the negative priority last.
    EXPECT_EQ(headlines.Top(), (std::vector<uint32>{5, 2, 3}));
    EXPECT_EQ(headlines.Top(10), (std::vector<uint32>{5, 2, 3, 1, 4}));
}

// Each factor rated through a curve that passes its grid value through, with
// thresholds 10 and 20 unless a case says otherwise.
class QuerySubjectiveRatingsTest : public ::testing::Test
{
protected:
    QuerySubjectiveRatingsTest()
    {
        mOpinion.low.fill(10);
        mOpinion.high.fill(20);
    }
    void Curve(Dev::Curve curve, const cVQMResponseCurve* response) { mOpinion.curves[curve] = response; }
    Ratings Make() const { return Ratings(mOpinion, mReadings); }

    std::unique_ptr<cVQMResponseCurve> mIdentity = QueryTipsIdentityCurve();
    Ratings::Opinion mOpinion;
    Ratings::Readings mReadings;
};

TEST_F(QuerySubjectiveRatingsTest, RatesBelowBetweenAndAboveTheThresholdsByTheFactorsDirection)
{
    struct Case
    {
        const char* name;
        Dev::Curve curve;
        float Ratings::Readings::*reading;
        int32 (Ratings::*rate)(int32&) const;
        float value;
        int32 rating;
        int32 priority;
    };
    using R = Ratings::Readings;
    // A value v below the low threshold gives priority -v, at or above the high one v / 2, and
    // between them 0. So 7 gives -7, 25 gives 12, exactly 20 gives 10, and 9.9 is first cut to 9.
    // The direction sets the rating: a low value rates 0 for schools and hospitals but 2 for crime
    // and trip length. A trip length of 0 is taken as 255, which rates 0 with priority 127.
    const Case cases[] = {
        {"school below", Dev::kCurveSchool, &R::schoolGrade, &Ratings::GetSubjectiveSchoolGrade, 7, 0, -7},
        {"school between", Dev::kCurveSchool, &R::schoolGrade, &Ratings::GetSubjectiveSchoolGrade, 15, 1, 0},
        {"school above", Dev::kCurveSchool, &R::schoolGrade, &Ratings::GetSubjectiveSchoolGrade, 25, 2, 12},
        {"hospital below", Dev::kCurveHospital, &R::hospitalGrade, &Ratings::GetSubjectiveHospitalGrade, 3, 0,
         -3},
        {"crime below", Dev::kCurveCrime, &R::crime, &Ratings::GetSubjectiveCrimeLevel, 7, 2, -7},
        {"crime at high", Dev::kCurveCrime, &R::crime, &Ratings::GetSubjectiveCrimeLevel, 20, 0, 10},
        {"trip length", Dev::kCurveTripLength, &R::tripLength, &Ratings::GetSubjectiveTripLength, 9.9f, 2,
         -9},
        {"no trips read as 255", Dev::kCurveTripLength, &R::tripLength, &Ratings::GetSubjectiveTripLength, 0,
         0, 127},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        mOpinion.curves = {};
        Curve(c.curve, mIdentity.get());
        mReadings = {};
        mReadings.*c.reading = c.value;
        // None of the cases expects 99, so a priority that is not written shows up.
        int32 priority = 99;
        EXPECT_EQ((Make().*c.rate)(priority), c.rating);
        EXPECT_EQ(priority, c.priority);
    }
}

TEST_F(QuerySubjectiveRatingsTest, HalvesNegativeValuesTowardsZero)
{
    Curve(Dev::kCurveSchool, mIdentity.get());
    mOpinion.low[Ratings::kSchool] = -20;
    mOpinion.high[Ratings::kSchool] = -10;
    mReadings.schoolGrade = -7;
    int32 priority = 0;
    // -7 is above the high threshold of -10, so it is halved: -7 / 2 is -3 in integer division,
    // where an arithmetic shift would give -4.
    EXPECT_EQ(Make().GetSubjectiveSchoolGrade(priority), 2);
    EXPECT_EQ(priority, -3);
}

TEST_F(QuerySubjectiveRatingsTest, MissingCurvesSayNothing)
{
    int32 priority = 99;
    const Ratings ratings = Make();
    for (auto rate : {&Ratings::GetSubjectivePollution, &Ratings::GetSubjectiveGarbage,
                      &Ratings::GetSubjectiveSchoolGrade, &Ratings::GetSubjectiveHospitalGrade,
                      &Ratings::GetSubjectiveCrimeLevel, &Ratings::GetSubjectiveTripLength})
    {
        priority = 99;
        EXPECT_EQ((ratings.*rate)(priority), 1);
        EXPECT_EQ(priority, 0);
    }
    priority = 99;
    // Traffic differs from the other factors: without a curve it leaves the caller's priority
    // untouched instead of setting it to 0.
    EXPECT_EQ(ratings.GetSubjectiveTrafficLevel(priority), 1);
    EXPECT_EQ(priority, 99);
}

TEST_F(QuerySubjectiveRatingsTest, PollutionTruncatesItsSumAfterEachCurve)
{
    // 0.6 and 0.6 truncated one by one sum to 0, not 1.
    auto bit = QueryTipsFlatCurve(0.6f);
    auto many = QueryTipsFlatCurve(30.0f);
    Curve(Dev::kCurvePollution0, bit.get());
    Curve(Dev::kCurvePollution1, bit.get());
    // A low threshold of 1 makes the truncation visible: the sum 0 is below it and rates 2, while
    // 1.2 cut only at the end would be 1 and rate in the middle.
    mOpinion.low[Ratings::kPollution] = 1;
    int32 priority = 99;
    EXPECT_EQ(Make().GetSubjectivePollution(priority), 2);
    EXPECT_EQ(priority, 0);
    // Curve 2 is garbage's, not pollution's; curve 3 counts.
    Curve(Dev::kCurvePollution2, many.get());
    Curve(Dev::kCurvePollution3, many.get());
    // 0 + 0 + 30 from curve 3 gives priority 15; had curve 2 counted as well, 60 would give 30.
    EXPECT_EQ(Make().GetSubjectivePollution(priority), 0);
    EXPECT_EQ(priority, 15);
    EXPECT_EQ(Make().GetSubjectiveGarbage(priority), 0);
    EXPECT_EQ(priority, 15);
}

TEST_F(QuerySubjectiveRatingsTest, TrafficRatesByWhetherMoreTrafficWouldHelp)
{
    auto rising = QueryTipsIdentityCurve();
    auto falling = std::make_unique<cVQMResponseCurve>();
    falling->SetResponseCurveData({{-1000.0f, 1000.0f}, {1000.0f, -1000.0f}});
    struct Case
    {
        const cVQMResponseCurve* curve;
        float traffic;
        int32 rating;
        int32 priority;
    };
    // The slope decides which end is bad: 4.5 on the rising curve rates 0, while -4.5 on the
    // falling one also comes out as 4.5 but rates 2. The value 15 lies between the thresholds and
    // leaves the priority at 99.
    const Case cases[] = {
        {rising.get(), 4.5f, 0, -4},    {falling.get(), -4.5f, 2, -4}, {rising.get(), 31.0f, 2, 15},
        {falling.get(), -31.0f, 0, 15}, {rising.get(), 15.0f, 1, 99},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.traffic);
        Curve(Dev::kCurveTraffic, c.curve);
        mReadings.commercialTraffic = c.traffic;
        int32 priority = 99;
        EXPECT_EQ(Make().GetSubjectiveTrafficLevel(priority), c.rating);
        EXPECT_EQ(priority, c.priority);
    }
}

// A lot at cell (3, 4) of a city whose developers, zones and ratings a test
// sets.
class QueryLotHeadlinesTest : public ::testing::Test
{
protected:
    QueryLotHeadlinesTest() { mLot.PlaceAt(3, 4); }

    // The sources call back into the fixture, so opinions and readings are taken when they are
    // asked for, and the object must not outlive the test. readingsAt also checks that the lot's
    // own cell is used.
    cVQMQueryLotHeadlines Make()
    {
        cVQMQueryLotHeadlines::Sources sources;
        sources.development = &mDevelopment;
        sources.zones = &mZones;
        sources.opinionOf = [this](cIVQMGrowthDeveloper*) { return mOpinion; };
        sources.readingsAt = [this](int x, int z)
        {
            EXPECT_EQ(x, 3);
            EXPECT_EQ(z, 4);
            return mReadings;
        };
        return cVQMQueryLotHeadlines(sources);
    }
    std::vector<uint32> Headlines(size_t count = 10)
    {
        cVQMQueryHeadlines headlines;
        Make().GetLotHeadlines(&mLot, headlines);
        return headlines.Top(count);
    }

    cQueryTipsLot mLot;
    cQueryTipsDevelopment mDevelopment;
    cQueryTipsZones mZones;
    Ratings::Opinion mOpinion;
    Ratings::Readings mReadings;
};

TEST_F(QueryLotHeadlinesTest, AnEmptyLotGoesToTheMostDesirableCandidateOfItsZone)
{
    // 0x3320 and 0x3330 tie at 9, and the demand of 3 set further down tips the choice to 0x3330.
    // The 50 does not count, because 0x1010 is no candidate for zone 5.
    mDevelopment.Add(0x3110).mEstimate = 5;
    mDevelopment.Add(0x3320).mEstimate = 9;
    mDevelopment.Add(0x3330).mEstimate = 9;
    mDevelopment.Add(0x1010).mEstimate = 50; // another zone's
    mZones.mZoneType = 5;
    EXPECT_EQ(Make().FindBestDeveloper(&mLot)->GetSubType(), 0x3320u);

    mDevelopment.mDevelopers[0x3330]->SetDemand(3.0f);
    EXPECT_EQ(Make().FindBestDeveloper(&mLot)->GetSubType(), 0x3330u);
}

TEST_F(QueryLotHeadlinesTest, AFullTieKeepsTheEarlierCandidate)
{
    // Estimates and demands are equal here, and 0x4400 wins over 0x4300, so the lower number is
    // not what settles a tie.
    mDevelopment.Add(0x4400);
    mDevelopment.Add(0x4300);
    mZones.mZoneType = 8;
    EXPECT_EQ(Make().FindBestDeveloper(&mLot)->GetSubType(), 0x4400u);
    mZones.mZoneType = 10;
    EXPECT_EQ(Make().FindBestDeveloper(&mLot), nullptr);
}

TEST_F(QueryLotHeadlinesTest, ABuildingsLotGoesToItsProfilesDeveloper)
{
    mLot.mBuildingType = 0x77;
    mLot.mOccupantWealth = 1;
    // With a building, the developer follows from its profile, purpose in the high digit and
    // wealth in the low one: purpose 1 and wealth 2 lead to 0x12. Purpose 0 leads to none.
    mDevelopment.mProfiles[0x77].mWealth = 2;
    mDevelopment.Add(0x12);
    EXPECT_EQ(Make().FindBestDeveloper(&mLot), nullptr); // purpose 0
    mDevelopment.mProfiles[0x77].mPurpose = 1;
    EXPECT_EQ(Make().FindBestDeveloper(&mLot)->GetSubType(), 0x12u);
    EXPECT_EQ(Make().GetBuildingWealth(&mLot), 2u);
    mLot.mBuildingType = 0;
    EXPECT_EQ(Make().GetBuildingWealth(&mLot), 1u);
}

TEST_F(QueryLotHeadlinesTest, ALotWithoutADeveloperHasNoneEvenUnpowered)
{
    mLot.mbHasPower = false;
    mLot.mState = cIVQMLot::HabitationState(4);
    EXPECT_TRUE(Headlines().empty());
}

TEST_F(QueryLotHeadlinesTest, LotStateHeadlinesComeByPriority)
{
    mDevelopment.Add(0x1010);
    mZones.mZoneType = 1;
    mLot.mbHasPower = false;
    mLot.mState = cIVQMLot::HabitationState(4);
    cKZPropertyHelp::SetPropertyValue(&mLot.mProperties, 0x8999B20B, uint32(1));
    EXPECT_EQ(Headlines(), (std::vector<uint32>{0x6A5BBBA0, 0x0A5BBA2A, 0x0A5FBDF2}));

    // A building whose wealth is above its tenants'; powered.
    mLot.mbHasPower = true;
    mLot.mState = cIVQMLot::HabitationState(2);
    mLot.mBuildingType = 0x77;
    mDevelopment.mProfiles[0x77].mPurpose = 1;
    mDevelopment.mProfiles[0x77].mWealth = 3;
    // Purpose 1 and wealth 3 now lead to this developer; a lot without one would have no
    // headlines. The property set in the first half is still there.
    mDevelopment.Add(0x13);
    mLot.mOccupantWealth = 2;
    EXPECT_EQ(Headlines(), (std::vector<uint32>{0x0A5BBA2A, 0x6A5FBED8, 0x4A5FBDC4}));
}

TEST_F(QueryLotHeadlinesTest, RatingsMakeHeadlinesByTheirZone)
{
    auto identity = QueryTipsIdentityCurve();
    mOpinion.low.fill(10);
    mOpinion.high.fill(20);
    mOpinion.curves[Dev::kCurveSchool] = identity.get();
    mOpinion.curves[Dev::kCurveTripLength] = identity.get();
    mReadings.schoolGrade = 7; // 0xCA5BBC43 at -7 throughout

    struct Case
    {
        int32 zone;
        uint32 developer;
        cIVQMLot::VacateReason reason;
        float tripLength;
        uint32 tripText;
    };
    // The school reading of 7 stays at -7, so the trip headline comes first both at -5 (a length
    // of 5, below the low threshold) and at 15 (half of 30). The vacate reason changes the trip's
    // text but not the order.
    const Case cases[] = {
        {1, 0x1010, cIVQMLot::kUnknownCause, 5, 0xAA5BBC97},  // short trips, at -5
        {1, 0x1010, cIVQMLot::kUnknownCause, 30, 0xAA5BBC9F}, // long trips, at 15
        {1, 0x1010, cIVQMLot::kTerribleCommute, 30, 0xAA5BBC97},
        {5, 0x3110, cIVQMLot::kTerribleCommute, 30, 0xCAA8785C},
        {8, 0x4400, cIVQMLot::kUnknownCause, 5, 0x2AA8786B},
        {14, 0x1010, cIVQMLot::kUnknownCause, 30, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.zone);
        mDevelopment.mDevelopers.clear();
        mDevelopment.Add(c.developer);
        mZones.mZoneType = c.zone;
        mLot.mVacateReason = c.reason;
        mReadings.tripLength = c.tripLength;
        if (c.zone == 14)
        {
            // No candidate grows in a landfill zone.
            EXPECT_TRUE(Headlines().empty());
            continue;
        }
        EXPECT_EQ(Headlines(), (std::vector<uint32>{c.tripText, 0xCA5BBC43}));
    }
}

} // namespace
