#pragma once
#include "VQMSim/Simulator/cIVQMFloraSimulator.h"

// A flora simulator that knows no flora type.
class cNullVQMFloraSimulator : public cIVQMFloraSimulator
{
public:
    bool SaveObliterated(cIHBPersistDBSegment*) override { return false; }
    cVQMStaticFloraData* GetStaticFloraData(uint32) const override { return nullptr; }
    bool IsFloraTypeValid(uint32) override { return false; }
    bool IsFloraFamilyTypeValid(uint32) override { return false; }
    void GetFloraTypesByFamily(std::set<uint32>&, uint32) override {}
    void GetAllFloraTypes(std::vector<uint32>&) override {}
    cIVQMOccupant* AddNewFloraOccupant(uint32, float*, bool) override { return nullptr; }
    int64 GetCostOfOccupantDemolition(cIVQMOccupant*, int) override { return 0; }
    void DemolishFloraOccupant(cIVQMOccupant*, int) override {}
    void DemolishFloraInCellArea(const VQMRect<int>&, int) override {}
};
