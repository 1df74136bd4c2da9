/*
 * Keeps the counted list of one building's props, which callers reach through Find on the
 * building's properties and then add to, remove from or empty, each entry holding a reference to
 * its prop.
 */
#include "VQM000App/Occupants/cVQMBuildingPropList.h"

#include "VQMLib/Properties/cIKZPropertyHolder.h"

#include <algorithm>
#include <utility>

bool cVQMBuildingPropList::QueryInterface(uint32 iid, void** out)
{
    if (iid != kIID)
        return cJXCountedInterface<cIHBUnknown>::QueryInterface(iid, out);
    *out = static_cast<cIHBUnknown*>(this);
    AddRef();
    return true;
}

cJXAutoRefCount<cVQMBuildingPropList> cVQMBuildingPropList::Find(cIKZPropertyHolder* building)
{
    cJXAutoRefCount<cVQMBuildingPropList> held;
    cIHBUnknown* list = nullptr;
    if (building && building->GetProperty(kProperty, kIID, reinterpret_cast<void**>(&list)) && list)
    {
        // The list takes its own reference here before the one that came with the property is
        // released. The cast back relies on QueryInterface answering kIID with the cIHBUnknown
        // base.
        held = static_cast<cVQMBuildingPropList*>(list);
        list->Release();
    }
    return held;
}

bool cVQMBuildingPropList::Contains(cIVQMOccupant* prop) const
{
    return std::any_of(mProps.begin(), mProps.end(), [prop](const auto& held) { return held == prop; });
}

bool cVQMBuildingPropList::Add(cIVQMOccupant* prop)
{
    if (!prop || Contains(prop))
        return false;
    mProps.emplace_back(prop);
    return true;
}

bool cVQMBuildingPropList::Remove(cIVQMOccupant* prop)
{
    const auto found =
        std::find_if(mProps.begin(), mProps.end(), [prop](const auto& held) { return held == prop; });
    if (found == mProps.end())
        return false;
    mProps.erase(found);
    return true;
}

std::vector<cJXAutoRefCount<cIVQMOccupant>> cVQMBuildingPropList::TakeAll()
{
    // The member is already empty when the caller drops the references.
    return std::exchange(mProps, {});
}
