/*
 * Shades the city into mTZMap, a pixel map that stays in the city's own orientation, and shows it
 * turned to the camera's rotation. UpdateTerrainAndZoneMap fills the dirty blocks and NetworkPass
 * sets pixels on top, so it has to follow, since a reshaded block overwrites what it drew. Compose
 * turns the result into mpPicture, and HBPaint puts the view outline and mission marker on a copy.
 * The mouse handlers go the other way: CenterOnMapPoint undoes the rotation to find the place in
 * the city.
 */
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContext.h"
#include "HBFrame/Graphic/KorGL/HBAlphaBlt.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Q3DLib/cQ3DCamera.h"
#include "Q3DLib/cQ3DVector2.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cIVQMCameraControl.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAutomata/Managers/cIVQMCitySituationManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Views/VQMMiniMapShading.h"
#include "VQMUI/Views/cVQMSurfaceNetworkOccupantFilter.h"
#include "VQMUI/Views/cVQMWinMiniMap.h"
#include "VQMUI/Windows/cVQMLockedBuffer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

namespace
{
constexpr int32 kCells = VQMMiniMapShading::kBlockCells;
constexpr uint32 kOutlineColor = 0xFFFFFFFF;
// DrawMissionMarker alternates between these two from one drawing to the next.
constexpr uint32 kMarkerOn = 0xFFFF4040;
constexpr uint32 kMarkerOff = 0xFFC00000;

// The city's extent in metres.
float CitySizeX(cIVQMCity& city)
{
    return float(city.CellCountX()) * city.CellWidthX();
}

float CitySizeZ(cIVQMCity& city)
{
    return float(city.CellCountZ()) * city.CellWidthZ();
}

// Returns the length from before the scaling. A zero vector stays as it is and gives 0, so the
// caller can choose a replacement direction.
float Normalised(cQ3DVector3& n)
{
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (length > 0)
        n = {n.x / length, n.y / length, n.z / length};
    return length;
}
} // namespace

void cVQMWinMiniMap::UpdateTerrainAndZoneMap()
{
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    if (!terrain || mTZMap.empty())
        return;
    // The dirty table holds 16 blocks a side: larger terrains are drawn as
    // far as it reaches.
    const int32 columns = std::min(int32(terrain->CellCountX() / kCells), int32(kDirtyBlocks));
    // The integer division drops a partial block at the far edge, so the altitude and depth arrays
    // are always filled from whole blocks.
    const int32 rows = std::min(int32(terrain->CellCountZ() / kCells), int32(kDirtyBlocks));
    const float seaLevel = terrain->GetSeaLevel();
    const int32 rotation = Rotation();
    uint32 block[kCells * kCells];
    for (int32 row = 0; row < rows; ++row)
        for (int32 column = 0; column < columns; ++column)
        {
            if (!IsBlockDirty(column, row))
                continue;
            // The map itself is not turned here. The rotation only picks the light, so after a
            // rotation the blocks must be marked dirty again for their shading to follow.
            ShadeBlock(column, row, rotation, seaLevel, block);
            const int32 x0 = column * kCells, z0 = row * kCells;
            // A positive mShift shrinks the map and a negative one enlarges it: start cell 64
            // lands on pixel 32 with mShift 1 and on pixel 128 with mShift -1. The two branches
            // are needed because shifting by a negative count is undefined.
            const int32 x = mShift >= 0 ? x0 >> mShift : x0 << -mShift;
            const int32 y = mShift >= 0 ? z0 >> mShift : z0 << -mShift;
            VQMMiniMapShading::ScaleBlock(block, mTZMap.data(), mMapSize, x, y, mShift);
        }
    mbTerrainDirty = false;
    // Clears the whole table, including bits for blocks outside the terrain. Clearing must come
    // after the loop, which reads these bits to choose its blocks.
    std::fill(std::begin(mDirtyBlocks), std::end(mDirtyBlocks), 0u);
}

void cVQMWinMiniMap::ShadeBlock(int32 column, int32 row, int32 rotation, float seaLevel, uint32* block)
{
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    const int32 x0 = column * kCells, z0 = row * kCells;
    float altitudes[kCells * kCells] = {};
    float depths[kCells * kCells] = {};
    // The far corner is inclusive, hence the - 1: the rectangle names exactly kCells vertices a
    // side, matching the arrays and their row stride of kCells.
    const VQMRect<int> vertices{x0, z0, x0 + kCells - 1, z0 + kCells - 1};
    terrain->GetAltitudes(vertices, altitudes, kCells, 1);
    terrain->GetWaterDepths(vertices, depths, kCells, 1);
    const VQMMiniMapShading::cLight light = VQMMiniMapShading::LightFor(rotation);
    cIVQMSimGrid<signed char>* zones = WL::spZoneManager ? WL::spZoneManager->GetZoneGrid() : nullptr;
    for (int32 j = 0; j < kCells; ++j)
        for (int32 i = 0; i < kCells; ++i)
        {
            const int32 k = j * kCells + i;
            const float d = altitudes[k] - seaLevel;
            const uint32 base = mHeightPalette[VQMMiniMapShading::HeightIndex(d)];
            // Vertices below sea level keep this upright normal, so the sea bed gets one even
            // brightness and only its height colour and the water tint vary.
            cQ3DVector3 n{0, 1, 0};
            if (d >= 0)
            {
                terrain->GetVertexNormal(uint32(x0 + i), uint32(z0 + j), n);
                // Shrinking y before normalising makes slopes look steeper. A normal of (0.6, 0.8,
                // 0) becomes (0.6, 0.32, 0), then about (0.88, 0.47, 0) at unit length.
                n.y *= 0.4f;
                // Written as a negated test so that a NaN length also falls back to the upright
                // normal.
                if (!(Normalised(n) > 0))
                    n = {0, 1, 0};
            }
            uint32 color =
                VQMMiniMapShading::Shade(base, VQMMiniMapShading::Brightness(n.x, n.y, n.z, light));
            // Whole depth units index the palette: 3.7 gives entry 3 and 400 gives entry 255.
            // Capping while still a float keeps a huge depth from overflowing the integer
            // conversion. Dry ground uses entry 0.
            const float depth = std::floor(depths[k]);
            const int32 index = depth > 0 ? int32(std::min(depth, 255.0f)) : 0;
            color = VQMMiniMapShading::BlendWater(color, mWaterPalette[index]);
            // -1 means no zone to draw: zones are switched off, there is no grid, or the vertex
            // lies outside it. The bounds test must come before the cell is read.
            const int32 zone = (mFlags & kFlagZones) && zones && zones->TractIsInBounds(x0 + i, z0 + j)
                                   ? zones->GetCellValue(x0 + i, z0 + j)
                                   : -1;
            // A zero colour marks a zone type that is not drawn. Other zone colours replace the
            // finished pixel, shading and water included.
            if (zone >= 0 && zone < 16 && mZoneColors[zone] != 0)
                color = mZoneColors[zone];
            block[k] = color;
        }
}

// Every cell asks once which surface network it holds, until a piece is
// added to or removed from it.
void cVQMWinMiniMap::NetworkPass()
{
    cIVQMOccupantManager* occupants = WL::OccupantManager();
    if (!occupants || mNetworkCache.empty())
        return;
    cJXAutoRefCount<cVQMSurfaceNetworkOccupantFilter> filter(new cVQMSurfaceNetworkOccupantFilter);
    for (int32 z = 0; z < mCellsZ; ++z)
        for (int32 x = 0; x < mCellsX; ++x)
        {
            // Two bits per cell, known then network. In a city 64 cells wide, cell (3, 1) is
            // number 67, so its pair starts at bit 134: word 4, bits 6 and 7. The start is always
            // even, so a pair never straddles two words.
            const size_t bit = (size_t(z) * size_t(mCellsX) + size_t(x)) * 2;
            uint32& word = mNetworkCache[bit / 32];
            const uint32 known = 1u << (bit % 32), network = known << 1;
            if (!(word & known))
            {
                // The old answer is dropped before asking again, because whoever clears the known
                // bit may have left the network bit set.
                word &= ~network;
                cIVQMOccupant* found = nullptr;
                if (occupants->GetFirstOccupantByStandardCityCell(found, x, z, filter) && found)
                {
                    word |= network;
                    // Only the presence of an occupant matters, so the reference that came with it
                    // is given back at once.
                    found->Release();
                }
                word |= known;
            }
            if (!(word & network))
                continue;
            // The extra factor of 16 lets one right shift serve both directions: cell 5 gives 80
            // >> 5 = 2 with mShift 1 and 80 >> 3 = 10 with mShift -1. It holds for mShift down to
            // -4; below that the shift count would be negative.
            const int32 px = int32((int64(16) * x) >> (mShift + 4));
            const int32 py = int32((int64(16) * z) >> (mShift + 4));
            if (px >= 0 && py >= 0 && px < mMapSize && py < mMapSize)
                mTZMap[size_t(py) * size_t(mMapSize) + size_t(px)] = kNetworkPixel;
        }
}

void cVQMWinMiniMap::Compose(int32 rotation)
{
    cVQMLockedBuffer picture(mpPicture);
    // The loops below write mMapSize pixels in each of mMapSize rows, so a smaller picture is left
    // untouched.
    if (!picture.Ready() || int32(mpPicture->Width()) < mMapSize || int32(mpPicture->Height()) < mMapSize)
        return;
    // An overlay smaller than the map counts as none, and the plain map is shown.
    const bool hasOverlay =
        mpOverlay && int32(mpOverlay->Width()) >= mMapSize && int32(mpOverlay->Height()) >= mMapSize;
    std::unique_ptr<cVQMLockedBuffer> overlay =
        hasOverlay ? std::make_unique<cVQMLockedBuffer>(mpOverlay) : nullptr;
    const bool overlayReady = overlay && overlay->Ready();
    const bool overlayAlone = overlayReady && (mFlags & kFlagOverlayAlone);
    for (int32 y = 0; y < mMapSize; ++y)
    {
        uint32* out = picture.Row(y);
        for (int32 x = 0; x < mMapSize; ++x)
        {
            int32 column = 0, row = 0;
            // Works backwards from each output pixel to its source, so every output pixel is
            // written exactly once. The overlay is read at the same source position and must
            // therefore be in city orientation too.
            VQMMiniMapShading::RotatedSource(x, y, mMapSize, rotation, column, row);
            const uint32 map = mTZMap[size_t(row) * size_t(mMapSize) + size_t(column)];
            if (overlayAlone)
                out[x] = overlay->Row(row)[column] | 0xFF000000;
            else if (overlayReady)
                out[x] = VQMMiniMapShading::BlendOverlay(overlay->Row(row)[column], map);
            else
                out[x] = map | 0xFF000000;
        }
    }
}

bool cVQMWinMiniMap::HBPaint()
{
    // The map is set up at the first paint after the city is initialised. An empty mTZMap is the
    // sign that this has not happened yet.
    if (mbCityInitialised && mTZMap.empty())
    {
        InitTZMap();
        Update();
    }
    cIHBDrawContext* context = GetDrawContext();
    if (!context || !mpPicture)
        return true;
    // The outline and marker go on a copy, so the composed picture stays
    // as the next paint needs it.
    cJXAutoRefCount<cIHBBuffer> shown(new cHBBuffer);
    if (!shown->Init(mpPicture->Width(), mpPicture->Height(), mpPicture->GetColorType()))
        return true;
    const cJXRect whole = mpPicture->GetBufferArea();
    shown->Blt(mpPicture, whole, whole, nullptr);
    if (mFlags & kFlagOutline)
        DrawOutline(shown);
    if (mFlags & kFlagMissionMarker)
        DrawMissionMarker(shown);
    const cJXRect& area = GetAreaToDrawTo();
    context->Blt(shown, whole, {area.left, area.top, area.left + mMapSize, area.top + mMapSize});
    return true;
}

void cVQMWinMiniMap::DrawOutline(cIHBBuffer* target)
{
    cIVQMCity* city = WL::City();
    cIVQM3DRender* renderer = WL::spView3D ? WL::spView3D->GetRenderer() : nullptr;
    cQ3DCamera* camera = renderer ? renderer->GetCamera() : nullptr;
    cIHBWin* view = WL::spView3DWin;
    if (!city || !camera || !view || city->CellCountX() < 2 || city->CellCountZ() < 2)
        return;
    const int32 w = view->GetW(), h = view->GetH();
    // The corners run round the edge of the view, so joining each to the next, and the last to the
    // first, gives a closed outline without crossing diagonals.
    const cQ3DVector2 corners[4] = {
        {0, 0}, {float(w - 1), 0}, {float(w - 1), float(h - 1)}, {0, float(h - 1)}};
    const int32 rotation = Rotation();
    int32 points[4][2];
    for (int k = 0; k < 4; ++k)
    {
        cQ3DVector3 origin, direction;
        float hit[3] = {};
        // One corner without a hit gives up the whole outline, as nothing is drawn until all four
        // points are known.
        if (!camera->GetEyeRay(corners[k], origin, direction) ||
            !renderer->PickTerrainAlways(&origin.x, &direction.x, hit, true))
            return;
        // Fractions of the city centred on 0, so that a quarter turn is just a swap and a sign
        // change.
        float a = hit[0] / (CitySizeX(*city) - 1) - 0.5f, b = hit[2] / (CitySizeZ(*city) - 1) - 0.5f;
        // Rotation 1 takes the city corner (-0.5, -0.5) to (-0.5, 0.5), the lower left of the map.
        // Rotation 3 applies both steps. The pair copies both values before either is assigned.
        if (rotation & 1)
            std::tie(a, b) = std::pair(b, -a);
        if (rotation & 2)
            a = -a, b = -b;
        // Corners can fall outside the city, and floor rounds those the same way as the rest: -0.3
        // becomes -1, where a plain conversion would give 0.
        points[k][0] = int32(std::floor((a + 0.5f) * float(mMapSize - 1)));
        points[k][1] = int32(std::floor((b + 0.5f) * float(mMapSize - 1)));
    }
    for (int k = 0; k < 4; ++k)
        DrawLineAntialiased(target, points[k][0], points[k][1], points[(k + 1) % 4][0],
                            points[(k + 1) % 4][1], kOutlineColor, 1, nullptr);
}

void cVQMWinMiniMap::DrawMissionMarker(cIHBBuffer* target)
{
    cIVQMCity* city = WL::City();
    cIVQMCitySituationManager* situations = city ? city->GetCitySituationManager() : nullptr;
    cIVQMOccupant* occupant = situations ? situations->GetCurrentTarget() : nullptr;
    if (!occupant || !(CitySizeX(*city) > 0) || !(CitySizeZ(*city) > 0))
        return;
    float position[3] = {};
    occupant->GetPosition(position);
    float x = position[0], z = position[2];
    const int32 rotation = Rotation();
    // The same turn as in DrawOutline, but in metres measured from the city's corner, so a sign
    // change there becomes a subtraction from the city's size here.
    if (rotation & 1)
        std::tie(x, z) = std::pair(z, CitySizeZ(*city) - x);
    if (rotation & 2)
        std::tie(x, z) = std::pair(CitySizeX(*city) - x, CitySizeZ(*city) - z);
    const int32 px = int32(float(mMapSize) * x / CitySizeX(*city));
    const int32 pz = int32(float(mMapSize) * z / CitySizeZ(*city));
    const uint32 color = mbMarkerBlink ? kMarkerOn : kMarkerOff;
    // The blink advances once per drawn marker, so its pace is that of the repaints.
    mbMarkerBlink = !mbMarkerBlink;
    target->Fill(color, px - 1, pz - 1, px + 2, pz + 2, nullptr);
}

void cVQMWinMiniMap::CenterOnMapPoint(int32 x, int32 y)
{
    cIVQMCity* city = WL::City();
    cIVQM3DRender* renderer = WL::spView3D ? WL::spView3D->GetRenderer() : nullptr;
    cIVQMCameraControl* camera = renderer ? renderer->GetCameraControl() : nullptr;
    if (!city || !camera || GetW() <= 0 || GetH() <= 0)
        return;
    const float u = float(x) / float(GetW()) - 0.5f, v = float(y) / float(GetH()) - 0.5f;
    const int32 rotation = Rotation();
    float a = u, b = v;
    // The inverse of the turn in DrawOutline: there (a, b) is shown at (b, -a), so a click at (u,
    // v) came from (-v, u). The half turn is its own inverse.
    if (rotation & 1)
        a = -v, b = u;
    if (rotation & 2)
        a = -a, b = -b;
    // Points outside the window are held to the city's edge, so the camera target stays within the
    // city.
    const float fx = std::clamp(a + 0.5f, 0.0f, 1.0f), fz = std::clamp(b + 0.5f, 0.0f, 1.0f);
    const float tx = fx * CitySizeX(*city), tz = fz * CitySizeZ(*city);
    const float altitude = WL::spTerrainMap ? WL::spTerrainMap->GetAltitude(tx, tz) : 0.0f;
    camera->SetViewTargetPosition(cQ3DVector3{tx, altitude, tz});
}

bool cVQMWinMiniMap::HBOnMouseDownL(int32 x, int32 y, uint32)
{
    CenterOnMapPoint(x, y);
    mbDragging = true;
    // The capture taken here is given back in HBOnMouseUpL.
    HBSetCapture();
    return true;
}

bool cVQMWinMiniMap::HBOnMouseMove(int32 x, int32 y, uint32)
{
    if (mbDragging)
        CenterOnMapPoint(x, y);
    return true;
}

bool cVQMWinMiniMap::HBOnMouseUpL(int32, int32, uint32)
{
    mbDragging = false;
    HBReleaseCapture();
    return true;
}

bool cVQMWinMiniMap::HBOnMouseDownR(int32, int32, uint32)
{
    return true;
}

bool cVQMWinMiniMap::HBOnMouseEnter(cIHBWin*)
{
    // Entering or leaving ends the drag, so later moves leave the camera alone until the left
    // button is pressed again.
    mbDragging = false;
    return true;
}

bool cVQMWinMiniMap::HBOnMouseExit(cIHBWin*)
{
    mbDragging = false;
    return true;
}
