#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"

#include <vector>

class cIKZPropertyHolder;

// The props of one building, kept as an object property of the building. It
// holds a reference to each prop, so that a prop taken out of the occupant
// manager elsewhere is never left dangling in the list.
class cVQMBuildingPropList : public cJXCountedInterface<cIHBUnknown>
{
public:
    // Answered besides the base interface, so that the list is told apart
    // from any other object stored under the same property.
    static constexpr uint32 kIID = 0xA8322B80;
    static constexpr uint32 kProperty = 0xA8322B7F;

    bool QueryInterface(uint32 iid, void** out) override;

    // The building's list; null when it has none.
    static cJXAutoRefCount<cVQMBuildingPropList> Find(cIKZPropertyHolder* building);

    bool Contains(cIVQMOccupant* prop) const;
    // False when the prop was already listed.
    bool Add(cIVQMOccupant* prop);
    // False when the prop was not listed.
    bool Remove(cIVQMOccupant* prop);
    bool IsEmpty() const { return mProps.empty(); }
    // The list emptied into the caller's hands, references and all.
    std::vector<cJXAutoRefCount<cIVQMOccupant>> TakeAll();
    const std::vector<cJXAutoRefCount<cIVQMOccupant>>& Props() const { return mProps; }

private:
    std::vector<cJXAutoRefCount<cIVQMOccupant>> mProps;
};
