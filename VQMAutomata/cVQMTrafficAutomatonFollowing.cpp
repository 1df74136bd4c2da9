// Stand-ins for following and intersections: nothing ahead limits the
// automaton and no light holds it.
#include "VQMAutomata/cVQMTrafficAutomaton.h"

// Gives fixed answers to the calls about leaders, stopping and intersections: null, false or a
// constant distance. SetDetectCollisions is the one call here that changes the automaton, by
// switching a flag; the other void calls leave speed and surroundings as they are.
void cVQMTrafficAutomaton::RemoveSurroundingAutomata(cIVQMNetworkOccupant*, int) {}

cVQMTrafficAutomaton* cVQMTrafficAutomaton::FindLeader()
{
    return nullptr;
}

void cVQMTrafficAutomaton::SetDetectCollisions(bool on)
{
    SetAutomataFlag(kFlagCollide, on);
}

float cVQMTrafficAutomaton::GetSafeDistance()
{
    return kSafeDistanceUnlimited;
}

bool cVQMTrafficAutomaton::GetStopPoint(cQ3DVector3&)
{
    // The point is left unwritten, so it means nothing after false.
    return false;
}

void cVQMTrafficAutomaton::SlowDownForStopLight() {}

void cVQMTrafficAutomaton::ReturnToDefaultSpeed() {}

void cVQMTrafficAutomaton::UpdateCollision() {}

bool cVQMTrafficAutomaton::CheckIntersectionDensity()
{
    return false;
}

bool cVQMTrafficAutomaton::DoStopSignTick(float)
{
    return false;
}

cVQMTrafficAutomaton* cVQMTrafficAutomaton::FindLeaderInTile(cIVQMNetworkOccupant*, uint32, uint32, uint32)
{
    return nullptr;
}
