/*
 * Runs the zoning as a preview and marks the outcome on the terrain. HighlightParcels sets the
 * shared mode, zone and point members, clears the last highlight, runs OnZone, draws, and then
 * puts the members back. Drawing takes two passes: first the cells in mPreviewLots, then existing
 * lots of another zone inside the region. Both passes turn four side codes per cell into one
 * tinted outline texture.
 */
#include "VQMSim/Zoning/cVQMZoneDeveloper.h"

#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/TerrainView/cITRNTerrainView.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Tool/cIVQMNetworkTool.h"
#include "VQMSim/Lots/cIVQMLot.h"

#include <algorithm>

namespace
{
constexpr uint32 kZoningOutlineTextureType = 0x7AB50E44;
constexpr uint32 kZoningOutlineTextureGroup = 0x0986135E;
// Tinted by the zone's drag colour.
constexpr cGDCombiner::tOp kZoningOutlineCombine = 3;
constexpr int kZoningSideX[4] = {0, 1, 0, -1};
constexpr int kZoningSideZ[4] = {-1, 0, 1, 0};

// Industrial lots are joined later by the tract developer.
bool PreviewsIndustryPlain(int32 zone)
{
    return zone >= 7 && zone <= 9;
}
} // namespace

void cVQMZoneDeveloper::HighlightParcels(const VQMCellRegion<int>& region, int32 zone,
                                         const VQMPoint<int>* point, VQMCellRegion<int>** outRegion)
{
    if (outRegion)
        *outRegion = nullptr;
    // The network queries read this flag, so it has to be off before OnZone runs; only then do
    // they count streets that are merely previewed.
    mbCommitMode = false;
    mZoneType = zone;
    mpPreviewPoint = point;
    if (mpZoneManager && mpZoneManager->IsRCIZone(zone))
    {
        ClearHighlight();
        OnZone(region, outRegion);
        // Has to run while mZoneType still holds the previewed zone: the drag colour and the test
        // for lots of another zone both read it.
        UpdateHighlightTextures(&region);
    }
    mbCommitMode = true;
    mZoneType = 0;
    mpPreviewPoint = nullptr;
}

void cVQMZoneDeveloper::ClearHighlight()
{
    mPreviewLots.clear();
    mPreviewDeletedLots.clear();
    for (cIVQMNetworkTool* tool :
         {static_cast<cIVQMNetworkTool*>(mpStreetTool), static_cast<cIVQMNetworkTool*>(mpRoadTool)})
        if (tool)
            tool->Reset();
    if (mpTerrainView)
        mpTerrainView->ClearCurrentSelections();
}

// Each covered cell stores the lot's low corner, which identifies the lot when outlines are drawn.
// Both ends are inclusive: a lot from (4, 7) to (5, 8) writes four cells, each with origin (4, 7).
void cVQMZoneDeveloper::RecordPreviewLot(PreviewLotMap& cells, const VQMRect<int>& lot, int facing)
{
    for (int x = lot.x1; x <= lot.x2; ++x)
        for (int z = lot.z1; z <= lot.z2; ++z)
            cells[{x, z}] = {lot.x1, lot.z1, facing};
}

bool cVQMZoneDeveloper::DoesCellHavePreviewedLot(int x, int z) const
{
    if (mPreviewLots.count({x, z}) != 0)
        return true;
    // A lot in the table still counts unless the preview has listed this cell as deleted.
    return CellIsInCity(x, z) && TableLot(x, z) && mPreviewDeletedLots.count({x, z}) == 0;
}

void cVQMZoneDeveloper::UpdateHighlightTextures(const VQMCellRegion<int>* region)
{
    const uint32 colour = mpZoneManager ? mpZoneManager->GetZoneDragColor(mZoneType) : 0;
    MarkPreviewLots(colour);
    if (region)
        MarkRezonedLots(*region, colour);
}

void cVQMZoneDeveloper::MarkPreviewLots(uint32 colour)
{
    for (const auto& entry : mPreviewLots)
    {
        const auto& cell = entry.first;
        const tPreviewLotCell& lot = entry.second;
        const auto sameLot = [this, &lot](int x, int z)
        {
            const auto found = mPreviewLots.find({x, z});
            return found != mPreviewLots.end() && found->second.originX == lot.originX &&
                   found->second.originZ == lot.originZ;
        };
        int boundary[4];
        LotBoundary(cell.first, cell.second, lot.facing, sameLot, boundary);
        MarkLotCell(cell.first, cell.second, boundary, colour);
    }
}

// Lots of another zone that the zoning keeps: they take the new zone.
void cVQMZoneDeveloper::MarkRezonedLots(const VQMCellRegion<int>& region, uint32 colour)
{
    const VQMRect<int>& bounds = region.Bounds();
    // The region may reach past the city, so its bounds are cut to the table before TableLot is
    // asked.
    for (int z = std::max(bounds.z1, 0); z <= std::min(bounds.z2, TableRows() - 1); ++z)
    {
        for (int x = std::max(bounds.x1, 0); x <= std::min(bounds.x2, TableColumns() - 1); ++x)
        {
            cIVQMLot* lot = TableLot(x, z);
            // Cells the first pass outlined are skipped here, so no cell is marked by both passes.
            if (!lot || !region.IsCellIncluded(x, z) || lot->GetZoneType() == mZoneType ||
                mPreviewLots.count({x, z}) != 0 || GetNetwork(x, z, kSurfaceNetworkMask))
                continue;
            const auto sameLot = [this, lot](int nx, int nz)
            { return CellIsInCity(nx, nz) && TableLot(nx, nz) == lot; };
            int boundary[4];
            LotBoundary(x, z, lot->GetFacing(), sameLot, boundary);
            MarkLotCell(x, z, boundary, colour);
        }
    }
}

// Gives each side, clockwise from north, 0 where the same lot continues, 1 at the lot's edge and 2
// at the edge it faces. The north-west cell of a 2 by 2 lot with facing 0 gets 2, 0, 0, 1. Zones 7
// to 9 get four zeros whatever lies beside them.
template <class tSameLot>
void cVQMZoneDeveloper::LotBoundary(int x, int z, int facing, tSameLot sameLot, int boundary[4]) const
{
    for (int side = 0; side < 4; ++side)
    {
        if (PreviewsIndustryPlain(mZoneType) || sameLot(x + kZoningSideX[side], z + kZoningSideZ[side]))
            boundary[side] = 0;
        else
            boundary[side] = facing == side ? 2 : 1;
    }
}

void cVQMZoneDeveloper::MarkLotCell(int x, int z, const int boundary[4], uint32 colour)
{
    if (!mpTerrainView)
        return;
    uint32 texture = 0;
    uint8 rotation = 0;
    bool flip = false;
    GetBoundaryLotTexture(boundary, texture, rotation, flip);
    const cHBPersistResourceKey key(kZoningOutlineTextureType, kZoningOutlineTextureGroup,
                                    uint32(mHighlightTextureBase) + texture);
    mpTerrainView->MarkSelected(VQMPoint<int>{x, z}, key, rotation, flip, colour, kZoningOutlineCombine,
                                false);
}

int32 cVQMZoneDeveloper::CurrentHighlightTextureBase()
{
    // The view state's first integer is the zoom.
    int zoom = 0;
    int rotation = 0;
    if (WL::spRenderer && WL::spView3D)
        WL::spView3D->GetZoomAndRotation(zoom, rotation);
    // Still 0 when the renderer or the 3D view is absent.
    return zoom;
}
