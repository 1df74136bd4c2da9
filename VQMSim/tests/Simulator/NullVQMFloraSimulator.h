/*
 * Lookups find nothing, additions are refused, and demolition calls pass without effect. No state
 * is kept, so a type or occupant offered here is not found by later calls.
 */
#pragma once
#include "VQMSim/Flora/cIVQMFloraSimulator.h"

// A flora simulator that knows no flora type.
class cNullVQMFloraSimulator : public cIVQMFloraSimulator
{
public:
    bool SaveObliterated(cIHBPersistDBSegment*) override { return false; }
    bool AddStaticFloraData(cVQMStaticFloraData*) override { return false; }
    bool AddStaticFloraData(const cHBPersistResourceKey&, cIKZResExemplar*) override { return false; }
    cVQMStaticFloraData* GetStaticFloraData(uint32) const override { return nullptr; }
    // Only the count is written; the ID buffer is left alone, so a null pointer does no harm here.
    void GetAllFloraTypes(uint32*, uint32& count) override { count = 0; }
    // Entries already in the vector are dropped here, while the set and vector queries below leave
    // theirs as passed.
    void GetAllFloraFamilyTypes(std::vector<uint32>& families) override { families.clear(); }
    uint32 GetFloraTypesByFilter(std::set<uint32>&, cIVQMFloraTypeFilter*) override { return 0; }
    bool IsFloraTypeValid(uint32) override { return false; }
    bool IsFloraFamilyTypeValid(uint32) override { return false; }
    void GetFloraTypesByFamily(std::set<uint32>&, uint32) override {}
    void GetAllFloraTypes(std::vector<uint32>&) override {}
    bool LocationIsOKForNewFlora(uint32, float, float, cIVQMOccupant*) override { return false; }
    uint32 GetBestFloraTypeForLocation(float, float, float& score) override
    {
        score = 0.0f;
        return 0;
    }
    bool AddNewFloraOccupant(cIVQMOccupant*) override { return false; }
    cIVQMOccupant* AddNewFloraOccupant(uint32, float*, bool) override { return nullptr; }
    int64 GetCostOfOccupantDemolition(cIVQMOccupant*, int) override { return 0; }
    void DemolishFloraOccupant(cIVQMOccupant*, int) override {}
    void DemolishFloraInCellArea(const VQMRect<int>&, int) override {}
    // Answers true although nothing is demolished, unlike the add and kill calls, so a caller that
    // stops on false goes on.
    bool DemolishFloraInBoundingBox(const float*, const float*, int) override { return true; }
    bool KillFloraOccupant(cIVQMOccupant*) override { return false; }
};
