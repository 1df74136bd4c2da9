#pragma once
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMLib/Windows/WLAccessors.h"

// The occupants of one type on a rectangle of city cells, each with a
// reference held until the list goes.
class cVQMOccupantsInCells
{
public:
    cVQMOccupantsInCells(int x0, int z0, int x1, int z1, uint32 type) : mpManager(WL::spOccupantManager)
    {
        const int min[2] = {x0, z0};
        const int max[2] = {x1, z1};
        if (mpManager)
            mpManager->GetOccupantsByStandardCityCells(mOccupants, min, max, type, 0xFFFFFFFF);
    }
    ~cVQMOccupantsInCells()
    {
        if (mpManager)
            mpManager->ReleaseOccupantList(mOccupants);
    }
    cVQMOccupantsInCells(const cVQMOccupantsInCells&) = delete;
    cVQMOccupantsInCells& operator=(const cVQMOccupantsInCells&) = delete;

    const ilist<cIVQMOccupant*>& Get() const { return mOccupants; }

private:
    cIVQMOccupantManager* mpManager;
    ilist<cIVQMOccupant*> mOccupants;
};
