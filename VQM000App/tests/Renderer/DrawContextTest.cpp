/*
 * Checks that a draw context turns materials, attributes and single switches into the right driver
 * calls and leaves out the ones that would change nothing. A recording driver writes each call it
 * gets as a line of text, and the tests compare those lines with the context's cached, packed
 * state. The fixture connects driver, properties and context, sends the full default state once
 * and then empties the log, so that a test sees only the calls it caused. Tests that need a second
 * clean start clear the log themselves.
 */
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DCamera.h"
#include "Q3DLib/cQ3DSpriteVertex.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cVQMNetworkDrawContext.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQM000App/tests/Models/QuadModelFixture.h"
#include "VQM000App/tests/Renderer/DrawRecordingDriver.h"

#include <gtest/gtest.h>

#include <sstream>

// The fake drivers' class table, once for this test executable.
std::map<uint32, FakeDriverClass>& FakeDriverClasses()
{
    // Built on the first call, so the table is ready even for a caller that runs while other
    // static objects are still being set up. Every caller shares this one map.
    static std::map<uint32, FakeDriverClass> classes;
    return classes;
}

namespace
{
using tState = cVQMPackedRenderState;
using tLines = std::vector<std::string>;

// With alphaTest 0, depthFunc 3 and the default reference this equals the context's default state,
// so changing one argument gives a state that differs in that setting alone.
tState Packed(int alphaTest, int depthFunc, float alphaRef = 0.5f, int textures = 0)
{
    tState state;
    state.PackRenderState(true, true, true, alphaTest, false, textures, false, depthFunc, 4, 5, 1, alphaRef,
                          1, 1);
    return state;
}

// A context on a recording driver, in its default state, with the log empty.
class DrawContext : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The table is a plain member of the fixture and not a heap object. This reference stands
        // for the fixture's own hold on it, so the count does not fall to zero when the context
        // lets go.
        mProperties.AddRef();
        mContext.SetDriver(&mDriver);
        mContext.SetRenderProperties(&mProperties);
        mContext.Init();
        mContext.SetDefaultRenderStateUnilaterally();
        // Empties the driver's log and keeps the set-up calls, which the lighting test needs
        // because it has to replay everything the driver received.
        mStartLog.swap(mDriver.mLog);
    }
    void SetProperty(uint32 index, bool value) { mProperties.SetBoolValue(index, value); }

    // The driver and the properties come before the context that points to them, so they are
    // destroyed after it.
    cDrawRecordingDriver mDriver;
    cVQMRenderProperties mProperties;
    VQMDrawContext mContext;
    // What the context sent the driver before the test began.
    tLines mStartLog;
};
} // namespace

TEST(PackedRenderState, PacksFieldsAndLeavesOutWhatIsMinusOne)
{
    tState state;
    state.PackRenderState(true, false, true, false, true, 2, true, 3, 4, 5, 6, 0.5f, 2, -1);
    // The low seven bits are the on/off switches. The second texture has a bit outside that range,
    // which is why it is tested separately below.
    EXPECT_EQ(state.mState & 0x7F, tState::kColorWrites | tState::kDepthTest | tState::kBlend |
                                       tState::kTexture0 | tState::kCullFace);
    EXPECT_TRUE(state.mState & tState::kTexture1) << "two stages turn on both";
    EXPECT_EQ(tState::kDepthFunc.Get(state.mState), 3);
    EXPECT_EQ(tState::kBlendSrc.Get(state.mState), 4);
    EXPECT_EQ(tState::kBlendDst.Get(state.mState), 5);
    EXPECT_EQ(tState::kAlphaFunc.Get(state.mState), 6);
    EXPECT_EQ(tState::kStage0Mode.Get(state.mState), 2);
    // Only the stage 1 mode was passed as -1, so its bits alone are absent from the mask, and the
    // matching bits of the state stay zero.
    EXPECT_EQ(state.mMask, ~tState::kStage1Mode.Bits());
    EXPECT_EQ(tState::kStage1Mode.Get(state.mState), 0);

    // Packs into the same object again: the fields set by the first call must be cleared, not
    // merged with the new ones.
    state.PackRenderState(false, false, false, false, false, 1, false, -1, -1, -1, -1, -1.0f, -1, -1);
    EXPECT_EQ(state.mState, tState::kTexture0) << "one stage, and nothing in the unspecified fields";
    EXPECT_EQ(state.mMask, 0x7Fu | tState::kTexture1) << "the switches are always specified";
}

TEST(PackedRenderState, AlphaReferenceIsKeptInFifteenthsRoundedToEven)
{
    // The third case is the one that tells the rounding apart: 2.5 fifteenths become 2, where
    // rounding halves up would give 3. The others, 7.5 to 8 and 1.5 to 2, come out the same either
    // way.
    const struct
    {
        float reference;
        int fifteenths;
    } cases[] = {{0.5f, 8}, {0.1f, 2}, {2.5f / 15.0f, 2}, {1.0f, 15}, {0.0f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(tState::kAlphaRef.Get(Packed(0, 3, c.reference).mState), c.fifteenths) << c.reference;
}

TEST_F(DrawContext, InitReadsTheStagesAndFillsTheTables)
{
    EXPECT_EQ(mContext.GetStageCount(), 2);
    EXPECT_TRUE(mContext.HasCombiners());
    EXPECT_EQ(mContext.GetHighlightColor(4), (cQ3DVector4{0.66f, 0, 0, 0.7f}));
    // Writing past the table changes nothing, and reading past it gives colour 0, so a bad index
    // cannot reach other memory through either call.
    mContext.SetHighlightColor(11, {9, 9, 9, 9});
    EXPECT_EQ(mContext.GetHighlightColor(11), mContext.GetHighlightColor(0)) << "past the table: ignored";
}

TEST_F(DrawContext, UnilateralDefaultSendsEveryStateAndTheSameStateTwiceSendsNothing)
{
    // SetUp() has already sent this very state, so the calls counted below show that the
    // unilateral form does not consult the cache. The alpha reference appears as 0.533333 because
    // 0.5 is stored as 8 fifteenths.
    mContext.SetDefaultRenderStateUnilaterally();
    for (const char* call : {"ColorMask 1", "DepthMask 1", "Enable 1", "Disable 0", "Disable 4", "Disable 3",
                             "DepthFunc 3", "AlphaFunc 1 0.533333", "BlendFunc 4 5"})
        EXPECT_EQ(mDriver.Count(call), 1u) << call;
    EXPECT_EQ(mDriver.Count("Disable 5"), 2u) << "texturing off on both stages";
    EXPECT_EQ(mDriver.Count("TexEnv 1"), 2u) << "both stages modulate";
    EXPECT_EQ(mDriver.Count("TexStageMatrixClear"), 2u) << "each cached stage";

    mDriver.mLog.clear();
    // Unlike the unilateral form, this one compares with the cache. Not even a stage selection may
    // be sent when nothing differs.
    mContext.SetDefaultRenderState();
    mContext.SetDefaultRenderState();
    EXPECT_EQ(mDriver.mLog, tLines{}) << "stage 0's wrap, filter and matrix resets are filtered too";
}

TEST_F(DrawContext, OnlyChangedSettingsReachTheDriver)
{
    mContext.SetRenderState(Packed(0, 2));
    // The default depth function is 3, so that is the one difference. Once something has changed,
    // stage 0 is selected before the changed setting is sent.
    EXPECT_EQ(mDriver.mLog, (tLines{"TexStage 0", "DepthFunc 2"}));

    mDriver.mLog.clear();
    mContext.SetRenderState(Packed(0, -1));
    EXPECT_EQ(mDriver.mLog, tLines{}) << "depth function -1 keeps the cached 2";
    // A field left out of the mask keeps its cached value, so later comparisons still work from
    // what the driver really has.
    EXPECT_EQ(tState::kDepthFunc.Get(mContext.GetCachedState()), 2);

    mContext.SetRenderState(Packed(0, -1, 0.2f));
    EXPECT_EQ(mDriver.Lines("AlphaFunc"), tLines{"AlphaFunc 1 0.2"}) << "0.2 is three fifteenths";
}

TEST_F(DrawContext, ForceNoAlphaTestKeepsTheDriversTestOffWhileTheCacheSaysOn)
{
    SetProperty(cIVQMRenderProperties::kForceNoAlphaTest, true);
    // The cache goes from off to on and the change is passed on, but as a disable. The cache
    // records what was asked for, not what the driver was told.
    mContext.SetRenderState(Packed(1, 3));
    EXPECT_EQ(mDriver.Count("Enable 0"), 0u);
    EXPECT_EQ(mDriver.Count("Disable 0"), 1u);
    EXPECT_TRUE(mContext.GetCachedState() & tState::kAlphaTest);

    mContext.EnableAlphaTestFlag(true);
    EXPECT_EQ(mDriver.Count("Enable 0"), 0u) << "the single switch obeys it too";
    // The cache now goes from on to off, which counts as a change, so a second disable is sent
    // although the driver's test was never on.
    mContext.SetRenderState(Packed(0, 3));
    EXPECT_EQ(mDriver.Count("Disable 0"), 2u) << "off again, which changes nothing";
}

TEST_F(DrawContext, SingleSwitchesFilterAndFunctionsKeepWhatIsMinusOne)
{
    // Each -1 is filled in from the cache before the comparison. The first call becomes 4 and 1
    // and is sent because the cached destination was 5; the second becomes 4 and 1 again and is
    // dropped. Of the seven calls here three reach the driver, the others asking for what is
    // already set.
    mContext.SetBlendFunc(-1, 1);
    mContext.SetBlendFunc(4, -1);
    mContext.SetAlphaFunc(-1, 0.5f);
    mContext.SetAlphaFunc(4, -1.0f);
    mContext.SetDepthFunc(-1);
    mContext.EnableDepthTestFlag(true);
    mContext.EnableBlendStateFlag(true);
    EXPECT_EQ(mDriver.mLog, (tLines{"BlendFunc 4 1", "AlphaFunc 4 0.533333", "Enable 4"}))
        << "the reference passed for -1 is the cached fifteenths";
}

TEST_F(DrawContext, SecondStageSwitchesFollowTheFirstAndReachTheDriverOnlyWhenUsed)
{
    // Stage 1 cannot texture without stage 0, so turning it on turns on both, stage 0 first.
    mContext.EnableTextureStateFlag(true, 1);
    EXPECT_TRUE(mContext.GetCachedState() & tState::kTexture0);
    EXPECT_TRUE(mContext.GetCachedState() & tState::kTexture1);
    EXPECT_EQ(mDriver.mLog, (tLines{"TexStage 0", "Enable 5", "TexStage 1", "Enable 5"}));

    SetProperty(cIVQMRenderProperties::kUseSecondStage, false);
    mDriver.mLog.clear();
    // Turning off stage 0 takes stage 1 with it in the cache, but with the second stage not in use
    // the driver is told about stage 0 only.
    mContext.EnableTextureStateFlag(false, 0);
    EXPECT_FALSE(mContext.GetCachedState() & tState::kTexture1) << "the cache follows anyway";
    EXPECT_EQ(mDriver.mLog, (tLines{"TexStage 0", "Disable 5"}));

    // Stage 1 may still texture from before the setting was turned off.
    mDriver.mLog.clear();
    mContext.SetDefaultRenderStateUnilaterally();
    // The first eight calls are the per-stage resets. Stage 1 is reset and its texturing turned
    // off even though the property says it is not in use, and stage 0 is selected again at the end
    // for the calls that follow.
    const tLines start(mDriver.mLog.begin(), mDriver.mLog.begin() + 8);
    EXPECT_EQ(start, (tLines{"TexStage 0", "TexStageMatrixClear 3", "TexStageCoord 0", "TexStage 1",
                             "TexStageMatrixClear 3", "TexStageCoord 0", "Disable 5", "TexStage 0"}));
}

TEST_F(DrawContext, AStageOutsideTheStageCacheIsIgnored)
{
    // The driver reports two stages, so 2 is the first invalid number; 7 and -1 lie further out on
    // either side. None of the setters may pass such a stage on, not even as a stage selection.
    for (int stage : {2, 7, -1})
    {
        mContext.SetTexture(5, stage);
        mContext.SetTexCoord(kGDTexCoordEyePosition, stage);
        mContext.SetTexWrapModes(kGDClamp, kGDClamp, stage);
        mContext.SetTexFiltering(kGDNearest, kGDNearest, stage);
        mContext.SetTexEnvMode(2, stage);
        mContext.SetTexCombiner(cGDCombiner{}, stage);
        mContext.SetTexTransform4(cQ3DMatrix4{}, stage);
        mContext.ClearTexTransform(stage);
        mContext.EnableTextureStateFlag(true, stage);
    }
    EXPECT_EQ(mDriver.mLog, tLines{});

    // With four stages in the driver, stage 3 is valid but has no cache entry. Nothing can then be
    // compared, so the same mode is sent twice.
    cDrawRecordingDriver wide(4);
    VQMDrawContext context;
    context.SetDriver(&wide);
    context.Init();
    context.SetTexEnvMode(2, 3);
    context.SetTexEnvMode(2, 3);
    EXPECT_EQ(wide.Count("TexEnv 2"), 2u) << "stages above 1 pass through uncached";
}

TEST_F(DrawContext, FogSendsOnlyWhatChangedAndTheLargestFloatMeansUnchanged)
{
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1};
    mContext.SetFog(true, grey, 10, 20);
    // Fog was off and all its values are new, so everything is sent, with the switch first.
    EXPECT_EQ(mDriver.mLog, (tLines{"Enable 6", "Fog 0 2", "FogValues 1", "FogValues 3", "FogValues 4"}));

    mDriver.mLog.clear();
    const float greyOtherAlpha[4] = {0.5f, 0.5f, 0.5f, 0};
    // Only the last distance differs, 30 instead of 20, so a single value is sent. The alpha
    // changes from 1 to 0 as well, but that alone is no reason to send the colour again.
    mContext.SetFog(true, greyOtherAlpha, 10, 30);
    EXPECT_EQ(mDriver.mLog, tLines{"FogValues 4"}) << "the colour's alpha is not compared";

    mDriver.mLog.clear();
    const float kMax = VQMDrawContext::kFogUnchanged;
    // Both distances hold the marker for unchanged and the colour is null, so the stored values
    // are left alone and just the switch is sent.
    mContext.SetFog(false, nullptr, kMax, kMax);
    EXPECT_EQ(mDriver.mLog, tLines{"Disable 6"});
}

TEST_F(DrawContext, TransformsLoadColumnMajorMatricesWithScaleAndTranslation)
{
    cQ3DTransform transform;
    // The mask names the parts of the transform that count. Rotation is not among them, so the
    // matrix is a pure scale by 2 with the translation in elements 12 to 14.
    transform.partMask = cQ3DTransform::kScale | cQ3DTransform::kTranslation;
    transform.scale = 2;
    transform.translation = {1, 2, 3};
    mContext.SetModelTransform(transform);
    const std::vector<float> expected = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1};
    EXPECT_EQ(mDriver.mModelView, expected);
    float out[16];
    mContext.GetModelViewMatrix(out);
    EXPECT_EQ(std::vector<float>(out, out + 16), expected);

    cQ3DMatrix4 matrix;
    for (int i = 0; i < 4; ++i)
        matrix.m[i][i] = 1;
    // Row 0, column 3 lands at index 3 * 4 + 0 = 12 in the driver's column order. The value is
    // exactly 5, so the new matrix replaces the earlier scale and translation and is not
    // multiplied with them.
    matrix.m[0][3] = 5;
    mContext.SetModelTransform(matrix);
    EXPECT_EQ(mDriver.mModelView[12], 5.0f) << "row-major in, transposed for the driver";
}

TEST_F(DrawContext, ABoxWithMinimumXAboveMaximumXDrawsNothing)
{
    // Minimum x is 2 and maximum x is 1, which marks the box as empty. The context returns before
    // any state is set, so the log stays empty.
    mContext.DrawBoundingBox({{2, 0, 0}, {1, 1, 1}}, {1, 0, 0, 1});
    EXPECT_EQ(mDriver.mLog, tLines{});
    mContext.DrawBoundingBox({{0, 0, 0}, {1, 1, 1}}, {1, 0, 0, 1});
    // Six faces of four corners each give the 24 vertices, all in one draw call.
    EXPECT_EQ(mDriver.Lines("Draw"), tLines{"DrawArrays 6 0 24"}) << "six quads";
    EXPECT_EQ(mDriver.Count("Enable 4"), 1u) << "the box state blends";
}

TEST_F(DrawContext, ATwoTextureMaterialWithoutSecondStageIsDrawnAgainWithDepthEqual)
{
    const uint32 textures[] = {11, 12};
    cQuadModel model(1, textures, 2);
    SetProperty(cIVQMRenderProperties::kUseSecondStage, false);
    // With one usable stage the mesh is drawn twice: first with texture 11, then with texture 12
    // blended over it. The second pass changes the depth function so that it touches only pixels
    // at the depth the first pass left.
    EXPECT_EQ(model.Instance()->Draw(&mContext, false), cIQ3DModelInstance::kDrawDone);

    EXPECT_EQ(mDriver.Lines("Draw"), (tLines{"DrawArrays 6 0 4", "DrawArrays 6 0 4"}));
    EXPECT_EQ(mDriver.Lines("SetTexture"), (tLines{"SetTexture 0 11", "SetTexture 0 12"}))
        << "the second texture only ever on stage 0";
    // The second texture marks where the second pass begins. Searching from there keeps calls of
    // the first pass from satisfying the checks; if the texture were never set, the range would be
    // empty and they would all fail.
    const auto second = std::find(mDriver.mLog.begin(), mDriver.mLog.end(), "SetTexture 0 12");
    const tLines secondPass(second, mDriver.mLog.end());
    for (const char* call : {"DepthFunc 2", "TexEnv 0", "Enable 4"})
        EXPECT_NE(std::find(secondPass.begin(), secondPass.end(), call), secondPass.end()) << call;
    EXPECT_EQ(mDriver.Count("TexStage 1"), 0u);
    // The last call of a draw puts the alpha multiplier back to 1, so that a fade does not carry
    // over to whatever is drawn next.
    EXPECT_EQ(mDriver.mLog.back(), "AlphaMultiplier 1");

    mDriver.mLog.clear();
    SetProperty(cIVQMRenderProperties::kUseSecondStage, true);
    // Brings the driver and the cache back to the defaults after the two-pass draw; the log is
    // then cleared so that it holds the calls of the next draw alone.
    mContext.SetDefaultRenderStateUnilaterally();
    mDriver.mLog.clear();
    model.Instance()->Draw(&mContext, false);
    EXPECT_EQ(mDriver.Lines("Draw"), tLines{"DrawArrays 6 0 4"}) << "one pass with two stages";
    EXPECT_EQ(mDriver.Lines("SetTexture"), (tLines{"SetTexture 0 11", "SetTexture 1 12"}));
}

TEST_F(DrawContext, AttributesShapeTheMaterialsState)
{
    const uint32 textures[] = {11};
    cQuadModel model(1, textures, 1);
    // A material's reference is a byte, so 255 means 1.0. Scaled by the fade of 0.4 and stored in
    // fifteenths it becomes 0.4 * 15 = 6. Without the scaling, the faded alpha would no longer
    // pass the test.
    model.Material().mAlphaRef = 255;
    VQMDrawAttributes fade;
    fade.mFlags = VQMDrawAttributes::kFade | VQMDrawAttributes::kNoDepthTest;
    fade.mValue = 0.4f;
    mContext.SetRenderState(model.Material(), &fade);
    const uint32 state = mContext.GetCachedState();
    EXPECT_EQ(mDriver.Lines("AlphaMultiplier"), tLines{"AlphaMultiplier 0.4"});
    EXPECT_EQ(tState::kAlphaRef.Get(state), 6) << "the reference scaled by the fade";
    EXPECT_TRUE(state & tState::kBlend);
    EXPECT_FALSE(state & (tState::kDepthTest | tState::kDepthWrites));

    VQMDrawAttributes grey;
    grey.mFlags = VQMDrawAttributes::kForcedShade;
    grey.mValue = 0.25f;
    mDriver.mLog.clear();
    model.Instance()->SetDrawAttributes(grey);
    // The second argument asks for the highlight pass. The model is left out before any state is
    // sent, so not a single driver call appears.
    model.Instance()->Draw(&mContext, true);
    EXPECT_EQ(mDriver.mLog, tLines{}) << "a highlight pass skips forced-grey models";
}

TEST_F(DrawContext, NetworkModelMeshesBlendBySourceAlphaWithoutChangingTheirMaterial)
{
    const uint32 textures[] = {11};
    cQuadModel model(1, textures, 1);
    cQ3DMaterial& material = model.Material();
    material.mRenderFlags |= cQ3DMaterial::kCullBackFaces;
    // One and zero make the material opaque. The network draw has to override this and blend by
    // source alpha, which makes the override visible in the cached state.
    material.mBlendSrc = kGDBlendOne;
    material.mBlendDst = kGDBlendZero;
    cQ3DMatrix4 placement;
    for (int i = 0; i < 4; ++i)
        placement.m[i][i] = 1;
    // Row 1, column 3 becomes element 13 of the driver's matrix, which is the one read back below.
    placement.m[1][3] = 7;
    cJXAutoRefCount<cVQMNetworkDrawContext> network(new cVQMNetworkDrawContext);
    using tOption = cIVQMNetworkDrawContext::eModelMeshOption;
    const struct
    {
        uint32 options;
        bool culling;
        size_t shades;
    } cases[] = {
        {0, true, 0}, {tOption::kModelMeshNoCulling, false, 0}, {tOption::kModelMeshOwnLight, true, 2}};
    for (const auto& c : cases)
    {
        mDriver.mLog.clear();
        network->DrawModelMeshes(&mContext, model.Instance(), placement, c.options);
        const uint32 state = mContext.GetCachedState();
        EXPECT_TRUE(state & tState::kBlend) << c.options;
        EXPECT_EQ(tState::kBlendSrc.Get(state), int(kGDBlendSourceAlpha)) << c.options;
        EXPECT_EQ(tState::kBlendDst.Get(state), int(kGDBlendOneMinusSourceAlpha)) << c.options;
        EXPECT_EQ(bool(state & tState::kCullFace), c.culling) << c.options;
        EXPECT_EQ(mDriver.Lines("Draw"), tLines{"DrawArrays 6 0 4"}) << c.options;
        EXPECT_EQ(mDriver.mModelView[13], 7.0f) << "placed by the matrix";
        EXPECT_EQ(mDriver.Count("ColorMultiplier"), c.shades) << "the model's light, then back";
        EXPECT_EQ(mDriver.mLog.back(), "AlphaMultiplier 1") << "no fade is left behind";
    }
    // The material belongs to the model and is used by its other draws, so the blending must be
    // applied to the context's state and not written into the material.
    EXPECT_EQ(material.mRenderFlags & cQ3DMaterial::kBlend, 0) << "other draws of the model keep theirs";
    EXPECT_EQ(material.mBlendSrc, kGDBlendOne);
    EXPECT_EQ(material.mBlendDst, kGDBlendZero);
}

// The driver's lighting stage as the driver runs it: off until the first
// colour or alpha multiplier switches it on, then every vertex colour times
// the ambient light, which is black until a colour multiplier sets it.
cQ3DVector3 WhiteVertexThroughTheLightingStage(const tLines& log)
{
    bool lit = false;
    cQ3DVector3 ambient{0, 0, 0};
    for (const std::string& line : log)
    {
        // Each line holds the call's name and then its numbers. The latest colour multiplier wins,
        // while the light, once on, stays on for the rest of the log. A log whose only multiplier
        // is "AlphaMultiplier 1" therefore gives black: the light is on but the ambient colour was
        // never set.
        std::istringstream words(line);
        std::string call;
        words >> call;
        if (call == "ColorMultiplier")
            words >> ambient.x >> ambient.y >> ambient.z;
        lit = lit || call == "ColorMultiplier" || call == "AlphaMultiplier";
    }
    return lit ? ambient : cQ3DVector3{1, 1, 1};
}

// Outside a lit frame, fades and their resets leave vertex colours as they
// are, from the context's first frame on.
TEST_F(DrawContext, FadesOutsideALitFrameKeepVertexColours)
{
    // Starts from the set-up calls because the driver's lighting depends on everything sent since
    // the context was created, not only on what this test sends.
    tLines log = mStartLog;
    // Moves the new calls to the end of the history and evaluates all of it again, so each check
    // covers every call up to that point. The log must not be cleared elsewhere in this test, or
    // calls would be lost to the replay.
    const auto white = [&]
    {
        log.insert(log.end(), mDriver.mLog.begin(), mDriver.mLog.end());
        mDriver.mLog.clear();
        const cQ3DVector3 colour = WhiteVertexThroughTheLightingStage(log);
        return colour.x == 1.0f && colour.y == 1.0f && colour.z == 1.0f;
    };
    mContext.SetLighting(false);
    // A reset sends an alpha multiplier that could switch the lighting on while its ambient colour
    // is still black, so even a reset without a fade has to leave white vertices white.
    mContext.ResetTransparency();
    EXPECT_TRUE(white()) << "a reset with no fade";
    mContext.SetTransparency(0.5f);
    mContext.ResetTransparency();
    EXPECT_TRUE(white()) << "a fade and its reset";
}

TEST_F(DrawContext, HighlightUsesTheHighlightCombinerAndColour)
{
    const uint32 textures[] = {11};
    cQuadModel model(1, textures, 1);
    VQMDrawAttributes attributes;
    attributes.mHighlightType = 2;
    // The highlight takes its colour mode from a combiner on stage 0 but keeps the material's
    // texture. Depth writes are off, so the pass leaves the depth buffer as the normal draw made
    // it.
    mContext.SetRenderStateHighlight(model.Material(), &attributes);
    EXPECT_EQ(mDriver.Lines("SetCombiner"), tLines{"SetCombiner 0"});
    EXPECT_EQ(mDriver.Lines("SetTexture"), tLines{"SetTexture 0 11"});
    EXPECT_EQ(tState::kStage0Mode.Get(mContext.GetCachedState()), 4);
    EXPECT_FALSE(mContext.GetCachedState() & tState::kDepthWrites);
}

TEST_F(DrawContext, SpritesDrawAFanOfWorldVerticesWithTheirTextureAndFade)
{
    const cQ3DSpriteVertex vertices[4];
    VQMDrawAttributes fade;
    fade.mFlags = VQMDrawAttributes::kFade | VQMDrawAttributes::kAttributeColor;
    fade.mColor = {0.5f, 1, 1};
    fade.mValue = 0.4f;
    mContext.RenderSprite(nullptr, fade, 77, vertices);
    EXPECT_EQ(mDriver.Lines("ColorMultiplier"), (tLines{"ColorMultiplier 0.5 1 1", "ColorMultiplier 1 1 1"}))
        << "self-lit in the attributes' colour, then back";
    EXPECT_EQ(mDriver.Lines("AlphaMultiplier"), (tLines{"AlphaMultiplier 0.4", "AlphaMultiplier 1"}));
    // The last alpha function counts, since the default state may have sent others before it. The
    // stored reference is 3 fifteenths, printed as 0.2; a cut-out that stayed higher than the
    // faded alpha would remove the whole sprite.
    EXPECT_EQ(mDriver.Lines("AlphaFunc").back(), "AlphaFunc 4 0.2") << "the cut-out follows the fade";
    EXPECT_EQ(mDriver.Lines("SetTexture"), tLines{"SetTexture 0 77"});
    EXPECT_EQ(mDriver.Lines("InterleavedArrays"), tLines{"InterleavedArrays 10"});
    EXPECT_EQ(mDriver.Lines("Draw"), tLines{"DrawArrays 2 0 4"});
    const uint32 state = mContext.GetCachedState();
    EXPECT_TRUE(state & tState::kBlend);
    EXPECT_TRUE(state & tState::kAlphaTest);
    // Without culling the fan shows whichever way its vertices wind.
    EXPECT_FALSE(state & tState::kCullFace);

    // Without view utilities a pixel is the camera's view width over its viewport.
    EXPECT_EQ(mContext.GetPixelWorldSize(), 0.0f);
    cJXAutoRefCount<cQ3DCamera> camera(new cQ3DCamera);
    camera->SetViewport(200, 100);
    // The view is 50 units wide over 200 pixels, giving 0.25. The height would give 20 / 100 =
    // 0.2, so the result also shows that the width is the side used.
    camera->SetOrtho(-25, 25, -10, 10, 1, 100);
    mContext.SetCamera(camera);
    EXPECT_FLOAT_EQ(mContext.GetPixelWorldSize(), 0.25f);
    // Takes the camera out of the context before the local holder lets go of it at the end of the
    // test.
    mContext.SetCamera(nullptr);
}
