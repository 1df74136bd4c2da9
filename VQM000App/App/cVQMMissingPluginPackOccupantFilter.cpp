/*
 * Picks out the occupants that name a plug-in pack and whose model cannot be loaded. Each check
 * asks cVQMModelMakerUtility for model IDs at one zoom and rotation and tries to load a model from
 * the resource manager. When a view yields no ID, other zooms are tried before the occupant is
 * given up as having no model ID.
 */
#include "VQM000App/App/cVQMMissingPluginPackOccupantFilter.h"

#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResource.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <vector>

bool cVQMMissingPluginPackOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    const cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr;
    // The property test comes first and spares occupants without a pack the resource lookup. An
    // occupant with no model ID at any zoom tried is not included, since nothing shows a model to
    // be missing.
    return holder && holder->HasProperty(kPluginPackProperty) &&
           AreModelsAvailable(occupant) == kModelsMissing;
}

cVQMMissingPluginPackOccupantFilter::ModelAvailability
cVQMMissingPluginPackOccupantFilter::AreModelsAvailable(cIVQMOccupant* occupant) const
{
    const cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    const bool worldModel = holder && holder->HasProperty(kWorldModelProperty);
    uint32 state = 0;
    int32 orientation = 0;
    cVQMModelMakerUtility::GetOccupantOrientationAndState(occupant, state, orientation);
    const ModelAvailability here = AreModelsAvailableForZoomAndRotation(occupant, int(mZoom), int(mRotation),
                                                                        orientation, state, worldModel);
    if (here != kNoModelID)
        return here;
    // The other zooms are tried from the highest down, at rotation 0; with a kZoomCount of 5 and
    // mZoom 3 that is 4, 2, 1, 0. The first to yield an ID decides, whether its model is present
    // or missing.
    for (int zoom = kZoomCount - 1; zoom >= 0; --zoom)
    {
        if (uint32(zoom) == mZoom)
            continue;
        const ModelAvailability there =
            AreModelsAvailableForZoomAndRotation(occupant, zoom, 0, orientation, state, worldModel);
        if (there != kNoModelID)
            return there;
    }
    return kNoModelID;
}

cVQMMissingPluginPackOccupantFilter::ModelAvailability
cVQMMissingPluginPackOccupantFilter::AreModelsAvailableForZoomAndRotation(cIVQMOccupant* occupant, int zoom,
                                                                          int rotation, int orientation,
                                                                          uint32 state, bool worldModel)
{
    std::vector<uint32> ids;
    uint32 type = 0, group = 0;
    cVQMModelMakerUtility::GetAllModelInstanceIDs(ids, nullptr, occupant, zoom, rotation, orientation,
                                                  worldModel, state, &type, &group);
    // The first ID that is not 0 settles the result, and later ones are not looked at. A list of
    // 0, 0, 8 tests 8; an empty list or one of zeros gives kNoModelID.
    for (const uint32 id : ids)
    {
        if (id == 0)
            continue;
        cIHBPersistResourceManager* resources = WL::spRM;
        cIHBPersistResource* model = nullptr;
        // Without a resource manager an ID counts as missing, as does a lookup that succeeds but
        // hands back no resource.
        if (!resources ||
            !resources->GetResource(cHBPersistResourceKey(type, group, id), cIHBPersistResource::kIID,
                                    reinterpret_cast<void**>(&model), 0, nullptr) ||
            !model)
            return kModelsMissing;
        // Only the model's existence matters, so the reference is dropped at once.
        model->Release();
        return kModelsPresent;
    }
    return kNoModelID;
}
