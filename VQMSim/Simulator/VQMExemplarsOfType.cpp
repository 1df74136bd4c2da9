#include "VQMSim/Simulator/VQMExemplarsOfType.h"

#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/cIKZResExemplar.h"

namespace
{
constexpr uint32 kPropExemplarTypeOfExemplar = 0x10;
} // namespace

void VQMForEachExemplarOfType(
    uint32 exemplarType, const std::function<void(const cHBPersistResourceKey&, cIKZPropertyHolder*)>& visit)
{
    cIHBPersistResourceManager* resources = WL::spRM;
    cJXAutoRefCount<cIHBPersistResourceKeyList> keys;
    if (!resources ||
        !resources->GetAvailableResourceListForType(
            reinterpret_cast<cIHBPersistResourceKeyList**>(keys.AsPPVoidParam()), cIKZResExemplar::kType) ||
        !keys)
        return;
    for (uint32 index = 0; index < keys->Size(); ++index)
    {
        const cHBPersistResourceKey key = keys->GetKey(index);
        cJXAutoRefCount<cIKZResExemplar> exemplar;
        resources->GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr);
        cIKZPropertyHolder* holder = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr;
        uint32 type = 0;
        if (holder && cKZPropertyHelp::GetPropertyValue(holder, kPropExemplarTypeOfExemplar, type) &&
            type == exemplarType)
            visit(key, holder);
    }
}
