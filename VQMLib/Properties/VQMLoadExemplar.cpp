/*
 * Fetches exemplars by key; the short form hands the global manager to the other, which holds the
 * one null check.
 */
#include "VQMLib/Properties/VQMLoadExemplar.h"

#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Windows/WLAccessors.h"

cJXAutoRefCount<cIKZResExemplar> VQMLoadExemplar(const cHBPersistResourceKey& key)
{
    return VQMLoadExemplar(WL::spRM, key);
}

cJXAutoRefCount<cIKZResExemplar> VQMLoadExemplar(cIHBPersistResourceManager* resources,
                                                 const cHBPersistResourceKey& key)
{
    cJXAutoRefCount<cIKZResExemplar> exemplar;
    // Both kinds of failure give an empty pointer, so callers must test the result.
    if (resources)
        resources->GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr);
    return exemplar;
}
