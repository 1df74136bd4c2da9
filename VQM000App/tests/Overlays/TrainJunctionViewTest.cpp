/*
 * Runs the real junction view over a map with a single rail piece and checks what it draws: which
 * arrow image, where, how high and in which order. A test lays paths in the piece's path set,
 * names the junction keys of an edge with Junction, then calls Draw, which clears the recordings,
 * updates the view once and hands back the draws. The recorder keeps a list of textures beside the
 * draws, and the tests read both by the same index.
 */
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "Q3DLib/ModelRecordBuilder.h"
#include "Q3DLib/cIQ3DResModel.h"
#include "Q3DLib/cQ3DMaterialManager.h"
#include "Q3DLib/cQ3DModelProcessor.h"
#include "Q3DLib/cQ3DResModelFactory.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "VQM000App/Overlays/VQMTrainJunctionView.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQM000App/TrafficNetwork/VQMTrafficNetworkMapTypes.h"
#include "VQM000App/tests/Renderer/GeometryRecordingDriver.h"
#include "VQM000App/tests/TrafficNetwork/NetworkMapTestPiece.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/tests/Fixtures/PathSetFixture.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"
#include "VQMLib/tests/Utility/SizedCity.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace
{
using tJunctionView = VQMTrainJunctionView;

// The draws of the frame, each with the texture bound when it was made.
class cTexturedDrawDriver : public cGeometryRecordingDriver
{
public:
    // Follows stage 0 alone, so a texture bound on another stage does not replace the one noted
    // for the next draw.
    void SetTexture(uint32 stage, uint32 texture) override
    {
        cGeometryRecordingDriver::SetTexture(stage, texture);
        if (stage == 0)
            mTexture = texture;
    }
    // Adds exactly one entry per call, as DrawElements does, because the tests take mTextures[i]
    // for the texture of mDraws[i]. A draw call that pushed none would shift every later pair.
    void DrawArrays(eGDPrimType kind, int32 first, int32 count) override
    {
        cGeometryRecordingDriver::DrawArrays(kind, first, count);
        mTextures.push_back(mTexture);
    }
    void DrawElements(eGDPrimType kind, int32 count, eGDType type, const void* indices) override
    {
        cGeometryRecordingDriver::DrawElements(kind, count, type, indices);
        mTextures.push_back(mTexture);
    }
    // Carries over from one frame to the next: Draw clears the list but not this, so a draw with
    // no new binding is noted with the texture bound last.
    uint32 mTexture = 0;
    std::vector<uint32> mTextures;
};

// Cells in view with their pieces, and the junction keys of piece edges.
class cJunctionMap : public cUncounted<cNullVQMTrafficNetworkMap>
{
public:
    // A cell without an entry gives null, so only the cells a test fills have a piece. The pointer
    // leads into the map and stays valid while other cells are added.
    tVQMTrafficTileInfo* GetTileInfoAtCell(int x, int z) override
    {
        auto found = mTiles.find({x, z});
        return found == mTiles.end() ? nullptr : &found->second;
    }
    const VQMRect<int>& GetVisibleCellRect() override { return mCells; }
    // Returns the number of keys. For an edge without a junction it returns 0 and leaves keys and
    // current untouched. current is an index into keys: with {raised, stray, left, set} and 3 it
    // picks set.
    uint32 GetTrainJunctionKeys(cIVQMNetworkOccupant* piece, int edge, std::vector<uint32>& keys,
                                uint16& current) override
    {
        auto found = mJunctions.find({piece, edge});
        if (found == mJunctions.end())
            return 0;
        keys = found->second.first;
        current = found->second.second;
        return uint32(keys.size());
    }

    std::map<std::pair<int, int>, tVQMTrafficTileInfo> mTiles;
    std::map<std::pair<cIVQMNetworkOccupant*, int>, std::pair<std::vector<uint32>, uint16>> mJunctions;
    VQMRect<int> mCells{0, 0, 2, 2};
};

class cJunctionCity : public cSizedCity
{
public:
    cJunctionCity() : cSizedCity(8, 8) {}
    cIVQMTrafficNetworkMap* GetTrafficNetwork() const override { return mpMap; }
    cIVQMTrafficNetworkMap* mpMap = nullptr;
};

// Puts 0 in the field between the type and the entry edge. Two routes of the same type and edges
// need different values there, or they would share one key; the test with several routes uses 1
// for its left turn.
uint32 JunctionKey(uint32 type, uint32 entry, uint32 exit)
{
    return VQMPathKey::Make(VQMPathKey::kKindPath, type, 0, entry, exit);
}
} // namespace

// One rail piece on cell (1, 1) with the path set the tests lay, textures
// known by the binding service and both junction models in the packages.
class TrainJunctionViewTest : public PathSetFixture
{
protected:
    static constexpr uint32 kRail = 1u << 1;

    // Starts the services and fills the packages before the view's Init, which comes last. A
    // failed assertion leaves SetUp at once; GoogleTest then skips the test body.
    void SetUp() override
    {
        for (cIHBSystemService* service :
             {static_cast<cIHBSystemService*>(mResources), static_cast<cIHBSystemService*>(mMaterials),
              static_cast<cIHBSystemService*>(mBindings)})
            ASSERT_TRUE(mFramework.Start(service));
        ASSERT_TRUE(mResources->RegisterObjectFactory(cQ3DResModelFactory::kClassID, cIQ3DResModel::kType,
                                                      mModelFactory));
        mResources->RegisterDBSegment(*mSegment);
        for (uint32 instance : {tJunctionView::kJunctionModel, tJunctionView::kClickedJunctionModel})
        {
            nModelRecordBuilder::cModel arrow = nModelRecordBuilder::TexturedSquare({1, 5}, 0x1234, 4.0f);
            arrow.mVertexBlocks[0].mFormat = cQ3DModelProcessor::kSourceFormat;
            mSegment->Put({tJunctionView::kModelType, tJunctionView::kModelGroup, instance},
                          nModelRecordBuilder::Build(arrow));
        }
        // Counts through the instance IDs, so the left-turn images become known only because their
        // IDs lie between the first right-turn and the last straight one.
        for (uint32 instance = tJunctionView::kRightTurnTextures[0];
             instance <= tJunctionView::kStraightTextures[1]; ++instance)
            mBindings->KnowByKey(tJunctionView::kTextureGroup, instance);
        WL::spTextureBindingFactory = mBindings;
        // The properties are a plain member and not a heap object, so the fixture holds a
        // reference of its own. Balanced counting by others then cannot bring the count to zero.
        mProperties.AddRef();
        mContext.SetDriver(&mDriver);
        mContext.SetRenderProperties(&mProperties);
        mContext.Init();
        mCity.mpMap = &mMap;
        mPiece.mpPiecePaths = mPaths;
        mMap.mTiles[{1, 1}].piece = &mPiece;
        mView->Init();
    }
    // Shuts the view down while the binding service can still be reached through the global, and
    // only then clears that pointer, which would otherwise outlive the fixture's service.
    void TearDown() override
    {
        mView->Shutdown();
        WL::spTextureBindingFactory = nullptr;
    }

    // Sets what GetTrainJunctionKeys reports for this edge of the piece, replacing an earlier
    // entry.
    void Junction(int edge, std::vector<uint32> keys, uint16 current)
    {
        mMap.mJunctions[{&mPiece, edge}] = {std::move(keys), current};
    }
    // The result refers to the recorder's own list, so a second call empties what the first one
    // returned.
    const std::vector<cGeometryRecordingDriver::cDraw>& Draw()
    {
        mDriver.mDraws.clear();
        mDriver.mTextures.clear();
        mView->Update(&mContext);
        return mDriver.mDraws;
    }
    // Tells the arrows from the junction model by primitive and vertex format: an arrow is made of
    // quads with a position and one pair of texture coordinates.
    static bool IsArrow(const cGeometryRecordingDriver::cDraw& draw)
    {
        return draw.kind == kGDPrimQuads && draw.format == kGDVertexFormatV3F_T2F;
    }

    // Members are destroyed in reverse order: the view goes first, and the framework that started
    // the services goes last.
    TestFramework mFramework;
    cJXAutoRefCount<cHBPersistResourceManager> mResources{new cHBPersistResourceManager};
    cJXAutoRefCount<cMemorySegment> mSegment{new cMemorySegment(1)};
    cJXAutoRefCount<cQ3DResModelFactory> mModelFactory{new cQ3DResModelFactory};
    cJXAutoRefCount<cQ3DMaterialManager> mMaterials{new cQ3DMaterialManager};
    cJXAutoRefCount<cFakeTextureBindingFactory> mBindings{new cFakeTextureBindingFactory};
    cVQMRenderProperties mProperties;
    cTexturedDrawDriver mDriver;
    VQMDrawContext mContext;
    cJunctionCity mCity;
    cJunctionMap mMap;
    Paths mPaths = NewSet();
    cNetworkMapTestPiece mPiece{kRail, {1, 1, 1, 1}};
    cJXAutoRefCount<tJunctionView> mView{new tJunctionView};
};

// The path is laid but Junction is not called, so the edge reports 0 keys: a path alone is not
// enough for an arrow.
TEST_F(TrainJunctionViewTest, ARailCellWithoutJunctionKeysDrawsNothing)
{
    Lay(*mPaths, JunctionKey(2, 0, 2), {{16, 0, 24}, {32, 0, 24}});
    EXPECT_TRUE(Draw().empty());
}

TEST_F(TrainJunctionViewTest, ASingleRouteIsHighlightedWithTheModelAtItsStart)
{
    Lay(*mPaths, JunctionKey(2, 0, 2), {{16, 0, 24}, {24, 0, 24}, {32, 0, 24}});
    // The only key is also the current one, index 0, which calls for the highlighted image, [1],
    // instead of the plain one, [0].
    Junction(0, {JunctionKey(2, 0, 2)}, 0);
    const auto& draws = Draw();
    ASSERT_GE(draws.size(), 2u) << "the arrow and the model";
    ASSERT_TRUE(IsArrow(draws[0]));
    EXPECT_EQ(mDriver.mTextures[0], tJunctionView::kStraightTextures[1]) << "the highlighted straight image";
    // A 12 m square along +x, centred sideways on the route's start.
    const std::vector<cGeometryRecordingDriver::cVertex>& quad = draws[0].vertices;
    ASSERT_EQ(quad.size(), 4u);
    // Each row is x, z, u, v. The route starts at (16, 24): 12 m forward gives x from 16 to 28,
    // and 6 m to either side gives z from 18 to 30. v grows along the route, u across it from the
    // +z side to the -z side.
    const float corners[4][4] = {{16, 30, 0, 0}, {28, 30, 0, 1}, {28, 18, 1, 1}, {16, 18, 1, 0}};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(quad[i].x, corners[i][0]) << i;
        EXPECT_FLOAT_EQ(quad[i].z, corners[i][1]) << i;
        EXPECT_FLOAT_EQ(quad[i].u, corners[i][2]) << i;
        EXPECT_FLOAT_EQ(quad[i].v, corners[i][3]) << i;
        EXPECT_FLOAT_EQ(quad[i].y, 0.1f) << "just above the rail";
    }
    EXPECT_FALSE(IsArrow(draws.back())) << "the junction model comes last";
}

TEST_F(TrainJunctionViewTest, OtherRoutesComeFirstEachALittleHigherAndOtherEdgesAreLeftOut)
{
    const uint32 raised = JunctionKey(7, 0, 2);
    const uint32 left = VQMPathKey::Make(VQMPathKey::kKindPath, 2, 1, 0, 2);
    const uint32 set = JunctionKey(2, 0, 2);
    Lay(*mPaths, set, {{16, 0, 24}, {32, 0, 24}});
    Lay(*mPaths, left, {{16, 0, 24}, {20, 0, 25}, {24, 0, 28}, {24, 0, 32}});
    Lay(*mPaths, raised, {{16, 0, 24}, {20, 0, 23}, {24, 0, 20}, {24, 0, 16}});
    // An edge beyond the cell's four names no direction.
    const uint32 stray = VQMPathKey::Make(VQMPathKey::kKindPath, 2, 2, 0, 9);
    Lay(*mPaths, stray, {{16, 0, 24}, {30, 0, 24}});
    // Three of the four keys give an arrow. The base height is 0.1, and an arrow lies 0.01 higher
    // for each one before it, so the left turn gets 0.11 and the set route 0.12. The skipped stray
    // takes no step, or these would be 0.12 and 0.13.
    Junction(0, {raised, stray, left, set}, 3);
    const auto& draws = Draw();
    std::vector<std::pair<uint32, float>> arrows;
    for (size_t i = 0; i < draws.size(); ++i)
        if (IsArrow(draws[i]))
            arrows.push_back({mDriver.mTextures[i], draws[i].vertices[0].y});
    ASSERT_EQ(arrows.size(), 3u);
    EXPECT_EQ(arrows[0].first, tJunctionView::kRightTurnTextures[0]);
    EXPECT_NEAR(arrows[0].second, 3.1f, 1e-5f) << "path type 7 runs 3 m higher";
    EXPECT_EQ(arrows[1].first, tJunctionView::kLeftTurnTextures[0]);
    EXPECT_NEAR(arrows[1].second, 0.11f, 1e-5f);
    EXPECT_EQ(arrows[2].first, tJunctionView::kStraightTextures[1]) << "the route set comes last";
    EXPECT_NEAR(arrows[2].second, 0.12f, 1e-5f);
}

TEST_F(TrainJunctionViewTest, TheImageFollowsTheBendOfTheRoutesEnd)
{
    struct Case
    {
        const char* what;
        cIVQMPathInfo::Points points;
        uint32 image;
    };
    // Routes from edge 0 towards edge 2, along +x: a bend towards +z is a
    // negative cross product.
    for (const Case& test : {
             // In the bunched case the last step, (0.1, 0), would read as straight by itself. From
             // the first point the way is (9.2, 9.1), which leans towards +z and makes a left
             // turn. The short route leans that way too, by (0.1, 0.1), but is only about 0.14
             // long and counts as straight.
             Case{"straight on", {{0, 0, 8}, {8, 0, 8}, {16, 0, 8}}, tJunctionView::kStraightTextures[0]},
             Case{"towards +z", {{0, 0, 8}, {8, 0, 8}, {8, 0, 16}}, tJunctionView::kLeftTurnTextures[0]},
             Case{"towards -z", {{0, 0, 8}, {8, 0, 8}, {8, 0, 0}}, tJunctionView::kRightTurnTextures[0]},
             Case{"bunched at the end: from the first point",
                  {{0, 0, 0}, {9, 0, 9}, {9.1f, 0, 9}, {9.1f, 0, 9.1f}, {9.2f, 0, 9.1f}},
                  tJunctionView::kLeftTurnTextures[0]},
             Case{"too short to bend", {{4, 0, 4}, {4.1f, 0, 4.1f}}, tJunctionView::kStraightTextures[0]},
             Case{"no points", {}, tJunctionView::kStraightTextures[0]},
         })
    {
        cQ3DTextureBinding* image = mView->GetPathBitmap(0, 2, nullptr, test.points, false);
        ASSERT_NE(image, nullptr) << test.what;
        // The fake binding service gives a texture its instance number as ID, so the ID can be
        // compared with the view's constants.
        EXPECT_EQ(image->GetTextureID(), test.image) << test.what;
    }
}
