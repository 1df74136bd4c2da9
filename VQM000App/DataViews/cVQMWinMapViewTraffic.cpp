/*
 * Paints congestion and traffic volume on the legend map, draws icons for crimes and damaged
 * roads, and lists the cells to be marked on the terrain. PaintCongestion draws a map the
 * simulator already holds, while PaintTrafficVolume first adds up trips in a temporary grid, from
 * ferry routes or from densities per travel type. Both fill mCells for PlaceMarkedCells when
 * mbRegistered is set. Road icons are drawn after the values so that they lie on top. mTrafficMode
 * and mSecondDensitySet, set by the panel's buttons, decide which trips count.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Pictavo/cIHBPictavoFactory.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/DataViews/VQMDataViewPaintGrid.h"
#include "VQM000App/DataViews/VQMMapViewRotatedAlphaBlt.h"
#include "VQM000App/DataViews/cVQMTrafficVolumeGrid.h"
#include "VQM000App/DataViews/cVQMWinMapView.h"
#include "VQMLib/Utility/cVQMCompressedRouteReader.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Crime/cIVQMCrimeSimulator.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <algorithm>
#include <list>

namespace
{
constexpr uint32 kIconFileType = 1;
constexpr uint32 kIconColorType = 9;
constexpr uint32 kPotholeIconType = 0x7AB50E44;
constexpr uint32 kPotholeIconGroup = 0x1ABE787D;
constexpr uint32 kPotholeIconInstance = 0x4BFC0554;
// Traffic volume's top entry: stripes in white.
constexpr uint32 kStripeTerrainColor = 0xCFFFFFFF;
constexpr uint32 kStripeOverlayColor = 0xFFFFFFFF;

// The network a travel type's trips run on.
cIVQMTrafficSimulator::NetworkType NetworkOf(uint8 travelType)
{
    // Indexed by travel type 0 to 8: type 3 runs on network 2 and type 6 on network 3. A higher
    // type falls back to network 1.
    static constexpr uint32 kNetworks[] = {0, 1, 1, 2, 1, 2, 3, 4, 5};
    return cIVQMTrafficSimulator::NetworkType(travelType < std::size(kNetworks) ? kNetworks[travelType] : 1);
}

cJXAutoRefCount<cIHBBuffer> LoadIcon(cHBPersistResourceKey key)
{
    cJXAutoRefCount<cIHBBuffer> icon;
    cIHBBuffer* loaded = nullptr;
    if (WL::spGF && WL::spGF->CreateFromResource(key, kIconFileType, &loaded, kIconColorType) && loaded)
    {
        // The smart pointer holds its own reference, so the one received from the factory is given
        // back; otherwise each loaded icon would leak.
        icon = loaded;
        loaded->Release();
    }
    return icon;
}

// Pixels per city cell along the legend map's width.
float PixelsPerCell(cIHBBuffer* overlay)
{
    // An overlay 256 pixels wide over 128 cells gives 2 pixels per cell. Callers use the result
    // for z as well, so both axes share the scale of the width. Without a city it is 0.
    cIVQMCity* city = WL::City();
    return city && city->CellCountX() > 0 ? float(overlay->Width()) / float(city->CellCountX()) : 0.0f;
}
} // namespace

int32 cVQMWinMapView::CameraRotation() const
{
    int zoom = 0, rotation = 0;
    if (WL::spView3D)
        WL::spView3D->GetZoomAndRotation(zoom, rotation);
    return rotation;
}

// Each crime of the last pass shows its icon where it happened.
void cVQMWinMapView::DrawCrimeIncidents(cIHBBuffer* overlay)
{
    std::vector<cIVQMCrimeSimulator::tCrimeIncident> incidents;
    if (!WL::spCrimeSim || !WL::spCrimeSim->GetCrimeIncidentArray(incidents))
        return;
    const float scale = PixelsPerCell(overlay);
    // An incident whose icon does not load is left out and the others are still drawn. At 2 pixels
    // per cell, an incident at (10, 7) lands at pixel (20, 14).
    for (const cIVQMCrimeSimulator::tCrimeIncident& incident : incidents)
        if (cJXAutoRefCount<cIHBBuffer> icon = LoadIcon(incident.resourceKey))
            VQMMapViewRotatedAlphaBlt(overlay, icon, int32(float(incident.x) * scale),
                                      int32(float(incident.z) * scale), -CameraRotation());
}

void cVQMWinMapView::DrawTransportationPotholeDecals(cIHBBuffer* overlay)
{
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    cIVQMCity* city = WL::City();
    if (!traffic || !city || !overlay)
        return;
    const float scale = PixelsPerCell(overlay);
    cJXAutoRefCount<cIHBBuffer> icon;
    for (int32 x = 0; x < city->CellCountX(); ++x)
        for (int32 z = 0; z < city->CellCountZ(); ++z)
        {
            if (!traffic->IsRoadDamaged(x, z))
                continue;
            // Loaded at the first damaged road and reused for the rest, so a city without damage
            // loads nothing. If loading fails there is nothing to draw for the other cells either,
            // and the scan ends.
            if (!icon && !(icon = LoadIcon({kPotholeIconType, kPotholeIconGroup, kPotholeIconInstance})))
                return;
            VQMMapViewRotatedAlphaBlt(overlay, icon, int32(float(x) * scale), int32(float(z) * scale),
                                      -CameraRotation());
        }
}

// Congestion with the damaged roads: on the terrain a damaged road shows
// in colour 0 and any other congested cell in its palette colour.
bool cVQMWinMapView::PaintCongestion(cIHBBuffer* overlay)
{
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    const cIVQMSimGrid<uint8>* congestion = traffic ? traffic->GetCongestionMap() : nullptr;
    // The code below uses traffic and congestion without a test of its own, so it depends on this
    // call returning false for a null map.
    if (!VQMDataViewPaintGrid(mPainter, &cVQMDataViewPainter::PaintUint8, congestion, overlay))
        return false;
    DrawTransportationPotholeDecals(overlay);
    if (!mbRegistered)
        return true;
    // cells and colors run in parallel, entry for entry, so they are cleared and filled together.
    // A damaged road is listed even when its congestion is 0.
    mCells.cells.clear();
    mCells.colors.clear();
    const uint8* const* rows = congestion->GetGridData();
    for (int32 x = 0; x < congestion->GetTractCountX(); ++x)
        for (int32 z = 0; z < congestion->GetTractCountZ(); ++z)
        {
            const bool damaged = traffic->IsRoadDamaged(x, z);
            if (damaged || rows[x][z] != 0)
            {
                mCells.cells.push_back({x, z});
                mCells.colors.push_back(damaged ? 0 : mPainter.TerrainColor(rows[x][z]));
            }
        }
    mCells.sizeX = congestion->GetTractWidthX();
    mCells.sizeZ = congestion->GetTractWidthZ();
    PlaceMarkedCells();
    return true;
}

// The trips of the view's travel types through every cell with capacity
// for them.
void cVQMWinMapView::AddNetworkTrips(cVQMTrafficVolumeGrid& grid)
{
    // Used without a test here and in AddFerryTrips, because PaintTrafficVolume checks for the
    // simulator before it calls either.
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    const cVQMDataViewGrid<uint16>& volume = grid.Volume();
    // Density records are kept per cell index of one byte.
    const int32 rows = std::min(volume.RowCount(), 256), length = std::min(volume.RowLength(), 256);
    for (int32 x = 0; x < rows; ++x)
        for (int32 z = 0; z < length; ++z)
            for (uint8 travelType : mDefinition.travelTypes)
            {
                // Several travel types can add to the same cell; one whose network has no capacity
                // there is skipped.
                if (!(traffic->GetCapacity(NetworkOf(travelType), x, z) > 0.0f))
                    continue;
                // The casts to uint8 wrap above 255, so the limit of 256 set above is what keeps x
                // = 256 from reading the record of cell 0.
                const cIVQMTrafficSimulator::TrafficEdgeDensity& density = traffic->GetTrafficEdgeDensity(
                    uint8(x), uint8(z), cIVQMTrafficSimulator::TravelType(travelType),
                    mSecondDensitySet != 0);
                grid.AddTrips(x, z, density.mPublished, density.mTotal);
            }
}

// Ferry routes in use, outbound and back, at the counts of the density set
// shown.
void cVQMWinMapView::AddFerryTrips(cVQMTrafficVolumeGrid& grid)
{
    std::list<cIVQMTrafficSimulator::FerryRouteInfo> routes;
    WL::spTrafficSim->GetFerryRoutesInUse(routes);
    for (const cIVQMTrafficSimulator::FerryRouteInfo& route : routes)
    {
        const bool second = mSecondDensitySet != 0;
        const uint16 outbound = second ? route.mReturnAToB : route.mOutboundAToB;
        const uint16 back = second ? route.mReturnBToA : route.mOutboundBToA;
        // Each direction is walked with its own count, and that full count is added at every step.
        // The steps pointer refers into routes, so the list must stay alive while the reader runs.
        for (const auto& [steps, count] : {std::pair{&route.mRouteAToB, outbound}, {&route.mRouteBToA, back}})
        {
            cVQMCompressedRouteReader reader;
            reader.SetData(steps);
            cVQMCompressedRouteReader::UncompressedData step;
            while (reader.GetNext(step))
                grid.AddFerryStep(step.x, step.z, step.exitEdge, count);
        }
    }
}

void cVQMWinMapView::PlaceVolumeCells(const cVQMTrafficVolumeGrid& grid)
{
    if (!mbRegistered)
        return;
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    const cVQMDataViewGrid<uint16>& volume = grid.Volume();
    // The default replaces a range below 1, which keeps a zero or negative range out of the
    // division below.
    const double range = grid.ValueRange() < 1 ? double(cVQMDataViewDefinition::kDefaultValueRange)
                                               : double(grid.ValueRange());
    mCells.cells.clear();
    mCells.colors.clear();
    for (int32 x = 0; x < volume.RowCount(); ++x)
        for (int32 z = 0; z < volume.RowLength(); ++z)
        {
            const bool damaged = traffic->IsRoadDamaged(x, z);
            if (!damaged && volume.At(x, z) == 0)
                continue;
            // Scales trips to a palette index: with a range of 1000, 200 trips give 51, while 2000
            // trips give 510 and are clamped to 255.
            const int32 index = std::clamp(int32(double(volume.At(x, z)) * 255.0 / range), 0, 255);
            mCells.cells.push_back({x, z});
            mCells.colors.push_back(damaged ? 0 : mPainter.TerrainColor(uint8(index)));
        }
    if (cIVQMCity* city = WL::City())
    {
        mCells.sizeX = city->CellWidthX();
        mCells.sizeZ = city->CellWidthZ();
    }
    PlaceMarkedCells();
}

// Traffic volume: trips per cell, with stripes that move along the flow
// each update; the stripes show only on the legend map, and the damaged
// roads' icons over it all.
bool cVQMWinMapView::PaintTrafficVolume(cIHBBuffer* overlay)
{
    cIVQMCity* city = WL::City();
    if (!WL::spTrafficSim || !city)
        return false;
    cVQMTrafficVolumeGrid grid(city->CellCountX(), city->CellCountZ(), mDefinition.valueRange);
    mStripePhase = (mStripePhase + 1) % cVQMTrafficVolumeGrid::kStripePhases;
    if (mTrafficMode == kFerryTrafficMode)
        AddFerryTrips(grid);
    else
        AddNetworkTrips(grid);
    // Must come before MarkStripes, so that the terrain cells take their colours from plain trip
    // counts.
    PlaceVolumeCells(grid);
    mPainter.SetTerrainColor(255, kStripeTerrainColor);
    mPainter.SetOverlayColor(255, kStripeOverlayColor);
    grid.MarkStripes(mStripePhase);
    const cVQMDataViewGrid<uint16>& volume = grid.Volume();
    // The terrain cells are already placed, so the painter is detached from mCells while it draws
    // the striped grid, and gets them back afterwards if mbRegistered is set.
    mPainter.SetMarkedCells(nullptr);
    VQMDataViewPaintRows(mPainter, &cVQMDataViewPainter::PaintUint16Scaled, volume.Rows(), volume.RowCount(),
                         volume.RowLength(), overlay, city->CellWidthX(), city->CellWidthZ());
    mPainter.SetMarkedCells(mbRegistered ? &mCells : nullptr);
    // Over the painted volumes, which would otherwise cover them.
    DrawTransportationPotholeDecals(overlay);
    return true;
}
