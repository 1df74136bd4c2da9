/*
 * Cuts small hand-made meshes into flying pieces and checks the pieces, their particles and what
 * gets drawn. AddMesh builds the geometry, Made wires an effect to it, and each test then starts
 * the effect and steps it in fixed slices of time. Settings in the description and the global
 * parameters are changed before Made, which hands both to the effect. Tests about drawing pass a
 * recording context to the updates; the others pass none and look at the live particles.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DMeshAndMaterial.h"
#include "Q3DLib/cQ3DModelData.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQMEffects/Manager/cVQMGlobalEffectParams.h"
#include "VQMEffects/Particles/cVQMGeometryParticle.h"
#include "VQMEffects/Particles/cVQMGeometrySourcedParticlesEffect.h"
#include "VQMLib/tests/Drawing/RecordingDrawContext.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <set>
#include <tuple>
#include <vector>

namespace
{
using tDescription = cVQMParticlesDescription;
using tPiecesEffect = cVQMGeometrySourcedParticlesEffect;
constexpr auto kPiecesSoft = cIVQMVisualEffect::kTransitionSoft;
constexpr auto kPiecesHard = cIVQMVisualEffect::kTransitionHard;
// Two different ids, so that the recorded draws tell which mesh they came from.
const uint32 kPieceTextureIDs[] = {41, 42};

// Triangles of one mesh, each three corners.
using tCorners = std::vector<std::array<cQ3DVector3, 3>>;

// Legs of 20 and a long side of 28.28, flat at y = 0. Halving every edge once gives four triangles
// with sides 10, 10 and 14.14.
const tCorners kRightTriangle{{{{0, 0, 0}, {20, 0, 0}, {0, 0, 20}}}};

// Appends one mesh and one material together, so that both lists keep the same length and order. A
// null texture still adds a material, but one without a binding.
void AddMesh(cQ3DModelData& data, const tCorners& triangles, const uint32* texture)
{
    cQ3DMesh mesh;
    mesh.mpVertexArray = new cQ3DVertexArray();
    mesh.mpVertexArray->SetFormat(kGDVertexFormatV3F_T2F);
    // The count is cut to 16 bits, which limits a mesh to 21845 triangles.
    mesh.mpVertexArray->SetCount(uint16(triangles.size() * 3));
    uint32 vertex = 0;
    for (const auto& corners : triangles)
        for (const cQ3DVector3& corner : corners)
        {
            mesh.mpVertexArray->SetPosition(vertex, corner);
            // Maps 20 units to one texture width: the corner (20, 0, 0) gets (1, 0).
            const float uv[2] = {corner.x / 20.0f, corner.z / 20.0f};
            // The texture coordinates follow the three position floats, hence the offset of 12
            // bytes. It has to change along with the vertex format set above.
            std::memcpy(mesh.mpVertexArray->GetVertex(vertex) + 12, uv, sizeof uv);
            ++vertex;
        }
    mesh.mpPrimitiveArray = new cQ3DPrimitiveArray();
    // By now vertex is the number of corners written, so this single group spans the whole array.
    mesh.mpPrimitiveArray->mGroups.push_back({kGDPrimTriangles, 0, vertex});
    data.mMeshes.push_back(mesh);
    cQ3DMaterial material;
    if (texture)
    {
        material.mTextureCount = 1;
        material.mStages[0].mpBinding = new cQ3DTextureBinding(texture, 1, nullptr);
    }
    data.mMaterials.push_back(material);
}

class GeometrySourcedParticles : public ::testing::Test
{
protected:
    // The defaults keep pieces still and alive: no speed, and a life of 100 s that outlasts the
    // runs. Tests about motion or dying override them.
    GeometrySourcedParticles()
    {
        mDescription->mFlags3 = tDescription::kParticleModel;
        mDescription->mDiceSize = 1.0f;
        mDescription->mLife = {100.0f, 100.0f};
        mDescription->mEmitSpeed = {0.0f, 0.0f};
        mDescription->mSizeCurve = {50.0f};
    }

    // The effect gets the address of mGlobals, so it must not outlive the fixture; effects held in
    // a test's body are gone before that. The geometry may be null, which one test relies on.
    cJXAutoRefCount<tPiecesEffect> Made(const cJXAutoRefCount<cQ3DMeshAndMaterial>& geometry)
    {
        cJXAutoRefCount<tPiecesEffect> effect(new tPiecesEffect());
        effect->SetGlobalParams(&mGlobals);
        effect->SetDescription(mDescription);
        effect->Init();
        const cQ3DTransform identity;
        effect->SetTransforms(identity, identity);
        effect->SetGeometrySource(geometry);
        return effect;
    }
    cJXAutoRefCount<tPiecesEffect> MadeOf(const tCorners& triangles)
    {
        cJXAutoRefCount<cQ3DMeshAndMaterial> geometry(new cQ3DMeshAndMaterial());
        AddMesh(geometry->GetModelData(), triangles, &kPieceTextureIDs[0]);
        return Made(geometry);
    }
    // Frames until the time has passed, drawn when a context is given.
    static void Run(tPiecesEffect& effect, float seconds, float frame, cIVQMDrawContext* context = nullptr)
    {
        // Adding 0.1 repeatedly can end slightly below the target and would then cause one update
        // too many. The small margin prevents that: 1.9 s gives exactly 19 updates, which the
        // count of drawn meshes depends on.
        for (float done = 0.0f; done < seconds - 0.0001f; done += frame)
            effect.Update(frame, context);
    }
    // Needs at least one live particle, as front() on an empty list is undefined. The returned
    // reference follows the particle, so values to compare later have to be copied.
    static const cVQMGeometryParticle& First(const tPiecesEffect& effect)
    {
        return *static_cast<const cVQMGeometryParticle*>(effect.GetParticles().front());
    }

    cVQMGlobalEffectParams mGlobals;
    cJXAutoRefCount<tDescription> mDescription{new tDescription()};
};

// Brings lengths to hundredths so that they can be compared exactly: 14.1421 becomes 14.14.
float Rounded(float value)
{
    return std::round(value * 100.0f) / 100.0f;
}
} // namespace

TEST_F(GeometrySourcedParticles, CutsEachTriangleIntoPiecesBelowTheCutSize)
{
    auto effect = MadeOf(kRightTriangle);
    effect->Start(kPiecesSoft);
    effect->Update(0.1f, nullptr);
    ASSERT_EQ(effect->LiveCount(), 4);
    ASSERT_EQ(effect->QuadTris().size(), 4u);
    for (const tPiecesEffect::cQuadTri& piece : effect->QuadTris())
    {
        // A piece stores two edges from a shared corner; their difference is the third. The
        // multiset ignores which edge is the long one but still demands two of length 10.
        const std::multiset<float> edges{Rounded(piece.mEdge0.GetLength()), Rounded(piece.mEdge2.GetLength()),
                                         Rounded((piece.mEdge2 - piece.mEdge0).GetLength())};
        EXPECT_EQ(edges, (std::multiset<float>{10.0f, 10.0f, 14.14f}));
    }
    // Corner 1 of every piece lies on a corner or an edge midpoint of the model.
    for (const cKZParticle* particle : effect->GetParticles())
    {
        const auto& piece =
            effect->QuadTris()[static_cast<const cVQMGeometryParticle*>(particle)->mQuadTriIndex];
        // mBase leads from the particle's position to the corner, so only the sum is a point of
        // the model.
        const cQ3DVector3 corner = particle->mPosition + piece.mBase;
        // Without the small shift a corner at 9.9999 would leave a remainder near 10 and fail;
        // shifted, it leaves about 0.0009.
        EXPECT_NEAR(std::fmod(corner.x + 0.001f, 10.0f), 0.0f, 0.01f);
        EXPECT_NEAR(std::fmod(corner.z + 0.001f, 10.0f), 0.0f, 0.01f);
    }
}

TEST_F(GeometrySourcedParticles, NoDensityKeepsEveryTriangleWhole)
{
    mGlobals.mDensity = 0.0f;
    // Two triangles in, two particles out, although the first has legs of 500, far longer than the
    // ones cut in the test above.
    auto effect = MadeOf({{{{0, 0, 0}, {500, 0, 0}, {0, 0, 500}}}, {{{0, 0, 0}, {0, 0, 500}, {0, 9, 0}}}});
    effect->Start(kPiecesSoft);
    effect->Update(0.1f, nullptr);
    EXPECT_EQ(effect->LiveCount(), 2);
}

TEST_F(GeometrySourcedParticles, PiecesWaitUnagedUntilTheFrontReachesThem)
{
    mDescription->mExplosionSpeed = 10.0f;
    // A speed above zero makes the check meaningful: a piece that was simulated too early would
    // have moved.
    mDescription->mEmitSpeed = {5.0f, 5.0f};
    mGlobals.mDensity = 0.0f;
    // The corners average to (30, 0, 0), so the piece sits 30 from the explosion point and a front
    // moving at 10 a second needs 3 s to get there.
    auto effect = MadeOf({{{{29, 0, -1}, {32, 0, -1}, {29, 0, 2}}}});
    effect->Start(kPiecesSoft);
    const float point[3] = {0.0f, 0.0f, 0.0f};
    ASSERT_TRUE(effect->SetFloatParams(tPiecesEffect::kParamExplosionPoint, point, 3));
    effect->Update(0.1f, nullptr);
    // A copy, because the particle itself moves later on.
    const cQ3DVector3 start = First(*effect).mPosition;
    ASSERT_NEAR(start.GetLength(), 30.0f, 0.01f);
    // With the first update this makes about 3.0 s, the edge of the front's arrival; the piece
    // must still be untouched.
    Run(*effect, 2.9f, 0.1f);
    EXPECT_EQ(First(*effect).mAge, 0.0f);
    EXPECT_EQ(First(*effect).mPosition, start);
    // At about 3.5 s the front has passed, so the piece ages and moves outwards.
    Run(*effect, 0.5f, 0.1f);
    EXPECT_GT(First(*effect).mAge, 0.0f);
    EXPECT_GT(First(*effect).mPosition.GetLength(), 30.0f);
}

TEST_F(GeometrySourcedParticles, AHardStartEndsAtOnceWithNothingCut)
{
    // The same triangle yields four pieces after a soft start, so an empty list here is due to the
    // hard one.
    auto effect = MadeOf(kRightTriangle);
    effect->Start(kPiecesHard);
    cRecordingDrawContext context;
    Run(*effect, 0.1f, 0.1f, &context);
    EXPECT_FALSE(effect->IsStarted());
    EXPECT_TRUE(effect->QuadTris().empty());
    EXPECT_TRUE(context.mDraws.empty());
}

TEST_F(GeometrySourcedParticles, WithoutGeometryItStopsAtItsFirstFrame)
{
    auto effect = Made(nullptr);
    effect->Start(kPiecesSoft);
    effect->Update(0.1f, nullptr);
    EXPECT_FALSE(effect->IsStarted());
}

TEST_F(GeometrySourcedParticles, TheWholeModelShowsThroughTheDelayThenItsPieces)
{
    mDescription->mDelay = {2.0f, 2.0f};
    // Three meshes told apart by height: y = 0 with texture 41, y = 5 without a texture, y = 9
    // with texture 42.
    cJXAutoRefCount<cQ3DMeshAndMaterial> geometry(new cQ3DMeshAndMaterial());
    AddMesh(geometry->GetModelData(), kRightTriangle, &kPieceTextureIDs[0]);
    AddMesh(geometry->GetModelData(), {{{{0, 5, 0}, {1, 5, 0}, {0, 5, 1}}}}, nullptr);
    AddMesh(geometry->GetModelData(), {{{{0, 9, 0}, {1, 9, 0}, {0, 9, 1}}}}, &kPieceTextureIDs[1]);
    auto effect = Made(geometry);
    effect->Start(kPiecesSoft);
    cRecordingDrawContext context;
    Run(*effect, 1.9f, 0.1f, &context);
    // 19 updates of three meshes each; nothing is drawn as pieces yet.
    EXPECT_EQ(context.mMeshesDrawn, 19 * 3) << "every mesh, textured or not";
    EXPECT_TRUE(context.mDraws.empty());
    Run(*effect, 0.3f, 0.1f, &context);
    // The total must not grow after the cut, or the whole model would show along with its pieces.
    EXPECT_EQ(context.mMeshesDrawn, 19 * 3) << "cut as the delay ran out";
    // The untextured mesh is never cut; each textured one draws with its own texture.
    EXPECT_EQ(effect->LiveCount(), 5);
    ASSERT_GE(context.mDraws.size(), 2u);
    // Earlier updates also left draws, so only the last two are looked at. They are bound by
    // reference into the list, so nothing may be drawn while they are in use.
    const auto& [fourPieces, onePiece] = std::tie(context.mDraws.end()[-2], context.mDraws.end()[-1]);
    // Four pieces of three corners; the small triangle stays whole and gives three.
    EXPECT_EQ(fourPieces.mCount, 12);
    EXPECT_EQ(onePiece.mCount, 3);
    EXPECT_EQ(std::vector<int>(context.mTextures.end() - 2, context.mTextures.end()),
              (std::vector<int>{41, 42}));
    float xyz[3], uv[2];
    uint8 rgba[4];
    cRecordingDrawContext::ReadVertex(onePiece, 1, xyz, rgba, uv);
    EXPECT_EQ((std::array<uint8, 4>{rgba[0], rgba[1], rgba[2], rgba[3]}),
              (std::array<uint8, 4>{255, 255, 255, 255}));
    // Height 9 proves that the last draw is the third mesh, since pieces without speed stay where
    // they were cut.
    EXPECT_EQ(xyz[1], 9.0f);
}

TEST_F(GeometrySourcedParticles, AnEffectNeverDrawnThroughItsDelayStillStops)
{
    mDescription->mDelay = {0.5f, 0.5f};
    mDescription->mLife = {1.0f, 1.0f};
    auto effect = MadeOf(kRightTriangle);
    effect->Start(kPiecesSoft);
    // No context is passed, so the cut after the 0.5 s delay cannot depend on the whole model
    // having been drawn.
    Run(*effect, 0.6f, 0.1f);
    EXPECT_EQ(effect->LiveCount(), 4);
    // 2.1 s in all, past the delay of 0.5 s plus the life of 1 s.
    Run(*effect, 1.5f, 0.1f);
    EXPECT_FALSE(effect->IsStarted());
}

TEST_F(GeometrySourcedParticles, TheCurveClockHoldsShortOfItsEndAndTheModelIsCutOnce)
{
    mDescription->mLife = {0.5f, 0.5f};
    mDescription->mRateCurveTime = 0.2f;
    auto effect = MadeOf(kRightTriangle);
    effect->Start(kPiecesSoft);
    Run(*effect, 0.3f, 0.1f);
    // The curve's 0.2 s are over, yet the count is four and not eight: running past the end
    // neither stops the effect nor cuts again.
    EXPECT_EQ(effect->LiveCount(), 4);
    Run(*effect, 0.5f, 0.1f);
    EXPECT_FALSE(effect->IsStarted());
    effect->Start(kPiecesSoft);
    effect->Update(0.1f, nullptr);
    EXPECT_FALSE(effect->IsStarted()) << "no second cut without a new description";
}

TEST_F(GeometrySourcedParticles, ExplosionPointParametersNeedAllTheirValues)
{
    auto effect = MadeOf(kRightTriangle);
    // A start point (10, 100, 10) followed by a direction (0, -1, 0). The short calls below use
    // the same array with a smaller count.
    const float values[6] = {10, 100, 10, 0, -1, 0};
    EXPECT_FALSE(effect->SetFloatParams(tPiecesEffect::kParamExplosionPoint, values, 2));
    EXPECT_FALSE(effect->SetFloatParams(tPiecesEffect::kParamExplosionRay, values, 5));
    // Refused calls must leave the point as it was, not half written.
    EXPECT_EQ(effect->ExplosionPoint(), (cQ3DVector3{}));
    // Straight down onto a flat model: the ray's point at the model's depth.
    EXPECT_TRUE(effect->SetFloatParams(tPiecesEffect::kParamExplosionRay, values, 6));
    EXPECT_EQ(effect->ExplosionPoint(), (cQ3DVector3{10, 0, 10}));
    const float shell = 2.0f;
    EXPECT_TRUE(effect->SetFloatParams(tPiecesEffect::kParamShellOffset, &shell, 1));
    EXPECT_TRUE(effect->SetFloatParams(tPiecesEffect::kParamExplosionRay, values, 6));
    // The offset moves the point on along the ray: from y = 0 two further down to -2. The ray is
    // sent again after the offset, so the point is worked out anew.
    EXPECT_EQ(effect->ExplosionPoint(), (cQ3DVector3{10, -2, 10}));
}

TEST_F(GeometrySourcedParticles, DescriptionsWithoutModelsAreIgnored)
{
    auto effect = MadeOf(kRightTriangle);
    // Lacks the kParticleModel flag that the fixture sets, so the effect must keep the description
    // it has.
    cJXAutoRefCount<tDescription> quads(new tDescription());
    effect->SetDescription(quads);
    EXPECT_EQ(effect->Description(), mDescription);
}
