#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/CityView/CityLink/cVQMViewCityLink.h"
#include "VQM000App/CityView/Panel/VQMBackgroundPicture.h"
#include "VQM000App/CityView/Scroller/cVQMViewScroller.h"
#include "VQM000App/CityView/Window/cIVQMViewHost.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <string>

// A player's picture behind the city: one flat picture for every zoom, or
// failing that one per zoom level. The first kind found is kept for the
// rest of the session.
bool cVQMViewCityLink::AddBackgroundImageToRenderer()
{
    cJXString folder;
    if (!mpRenderer || !WL::spVQM || !WL::spVQM->GetPluginDirectory(folder))
        return false;
    if (mBackgroundPictureMode != kBackground3D)
    {
        if (cJXAutoRefCount<cIHBBuffer> picture = VQMFindBackgroundPicture(folder, "Background2D"))
        {
            mBackgroundPictureMode = kBackground2D;
            mpRenderer->SetBackgroundPicture(picture, false);
            return true;
        }
        if (mBackgroundPictureMode == kBackground2D)
            return false;
    }
    int zoom = 0;
    int rotation = 0;
    mHost.Scroller().GetZoomAndRotation(zoom, rotation);
    const std::string stem = "Background3D" + std::to_string(std::clamp(zoom, 0, 9));
    cJXAutoRefCount<cIHBBuffer> picture = VQMFindBackgroundPicture(folder, stem.c_str());
    if (!picture)
        return false;
    mBackgroundPictureMode = kBackground3D;
    mpRenderer->SetBackgroundPicture(picture, true);
    return true;
}
