/*
 * Fills an exemplar with new properties and saves it, undoing the fill if anything fails. The
 * exemplar may be the very object other code is using, so its properties are recorded before the
 * fill and put back when the fill or the save does not succeed.
 */
#include "VQMRes/Exemplars/KZResExemplarSave.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBPersistResource.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Properties/cIKZProperty.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"

#include <vector>

namespace
{
using SavedProperties = std::vector<cJXAutoRefCount<cIKZProperty>>;

// Takes a reference to each property, which keeps it alive after the holder has dropped it.
void KeepProperty(cIKZProperty* property, void* data)
{
    static_cast<SavedProperties*>(data)->emplace_back(property);
}

void PutBack(cIKZPropertyHolder& holder, const SavedProperties& properties)
{
    // Everything goes first, so properties that the fill added do not remain beside the old ones.
    holder.RemoveAllProperties(false);
    for (const cJXAutoRefCount<cIKZProperty>& property : properties)
        holder.AddProperty(property, false);
}
} // namespace

bool KZResSaveExemplar(cIHBPersistResourceManager& resources, const cHBPersistResourceKey& key,
                       cIHBPersistDBSegment& segment, const std::function<bool(cIKZPropertyHolder&)>& fill)
{
    cJXAutoRefCount<cIKZResExemplar> exemplar;
    if (!resources.GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr) || !exemplar)
    {
        exemplar = cJXAutoRefCount<cIKZResExemplar>(new cKZResExemplar);
        exemplar->SetKey(key);
    }
    cIKZPropertyHolder* holder = exemplar->AsIKZPropertyHolder();
    if (!holder)
        return false;
    SavedProperties before;
    holder->EnumProperties(KeepProperty, &before);
    cJXAutoRefCount<cIHBPersistResource> resource;
    // The order counts: a fill that returns false stops here, before anything is written to the
    // segment.
    if (fill(*holder) && exemplar->QueryInterface(cIHBPersistResource::kIID, resource.AsPPVoidParam()) &&
        resource)
    {
        resource->SetKey(key);
        if (resources.SaveResource(resource, key, segment))
            return true;
    }
    PutBack(*holder, before);
    return false;
}
