/*
 * Runs a traffic automaton's tick and its changes of state. In a tick the current state goes
 * first; if it does not claim the tick, the automaton takes a step along its path or in a straight
 * line, and at its destination it finds a new one or is removed. Entering and leaving states
 * adjusts speed, route and path around that tick. SetPath is the way on and off a piece, used by
 * Shutdown and by a change of layer.
 */
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"

#include "HBFrame/Jaxell/Memory/JXPrefetch.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cstdio>

namespace
{
// A leader's tables, flags, place, heading and radius.
constexpr size_t kPrefetchedLeaderBytes = 4 * 64;
} // namespace

cVQMTrafficAutomaton::cVQMTrafficAutomaton(cVQMAutomataManager* manager,
                                           const cHBPersistResourceKey& modelKey)
    : cVQMAutomaton(manager, modelKey)
{
    SetFlag(kTrafficOccupantFlag);
}

cVQMTrafficAutomaton::~cVQMTrafficAutomaton()
{
    ClearLookaheadDeque();
}

bool cVQMTrafficAutomaton::QueryInterface(uint32 iid, void** out)
{
    // The path follower is a second base with its own address inside the object, so the cast must
    // come before the pointer is stored as void.
    if (iid == cIVQMPathFollower::kIID && out)
    {
        *out = static_cast<cIVQMPathFollower*>(this);
        AddRef();
        return true;
    }
    if (iid != kIID || !out)
        return cVQMAutomaton::QueryInterface(iid, out);
    *out = this;
    AddRef();
    return true;
}

bool cVQMTrafficAutomaton::Init()
{
    if (IsInitialized())
        return true;
    const bool initialised = cVQMAutomaton::Init();
    // A loaded automaton gets its path back from the manager after the city
    // is read.
    if (!initialised || mbLoadedFromSave)
        return initialised;
    if (!CheckAutomataFlag(kFlagIgnoreAttractors))
        UpdateAttraction();
    // The result is not passed on: Init succeeds even when SnapToPath returns false.
    if (!CheckAutomataFlag(kFlagIgnorePaths))
        SnapToPath();
    return true;
}

bool cVQMTrafficAutomaton::Shutdown()
{
    if (IsInitialized())
    {
        // Lets go of the path and the pieces ahead before the base class shuts down, and only if
        // Init had succeeded.
        SetPath(nullptr, 0, nullptr, false);
        ClearLookaheadDeque();
    }
    return cVQMAutomaton::Shutdown();
}

bool cVQMTrafficAutomaton::DoAnimationTick(uint32, float dt)
{
    // The tick's dt is in milliseconds and the tween counts seconds: 50 advances it by 0.05.
    mSpeedTween.Advance(dt / 1000.0f);
    UpdateOpacity(dt);
    UpdateAnimation(dt);
    bool moved = true;
    // True from DoStateTick means the state used up the tick, so no step, destination check or
    // attraction update follows.
    if (GetSelfControlling() && !DoStateTick(dt))
    {
        if (!GetReachedDestination())
        {
            // A path step needs the piece, its path set and the points together; with one missing
            // the automaton moves straight instead.
            const bool onPath =
                !CheckAutomataFlag(kFlagIgnorePaths) && mpNetworkOccupant && mpPathInfo && mpPathPoints;
            moved = onPath ? DoPathTick(dt) : DoStraightLineTick(dt);
        }
        // Asked again because the step just made may have arrived. An automaton already marked is
        // left alone, so it is not removed a second time.
        if (GetReachedDestination() && !GetMarkedForRemove() && !ChooseNewDestination())
            Remove(false);
        UpdateAttraction();
    }
    SendCallbackMessage(kEventTicked, 0);
    return moved;
}

// The piece, the path set and the path's points lie together, far past the
// automaton's first lines.
void cVQMTrafficAutomaton::PrefetchTickFields() const
{
    cVQMAutomaton::PrefetchTickFields();
    // Fetches the members themselves, so that PrefetchTickData can later read the pointers in them
    // without waiting.
    __builtin_prefetch(&mpNetworkOccupant);
    __builtin_prefetch(&mpPathPoints);
}

// Also the piece it is on and the points of its path, which its path tick
// reads, the leader it keeps its distance from and the path set it asks
// about intersections.
void cVQMTrafficAutomaton::PrefetchTickData() const
{
    cVQMAutomaton::PrefetchTickData();
    JXPrefetchObject(static_cast<cIVQMNetworkOccupant*>(mpNetworkOccupant));
    // A prefetch does not fault on a null address, so the points need no test.
    __builtin_prefetch(mpPathPoints);
    if (mpLeader)
        JXPrefetchRange(static_cast<cIVQMAutomaton*>(mpLeader), kPrefetchedLeaderBytes);
    if (mpPathInfo)
        __builtin_prefetch(static_cast<cIVQMPathInfo*>(mpPathInfo));
}

bool cVQMTrafficAutomaton::DoStateTick(float dt)
{
    const tAutomataState* top = GetState();
    if (top && top->type == kStateStationStop)
        return DoStopAtStationTick(dt);
    if (top && top->type == kStateStopSign)
        return DoStopSignTick(dt);
    return cVQMAutomaton::DoStateTick(dt);
}

bool cVQMTrafficAutomaton::DoStopAtStationTick(float dt)
{
    // Entering the state set the target speed to zero; until the tween gets there the automaton
    // keeps rolling along its path.
    if (mSpeedTween.GetValue() > 0.0f)
        DoPathTick(dt);
    cVQMAutomaton::DoStateTick(dt);
    // The base result is dropped: returning true keeps DoAnimationTick from adding a second step.
    return true;
}

bool cVQMTrafficAutomaton::HandleEnterState(tAutomataState* state)
{
    if (state && state->type == kStateStationStop)
        SetSpeed(0.0f, 0.5f);
    // The player steers from here on, so the planned route and the pieces held for it are given
    // up.
    if (state && state->type == kStatePlayerDrive)
    {
        SetSpecialRouteFlag(false);
        mRoute.clear();
        ClearLookaheadDeque();
    }
    const bool entered = cVQMAutomaton::HandleEnterState(state);
    // Runs after the base entry so that these values are written last; for other kinds of state
    // the cast yields null.
    if (auto* drive = tAutomataState::As<tAutomataStatePlayerDrive>(state, kStatePlayerDrive))
        StartDrivingOnHighway(*drive);
    return entered;
}

void cVQMTrafficAutomaton::StartDrivingOnHighway(tAutomataStatePlayerDrive& drive)
{
    // On the pieces where driving may start the vehicle is on the network
    // and does not hold the initial command.
    if (!mpNetworkOccupant || !mpNetworkOccupant->HasAnyNetworkFlag(kPlayerDriveStartNetworkFlags))
        return;
    drive.offRoad = false;
    // ResetCommands gives this command a hold time of 0, which IsHeld reads as down; -1 marks it
    // as up.
    drive.holdTime[kHighwayReleasedCommand] = tAutomataStatePlayerDrive::kDriveCommand_INACTIVE;
}

bool cVQMTrafficAutomaton::HandleExitState(const tAutomataState* state)
{
    // A null state gets the none type, matches no case below and goes straight to the base class.
    const uint32 type = state ? state->type : tAutomataState::kTypeNone;
    if (type == kStateStopSign || type == kStateStationStop)
    {
        ReturnToDefaultSpeed();
        SetAutomataFlag(kFlagStopLight | kFlagStopped, false);
    }
    // A stop sign ends here, while a station stop goes on to the base class.
    if (type == kStateStopSign)
        return true;
    if (type == kStatePullOver || type == kStatePlayerDrive)
    {
        // Cleared before the snap; while it is set, DoAnimationTick takes straight steps only.
        if (type == kStatePlayerDrive && !GetMarkedForRemove())
            SetAutomataFlag(kFlagIgnorePaths, false);
        // An automaton about to be removed is not put back on a path.
        if (!GetMarkedForRemove())
            SnapToPath();
        if (type == kStatePullOver)
            return true;
    }
    return cVQMAutomaton::HandleExitState(state);
}

void cVQMTrafficAutomaton::HandleNetworkOccupantRemoved()
{
    Remove(false);
}

void cVQMTrafficAutomaton::ClearLookaheadDeque()
{
    mLookahead.clear();
}

void cVQMTrafficAutomaton::SetPopulateLayer(uint32 layer)
{
    // Keeps the piece referenced while the first SetPath detaches from it. Both calls keep the
    // position, so the automaton does not jump to the start of its path.
    cJXAutoRefCount<cIVQMNetworkOccupant> piece = mpNetworkOccupant;
    SetPath(nullptr, mPathKey, nullptr, true);
    mPopulateLayer = layer;
    SetPath(piece, mPathKey, nullptr, true);
}

const cJXString& cVQMTrafficAutomaton::GetDebugExtraText() const
{
    // The base text is built into the same string, so it is copied first.
    const cJXString base(cVQMAutomaton::GetDebugExtraText().ToChar());
    char edges[32];
    std::snprintf(edges, sizeof edges, "edge: %d-%d", int(VQMPathKey::Entry(mPathKey)),
                  int(VQMPathKey::Exit(mPathKey)));
    char route[40] = "";
    // Shows just the next cell; front() on an empty route would be undefined.
    if (!mRoute.empty())
        std::snprintf(route, sizeof route, "route: %d, %d", int(mRoute.front().x), int(mRoute.front().z));
    mDebugExtraText.Sprintf("layer: %d  lifespan: %d  %s %s %s", int(mPopulateLayer), int(mCellLifespan),
                            edges, route, base.ToChar());
    return mDebugExtraText;
}

cIVQMTrafficNetworkMap* cVQMTrafficAutomaton::TrafficNetworkMap()
{
    return WL::spTrafficNetworkMap;
}

bool cVQMTrafficAutomaton::CellOfPosition(const cQ3DVector3& position, int& cellX, int& cellZ)
{
    cIVQMCity* city = WL::City();
    if (!city)
        return false;
    city->PositionToCell(position.x, position.z, cellX, cellZ);
    // With 64 cells a side, 0 to 63 count as inside. On false the outputs may hold a cell beyond
    // the edge, or be untouched if there is no city.
    return cellX >= 0 && cellZ >= 0 && cellX < city->CellCountX() && cellZ < city->CellCountZ();
}

bool cVQMTrafficAutomaton::IsTunnel(cIVQMNetworkOccupant* piece)
{
    if (!piece || !piece->HasNetworkFlag(kTunnelNetworkFlag))
        return false;
    // The interface is fetched only as a test; its reference is released on return.
    cJXAutoRefCount<cIHBUnknown> tunnel;
    return piece->QueryInterface(kTunnelPieceIID, tunnel.AsPPVoidParam());
}
