#pragma once
#include "HBFrame/HBWin/tests/RecordingSndSys.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/cQ3DModelInstanceAnimated.h"
#include "VQMAutomata/Catalog/tExemplarData.h"
#include "VQMAutomata/Emergency/cVQMAmbulance.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/tests/Fixtures/AutomatonWorld.h"
#include "VQMAutomata/tests/Fixtures/PathSetFixture.h"
#include "VQMAutomata/tests/Fixtures/TrafficRouteWorld.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/NullVQMPathFinder.h"
#include "VQMLib/tests/Utility/NullVQMTrafficSimulator.h"
#include "VQMLib/tests/Utility/SizedCity.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <map>
#include <utility>
#include <vector>

// A path finder over the tiles of a route map: the shortest four-way walk
// through cells with a tile from the start rectangle's first cell to a cell
// of the end rectangle. The route holds the tiled cells of the walk. It
// keeps what it was set to, and fails the next searches it is told to.
class cGridPathFinder : public NullVQMPathFinder
{
public:
    explicit cGridPathFinder(cRouteNetworkMap& map) : mMap(map) {}

    void SetFlag(TripSettings setting) override { mTripSettings.push_back(uint32(setting)); }
    void SetRouteInfo(std::deque<RouteData>* route) override { mpRoute = route; }
    void SetTripDestinationFilter(TripDestinationFilter filter) override { mFilter = int32(filter); }
    void SetTravelTypeFlag(TravelTypeFlag flag, bool) override { mTravelType = flag; }
    void SetTrafficDensity(uint32 trips) override { mDensity = trips; }
    void SetStartRect(VQMRect<int> rect) override { mStart = rect; }
    void SetEndRect(VQMRect<int> rect) override { mEnd = rect; }
    int FindPath() override
    {
        ++mSearches;
        if (mFailures > 0)
            return --mFailures, 0;
        std::vector<std::pair<int, int>> walk;
        if (!Walk(walk))
            return 0;
        if (mpRoute)
            for (auto [x, z] : walk)
                if (mMap.SafeGetTileInfoAtCell(x, z))
                    mpRoute->push_back({int16(x), int16(z), 0});
        return 1;
    }

    cRouteNetworkMap& mMap;
    std::deque<RouteData>* mpRoute = nullptr;
    std::vector<uint32> mTripSettings;
    int32 mFilter = -1;
    uint32 mTravelType = 0;
    uint32 mDensity = 99;
    VQMRect<int> mStart;
    VQMRect<int> mEnd;
    int mSearches = 0;
    int mFailures = 0;

private:
    static constexpr int kSide = 16;

    bool InEnd(int x, int z) const { return x >= mEnd.x1 && x <= mEnd.x2 && z >= mEnd.z1 && z <= mEnd.z2; }
    bool Walk(std::vector<std::pair<int, int>>& walk)
    {
        std::map<std::pair<int, int>, std::pair<int, int>> from;
        std::deque<std::pair<int, int>> open{{mStart.x1, mStart.z1}};
        from[open.front()] = open.front();
        while (!open.empty())
        {
            const auto cell = open.front();
            open.pop_front();
            if (InEnd(cell.first, cell.second))
            {
                for (auto at = cell; at != from[at]; at = from[at])
                    walk.push_back(at);
                walk.push_back({mStart.x1, mStart.z1});
                std::reverse(walk.begin(), walk.end());
                return true;
            }
            for (auto [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            {
                const std::pair<int, int> next{cell.first + dx, cell.second + dz};
                if (std::abs(next.first) > kSide || std::abs(next.second) > kSide || from.count(next) ||
                    !mMap.SafeGetTileInfoAtCell(next.first, next.second))
                    continue;
                from[next] = cell;
                open.push_back(next);
            }
        }
        return false;
    }
};

// A route map that also lists the pieces around an occupant's cell: those
// of the mask at most `margin` cells away and, with an exclusion, at least
// that far.
class cDispatchNetworkMap : public cRouteNetworkMap
{
public:
    bool GetSurroundingRoads(PieceList& pieces, cIVQMOccupant* occupant, int margin, int exclusion,
                             uint32 mask) override
    {
        float position[3] = {};
        occupant->GetPosition(position);
        const int x = int(position[0] / 16.0f);
        const int z = int(position[2] / 16.0f);
        return GetSurroundingRoads(pieces, VQMRect<int>{x, z, x, z}, margin, exclusion, mask);
    }
    bool GetSurroundingRoads(PieceList& pieces, const VQMRect<int>& cells, int margin, int exclusion,
                             uint32 mask) override
    {
        mAskedMasks.push_back(mask);
        for (int x = cells.x1 - margin; x <= cells.x2 + margin; ++x)
            for (int z = cells.z1 - margin; z <= cells.z2 + margin; ++z)
            {
                const int away = std::max(std::abs(x - cells.x1), std::abs(z - cells.z1));
                tVQMTrafficTileInfo* tile = SafeGetTileInfoAtCell(x, z);
                if (tile && tile->piece->HasAnyNetworkFlag(mask) && (exclusion == 0 || away >= exclusion))
                    pieces.emplace_back(tile->piece);
            }
        return !pieces.empty();
    }

    std::vector<uint32> mAskedMasks;
};

// Hands out the one grid path finder.
class cGridTrafficSimulator : public cUncounted<cNullVQMTrafficSimulator>
{
public:
    explicit cGridTrafficSimulator(cGridPathFinder& finder) : mFinder(finder) {}
    bool CreatePathFinder(cIVQMPathFinder** out) override
    {
        *out = &mFinder;
        return true;
    }

    cGridPathFinder& mFinder;
};

// A city of 8 × 8 cells whose traffic simulator plans on the grid; no
// clock and no controller manager.
class cDispatchCity : public cSizedCity
{
public:
    explicit cDispatchCity(cIVQMTrafficSimulator& traffic) : cSizedCity(8, 8), mTraffic(traffic)
    {
        mpAutomataControllerManager = nullptr;
    }
    cIVQM24HourClock* Get24HourClock() const override { return nullptr; }
    cIVQMTrafficSimulator* GetTrafficSimulator() const override { return &mTraffic; }

    cIVQMTrafficSimulator& mTraffic;
};

// An emergency kind whose lights always load and whose insides a test
// reads.
template <class tKind> class cEmergencyProbe : public tKind
{
public:
    explicit cEmergencyProbe(cVQMTrafficAutomataManager* manager, const cHBPersistResourceKey& modelKey = {})
        : tKind(manager, modelKey)
    {
    }

    bool LoadAuxiliaryModel(cVQMAutomaton::AuxiliaryModelSpecifier specifier,
                            cIQ3DModelInstanceAnimated** out) override
    {
        mLoadedSpecifiers.push_back(uint32(specifier));
        *out = new cQ3DModelInstanceAnimated;
        (*out)->AddRef();
        return true;
    }
    // The unit has no models here; loading them is not what is tested.
    bool LoadModels() override { return true; }
    void SetVisible(bool visible) override
    {
        mVisibility.push_back(visible);
        tKind::SetVisible(visible);
    }
    void Place(const cQ3DVector3& point) { this->mPosition = point; }
    const cQ3DVector3& Position() const { return this->mPosition; }
    uint32 TopState() { return this->GetState() ? this->GetState()->type : 0; }
    size_t StateCount() const { return this->mStateStack.size(); }
    float DefaultSpeed() const { return this->mfDefaultSpeed; }
    const cVQMAutomaton::TweenStruct& Speed() const { return this->mSpeedTween; }
    const cVQMAutomaton::TweenStruct& Opacity() const { return this->mOpacityTween; }

    using cVQMEmergencyVehicle::AppendRouteToNearbyRoad;
    using cVQMEmergencyVehicle::mDispatchState;
    using cVQMEmergencyVehicle::mRepathAttempts;
    using cVQMTrafficAutomaton::GetMarkedForRemove;
    using cVQMTrafficAutomaton::mpNetworkOccupant;
    using cVQMTrafficAutomaton::mRoute;

    std::vector<uint32> mLoadedSpecifiers;
    std::vector<bool> mVisibility;

protected:
    ~cEmergencyProbe() override = default;
};
using cTestAmbulance = cEmergencyProbe<cVQMAmbulance>;

// The route manager planning with the grid, making test ambulances of every
// group, active or not as the test says.
class cDispatchTestManager : public cRouteAutomataManager
{
public:
    void UsePathFinding(cIVQMTrafficSimulator* traffic, cIVQMTrafficNetworkMap* map)
    {
        mpTrafficSimulator = traffic;
        mpTrafficNetworkMap = map;
    }
    void SetActive(bool active) { mbActive = active; }
    size_t Listed() const { return mAutomata.size(); }

    cVQMAutomaton* CreateAutomatonInternal(uint32 group, uint32 flags, const cHBPersistResourceKey&,
                                           const tExemplarData*, uint8) override
    {
        if (mbRefuseCreation)
            return nullptr;
        auto* made = new cTestAmbulance(this);
        made->AddRef();
        made->SetSelfControlling(true);
        made->AddOccupantGroup(group);
        made->SetAutomataFlag(flags, true);
        mMade.push_back(made);
        return made;
    }

    // Every group has one exemplar, whose model the units take.
    const tExemplarData* ChooseRandomExemplar(uint32, uint32, int32, int32) override { return &mExemplar; }

    std::vector<cTestAmbulance*> mMade;
    bool mbRefuseCreation = false;
    tExemplarData mExemplar = ModelledExemplar();

private:
    static tExemplarData ModelledExemplar()
    {
        tExemplarData exemplar;
        exemplar.modelKey = {0x5AD0E817, 1, 1};
        return exemplar;
    }
};

// An occupant standing at a point, on the cell under it.
class cStandingOccupant : public cUncounted<cFakeOccupant>
{
public:
    explicit cStandingOccupant(const cQ3DVector3& at)
    {
        mMin[0] = mMax[0] = at.x;
        mMin[1] = mMax[1] = at.y;
        mMin[2] = mMax[2] = at.z;
    }
    void GetBoundingCityCells(VQMRect<int>& cells) override
    {
        const int x = int(std::floor(mMin[0] / 16.0f));
        const int z = int(std::floor(mMin[2] / 16.0f));
        cells = {x, z, x, z};
    }
};

// Roads on an 8 × 8 city planned by the grid path finder, the manager,
// sounds, message server 2 and a callback recorder; every global pointer
// it sets is cleared again.
class EmergencyFixture : public PathSetFixture
{
protected:
    static constexpr uint32 kCarPaths = 1;
    static constexpr uint32 kRoadFlag = 1u << cIVQMNetworkManager::kRoad;
    static constexpr uint32 kHighwayFlag = 1u << cIVQMNetworkManager::kHighway;

    EmergencyFixture()
    {
        WL::spTrafficNetworkMap = &mMap;
        WL::spSS = mSounds;
        WL::spMS2 = &mMessages;
        cVQMAutomaton::sRandom.Seed(11);
        mManager.GetRandom().Seed(5);
        mManager.UsePathFinding(&mTraffic, &mMap);
    }
    ~EmergencyFixture() override
    {
        WL::spTrafficNetworkMap = nullptr;
        WL::spSS = nullptr;
        WL::spMS2 = nullptr;
    }

    // A piece on the cell whose car paths run between the edges both ways,
    // through the cell's centre.
    cRouteRoadPiece& Road(int x, int z, std::initializer_list<uint8> edges, uint32 flag = kRoadFlag)
    {
        Paths& paths = mPaths.emplace_back(NewSet());
        for (uint8 entry : edges)
            for (uint8 exit : edges)
                if (entry != exit)
                    Lay(*paths, PathKey(kCarPaths, 0, entry, exit),
                        {EdgeMiddle(x, z, entry), CellCentre(x, z), EdgeMiddle(x, z, exit)});
        cRouteRoadPiece& piece = mPieces.emplace_back(x, z, paths.operator->());
        piece.mpPieceOccupant = &Occupant(CellCentre(x, z));
        piece.ClearNetworkFlag(~0u);
        piece.SetNetworkFlag(flag);
        mMap.Place(piece);
        return piece;
    }
    // Roads along row z from x1 to x2, running east and west.
    void RoadRow(int x1, int x2, int z)
    {
        for (int x = x1; x <= x2; ++x)
            Road(x, z, {0, 2});
    }
    static cQ3DVector3 CellCentre(int x, int z) { return {float(x) * 16 + 8, 0, float(z) * 16 + 8}; }
    static cQ3DVector3 EdgeMiddle(int x, int z, uint8 edge)
    {
        cQ3DVector3 point = CellCentre(x, z);
        (edge % 2 == 0 ? point.x : point.z) = float(edge % 2 == 0 ? x : z) * 16 + (edge < 2 ? 0 : 16);
        return point;
    }

    // An ambulance of the manager, listened to by the recorder.
    cTestAmbulance& NewAmbulance(uint32 group = cVQMEmergencyVehicle::kRescueSirenGroup)
    {
        cTestAmbulance& ambulance = *mAmbulances.emplace_back(new cTestAmbulance(&mManager));
        ambulance.SetSelfControlling(true);
        ambulance.AddOccupantGroup(group);
        ambulance.AddCallback(&mEvents);
        return ambulance;
    }
    std::vector<cRecordingSndSys::PostedEvent> SoundEvents(uint32 type) const
    {
        std::vector<cRecordingSndSys::PostedEvent> found;
        for (const auto& event : mSounds->mPosted)
            if (event.type == type)
                found.push_back(event);
        return found;
    }

    // The dispatch states the recorder heard reported, in order.
    std::vector<uint32> ReportedDispatchStates() const
    {
        std::vector<uint32> states;
        for (size_t index = 0; index < mEvents.mEvents.size(); ++index)
            if (mEvents.mEvents[index] == cIVQMAutomaton::kEventDispatchStateChanged)
                states.push_back(mEvents.mValues[index]);
        return states;
    }
    cStandingOccupant& Occupant(const cQ3DVector3& at) { return mOccupants.emplace_back(at); }

    // In the order that lets messages go before the units they name, and
    // units before the pieces, occupants and recorder they hold.
    cAutomatonWorld mWorld;
    cDispatchNetworkMap mMap;
    cGridPathFinder mFinder{mMap};
    cGridTrafficSimulator mTraffic{mFinder};
    cDispatchCity mCity{mTraffic};
    std::deque<Paths> mPaths;
    std::deque<cRouteRoadPiece> mPieces;
    std::deque<cStandingOccupant> mOccupants;
    cEventRecorder mEvents;
    cDispatchTestManager mManager;
    std::vector<cJXAutoRefCount<cTestAmbulance>> mAmbulances;
    cJXAutoRefCount<cRecordingSndSys> mSounds{new cRecordingSndSys(1)};
    cFakeMessageServer2 mMessages;
};
