/*
 * Lets each map state report completion on its first call, whatever time its timer has left. Trip
 * capacities, edge densities, switch usage and intersection data stay as they were.
 */
#include "VQMSim/cVQMTrafficSimulator.h"

#include "VQMLib/cVQMLimitTimer.h"

// The map states; until they are built each finishes at once.

bool cVQMTrafficSimulator::WorkOnCreateMaps(const cVQMLimitTimer&)
{
    // True tells the caller that the state is finished; false is the answer for work that ran out
    // of time and has to be called again, so a state without work must not return it.
    return true;
}

bool cVQMTrafficSimulator::WorkOnCreateFinalMap(const cVQMLimitTimer&)
{
    return true;
}

bool cVQMTrafficSimulator::WorkOnClearTripDestinations(const cVQMLimitTimer&)
{
    return true;
}

bool cVQMTrafficSimulator::WorkOnReduceEdgeDensities(const cVQMLimitTimer&)
{
    return true;
}

bool cVQMTrafficSimulator::WorkOnDumpEdgeDensities(const cVQMLimitTimer&)
{
    return true;
}

bool cVQMTrafficSimulator::WorkOnFinalCalculations(const cVQMLimitTimer&)
{
    return true;
}

bool cVQMTrafficSimulator::WorkOnRefreshCommuteMap(const cVQMLimitTimer&)
{
    return true;
}

bool cVQMTrafficSimulator::WorkOnUpdateNeighborConnections(const cVQMLimitTimer&)
{
    return true;
}

bool cVQMTrafficSimulator::WorkOnFinishTripMap(const cVQMLimitTimer&)
{
    return true;
}

void cVQMTrafficSimulator::DecayTransitSwitchUsage() {}

void cVQMTrafficSimulator::RecalculateNeighborConnectionCapacities() {}

void cVQMTrafficSimulator::InvalidateIntersectionData(int, int, int, int) {}

void cVQMTrafficSimulator::UpdateIntersectionData(int, int, int, int) {}
