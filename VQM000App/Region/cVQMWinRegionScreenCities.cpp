/*
 * Builds the records of the region's cities and works out how far the view may scroll, which
 * tuning applies and which position is remembered. PutCitiesInView turns the active region's
 * locations into records with stock or saved pictures and hands them to the region view, so
 * LoadStockImages has to run before it. ComputeBaseLimits depends on the window size, the margins
 * and the region's bounds, and is run again here once the cities or the tuning have been read.
 * SetInitialScrollPosition starts from those limits, so they must be current by then. It also
 * reads back the centre that SetUserPreferencesToCurrentPosition stored.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQM000App/Region/VQMRegionCityImages.h"
#include "VQM000App/Region/cVQMRegion.h"
#include "VQM000App/Region/cVQMRegionViewCity.h"
#include "VQM000App/Region/cVQMWinRegionClouds.h"
#include "VQM000App/Region/cVQMWinRegionScreen.h"
#include "VQM000App/Region/cVQMWinRegionScroll.h"
#include "VQM000App/Region/cVQMWinRegionView.h"
#include "VQMLib/Drawing/VQMThumbnailImages.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLBuffer.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <algorithm>
#include <cstring>

// The region screen's cities, scroll limits, tuning and saved view.

namespace
{
constexpr uint32 kStockImageGroup = 0x6A1EED2C;
// Image and mask for each city size, base-terrain kinds 0 and 1.
constexpr uint32 kDefaultSnapInstances[2][3][2] = {
    {{0x6A231946, 0x6A231947}, {0xEA23195D, 0xEA23195E}, {0x0A2312D9, 0x0A2312D8}},
    {{0x6A6CA89E, 0x6A6CA89F}, {0x6A6CA6DF, 0x6A6CA6DE}, {0x0A6CAB89, 0x0A6CAB88}},
};
// Property ids in the tuning exemplar that ReadTunableValues looks up.
constexpr uint32 kScrollDeadZone = 0xCA383CA4;
constexpr uint32 kScrollFullSpeedDistance = 0xCA383CA3;
constexpr uint32 kScrollSpeedDivisor = 0xCA383CA7;
constexpr uint32 kMarginX = 0xCA383CA5;
constexpr uint32 kMarginY = 0xCA383CA6;
constexpr uint32 kGridColor = 0xCA383CAB;
constexpr uint32 kSelectionColor = 0xCA383CAC;
constexpr uint32 kBaseTerrainHeights[2] = {0xCA383CAD, 0xCA383CAE};
constexpr uint32 kCloudOpacity = 0xCA383CB1;
// Negated so that ScrollLimits can add the sideways shift of each row to a width.
constexpr float kTileZStepXMagnitude = -cVQMRegionViewCity::kTileZStepX;
constexpr size_t kRegionNameSize = 64;

cJXAutoRefCount<cIHBBuffer> LoadStockImage(uint32 instance)
{
    cWLBuffer image(cWLBuffer::kImageResourceType, kStockImageGroup, instance,
                    cHBBufferColorType::eColorType(9), false);
    // Null tells LoadStockImages that the picture could not be loaded.
    return image.Load() ? cJXAutoRefCount<cIHBBuffer>(image.GetBuffer()) : nullptr;
}

VQMPreferences* Preferences()
{
    cIVQMApp* app = WL::spVQM;
    return app ? app->GetPreferences() : nullptr;
}

void SavePreferences()
{
    if (cIVQMApp* app = WL::spVQM)
        app->SavePreferences();
}
} // namespace

void cVQMWinRegionScreen::LoadStockImages()
{
    for (int32 kind = 0; kind < 2; ++kind)
        for (int32 size = 0; size < 3; ++size)
        {
            auto& pair = mStockImages[kind][size];
            pair[0] = LoadStockImage(kDefaultSnapInstances[kind][size][0]);
            pair[1] = LoadStockImage(kDefaultSnapInstances[kind][size][1]);
            // A picture without its mask, or a mask without its picture, also counts as missing,
            // and both are replaced so that the two stay the same size.
            if (pair[0] && pair[1])
                continue;
            // A transparent pixel stands in for a missing pair.
            for (auto& image : pair)
            {
                image = VQMMakeARGBImage(1, 1);
                if (image)
                    image->Fill(0, nullptr);
            }
        }
}

// Water base terrain uses the second row of pictures; any other terrain, or no active region, uses
// the first.
void cVQMWinRegionScreen::SetCitySnapshotsToDefault(cVQMRegionViewCity& record)
{
    cIVQMRegion* region = ActiveRegion();
    const int32 kind = region && region->GetBaseTerrainType() == cIVQMRegion::kBaseTerrainWater ? 1 : 0;
    // Keeps the index inside the table: an exponent of 3 gets the pictures of size 2.
    const int32 size = std::clamp<int32>(record.mSizeExponent, 0, 2);
    record.SetCitySnapshotsToDefault(mStockImages[kind][size][0], mStockImages[kind][size][1]);
}

void cVQMWinRegionScreen::PutCitiesInView()
{
    // The view is handed raw pointers to records that mCities owns, so it is emptied before the
    // records are destroyed.
    if (mpRegionView)
        mpRegionView->ClearCities();
    mCities.clear();
    cIVQMRegion* region = ActiveRegion();
    std::vector<cIVQMRegion::cLocation> locations;
    if (region)
        region->GetCityLocations(locations);
    // The records are made and added in this order, so the sort decides the order in which the
    // view receives them.
    std::sort(locations.begin(), locations.end(), cCityDrawingOrderSort);
    for (const cIVQMRegion::cLocation& location : locations)
    {
        auto record = std::make_unique<cVQMRegionViewCity>();
        record->SetLocation(location);
        // The stock pictures go in first and remain when the tile has no city or the city has no
        // save file path.
        SetCitySnapshotsToDefault(*record);
        cIVQMRegion::tCityHolder* holder = region->GetCity(location.x, location.y);
        if (holder && *holder)
        {
            cJXString path;
            (*holder)->GetCitySaveFilePath(path);
            if (path.Strlen() != 0)
                record->TakeCitySnapshots(path);
        }
        // Has to follow both snapshot steps, because the shown images are derived from whichever
        // snapshots the record now holds.
        record->RecalculateImagesFromCitySnapshots();
        mCities.push_back(std::move(record));
    }
    if (mpRegionView)
    {
        for (const auto& record : mCities)
            mpRegionView->AddCity(record.get());
        mpRegionView->SetSignpostType(0, 0);
    }
    ComputeBaseLimits();
}

// Limits for the window's top left corner, not its centre. On an axis where the window is at least
// as large as the content, minimum and maximum are equal and the view cannot move. Widths of 1000
// for the window and 1600 for the content give extraX 600, so 600 pixels of travel.
cJXRect cVQMWinRegionScreen::ScrollLimits(int32 width, int32 height, int32 marginX, int32 marginY,
                                          const VQMRect<int>& tiles)
{
    // Tile bounds are inclusive, hence the 1: x1 = 0 and x2 = 3 make four columns. The sums are
    // done in double, so the subtraction cannot overflow an int.
    const double across = double(tiles.x2) - tiles.x1 + 1, down = double(tiles.z2) - tiles.z1 + 1;
    const int32 contentWidth =
        int32(2.0 * marginX + cVQMRegionViewCity::kTileXStepX * across + kTileZStepXMagnitude * down);
    const int32 contentHeight = int32(2.0 * marginY + cVQMRegionViewCity::kTileXStepY * across +
                                      cVQMRegionViewCity::kTileZStepY * down);
    const int32 baseX = int32(double(-(width / 2) - marginX) - kTileZStepXMagnitude * down);
    const int32 baseY = int32(double(-(height / 2) - marginY) - cVQMRegionViewCity::kTileZStepY);
    const int32 extraX = width < contentWidth ? contentWidth - width : 0;
    const int32 spanX = width < contentWidth ? width : contentWidth;
    const int32 extraY = height < contentHeight ? contentHeight - height : 0;
    const int32 spanY = height < contentHeight ? height : contentHeight;
    // When the content is narrower than the window this centres it: content 600 in a window of
    // 1000 adds 300 - 500, which starts the view 200 pixels before the content and leaves 200
    // after it.
    const int32 minimumX = spanX / 2 + baseX, minimumY = spanY / 2 + baseY;
    return {minimumX, minimumY, minimumX + extraX, minimumY + extraY};
}

void cVQMWinRegionScreen::ComputeBaseLimits()
{
    VQMRect<int> tiles;
    if (cIVQMRegion* region = ActiveRegion())
        region->GetBoundingRect(tiles);
    mLimits = ScrollLimits(ShownWidth(), ShownHeight(), mMarginX, mMarginY, tiles);
    // The limits bound the top left corner, so the window size is added to reach the last visible
    // pixel: left -100, right 500 and a width of 800 give clouds from -100 to 1300.
    if (mpClouds)
        mpClouds->SetCloudArea(float(mLimits.left), float(mLimits.top), float(mLimits.right + ShownWidth()),
                               float(mLimits.bottom + ShownHeight()));
}

void cVQMWinRegionScreen::ReadTunableValues()
{
    cJXAutoRefCount<cIKZResExemplar> exemplar;
    const cHBPersistResourceKey key{cIKZResExemplar::kType, kTuningGroup, kTuningInstance};
    const cIKZPropertyHolder* tuning = nullptr;
    if (WL::spRM && WL::spRM->GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr) &&
        exemplar)
        tuning = exemplar->AsIKZPropertyHolder();
    // These apply when the exemplar is not found; the margins, colours and terrain heights then
    // keep the values the members already have.
    uint32 deadZone = 10, fullSpeed = 32;
    float divisor = 3.0f;
    if (tuning)
    {
        cKZPropertyHelp::GetPropertyValue(tuning, kScrollDeadZone, deadZone);
        cKZPropertyHelp::GetPropertyValue(tuning, kScrollFullSpeedDistance, fullSpeed);
        cKZPropertyHelp::GetPropertyValue(tuning, kScrollSpeedDivisor, divisor);
        cKZPropertyHelp::GetPropertyValue(tuning, kMarginX, mMarginX);
        cKZPropertyHelp::GetPropertyValue(tuning, kMarginY, mMarginY);
        cKZPropertyHelp::GetPropertyValue(tuning, kGridColor, mGridColor);
        cKZPropertyHelp::GetPropertyValue(tuning, kSelectionColor, mSelectionColor);
        for (int32 kind = 0; kind < 2; ++kind)
            cKZPropertyHelp::GetPropertyValue(tuning, kBaseTerrainHeights[kind], mBaseTerrainHeights[kind]);
        std::vector<uint8> opacity;
        // Two entries are read below, so a shorter list is ignored.
        if (cKZPropertyHelp::GetPropertyValue(tuning, kCloudOpacity, opacity) && opacity.size() >= 2 &&
            mpClouds)
            mpClouds->SetOpacityRange(opacity[0], opacity[1]);
    }
    // Passed on even without an exemplar, so the region code gets the members' heights in either
    // case.
    for (int32 kind = 0; kind < 2; ++kind)
        cVQMRegion::SetBaseTerrainHeight(cIVQMRegion::eBaseTerrainType(kind), mBaseTerrainHeights[kind]);
    if (mpScroll)
        mpScroll->SetTuning(deadZone, fullSpeed, divisor);
    if (mpRegionView)
        mpRegionView->SetColors(mGridColor, mSelectionColor);
    // The margins may just have changed, and the limits include them.
    ComputeBaseLimits();
}

void cVQMWinRegionScreen::SetInitialScrollPosition(bool restoreSaved)
{
    // The middle of the limits is the fallback, and it stands whenever no saved position is used.
    mScrollX = float((mLimits.left + mLimits.right) / 2);
    mScrollY = float((mLimits.top + mLimits.bottom) / 2);
    const VQMPreferences* preferences = Preferences();
    // Testing X alone is enough, since both coordinates are set to the marker together.
    if (!restoreSaved || !preferences || preferences->mRegionViewX == VQMPreferences::kRegionPositionNotSet)
        return;
    // The preferences hold the centre of the view in 1/256 pixel, so the same spot stays in the
    // middle when the window size changes. A stored 128000 is pixel 500; a window 800 wide then
    // starts at 100.
    mScrollX = float(preferences->mRegionViewX / 256 - ShownWidth() / 2);
    mScrollY = float(preferences->mRegionViewY / 256 - ShownHeight() / 2);
    // A centre saved far outside the region would show nothing.
    ClampScrollPosition();
}

void cVQMWinRegionScreen::SetUserPreferencesToCurrentRegion()
{
    VQMPreferences* preferences = Preferences();
    cIVQMRegion* region = ActiveRegion();
    if (!preferences || !region)
        return;
    const char* name = region->GetName().ToChar();
    // Clearing first removes the tail of a longer earlier name, as the copy brings over no
    // terminator.
    std::memset(preferences->mRegionViewSettings, 0, sizeof preferences->mRegionViewSettings);
    std::memcpy(preferences->mRegionViewSettings, name, std::min(std::strlen(name), kRegionNameSize));
    // The old position belongs to whichever region was shown before. A caller that wants to keep
    // the current one must call SetUserPreferencesToCurrentPosition after this method.
    preferences->mRegionViewX = VQMPreferences::kRegionPositionNotSet;
    preferences->mRegionViewY = VQMPreferences::kRegionPositionNotSet;
    SavePreferences();
}

void cVQMWinRegionScreen::SetUserPreferencesToCurrentPosition()
{
    if (VQMPreferences* preferences = Preferences())
    {
        // The reverse of the restoring step: scroll 100 in a window 800 wide is centre 500, stored
        // as 128000.
        preferences->mRegionViewX = int32((ShownWidth() * 0.5f + mScrollX) * 256.0f);
        preferences->mRegionViewY = int32((ShownHeight() * 0.5f + mScrollY) * 256.0f);
        SavePreferences();
    }
}
