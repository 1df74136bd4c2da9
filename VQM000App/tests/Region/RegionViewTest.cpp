#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "VQM000App/Region/VQMRegionCityImages.h"
#include "VQM000App/Region/cIVQMTiledScrollingCanvasSource.h"
#include "VQM000App/Region/cVQMRegionViewCity.h"
#include "VQM000App/Region/cVQMTiledScrollingCanvas.h"
#include "VQM000App/Region/cVQMWinRegionView.h"
#include "VQMLib/Drawing/VQMThumbnailImages.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace
{
using Image = cJXAutoRefCount<cIHBBuffer>;

// Counts the tiles it is asked to draw.
class cCountingSource : public cIVQMTiledScrollingCanvasSource
{
public:
    void RenderTile(cIHBBuffer*, int32 x, int32 y) override { mDrawn.insert({x, y}); }
    std::set<std::pair<int32, int32>> mDrawn;
};

// A canvas over a 1024 x 768 view: 5 x 4 tiles of 256.
struct TiledCanvas : testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(canvas->Init(1024, 768, 256, 256, &source));
        ASSERT_EQ(canvas->GetColumns(), 5);
        ASSERT_EQ(canvas->GetRows(), 4);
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

    cCountingSource source;
    cJXAutoRefCount<cVQMTiledScrollingCanvas> canvas{new cVQMTiledScrollingCanvas};
};

TEST_F(TiledCanvas, AOneTileScrollDirtiesOnlyTheNewlyExposedColumnOrRow)
{
    cIHBBuffer* kept = canvas->GetTileBuffer(1, 2);
    canvas->ScrollTo(256 + 17, 0);
    EXPECT_EQ(Dirty(), (std::set<std::pair<int32, int32>>{{4, 0}, {4, 1}, {4, 2}, {4, 3}}));
    // The buffers move with the picture rather than being drawn again.
    EXPECT_EQ(canvas->GetTileBuffer(0, 2), kept);
    canvas->Render(nullptr, 0, 0);
    EXPECT_EQ(source.mDrawn,
              (std::set<std::pair<int32, int32>>{{1280, 0}, {1280, 256}, {1280, 512}, {1280, 768}}));

    canvas->ScrollTo(256, -1);
    EXPECT_EQ(Dirty(), (std::set<std::pair<int32, int32>>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
}

TEST_F(TiledCanvas, AScrollBeyondTheGridOrAnInvalidatedRectangleDirtiesWhatItCovers)
{
    canvas->ScrollTo(5 * 256, 0);
    EXPECT_EQ(Dirty().size(), 20u);
    canvas->Render(nullptr, 0, 0);
    canvas->ScrollTo(5 * 256, -4 * 256);
    EXPECT_EQ(Dirty().size(), 20u);
    canvas->Render(nullptr, 0, 0);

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
} // namespace
