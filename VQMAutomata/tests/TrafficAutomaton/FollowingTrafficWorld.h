#pragma once
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"
#include "VQMAutomata/tests/Fixtures/AutomatonWorld.h"
#include "VQMAutomata/tests/Fixtures/LaneTestNetworkMap.h"
#include "VQMAutomata/tests/Fixtures/TrafficAutomatonWorld.h"

#include <vector>

// A traffic manager answering one edge density for every piece.
class cFollowingTrafficManager : public cTestTrafficAutomataManager
{
public:
    void GetEdgeDensity(cIVQMNetworkOccupant*, tVQMTrafficTileInfo*, uint32, float, float out[4][4]) override
    {
        for (int entry = 0; entry < 4; ++entry)
            for (int exit = 0; exit < 4; ++exit)
                out[entry][exit] = mDensity;
    }
    double GetEdgeDensityMultiplier(uint32) override { return mDensityMultiplier; }

    float mDensity = 0.0f;
    double mDensityMultiplier = 1.0;
};

// A car that keeps its own safe distance, with collisions detected, whose
// piece, key and kind the tests set directly.
class cFollowingTestAutomaton : public cTestTrafficAutomaton
{
public:
    static constexpr uint32 kCarType = cVQMTrafficAutomataManager::kVehicleOccupantType;

    explicit cFollowingTestAutomaton(cFollowingTrafficManager* manager) : cTestTrafficAutomaton(manager)
    {
        SetAutomataFlag(kFlagSelfControlling | kFlagCollide, true);
    }
    uint32 GetType() const override { return mOccupantType; }
    float GetSafeDistance() override { return cVQMTrafficAutomaton::GetSafeDistance(); }

    // Stands on the piece with the key, without entering any map.
    void Stand(cIVQMNetworkOccupant* piece, uint32 key, const cQ3DVector3& position)
    {
        mpNetworkOccupant = piece;
        mPathKey = key;
        mPosition = position;
    }
    void FollowOn(cIVQMPathInfo* paths, const Points* points)
    {
        mpPathInfo = paths;
        mpPathPoints = points;
    }
    void SetType(uint32 type) { mOccupantType = type; }
    void Face(const cQ3DVector3& heading) { mOrientation = heading; }
    cIVQMAutomaton* Leader() const { return mpLeader; }

    using cVQMTrafficAutomaton::mLookahead;
    using cVQMTrafficAutomaton::mSpeedTween;

private:
    uint32 mOccupantType = kCarType;
};

// The neighbours of the automata, the lane map and the automata made on
// it, each held by one reference until the world goes.
class cFollowingTrafficWorld
{
public:
    static constexpr uint32 kRoadType = 1;

    cFollowingTrafficWorld() { WL::spTrafficNetworkMap = &mMap; }
    ~cFollowingTrafficWorld()
    {
        for (cFollowingTestAutomaton* automaton : mAutomata)
            automaton->SetLeader(nullptr);
        for (cFollowingTestAutomaton* automaton : mAutomata)
            automaton->Release();
    }
    cFollowingTrafficWorld(const cFollowingTrafficWorld&) = delete;
    cFollowingTrafficWorld& operator=(const cFollowingTrafficWorld&) = delete;

    static uint32 Key(uint32 lane, uint32 entry, uint32 exit, uint32 type = kRoadType)
    {
        return VQMPathKey::Make(VQMPathKey::kKindPath, type, lane, entry, exit);
    }
    // A new car on the piece, entered after every automaton made before.
    cFollowingTestAutomaton* Make(cIVQMNetworkOccupant* piece, uint32 key, const cQ3DVector3& position)
    {
        auto* automaton = new cFollowingTestAutomaton(&mManager);
        automaton->AddRef();
        mAutomata.push_back(automaton);
        automaton->Stand(piece, key, position);
        if (piece)
            mMap.EnterNetwork(automaton, piece);
        return automaton;
    }

    cAutomatonWorld mNeighbors;
    cLaneTestNetworkMap mMap;
    cFollowingTrafficManager mManager;
    std::vector<cFollowingTestAutomaton*> mAutomata;
};
