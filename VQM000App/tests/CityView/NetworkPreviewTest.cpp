/*
 * Checks the quads that a network preview builds for selected cells, the render states it packs
 * and the draw calls it makes from them. The fixture points the static WL services at its own
 * terrain and texture bindings before it creates the preview, and resets them after each test.
 * Quads are kept in two containers, textured and untextured, and one cell may own several in
 * either. A texture that can't be bound moves its quad from the first kind to the second.
 */
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "VQM000App/CityView/NetworkTools/cVQMNetworkPreview.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQM000App/tests/Renderer/DrawRecordingDriver.h"
#include "VQM000App/tests/Renderer/RecordingDrawContext.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQM3DRender.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace
{
constexpr uint32 kPreviewTextureGroup = 0x1ABE787D;

// Ground at x + 2z metres at vertex (x, z), water only where set, and cells
// split along the other diagonal where listed.
class cPreviewTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    float GetAltitudeAtVertex(int x, int z) const override { return float(x + 2 * z); }
    float GetWaterDepthAtVertex(int x, int z) const override
    {
        // A vertex with no entry is dry and reports a depth below zero.
        const auto found = mDepths.find({x, z});
        return found == mDepths.end() ? -1.0f : found->second;
    }
    bool IsTriangulationFlipped(uint32 x, uint32 z) const override { return mFlipped.count({x, z}) != 0; }
    bool GetWaterSurfaceDisplayState() override { return mbWaterShown; }

    std::map<std::pair<int, int>, float> mDepths;
    std::set<std::pair<uint32, uint32>> mFlipped;
    bool mbWaterShown = true;
};

// Adds nothing to its base; the Init test needs an object for WL::spRenderer to point at.
class cPreviewRenderer : public cUncounted<cNullVQM3DRender>
{
};

class NetworkPreviewTest : public ::testing::Test
{
protected:
    using tQuad = cVQMNetworkPreview::cBaseCell;

    void SetUp() override
    {
        // The fixture holds a count of its own, since the factory is a member and must not be
        // deleted when another holder releases it.
        mBindings.AddRef();
        // Instance 0x300 is the one made known here, so Texture(0x300) can be bound and
        // Texture(0x999) can't.
        mBindings.KnowByKey(kPreviewTextureGroup, 0x300);
        WL::spTerrain = &mTerrain;
        WL::spTextureBindingFactory = &mBindings;
        mPreview = new cVQMNetworkPreview;
    }
    void TearDown() override
    {
        // Released first, while the terrain and the texture bindings it was created with are still
        // set.
        mPreview = nullptr;
        WL::spTerrain = nullptr;
        WL::spTextureBindingFactory = nullptr;
        // The Init test sets these two to locals of its own, so they are cleared here before
        // another test can meet them.
        WL::spRenderer = nullptr;
        WL::spRenderProperties = nullptr;
    }

    static cHBPersistResourceKey Texture(uint32 instance)
    {
        return {0x7AB50E44, kPreviewTextureGroup, instance};
    }
    const tQuad& OnlyUntextured() const
    {
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this method
        // returns a reference. The reference points into the preview's container and ends with the
        // quad, at Clear or Erase.
        EXPECT_EQ(mPreview->GetUntexturedCells().size(), 1u);
        return mPreview->GetUntexturedCells().begin()->second;
    }
    static std::vector<float> Heights(const tQuad& quad)
    {
        std::vector<float> heights;
        for (const sVF_V3F_C4UB_T2F& vertex : quad.mVertices)
            heights.push_back(vertex.y);
        return heights;
    }

    cPreviewTerrain mTerrain;
    cFakeTextureBindingFactory mBindings;
    cJXAutoRefCount<cVQMNetworkPreview> mPreview;
};

TEST_F(NetworkPreviewTest, TextureCoordinatesTurnByQuarterTurnsAfterTheMirror)
{
    for (int rotation = 0; rotation < 4; ++rotation)
        for (int flip = 0; flip < 2; ++flip)
        {
            tQuad quad;
            // Each of the eight mixes of turn and mirror is laid on cell (3, 4), whose corners lie
            // at x 48 or 64 and z 64 or 80.
            cVQMNetworkPreview::SetVertexPositions(quad, {3, 4}, 0, nullptr, rotation, flip, 0.0f, true);
            for (int i = 0; i < 4; ++i)
            {
                // Corners 0 to 3 are (0, 0), (0, 1), (1, 1) and (1, 0) as (dx, dz).
                const int dx = i >= 2, dz = i == 1 || i == 2;
                // Mirror u, then turn (u, v) to (v, 1 - u) once per quarter turn.
                int u = flip ? 1 - dx : dx, v = dz;
                // Corner 0 without the mirror starts at (0, 0) and goes to (0, 1), (1, 1) and (1,
                // 0) with one, two and three turns. The order matters: mirrored first and then
                // turned once it ends at (0, 0), but turned first and then mirrored it would end
                // at (1, 1).
                for (int turn = 0; turn < rotation; ++turn)
                    std::tie(u, v) = std::pair(v, 1 - u);
                const sVF_V3F_C4UB_T2F& vertex = quad.mVertices[i];
                EXPECT_EQ(quad.mCornerOrder[i], i);
                EXPECT_EQ(vertex.x, float(16 * (3 + dx)));
                EXPECT_EQ(vertex.z, float(16 * (4 + dz)));
                EXPECT_EQ(vertex.u, float(u))
                    << "rotation " << rotation << " flip " << flip << " corner " << i;
                EXPECT_EQ(vertex.v, float(v))
                    << "rotation " << rotation << " flip " << flip << " corner " << i;
            }
        }
    // One turn again, with the results written out instead of computed by the loop's formula.
    tQuad turned;
    cVQMNetworkPreview::SetVertexPositions(turned, {0, 0}, 0, nullptr, 1, false, 0.0f, true);
    EXPECT_EQ(std::pair(turned.mVertices[0].u, turned.mVertices[0].v), std::pair(0.0f, 1.0f));
    EXPECT_EQ(std::pair(turned.mVertices[2].u, turned.mVertices[2].v), std::pair(1.0f, 0.0f));
}

TEST_F(NetworkPreviewTest, AFlippedCellListsItsVerticesFromCorner1)
{
    mTerrain.mFlipped.insert({5, 6});
    mPreview->AddUntexturedSelection({5, 6}, 0x80FF0000, nullptr, 0.0f, false);
    const tQuad& quad = OnlyUntextured();
    // Starting one corner later moves the diagonal: positions 0 and 2 hold corners 0 and 2 on a
    // plain cell, but corners 1 and 3 here.
    const uint8 order[4] = {1, 2, 3, 0};
    const float xs[4] = {80, 96, 96, 80}, zs[4] = {112, 112, 96, 96};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(quad.mCornerOrder[i], order[i]);
        EXPECT_EQ(quad.mVertices[i].x, xs[i]);
        EXPECT_EQ(quad.mVertices[i].z, zs[i]);
        // The first vertex lies at x 80 and z 112, which is terrain vertex (5, 7), so its height
        // is 5 + 2 * 7 = 19.
        EXPECT_EQ(quad.mVertices[i].y, xs[i] / 16 + 2 * zs[i] / 16) << "on the ground at its own corner";
        // The colour goes in as 0xAARRGGBB and is stored as the bytes red, green, blue, alpha.
        const uint8 rgba[4] = {0xFF, 0, 0, 0x80};
        EXPECT_TRUE(std::equal(rgba, rgba + 4, quad.mVertices[i].color));
    }
}

TEST_F(NetworkPreviewTest, QuadsLieOnTheSurfaceOrTheirHeightsWhereHigherLiftedByTheOffset)
{
    // Cell (1, 1): ground 3, 5, 6, 4 at corners 0 to 3.
    mTerrain.mDepths[{1, 2}] = 2.0f;
    const float heights[4] = {1.0f, 6.0f, 9.0f, -3.0f};
    // A flat quad takes the given heights, or 0 without them, and ignores the terrain. Any other
    // quad takes the higher of surface and given height at each corner. Corner 1 has ground 5
    // under 2 m of water, so its surface is 7 and the given 6 loses: 7.5 with the offset. Corner 2
    // rises from 6 to the given 9, and corner 3 stays at 4 against -3. With the water hidden,
    // corner 1 falls back to 5.
    struct
    {
        const float* heights;
        bool flat;
        bool waterShown;
        std::vector<float> expected;
    } const cases[] = {
        {nullptr, false, true, {3.5f, 7.5f, 6.5f, 4.5f}}, {nullptr, false, false, {3.5f, 5.5f, 6.5f, 4.5f}},
        {heights, false, true, {3.5f, 7.5f, 9.5f, 4.5f}}, {heights, true, true, {1.5f, 6.5f, 9.5f, 0.5f}},
        {nullptr, true, true, {0.5f, 0.5f, 0.5f, 0.5f}},
    };
    for (const auto& c : cases)
    {
        mTerrain.mbWaterShown = c.waterShown;
        // Adding never replaces a quad, so without this the second case would find two.
        mPreview->Clear();
        mPreview->AddUntexturedSelection({1, 1}, 0, c.heights, 0.5f, c.flat);
        EXPECT_EQ(Heights(OnlyUntextured()), c.expected) << "flat " << c.flat << " water " << c.waterShown;
    }

    // The last case left the quad flat at 0.5. The new heights of 20 are above the surface, which
    // is 7 at most, and the call passes no offset, so the extra 0.5 comes from the quad itself.
    const float raised[4] = {20, 20, 20, 20};
    mPreview->AdjustCellHeights({1, 1}, raised, false);
    EXPECT_EQ(Heights(OnlyUntextured()), (std::vector<float>{20.5f, 20.5f, 20.5f, 20.5f})) << "offset kept";
}

TEST_F(NetworkPreviewTest, EraseRemovesEveryQuadOfTheCellAndTheBindingsGoWithThem)
{
    mPreview->AddTexturedSelection({2, 2}, 0xFF0000FF, nullptr, Texture(0x300), 0, false, 15.5f, false);
    mPreview->AddTexturedSelection({2, 2}, 0xFF0000FF, nullptr, Texture(0x300), 1, false, 0.0f, false);
    mPreview->AddUntexturedSelection({2, 2}, 0x01, nullptr, 0.0f, false);
    mPreview->AddUntexturedSelection({2, 2}, 0x02, nullptr, 0.0f, false);
    mPreview->AddUntexturedSelection({2, 3}, 0x03, nullptr, 0.0f, false);
    ASSERT_EQ(mPreview->GetTexturedCells().size(), 2u);
    const cQ3DTextureBinding* binding = mPreview->GetTexturedCells().begin()->second.mpBinding;
    ASSERT_NE(binding, nullptr);
    // One count for each of the two textured quads and one held outside the preview.
    EXPECT_EQ(binding->RefCount(), 3u);
    EXPECT_EQ(mPreview->GetTexturedCells().begin()->second.mHeightOffset, 15.5f);
    // The blue byte serves as a tag: colours 0x01, 0x02 and 0x03 differ in nothing else.
    std::vector<uint8> order;
    for (const auto& [key, quad] : mPreview->GetUntexturedCells())
        order.push_back(quad.mVertices[0].color[2]);
    EXPECT_EQ(order, (std::vector<uint8>{1, 2, 3})) << "one cell's quads keep their order";

    mPreview->Erase({2, 2});
    EXPECT_TRUE(mPreview->GetTexturedCells().empty());
    ASSERT_EQ(mPreview->GetUntexturedCells().size(), 1u);
    // The key is z * 65536 + x, so cells sort by z first and cell (2, 3) gives 196610.
    EXPECT_EQ(mPreview->GetUntexturedCells().begin()->first, 3u * 65536 + 2);
    // The count held outside the preview keeps the binding alive, so the raw pointer can still be
    // read after both quads are gone.
    EXPECT_EQ(binding->RefCount(), 1u);
}

TEST_F(NetworkPreviewTest, AnUnbindableTextureGivesAnUntexturedQuadOfTheSameLook)
{
    const float heights[4] = {30, 30, 30, 30};
    mPreview->AddTexturedSelection({1, 1}, 0xFF664D00, heights, Texture(0x999), 3, true, 1.0f, false);
    EXPECT_TRUE(mPreview->GetTexturedCells().empty());
    const tQuad& quad = OnlyUntextured();
    EXPECT_EQ(Heights(quad), (std::vector<float>{31, 31, 31, 31}));
    EXPECT_EQ(quad.mVertices[0].color[0], 0x66);
    // Mirrored and turned three times, corner 0 would have (1, 1), so (0, 0) shows that the
    // fallback ignores both settings.
    EXPECT_EQ(std::pair(quad.mVertices[0].u, quad.mVertices[0].v), std::pair(0.0f, 0.0f)) << "not turned";

    // Without a factory even the known texture can't be bound, and the new quad joins the one
    // already in the cell.
    WL::spTextureBindingFactory = nullptr;
    mPreview->AddTexturedSelection({1, 1}, 0, nullptr, Texture(0x300), 0, false, 0.0f, false);
    EXPECT_EQ(mPreview->GetUntexturedCells().size(), 2u);
}

TEST_F(NetworkPreviewTest, InitPacksTheStatesOnlyWithARenderer)
{
    EXPECT_TRUE(mPreview->Init());
    EXPECT_TRUE(mPreview->IsInitialised());
    // No renderer is set yet: Init still succeeds, but the state keeps its default value.
    EXPECT_EQ(mPreview->GetRenderState(cVQMNetworkPreview::kTexturedSecondPass), cVQMPackedRenderState{});
    EXPECT_TRUE(mPreview->Shutdown());
    EXPECT_FALSE(mPreview->IsInitialised());

    cPreviewRenderer renderer;
    cVQMRenderProperties properties;
    properties.AddRef();
    WL::spRenderer = &renderer;
    WL::spRenderProperties = &properties;
    for (bool opaque : {false, true})
    {
        properties.SetBoolValue(cIVQMRenderProperties::kPreferOpaque, opaque);
        // The states are packed in Init, so each setting of the property gets a new preview.
        cJXAutoRefCount<cVQMNetworkPreview> preview(new cVQMNetworkPreview);
        ASSERT_TRUE(preview->Init());
        for (int state = 0; state < cVQMNetworkPreview::kRenderStateCount; ++state)
        {
            // Odd states are textured, and states 2 and 3 belong to the second pass. The passes
            // differ in one argument, 4 instead of 3, and preferring opaque turns another one off.
            const bool textured = state % 2 == 1, second = state >= 2;
            cVQMPackedRenderState expected;
            expected.PackRenderState(true, true, true, false, !opaque, textured, true, second ? 4 : 3, 4, 5,
                                     -1, -1.0f, 1, -1);
            EXPECT_EQ(preview->GetRenderState(cVQMNetworkPreview::eRenderState(state)), expected)
                << "state " << state << " opaque " << opaque;
        }
    }
    // This preview was initialised without a renderer and then shut down, so its combiner doesn't
    // depend on the packed states.
    const cGDCombiner& combiner = mPreview->GetCombiner();
    const uint8 bytes[8] = {combiner.colourMode,    combiner.colourArgs[0], combiner.colourArgs[1],
                            combiner.colourArgs[2], combiner.alphaMode,     combiner.alphaArgs[0],
                            combiner.alphaArgs[1],  combiner.alphaArgs[2]};
    const uint8 expected[8] = {2, 0, 3, 1, 1, 0, 3, 1};
    EXPECT_TRUE(std::equal(bytes, bytes + 8, expected));
}

TEST_F(NetworkPreviewTest, UpdateDrawsEveryQuadInBothPassesAndRestoresTheContext)
{
    tRecordingDrawContext recording;
    cDrawRecordingDriver& driver = recording.driver;
    VQMDrawContext& context = recording.context;
    // Set to 1 beforehand so that the check after Update can tell whether the value was put back.
    context.SetDepthOffset(1);
    mPreview->AddUntexturedSelection({1, 1}, 0, nullptr, 0.0f, false);
    mPreview->AddUntexturedSelection({1, 2}, 0, nullptr, 0.0f, false);
    mPreview->AddTexturedSelection({1, 1}, 0, nullptr, Texture(0x300), 0, false, 0.0f, false);
    // Drops whatever the setup logged, so that the counts below come from Update alone.
    driver.mLog.clear();

    EXPECT_TRUE(mPreview->Update(&context));

    // Three quads in two passes make six draws, each with six indices for two triangles.
    const std::string draw = "DrawElements " + std::to_string(kGDPrimTriangles) + " 6";
    EXPECT_EQ(driver.Count(draw), 6u);
    EXPECT_EQ(driver.Count("InterleavedArrays " + std::to_string(kGDVertexFormatV3F_C4UB_T2F)), 6u);
    EXPECT_EQ(driver.Count("SetTexture 0 " + std::to_string(0x300)), 2u) << "once per pass";
    EXPECT_EQ(context.GetDepthOffset(), 1);
    EXPECT_EQ(driver.Count("AlphaMultiplier 0.2"), 1u);
    EXPECT_TRUE(mPreview->Update(nullptr));
}
} // namespace
