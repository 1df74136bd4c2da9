/*
 * Wraps the sound system and the view's renderer so that callers need no null checks of their own:
 * a missing service gives silence or false.
 */
#include "VQM000App/CityView/LabelTools/VQMSignAndLabelTools.h"

#include "HBFrame/Sound/cIHBSndSys.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace VQMSignAndLabelTools
{
void StartSound(uint32 sound)
{
    if (cIHBSndSys* sounds = WL::spSS)
        sounds->PostEvent(kSoundEventStart, sound, 0, 0, 0);
}

bool PickTerrain(cIVQMView3DWin* view, int32 x, int32 y, float* point)
{
    cIVQM3DRender* renderer = view ? view->GetRenderer() : nullptr;
    return renderer && renderer->PickTerrain(x, y, point, false, true);
}

bool PickOwner(cIVQMView3DWin* view, int32 x, int32 y, cIVQMOccupantFilter* filter, uint32 iid, void** out)
{
    cIVQM3DRender* renderer = view ? view->GetRenderer() : nullptr;
    cIQ3DModelInstance* model = nullptr;
    if (!renderer || !renderer->Pick(x, y, filter, model) || !model)
        return false;
    // The owner is reached through the model, so it is queried before the model's reference is
    // given back. On success the caller must release what out receives.
    cIHBUnknown* owner = model->GetOwner();
    const bool found = owner && owner->QueryInterface(iid, out);
    model->Release();
    return found;
}
} // namespace VQMSignAndLabelTools
