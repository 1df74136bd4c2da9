/*
 * Looks up network textures for the current zoom and keeps them in one cache shared by all pieces,
 * together with the draw context and binding factory, which are fetched on first use. A texture id
 * without zoom bits gets the current zoom added, so ChangeZoomLevel empties the cache after
 * storing the new level.
 */
#include "VQMNetworks/Pieces/cVQMNetworkOccupant.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "Q3DLib/cIQ3DModelRenderer.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQMLib/Windows/WLAccessors.h"

cJXAutoRefCount<cIVQMNetworkDrawContext> cVQMNetworkOccupant::spDrawContext;
cJXAutoRefCount<cIQ3DTextureBindingFactory> cVQMNetworkOccupant::spTextureBindingFactory;
cVQMNetworkOccupant::tTextureCache cVQMNetworkOccupant::sTexResIdToInfoMap;
int32 cVQMNetworkOccupant::sCurZoom = cVQMNetworkOccupant::kNearestTextureZoom;

int32 cVQMNetworkOccupant::TextureZoomOf(const cIQ3DModelRenderer* context)
{
    // The view counts its zoom levels from 0, network textures from 1.
    return context ? context->GetZoom() + 1 : sCurZoom;
}

void cVQMNetworkOccupant::ChangeZoomLevel(cIQ3DModelRenderer* context)
{
    sCurZoom = TextureZoomOf(context);
    ReleaseTextures();
}

void cVQMNetworkOccupant::ReleaseTextures()
{
    sTexResIdToInfoMap.clear();
}

cIQ3DTextureBindingFactory* cVQMNetworkOccupant::TextureBindingFactory()
{
    if (!spTextureBindingFactory)
        spTextureBindingFactory = WL::spTextureBindingFactory;
    return spTextureBindingFactory;
}

cIVQMNetworkDrawContext* cVQMNetworkOccupant::DrawContext()
{
    if (spDrawContext)
        return spDrawContext;
    cIHBCOM* registry = ZADID();
    cIVQMNetworkDrawContext* made = nullptr;
    if (registry &&
        registry->GetClassObject(cIVQMNetworkDrawContext::kCLSID, cIVQMNetworkDrawContext::kIID,
                                 reinterpret_cast<void**>(&made)) &&
        made)
    {
        // The assignment takes its own reference, so the one handed out by GetClassObject is given
        // back.
        spDrawContext = made;
        made->Release();
    }
    return spDrawContext;
}

cQ3DTextureBinding* cVQMNetworkOccupant::CachedTexture(uint32 instance)
{
    // An id that already names a zoom is used as it is.
    if ((instance & kTextureZoomBits) == 0)
        instance += uint32(sCurZoom);
    // The factory is asked only when the entry is new, so a missing texture is not looked up again
    // until ReleaseTextures.
    const auto [entry, added] = sTexResIdToInfoMap.try_emplace(instance);
    cIQ3DTextureBindingFactory* factory = added ? TextureBindingFactory() : nullptr;
    cQ3DTextureBinding* binding = nullptr;
    // A failure stays in the cache as null.
    if (factory &&
        factory->GetBinding(cHBPersistResourceKey(kTextureType, kTextureGroup, instance), &binding))
        entry->second = binding;
    if (binding)
        binding->Release();
    return entry->second;
}

cQ3DTextureBinding* cVQMNetworkOccupant::GetTexture(uint32 instance, uint32 fallback)
{
    cQ3DTextureBinding* primary = CachedTexture(instance);
    // A fallback equal to the first id would only find the same null entry.
    if (primary || fallback == 0 || fallback == instance)
        return primary;
    return CachedTexture(fallback);
}
