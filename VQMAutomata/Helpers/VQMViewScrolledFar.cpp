#include "VQMAutomata/Helpers/VQMViewScrolledFar.h"

#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cIVQMCameraControl.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

bool VQMViewScrolledFar(cQ3DVector3& reference, const float (&granularitySquared)[kVQMViewZoomLevels])
{
    cIVQM3DRender* renderer = WL::spRenderer;
    cIVQMCameraControl* camera = renderer ? renderer->GetCameraControl() : nullptr;
    if (!camera)
        return false;
    cQ3DVector3 target;
    camera->GetViewTargetPosition(target);
    const int zoom = std::clamp(camera->GetZoom(), 0, kVQMViewZoomLevels - 1);
    const cQ3DVector3 moved = target - reference;
    if (moved.x * moved.x + moved.y * moved.y + moved.z * moved.z <= granularitySquared[zoom])
        return false;
    reference = target;
    return true;
}
