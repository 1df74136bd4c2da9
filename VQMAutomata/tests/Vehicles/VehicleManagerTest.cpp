/*
 * Tests how the vehicle manager reacts to tuning, new buildings, funding, lighting, the clock and
 * camera movement. Small fakes stand for the city's simulators and are reached through the WL
 * pointers or UseCityParts. A recording manager notes the response automata it would send instead
 * of creating them. Tests call a handler directly or post a message through DoMessage, then
 * compare the recorded responses, controller states or headlight switches. The fixture restores
 * the shared tuning and clears the global pointers after each test, so no state leaks into the
 * next.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/Vehicles/cVQMVehicle.h"
#include "VQMAutomata/Vehicles/cVQMVehicleManager.h"
#include "VQMAutomata/tests/Fixtures/GroupScriptSystem.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FilterTestOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMAutomataController.h"
#include "VQMLib/tests/Occupants/NullVQMAutomataControllerManager.h"
#include "VQMLib/tests/Occupants/NullVQMBuildingOccupant.h"
#include "VQMLib/tests/Utility/FakeRenderProperties.h"
#include "VQMLib/tests/Utility/NullVQM24HourClock.h"
#include "VQMLib/tests/Utility/NullVQMBudgetSimulator.h"
#include "VQMLib/tests/Utility/NullVQMDepartmentBudget.h"
#include "VQMLib/tests/Utility/NullVQMResidentialSimulator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
// A finished building with game data and a profile, owned by its test.
class cManagedBuilding : public cFilterTestOccupant, public cNullVQMBuildingOccupant
{
public:
    cManagedBuilding() : cFilterTestOccupant(kTypeBuilding) {}

    // The building interface lives in the second base, so its pointer differs from the occupant's.
    // It has to be handed out through the static_cast; passing the occupant pointer on as a
    // building would call through the wrong table.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMBuildingOccupant::kIID)
            return cFilterTestOccupant::QueryInterface(iid, out);
        *out = static_cast<cIVQMBuildingOccupant*>(this);
        AddRef();
        return true;
    }
    // Both bases have their own reference counting, so the calls are sent to the occupant's. One
    // count then serves either interface, which lets a test check mRefCount for leaks.
    uint32 AddRef() override { return cFilterTestOccupant::AddRef(); }
    uint32 Release() override { return cFilterTestOccupant::Release(); }
    cIVQMOccupant* AsOccupant() override { return this; }

    void SetGroups(const std::vector<uint32>& groups, const std::vector<uint8>& counts)
    {
        // The counts may be shorter than the groups. With an empty list the counts property is not
        // set at all, rather than set to an empty array.
        cKZPropertyHelp::SetPropertyValue(&mProperties, cVQMVehicleManager::kPropResponseGroups, groups);
        if (!counts.empty())
            cKZPropertyHelp::SetPropertyValue(&mProperties, cVQMVehicleManager::kPropResponseCounts, counts);
    }
};

// A controller that keeps its last activation.
class cSwitchedController : public cNullVQMAutomataController
{
public:
    bool IsActive() const override { return mbActive; }
    void Activate(bool active) override { mbActive = active; }

    bool mbActive = true;
};

// Each building's controllers by template name.
class cSwitchedControllers : public cUncounted<cNullVQMAutomataControllerManager>
{
public:
    cIVQMAutomataController* GetController(cIVQMOccupant* occupant, const cJXString& name) override
    {
        // Finds only controllers already made through Of and gives null for others. The pointer
        // stays good while more are added, because map nodes do not move.
        const auto found = mControllers.find({occupant, name.Data()});
        return found == mControllers.end() ? nullptr : &found->second;
    }
    cIVQMAutomataController* GetController(cIVQMOccupant* occupant, const tControllerTemplate* made) override
    {
        // Looks the template's name up by its address and goes on with the lookup by name.
        // mpTemplates must be set before this overload is called.
        for (const auto& [name, controllerTemplate] : mpTemplates->mControllerTemplates)
            if (controllerTemplate == made)
                return GetController(occupant, cJXString(name.c_str()));
        return nullptr;
    }

    cSwitchedController& Of(cIVQMOccupant* occupant, const std::string& name)
    {
        // The first use creates the controller, and it starts active. A test that only names a
        // controller has therefore switched it on.
        return mControllers[{occupant, name}];
    }

    std::map<std::pair<cIVQMOccupant*, std::string>, cSwitchedController> mControllers;
    cGroupScriptSystem* mpTemplates = nullptr;
};

// The city's hospitals and schools.
class cListedBuildings : public cUncounted<cNullVQMResidentialSimulator>
{
public:
    void GetHospitalBuildings(ilist<cIVQMOccupant*>& buildings, const std::vector<uint32>*) override
    {
        Append(mHospitals, buildings);
    }
    void GetSchoolBuildings(ilist<cIVQMOccupant*>& buildings, const std::vector<uint32>*) override
    {
        Append(mSchools, buildings);
    }

    std::vector<cIVQMOccupant*> mHospitals;
    std::vector<cIVQMOccupant*> mSchools;

private:
    static void Append(const std::vector<cIVQMOccupant*>& from, ilist<cIVQMOccupant*>& to)
    {
        for (cIVQMOccupant* building : from)
        {
            // The list's receiver is expected to release each building it gets. The funding test
            // checks this by finding every count back at 1.
            building->AddRef();
            to.push_back(building);
        }
    }
};

// Local funding by building and item; a building not in the map is not
// listed in the department.
class cLocalFunding : public cUncounted<cNullVQMDepartmentBudget>
{
public:
    VQMPercentage GetLocalFundingPercent(cIKZPropertyHolder* holder, uint32 item) override
    {
        const auto found = mFunding.find({holder, item});
        // An unlisted building reads as 0 percent, just like a listed one with no money. Only
        // IsLocallyFundedObjectInDepartment tells the two apart.
        return VQMPercentage(found == mFunding.end() ? 0.0f : found->second);
    }
    bool IsLocallyFundedObjectInDepartment(cIKZPropertyHolder* holder, uint32 item) override
    {
        return mFunding.count({holder, item}) != 0;
    }

    std::map<std::pair<cIKZPropertyHolder*, uint32>, float> mFunding;
};

class cDepartments : public cUncounted<cNullVQMBudgetSimulator>
{
public:
    cIVQMDepartmentBudget* GetDepartmentBudget(uint32 id) override
    {
        const auto found = mDepartments.find(id);
        // A department missing from the map gives null, not an empty budget.
        return found == mDepartments.end() ? nullptr : found->second;
    }

    std::map<uint32, cIVQMDepartmentBudget*> mDepartments;
};

// A vehicle manager that records the response automata it sends and lists a
// stand-in for each, so that its count rises as a real one's would.
class cRecordingVehicleManager : public cVQMVehicleManager
{
public:
    struct tResponse
    {
        uint32 group;
        uint32 count;
        bool fromOccupant;
        uint8 priority;
        // Lets whole vectors of responses be compared in one expectation.
        bool operator==(const tResponse&) const = default;
    };

    bool DispatchResponseAutomata(uint32 group, cIVQMOccupant*, uint32 count, bool fromOccupant,
                                  uint8 priority, uint32) override
    {
        mResponses.push_back({group, count, fromOccupant, priority});
        // Rises by one for each call, whatever the count asked for: a response of 2 vehicles and a
        // response of 1 weigh the same against the maximum.
        ++mAutomataCount;
        return true;
    }
    // Sets the limit without going through the tuning or the render properties. The tests here
    // that add automata or send responses need it, as an untuned manager's maximum is 0.
    void SetMaxCountDirectly(int32 count) { mMaxCount = count; }
    void UseCityParts(cIVQMAutomataScriptSystem* scripts, cIVQMAutomataControllerManager* controllers)
    {
        mpScriptSystem = scripts;
        mpControllerManager = controllers;
    }

    std::vector<tResponse> mResponses;
};

// A vehicle that keeps its last headlight switch.
class cSwitchedHeadlightsVehicle : public cVQMVehicle
{
public:
    explicit cSwitchedHeadlightsVehicle(cVQMTrafficAutomataManager* manager) : cVQMVehicle(manager, {}) {}

    // Does not call the base, so switches are noted without any headlight model being loaded.
    void ShowHeadlights(bool on, bool fade) override { mSwitches.push_back({on, fade}); }

    std::vector<std::pair<bool, bool>> mSwitches;

protected:
    ~cSwitchedHeadlightsVehicle() override = default;
};

class cVisualTimeClock : public cUncounted<cNullVQM24HourClock>
{
public:
    EVisualTimeMode GetVisualTimeMode() const override { return mMode; }

    EVisualTimeMode mMode = kVisualTimeFollows;
};

// The order of the members matters: the scripts and controllers are declared before the manager,
// so they are destroyed after it.
class VehicleManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mSavedTuning = cVQMAutomataManager::sTuningParams;
        // The manager is a member and not on the heap. This extra reference keeps its count above
        // zero when others add and release theirs, so it never tries to delete itself.
        mManager.AddRef();
    }
    void TearDown() override
    {
        // The tuning is static and shared by every manager, so a test's changes would otherwise
        // carry over into later tests.
        cVQMAutomataManager::sTuningParams = mSavedTuning;
        WL::spRenderProperties = nullptr;
        WL::spResidentialSim = nullptr;
        WL::spBudgetSim = nullptr;
        WL::sp24HourClock = nullptr;
        WL::spVehicleManager = nullptr;
        mManager.UseCityParts(nullptr, nullptr);
    }

    cVQMAutomataTuningParams mSavedTuning;
    // The city's parts the manager holds, outliving it.
    cGroupScriptSystem mScripts;
    cSwitchedControllers mControllers;
    cRecordingVehicleManager mManager;
};

TEST_F(VehicleManagerTest, TheRenderPropertiesScaleTheTuningsCountToTheNearestEvenTie)
{
    // An odd maximum makes the half share a tie: 301 * 0.5 is 150.5, which goes to the even 150
    // where rounding half up would give 151. A quarter is 75.25 and goes to 75.
    cVQMAutomataManager::sTuningParams.mMaxVehicles = 301;
    cVQMAutomataManager::sTuningParams.mVehicleMinZoom = 2;
    mManager.HandleTuningParametersChanged();
    EXPECT_EQ(mManager.GetMaxCount(), 301);
    // The manager's zoom is one less than the setting: the tuning's 2 becomes 1, and the render
    // property's 4 below becomes 3.
    EXPECT_EQ(mManager.GetMinZoom(), 1u);

    cFakeRenderProperties properties;
    WL::spRenderProperties = &properties;
    properties.mInts[cIVQMRenderProperties::kMinVehicleZoom] = 4;
    for (const auto& [share, expected] : {std::pair{0.5f, 150}, {1.0f, 301}, {0.0f, 0}, {0.25f, 75}})
    {
        properties.mFloats[cIVQMRenderProperties::kMaxVehiclePct] = share;
        // Each pass scales the tuning's 301 afresh. Scaling the previous result instead would
        // leave 0 for the 0.25 case, which follows the 0 share.
        mManager.HandleRenderPropertiesChanged();
        EXPECT_EQ(mManager.GetMaxCount(), expected) << share;
        EXPECT_EQ(mManager.GetMinZoom(), 3u);
    }
}

// A frequency overlay that counts its shutdowns.
class cCountedOverlay : public cUncounted<cIVQMAutomataFrequencyView>
{
public:
    bool Shutdown() override
    {
        ++mShutdowns;
        return true;
    }
    int mShutdowns = 0;
};

TEST_F(VehicleManagerTest, ItsShutdownShutsItsFrequencyOverlayDownAndLetsItGo)
{
    cCountedOverlay overlay;
    ASSERT_TRUE(mManager.Init());
    mManager.SetFrequencyOverlay(&overlay);
    // One call must do both things: shut the overlay down exactly once and drop the manager's
    // pointer to it.
    mManager.Shutdown();
    EXPECT_EQ(overlay.mShutdowns, 1);
    EXPECT_EQ(mManager.GetFrequencyOverlay(), nullptr);
}

TEST_F(VehicleManagerTest, ANullAutomatonBecomesAPlainVehicleOnlyBelowTheMaximum)
{
    mManager.SetMaxCountDirectly(1);
    ASSERT_TRUE(mManager.AddAutomaton(nullptr));
    ASSERT_EQ(mManager.GetAutomataCount(), 1u);
    cIVQMAutomaton* made = mManager.GetAutomata().front();
    void* vehicle = nullptr;
    ASSERT_TRUE(made->QueryInterface(cVQMVehicle::kCLSID, &vehicle));
    EXPECT_EQ(static_cast<cVQMVehicle*>(vehicle)->GetTrafficAutomataManager(), &mManager);
    // Gives back the reference that QueryInterface added, once the vehicle pointer is no longer
    // needed.
    made->Release();
    // The list already holds one automaton and the maximum is 1, so the second must be refused and
    // the count left alone.
    EXPECT_FALSE(mManager.AddAutomaton(nullptr));
    EXPECT_EQ(mManager.GetAutomataCount(), 1u);
    mManager.DestroyAutomata();
}

// Each group goes out with the count at its index, one past the counts'
// end, and only while the manager is below its maximum before the call.
TEST_F(VehicleManagerTest, ANewBuildingSendsItsGroupsWithTheirCountsWhileBelowTheMaximum)
{
    using tResponse = cRecordingVehicleManager::tResponse;
    cManagedBuilding building;
    building.SetGroups({0x4010, 0x4011, 0x4012}, {2});
    struct Case
    {
        int32 maximum;
        std::vector<tResponse> expected;
    };
    // The building names a count for its first group only. With a maximum of 2 the manager's count
    // is 0, 1 and 2 before the three calls, so the third group is held back. The first group's 2
    // vehicles do not use the limit up, since each response counts once.
    const Case cases[] = {
        {10, {{0x4010, 2, true, 5}, {0x4011, 1, true, 5}, {0x4012, 1, true, 5}}},
        {2, {{0x4010, 2, true, 5}, {0x4011, 1, true, 5}}},
    };
    for (const Case& c : cases)
    {
        // A fresh manager for each case, so that both the count and the recorded responses start
        // empty.
        cRecordingVehicleManager manager;
        manager.SetMaxCountDirectly(c.maximum);
        manager.HandleNewBuilding(&building);
        EXPECT_EQ(manager.mResponses, c.expected) << c.maximum;
    }
}

// The construction site names the finished building by its building
// interface, which need not sit where the occupant's does.
TEST_F(VehicleManagerTest, ABuildingFinishedOnItsSiteSendsItsGroups)
{
    using tResponse = cRecordingVehicleManager::tResponse;
    cManagedBuilding building;
    building.SetGroups({0x4010}, {3});
    mManager.SetMaxCountDirectly(10);
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(cVQMAutomataManager::kMsgConstructionCompletionSet);
    // As the construction site posts it: the building as an occupant.
    message->SetVoid1(building.AsOccupant());
    // The message carries the occupant pointer, so the handler has to ask for the building
    // interface through QueryInterface before using it as a building.
    message->SetIHBUnknown(building.AsOccupant());

    // The completion check belongs to the message path: HandleNewBuilding, called directly in the
    // other tests, sends for a building whose completion was never set.
    mManager.DoMessage(message);
    EXPECT_TRUE(mManager.mResponses.empty()) << "an unfinished building sends nothing";

    building.mCompletion = VQMPercentage(1.0f);
    mManager.DoMessage(message);
    EXPECT_EQ(mManager.mResponses, (std::vector<tResponse>{{0x4010, 3, true, 5}}));
}

// Without groups to send, a new home sends one household when the draw
// does not exceed the tuning's probability; other buildings send nothing.
TEST_F(VehicleManagerTest, ANewHomeWithoutGroupsSendsAHouseholdByTheTuningsProbability)
{
    using tResponse = cRecordingVehicleManager::tResponse;
    struct Case
    {
        int32 purpose;
        float probability;
        int32 maximum;
        std::vector<tResponse> expected;
    };
    // A probability of 1 lets any draw from 0 to 1 through, and -1 lies below all of them, so the
    // outcome does not depend on chance. The third case changes only the purpose, and the last
    // only the maximum, where a count of 0 is not below 0. A household goes out with priority 8
    // and not from the occupant, unlike the groups' 5.
    const Case cases[] = {
        {1, 1.0f, 10, {{0x4206, 1, false, 8}}},
        {1, -1.0f, 10, {}},
        {2, 1.0f, 10, {}},
        {1, 1.0f, 0, {}},
    };
    for (const Case& c : cases)
    {
        cManagedBuilding building;
        building.mProfile.mPurpose = c.purpose;
        cVQMAutomataManager::sTuningParams.mfResponseProbability = c.probability;
        cRecordingVehicleManager manager;
        manager.SetMaxCountDirectly(c.maximum);
        manager.HandleNewBuilding(&building);
        EXPECT_EQ(manager.mResponses, c.expected) << c.purpose << " " << c.probability << " " << c.maximum;
    }
}

// A hospital's ambulances and a school's buses run only while the building's
// own funding for its item is above nothing.
TEST_F(VehicleManagerTest, BudgetDrivenControllersFollowTheirBuildingsLocalFunding)
{
    cManagedBuilding paid, unpaid, unlisted, school;
    cListedBuildings buildings;
    // Three cases for hospitals: funded at half, listed but funded at nothing, and not listed at
    // all. The last two must end up alike.
    buildings.mHospitals = {&paid, &unpaid, &unlisted};
    buildings.mSchools = {&school};
    cLocalFunding health, education;
    health.mFunding[{paid.AsPropertyHolder(), cVQMVehicleManager::kHospitalItem}] = 0.5f;
    health.mFunding[{unpaid.AsPropertyHolder(), cVQMVehicleManager::kHospitalItem}] = 0.0f;
    education.mFunding[{school.AsPropertyHolder(), cVQMVehicleManager::kSchoolItem}] = 0.0f;
    cDepartments budget;
    budget.mDepartments = {{cVQMVehicleManager::kHealthDepartment, &health},
                           {cVQMVehicleManager::kEducationDepartment, &education}};
    // Only the template's address matters to the fake controllers, which compare pointers to find
    // its name.
    mScripts.mControllerTemplates["ambulance_out"] = StandIn<tControllerTemplate>(0);
    cSwitchedControllers& controllers = mControllers;
    controllers.mpTemplates = &mScripts;
    // Each hospital starts in the opposite of the state it should reach: the paid one off, the
    // others on. A handler that did nothing would fail the checks.
    for (cManagedBuilding* hospital : {&paid, &unpaid, &unlisted})
        controllers.Of(hospital, "ambulance_out").mbActive = hospital != &paid;
    const char* buses[] = {"hs_bus_in", "hs_bus_out", "k6_bus_in", "k6_bus_out"};
    // Naming the controllers creates them active, so the unfunded school's buses have to be
    // switched off explicitly.
    for (const char* name : buses)
        controllers.Of(&school, name);

    mManager.UseCityParts(&mScripts, &mControllers);
    WL::spResidentialSim = &buildings;
    // The buildings are known at this point but the budget simulator is not set, so the
    // controllers must keep the states they started with.
    mManager.HandleFundsChanged();
    EXPECT_FALSE(controllers.Of(&paid, "ambulance_out").IsActive()) << "without a budget nothing changes";

    WL::spBudgetSim = &budget;
    mManager.HandleFundsChanged();
    EXPECT_TRUE(controllers.Of(&paid, "ambulance_out").IsActive());
    EXPECT_FALSE(controllers.Of(&unpaid, "ambulance_out").IsActive());
    EXPECT_FALSE(controllers.Of(&unlisted, "ambulance_out").IsActive());
    for (const char* name : buses)
        EXPECT_FALSE(controllers.Of(&school, name).IsActive()) << name;

    // The change also has to work upwards: the same buses that were just stopped start again once
    // the school is funded.
    education.mFunding[{school.AsPropertyHolder(), cVQMVehicleManager::kSchoolItem}] = 1.0f;
    mManager.HandleFundsChanged();
    for (const char* name : buses)
        EXPECT_TRUE(controllers.Of(&school, name).IsActive()) << name;
    // The buildings were listed three times and each listing added a reference. A count of 1 shows
    // that the manager gave all of them back.
    for (cManagedBuilding* building : {&paid, &unpaid, &unlisted, &school})
        EXPECT_EQ(building->mRefCount, 1u);
}
// The lighting manager's switches fade; the clock's day and night switch at
// once, and only while the clock is held at noon or at midnight.
TEST_F(VehicleManagerTest, HeadlightsFollowTheLightingAndAHeldClock)
{
    using tClock = cIVQM24HourClock;
    struct Case
    {
        uint32 type;
        uint32 dayBegins;
        tClock::EVisualTimeMode mode;
        std::vector<std::pair<bool, bool>> expected;
    };
    // The second value of each pair is the fade. The first two cases ignore the clock. For the day
    // and night message, 1 means day and puts the lights out, 0 means night and puts them on, but
    // only if the held time agrees: day with noon, or night with midnight. Night beginning while
    // the clock is held at noon changes nothing.
    const Case cases[] = {
        {cVQMVehicleManager::kMsgLightsOff, 0, tClock::kVisualTimeFollows, {{false, true}}},
        {cVQMVehicleManager::kMsgLightsOn, 0, tClock::kVisualTimeFollows, {{true, true}}},
        {cVQMVehicleManager::kMsgDayNightBegan, 1, tClock::kVisualTimeNoon, {{false, false}}},
        {cVQMVehicleManager::kMsgDayNightBegan, 0, tClock::kVisualTimeMidnight, {{true, false}}},
        {cVQMVehicleManager::kMsgDayNightBegan, 1, tClock::kVisualTimeFollows, {}},
        {cVQMVehicleManager::kMsgDayNightBegan, 0, tClock::kVisualTimeNoon, {}},
    };
    cVisualTimeClock clock;
    WL::sp24HourClock = &clock;
    mManager.SetMaxCountDirectly(1);
    cJXAutoRefCount<cSwitchedHeadlightsVehicle> vehicle(new cSwitchedHeadlightsVehicle(&mManager));
    ASSERT_TRUE(mManager.AddAutomaton(vehicle));
    for (const Case& c : cases)
    {
        // The same vehicle serves all cases, so the switches of the previous one must go first.
        vehicle->mSwitches.clear();
        clock.mMode = c.mode;
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(c.type);
        message->SetData2(c.dayBegins);
        mManager.DoMessage(message);
        EXPECT_EQ(vehicle->mSwitches, c.expected)
            << std::hex << c.type << " " << c.dayBegins << " " << c.mode;
    }
    // The vehicle was made with a pointer to this manager, so it leaves the list while the manager
    // is still alive.
    mManager.DestroyAutomata();
}

TEST_F(VehicleManagerTest, MovingTheViewStopsFollowingAVehicleUnlessThePlayerDrivesIt)
{
    mManager.SetMaxCountDirectly(1);
    cJXAutoRefCount<cVQMVehicle> vehicle(new cVQMVehicle(&mManager, {}));
    ASSERT_TRUE(mManager.AddAutomaton(vehicle));
    cJXAutoRefCount<cJXMessage2Standard> scrolled(new cJXMessage2Standard);
    scrolled->SetType(cVQMVehicleManager::kMsgViewScrolled);

    // The drive state is what protects the camera here. The same message is posted again after
    // PopState, with nothing else changed, and then the following must end.
    vehicle->PushState(tAutomataState::kTypePlayerDrive, nullptr, -1.0f, false, 0, 0, nullptr);
    mManager.SetCameraFollow(vehicle);
    mManager.DoMessage(scrolled);
    // The followed automaton is kept as an interface pointer, so the vehicle is cast to that type
    // before comparing.
    EXPECT_EQ(cVQMAutomataManager::spCamFollow, static_cast<cIVQMAutomaton*>(vehicle));

    vehicle->PopState();
    mManager.DoMessage(scrolled);
    EXPECT_EQ(cVQMAutomataManager::spCamFollow, nullptr);
    // The followed automaton is static and would outlive this test, so it is cleared before the
    // vehicle goes, even if an expectation above failed.
    mManager.SetCameraFollow(nullptr);
    mManager.DestroyAutomata();
}
// Only the automata tuning exemplar's change reaches the city's managers.
TEST_F(VehicleManagerTest, AChangedTuningExemplarRetunesTheCitysManagers)
{
    // The manager that gets the message and the city's registered manager are the same object
    // here, so one maximum shows the whole effect.
    WL::spVehicleManager = &mManager;
    cVQMAutomataManager::sTuningParams.mMaxVehicles = 77;
    cJXAutoRefCount<cJXMessage2Standard> changed(new cJXMessage2Standard);
    changed->SetType(cVQMVehicleManager::kMsgExemplarChanged);

    changed->SetData1(cVQMAutomataManager::kTuningExemplarGroup + 1);
    mManager.DoMessage(changed);
    // The tuning already says 77, but the manager copies it only when told to, so its maximum is
    // still the initial 0.
    EXPECT_EQ(mManager.GetMaxCount(), 0);

    changed->SetData1(cVQMAutomataManager::kTuningExemplarGroup);
    mManager.DoMessage(changed);
    // No render properties are set in this test, so the tuning's count arrives unscaled.
    EXPECT_EQ(mManager.GetMaxCount(), 77);
}
} // namespace
