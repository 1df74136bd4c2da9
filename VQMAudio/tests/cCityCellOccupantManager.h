#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"

// The occupant manager of a city of 16-metre cells, which only places cells.
class cCityCellOccupantManager : public cUncounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }
    void StandardCityCellToPosition(int x, int z, float& px, float& pz) const override
    {
        px = 16.0f * float(x);
        pz = 16.0f * float(z);
    }
};
