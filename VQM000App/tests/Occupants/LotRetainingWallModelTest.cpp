/*
 * Builds the wall model for single edges of a lot in a fake world and compares its pieces, bounds,
 * lighting and draw calls. The fixture puts a fake texture factory and light into globals, and
 * Build hands Init a box like a wall occupant's and an edge number. Lots and heights have to be in
 * place before Build, since they decide which pieces come out. The last test goes the longer way,
 * where an occupant gets its models through the class registry.
 */
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQM000App/tests/Renderer/DrawRecordingDriver.h"
#include "VQMLib/Occupants/cVQMLotRetainingWallModel.h"
#include "VQMLib/Occupants/cVQMLotRetainingWallOccupant.h"
#include "VQMLib/tests/Occupants/RetainingWallWorld.h"
#include "VQMLib/tests/Utility/NullVQMLightingManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{
using WallModel = cJXAutoRefCount<cVQMLotRetainingWallModel>;
using Wall = cVQMLotRetainingWallOccupant;

// Colours each vertex by the direction it faces: red 100 + 10 x, blue
// 100 + 10 z of the normal.
class cFacingLight : public cUncounted<cNullVQMLightingManager>
{
public:
    // The position is ignored, so a colour tells the normal alone: (-1, 0, 0) gives red 90 and
    // blue 100. Counting the calls lets the draw test notice a relight that leaves the vertex
    // count unchanged.
    void GetColor(const cQ3DVector3&, const cQ3DVector3& normal, uint8& r, uint8& g, uint8& b) override
    {
        r = uint8(100 + 10 * normal.x);
        g = 7;
        b = uint8(100 + 10 * normal.z);
        ++mCalls;
    }
    int mCalls = 0;
};

struct sWallVertex
{
    // Colour is left out, so these comparisons do not depend on the light. Equality is exact, so
    // expected values are computed in float steps such as 10.0f - 0.2f.
    float x, y, z, u, v;
    bool operator==(const sWallVertex&) const = default;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// sWallVertex.
void PrintTo(const sWallVertex& v, std::ostream* out)
{
    *out << "(" << v.x << ", " << v.y << ", " << v.z << " | " << v.u << ", " << v.v << ")";
}

class RetainingWallModel : public RetainingWallWorld
{
protected:
    RetainingWallModel()
    {
        WL::spTextureBindingFactory = &mBindings;
        WL::spLightingManager = &mLight;
    }
    ~RetainingWallModel() override
    {
        // The occupants are handled while the factory and light are still set. The globals are
        // cleared after that because they point at members that die with this fixture.
        for (cIVQMOccupant* occupant : mOccupants.mFiled)
            Wall::AddRetainingWallModels(occupant, false, false);
        WL::spTextureBindingFactory = nullptr;
        WL::spLightingManager = nullptr;
    }

    // The wall of one edge of the lot over the cells, standing at the lot's
    // altitude as the wall occupant's box does.
    static WallModel Build(VQMRect<int> cells, float altitude, int edge, bool& ok)
    {
        WallModel model(new cVQMLotRetainingWallModel);
        // The rectangle is inclusive, hence the + 1: cell (2, 2) alone at altitude 10 gives x and
        // z from 32 to 48 and y from 5 to 10.
        const cQ3DBoundingBox box{{16.0f * float(cells.x1), altitude - 5, 16.0f * float(cells.z1)},
                                  {16.0f * float(cells.x2 + 1), altitude, 16.0f * float(cells.z2 + 1)}};
        model->Init(box, edge, ok);
        return model;
    }
    static std::vector<sWallVertex> Vertices(const cVQMLotRetainingWallModel& model)
    {
        std::vector<sWallVertex> out;
        for (const sVF_V3F_C4UB_T2F& v : model.GetVertices())
            out.push_back({v.x, v.y, v.z, v.u, v.v});
        return out;
    }

    cFakeTextureBindingFactory mBindings;
    cFacingLight mLight;
};

// One step along edge 1 of a one-cell lot at altitude 10: the wall's foot
// is 9.8, so an end at or below it makes the step a triangle.
TEST_F(RetainingWallModel, StepsBecomeQuadsOrTrianglesByTheirEnds)
{
    struct sCase
    {
        float q, h;
        size_t vertices;
    };
    AddLot({2, 2, 2, 2}, 10.0f);
    // q and h are the ground at vertices (3, 2) and (3, 3). A step needs an end above the altitude
    // of 10, so {10, 10} gives nothing although 10 is above the foot. Then each end above 9.8 adds
    // a triangle: {9.9, 12} has two such ends and makes a quad, {12, 9.8} and {5, 12} have one.
    for (const sCase& test :
         std::vector<sCase>{{12, 12, 6}, {9.9f, 12, 6}, {12, 9.8f, 3}, {5, 12, 3}, {10, 10, 0}, {10, 9, 0}})
    {
        SetHeights({{{3, 2}, test.q}, {{3, 3}, test.h}});
        bool ok = false;
        WallModel model = Build({2, 2, 2, 2}, 10.0f, 1, ok);
        EXPECT_EQ(model->GetVertices().size(), test.vertices) << test.q << " " << test.h;
        EXPECT_EQ(ok, test.vertices != 0) << test.q << " " << test.h;
        EXPECT_EQ(model->GetPieceCount(), test.vertices == 0 ? 0 : 1);
    }

    // The exact pieces, with the texture repeating every 16 m.
    SetHeights({{{3, 2}, 12}, {{3, 3}, 9}});
    bool ok = false;
    WallModel triangle = Build({2, 2, 2, 2}, 10.0f, 1, ok);
    // The top stands 0.2 m above the ground, so 12 gives 12.2. Ground 9 lies below the lot, so
    // that corner goes down to 8.8 instead of stopping at the foot. The texture follows world
    // coordinates, u = z / 16 and v = y / 16: z = 32 gives 2 and z = 48 gives 3.
    const float foot = 10.0f - 0.2f, low = 9.0f - 0.2f, top = 12.0f + 0.2f;
    EXPECT_EQ(Vertices(*triangle), (std::vector<sWallVertex>{{48, foot, 32, 2, foot * 0.0625f},
                                                             {48, low, 48, 3, low * 0.0625f},
                                                             {48, top, 32, 2, top * 0.0625f}}));
    cQ3DBoundingBox bounds;
    triangle->GetWorldBounds(bounds);
    // The bounds take the heights without the 0.2 m, stop 0.001 m short of both ends of the step
    // and lie just outside the lot's edge at x = 48. Their bottom is the lower of altitude and
    // ground: 9 here, 10 for the quad below.
    const float inside = 32.0f + 0.001f, outside = 48.0f - 0.001f;
    EXPECT_EQ(bounds, (cQ3DBoundingBox{{48.0f + 0.001f, 9, inside}, {48.0f + 0.002f, 12, outside}}));

    SetHeights({{{3, 2}, 11}, {{3, 3}, 13}});
    WallModel quad = Build({2, 2, 2, 2}, 10.0f, 1, ok);
    const float q = 11.0f + 0.2f, h = 13.0f + 0.2f;
    EXPECT_EQ(Vertices(*quad), (std::vector<sWallVertex>{{48, foot, 32, 2, foot * 0.0625f},
                                                         {48, foot, 48, 3, foot * 0.0625f},
                                                         {48, q, 32, 2, q * 0.0625f},
                                                         {48, q, 32, 2, q * 0.0625f},
                                                         {48, foot, 48, 3, foot * 0.0625f},
                                                         {48, h, 48, 3, h * 0.0625f}}));
    quad->GetWorldBounds(bounds);
    EXPECT_EQ(bounds, (cQ3DBoundingBox{{48.0f + 0.001f, 10, inside}, {48.0f + 0.002f, 13, outside}}));
}

// Each edge walks its own vertex line and skips the steps whose outside
// cell carries a levelled lot.
TEST_F(RetainingWallModel, EachEdgeWalksItsLineAndSkipsLevelledNeighbours)
{
    AddLot({2, 2, 3, 3}, 0.0f);
    for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 8; ++j)
            mTerrain.mHeights[{i, j}] = 5.0f;
    struct sCase
    {
        int edge;
        int startX, startZ, endX, endZ;
    };
    for (const sCase& test :
         std::vector<sCase>{{0, 2, 2, 4, 2}, {1, 4, 2, 4, 4}, {2, 2, 4, 4, 4}, {3, 2, 2, 2, 4}})
    {
        bool ok = false;
        WallModel model = Build({2, 2, 3, 3}, 0.0f, test.edge, ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(model->GetPieceCount(), 2) << test.edge;
        EXPECT_EQ(model->GetStartVertex().x, test.startX);
        EXPECT_EQ(model->GetStartVertex().z, test.startZ);
        EXPECT_EQ(model->GetEndVertex().x, test.endX);
        EXPECT_EQ(model->GetEndVertex().z, test.endZ);
        // Lit as facing into the lot.
        float outward[3] = {};
        VQMViewUtilities::GetVectorForEdge(outward, test.edge);
        // The minus sign shows that the normal given to the light points inward: an outward (1, 0,
        // 0) gives red 90.
        EXPECT_EQ(model->GetVertices()[0].color[0], uint8(100 - 10 * outward[0])) << test.edge;
        EXPECT_EQ(model->GetVertices()[0].color[2], uint8(100 - 10 * outward[2])) << test.edge;
        EXPECT_EQ(model->GetVertices()[0].color[3], 255);
    }

    // Beside edge 0 the outside cells are (2, 1) and (3, 1).
    AddLot({2, 1, 2, 1}, 9.0f);
    // The 0 leaves this lot without the levelled flag, so its step keeps its wall and one piece
    // remains until a levelled lot is put on the same cell.
    AddLot({3, 1, 3, 1}, 9.0f, 0);
    bool ok = false;
    EXPECT_EQ(Build({2, 2, 3, 3}, 0.0f, 0, ok)->GetPieceCount(), 1);
    AddLot({3, 1, 3, 1}, 9.0f);
    WallModel none = Build({2, 2, 3, 3}, 0.0f, 0, ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(none->GetVertices().empty());
}

TEST_F(RetainingWallModel, WithoutItsLotOrInsideTheCityItBuildsNothing)
{
    SetHeights({{{4, 2}, 3.0f}});
    bool ok = true;
    WallModel orphan = Build({2, 2, 3, 3}, 0.0f, 1, ok);
    EXPECT_FALSE(ok) << "no lot stands at the wall's own cell";
    cQ3DBoundingBox bounds;
    orphan->GetWorldBounds(bounds);
    // Without pieces the bounds are a 1 m cube at the start vertex: (4, 2) is x = 64 and z = 32,
    // at the ground height of 3.
    EXPECT_EQ(bounds, (cQ3DBoundingBox{{64, 3, 32}, {65, 4, 33}}));

    // A damaged box far outside the city, or not a number, is refused.
    AddLot({0, 0, 7, 7}, -100.0f);
    // A lot far below the ground covers cell (0, 0), so neither a missing lot nor low ground
    // explains the refusal. Unchecked, 1.0e9 / 16 would mean 62.5 million steps, and casting not a
    // number to an integer is undefined.
    for (float far : {1.0e9f, -1.0e9f, std::numeric_limits<float>::quiet_NaN()})
    {
        WallModel model(new cVQMLotRetainingWallModel);
        model->Init({{0, 0, 0}, {far, 0, far}}, 0, ok);
        EXPECT_FALSE(ok) << far;
        EXPECT_EQ(model->GetPieceCount(), 0);
    }
}

TEST_F(RetainingWallModel, DrawsInTwoRotationsWithItsZoomsTexture)
{
    cDrawRecordingDriver driver;
    cVQMRenderProperties properties;
    properties.AddRef();
    VQMDrawContext context;
    context.SetDriver(&driver);
    context.SetRenderProperties(&properties);
    context.SetLightingManager(&mLight);
    context.Init();
    AddLot({2, 2, 2, 2}, 0.0f);
    SetHeights({{{3, 2}, 5}, {{3, 3}, 5}});
    bool ok = false;
    WallModel model = Build({2, 2, 2, 2}, 0.0f, 1, ok);
    ASSERT_TRUE(ok);
    const uint32 textures[5] = {0x10, 0x20, 0, 0x40, 0x50};
    model->SetTextureData(textures, 0);
    mBindings.KnowByKey(cVQMLotRetainingWallModel::kWallTextureGroup, 0x20);
    mBindings.KnowByKey(cVQMLotRetainingWallModel::kWallTextureGroup, Wall::kFallbackTextureID + 3);

    const auto drawn = [&](int zoom, int rotation)
    {
        context.mZoom = zoom;
        context.mRotation = rotation;
        driver.mLog.clear();
        model->Draw(&context, false);
        return driver.Count("DrawArrays");
    };
    std::vector<size_t> byRotation;
    for (int rotation = 0; rotation < 4; ++rotation)
        byRotation.push_back(drawn(1, rotation));
    EXPECT_EQ(byRotation, (std::vector<size_t>{0, 1, 1, 0})) << "edge 1 shows in rotations 1 and 2";
    // The loop ended on rotation 3, which draws nothing, so rotation 2 is drawn again to fill the
    // log. One call covers the quad's 6 vertices.
    drawn(1, 2);
    EXPECT_EQ(driver.Lines("DrawArrays"),
              (std::vector<std::string>{"DrawArrays " + std::to_string(kGDPrimTriangles) + " 0 6"}));
    EXPECT_EQ(cVQMLotRetainingWallModel::GetPackedRenderState(),
              []
              {
                  cVQMPackedRenderState state;
                  state.PackRenderState(true, true, true, false, false, 1, false, 3, -1, -1, -1, -1.0f, 1,
                                        -1);
                  return state;
              }());
    uint32 sort = 0;
    // The sort value follows the last draw: it carries zoom 1's texture 0x20 here and becomes the
    // unbound value after a draw that has no texture.
    EXPECT_EQ(model->GetSortValue(sort), 0x20u | 0x2A86u);

    // Zoom 2 has no texture; zoom 3's cannot be bound and gives way to the
    // stand-in for good.
    EXPECT_EQ(drawn(2, 2), 0u);
    EXPECT_EQ(model->GetSortValue(sort), cVQMLotRetainingWallModel::kUnboundSortValue);
    EXPECT_EQ(drawn(3, 2), 1u);
    EXPECT_EQ(model->GetTextureID(3), Wall::kFallbackTextureID + 3);
    EXPECT_EQ(drawn(4, 2), 0u) << "neither zoom 4's texture nor its stand-in binds";
    EXPECT_EQ(model->Draw(&context, true), cIQ3DModelInstance::kDrawDone);

    // Turning the view relights without rebuilding.
    const int calls = mLight.mCalls;
    const std::vector<sVF_V3F_C4UB_T2F> before = model->GetVertices();
    drawn(4, 3);
    // One call for each of the 6 vertices. The relight happens even though edge 1 is hidden in
    // rotation 3 and nothing binds at zoom 4.
    EXPECT_EQ(mLight.mCalls, calls + 6);
    EXPECT_EQ(model->GetVertices().size(), before.size());
    EXPECT_FALSE(model->Pick(nullptr));
}

// The whole way: a wall added to a levelled lot makes the real models of its
// flagged edges through the class registry, and drops the edges whose
// ground never rises above the lot.
TEST_F(RetainingWallModel, WallOccupantsMakeTheirModelsThroughTheRegistry)
{
    cScopedWallModelClass models(&ZADID_CreatecVQMLotRetainingWallModel);
    cWallLot& lot = AddLot({2, 2, 3, 3}, 0.0f);
    // Vertex (4, 3) is the middle of edge 1, so both steps of that edge have a raised end and make
    // 2 pieces. No other edge touches it, so the flags go from 0b1111 to 0b0010, bit 1 alone.
    SetHeights({{{4, 3}, 6}});
    Wall::AddRetainingWallOccupant(&lot, true);
    ASSERT_EQ(mOccupants.mFiled.size(), 1u);
    cIVQMOccupant* occupant = mOccupants.mFiled[0];
    cJXAutoRefCount<cIVQMLotRetainingWallOccupant> wall;
    occupant->QueryInterface(cIVQMLotRetainingWallOccupant::kIID, wall.AsPPVoidParam());
    EXPECT_EQ(wall->GetEdgeFlags(), 0b1111);

    Wall::AddRetainingWallModels(occupant, true, true);
    EXPECT_EQ(wall->GetEdgeFlags(), 0b0010);
    ASSERT_EQ(occupant->GetPlaceableObject()->GetModelCount(), 1u);
    cIVQMLotRetainingWallModel* found = nullptr;
    ASSERT_TRUE(Wall::FindRetainingWallModel(occupant->GetPlaceableObject(), 1, found));
    cJXAutoRefCount<cIVQMLotRetainingWallModel> held(found);
    // The search hands out a reference with found, and held takes its own, so the first is given
    // back here.
    found->Release();
    EXPECT_EQ(held->GetWallModel()->GetPieceCount(), 2);
    EXPECT_EQ(held->GetWallModel()->GetOwner(), static_cast<cIHBUnknown*>(occupant));
    EXPECT_TRUE(mRenderer.IsModelInserted(held->AsModelInstance()));
}
} // namespace
