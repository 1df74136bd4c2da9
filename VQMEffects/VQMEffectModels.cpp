/*
 * Looks a model up by its instance ID in the resource manager and hands it back in a counted
 * reference, which is null when there is nothing to give.
 */
#include "VQMEffects/VQMEffectModels.h"

#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Windows/WLAccessors.h"

cJXAutoRefCount<cIQ3DResModel> nVQMEffectModels::FetchModel(uint32 modelID)
{
    cJXAutoRefCount<cIQ3DResModel> model;
    cIHBPersistResourceManager* resources = WL::spRM;
    if (modelID == 0 || !resources)
        return model;
    const cHBPersistResourceKey key{cIQ3DResModel::kType, kModelGroup, modelID};
    if (!resources->GetResource(key, cIQ3DResModel::kIID, model.AsPPVoidParam(), 0, nullptr))
        model = nullptr;
    return model;
}
