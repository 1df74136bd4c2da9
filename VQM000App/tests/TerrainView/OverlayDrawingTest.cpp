/*
 * Runs overlay managers against a recording driver and checks what reaches it: the textures bound,
 * the number of element draws and the state left in the context. A test sets render properties and
 * the fake lighting, makes a manager, adds overlays and calls Draw, which empties the log before
 * one Update, so the log covers that update alone. Bound and Draws read the log, while DecalsDrawn
 * and ShadowsDrawn give the manager's own tally. Properties are set before the manager is made,
 * except in the snapshot test, which switches one between two draws.
 */
#include "VQM000App/tests/TerrainView/OverlayManagerFixture.h"

namespace
{
using tManager = cTRNOverlayManager;
constexpr uint32 kGenericShadow = tManager::kGenericShadowTextureID;

// Managers drawing through the recording driver over the whole city's
// windows, with rows drawn directly rather than through vertex buffers.
class OverlayDrawing : public OverlayManagerFixture
{
protected:
    void SetUp() override
    {
        OverlayManagerFixture::SetUp();
        mDriver.mbHasExtension = false;
        // The city is 64 cells of 16 m, so 1024 m a side. The window reaches one cell past each
        // edge and leaves no part of the terrain out of view.
        SetWindows(Frustum(-16, 1040, -16, 1040));
        mDriver.mLog.clear();
    }

    void Draw(tManager& manager)
    {
        mDriver.mLog.clear();
        // Update has to report success even when it draws nothing, as for decals off the terrain.
        EXPECT_TRUE(manager.Update(&mContext));
    }
    // Searches the whole log of the last draw, so it tells that the texture was bound at some
    // point, not that it is still bound at the end.
    bool Bound(uint32 stage, uint32 texture) const
    {
        return mDriver.Count("SetTexture " + std::to_string(stage) + " " + std::to_string(texture)) > 0;
    }
    size_t Draws() const { return mDriver.Count("DrawElements"); }
};
} // namespace

TEST_F(OverlayDrawing, PropertiesChooseThePasses)
{
    // A shadow takes one of two routes. Quality 3 with a second stage puts the generic shadow on
    // stage 1; quality 2, or no second stage, puts it on stage 0 instead. Neither route depends on
    // the decal switch.
    const struct
    {
        bool decals, shadows;
        int quality;
        bool secondStage;
        bool decalPass, twoStage, rough;
    } cases[] = {
        {true, true, 3, true, true, true, false},   {false, true, 3, true, false, true, false},
        {true, true, 3, false, true, false, true},  {true, true, 2, true, true, false, true},
        {true, false, 3, true, true, false, false},
    };
    for (const auto& c : cases)
    {
        mProperties.SetBoolValue(cIVQMRenderProperties::kRenderDecals, c.decals);
        mProperties.SetBoolValue(cIVQMRenderProperties::kRenderShadows, c.shadows);
        mProperties.SetBoolValue(cIVQMRenderProperties::kUseSecondStage, c.secondStage);
        mProperties.SetIntValue(cIVQMRenderProperties::kShadowQuality, c.quality);
        tManager& manager = Manager();
        manager.AddDecal(kWideTexture, {192, 320}, 32, 0);
        manager.AddShadowDecal(kDecalTexture, {512, 512}, 32, 0, false);
        Draw(manager);
        const std::string name = std::to_string(c.decals) + std::to_string(c.shadows) +
                                 std::to_string(c.quality) + std::to_string(c.secondStage);
        EXPECT_EQ(Bound(0, kWideTexture), c.decalPass) << name;
        EXPECT_EQ(manager.DecalsDrawn(), c.decalPass ? 1 : 0) << name;
        EXPECT_EQ(Bound(1, kGenericShadow), c.twoStage) << name;
        EXPECT_EQ(Bound(0, kGenericShadow), c.rough) << name;
        EXPECT_EQ(manager.ShadowsDrawn(), c.twoStage || c.rough ? 1 : 0) << name;
        // Both overlays are 32 m deep and centred on a cell boundary, so each covers two rows and
        // costs two draws. The first case gives 2 + 2 = 4, the second just the shadow's 2.
        EXPECT_EQ(Draws(), size_t(c.decalPass) * 2 + size_t(c.twoStage || c.rough) * 2) << name;
        // The context is shared by the managers of all the cases, so an offset or a matrix left
        // behind would carry over into the next one.
        EXPECT_EQ(mContext.GetDepthOffset(), 0) << "restored";
        EXPECT_FALSE(mContext.GetStageInfo(0).mbMatrixSet) << "stage 0's texture transform is cleared";
    }
}

TEST_F(OverlayDrawing, FaintShadowsAreNeitherDrawnNorCounted)
{
    mProperties.SetIntValue(cIVQMRenderProperties::kShadowQuality, 3);
    // The limit of 0.1 is inclusive: a shadow of exactly that strength is still drawn.
    const struct
    {
        float here;
        bool drawn;
    } cases[] = {{0.09f, false}, {0.1f, true}, {1.0f, true}};
    for (const auto& c : cases)
    {
        mLighting.mStrengthHere = c.here;
        // The lighting is asked once per draw, for the faint shadow too, since the answer is what
        // decides whether to draw it.
        mLighting.mStrengthAskedAt.clear();
        tManager& manager = Manager();
        manager.AddShadowDecal(kDecalTexture, {192, 320}, 32, 0, false);
        Draw(manager);
        EXPECT_EQ(manager.ShadowsDrawn(), c.drawn ? 1 : 0) << c.here;
        EXPECT_EQ(Draws() > 0, c.drawn) << c.here;
        EXPECT_EQ(mLighting.mStrengthAskedAt, (std::vector<cQ3DVector2>{{192, 320}})) << "at the middle";
    }
}

TEST_F(OverlayDrawing, SnapshotsShowOnlyStaticDecalsMeantForThem)
{
    mProperties.SetBoolValue(cIVQMRenderProperties::kRenderSnapshot, true);
    tManager& dynamic = Manager(true);
    dynamic.AddDecal(kDecalTexture, {192, 320}, 32, 0);
    Draw(dynamic);
    // During a snapshot a dynamic manager sends the driver nothing at all, not even state changes.
    EXPECT_TRUE(mDriver.mLog.empty());

    tManager& manager = Manager();
    manager.AddDecal(kDecalTexture, {192, 320}, 32, 0);
    manager.AddRingDecal(kWideTexture, {512, 512}, 320, 0);
    manager.AddHeightMap(kWideTexture);
    manager.AddShadowDecal(kDecalTexture, {192, 320}, 32, 0, false);
    Draw(manager);
    // The plain decal is the one counted here; the ring and the height map lack the snapshot flag.
    // The shadow has its own counter.
    EXPECT_EQ(manager.DecalsDrawn(), 1);
    EXPECT_EQ(manager.ShadowsDrawn(), 1);

    mProperties.SetBoolValue(cIVQMRenderProperties::kRenderSnapshot, false);
    Draw(manager);
    // With the snapshot over, the same manager draws the decal, the ring's pieces and the height
    // map.
    EXPECT_EQ(manager.DecalsDrawn(), 1 + tManager::kRingPieces + 1);
    Draw(dynamic);
    EXPECT_EQ(dynamic.DecalsDrawn(), 1);
}

TEST_F(OverlayDrawing, WrapModesFollowTheMapping)
{
    // The shadow pass would set its own.
    mProperties.SetBoolValue(cIVQMRenderProperties::kRenderShadows, false);
    tManager& manager = Manager();
    const uint32 decal = manager.AddDecal(kDecalTexture, {192, 320}, 32, 0);
    const uint32 map = manager.AddHeightMap(kWideTexture);
    // One overlay at a time is left enabled, because wraps reads what the last overlay drawn left
    // on stage 0.
    manager.SetOverlayEnabled(map, false);
    const auto wraps = [&]
    {
        Draw(manager);
        return std::pair{mContext.GetStageInfo(0).mWrapU, mContext.GetStageInfo(0).mWrapV};
    };
    EXPECT_EQ(wraps(), std::pair(int32(kGDClamp), int32(kGDClamp)));
    // The sixth value is the repeat along u. Raising it from 1 to 2 makes the decal tiled, and
    // clamping would smear its second copy.
    manager.UpdateDecalInfo(decal, {192, 320, 32, 0, 1, 2, 1, 0, 0});
    EXPECT_EQ(wraps(), std::pair(int32(kGDRepeat), int32(kGDRepeat)));

    manager.SetOverlayEnabled(decal, false);
    manager.SetOverlayEnabled(map, true);
    EXPECT_EQ(wraps(), std::pair(int32(kGDRepeat), int32(kGDRepeat))) << "a height map tiles";
    manager.SetHeightMapParams(map, 100, 50);
    EXPECT_EQ(wraps(), std::pair(int32(kGDRepeat), int32(kGDClamp))) << "until it has a range";
}

TEST_F(OverlayDrawing, DecalsOutsideTheTerrainDrawNothing)
{
    tManager& manager = Manager();
    // This decal starts at 1040 - 16 = 1024 m, exactly the terrain's edge, so it touches the
    // terrain without covering a cell.
    manager.AddDecal(kDecalTexture, {1040, 320}, 32, 0);
    manager.AddDecal(kDecalTexture, {2000, 320}, 32, 0);
    Draw(manager);
    EXPECT_EQ(Draws(), 0u);
    EXPECT_EQ(manager.DecalsDrawn(), 0);
}

TEST_F(OverlayDrawing, ShadowsOverWaterAndLandDrawThroughTheMixedMesh)
{
    mProperties.SetIntValue(cIVQMRenderProperties::kShadowQuality, 3);
    tManager& manager = Manager(false, true);
    manager.AddShadowDecal(kDecalTexture, {192, 320}, 32, 0, false);
    // Cells 11 and 12 of rows 19 and 20: nine vertices.
    mRecorder.mWaterVertices = 9;
    Draw(manager);
    EXPECT_EQ(Draws(), 0u) << "the water surface, of which this city has none";
    // Nine water vertices out of nine mean water throughout. One fewer means that land shows as
    // well, which selects the mixed mesh.
    mRecorder.mWaterVertices = 8;
    Draw(manager);
    EXPECT_EQ(Draws(), 6u) << "one quad per cell of the widened rectangle";
    EXPECT_EQ(manager.ShadowsDrawn(), 1);
    EXPECT_TRUE(mLighting.mStrengthAskedAt.empty()) << "hills shade no water";
}

TEST_F(OverlayDrawing, VertexBuffersAreTakenForTheDrawAndGivenBack)
{
    mDriver.mbHasExtension = true;
    tManager& manager = Manager();
    manager.AddDecal(kDecalTexture, {192, 320}, 32, 0);
    Draw(manager);
    EXPECT_EQ(mDriver.mExtension.mBatches.size(), 2u) << "one batch per row";
    // The count is back at one, so the reference taken for the draw has been released.
    EXPECT_EQ(mDriver.mExtension.RefCount(), 1u);
    cJXString stats;
    manager.GetStatsString(stats);
    EXPECT_STREQ(stats.ToChar(), "1 decals, 0 shadows");
}

TEST_F(OverlayDrawing, TwoStageShadowsScaleTheAlphaReferenceByTheStrengthThere)
{
    mProperties.SetIntValue(cIVQMRenderProperties::kShadowQuality, 3);
    // The reference is half the threshold times the strength: 0.5 * 0.5 = 0.25 at full strength,
    // and 0.5 * 0.8 * 0.5 = 0.2 under this shadow.
    mLighting.mThreshold = 0.5f;
    mLighting.mStrengthHere = 0.8f;
    tManager& manager = Manager();
    manager.AddShadowDecal(kDecalTexture, {192, 320}, 32, 0, false);
    Draw(manager);
    // After the render state's own: 0.5 everywhere, 0.4 here, the reference half of each.
    EXPECT_EQ(mDriver.Lines("AlphaFunc 6"),
              (std::vector<std::string>{"AlphaFunc 6 0.25", "AlphaFunc 6 0.2"}));
    EXPECT_TRUE(Bound(0, kDecalTexture)) << "the shadow's own texture on stage 0";
    EXPECT_TRUE(Bound(1, kGenericShadow));
}

TEST_F(OverlayDrawing, ShadowDebugModeFourDrawsTheGenericShadowAlone)
{
    mProperties.SetIntValue(cIVQMRenderProperties::kShadowQuality, 3);
    mProperties.SetIntValue(cIVQMRenderProperties::kShadowDebug, 4);
    tManager& manager = Manager();
    manager.AddShadowDecal(kDecalTexture, {192, 320}, 32, 0, false);
    Draw(manager);
    EXPECT_TRUE(Bound(0, kGenericShadow));
    EXPECT_FALSE(Bound(0, kDecalTexture));
    EXPECT_FALSE(Bound(1, kGenericShadow));
    // This mode does not ask for the strength, yet the shadow still counts as drawn.
    EXPECT_TRUE(mLighting.mStrengthAskedAt.empty());
    EXPECT_EQ(manager.ShadowsDrawn(), 1);
}
