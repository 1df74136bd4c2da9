/*
 * Checks what the driver's state calls turn into on a recorded Direct3D 7 device. The fixture
 * advertises one 32-bit texture format, sets a mode and supplies a triangle's vertices; its
 * helpers then log the device calls made by a single action. Render states, transforms and
 * materials are expected during the call itself, while most texture stage settings are held back
 * until a draw. Expected strings hold the numeric state and value, and their order counts.
 */
#include "HBFrame/Graphic/KorGLDriverDX7/tests/DriverTest.h"
#include "HBFrame/Graphic/cGDCombiner.h"

#include <functional>

namespace
{
// The layout has to match kGDVertexFormatV3F_C4UB_T2F: three floats, four colour bytes and two
// floats, 24 bytes without padding.
struct TexturedVertex
{
    float x, y, z;
    uint32 colour;
    float u, v;
};

class DriverState : public DriverTest
{
protected:
    DriverState()
    {
        // The formats have to be in place before SetMode, which is when the driver reads them.
        mWorld.textureFormats = {
            {sizeof(DDPIXELFORMAT), DDPF_RGB | DDPF_ALPHAPIXELS, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000}};
        mMark = SetMode();
        mDriver->InterleavedArrays(kGDVertexFormatV3F_C4UB_T2F, 0, mVertices);
    }

    // What a call hands to the device.
    std::vector<std::string> DeviceCalls(const std::function<void()>& call, const std::string& prefix = "Set")
    {
        // The mark is taken just before the call, so calls logged by earlier set-up do not appear.
        // The default prefix "Set" picks up state, transform and material calls but leaves out
        // others, such as Clear.
        const size_t mark = mWorld.Mark();
        call();
        return mWorld.Since(mark, prefix);
    }

    // The states of stage 0 a draw applies.
    std::vector<std::string> StagesAppliedByADraw()
    {
        // The draw is what triggers the pending stage changes. The trailing space in the prefix
        // ends the stage number, and the draw's other calls are filtered out.
        return DeviceCalls([this] { mDriver->DrawArrays(kGDPrimTriangles, 0, 3); },
                           "SetTextureStageState 0 ");
    }

    uint32 BoundTexture()
    {
        // Leaves a 4 by 4 texture with storage bound and texturing enabled, which a stage needs
        // before a draw will set it up.
        const uint32 texture = mDriver->CreateTexture(kGDInternalRGBA8, 4, 4, 1, kGDTextureHintNone);
        EXPECT_EQ(mDriver->GetError(), 0u);
        mDriver->BindTexture(kGDTexture2D, texture);
        mDriver->Enable(kGDStateTexture);
        return texture;
    }

    TexturedVertex mVertices[3] = {};
    size_t mMark = 0;
};

using Calls = std::vector<std::string>;

TEST_F(DriverState, StateCallsBecomeRenderStates)
{
    struct Case
    {
        std::function<void(cIHBGDriver&)> call;
        Calls states;
    };
    // Each entry pairs a driver call with the exact device calls it makes. The alpha reference 0.5
    // is scaled to a byte: 0.5 * 255 = 127.5, rounded to 128. StencilFunc sends the mask 0xF0 as
    // 240 before the comparison and the reference.
    const Case cases[] = {
        {[](cIHBGDriver& d) { d.DepthFunc(kGDTestLess); }, {"SetRenderState 23 2"}},
        {[](cIHBGDriver& d) { d.BlendFunc(kGDBlendSourceAlpha, kGDBlendOneMinusSourceAlpha); },
         {"SetRenderState 19 5", "SetRenderState 20 6"}},
        {[](cIHBGDriver& d) { d.AlphaFunc(kGDTestGreater, 0.5f); },
         {"SetRenderState 25 5", "SetRenderState 24 128"}},
        {[](cIHBGDriver& d) { d.StencilOp(kGDStencilZero, kGDStencilInvert, kGDStencilReplace); },
         {"SetRenderState 53 2", "SetRenderState 54 6", "SetRenderState 55 3"}},
        {[](cIHBGDriver& d) { d.StencilFunc(kGDTestEqual, 7, 0xF0); },
         {"SetRenderState 58 240", "SetRenderState 56 3", "SetRenderState 57 7"}},
        {[](cIHBGDriver& d) { d.ShadeModel(kGDShadeFlat); }, {"SetRenderState 9 1"}},
        {[](cIHBGDriver& d) { d.Enable(kGDStateCullFace); }, {"SetRenderState 22 2"}},
        {[](cIHBGDriver& d) { d.Disable(kGDStateBlend); }, {"SetRenderState 27 0"}},
        {[](cIHBGDriver& d) { d.Fog(kGDFogMode, kGDFogLinear); }, {"SetRenderState 140 3"}},
        {[](cIHBGDriver& d) { d.PolygonOffset(3); }, {"SetRenderState 47 3"}},
        {[](cIHBGDriver& d)
         {
             d.MatrixMode(kGDMatrixProjection);
             d.LoadIdentity();
         },
         {"SetTransform 3"}},
        {[](cIHBGDriver& d)
         {
             // Clear does not match the "Set" prefix, so the list is empty. This entry must stay
             // last, because the check after the loop looks at the last call in the log.
             d.ClearColor(1.0f, 0.0f, 0.5f, 1.0f);
             d.Clear(cIHBGDriver::kClearColor | cIHBGDriver::kClearStencil);
         },
         {}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(DeviceCalls([&] { test.call(*mDriver); }), test.states);
    // Flags 5 are the target bit 1 plus the stencil bit 4. The colour is packed as alpha, red,
    // green, blue: 1.0, 1.0, 0.0 and 0.5 become FF, FF, 00 and 80.
    EXPECT_EQ(mWorld.Since(mWorld.Mark() - 1), Calls{"Clear 5 FFFF0080"});
    EXPECT_EQ(mDriver->GetError(), 0u);
}

TEST_F(DriverState, MultipliersGoThroughTheLightingStage)
{
    // The first multiplier switches lighting on with state 137, and state 145 moves the diffuse
    // source from the vertices to the material, so that the material's alpha of 0.5 takes effect.
    EXPECT_EQ(DeviceCalls([this] { mDriver->AlphaMultiplier(0.5f); }),
              (Calls{"SetRenderState 137 1", "SetMaterial ambient 0 0 0 diffuse alpha 0.5",
                     "SetRenderState 145 0"}));
    // At 1.0 the source goes back to the vertices, but lighting stays on: no new 137 call is
    // expected.
    EXPECT_EQ(DeviceCalls([this] { mDriver->AlphaMultiplier(1.0f); }),
              (Calls{"SetMaterial ambient 0 0 0 diffuse alpha 1", "SetRenderState 145 1"}));
    // Made outside DeviceCalls, so whatever it sends is not part of the next expectation.
    mDriver->EnableVertexColors(true, false);
    EXPECT_EQ(DeviceCalls([this] { mDriver->AlphaMultiplier(1.0f); }),
              (Calls{"SetMaterial ambient 0 0 0 diffuse alpha 1"}));
    // The colour travels as the ambient light in state 139: 1.0, 0.5 and 0.0 with full alpha pack
    // to 0xFFFF8000, which is 4294934528 in decimal. The material's ambient becomes 1 so that the
    // light passes unchanged.
    EXPECT_EQ(DeviceCalls([this] { mDriver->ColorMultiplier(1.0f, 0.5f, 0.0f); }),
              (Calls{"SetMaterial ambient 1 1 1 diffuse alpha 1", "SetRenderState 139 4294934528"}));
    // Lighting has been on since the first multiplier, so asking for it again sends nothing.
    EXPECT_TRUE(DeviceCalls([this] { mDriver->EnableLighting(true); }).empty());
}

TEST_F(DriverState, ErrorsOfStateCalls)
{
    struct Case
    {
        std::function<void(cIHBGDriver&)> call;
        uint32 error;
    };
    // The cases share one driver. Stage 2 is refused as only stages 0 and 1 exist, and the cast on
    // nullptr selects the Fog overload that takes a pointer. The last case fails for its width of
    // 0.
    const Case cases[] = {
        {[](cIHBGDriver& d) { d.TexStage(2); }, 2},
        {[](cIHBGDriver& d) { d.Fog(kGDFogColor, kGDFogLinear); }, 1},
        {[](cIHBGDriver& d) { d.Fog(kGDFogMode, static_cast<const float*>(nullptr)); }, 1},
        {[](cIHBGDriver& d) { d.BindTexture(eGDTextureTarget(1), 0); }, 1},
        {[](cIHBGDriver& d)
         { d.BitBlt(0, 0, 1, 1, kGDFormatARGB, kGDTypeUnsignedByte, nullptr, false, nullptr); },
         3},
        {[](cIHBGDriver& d) {
             d.TexImage2D(kGDTexture2D, 0, kGDInternalRGBA8, 0, 4, 0, kGDFormatARGB, kGDTypeUnsignedByte,
                          nullptr);
         },
         2},
    };
    for (const Case& test : cases)
    {
        test.call(*mDriver);
        EXPECT_EQ(mDriver->GetError(), test.error);
        // Shows that the read above cleared the error, so no case can pass on an error left by the
        // one before.
        EXPECT_EQ(mDriver->GetError(), 0u);
    }
}

TEST_F(DriverState, WithoutFogOrStencilTheirCallsSetNothing)
{
    // The mode is dropped first, so that SetMode performs a new set-up and reads the reduced
    // capabilities.
    mDriver->SetVideoMode(-1, nullptr, false, false);
    mWorld.caps.dpcTriCaps.dwRasterCaps = 0;
    mWorld.caps.dwStencilCaps = 0;
    SetMode();
    // Enabling the missing fog is silently ignored, whereas setting a fog mode or a stencil mask
    // records error 3.
    EXPECT_TRUE(DeviceCalls([this] { mDriver->Enable(kGDStateFog); }).empty());
    EXPECT_EQ(mDriver->GetError(), 0u);
    EXPECT_TRUE(DeviceCalls([this] { mDriver->Fog(kGDFogMode, kGDFogExp); }).empty());
    EXPECT_EQ(mDriver->GetError(), 3u);
    EXPECT_TRUE(DeviceCalls([this] { mDriver->StencilMask(1); }).empty());
    EXPECT_EQ(mDriver->GetError(), 3u);
}

TEST_F(DriverState, CullingReadsBackAsOnOrOff)
{
    // On the device, culling is 1 when off and 2 when on, so a non-zero value alone does not mean
    // enabled.
    mDriver->Enable(kGDStateCullFace);
    EXPECT_TRUE(mDriver->IsEnabled(kGDStateCullFace));
    mDriver->Disable(kGDStateCullFace);
    EXPECT_FALSE(mDriver->IsEnabled(kGDStateCullFace));
    // The ignored state reads as enabled although nothing here switched it on.
    EXPECT_TRUE(mDriver->IsEnabled(kGDStateIgnored));
}

TEST_F(DriverState, TextureStagesReachTheDeviceOnlyAtTheNextDrawAndOnlyWhenChanged)
{
    BoundTexture();
    mDriver->TexParameter(kGDTexture2D, kGDTextureMinFilter, kGDLinearMipmapNearest);
    EXPECT_TRUE(
        DeviceCalls([this] { mDriver->TexEnv(kGDTextureEnv, kGDTextureEnvMode, kGDModulate); }).empty());
    // The five sampler settings come first, then the colour and alpha operations with their
    // arguments. kGDLinearMipmapNearest splits in two: state 17 gets 2 for linear within a level
    // and state 18 gets 2 for the nearest level.
    EXPECT_EQ(
        StagesAppliedByADraw(),
        (Calls{"SetTextureStageState 0 16 1", "SetTextureStageState 0 17 2", "SetTextureStageState 0 18 2",
               "SetTextureStageState 0 13 1", "SetTextureStageState 0 14 1", "SetTextureStageState 0 1 4",
               "SetTextureStageState 0 2 2", "SetTextureStageState 0 3 1", "SetTextureStageState 0 4 4",
               "SetTextureStageState 0 5 2", "SetTextureStageState 0 6 1"}));
    // Setting the value it already has must not make the stage pending again.
    mDriver->TexParameter(kGDTexture2D, kGDTextureMinFilter, kGDLinearMipmapNearest);
    EXPECT_TRUE(StagesAppliedByADraw().empty());
    // The texture keeps its own setting for the next binding.
    mDriver->BindTexture(kGDTexture2D, 0);
    // Texture 0 brings its own minifying filter, 1, in place of the 2 set on the other texture.
    // The filter is at position 1 because state 16 is sent before it.
    const Calls rebound = StagesAppliedByADraw();
    EXPECT_EQ(rebound[1], "SetTextureStageState 0 17 1");
}

TEST_F(DriverState, CombinersMapSourcesOperandsAndModes)
{
    BoundTexture();
    cGDCombiner combiner;
    // In each argument the low digit names the source and 0x10 asks for one minus its value. The
    // colour's 0x13 is thus the complemented vertex colour, which becomes 16 + 0 = 16 on the
    // device, and the alpha's 0x11 becomes 16 + 1 = 17.
    combiner.colourMode = 4;       // interpolate by the third source
    combiner.colourArgs[0] = 0x00; // texture colour
    combiner.colourArgs[1] = 0x13; // one minus vertex colour
    combiner.colourArgs[2] = 0x02; // constant
    combiner.alphaMode = 1;        // modulate
    combiner.alphaScale = 1;       // twice
    combiner.alphaArgs[0] = 0x11;  // one minus previous alpha
    combiner.alphaArgs[1] = 0x03;
    mDriver->SetCombiner(combiner, 0);
    const Calls applied = StagesAppliedByADraw();
    // Only the last six calls belong to the combiner; the sampler settings come before them.
    const Calls combine(applied.end() - 6, applied.end());
    // Operation 14 blends by the constant's alpha, which is how the third colour source arrives
    // without an argument of its own. Alpha operation 5 is modulation with the doubling built in.
    EXPECT_EQ(combine, (Calls{"SetTextureStageState 0 2 2", "SetTextureStageState 0 3 16",
                              "SetTextureStageState 0 1 14", "SetTextureStageState 0 5 17",
                              "SetTextureStageState 0 6 0", "SetTextureStageState 0 4 5"}));
}

TEST_F(DriverState, AnIdentityTextureMatrixSwitchesTheTransformOff)
{
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // An identity matrix sends only the switch-off, with no SetTransform. Unlike the combiner
    // settings, these calls do not wait for a draw.
    EXPECT_EQ(DeviceCalls([&] { mDriver->TexStageMatrix(matrix, 0, 2, kGDTexMatProjective); }),
              Calls{"SetTextureStageState 0 24 0"});
    // One changed element is enough to switch the transform on. The value 258 is 256 for
    // projective plus the coordinate count 2.
    matrix[12] = 0.5f;
    EXPECT_EQ(DeviceCalls([&] { mDriver->TexStageMatrix(matrix, 0, 2, kGDTexMatProjective); }),
              (Calls{"SetTextureStageState 0 24 258", "SetTransform 16"}));
    // 65537 is 0x10000 for the eye-space normal plus 1 for the coordinate set.
    EXPECT_EQ(DeviceCalls([&] { mDriver->TexStageCoord(eGDTexCoordSource(kGDTexCoordEyeNormal | 1)); }),
              Calls{"SetTextureStageState 0 11 65537"});
}

TEST_F(DriverState, TexturesWithoutStorageOrSwitchedOffDisableTheStage)
{
    // Operation 1 disables a stage; both the colour operation, state 1, and the alpha operation,
    // state 4, have to receive it.
    const Calls disabled = {"SetTextureStageState 0 1 1", "SetTextureStageState 0 4 1"};
    uint32 named = 0;
    // This makes only a name. No image is given to it, so the texture has no storage even though
    // it is bound and texturing is enabled.
    mDriver->GenTextures(1, &named);
    mDriver->BindTexture(kGDTexture2D, named);
    mDriver->Enable(kGDStateTexture);
    EXPECT_EQ(StagesAppliedByADraw(), disabled);
    // Texture 0 is the store's opaque white one.
    mDriver->BindTexture(kGDTexture2D, 0);
    // Nine calls in place of two show that the stage is set up again after having been disabled.
    EXPECT_EQ(StagesAppliedByADraw().size(), 9u);
    mDriver->Disable(kGDStateTexture);
    EXPECT_EQ(StagesAppliedByADraw(), disabled);
}
} // namespace
