/*
 * Checks the traffic simulator's tuning, start-up and shutdown, budget items, trip capacities and
 * per-cell lookups against small values worked out by hand. Tuning tests put properties into
 * Tuning() and then call Start() or ReadTuning(), so a property has to be set before either. The
 * maximum speeds, the congestion curve and the affected-by-traffic flags are reached through
 * static members, so they belong to no single simulator, and a test that needs its own curve sets
 * it after Start. The tests that depend on the city's size count on 16 by 12 cells.
 */
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Properties/cIKZProperty.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/Ferries/cVQMWaterPathFinder.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/tests/Growth/NullVQMGrowthDeveloper.h"
#include "VQMSim/tests/Simulator/TestTractGrid.h"
#include "VQMSim/tests/Traffic/TrafficFixture.h"

#include <bit>
#include <cfloat>
#include <map>

namespace
{
using cTraffic = cVQMTrafficSimulator;

// Gives a braced list the vector type that property values and comparisons need. The call's
// parentheses also keep the list's commas from splitting a test macro's arguments.
std::vector<float> Floats(std::initializer_list<float> values)
{
    return values;
}

void SetBits(cIKZPropertyHolder* holder, uint32 id, std::vector<uint8> bits)
{
    // Bit arrays are stored as bytes of 0 and 1.
    cKZPropertyHelp::SetPropertyValue(holder, id, bits);
}

// A developer with the same population in all cells of a 16 by 12 map. The default initialiser of
// mpMap runs before the constructor body, so the body can already fill the map.
class cPopulatedDeveloper : public cUncounted<cNullVQMGrowthDeveloper>
{
public:
    explicit cPopulatedDeveloper(int16 people) { mpMap->SetTractValues(people); }
    cIVQMSimGrid<int16>* GetPopulationMap() override { return mpMap; }
    cJXAutoRefCount<cTestTractGrid<int16>> mpMap{new cTestTractGrid<int16>(16, 12, 1)};
};

// A growth simulator with a hand-filled table of developers, where a type without an entry gives
// null. The table holds plain pointers and owns nothing, so the developers have to exist as long
// as it is used.
class cPopulatedGrowth : public cUncounted<cNullVQMBuildingDevelopmentSimulator>
{
public:
    // Overriding one overload hides the others of the same name, so the using declaration below
    // brings them back.
    cIVQMGrowthDeveloper* GetDeveloper(DeveloperType type) override
    {
        const auto found = mDevelopers.find(type);
        return found == mDevelopers.end() ? nullptr : found->second;
    }
    using cNullVQMBuildingDevelopmentSimulator::GetDeveloper;
    std::map<DeveloperType, cIVQMGrowthDeveloper*> mDevelopers;
};
} // namespace

// The id after kPropMaximumSpeed belongs to travel type 1, and the index in the array is the
// network type. 60 km/h is 1000 m a minute, and 1000 / 16 = 62.5, so crossing a cell takes 1 /
// 62.5 minutes.
TEST_F(TrafficTest, SpeedsTurnIntoMinutesPerCellAndShortArraysCloseTheRest)
{
    // 60 km/h over 16 m cells: 62.5 cells a minute.
    cKZPropertyHelp::SetPropertyValue(Tuning(), cTraffic::kPropMaximumSpeed + 1,
                                      Floats({60.0f, 120.0f, 0.0f, -5.0f, 30.0f}));
    Start();
    struct Case
    {
        uint32 travelType;
        uint32 networkType;
        float inverseSpeed;
    };
    // FLT_MAX minutes per cell stands for a closed network. Speeds of 0 or below, entries past the
    // end of the array and travel types without a property all lead there, so no division by zero
    // or negative time comes out.
    const Case cases[] = {
        {1, 0, 1.0f / 62.5f},  {1, 1, 1.0f / 125.0f}, {1, 2, FLT_MAX},  // speed 0
        {1, 3, FLT_MAX},                                                // negative speed
        {1, 4, 1.0f / 31.25f}, {1, 5, FLT_MAX},       {1, 12, FLT_MAX}, // past the five entries
        {0, 0, FLT_MAX},                                                // no property for walking
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(cTraffic::GetInverseMaximumSpeed(c.travelType, c.networkType), c.inverseSpeed)
            << c.travelType << " on " << c.networkType;
}

TEST_F(TrafficTest, CapacitiesInvertAndZeroCountsAsOne)
{
    cKZPropertyHelp::SetPropertyValue(Tuning(), cTraffic::kPropCapacity,
                                      Floats({400.0f, 0.0f, 1e-11f, -2.0f}));
    Start();
    const auto& inverse = mSimulator->mTuning.mfInverseCapacity;
    // Capacities are kept as reciprocals. Values next to 0, such as 0 and 1e-11, are taken as a
    // capacity of 1, while -2 is far enough from 0 to be inverted as it is, to -0.5.
    EXPECT_FLOAT_EQ(inverse[0], 1.0f / 400.0f);
    EXPECT_FLOAT_EQ(inverse[1], 1.0f);
    EXPECT_FLOAT_EQ(inverse[2], 1.0f);
    EXPECT_FLOAT_EQ(inverse[3], -0.5f);
    EXPECT_FLOAT_EQ(inverse[12], 1.0f); // missing entries are capacity 0
}

TEST_F(TrafficTest, BitArraysDefaultToTrueWhereMissingOrShort)
{
    // Entries past the end of an array count as true: {0, 1, 0} turns off types 0 and 2 alone, and
    // {1, 0} turns off type 1 alone. The counts-as-traffic property is not set at all, so it is
    // true for all types.
    SetBits(Tuning(), cTraffic::kPropEndsAtLots, {0, 1, 0});
    SetBits(Tuning(), cTraffic::kPropAffectedByTraffic, {1, 0});
    Start();
    const auto& tuning = mSimulator->mTuning;
    for (uint32 type = 0; type < cTraffic::kTravelTypes; ++type)
    {
        EXPECT_TRUE(tuning.mbTravelTypeCountsAsTraffic[type]) << type;
        EXPECT_EQ(tuning.mbTravelTypeEndsAtLots[type], type != 0 && type != 2) << type;
        EXPECT_EQ(cTraffic::mbTravelTypeAffectedByTraffic[type], type != 1) << type;
    }
}

TEST_F(TrafficTest, DefaultsStandWithoutTheirProperties)
{
    Start();
    const auto& tuning = mSimulator->mTuning;
    EXPECT_EQ(tuning.mLotUpdatePeriod, 365u);
    EXPECT_EQ(tuning.mLotGroupCount, 128u);
    EXPECT_EQ(tuning.mStartRingCount, 1u);
    EXPECT_FLOAT_EQ(tuning.mfDamagedRoadCost, 32.0f);
    EXPECT_FLOAT_EQ(tuning.mfTripScale, 90.0f);
    EXPECT_FLOAT_EQ(tuning.mfHeuristicWeight, 0.75f);
    EXPECT_FLOAT_EQ(tuning.mfTripScaleForDisplay, 0.5f);
    EXPECT_FLOAT_EQ(tuning.mfAccidentDuration, 10.0f);
    EXPECT_EQ(tuning.mAccidentCheckInterval, 60u);
    EXPECT_FLOAT_EQ(tuning.mfRailAccidentFactor, 1.0f);
    EXPECT_FLOAT_EQ(tuning.mfFerryFare, 0.001f);
    // The value is held as a fraction, so 1.2 means 120 percent. The property itself is given in
    // percent.
    EXPECT_FLOAT_EQ(tuning.mRoadsMaxFunding.GetFraction(), 1.2f);
    // With the property absent the array stays empty. This differs from a property that is present
    // but short, whose missing entries are filled in.
    EXPECT_TRUE(tuning.mfBackgroundTrafficFactors.empty());
    EXPECT_EQ(tuning.mIntersectionFactorCount, 0);
    EXPECT_FLOAT_EQ(mSimulator->GetTripScale(), 90.0f);
    // The default curves, between and at their points.
    EXPECT_FLOAT_EQ(tuning.mTransitFundingEffectCurve.GetOutputValue(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(tuning.mAccidentRiskCurve.GetOutputValue(1.5f), 0.15f);
    EXPECT_FLOAT_EQ(tuning.mAccidentCapacityCurve.GetOutputValue(500.0f), 1.0f);
    EXPECT_FLOAT_EQ(tuning.mDamageChangeCurve.GetOutputValue(110.0f), -0.025f);
    EXPECT_FLOAT_EQ(tuning.mfCongestionDisplayScale, 0.0f);
}

TEST_F(TrafficTest, ArraysCurvesAndIntervalsAreReadAsStored)
{
    cKZPropertyHelp::SetPropertyValue(Tuning(), cTraffic::kPropBackgroundTrafficFactors, Floats({0.5f}));
    cKZPropertyHelp::SetPropertyValue(Tuning(), cTraffic::kPropIntersectionFactors,
                                      Floats({2.0f, 4.0f, 0.0f}));
    cKZPropertyHelp::SetPropertyValue(Tuning(), cTraffic::kPropAccidentRiskCurve,
                                      Floats({0.0f, 1.0f, 1.0f, 3.0f}));
    cKZPropertyHelp::SetPropertyValue(Tuning(), cTraffic::kPropAccidentCheckInterval, 90.9f);
    cKZPropertyHelp::SetPropertyValue(Tuning(), cTraffic::kPropLotGroupCount, uint32(7));
    Start();
    const auto& tuning = mSimulator->mTuning;
    // The one stored entry is kept and the array is filled up to three with 1, which leaves those
    // products unchanged.
    EXPECT_EQ(tuning.mfBackgroundTrafficFactors, Floats({0.5f, 1.0f, 1.0f}));
    ASSERT_EQ(tuning.mIntersectionFactorCount, 3);
    // Intersection factors are stored as reciprocals: 2 and 4 become 0.5 and 0.25, and 0 becomes
    // FLT_MAX in place of a division by zero.
    EXPECT_EQ(tuning.mfIntersectionFactors, Floats({0.5f, 0.25f, FLT_MAX}));
    // The flat list is read as pairs of input and output, (0, 1) and (1, 3), so the input 0.5
    // gives 2.
    EXPECT_FLOAT_EQ(tuning.mAccidentRiskCurve.GetOutputValue(0.5f), 2.0f);
    // The fraction is cut off and not rounded: 90.9 becomes 90.
    EXPECT_EQ(tuning.mAccidentCheckInterval, 90u);
    EXPECT_EQ(tuning.mLotGroupCount, 7u);
}

TEST_F(TrafficTest, CongestionCurveStoresReciprocalsAndADefinedDisplayScale)
{
    struct Case
    {
        std::vector<float> pairs;
        float scale;
    };
    // With r as the reciprocal of the curve's last output, the scale is 255 / (r - 1): an output
    // of 0.25 gives r = 4 and a scale of 85. At r = 1 that would divide by zero and below 1 it
    // would be negative, so both give 0. An output of 0 makes r so large that the scale is
    // practically 0.
    const Case cases[] = {
        {{0.0f, 1.0f, 2.0f, 0.25f}, 255.0f / 3.0f}, // last reciprocal 4
        {{0.0f, 0.5f, 2.0f, 1.0f}, 0.0f},           // last output 1
        {{0.0f, 1.0f, 2.0f, 2.0f}, 0.0f},           // last reciprocal below 1
        {{0.0f, 0.0f}, 0.0f},                       // output 0: the largest reciprocal
    };
    for (const Case& c : cases)
    {
        cKZPropertyHelp::SetPropertyValue(Tuning(), cTraffic::kPropCongestionToSpeedCurve, c.pairs);
        // Reading the tuning directly, without Start, lets one simulator take the cases one after
        // another.
        mSimulator->ReadTuning(Tuning());
        EXPECT_NEAR(mSimulator->mTuning.mfCongestionDisplayScale, c.scale, 1e-4f) << c.pairs.back();
    }
    cKZPropertyHelp::SetPropertyValue(Tuning(), cTraffic::kPropCongestionToSpeedCurve,
                                      Floats({0.0f, 1.0f, 2.0f, 0.25f}));
    mSimulator->ReadTuning(Tuning());
    // Interpolation runs between the stored reciprocals: halfway from 1 to 4 is 2.5. Interpolating
    // the outputs first would give 0.625 and a reciprocal of 1.6.
    EXPECT_FLOAT_EQ(cTraffic::mCongestionToInverseSpeedCurve.GetOutputValue(1.0f), 2.5f);
}

TEST_F(TrafficTest, WithoutATuningExemplarEveryValueKeepsItsDefault)
{
    cKZPropertyHelp::SetPropertyValue(Tuning(), cTraffic::kPropMaximumSpeed + 1, Floats({60.0f}));
    // What is read here has to survive Init, which finds no exemplar and must leave the speed as
    // it stands instead of resetting it.
    mSimulator->ReadTuning(Tuning());
    ASSERT_TRUE(mSimulator->Init()); // no exemplar offered
    EXPECT_FLOAT_EQ(cTraffic::GetInverseMaximumSpeed(1, 0), 1.0f / 62.5f);
    EXPECT_FLOAT_EQ(mSimulator->mTuning.mfTripScale, 90.0f);
}

TEST_F(TrafficTest, ANewCityGetsBothDepartmentsWithSixItems)
{
    cKZPropertyHelp::SetPropertyValue(Tuning(), cTraffic::kPropRoadsMaxFunding, 150.0f); // percent
    Start();
    struct Case
    {
        uint32 department;
        float maxFunding;
        uint32 keepsExpensesItem;
    };
    // The roads alone were given a funding property, so 150 percent shows there as 1.5 and mass
    // transit keeps the default of 1.2. Each department has exactly one item that keeps its
    // expenses, under a different id.
    for (const Case& c :
         {Case{cTraffic::kRoadsDepartment, 1.5f, 5}, Case{cTraffic::kMassTransitDepartment, 1.2f, 2}})
    {
        cIVQMDepartmentBudget* department = mBudget->GetDepartmentBudget(c.department);
        ASSERT_NE(department, nullptr);
        EXPECT_EQ(department->GetBudgetGroup(), cTraffic::kBudgetGroup);
        EXPECT_FLOAT_EQ(department->GetMaxAllowedFundingPercentage().GetFraction(), c.maxFunding);
        for (uint32 id = 1; id <= 6; ++id)
        {
            cIVQMLineItem* item = department->GetLineItem(id);
            ASSERT_NE(item, nullptr) << id;
            EXPECT_EQ(item->GetType() == cIVQMLineItem::kLineItemTypeKeepsExpenses, id == c.keepsExpensesItem)
                << id;
        }
    }
    EXPECT_EQ(static_cast<cIVQMDepartmentBudget*>(mSimulator->mpRoadsBudget),
              mBudget->GetDepartmentBudget(cTraffic::kRoadsDepartment));
}

TEST_F(TrafficTest, AnOlderDepartmentGainsOnlyTheLaterItems)
{
    cIVQMDepartmentBudget* old =
        mBudget->CreateDepartmentBudget(cTraffic::kRoadsDepartment, cTraffic::kBudgetGroup);
    // The department exists before Start with item 1 alone. Items 4, 5 and 6 are added to it,
    // whereas 2 and 3 stay missing: those are created only along with a new department.
    old->CreateLineItem(1, false);
    Start();
    for (uint32 id = 1; id <= 6; ++id)
        EXPECT_EQ(old->GetLineItem(id) != nullptr, id != 2 && id != 3) << id;
}

TEST_F(TrafficTest, InitJoinsTheClockAndMessagesAndShutdownLeavesThem)
{
    Start();
    std::vector<int> intervals;
    for (const auto& agent : mCity.mClock.mAgents)
    {
        intervals.push_back(agent.interval);
        EXPECT_EQ(agent.name, "cVQMTrafficSimulator");
        EXPECT_EQ(agent.flags, 2u);
    }
    // The order counts as well as the values, since the intervals are compared in the order in
    // which the clock holds its agents.
    EXPECT_EQ(intervals, (std::vector<int>{0, 6, 4}));
    // The simulator's messages and its water path finder's.
    std::set<uint32> subscribed(cTraffic::kSubscribedMessages.begin(), cTraffic::kSubscribedMessages.end());
    // Both objects subscribe at the same server, so the expected set is the union of their
    // messages, and after Shutdown neither may have left one behind.
    subscribed.insert(cVQMWaterPathFinder::kSubscribedMessages.begin(),
                      cVQMWaterPathFinder::kSubscribedMessages.end());
    EXPECT_EQ(mServer.mSubscribed, subscribed);
    ASSERT_NE(mSimulator->GetWaterPathFinder(), nullptr);
    EXPECT_TRUE(mSimulator->GetAccidentTimer().IsTimerRunning());
    EXPECT_EQ(mSimulator->GetAccidentTimer().GetUnits(), cJXTimer::kSeconds);

    ASSERT_TRUE(mSimulator->Shutdown());
    EXPECT_TRUE(mCity.mClock.mAgents.empty());
    EXPECT_TRUE(mServer.mSubscribed.empty());
    EXPECT_EQ(mSimulator->mpRoadsBudget, nullptr);
    EXPECT_EQ(mSimulator->mpPathNodeInfo, nullptr);
    EXPECT_FALSE(mSimulator->IsInitialized());
}

TEST_F(TrafficTest, InitSizesTheCellRecordsToTheCity)
{
    Start();
    // The rectangle includes its far edge, so 16 by 12 cells end at 15 and 11. The flags add a
    // cell on each side, 18 by 14. West and east have one connection for each of the 12 cells
    // along z, north and south one for each of the 16 along x.
    EXPECT_EQ(mSimulator->mCityRect, (VQMRect<int>{0, 0, 15, 11}));
    EXPECT_EQ(mSimulator->mDestinationFlags.size(), 18u * 14u);
    const auto& sides = mSimulator->mNeighborConnections;
    EXPECT_EQ(sides[cTraffic::kSideWest].size(), 12u);
    EXPECT_EQ(sides[cTraffic::kSideEast].size(), 12u);
    EXPECT_EQ(sides[cTraffic::kSideNorth].size(), 16u);
    EXPECT_EQ(sides[cTraffic::kSideSouth].size(), 16u);
    // Cell (255, 255) lies outside this city and still has a node, so the path nodes do not shrink
    // with the city. Index 8 is the last travel type.
    const cTraffic::PathNodeInfo* node = mSimulator->GetPathNodeInfo(255, 255);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->mConnections[8], 0);
    EXPECT_EQ(node->mTransfers[8], 0xFFFF);
    EXPECT_EQ(node->mFlags, 0);
    EXPECT_EQ(mSimulator->GetCyclePhase(), 0u);
    // The border iterator takes in the ring just outside the city, from -1 to 16 along x and to 12
    // along z, while the cell iterator stops at the last city cell.
    const auto& border = *mSimulator->mpBorderIterator;
    EXPECT_EQ((VQMRect<int>{border.mX0, border.mZ0, border.mX1, border.mZ1}), (VQMRect<int>{-1, -1, 16, 12}));
    EXPECT_EQ(mSimulator->mpCellIterator->mX1, 15);
    EXPECT_EQ(mSimulator->mpCellIterator->mZ1, 11);
    EXPECT_EQ(mSimulator->mPotentialAccidents.capacity(), 100u);
    // The default pool takes any freight.
    EXPECT_EQ(mSimulator->GetMaxTripCapacity(mSimulator->GetDefaultTripPool(), 3), 0xFFFFFFFFu);
    EXPECT_EQ(mSimulator->GetMaxTripCapacity(mSimulator->GetDefaultTripPool(), 0), 0u);
}

TEST_F(TrafficTest, TheGeneratorTakesTheInjectedSeed)
{
    Start();
    // The comparison comes after Start, so it also shows that initialising draws no number: a
    // single draw would shift the whole sequence.
    cJXRandomSuper expected(kSeed);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(mSimulator->GetRandom()->RandomUint32Uniform(), expected.RandomUint32Uniform());
}

TEST_F(TrafficTest, AnswersItsInterfacesAndShutsDownOnTheLastRelease)
{
    Start();
    // Serializable: the city saves it with its record.
    for (uint32 iid :
         {cIHBUnknown::kIID, cIVQMTrafficSimulator::kIID, cIHBMessageTarget2::kIID, cIHBSerializable::kIID})
    {
        // The interface is given back at the end of each round. A reference kept beyond the loop
        // would mean that clearing mSimulator below is not the last release.
        cJXAutoRefCount<cIHBUnknown> face;
        EXPECT_TRUE(mSimulator->QueryInterface(iid, face.AsPPVoidParam())) << std::hex << iid;
    }
    void* other = nullptr;
    EXPECT_FALSE(mSimulator->QueryInterface(0x12345678u, &other));
    EXPECT_EQ(mSimulator->GetSimulatorType(), 0x88027F0Du);
    EXPECT_EQ(mSimulator->GetHBCLSID(), 0x6990C1AAu);
    // Shutdown is not called here, so the last release itself has to take the simulator off the
    // clock and the message server.
    mSimulator = nullptr;
    EXPECT_TRUE(mCity.mClock.mAgents.empty());
    EXPECT_TRUE(mServer.mSubscribed.empty());
}

TEST_F(TrafficTest, TripCapacitiesStayNarrowUntilAValueNeedsTheWideForm)
{
    cJXAutoRefCount<cKZPropertyHolder> holder(new cKZPropertyHolder());
    EXPECT_EQ(cTraffic::GetTripCapacity(holder, 0), 0u);
    // 0xFFFE is the largest value written in the 16-bit form; 0xFFFF already needs 32 bits.
    // Writing slot 9 creates all 12 slots, with the others at 0.
    cTraffic::SetTripCapacity(holder, 9, 0xFFFE);
    std::vector<uint16> narrow;
    ASSERT_TRUE(cKZPropertyHelp::GetPropertyValue(holder, cTraffic::kMaxTripCapacityProperty, narrow));
    EXPECT_EQ(narrow.size(), 12u);
    // Arrived traffic for index 1 is read from slot 9, the one written above.
    EXPECT_EQ(mSimulator->GetTrafficArrived(holder, 1), 0xFFFEu);

    // Changing the width has to carry the older values over: slot 9 still holds 0xFFFE once slot 2
    // has forced the 32-bit form.
    cTraffic::SetTripCapacity(holder, 2, 0xFFFF);
    std::vector<uint32> wide;
    ASSERT_TRUE(cKZPropertyHelp::GetPropertyValue(holder, cTraffic::kMaxTripCapacityProperty, wide));
    EXPECT_EQ(wide, (std::vector<uint32>{0, 0, 0xFFFF, 0, 0, 0, 0, 0, 0, 0xFFFE, 0, 0}));
    // Once wide, small values keep the wide form.
    cTraffic::SetTripCapacity(holder, 0, 1);
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(holder, cTraffic::kMaxTripCapacityProperty, wide));
    EXPECT_EQ(mSimulator->GetMaxTripCapacity(holder, 0), 1u);
    cTraffic::SetTripCapacity(holder, 12, 5); // no such slot
    EXPECT_EQ(cTraffic::GetTripCapacity(holder, 12), 0u);
}

// Several writes at once leave a holder as the same writes one slot at a
// time do: the same values in the same width.
TEST_F(TrafficTest, TripCapacityWritesInOneGoMatchWritesSlotBySlot)
{
    using tWrite = cTraffic::TripCapacityWrite;
    struct tCase
    {
        const char* name;
        std::vector<uint16> narrowBefore;
        std::vector<uint32> wideBefore;
        std::vector<tWrite> writes;
    };
    // Several presets are shorter than the slots written, so the arrays have to grow, and the wide
    // one has 13 entries, one more than there are slots. In the last case 0xFFFFF forces the wide
    // form before 2 replaces it. Single writes end up wide there, so the batch must too, although
    // the final value would fit 16 bits.
    const std::vector<tCase> cases = {
        {"no property, small values", {}, {}, {{8, 3}, {4, 0}, {11, 9}}},
        {"no property, nothing in range", {}, {}, {{12, 1}}},
        {"narrow, a value needs the wide form", {1, 2, 3, 4, 5, 6}, {}, {{9, 0x10000}, {5, 0}}},
        {"narrow stays narrow", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {}, {{8, 5}, {4, 0}, {12, 7}}},
        {"narrow holding 0xFFFF untouched", {0xFFFF, 0, 0, 0, 9}, {}, {{8, 9}, {4, 0}}},
        {"wide stays wide", {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {{10, 1}, {6, 0}}},
        {"later write of the same slot wins", {}, {}, {{5, 0xFFFFF}, {5, 2}}},
    };
    for (const tCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        cJXAutoRefCount<cKZPropertyHolder> together(new cKZPropertyHolder());
        cJXAutoRefCount<cKZPropertyHolder> oneByOne(new cKZPropertyHolder());
        for (cKZPropertyHolder* holder :
             {static_cast<cKZPropertyHolder*>(together), static_cast<cKZPropertyHolder*>(oneByOne)})
        {
            if (!c.narrowBefore.empty())
                cKZPropertyHelp::SetPropertyValue(holder, cTraffic::kMaxTripCapacityProperty, c.narrowBefore);
            if (!c.wideBefore.empty())
                cKZPropertyHelp::SetPropertyValue(holder, cTraffic::kMaxTripCapacityProperty, c.wideBefore);
        }
        cTraffic::SetTripCapacities(together, c.writes.data(), c.writes.size());
        for (const tWrite& write : c.writes)
            cTraffic::SetTripCapacity(oneByOne, write.mSlot, write.mValue);

        const cIKZProperty* expected = oneByOne->GetProperty(cTraffic::kMaxTripCapacityProperty);
        const cIKZProperty* actual = together->GetProperty(cTraffic::kMaxTripCapacityProperty);
        // Writes that are all out of range need not create a property. Either both holders have
        // one or neither has, and in the second case there is nothing further to compare.
        ASSERT_EQ(actual != nullptr, expected != nullptr);
        if (!expected)
            continue;
        // Equal values are not enough, because the same numbers can be held in either width; the
        // type tells the two forms apart.
        EXPECT_EQ(actual->GetPropertyValue()->GetType(), expected->GetPropertyValue()->GetType());
        // Slot 12 is read as well: it is out of range, and both holders have to answer alike even
        // after the preset with 13 entries.
        for (uint32 slot = 0; slot < 13; ++slot)
            EXPECT_EQ(cTraffic::GetTripCapacity(together, slot), cTraffic::GetTripCapacity(oneByOne, slot))
                << slot;
    }
}

TEST_F(TrafficTest, NetworkInformationChainsPerCell)
{
    Start();
    // Cells beside the city on either end of x give null and do not reach into another cell's
    // chain.
    EXPECT_EQ(mSimulator->GetNetworkInfo(1, -1, 0), nullptr);
    EXPECT_EQ(mSimulator->GetNetworkInfo(1, 16, 0), nullptr);
    cTraffic::NetworkInfo* road = mSimulator->AddNetworkInfo(1, 3, 4);
    road->mInverseCapacity = 0.25f;
    road->mConnectionCount = 4;
    mSimulator->AddNetworkInfo(2, 3, 4);
    // Adding a type that the cell already has returns the existing entry, so its capacity and
    // connections are not lost.
    EXPECT_EQ(mSimulator->AddNetworkInfo(1, 3, 4), road);
    // The capacity is the reciprocal of the stored value, 1 / 0.25 = 4. Once the entry is gone it
    // is 0, as the last check shows.
    EXPECT_FLOAT_EQ(mSimulator->GetCapacity(cTraffic::kTransitNetworkRoad, 3, 4), 4.0f);
    EXPECT_EQ(mSimulator->GetConnectionCount(cTraffic::kTransitNetworkRoad, 3, 4), 4);
    // The two types share the cell's chain, so taking one out must leave the other reachable.
    mSimulator->RemoveNetworkInfo(1, 3, 4);
    EXPECT_EQ(mSimulator->GetNetworkInfo(1, 3, 4), nullptr);
    EXPECT_NE(mSimulator->GetNetworkInfo(2, 3, 4), nullptr);
    EXPECT_FLOAT_EQ(mSimulator->GetCapacity(cTraffic::kTransitNetworkRoad, 3, 4), 0.0f);
}

TEST_F(TrafficTest, WithoutOrdinancesOrResidentsTheFactorIsOneAndTheShareZero)
{
    // Start is not called in this test. With nothing to ask, the answers are neutral: a factor of
    // 1 leaves a product as it is.
    EXPECT_FLOAT_EQ(cTraffic::GetOrdinanceFactor(0xA2BF1DDC), 1.0f);
    EXPECT_FALSE(cTraffic::IsOrdinanceOn(0xA2BF1DDC));
    EXPECT_FLOAT_EQ(cTraffic::GetCellWorkforcePercent(1, 1), 0.0f);
}

TEST_F(TrafficTest, ASwitchCostsItsEntryUntilFiveTimesItsCapacity)
{
    Start();
    cTraffic::mCongestionToInverseSpeedCurve.SetResponseCurveData({{0.0f, 1.0f}, {10.0f, 3.0f}});
    mSimulator->mTransitFundingEffect = 0.5f;
    constexpr float kImpassable = 1.7014117e38f;
    // Pins the constant to its exact bits, since the decimal literal is rounded. It is half of
    // FLT_MAX, so the sum of two such costs is still finite.
    EXPECT_EQ(std::bit_cast<uint32>(cTraffic::kImpassableCost), 0x7EFFFFFFu);
    struct Case
    {
        float usage, capacity, cost;
    };
    // The cost is the entry cost times the curve at usage / capacity times the funding effect: 20
    // / 10 = 2 gives 1.4 * 4 * 0.5 = 2.8. From a ratio of 5 on the switch is impassable, so 50 /
    // 10 is closed while 49.9 / 10 still costs 3.996. A capacity of 0 is impassable even with no
    // usage.
    for (const Case& c :
         {Case{0, 0, kImpassable}, Case{50, 10, kImpassable}, Case{49.9f, 10, 1.998f * 4 * 0.5f},
          Case{20, 10, 1.4f * 4 * 0.5f}, Case{0, 10, 2.0f}})
    {
        cTraffic::TransitSwitch& station = mSimulator->mTransitSwitches[3];
        station.mUsage = c.usage;
        station.mCapacity = c.capacity;
        station.mEntryCost = 4.0f;
        EXPECT_FLOAT_EQ(mSimulator->TransitSwitchEntryCost(3), c.cost) << c.usage << " / " << c.capacity;
    }
    // A switch without a record is not entered.
    EXPECT_EQ(mSimulator->TransitSwitchEntryCost(4), kImpassable);
    // Asking for the cost must not create a record, as an inserting lookup with operator[] would.
    EXPECT_EQ(mSimulator->mTransitSwitches.count(4), 0u);
}

TEST_F(TrafficTest, TravelTimeGrowsWithTheTrafficOfTheCountedTravelTypes)
{
    // The two flags are independent. Pedestrians count as traffic but are not slowed by it; cars
    // are slowed by it but do not count.
    SetBits(Tuning(), cTraffic::kPropAffectedByTraffic, {0, 1, 1, 1, 1, 1, 1, 1, 1});
    SetBits(Tuning(), cTraffic::kPropCountsAsTraffic, {1, 0, 1, 1, 1, 1, 1, 1, 1});
    Start();
    cTraffic::mCongestionToInverseSpeedCurve.SetResponseCurveData({{0.0f, 1.0f}, {10.0f, 3.0f}});
    // The counted trips are 4 + 2 + 6 = 12, and 12 * 0.25 = 3 gives 1 + 0.2 * 3 = 1.6 on the
    // curve. The 400 car trips would push the ratio far beyond that if they were counted by
    // mistake.
    auto& densities = mSimulator->mEdgeDensities;
    densities[cTraffic::EdgeDensityKey(3, 3, cTraffic::kTravelTypeCar, false)].mTotal = 400; // not counted
    densities[cTraffic::EdgeDensityKey(3, 3, cTraffic::kTravelTypeBus, false)].mTotal = 4;
    densities[cTraffic::EdgeDensityKey(3, 3, cTraffic::kTravelTypeBus, true)].mTotal = 2;
    densities[cTraffic::EdgeDensityKey(3, 3, cTraffic::kTravelTypePedestrian, false)].mTotal = 6;
    EXPECT_FLOAT_EQ(mSimulator->GetTravelTimeRatio(3, 3, cTraffic::kTravelTypeCar), 1.0f); // no road
    mSimulator->AddNetworkInfo(cTraffic::kTransitNetworkRoad, 3, 3)->mInverseCapacity = 0.25f;
    // With a pedestrian network in the cell, the ratio of 1 for pedestrians below comes from their
    // flag and not from a missing network.
    mSimulator->AddNetworkInfo(cTraffic::kTransitNetworkPedestrian, 3, 3)->mInverseCapacity = 0.25f;
    // (4 + 2 + 6) trips at a quarter of the capacity each.
    EXPECT_FLOAT_EQ(mSimulator->GetTravelTimeRatio(3, 3, cTraffic::kTravelTypeCar), 1.6f);
    EXPECT_FLOAT_EQ(mSimulator->GetTravelTimeRatio(3, 3, cTraffic::kTravelTypePedestrian), 1.0f);
}

TEST_F(TrafficTest, RingLookupsAnswerOnlyForTheCellsBesideTheCity)
{
    Start();
    struct Case
    {
        int x, z, side, innerX, innerZ;
    };
    // Sides are numbered 0 west, 1 north, 2 east and 3 south, and the inner cell is the city cell
    // next to the ring cell: (16, 11) leads to (15, 11). Corners, cells inside the city and cells
    // two steps outside belong to no side. They give -1 and leave the outputs at their preset 9.
    for (const Case& c : {Case{-1, 5, 0, 0, 5}, Case{7, -1, 1, 7, 0}, Case{16, 11, 2, 15, 11},
                          Case{0, 12, 3, 0, 11}, Case{-1, -1, -1, 9, 9}, Case{16, 12, -1, 9, 9},
                          Case{3, 3, -1, 9, 9}, Case{-2, 5, -1, 9, 9}, Case{-1, 12, -1, 9, 9}})
    {
        int innerX = 9;
        int innerZ = 9;
        EXPECT_EQ(mSimulator->GetNeighborConnectionInnerCell(c.x, c.z, innerX, innerZ), c.side)
            << c.x << "," << c.z;
        EXPECT_EQ(innerX, c.innerX) << c.x << "," << c.z;
        EXPECT_EQ(innerZ, c.innerZ) << c.x << "," << c.z;
        EXPECT_EQ(mSimulator->GetTrafficNeighborConnection(c.x, c.z) != nullptr, c.side >= 0)
            << c.x << "," << c.z;
        // A travel type of -1 asks for whatever the connection serves. No connection has a type
        // yet, so there is no holder even on the ring.
        EXPECT_EQ(mSimulator->GetNeighborPoolPropertyHolder(-1, c.x, c.z), nullptr) << c.x << "," << c.z;
    }
}

TEST_F(TrafficTest, APoolHolderServesTheTravelTypesOfItsConnectionTypes)
{
    Start();
    cJXAutoRefCount<cKZPropertyHolder> pool(new cKZPropertyHolder());
    mSimulator->mNeighborTripPools[4] = pool;
    cTraffic::TrafficNeighborConnection& west = *mSimulator->GetTrafficNeighborConnection(-1, 5);
    // The types are a bit mask. The road bit serves cars and buses but not pedestrians. -1 is
    // content with any served type, and 9 is refused because the travel types end at 8.
    west.mConnectionTypes = 1u << 2; // a road connection
    west.mPool = 4;
    EXPECT_EQ(mSimulator->GetNeighborPoolPropertyHolder(cTraffic::kTravelTypeCar, -1, 5), pool);
    EXPECT_EQ(mSimulator->GetNeighborPoolPropertyHolder(-1, -1, 5), pool);
    EXPECT_EQ(mSimulator->GetNeighborPoolPropertyHolder(cTraffic::kTravelTypePedestrian, -1, 5), nullptr);
    EXPECT_EQ(mSimulator->GetNeighborPoolPropertyHolder(9, -1, 5), nullptr);
    // A pool that went away leaves the default pool in its place.
    west.mPool = 5;
    // The lookup also corrects the connection: pool 5 has no holder, so the number goes back to 0
    // and the default pool is returned from then on.
    EXPECT_EQ(mSimulator->GetNeighborPoolPropertyHolder(cTraffic::kTravelTypeBus, -1, 5),
              mSimulator->GetDefaultTripPool());
    EXPECT_EQ(west.mPool, 0);
    // Ferry connections carry every travel type.
    cTraffic::TrafficNeighborConnection& south = *mSimulator->GetTrafficNeighborConnection(3, 12);
    south.mConnectionTypes = 1u << 9;
    EXPECT_EQ(mSimulator->GetNeighborPoolPropertyHolder(cTraffic::kTravelTypeSubway, 3, 12),
              mSimulator->GetDefaultTripPool());
}

TEST_F(TrafficTest, BackgroundTrafficWeighsThePopulationsOfTheDevelopersThere)
{
    cKZPropertyHelp::SetPropertyValue(Tuning(), cTraffic::kPropBackgroundTrafficFactors,
                                      std::vector<float>{0.5f, 2.0f, 0.25f});
    Start();
    // Without a growth simulator there is no population to weigh, and the result is 0 and not an
    // error.
    EXPECT_FLOAT_EQ(mSimulator->GetBackgroundTraffic(2, 2), 0.0f);
    cPopulatedGrowth growth;
    cPopulatedDeveloper residents(10);
    cPopulatedDeveloper shops(-3);
    cPopulatedDeveloper factories(8);
    // Two developer types share the residents, so their 10 people count twice. The sum is 20 * 0.5
    // - 3 * 2 + 8 * 0.25 = 6; the negative population is subtracted and not cut off at 0.
    growth.mDevelopers = {{0x1010, &residents}, {0x1030, &residents}, {0x3330, &shops}, {0x4400, &factories}};
    WL::spBuildingDevelopmentSim = &growth;
    // The other developer types have no developer and add nothing.
    EXPECT_FLOAT_EQ(mSimulator->GetBackgroundTraffic(2, 2), 20 * 0.5f - 3 * 2.0f + 8 * 0.25f);
    EXPECT_FLOAT_EQ(mSimulator->GetBackgroundTraffic(16, 2), 0.0f);
    // The growth simulator and its developers are locals of this test, so the global pointer has
    // to be cleared before they go out of scope.
    WL::spBuildingDevelopmentSim = nullptr;
}
