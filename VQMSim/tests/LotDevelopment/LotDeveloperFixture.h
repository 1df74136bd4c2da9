#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"
#include "VQMLib/Utility/cVQMSafeList.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMBuildingOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Occupants/RecordingGroundTexture.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeService.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/LotTestConfiguration.h"
#include "VQMLib/tests/Utility/NullVQM24HourClock.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMPropManager.h"
#include "VQMLib/tests/Utility/NullVQMTrafficSimulator.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMLib/tests/Utility/SubscribingMessageServer2.h"
#include "VQMSim/LotDevelopment/VQMLotDeveloperRandom.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMFloraSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMPlumbingSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMPowerSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

// What the lot developer's tests share: stand-ins for its buildings, its
// clock and its components, and a city that holds them all.
namespace LotDeveloperTesting
{
using Developer = cVQMLotDeveloper;
constexpr Key kLotDeveloperRecordKey{0x7E0C0B01, 0, 0};
constexpr uint32 kLitBuildingClass = 0x7E5A0B01;
// The record: version, vertex count and the two sizes, then the count.
constexpr size_t kLotDeveloperCountOffset = 14;
// Each queued building takes this many bytes, so with two buildings the field after them starts at
// 14 + 4 + 2 * 12 = 42.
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
    // The tag identifies a building across a save, where the loaded object is a new one. The class
    // ID changes only what GetHBCLSID reports, not how this object behaves while it is in memory.
    cLitBuilding(uint32 tag, uint32 classID = kLitBuildingClass) : mTag(tag), mClassID(classID) {}

    // Each answer is cast to the base that was asked for, because the bases lie at different
    // addresses and the void pointer cannot correct that later. An unknown interface leaves the
    // output untouched and takes no reference.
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
        // This reference belongs to the caller, who has to release it.
        AddRef();
        return true;
    }
    // One count serves every base, whichever interface a reference was taken or released through.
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
    // Takes back three values in the order Write put them, so the stream ends up just behind this
    // building. The lights are not part of the form: a loaded building starts dark.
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

// Lets a load create buildings by their class ID. The tag 0 given at creation is replaced when
// Read runs.
class cLitBuildingDirector : public cJXCOMDllDirector
{
public:
    cLitBuildingDirector()
    {
        // The cast goes through cIHBSerializable, the same base that QueryInterface returns for
        // cIHBUnknown.
        AddCls(kLitBuildingClass,
               []() -> cIHBUnknown* { return static_cast<cIHBSerializable*>(new cLitBuilding(0)); });
    }
    uint32 GetDirectorID() const override { return 0x7E5A0B02; }
};

// The component, whole: the work of the lots answers that nothing was done.
class cTestLotDeveloper : public cVQMLotDeveloper
{
public:
    using cVQMLotDeveloper::LightBuildingAndProps;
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

// Notes the priority of each registration and passes the call on, so that the fake keeps its own
// account of the tickables.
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
    // The target is not kept, so this clock calls no agent; the tests send the messages
    // themselves.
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
        // Lets a test compare the whole list of agents, in order, with one expectation.
        bool operator==(const Agent&) const = default;
    };
    std::vector<Agent> mAgents;
    // Holds the name of the latest agent only, since each registration overwrites it.
    std::string mName;
};

// Reports the mode a test sets. Under the starting mode nightfall goes through the queue in
// batches; held at midnight or noon, the change happens at once.
class cHeldClock : public cUncounted<cNullVQM24HourClock>
{
public:
    EVisualTimeMode GetVisualTimeMode() const override { return mMode; }
    EVisualTimeMode mMode = kVisualTimeFollows;
};

// A stand-in component that starts and stops.
template <class T> class cStandIn : public cUncounted<T>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
};

class cStandInOccupants : public cStandIn<cNullVQMOccupantManager>
{
public:
    bool SetCitySize(float, float) override { return true; }
};

// A square city with cells 0 to mCells - 1 on each axis, so 63 is the last one unless a test
// changes the size.
class cCountedCity : public cFakeCity
{
public:
    int32 CellCountX() const override { return mCells; }
    int32 CellCountZ() const override { return mCells; }
    int32 mCells = 64;
};

// A city with every component the lot developer takes as a stand-in, the
// tick manager, a held clock and a registry that makes saved buildings.
class LotDeveloperTest : public SaveTest
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        // Registered before any test can load a record, because loading creates the saved
        // buildings through this registry.
        JXGetCOMDllDirector()->AddDirector(&mDirector);
        mFramework.Start(mTicks);
        mCity.mpSimulator = &mSimulator;
        WL::OnCityCreate(&mCity);
        WL::spMS2 = &mServer;
        WL::spSimulator = &mSimulator;
        WL::sp24HourClock = &mClock;
        SetComponents(true);
        // A fixed seed gives each test the same random sequence on every run.
        LotDeveloperRandom().Seed(11);
        // Init is left to the tests: some of them change the city, the components or the developer
        // itself before it.
        mDeveloper = New();
    }
    void TearDown() override
    {
        // The developer goes while the clock, the server and the components are still set, so its
        // release can reach them.
        Drop(mDeveloper);
        mBuildings.clear();
        SetComponents(false);
        WL::sp24HourClock = nullptr;
        WL::spSimulator = nullptr;
        WL::spMS2 = nullptr;
        mServer.mPosted.clear();
        WL::OnCityDestroy(&mCity);
        // The director is a member of the fixture and must leave the registry before it is
        // destroyed.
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
    // The caller owns the one reference on the new developer and gives it back with Drop.
    static cTestLotDeveloper* New()
    {
        auto* developer = new cTestLotDeveloper();
        developer->AddRef();
        return developer;
    }
    // Clears the caller's pointer as well, so dropping twice is harmless. LotMarkingsTest counts
    // on this, as its TearDown and the base's both drop mDeveloper.
    static void Drop(cTestLotDeveloper*& developer)
    {
        if (developer)
            developer->Release();
        developer = nullptr;
    }
    // Bypasses the message server and returns what DoMessage answers. For occupant messages data3
    // carries the occupant type and void1 the occupant.
    bool Send(uint32 type, uint64 data2 = 0, uint64 data3 = 0, void* void1 = nullptr)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(type);
        message->SetData2(data2);
        message->SetData3(data3);
        message->SetVoid1(void1);
        return mDeveloper->DoMessage(message);
    }
    // Tags follow the position in mBuildings: 0, 1, 2 and so on, starting again after a clear. The
    // building is not yet known to the developer; Insert does that.
    cLitBuilding& Building(uint32 classID = kLitBuildingClass)
    {
        return *mBuildings.emplace_back(new cLitBuilding(uint32(mBuildings.size()), classID));
    }
    // The cast comes before the conversion to void*, so that the message carries the address of
    // the occupant base and not of the whole object.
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
    // Counts over the fixture's buildings, not the queue, so a building that has left the queue
    // still counts if it is lit.
    size_t LitCount() const
    {
        return size_t(
            std::count_if(mBuildings.begin(), mBuildings.end(), [](const auto& b) { return b->mbLit; }));
    }
    // The cast is unchecked; it holds as long as a test queues nothing but cLitBuilding objects.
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
        // A false answer ends the wait too, so a returned number alone does not prove that a batch
        // was lit; the tests check LitCount as well.
        for (int ms = 1; ms <= 1000; ++ms)
            if (!Tick() || LitCount() != before)
                return ms;
        // A change that stalls for a thousand ticks fails the test's expectation instead of
        // looping forever.
        return -1;
    }

    cLitBuildingDirector mDirector;
    cJXAutoRefCount<cLotDeveloperTicks> mTicks{new cLotDeveloperTicks};
    cLotDeveloperClock mSimulator;
    cCountedCity mCity;
    cSubscribingMessageServer2 mServer;
    cHeldClock mClock;
    cStandIn<cNullVQMLotManager> mLots;
    cStandInOccupants mOccupants;
    cStandIn<cNullVQMPropManager> mProps;
    cStandIn<cNullVQMBuildingDevelopmentSimulator> mGrowth;
    cStandIn<cNullVQMPowerSimulator> mPower;
    cStandIn<cNullVQMPlumbingSimulator> mPlumbing;
    cStandIn<cNullVQMFloraSimulator> mFlora;
    cFakeTerrain mTerrain;
    cStandIn<cNullVQMTrafficSimulator> mTraffic;
    // Keeps a building alive after it leaves the queue, so a test can still read its lights and
    // its count.
    std::vector<cJXAutoRefCount<cLitBuilding>> mBuildings;
    cTestLotDeveloper* mDeveloper = nullptr;
};
} // namespace LotDeveloperTesting
