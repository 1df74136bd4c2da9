/*
 * Checks the region view from its tile grid up to what a tile shows: which tiles are drawn again
 * after a scroll, which city a point hits, and where labels, icons and effects appear. The view
 * tests build cVQMRegionViewCity records by hand, pass their addresses to AddCity, and then read
 * the pixels or texts that RenderTile produces. The records are locals that die before the view,
 * so each test ends by taking them out with ClearCities.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Window/cHBWinCtrlMgr.h"
#include "HBFrame/HBWin/tests/FixedAdvanceFont.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "VQM000App/Region/VQMRegionCityImages.h"
#include "VQM000App/Region/cIVQMTiledScrollingCanvasSource.h"
#include "VQM000App/Region/cVQMRegionViewCity.h"
#include "VQM000App/Region/cVQMTiledScrollingCanvas.h"
#include "VQM000App/Region/cVQMWinRegionView.h"
#include "VQMLib/Drawing/VQMThumbnailImages.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Utility/TestRegionalCity.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Image = cJXAutoRefCount<cIHBBuffer>;

// Counts the tiles it is asked to draw.
class cCountingSource : public cIVQMTiledScrollingCanvasSource
{
public:
    // x and y are pixels in the whole picture, not grid positions. Nothing is drawn; the position
    // alone is kept.
    void RenderTile(cIHBBuffer*, int32 x, int32 y) override { mDrawn.insert({x, y}); }
    std::set<std::pair<int32, int32>> mDrawn;
};

// A canvas over a 1024 x 768 view: 5 x 4 tiles of 256.
struct TiledCanvas : testing::Test
{
    void SetUp() override
    {
        // 1024 / 256 is 4 and 768 / 256 is 3; one more column and row cover the tiles cut by the
        // edges while scrolled.
        ASSERT_TRUE(canvas->Init(1024, 768, 256, 256, &source));
        ASSERT_EQ(canvas->GetColumns(), 5);
        ASSERT_EQ(canvas->GetRows(), 4);
        // Draws whatever Init left dirty, then forgets it, so that each test sees only its own
        // changes.
        canvas->Render(nullptr, 0, 0);
        source.mDrawn.clear();
    }
    void TearDown() override { canvas->Shutdown(); }
    // The dirty tiles, column and row.
    std::set<std::pair<int32, int32>> Dirty() const
    {
        std::set<std::pair<int32, int32>> dirty;
        for (int32 row = 0; row < canvas->GetRows(); ++row)
            for (int32 column = 0; column < canvas->GetColumns(); ++column)
                if (canvas->IsDirty(column, row))
                    dirty.insert({column, row});
        return dirty;
    }

    // Declared before the canvas, which is given its address, and so destroyed after it.
    cCountingSource source;
    cJXAutoRefCount<cVQMTiledScrollingCanvas> canvas{new cVQMTiledScrollingCanvas};
};

TEST_F(TiledCanvas, AOneTileScrollDirtiesOnlyTheNewlyExposedColumnOrRow)
{
    cIHBBuffer* kept = canvas->GetTileBuffer(1, 2);
    // 273 / 256 puts picture column 1 at the left, so grid column 4 now shows picture column 5, at
    // x 1280.
    canvas->ScrollTo(256 + 17, 0);
    EXPECT_EQ(Dirty(), (std::set<std::pair<int32, int32>>{{4, 0}, {4, 1}, {4, 2}, {4, 3}}));
    // The buffers move with the picture rather than being drawn again.
    EXPECT_EQ(canvas->GetTileBuffer(0, 2), kept);
    canvas->Render(nullptr, 0, 0);
    EXPECT_EQ(source.mDrawn,
              (std::set<std::pair<int32, int32>>{{1280, 0}, {1280, 256}, {1280, 512}, {1280, 768}}));

    // One pixel above zero already needs the tile row that starts at -256: the position must round
    // down, as rounding toward zero would expose nothing.
    canvas->ScrollTo(256, -1);
    EXPECT_EQ(Dirty(), (std::set<std::pair<int32, int32>>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
}

TEST_F(TiledCanvas, AScrollBeyondTheGridOrAnInvalidatedRectangleDirtiesWhatItCovers)
{
    // Five columns are the whole width of the grid, so no tile can be kept; moving four rows up
    // below has the same effect.
    canvas->ScrollTo(5 * 256, 0);
    EXPECT_EQ(Dirty().size(), 20u);
    canvas->Render(nullptr, 0, 0);
    canvas->ScrollTo(5 * 256, -4 * 256);
    EXPECT_EQ(Dirty().size(), 20u);
    canvas->Render(nullptr, 0, 0);

    // The rectangle is in picture pixels. From the grid's left edge at 1280 it spans 300 to 520,
    // which touches columns 1 (256 to 511) and 2 (512 to 767).
    canvas->InvalidateRect({5 * 256 + 300, -4 * 256 + 10, 5 * 256 + 520, -4 * 256 + 20});
    EXPECT_EQ(Dirty(), (std::set<std::pair<int32, int32>>{{1, 0}, {2, 0}}));
    canvas->Render(nullptr, 0, 0);
    canvas->InvalidateRect({-100000, 0, -99000, 10});
    EXPECT_TRUE(Dirty().empty());
}

// A view over records the test builds, on a region without cities.
class cBareRegionView : public cVQMWinRegionView
{
public:
    cBareRegionView() { SetArea(0, 0, 200, 100); }

protected:
    ~cBareRegionView() override = default;
    cIVQMRegionalCity* RegionalCityAt(const cVQMRegionViewCity&) const override { return nullptr; }
};

// A width x height city picture of one colour whose bottom-left corner is
// at (x, y), its shape everything but a corner x corner square at the top
// left.
cVQMRegionViewCity MakeRecord(float x, float y, uint32 width, uint32 height, uint32 colour, uint32 corner)
{
    cVQMRegionViewCity record;
    record.mAnchorX = x;
    record.mAnchorY = y;
    record.mpImage = VQMMakeARGBImage(width, height);
    record.mpImage->Fill(colour, nullptr);
    Image mask = VQMMakeARGBImage(width, height);
    mask->Fill(0x000000FF, nullptr);
    for (uint32 row = 0; row < corner; ++row)
        for (uint32 column = 0; column < corner; ++column)
        {
            // Cleared in the picture as well as the mask, so that drawing and hit testing see the
            // same hole.
            mask->SetPixel(column, row, 0);
            record.mpImage->SetPixel(column, row, 0);
        }
    VQMCreateSpanList(mask, 0, record.mShapeSpans, false);
    record.mpComposedImage = VQMMakeARGBImage(width, height);
    return record;
}

TEST(RegionView, ATransparentCornerOfACityHitsTheCityBehindIt)
{
    cJXAutoRefCount<cBareRegionView> view(new cBareRegionView);
    cVQMRegionViewCity behind = MakeRecord(0, 50, 40, 50, 0xFF0000FF, 0);
    cVQMRegionViewCity front = MakeRecord(20, 50, 40, 50, 0xFFFF0000, 10);
    view->AddCity(&behind);
    view->AddCity(&front);
    // The front picture covers x 20 to 59, with a hole at 20 to 29 in its first 10 rows. So (25,
    // 5) falls through to the city behind, while (35, 20), solid in both, goes to the one added
    // last. Row 50 is already outside.
    const struct
    {
        int32 x, y;
        const cVQMRegionViewCity* hit;
    } cases[] = {{25, 5, &behind}, {35, 20, &front},  {50, 5, &front}, {5, 49, &behind},
                 {65, 5, nullptr}, {10, 50, nullptr}, {-1, 0, nullptr}};
    for (const auto& c : cases)
        EXPECT_EQ(view->GetCityAtPoint(c.x, c.y), c.hit) << c.x << ", " << c.y;
    // Scrolling moves the pictures under the points.
    view->SetScrollPos(20, 0);
    EXPECT_EQ(view->GetCityAtPoint(5, 5), &behind);
    EXPECT_EQ(view->GetCityAtPoint(30, 5), &front);
    view->ClearCities();
}

TEST(RegionView, ATileShowsTheCitiesOverTheGroundAndTheSelectionsHighlight)
{
    cJXAutoRefCount<cBareRegionView> view(new cBareRegionView);
    // The anchor is the bottom-left corner, so the picture covers x 5 to 24 and y 20 to 29 of the
    // tile.
    cVQMRegionViewCity city = MakeRecord(5, 30, 20, 10, 0xFF123456, 2);
    // A translucent pixel at the picture's right edge.
    city.mpImage->SetPixel(19, 9, 0x80402010);
    // Highlight value 256 > h > 0 at row 5, columns 3 and 4.
    city.mHighlightSpans = {5u << 16 | 3, 5u << 16 | 5, 255, 128};
    view->AddCity(&city);
    Image tile = VQMMakeARGBImage(64, 64);
    view->RenderTile(tile, 0, 0);
    EXPECT_EQ(tile->GetPixel(4, 25), 0xFF000000u);  // ground, no background picture
    EXPECT_EQ(tile->GetPixel(10, 25), 0xFF123456u); // the city
    EXPECT_EQ(tile->GetPixel(5, 20), 0xFF000000u);  // its transparent corner
    // Translucent over black: the source's channels as they are.
    EXPECT_EQ(tile->GetPixel(24, 29), 0xFF402010u);
    EXPECT_TRUE(city.mbComposed);

    view->SelectCity(10, 25);
    ASSERT_EQ(view->GetSelectedCity(), &city);
    view->RenderTile(tile, 0, 0);
    // c + (h x (selection - c) + 128) >> 8 toward yellow.
    EXPECT_EQ(tile->GetPixel(8, 25), 0xFFFEFE00u);
    EXPECT_EQ(tile->GetPixel(9, 25), 0xFF899A2Bu);
    EXPECT_EQ(tile->GetPixel(10, 25), 0xFF123456u);

    // A tile elsewhere in the picture holds only ground.
    view->RenderTile(tile, 256, 0);
    EXPECT_EQ(tile->GetPixel(10, 25), 0xFF000000u);
    view->ClearCities();
}

// A named city on the view's every record, established or a tutorial's,
// with airports where the test puts them.
class cNamedCity : public cTestRegionalCity
{
public:
    void GetCityName(cIHBString& out) override { out.FromChar("Elmhurst"); }
    void GetMayorName(cIHBString& out) override { out.FromChar("Ada"); }
    bool GetEstablished() override { return mbEstablished; }
    bool IsTutorial() override { return mbTutorial; }
    void GetPointsOfInterest(uint32 type, std::vector<PointOfInterest>& points) override
    {
        if (type == kAirports && !mAirports.empty())
            points = mAirports;
    }

    bool mbEstablished = true;
    bool mbTutorial = false;
    std::vector<PointOfInterest> mAirports;
};

class cCityRegionView : public cVQMWinRegionView
{
public:
    cCityRegionView() { SetArea(0, 0, 200, 100); }
    cNamedCity mCity;

protected:
    ~cCityRegionView() override = default;
    cIVQMRegionalCity* RegionalCityAt(const cVQMRegionViewCity&) const override
    {
        // One city serves for all records; the cast is needed because the method is const but
        // hands out a city the caller may change.
        return const_cast<cNamedCity*>(&mCity);
    }
};

// The view's label fonts of the smallest cities as the control manager's.
struct RegionViewLabels : testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(framework.Start(controls));
        controls->SetSystemFont(int(cVQMWinRegionView::kLabelNameFont), nameFont);
        controls->SetSystemFont(int(cVQMWinRegionView::kLabelMayorFont), mayorFont);
    }
    // The texts drawn into a fresh tile, each as "text at x,y".
    std::vector<std::string> DrawnTexts()
    {
        // The fonts gather what they draw over several tiles, so the lists are emptied for this
        // one.
        nameFont->mDrawn.clear();
        mayorFont->mDrawn.clear();
        Image tile = VQMMakeARGBImage(64, 64);
        view->RenderTile(tile, 0, 0);
        std::vector<std::string> texts;
        for (const cFixedAdvanceFont* font : {nameFont.operator->(), mayorFont.operator->()})
            for (const cFixedAdvanceFont::Drawn& drawn : font->mDrawn)
            {
                EXPECT_EQ(drawn.colour, tile->ConvertRGBValueToNative(222, 232, 227));
                EXPECT_EQ(drawn.background, kFontColorUnset);
                texts.push_back(drawn.text + " at " + std::to_string(drawn.area.left) + "," +
                                std::to_string(drawn.area.top));
            }
        return texts;
    }

    TestFramework framework;
    cJXAutoRefCount<cHBWinCtrlMgr> controls{new cHBWinCtrlMgr};
    cJXAutoRefCount<cFixedAdvanceFont> nameFont{new cFixedAdvanceFont(6, 10)};
    cJXAutoRefCount<cFixedAdvanceFont> mayorFont{new cFixedAdvanceFont(4, 8)};
    cJXAutoRefCount<cCityRegionView> view{new cCityRegionView};
};

TEST_F(RegionViewLabels, AnEstablishedCityIsNamedWhenLabelsAreOnATutorialCityAlways)
{
    // The picture at (0, 0) to (40, 50), its label anchored at (20, 25): the
    // name centred on 20 and standing on row 25, the mayor below it.
    cVQMRegionViewCity record = MakeRecord(0, 50, 40, 50, 0xFF0000FF, 0);
    record.mLabelAnchorX = 20;
    record.mLabelAnchorY = 25;
    view->AddCity(&record);
    // Elmhurst is 8 x 6 = 48 wide and 10 high, so centred on 20 it starts at -4, with its top at
    // 25 - 10 = 15. Ada is 3 x 4 = 12 wide and starts at 14.
    const std::vector<std::string> named{"Elmhurst at -4,15", "Ada at 14,25"};
    // With labels on, an established city is named, but a selected one only if alsoOnSelection is
    // set. The tutorial city is named even with labels off, and a city that is neither stays
    // unnamed.
    const struct
    {
        bool labels, alsoOnSelection, established, tutorial, selected;
        std::vector<std::string> drawn;
    } cases[] = {
        {false, false, true, false, false, {}},    {true, false, true, false, false, named},
        {false, false, false, true, false, named}, {true, false, false, false, false, {}},
        {true, false, true, false, true, {}},      {true, true, true, false, true, named},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "labels " << c.labels << ", on the selection " << c.alsoOnSelection
                                        << ", established " << c.established << ", tutorial " << c.tutorial
                                        << ", selected " << c.selected);
        view->mCity.mbEstablished = c.established;
        view->mCity.mbTutorial = c.tutorial;
        view->EnableLabels(c.labels, c.alsoOnSelection);
        // The cases share one view, so a selection made by an earlier case must be undone.
        c.selected ? view->SelectCity(20, 25) : view->ClearSelection();
        EXPECT_EQ(DrawnTexts(), c.drawn);
    }
    view->ClearCities();
}

TEST_F(RegionViewLabels, TheMapModesShowEachAirportsIconCentredWhereTheRegionCameraSeesIt)
{
    // A 3 x 3 red icon with a transparent top-left corner.
    Image icon = VQMMakeARGBImage(3, 3);
    icon->Fill(0xFFFF0000, nullptr);
    icon->SetPixel(0, 0, 0x00FFFFFF);
    view->SetMapIcons(icon, nullptr);
    // 100 m east and 50 m south of the north corner of tile (0, 0), 10 m up:
    // region-image pixel (7, 3).
    view->mCity.mAirports = {{100.0f, 10.0f, 50.0f}};
    cVQMRegionViewCity record = MakeRecord(0, 50, 40, 50, 0xFF0000FF, 0);
    // AddCity reads the airports and makes the icon entries, so the airports are set before it.
    view->AddCity(&record);
    ASSERT_EQ(record.mMapIcons.size(), 1u);
    Image tile = VQMMakeARGBImage(64, 64);
    view->RenderTile(tile, 0, 0);
    EXPECT_EQ(tile->GetPixel(7, 3), 0xFF0000FFu) << "an icon outside the map modes";

    view->SetMapMode(1);
    view->RenderTile(tile, 0, 0);
    // Centred on (7, 3), the 3 x 3 icon covers x 6 to 8 and y 2 to 4; its centre and three solid
    // corners are tried here.
    for (auto [x, y] : {std::pair{7, 3}, {8, 4}, {6, 4}, {8, 2}})
        EXPECT_EQ(tile->GetPixel(uint32(x), uint32(y)), 0xFFFF0000u) << x << ", " << y;
    EXPECT_EQ(tile->GetPixel(6, 2), 0xFF0000FFu) << "the icon's transparent corner";
    EXPECT_EQ(tile->GetPixel(9, 3), 0xFF0000FFu) << "beside the icon";
    view->ClearCities();
}

TEST_F(RegionViewLabels, EachAirportRunsItsEffectUntilTheCityIsUpdated)
{
    cFakeEffectsManager effects;
    // A global pointer to a local: it is set before AddCity makes the effects and must be cleared
    // before the test returns.
    WL::spEffectsManager = &effects;
    view->SetMapIcons(VQMMakeARGBImage(3, 3), nullptr);
    view->mCity.mAirports = {{100.0f, 10.0f, 50.0f}, {300.0f, 0.0f, 700.0f}};
    cVQMRegionViewCity record = MakeRecord(0, 50, 40, 50, 0xFF0000FF, 0);
    record.mTileX = 2;
    view->AddCity(&record);
    ASSERT_EQ(effects.mMade.size(), 2u);
    EXPECT_EQ(record.mEffects.size(), 2u);
    // Refers to the effect itself, not to its slot in mMade, so it stays good when mMade grows on
    // the update.
    const cFakeVisualEffect& first = *effects.mMade[0];
    EXPECT_EQ(first.mName, "region_airport");
    EXPECT_TRUE(first.mStarted);
    // Where the airport stands in the region: its tile's corner plus its place.
    EXPECT_FLOAT_EQ(first.mEffectTransform.translation.x, 2 * 1024.0f + 100.0f);
    EXPECT_FLOAT_EQ(first.mEffectTransform.translation.y, 10.0f);
    EXPECT_FLOAT_EQ(first.mEffectTransform.translation.z, 50.0f);

    view->mCity.mAirports.pop_back();
    view->UpdateCity(&record);
    EXPECT_EQ(first.mTransitions.back(), cIVQMVisualEffect::kTransitionSoft);
    EXPECT_FALSE(effects.mMade[1]->mStarted) << "the effect of an airport gone stops";
    // The update stops both old effects and makes a new one for the airport left, so the count of
    // effects ever made goes from 2 to 3.
    EXPECT_EQ(effects.mMade.size(), 3u);
    EXPECT_EQ(record.mEffects.size(), 1u);
    // Done while the effects manager still exists, because the fixture's view outlives it.
    view->ClearCities();
    WL::spEffectsManager = nullptr;
}
} // namespace
