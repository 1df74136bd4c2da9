#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"

#include <vector>

class cIKZPropertyHolder;
class cIQ3DModelInstance;
class cIVQM3DPlaceableObject;

// Small questions the model maker asks of occupants, their property holders
// and their renderer links.
class VQMOccupantModelHelp
{
public:
    // False for a null holder.
    static bool HasProperty(const cIKZPropertyHolder* holder, uint32 id);
    // A bool property that is present and true.
    static bool IsPropertyTrue(const cIKZPropertyHolder* holder, uint32 id);
    // A uint32 property equal to value.
    static bool IsPropertyEqual(const cIKZPropertyHolder* holder, uint32 id, uint32 value);
    // The models a renderer link holds, lent for the duration of a call.
    static std::vector<cIQ3DModelInstance*> LinkModels(cIVQM3DPlaceableObject* link);

    // The occupant (or model) as one of its interfaces, or null.
    template <class tFamily>
    static cJXAutoRefCount<tFamily> As(cIHBUnknown* object, uint32 iid = tFamily::kIID)
    {
        cJXAutoRefCount<tFamily> family;
        if (object)
            object->QueryInterface(iid, family.AsPPVoidParam());
        return family;
    }
};
