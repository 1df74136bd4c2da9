/*
 * Checks how the prop developer shares a tract's optional prop slots among its requesters and
 * keeps the standing props in line with that share. Two table tests call the arithmetic directly:
 * the first turns slots and occupancy into a target, the second splits a target by requested
 * shares. The others initialise the developer in the fake city, run one of its steps and look at
 * what stands on a cell or where the scan is. A type's satisfaction ID in the catalogue decides
 * which requester may take it.
 */
#include "VQMSim/tests/Props/PropWorld.h"

using namespace PropWorld;

namespace
{
constexpr uint32 kPlainProp = 0x7E0D2001;
constexpr uint32 kLowProp = 0x7E0D2011;
constexpr uint32 kMiddleProp = 0x7E0D2012;
constexpr uint32 kHighProp = 0x7E0D2013;
// Types registered under this ID are open to the wealth requester. kPlainProp is registered under
// 0 and so stays outside its choice.
constexpr uint32 kWealth = cVQMWealthRequester::kSatisfactionId;
constexpr int kTractCells = cVQMPropDeveloper::kTractCells;
} // namespace

TEST(OptionalPropShares, TargetFollowsOccupancyAndNeverGoesBelowNothing)
{
    // The occupancy sum is averaged over the livable count and the product is rounded down: 10
    // slots at 1.1 over 2 give 10 * 0.55 = 5.5, so 5. A negative slot count ends at 0 instead of
    // wrapping round in the unsigned result.
    struct Case
    {
        int32 slots;
        float occupancySum;
        uint32 livable;
        uint32 target;
    } cases[] = {
        {10, 0.55f, 1, 5}, {10, 1.1f, 2, 5}, {10, 0.0f, 3, 0},
        {-1, 1.0f, 1, 0},  {-5, 0.5f, 2, 0}, {7, 1.0f, 1, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cVQMPropDeveloper::OptionalPropTarget(c.slots, c.occupancySum, c.livable), c.target)
            << c.slots << " slots at " << c.occupancySum << " over " << c.livable;
}

TEST(OptionalPropShares, RemainderGoesRoundRobinFromTheSecondRequester)
{
    // Each share first gets target * share / sum, rounded down, and the rest is dealt out one by
    // one from index 1. For {2, 1, 1} and 7 that is 3, 1 and 1, with two left for the second and
    // third: {3, 2, 2}. A zero share is passed over, so {10, 0, 10} gives its spare prop to the
    // third, and shares that sum to 0 get nothing.
    struct Case
    {
        std::vector<uint32> shares;
        uint32 target;
        std::vector<uint32> alloc;
    } cases[] = {
        {{10}, 5, {5}},      {{10, 10}, 3, {1, 2}},     {{10, 0, 10}, 3, {1, 0, 2}},
        {{1, 1}, 5, {2, 3}}, {{2, 1, 1}, 7, {3, 2, 2}}, {{0, 0}, 5, {0, 0}},
        {{}, 5, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cVQMPropDeveloper::AllocateOptionalProps(c.shares, c.target), c.alloc)
            << "target " << c.target;
}

TEST_F(PropDeveloperTest, TheWealthRequesterAloneTakesEveryPropOfTheTarget)
{
    mCity.mProps.AddType(kLowProp, kWealth, 1);
    mCity.mProps.AddType(kHighProp, kWealth, 3);
    mCity.mProps.AddType(kPlainProp, 0, 1);
    // Ten slots at 0.55 make a target of 5. Occupant wealth 1 rules out kHighProp, so kLowProp has
    // to fill all five.
    AddLot(3, 4, 10, {kLowProp, kHighProp, kPlainProp}, 0.55f).mOccupantWealth = 1;
    mpDeveloper->Init();
    ASSERT_EQ(mpDeveloper->GetRequesters().size(), 1u);

    mpDeveloper->UpdateTract(0, 0);

    const auto props = mCity.mProps.On(3, 4);
    ASSERT_EQ(props.size(), 5u);
    for (cStandingProp* prop : props)
    {
        EXPECT_EQ(prop->mPropType, kLowProp);
        EXPECT_EQ(prop->RequesterIndex(), 0u);
    }
}

TEST_F(PropDeveloperTest, TwoEvenRequestersSplitATargetOfThreeTwoToTheSecond)
{
    mCity.mProps.AddType(kPlainProp, 0, 0);
    AddLot(0, 0, 3, {kPlainProp});
    InitWith({&mFirst, &mSecond});

    mpDeveloper->UpdateTract(0, 0);

    EXPECT_EQ(PropsFor(0), 1u);
    EXPECT_EQ(PropsFor(1), 2u);
    // A second visit finds the tract balanced.
    mpDeveloper->UpdateTract(0, 0);
    // The counts must stand still: a visit does not swap props that already fit the split.
    EXPECT_EQ(mCity.mProps.mStanding.size(), 3u);
    EXPECT_EQ(mCity.mProps.mRemoved, 0);
}

TEST_F(PropDeveloperTest, AnEmptiedTractLosesOneKeptPropPerRequesterPerVisit)
{
    mCity.mProps.AddType(kPlainProp, 0, 0);
    // Occupancy 0 makes the target 0 although the lot has four slots, so each standing prop is
    // surplus.
    AddLot(0, 0, 4, {kPlainProp}, 0.0f);
    InitWith({&mFirst, &mSecond});
    mCity.mProps.StandFor(0, kPlainProp, 0, 0, kFirstSlotTag);
    mCity.mProps.StandFor(0, kPlainProp, 0, 0, kFirstSlotTag + 1);
    mCity.mProps.StandFor(1, kPlainProp, 0, 0, kFirstSlotTag + 2);

    // Props left to requesters 0 and 1 after each visit. They start with two and one, so the first
    // needs two visits, and the third visit finds nothing to remove.
    const std::pair<size_t, size_t> left[] = {{1, 0}, {0, 0}, {0, 0}};
    for (const auto& [first, second] : left)
    {
        mpDeveloper->UpdateTract(0, 0);
        EXPECT_EQ(PropsFor(0), first);
        EXPECT_EQ(PropsFor(1), second);
    }
}

TEST_F(PropDeveloperTest, PropsOfNoKnownRequesterOrNoObjectChangeTheSlotCount)
{
    // Two slots at half occupancy: a prop of no requester leaves one slot
    // (target 0); a prop whose tag names no object leaves one slot of
    // three (target 0); requester indexes past the list count as none.
    struct Case
    {
        const char* name;
        uint32 tag;
        int32 requester; // -1: no property
        float occupancy;
        // Props the visit adds beside the one already standing.
        size_t made;
    } cases[] = {
        {"no requester", kFirstSlotTag, -1, 0.5f, 0},
        {"removed requester", kFirstSlotTag, 5, 0.5f, 0},
        {"unknown tag at half", 0x7E0DDEAD, 0, 0.5f, 0},
        {"unknown tag at full", 0x7E0DDEAD, 0, 1.0f, 1},
    };
    mCity.mProps.AddType(kPlainProp, 0, 0);
    InitWith({&mFirst});
    int tract = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets a tract of its own, so props of an earlier case do not enter its slot
        // count.
        const int x = kTractCells * tract;
        AddLot(x, 0, 2, {kPlainProp}, c.occupancy);
        cStandingProp* standing = c.requester < 0
                                      ? mCity.mProps.Stand(kPlainProp, x, 0, c.tag)
                                      : mCity.mProps.StandFor(uint32(c.requester), kPlainProp, x, 0, c.tag);

        mpDeveloper->UpdateTract(tract++, 0);

        const auto props = mCity.mProps.On(x, 0);
        ASSERT_EQ(props.size(), 1 + c.made);
        // On lists props in the order they were stood, so the one from before the visit comes
        // first if it was left alone.
        EXPECT_EQ(props.front(), standing);
    }
}

TEST_F(PropDeveloperTest, AKeptPropTheSelectorNoLongerTakesIsReplacedInTheSameVisit)
{
    mCity.mProps.AddType(kLowProp, kWealth, 1);
    mCity.mProps.AddType(kHighProp, kWealth, 3);
    cScriptedLot& lot = AddLot(0, 0, 1, {kLowProp, kHighProp});
    lot.mOccupantWealth = 3;
    mpDeveloper->Init();
    // Requester 0 is the wealth requester that Init installs. Its prop of wealth 1 already meets
    // the target of 1, but the occupants have wealth 3, so it must go before kHighProp can have
    // the only slot.
    mCity.mProps.StandFor(0, kLowProp, 0, 0, kFirstSlotTag);

    mpDeveloper->UpdateTract(0, 0);

    const auto props = mCity.mProps.On(0, 0);
    ASSERT_EQ(props.size(), 1u);
    EXPECT_EQ(props[0]->mPropType, kHighProp);
}

TEST_F(PropDeveloperTest, TheWealthRequesterTakesMiddleWealthOnPortsAndPloppedBuildings)
{
    mCity.mProps.AddType(kLowProp, kWealth, 1);
    mCity.mProps.AddType(kMiddleProp, kWealth, 2);
    mCity.mProps.AddType(kHighProp, kWealth, 3);
    AddLot(2, 2, 1, {}).mOccupantWealth = 3;
    mpDeveloper->Init();
    cIVQMPropRequester* wealth = mpDeveloper->GetRequesters().front();
    const std::pair<cIVQMZoneManager::ZoneType, uint32> cases[] = {
        {cIVQMZoneManager::kAirport, kMiddleProp},
        {cIVQMZoneManager::kSeaport, kMiddleProp},
        {cIVQMZoneManager::kPloppedBuilding, kMiddleProp},
        {cIVQMZoneManager::kHighDensityResidential, kHighProp},
        {cIVQMZoneManager::kSpaceport, kHighProp},
    };
    for (const auto& [zone, chosen] : cases)
    {
        // The zone holds for every cell and the occupant wealth stays 3 throughout, so a choice of
        // kMiddleProp comes from the zone alone.
        mCity.mZones.mZone = zone;
        EXPECT_EQ(wealth->SelectProp({kLowProp, kMiddleProp, kHighProp}, 2, 2), chosen) << "zone " << zone;
    }
    // Off the lots the road's neighbourhood decides; here it has none.
    EXPECT_EQ(wealth->SelectProp({kLowProp, kMiddleProp, kHighProp}, 9, 9), 0u);
}

TEST_F(PropDeveloperTest, TheScanVisitsEveryTractRowByRowThenStartsOver)
{
    mpDeveloper->Init();
    const ScanningIterator& tracts = mpDeveloper->GetTractIterator();
    // 64 cells in tracts of 8 give the indexes 0 to 7, and the scan includes both ends.
    EXPECT_EQ(tracts.mRect.right, 7);
    EXPECT_EQ(tracts.mRect.bottom, 7);
    // The first message only starts the scan.
    mpDeveloper->DoIdle(0);
    EXPECT_EQ(tracts.mState, ScanningIterator::kNotStarted);
    // Each entry sends that many further messages and names the tract then reached. After (0, 0)
    // and (1, 0), seven more finish row 0 and step to (0, 1). Another 55 bring the total to 64
    // visits, the last tract, and the next message wraps to the first.
    const std::tuple<int, int32, int32> visits[] = {{1, 0, 0}, {1, 1, 0}, {7, 0, 1}, {55, 7, 7}, {1, 0, 0}};
    for (const auto& [messages, x, z] : visits)
    {
        for (int i = 0; i < messages; ++i)
            mpDeveloper->DoIdle(0);
        EXPECT_EQ(tracts.mX, x);
        EXPECT_EQ(tracts.mZ, z);
    }
}

TEST_F(PropDeveloperTest, UpdatingEveryTractFillsEachLotsSlots)
{
    mCity.mProps.AddType(kPlainProp, 0, 0);
    // Set before InitWith, because the scan rectangle is already in place when Init returns.
    mCity.mCellCount = 20; // two whole tracts each way; cells 16 to 19 are not scanned
    AddLot(1, 1, 2, {kPlainProp});
    AddLot(9, 12, 2, {kPlainProp});
    AddLot(17, 17, 2, {kPlainProp});
    InitWith({&mFirst});

    mpDeveloper->UpdateAllOptionalProps();

    EXPECT_EQ(mCity.mProps.On(1, 1).size(), 2u);
    EXPECT_EQ(mCity.mProps.On(9, 12).size(), 2u);
    EXPECT_EQ(mCity.mProps.On(17, 17).size(), 0u);
}

TEST_F(PropDeveloperTest, ALotLeftEmptyLosesOnlyItsOptionalProps)
{
    cScriptedLot& lot = AddLot(0, 0, 1, {kPlainProp});
    cVQMLotConfigurationObject fixed;
    fixed.mKind = cVQMLotConfigurationObject::kProp;
    fixed.mObjectInstance = 0x7E0D0F00;
    // back() is the configuration AddLot has just appended; a further AddLot before this line
    // would make it another lot's.
    mConfigurations.back()->mObjects.push_back(fixed);
    mpDeveloper->Init();
    // Neither prop carries a requester index, so the lot tag alone tells them apart: kFirstSlotTag
    // leads to an optional object, the other tag to one without that flag.
    mCity.mProps.Stand(kPlainProp, 0, 0, kFirstSlotTag);
    cStandingProp* kept = mCity.mProps.Stand(kPlainProp, 0, 0, fixed.mObjectInstance);

    mpDeveloper->RemoveOptionalPropsInLot(&lot);

    ASSERT_EQ(mCity.mProps.On(0, 0).size(), 1u);
    EXPECT_EQ(mCity.mProps.On(0, 0)[0], kept);
}
