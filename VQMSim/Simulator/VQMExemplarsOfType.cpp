#include "VQMSim/Simulator/VQMExemplarsOfType.h"

#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceKeyFilterByTypeAndGroup.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/cIKZResExemplar.h"

namespace
{
constexpr uint32 kPropExemplarTypeOfExemplar = 0x10;
} // namespace

namespace
{
using tExemplarVisit = std::function<void(const cHBPersistResourceKey&, cIKZPropertyHolder*)>;

// Every listed resource that is an exemplar, as its holder.
void VisitListedExemplars(cIHBPersistResourceManager& resources, cIHBPersistResourceKeyList& keys,
                          const tExemplarVisit& visit)
{
    for (uint32 index = 0; index < keys.Size(); ++index)
    {
        const cHBPersistResourceKey key = keys.GetKey(index);
        const cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(&resources, key);
        if (cIKZPropertyHolder* holder = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr)
            visit(key, holder);
    }
}
} // namespace

void VQMForEachExemplarOfType(uint32 exemplarType, const tExemplarVisit& visit)
{
    cIHBPersistResourceManager* resources = WL::spRM;
    cJXAutoRefCount<cIHBPersistResourceKeyList> keys;
    if (!resources ||
        !resources->GetAvailableResourceListForType(
            reinterpret_cast<cIHBPersistResourceKeyList**>(keys.AsPPVoidParam()), cIKZResExemplar::kType) ||
        !keys)
        return;
    VisitListedExemplars(
        *resources, *keys,
        [&](const cHBPersistResourceKey& key, cIKZPropertyHolder* holder)
        {
            uint32 type = 0;
            if (cKZPropertyHelp::GetPropertyValue(holder, kPropExemplarTypeOfExemplar, type) &&
                type == exemplarType)
                visit(key, holder);
        });
}

void VQMForEachExemplarInGroup(uint32 resourceType, uint32 group, const tExemplarVisit& visit)
{
    cIHBPersistResourceManager* resources = WL::spRM;
    cJXAutoRefCount<cIHBPersistResourceKeyList> keys;
    cHBPersistResourceKeyFilterByTypeAndGroup filter(resourceType, group);
    if (!resources ||
        !resources->GetAvailableResourceList(
            reinterpret_cast<cIHBPersistResourceKeyList**>(keys.AsPPVoidParam()), &filter) ||
        !keys)
        return;
    VisitListedExemplars(*resources, *keys, visit);
}
