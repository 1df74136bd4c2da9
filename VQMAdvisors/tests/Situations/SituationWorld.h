/*
 * Runs the real situation manager among stub services that record calls or return what a test has
 * set. The fixture registers the stubs as the global services, then creates and initialises the
 * manager. A test adds cars and advices, drives the manager with messages through Deliver, Tick,
 * Trigger and Untrigger, and inspects the stubs and tracks. The fixture's list owns the cars; the
 * traffic and the manager refer to them by pointer, and their reference counts free nothing.
 */
#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/Dispatch/cIVQMDispatchVehicleView.h"
#include "VQMAdvisors/Situations/cVQMCitySituationManager.h"
#include "VQMAdvisors/tests/PreferencesApp.h"
#include "VQMAdvisors/tests/Situations/FakeSituation.h"
#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMLib/tests/Occupants/NullVQMAutomaton.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/NullVQMAuraSimulator.h"
#include "VQMLib/tests/Utility/NullVQMAutomataManager.h"
#include "VQMLib/tests/Utility/NullVQMBudgetSimulator.h"
#include "VQMLib/tests/Utility/NullVQMDispatchManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <vector>

// A car of the city's traffic: the automaton and the occupant it drives as.
class cSituationCar : public cNullVQMAutomaton
{
public:
    static constexpr uint32 kDrivable = cVQMCitySituationManager::kAutomatonSelfControlled;

    // The occupant receives a reference to a car still under construction, which works because its
    // constructor only stores it.
    cSituationCar(uint32 group, cVQMOccupantGroupTemplate* groupTemplate)
        : mpGroup(groupTemplate), mOccupant(*this)
    {
        mOccupant.mGroups.insert(group);
    }

    // Hands out the automaton interface alone and counts a reference for the caller; for another
    // id the output is left untouched.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMAutomaton::kIID)
            return false;
        *out = static_cast<cIVQMAutomaton*>(this);
        AddRef();
        return true;
    }
    // The count starts at 1 and only serves for checking: reaching 0 deletes nothing, as mCarStore
    // owns the car.
    uint32 AddRef() override { return ++mRefs; }
    uint32 Release() override { return --mRefs; }
    const cIVQMOccupant* AsOccupant() const override { return &mOccupant; }
    cIVQMOccupant* AsOccupant() override { return &mOccupant; }
    void GetPosition(float* position) override { std::copy(mPosition, mPosition + 3, position); }
    void GetOrientation(float* direction) override { std::copy(mHeading, mHeading + 3, direction); }
    // Changes just the given bits: with flags 5, switching 4 off leaves 1, and switching 2 on
    // gives 7.
    void SetAutomataFlag(uint32 flag, bool on) override { mFlags = on ? mFlags | flag : mFlags & ~flag; }
    // One matching bit is enough: flags 1 tested against 3 is true.
    bool CheckAutomataFlag(uint32 bits) const override { return (mFlags & bits) != 0; }
    // A target is held once; adding it again returns false, as does removing one that isn't there.
    bool AddCallback(cIHBMessageTarget2* target) override { return mCallbacks.insert(target).second; }
    bool RemoveCallback(cIHBMessageTarget2* target) override { return mCallbacks.erase(target) != 0; }
    uint32 GetBehavior() override { return mBehavior; }
    bool StartSFX(uint32 sound) override
    {
        mSounds.push_back(sound);
        return true;
    }
    cVQMOccupantGroupTemplate* GetAutomataGroup() const override { return mpGroup; }
    // Only marks the car. It stays in the traffic and in the store, so a test can still look at
    // it.
    bool Remove(bool) override
    {
        mbRemoved = true;
        return true;
    }
    bool RegisterInGameDataRegistry() override
    {
        ++mRegistrations;
        return true;
    }

    // The occupant answers for its automaton.
    class cCarOccupant : public cFakeOccupant
    {
    public:
        explicit cCarOccupant(cSituationCar& car) : mCar(car) {}
        // A request for the automaton goes to the car and counts a reference there. One for the
        // occupant counts none, since the occupant is a member of the car and lives exactly as
        // long.
        bool QueryInterface(uint32 iid, void** out) override
        {
            if (iid == cIVQMAutomaton::kIID)
                return mCar.QueryInterface(iid, out);
            if (iid != cIVQMOccupant::kIID)
                return false;
            *out = static_cast<cIVQMOccupant*>(this);
            return true;
        }
        // A fixed answer: references to the occupant are not counted and never show in the car's
        // mRefs.
        uint32 AddRef() override { return 1; }
        uint32 Release() override { return 1; }
        // Read from the car on each call, so moving the car moves its occupant.
        void GetPosition(float pos[3]) override { mCar.GetPosition(pos); }

        cSituationCar& mCar;
    };

    cVQMOccupantGroupTemplate* mpGroup;
    cCarOccupant mOccupant;
    uint32 mRefs = 1;
    // Cars start out drivable; a test changes the flags to make one unfit.
    uint32 mFlags = kDrivable;
    uint32 mBehavior = 0;
    bool mbRemoved = false;
    int mRegistrations = 0;
    float mPosition[3] = {};
    float mHeading[3] = {0.0f, 0.0f, 1.0f};
    std::set<cIHBMessageTarget2*> mCallbacks;
    std::vector<uint32> mSounds;
};

// An automata manager of the cars the test puts in its city.
class cSituationCars : public cUncounted<cNullVQMAutomataManager>
{
public:
    void Pause() override { ++mPauses; }
    void Resume() override { ++mResumes; }
    bool CanCreateGroup(uint32 group) const override { return mGroups.count(group) != 0; }
    // Counts a reference only for a car newly put in the set, so each entry owns exactly one, even
    // when the set is filled twice. The result is true for a set that was already filled, even if
    // this call adds nothing.
    bool GetInstancesOfGroup(uint32 group, tAutomatonSet& set) override
    {
        for (cSituationCar* car : mCars)
            if (car->AsOccupant()->IsOccupantGroup(group) && set.insert(car).second)
                car->AddRef();
        return !set.empty();
    }
    // Gives back the one reference each entry holds. Clearing the set then keeps a second call
    // from releasing the cars again.
    bool ReleaseAutomatonSet(tAutomatonSet& set) override
    {
        for (cIVQMAutomaton* automaton : set)
            automaton->Release();
        set.clear();
        return true;
    }
    bool ChaseAutomaton(uint32 group, float radius, cIVQMAutomaton* target, bool) override
    {
        mChases.push_back({group, radius, target});
        return true;
    }

    // Places a new car of a group it can create where it is asked; the
    // fixture makes the car.
    bool GetRandomCreationPoint(uint32 group, const cQ3DVector3& centre, float low, float high,
                                cQ3DVector3& point, uint32 flags, const cQ3DVector3*) override
    {
        // Requests are noted even when they are refused below.
        mPlacements.push_back({group, centre, low, high, flags});
        // No chance is involved: the point lies at the far distance along x, so centre (10, 0, 20)
        // with high 30 gives (40, 0, 20). It is written even when the result is false.
        point = cQ3DVector3{centre.x + high, centre.y, centre.z};
        // Fails when the test has switched placing off or the group isn't among mGroups.
        return mbCanPlace && CanCreateGroup(group);
    }
    cIVQMAutomaton* CreateAutomaton(uint32 group, const cQ3DVector3& position, uint32 flags,
                                    const cHBPersistResourceKey&, cIHBMessageTarget2*, uint8 priority,
                                    const cQ3DVector3*) override
    {
        // The attempt is recorded before the maker is asked, so failed creations are counted too.
        mCreations.push_back({group, flags, priority});
        // Null unless a fixture has set mMaker; this manager can't make cars itself.
        return mMaker ? mMaker(group, position) : nullptr;
    }

    struct tPlacement
    {
        uint32 group;
        cQ3DVector3 centre;
        float low;
        float high;
        uint32 flags;
    };
    struct tCreation
    {
        uint32 group;
        uint32 flags;
        uint8 priority;
    };
    bool mbCanPlace = true;
    std::function<cIVQMAutomaton*(uint32, const cQ3DVector3&)> mMaker;
    std::vector<tPlacement> mPlacements;
    std::vector<tCreation> mCreations;

    struct tChase
    {
        uint32 group;
        float radius;
        cIVQMAutomaton* target;
    };
    // The groups that can be created; independent of which groups the cars in mCars belong to.
    std::set<uint32> mGroups;
    // Pointers to cars owned elsewhere. Emptying or replacing this list changes what the manager
    // can find without destroying a car.
    std::vector<cSituationCar*> mCars;
    std::vector<tChase> mChases;
    int mPauses = 0;
    int mResumes = 0;
};

// The dispatch vehicle view's indicators, by handle; a refusing view hands
// out handle 0.
class cSituationIndicators : public cUncounted<cIVQMDispatchVehicleView>
{
public:
    void ShowAllIndicators(uint32 kind, bool show) override { mShown.push_back({kind, show}); }
    uint32 TrackOccupant(cIVQMOccupant* occupant, uint32 kind, uint32 image, const cJXString*) override
    {
        if (mbRefuse)
            return 0;
        // Incrementing first makes the handles start at 1, which keeps 0 free for a refusal. A
        // handle isn't given out again after its indicator is gone.
        mTracked[++mLastHandle] = {occupant, kind, image};
        return mLastHandle;
    }
    // False for a handle that isn't tracked, which includes 0.
    bool UntrackOccupant(uint32 handle, bool) override { return mTracked.erase(handle) != 0; }
    const cJXRect* GetLastScreenIconRect(uint32) const override { return nullptr; }
    void SetIndicatorMax(uint32 kind, uint32 max) override { mMax[kind] = max; }
    void FlashIndicator(uint32 handle, bool on, float seconds) override
    {
        mFlashes.push_back({handle, on, seconds});
    }
    void LockIndicator(uint32 handle, bool lock) override { mLocks.push_back({handle, lock}); }
    void SetActiveIndicator(uint32 handle, tButtonState state) override
    {
        // Only the latest handle is kept, while the states pile up in order.
        mActive = handle;
        mActiveStates.push_back(state);
    }
    cIVQMOccupant* GetActiveOccupant() const override
    {
        auto found = mTracked.find(mActive);
        // Null once the active indicator has been untracked, and also before one was made active,
        // since handle 0 is never in the map.
        return found == mTracked.end() ? nullptr : found->second.occupant;
    }
    // Every indicator is drawn at its handle's x, in row 0.
    uint32 FindIndicatorHandle(int32 x, int32 y) const override
    {
        // Handle 3 is found at (3, 0) and nothing at (3, 1). A negative x turns into a huge
        // unsigned number that matches no handle.
        return y == 0 && mTracked.count(uint32(x)) != 0 ? uint32(x) : 0;
    }
    bool SetIndicatorFlags(uint32, uint32, bool) override { return false; }

    struct tIndicator
    {
        cIVQMOccupant* occupant;
        uint32 kind;
        uint32 image;
    };
    std::map<uint32, tIndicator> mTracked;
    std::vector<std::pair<uint32, bool>> mShown;
    std::map<uint32, uint32> mMax;
    struct tFlash
    {
        uint32 handle;
        bool on;
        float seconds;
    };
    std::vector<tFlash> mFlashes;
    std::vector<std::pair<uint32, bool>> mLocks;
    std::vector<tButtonState> mActiveStates;
    uint32 mActive = 0;
    uint32 mLastHandle = 0;
    bool mbRefuse = false;
};

class cSituationDispatch : public cUncounted<cNullVQMDispatchManager>
{
public:
    cIVQMDispatchVehicleView* GetDispatchVehicleView() const override { return mpView; }
    // Null until the fixture's SetUp points it at the indicators.
    cIVQMDispatchVehicleView* mpView = nullptr;
};

class cSituationBudget : public cUncounted<cNullVQMBudgetSimulator>
{
public:
    bool DepositFunds(int64 amount) override
    {
        // Deposits are kept singly, not summed, so a test can tell one payment from two.
        mDeposits.push_back(amount);
        return true;
    }
    std::vector<int64> mDeposits;
};

class cSituationAura : public cUncounted<cNullVQMAuraSimulator>
{
public:
    void AddTransientEffect(float x, float z, float radius, float magnitude) override
    {
        // Four floats in the order x, z, radius, magnitude.
        mEffects.push_back({x, z, radius, magnitude});
    }
    std::vector<std::vector<float>> mEffects;
};

// The manager with the state a started situation would give it, which
// the starting of situations sets in the game.
class cRunningSituations : public cVQMCitySituationManager
{
public:
    // Puts the manager in the middle of a situation with its clock at 0 and no warning given. It
    // sends no messages, and other state such as mpCurrentTarget and mbCountdownPending keeps its
    // value, so a test that needs those sets them itself.
    void Run(cIVQMCitySituationAdvice* advice, cIVQMAutomaton* automaton, float timeLimit = 0.0f)
    {
        mpActiveSituation = advice;
        mpActiveAutomaton = automaton;
        mStatus = kResultInProgress;
        mTimeLimit = timeLimit;
        mSituationTime = 0.0f;
        mEndDelay = 0.0f;
        mbTimeWarningGiven = false;
    }
    using cVQMCitySituationManager::CheckCellCoverage;
    using cVQMCitySituationManager::CheckEscapeCity;
    using cVQMCitySituationManager::CheckReachTarget;
    using cVQMCitySituationManager::ChooseNextTarget;
    using cVQMCitySituationManager::compose_dialog_text;
    using cVQMCitySituationManager::mbCountdownPending;
    using cVQMCitySituationManager::mEndDelay;
    using cVQMCitySituationManager::mpCurrentTarget;
    using cVQMCitySituationManager::mScriptRefs;
    using cVQMCitySituationManager::mSituationTime;
    using cVQMCitySituationManager::mStatus;
    using cVQMCitySituationManager::SetTarget;
};

// A 64-cell city with the services the situations reach, a car group with
// a situation picture and the manager, set up and shut down by each test.
class SituationWorld : public ::testing::Test
{
protected:
    static constexpr uint32 kCarGroup = 0x4002;
    static constexpr uint32 kCarImage = 0x46A006B0;

    // The services must be registered before Init, so that the manager finds them from its first
    // call on.
    void SetUp() override
    {
        mGroup.mCSIImage = kCarImage;
        mCars.mGroups = {kCarGroup};
        mDispatch.mpView = &mIndicators;
        WL::spMS2 = &mServer;
        WL::spVQM = &mApp;
        WL::spDispatchManager = &mDispatch;
        WL::spVehicleManager = &mCars;
        WL::spEffectsManager = &mEffects;
        WL::spBudgetSim = &mBudget;
        WL::spAuraSim = &mAura;
        // Shared by all tests of the process, so it is set before the manager starts and put back
        // at the end.
        cVQMAutomataManager::sTuningParams.mMaxCitySituationIndicators = 5;
        mManager = new cRunningSituations;
        mManager->Init();
    }
    void TearDown() override
    {
        // Shutdown comes while the services are still registered; only after the manager is
        // released are the pointers cleared, since the stubs die with the fixture.
        mManager->Shutdown();
        mManager = nullptr;
        WL::spMS2 = nullptr;
        WL::spVQM = nullptr;
        WL::spDispatchManager = nullptr;
        WL::spVehicleManager = nullptr;
        WL::spEffectsManager = nullptr;
        WL::spBudgetSim = nullptr;
        WL::spAuraSim = nullptr;
        cVQMAutomataManager::sTuningParams.mMaxCitySituationIndicators = 5;
    }

    // The car takes the given group number but always the template mGroup, so a car of another
    // group shares the picture set there.
    cSituationCar& AddCar(uint32 group = kCarGroup)
    {
        mCarStore.emplace_back(group, &mGroup);
        cSituationCar& car = mCarStore.back();
        mCars.mCars.push_back(&car);
        return car;
    }
    // Accepts the default car group, so a car from a plain AddCar suits it.
    cJXAutoRefCount<cFakeSituation> Situation(int32 guid, int32 priority = 50)
    {
        cJXAutoRefCount<cFakeSituation> situation(new cFakeSituation(guid, priority));
        situation->groups = {kCarGroup};
        return situation;
    }
    // Hands a message straight to the manager without the message server, so its effects are there
    // when the call returns. A null object or pointer is simply not set.
    void Deliver(uint32 type, cIHBUnknown* object = nullptr, void* pointer = nullptr, uint64 data2 = 0,
                 uint64 data3 = 0)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        if (object)
            message->SetIHBUnknown(object);
        if (pointer)
            message->SetVoid1(pointer);
        message->SetData2(data2);
        message->SetData3(data3);
        mManager->DoMessage(message);
    }
    // The time travels twice: data2 holds it times 1000 as a whole number, data3 holds the bits of
    // the float. For 16.5 data2 is 16500; for 1 data3 is 0x3F800000. A negative time wouldn't
    // convert to the unsigned value.
    void Tick(float ms)
    {
        Deliver(cVQMCitySituationManager::kMsgAnimationTick, nullptr, nullptr, uint64(ms * 1000.0f),
                std::bit_cast<uint32>(ms));
    }
    void Trigger(cFakeSituation* situation)
    {
        // The cast settles which of the situation's interfaces the message carries as its object.
        Deliver(cVQMCitySituationManager::kMsgAdviceActivated,
                static_cast<cIVQMCitySituationAdvice*>(situation));
    }
    void Untrigger(cFakeSituation* situation)
    {
        Deliver(cVQMCitySituationManager::kMsgAdviceDeactivated,
                static_cast<cIVQMCitySituationAdvice*>(situation));
    }
    // The vehicle of the situation's track; null for none.
    cIVQMAutomaton* TrackedVehicle(cFakeSituation* situation)
    {
        // Null has two meanings here: no track for the situation, or a track still without a
        // vehicle.
        for (const tSituationTrack& track : mManager->GetSituationTracks())
            if (track.advice == static_cast<cIVQMCitySituationAdvice*>(situation))
                return track.automaton;
        return nullptr;
    }

    // Declared first, so it is built before the other members and destroyed after them.
    TestFramework mFramework;
    cSizedCity mCity{64, 64};
    cFakeMessageServer2 mServer;
    cPreferencesApp mApp;
    cSituationIndicators mIndicators;
    cSituationDispatch mDispatch;
    cSituationCars mCars;
    cFakeEffectsManager mEffects;
    cSituationBudget mBudget;
    cSituationAura mAura;
    cVQMOccupantGroupTemplate mGroup{kCarGroup};
    // A list keeps the cars in place as more are added; mCars and the manager hold their
    // addresses.
    std::list<cSituationCar> mCarStore;
    cJXAutoRefCount<cRunningSituations> mManager;
};
