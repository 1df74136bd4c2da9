// Stop lights, stop signs and blocked intersections: when a traffic
// automaton is held, how it slows down and how it starts again.
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"

#include <cmath>

namespace
{
// The answers of the network map's intersection check.
constexpr uint32 kLightsProceed = 0;
constexpr uint32 kLightsStopSign = 1;
// Inside an intersection the automaton acts as if the light ahead had been
// green this long, so it never stops there.
constexpr float kLightsInsideIntersectionSeconds = 1.7f;
// A held automaton starts this long after its light turns green.
constexpr float kLightsStartAfterGreenSeconds = 0.7f;
constexpr float kLightsSlowDownSeconds = 1.5f;
constexpr float kLightsSpeedUpSeconds = 0.3f;
// Without a positive speed modifier the speed changes at once.
constexpr float kLightsStalledSeconds = 0.1f;
// The queue at a light is counted this far at most.
constexpr uint32 kLightsQueueLimit = 50;
constexpr uint32 kLightsShortQueue = 3;
constexpr double kLightsQueueDensityScale = 10.0;

float LightsTweenSeconds(float seconds, float modifier)
{
    return modifier > 0.0f ? seconds / modifier : kLightsStalledSeconds;
}

bool LightsHeldInQueue(cIVQMAutomaton* automaton)
{
    return automaton && automaton->CheckAutomataFlag(cVQMAutomaton::kFlagStopLight) &&
           automaton->CheckAutomataFlag(cVQMAutomaton::kFlagStopped);
}
} // namespace

void cVQMTrafficAutomaton::SlowDownForStopLight()
{
    SetSpeed(0.0f, LightsTweenSeconds(kLightsSlowDownSeconds, GetSpeedModifier()));
}

void cVQMTrafficAutomaton::ReturnToDefaultSpeed()
{
    SetSpeed(GetDefaultSpeed(), LightsTweenSeconds(kLightsSpeedUpSeconds, GetSpeedModifier()));
}

void cVQMTrafficAutomaton::UpdateCollision()
{
    if (CheckAutomataFlag(kFlagCollide) && mpLeader &&
        (mpLeader->CheckAutomataFlag(kFlagMarkedForRemove) || CheckAutomataFlag(kFlagStopLight)))
        SetLeader(FindLeader());
    const bool ignoresLights = CheckAutomataFlag(kFlagIgnoreLights) ||
                               (CheckAutomataFlag(kFlagCollisionClass) && !IsOccupantFlagSet(kFlagVisible));
    if (ignoresLights)
    {
        SetAutomataFlag(kFlagStopLight, false);
        if (!mpLeader)
            ReturnToDefaultSpeed();
        return;
    }
    // A stop sign's wait and a station stop set the speed themselves; going
    // back to the default speed here would never let a bus halt.
    const tAutomataState* top = GetState();
    if (top && (top->type == kStateStopSign || top->type == kStateStationStop))
        return;
    float secondsSinceChange = kLightsInsideIntersectionSeconds;
    const bool insideIntersection =
        !IsTrain() && mpPathInfo && mpPathInfo->IsIntersection(VQMPathKey::Type(mPathKey));
    if (!insideIntersection)
    {
        cIVQMTrafficNetworkMap* map = TrafficNetworkMap();
        secondsSinceChange = 0.0f;
        const uint32 answer =
            map ? map->CheckIntersection(mpNetworkOccupant, this, mPathKey, secondsSinceChange)
                : kLightsProceed;
        if (answer != kLightsProceed)
        {
            SetAutomataFlag(kFlagStopLight, true);
            if (answer == kLightsStopSign && CheckAutomataFlag(kFlagStopped))
                PushState(kStateStopSign, nullptr,
                          cVQMAutomataManager::sTuningParams.GetStopSignWait() * 1000.0f, false, 0, 0,
                          nullptr);
            SlowDownForStopLight();
            return;
        }
    }
    if (CheckAutomataFlag(kFlagStopLight) && secondsSinceChange < kLightsStartAfterGreenSeconds)
        SlowDownForStopLight();
    else
    {
        SetAutomataFlag(kFlagStopLight, false);
        ReturnToDefaultSpeed();
    }
}

bool cVQMTrafficAutomaton::DoStopSignTick(float dt)
{
    tAutomataState* state = GetState();
    if (!state)
        return false;
    if (state->timeout > 0.0f)
    {
        // Still rolling: the path tick brings the automaton to a halt first.
        if (!CheckAutomataFlag(kFlagStopped))
            return false;
        state->timeout -= GetSpeedModifier() * dt;
        if (state->timeout > 0.0f)
            return true;
    }
    ReturnToDefaultSpeed();
    SetAutomataFlag(kFlagStopped | kFlagStopLight, false);
    cIVQMTrafficNetworkMap* map = TrafficNetworkMap();
    float seconds = 0.0f;
    if (!map || map->CheckIntersection(mpNetworkOccupant, this, mPathKey, seconds) == kLightsProceed)
        PopState();
    return false;
}

bool cVQMTrafficAutomaton::CheckIntersectionDensity()
{
    cVQMTrafficAutomataManager* manager = GetTrafficAutomataManager();
    uint32 queued = 0;
    cVQMTrafficAutomaton* last = nullptr;
    uint32 walked = 0;
    // The walk is bounded as well, for chains of automata being removed.
    for (cIVQMAutomaton* reached = this;
         LightsHeldInQueue(reached) && queued < kLightsQueueLimit && walked < kLightsQueueLimit * 2;
         reached = reached->GetLeader(), ++walked)
    {
        if (reached->CheckAutomataFlag(kFlagMarkedForRemove))
            continue;
        ++queued;
        if (manager && manager->IsTrafficAutomaton(reached))
            last = dynamic_cast<cVQMTrafficAutomaton*>(reached);
    }
    if (queued < kLightsShortQueue || !last || !last->mpNetworkOccupant || !manager)
        return true;
    const uint32 entry = VQMPathKey::Entry(last->mPathKey);
    const uint32 exit = VQMPathKey::Exit(last->mPathKey);
    if (entry > 3 || exit > 3)
        return true;
    cIVQMTrafficNetworkMap* map = TrafficNetworkMap();
    tVQMTrafficTileInfo* tile = map ? map->GetTileInfoByNetwork(last->mpNetworkOccupant) : nullptr;
    float density[4][4] = {};
    manager->GetEdgeDensity(last->mpNetworkOccupant, tile, mPopulateLayer,
                            cVQMAutomataManager::GetClockMultiplier(mPopulateLayer), density);
    const double passing =
        density[entry][exit] * manager->GetEdgeDensityMultiplier(mPopulateLayer) * kLightsQueueDensityScale;
    return std::floor(passing) >= double(queued);
}

bool cVQMTrafficAutomaton::GetStopPoint(cQ3DVector3& out)
{
    if (!mpPathInfo)
        return false;
    const uint32 type = VQMPathKey::Type(mPathKey);
    if (mpPathInfo->GetStopPoint(out, type, VQMPathKey::Entry(mPathKey), kAnyEdge, 0))
        return true;
    // None on this piece: the one where the next piece is entered.
    const uint32 exit = VQMPathKey::Exit(mPathKey);
    cIVQMTrafficNetworkMap* map = TrafficNetworkMap();
    if (!map || !mpNetworkOccupant || exit > 3)
        return false;
    tVQMTrafficTileInfo* next = map->GetTileInfoAtNeighborEdge(mpNetworkOccupant, int(exit), false, type);
    cIVQMPathInfo* nextPaths = next && next->piece ? next->piece->GetPathInfo() : nullptr;
    return nextPaths && nextPaths->GetStopPoint(out, type, uint8((exit + 2) % 4), kAnyEdge, 0);
}
