#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/cQ3DModelInstance.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/tests/Utility/NullVQM3DRender.h"

#include <map>
#include <utility>

// Picks the occupant placed at a screen point when the filter lets it, in
// a model instance of its own that the caller releases.
class cPickingVQM3DRender : public cUncounted<cNullVQM3DRender>
{
public:
    bool Pick(int x, int y, cIVQMOccupantFilter* filter, cIQ3DModelInstance*& out) override
    {
        out = nullptr;
        const auto found = mOccupants.find({x, y});
        if (found == mOccupants.end() || (filter && !filter->IsOccupantIncluded(found->second)))
            return false;
        cJXAutoRefCount<cQ3DModelInstance> model(new cQ3DModelInstance);
        model->SetOwner(found->second);
        out = model;
        out->AddRef();
        return true;
    }
    void Place(int x, int y, cIVQMOccupant* occupant) { mOccupants[{x, y}] = occupant; }

    std::map<std::pair<int, int>, cIVQMOccupant*> mOccupants;
};
