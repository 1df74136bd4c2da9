/*
 * Repaints the mini map's overlay and the marked terrain cells for the data view in force. Update
 * makes an empty overlay of the mini map's size, hands the city's measures and lots to the
 * painter, paints the view's source, draws the highlights on top and only then passes the overlay
 * on. For sources painted from a simulator's grid the painter can also fill mCells, which
 * PlaceMarkedCells moves to the terrain view. If the overlay cannot be made or the source cannot
 * be painted, Update stops before the mini map is touched.
 */
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/CityView/Window/cIVQMCustomView.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/DataViews/VQMDataViewPaintGrid.h"
#include "VQM000App/DataViews/cVQMWinMapView.h"
#include "VQM000App/Overlays/VQMMarkedCellView.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/cVQMSafeListIterator.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Aura/cIVQMAuraSimulator.h"
#include "VQMSim/Crime/cIVQMCrimeSimulator.h"
#include "VQMSim/Flammability/cIVQMFlammabilitySimulator.h"
#include "VQMSim/LandValue/cIVQMLandValueSimulator.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"
#include "VQMSim/Power/cIVQMPowerSimulator.h"
#include "VQMSim/Protection/cIVQMFireProtectionSimulator.h"
#include "VQMSim/Protection/cIVQMPoliceSimulator.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"
#include "VQMSim/Water/cIVQMPlumbingSimulator.h"
#include "VQMUI/Views/cIVQMWinMiniMap.h"
#include "VQMUI/Windows/cVQMLockedBuffer.h"

namespace
{
constexpr uint32 kOverlayCLSID = 0xC470D325;
constexpr uint32 kOverlayColorType = 9;

bool PaintBytes(cVQMDataViewPainter& painter, const cIVQMSimGrid<uint8>* grid, cIHBBuffer* overlay)
{
    return VQMDataViewPaintGrid(painter, &cVQMDataViewPainter::PaintUint8, grid, overlay);
}

bool PaintSigned16(cVQMDataViewPainter& painter, const cIVQMSimGrid<int16>* grid, cIHBBuffer* overlay)
{
    return VQMDataViewPaintGrid(painter, &cVQMDataViewPainter::PaintSint16Scaled, grid, overlay);
}

// Lets the cases in PaintSource name a simulator and its getter without a null check of their own.
// The return type is taken from the getter, so a missing simulator gives a null grid of the right
// type.
template <class tSim, class tGet> auto Grid(tSim* simulator, tGet get) -> decltype((simulator->*get)())
{
    return simulator ? (simulator->*get)() : nullptr;
}

// Kind 0 serves source 8; sources 24 to 26 ask for kinds 1 to 3.
cIVQMSimGrid<int16>* PollutionGrid(uint32 kind)
{
    return WL::spPollutionSim ? WL::spPollutionSim->GetPollutionGrid(kind) : nullptr;
}
} // namespace

// One update: the source painted into a new overlay handed to the mini map,
// and the terrain cells replaced. A source this manager cannot paint keeps
// the overlay and the time of the last update as they were.
void cVQMWinMapView::Update()
{
    // Cleared before anything can fail, so an update that returns early is not repeated until the
    // view is marked dirty again.
    mbDirty = false;
    if (!mbCityReady)
        return;
    cIVQM3DRender* renderer = WL::spView3D ? WL::spView3D->GetRenderer() : nullptr;
    // Tried on each update until it succeeds, as the renderer may not exist at first. It has to
    // come before PrepareCity, which gives the painter mCells only once the view object is
    // registered.
    if (mbTerrainCellsEnabled && !mbRegistered && mpMarkedCells && renderer)
        mbRegistered = renderer->AddViewObject(mpMarkedCells, 5, 1000);
    cJXAutoRefCount<cIVQMWinMiniMap> miniMap = MiniMap();
    // Source 0 takes the overlay away instead of painting one. This path, and the one without a
    // mini map, still refreshes the custom view and records the time.
    if (miniMap && mDefinition.source == 0)
        miniMap->SetOverlay(nullptr);
    else if (miniMap)
    {
        cJXAutoRefCount<cIHBBuffer> overlay = MakeOverlay(miniMap);
        if (!overlay)
            return;
        // Must precede PaintSource, which uses the city size, interpolation, lots and cell target
        // set here.
        PrepareCity();
        if (!PaintSource(overlay))
            return;
        PaintHighlights(overlay);
        miniMap->SetOverlay(overlay);
        if (mDefinition.source == kTrafficVolumeSource)
            miniMap->Update();
    }
    if (mpCustomView)
        mpCustomView->RefreshCustomView();
    mLastUpdate = mClock();
}

// Prefers the registered buffer class and falls back to a cHBBuffer of its own. An empty result
// means that the mini map has no area or that Init failed, and Update then gives up.
cJXAutoRefCount<cIHBBuffer> cVQMWinMapView::MakeOverlay(cIVQMWinMiniMap* miniMap)
{
    cJXAutoRefCount<cIHBBuffer> buffer;
    cIHBFrameWork* framework = JXGetFramework();
    cIHBCOM* registry = framework ? framework->GetCOMObject() : nullptr;
    if (!registry || !registry->GetClassObject(kOverlayCLSID, cIHBBuffer::kIID, buffer.AsPPVoidParam()) ||
        !buffer)
        buffer = new cHBBuffer;
    const cJXRect& area = miniMap->AsIHBWin()->GetArea();
    const int32 width = area.right - area.left, height = area.bottom - area.top;
    // Tested while still signed: a negative width cast to uint32 would turn into a huge one.
    if (width <= 0 || height <= 0 ||
        !buffer->Init(uint32(width), uint32(height), {cHBBufferColorType::eColorType(kOverlayColorType), 32}))
        return {};
    // Pixels that no painter touches keep the value 0. Source 11 relies on this, as it paints
    // nothing of its own.
    buffer->Fill(0, nullptr);
    return buffer;
}

// The city's size and lots as the painters need them for this update.
void cVQMWinMapView::PrepareCity()
{
    // With no city open the painter gets the default values instead of those of an earlier city.
    cVQMDataViewPainter::cCity city;
    if (cIVQMCity* open = WL::City())
        city = {open->CellCountX(), open->CellCountZ(), open->CellWidthX(), open->CellWidthZ()};
    mPainter.SetCity(city);
    mPainter.SetInterpolate(mDefinition.interpolate);
    std::vector<cVQMDataViewPainter::cLot> lots;
    // The test is whether a mask is present, not its value, so a mask of 0 still walks the lots.
    // Without a mask the list stays empty and averaging is switched off below.
    cVQMSafeListIterator<cIVQMLot*>* iterator =
        mDefinition.lotAveragingMask && WL::spLotManager ? WL::spLotManager->GetSafeLotIterator() : nullptr;
    if (iterator)
    {
        cIVQMLot* lot = nullptr;
        while (iterator->GetNext(lot))
            if (lot)
            {
                VQMRect<int> cells;
                lot->GetBoundingRect(cells);
                // Zone type and bounds are copied out, so the painter keeps no lot pointers after
                // the iterator is released.
                lots.push_back({uint32(lot->GetZoneType()), cells.x1, cells.z1, cells.x2, cells.z2});
            }
        iterator->Release();
    }
    mPainter.SetLotAveraging(mDefinition.lotAveragingMask.has_value(),
                             mDefinition.lotAveragingMask.value_or(0), std::move(lots));
    // The same flag guards PlaceMarkedCells, so cells are handed to the terrain view only when the
    // painter had mCells to work with.
    mPainter.SetMarkedCells(mbRegistered ? &mCells : nullptr);
}

// True means that the overlay may be shown. The cases that return directly, which are 11,
// congestion, traffic volume and the developer maps, bypass the PlaceMarkedCells call at the end.
bool cVQMWinMapView::PaintSource(cIHBBuffer* overlay)
{
    cVQMDataViewPainter& p = mPainter;
    bool painted = false;
    switch (mDefinition.source)
    {
    // Counts as painted although nothing is drawn, so the mini map gets a blank overlay carrying
    // just the highlights.
    case 11:
        return true;
    case 1:
        painted = VQMDataViewPaintGrid(p, &cVQMDataViewPainter::PaintSint8,
                                       Grid(WL::spAuraSim, &cIVQMAuraSimulator::GetAuraGrid), overlay);
        break;
    case 2:
        painted =
            PaintBytes(p, Grid(WL::spLandValueSim, &cIVQMLandValueSimulator::GetTotalLandValueMap), overlay);
        break;
    case 3:
        painted = PaintBytes(p, Grid(WL::spPoliceSim, &cIVQMPoliceSimulator::GetPolicePowerGrid), overlay);
        break;
    case 4:
        painted = PaintBytes(p, Grid(WL::spCrimeSim, &cIVQMCrimeSimulator::GetCrimeGrid), overlay);
        // The incidents go over the crime grid, so they are drawn only after it has been painted.
        if (painted)
            DrawCrimeIncidents(overlay);
        break;
    case 5:
        painted = PaintBytes(
            p, Grid(WL::spFireProtectionSim, &cIVQMFireProtectionSimulator::GetFireProtectionGrid), overlay);
        break;
    case 6:
        painted = PaintBytes(p, Grid(WL::spFlammabilitySim, &cIVQMFlammabilitySimulator::GetFlammabilityGrid),
                             overlay);
        break;
    case 7:
        painted = PaintBytes(p, WL::spPowerSim ? WL::spPowerSim->GetPoweredGrid() : nullptr, overlay);
        break;
    case 8:
        painted = PaintSigned16(p, PollutionGrid(0), overlay);
        break;
    case 9:
        return PaintCongestion(overlay);
    case 10:
        painted = PaintBytes(p, Grid(WL::spPlumbingSim, &cIVQMPlumbingSimulator::GetWateredGrid), overlay);
        break;
    case 12:
        painted = PaintSigned16(p, Grid(WL::spAuraSim, &cIVQMAuraSimulator::GetParkMap), overlay);
        break;
    case 24:
    case 25:
    case 26:
        // Subtracting 23 turns sources 24, 25 and 26 into pollution kinds 1, 2 and 3.
        painted = PaintSigned16(p, PollutionGrid(mDefinition.source - 23), overlay);
        break;
    case 27:
    case 28:
        // Source 28 asks for the health map; 27 passes false for the other quotient.
        painted = PaintResidentQuotients(overlay, mDefinition.source == 28);
        break;
    case 29:
        painted = PaintMoisture(overlay);
        break;
    case 30:
        painted =
            PaintBytes(p, Grid(WL::spResidentialSim, &cIVQMResidentialSimulator::GetAverageAgeMap), overlay);
        break;
    case kTrafficVolumeSource:
        return PaintTrafficVolume(overlay);
    default:
        // Both ends of the range, 64 and 75, count as developer maps; 76 is traffic volume and has
        // its own case above.
        if (mDefinition.source >= kFirstDeveloperSource && mDefinition.source <= kLastDeveloperSource)
            return PaintDeveloperMap(overlay);
        // Not a source: the overlay stays as it was.
        return false;
    }
    if (painted)
        PlaceMarkedCells();
    return painted;
}

// Replaces the terrain's cells as a whole. Without the clearing, cells of the previous update
// would stay among the new ones; colours and cell size come from the same mCells, so they match
// the cells.
void cVQMWinMapView::PlaceMarkedCells()
{
    if (!mbRegistered || !mpMarkedCells)
        return;
    mpMarkedCells->ClearMarkedCells();
    mpMarkedCells->AddMarkedCells(mCells.cells);
    mpMarkedCells->SetCellColors(mCells.colors);
    mpMarkedCells->SetCellSize(mCells.sizeX, mCells.sizeZ);
}

// The lit buildings' footprints and coverage rings, blended over the
// painted source.
void cVQMWinMapView::PaintHighlights(cIHBBuffer* overlay)
{
    // Leaves before the buffer is locked when there is nothing to draw; a colour of 0 switches its
    // kind of mark off.
    if (mHighlights.empty() || (mDefinition.footprintColor == 0 && mDefinition.ringColor == 0))
        return;
    // The pixels are reached through this lock, so it has to live until the last ring is drawn.
    cVQMLockedBuffer locked(overlay);
    const cVQMDataViewPainter::cPixels pixels = VQMDataViewPixels(locked);
    // Every footprint first, then the rings over them.
    for (const cHighlightInfo& record : mHighlights)
        if (mDefinition.footprintColor != 0 && record.occupant)
        {
            VQMRect<int> cells;
            record.occupant->GetBoundingCityCells(cells);
            mPainter.PaintFootprint(pixels, {0, cells.x1, cells.z1, cells.x2, cells.z2},
                                    mDefinition.footprintColor);
        }
    // Records with radius 0, such as power plants and landfills, get no ring, while the crime
    // hotspot gets a ring but no footprint. Only x and z of the position are used, as the map is
    // flat.
    for (const cHighlightInfo& record : mHighlights)
        if (mDefinition.ringColor != 0 && record.radius > 0.0f)
            mPainter.PaintRing(pixels, record.position[0], record.position[2], record.radius,
                               mDefinition.ringColor);
}
