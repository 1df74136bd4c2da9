#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/cJXRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMBuildingOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeService.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullVQM24HourClock.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMPropManager.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMLib/tests/Utility/SubscribingMessageServer2.h"
#include "VQMSim/LotDevelopment/VQMLotDeveloperRandom.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/tests/Lots/NullLotDeveloperWork.h"
#include "VQMSim/tests/Simulator/NullVQMFloraSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMPlumbingSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMPowerSimulator.h"
#include "VQMSim/tests/Traffic/NullVQMTrafficSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Developer = cVQMLotDeveloper;
constexpr Key kLotDeveloperRecordKey{0x7E0C0B01, 0, 0};
constexpr uint32 kLitBuildingClass = 0x7E5A0B01;
// The record: version, vertex count and the two sizes, then the count.
constexpr size_t kLotDeveloperCountOffset = 14;
constexpr size_t kLotDeveloperReferenceBytes = 12;
// A tick of one millisecond, in the tick's microseconds.
constexpr uint64 kOneMsTick = 1000;

// A saved building that keeps its lights. Saved under another class it
// loads back as a plain saved node, which is no building.
class cLitBuilding : public cFakeOccupant,
                     public cNullVQMBuildingOccupant,
                     public cIHBSerializable,
                     public cJXRefCount
{
public:
    cLitBuilding(uint32 tag, uint32 classID = kLitBuildingClass) : mTag(tag), mClassID(classID) {}

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid == cIVQMBuildingOccupant::kIID)
            *out = static_cast<cIVQMBuildingOccupant*>(this);
        else if (iid == cIVQMOccupant::kIID)
            *out = static_cast<cIVQMOccupant*>(this);
        else if (iid == cIHBSerializable::kIID || iid == cIHBUnknown::kIID)
            *out = static_cast<cIHBSerializable*>(this);
        else
            return false;
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cJXRefCount::AddRef(); }
    uint32 Release() override { return cJXRefCount::Release(); }
    cIVQMOccupant* AsOccupant() override { return this; }
    bool IsLit() const override { return mbLit; }
    void SetLit(bool lit) override { mbLit = lit; }

    uint32 GetHBCLSID() const override { return mClassID; }
    // The form of a saved test node without references or payload.
    bool Write(cIHBOStream& stream) const override
    {
        stream.SetUint32(mTag);
        stream.SetUint32(0);
        stream.SetUint32(0);
        return !stream.GetError();
    }
    bool Read(cIHBIStream& stream) override
    {
        uint32 none = 0;
        stream.GetUint32(mTag);
        stream.GetUint32(none);
        stream.GetUint32(none);
        return !stream.GetError();
    }

    uint32 mTag;
    uint32 mClassID;
    bool mbLit = false;
};

class cLitBuildingDirector : public cJXCOMDllDirector
{
public:
    cLitBuildingDirector()
    {
        AddCls(kLitBuildingClass,
               []() -> cIHBUnknown* { return static_cast<cIHBSerializable*>(new cLitBuilding(0)); });
    }
    uint32 GetDirectorID() const override { return 0x7E5A0B02; }
};

// The component, whole: the work of the lots answers that nothing was done.
class cTestLotDeveloper : public cNullLotDeveloperWork<cVQMLotDeveloper>
{
public:
    using cVQMLotDeveloper::mbBuildingsLit;
    using cVQMLotDeveloper::mbBusinessUnitsChanged;
    using cVQMLotDeveloper::mbRoadAccessChanged;
    using cVQMLotDeveloper::mDesirabilityThreshold;
    using cVQMLotDeveloper::mLowOccupancyThreshold;
    using cVQMLotDeveloper::mMediumOccupancyThreshold;
    using cVQMLotDeveloper::mNightChangeBatchSize;
    using cVQMLotDeveloper::mNightChangeBuildings;
    using cVQMLotDeveloper::mNightChangeCursor;
    using cVQMLotDeveloper::mNightChangeElapsedMs;
    using cVQMLotDeveloper::mNightChangeMode;
};

class cLotDeveloperTicks : public cFakeAnimationTicks
{
public:
    bool AddTickableObject(cIHBMessageTarget2* target, uint32 priority) override
    {
        mPriorities.push_back(priority);
        return cFakeAnimationTicks::AddTickableObject(target, priority);
    }
    std::vector<uint32> mPriorities;
};

class cLotDeveloperClock : public cUncounted<cFakeSimulator>
{
public:
    bool AddAgent(cIHBMessageTarget2*, int interval, const cIHBString& name, uint32 flags) override
    {
        mAgents.push_back({interval, flags});
        mName = name.ToChar();
        return true;
    }
    struct Agent
    {
        int interval;
        uint32 flags;
        bool operator==(const Agent&) const = default;
    };
    std::vector<Agent> mAgents;
    std::string mName;
};

class cHeldClock : public cUncounted<cNullVQM24HourClock>
{
public:
    EVisualTimeMode GetVisualTimeMode() const override { return mMode; }
    EVisualTimeMode mMode = kVisualTimeFollows;
};

// A stand-in component that starts and stops.
template <class T> class Stand : public cUncounted<T>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
};

class cStandInOccupants : public Stand<cNullVQMOccupantManager>
{
public:
    bool SetCitySize(float, float) override { return true; }
};
} // namespace

// A city with every component the lot developer takes as a stand-in, the
// tick manager, a held clock and a registry that makes saved buildings.
class LotDeveloperTest : public SaveTest
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        JXGetCOMDllDirector()->AddDirector(&mDirector);
        mFramework.Start(mTicks);
        mCity.mpSimulator = &mSimulator;
        WL::OnCityCreate(&mCity);
        WL::spMS2 = &mServer;
        WL::spSimulator = &mSimulator;
        WL::sp24HourClock = &mClock;
        SetComponents(true);
        LotDeveloperRandom().Seed(11);
        mDeveloper = New();
    }
    void TearDown() override
    {
        Drop(mDeveloper);
        mBuildings.clear();
        SetComponents(false);
        WL::sp24HourClock = nullptr;
        WL::spSimulator = nullptr;
        WL::spMS2 = nullptr;
        mServer.mPosted.clear();
        WL::OnCityDestroy(&mCity);
        JXGetCOMDllDirector()->RemoveDirector(&mDirector);
        SaveTest::TearDown();
    }
    void SetComponents(bool set)
    {
        WL::spLotManager = set ? &mLots : nullptr;
        WL::spOccupantManager = set ? &mOccupants : nullptr;
        WL::spPropManager = set ? &mProps : nullptr;
        WL::spBuildingDevelopmentSim = set ? &mGrowth : nullptr;
        WL::spPowerSim = set ? &mPower : nullptr;
        WL::spPlumbingSim = set ? &mPlumbing : nullptr;
        WL::spFloraSim = set ? &mFlora : nullptr;
        WL::spTerrain = set ? &mTerrain : nullptr;
        WL::spTrafficSim = set ? &mTraffic : nullptr;
    }
    static cTestLotDeveloper* New()
    {
        auto* developer = new cTestLotDeveloper();
        developer->AddRef();
        return developer;
    }
    static void Drop(cTestLotDeveloper*& developer)
    {
        if (developer)
            developer->Release();
        developer = nullptr;
    }
    bool Send(uint32 type, uint64 data2 = 0, uint64 data3 = 0, void* void1 = nullptr)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(type);
        message->SetData2(data2);
        message->SetData3(data3);
        message->SetVoid1(void1);
        return mDeveloper->DoMessage(message);
    }
    cLitBuilding& Building(uint32 classID = kLitBuildingClass)
    {
        return *mBuildings.emplace_back(new cLitBuilding(uint32(mBuildings.size()), classID));
    }
    void Insert(cLitBuilding& building)
    {
        Send(Developer::kMsgOccupantInserted, 0, Developer::kOccupantTypeBuilding,
             static_cast<cIVQMOccupant*>(&building));
    }
    void Remove(cLitBuilding& building)
    {
        Send(Developer::kMsgOccupantRemoved, 0, Developer::kOccupantTypeBuilding,
             static_cast<cIVQMOccupant*>(&building));
    }
    void InsertBuildings(int count)
    {
        for (int i = 0; i < count; ++i)
            Insert(Building());
    }
    size_t LitCount() const
    {
        return size_t(
            std::count_if(mBuildings.begin(), mBuildings.end(), [](const auto& b) { return b->mbLit; }));
    }
    cLitBuilding& Queued(size_t index) const
    {
        return static_cast<cLitBuilding&>(*mDeveloper->mNightChangeBuildings.at(index));
    }
    bool Tick() { return Send(kVQMMessageAnimationTick, kOneMsTick); }
    // Ticks of one millisecond until the lit count changes or the change
    // ends; the milliseconds it took.
    int TicksToNextBatch()
    {
        const size_t before = LitCount();
        for (int ms = 1; ms <= 1000; ++ms)
            if (!Tick() || LitCount() != before)
                return ms;
        return -1;
    }

    cLitBuildingDirector mDirector;
    cJXAutoRefCount<cLotDeveloperTicks> mTicks{new cLotDeveloperTicks};
    cLotDeveloperClock mSimulator;
    cFakeCity mCity;
    cSubscribingMessageServer2 mServer;
    cHeldClock mClock;
    Stand<cNullVQMLotManager> mLots;
    cStandInOccupants mOccupants;
    Stand<cNullVQMPropManager> mProps;
    Stand<cNullVQMBuildingDevelopmentSimulator> mGrowth;
    Stand<cNullVQMPowerSimulator> mPower;
    Stand<cNullVQMPlumbingSimulator> mPlumbing;
    Stand<cNullVQMFloraSimulator> mFlora;
    cFakeTerrain mTerrain;
    Stand<cNullVQMTrafficSimulator> mTraffic;
    std::vector<cJXAutoRefCount<cLitBuilding>> mBuildings;
    cTestLotDeveloper* mDeveloper = nullptr;
};

TEST_F(LotDeveloperTest, InitJoinsTheClockTheMessagesAndTheTicksOnce)
{
    ASSERT_TRUE(mDeveloper->Init());
    ASSERT_TRUE(mDeveloper->Init());
    EXPECT_EQ(mServer.mSubscribed, std::vector<uint32>(Developer::kSubscribedMessages.begin(),
                                                       Developer::kSubscribedMessages.end()));
    EXPECT_EQ(mServer.mSubscribed.at(6), 0x8A07AE00u);
    EXPECT_EQ(mTicks->mPriorities, std::vector<uint32>{192});
    using Agent = cLotDeveloperClock::Agent;
    EXPECT_EQ(mSimulator.mAgents, (std::vector<Agent>{{0, 2}, {4, 2}, {6, 2}}));
    EXPECT_EQ(mSimulator.mName, "cVQMLotDeveloper");
    EXPECT_EQ(mDeveloper->GetSimulatorType(), 0x6818E5C9u);
    EXPECT_TRUE(mDeveloper->Shutdown());
    EXPECT_EQ(mServer.mUnsubscribed, mServer.mSubscribed);
    EXPECT_EQ(mTicks->mTickables, 0);
}

TEST_F(LotDeveloperTest, AMissingComponentFailsInitUntilItIsThere)
{
    WL::spFloraSim = nullptr;
    EXPECT_FALSE(mDeveloper->Init());
    EXPECT_TRUE(mServer.mSubscribed.empty());
    WL::spFloraSim = &mFlora;
    EXPECT_TRUE(mDeveloper->Init());
    EXPECT_EQ(mServer.mSubscribed.size(), Developer::kSubscribedMessages.size());
}

TEST_F(LotDeveloperTest, NightfallLightsTwentyBuildingsInThreeBatchesOverTwoHundredMsApart)
{
    ASSERT_TRUE(mDeveloper->Init());
    InsertBuildings(20);
    EXPECT_EQ(LitCount(), 0u);
    EXPECT_FALSE(Tick()) << "no change under way";

    Send(Developer::kMsgDayAndNight, 0);
    EXPECT_EQ(mDeveloper->mNightChangeMode, Developer::kNightChangeLightsOn);
    // The first batch comes at once: the wait before it is already used up.
    EXPECT_EQ(TicksToNextBatch(), 1);
    EXPECT_EQ(LitCount(), 8u);
    EXPECT_EQ(TicksToNextBatch(), 201);
    EXPECT_EQ(LitCount(), 16u);
    EXPECT_EQ(mDeveloper->mNightChangeMode, Developer::kNightChangeLightsOn);
    EXPECT_EQ(TicksToNextBatch(), 201);
    EXPECT_EQ(LitCount(), 20u);
    EXPECT_EQ(mDeveloper->mNightChangeMode, Developer::kNightChangeNone);
    EXPECT_FALSE(Tick());
    EXPECT_TRUE(mServer.Posted(Developer::kMsgAllLightsSwitched).empty());
}

TEST_F(LotDeveloperTest, AHeldClockSwitchesEveryBuildingAtOnceAndSaysSo)
{
    struct Case
    {
        const char* name;
        uint64 dayOrNight;
        cIVQM24HourClock::EVisualTimeMode heldMode;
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
        for (auto& building : mBuildings)
            building->mbLit = c.startLit;
        mServer.mPosted.clear();
        mClock.mMode = c.heldMode;
        Send(Developer::kMsgDayAndNight, c.dayOrNight);
        EXPECT_EQ(LitCount(), c.litAfter);
        EXPECT_EQ(mServer.Posted(Developer::kMsgAllLightsSwitched).size(), 1u);
        EXPECT_EQ(mDeveloper->mNightChangeMode, Developer::kNightChangeNone);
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
    cLitBuilding& next = Queued(9);
    cLitBuilding& onCursor = Queued(8);
    cLitBuilding& before = Queued(0);
    Remove(onCursor);
    Remove(before);
    EXPECT_EQ(&Queued(mDeveloper->mNightChangeCursor), &next);
    EXPECT_EQ(onCursor.RefCount(), 1u) << "the queue dropped its reference";
    EXPECT_EQ(before.RefCount(), 1u);

    ASSERT_EQ(TicksToNextBatch(), 201);
    EXPECT_TRUE(next.mbLit);
    EXPECT_FALSE(onCursor.mbLit);
    ASSERT_EQ(TicksToNextBatch(), 201);
    EXPECT_EQ(LitCount(), 19u) << "all but the one removed before its turn";
    EXPECT_EQ(mDeveloper->mNightChangeMode, Developer::kNightChangeNone);
}

TEST_F(LotDeveloperTest, NetworksMarkRoadAccessAndOtherOccupantsStayOutOfTheQueue)
{
    cLitBuilding& building = Building();
    auto* occupant = static_cast<cIVQMOccupant*>(&building);
    mDeveloper->mbRoadAccessChanged = mDeveloper->mbBusinessUnitsChanged = false;
    Send(Developer::kMsgOccupantInserted, 0, Developer::kOccupantTypeProp, occupant);
    EXPECT_FALSE(mDeveloper->mbRoadAccessChanged);
    Send(Developer::kMsgOccupantRemoved, 0, Developer::kOccupantTypeNetwork, occupant);
    EXPECT_TRUE(mDeveloper->mbRoadAccessChanged);
    EXPECT_TRUE(mDeveloper->mbBusinessUnitsChanged);
    EXPECT_TRUE(mDeveloper->mNightChangeBuildings.empty());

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
        std::vector<float> thresholds;
    };
    const uint32 thresholdsID = Developer::kPropOccupancyThresholds;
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
    resources.AddRef();
    WL::spRM = &resources;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        cFakeExemplar tuning;
        cKZPropertyHelp::SetPropertyValue(&tuning.mProperties, Developer::kPropNightChangeBatchSize,
                                          uint32(5));
        c.set(&tuning.mProperties);
        resources.mObjects[{Developer::kTuningType, Developer::kTuningGroup, Developer::kTuningInstance}] =
            &tuning;
        Drop(mDeveloper);
        mDeveloper = New();
        // Values from an earlier read are not kept.
        mDeveloper->mDesirabilityThreshold = 0.9f;
        ASSERT_TRUE(mDeveloper->Init());
        EXPECT_EQ(mDeveloper->mNightChangeBatchSize, 5u);
        EXPECT_EQ((std::vector<float>{mDeveloper->mDesirabilityThreshold, mDeveloper->mLowOccupancyThreshold,
                                      mDeveloper->mMediumOccupancyThreshold}),
                  c.thresholds);
        Drop(mDeveloper);
        mDeveloper = New();
        resources.mObjects.clear();
    }
    WL::spRM = nullptr;
}

// The record, saved with its buildings.
class LotDeveloperRecordTest : public LotDeveloperTest
{
protected:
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
    static std::vector<uint32> Tags(const cTestLotDeveloper& developer)
    {
        std::vector<uint32> tags;
        for (cIVQMBuildingOccupant* building : developer.mNightChangeBuildings)
            tags.push_back(static_cast<cLitBuilding*>(building)->mTag);
        return tags;
    }
    static void Put(std::string& bytes, size_t offset, uint32 value)
    {
        std::memcpy(bytes.data() + offset, &value, sizeof value);
    }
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
    EXPECT_EQ(loaded->mNightChangeElapsedMs, 0u);
    EXPECT_TRUE(loaded->mbBuildingsLit);
    for (cIVQMBuildingOccupant* building : loaded->mNightChangeBuildings)
        EXPECT_EQ(static_cast<cLitBuilding*>(building)->RefCount(), 1u);
    Drop(loaded);
}

TEST_F(LotDeveloperRecordTest, ARecordThatDoesNotFitLeavesTheQueueAsItWas)
{
    struct Case
    {
        const char* name;
        std::function<void(std::string&)> change;
    };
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
        const std::string name = Save();
        ASSERT_TRUE(Patch(name, kLotDeveloperRecordKey,
                          [&](std::string& bytes)
                          {
                              ASSERT_EQ(bytes.size(), CursorOffset(2) + 6);
                              c.change(bytes);
                          }));
        cTestLotDeveloper* loaded = New();
        cLitBuilding& kept = Building();
        kept.AddRef();
        loaded->mNightChangeBuildings.push_back(&kept);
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
        size_t cursor;
    };
    const uint32 building = kLitBuildingClass;
    const uint32 other = kClassA;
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
        mBuildings.clear();
        mDeveloper = New();
        for (uint32 classID : c.classes)
            Insert(Building(classID));
        const std::string name = Save();
        ASSERT_TRUE(Patch(name, kLotDeveloperRecordKey,
                          [&](std::string& bytes)
                          { Put(bytes, CursorOffset(uint32(c.classes.size())), c.savedCursor); }));
        cTestLotDeveloper* loaded = New();
        ASSERT_TRUE(Load(name, *loaded));
        EXPECT_EQ(Tags(*loaded), c.tags);
        EXPECT_EQ(loaded->mNightChangeCursor, c.cursor);
        Drop(loaded);
    }
}
