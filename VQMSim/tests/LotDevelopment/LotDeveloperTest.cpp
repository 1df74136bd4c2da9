/*
 * Checks the lot developer in three groups: its start, light changes and tuning; the saved record
 * of its light queue; and the ground textures it lays on lots. The first group sends messages and
 * ticks and reads the queue, the cursor and the mode after them. The record tests save one
 * developer, overwrite bytes of the record where a case needs it, and load the result into a
 * second developer. The markings tests swap in their own lot, occupant, zone and resource managers
 * before Init, then read the cells from the last list given to a recording ground texture.
 */
#include "VQMSim/tests/LotDevelopment/LotDeveloperFixture.h"

#include <gtest/gtest.h>

using namespace LotDeveloperTesting;

TEST_F(LotDeveloperTest, InitJoinsTheClockTheMessagesAndTheTicksOnce)
{
    ASSERT_TRUE(mDeveloper->Init());
    // The second Init has to succeed without joining again; otherwise the lists compared below
    // would hold their entries twice.
    ASSERT_TRUE(mDeveloper->Init());
    EXPECT_EQ(mServer.mSubscribed, std::vector<uint32>(Developer::kSubscribedMessages.begin(),
                                                       Developer::kSubscribedMessages.end()));
    // Pins one message by its value, because the comparison above uses the developer's own list
    // and would follow any change to it.
    EXPECT_EQ(mServer.mSubscribed.at(6), 0x8A07AE00u);
    EXPECT_EQ(mTicks->mPriorities, std::vector<uint32>{192});
    using Agent = cLotDeveloperClock::Agent;
    // Three agents in the order they were added, each as interval and flags.
    EXPECT_EQ(mSimulator.mAgents, (std::vector<Agent>{{0, 2}, {4, 2}, {6, 2}}));
    EXPECT_EQ(mSimulator.mName, "cVQMLotDeveloper");
    EXPECT_EQ(mDeveloper->GetSimulatorType(), 0x6818E5C9u);
    EXPECT_TRUE(mDeveloper->Shutdown());
    // Compares order as well as content: messages are given up in the order they were taken.
    EXPECT_EQ(mServer.mUnsubscribed, mServer.mSubscribed);
    EXPECT_EQ(mTicks->mTickables, 0);
}

TEST_F(LotDeveloperTest, AMissingComponentFailsInitUntilItIsThere)
{
    // One missing component is enough to refuse the start, and the refusal comes before any
    // message is subscribed.
    WL::spFloraSim = nullptr;
    EXPECT_FALSE(mDeveloper->Init());
    EXPECT_TRUE(mServer.mSubscribed.empty());
    WL::spFloraSim = &mFlora;
    // The same developer can start later. The size below also shows that the failed attempt left
    // no subscription behind.
    EXPECT_TRUE(mDeveloper->Init());
    EXPECT_EQ(mServer.mSubscribed.size(), Developer::kSubscribedMessages.size());
}

TEST_F(LotDeveloperTest, NightfallLightsTwentyBuildingsInThreeBatchesOverTwoHundredMsApart)
{
    ASSERT_TRUE(mDeveloper->Init());
    // Buildings that arrive while the lights are off join the queue dark.
    InsertBuildings(20);
    EXPECT_EQ(LitCount(), 0u);
    EXPECT_FALSE(Tick()) << "no change under way";

    // The second argument tells the two changes apart: 0 is nightfall and 1 is daybreak.
    Send(Developer::kMsgDayAndNight, 0);
    EXPECT_EQ(mDeveloper->mNightChangeMode, Developer::kNightChangeLightsOn);
    // The first batch comes at once: the wait before it is already used up.
    EXPECT_EQ(TicksToNextBatch(), 1);
    EXPECT_EQ(LitCount(), 8u);
    // The wait has to go past 200 ms, so 200 ticks of one millisecond bring nothing and tick 201
    // lights the next eight.
    EXPECT_EQ(TicksToNextBatch(), 201);
    EXPECT_EQ(LitCount(), 16u);
    EXPECT_EQ(mDeveloper->mNightChangeMode, Developer::kNightChangeLightsOn);
    // The last batch holds the 20 - 16 = 4 buildings left, and the same tick ends the change.
    EXPECT_EQ(TicksToNextBatch(), 201);
    EXPECT_EQ(LitCount(), 20u);
    EXPECT_EQ(mDeveloper->mNightChangeMode, Developer::kNightChangeNone);
    EXPECT_FALSE(Tick());
    // The message that all lights were switched belongs to the change made at once; a change in
    // batches ends without it.
    EXPECT_TRUE(mServer.Posted(Developer::kMsgAllLightsSwitched).empty());
}

TEST_F(LotDeveloperTest, AHeldClockSwitchesEveryBuildingAtOnceAndSaysSo)
{
    struct Case
    {
        const char* name;
        uint64 dayOrNight;
        cIVQM24HourClock::EVisualTimeMode heldMode;
        // The opposite of the expected result, so a building that is passed over shows up in the
        // count.
        bool startLit;
        size_t litAfter;
    };
    const Case cases[] = {
        {"nightfall under a clock held at midnight", 0, cIVQM24HourClock::kVisualTimeMidnight, false, 20},
        {"daybreak under a clock held at noon", 1, cIVQM24HourClock::kVisualTimeNoon, true, 0},
    };
    ASSERT_TRUE(mDeveloper->Init());
    InsertBuildings(20);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Sets the lights on the buildings directly, without telling the developer.
        for (auto& building : mBuildings)
            building->mbLit = c.startLit;
        // Forgets the messages of Init and of the case before, so the one counted below comes from
        // this change.
        mServer.mPosted.clear();
        mClock.mMode = c.heldMode;
        Send(Developer::kMsgDayAndNight, c.dayOrNight);
        EXPECT_EQ(LitCount(), c.litAfter);
        // One message for the whole change, not one for each of the twenty buildings.
        EXPECT_EQ(mServer.Posted(Developer::kMsgAllLightsSwitched).size(), 1u);
        EXPECT_EQ(mDeveloper->mNightChangeMode, Developer::kNightChangeNone);
        // The change was complete when the message returned, so no work is left for a tick.
        EXPECT_FALSE(Tick());
    }
}

TEST_F(LotDeveloperTest, RemovingBuildingsKeepsTheCursorOnItsNextBuilding)
{
    ASSERT_TRUE(mDeveloper->Init());
    InsertBuildings(20);
    Send(Developer::kMsgDayAndNight, 0);
    ASSERT_EQ(TicksToNextBatch(), 1);
    ASSERT_EQ(mDeveloper->mNightChangeCursor, 8u);
    // The three references are taken before any removal, because each removal shifts the indexes
    // behind it.
    cLitBuilding& next = Queued(9);
    cLitBuilding& onCursor = Queued(8);
    cLitBuilding& before = Queued(0);
    // Taking out entry 8 leaves the cursor at 8, where building 9 has moved up. Taking out entry 0
    // then shifts the whole queue, so the cursor has to step back to 7 to stay on building 9.
    Remove(onCursor);
    Remove(before);
    EXPECT_EQ(&Queued(mDeveloper->mNightChangeCursor), &next);
    // The one reference left is the fixture's own in mBuildings.
    EXPECT_EQ(onCursor.RefCount(), 1u) << "the queue dropped its reference";
    EXPECT_EQ(before.RefCount(), 1u);

    // Eighteen buildings are queued and the cursor is at 7, so this batch lights buildings 9 to 16
    // and the next one 17 to 19.
    ASSERT_EQ(TicksToNextBatch(), 201);
    EXPECT_TRUE(next.mbLit);
    EXPECT_FALSE(onCursor.mbLit);
    ASSERT_EQ(TicksToNextBatch(), 201);
    // 8 + 8 + 3 lit. The building removed from the front was lit in the first batch and keeps its
    // lights; the one taken out on the cursor stays dark.
    EXPECT_EQ(LitCount(), 19u) << "all but the one removed before its turn";
    EXPECT_EQ(mDeveloper->mNightChangeMode, Developer::kNightChangeNone);
}

TEST_F(LotDeveloperTest, NetworksMarkRoadAccessAndOtherOccupantsStayOutOfTheQueue)
{
    // The same object is sent under several types: the type in the message decides what the
    // developer does, not what the occupant could answer. The developer handles these messages
    // without Init.
    cLitBuilding& building = Building();
    auto* occupant = static_cast<cIVQMOccupant*>(&building);
    // Cleared by hand, so that a set flag can only come from the messages that follow.
    mDeveloper->mbRoadAccessChanged = mDeveloper->mbBusinessUnitsChanged = false;
    Send(Developer::kMsgOccupantInserted, 0, Developer::kOccupantTypeProp, occupant);
    EXPECT_FALSE(mDeveloper->mbRoadAccessChanged);
    // Removing a network counts as a change as much as adding one would: both flags go up.
    Send(Developer::kMsgOccupantRemoved, 0, Developer::kOccupantTypeNetwork, occupant);
    EXPECT_TRUE(mDeveloper->mbRoadAccessChanged);
    EXPECT_TRUE(mDeveloper->mbBusinessUnitsChanged);
    // Neither message put the occupant into the queue, although the object is a building.
    EXPECT_TRUE(mDeveloper->mNightChangeBuildings.empty());

    // Stands for a city whose lights are already on; the building inserted next is lit on arrival,
    // without a tick.
    mDeveloper->mbBuildingsLit = true;
    Insert(building);
    ASSERT_EQ(mDeveloper->mNightChangeBuildings.size(), 1u);
    EXPECT_TRUE(building.mbLit) << "a new building gets the lights of the others";
}

TEST_F(LotDeveloperTest, TheTuningSetsTheBatchesAndTheThresholdsFromTheirDefaults)
{
    struct Case
    {
        const char* name;
        std::function<void(cIKZPropertyHolder*)> set;
        // In the order desirability, low occupancy, medium occupancy.
        std::vector<float> thresholds;
    };
    const uint32 thresholdsID = Developer::kPropOccupancyThresholds;
    // Given values replace the defaults from the front, and the rest stay: one value of 0.5 gives
    // 0.5, 0.4 and 0.6. A single value counts like an array of one, and a fourth value is ignored.
    const Case cases[] = {
        {"no thresholds", [](cIKZPropertyHolder*) {}, {0.2f, 0.4f, 0.6f}},
        {"one in an array",
         [&](cIKZPropertyHolder* tuning)
         { cKZPropertyHelp::SetPropertyValue(tuning, thresholdsID, std::vector<float>{0.5f}); },
         {0.5f, 0.4f, 0.6f}},
        {"one alone",
         [&](cIKZPropertyHolder* tuning) { cKZPropertyHelp::SetPropertyValue(tuning, thresholdsID, 0.7f); },
         {0.7f, 0.4f, 0.6f}},
        {"four",
         [&](cIKZPropertyHolder* tuning) {
             cKZPropertyHelp::SetPropertyValue(tuning, thresholdsID,
                                               std::vector<float>{0.1f, 0.2f, 0.3f, 0.9f});
         },
         {0.1f, 0.2f, 0.3f}},
    };
    cRecordingResourceManager resources;
    // The manager is a local object, so the test holds a reference of its own: balanced calls
    // elsewhere then cannot bring the count to zero.
    resources.AddRef();
    WL::spRM = &resources;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        cFakeExemplar tuning;
        // Set in every case and different from the eight that a developer without tuning lights at
        // a time.
        cKZPropertyHelp::SetPropertyValue(&tuning.mProperties, Developer::kPropNightChangeBatchSize,
                                          uint32(5));
        c.set(&tuning.mProperties);
        resources.mObjects[{Developer::kTuningType, Developer::kTuningGroup, Developer::kTuningInstance}] =
            &tuning;
        // Each case starts a fresh developer, so that a value read in the case before cannot pass
        // for this one's.
        Drop(mDeveloper);
        mDeveloper = New();
        // Values from an earlier read are not kept.
        mDeveloper->mDesirabilityThreshold = 0.9f;
        ASSERT_TRUE(mDeveloper->Init());
        EXPECT_EQ(mDeveloper->mNightChangeBatchSize, 5u);
        // In the case without thresholds the 0.9 written before Init must have given way to the
        // default 0.2.
        EXPECT_EQ((std::vector<float>{mDeveloper->mDesirabilityThreshold, mDeveloper->mLowOccupancyThreshold,
                                      mDeveloper->mMediumOccupancyThreshold}),
                  c.thresholds);
        Drop(mDeveloper);
        mDeveloper = New();
        // The entry points at this pass's tuning object, which is destroyed at the end of the
        // pass.
        resources.mObjects.clear();
    }
    // The accessor must not keep pointing at a local once the test returns.
    WL::spRM = nullptr;
}

// The record, saved with its buildings.
class LotDeveloperRecordTest : public LotDeveloperTest
{
protected:
    // The running number gives each save its own file, so patching one record does not touch
    // another.
    std::string Save()
    {
        const std::string name = "lotdeveloper" + std::to_string(mSaves++) + ".vqm";
        SaveRecord(name, kLotDeveloperRecordKey, *mDeveloper);
        return name;
    }
    bool Load(const std::string& name, cTestLotDeveloper& developer)
    {
        return LoadRecord(name, kLotDeveloperRecordKey, cVQMCOMSerializer::kCurrentSaveVersion, developer);
    }
    // Loaded buildings are new objects, so contents and order are compared by tag and not by
    // address.
    static std::vector<uint32> Tags(const cTestLotDeveloper& developer)
    {
        std::vector<uint32> tags;
        for (cIVQMBuildingOccupant* building : developer.mNightChangeBuildings)
            tags.push_back(static_cast<cLitBuilding*>(building)->mTag);
        return tags;
    }
    // Overwrites four bytes in the machine's own byte order. There is no bounds check: offset + 4
    // must lie within the record.
    static void Put(std::string& bytes, size_t offset, uint32 value)
    {
        std::memcpy(bytes.data() + offset, &value, sizeof value);
    }
    // The cursor follows the count and its references: at 30 for one building and 42 for two. The
    // mode byte comes 4 bytes further on.
    static size_t CursorOffset(uint32 count)
    {
        return kLotDeveloperCountOffset + 4 + count * kLotDeveloperReferenceBytes;
    }

    int mSaves = 0;
};

TEST_F(LotDeveloperRecordTest, TheQueueItsCursorAndTheLightsComeBack)
{
    for (int i = 0; i < 3; ++i)
        Insert(Building());
    // The state of a change half done is written straight into the members, so no tick has to
    // produce it.
    mDeveloper->mNightChangeCursor = 1;
    mDeveloper->mNightChangeMode = Developer::kNightChangeLightsOn;
    mDeveloper->mNightChangeElapsedMs = 120;
    mDeveloper->mbBuildingsLit = true;
    const std::string name = Save();

    cTestLotDeveloper* loaded = New();
    ASSERT_TRUE(Load(name, *loaded));
    EXPECT_EQ(Tags(*loaded), (std::vector<uint32>{0, 1, 2}));
    EXPECT_EQ(loaded->mNightChangeCursor, 1u);
    EXPECT_EQ(loaded->mNightChangeMode, Developer::kNightChangeLightsOn);
    // The 120 ms already waited are not kept: a loaded change starts its wait from zero.
    EXPECT_EQ(loaded->mNightChangeElapsedMs, 0u);
    EXPECT_TRUE(loaded->mbBuildingsLit);
    // A count of one means that the queue is the sole holder and the load has given back the
    // references it took on the way.
    for (cIVQMBuildingOccupant* building : loaded->mNightChangeBuildings)
        EXPECT_EQ(static_cast<cLitBuilding*>(building)->RefCount(), 1u);
    // Dropped here because TearDown looks after mDeveloper only.
    Drop(loaded);
}

TEST_F(LotDeveloperRecordTest, ARecordThatDoesNotFitLeavesTheQueueAsItWas)
{
    struct Case
    {
        const char* name;
        std::function<void(std::string&)> change;
    };
    // Every change is applied to a good record of two buildings, 48 bytes long. A count of 1000
    // would need 12000 bytes of references alone, so the count has to be checked against what is
    // really there.
    const Case cases[] = {
        {"version 2", [](std::string& bytes) { bytes[0] = 2; }},
        {"version 0", [](std::string& bytes) { bytes[0] = 0; }},
        {"more buildings than bytes", [](std::string& bytes) { Put(bytes, kLotDeveloperCountOffset, 1000); }},
        {"a count past every bound",
         [](std::string& bytes) { Put(bytes, kLotDeveloperCountOffset, 0xFFFFFFFF); }},
        {"a mode past the lights going on", [](std::string& bytes) { bytes[CursorOffset(2) + 4] = 3; }},
        {"a cut record", [](std::string& bytes) { bytes.resize(bytes.size() - 1); }},
    };
    Insert(Building());
    Insert(Building());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Saved anew for each case, so the changes do not add up.
        const std::string name = Save();
        ASSERT_TRUE(Patch(name, kLotDeveloperRecordKey,
                          [&](std::string& bytes)
                          {
                              // Confirms the layout before bytes are changed: 42 up to the cursor,
                              // then 6 more. If the record grew, the offsets used by the cases
                              // would hit other fields.
                              ASSERT_EQ(bytes.size(), CursorOffset(2) + 6);
                              c.change(bytes);
                          }));
        cTestLotDeveloper* loaded = New();
        // Not sent to mDeveloper, so the records saved by later cases still hold two buildings.
        cLitBuilding& kept = Building();
        // The queue owns a reference to each entry. Pushing the pointer directly takes none, so it
        // is taken here by hand.
        kept.AddRef();
        loaded->mNightChangeBuildings.push_back(&kept);
        // A refused record must not have emptied the queue or filled part of it by the time the
        // load gives up.
        EXPECT_FALSE(Load(name, *loaded));
        EXPECT_EQ(loaded->mNightChangeBuildings.size(), 1u);
        EXPECT_EQ(loaded->mNightChangeBuildings.front(), &kept);
        Drop(loaded);
    }
}

TEST_F(LotDeveloperRecordTest, UnreadableBuildingsAreDroppedAndTheCursorStaysInTheQueue)
{
    struct Case
    {
        const char* name;
        std::vector<uint32> classes;
        uint32 savedCursor;
        std::vector<uint32> tags;
        // Where the cursor should stand once the entries that are no buildings have been dropped.
        size_t cursor;
    };
    const uint32 building = kLitBuildingClass;
    const uint32 other = kClassA;
    // A dropped entry before the cursor pulls it back by one: saved at 1, it becomes 0 and still
    // means the building tagged 1. A dropped entry on the cursor leaves it at 1, now on the
    // building tagged 2. A cursor of 99 over two buildings is cut to 2, the end of the queue.
    const Case cases[] = {
        {"a foreign entry before the cursor", {other, building, building}, 1, {1, 2}, 0},
        {"a foreign entry on the cursor", {building, other, building}, 1, {0, 2}, 1},
        {"a cursor beyond the queue", {building, building}, 99, {0, 1}, 2},
        {"only foreign entries", {other}, 0, {}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Drop(mDeveloper);
        // Emptied so that the tags of the next case start at 0 again, as its expectations assume.
        mBuildings.clear();
        mDeveloper = New();
        for (uint32 classID : c.classes)
            Insert(Building(classID));
        const std::string name = Save();
        // Written into the record itself, so that the loader meets even a cursor of 99, which lies
        // far outside the queue.
        ASSERT_TRUE(Patch(name, kLotDeveloperRecordKey,
                          [&](std::string& bytes)
                          { Put(bytes, CursorOffset(uint32(c.classes.size())), c.savedCursor); }));
        cTestLotDeveloper* loaded = New();
        // An entry that is no building costs only that entry; the load as a whole succeeds.
        ASSERT_TRUE(Load(name, *loaded));
        EXPECT_EQ(Tags(*loaded), c.tags);
        EXPECT_EQ(loaded->mNightChangeCursor, c.cursor);
        Drop(loaded);
    }
}

namespace
{
using Spec = cIVQMLotBaseTextureOccupant::LotBaseTextureSpecification;
constexpr int kMarkedHouses = cIVQMZoneManager::kLowDensityResidential;
constexpr int kMarkedIndustry = cIVQMZoneManager::kLightIndustrial;
constexpr int kMarkedAirport = cIVQMZoneManager::kAirport;
// Four different bytes, so that exchanged channels show. The expected red, green and blue are the
// first three, 0x11, 0x22 and 0x33; alpha comes from kMarkingAlpha instead of the last byte.
constexpr uint32 kMarkingDragColor = 0x11223344;
constexpr uint8 kMarkingAlpha = 0x80;

// A lot with a place, a facing, a zone, a configuration and the wealth and
// condition its textures follow.
class cMarkedLot : public cUncounted<cNullVQMLot>
{
public:
    // Both corners belong to the lot: x 10 with width 2 covers cells 10 and 11, which is why 1 is
    // taken off here and added again in GetSize.
    cMarkedLot(int x, int z, int width, int depth, int facing, int zone)
        : mCells{x, z, x + width - 1, z + depth - 1}, mFacing(facing), mZone(zone)
    {
    }
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mCells; }
    void GetLocation(int& x, int& z) const override { x = mCells.x1, z = mCells.z1; }
    void GetSize(uint8& width, uint8& depth) const override
    {
        width = uint8(mCells.x2 - mCells.x1 + 1);
        depth = uint8(mCells.z2 - mCells.z1 + 1);
    }
    int GetFacing() const override { return mFacing; }
    int GetZoneType() const override { return mZone; }
    cIVQMLotConfiguration* GetLotConfiguration() const override { return mpConfiguration; }
    BuildingCondition GetCondition() const override { return mCondition; }
    WealthType GetOccupantWealth() const override { return mWealth; }
    bool Holds(int x, int z) const
    {
        return x >= mCells.x1 && x <= mCells.x2 && z >= mCells.z1 && z <= mCells.z2;
    }

    VQMRect<int> mCells;
    int mFacing;
    int mZone;
    cIVQMLotConfiguration* mpConfiguration = nullptr;
    BuildingCondition mCondition = kNew;
    WealthType mWealth = 1;
};

// Finds a lot by any of its cells and answers null between lots. The list does not own the lots;
// LotMarkingsTest stores them. Where lots overlap, the first one in the list is found.
class cMarkedLots : public cStandIn<cNullVQMLotManager>
{
public:
    cIVQMLot* GetLot(int x, int z, bool) override
    {
        for (cIVQMLot* lot : mLots.Elements())
            if (static_cast<cMarkedLot*>(lot)->Holds(x, z))
                return lot;
        return nullptr;
    }
    cVQMSafeListIterator<cIVQMLot*>* GetSafeLotIterator() override { return mLots.GetIterator(); }

    cVQMSafeList<cIVQMLot*> mLots;
};

// Ground textures found at the cells their last list covers once filed.
class cGroundOccupants : public cStandInOccupants
{
public:
    bool GetFirstOccupantByStandardCityCell(cIVQMOccupant*& out, int x, int z, uint32) override
    {
        // Reads the last list only, since a repaint replaces what an earlier list showed. Each
        // filed texture must have been given at least one list.
        for (cRecordingGroundTexture* ground : mFiled)
            for (const Spec& entry : ground->mLists.back())
                if (entry.x == x && entry.z == z)
                {
                    out = ground->AsOccupant();
                    // The caller receives a reference and has to release it.
                    out->AddRef();
                    return true;
                }
        return false;
    }
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max, uint32,
                                         uint32) override
    {
        for (cRecordingGroundTexture* ground : mFiled)
            for (const Spec& entry : ground->mLists.back())
                if (entry.x >= min[0] && entry.x <= max[0] && entry.z >= min[1] && entry.z <= max[1])
                {
                    ground->AddRef();
                    list.push_back(ground->AsOccupant());
                    // A texture is listed once, however many of its cells fall into the range, and
                    // so carries one reference for the caller.
                    break;
                }
        return true;
    }
    bool InsertOccupant(cIVQMOccupant* occupant, uint32) override
    {
        auto* ground = dynamic_cast<cRecordingGroundTexture*>(occupant);
        ground->SetFlag(cIVQMOccupant::kFlagFiled);
        // The manager holds its own reference while the texture is filed; RemoveOccupant or the
        // destructor gives it back.
        ground->AddRef();
        mFiled.push_back(ground);
        return true;
    }
    // Releases one reference per entry and empties the list, so a second call finds nothing left
    // to release.
    void ReleaseOccupantList(ilist<cIVQMOccupant*>& list) override
    {
        for (cIVQMOccupant* occupant : list)
            occupant->Release();
        list.clear();
    }
    bool MoveOccupant(cIVQMOccupant*, bool) override { return ++mMoves, true; }
    bool RemoveOccupant(cIVQMOccupant* occupant, bool, uint32) override
    {
        auto* ground = dynamic_cast<cRecordingGroundTexture*>(occupant);
        // The release comes last, because it may destroy the texture: the entry and the flag have
        // to be dealt with while the object surely exists.
        std::erase(mFiled, ground);
        ground->ClearFlag(cIVQMOccupant::kFlagFiled);
        ground->Release();
        return true;
    }
    ~cGroundOccupants()
    {
        for (cRecordingGroundTexture* ground : mFiled)
            ground->Release();
    }

    std::vector<cRecordingGroundTexture*> mFiled;
    int mMoves = 0;
};

class cMarkingZones : public cUncounted<cNullVQMZoneManager>
{
public:
    uint32 GetZoneDragColor(ZoneType) override { return kMarkingDragColor; }
    uint8 GetZoneDisplayAlpha() override { return kMarkingAlpha; }
};

// Lot textures that exist, by instance.
class cLotTextures : public cRecordingResourceManager
{
public:
    bool TestForKey(cHBPersistResourceKey& key) override
    {
        // A key with another type or group counts as absent, so a lookup must get all three parts
        // right.
        return key.type == 0x7AB50E44 && key.group == 0x0986135E && mInstances.contains(key.instance);
    }
    std::set<uint32> mInstances;
};

// Makes the developer's ground textures recording ones, which is why Shown may cast them back and
// read their lists.
class cGroundDirector : public cJXCOMDllDirector
{
public:
    cGroundDirector()
    {
        AddCls(0xC97F987C,
               []() -> cIHBUnknown*
               { return static_cast<cIVQMLotBaseTextureOccupant*>(new cRecordingGroundTexture()); });
    }
    uint32 GetDirectorID() const override { return 0x7E5A0B03; }
};
} // namespace

// Objects stand where the configuration puts them, in its own turn, so that
// tiles land on the cells their test names.
class cUnplacedLotDeveloper : public cTestLotDeveloper
{
public:
    bool GetPositionForLotConfigurationObject(cIVQMLot*, cIVQMLotConfiguration*,
                                              cVQMLotConfigurationObject* object, float* position,
                                              int& orientation) override
    {
        std::copy(std::begin(object->mPosition), std::end(object->mPosition), position);
        orientation = object->mOrientation;
        return true;
    }
};

// Lots of a 64 by 64 city painted through the developer: ground textures
// come from the registry and are filed with the stand-in occupant manager.
class LotMarkingsTest : public LotDeveloperTest
{
protected:
    void SetUp() override
    {
        LotDeveloperTest::SetUp();
        // The base class has made a plain test developer; it is replaced before any Init has run.
        Drop(mDeveloper);
        mDeveloper = new cUnplacedLotDeveloper();
        mDeveloper->AddRef();
        JXGetCOMDllDirector()->AddDirector(&mGroundDirector);
        WL::spLotManager = &mMarkedLots;
        WL::spOccupantManager = &mGround;
        WL::spZoneManager = &mZones;
        mTextures.AddRef();
        WL::spRM = &mTextures;
    }
    void TearDown() override
    {
        // Done before the markings' managers are taken away; the base then finds a null pointer
        // and drops nothing.
        Drop(mDeveloper);
        WL::spRM = nullptr;
        WL::spZoneManager = nullptr;
        JXGetCOMDllDirector()->RemoveDirector(&mGroundDirector);
        LotDeveloperTest::TearDown();
    }
    // The list keeps plain pointers and the tests keep references, so lots must not move in
    // memory: a deque leaves its elements in place when it grows at the end.
    cMarkedLot& Lot(int x, int z, int width, int depth, int facing, int zone)
    {
        cMarkedLot& lot = mMarkedLotStore.emplace_back(x, z, width, depth, facing, zone);
        mMarkedLots.mLots.Append(&lot);
        return lot;
    }
    // The entries the lot's ground shows, by cell.
    std::map<std::pair<int, int>, Spec> Shown(cIVQMLot& lot)
    {
        std::map<std::pair<int, int>, Spec> shown;
        cIVQMLotBaseTextureOccupant* ground = nullptr;
        // A lot without a ground texture gives an empty map.
        if (!mDeveloper->GetLotBaseTextureOccupant(&lot, ground, false))
            return shown;
        for (const Spec& entry : static_cast<cRecordingGroundTexture*>(ground)->mLists.back())
            shown[{entry.x, entry.z}] = entry;
        // Gives back the reference that came with the ground; without this each look would leave
        // the count one higher.
        ground->Release();
        return shown;
    }
    // Cells are 16 units wide, so the middle of cell 10 is at 168.
    static float CellMiddle(int cell) { return float(cell) * 16.0f + 8.0f; }
    static cVQMLotConfigurationObject Tile(float x, float z, std::vector<uint32> ids, uint8 turn = 0,
                                           uint8 mirror = 0)
    {
        cVQMLotConfigurationObject tile;
        tile.mKind = cVQMLotConfigurationObject::kLotTexture;
        tile.mPosition[0] = x;
        tile.mPosition[2] = z;
        tile.mIDs = std::move(ids);
        tile.mOrientation = turn;
        tile.mMirrored = mirror;
        return tile;
    }

    cGroundDirector mGroundDirector;
    cMarkedLots mMarkedLots;
    std::deque<cMarkedLot> mMarkedLotStore;
    cGroundOccupants mGround;
    cMarkingZones mZones;
    cLotTextures mTextures;
};

TEST_F(LotMarkingsTest, EachCellShowsTheMarkingOfItsEdgesAndFront)
{
    struct Case
    {
        const char* name;
        int x, z, width, depth, facing, zone;
        int cellX, cellZ;
        uint32 texture;
        uint8 rotation;
        bool flip;
    };
    // The codes run north, east, south, west: 2 is the front, 1 another edge, 0 a side shared with
    // a cell of the same lot. The left cell of two facing north is 2 0 1 1; turned a quarter it is
    // 1 2 0 1, the north cell of two facing east, with the same texture and rotation 1. Its mirror
    // image 2 1 1 0 uses that texture flipped. The lots lie apart because they all stay in the
    // city.
    const Case cases[] = {
        {"a single industrial cell, unmarked", 10, 10, 1, 1, 0, kMarkedIndustry, 10, 10, 0x3000, 0, false},
        {"the left of two facing north (2 0 1 1)", 20, 10, 2, 1, 0, kMarkedHouses, 20, 10, 0x2700, 0, false},
        {"the right of two facing north (2 1 1 0)", 24, 10, 2, 1, 0, kMarkedHouses, 25, 10, 0x2700, 0, true},
        {"the south of two facing east (0 2 1 1)", 30, 10, 1, 2, 1, kMarkedHouses, 30, 11, 0x2700, 1, true},
        {"the north of two facing east (1 2 0 1)", 34, 10, 1, 2, 1, kMarkedHouses, 34, 10, 0x2700, 1, false},
        {"the middle of three by three", 40, 10, 3, 3, 2, kMarkedHouses, 41, 11, 0x3000, 0, false},
        {"a city corner: outside edges stay edges", 0, 0, 1, 1, 0, kMarkedHouses, 0, 0, 0x2300, 0, false},
        {"a front toward the city's west border", 0, 20, 1, 1, 3, kMarkedHouses, 0, 20, 0x2300, 3, false},
        {"a front toward the city's far corner", 63, 63, 1, 1, 2, kMarkedHouses, 63, 63, 0x2300, 2, false},
    };
    ASSERT_TRUE(mDeveloper->Init());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        cMarkedLot& lot = Lot(c.x, c.z, c.width, c.depth, c.facing, c.zone);
        mDeveloper->SetEmptyLotBaseTexture(&lot);
        const auto shown = Shown(lot);
        // One entry for each cell of the lot, none missing and none outside it.
        ASSERT_EQ(shown.size(), size_t(c.width * c.depth));
        const Spec& cell = shown.at({c.cellX, c.cellZ});
        EXPECT_EQ(cell.texture, c.texture);
        EXPECT_EQ(cell.orientation, c.rotation);
        EXPECT_EQ(cell.mirror != 0, c.flip);
        // Markings take the zone's colour and alpha and combine mode 3, whereas the drawn tiles
        // tested further down carry 0xFF there.
        EXPECT_EQ(
            (std::vector<uint8>{cell.red, cell.green, cell.blue, cell.alpha, cell.combineMode, cell.frame}),
            (std::vector<uint8>{0x11, 0x22, 0x33, kMarkingAlpha, 3, 0xFF}));
    }
}

// Each marking turns with its pattern: the boundary turned a quarter to the
// east shows the same texture one quarter further. The closed boundary and
// those with two fronts have no marking of their own.
TEST_F(LotMarkingsTest, TheMarkingsCoverEveryBoundaryWithOneFrontTurningWithIt)
{
    ASSERT_TRUE(mDeveloper->Init());
    auto look = [&](const cIVQMLotDeveloper::BoundaryType& codes)
    {
        cIVQMLotDeveloper::BoundaryType boundary = codes;
        uint32 texture = 0;
        // Starting at 9 and true, so that outputs left unwritten cannot pass for the plain answer
        // of 0 and false.
        uint8 rotation = 9;
        bool flip = true;
        mDeveloper->GetBoundaryLotTexture(&boundary, texture, rotation, flip);
        return std::tuple{texture, rotation, flip};
    };
    const auto plain = std::tuple{uint32(0x3000), uint8(0), false};
    int marked = 0;
    // Three codes on four sides make 3 * 3 * 3 * 3 = 81 boundaries. The key is read as base-3
    // digits, lowest first: 5 is 2 + 1 * 3 and gives 2 1 0 0.
    for (int key = 0; key < 81; ++key)
    {
        cIVQMLotDeveloper::BoundaryType b;
        for (int side = 0, rest = key; side < 4; ++side, rest /= 3)
            b.mCodes[side] = rest % 3;
        SCOPED_TRACE(testing::Message() << b.mCodes[0] << b.mCodes[1] << b.mCodes[2] << b.mCodes[3]);
        const auto codes = std::span(b.mCodes);
        const bool closed = std::ranges::count(codes, 1) == 4;
        const bool oneFront = std::ranges::count(codes, 2) <= 1;
        const auto [texture, rotation, flip] = look(b);
        if (closed || !oneFront)
        {
            EXPECT_EQ(look(b), plain);
            continue;
        }
        ++marked;
        EXPECT_EQ(texture & 0xFF, 0u);
        // Each code moves one side on: what was north is now east, and west comes round to north.
        const cIVQMLotDeveloper::BoundaryType turned{{b.mCodes[3], b.mCodes[0], b.mCodes[1], b.mCodes[2]}};
        const auto [turnedTexture, turnedRotation, turnedFlip] = look(turned);
        EXPECT_EQ(turnedTexture, texture);
        EXPECT_EQ(turnedFlip, flip);
        // A pattern the same after a half turn (two opposite edges) has two
        // rotations only.
        const bool halfTurnSymmetric = b.mCodes[0] == b.mCodes[2] && b.mCodes[1] == b.mCodes[3];
        const int quarters = halfTurnSymmetric ? 2 : 4;
        // The plain texture has no direction: 0 0 0 0 turns into itself and cannot gain a quarter.
        if (texture != 0x3000)
        {
            EXPECT_EQ(turnedRotation % quarters, (rotation + 1) % quarters);
        }
    }
    // Without a front there are 16 boundaries of edges and open sides, less the closed one: 15.
    // One front on any of 4 sides, with 2 choices on each of the other three, adds 4 * 8 = 32.
    EXPECT_EQ(marked, 47);
}

TEST_F(LotMarkingsTest, ForcedMarkingsCoverGrowthLotsAndLeaveAnAirportItsTiles)
{
    cLotTestConfiguration housesPlan(0x100);
    cLotTestConfiguration airportPlan(0x101);
    housesPlan.mObjects = {Tile(CellMiddle(10), CellMiddle(10), {0x5000}),
                           Tile(CellMiddle(11), CellMiddle(10), {0x5000}, 2, 1)};
    airportPlan.mObjects = {Tile(CellMiddle(20), CellMiddle(10), {0x5100})};
    cMarkedLot& houses = Lot(10, 10, 2, 1, 0, kMarkedHouses);
    cMarkedLot& airport = Lot(20, 10, 2, 1, 0, kMarkedAirport);
    // The configurations are attached before Init, because Init itself lays the tiles of the lots
    // it finds.
    houses.mpConfiguration = &housesPlan;
    airport.mpConfiguration = &airportPlan;
    ASSERT_TRUE(mDeveloper->Init());
    EXPECT_EQ(Shown(houses).at({10, 10}).texture, 0x5000u) << "starting lays every lot's tiles";
    const Spec turned = Shown(houses).at({11, 10});
    // The turn and the mirror of the drawn tile reach the ground unchanged.
    EXPECT_EQ((std::vector<uint32>{turned.texture, turned.orientation, turned.mirror, turned.combineMode}),
              (std::vector<uint32>{0x5000, 2, 1, 0xFF}));
    EXPECT_EQ(Shown(airport).at({20, 10}).texture, 0x5100u);

    // Switching the markings on repaints at once; no call for the single lot is needed.
    mDeveloper->SetForceEmptyLotBaseTextures(true);
    EXPECT_TRUE(mDeveloper->GetForceEmptyLotBaseTextures());
    EXPECT_EQ(Shown(houses).at({10, 10}).texture, 0x2700u);
    EXPECT_GE(mGround.mMoves, 1) << "a filed ground is moved, not filed again";
    // While markings are forced, asking for the normal texture of a growth lot still paints the
    // marking.
    mDeveloper->SetNormalLotBaseTexture(&houses, &housesPlan, true);
    EXPECT_EQ(Shown(houses).at({10, 10}).texture, 0x2700u) << "forced markings stay";
    // The same request for the airport paints its tiles: forcing does not reach this zone.
    mDeveloper->SetNormalLotBaseTexture(&airport, &airportPlan, true);
    EXPECT_EQ(Shown(airport).at({20, 10}).texture, 0x5100u);

    // Switching off repaints too, and the tiles come back from the lot's own configuration.
    mDeveloper->SetForceEmptyLotBaseTextures(false);
    EXPECT_EQ(Shown(houses).at({10, 10}).texture, 0x5000u);

    // With zone 0 there is no marking to show, so the ground is taken out of the occupant manager
    // instead of being repainted.
    airport.mZone = 0;
    mDeveloper->SetEmptyLotBaseTexture(&airport);
    EXPECT_TRUE(Shown(airport).empty());
    EXPECT_EQ(mGround.mFiled.size(), 1u) << "only the houses' ground is left";
}

TEST_F(LotMarkingsTest, TilesPickTheVariantOfWealthAndConditionThatExists)
{
    struct Case
    {
        const char* name;
        int wealth;
        cIVQMLot::BuildingCondition condition;
        std::vector<uint32> existing;
        uint32 shown;
    };
    // The drawn ID 0x52000042 gives up its low byte for a variant: wealth 2 adds 0x2000 and the
    // second case's wear is passed over when only the wealth variant fits. With both parts present
    // the first case finds 0x52002100. Wealth alone comes next, then wear alone, as in 0x52000200.
    // If none of these exists, the ID is used as drawn, with its 0x42.
    const Case cases[] = {
        {"wealth and wear", 2, cIVQMLot::kDistressed2, {0x52002100, 0x52002000, 0x52000100}, 0x52002100},
        {"wealth without the worn one", 2, cIVQMLot::kAbandoned, {0x52002000, 0x52000200}, 0x52002000},
        {"wear without wealth", 3, cIVQMLot::kScorched1, {0x52000200}, 0x52000200},
        {"no occupants count as wealth 1", 0, cIVQMLot::kNew, {0x52001000}, 0x52001000},
        {"nothing exists: the drawn ID", 1, cIVQMLot::kNew, {}, 0x52000042},
    };
    ASSERT_TRUE(mDeveloper->Init());
    cLotTestConfiguration configuration(0x100);
    // At 80 units the tile lies exactly on the near border of cell 5, which counts as inside that
    // cell.
    configuration.mObjects = {Tile(5 * 16.0f, 5 * 16.0f, {0x52000042})};
    cMarkedLot& lot = Lot(5, 5, 1, 1, 0, kMarkedHouses);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        lot.mWealth = c.wealth;
        lot.mCondition = c.condition;
        // Replaces the whole set, so textures of an earlier case no longer exist.
        mTextures.mInstances = {c.existing.begin(), c.existing.end()};
        mDeveloper->SetNormalLotBaseTexture(&lot, &configuration, true);
        EXPECT_EQ(Shown(lot).at({5, 5}).texture, c.shown);
    }
}

TEST_F(LotMarkingsTest, TilesOutsideTheCityOrWithoutTexturesAreLeftOut)
{
    struct Case
    {
        const char* name;
        cVQMLotConfigurationObject object;
        bool shown;
    };
    cVQMLotConfigurationObject prop = Tile(8.0f, 8.0f, {0x5000});
    prop.mKind = cVQMLotConfigurationObject::kProp;
    // A city of 256 cells ends at 4096 units: 4095 still falls in column 255, while 4096 is row
    // 256 and outside. The tile's own place decides, not the lot's, so the tile in the last column
    // shows although the lot covers cell 0, 0 only. A first ID of 0 drops the tile even when a
    // usable ID follows.
    const Case cases[] = {
        {"a tile in the last column", Tile(4095.0f, 8.0f, {0x5000}), true},
        {"a tile one column past a 256-cell city", Tile(CellMiddle(256), 8.0f, {0x5000}), false},
        {"a tile one row past the city", Tile(8.0f, 4096.0f, {0x5000}), false},
        {"a tile without IDs", Tile(8.0f, 8.0f, {}), false},
        {"a tile whose first ID is 0", Tile(8.0f, 8.0f, {0, 0x5000}), false},
        {"a prop", prop, false},
    };
    // Set before Init, so that the developer starts in the larger city.
    mCity.mCells = 256;
    ASSERT_TRUE(mDeveloper->Init());
    cMarkedLot& lot = Lot(0, 0, 1, 1, 0, kMarkedHouses);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        cLotTestConfiguration configuration(0x100);
        configuration.mObjects = {c.object};
        mDeveloper->SetNormalLotBaseTexture(&lot, &configuration, true);
        // When nothing can be shown, no ground texture is filed at all.
        EXPECT_EQ(!mGround.mFiled.empty(), c.shown);
        // Walks a copy, because RemoveOccupant erases from mFiled during the loop. Emptying it
        // keeps a ground from one case from being counted in the next.
        for (cRecordingGroundTexture* ground : std::vector(mGround.mFiled))
            mGround.RemoveOccupant(ground->AsOccupant(), false, 0);
    }
}

// Lighting a building looks through the occupants on its lot for lit props,
// and gives back the references the occupant manager handed it.
TEST_F(LotMarkingsTest, LightingABuildingGivesBackTheOccupantsItLookedAt)
{
    cLotTestConfiguration plan(0x100);
    plan.mObjects = {Tile(CellMiddle(0), CellMiddle(0), {0x5000})};
    cMarkedLot& lot = Lot(0, 0, 1, 1, 0, kMarkedHouses);
    // Attached before Init, so that starting files a ground on the lot, the occupant whose count
    // is watched.
    lot.mpConfiguration = &plan;
    ASSERT_TRUE(mDeveloper->Init());
    ASSERT_EQ(mGround.mFiled.size(), 1u);
    cRecordingGroundTexture* ground = mGround.mFiled.front();
    // Reads the count by taking a reference and giving it back: Release returns what is left.
    const auto references = [ground]
    {
        ground->AddRef();
        return ground->Release();
    };
    const uint32 before = references();
    mDeveloper->LightBuildingAndProps(&Building(), true);
    // A higher number would mean a reference kept after the look, a lower one a release too many.
    EXPECT_EQ(references(), before);
}
