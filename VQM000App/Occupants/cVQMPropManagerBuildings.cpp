/*
 * Ties props to a building through a cVQMBuildingPropList kept as a property on the building's
 * property holder. AddBuildingProp makes that list on first use, and the removers take the
 * property off once no props are left. Each prop is also filed in the occupant manager, so removal
 * has to undo both. The overloads that take a cell find the first building there and pass it to
 * those that take a building.
 */
#include "VQM000App/Occupants/cVQMBuildingPropList.h"
#include "VQM000App/Occupants/cVQMPropManager.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"

namespace
{
constexpr uint32 kBuildingOccupantType = 0x278128A0;
}

cIVQMOccupant* cVQMPropManager::FirstBuildingAt(int x, int z)
{
    cIVQMOccupant* building = nullptr;
    if (!mpOccupantManager ||
        !mpOccupantManager->GetFirstOccupantByStandardCityCell(building, x, z, kBuildingOccupantType))
        return nullptr;
    return building;
}

bool cVQMPropManager::GetBuildingProps(ilist<cIVQMOccupant*>& list, cIVQMOccupant* building)
{
    // A null building goes in as a null holder and ends as no list, so the result is false and the
    // caller's list stays as it was.
    const auto props = cVQMBuildingPropList::Find(building ? building->AsPropertyHolder() : nullptr);
    if (!props)
        return false;
    for (const auto& prop : props->Props())
    {
        prop->AddRef();
        list.push_back(prop);
    }
    return true;
}

bool cVQMPropManager::GetBuildingProps(ilist<cIVQMOccupant*>& list, int x, int z)
{
    // The pointer is written straight into the holder, as a query result would be, so no second
    // reference is added and the holder releases the one it was given.
    cJXAutoRefCount<cIVQMOccupant> building;
    *building.AsPPVoidParam() = FirstBuildingAt(x, z);
    return building && GetBuildingProps(list, building);
}

bool cVQMPropManager::AddBuildingProp(cIVQMOccupant* building, cIVQMOccupant* prop)
{
    if (!mpOccupantManager || !building || !prop)
        return false;
    // A prop that is already filed skips both Init and insertion, so it is not entered a second
    // time.
    if (!prop->IsFlagSet(cIVQMOccupant::kFlagFiled) &&
        (!prop->Init() || !mpOccupantManager->InsertOccupant(prop, 0)))
        return false;
    cIKZPropertyHolder* holder = building->AsPropertyHolder();
    auto props = cVQMBuildingPropList::Find(holder);
    if (!props)
    {
        // The list belongs to the building's properties from here on; later calls find it again
        // under the same property ID.
        props = new cVQMBuildingPropList;
        holder->AddProperty(cVQMBuildingPropList::kProperty, static_cast<cIHBUnknown*>(props), false);
    }
    props->Add(prop);
    SetPropUsage(prop, kUsageBuilding);
    return true;
}

bool cVQMPropManager::RemoveBuildingProps(cIVQMOccupant* building)
{
    cIKZPropertyHolder* holder = building ? building->AsPropertyHolder() : nullptr;
    const auto props = cVQMBuildingPropList::Find(holder);
    if (!props)
        return false;
    // The whole list is taken before the first prop goes, so the loop does not depend on the
    // building's list while props are shut down.
    for (const auto& prop : props->TakeAll())
    {
        TakeOutOfOccupantManager(prop);
        prop->Shutdown();
    }
    holder->RemoveProperty(cVQMBuildingPropList::kProperty, false);
    return true;
}

bool cVQMPropManager::RemoveBuildingProps(int x, int z)
{
    cJXAutoRefCount<cIVQMOccupant> building;
    *building.AsPPVoidParam() = FirstBuildingAt(x, z);
    return building && RemoveBuildingProps(building);
}

bool cVQMPropManager::RemoveBuildingProp(cIVQMOccupant* building, cIVQMOccupant* prop)
{
    cIKZPropertyHolder* holder = building ? building->AsPropertyHolder() : nullptr;
    const auto props = cVQMBuildingPropList::Find(holder);
    if (!props || !props->Contains(prop))
        return false;
    // Held across the removal: the list may hold the last reference.
    cJXAutoRefCount<cIVQMOccupant> held(prop);
    TakeOutOfOccupantManager(prop);
    prop->Shutdown();
    props->Remove(prop);
    // Tested after the removal: taking out one of two props keeps the list, taking out the second
    // drops the property as well.
    if (props->IsEmpty())
        holder->RemoveProperty(cVQMBuildingPropList::kProperty, false);
    return true;
}
