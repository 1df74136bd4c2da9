/*
 * Draws particle systems into a recording context and checks the recorded vertices, counts,
 * textures and render states. The fixture publishes a fake texture factory and sets a rate curve
 * of zero, so that a draw holds the particles a test adds by hand. A test edits the shared
 * description, calls Made and Add, renders, then reads corners back through Vertex and Sides.
 * RenderActiveParticles reaches the draw context, while RenderActiveParticlesVB fills batches of a
 * vertex buffer extension. The last test lets the system emit for itself and draws from Update.
 */
#include "HBFrame/Graphic/tests/RecordingVertexBufferExtension.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DCamera.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "VQMEffects/Manager/cVQMGlobalEffectParams.h"
#include "VQMEffects/Particles/cVQMEffectsParticle.h"
#include "VQMEffects/Particles/cVQMParticlesEffect.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Drawing/RecordingDrawContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
using tDescription = cVQMParticlesDescription;
constexpr uint32 kPuff = 77;

struct cDrawnVertex
{
    cQ3DVector3 position;
    uint8 rgba[4];
    float uv[2];
};

// A system whose particles are placed by hand, drawn while the camera keeps
// its initial axes: right along x, up along y.
class ParticlesDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mTextures.KnowByID(kPuff);
        WL::spTextureBindingFactory = &mTextures;
        mDescription->mTextureID = kPuff;
        mDescription->mRateCurve = {0.0f};
    }
    // The global points at a member of this fixture, so it is cleared before that member is
    // destroyed.
    void TearDown() override { WL::spTextureBindingFactory = nullptr; }

    // Tests edit mDescription before calling this, since the system receives it here, ahead of
    // Init. Identity transforms keep positions as given: a particle at x = 5 is drawn around x =
    // 5.
    cJXAutoRefCount<cVQMParticlesEffect> Made()
    {
        cJXAutoRefCount<cVQMParticlesEffect> system(new cVQMParticlesEffect());
        system->SetDescription(mDescription);
        system->SetGlobalParams(&mGlobals);
        system->Init();
        const cQ3DTransform identity;
        system->SetTransforms(identity, identity);
        return system;
    }
    // A life of 1 makes the age equal to the fraction of life passed, so age 0.25 samples a curve
    // a quarter of the way along. The returned pointer is for further changes before drawing;
    // callers do not delete it.
    static cVQMEffectsParticle* Add(cVQMParticlesEffect& system, float age = 0.0f,
                                    const cQ3DVector3& position = {})
    {
        auto* particle = new cVQMEffectsParticle();
        particle->mbAlive = true;
        particle->mLife = 1.0f;
        particle->mAge = age;
        particle->mPosition = position;
        particle->mSizeScale = particle->mAspectScale = particle->mAlphaScale = 1.0f;
        particle->mColorScale = {1.0f, 1.0f, 1.0f};
        system.AddParticle(particle);
        return particle;
    }
    // The index is a place in the draw's index list, not a vertex number; mIndices turns it into
    // the vertex to decode.
    static cDrawnVertex Vertex(const cRecordingDrawContext::cDraw& draw, size_t index)
    {
        cDrawnVertex vertex;
        float xyz[3];
        cRecordingDrawContext::ReadVertex(draw, draw.mIndices[index], xyz, vertex.rgba, vertex.uv);
        vertex.position = {xyz[0], xyz[1], xyz[2]};
        return vertex;
    }
    // The quad's up side (vertex 0 less vertex 1) and right side (2 less 1).
    static void Sides(const cRecordingDrawContext::cDraw& draw, size_t quad, cQ3DVector3& up,
                      cQ3DVector3& right)
    {
        // A quad takes six indices, so quad 1 is read from places 6, 7 and 8.
        const cQ3DVector3 corner = Vertex(draw, 6 * quad + 1).position;
        up = Vertex(draw, 6 * quad).position - corner;
        right = Vertex(draw, 6 * quad + 2).position - corner;
    }

    cFakeTextureBindingFactory mTextures;
    cVQMGlobalEffectParams mGlobals;
    cJXAutoRefCount<tDescription> mDescription{new tDescription()};
    cRecordingDrawContext mContext;
};
} // namespace

TEST_F(ParticlesDrawing, ColorsBecomeBytesClampedToOne)
{
    // A half gives 0.5 * 255 = 127.5 and is expected as 128, so the conversion rounds instead of
    // truncating. 1.2 is held at 255 and -0.3 at 0 rather than wrapping round the byte.
    const struct
    {
        float colorScale;
        float alphaScale;
        uint8 color;
        uint8 alpha;
    } kCases[] = {{1.0f, 1.0f, 255, 255},
                  {1.0f, 0.5f, 255, 128},
                  {0.5f, 1.0f, 128, 255},
                  {1.2f, 1.0f, 255, 255},
                  {-0.3f, 1.0f, 0, 255}};
    for (const auto& each : kCases)
    {
        auto system = Made();
        cVQMEffectsParticle* particle = Add(*system);
        particle->mColorScale = {each.colorScale, each.colorScale, each.colorScale};
        particle->mAlphaScale = each.alphaScale;
        cRecordingDrawContext context;
        system->RenderActiveParticles(&context);
        ASSERT_EQ(context.mDraws.size(), 1u);
        for (size_t index = 0; index < 6; ++index)
        {
            const cDrawnVertex vertex = Vertex(context.mDraws[0], index);
            EXPECT_EQ(vertex.rgba[0], each.color) << each.colorScale;
            EXPECT_EQ(vertex.rgba[2], each.color) << each.colorScale;
            EXPECT_EQ(vertex.rgba[3], each.alpha) << each.alphaScale;
        }
    }
}

TEST_F(ParticlesDrawing, LeavesOutParticlesWhoseAlphaByteIsZero)
{
    auto system = Made();
    // 0.001 * 255 = 0.255, which becomes an alpha byte of 0.
    Add(*system)->mAlphaScale = 0.001f;
    Add(*system, 0.0f, {5.0f, 0.0f, 0.0f});
    system->RenderActiveParticles(&mContext);
    ASSERT_EQ(mContext.mDraws.size(), 1u);
    EXPECT_EQ(mContext.mDraws[0].mCount, 6);
    // The quad left is centred on x = 5 with size 1, so its corner 1 lies at 5 - 0.5 = 4.5. The
    // transparent particle would have given -0.5.
    EXPECT_NEAR(Vertex(mContext.mDraws[0], 1).position.x, 4.5f, 1e-5f);
}

TEST_F(ParticlesDrawing, SizesFollowTheCurveOverTheLife)
{
    // The three keys sit at 0, 0.5 and 1 of the life. Age 0.25 is halfway from 1 to 3 and gives 2,
    // 0.5 hits the key 3, and 0.75 is halfway from 3 to 2 and gives 2.5.
    mDescription->mSizeCurve = {1.0f, 3.0f, 2.0f};
    auto system = Made();
    for (const float age : {0.25f, 0.5f, 0.75f})
        Add(*system, age);
    system->RenderActiveParticles(&mContext);
    ASSERT_EQ(mContext.mDraws.size(), 1u);
    const float kSizes[] = {2.0f, 3.0f, 2.5f};
    for (size_t quad = 0; quad < 3; ++quad)
    {
        cQ3DVector3 up, right;
        Sides(mContext.mDraws[0], quad, up, right);
        EXPECT_NEAR(up.y, kSizes[quad], 1e-5f) << quad;
        EXPECT_NEAR(right.x, kSizes[quad], 1e-5f) << quad;
    }
}

TEST_F(ParticlesDrawing, ThreeHundredParticlesDrawInTwoCalls)
{
    auto system = Made();
    for (int i = 0; i < 300; ++i)
        Add(*system, 0.0f, {float(i), 0.0f, 0.0f});
    system->RenderActiveParticles(&mContext);
    ASSERT_EQ(mContext.mDraws.size(), 2u);
    // The first draw is full at 256 quads, 256 * 6 = 1536 indices; the other 44 quads take 264.
    // The texture is expected once, not once per draw.
    EXPECT_EQ(mContext.mDraws[0].mCount, 1536);
    EXPECT_EQ(mContext.mDraws[1].mCount, 264);
    EXPECT_EQ(mContext.mTextures, std::vector<int>{int(kPuff)});
    // Bounds hold every position, grown by the first size.
    EXPECT_EQ(system->BoundingBox().minimum.x, -1.0f);
    // The size of 1 is added in full, not halved: the last particle stands at 299, and 299 + 1 =
    // 300.
    EXPECT_EQ(system->BoundingBox().maximum.x, 300.0f);
}

TEST_F(ParticlesDrawing, WithoutATextureDrawsNothingAndKeepsTheBounds)
{
    mDescription->mTextureID = kPuff + 1;
    auto system = Made();
    Add(*system, 0.0f, {3.0f, 0.0f, 0.0f});
    // This sets the bounds around the particle at x = 3. The one added at x = 50 afterwards would
    // widen them if a render call without a texture still recomputed them.
    system->UpdateActiveParticles();
    const cQ3DBoundingBox before = system->BoundingBox();
    Add(*system, 0.0f, {50.0f, 0.0f, 0.0f});
    system->RenderActiveParticles(&mContext);
    system->RenderActiveParticlesVB(&mContext);
    EXPECT_TRUE(mContext.mDraws.empty());
    EXPECT_EQ(system->BoundingBox().maximum, before.maximum);
}

TEST_F(ParticlesDrawing, StretchLengthensTheQuadAlongTheMotion)
{
    mDescription->mStretch = 10.0f;
    auto system = Made();
    // The expected length is speed divided by mStretch, but not below the plain size: 30 / 10 = 3,
    // while 5 / 10 = 0.5 stays at 1.
    Add(*system)->mVelocity = {30.0f, 0.0f, 0.0f};
    Add(*system)->mVelocity = {5.0f, 0.0f, 0.0f};
    system->RenderActiveParticles(&mContext);
    ASSERT_EQ(mContext.mDraws.size(), 1u);
    const float kAlong[] = {3.0f, 1.0f};
    for (size_t quad = 0; quad < 2; ++quad)
    {
        cQ3DVector3 up, right;
        Sides(mContext.mDraws[0], quad, up, right);
        EXPECT_NEAR(up.x, kAlong[quad], 1e-5f) << quad;
        EXPECT_NEAR(up.y, 0.0f, 1e-5f) << quad;
        EXPECT_NEAR(right.GetLength(), 1.0f, 1e-5f) << quad;
    }
}

TEST_F(ParticlesDrawing, AHorizontalFlipMirrorsUInBothPaths)
{
    const float kPlainU[4] = {0, 0, 1, 1};
    for (const uint32 flags : {0u, uint32(tDescription::kParticleHFlip)})
    {
        mDescription->mFlags = flags;
        auto system = Made();
        Add(*system);
        cRecordingDrawContext context;
        system->RenderActiveParticles(&context);
        ASSERT_EQ(context.mDraws.size(), 1u);
        // A quad's indices run 0, 1, 2, 0, 2, 3 over its corners, so place 5 is where the fourth
        // corner first appears.
        const uint16 corners[4] = {0, 1, 2, 5};
        for (int corner = 0; corner < 4; ++corner)
        {
            const float u = Vertex(context.mDraws[0], corners[corner]).uv[0];
            EXPECT_EQ(u, flags ? 1.0f - kPlainU[corner] : kPlainU[corner]) << flags << " " << corner;
        }

        cRecordingVertexBufferExtension buffers;
        system->SetVertexBufferExtension(&buffers);
        system->RenderActiveParticlesVB(&context);
        ASSERT_EQ(buffers.mBatches.size(), 1u);
        const auto& batch = buffers.mBatches[0];
        EXPECT_EQ(batch.byteSize, 4u * 32u);
        for (int corner = 0; corner < 4; ++corner)
        {
            float u = 0.0f;
            // The u of a vertex is the float at byte 16 of its 32. Copying it out avoids any
            // demand on the alignment of the bytes.
            std::memcpy(&u, batch.vertices.data() + corner * 32 + 16, sizeof u);
            EXPECT_EQ(u, flags ? 1.0f - kPlainU[corner] : kPlainU[corner]) << flags << " " << corner;
        }
        // The buffers object is declared after the system and so is destroyed first; it is
        // detached while both still exist.
        system->SetVertexBufferExtension(nullptr);
    }
}

TEST_F(ParticlesDrawing, TheBufferPathDrawsBatchesOfWholeQuadsWithAlphaZeroKept)
{
    auto system = Made();
    for (int i = 0; i < 5; ++i)
        Add(*system)->mAlphaScale = 0.0f;
    cRecordingVertexBufferExtension buffers;
    // Nine vertices have room for two whole quads and one spare vertex, so requests are cut to 8.
    // Five quads need 20 vertices: 8 + 8 + 4.
    buffers.mCapacity = 9;
    system->SetVertexBufferExtension(&buffers);
    system->RenderActiveParticlesVB(&mContext);
    EXPECT_EQ(buffers.mGetCounts, (std::vector<uint32>{8, 8, 4}));
    ASSERT_EQ(buffers.mBatches.size(), 3u);
    // Indices count from the start of their batch: the fifth quad begins at 0 again, not at 16.
    EXPECT_EQ(buffers.mBatches[2].indices, (std::vector<uint16>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(buffers.mReleases, 3);
    system->SetVertexBufferExtension(nullptr);
}

TEST_F(ParticlesDrawing, GroundQuadsLieAlongTheHorizontalEmitDirection)
{
    mDescription->mAlignMode = tDescription::kAlignGround;
    // A direction straight up has no horizontal part, and the quad falls back to the x axis. With
    // {0, 0, 2} the length drops out and the side is a unit vector. The right side is up crossed
    // with the y axis: (0, 0, 1) x (0, 1, 0) = (-1, 0, 0).
    const struct
    {
        cQ3DVector3 direction;
        cQ3DVector3 up;
        cQ3DVector3 right;
    } kCases[] = {{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 2}, {0, 0, 1}, {-1, 0, 0}}};
    cJXAutoRefCount<cQ3DCamera> camera(new cQ3DCamera());
    mContext.mpCamera = camera;
    for (const auto& each : kCases)
    {
        mDescription->mEmitDirection = {each.direction, each.direction};
        auto system = Made();
        Add(*system);
        mContext.mDraws.clear();
        system->PrepareForRendering(&mContext);
        system->RenderActiveParticles(&mContext);
        ASSERT_EQ(mContext.mDraws.size(), 1u);
        cQ3DVector3 up, right;
        Sides(mContext.mDraws[0], 0, up, right);
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_NEAR(up[axis], each.up[axis], 1e-5f) << axis;
            EXPECT_NEAR(right[axis], each.right[axis], 1e-5f) << axis;
        }
    }
}

TEST_F(ParticlesDrawing, DrawModesPackTheirStatesAndOthersChangeNothing)
{
    using tState = cVQMPackedRenderState;
    auto system = Made();
    system->SetDrawMode(tDescription::kDrawDepthDecal);
    const tState depthDecal = system->RenderState();
    EXPECT_TRUE(depthDecal.mState & tState::kDepthWrites);
    EXPECT_EQ(tState::kAlphaRef.Get(depthDecal.mState), tState::AlphaRefToFifteenths(0.9f));
    system->SetDrawMode(tDescription::kDrawModulate);
    const tState modulate = system->RenderState();
    // The mode before had depth writes on, so this one has to clear the bit and not just add its
    // own.
    EXPECT_FALSE(modulate.mState & tState::kDepthWrites);
    EXPECT_EQ(tState::kBlendSrc.Get(modulate.mState), 0);
    EXPECT_EQ(tState::kBlendDst.Get(modulate.mState), 2);
    system->SetDrawMode(tDescription::kDrawAdditiveIgnoreDepth);
    EXPECT_FALSE(system->RenderState().mState & tState::kDepthTest);
    EXPECT_FALSE(system->RenderState().mMask & tState::kDepthFunc.Bits());
    const tState additive = system->RenderState();
    // The cast makes a mode that SetDrawMode does not handle; the additive state set before has to
    // survive it.
    system->SetDrawMode(tDescription::tDrawMode(8));
    EXPECT_EQ(system->RenderState(), additive);
}

TEST_F(ParticlesDrawing, AnUpdateWithAContextDrawsSelfLitParticlesInTheirState)
{
    mDescription->mFlags = tDescription::kParticleLight;
    mDescription->mLife = {10.0f, 10.0f};
    mDescription->mRateCurve = {20.0f};
    auto system = Made();
    system->Start(cIVQMVisualEffect::kTransitionSoft);
    // Without a context the update simulates but draws nothing. Half a second at 20 a second makes
    // about 10 particles, and a life of 10 keeps them for the next call.
    system->Update(0.5f, nullptr);
    ASSERT_GT(system->LiveCount(), 0);
    system->Update(0.1f, &mContext);
    ASSERT_EQ(mContext.mDraws.size(), 1u);
    // Comparing with the live count after the update shows that particles emitted in that same
    // update are drawn too.
    EXPECT_EQ(mContext.mDraws[0].mCount, 6 * system->LiveCount());
    EXPECT_EQ(mContext.mStates, std::vector<cVQMPackedRenderState>{system->RenderState()});
    EXPECT_EQ(mContext.mSelfLitShades, 1);
    EXPECT_EQ(mContext.mShadeResets, 1);
}
