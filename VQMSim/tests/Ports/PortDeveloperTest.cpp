/*
 * Drives cVQMPortDeveloper in a city of fakes and checks what it does to ports, budget, demand,
 * advisors, lots and saved records. cTestPortDeveloper replaces the trip count and the funding
 * with values a test sets, and notes the hooks the base class calls. A test usually places ports
 * with Port(), sets trips by lot origin, sends Month() and then reads the efficiency, which the
 * month's message refreshes. GrowPortsToNextStage needs no month before it, as it asks for the
 * trips itself. The last tests write a developer to bytes, change them and read them back.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "VQMSim/Ports/cVQMPortDeveloper.h"
#include "VQMSim/tests/Ports/PortFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
constexpr uint32 kPortTuning = 0x7E100001;
constexpr uint32 kPortTypeA = 0x7E100010;
constexpr uint32 kPortTypeB = 0x7E100011;
constexpr uint32 kGroup = 0x1508;
constexpr int kZone = 11;
constexpr uint32 kHistory = 0x7E1000AA;
constexpr uint32 kOffer = 0x7E1000BB;
constexpr Key kPortRecordKey{0x7E100F01, 0, 0};
// Lot templates: type A's three stages, type B's one.
constexpr uint32 kStageA0 = 0xA0, kStageA1 = 0xA1, kStageA2 = 0xA2, kStageB0 = 0xB0;

// A port kind whose trips, funding and offers a test sets and reads.
class cTestPortDeveloper : public cVQMPortDeveloper
{
public:
    // The tuning is a parameter so that the loading tests can pass 0 and see the list of port
    // types come from the record alone.
    explicit cTestPortDeveloper(uint32 tuning = kPortTuning)
        : cVQMPortDeveloper({kCLSID, 0x7E100099, tuning, kZone, kHistory, 0, kGroup})
    {
    }
    uint32 GetTripsForPort(cPortLot& portLot) override
    {
        // Ports are told apart by the origin cell of their lot. A port without an entry has 0
        // trips, which gives it efficiency 1.
        const auto found = mTrips.find({portLot.GetX(), portLot.GetZ()});
        return found == mTrips.end() ? 0 : found->second;
    }
    // The stage is read while the hook runs. The growth test finds 1 here for a first upgrade, so
    // the port's stage must be raised before this call.
    void OnStageChange(cPortLot& portLot) override { mStageChanges.push_back(portLot.GetStage()); }
    void OnNewLotCreated(cPortLot&) override { ++mNewLots; }
    void SendAdvisorUpgradeMessage(cPortLot&) override { SendAdvisorMessage(kOffer); }
    void DoMonthlyTick() override { ++mTicks; }
    void UpdateBudget() override { ++mBudgetUpdates; }
    // A negative mFunding follows the required sum, so ports stay fully funded when more are added
    // or some grow. From 0 up it is a fixed amount, such as 5 of a required 10 for half funding.
    int64 GetAllocatedFunding() override { return mFunding < 0 ? GetRequiredBudget() : mFunding; }

    using cVQMPortDeveloper::GetPortLots;
    using cVQMPortDeveloper::IsGrowthTriggered;
    std::map<std::pair<int, int>, uint32> mTrips;
    std::vector<uint32> mStageChanges;
    int mNewLots = 0;
    int mTicks = 0;
    int mBudgetUpdates = 0;
    // Below 0: fully funded.
    int64 mFunding = -1;
};
} // namespace

// A port kind with two types: A grows through three stages (capacities
// 100, 200 and 400, costs 10, 20 and 40 a month), B has a single stage.
class PortDeveloperTest : public SaveTest, public cPortWorld
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        SetUpWorld();
        Tune(kPortTuning, {kPortTypeA, kPortTypeB});
        // An upgrade cost stands under the stage it leads to: growing A from stage 0 to stage 1
        // costs 500. The 25 is a percentage, met by efficiencies as 0.25, and the last argument is
        // the size that GetNumPortsBySize looks for.
        PortType(kPortTypeA, {{kStageA0, kStageA1, kStageA2}, {10, 20, 40}, {100, 200, 400}, {0, 500, 900}},
                 25.0f, 1);
        PortType(kPortTypeB, {{kStageB0}, {10}, {100}, {0}}, 25.0f, 3);
        // Templates number their growth stages from 1 while the developer's stages start at 0, so
        // kStageA0 is growth stage 1 here and stage 0 in StageOf.
        Configuration(kStageA0, 1, kZone);
        Configuration(kStageA1, 2, kZone);
        Configuration(kStageA2, 3, kZone);
        Configuration(kStageB0, 1, kZone);
        mDeveloper = Make();
        ASSERT_TRUE(mDeveloper->Init());
    }
    void TearDown() override
    {
        // The developer is released first, while the services the WL pointers name are still in
        // place.
        Drop(mDeveloper);
        TearDownWorld();
        SaveTest::TearDown();
    }
    static cTestPortDeveloper* Make(uint32 tuning = kPortTuning)
    {
        auto* developer = new cTestPortDeveloper(tuning);
        developer->AddRef();
        return developer;
    }
    // The pointer is taken by reference and cleared, so dropping the same variable twice does
    // nothing.
    static void Drop(cTestPortDeveloper*& developer)
    {
        if (developer)
            developer->Release();
        developer = nullptr;
    }
    // A port building inserted into the city at (x, 0).
    cPortTestLot& Port(int x, uint32 configuration = kStageA0, int facing = 0)
    {
        // Both corners belong to the lot: x to x + 3 and 0 to 2 make 4 by 3 cells. Tests put ports
        // 8 cells apart, so their lots do not overlap.
        cPortTestLot& lot = PortBuilding(kGroup, configuration, {x, 0, x + 3, 2}, facing);
        // PortBuilding only sets up the building and its lot; the developer learns of them through
        // this message.
        Deliver(*mDeveloper, cVQMPortDeveloper::kMsgOccupantInserted, BuildingOf(&lot));
        return lot;
    }
    void Month() { Deliver(*mDeveloper, cVQMSimulator::kMsgNewMonth); }
    void StateChanged(cPortTestLot& lot, int32 state)
    {
        // The lot travels as the message's object and the new state as its second data value, with
        // the first pointer left null.
        Deliver(*mDeveloper, cVQMPortDeveloper::kMsgLotStateChanged, nullptr, &lot, uint64(state));
    }
    uint32 StageOf(int x)
    {
        for (const auto& portLot : mDeveloper->GetPortLots())
            if (portLot->GetX() == x)
                return portLot->GetStage();
        ADD_FAILURE() << "no port at " << x;
        // No port type here has such a stage, so a comparison with the result fails as well.
        return 99;
    }
    float EfficiencyOf(int x)
    {
        for (const auto& portLot : mDeveloper->GetPortLots())
            if (portLot->GetX() == x)
                return portLot->mEfficiency;
        ADD_FAILURE() << "no port at " << x;
        return -1.0f;
    }

    cTestPortDeveloper* mDeveloper = nullptr;
};

TEST_F(PortDeveloperTest, InitSubscribesAndJoinsTheClockMonthly)
{
    EXPECT_EQ(mCity.mClock.mAgents, (std::vector<std::pair<int, uint32>>{{6, 2}}));
    EXPECT_EQ(mPortServer.mSubscribed, (std::set<uint32>{cVQMPortDeveloper::kMsgLotStateChanged,
                                                         cVQMPortDeveloper::kMsgCityInitialized,
                                                         cVQMPortDeveloper::kMsgOccupantInserted}));
    EXPECT_EQ(mDeveloper->GetPortTypeCount(), 2u);
    EXPECT_TRUE(mDeveloper->Shutdown());
    EXPECT_TRUE(mCity.mClock.mAgents.empty());
    EXPECT_TRUE(mPortServer.mSubscribed.empty());
    EXPECT_EQ(mDeveloper->GetPortTypeCount(), 0u);
    // Shutdown empties the type list and Init fills it again, so one object can be started a
    // second time.
    ASSERT_TRUE(mDeveloper->Init());
    EXPECT_EQ(mDeveloper->GetPortTypeCount(), 2u);
}

TEST_F(PortDeveloperTest, OnlyAFirstStageLotOfAKnownTypeInTheGroupBecomesAPort)
{
    // Later stages, unknown templates, other groups and previews are no ports.
    Configuration(0xC0, 1, kZone);
    // Each candidate breaks one condition and meets the others, so that each is tried alone.
    // Template 0xC0, for example, has growth stage 1 and the right zone, but no port type lists
    // it.
    PortBuilding(kGroup, kStageA1, {10, 10, 11, 11});
    PortBuilding(kGroup, 0xC0, {20, 10, 21, 11});
    PortBuilding(0x1509, kStageA0, {30, 10, 31, 11});
    cPortTestLot& preview = PortBuilding(kGroup, kStageA0, {40, 10, 41, 11});
    static_cast<cFakeBusinessBuilding*>(BuildingOf(&preview))
        ->Set(cVQMPortDeveloper::kPropPreview, uint32(1));
    // The buildings above have not been announced yet. The map's order does not matter, as none of
    // them may become a port.
    for (auto& [building, lot] : mLots.mBuildingLots)
        Deliver(*mDeveloper, cVQMPortDeveloper::kMsgOccupantInserted, building);
    EXPECT_EQ(mDeveloper->GetNumPorts(~0u, ~0u), 0u);
    EXPECT_EQ(mDeveloper->mNewLots, 0);

    cPortTestLot& a = Port(0);
    Port(8, kStageB0);
    // The same building told twice stays one port.
    Deliver(*mDeveloper, cVQMPortDeveloper::kMsgOccupantInserted, BuildingOf(&a));
    EXPECT_EQ(mDeveloper->GetNumPorts(~0u, ~0u), 2u);
    EXPECT_EQ(mDeveloper->GetNumPortsBySize(1), 1u);
    EXPECT_EQ(mDeveloper->GetNumPortsBySize(3), 1u);
    // Bit 1 in both masks matches nothing while both ports are at stage 0. The loading test gets 1
    // from the same call once A has reached stage 1.
    EXPECT_EQ(mDeveloper->GetNumPorts(1u << 1, 1u << 1), 0u);
    EXPECT_EQ(mDeveloper->mNewLots, 2);
    // Two ports bring two budget updates, so the repeated message must not cause a third. The sum
    // below is 10 for A and 10 for B.
    EXPECT_EQ(mDeveloper->mBudgetUpdates, 2);
    EXPECT_EQ(mDeveloper->GetRequiredBudget(), 20);
    std::vector<cIVQMLot*> lots;
    mDeveloper->GetAllPortLots(lots);
    EXPECT_EQ(lots.size(), 2u);
}

TEST_F(PortDeveloperTest, EfficiencyFallsWithTripsAgainstTheFundedCapacity)
{
    struct Case
    {
        uint32 trips;
        int64 funding; // of 10 required; below 0 fully funded
        float efficiency;
    };
    // Funding scales the capacity: 5 of 10 leaves 50 of 100 trips, so 25 trips give 1 - 25 / 50 =
    // 0.5, and 60 trips stop at 0. Without funding the capacity is 0: no trips still give 1, while
    // a single trip gives 0.
    const Case cases[] = {
        {0, -1, 1.0f}, {25, -1, 0.75f}, {100, -1, 0.0f}, {150, -1, 0.0f},
        {25, 5, 0.5f}, {60, 5, 0.0f},   {0, 0, 1.0f},    {1, 0, 0.0f},
    };
    Port(0);
    for (const Case& c : cases)
    {
        mDeveloper->mTrips[{0, 0}] = c.trips;
        mDeveloper->mFunding = c.funding;
        Month();
        EXPECT_FLOAT_EQ(EfficiencyOf(0), c.efficiency) << c.trips << " trips, funding " << c.funding;
    }
    EXPECT_EQ(mDeveloper->mTicks, int(std::size(cases)));
}

TEST_F(PortDeveloperTest, APortThatCostsNothingIsFullyFundedAndOneWithoutCapacityIsUnused)
{
    // Neither divides by zero: the ratio and the usage stay numbers.
    PortType(kPortTypeB, {{kStageB0}, {0}, {0}, {0}});
    // The developer from SetUp has already read type B's old figures, so a fresh one is made.
    // Swapping it into mDeveloper lets the helpers and TearDown work on the new one, and the old
    // one is dropped.
    cTestPortDeveloper* free = Make();
    std::swap(free, mDeveloper);
    Drop(free);
    ASSERT_TRUE(mDeveloper->Init());
    cPortTestLot& lot = Port(0, kStageB0);
    mDeveloper->mTrips[{0, 0}] = 5;
    // The decay threshold here is PortType's default of 0 percent, which an efficiency of 0 does
    // not fall below, and the lot's default age of 100 days is past the 90 that decay waits for.
    mDeveloper->mFunding = 0;
    Month();
    EXPECT_FLOAT_EQ(EfficiencyOf(0), 0.0f);
    ASSERT_EQ(mDemand.mEffects.size(), 1u);
    // The share is 0 before and after in spite of the 5 trips, and the effect is still sent.
    EXPECT_EQ(mDemand.mEffects[0], std::make_tuple(lot.mBuildingType, 0.0f, 0.0f));
    // Nobody funds it, yet it is owed nothing: the decay follows the funding.
    EXPECT_EQ(lot.mCondition, cIVQMLot::kDistressed1);
}

TEST_F(PortDeveloperTest, UsageMovesTheDemandFromTheLastShareToTheNew)
{
    cPortTestLot& lot = Port(0);
    mDeveloper->mTrips[{0, 0}] = 40;
    Month();
    mDeveloper->mTrips[{0, 0}] = 250;
    Month();
    // Trips beyond the capacity count as full use, so 250 of 100 gives 1.0. The second effect
    // starts from the 0.4 sent last; starting from 0 again would count that share twice.
    EXPECT_EQ(mDemand.mEffects, (std::vector<std::tuple<uint32, float, float>>{
                                    {lot.mBuildingType, 0.0f, 0.4f}, {lot.mBuildingType, 0.4f, 1.0f}}));
    uint32 used = 0, capacity = 0;
    EXPECT_TRUE(mDeveloper->GetPortUsageValues(&lot, used, capacity));
    EXPECT_EQ(used, 100u);
    EXPECT_EQ(capacity, 100u);
    // No port stands on this lot. The two outputs still hold 100 from the call above, so the zeros
    // below show that a failed lookup clears them.
    cPortTestLot other({50, 50, 50, 50});
    EXPECT_FALSE(mDeveloper->GetPortUsageValues(&other, used, capacity));
    EXPECT_EQ(used, 0u);
    EXPECT_EQ(capacity, 0u);
}

TEST_F(PortDeveloperTest, OldPortsDecayWhenUnfundedOrInefficient)
{
    struct Case
    {
        int days;
        uint32 trips;
        int64 funding;
        cIVQMLot::BuildingCondition condition;
    };
    // Decay waits until a lot is more than 90 days old. Then lack of funding brings it, or an
    // efficiency below 25 percent: 78 trips leave 0.22 and the lot decays, 70 leave 0.30 and it
    // does not.
    const Case cases[] = {
        {91, 10, 0, cIVQMLot::kDistressed1},  {90, 10, 0, cIVQMLot::kNew},
        {91, 80, -1, cIVQMLot::kDistressed1}, {91, 78, -1, cIVQMLot::kDistressed1},
        {91, 70, -1, cIVQMLot::kNew},         {30, 80, -1, cIVQMLot::kNew},
    };
    cPortTestLot& lot = Port(0);
    for (const Case& c : cases)
    {
        lot.mDays = c.days;
        // Without this reset the distress of one row would carry into the next.
        lot.mCondition = cIVQMLot::kNew;
        mDeveloper->mTrips[{0, 0}] = c.trips;
        mDeveloper->mFunding = c.funding;
        Month();
        EXPECT_EQ(lot.mCondition, c.condition) << c.days << " days, " << c.trips << " trips";
    }
    // A lot without power keeps its condition and its efficiency.
    lot.mCondition = cIVQMLot::kUnpowered;
    mDeveloper->mTrips[{0, 0}] = 0;
    Month();
    EXPECT_EQ(lot.mCondition, cIVQMLot::kUnpowered);
    // The 0.2 is left from the last row's 80 trips; with the 0 trips set now a new calculation
    // would have given 1.0.
    EXPECT_FLOAT_EQ(EfficiencyOf(0), 0.2f);
}

TEST_F(PortDeveloperTest, TwoPortsNearCapacityBringOneOfferAndAcceptingGrowsBoth)
{
    // This port has a facing other than the default so that the rebuilt lot can be seen to keep
    // it.
    cPortTestLot& first = Port(0, kStageA0, 1);
    Port(8);
    Port(16);
    // Each port has room for 100 trips. Use of 96 is enough for growth and 95 is not, so the third
    // port must stay behind.
    mDeveloper->mTrips[{0, 0}] = 96;
    mDeveloper->mTrips[{8, 0}] = 100;
    mDeveloper->mTrips[{16, 0}] = 95;
    Month();
    EXPECT_EQ(mAdvisors.mEvents, std::vector<uint32>{kOffer});

    mBudget->SetTotalFunds(5000);
    EXPECT_TRUE(mDeveloper->GrowPortsToNextStage());
    EXPECT_EQ(StageOf(0), 1u);
    EXPECT_EQ(StageOf(8), 1u);
    EXPECT_EQ(StageOf(16), 0u);
    // Two upgrades to stage 1 at 500 each are taken from the 5000.
    EXPECT_EQ(mBudget->GetTotalFunds(), 4000);
    EXPECT_EQ(mDeveloper->mStageChanges, (std::vector<uint32>{1, 1}));
    // The two grown ports now cost 20 each and the third still costs 10.
    EXPECT_EQ(mDeveloper->GetRequiredBudget(), 50);
    // The lot is rebuilt in place with the next stage's template.
    ASSERT_EQ(mLotDeveloper.mDemolished.size(), 2u);
    EXPECT_EQ(mLotDeveloper.mDemolished[0], &first);
    // The old lot covers cells 0 to 3 and 0 to 2, which makes a request for 4 by 3 at the same
    // origin with the same facing.
    EXPECT_EQ(mLots.mCreated[0], std::make_tuple(0, 0, 4, 3, 1));
    ASSERT_EQ(mLotDeveloper.mBuilt.size(), 2u);
    auto* rebuilt = static_cast<cPortTestLot*>(std::get<0>(mLotDeveloper.mBuilt[0]));
    EXPECT_EQ(std::get<1>(mLotDeveloper.mBuilt[0]), mConfigurations.GetLotConfiguration(kStageA1));
    EXPECT_EQ(std::get<2>(mLotDeveloper.mBuilt[0]), 0u);
    EXPECT_TRUE(std::get<3>(mLotDeveloper.mBuilt[0]));
    // The fake ConstructDefaultLot leaves the lot's template alone, so this holds only if the
    // developer sets it itself.
    EXPECT_EQ(rebuilt->mpConfiguration, mConfigurations.GetLotConfiguration(kStageA1));
    EXPECT_EQ(rebuilt->mZoneUpdates, 1);

    // The swap's own demolition keeps the port; a later one removes it.
    StateChanged(first, cIVQMLot::kDestructing);
    // The port already stands on the rebuilt lot, so news about the old one must neither remove it
    // nor clear its zone.
    EXPECT_EQ(mDeveloper->GetNumPorts(~0u, ~0u), 3u);
    EXPECT_TRUE(mCity.mPortZones.mPlaced.empty());
    StateChanged(*rebuilt, cIVQMLot::kDestructing);
    EXPECT_EQ(mDeveloper->GetNumPorts(~0u, ~0u), 2u);
    ASSERT_EQ(mCity.mPortZones.mPlaced.size(), 1u);
    // When the port goes, the cells of its lot are placed again with zone type 0.
    EXPECT_EQ(mCity.mPortZones.mPlaced[0], std::make_pair(VQMRect<int>{0, 0, 3, 2}, 0));
}

TEST_F(PortDeveloperTest, APortAtItsLastStageOrUnderConstructionNeverGrows)
{
    // Stage 0 is already the last one for type B, while the second port has stages left and is
    // held back by its state alone. Trips at ten times the capacity rule out low use as the
    // reason.
    cPortTestLot& single = Port(0, kStageB0);
    cPortTestLot& building = Port(8);
    building.mState = cIVQMLot::kConstructing;
    mDeveloper->mTrips[{0, 0}] = 1000;
    mDeveloper->mTrips[{8, 0}] = 1000;
    Month();
    EXPECT_TRUE(mAdvisors.mEvents.empty());
    // The result is true even when no port grows, so the stages and the demolitions have to be
    // checked as well.
    EXPECT_TRUE(mDeveloper->GrowPortsToNextStage());
    EXPECT_EQ(StageOf(0), 0u);
    EXPECT_EQ(StageOf(8), 0u);
    EXPECT_TRUE(mLotDeveloper.mDemolished.empty());
    (void)single;
}

TEST_F(PortDeveloperTest, APortTheCityCannotPayForKeepsItsStage)
{
    Port(0);
    Port(8);
    mDeveloper->mTrips[{0, 0}] = 100;
    mDeveloper->mTrips[{8, 0}] = 100;
    mBudget->SetTotalFunds(600);
    EXPECT_TRUE(mDeveloper->GrowPortsToNextStage());
    // The sum leaves open which of the two ports is served first. After one upgrade 100 is left,
    // too little for another 500.
    EXPECT_EQ(StageOf(0) + StageOf(8), 1u) << "one upgrade of 500 is paid, the second is not";
    EXPECT_EQ(mBudget->GetTotalFunds(), 100);
    EXPECT_EQ(mLotDeveloper.mDemolished.size(), 1u);
}

TEST_F(PortDeveloperTest, AFailedSwapLeavesTheStageAndChargesNothing)
{
    Port(0);
    mDeveloper->mTrips[{0, 0}] = 100;
    // The new lot is refused when the old one is already down, so the stage, the hook and the
    // payment must all wait until the new lot exists.
    mLots.mbCreates = false;
    mBudget->SetTotalFunds(5000);
    EXPECT_TRUE(mDeveloper->GrowPortsToNextStage());
    EXPECT_EQ(StageOf(0), 0u);
    EXPECT_EQ(mBudget->GetTotalFunds(), 5000);
    EXPECT_TRUE(mDeveloper->mStageChanges.empty());
    // The port has lost its lot: the month passes it by.
    Month();
    EXPECT_TRUE(mDemand.mEffects.empty());
}

TEST_F(PortDeveloperTest, TheMonthRecordsTheMeanEfficiencyInPercent)
{
    Port(0);
    Port(8);
    mDeveloper->mTrips[{0, 0}] = 33;
    mDeveloper->mTrips[{8, 0}] = 0;
    Month();
    // (0.67 + 1) / 2 = 83.5 %, to the even neighbour.
    EXPECT_EQ(HistoryValues(kHistory),
              std::vector<int64>{int64(std::nearbyint((0.67f + 1.0f) / 2 * 100.0f))});
    // Use of 33 of 100 trips leaves 0.67 and the idle port has 1. The developer returns the mean
    // as a fraction, while the history gets it as a rounded percentage.
    EXPECT_FLOAT_EQ(mDeveloper->GetAvgEfficiency(), (0.67f + 1.0f) / 2);
}

TEST_F(PortDeveloperTest, TheLeastEfficientPortIsTheFirstOfTheLowest)
{
    float efficiency = 0.0f;
    VQMPoint<int> where{-1, -1};
    // Without ports there is no lowest one, so the call reports false, and the mean is 1 instead
    // of 0 / 0.
    EXPECT_FALSE(mDeveloper->GetLeastEfficientPort(efficiency, where));
    EXPECT_FLOAT_EQ(mDeveloper->GetAvgEfficiency(), 1.0f);
    Port(0);
    Port(8);
    Port(16);
    // The ports at 8 and 16 tie at 0.5, and the one placed first must win. The port at 0 has no
    // trips and stays at 1.
    mDeveloper->mTrips[{8, 0}] = 50;
    mDeveloper->mTrips[{16, 0}] = 50;
    Month();
    ASSERT_TRUE(mDeveloper->GetLeastEfficientPort(efficiency, where));
    EXPECT_FLOAT_EQ(efficiency, 0.5f);
    EXPECT_EQ(where.x, 8);
    EXPECT_EQ(where.z, 0);
}

namespace
{
// A stream that takes nothing.
class cPortFullOStream : public cJXOStream
{
public:
    void Flush() override {}
    // The stream shows its failure both ways, by refusing the bytes here and through GetError.
    bool SetVoid(const void*, uint32) override { return false; }
    bool GetError() const override { return true; }
};

std::vector<uint8> PortRecordBytes(const cIHBSerializable& record)
{
    cJXMemOStream out;
    // A fatal gtest assertion returns without a value and does not compile in a function that
    // returns the bytes, hence EXPECT.
    EXPECT_TRUE(record.Write(out));
    return out.GetBytes();
}

bool ReadPortRecord(cIHBSerializable& record, const std::vector<uint8>& bytes)
{
    cJXMemIStream in(bytes.data(), bytes.size());
    // The result is handed back instead of asserted because several tests expect a refusal.
    return record.Read(in);
}

// Record offsets: version, tuning, zone type, count, then ten bytes a port.
constexpr size_t kPortCountOffset = 8;
// The count takes the two bytes before this offset.
constexpr size_t kFirstPortOffset = 10;
// Within these ten bytes the stage comes first and the type starts at offset 4, which the test of
// dropped ports relies on.
constexpr size_t kSavedPortBytes = 10;
} // namespace

TEST_F(PortDeveloperTest, TheRecordBringsBackEachPortWithTheSavedTuning)
{
    cPortTestLot& a = Port(0);
    Port(8, kStageB0);
    mDeveloper->mTrips[{0, 0}] = 100;
    mBudget->SetTotalFunds(5000);
    ASSERT_TRUE(mDeveloper->GrowPortsToNextStage());
    const std::vector<uint8> bytes = PortRecordBytes(*mDeveloper);
    ASSERT_EQ(bytes.size(), kFirstPortOffset + 2 * kSavedPortBytes);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[kPortCountOffset], 2);

    // A loaded developer knows no tuning until the record names it.
    cTestPortDeveloper* loaded = Make(0);
    // The record is read before Init, and lots are looked at after the message that the city is
    // initialized. A test that loads ports with their lots should keep this order.
    ASSERT_TRUE(ReadPortRecord(*loaded, bytes));
    EXPECT_EQ(loaded->GetPortTypeCount(), 2u);
    ASSERT_TRUE(loaded->Init());
    Deliver(*loaded, cVQMPortDeveloper::kMsgCityInitialized);
    EXPECT_EQ(loaded->GetNumPortsBySize(1), 1u);
    EXPECT_EQ(loaded->GetNumPorts(1u << 1, 1u << 1), 1u);
    EXPECT_EQ(loaded->GetNumPortsBySize(3), 1u);
    // A was saved at stage 1 and costs 20; B adds 10.
    EXPECT_EQ(loaded->GetRequiredBudget(), 30);
    std::vector<cIVQMLot*> lots;
    loaded->GetAllPortLots(lots);
    ASSERT_EQ(lots.size(), 2u);
    EXPECT_NE(lots[0], &a); // rebuilt by the swap
    // GetLot passes over the demolished lot with the same origin, so this is the rebuilt one.
    EXPECT_EQ(lots[0], mLots.GetLot(0, 0, true));
    EXPECT_EQ(lots[1], mLots.GetLot(8, 0, true));
    // Writing the loaded developer again must give the same bytes, which would show a field lost
    // on the way in.
    EXPECT_EQ(PortRecordBytes(*loaded), bytes);
    Drop(loaded);
}

TEST_F(PortDeveloperTest, SavedPortsTheTuningDoesNotDescribeAreDropped)
{
    Port(0);
    Port(8);
    Port(16);
    std::vector<uint8> bytes = PortRecordBytes(*mDeveloper);
    // The first port's type beyond the list, the second's stage beyond its type.
    bytes[kFirstPortOffset + 4] = 2;
    // Type A has stages 0 to 2, so 3 is just past the end, as type 2 is past the two listed. The
    // read still succeeds and keeps the untouched port at 16.
    bytes[kFirstPortOffset + kSavedPortBytes] = 3;
    cTestPortDeveloper* loaded = Make();
    ASSERT_TRUE(ReadPortRecord(*loaded, bytes));
    EXPECT_EQ(loaded->GetNumPorts(~0u, ~0u), 1u);
    EXPECT_EQ(loaded->GetPortLots().front()->GetX(), 16);
    Drop(loaded);
}

TEST_F(PortDeveloperTest, ARecordCutShortLeavesADeveloperWithoutTuningWithoutIt)
{
    Port(0);
    const std::vector<uint8> bytes = PortRecordBytes(*mDeveloper);
    cTestPortDeveloper* loaded = Make(0);
    // One missing byte is enough for a refusal. The tuning named in the record must not stick
    // then, and the same object must still accept the whole record afterwards.
    EXPECT_FALSE(ReadPortRecord(*loaded, {bytes.begin(), bytes.end() - 1}));
    EXPECT_EQ(loaded->GetPortTypeCount(), 0u);
    ASSERT_TRUE(ReadPortRecord(*loaded, bytes));
    EXPECT_EQ(loaded->GetPortTypeCount(), 2u);
    EXPECT_EQ(loaded->GetNumPorts(~0u, ~0u), 1u);
    EXPECT_EQ(PortRecordBytes(*loaded), bytes) << "the record's tuning taken whole";
    Drop(loaded);
}

TEST_F(PortDeveloperTest, ARefusedRecordLeavesThePortsAndAFailedWriteSaysSo)
{
    Port(0);
    Port(8);
    const std::vector<uint8> bytes = PortRecordBytes(*mDeveloper);
    std::vector<uint8> otherVersion = bytes;
    otherVersion[0] = 2;
    const std::vector<uint8> cut(bytes.begin(), bytes.end() - 1);
    std::vector<uint8> overCounted = bytes;
    overCounted[kPortCountOffset] = 200;
    // The records have another version, a missing last byte, a count of 200 with bytes for two
    // ports, and no bytes at all. The ports are counted after each, so a read that clears the list
    // before it fails is caught.
    for (const auto& record : {otherVersion, cut, overCounted, std::vector<uint8>{}})
    {
        EXPECT_FALSE(ReadPortRecord(*mDeveloper, record));
        EXPECT_EQ(mDeveloper->GetNumPorts(~0u, ~0u), 2u);
    }
    cPortFullOStream full;
    EXPECT_FALSE(mDeveloper->Write(full));
}
