#pragma once
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMLib/tests/Utility/BoxQueryRecorder.h"

#include <vector>

// An occupant manager that walks the occupants it is given, and gives back
// the lists it is handed.
class cWalkedOccupants : public cBoxQueryRecorder
{
public:
    using cBoxQueryRecorder::IterateOccupants;
    bool IterateOccupants(IterateCallback fn, void* data, int const*, int const*,
                          cIVQMOccupantFilter* filter) override
    {
        for (cIVQMOccupant* occupant : mOccupants)
            if ((!filter || filter->IsOccupantIncluded(occupant)) && !fn(occupant, data))
                return false;
        return true;
    }
    void ReleaseOccupantList(ilist<cIVQMOccupant*>& list) override
    {
        for (cIVQMOccupant* occupant : list)
            occupant->Release();
        list.clear();
    }
    std::vector<cIVQMOccupant*> mOccupants;
};
