/*
 * Drives the pedestrian's own behaviours. Entering a state sets its flags through a table, and
 * DoStateTick then sends each tick to the method for the state on top. Most of those methods pick
 * a direction or a trip, move, and refresh the attraction last, so a tick works with the
 * attraction of the tick before. The riot states also need a network piece underfoot and remove
 * the pedestrian when it is gone.
 */
#include "VQMAutomata/Pedestrians/cVQMPedestrian.h"

#include "Q3DLib/cIQ3DModelInstanceAnimated.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQMAutomata/Controllers/cIVQMAutomataController.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/States/tAutomataStateRiotLeader.h"
#include "VQMAutomata/States/tBehaviorTemplate.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMDisasters/cIVQMDisasterManager.h"
#include "VQMDisasters/cIVQMDisasterManagerFire.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <cmath>

namespace
{
// Speed set on entering either riot state; the follower's tick then raises its own to
// kRiotFollowerKph.
constexpr float kRiotKph = 5.0f;
constexpr float kRiotFollowerKph = 10.0f;
constexpr float kRiotLeaderSway = 1.0f;
constexpr float kRiotFollowerSway = 0.6f;
// Small beside the unit heading, so a leader bends into a new direction over several ticks instead
// of snapping round.
constexpr float kRiotLeaderStepWeight = 0.25f;
// A follower farther than this from its leader closes in, metres.
constexpr float kRiotFollowerReach = 10.0f;
// Multiplies the whole offset to the leader, so the pull grows with distance: a leader 32 m away
// adds a vector of length 0.5.
constexpr float kRiotFollowerCatchUp = 1.0f / 64.0f;
constexpr float kPedestrianCellMetres = 16.0f;
constexpr uint32 kFireDisasterID = 0x621CDA33;
// A fire a rioter sets.
constexpr uint32 kRiotFireCause = 2;
// Edges and riot directions are numbered round the cell, so adding 1 or 3 modulo 4 turns to one
// side or the other, and adding 2 gives the opposite edge.
constexpr int kEdgeCount = 4;
// The cell step of each riot direction, (x, z).
constexpr int kRiotSteps[kEdgeCount][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
// The order a riot leader tries turns in at a new cell: ahead, one way,
// the other, back.
constexpr int kRiotTurns[kEdgeCount] = {0, 1, 3, 2};

// Flags the pedestrian's own states set and clear on entry.
struct tStateEntryFlags
{
    uint32 type;
    uint32 set;
    uint32 clear;
};
// Short names for the table below; each is a bit mask, so they can be joined with |.
constexpr uint32 kFollowsNothing = cVQMAutomaton::kFlagIgnorePaths;
constexpr uint32 kIgnoreAttractors = cVQMAutomaton::kFlagIgnoreAttractors;
constexpr uint32 kSelfControl = cVQMAutomaton::kFlagSelfControlling;
constexpr uint32 kRiotLeaderFlags = cVQMAutomaton::kFlagDrivenOrColliding |
                                    cVQMAutomaton::kFlagStayAtRouteDestination |
                                    cVQMAutomaton::kFlagAttracted | cVQMAutomaton::kFlagRemoveCalled;
// A type missing from this table is treated as following paths: HandleEnterState clears both
// ignore flags and snaps it to a path. The idle row with no flags is therefore not redundant, as
// it keeps an idling pedestrian's flags and position as they were.
constexpr tStateEntryFlags kStateEntries[] = {
    {tAutomataState::kTypeRemove, kFollowsNothing | kIgnoreAttractors | cVQMAutomaton::kFlagIgnoreRoads, 0},
    {cVQMPedestrian::kStateBeeLine, kFollowsNothing, kIgnoreAttractors},
    {cVQMPedestrian::kStateCrowd, kFollowsNothing, kIgnoreAttractors},
    {cVQMPedestrian::kStateQueue, kSelfControl | kFollowsNothing, kIgnoreAttractors},
    {cVQMPedestrian::kStateStrike, kSelfControl, kFollowsNothing},
    {tAutomataState::kTypeIdle, 0, 0},
    {tAutomataState::kTypeRiotLeader, kSelfControl | kFollowsNothing | kRiotLeaderFlags, kIgnoreAttractors},
    {cVQMPedestrian::kStateRiotFollower, kSelfControl | kFollowsNothing, kIgnoreAttractors},
};

const tStateEntryFlags* EntryFlagsOf(uint32 type)
{
    for (const tStateEntryFlags& entry : kStateEntries)
        if (entry.type == type)
            return &entry;
    // Null tells HandleEnterState to fall back to ordinary path walking.
    return nullptr;
}

cQ3DVector3 PositionOf(cIVQMAutomataController* controller)
{
    // The controller must not be null; callers test it first.
    float position[3] = {};
    controller->GetPosition(position);
    return {position[0], position[1], position[2]};
}

cQ3DVector3 Unit(cQ3DVector3 v)
{
    // A zero vector is returned unchanged, since normalising it would divide by zero; callers get
    // no direction rather than a bad one.
    if (v.GetLength() > 0.0f)
        v.Normalize();
    return v;
}

float RandomBetween(float low, float high)
{
    return float(cVQMAutomaton::sRandom.RandomDoubleRangeUniform(low, high));
}

// The horizontal perpendicular of the heading, scaled by one over its
// horizontal length.
cQ3DVector3 HorizontalPerpendicular(const cQ3DVector3& heading)
{
    // A heading of (3, 0, 4) has length 5 and gives (-0.8, 0, 0.6). A heading that points straight
    // up or down has no horizontal side, so the result is zero and any sway built on it vanishes.
    const float length = std::hypot(heading.x, heading.z);
    if (length <= 0.0f)
        return {};
    return {-heading.z / length, 0.0f, heading.x / length};
}
} // namespace

bool cVQMPedestrian::HandleEnterState(tAutomataState* state)
{
    // The base goes first, so the flags set below have the last word.
    const bool handled = cVQMTrafficAutomaton::HandleEnterState(state);
    if (!state)
    {
        SetAutomataFlag(kFlagIgnorePaths | kFlagIgnoreAttractors, false);
        return handled;
    }
    if (state->type == tAutomataState::kTypeRiotLeader || state->type == kStateRiotFollower)
        SetSpeed(kRiotKph * kKphToMetresPerMs, 0.0f);
    if (const tStateEntryFlags* entry = EntryFlagsOf(state->type))
    {
        // Set before clear, so a flag named in both columns of a row would end up cleared.
        SetAutomataFlag(entry->set, true);
        if (entry->clear)
            SetAutomataFlag(entry->clear, false);
    }
    else
    {
        SetAutomataFlag(kFlagIgnorePaths | kFlagIgnoreAttractors, false);
        SnapToPath();
    }
    // A striker walks on paths but has a row in the table, so it misses the snap in the branch
    // above and needs its own, made after kFlagIgnorePaths has been cleared.
    if (state->type == kStateStrike)
        SnapToPath();
    // Draws the leader's starting direction. It runs last because it reads the state from the
    // stack, and it can already remove a pedestrian with no network piece under it.
    if (state->type == tAutomataState::kTypeRiotLeader)
        DoRiotLeaderTick(0.0f, true);
    return handled;
}

bool cVQMPedestrian::HandleExitState(const tAutomataState* state)
{
    // Undoes part of what entry set, so the flag does not outlive the riot.
    if (state && state->type == tAutomataState::kTypeRiotLeader)
        SetAutomataFlag(kFlagDrivenOrColliding, false);
    return cVQMTrafficAutomaton::HandleExitState(state);
}

bool cVQMPedestrian::DoStateTick(float dt)
{
    const tAutomataState* top = GetState();
    // An empty state stack counts as kTypeNone and goes to the base with the other types not
    // listed here.
    switch (top ? top->type : tAutomataState::kTypeNone)
    {
    case kStateBeeLine:
        return DoBeeLineTick(dt);
    case kStateCrowd:
        return DoCrowdTick(dt);
    case kStateQueue:
        return DoQueueTick(dt);
    case kStateStrike:
        return DoStrikeTick(dt);
    case tAutomataState::kTypeRiotLeader:
        return DoRiotLeaderTick(dt, false);
    case kStateRiotFollower:
        return DoRiotFollowerTick(dt);
    case kStateIgnite:
        return DoIgniteTick(dt);
    default:
        return cVQMTrafficAutomaton::DoStateTick(dt);
    }
}

void cVQMPedestrian::RemoveWithFading()
{
    Remove(false);
}

bool cVQMPedestrian::DoBeeLineTick(float dt)
{
    // With no attraction the vector is zero and stays zero through Unit, so no direction is given
    // for the step.
    MoveForwardWithCollision(Unit(mAttractionVector), dt);
    UpdateAttraction();
    return true;
}

bool cVQMPedestrian::DoCrowdTick(float dt)
{
    tAutomataState* top = GetState();
    if (!top || !top->controller)
        return false;
    const cQ3DVector3 target = PositionOf(top->controller);
    cQ3DVector3 next = mPosition;
    if (mbPushed)
    {
        // Pushed aside at 10 km/h.
        mPushVector = Unit(mPushVector) * (kRiotFollowerKph * kKphToMetresPerMs * dt);
        next = next + mPushVector;
        mbPushed = false;
    }
    // Comes after the push, so that a shove is subject to the network limits as well.
    ConstrainToNetwork(next);
    // When another pedestrian had to be pushed, this one neither moves nor turns in this tick.
    if (!TestCollisionExpensive(next, dt))
    {
        const cQ3DVector3 facing = HorizontalDirectionTo(target);
        MoveTo(&next.x, &facing.x);
    }
    // The animation changes only once the first model reaches its last frame, so none is cut
    // short. With fewer than two animations there is nothing to choose between and the current one
    // goes on.
    const bool lastFrame =
        !mModels.empty() && mModels.front()->GetFrame() >= mModels.front()->GetFrameCount() - 1;
    if (lastFrame && top->behavior && top->behavior->anims.size() > 1)
        PlayAnimByName(
            top->behavior->anims[sRandom.RandomUint32Uniform(uint32(top->behavior->anims.size()))]);
    UpdateAttraction();
    return true;
}

bool cVQMPedestrian::DoQueueTick(float dt)
{
    tAutomataState* top = GetState();
    if (!top || !top->controller)
    {
        // Without a controller there is no queue to stand in, so the pedestrian returns to the
        // state below and stays alive.
        PopState();
        return true;
    }
    // HandleStateTick receives the pedestrian itself and may change its states. The local
    // reference keeps the controller usable afterwards, and top must not be read again after that
    // call.
    cJXAutoRefCount<cIVQMAutomataController> controller = top->controller;
    controller->HandleStateTick(this, top->type, dt);
    DoStraightLineTick(dt);
    if (CheckAutomataFlag(kFlagStopped))
    {
        const cQ3DVector3 facing = HorizontalDirectionTo(PositionOf(controller));
        // The null position means only a facing is given; a stopped pedestrian turns towards the
        // controller.
        MoveTo(nullptr, &facing.x);
        PlayAnimByName(cJXString("idle"));
    }
    UpdateAttraction();
    return true;
}

bool cVQMPedestrian::DoStrikeTick(float dt)
{
    // Path points may be missing, for instance after the pedestrian left its path; without a path
    // to snap to, the tick fails.
    if (!mpPathPoints && !SnapToPath())
        return false;
    DoPathTick(dt);
    // A new trip is sought only at the end of the current one. The tick fails when neither going
    // on nor turning back can be started.
    if (GetReachedDestination() && !ContinuePicketWalk())
        return false;
    UpdateAttraction();
    return true;
}

bool cVQMPedestrian::ContinuePicketWalk()
{
    tAutomataState* top = GetState();
    cIVQMOccupant* occupant = top && top->controller ? top->controller->GetOccupant() : nullptr;
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    if (!occupant || !mpNetworkOccupant || !map)
        return false;
    VQMRect<int> area;
    float centre[3] = {};
    top->controller->GetPosition(centre);
    cIVQMLotManager* lots = WL::spLotManager;
    // A lot under the controller gives the picket area; otherwise the cells of the occupant itself
    // do.
    cIVQMLot* lot = lots ? lots->GetLot(int(centre[0] / kPedestrianCellMetres),
                                        int(centre[2] / kPedestrianCellMetres), false)
                         : nullptr;
    if (lot)
        lot->GetBoundingRect(area);
    else
        occupant->GetBoundingCityCells(area);
    // Grown by one cell on each side to take in the surrounding sidewalks: cells 4 to 5 become 3
    // to 6, and the comparisons below include both ends.
    area = {area.x1 - 1, area.z1 - 1, area.x2 + 1, area.z2 + 1};
    // Keeps the present piece alive while StartTrip may replace mpNetworkOccupant.
    cJXAutoRefCount<cIVQMNetworkOccupant> piece = mpNetworkOccupant;
    const uint8 entry = VQMPathKey::Entry(mPathKey);
    const uint8 exit = VQMPathKey::Exit(mPathKey);
    tVQMTrafficTileInfo* next = map->GetTileInfoAtNeighborEdge(piece, exit, false, kPathType);
    uint32 nextX = 0;
    uint32 nextZ = 0;
    // The cell stays (0, 0) without a next piece, but the test below checks the piece before it
    // trusts the cell.
    if (next && next->piece)
        next->piece->GetOccupiedCell(nextX, nextZ);
    const bool inside = next && next->piece && int(nextX) >= area.x1 && int(nextX) <= area.x2 &&
                        int(nextZ) >= area.z1 && int(nextZ) <= area.z2;
    // The walk would leave the area or the network, so it turns round on the same piece: the path
    // key swaps its edges, entering by the old exit and leaving by the old entry.
    if (!inside)
    {
        RecalculatePathOffset();
        return StartTrip(
            piece, VQMPathKey::Make(VQMPathKey::kKindPath, kPathType, VQMPathKey::kAnyLane, exit, entry),
            true);
    }
    cJXAutoRefCount<cIVQMNetworkOccupant> onward = next->piece;
    // Leaving by edge 1 means entering the next piece by its opposite edge, 3. The tries are then
    // 1, 2 and 0: straight on, one side, the other side. The first edge for which a trip starts
    // wins.
    const uint8 enterBy = uint8((exit + 2) % kEdgeCount);
    const uint8 tries[] = {exit, uint8((exit + 1) % kEdgeCount), uint8((enterBy + 1) % kEdgeCount)};
    for (uint8 edge : tries)
        if (edge != enterBy &&
            StartTrip(onward,
                      VQMPathKey::Make(VQMPathKey::kKindPath, kPathType, VQMPathKey::kAnyLane, enterBy, edge),
                      true))
            return true;
    return false;
}

bool cVQMPedestrian::DoRiotLeaderTick(float dt, bool initialise)
{
    auto* state = tAutomataState::As<tAutomataStateRiotLeader>(GetState(), tAutomataState::kTypeRiotLeader);
    // Tested before the state, so a leader whose piece has gone is removed even on the
    // initialising call.
    if (!VerifyNetworkOccupant())
    {
        RemoveWithFading();
        return false;
    }
    if (!state)
        return false;
    if (initialise)
    {
        state->direction = uint8(sRandom.RandomUint32Uniform(kEdgeCount));
        // No cell has these numbers, so the first real step finds itself in a new cell and chooses
        // a direction the network allows.
        state->cellX = -1;
        state->cellZ = -1;
        SetSpeed(kRiotKph * kKphToMetresPerMs, 0.0f);
        return true;
    }
    return DoRiotLeaderStep(dt, *state);
}

void cVQMPedestrian::ChooseRiotDirection(tAutomataStateRiotLeader& state, int32 cellX, int32 cellZ)
{
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    for (int turn : kRiotTurns)
    {
        // From direction 3 the turns give 3, 0, 2 and 1, so going back is the last resort.
        const int direction = (state.direction + turn) % kEdgeCount;
        if (map && map->ConnectionExists(cellX + kRiotSteps[direction][0], cellZ + kRiotSteps[direction][1],
                                         kAnyEdge, uint8(direction), kPathType))
        {
            // The cell is stored only along with a direction that has a connection; the leader
            // then keeps that direction until it enters another cell.
            state.direction = uint8(direction);
            state.cellX = cellX;
            state.cellZ = cellZ;
            return;
        }
    }
    // A dead end: a random way, and the cell is tried again.
    state.direction = uint8(sRandom.RandomUint32Uniform(kEdgeCount));
}

bool cVQMPedestrian::DoRiotLeaderStep(float dt, tAutomataStateRiotLeader& state)
{
    const int32 cellX = int32(mPosition.x / kPedestrianCellMetres);
    const int32 cellZ = int32(mPosition.z / kPedestrianCellMetres);
    // Without this test the leader would choose anew on every tick within the same cell.
    if (cellX != state.cellX || cellZ != state.cellZ)
        ChooseRiotDirection(state, cellX, cellZ);
    const int* step = kRiotSteps[state.direction % kEdgeCount];
    const cQ3DVector3 stepUnit{float(step[0]), 0.0f, float(step[1])};
    const cQ3DVector3 sway =
        HorizontalPerpendicular(mOrientation) * RandomBetween(-kRiotLeaderSway, kRiotLeaderSway);
    // Heading, sway and step are added and brought back to unit length. Heading (0, 0, 1) with
    // step (1, 0, 0) and no sway gives (0.25, 0, 1), a turn of about 14 degrees in one tick.
    MoveForwardWithCollision(Unit(mOrientation + sway + stepUnit * kRiotLeaderStepWeight), dt);
    UpdateAttraction();
    return true;
}

bool cVQMPedestrian::DoRiotFollowerTick(float dt)
{
    // The leader is looked up only until one is found. The search goes down from the top state to
    // a riot follower state whose controller's occupant is itself an automaton.
    if (!mpLeader)
        for (tAutomataState* state = GetState(); state && !mpLeader; state = PrevState(state))
        {
            cIVQMOccupant* occupant = state->type == kStateRiotFollower && state->controller
                                          ? state->controller->GetOccupant()
                                          : nullptr;
            cJXAutoRefCount<cIVQMAutomaton> leader;
            if (occupant && occupant->QueryInterface(cIVQMAutomaton::kIID, leader.AsPPVoidParam()) && leader)
                SetLeader(leader);
        }
    // With no leader yet the follower stays where it is and tries again on the next tick; the
    // check for a network piece is not reached.
    if (!mpLeader)
    {
        UpdateAttraction();
        return true;
    }
    if (!VerifyNetworkOccupant())
    {
        RemoveWithFading();
        return false;
    }
    cQ3DVector3 direction;
    // A pushed follower breaks off in a random horizontal direction; otherwise it keeps its
    // heading with a slight sway.
    if (mbPushed)
        direction = {RandomBetween(-1.0f, 1.0f), 0.0f, RandomBetween(-1.0f, 1.0f)};
    else
        direction = mOrientation + HorizontalPerpendicular(mOrientation) *
                                       RandomBetween(-kRiotFollowerSway, kRiotFollowerSway);
    float leaderPosition[3] = {};
    mpLeader->GetPosition(leaderPosition);
    const cQ3DVector3 toLeader{leaderPosition[0] - mPosition.x, leaderPosition[1] - mPosition.y,
                               leaderPosition[2] - mPosition.z};
    // Only the horizontal distance counts here. Within 10 m there is no pull, so followers do not
    // crowd onto the leader.
    if (std::hypot(toLeader.x, toLeader.z) > kRiotFollowerReach)
        direction = direction + toLeader * kRiotFollowerCatchUp;
    SetSpeed(kRiotFollowerKph * kKphToMetresPerMs, 0.0f);
    MoveForwardWithCollision(Unit(direction), dt);
    UpdateAttraction();
    return true;
}

tAutomataState* cVQMPedestrian::FindStateWithOccupant(uint32 type)
{
    // States of the right type whose controller is missing or has no occupant are passed over, so
    // DoIgniteTick can use both without testing them again.
    for (tAutomataState* state = GetState(); state; state = PrevState(state))
        if (state->type == type && state->controller && state->controller->GetOccupant())
            return state;
    return nullptr;
}

bool cVQMPedestrian::DoIgniteTick(float)
{
    // The pointer leads into the state stack, so it must be used before SetState below.
    const tAutomataState* state = FindStateWithOccupant(kStateIgnite);
    cIVQMCity* city = WL::City();
    cIVQMDisasterLayer* disasters = city ? city->GetDisasterLayer() : nullptr;
    cIVQMDisasterManager* manager = disasters ? disasters->GetDisasterManager(kFireDisasterID) : nullptr;
    cJXAutoRefCount<cIVQMDisasterManagerFire> fire;
    if (state && manager && manager->QueryInterface(cIVQMDisasterManagerFire::kIID, fire.AsPPVoidParam()) &&
        fire)
    {
        // The first fire begins the disaster afresh, which forgets any cause
        // given before it: the cause follows the fire.
        fire->IgniteOccupant(state->controller->GetOccupant());
        fire->SetCause(kRiotFireCause);
    }
    // Runs whether or not a fire could be set, so the pedestrian has one attempt and then leaves.
    SetState(tAutomataState::kTypeRemove, nullptr, 0.0f, false, 0, 0, nullptr);
    UpdateAttraction();
    return true;
}
