/*
 * Gives the day's traffic cycle its shortest form: DoDailySimulation and the single work states
 * report true without looking at their timers, while WorkOnSimCycle reports false. The iterators
 * can be reset, and EnterCycleState records the phase without starting any work.
 */
#include "VQMSim/cVQMTrafficSimulator.h"

#include "VQMLib/cVQMLimitTimer.h"

// The daily cycle; until it is built the day's call ends at once.

void cVQMTrafficSimulator::ScanningIterator::Reset()
{
    mX = mZ = 0;
    mState = 0;
}

bool cVQMTrafficSimulator::ScanningIterator::Next(int32&, int32&)
{
    // False comes back with both outputs unwritten, so a caller must not read a cell from them.
    mState = 2;
    return false;
}

void cVQMTrafficSimulator::BoundaryIterator::Reset()
{
    mX = mX0;
    mZ = mZ0;
    mState = 0;
}

bool cVQMTrafficSimulator::DoDailySimulation()
{
    return true;
}

void cVQMTrafficSimulator::DoMonthlySimulation() {}

bool cVQMTrafficSimulator::WorkOnSimCycle(const cVQMLimitTimer&)
{
    return false;
}

void cVQMTrafficSimulator::EnterCycleState(uint32 state)
{
    // The phase keeps the low eight bits: 255 is the highest state that fits, and 256 would be
    // stored as 0.
    mCyclePhase = uint8(state);
}

bool cVQMTrafficSimulator::WorkOnStartRecalc(const cVQMLimitTimer&)
{
    return true;
}

bool cVQMTrafficSimulator::WorkOnConfirmTrips(const cVQMLimitTimer&)
{
    return true;
}

bool cVQMTrafficSimulator::WorkOnReRouteTrips(const cVQMLimitTimer&)
{
    return true;
}

bool cVQMTrafficSimulator::WorkOnFullTrips(const cVQMLimitTimer&)
{
    return true;
}

bool cVQMTrafficSimulator::WorkOnUpdateSubnetworkInfo(const cVQMLimitTimer&)
{
    return true;
}

bool cVQMTrafficSimulator::WorkOnFerryRoutes(const cVQMLimitTimer&)
{
    return true;
}

void cVQMTrafficSimulator::ResetTrafficSourceIterator() {}

void cVQMTrafficSimulator::ResetLotIterator() {}
