/*
 * Lists the keys of one group's exemplars by asking the resource manager for all keys that pass a
 * filter on type and group, then copying them one by one into a vector through a callback.
 */
#include "VQMRes/Exemplars/KZResExemplarKeys.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResFilterFixedGroupAndTypeId.h"

namespace
{
// The untyped pointer must be the vector that KZResListExemplarKeys passes along with this
// function.
void CollectExemplarKey(const cHBPersistResourceKey& key, void* keys)
{
    static_cast<std::vector<cHBPersistResourceKey>*>(keys)->push_back(key);
}
} // namespace

std::vector<cHBPersistResourceKey> KZResListExemplarKeys(cIHBPersistResourceManager* resources, uint32 group)
{
    std::vector<cHBPersistResourceKey> keys;
    if (!resources)
        return keys;
    cJXAutoRefCount<cIHBPersistResourceKeyFilter> filter(
        new cKZResFilterFixedGroupAndTypeId(cIKZResExemplar::kType, group));
    cIHBPersistResourceKeyList* listed = nullptr;
    resources->GetAvailableResourceList(&listed, filter);
    if (listed)
    {
        // The keys are copied out before the list is released, so the result does not depend on
        // it.
        listed->EnumKeys(CollectExemplarKey, &keys);
        listed->Release();
    }
    return keys;
}
