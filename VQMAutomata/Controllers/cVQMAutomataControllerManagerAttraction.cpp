/*
 * Works out how strongly the active attractors around an occupant pull on it. Both queries take
 * one grid tract by the occupant's x and z, put its controllers through the same helper, and weigh
 * those that pass by their strength at the current controller time. One adds signed pulls into a
 * direction and picks out the strongest attractor; the other adds magnitudes only. A null occupant
 * or a disabled manager gives null or zero.
 */
#include "VQMAutomata/Controllers/cIVQMAutomataController.h"
#include "VQMAutomata/Controllers/cVQMAutomataAttractor.h"
#include "VQMAutomata/Controllers/cVQMAutomataControllerManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"

#include <cmath>

namespace
{
// An active attractor whose area holds the point, with the distance found.
cVQMAutomataAttractor* AttractorReaching(cIVQMAutomataController* controller, const float* point,
                                         float& distance)
{
    if (!controller->IsActive() ||
        controller->GetControllerType() != cVQMAutomataController::kAttractorType ||
        !controller->IsPointWithinRadius(point, &distance))
        return nullptr;
    return static_cast<cVQMAutomataAttractor*>(controller);
}

// The unit vector from the point to the target in the ground plane; zero
// when they coincide there.
cQ3DVector3 GroundDirection(const float* from, const float* to)
{
    const float dx = to[0] - from[0];
    const float dz = to[2] - from[2];
    const float length = std::sqrt(dx * dx + dz * dz);
    // The negated test also catches a NaN length, which would otherwise be divided by.
    if (!(length > 0.0f))
        return {};
    return {dx / length, 0.0f, dz / length};
}
} // namespace

cIVQMAutomataController* cVQMAutomataControllerManager::GetCompositeAttractionEffect(cIVQMOccupant* occupant,
                                                                                     cQ3DVector3& direction,
                                                                                     float& distance,
                                                                                     float& strength)
{
    if (!occupant || !mbEnabled)
        return nullptr;
    // The direction is cleared here, but distance and strength are written only once a strongest
    // attractor is found, so they mean nothing when the result is null.
    direction = {};
    float position[3];
    occupant->GetPosition(position);
    cIVQMAutomataController* strongest = nullptr;
    float strongestMagnitude = 0.0f;
    for (cIVQMAutomataController* controller : mGrid.GetTractByWorldPos(position[0], position[2]))
    {
        float d = 0.0f;
        cVQMAutomataAttractor* attractor = AttractorReaching(controller, position, d);
        if (!attractor || attractor->IsFull() || !attractor->TestAutomataFilter(occupant))
            continue;
        const float s = attractor->GetCurrentStrength(mControllerTime, d);
        float target[3];
        if (attractor->CheckFlag(cIVQMAutomataController::kControllerUseLotFacing))
            attractor->GetLotFacingPoint(target);
        else
            attractor->GetPosition(target);
        // The sum is not normalised: a pull of 3 along x and one of 4 along z give (3, 0, 4). A
        // negative strength pushes away from its target.
        direction = direction + GroundDirection(position, target) * s;
        // The strict comparison keeps the first of two equally strong attractors and never picks
        // one of zero strength.
        if (std::fabs(s) > strongestMagnitude)
        {
            strongestMagnitude = std::fabs(s);
            strongest = attractor;
            strength = s;
            distance = d;
        }
    }
    return strongest;
}

// Full attractors and those whose filter would refuse the occupant still count here, and opposite
// signs do not cancel: strengths 2 and -3 give 5.
float cVQMAutomataControllerManager::GetCompositeAttractionCommotion(cIVQMOccupant* networkOccupant)
{
    if (!networkOccupant || !mbEnabled)
        return 0.0f;
    float position[3];
    networkOccupant->GetPosition(position);
    float commotion = 0.0f;
    for (cIVQMAutomataController* controller : mGrid.GetTractByWorldPos(position[0], position[2]))
    {
        float d = 0.0f;
        if (cVQMAutomataAttractor* attractor = AttractorReaching(controller, position, d))
            commotion += std::fabs(attractor->GetCurrentStrength(mControllerTime, d));
    }
    return commotion;
}
