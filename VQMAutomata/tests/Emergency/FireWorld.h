/*
 * Stands in for the world around a fire truck and its crew, so that tests can place fires and
 * spills, send a truck and watch what it does. FireFixture points the WL globals at its fakes and
 * owns what the tests create. Its fires and spills are shared state: the same objects are listed
 * as occupants, counted by the fire instance and counted by cell in the toxic manager, so a change
 * a test makes to one shows up in the next query. Trucks make test crews, which are added to and
 * removed from the fake pedestrian manager. Trucks and crews have to be shut down before the
 * globals are cleared.
 */
#pragma once
#include "VQMAutomata/Emergency/cVQMFireTruck.h"
#include "VQMAutomata/Emergency/cVQMZellFireCrew.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMAutomata/tests/Emergency/EmergencyWorld.h"
#include "VQMAutomata/tests/Pedestrians/PedestrianWorld.h"
#include "VQMDisasters/cIVQMDisasterInstanceFire.h"
#include "VQMDisasters/cIVQMDisasterManagerToxic.h"
#include "VQMDisasters/cIVQMFireOccupant.h"
#include "VQMDisasters/cIVQMToxicOccupant.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Utility/NullVQMAutomataManager.h"
#include "VQMLib/tests/Utility/NullVQMDisasterInstanceFire.h"
#include "VQMLib/tests/Utility/NullVQMDisasterManager.h"
#include "VQMLib/tests/Utility/NullVQMFireProtectionSimulator.h"
#include "VQMLib/tests/Utility/RecordingFireManager.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

// An occupant standing at a point that answers a hosed disaster interface
// and counts its hoses as the disasters do: never below 0.
template <class tInterface> class cHosedOccupant : public cFakeOccupant, public tInterface
{
public:
    cHosedOccupant(uint32 type, const cQ3DVector3& at)
    {
        mType = type;
        mMin[0] = mMax[0] = at.x;
        mMin[1] = mMax[1] = at.y;
        mMin[2] = mMax[2] = at.z;
    }
    // Hands out the pointer without adding a reference, which fits the AddRef and Release below
    // that count nothing. For an unknown id `out` is left as it was.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid == tInterface::kIID)
            *out = static_cast<tInterface*>(this);
        else if (iid == cIVQMOccupant::kIID)
            *out = static_cast<cIVQMOccupant*>(this);
        else
            return false;
        return true;
    }
    // The fixture's containers own these occupants by value, so no reference count may ever delete
    // one.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    cIVQMOccupant* AsOccupant() override { return this; }
    int32 SetHosed(int32 delta) override
    {
        mHoseCalls.push_back(delta);
        const int32 old = mHoses;
        mHoses = std::max(0, mHoses + delta);
        // A release reports the count before it, anything else the count after it. With one hose
        // on, -1 returns 1 and leaves 0, and a further -1 returns 0 and still leaves 0; the first
        // +1 returns 1.
        return delta < 0 ? old : mHoses;
    }
    // Moves on the ground only: the height given in `at` is ignored and the old one stays.
    void MoveTo(const cQ3DVector3& at)
    {
        mMin[0] = mMax[0] = at.x;
        mMin[2] = mMax[2] = at.z;
    }

    int32 mHoses = 0;
    std::vector<int32> mHoseCalls;
};

// A fire burning itself until it is put out.
class cTestFire : public cHosedOccupant<cIVQMFireOccupant>
{
public:
    explicit cTestFire(const cQ3DVector3& at) : cHosedOccupant(kTypeFire, at) {}
    bool SetTarget(cIVQMOccupant*) override { return true; }
    // A burning fire is its own target. Clearing mbBurning makes this null and also takes the fire
    // out of GetFireCount, but the fire stays listed as an occupant.
    cIVQMOccupant* GetTarget() override { return mbBurning ? this : nullptr; }
    uint32 GetStage() override { return mStage; }
    uint32 GetMaxStage() override { return 2; }
    void SetStage(uint32 stage) override { mStage = stage; }
    uint32 GetCounter() override { return mCounter; }
    void SetCounter(uint32 counter) override { mCounter = counter; }
    int32 GetHosed() override { return mHoses; }
    uint32 GetFamily() override { return mFamily; }
    void SetFamily(uint32 family) override { mFamily = family; }

    bool mbBurning = true;
    // Starts above the 2 of GetMaxStage, and SetStage stores whatever it is given without
    // clamping.
    uint32 mStage = 0xFFFFFFFF;
    uint32 mCounter = 0;
    uint32 mFamily = 0;
};

class cTestSpill : public cHosedOccupant<cIVQMToxicOccupant>
{
public:
    explicit cTestSpill(const cQ3DVector3& at) : cHosedOccupant(kTypeToxicSpill, at) {}
    int32 GetHosed() override { return mHoses; }
    bool IsActive() override { return mbActive; }

    bool mbActive = true;
};

// The occupants listed that the filter takes and that stand in the box's
// ground rectangle.
class cBoxedOccupantManager : public cCountingOccupantManager
{
public:
    // Appends to the list without emptying it first, and returns true even if nothing matched. A
    // null filter takes every occupant inside the box.
    bool GetOccupantsByBBox(ilist<cIVQMOccupant*>& list, float const* min, float const* max,
                            cIVQMOccupantFilter* filter, uint32) override
    {
        for (cIVQMOccupant* occupant : mListed)
        {
            float at[3] = {};
            occupant->GetPosition(at);
            // Both edges count as inside, and the height at index 1 is not compared, so an
            // occupant above or below the box is still found.
            const bool inside = at[0] >= min[0] && at[0] <= max[0] && at[2] >= min[2] && at[2] <= max[2];
            if (inside && (!filter || filter->IsOccupantIncluded(occupant)))
                list.push_back(occupant);
        }
        ++mQueries;
        return true;
    }
    int mQueries = 0;
};

// The fire disaster's one instance over the test's fires that burn.
class cCountedFireInstance : public cTestCounted<cNullVQMDisasterInstanceFire>
{
public:
    // Counted anew on each call, so a fire put out between two calls lowers the result at once.
    // mpFires must be set first, which FireFixture does in its constructor.
    uint32 GetFireCount() override
    {
        return uint32(
            std::count_if(mpFires->begin(), mpFires->end(), [](cTestFire& f) { return f.mbBurning; }));
    }
    std::deque<cTestFire>* mpFires = nullptr;
};

// Hands out one fire instance for as long as mbRunning is set; clearing it acts out a fire
// disaster that is over, whatever fires remain.
class cBurningFireManager : public cRecordingFireManager
{
public:
    cIVQMDisasterInstanceFire* GetFireInstance() override
    {
        if (!mbRunning)
            return nullptr;
        // This reference belongs to the caller, who has to release it. The null answer above adds
        // none.
        mInstance.AddRef();
        return &mInstance;
    }
    cCountedFireInstance mInstance;
    bool mbRunning = true;
};

// The toxic disaster's manager over the test's spills, by their cells.
class cListedToxicManager : public cNullVQMDisasterManager, public cIVQMDisasterManagerToxic
{
public:
    // With two base classes the void pointer must be made from the interface's own base part.
    // Storing plain `this` could give the caller the address of the other base and so the wrong
    // virtual functions.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMDisasterManagerToxic::kIID)
            return false;
        *out = static_cast<cIVQMDisasterManagerToxic*>(this);
        return true;
    }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool AttemptDisasterStart(int32, int32) override { return false; }
    // Counts all spills, including those whose mbActive is false; the count by cells does not look
    // at that flag either.
    uint32 GetToxicCount() override { return uint32(mpSpills->size()); }
    uint32 GetToxicCountInCellRect(VQMRect<int32>& cells) override
    {
        // Kept as asked, so that a test can check which cells were searched and how often.
        mAskedRects.push_back(cells);
        uint32 count = 0;
        for (cTestSpill& spill : *mpSpills)
        {
            float at[3] = {};
            spill.GetPosition(at);
            // Cells are 16 units wide. Rounding down matters left of the origin: x = -1 gives
            // -0.0625 and so cell -1, where a plain cast would give cell 0. x = 40 gives 2.5 and
            // so cell 2.
            const int x = int(std::floor(at[0] / 16.0f));
            const int z = int(std::floor(at[2] / 16.0f));
            // Both corners of the rectangle belong to it, so x1 = x2 = 2 still covers one column
            // of cells. The comparison adds 1 or 0.
            count += x >= cells.x1 && x <= cells.x2 && z >= cells.z1 && z <= cells.z2;
        }
        return count;
    }

    std::deque<cTestSpill>* mpSpills = nullptr;
    std::vector<VQMRect<int32>> mAskedRects;
};

// Reports a disaster as ongoing at all times and looks up the two managers by id. A manager
// pointer left null acts as a disaster the game does not have.
class cFireDisasterLayer : public cUncounted<cNullVQMDisasterLayer>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool IsADisasterOngoing() override { return true; }
    cIVQMDisasterManager* GetDisasterManager(uint32 id) override
    {
        if (id == cIVQMDisasterManagerFire::kDisasterID && mpFire)
            return mpFire;
        if (id == cIVQMDisasterManagerToxic::kDisasterID && mpToxic)
            return mpToxic;
        return nullptr;
    }
    cIVQMDisasterManager* mpFire = nullptr;
    cIVQMDisasterManager* mpToxic = nullptr;
};

// One fire station with a dispatch radius and an efficiency.
class cOneStationFireSimulator : public cUncounted<cNullVQMFireProtectionSimulator>
{
public:
    // The null check comes first because mpStation may be null too; without it a null occupant
    // would equal a null station and count as one.
    bool IsFireStation(cIVQMOccupant* occupant) override { return occupant && occupant == mpStation; }
    float GetStationDispatchRadius(cIVQMOccupant*) override { return mfRadius; }
    float GetStationEfficiency(cIVQMOccupant*) override { return mfEfficiency; }

    cIVQMOccupant* mpStation = nullptr;
    float mfRadius = 32.0f;
    float mfEfficiency = 0.7f;
};

// Initialises what it is given and fades what it is told to remove, holding
// a reference to each as the pedestrian manager does.
class cCrewPedestrianManager : public cUncounted<cNullVQMAutomataManager>
{
public:
    bool AddAutomaton(cIVQMAutomaton* automaton) override
    {
        // Listed before Init runs, so an automaton whose Init returns false is held and counted
        // all the same.
        mAdded.emplace_back(automaton);
        return automaton->Init();
    }
    // Notes the request and passes it on, but leaves the automaton in mAdded. It therefore stays
    // alive after its removal and a test can still look at it.
    bool RemoveAutomaton(cIVQMAutomaton* automaton, bool immediately) override
    {
        mRemoved.push_back(automaton);
        return automaton->Remove(immediately);
    }
    // Their models hold them until they shut down.
    void ShutdownAll()
    {
        for (auto& automaton : mAdded)
            automaton->Shutdown();
        mAdded.clear();
    }

    std::vector<cJXAutoRefCount<cIVQMAutomaton>> mAdded;
    // Plain pointers that hold nothing. For an automaton that was added, the reference in mAdded
    // keeps the pointer valid until ShutdownAll clears that list.
    std::vector<cIVQMAutomaton*> mRemoved;
};

// Picks the same ground point under any pointer.
class cAimPickingRenderer : public cAcceptingRenderer
{
public:
    bool PickTerrain(int x, int y, float* hit, bool, bool) override
    {
        // The pointer is noted before the miss is decided, so a test sees where was picked even if
        // nothing was hit. On a miss `hit` is not written.
        mPointer = {x, y};
        if (!mbHits)
            return false;
        // Copies x, y and z in one go, which relies on the three floats lying next to each other
        // in the vector.
        std::copy_n(&mPicked.x, 3, hit);
        return true;
    }
    bool mbHits = true;
    cQ3DVector3 mPicked;
    std::pair<int, int> mPointer;
};

// A crew model whose frame a test sets and whose nozzle stands at one
// registration point per frame.
class cNozzleModel : public cPosedModel
{
public:
    const cQ3DAnimInfo* GetAnimInfo() override { return &mInfo; }
    cQ3DAnimInfo mInfo;
};

// A crew whose models are nozzle models; the keys it asked for are kept.
class cTestFireCrew : public cVQMZellFireCrew
{
public:
    using cVQMZellFireCrew::cVQMZellFireCrew;

    // Gives any key a new nozzle model with the crew's current mNozzlePoints, so a test that needs
    // other points has to set them before the model is made. The reference added at the end is the
    // caller's.
    bool MakeModelInstance(const cHBPersistResourceKey& key, cIQ3DModelInstanceAnimated** out) override
    {
        auto* model = new cNozzleModel;
        model->mInfo.mRegPoints.Add(kHoseRegistrationPoint, mNozzlePoints);
        mModelKeysMade.push_back(key);
        *out = model;
        (*out)->AddRef();
        return true;
    }
    cNozzleModel* Model(size_t index) const
    {
        // The cast relies on MakeModelInstance above building the models. An index past the end
        // gives null instead of reading beyond the list.
        return index < mModels.size() ? static_cast<cNozzleModel*>(mModels[index].operator->()) : nullptr;
    }
    const cQ3DVector3& Position() const { return mPosition; }
    const cQ3DVector3& Heading() const { return mOrientation; }
    const std::vector<cHBPersistResourceKey>& ModelKeys() const { return mModelKeys; }
    using cVQMZellFireCrew::GetMarkedForRemove;

    std::vector<cQ3DRegPoints::cTransform> mNozzlePoints{{{0.0f, 1.0f, 0.5f}, {}, 0.0f}};
    std::vector<cHBPersistResourceKey> mModelKeysMade;

protected:
    // Protected, so that a test cannot put a crew on the stack or delete it directly; references
    // decide how long it lives.
    ~cTestFireCrew() override = default;
};

// A truck without models of its own whose crews are test crews.
class cTestFireTruck : public cVQMFireTruck
{
public:
    explicit cTestFireTruck(cVQMTrafficAutomataManager* manager) : cVQMFireTruck(manager, {}) {}

    bool LoadAuxiliaryModel(AuxiliaryModelSpecifier, cIQ3DModelInstanceAnimated** out) override
    {
        *out = new cQ3DModelInstanceAnimated;
        (*out)->AddRef();
        return true;
    }
    bool LoadModels() override { return true; }
    // Null as long as the truck has no crew. The cast holds because MakeFireCrew below makes test
    // crews only.
    cTestFireCrew* Crew() const { return static_cast<cTestFireCrew*>(GetFireCrew()); }
    void Place(const cQ3DVector3& point) { mPosition = point; }
    void Face(const cQ3DVector3& heading) { mOrientation = heading; }
    void Move(float speed)
    {
        mfActualSpeed = speed;
        // The tween gets the same speed at once, so that it and the actual speed agree from the
        // start.
        mSpeedTween = {speed, speed, 0.0f, 0.0f};
    }
    // Gives 0 if the truck has no state, so a test can compare without checking for null.
    uint32 TopState() { return GetState() ? GetState()->type : 0; }
    void Drive() { PushState(kStatePlayerDrive, nullptr, 0.0f, false, 0, 0, nullptr); }
    tAutomataStatePlayerDrive* Driving() { return PlayerDriveState(); }

    using cVQMEmergencyVehicle::mDispatchState;
    using cVQMTrafficAutomaton::mpNetworkOccupant;

protected:
    ~cTestFireTruck() override = default;
    cVQMZellFireCrew* MakeFireCrew() override { return new cTestFireCrew(this); }
};

// The emergency roads with fires, spills, a fire station, effects and a
// pedestrian manager for the crews; every global pointer it sets is cleared.
class FireFixture : public EmergencyFixture
{
protected:
    static constexpr float kRoadY = 0.0f;

    FireFixture()
    {
        WL::spOccupantManager = &mOccupants;
        WL::spRenderer = &mRenderer;
        WL::spDisasterLayer = &mDisasters;
        WL::spFireProtectionSim = &mStations;
        WL::spPedestrianManager = &mPedestrians;
        WL::spEffectsManager = &mEffects;
        // These tests run without a view; setting null here also drops one that an earlier test
        // may have left.
        WL::spViewUtilities = nullptr;
        // The managers look into the very containers that Fire() and Spill() fill, so nothing has
        // to be registered twice.
        mToxic.mpSpills = &mSpills;
        mFire.mInstance.mpFires = &mFires;
        mDisasters.mpFire = &mFire;
        mDisasters.mpToxic = &mToxic;
        mStations.mpStation = &mStation;
    }
    ~FireFixture() override
    {
        // Trucks first, then crews, and both while the globals still point to live fakes: a
        // shutdown that asks a manager for something would otherwise meet a null pointer.
        for (auto& truck : mTrucks)
            truck->Shutdown();
        mPedestrians.ShutdownAll();
        WL::spOccupantManager = nullptr;
        WL::spRenderer = nullptr;
        WL::spDisasterLayer = nullptr;
        WL::spFireProtectionSim = nullptr;
        WL::spPedestrianManager = nullptr;
        WL::spEffectsManager = nullptr;
    }

    // A truck from the station standing at `at`, sent to `call`.
    cTestFireTruck& Truck(const cQ3DVector3& at, const cQ3DVector3& call)
    {
        // The vector stores references to trucks, so its growth moves only those and a truck
        // returned earlier stays where it is.
        cTestFireTruck& truck = *mTrucks.emplace_back(new cTestFireTruck(&mManager));
        truck.SetSelfControlling(true);
        truck.AddCallback(&mEvents);
        truck.Place(at);
        // Comes last, so that position and callback are in place for whatever the dispatch does.
        truck.HandleDispatched(call, &mStation);
        return truck;
    }
    // A truck that has arrived at its call where it stands: handling the
    // event in dispatch state 5.
    cTestFireTruck& ArrivedTruck(const cQ3DVector3& at)
    {
        cTestFireTruck& truck = Truck(at, at);
        // Sets the state by hand to skip the drive. The call is where the truck stands, so it can
        // report its arrival straight away.
        truck.SetDispatchState(3);
        truck.HandleReachedRouteDestination();
        return truck;
    }
    cTestFire& Fire(const cQ3DVector3& at)
    {
        cTestFire& fire = mFires.emplace_back(at);
        mOccupants.mListed.push_back(&fire);
        return fire;
    }
    cTestSpill& Spill(const cQ3DVector3& at)
    {
        cTestSpill& spill = mSpills.emplace_back(at);
        mOccupants.mListed.push_back(&spill);
        return spill;
    }
    // Counts the crews handed over, not those still at work: a removed crew stays in the count.
    int CrewsAdded() const { return int(mPedestrians.mAdded.size()); }
    int CrewsRemoved() const { return int(mPedestrians.mRemoved.size()); }

    // Messages of the type posted so far, as (data 1, data 2).
    std::vector<std::pair<uint32, uint32>> Posted(uint32 type)
    {
        std::vector<std::pair<uint32, uint32>> posted;
        for (auto* message : mMessages.Posted(type))
            posted.emplace_back(uint32(message->GetData1()), uint32(message->GetData2()));
        return posted;
    }
    // Gives the first effect made under the name, or null if there was none. mEffects keeps
    // ownership.
    cFakeVisualEffect* MadeEffect(const std::string& name)
    {
        for (auto& effect : mEffects.mMade)
            if (effect->mName == name)
                return effect.get();
        return nullptr;
    }

    // Fires and spills lie in deques because adding at the end leaves existing elements in place.
    // The occupant list and the references given to tests point at them; a growing vector would
    // leave those dangling.
    std::deque<cTestFire> mFires;
    std::deque<cTestSpill> mSpills;
    cStandingOccupant mStation{{0.0f, 0.0f, 0.0f}};
    cBoxedOccupantManager mOccupants;
    cAimPickingRenderer mRenderer;
    cBurningFireManager mFire;
    cListedToxicManager mToxic;
    cFireDisasterLayer mDisasters;
    cOneStationFireSimulator mStations;
    cFakeEffectsManager mEffects;
    cCrewPedestrianManager mPedestrians;
    std::vector<cJXAutoRefCount<cTestFireTruck>> mTrucks;
};
