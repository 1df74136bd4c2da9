/*
 * Hands the renderer two objects, a network layout map and a path view with one smoothed line per
 * ferry route, and takes them back at shutdown. InitCustomView makes the map first and then the
 * ferry lines, which also need the terrain and the traffic simulator. Without a renderer nothing
 * is made, and ShutdownCustomView copes with either object being absent.
 */
#include "VQM000App/CityView/NetworkTools/cVQMNetworkLayoutCustomView.h"

#include "VQM000App/City/VQMFerryRouteSmoothing.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Utility/cVQMCompressedRouteReader.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <algorithm>
#include <list>

namespace
{
// The route's cells as points on the ground or on the water, whichever is
// higher.
std::vector<cQ3DVector3> FerryRoutePoints(const std::vector<uint8>& route, const cITRNTerrain& terrain)
{
    std::vector<cQ3DVector3> points;
    cVQMCompressedRouteReader reader;
    reader.SetData(&route);
    cVQMCompressedRouteReader::UncompressedData cell;
    while (reader.GetNext(cell))
    {
        // Cells are 16 units wide, so cell (3, 2) becomes x 48 and z 32, the cell's corner and not
        // its centre.
        const float x = 16.0f * float(cell.x);
        const float z = 16.0f * float(cell.z);
        points.push_back({x, std::max(terrain.GetAltitude(x, z), terrain.GetLerpedWaterLevel(x, z)), z});
    }
    return points;
}
} // namespace

bool cVQMNetworkLayoutCustomView::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cIVQMCustomView::kIID)
        return false;
    *out = static_cast<cIVQMCustomView*>(this);
    // The caller gets a reference of its own and has to release it.
    AddRef();
    return true;
}

uint32 cVQMNetworkLayoutCustomView::AddRef()
{
    return cJXRefCount::AddRef();
}

uint32 cVQMNetworkLayoutCustomView::Release()
{
    return cJXRefCount::Release();
}

bool cVQMNetworkLayoutCustomView::InitCustomView()
{
    cIVQM3DRender* renderer = WL::spRenderer;
    // A missing renderer isn't reported as a failure: the view starts with nothing to draw.
    if (!renderer)
        return true;
    mLayoutView = new cVQMNetworkLayoutView;
    mLayoutView->Init();
    mLayoutView->RebuildMap();
    renderer->AddViewObject(mLayoutView, kViewObjectStage, kViewObjectPriority);
    ShowFerryRoutes();
    return true;
}

// Relies on InitCustomView having checked the renderer. With no routes, an empty path view is
// still added.
void cVQMNetworkLayoutCustomView::ShowFerryRoutes()
{
    if (!WL::spTerrain || !WL::spTrafficSim)
        return;
    mFerryPaths = new cVQMPathView;
    mFerryPaths->Init();
    std::list<std::vector<uint8>> routes;
    WL::spTrafficSim->GetAllFerryRoutes(routes);
    for (const std::vector<uint8>& route : routes)
        AddFerryRoute(route);
    WL::spRenderer->AddViewObject(mFerryPaths, kViewObjectStage, kViewObjectPriority);
}

void cVQMNetworkLayoutCustomView::AddFerryRoute(const std::vector<uint8>& route)
{
    mFerryPaths->SetThickness(kFerryHalfWidth);
    mFerryPaths->NewPath(cJXColor{kFerryColor}, kFerrySortValue, 0);
    mFerryPaths->SetPathTexture(kFerryTexture, kFerryTextureLength);
    // Vertices go to the path begun by the latest NewPath, so each route has to be finished before
    // the next begins.
    for (const cQ3DVector3& point : VQMSmoothFerryRoute(FerryRoutePoints(route, *WL::spTerrain)))
        mFerryPaths->AddPathVertex(point);
}

bool cVQMNetworkLayoutCustomView::ShutdownCustomView()
{
    cIVQM3DRender* renderer = WL::spRenderer;
    if (mFerryPaths)
    {
        // The renderer is told to drop the object before it is shut down and released, so it isn't
        // left drawing a dead one.
        if (renderer)
            renderer->RemoveViewObject(mFerryPaths);
        mFerryPaths->Shutdown();
        mFerryPaths = nullptr;
    }
    if (!mLayoutView)
        return true;
    if (renderer)
        renderer->RemoveViewObject(mLayoutView);
    mLayoutView->ClearInitialised();
    mLayoutView = nullptr;
    return true;
}

void cVQMNetworkLayoutCustomView::RefreshCustomView() {}

cIHBUnknown* ZADID_CreatecVQMNetworkLayoutCustomView()
{
    return static_cast<cIVQMCustomView*>(new cVQMNetworkLayoutCustomView);
}

uint32 ZADID_cVQMNetworkLayoutCustomViewCLSID()
{
    return cVQMNetworkLayoutCustomView::kClassID;
}
