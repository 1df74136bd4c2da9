/*
 * Places workers around a crew's current piece and takes them away again.
 * CreateConstructionAutomata gathers candidate places from the piece's paths, scatters them
 * sideways, draws some at random and has the pedestrian manager create a worker at each, which
 * PoseWorker then poses. The crew keeps a reference to each worker in mWorkers until RemoveWorkers
 * hands them back.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Time/JXProcessorClock.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "Q3DLib/Q3DGeometry.h"
#include "Q3DLib/cIQ3DModelInstanceAnimated.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"
#include "VQMAutomata/TrafficAutomaton/cIVQMPathFollower.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/Tool/cVQMNetworkConstructionCrew.h"

#include <cmath>
#include <numbers>
#include <vector>

// The workers standing about the piece under construction: a handful at
// points along its paths, each a little to one side.

namespace
{
constexpr float kWorkerPathFractions[] = {0.25f, 0.5f, 0.75f};

// Picks a direction and a distance up to reach, both uniformly, so places crowd towards the
// middle. An angle of 90 degrees with length 2 gives about (0, 0, -2); y stays 0, leaving the
// height alone.
cQ3DVector3 WorkerScatter(cJXRandomSuper& random, float reach)
{
    const double angle = random.RandomDoubleRangeUniform(0.0, 360.0) * std::numbers::pi / 180.0;
    const float length = float(random.RandomDoubleRangeUniform(0.0, reach));
    return {float(std::cos(angle)) * length, 0.0f, float(-std::sin(angle)) * length};
}

// Strikes a random frame and turns the worker to a random side, so that a
// crew does not stand in step.
void PoseWorker(cIVQMAutomaton* worker, cJXRandomSuper& random)
{
    cJXAutoRefCount<cIVQMPathFollower> follower;
    worker->QueryInterface(cIVQMPathFollower::kIID, follower.AsPPVoidParam());
    cIQ3DModelInstanceAnimated* model = follower ? follower->GetModelInstance() : nullptr;
    // The frame count is checked first because a random number below 0 frames has no meaning.
    if (model && model->GetFrameCount() > 0)
        model->SetFrame(int(random.RandomUint32Uniform(uint32(model->GetFrameCount()))));
    // A generator of its own from the seed clock's whole seconds: every
    // worker placed within one second faces the same way.
    cJXRandom facing{uint32(JXSeedTime())};
    const cQ3DVector2 direction = nQ3D::RandomDirection2(facing);
    const float heading[3] = {direction.x, 0.0f, direction.y};
    worker->SetOrientation(heading);
}
} // namespace

void cVQMNetworkConstructionCrew::CreateConstructionAutomata(tConstructionCrewData& crew)
{
    cIVQMAutomataManager* pedestrians = WL::spPedestrianManager;
    cIVQMPathInfo* paths = crew.mpCurrentPiece ? crew.mpCurrentPiece->GetPathInfo() : nullptr;
    // A piece without path information gets no workers, and its construction goes on without them.
    if (!pedestrians || !paths)
        return;
    std::vector<cQ3DVector3> places;
    for (const auto& [key, path] : paths->GetPathMap())
    {
        if (path.mPoints.empty())
            continue;
        const cQ3DVector3& start = path.mPoints.front();
        const cQ3DVector3& end = path.mPoints.back();
        for (float t : kWorkerPathFractions)
        {
            // The points lie on the straight line between the path's ends, not along its bends:
            // with ends at x 0 and 16 they fall at 4, 8 and 12.
            cQ3DVector3 place = start + (end - start) * t;
            // Unless the paths carry their own elevation, the height comes from the piece at the
            // unscattered point; the scatter added afterwards is purely horizontal.
            if (!paths->UseElevation())
                place.y = crew.mpCurrentPiece->GetAltitude(place.x, place.z);
            places.push_back(place + WorkerScatter(sRandom, kWorkerScatter));
        }
    }
    const uint32 count = uint32(sRandom.RandomSint32RangeUniform(int32(kMinWorkers), int32(kMaxWorkers) + 1));
    // Each place is used once, so a piece with one path offers three places and gets at most three
    // workers, whatever count was drawn. A failed creation uses up both a turn and a place.
    for (uint32 made = 0; made < count && !places.empty(); ++made)
    {
        const auto taken = places.begin() + sRandom.RandomUint32Uniform(uint32(places.size()));
        const cQ3DVector3 place = *taken;
        places.erase(taken);
        cIVQMAutomaton* worker = pedestrians->CreateAutomaton(kWorkerGroup, place, kWorkerFlags,
                                                              cHBPersistResourceKey{}, nullptr, 0, nullptr);
        if (!worker)
            continue;
        worker->SetAutomataFlag(kAutomatonFlagSelfMoving, false);
        // This reference is the crew's own and is matched by the Release in RemoveWorkers.
        worker->AddRef();
        PoseWorker(worker, sRandom);
        crew.mWorkers.push_back(worker);
    }
}

void cVQMNetworkConstructionCrew::RemoveWorkers(tConstructionCrewData& crew)
{
    cIVQMAutomataManager* pedestrians = WL::spPedestrianManager;
    for (cIVQMAutomaton* worker : crew.mWorkers)
    {
        // The manager gets the worker while the crew's reference still holds it; the Release comes
        // after. Without a manager the reference is still given back.
        if (pedestrians)
            pedestrians->RemoveAutomaton(worker, false);
        worker->Release();
    }
    crew.mWorkers.clear();
}
