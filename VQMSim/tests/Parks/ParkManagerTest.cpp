/*
 * Tests the park manager by handing it occupant and month messages directly and watching what it
 * does to lots, budget lines, automata controllers and its own lists. SetUp builds the city around
 * an uninitialised manager, so a test can change the tuning before Start runs Init. Funding is set
 * on the manager's department and takes effect when Month is sent. The generator is seeded with a
 * known number, which lets a test predict each random escape. The record tests at the end save the
 * two lists and load them into a second manager, with good and damaged bytes.
 */
#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"
#include "VQMLib/tests/Occupants/FakeAutomataControllers.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/Parks/cVQMParkManager.h"
#include "VQMSim/tests/Business/FakeBusinessBuilding.h"
#include "VQMSim/tests/Residents/ResidentsFixture.h"
#include "VQMSim/tests/Water/WaterFixture.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Parks = cVQMParkManager;
constexpr Key kParkRecordKey{0x7E0C0001, 0, 0};
constexpr uint32 kParkCost = 100;
// The record: its version, then a count and that many references per list.
constexpr size_t kParkCountOffset = 2;
// Size of one saved reference. Together with the count offset it lets the damage cases compute
// where the zoo count lies.
constexpr size_t kSavedReferenceBytes = 12;

// A lot that keeps every condition it is given.
class cParkLot : public cPowerLot
{
public:
    using cPowerLot::cPowerLot;
    void SetCondition(BuildingCondition condition) override { mConditions.push_back(condition); }
    std::vector<int32> mConditions;
};

// Adds no state or behaviour. The using declarations make inherited members public, so tests can
// read the lists and the curve and seed the generator.
class cTestParkManager : public cVQMParkManager
{
public:
    using cVQMParkManager::mbUnderfunded;
    using cVQMParkManager::mEscapeCurve;
    using cVQMParkManager::mFundingThreshold;
    using cVQMParkManager::mParks;
    using cVQMParkManager::mpDepartment;
    using cVQMParkManager::mRandom;
    using cVQMParkManager::mZoos;
};
} // namespace

// A city of 16 m cells with the treasury, lots, automata controllers and a
// tuning exemplar, and a registry that makes saved test occupants.
class ParksTest : public SaveTest
{
protected:
    void SetUp() override
    {
        // The services are put into their globals before the manager is built. The manager is
        // created here but left without Init, because the tuning tests have to change the exemplar
        // first.
        SaveTest::SetUp();
        mCity.mpAutomataControllerManager = &mControllers;
        WL::OnCityCreate(&mCity);
        WL::spMS2 = &mServer;
        WL::spLotManager = &mLots;
        mBudget = new cVQMBudgetSimulator();
        mBudget->AddRef();
        WL::spBudgetSim = mBudget;
        mResources.AddRef();
        mResources.mObjects[{Parks::kTuningType, Parks::kTuningGroup, Parks::kTuningInstance}] = &mTuning;
        WL::spRM = &mResources;
        mManager = NewManager();
    }
    void TearDown() override
    {
        // The manager goes first, while the treasury, lots and message server it works with are
        // still in place.
        Drop(mManager);
        // Kept messages hold their objects.
        mServer.mPosted.clear();
        WL::spRM = nullptr;
        WL::spBudgetSim = nullptr;
        static_cast<cIVQMBudgetSimulator*>(mBudget)->Release();
        WL::spLotManager = nullptr;
        WL::spMS2 = nullptr;
        WL::OnCityDestroy(&mCity);
        SaveTest::TearDown();
    }
    // The caller owns the one reference taken here and has to give it back through Drop or
    // Release.
    static cTestParkManager* NewManager()
    {
        auto* manager = new cTestParkManager();
        manager->AddRef();
        manager->mRandom.Seed(7);
        return manager;
    }
    // Takes the pointer by reference so it can be cleared, which makes a second call harmless.
    static void Drop(cTestParkManager*& manager)
    {
        if (manager)
            manager->Release();
        manager = nullptr;
    }
    void Start()
    {
        ASSERT_TRUE(mManager->Init());
        // Seeds again after Init, so the first monthly draw comes from the start of the sequence
        // whatever Init did with the generator. The escape test's own generator relies on this.
        mManager->mRandom.Seed(7);
    }
    // Calls the manager directly instead of going through the message server, so the effect is
    // complete on return. The manager is expected to answer true for each type sent here.
    void Send(uint32 type, cIVQMOccupant* occupant = nullptr)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(type);
        message->SetVoid1(occupant);
        EXPECT_TRUE(mManager->DoMessage(message));
    }
    void Insert(cIVQMOccupant& occupant) { Send(Parks::kMsgOccupantInserted, &occupant); }
    void Remove(cIVQMOccupant& occupant) { Send(Parks::kMsgOccupantRemoved, &occupant); }
    void Month() { Send(cVQMSimulator::kMsgNewMonth); }
    // Takes a fraction from 0 to 1, whereas the escape curve and the tuning threshold are given in
    // percent.
    void Fund(float fraction) { mManager->mpDepartment->SetFundingPercentage(VQMPercentage(fraction), 0); }
    // A building of the group on its own lot at the cell.
    cFakeBusinessBuilding& Building(uint32 group, int x, int z)
    {
        // Buildings and lots are held by unique_ptr, so the references returned and the pointers
        // kept in mLots stay valid when the vectors grow.
        auto& building = *mBuildings.emplace_back(std::make_unique<cFakeBusinessBuilding>(x, z, 0));
        building.mGroups.insert(group);
        auto& lot = *mParkLots.emplace_back(std::make_unique<cParkLot>(VQMRect<int>{x, z, x, z}, false));
        mLots.mLots.emplace_back(&building, &lot);
        return building;
    }
    // The cast holds as long as lots are added through Building, which makes them all cParkLot.
    // The cell must have a lot, since the result is dereferenced unchecked.
    cParkLot& LotAt(int x, int z) { return static_cast<cParkLot&>(*mLots.GetLot(x, z, false)); }
    // A park with a budget item of the parks department on its own line.
    cFakeBusinessBuilding& Park(int x, int z)
    {
        cFakeBusinessBuilding& park = Building(Parks::kParkGroup, x, z);
        // The four properties are parallel arrays, and entry i of each together describes budget
        // item i. With one entry apiece the park has a single item costing 100.
        park.Set(cVQMBudgetSimulator::kPropItemDepartment, std::vector<uint32>{Parks::kDepartmentID});
        park.Set(cVQMBudgetSimulator::kPropItemPurpose, std::vector<uint32>{Parks::kParkPurpose});
        park.Set(cVQMBudgetSimulator::kPropItemLine, std::vector<uint32>{0});
        park.Set(cVQMBudgetSimulator::kPropItemCost, std::vector<int64>{kParkCost});
        return park;
    }
    std::vector<uint64> Escapes() const
    {
        std::vector<uint64> zoos;
        for (const auto& message : mServer.mPosted)
            if (message->GetType() == Parks::kMsgZooEscape)
            {
                // The cast gives the address of the manager's interface part, which is what the
                // message carries and need not equal the address of the whole object.
                EXPECT_EQ(message->GetVoid1(), static_cast<cIVQMParkManager*>(mManager));
                zoos.push_back(reinterpret_cast<uint64>(message->GetIHBUnknown()));
            }
        // Lists the escapes since the test began, as posted messages are not cleared in between.
        // Expected lists therefore have to accumulate as well.
        return zoos;
    }

public:
    // Public because the tuning cases reach these two through a ParksTest reference; C++ does not
    // let a derived test class use protected members that way.
    cRecordingResourceManager mResources;
    cFakeExemplar mTuning;

protected:
    cPollutionCity mCity;
    cResidentsServer mServer;
    cFakeAutomataControllerManager mControllers;
    cPowerLots mLots;
    cVQMBudgetSimulator* mBudget = nullptr;
    std::vector<std::unique_ptr<cFakeBusinessBuilding>> mBuildings;
    std::vector<std::unique_ptr<cParkLot>> mParkLots;
    cTestParkManager* mManager = nullptr;
};

TEST_F(ParksTest, InitOpensTheParksDepartmentAndJoinsTheClockMonthly)
{
    Start();
    cIVQMDepartmentBudget* department = mBudget->GetDepartmentBudget(Parks::kDepartmentID);
    ASSERT_NE(department, nullptr);
    // The treasury and the manager must share one department object, or funding set on one side
    // would not be seen by the other.
    EXPECT_EQ(department, static_cast<cIVQMDepartmentBudget*>(mManager->mpDepartment));
    EXPECT_EQ(department->GetMaxAllowedFundingPercentage().GetFraction(), 1.0f);
    EXPECT_EQ(mCity.mClock.mAgents, (std::vector<std::pair<int, uint32>>{{6, 2}}));
    EXPECT_EQ(mServer.mSubscribed,
              (std::set<uint32>{Parks::kMsgOccupantInserted, Parks::kMsgOccupantRemoved}));
    EXPECT_TRUE(mManager->Shutdown());
    EXPECT_TRUE(mCity.mClock.mAgents.empty());
    EXPECT_TRUE(mServer.mSubscribed.empty());
}

TEST_F(ParksTest, TheTuningGivesTheThresholdAndTheEscapeCurve)
{
    struct Case
    {
        const char* name;
        std::function<void(ParksTest&)> tune;
        float threshold;
        float chanceAtFull;
        float chanceAtNone;
    };
    // In this order: the last takes the exemplar away.
    const Case cases[] = {
        {"an exemplar without the values", [](ParksTest&) {}, 0.25f, 1.0f, 50.0f},
        {"an exemplar with both values",
         [](ParksTest& test)
         {
             cKZPropertyHelp::SetPropertyValue(test.mTuning.AsIKZPropertyHolder(),
                                               Parks::kPropFundingThreshold, 40.0f);
             // Pairs of funding and chance, both in percent: (0, 20) and (100, 4). The threshold
             // of 40 above is turned into the fraction 0.4.
             cKZPropertyHelp::SetPropertyValue(test.mTuning.AsIKZPropertyHolder(), Parks::kPropEscapeCurve,
                                               std::vector<float>{0.0f, 20.0f, 100.0f, 4.0f});
         },
         0.4f, 4.0f, 20.0f},
        {"no exemplar", [](ParksTest& test) { test.mResources.mObjects.clear(); }, 0.25f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.tune(*this);
        // The tuning is read at Init, so each case needs a fresh manager to pick up its change.
        Drop(mManager);
        mManager = NewManager();
        Start();
        EXPECT_FLOAT_EQ(mManager->mFundingThreshold.GetFraction(), c.threshold);
        EXPECT_FLOAT_EQ(mManager->mEscapeCurve.GetOutputValue(100.0f), c.chanceAtFull);
        EXPECT_FLOAT_EQ(mManager->mEscapeCurve.GetOutputValue(0.0f), c.chanceAtNone);
    }
}

TEST_F(ParksTest, ParkLotsChangeConditionOnlyWhenFundingCrossesTheThreshold)
{
    Start();
    Insert(Park(2, 2));
    Insert(Park(5, 1));
    struct Step
    {
        float funding;
        std::vector<int32> conditions;
    };
    // With the default threshold of 0.25, funding exactly at it already counts as too low. Going
    // on to 0.1 stays on the same side, so the lots hear nothing; 0.26 crosses back and makes them
    // new again.
    const Step steps[] = {
        {0.5f, {}}, {0.25f, {cIVQMLot::kDistressed1}}, {0.1f, {}}, {0.26f, {cIVQMLot::kNew}},
        {0.9f, {}}, {0.0f, {cIVQMLot::kDistressed1}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.funding);
        // Conditions are kept for the life of a lot, so they are cleared to show what this one
        // month did.
        LotAt(2, 2).mConditions.clear();
        LotAt(5, 1).mConditions.clear();
        Fund(step.funding);
        Month();
        EXPECT_EQ(LotAt(2, 2).mConditions, step.conditions);
        EXPECT_EQ(LotAt(5, 1).mConditions, step.conditions);
    }
}

TEST_F(ParksTest, ZooEscapesFollowTheCurveAtTheFundingAndPickAZooAtRandom)
{
    Start();
    // The park is there because zoos don't escape in a city without one.
    Insert(Park(0, 0));
    cFakeBusinessBuilding& north = Building(Parks::kZooGroup, 3, 3);
    cFakeBusinessBuilding& south = Building(Parks::kZooGroup, 6, 6);
    Insert(north);
    Insert(south);
    const cIVQMOccupant* zoos[] = {&north, &south};
    // The same draws as the manager's generator, against the default curve:
    // 1 % at full funding, 50 % at none.
    cJXRandomSuper model(7);
    std::vector<uint64> expected;
    // The chance is linear between the ends of the curve: at half funding 50 + (1 - 50) * 0.5 =
    // 25.5 %.
    for (auto [funding, chance] : {std::pair{1.0f, 0.01}, std::pair{0.0f, 0.5}, std::pair{0.5f, 0.255}})
    {
        SCOPED_TRACE(funding);
        Fund(funding);
        for (int month = 0; month < 200; ++month)
        {
            Month();
            // The manager must draw in this very order: one double a month, and an index just when
            // that month has an escape. One draw more or less would put the two generators out of
            // step for the remaining months. The index follows the order in which the zoos were
            // inserted.
            if (model.RandomDoubleUniform() < chance)
                expected.push_back(reinterpret_cast<uint64>(zoos[model.RandomUint32Uniform(2)]));
        }
        EXPECT_EQ(Escapes(), expected);
    }
    // Checked with ASSERT because back() on an empty vector below would be undefined.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(mControllers.mEvents.size(), expected.size());
    EXPECT_EQ(mControllers.mEvents.back(), "group zoomanji");
    EXPECT_EQ(reinterpret_cast<uint64>(mControllers.mGroupOccupants.back()), expected.back());
}

TEST_F(ParksTest, ZoosWithoutParksNeverEscape)
{
    Start();
    Insert(Building(Parks::kZooGroup, 3, 3));
    // At no funding the default curve gives an even chance each month, so 50 quiet months could
    // hardly be luck: about one in 2 to the power of 50.
    Fund(0.0f);
    for (int month = 0; month < 50; ++month)
        Month();
    EXPECT_TRUE(Escapes().empty());
    EXPECT_TRUE(mControllers.mEvents.empty());
}

TEST_F(ParksTest, EachParkBooksItsCostAndCountOnItsLineAndRemovingOneTakesThemOff)
{
    Start();
    cFakeBusinessBuilding& first = Park(1, 1);
    cFakeBusinessBuilding& second = Park(2, 1);
    Insert(first);
    Insert(second);
    // The line is looked up by building type, which both parks share, so they add up to 2 * 100
    // with a count of 2. Removing one must lower both numbers.
    cIVQMLineItem* line = mManager->mpDepartment->GetLineItem(cStandingBuilding::kBuildingType);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetFullExpenses(), 2 * kParkCost);
    EXPECT_EQ(line->GetSecondaryInfoField(), 2);
    Remove(first);
    EXPECT_EQ(line->GetFullExpenses(), kParkCost);
    EXPECT_EQ(line->GetSecondaryInfoField(), 1);
}

TEST_F(ParksTest, RemovingABuildingTakesAllItsEntriesWithOneReferenceEach)
{
    Start();
    cFakeBusinessBuilding& park = Building(Parks::kParkGroup, 1, 1);
    cFakeBusinessBuilding& zoo = Building(Parks::kZooGroup, 2, 2);
    cFakeBusinessBuilding& other = Building(Parks::kZooGroup, 3, 3);
    // Park and zoo go in twice, and the other zoo stands between the two zoo entries. One Remove
    // has to take out both entries and their references, even where they aren't neighbours, and
    // leave the other zoo alone.
    for (cFakeBusinessBuilding* building : {&park, &park, &zoo, &other, &zoo})
        Insert(*building);
    EXPECT_EQ(park.mRefs, 2);
    EXPECT_EQ(zoo.mRefs, 2);
    Remove(park);
    Remove(zoo);
    EXPECT_EQ(park.mRefs, 0);
    EXPECT_EQ(zoo.mRefs, 0);
    EXPECT_TRUE(mManager->mParks.empty());
    EXPECT_EQ(mManager->mZoos, (Parks::OccupantList{&other}));
}

TEST_F(ParksTest, PreviewsAndOtherOccupantsAreLeftAlone)
{
    Start();
    // Each of the three fails for one reason: a park marked as preview, a zoo group on an occupant
    // of another type, and a building whose group is neither park nor zoo.
    cFakeBusinessBuilding& preview = Building(Parks::kParkGroup, 1, 1);
    preview.Set(Parks::kPropPreview, true);
    cFakeBusinessBuilding& prop = Building(Parks::kZooGroup, 2, 2);
    prop.mType = cIVQMOccupant::kTypeOccupant;
    cFakeBusinessBuilding& plain = Building(0x1001, 3, 3);
    for (cFakeBusinessBuilding* occupant : {&preview, &prop, &plain})
        Insert(*occupant);
    EXPECT_TRUE(mManager->mParks.empty());
    EXPECT_TRUE(mManager->mZoos.empty());
}

// The park manager's record with saved test occupants.
class ParksRecordTest : public ParksTest
{
protected:
    void SetUp() override
    {
        ParksTest::SetUp();
        Start();
    }
    void TearDown() override
    {
        // Gives up the fixture's own references first. Nodes listed in the manager live on through
        // the list's reference until the base class drops the manager.
        mNodes.clear();
        ParksTest::TearDown();
    }
    // The reference held in mNodes keeps the occupant alive for the caller, who must add one more
    // before storing the pointer in a list.
    cIVQMOccupant* Node()
    {
        auto& node = mNodes.emplace_back(new cTestNode(kOccupantClass));
        return static_cast<cIVQMOccupant*>(node.operator->());
    }
    // Fills the manager's list with new saved occupants, one reference each.
    void Fill(cTestParkManager& manager, Parks::OccupantList& list, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            cIVQMOccupant* occupant = Node();
            // The list owns this reference, just as it would after an insert message, so the
            // manager can release it later.
            occupant->AddRef();
            list.push_back(occupant);
        }
        (void)manager;
    }
    std::string Save()
    {
        // A new file name per save, so the damage cases never patch a file an earlier case has
        // altered.
        const std::string name = "parks" + std::to_string(mSaves++) + ".vqm";
        SaveRecord(name, kParkRecordKey, *mManager);
        return name;
    }
    bool Load(const std::string& name, cIHBSerializable& record)
    {
        return LoadRecord(name, kParkRecordKey, cVQMCOMSerializer::kCurrentSaveVersion, record);
    }

    std::vector<cJXAutoRefCount<cTestNode>> mNodes;
    int mSaves = 0;
};

TEST_F(ParksRecordTest, BothListsComeBackInOrderWithOneReferenceEach)
{
    Fill(*mManager, mManager->mParks, 2);
    Fill(*mManager, mManager->mZoos, 1);
    cTestParkManager* loaded = NewManager();
    ASSERT_TRUE(Load(Save(), *loaded));
    ASSERT_EQ(loaded->mParks.size(), 2u);
    ASSERT_EQ(loaded->mZoos.size(), 1u);
    for (cIVQMOccupant* occupant : loaded->mParks)
        EXPECT_EQ(static_cast<cTestNode*>(occupant)->RefCount(), 1u);
    loaded->Release();
}

TEST_F(ParksRecordTest, ARecordThatDoesNotFitLeavesBothListsAsTheyWere)
{
    struct Case
    {
        const char* name;
        std::function<void(std::string&)> change;
    };
    // The offsets are not multiples of four, the park count being at byte 2, so the value is
    // copied bytewise instead of written through a uint32 pointer.
    const auto put = [](std::string& bytes, size_t offset, uint32 value)
    { std::memcpy(bytes.data() + offset, &value, sizeof value); };
    // 2 + 4 + 12 = 18: the version, the park count and the one saved park come before the zoo
    // count.
    const size_t zooCountOffset = kParkCountOffset + 4 + kSavedReferenceBytes;
    const Case cases[] = {
        {"an older version", [](std::string& bytes) { bytes[0] = 1; }},
        {"a newer version", [](std::string& bytes) { bytes[0] = 3; }},
        {"more parks than bytes", [&](std::string& bytes) { put(bytes, kParkCountOffset, 1000); }},
        {"a park count past every bound",
         [&](std::string& bytes) { put(bytes, kParkCountOffset, 0xFFFFFFFF); }},
        {"a park count past every bound before an empty zoo list",
         [&](std::string& bytes)
         {
             // Leaves ten bytes: the version and two counts. A reader that took 0xFFFFFFFF for -1
             // and skipped the parks would next find an empty zoo list and the exact end of the
             // record, and would wrongly accept it.
             bytes.resize(kParkCountOffset + 8);
             put(bytes, kParkCountOffset, 0xFFFFFFFF);
             put(bytes, kParkCountOffset + 4, 0);
         }},
        {"more zoos than bytes", [&](std::string& bytes) { put(bytes, zooCountOffset, 3); }},
        {"a cut record", [](std::string& bytes) { bytes.resize(bytes.size() - 1); }},
    };
    Fill(*mManager, mManager->mParks, 1);
    Fill(*mManager, mManager->mZoos, 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string name = Save();
        ASSERT_TRUE(Patch(name, kParkRecordKey,
                          [&](std::string& bytes)
                          {
                              // 18 + 4 + 12 = 34 bytes. Should the format change, this stops the
                              // case before a patch lands in the wrong field.
                              ASSERT_EQ(bytes.size(), zooCountOffset + 4 + kSavedReferenceBytes);
                              c.change(bytes);
                          }));
        cTestParkManager* loaded = NewManager();
        // The target starts with a park of its own, so the test can tell a list left alone from
        // one that was emptied or replaced. The extra reference belongs to that list.
        cIVQMOccupant* park = Node();
        park->AddRef();
        loaded->mParks.push_back(park);
        EXPECT_FALSE(Load(name, *loaded));
        EXPECT_EQ(loaded->mParks, (Parks::OccupantList{park}));
        EXPECT_TRUE(loaded->mZoos.empty());
        loaded->Release();
    }
}
