/*
 * Builds a small city of fakes around the port developer and keeps what it asks of them for the
 * tests to read. cPortWorld points the WL globals at its own members; the fakes note lot creation,
 * demolition, construction, demand effects, advisor events and zoning, while the money is handled
 * by a real cVQMBudgetSimulator. A test calls SetUpWorld, then Tune, PortType and Configuration,
 * then PortBuilding and Deliver, and TearDownWorld last. The world's containers own the lots,
 * templates, buildings and exemplars, and the links between them are raw pointers.
 */
#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMLib/tests/Utility/LotTestConfiguration.h"
#include "VQMLib/tests/Utility/NullVQMAdvisorSystem.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotConfigurationManager.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/Ports/cVQMPortDeveloper.h"
#include "VQMSim/tests/Business/FakeBusinessBuilding.h"
#include "VQMSim/tests/Demand/NullVQMDemandSimulator.h"
#include "VQMSim/tests/Lots/NullVQMLotDeveloper.h"
#include "VQMSim/tests/Pollution/PollutionFixture.h"
#include "VQMSim/tests/Residents/ResidentsFixture.h"

#include <deque>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

// A lot template of a port zone.
class cPortConfiguration : public cLotTestConfiguration
{
public:
    cPortConfiguration(uint32 id, uint8 stage, int zone) : cLotTestConfiguration(id), mZone(zone)
    {
        // Growth stages count from 1, so a template that can start a port has 1 here.
        mGrowthStage = stage;
    }
    bool IsCompatibleWithZoneType(int zone) const override { return zone == mZone; }
    int mZone;
};

// A lot with the state, condition, age and template a test gives it,
// keeping every condition it is set to.
class cPortTestLot : public cUncounted<cNullVQMLot>
{
public:
    explicit cPortTestLot(const VQMRect<int>& cells, int facing = 0) : mCells(cells), mFacing(facing) {}
    // A state change message carries its lot as a plain cIHBUnknown, so the lot has to answer for
    // its own interface. No reference is taken, because the owner of the lot decides how long it
    // lives.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMLot::kIID)
            return false;
        *out = static_cast<cIVQMLot*>(this);
        return true;
    }
    cIVQMLotConfiguration* GetLotConfiguration() const override { return mpConfiguration; }
    void SetLotConfiguration(cIVQMLotConfiguration* configuration) override
    {
        mpConfiguration = configuration;
    }
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mCells; }
    void GetLocation(int& x, int& z) const override
    {
        // The origin is the low corner, the same cell that GetLot compares and that the tests use
        // as the key for trips.
        x = mCells.x1;
        z = mCells.z1;
    }
    int GetFacing() const override { return mFacing; }
    HabitationState GetState() const override { return mState; }
    BuildingCondition GetCondition() const override { return mCondition; }
    void SetCondition(BuildingCondition condition) override { mCondition = condition; }
    int GetDaysSinceLastStateChange() const override { return mDays; }
    uint32 GetBuildingType(bool) const override { return mBuildingType; }
    void UpdateZoneType() override { ++mZoneUpdates; }
    cIKZPropertyHolder* AsPropertyHolder() override { return &mProperties; }

    VQMRect<int> mCells;
    int mFacing = 0;
    cIVQMLotConfiguration* mpConfiguration = nullptr;
    HabitationState mState = kOccupied;
    BuildingCondition mCondition = kNew;
    // This is past the 90 days that decay waits for, so a new lot can decay without a test setting
    // its age.
    int mDays = 100;
    uint32 mBuildingType = 0x5000;
    int mZoneUpdates = 0;
    cKZPropertyHolder mProperties;
};

// The city's lots: found by origin or by their building; new ones are
// made on request.
class cPortTestLots : public cUncounted<cNullVQMLotManager>
{
public:
    cIVQMLot* GetLot(int x, int z, bool) override
    {
        // Only the origin cell matches: a lot on {0, 0, 3, 2} is not found from 1, 1. A rebuilt
        // lot shares its origin with the demolished one and stands later in the list, so without
        // the mbGone check the old lot would be found first.
        for (auto& lot : mLots)
            if (lot->mCells.x1 == x && lot->mCells.z1 == z && !lot->mbGone)
                return lot.get();
        return nullptr;
    }
    cIVQMLot* GetOccupantLot(cIVQMOccupant* occupant) override
    {
        const auto found = mBuildingLots.find(occupant);
        return found == mBuildingLots.end() ? nullptr : found->second;
    }
    bool CreateLot(int x, int z, int width, int depth, int facing, cIVQMLot*& out) override
    {
        // The request is noted before it can be refused, so failed attempts show up too. On a
        // refusal out is left as it was.
        mCreated.push_back({x, z, width, depth, facing});
        if (!mbCreates)
            return false;
        // Width and depth count cells while the rectangle includes both corners, so 4 by 3 at 0, 0
        // becomes {0, 0, 3, 2}.
        out = &Add({x, z, x + width - 1, z + depth - 1}, facing);
        return true;
    }
    struct cGoneLot : cPortTestLot
    {
        using cPortTestLot::cPortTestLot;
        // Set by EndDemolishLot. The object itself stays in mLots, so a test can still compare its
        // address or send a message about it.
        bool mbGone = false;
    };
    cGoneLot& Add(const VQMRect<int>& cells, int facing = 0)
    {
        // Each lot has its own allocation, so the reference returned stays valid while the list
        // grows.
        return *mLots.emplace_back(std::make_unique<cGoneLot>(cells, facing));
    }
    std::deque<std::unique_ptr<cGoneLot>> mLots;
    // Filled by PortBuilding alone; a lot made by CreateLot has no building here.
    std::map<cIVQMOccupant*, cIVQMLot*> mBuildingLots;
    std::vector<std::tuple<int, int, int, int, int>> mCreated;
    bool mbCreates = true;
};

// Demolition marks a lot gone; construction is recorded.
class cPortTestLotDeveloper : public cUncounted<cNullVQMLotDeveloper>
{
public:
    void StartDemolishLot(cIVQMLot* lot) override { mDemolished.push_back(lot); }
    void EndDemolishLot(cIVQMLot* lot) override
    {
        // The cast needs a lot made by cPortTestLots::Add, as a bare cPortTestLot has no mbGone.
        static_cast<cPortTestLots::cGoneLot*>(lot)->mbGone = true;
        static_cast<cPortTestLot*>(lot)->mState = cIVQMLot::kDestructing;
    }
    bool ConstructDefaultLot(cIVQMLot* lot, cIVQMLotConfiguration* configuration, uint32 type,
                             bool show) override
    {
        // Nothing is done to the lot, so its template stays null unless the caller sets it, and
        // the tests can tell whether it did.
        mBuilt.push_back({lot, configuration, type, show});
        return true;
    }
    std::vector<cIVQMLot*> mDemolished;
    std::vector<std::tuple<cIVQMLot*, cIVQMLotConfiguration*, uint32, bool>> mBuilt;
};

class cPortTestConfigurations : public cUncounted<cNullVQMLotConfigurationManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMLotConfiguration* GetLotConfiguration(uint32 id) override
    {
        // An unknown id gives null. The template returned still belongs to the map.
        const auto found = mConfigurations.find(id);
        return found == mConfigurations.end() ? nullptr : found->second.get();
    }
    std::map<uint32, std::unique_ptr<cPortConfiguration>> mConfigurations;
};

class cPortTestDemand : public cUncounted<cNullVQMDemandSimulator>
{
public:
    void UpdateOccupantEffects(uint32 type, const VQMPercentage& previous,
                               const VQMPercentage& current) override
    {
        // Shares are kept as fractions, so use of 40 trips out of 100 is recorded as 0.4.
        mEffects.push_back({type, previous.GetFraction(), current.GetFraction()});
    }
    std::vector<std::tuple<uint32, float, float>> mEffects;
};

class cPortTestAdvisors : public cUncounted<cNullVQMAdvisorSystem>
{
public:
    void PushEvent(int32 eventID, cIVQMAdviceSubject* subject) override
    {
        // Advisor messages from the port developer are expected to come without a subject.
        EXPECT_EQ(subject, nullptr);
        mEvents.push_back(uint32(eventID));
    }
    std::vector<uint32> mEvents;
};

class cPortTestZones : public cPaintedZoneManager
{
public:
    bool PlaceZone(VQMCellRegion<int>& region, ZoneType type, bool, bool, bool, bool, bool, int64*, int*,
                   tLotSet*) override
    {
        // Only the region's bounds are kept, so a test cannot tell a region with gaps from a full
        // rectangle.
        mPlaced.push_back({region.Bounds(), type});
        return true;
    }
    std::vector<std::pair<VQMRect<int>, ZoneType>> mPlaced;
};

class cPortTestCity : public cPollutionCity
{
public:
    // The getter is const but hands out a manager that can be changed, which is why mPortZones is
    // mutable. WL::spZoneManager points at the same object, so both ways lead to one record.
    cIVQMZoneManager* GetZoneManager() const override { return &mPortZones; }
    void CellCornerToPosition(int x, int z, float& px, float& pz) const override
    {
        // A cell is 16 units wide, so the corner of cell 8 lies at 128.
        px = float(x) * 16.0f;
        pz = float(z) * 16.0f;
    }
    mutable cPortTestZones mPortZones;
};

// One port type's stages: lot template, monthly cost, trip capacity and
// upgrade cost of each.
struct tPortStages
{
    // The same index means the same stage in all four lists. PortType takes the stage count from
    // this one, so the others need as many entries.
    std::vector<uint32> lots;
    std::vector<int64> monthlyCosts;
    std::vector<uint32> capacities;
    // Paid on reaching the entry's own stage, which is why the tests give the first stage 0.
    std::vector<int64> upgradeCosts;
};

// A city with lots, lot templates, the treasury, a demand simulator and
// advisors, and port-type exemplars in the resources.
class cPortWorld
{
public:
    static constexpr uint32 kTuningType = cVQMPortDeveloper::kTuningType;
    static constexpr uint32 kTuningGroup = cVQMPortDeveloper::kTuningGroup;

    void SetUpWorld()
    {
        mResources.AddRef();
        WL::spRM = &mResources;
        // The single pointers are set after this call, so the fakes stay in place whatever it
        // stores.
        WL::OnCityCreate(&mCity);
        WL::spMS2 = &mPortServer;
        WL::spZoneManager = &mCity.mPortZones;
        WL::spLotManager = &mLots;
        WL::spLotDeveloper = &mLotDeveloper;
        WL::spLotConfigurationManager = &mConfigurations;
        WL::spDemandSim = &mDemand;
        WL::spAdvisorSystem = &mAdvisors;
        // The world holds the reference taken here and gives it back in TearDownWorld.
        mBudget = new cVQMBudgetSimulator();
        mBudget->AddRef();
        WL::spBudgetSim = mBudget;
    }
    void TearDownWorld()
    {
        mPortServer.mSent.clear();
        // The global is cleared before the release, so it does not point at a simulator that is
        // gone.
        WL::spBudgetSim = nullptr;
        static_cast<cIVQMBudgetSimulator*>(mBudget)->Release();
        // Every component pointer a test set goes with the city.
        WL::OnCityShutdown();
        WL::OnCityDestroy(&mCity);
        // These two stay set until the city is shut down and destroyed, and are then cleared
        // because they point at members of this world.
        WL::spMS2 = nullptr;
        WL::spRM = nullptr;
    }
    // The tuning under the instance lists the port types' exemplars.
    void Tune(uint32 instance, const std::vector<uint32>& types)
    {
        cFakeExemplar& tuning = Exemplar(instance);
        // The ids are instances under the same type and group, where PortType puts the exemplar
        // for each. Both have to be in place before the developer's Init reads them.
        cKZPropertyHelp::SetPropertyValue(&tuning.mProperties, cVQMPortDeveloper::kPropPortTypes, types);
    }
    cFakeExemplar& PortType(uint32 instance, const tPortStages& stages, float decayPercent = 0.0f,
                            uint8 size = 2)
    {
        cFakeExemplar& type = Exemplar(instance);
        auto* holder = &type.mProperties;
        cKZPropertyHelp::SetPropertyValue(holder, cPortTypeConfig::kPropStageCount,
                                          uint32(stages.lots.size()));
        cKZPropertyHelp::SetPropertyValue(holder, cPortTypeConfig::kPropLotConfigurations, stages.lots);
        cKZPropertyHelp::SetPropertyValue(holder, cPortTypeConfig::kPropMonthlyCosts, stages.monthlyCosts);
        cKZPropertyHelp::SetPropertyValue(holder, cPortTypeConfig::kPropTripCapacities, stages.capacities);
        cKZPropertyHelp::SetPropertyValue(holder, cPortTypeConfig::kPropUpgradeCosts, stages.upgradeCosts);
        // The threshold is stored as a percentage: 25 stands for an efficiency of 0.25.
        cKZPropertyHelp::SetPropertyValue(holder, cPortTypeConfig::kPropDecayThreshold, decayPercent);
        cKZPropertyHelp::SetPropertyValue(holder, cPortTypeConfig::kPropPortSize, size);
        return type;
    }
    cFakeExemplar& Exemplar(uint32 instance)
    {
        auto& exemplar = *mExemplars.emplace_back(std::make_unique<cFakeExemplar>());
        // Asking again for the same instance puts a new, empty exemplar under the key, while the
        // earlier one stays alive in mExemplars. A developer that has read the old one keeps its
        // figures until it loads the types again.
        mResources.mObjects[{kTuningType, kTuningGroup, instance}] = &exemplar;
        return exemplar;
    }
    cPortConfiguration& Configuration(uint32 id, uint8 stage, int zone)
    {
        auto& configuration = mConfigurations.mConfigurations[id];
        // Using an id twice destroys the earlier template, so replace one only before a lot points
        // at it.
        configuration = std::make_unique<cPortConfiguration>(id, stage, zone);
        return *configuration;
    }
    // A building of the group on a new lot of the template.
    cPortTestLot& PortBuilding(uint32 group, uint32 configuration, const VQMRect<int>& cells, int facing = 0)
    {
        auto& building =
            *mBuildings.emplace_back(std::make_unique<cFakeBusinessBuilding>(cells.x1, cells.z1, 0));
        building.mGroups.insert(group);
        auto& lot = mLots.Add(cells, facing);
        // The template must have been added with Configuration, or the lot is left with null.
        lot.mpConfiguration = mConfigurations.GetLotConfiguration(configuration);
        // This entry leads from the building to its lot in GetOccupantLot. No message is sent, so
        // the caller announces the building.
        mLots.mBuildingLots[&building] = &lot;
        return lot;
    }
    // The pointer is returned as cIVQMOccupant because Deliver passes it on as void*, and a
    // pointer to another class of the same object could hold a different address.
    cIVQMOccupant* BuildingOf(cIVQMLot* lot)
    {
        for (const auto& [building, itsLot] : mLots.mBuildingLots)
            if (itsLot == lot)
                return building;
        // Lots made by CreateLot end here, as they have no building.
        return nullptr;
    }
    static void Deliver(cIHBMessageTarget2& target, uint32 type, void* void1 = nullptr,
                        cIHBUnknown* object = nullptr, uint64 data2 = 0)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(type);
        message->SetVoid1(void1);
        message->SetIHBUnknown(object);
        message->SetData2(data2);
        // The message goes straight to the target and not through mPortServer, so it arrives even
        // without a subscription. A target that turns it down fails the test.
        EXPECT_TRUE(target.DoMessage(message));
    }
    std::vector<int64> HistoryValues(uint32 id) const
    {
        std::vector<int64> values;
        for (const auto& [history, value] : mPortServer.Sent(cVQMPortDeveloper::kMsgHistoryValue))
            if (history == id)
                values.push_back(int64(value));
        return values;
    }

    cRecordingResourceManager mResources;
    std::deque<std::unique_ptr<cFakeExemplar>> mExemplars;
    cPortTestCity mCity;
    cResidentsServer mPortServer;
    cPortTestLots mLots;
    cPortTestLotDeveloper mLotDeveloper;
    cPortTestConfigurations mConfigurations;
    cPortTestDemand mDemand;
    cPortTestAdvisors mAdvisors;
    cVQMBudgetSimulator* mBudget = nullptr;
    // The keys of mLots.mBuildingLots point at these objects, which keep their addresses while the
    // list grows.
    std::deque<std::unique_ptr<cFakeBusinessBuilding>> mBuildings;
};
