/*
 * Deforms one triangle with the particle warp settings and checks the result against hand-worked
 * numbers. The model supplies a position and a texture pair, and the processor writes arrays of
 * its own in a format that adds a colour. Each DeformModel call takes an absolute time, not a step
 * from the last one.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DModelInstance.h"
#include "VQMEffects/cVQMEffectsModelProcessor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numbers>

namespace
{
// One triangle in the xy plane, as models store it: a position and one
// texture pair.
cJXAutoRefCount<cQ3DModelInstance> FlatTriangle()
{
    cQ3DMesh mesh;
    mesh.mpVertexArray = new cQ3DVertexArray;
    mesh.mpVertexArray->SetFormat(cQ3DModelProcessor::kSourceFormat, 20);
    mesh.mpVertexArray->SetCount(3);
    const cQ3DVector3 corners[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    for (uint32 i = 0; i < 3; ++i)
    {
        mesh.mpVertexArray->SetPosition(i, corners[i]);
        const float uv[2] = {0.25f, 0.5f};
        // The 20-byte source vertex is 12 bytes of position and then the texture pair, so the pair
        // starts at byte 12.
        std::memcpy(mesh.mpVertexArray->GetVertex(i) + 12, uv, sizeof uv);
    }
    mesh.mpPrimitiveArray = new cQ3DPrimitiveArray;
    mesh.mpPrimitiveArray->mGroups.push_back({kGDPrimTriangles, 0, 3});
    cJXAutoRefCount<cQ3DModelInstance> instance(new cQ3DModelInstance);
    instance->GetModelData().mMaterials.resize(1);
    instance->GetModelData().mMeshes = {mesh};
    return instance;
}

// Has to match the 24 bytes of a destination vertex, 12 of position, 4 of colour and 8 of texture,
// because Processed copies raw bytes into it.
struct cWarped
{
    cQ3DVector3 position;
    uint8 rgba[4];
    float u, v;
};

cWarped Processed(const cVQMEffectsModelProcessor& processor, uint32 vertex)
{
    cWarped out;
    std::memcpy(&out, processor.GetDestArrays().at(0)->GetVertex(vertex), sizeof out);
    return out;
}
} // namespace

TEST(EffectsModelProcessor, WarpingWavesTheVerticesSlidesTheTextureAndFadesByFacing)
{
    cJXAutoRefCount<cVQMParticlesDescription> description(new cVQMParticlesDescription);
    description->mFlags3 = cVQMParticlesDescription::kParticleModel | cVQMParticlesDescription::kParticleWarp;
    // At time 1 the phase is pi/2, where the sine is 1, so vertex 1 moves a full unit along y and
    // keeps its x.
    description->mWiggles.push_back({std::numbers::pi_v<float> / 2, {0, 0, 0}, {0, 1, 0}});
    description->mUVWarpRate = 1.0f;
    description->mUVWarp = {0.5f, 1.0f};
    description->mAlphaWarpDirection = {0, 0, 1};
    description->mAlphaWarpCurve = {0.0f, 0.5f};
    const cJXAutoRefCount<cQ3DModelInstance> model = FlatTriangle();
    cVQMEffectsModelProcessor processor;
    processor.SetDescription(description);
    processor.SetDestFormat(kGDVertexFormatV3F_C4UB_T2F);
    ASSERT_TRUE(processor.SetModel(model));

    processor.DeformModel(1.0f);
    const cWarped first = Processed(processor, 1);
    EXPECT_NEAR(first.position.y, 1.0f, 1e-5f);
    EXPECT_EQ(first.position.x, 1.0f);
    EXPECT_FLOAT_EQ(first.u, 0.75f);
    EXPECT_FLOAT_EQ(first.v, 1.5f);
    // Counter-clockwise from +z, it faces along the direction: the curve's end.
    EXPECT_EQ(first.rgba[3], 128);

    // The slide wraps every 8 and is taken from the model's own texture.
    processor.DeformModel(20.0f);
    // 20 wraps to 4, and 4 times the slide of 0.5 and 1.0 adds 2 and 4.
    EXPECT_FLOAT_EQ(Processed(processor, 1).u, 0.25f + 2.0f);
    EXPECT_FLOAT_EQ(Processed(processor, 1).v, 0.5f + 4.0f);
}
