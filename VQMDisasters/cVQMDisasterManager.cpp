/*
 * Holds the instances of one kind of disaster and ends them together. Each listed instance carries
 * one reference, taken on adding and given back on removal or in Shutdown. During Shutdown the add
 * and remove calls only queue their instance, and the queues are replayed through the same two
 * methods afterwards.
 */
#include "VQMDisasters/cVQMDisasterManager.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMDisasters/cIVQMDisasterInstance.h"

#include <algorithm>

cVQMDisasterManager::~cVQMDisasterManager()
{
    // The derived part is gone by now: only the list is left to let go.
    if (mbInitialized)
        cVQMDisasterManager::Shutdown();
}

bool cVQMDisasterManager::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIVQMDisasterManager::kIID)
        *out = static_cast<cIVQMDisasterManager*>(this);
    else if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else
        return cJXUnknown::QueryInterface(iid, out);
    AddRef();
    return true;
}

uint32 cVQMDisasterManager::AddRef()
{
    // Both interfaces and the base class share the one count in cJXUnknown.
    return cJXUnknown::AddRef();
}

uint32 cVQMDisasterManager::Release()
{
    return cJXUnknown::Release();
}

bool cVQMDisasterManager::Init()
{
    mbInitialized = true;
    return true;
}

bool cVQMDisasterManager::Shutdown()
{
    if (!mbInitialized)
        return true;
    // An instance may remove itself from within its own Shutdown. The walk runs over a swapped-out
    // list, so a removal replayed later finds nothing there and cannot release the instance a
    // second time.
    mbDeferred = true;
    tInstanceList instances;
    instances.swap(mInstances);
    for (cIVQMDisasterInstance* instance : instances)
    {
        instance->Shutdown();
        instance->Release();
    }
    mbDeferred = false;
    // The flag has to be down first, or the replayed calls would be queued again.
    ProcessTempAddRemoveLists();
    mbInitialized = false;
    return true;
}

void cVQMDisasterManager::AddInstanceToList(cIVQMDisasterInstance* instance)
{
    if (mbDeferred)
    {
        mPendingAdditions.push_back(instance);
        return;
    }
    // Refusing duplicates keeps it at one reference per instance, which a single removal gives
    // back.
    if (!instance || std::find(mInstances.begin(), mInstances.end(), instance) != mInstances.end())
        return;
    mInstances.push_back(instance);
    instance->AddRef();
}

bool cVQMDisasterManager::RemoveInstanceFromList(cIVQMDisasterInstance* instance)
{
    if (mbDeferred)
    {
        // While deferred, true means only that the request was queued, not that the instance was
        // listed.
        mPendingRemovals.push_back(instance);
        return true;
    }
    const auto found = std::find(mInstances.begin(), mInstances.end(), instance);
    if (found == mInstances.end())
        return false;
    mInstances.erase(found);
    // This may be the last reference, so the entry is erased first and the instance is not touched
    // afterwards.
    instance->Release();
    return true;
}

uint32 cVQMDisasterManager::GetActiveInstanceCount()
{
    // Listed instances in another phase are not counted, so zero does not mean that the list is
    // empty.
    return uint32(std::count_if(mInstances.begin(), mInstances.end(),
                                [](cIVQMDisasterInstance* instance)
                                { return instance->GetPhase() == cIVQMDisasterInstance::kPhaseActive; }));
}

const cIVQMDisasterManager::tInstanceList* cVQMDisasterManager::GetInstances()
{
    return &mInstances;
}

bool cVQMDisasterManager::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (message)
        message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam());
    return OnStandardMessage(standard);
}

void cVQMDisasterManager::ProcessTempAddRemoveLists()
{
    std::vector<cIVQMDisasterInstance*> additions;
    additions.swap(mPendingAdditions);
    for (cIVQMDisasterInstance* instance : additions)
        AddInstanceToList(instance);
    // Removals come after additions, so an instance queued for both ends up unlisted.
    std::vector<cIVQMDisasterInstance*> removals;
    removals.swap(mPendingRemovals);
    for (cIVQMDisasterInstance* instance : removals)
        RemoveInstanceFromList(instance);
}
