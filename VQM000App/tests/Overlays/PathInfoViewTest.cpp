/*
 * Lays paths on a single piece, lets a VQMPathInfoView draw them and checks the recorded lines,
 * arrows, stop crosses and end bars. SetUp links the city to a map, the map to one tile, the tile
 * to the piece and the piece to the path set that Lay fills. Draw then runs one Update and returns
 * its draws. The last test works without that fixture: it sends cheat messages to a
 * cVQMAutomataManager and follows the view from creation to release.
 */
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/Overlays/VQMPathInfoView.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQM000App/TrafficNetwork/VQMTrafficNetworkMapTypes.h"
#include "VQM000App/tests/Renderer/GeometryRecordingDriver.h"
#include "VQM000App/tests/Renderer/ViewObjectRegistry.h"
#include "VQM000App/tests/TrafficNetwork/NetworkMapTestPiece.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/tests/Fixtures/PathSetFixture.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"
#include "VQMLib/tests/Utility/SizedCity.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using tInfoViewDraw = cGeometryRecordingDriver::cDraw;

// One cell in view holding one piece.
class cOneTileNetworkMap : public cUncounted<cNullVQMTrafficNetworkMap>
{
public:
    tVQMTrafficTileInfo* GetTileInfoAtCell(int x, int z) override
    {
        // Only cell (2, 3) has a tile; other cells answer null.
        return x == 2 && z == 3 ? &mTile : nullptr;
    }
    const VQMRect<int>& GetVisibleCellRect() override { return mCells; }

    tVQMTrafficTileInfo mTile;
    VQMRect<int> mCells{1, 2, 3, 4};
};

class cPathInfoViewCity : public cSizedCity
{
public:
    cPathInfoViewCity() : cSizedCity(8, 8) {}
    cIVQMTrafficNetworkMap* GetTrafficNetwork() const override { return mpMap; }
    // Null until SetUp fills it in, and a test may set it back to null to take the map away.
    cIVQMTrafficNetworkMap* mpMap = nullptr;
};

class PathInfoViewTest : public PathSetFixture
{
protected:
    void SetUp() override
    {
        mProperties.AddRef();
        mContext.SetDriver(&mDriver);
        mContext.SetRenderProperties(&mProperties);
        mContext.Init();
        mCity.mpMap = &mMap;
        mPiece.mpPiecePaths = mPaths;
        // Flat ground at 10 m, while the paths' own points lie at 0 or 2 m. A drawn height
        // therefore tells whether it came from the piece or from the point.
        mPiece.mPieceGround = [](float, float) { return 10.0f; };
        mMap.mTile.piece = &mPiece;
        mView->Init();
    }

    const std::vector<tInfoViewDraw>& Draw()
    {
        // One call is one frame. The returned reference is to the driver's vector, so the next
        // call replaces what an earlier result shows.
        mDriver.mDraws.clear();
        mView->Update(&mContext);
        return mDriver.mDraws;
    }

    cVQMRenderProperties mProperties;
    cGeometryRecordingDriver mDriver;
    VQMDrawContext mContext;
    cPathInfoViewCity mCity;
    cOneTileNetworkMap mMap;
    Paths mPaths = NewSet();
    cNetworkMapTestPiece mPiece{1, {2, 3, 2, 3}};
    cJXAutoRefCount<VQMPathInfoView> mView{new VQMPathInfoView};
};

uint32 ViewPathKey(uint32 type, uint32 lane, uint32 entry, uint32 exit)
{
    return VQMPathKey::Make(VQMPathKey::kKindPath, type, lane, entry, exit);
}

TEST_F(PathInfoViewTest, APathIsALineOnThePieceWithAnArrowAtItsEnd)
{
    Lay(*mPaths, ViewPathKey(1, 0, 0, 2), {{0, 0, 8}, {8, 0, 8}, {16, 0, 8}});
    const auto& draws = Draw();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].kind, kGDPrimLineStrip);
    EXPECT_EQ(draws[0].format, kGDVertexFormatV3F_C4UB);
    ASSERT_EQ(draws[0].vertices.size(), 3u);
    EXPECT_FLOAT_EQ(draws[0].vertices[1].x, 8.0f);
    EXPECT_FLOAT_EQ(draws[0].vertices[1].y, 10.5f) << "on the piece, half a metre up";
    EXPECT_EQ(draws[0].vertices[0].color, VQMPathInfoView::PackColor(128, 255, 128, 200));
    // The head points back along -x, turned 45 degrees either way.
    ASSERT_EQ(draws[1].vertices.size(), 3u);
    // The head's strokes are 3 m long, so at 45 degrees they reach 2.12 m back and 2.12 m
    // sideways. With the tip at (16, 8) the ends lie near (13.88, 10.12) and (13.88, 5.88).
    const float s = 3.0f * std::sqrt(0.5f);
    EXPECT_NEAR(draws[1].vertices[0].x, 16.0f - s, 1e-4f);
    EXPECT_NEAR(draws[1].vertices[0].z, 8.0f + s, 1e-4f);
    EXPECT_FLOAT_EQ(draws[1].vertices[1].x, 16.0f);
    EXPECT_NEAR(draws[1].vertices[2].z, 8.0f - s, 1e-4f);
    EXPECT_FLOAT_EQ(draws[1].vertices[2].y, 0.5f) << "the head at the point's own height";
}

TEST_F(PathInfoViewTest, TheArrowFollowsTheLastDistinctPointsAndNeedsSome)
{
    // The last two points coincide and give no direction, so the arrow has to take it from the
    // point at x = 0. The second path has no two distinct points at all.
    Lay(*mPaths, ViewPathKey(2, 0, 0, 2), {{0, 0, 8}, {16, 0, 8}, {16, 0, 8}});
    Lay(*mPaths, ViewPathKey(2, 1, 0, 2), {{4, 0, 4}, {4, 0, 4}});
    size_t arrows = 0;
    // The first path's line also has three vertices with the middle one at x = 16, but it lies on
    // the piece at 10.5. The height of 0.5 picks out the arrowhead.
    for (const tInfoViewDraw& draw : Draw())
        if (draw.vertices.size() == 3 && draw.vertices[1].x == 16.0f && draw.vertices[1].y == 0.5f)
        {
            ++arrows;
            EXPECT_LT(draw.vertices[0].x, 16.0f);
        }
    EXPECT_EQ(arrows, 1u);
    // The line of the second path and no arrow.
    EXPECT_EQ(Draw().size(), 3u);
}

TEST_F(PathInfoViewTest, OnlyTheFilteredLaneIsDrawnStopPointsIncluded)
{
    Lay(*mPaths, ViewPathKey(1, 0, 0, 2), {{0, 0, 8}, {16, 0, 8}});
    Lay(*mPaths, ViewPathKey(1, 1, 0, 2), {{0, 0, 9}, {16, 0, 9}});
    Lay(*mPaths, VQMPathKey::Make(VQMPathKey::kKindStopPoint, 1, 1, 0, 255), {{5, 0, 5}});
    Lay(*mPaths, VQMPathKey::Make(VQMPathKey::kKindStopPoint, 1, 0, 0, 255), {{6, 0, 6}});
    mView->SetLaneFilter(1);
    const auto& draws = Draw();
    // Lane 1: its line and arrow, and the two strokes of its stop cross.
    ASSERT_EQ(draws.size(), 4u);
    size_t crossStrokes = 0;
    for (const tInfoViewDraw& draw : draws)
    {
        // Lane 0's line starts at z = 8 and lane 1's at z = 9, so the first vertex tells them
        // apart.
        EXPECT_NE(draw.vertices[0].z, 8.0f) << "lane 0 drawn";
        if (draw.vertices[0].color == VQMPathInfoView::PackColor(255, 0, 0, 255))
        {
            ++crossStrokes;
            const float span =
                std::hypot(draw.vertices[1].x - draw.vertices[0].x, draw.vertices[1].z - draw.vertices[0].z);
            EXPECT_FLOAT_EQ(span, 4.0f);
            EXPECT_FLOAT_EQ(draw.vertices[0].y, 10.5f);
            // A 4 m stroke along x centred on lane 0's stop point at 6 would start at 4; one
            // centred on lane 1's, at 5, starts at 3.
            EXPECT_NE(draw.vertices[0].x, 4.0f) << "lane 0's stop point drawn";
        }
    }
    EXPECT_EQ(crossStrokes, 2u);
    mView->SetLaneFilter(cIVQMPathInfoView::kAllLanes);
    // Both lanes now give a line, an arrow and two cross strokes: 2 * 4 = 8 draws.
    EXPECT_EQ(Draw().size(), 8u);
}

TEST_F(PathInfoViewTest, OpenEndsGetABarAndTheStartWinsWhenBothAreOpen)
{
    struct tCase
    {
        uint8 entry, exit;
        bool bar;
        float barX;
    };
    // An entry or exit of 255 is an open end. The path runs from x = 0 to x = 16, so barX names
    // the end that gets the bar, and with both open it is the start.
    const tCase cases[] = {{0, 2, false, 0}, {255, 2, true, 0}, {0, 255, true, 16}, {255, 255, true, 0}};
    for (const tCase& c : cases)
    {
        // Entry and exit are part of the key, so without this the paths of earlier cases would
        // stay in the set and be drawn too.
        mPaths->GetPathMap().clear();
        Lay(*mPaths, ViewPathKey(1, 0, c.entry, c.exit), {{0, 2, 8}, {16, 2, 8}});
        const auto& draws = Draw();
        ASSERT_EQ(draws.size(), c.bar ? 3u : 2u) << int(c.entry) << " " << int(c.exit);
        if (!c.bar)
            continue;
        // The bar comes after the line and the arrow.
        const auto& bar = draws[2].vertices;
        EXPECT_EQ(bar[0].color, VQMPathInfoView::PackColor(255, 0, 0, 200));
        EXPECT_FLOAT_EQ(bar[0].x, c.barX);
        EXPECT_FLOAT_EQ(bar[1].x, c.barX);
        EXPECT_FLOAT_EQ(std::fabs(bar[0].z - bar[1].z), 6.0f);
        // The points' own height, with neither the piece's 10 m nor the half metre added.
        EXPECT_FLOAT_EQ(bar[0].y, 2.0f);
    }
}

TEST_F(PathInfoViewTest, ALongPathIsCutAndAMisfittedOneCyclesItsColour)
{
    Lay(*mPaths, ViewPathKey(3, 0, 0, 2), {{0, 0, 8}}, cIVQMPathInfo::kPathFlagEdgeMismatch);
    // Lay stores the record with its flag and one point; the other 39 are added straight to the
    // stored record through this reference.
    auto& points = mPaths->GetPathMap()[ViewPathKey(3, 0, 0, 2)].mPoints;
    for (int i = 1; i < 40; ++i)
        points.push_back({float(i) * 0.4f, 0, 8});
    const auto& firstFrame = Draw();
    EXPECT_EQ(firstFrame[0].vertices.size(), VQMPathInfoView::kMaxPathPoints);
    // Green is the second byte, hence the shift by 8. The value is copied now because the next
    // Draw overwrites firstFrame.
    const uint8 first = uint8(firstFrame[0].vertices[0].color >> 8);
    // The flash steps by 5 every frame and wraps after 255 to 0.
    for (int frame = 2; frame < 60; ++frame)
    {
        // Draw is called once per pass, since a further call would move the flash on by another 5.
        // The values 0, 5, ... 255 make 52 steps, hence the modulus of 260, and the 58 draws of
        // this loop are enough to pass the wrap. Green and blue move together, so the colour goes
        // between red and white.
        const uint32 color = Draw()[0].vertices[0].color;
        const uint8 flash = uint8(color >> 8);
        EXPECT_EQ(flash, (first + 5 * (frame - 1)) % 260);
        EXPECT_EQ(color, VQMPathInfoView::PackColor(255, flash, flash, 200));
    }
}

TEST_F(PathInfoViewTest, RecordColoursFollowThePathType)
{
    const std::pair<uint32, uint32> cases[] = {{1, VQMPathInfoView::PackColor(128, 255, 128, 200)},
                                               {2, VQMPathInfoView::PackColor(0, 0, 255, 200)},
                                               {3, VQMPathInfoView::PackColor(255, 128, 128, 200)},
                                               {4, VQMPathInfoView::PackColor(255, 255, 0, 200)},
                                               {5, VQMPathInfoView::PackColor(255, 128, 128, 200)},
                                               {6, VQMPathInfoView::PackColor(255, 0, 255, 200)},
                                               {7, VQMPathInfoView::PackColor(255, 0, 255, 200)}};
    for (const auto& [type, color] : cases)
        EXPECT_EQ(VQMPathInfoView::RecordColor(ViewPathKey(type, 0, 0, 2), 0, 0), color) << type;
    // Four different bytes show the order: red lowest, then green, blue and alpha.
    EXPECT_EQ(VQMPathInfoView::PackColor(1, 2, 3, 4), 0x04030201u);
}

TEST_F(PathInfoViewTest, WithoutAMapNothingIsDrawn)
{
    Lay(*mPaths, ViewPathKey(1, 0, 0, 2), {{0, 0, 8}, {16, 0, 8}});
    // The map goes away after Init and with a path laid, so the empty result is due to the map
    // alone.
    mCity.mpMap = nullptr;
    EXPECT_TRUE(Draw().empty());
}
// Sends the message for an entered cheat, with the typed text passed as an integer made from a
// pointer. The pointer is converted to cIHBString first, because the address of a base can differ
// from that of the whole object. The text is a local and lives only until DoMessage returns.
void EnterPathCheat(cVQMAutomataManager& manager, uint32 id, const char* typed)
{
    const cJXString text(typed);
    cHBMessage message{cIHBCheatCodeManager::kCheatCodeEnteredMessage, id,
                       reinterpret_cast<uintptr_t>(static_cast<const cIHBString*>(&text)), 0};
    manager.DoMessage(message);
}

TEST(PathInfoViewCheatTest, ShowsOneViewWithItsLaneFilterUntilHidden)
{
    constexpr uint32 kDrawPaths = 0xF13CEAA1;
    constexpr uint32 kHidePaths = 0xF33CECA7;
    cViewObjectRegistry renderer;
    WL::spRenderer = &renderer;
    // The manager makes its view through this function, so it is set before the first message.
    cVQMAutomataManager::sPathInfoViewMaker = &VQMPathInfoView::Create;
    cJXAutoRefCount<cVQMAutomataManager> manager(new cVQMAutomataManager);

    EnterPathCheat(*manager, kDrawPaths, "ZsouUpwpl 1");
    auto* view = dynamic_cast<VQMPathInfoView*>(cVQMAutomataManager::spRoadPathView);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsInitialized());
    EXPECT_EQ(view->GetLaneFilter(), 1);
    // Kept as a copy because hiding the view sets the static pointer to null. It has the interface
    // type that the registry's entries hold.
    cIVQMViewObject3D* registered = cVQMAutomataManager::spRoadPathView;
    EXPECT_EQ(renderer.mAdded, (std::vector<cViewObjectRegistry::cEntry>{{registered, 5, 1000}}));

    // Without a number after the word the filter goes back to all lanes, on the view that is
    // already there.
    EnterPathCheat(*manager, kDrawPaths, "ZsouUpwpl");
    EXPECT_EQ(cVQMAutomataManager::spRoadPathView, registered) << "a second view";
    EXPECT_EQ(view->GetLaneFilter(), cIVQMPathInfoView::kAllLanes);
    EXPECT_EQ(renderer.mAdded.size(), 1u);

    // Keeps the view alive past the hide message, so that its state can still be read. The Release
    // below must then return 0, which shows that nobody else holds it.
    view->AddRef();
    EnterPathCheat(*manager, kHidePaths, "SdvlLinct");
    EXPECT_EQ(renderer.mRemoved, std::vector<cIVQMViewObject3D*>{registered});
    EXPECT_FALSE(view->IsInitialized());
    EXPECT_EQ(view->Release(), 0u) << "the cheat kept its reference";
    EXPECT_EQ(cVQMAutomataManager::spRoadPathView, nullptr);
    // With no view left, hiding again removes nothing.
    EnterPathCheat(*manager, kHidePaths, "SdvlLinct");
    EXPECT_EQ(renderer.mRemoved.size(), 1u);

    cVQMAutomataManager::sPathInfoViewMaker = nullptr;
    WL::spRenderer = nullptr;
}
} // namespace
