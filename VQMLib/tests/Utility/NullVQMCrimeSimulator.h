/*
 * Reports zero crime and no incidents through fixed answers, with null for the grid and for the
 * nearest sim or prop.
 */
#pragma once
#include "VQMSim/Crime/cIVQMCrimeSimulator.h"

// No crime anywhere.
class cNullVQMCrimeSimulator : public cIVQMCrimeSimulator
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMSimGrid<uint8>* GetCrimeGrid() override { return nullptr; }
    uint8 GetAverageCrime() const override { return 0; }
    uint32 GetMonthlyCrimeCount() const override { return 0; }
    // The three output pointers are not written or read, so null may be passed, and the values
    // behind them mean nothing after false.
    bool GetCrimeHotspot(uint8*, int32*, int32*) const override { return false; }
    cIVQMAutomaton* GetNearestCrimeSim(const cQ3DVector3&, float) override { return nullptr; }
    cIVQMPropOccupant* GetNearestCrimeProp(const cQ3DVector3&, float) override { return nullptr; }
    // The vector is not cleared, so check the result before its size.
    bool GetCrimeIncidentArray(std::vector<tCrimeIncident>&) override { return false; }
    bool SetVisualsCreated(uint32, bool) override { return false; }
    bool GetVisualsCreated(uint32) const override { return false; }
};
