/*
 * Feeds paths to a cVQMPathView and checks the ribbons and arrowheads that reach the recording
 * driver. Path opens a path with NewPath and adds its points, Draw runs one Update, and Ribbons
 * keeps only the triangle strips. A ribbon has two vertices per point, left then right, and the
 * view's thickness is the distance from the path to either side. The fixture swaps the global
 * render properties and texture factory for its own and puts the earlier ones back afterwards.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "VQM000App/Overlays/cVQMPathView.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQM000App/tests/Renderer/GeometryRecordingDriver.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
using tPathDraw = cGeometryRecordingDriver::cDraw;
using tPathVertex = cGeometryRecordingDriver::cVertex;
// Opaque red, written as alpha, red, green, blue from the highest byte down.
constexpr cJXColor kPathRed{0xFFFF0000};

float Distance(const tPathVertex& vertex, const cQ3DVector3& point)
{
    return std::hypot(vertex.x - point.x, vertex.y - point.y, vertex.z - point.z);
}

class PathView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mPreviousProperties = WL::spRenderProperties;
        mPreviousFactory = WL::spTextureBindingFactory;
        // Both globals are in place before the view's Init and stay until after its Shutdown.
        WL::spRenderProperties = &mProperties;
        WL::spTextureBindingFactory = &mFactory;
        mProperties.AddRef();
        mContext.SetDriver(&mDriver);
        mContext.SetRenderProperties(&mProperties);
        mContext.Init();
        mView->Init();
    }
    void TearDown() override
    {
        // Paths are dropped and the view shut down while the fake factory and the fixture's
        // properties are still installed.
        mView->ClearPaths();
        mView->Shutdown();
        WL::spTextureBindingFactory = mPreviousFactory;
        WL::spRenderProperties = mPreviousProperties;
    }

    void Path(std::initializer_list<cQ3DVector3> points, uint32 flags = 0, cJXColor color = kPathRed,
              float sortValue = 0.0f)
    {
        mView->NewPath(color, sortValue, flags);
        for (const cQ3DVector3& point : points)
            mView->AddPathVertex(point);
    }

    const std::vector<tPathDraw>& Draw()
    {
        mDriver.mDraws.clear();
        mView->Update(&mContext);
        return mDriver.mDraws;
    }
    // The ribbons drawn, without the arrowheads.
    std::vector<tPathDraw> Ribbons()
    {
        // A copy, unlike Draw's reference, so the result outlasts a later draw.
        std::vector<tPathDraw> ribbons;
        for (const tPathDraw& draw : Draw())
            if (draw.kind == kGDPrimTriangleStrip)
                ribbons.push_back(draw);
        return ribbons;
    }

    cIVQMRenderProperties* mPreviousProperties = nullptr;
    cIQ3DTextureBindingFactory* mPreviousFactory = nullptr;
    cVQMRenderProperties mProperties;
    cFakeTextureBindingFactory mFactory;
    cGeometryRecordingDriver mDriver;
    VQMDrawContext mContext;
    // Declared last and so destroyed first: the view's reference goes before the context, driver
    // and factory it was used with.
    cJXAutoRefCount<cVQMPathView> mView{new cVQMPathView};
};

TEST_F(PathView, PathsDrawInAscendingSortOrderWithTheNewerOfEqualValuesFirst)
{
    // The blue byte numbers the paths 1, 2 and 3. With sort values 5, 1 and 5 they are drawn as 2,
    // 3, 1.
    Path({{0, 0, 0}, {10, 0, 0}}, 0, cJXColor{0xFF000001}, 5.0f);
    Path({{0, 0, 0}, {10, 0, 0}}, 0, cJXColor{0xFF000002}, 1.0f);
    Path({{0, 0, 0}, {10, 0, 0}}, 0, cJXColor{0xFF000003}, 5.0f);
    const auto& draws = Draw();
    ASSERT_EQ(draws.size(), 3u);
    // 0xAARRGGBB reaches the driver as the bytes red, green, blue, alpha.
    EXPECT_EQ(draws[0].vertices[0].color, 0xFF020000u);
    EXPECT_EQ(draws[1].vertices[0].color, 0xFF030000u);
    EXPECT_EQ(draws[2].vertices[0].color, 0xFF010000u);
    EXPECT_EQ(draws[0].format, kGDVertexFormatV3F_C4UB_T2F);
    EXPECT_EQ(draws[0].vertices.size(), 4u);
    EXPECT_FALSE(draws[0].depthTest);
    EXPECT_TRUE(draws[0].blend);
}

TEST_F(PathView, APathNeedsTwoPointsApartToBeDrawn)
{
    Path({{5, 0, 5}});
    // The second point is 3 m higher but only 1 mm away on the ground, so it is not added.
    Path({{5, 0, 5}, {5.001f, 3, 5}});
    EXPECT_TRUE(Draw().empty());
    EXPECT_EQ(mView->GetPaths().back().points.size(), 1u) << "too close horizontally, whatever the height";

    mView->ClearPaths();
    // No path is open after ClearPaths, so the point is dropped.
    mView->AddPathVertex({1, 0, 1});
    EXPECT_TRUE(mView->GetPaths().empty()) << "no path to add to";
    mContext.SetDepthOffset(3);
    Path({{0, 0, 0}, {0, 0, 1}});
    EXPECT_EQ(Draw().size(), 1u);
    EXPECT_EQ(mContext.GetDepthOffset(), 3) << "restored";
}

TEST_F(PathView, ArrowheadsNeedASegmentOfTwiceTheThicknessAndStayWithinTheirBounds)
{
    // Thickness 2: arrows need 4 m and are at most 9 m long and 8 m wide.
    struct tCase
    {
        float length;
        bool drawn;
        float arrowLength;
    };
    // At 3.9 m, just under the limit, only the ribbon is drawn. A 4 m segment gets a 2 m arrow,
    // and a 100 m one is held to 9 m.
    for (const tCase& test : {tCase{3.9f, false, 0}, tCase{4.0f, true, 2.0f}, tCase{100.0f, true, 9.0f}})
    {
        mView->ClearPaths();
        Path({{10, 0, 10}, {10 + test.length, 0, 10}}, cVQMPathView::kArrowAtStart);
        const auto& draws = Draw();
        ASSERT_EQ(draws.size(), test.drawn ? 2u : 1u) << test.length;
        if (!test.drawn)
            continue;
        // Arrows come before the ribbon in the draw order, with the tip as vertex 0.
        const tPathDraw& arrow = draws[0];
        ASSERT_EQ(arrow.kind, kGDPrimTriangles);
        const cQ3DVector3 tip{10, 0, 10};
        const cQ3DVector3 base{10 + test.arrowLength, 0, 10};
        EXPECT_EQ(Distance(arrow.vertices[0], tip), 0.0f);
        // The base corners lie 4 m to either side, which makes the 8 m width.
        EXPECT_FLOAT_EQ(Distance(arrow.vertices[1], base), 4.0f) << test.length;
        EXPECT_FLOAT_EQ(Distance(arrow.vertices[2], base), 4.0f) << test.length;
        EXPECT_FLOAT_EQ(arrow.vertices[1].x, base.x);
        // The ribbon starts at the arrow's base.
        EXPECT_FLOAT_EQ(Distance(draws[1].vertices[0], base), 2.0f) << test.length;
    }

    mView->ClearPaths();
    Path({{0, 0, 0}, {50, 0, 0}}, cVQMPathView::kArrowAtStart | cVQMPathView::kArrowAtEnd);
    const auto& both = Draw();
    ASSERT_EQ(both.size(), 3u);
    EXPECT_EQ(both[1].vertices[0].x, 50.0f) << "the end arrow's tip";
    // 50 m less the 9 m arrow leaves 41 m. Vertex 3 is the second vertex of the ribbon's last
    // pair.
    EXPECT_FLOAT_EQ(both[2].vertices[3].x, 41.0f) << "the ribbon ends at its base";
}

TEST_F(PathView, JointsAreMitredAndATurnBackKeepsAUnitHalfWidth)
{
    mView->SetThickness(3.0f);
    Path({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    const std::vector<tPathDraw> ribbons = Ribbons();
    ASSERT_EQ(ribbons.size(), 1u);
    const cQ3DVector3 corner{10, 0, 0};
    // At a right angle the mitre lengthens the half width by the square root of 2, from 3 m to
    // about 4.24 m. Vertices 2 and 3 are the pair at the middle point.
    EXPECT_FLOAT_EQ(Distance(ribbons[0].vertices[2], corner), 3.0f * std::sqrt(2.0f));
    EXPECT_FLOAT_EQ(Distance(ribbons[0].vertices[3], corner), 3.0f * std::sqrt(2.0f));
    // Left of the first segment (towards -z), then right.
    EXPECT_FLOAT_EQ(ribbons[0].vertices[0].z, -3.0f);
    EXPECT_FLOAT_EQ(ribbons[0].vertices[1].z, 3.0f);

    mView->ClearPaths();
    // Turns back on itself almost exactly, where a true mitre would grow nearly without limit. The
    // joint falls back to 1 m on either side whatever the thickness, so its two vertices lie 2 m
    // apart.
    Path({{0, 0, 0}, {10, 0, 0}, {0, 0, 0.001f}});
    const std::vector<tPathDraw> back = Ribbons();
    ASSERT_EQ(back.size(), 1u);
    EXPECT_NEAR(Distance(back[0].vertices[2], corner), 1.0f, 1e-4f);
    EXPECT_NEAR(Distance(back[0].vertices[2], {back[0].vertices[3].x, 0, back[0].vertices[3].z}), 2.0f,
                1e-4f);
}

TEST_F(PathView, TextureCoordinatesRunAlongThePathAtTheTexturesRate)
{
    // The fake factory is told of this id before anything is drawn with it; 0x77 is the 119 in the
    // log lines below.
    mFactory.KnowByID(0x77);
    Path({{0, 0, 0}, {10, 0, 0}, {10, 0, 6}});
    mView->SetPathTexture(0x77, 4.0f);
    const std::vector<tPathDraw> ribbons = Ribbons();
    ASSERT_EQ(ribbons.size(), 1u);
    // Length 2t: one texture repeat per metre. A joint's corners measure
    // along the segment leaving it: (12, -2) lies 2 m before the turn, (8,
    // 2) 2 m after it.
    const float expectedU[6] = {0, 0, 8, 12, 16, 16};
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_NEAR(ribbons[0].vertices[i].u, expectedU[i], 1e-4f) << i;
        // Even vertices are the left side with v = 0, odd ones the right side with v = 1.
        EXPECT_EQ(ribbons[0].vertices[i].v, float(i % 2)) << i;
    }
    EXPECT_EQ(mDriver.Lines("SetTexture 0").back(), "SetTexture 0 119");
    EXPECT_EQ(mFactory.mRequests.back(), "id 119");
    const std::vector<std::string> wraps = mDriver.Lines("TexParameter");
    EXPECT_NE(std::find(wraps.begin(), wraps.end(), "TexParameter 2 3"), wraps.end()) << "repeats along";
    EXPECT_NE(std::find(wraps.begin(), wraps.end(), "TexParameter 3 3"), wraps.end()) << "and across";
}

TEST_F(PathView, OpaqueRibbonsAreDrawnWithoutBlending)
{
    mProperties.SetBoolValue(cIVQMRenderProperties::kPreferOpaque, true);
    // A view of its own, initialised after the preference is set; the fixture's view went through
    // Init before that.
    cJXAutoRefCount<cVQMPathView> opaque(new cVQMPathView);
    opaque->Init();
    opaque->NewPath(kPathRed, 0.0f, 0);
    opaque->AddPathVertex({0, 0, 0});
    opaque->AddPathVertex({10, 0, 0});
    // Called directly because Draw would update mView. The driver has recorded no draw yet, so the
    // count of 1 belongs to this view.
    opaque->Update(&mContext);
    ASSERT_EQ(mDriver.mDraws.size(), 1u);
    EXPECT_FALSE(mDriver.mDraws[0].blend);
    EXPECT_FALSE(opaque->GetPlainState().mState & cVQMPackedRenderState::kBlend);
    opaque->Shutdown();
}
} // namespace
