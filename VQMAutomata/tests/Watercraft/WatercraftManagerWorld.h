#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/Watercraft/cVQMWatercraftManager.h"
#include "VQMAutomata/tests/Fixtures/AutomatonWorld.h"
#include "VQMAutomata/tests/Watercraft/BoatCity.h"
#include "VQMAutomata/tests/Watercraft/SquareWater.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/tests/Occupants/FakePropOccupant.h"
#include "VQMLib/tests/Utility/FakeNeighborsSimulator.h"
#include "VQMLib/tests/Utility/NullVQMSimGrid.h"
#include "VQMLib/tests/Utility/NullVQMTrafficSimulator.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <set>
#include <utility>
#include <vector>

using tCell = std::pair<int, int>;

// Route bytes that reach every cell by a jump record, so that any list of
// cells reads back as it stands.
inline std::vector<uint8> JumpRoute(const std::vector<tCell>& cells)
{
    std::vector<uint8> route;
    // Each cell becomes three bytes, a 0 and then x and z, so {10, 12}, {11, 12} turns into 0, 10,
    // 12, 0, 11, 12. The casts keep only the low eight bits, so coordinates have to lie in 0 to
    // 255.
    for (const auto& [x, z] : cells)
        route.insert(route.end(), {0, uint8(x), uint8(z)});
    return route;
}

// Water over the whole city but for the land cells a test lists; every wet
// cell belongs to body 1 unless the test gives it another.
class cTestSurfaceWater : public cSquareWater
{
public:
    class cBodies : public cUncounted<cNullVQMSimGrid<uint16>>
    {
    public:
        explicit cBodies(const cTestSurfaceWater& water) : mWater(water) {}
        uint16 GetCellValue(int x, int z) const override
        {
            // A lookup outside the city fails the test but does not stop it; the lookup still goes
            // on and returns a value.
            EXPECT_TRUE(mWater.InCity(x, z)) << "looked up outside the city: " << x << "," << z;
            // Land is checked first, so a cell that is both in mLand and in mBodies reads as 0.
            if (mWater.mLand.count({x, z}))
                return 0;
            const auto body = mBodies.find({x, z});
            return body == mBodies.end() ? 1 : body->second;
        }
        const cTestSurfaceWater& mWater;
        std::map<tCell, uint16> mBodies;
    };

    using cSquareWater::IsNavigable;
    // The override would hide the base's cell version if it were not for the using declaration
    // above, and the call inside needs that version.
    bool IsNavigable(cQ3DVector3 position, int radius, cIVQMLot* lot) const override
    {
        // Cells are 16 units wide and the cast drops the fraction, so a position of 136 gives 8.5
        // and hence cell 8.
        return IsNavigable(int(position.x / 16.0f), int(position.z / 16.0f), radius, lot);
    }
    // Unlike the body map, this accepts cells outside the city and answers false for them.
    bool IsWater(int x, int z) const override { return InCity(x, z) && !mLand.count({x, z}); }
    cIVQMSimGrid<unsigned short>* GetBodyOfWaterMap() const override { return &mBodies; }
    bool InCity(int x, int z) const { return x >= 0 && z >= 0 && x < mCells && z < mCells; }
    // Both corners are included: (3, 3) to (4, 5) adds six cells. Overlapping calls do no harm
    // because the cells go into a set, and a reversed range adds nothing.
    void AddLand(int x0, int z0, int x1, int z1)
    {
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z)
                mLand.insert({x, z});
    }

    // Cells on each side of the city. The world passes its own 64 to cBoatCity, so the two sizes
    // have to be changed together.
    int mCells = 64;
    std::set<tCell> mLand;
    // Mutable because the const GetBodyOfWaterMap hands out a non-const pointer to it. It refers
    // back to this water, so land added later shows up in the map at once.
    mutable cBodies mBodies{*this};

protected:
    void CheckAsked(int x, int z) const override
    {
        EXPECT_TRUE(InCity(x, z)) << "asked about a cell outside the city: " << x << "," << z;
    }
};

// A lot over a rectangle of cells, saved with its rectangle and condition.
class cHarbourLot : public cNullVQMLot, public cIHBSerializable, public cJXRefCount
{
public:
    static constexpr uint32 kCLSID = 0x7E57B101;

    // The casts matter because the class has several bases, and each interface pointer must point
    // at its own base. A request for cIHBUnknown is answered through cIVQMLot, the same base the
    // director's factory uses. Success adds a reference that the caller must release; an unknown
    // iid leaves out untouched.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid == cIHBSerializable::kIID)
            *out = static_cast<cIHBSerializable*>(this);
        else if (iid == cIVQMLot::kIID || iid == cIHBUnknown::kIID)
            *out = static_cast<cIVQMLot*>(this);
        else
            return false;
        AddRef();
        return true;
    }
    // One count in cJXRefCount serves the references taken through either interface.
    uint32 AddRef() override { return cJXRefCount::AddRef(); }
    uint32 Release() override { return cJXRefCount::Release(); }
    uint32 GetHBCLSID() const override { return kCLSID; }
    bool Write(cIHBOStream& stream) const override
    {
        // Five signed values, the corners and then the condition; Read must take them in the same
        // order.
        for (int value : {mCells.x1, mCells.z1, mCells.x2, mCells.z2, int(mCondition)})
            stream.SetSint32(value);
        return !stream.GetError();
    }
    bool Read(cIHBIStream& stream) override
    {
        // The condition is an enum, so it is read into an integer first and converted afterwards.
        // The commas below keep the reads in order from left to right.
        int32 condition = 0;
        stream.GetSint32(mCells.x1), stream.GetSint32(mCells.z1), stream.GetSint32(mCells.x2),
            stream.GetSint32(mCells.z2), stream.GetSint32(condition);
        mCondition = BuildingCondition(condition);
        return !stream.GetError();
    }

    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mCells; }
    void GetCenter(float* center) const override
    {
        // The far corner cell belongs to the lot, hence the + 1, and 8 is half a cell. A lot on
        // cell 10 alone gives 8 * 21 = 168, the middle of 160 to 176.
        center[0] = 8.0f * float(mCells.x1 + mCells.x2 + 1);
        center[1] = 0.0f;
        center[2] = 8.0f * float(mCells.z1 + mCells.z2 + 1);
    }
    BuildingCondition GetCondition() const override { return mCondition; }
    // Both corners count as inside, so a lot whose corners are equal holds exactly one cell.
    bool Holds(int x, int z) const
    {
        return x >= mCells.x1 && x <= mCells.x2 && z >= mCells.z1 && z <= mCells.z2;
    }

    VQMRect<int> mCells;
    BuildingCondition mCondition = BuildingCondition(0);
};

// A prop standing at a point with a box around it and the properties a test
// gives it; saved with its place, box and orientation.
class cWaterProp : public cFakePropOccupant
{
public:
    static constexpr uint32 kCLSID = 0x7E57B102;

    uint32 GetHBCLSID() const override { return kCLSID; }
    // Copies three floats starting at x, which relies on x, y and z lying next to one another.
    void GetPosition(float pos[3]) override { std::copy(&mAt.x, &mAt.x + 3, pos); }
    void GetBoundingBox(float min[3], float max[3]) override
    {
        // With the default half size of 8 a prop at the centre of a cell covers just that cell:
        // 168 gives 160 to 176.
        for (int axis = 0; axis < 3; ++axis)
            min[axis] = mAt[axis] - mHalfSize[axis], max[axis] = mAt[axis] + mHalfSize[axis];
    }
    bool Write(cIHBOStream& stream) const override
    {
        // The base part comes first in the stream, here and in Read, and if it fails none of the
        // fields below are written.
        if (!cVQMOccupant::Write(stream))
            return false;
        for (float value : {mAt.x, mAt.y, mAt.z, mHalfSize.x, mHalfSize.y, mHalfSize.z})
            stream.SetFloat32(value);
        stream.SetSint32(mOrientation);
        return !stream.GetError();
    }
    bool Read(cIHBIStream& stream) override
    {
        if (!cVQMOccupant::Read(stream))
            return false;
        // Pointers rather than values, so that the loop fills the members themselves, in the order
        // Write put them out.
        for (float* value : {&mAt.x, &mAt.y, &mAt.z, &mHalfSize.x, &mHalfSize.y, &mHalfSize.z})
            stream.GetFloat32(*value);
        stream.GetSint32(mOrientation);
        return !stream.GetError();
    }
    // Each property is added with the value 1, so this suits properties that are tested for being
    // there.
    void Give(uint32 property) { AsPropertyHolder()->AddProperty(property, 1u, false); }

    cQ3DVector3 mAt;
    cQ3DVector3 mHalfSize{8.0f, 4.0f, 8.0f};
};

// A boat that stays where the manager puts it: its own tick does nothing,
// so that only the manager moves its boats here.
class cManagedTestBoat : public cVQMWatercraft
{
public:
    static constexpr uint32 kCLSID = 0x7E57B103;

    cManagedTestBoat() : cVQMWatercraft(nullptr, {}) { mfRadius = 5.0f; }
    uint32 GetHBCLSID() const override { return kCLSID; }
    bool DoAnimationTick(uint32, float) override { return true; }
    void SetGroup(uint32 group) { mAutomataGroup = group; }
    void SetRadius(float radius) { mfRadius = radius; }
    const FerryStationInformation& FirstStation() const { return mFirstStation; }
    const FerryStationInformation& SecondStation() const { return mSecondStation; }
    const std::vector<uint8>& NeighborRoute() const { return mNeighborRoute; }
    // Replaces the whole plan. Each point starts with no direction blocked and with -1 for its
    // direction, the same mark that points taken from a route carry.
    void Plan(const std::vector<tCell>& cells)
    {
        mLookahead.clear();
        for (const auto& [x, z] : cells)
            mLookahead.push_back({x, z, 0, -1});
    }
    std::vector<uint32> StateTypes()
    {
        // The walk goes from the current state back through the earlier ones, and inserting at the
        // front turns it round: the oldest state comes first and the current one last. No state
        // gives an empty list.
        std::vector<uint32> types;
        for (tAutomataState* state = GetState(); state; state = PrevState(state))
            types.insert(types.begin(), state->type);
        return types;
    }

protected:
    // Protected, so a test can neither delete a boat itself nor hold one by value.
    ~cManagedTestBoat() override = default;
};

// Registers a factory for each of the test classes, so that creation by class ID yields them. Each
// factory names an interface before converting to cIHBUnknown, which settles the base the pointer
// goes through when a class has several, as cHarbourLot does.
class cWaterClassDirector : public cJXCOMDllDirector
{
public:
    cWaterClassDirector()
    {
        AddCls(cManagedTestBoat::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIVQMAutomaton*>(new cManagedTestBoat); });
        AddCls(cHarbourLot::kCLSID, []() -> cIHBUnknown* { return static_cast<cIVQMLot*>(new cHarbourLot); });
        AddCls(cWaterProp::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIVQMOccupant*>(new cWaterProp); });
    }
    uint32 GetDirectorID() const override { return 0x7E57B100; }
    void EnumClassObjects(void (*)(uint32, uint32, void*), void*) override {}
};

// A watercraft manager that makes test boats of the group asked for, the
// group also their occupant group, and lets the tests reach its steps.
class cTestWatercraftManager : public cVQMWatercraftManager
{
public:
    // This ID must stay registered in cWaterClassDirector, since the boats are created through it.
    cTestWatercraftManager() { mDefaultClassID = cManagedTestBoat::kCLSID; }
    cVQMAutomaton* CreateAutomatonInternal(uint32 group, uint32 flags, const cHBPersistResourceKey& key,
                                           const tExemplarData* entry, uint8 priority) override
    {
        cVQMAutomaton* made =
            cVQMWatercraftManager::CreateAutomatonInternal(group, flags, key, entry, priority);
        // The cast gives null both for a failed creation and for another class, so either is
        // passed on unchanged.
        if (auto* boat = dynamic_cast<cManagedTestBoat*>(made))
            boat->SetGroup(group), boat->AddOccupantGroup(group);
        return made;
    }
    // The ferry creation pass, due at once.
    void RunCreationPassNow()
    {
        // The counter is set to a full interval beforehand, so the pass is due although no time is
        // passed in.
        mfFerryInstantiationLastCheck = kFerryCreationIntervalMs;
        RunFerryCreationPass(0.0f);
    }
    bool CanCreateGroup(uint32 group) const override
    {
        // Allowed groups only add to the base's answer; a group the base accepts cannot be refused
        // here.
        return mAllowedGroups.count(group) != 0 || cVQMWatercraftManager::CanCreateGroup(group);
    }
    void AllowGroup(uint32 group) { mAllowedGroups.insert(group); }
    tLaunchProps& LaunchProps() { return mLaunchProps; }
    using cVQMWatercraftManager::CreateMarinaBoats;
    using cVQMWatercraftManager::PopulateVisibleArea;
    using cVQMWatercraftManager::ResolveCrossingPaths;
    using cVQMWatercraftManager::UpdateFerryRoutes;

    std::set<uint32> mAllowedGroups;
};

// The traffic simulator's ferry routes in use and the water route it finds
// between any two cells.
class cFerryTraffic : public cUncounted<cNullVQMTrafficSimulator>
{
public:
    void GetFerryRoutesInUse(std::list<FerryRouteInfo>& routes) const override { routes = mInUse; }
    void GetWaterRoute(int x0, int z0, int x1, int z1, std::vector<uint8>& route) override
    {
        // Logs the end cells as x0, z0, x1, z1, so a test can check what was asked. The answer
        // does not depend on them and is empty until a test fills mWaterRoute.
        mWaterRouteAsked.push_back({x0, z0, x1, z1});
        route = mWaterRoute;
    }

    std::list<FerryRouteInfo> mInUse;
    std::vector<uint8> mWaterRoute;
    std::vector<std::vector<int>> mWaterRouteAsked;
};

// Lots by their rectangles.
class cWaterLots : public cUncounted<cNullVQMLotManager>
{
public:
    cIVQMLot* GetLot(int x, int z, bool) override
    {
        // Where lots overlap, the one added first wins.
        for (cHarbourLot* lot : mLots)
            if (lot->Holds(x, z))
                return lot;
        return nullptr;
    }
    cIVQMLot* GetLot(const cQ3DVector3& at) override
    {
        return GetLot(int(at.x / 16.0f), int(at.z / 16.0f), false);
    }

    std::vector<cHarbourLot*> mLots;
};

// Shows the cells from (8, 8) to (24, 24) unless a test changes mVisible. The rectangle is
// returned by reference, so such a change is seen without telling anyone.
class cVisibleCells : public cUncounted<cNullVQMTrafficNetworkMap>
{
public:
    const VQMRect<int>& GetVisibleCellRect() override { return mVisible; }
    VQMRect<int> mVisible{8, 8, 24, 24};
};

// A watercraft manager on a city of 64 by 64 cells of water, with lots,
// props, ferry routes and neighbour connections the tests add; started by
// Start once the class registry is up.
class cWatercraftWorld
{
public:
    void Start()
    {
        // The services go in before Init, so that the manager finds them in place, and the manager
        // itself is published only after Init has run.
        WL::spViewUtilities = &mView;
        WL::spSurfaceWater = &mWater;
        WL::spLotManager = &mLots;
        WL::spTrafficSim = &mTraffic;
        WL::spNeighborsSim = &mNeighbors;
        WL::spTrafficNetworkMap = &mNetwork;
        // The world's own reference, which keeps the manager alive behind the raw pointer until
        // Stop releases it.
        mManager->AddRef();
        mManager->Init();
        WL::spWatercraftManager = mManager;
        mManager->HandleViewChanged();
    }
    void Stop()
    {
        WL::spWatercraftManager = nullptr;
        // Shutdown runs while the services are still set, so the manager can still reach them as
        // it cleans up. After the Release below mManager must not be used.
        mManager->Shutdown();
        mManager->Release();
        WL::spViewUtilities = nullptr;
        WL::spSurfaceWater = nullptr;
        WL::spTrafficSim = nullptr;
        WL::spNeighborsSim = nullptr;
    }

    cHarbourLot* Lot(int x0, int z0, int x1, int z1)
    {
        // mKeptLots holds the reference, while mLots and the caller get plain pointers. Growth of
        // the vector moves only the smart pointers, so the lots stay where they are.
        cHarbourLot* lot = mKeptLots.emplace_back(new cHarbourLot);
        lot->mCells = {x0, z0, x1, z1};
        mLots.mLots.push_back(lot);
        return lot;
    }
    // A prop at the centre of the cell, facing the orientation, with the
    // properties; not yet announced.
    cWaterProp* Prop(int x, int z, std::vector<uint32> properties, int orientation = 0)
    {
        cWaterProp* prop = mKeptProps.emplace_back(new cWaterProp);
        prop->mAt = {16.0f * float(x) + 8.0f, 0.0f, 16.0f * float(z) + 8.0f};
        prop->SetOrientation(orientation);
        for (uint32 property : properties)
            prop->Give(property);
        return prop;
    }
    void Announce(uint32 type, cIVQMOccupant* occupant)
    {
        // The message goes straight to DoMessage, not through a queue, so the manager has dealt
        // with it by the time this returns.
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetVoid1(occupant);
        mManager->DoMessage(message);
    }
    void Insert(cIVQMOccupant* occupant) { Announce(cVQMAutomataManager::kMsgOccupantInserted, occupant); }
    void Remove(cIVQMOccupant* occupant) { Announce(cVQMAutomataManager::kMsgOccupantRemoved, occupant); }
    // A terminal lot of one cell with its prop facing +z.
    cWaterProp* Terminal(int x, int z, cHarbourLot** lot = nullptr)
    {
        // The lot has to exist before Insert, because the manager handles the prop during that
        // call and may look for the lot beneath it.
        cHarbourLot* made = Lot(x, z, x, z);
        if (lot)
            *lot = made;
        cWaterProp* prop = Prop(x, z, {cVQMWatercraftManager::kPropertyFerryTerminal});
        Insert(prop);
        return prop;
    }
    cIVQMTrafficSimulator::FerryRouteInfo Route(cIVQMLot* from, cIVQMLot* to, int32 type = 0)
    {
        cIVQMTrafficSimulator::FerryRouteInfo route;
        route.mpLotA = from;
        route.mpLotB = to;
        route.mFerryType = type;
        // The cells are fixed, (10, 12) to (13, 12) and the same backwards, wherever the lots
        // stand. A test that needs other cells must replace both directions.
        route.mRouteAToB = JumpRoute({{10, 12}, {11, 12}, {12, 12}, {13, 12}});
        route.mRouteBToA = JumpRoute({{13, 12}, {12, 12}, {11, 12}, {10, 12}});
        return route;
    }
    void AnnounceRoutes()
    {
        Announce(cVQMWatercraftManager::kMsgFerryRoutesChanged, nullptr);
        // Called directly so that the routes are up to date on return, without a tick of the
        // manager.
        mManager->UpdateFerryRoutes();
    }
    cManagedTestBoat* Boat(uint32 group, const cQ3DVector3& at)
    {
        // Null when the manager made no boat or one of another class.
        return dynamic_cast<cManagedTestBoat*>(
            mManager->CreateAutomaton(group, at, 0, {}, nullptr, 0, nullptr));
    }
    std::vector<cManagedTestBoat*> Boats() const
    {
        std::vector<cManagedTestBoat*> boats;
        // An automaton that is not a test boat leaves a null in its place, so the count still
        // matches the manager's.
        for (cIVQMAutomaton* automaton : mManager->GetAutomata())
            boats.push_back(dynamic_cast<cManagedTestBoat*>(automaton));
        return boats;
    }
    const cVQMWatercraftManager::FerryTerminalInformation* TerminalOf(cIVQMLot* lot) const
    {
        // The result points into the manager's own entry, so look it up again after anything that
        // may remove the terminal.
        const auto found = mManager->GetFerryTerminals().find(lot);
        return found == mManager->GetFerryTerminals().end() ? nullptr : &found->second;
    }
    // The ferry of the terminal's first route; null for none.
    cManagedTestBoat* FerryOf(cIVQMLot* lot) const
    {
        // Needs a lot that has a terminal with at least one route; only the ferry itself may be
        // missing.
        return dynamic_cast<cManagedTestBoat*>(TerminalOf(lot)->mRoutes.at(0).mFerry.operator->());
    }

    cBoatCity mCity{64, &mNetwork};
    cAutomatonWorld mWorld;
    cTopDownViewUtilities mView;
    cTestSurfaceWater mWater;
    cWaterLots mLots;
    cFerryTraffic mTraffic;
    cFakeNeighborsSimulator mNeighbors;
    cVisibleCells mNetwork;
    std::vector<cJXAutoRefCount<cHarbourLot>> mKeptLots;
    std::vector<cJXAutoRefCount<cWaterProp>> mKeptProps;
    cWaterClassDirector mDirector;
    // Declared after mDirector so that it is destroyed before the director it refers to.
    cJoinedDirector mJoined{&mDirector};
    cTestWatercraftManager* mManager = new cTestWatercraftManager;
};

class WatercraftManagerTest : public ::testing::Test, protected cWatercraftWorld
{
protected:
    void SetUp() override
    {
        // Start needs the framework running, since boats are created through its class registry;
        // TearDown undoes the two steps in reverse order.
        mFramework->GetCOMObject()->RealInit();
        Start();
    }
    void TearDown() override
    {
        Stop();
        mFramework->GetCOMObject()->RealShutdown();
    }

    // A member of the derived class, so it is constructed after the world with its joined director
    // and destroyed before it.
    TestFramework mFramework;
};
