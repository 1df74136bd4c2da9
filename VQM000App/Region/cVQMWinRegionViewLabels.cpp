/*
 * Draws a city's name and mayor, and its airport and seaport icons, onto one tile of the region
 * image at a time. PlaceMapIcons works out icon positions ahead of drawing, projecting points in
 * metres to region-image pixels and keeping them in the city's record; DrawMapIcons then only
 * subtracts the tile's origin and blends. Labels are worked out afresh at each draw from the city
 * and the record's anchor. The icon images must be in mpMapIcons before PlaceMapIcons runs, since
 * a type without an image gets neither icon nor effect.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQM000App/Region/cVQMRegionViewCity.h"
#include "VQM000App/Region/cVQMWinRegionView.h"
#include "VQMAdvisors/Tutorial/cVQMTutorialRegistry.h"
#include "VQMEffects/Manager/VQMStartedEffect.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLBuffer.h"
#include "VQMUI/Windows/cVQMLockedBuffer.h"

#include <algorithm>
#include <cmath>
#include <vector>

// What the region view draws over the cities' pictures: their names and
// mayors, and in the map modes the icons of their airports and seaports.

namespace RegionViewLabels
{
constexpr uint32 kEllipsisTextID = 0x5377BE31;
constexpr uint8 kLabelRed = 222, kLabelGreen = 232, kLabelBlue = 227;
// The region tile's side in metres, and the region camera's projection of
// a point in metres into region-image pixels.
constexpr float kTileMetres = 1024.0f;
// A full tile along x (1024 metres) moves a point about 90.5 pixels right and 18.7 down; a full
// tile along z moves it about 37.5 left and 45.3 down.
constexpr float kAlongX[2] = {0.088388346f, 0.018305825f};
constexpr float kAlongZ[2] = {-0.03661165f, 0.044194173f};
constexpr float kUpY = -0.08285339f;

// The font number falls by two for each step of the size exponent, so 20 with exponent 2 asks for
// 16. Without a control manager the result is null, which callers must expect.
cIHBFont* LabelFont(uint32 smallest, uint8 sizeExponent)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    return controls ? controls->SystemFont(int(smallest - 2 * uint32(sizeExponent))) : nullptr;
}

// The three dots stand in when the control manager or its text is missing, so a cut name still
// ends in a mark.
cJXString Ellipsis()
{
    cJXString ellipsis("...");
    if (cIHBWinCtrlMgr* controls = JX::WCM())
        if (const cIHBString* text = controls->DefaultText(int(kEllipsisTextID)))
            ellipsis.Copy(*text);
    return ellipsis;
}

// One line of a label, cut with the ellipsis to width and centred on x, its
// top at y; the tile's pixels show through around the letters.
void DrawCentredLine(cIHBBuffer* tile, cIHBFont* font, cJXString text, int32 x, int32 y, int32 width,
                     uint32 colour)
{
    // DrawLabels relies on this test: it passes the mayor's font unchecked, and a mayor's name
    // that was blanked draws nothing.
    if (!font || text.Strlen() == 0)
        return;
    // The cut has to come before the measuring below, or a long name would be centred by its uncut
    // width.
    font->FormatForEllipsis(text, Ellipsis(), {0, 0, width, font->GetLineHeight()}, false);
    const int32 left = x - int32(font->GetStringWidth(text.Data(), text.Strlen())) / 2;
    const cJXRect clip = tile->GetBufferArea();
    if (!font->LockSurfaceForFontUse(tile))
        return;
    font->DrawTextLine(tile, left, y, text.Data(), text.Strlen(), colour, kFontColorUnset, &clip, nullptr);
    font->UnlockSurfaceForFontUse(tile);
}

uint32 Mixed(uint32 source, uint32 target, uint32 alpha, int32 shift)
{
    const uint32 s = (source >> shift) & 0xFF, t = (target >> shift) & 0xFF;
    // Adding 127 rounds the division to the nearest value: 200 over 100 at alpha 128 gives (25600
    // + 12700 + 127) / 255 = 150.
    return ((s * alpha + t * (255 - alpha) + 127) / 255) << shift;
}

// An icon pixel over a tile pixel by the icon's alpha; the tile stays opaque.
uint32 AlphaOver(uint32 source, uint32 target)
{
    const uint32 alpha = source >> 24;
    return 0xFF000000 | Mixed(source, target, alpha, 16) | Mixed(source, target, alpha, 8) |
           Mixed(source, target, alpha, 0);
}

void BlendIcon(const cVQMLockedBuffer& to, cIHBBuffer* icon, int32 left, int32 top)
{
    const cVQMLockedBuffer from(icon);
    if (!from.Ready())
        return;
    // The ranges are in icon coordinates, clipped so that both buffers stay in bounds. An icon at
    // left -5 starts at its column 5; one at left 250 on a tile 256 wide ends before its column 6.
    // An icon wholly outside gets an empty range.
    const int32 firstRow = std::max(0, -top), endRow = std::min(from.Height(), to.Height() - top);
    const int32 firstColumn = std::max(0, -left), endColumn = std::min(from.Width(), to.Width() - left);
    for (int32 row = firstRow; row < endRow; ++row)
    {
        const uint32* source = from.Row(row);
        uint32* target = to.Row(top + row);
        for (int32 column = firstColumn; column < endColumn; ++column)
            target[left + column] = AlphaOver(source[column], target[left + column]);
    }
}
// A failed load gives an empty reference, which PlaceMapIcons takes as a type not to place.
cJXAutoRefCount<cIHBBuffer> LoadIcon(uint32 instance)
{
    cWLBuffer icon(cWLBuffer::kImageResourceType, cVQMWinRegionView::kMapIconGroup, instance,
                   cHBBufferColorType::eColorType(9), false);
    return icon.Load() ? cJXAutoRefCount<cIHBBuffer>(icon.GetBuffer()) : cJXAutoRefCount<cIHBBuffer>();
}
} // namespace RegionViewLabels

// Empties the caller's string rather than changing the city. Labels and signposts both pass the
// mayor's name through here, so the two agree. A null city or a missing registry leaves the name
// as it is.
void cVQMWinRegionView::filter_tutorial_mayor_name(cIVQMRegionalCity* city, cIHBString& name)
{
    cIVQMApp* app = WL::spVQM;
    cVQMTutorialRegistry* registry = app ? app->GetTutorialRegistry() : nullptr;
    const cVQMTutorialRegistry::cItem* item =
        city && city->IsTutorial() && registry ? registry->GetItem(city->GetTutorialGUID()) : nullptr;
    // A tutorial still to be played keeps its mayor nameless.
    if (item && item->mbActive)
        name.Resize(0);
}

// A tutorial city shows its labels even when mbLabels is off or it is not established, but on the
// selected record it too needs mbLabelsOnSelection. The city must not be null; RenderTile skips
// records without one.
bool cVQMWinRegionView::ShowsLabels(const cVQMRegionViewCity& record, cIVQMRegionalCity* city) const
{
    const bool tutorial = city->IsTutorial();
    return (tutorial || city->GetEstablished()) && (&record != mpSelected || mbLabelsOnSelection) &&
           (tutorial || mbLabels);
}

void cVQMWinRegionView::DrawLabels(cIHBBuffer* tile, const cVQMRegionViewCity& record,
                                   cIVQMRegionalCity* city, int32 x, int32 y)
{
    using namespace RegionViewLabels;
    if (!record.mpImage || !ShowsLabels(record, city))
        return;
    cIHBFont* nameFont = LabelFont(kLabelNameFont, record.mSizeExponent);
    cIHBFont* mayorFont = LabelFont(kLabelMayorFont, record.mSizeExponent);
    cJXString name, mayor;
    city->GetCityName(name);
    city->GetMayorName(mayor);
    filter_tutorial_mayor_name(city, mayor);
    cJXRect rect;
    GetRegionPlayfieldRect(record, rect);
    // Region-image position less the tile's origin: a picture at 300 with its anchor at 45, on the
    // tile starting at 256, is centred on 89.
    const int32 centre = rect.left + record.mLabelAnchorX - x;
    // The name stands on the label anchor and the mayor's name under it.
    const int32 below = rect.top + record.mLabelAnchorY - y;
    // Lines may be a third wider than the picture. Multiplying first matters in integers: 90 * 4 /
    // 3 is 120, while 4 / 3 alone would be 1.
    const int32 width = int32(record.mpImage->Width()) * 4 / 3;
    const uint32 colour = tile->ConvertRGBValueToNative(kLabelRed, kLabelGreen, kLabelBlue);
    // The check is needed here because the line height is read from the font before
    // DrawCentredLine can test it.
    if (nameFont)
        DrawCentredLine(tile, nameFont, name, centre, below - nameFont->GetLineHeight(), width, colour);
    DrawCentredLine(tile, mayorFont, mayor, centre, below, width, colour);
}

void cVQMWinRegionView::DrawMapIcons(cIHBBuffer* tile, const cVQMRegionViewCity& record, int32 x, int32 y)
{
    if (record.mMapIcons.empty())
        return;
    const cVQMLockedBuffer to(tile);
    if (!to.Ready())
        return;
    // Stored positions are icon centres, hence the half sizes. A 16-pixel icon at x 300 on the
    // tile starting at 256 gets left 300 - 256 - 8 = 36. Other pixel sizes are skipped because
    // BlendIcon reads rows as 32-bit pixels.
    for (const cVQMRegionViewCity::cMapIcon& icon : record.mMapIcons)
        if (icon.icon && icon.icon->GetBytesPerPixel() == 4)
            RegionViewLabels::BlendIcon(to, icon.icon, icon.x - x - int32(icon.icon->Width()) / 2,
                                        icon.y - y - int32(icon.icon->Height()) / 2);
}

void cVQMWinRegionView::SetMapIcons(cIHBBuffer* airport, cIHBBuffer* seaport)
{
    // Both slots are filled before the first city is updated, so no update sees one new icon
    // beside an old one. Slot 0 is airports and slot 1 seaports, and PlaceMapIcons indexes by the
    // city's type constants, so the two must agree.
    mpMapIcons[0] = cJXAutoRefCount<cIHBBuffer>(airport);
    mpMapIcons[1] = cJXAutoRefCount<cIHBBuffer>(seaport);
    for (cVQMRegionViewCity* record : mCities)
        UpdateCity(record);
}

void cVQMWinRegionView::LoadMapIcons()
{
    SetMapIcons(RegionViewLabels::LoadIcon(kMapIcons[0]), RegionViewLabels::LoadIcon(kMapIcons[1]));
}

void cVQMWinRegionView::PlaceMapIcons(cVQMRegionViewCity& record, cIVQMRegionalCity* city) const
{
    using namespace RegionViewLabels;
    // Clearing first keeps repeated calls from doubling the icons, and leaves a record without a
    // city with none. The record's effects are only added to here.
    record.mMapIcons.clear();
    if (!city)
        return;
    for (uint32 type : {cIVQMRegionalCity::kAirports, cIVQMRegionalCity::kSeaports})
    {
        if (!mpMapIcons[type])
            continue;
        std::vector<cIVQMRegionalCity::PointOfInterest> points;
        city->GetPointsOfInterest(type, points);
        for (const cIVQMRegionalCity::PointOfInterest& point : points)
        {
            const float worldX = kTileMetres * float(record.mTileX) + point.x;
            const float worldZ = kTileMetres * float(record.mTileZ) + point.z;
            // For tile (1, 0) and a point at its origin this gives 90.51 and 18.75, stored as (91,
            // 19). Tile (0, 1) gives (-37, 45), so negative pixels are normal.
            const float pixelX = kAlongX[0] * worldX + kAlongZ[0] * worldZ;
            const float pixelY = kAlongX[1] * worldX + kUpY * point.y + kAlongZ[1] * worldZ;
            record.mMapIcons.push_back(
                {int32(std::lround(pixelX)), int32(std::lround(pixelY)), mpMapIcons[type]});
            // The effect is placed in world metres, not in the projected pixels; only an effect
            // that really started is kept.
            if (auto effect =
                    VQMStartEffectAt(WL::spEffectsManager, kMapIconEffects[type], {worldX, point.y, worldZ}))
                record.mEffects.push_back(effect);
        }
    }
}
