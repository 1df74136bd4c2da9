/*
 * Fakes that answer from public fields a test sets and note what they are told in public fields a
 * test reads. For a trip, the simulator hands out the scripted path finder, the road map tells
 * which cells hold road, and the automata manager makes the rider that is then given the route.
 * The occupant manager and the situation manager work the same way for buildings and for drives.
 * Most of the fakes hold bare pointers or references to one another, so a test has to keep what it
 * passes in alive for as long as the fake is used.
 */
#pragma once
#include "VQMLib/tests/Utility/NullVQMCitySituationManager.h"
#include <string>
// The city services a resident's dispatch uses, as tests and the fuzz target
// script them.
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAdvisors/Residents/cVQMMyZellDispatch.h"
#include "VQMAdvisors/tests/Residents/FakeMyZellOwner.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/NullVQMAutomataManager.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMPathFinder.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"
#include "VQMLib/tests/Utility/NullVQMTrafficSimulator.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMNetworks/tests/Pieces/DemolitionRegionWorld.h"

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

using tDispatch = cVQMMyZellDispatch;
using tLocation = cVQMMyZellDispatch::cLocation;
using tNode = cIVQMPathFinder::RouteData;

// A path finder that answers what the test scripted: a result, the route
// it leaves behind and the end cell; it notes the travel types allowed.
class cScriptedPathFinder : public NullVQMPathFinder
{
public:
    // Keeps the caller's deque by pointer. FindPath writes through it later, so the deque must
    // still exist when the search runs.
    void SetRouteInfo(std::deque<RouteData>* route) override { mpRoute = route; }
    // The flags gather in one mask and the bool is ignored. Setting 0x1 and 0x2 gives 0x3, and
    // clearing 0x1 then leaves 0x2, which is the value a test compares.
    void SetTravelTypeFlag(TravelTypeFlag flag, bool) override { mAllowed |= flag; }
    void ClearTravelTypeFlag(TravelTypeFlag flag) override { mAllowed &= ~flag; }
    void ClearAllTravelTypeFlags() override { mAllowed = 0; }
    // Only a result of 1 writes the route, replacing whatever the deque held. With another result
    // the deque keeps its old nodes, and a search with no deque set still counts and still returns
    // the scripted result.
    int FindPath() override
    {
        ++mSearches;
        if (mResult == 1 && mpRoute)
            mpRoute->assign(mNodes.begin(), mNodes.end());
        return mResult;
    }
    // The end cell is scripted apart from mNodes and is not worked out from the last node, so it
    // stays 0, 0 until a test sets it.
    void GetEndCell(int& x, int& z) override
    {
        x = mEndX;
        z = mEndZ;
    }

    int mResult = 0;
    std::vector<RouteData> mNodes;
    std::deque<RouteData>* mpRoute = nullptr;
    uint32 mAllowed = 0;
    int mSearches = 0;
    int mEndX = 0;
    int mEndZ = 0;
};

// Gives out the same finder on each request, so all searches share one script, one flag mask and
// one search count. The finder is only referenced and must outlive the simulator.
class cScriptedTrafficSimulator : public cUncounted<cNullVQMTrafficSimulator>
{
public:
    explicit cScriptedTrafficSimulator(cScriptedPathFinder& finder) : mFinder(finder) {}
    bool CreatePathFinder(cIVQMPathFinder** out) override
    {
        *out = &mFinder;
        return true;
    }
    cScriptedPathFinder& mFinder;
};

// A road piece standing in one cell.
class cRoadPiece : public cUncounted<cNullVQMNetworkOccupant>
{
public:
    // The piece carries its own cell because callers get the piece alone, without the map key it
    // is stored under.
    cRoadPiece(uint32 x, uint32 z)
    {
        mPieceCellX = x;
        mPieceCellZ = z;
    }
};

// Roads in the cells a test lays; every road is of every kind.
class cRoadMap : public cUncounted<cNullVQMTrafficNetworkMap>
{
public:
    // Laying a cell twice keeps the first piece, since emplace does not replace an entry. Pieces
    // already handed out therefore stay valid while the map exists.
    void Lay(int x, int z) { mRoads.emplace(std::make_pair(x, z), std::make_unique<cRoadPiece>(x, z)); }
    // The last two arguments are ignored, so a laid cell answers whatever kind of network is asked
    // for. An empty cell gives null, and the map goes on owning the piece it returns.
    cIVQMNetworkOccupant* FindNetworkOccupant(int x, int z, uint32, bool) override
    {
        const auto road = mRoads.find({x, z});
        return road == mRoads.end() ? nullptr : road->second.get();
    }
    // Both ends of the area count as inside and the margin widens it on each side: cells 10 to 10
    // with margin 2 take roads from 8 to 12. Pieces are appended in key order, by x and then by z.
    bool GetSurroundingRoads(PieceList& pieces, const VQMRect<int>& cells, int margin, int, uint32) override
    {
        for (const auto& [cell, piece] : mRoads)
            if (cell.first >= cells.x1 - margin && cell.first <= cells.x2 + margin &&
                cell.second >= cells.z1 - margin && cell.second <= cells.z2 + margin)
                pieces.emplace_back(piece.get());
        return !pieces.empty();
    }

    std::map<std::pair<int, int>, std::unique_ptr<cRoadPiece>> mRoads;
};

// An automaton of one group that keeps what it was told.
class cRiderAutomaton : public cVQMTrafficAutomaton
{
public:
    // The base is given a null first argument and GetTrafficAutomataManager returns null as well,
    // so a rider runs with no manager behind it.
    cRiderAutomaton(uint32 group, const cHBPersistResourceKey& key)
        : cVQMTrafficAutomaton(nullptr, key), mGroup(group), mKey(key)
    {
    }
    uint32 GetHBCLSID() const override { return 0x7E57A0D1; }
    cVQMTrafficAutomataManager* GetTrafficAutomataManager() override { return nullptr; }
    bool IsOccupantGroup(uint32 group) const override { return group == mGroup; }
    // The route is noted before the answer is given, so a refused route also counts in mRoutes.
    // The base's mRoute holds the latest one.
    bool SetRouteInfo(const RouteDeque& route, bool, bool) override
    {
        mRoutes.push_back(route);
        mRoute = route;
        return mbAcceptsRoutes;
    }
    // Only marks the rider as removed. The object lives on through the reference in
    // cRiderManager::mMade, so a test can still look at it afterwards.
    bool Remove(bool) override
    {
        mbRemoved = true;
        SetAutomataFlag(1, true);
        return true;
    }
    // Keeps the type alone, which GetBehavior then returns; before the first call that is 0.
    bool SetState(uint32 type, cIVQMAutomataController*, float, bool, uint32, uint32,
                  const tBehaviorTemplate*) override
    {
        mStateType = type;
        return true;
    }
    uint32 GetBehavior() override { return mStateType; }
    bool PlayAnim(uint32 offset) override
    {
        mPlayed.push_back(offset);
        return true;
    }
    void Place(float x, float z) { mPosition = cQ3DVector3{x, 0.0f, z}; }
    // Needs the property to be present and true. A rider without the property gives false, because
    // the lookup's own result is tested first.
    bool IsResidents()
    {
        bool marked = false;
        return cKZPropertyHelp::GetPropertyValue(AsPropertyHolder(), tDispatch::kPropertyResidentAutomaton,
                                                 marked) &&
               marked;
    }

    uint32 mGroup;
    cHBPersistResourceKey mKey;
    bool mbAcceptsRoutes = true;
    bool mbRemoved = false;
    uint32 mStateType = 0;
    std::vector<RouteDeque> mRoutes;
    std::vector<uint32> mPlayed;
};

// An automata manager that makes riders where it is asked to.
class cRiderManager : public cNullVQMAutomataManager
{
public:
    // The count never moves, so a Release from the code under test cannot destroy the manager. Its
    // lifetime belongs to whoever declared it.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    // With mbMakes off it returns null and notes nothing. Otherwise mMade, mFlags and mPriorities
    // grow together, so one index describes the same rider in all three. The reference in mMade
    // keeps the returned raw pointer valid after the local one goes. The height of the position is
    // dropped: Place sets y to 0.
    cIVQMAutomaton* CreateAutomaton(uint32 group, const cQ3DVector3& position, uint32 flags,
                                    const cHBPersistResourceKey& key, cIHBMessageTarget2* target,
                                    uint8 priority, const cQ3DVector3*) override
    {
        if (!mbMakes)
            return nullptr;
        cJXAutoRefCount<cRiderAutomaton> rider(new cRiderAutomaton(group, key));
        rider->Place(position.x, position.z);
        if (target)
            rider->AddCallback(target);
        mFlags.push_back(flags);
        mPriorities.push_back(priority);
        mMade.push_back(rider);
        return rider;
    }
    bool SetCameraFollow(cIVQMAutomaton*) override { return true; }

    bool mbMakes = true;
    std::vector<cJXAutoRefCount<cRiderAutomaton>> mMade;
    std::vector<uint32> mFlags;
    std::vector<uint8> mPriorities;
};

// An occupant manager that lists the occupants standing in the asked cells.
class cStandingOccupants : public cUncounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }
    // Holds a bare pointer without a reference, so the occupant must outlive the lookups. One
    // placed twice is listed twice.
    void Stand(cIVQMOccupant* occupant, int x, int z) { mStanding.push_back({occupant, x, z}); }
    using cNullVQMOccupantManager::GetOccupantsByStandardCityCells;
    // Index 0 of the bounds is x and index 1 is z, both ends included. The filter is ignored, so
    // occupants it would turn down are listed too. Each entry takes a reference that
    // ReleaseOccupantList gives back.
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max,
                                         cIVQMOccupantFilter*, uint32) override
    {
        for (const cStanding& each : mStanding)
            if (each.x >= min[0] && each.x <= max[0] && each.z >= min[1] && each.z <= max[1])
            {
                each.occupant->AddRef();
                list.push_back(each.occupant);
            }
        return true;
    }
    // Drops one reference per entry, then empties the list so that a second call releases nothing
    // twice.
    void ReleaseOccupantList(ilist<cIVQMOccupant*>& list) override
    {
        for (cIVQMOccupant* occupant : list)
            occupant->Release();
        list.clear();
    }

    struct cStanding
    {
        cIVQMOccupant* occupant;
        int x;
        int z;
    };
    std::vector<cStanding> mStanding;
};

// A transit stop, or any occupant of one group, centred in a cell.
class cStopOccupant : public cUncounted<cFakeOccupant>
{
public:
    // Cells are 16 units wide and the box covers the middle 8. Cell 10 spans 160 to 176, so its
    // box runs from 164 to 172 and its centre, 168, falls well inside the cell.
    cStopOccupant(uint32 group, int x, int z)
    {
        mGroups = {group};
        mMin[0] = 16.0f * float(x) + 4.0f;
        mMax[0] = mMin[0] + 8.0f;
        mMin[2] = 16.0f * float(z) + 4.0f;
        mMax[2] = mMin[2] + 8.0f;
    }
};

// The resident's city, with the situation manager a test gives it; none at
// first.
class cResidentDispatchCity : public cSizedCity
{
public:
    cResidentDispatchCity() : cSizedCity(64, 64) {}
    cIVQMCitySituationManager* GetCitySituationManager() const override { return mpSituations; }
    cIVQMCitySituationManager* mpSituations = nullptr;
};

// The situations a resident's drive goes through, noted call by call.
class cResidentSituations : public cUncounted<cNullVQMCitySituationManager>
{
public:
    // Group 0x4209 is the only one that can be available, and only once a test turns mbAvailable
    // on.
    bool IsSituationAvailable(uint32 group) override { return mbAvailable && group == 0x4209; }
    // The group is noted in decimal, so 0x4209 appears as "treat 16905".
    void TreatAutomatonAsGroup(cIVQMAutomaton* automaton, uint32 group) override
    {
        mCalls.push_back("treat " + std::to_string(group));
        mpTreated = automaton;
    }
    // The offer is noted even when mbOffered makes the answer false.
    bool InitiateSituationForOccupant(cIVQMOccupant*, cIVQMCitySituationAdvice*) override
    {
        mCalls.push_back("offer");
        return mbOffered;
    }
    // Shares mpTreated with TreatAutomatonAsGroup, so the field holds the automaton of whichever
    // call came last.
    void StartJoyride(cIVQMAutomaton* automaton, bool countdown, cIHBMessageTarget2*) override
    {
        mCalls.push_back(countdown ? "joyride with countdown" : "joyride");
        mpTreated = automaton;
    }
    bool mbAvailable = false;
    bool mbOffered = false;
    cIVQMAutomaton* mpTreated = nullptr;
    std::vector<std::string> mCalls;
};
