/*
 * Runs the real riot manager against fakes that hold state and note the calls they get. Road puts
 * a piece into the network map, riots obtain their leaders through cRiotPedestrians, and
 * cUniformPolice supplies the strength that holds them back. Second moves the clock and then
 * updates each riot by hand. The constructor sets the WL globals before the manager's Init, and
 * the destructor shuts the manager down before it clears them.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/tests/Occupants/NullVQMAutomaton.h"
#include "VQMDisasters/cVQMDisasterInstanceRiot.h"
#include "VQMDisasters/cVQMDisasterManagerRiot.h"
#include "VQMDisasters/tests/FireDisasterWorld.h"
#include "VQMLib/tests/Occupants/NullVQMAutomataControllerManager.h"
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"
#include "VQMLib/tests/Utility/NullVQMAutomataManager.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A road, street or other network piece on one cell that counts its
// removal locks of kind 2.
class cRiotRoad : public cPlacedOccupant, public cNullVQMNetworkOccupant
{
public:
    cRiotRoad(int x, int z, uint32 networks)
        : cPlacedOccupant(kTypeNetwork), cNullVQMNetworkOccupant(networks), mX(x), mZ(z)
    {
        MoveTo(x, z);
        // The inherited piece fields lead from the network interface back to this cell and this
        // occupant.
        mPieceCellX = uint32(x);
        mPieceCellZ = uint32(z);
        mpPieceOccupant = this;
    }
    bool QueryInterface(uint32 iid, void** out) override
    {
        // An unknown interface returns false and leaves the output untouched, so a caller has to
        // test the result before using the pointer.
        if (iid != cIVQMNetworkOccupant::kIID)
            return false;
        *out = static_cast<cIVQMNetworkOccupant*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cPlacedOccupant::AddRef(); }
    uint32 Release() override { return cPlacedOccupant::Release(); }
    using cNullVQMNetworkOccupant::Init;
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    void GetBoundingCityCells(VQMRect<int>& cells) override { cells = {mX, mZ, mX, mZ}; }
    // A count, not a flag: a road locked twice needs two unlocks before it is back at 0. Other
    // kinds of lock are ignored.
    void SetRemovalFlags(int kinds) override { mKind2Locks += (kinds & kRemovalLock2) ? 1 : 0; }
    void UnsetRemovalFlags(int kinds) override
    {
        // An unlock at 0 changes nothing, so the count cannot become negative.
        if ((kinds & kRemovalLock2) && mKind2Locks > 0)
            --mKind2Locks;
    }

    int mX;
    int mZ;
    int mKind2Locks = 0;
};

// A pedestrian that keeps its behaviour state and its registered effects.
class cRiotPedestrian : public cPlacedOccupant, public cNullVQMAutomaton
{
public:
    cRiotPedestrian() : cPlacedOccupant(kTypePedestrian) { mFlags |= 1; }
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMAutomaton::kIID)
            return false;
        *out = static_cast<cIVQMAutomaton*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cPlacedOccupant::AddRef(); }
    uint32 Release() override { return cPlacedOccupant::Release(); }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    const cIVQMOccupant* AsOccupant() const override { return this; }
    cIVQMOccupant* AsOccupant() override { return this; }
    void GetPosition(float* position) override { cPlacedOccupant::GetPosition(position); }
    void SetPosition(const float* position) override
    {
        // Both corners of the box get the same three floats, so the pedestrian is a point without
        // extent.
        std::copy(position, position + 3, mMin);
        std::copy(position, position + 3, mMax);
    }
    void SetVisible(bool visible) override { mbVisible = visible; }
    bool SetState(uint32 type, cIVQMAutomataController*, float, bool, uint32, uint32,
                  const tBehaviorTemplate*) override
    {
        mState = type;
        return true;
    }
    cIVQMVisualEffect* AddRegEffect(const cJXString& name, const cJXString&) override
    {
        // Only the name is kept and the caller gets null in place of an effect. Adding a name
        // twice leaves one entry, which a single removal clears.
        mEffects.insert(name.ToChar());
        return nullptr;
    }
    bool RemoveRegEffect(const cJXString& name) override { return mEffects.erase(name.ToChar()) != 0; }

    uint32 mState = 0;
    bool mbVisible = false;
    std::set<std::string> mEffects;
};

class cRiotPedestrians : public cUncounted<cNullVQMAutomataManager>
{
public:
    cIVQMAutomaton* CreateAutomaton(uint32 group, const cQ3DVector3& position, uint32,
                                    const cHBPersistResourceKey&, cIHBMessageTarget2*, uint8,
                                    const cQ3DVector3*) override
    {
        // Noted before the refusal, so mGroups also lists requests that produced no pedestrian and
        // can be longer than mMade.
        mGroups.push_back(group);
        if (mbRefuse)
            return nullptr;
        // The deque keeps each pedestrian at its address while more are made, so the manager's
        // pointers and the tests' references hold. The pointer is returned without an added
        // reference.
        cRiotPedestrian& made = mMade.emplace_back();
        const float at[3] = {position.x, position.y, position.z};
        made.SetPosition(at);
        return &made;
    }

    std::deque<cRiotPedestrian> mMade;
    std::vector<uint32> mGroups;
    bool mbRefuse = false;
};

// The controller templates asked for, by occupant.
class cRiotControllers : public cUncounted<cNullVQMAutomataControllerManager>
{
public:
    cIVQMAutomataController* AddControllerFromTemplateName(cIVQMOccupant* occupant, const cJXString& name,
                                                           const float*) override
    {
        // Names stay in call order with repeats, so a test can see a controller that was asked for
        // twice.
        mAdded[occupant].push_back(name.ToChar());
        return nullptr;
    }
    bool RemoveControllers(cIVQMOccupant* occupant) override
    {
        ++mRemovals[occupant];
        return true;
    }

    std::map<cIVQMOccupant*, std::vector<std::string>> mAdded;
    std::map<cIVQMOccupant*, int> mRemovals;
};

// The pieces laid on cells; it notes every cell asked about.
class cRiotNetworkMap : public cUncounted<cNullVQMTrafficNetworkMap>
{
public:
    tVQMTrafficTileInfo* SafeGetTileInfoAtCell(int x, int z) override
    {
        // Noted before the lookup, so cells that are empty or outside the city are recorded as
        // well.
        mAsked.insert({x, z});
        const auto found = mTiles.find({x, z});
        // Points into the map itself. Adding tiles leaves such pointers valid; clearing mTiles
        // does not.
        return found == mTiles.end() ? nullptr : &found->second;
    }
    // Creates the tile if the cell has none; a second piece on the same cell replaces the first in
    // the lookup.
    void Lay(cIVQMNetworkOccupant* piece, int x, int z) { mTiles[{x, z}].piece = piece; }

    std::map<std::pair<int, int>, tVQMTrafficTileInfo> mTiles;
    std::set<std::pair<int, int>> mAsked;
};

class cUniformPolice : public cUncounted<cNullVQMPoliceSimulator>
{
public:
    cIVQMSimGrid<uint8>* GetPolicePowerGrid() const override { return &mGrid; }
    // Mutable because the const getter above hands out a pointer through which the grid can be
    // changed.
    mutable cUncounted<cNullVQMSimGrid<uint8>> mGrid;
};

// A city of 16 by 16 cells with a riot manager, pedestrians, police of one
// strength everywhere and the roads a test lays.
class cRiotDisasterWorld : public cDisasterWorld
{
public:
    static constexpr uint32 kStreet = 1u << 3;

    cRiotDisasterWorld()
    {
        WL::spCity = &mSizedCity;
        WL::spDisasterLayer = &mLayer;
        WL::spHistoryWarehouse = &mHistory;
        WL::spPedestrianManager = &mPedestrians;
        WL::spTrafficNetworkMap = &mMap;
        WL::spPoliceSim = &mPolice;
        // The controller manager is reached through the city, not through a WL global of its own,
        // so it is set on the city object.
        mSizedCity.mpAutomataControllerManager = &mControllers;
        mLayer.mpManager = mManager;
        mManager->Init();
    }
    ~cRiotDisasterWorld()
    {
        // Comes before the globals are cleared, so riots still running can give back their road
        // locks and controllers.
        mManager->Shutdown();
        mManager = nullptr;
        // These limits are static and outlive the world; a test that changes them must not affect
        // the next one.
        cVQMDisasterManagerRiot::snRiotMaxInstances = cVQMDisasterManagerRiot::kDefaultMaxInstances;
        cVQMDisasterManagerRiot::snRiotMaxLeaders = cVQMDisasterManagerRiot::kDefaultMaxLeaders;
        WL::spPoliceSim = nullptr;
        WL::spTrafficNetworkMap = nullptr;
        WL::spPedestrianManager = nullptr;
        WL::spHistoryWarehouse = nullptr;
        WL::spDisasterLayer = nullptr;
    }

    cRiotRoad& Road(int x, int z, uint32 networks = kStreet)
    {
        // The road stays in mRoads until the world ends, even when a later one takes over its cell
        // in the map.
        cRiotRoad& road = mRoads.emplace_back(x, z, networks);
        mMap.Lay(&road, x, z);
        return road;
    }
    // The riots of the manager, in the order they started.
    std::vector<cVQMDisasterInstanceRiot*> Riots() const
    {
        std::vector<cVQMDisasterInstanceRiot*> riots;
        for (cIVQMDisasterInstance* instance : *mManager->GetInstances())
            riots.push_back(dynamic_cast<cVQMDisasterInstanceRiot*>(instance));
        return riots;
    }
    // A second goes by, then every riot updates.
    void Second()
    {
        // Time moves first, so that each update sees the new second.
        Wait(1);
        // Riots() returns a vector of its own, so a riot that leaves the manager's list during
        // Update does not upset this loop.
        for (cVQMDisasterInstanceRiot* riot : Riots())
            riot->Update();
    }

    cFireDisasterWorld::cSizedCity mSizedCity;
    cPlaceNotingDisasterLayer mLayer;
    cRecordingHistory mHistory;
    cRiotPedestrians mPedestrians;
    cRiotControllers mControllers;
    cRiotNetworkMap mMap;
    cUniformPolice mPolice;
    // A deque because mMap keeps pointers to the roads, which would dangle if the elements moved
    // as more are laid.
    std::deque<cRiotRoad> mRoads;
    cJXAutoRefCount<cVQMDisasterManagerRiot> mManager{new cVQMDisasterManagerRiot};
};
