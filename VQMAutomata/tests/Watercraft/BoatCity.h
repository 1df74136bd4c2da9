#pragma once
#include "VQMLib/tests/Utility/SizedCity.h"

// A square city of 16 m cells whose traffic network is the one given, with
// cell centres and bounds of its own, and with neither an automata
// controller manager nor city situations: a manager that starts takes
// them, and boats use none of them.
class cBoatCity : public cSizedCity
{
public:
    cBoatCity(int32 cells, cIVQMTrafficNetworkMap* network) : cSizedCity(cells, cells), mpNetwork(network)
    {
        mpAutomataControllerManager = nullptr;
    }

    cIVQMTrafficNetworkMap* GetTrafficNetwork() const override { return mpNetwork; }
    cIVQMCitySituationManager* GetCitySituationManager() const override { return nullptr; }
    void CellCenterToPosition(int x, int z, float& outX, float& outZ) const override
    {
        outX = (float(x) + 0.5f) * CellWidthX();
        outZ = (float(z) + 0.5f) * CellWidthZ();
    }
    bool CellIsInBounds(int x, int z) const override
    {
        return x >= 0 && z >= 0 && x < CellCountX() && z < CellCountZ();
    }
    bool LocationIsInBounds(float x, float z) const override
    {
        int cellX = 0;
        int cellZ = 0;
        PositionToCell(x, z, cellX, cellZ);
        return CellIsInBounds(cellX, cellZ);
    }

private:
    cIVQMTrafficNetworkMap* mpNetwork;
};
