/*
 * Tests how a foundation grows down to the terrain, maps and chooses its textures, and draws
 * itself. The fixture puts a fake terrain and a fake texture binding factory behind the WL
 * globals, and each test digs into the terrain or registers texture IDs before it acts on the
 * model. Height and texture coordinates are checked after AdjustHeightToTerrain, bindings after
 * SetupTextures, and drawing through the log of a recording driver.
 */
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQM000App/tests/Renderer/DrawRecordingDriver.h"
#include "VQM000App/tests/Renderer/RecordingDrawContext.h"
#include "VQMLib/Occupants/cVQMFoundationModel.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// An 8 x 8-cell terrain, flat at 100 m unless a test digs into it, with
// water levels of its own.
class cFoundationTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    // Heights belong to cell corners, so 8 cells a side need 9 values a side, 81 in all.
    static constexpr int kCells = 8;
    uint32 CellCountX() override { return kCells; }
    uint32 CellCountZ() override { return kCells; }
    float GetAltitude(int index) const override { return mAltitudes[size_t(index)]; }
    float GetWaterLevel(int index) const override { return mWater[size_t(index)]; }
    // Corners are stored row by row along x: At(4, 3) is entry 3 * 9 + 4 = 31. Tests write through
    // the returned reference.
    float& At(int x, int z) { return mAltitudes[size_t(z * (kCells + 1) + x)]; }

    std::vector<float> mAltitudes = std::vector<float>((kCells + 1) * (kCells + 1), 100.0f);
    // Water starts at 0 m, far below the ground at 100 m, so it has no effect until a test raises
    // it.
    std::vector<float> mWater = std::vector<float>((kCells + 1) * (kCells + 1), 0.0f);
};

using Model = cJXAutoRefCount<cVQMFoundationModel>;

class FoundationModel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WL::spTerrain = &mTerrain;
        WL::spTextureBindingFactory = &mBindings;
    }
    void TearDown() override
    {
        // Both fakes belong to the fixture, so the globals are cleared before they are destroyed.
        WL::spTerrain = nullptr;
        WL::spTextureBindingFactory = nullptr;
    }
    // A foundation over cells 2..4 x 2..4 whose top stands at 100 m.
    static Model Make(float height, float width = 32, float depth = 32)
    {
        Model model(new cVQMFoundationModel);
        // Only the bottom depends on the height, so a height of 5 means the sides reach down to 95
        // m. With the default size the footprint runs from 32 to 64 m on both axes, corners 2 to 4
        // of the 16 m grid.
        model->SetWorldBounds({{32, 100 - height, 32}, {32 + width, 100, 32 + depth}});
        return model;
    }
    static float Height(cVQMFoundationModel& model)
    {
        cQ3DBoundingBox box;
        model.GetWorldBounds(box);
        return box.maximum.y - box.minimum.y;
    }
    // The largest u is the number of times the texture repeats along a side, whichever corner
    // carries it.
    static float MostU(const cVQMFoundationModel::cVertex* vertices)
    {
        float most = 0;
        for (int i = 0; i < 4; ++i)
            most = std::max(most, vertices[i].u);
        return most;
    }

    cFoundationTerrain mTerrain;
    cFakeTextureBindingFactory mBindings;
};

// It grows down in whole 16 m steps to the lowest ground on its border.
TEST_F(FoundationModel, GrowsInWholeStepsToTheLowestBorderGround)
{
    struct sCase
    {
        float height, drop, expected;
        bool grows;
    };
    // A 20 m drop needs two steps, so 5 m becomes 32, and 31.9 m still fits in those two. With a
    // 10 m drop the 5 m foundation is expected to stay as it is, and one of 48 m already reaches
    // below 20 m.
    for (const sCase& test :
         std::vector<sCase>{{5, 20, 32, true}, {5, 10, 5, false}, {5, 31.9f, 32, true}, {48, 20, 48, false}})
    {
        // Corner (4, 3) lies on the footprint's x = 4 edge, so it counts as border; each case
        // overwrites the drop of the one before.
        mTerrain.At(4, 3) = 100 - test.drop;
        Model model = Make(test.height);
        EXPECT_EQ(model->AdjustHeightToTerrain(false), test.grows) << test.drop;
        EXPECT_FLOAT_EQ(Height(*model), test.expected) << test.drop;
        // The forced call returns true even in the cases where the height did not change. It comes
        // last so that it cannot affect the checks above.
        EXPECT_TRUE(model->AdjustHeightToTerrain(true)) << "forced, the sides are rebuilt";
    }

    // Only the border counts; water above the ground counts as ground.
    mTerrain.At(4, 3) = 100;
    // (3, 3) is the footprint's only inner corner, so even a 100 m pit there must not make the
    // foundation grow.
    mTerrain.At(3, 3) = 0;
    Model inside = Make(5);
    EXPECT_FALSE(inside->AdjustHeightToTerrain(false));
    mTerrain.At(2, 2) = 60;
    // Entry 2 * 9 + 2 is corner (2, 2), the one just dug to 60 m. Taken alone, that ground would
    // be a 40 m drop; the water at 90 m makes it 10 m, the drop that caused no growth above.
    mTerrain.mWater[size_t(2 * 9 + 2)] = 90;
    Model shore = Make(5);
    EXPECT_FALSE(shore->AdjustHeightToTerrain(false)) << "the water is 10 m below the top";
}

TEST_F(FoundationModel, SidesRepeatEvery16MetresAndTheTopByItsWorldSize)
{
    Model model = Make(32, 32, 16);
    model->AdjustHeightToTerrain(true);
    // Sides 0 and 2 span the 32 m width, 32 / 16 = 2 repeats, while sides 1 and 3 span the 16 m
    // depth, 1 repeat. The height of 32 m likewise gives v = 2.
    EXPECT_FLOAT_EQ(MostU(model->SideVertices(0)), 2.0f);
    EXPECT_FLOAT_EQ(MostU(model->SideVertices(2)), 2.0f);
    EXPECT_FLOAT_EQ(MostU(model->SideVertices(1)), 1.0f);
    EXPECT_FLOAT_EQ(MostU(model->SideVertices(3)), 1.0f);
    EXPECT_FLOAT_EQ(model->SideVertices(0)[1].v, 2.0f);

    Model square = Make(16);
    square->SetTextureWorldSize(16, 32);
    square->AdjustHeightToTerrain(true);
    // The top is 32 m square, so a texture covering 16 by 32 m repeats 32 / 16 = 2 times in u and
    // 32 / 32 = 1 time in v.
    EXPECT_FLOAT_EQ(square->TopVertices()[2].u, 2.0f);
    EXPECT_FLOAT_EQ(square->TopVertices()[2].v, 1.0f);
}

// A texture that cannot be had gives way, for good, to the stand-in of its
// zoom; an ID of 0 binds nothing.
TEST_F(FoundationModel, MissingTexturesFallBackToTheStandInsOfTheirZoom)
{
    mBindings.KnowByID(cVQMFoundationModel::kFallbackSideTexture + 2);
    mBindings.KnowByID(0x4444);
    Model model = Make(16);
    uint32 sortValue = 0;
    EXPECT_EQ(model->GetSortValue(sortValue), cVQMFoundationModel::kUnboundSortValue);
    // The arrays hold one ID per zoom. 0x1234 sits at zoom 2 and is unknown to the factory, so
    // setting up that zoom must replace it.
    const uint32 sides[5] = {1, 1, 0x1234, 1, 1}, tops[5] = {0, 0, 0, 0, 0};
    model->SetTextureIDs(sides, tops);
    model->SetupTextures(-1, 2);
    EXPECT_EQ(model->SideTextureID(2), cVQMFoundationModel::kFallbackSideTexture + 2);
    ASSERT_NE(model->SideBinding(), nullptr);
    EXPECT_EQ(model->TopBinding(), nullptr);
    EXPECT_EQ(model->GetSortValue(sortValue), (cVQMFoundationModel::kFallbackSideTexture + 2) | 0x2AB6u);

    const uint32 known[5] = {0x4444, 0x4444, 0x4444, 0x4444, 0x4444};
    model->SetTextureIDs(nullptr, known);
    model->SetupTextures(2, 3);
    EXPECT_EQ(model->SideTextureID(2), cVQMFoundationModel::kFallbackSideTexture + 2) << "kept";
    EXPECT_EQ(model->SideTextureID(3), cVQMFoundationModel::kFallbackSideTexture + 3);
    EXPECT_EQ(model->SideBinding(), nullptr) << "no stand-in for zoom 3 either";
    ASSERT_NE(model->TopBinding(), nullptr);
}

// Drawn: the two faces towards the camera and the top, each one quad.
TEST_F(FoundationModel, DrawsTheVisibleSidesAndTheTop)
{
    tRecordingDrawContext recording;
    cDrawRecordingDriver& driver = recording.driver;
    VQMDrawContext& context = recording.context;
    context.mZoom = 3;
    // The driver's log prints texture IDs in decimal: 0x51 appears as 81 and 0x52 as 82.
    mBindings.KnowByID(0x51);
    mBindings.KnowByID(0x52);
    const uint32 sides[5] = {0x51, 0x51, 0x51, 0x51, 0x51}, tops[5] = {0x52, 0x52, 0x52, 0x52, 0x52};
    Model model = Make(16);
    model->SetTextureIDs(sides, tops);
    model->AdjustHeightToTerrain(true);
    // Drops whatever was logged during preparation, so the counts below cover the two Draw calls
    // only.
    driver.mLog.clear();
    // With true as the second argument the model reports that it is done but issues no draw call.
    EXPECT_EQ(model->Draw(&context, true), cIQ3DModelInstance::kDrawDone);
    EXPECT_EQ(driver.Count("DrawArrays"), 0u) << "skipped";
    model->Draw(&context, false);
    EXPECT_EQ(driver.Lines("DrawArrays"),
              (std::vector<std::string>(3, "DrawArrays " + std::to_string(kGDPrimQuads) + " 0 4")));
    // Both visible sides share one bind, so three quads need only two texture changes. The test
    // does not call SetupTextures itself; drawing at the context's zoom has to bring the textures
    // in.
    EXPECT_EQ(driver.Count("SetTexture 0 81"), 1u);
    EXPECT_EQ(driver.Count("SetTexture 0 82"), 1u);
    EXPECT_FALSE(model->Pick(nullptr));
}
} // namespace
