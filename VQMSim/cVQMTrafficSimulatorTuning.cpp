/*
 * Defines the simulator's static tables and gives neutral answers in place of tuned ones:
 * ordinances are off with a factor of 1, cells have no workforce, and the readers change nothing.
 */
#include "VQMSim/cVQMTrafficSimulator.h"

// Static storage starts at zero, so each inverse speed is 0 until something fills the table.
float cVQMTrafficSimulator::mfInverseMaximumSpeed[kTravelTypes * kNetworkTypes];
bool cVQMTrafficSimulator::mbTravelTypeAffectedByTraffic[kTravelTypes];
cVQMResponseCurve cVQMTrafficSimulator::mCongestionToInverseSpeedCurve;
bool cVQMTrafficSimulator::mbStaticInitialized = false;
uint32 cVQMTrafficSimulator::sNetworkInfoAllocator = sizeof(NetworkInfo);

cVQMTrafficSimulator::tTuning::tTuning()
{
    mfInverseCapacity.fill(1.0f);
}

void cVQMTrafficSimulator::ResetStatics() {}

void cVQMTrafficSimulator::ReadSimulatorTunableValues() {}

void cVQMTrafficSimulator::ReadTuning(const cIKZPropertyHolder*) {}

float cVQMTrafficSimulator::GetOrdinanceFactor(uint32)
{
    return 1.0f;
}

bool cVQMTrafficSimulator::IsOrdinanceOn(uint32)
{
    return false;
}

float cVQMTrafficSimulator::GetCellWorkforcePercent(int, int)
{
    return 0.0f;
}
