/*
 * Shows the routes that pass the occupant under the mouse. GetOccupantPaths drops the old path
 * view, then turns a network piece or a building into a rectangle of cells and a route filter.
 * Both kinds end in ShowAllRoutesThatIntersectCityRect, which remembers the rectangle, creates the
 * path view on demand and lets cVQMQueryRoutes fill it. UpdatePaths repeats that last step with
 * the remembered cells and filter, reading the legend's boxes and the zoom anew.
 */
#include "HBFrame/HBWin/Window/nsHBWinUtils.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/QueryRoutes/cVQMQueryRoutes.h"
#include "VQM000App/CityView/QueryTool/cVQMLegendDialogWinProc.h"
#include "VQM000App/CityView/QueryTool/cVQMViewInputControlQuery.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Overlays/cVQMPathView.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>

namespace
{
using eRouteNetwork = cIVQMNetworkManager::eNetworkType;

// The legend's boxes and the mask bits each one switches.
struct tRouteLegendBox
{
    uint32 control;
    uint32 bits;
};
// A row may switch several bits at once: 3u << 6 is 0xC0, so that box governs bits 6 and 7
// together.
constexpr tRouteLegendBox kRouteLegendBoxes[] = {
    {0x2BB0F616, 1u << 0}, {0x4BB0F628, 1u << 1}, {0xEBB0F630, 1u << 2},
    {0x4BB91326, 1u << 3}, {0x6BB91318, 1u << 4}, {0x2BB9131F, 1u << 5},
    {0xABB0F639, 3u << 6}, {0x4C081783, 1u << 8}, {1, cVQMQueryRoutes::kFerryCrossings},
};

// A piece's edge byte whose bit of value 4 is set widens the cells by one
// towards that side, so the trips entering the piece's neighbour count too.
constexpr uint8 kWideningEdgeBit = 4;
// Both tables are indexed by side and read as a pair: side 0 is x - 1, side 1 is z - 1, side 2 is
// x + 1 and side 3 is z + 1.
constexpr int kWidenX[4] = {-1, 0, 1, 0};
constexpr int kWidenZ[4] = {0, -1, 0, 1};

// Each network type has its four sides packed into one value, a byte per side with side 0 lowest.
// For edges 0x00040000, side 2 is the first to match, so a piece at x 10 gets x2 = 11 and its
// other bounds stay.
void WidenTowardsEdge(cIVQMNetworkOccupant& piece, VQMRect<int>& cells)
{
    for (uint32 type = 0; type < cIVQMNetworkManager::kNetworkTypeCount; ++type)
    {
        if (!piece.IsOfType(eRouteNetwork(type)))
            continue;
        const uint32 edges = piece.GetEdgeTypesFlag(eRouteNetwork(type));
        for (int side = 0; side < 4; ++side)
        {
            if (!((edges >> (8 * side)) & kWideningEdgeBit))
                continue;
            // The lower bounds take only negative steps and the upper bounds only positive ones,
            // so the rectangle can grow but never shift or shrink.
            cells.x1 += std::min(kWidenX[side], 0);
            cells.x2 += std::max(kWidenX[side], 0);
            cells.z1 += std::min(kWidenZ[side], 0);
            cells.z2 += std::max(kWidenZ[side], 0);
            // The first marked side ends the search through sides and types, so the rectangle
            // widens by one cell at most.
            return;
        }
    }
}
} // namespace

void cVQMViewInputControlQuery::GetOccupantPaths()
{
    // Removed before any test, so the previous occupant's paths vanish even when nothing is
    // hovered or the new occupant has no paths.
    RemovePathView();
    if (!mpHovered)
        return;
    if (mpHovered->GetType() == cIVQMOccupant::kTypeNetwork)
        GetNetworkOccupantPaths();
    else if (mpHovered->GetType() == cIVQMOccupant::kTypeBuilding)
        GetBuildingOccupantPaths();
}

void cVQMViewInputControlQuery::GetNetworkOccupantPaths()
{
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    cIVQMCity* city = WL::City();
    if (!city || !mpHovered->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam()) || !piece)
        return;
    float position[3] = {};
    mpHovered->GetPosition(position);
    int x = 0;
    int z = 0;
    // Elements 0 and 2 are the ground position; element 1 plays no part in finding the cell.
    city->PositionToCell(position[0], position[2], x, z);
    VQMRect<int> cells{x, z, x, z};
    WidenTowardsEdge(*piece, cells);
    // A subway piece shows only subway steps and any other piece shows all the rest, which keeps
    // the two apart where they share a cell.
    mRouteFilter = piece->IsOfType(cIVQMNetworkManager::kSubway) ? cVQMQueryRoutes::kSubwayStepsOnly
                                                                 : cVQMQueryRoutes::kStepsButSubway;
    ShowAllRoutesThatIntersectCityRect(cells);
}

void cVQMViewInputControlQuery::GetBuildingOccupantPaths()
{
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMLot* lot = lots ? lots->GetOccupantLot(mpHovered) : nullptr;
    if (!lot)
        return;
    VQMRect<int> cells;
    // A building is queried by the whole rectangle of its lot, not by its own position.
    lot->GetBoundingRect(cells);
    // In a transit station both kinds of step are wanted, so it alone gets the unfiltered set.
    mRouteFilter = mpHovered->IsOccupantGroup(kTransitStationGroup) ? cVQMQueryRoutes::kEveryStep
                                                                    : cVQMQueryRoutes::kStepsButSubway;
    ShowAllRoutesThatIntersectCityRect(cells);
}

void cVQMViewInputControlQuery::ShowAllRoutesThatIntersectCityRect(const VQMRect<int>& cells)
{
    // Kept for UpdatePaths, which has no occupant to derive the cells from.
    mRouteCells = cells;
    // The view is created and handed to the renderer once; later calls reuse it until
    // RemovePathView.
    if (!mpPathView)
    {
        mpPathView = new cVQMPathView;
        mpPathView->Init();
        if (cIVQM3DRender* renderer = GetView() ? GetView()->GetRenderer() : nullptr)
            renderer->AddViewObject(mpPathView, kPathViewStage, kPathViewPriority);
    }
    mpPathView->SetThickness(PathThickness());
    cVQMQueryRoutes routes(cVQMQueryRoutes::CitySources());
    routes.SetRouteFilter(mRouteFilter);
    routes.ShowAllRoutesThatIntersectCityRect(cells, IsSecondRouteChosen(), GetTravelTypeMask(), *mpPathView);
}

void cVQMViewInputControlQuery::UpdatePaths()
{
    if (!mpPathView)
        return;
    // The view is reused, so the old paths must go before the new ones are put in.
    mpPathView->ClearPaths();
    ShowAllRoutesThatIntersectCityRect(mRouteCells);
}

void cVQMViewInputControlQuery::RemovePathView()
{
    if (!mpPathView)
        return;
    // Taken from the renderer before it is shut down and released, so the renderer does not keep a
    // view that has ended.
    if (cIVQM3DRender* renderer = GetView() ? GetView()->GetRenderer() : nullptr)
        renderer->RemoveViewObject(mpPathView);
    mpPathView->Shutdown();
    mpPathView = nullptr;
}

// Thinner lines close up, where the roads are wide on screen.
float cVQMViewInputControlQuery::PathThickness()
{
    // Without a view the zoom stays 0 and the thickness is 2.0.
    int zoom = 0;
    int rotation = 0;
    if (cIVQMView3DWin* view = GetView())
        view->GetZoomAndRotation(zoom, rotation);
    return zoom == 4 ? 1.4f : zoom == 5 ? 1.2f : 2.0f;
}

uint32 cVQMViewInputControlQuery::GetTravelTypeMask() const
{
    // Starts with every type and takes away the bits of each box that is off: with only the first
    // and third boxes off, bits 0 and 2 (0x5) are cleared. Without a legend nothing is filtered.
    uint32 mask = cVQMQueryRoutes::kAllTravelTypes;
    if (!mpLegend)
        return mask;
    for (const tRouteLegendBox& box : kRouteLegendBoxes)
        if (!nsHBWinUtils::GetButtonToggleState(mpLegend, box.control))
            mask &= ~box.bits;
    return mask;
}

bool cVQMViewInputControlQuery::IsSecondRouteChosen() const
{
    return mpLegend &&
           nsHBWinUtils::GetButtonToggleState(mpLegend, cVQMLegendDialogWinProc::kSecondRouteToggle);
}
