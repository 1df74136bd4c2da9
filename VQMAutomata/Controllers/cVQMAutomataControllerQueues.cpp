/*
 * Picks the behaviour for an automaton near the controller and runs the queue at its occupant.
 * Entering the queue state adds an automaton to the queue; leaving it or being removed takes it
 * out. While it queues, each state tick initialises the queue point and steers the automaton to
 * its place, or removes it when there is no valid point. The queue data lives in the controller
 * manager, so these methods fetch it anew on each call.
 */
#include "VQMAutomata/Controllers/cVQMAutomataController.h"

#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAutomata/Controllers/cVQMAutomataControllerManager.h"
#include "VQMAutomata/Controllers/tControllerQInfo.h"
#include "VQMAutomata/Controllers/tControllerTemplate.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

// Behaviours handed to automata that reach the controller, and the queue
// at the occupant's lot where automata of the queue state line up.

namespace
{
// Roads where the network map knows them, the terrain otherwise.
float QueueTargetHeight(float x, float z)
{
    // The terrain is asked only when there is no network map; without terrain, or outside its
    // bounds, the height is 0.
    if (cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap)
        return map->GetRoadAltitude(x, z);
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    return terrain && terrain->LocationIsInBounds(x, z) ? terrain->GetAltitude(x, z) : 0.0f;
}
} // namespace

// The controller manager keeps the queue points.
tControllerQInfo* cVQMAutomataController::GetControllerQInfo(bool create)
{
    // The queue lookup belongs to the concrete manager, hence the cast. A controller without an
    // occupant has no queue.
    auto* manager = dynamic_cast<cVQMAutomataControllerManager*>(GetControllerManager());
    return manager && mpOccupant ? manager->GetControllerQInfo(mpOccupant, create) : nullptr;
}

bool cVQMAutomataController::QueueBehaviorFits(const tBehaviorTemplate& behavior, const cQ3DVector3& point)
{
    tControllerQInfo* queue = GetControllerQInfo(true);
    if (!queue)
        return false;
    queue->InitQueuePoint(mpOccupant);
    // Distance is measured on the ground plane only: a point 3 away in x and 4 in z is 5 away,
    // which fits a radius of 5 but not 4.
    return queue->valid && std::hypot(point.x - queue->point.x, point.z - queue->point.z) <= behavior.radius;
}

const tBehaviorTemplate* cVQMAutomataController::GetBehaviorTemplate(float distance, const cQ3DVector3& point)
{
    if (!mpTemplate)
        return nullptr;
    // The first fit in template order wins. With radii 10 and 30 and a distance of 20, the first
    // is skipped and the second returned. A queue behaviour must also have the point within its
    // radius of the queue point, or the search goes on.
    for (const tBehaviorTemplate& behavior : mpTemplate->behaviors)
    {
        if (behavior.radius < distance)
            continue;
        if (behavior.state != kQueueState || QueueBehaviorFits(behavior, point))
            return &behavior;
    }
    return nullptr;
}

bool cVQMAutomataController::HandleEnterState(cIVQMAutomaton* automaton, uint32 state)
{
    if (state != kQueueState)
        return false;
    if (tControllerQInfo* queue = GetControllerQInfo(true))
        queue->AddToQueue(automaton);
    return true;
}

bool cVQMAutomataController::HandleExitState(cIVQMAutomaton* automaton, uint32 state)
{
    if (state != kQueueState)
        return false;
    // Passing false avoids creating a queue just to leave it.
    if (tControllerQInfo* queue = GetControllerQInfo(false))
        queue->RemoveFromQueue(automaton);
    return true;
}

bool cVQMAutomataController::HandleRemoveAutomaton(cIVQMAutomaton* automaton)
{
    // The state is not known here, so the queue is tried whatever the automaton was doing.
    if (tControllerQInfo* queue = GetControllerQInfo(false))
        queue->RemoveFromQueue(automaton);
    RemoveControlled(automaton);
    return true;
}

bool cVQMAutomataController::HandleStateTick(cIVQMAutomaton* automaton, uint32 state, float)
{
    if (state != kQueueState)
        return false;
    tControllerQInfo* queue = GetControllerQInfo(true);
    if (queue)
        queue->InitQueuePoint(mpOccupant);
    if (!queue || !queue->valid)
    {
        // True reports that the automaton was removed; a tick that steers it returns false.
        automaton->Remove(false);
        return true;
    }
    SteerInQueue(automaton, *queue);
    return false;
}

// Behind the automaton in front, or to the point when first in line.
void cVQMAutomataController::SteerInQueue(cIVQMAutomaton* automaton, const tControllerQInfo& queue)
{
    cQ3DVector3 target = queue.point;
    if (cIVQMAutomaton* leader = automaton->GetLeader())
    {
        leader->GetPosition(&target.x);
        // The gap factor is at least 1: a leader of radius 0.5 gives 1 times the direction, one of
        // radius 3 gives 3 times.
        target = target + queue.direction * std::max(1.0f, leader->GetRadius());
    }
    // The height is looked up last, because the target may have moved away from the spot its old
    // height belonged to.
    target.y = QueueTargetHeight(target.x, target.z);
    automaton->SetDestination(&target.x);
}
