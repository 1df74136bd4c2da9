#include "VQM000App/CityView/NetworkTools/cVQMNetworkToolUI.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMLib/Windows/WLAccessors.h"

bool GetViewportPointIntersectionWithPlane(cIVQMView3DWin* view, int x, int y, float height, float* point)
{
    cIVQM3DRender* renderer = view ? view->GetRenderer() : nullptr;
    auto* utilities = static_cast<VQMViewUtilities*>(renderer ? renderer->GetViewUtilities() : nullptr);
    if (!utilities)
        return false;
    // How far one metre of height moves a point up the screen.
    float origin[3] = {0, 0, 0};
    float up[3] = {0, 1, 0};
    utilities->ProjectPointToViewportCoordinates(origin);
    utilities->ProjectPointToViewportCoordinates(up);
    const int shiftedY = int(float(y) - (up[1] - origin[1]) * height);
    if (!utilities->GetViewportPointIntersectionWithGroundPlane(x, shiftedY, point))
        return false;
    point[1] += height;
    return true;
}

namespace
{
uint32 CellOf(float metres, float cellWidth, uint32 cellCount)
{
    if (cellCount == 0 || !(cellWidth > 0))
        return 0;
    const float cell = metres / cellWidth;
    if (!(cell > 0))
        return 0;
    return cell >= float(cellCount - 1) ? cellCount - 1 : uint32(cell);
}
} // namespace

bool cVQMNetworkToolUI::ScreenToCell(int x, int y, VQMPoint<uint32>& cell, float* height, bool clamp,
                                     float planeHeight, float minHeight, float maxHeight)
{
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    if (!mpView || !mpTool || !terrain)
        return false;
    float point[3] = {0, 0, 0};
    if (mpView->PickTerrain(x, y, point, mpTool->StopPickAtWater()))
    {
        if (clamp && point[1] < minHeight)
        {
            if (!GetViewportPointIntersectionWithPlane(mpView, x, y, minHeight, point))
                return false;
        }
        else if (clamp && point[1] > maxHeight)
        {
            if (!GetViewportPointIntersectionWithPlane(mpView, x, y, maxHeight, point))
                return false;
        }
    }
    else if (!clamp || !GetViewportPointIntersectionWithPlane(mpView, x, y, planeHeight, point))
        return false;
    const float cellWidth = terrain->CellWidth();
    cell.x = CellOf(point[0], cellWidth, terrain->CellCountX());
    cell.z = CellOf(point[2], cellWidth, terrain->CellCountZ());
    if (height)
        *height = point[1];
    return true;
}
