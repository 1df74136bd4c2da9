#pragma once
#include "VQMSim/Simulator/cIVQMPoliceSimulator.h"

// A police simulator of a city without police stations.
class cNullVQMPoliceSimulator : public cIVQMPoliceSimulator
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool IsPoliceStation(cIVQMOccupant*) override { return false; }
    void GetPoliceStations(ilist<cIVQMOccupant*>&) override {}
    bool GetOccupantCoverage(cIVQMOccupant*, float, float&, float&) override { return false; }
    cIVQMSimGrid<uint8>* GetPolicePowerGrid() const override { return nullptr; }
    int32 ResetUnjailedCriminals() override { return 0; }
    int32 GetJailPopulation() const override { return 0; }
    void ProcessMonthlyCrimeStats() override {}
};
