#pragma once
#include "VQMSim/Simulator/cIVQMResidentialSimulator.h"

// A residential simulator of a city without residents.
class cNullVQMResidentialSimulator : public cIVQMResidentialSimulator
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    uint32 GetPopulation() override { return 0; }
    float GetCellWorkforcePercent(uint32, uint32) override { return 0.0f; }
    cIVQMSimGrid<uint8>* GetProximityMap(int32) override { return nullptr; }
    cIVQMSimGrid<float>* GetSchoolAverageGradeMap() override { return nullptr; }
    cIVQMSimGrid<float>* GetHospitalAverageGradeMap() override { return nullptr; }
    void GetHospitalBuildings(ilist<cIVQMOccupant*>&) override {}
    void GetSchoolBuildings(ilist<cIVQMOccupant*>&) override {}
    bool GetOccupantCoverage(cIVQMOccupant*, float, float&, float&) override { return false; }
};
