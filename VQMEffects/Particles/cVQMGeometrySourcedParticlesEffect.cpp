/*
 * Blows a textured model apart into triangular pieces and draws them. Setting a description or a
 * model stores the geometry and sets up one texture handle and one vertex pool for each textured
 * mesh. While a start delay runs the whole model is drawn; after it GenerateNewParticles cuts the
 * triangles once, storing each piece's shape in mQuadTris and its motion in a particle that refers
 * to that shape by index. The physics then lets an expanding front reach and push the pieces, and
 * rendering rebuilds the pools from them. The mesh order behind bindings, handles and pools must
 * stay the same throughout, as a particle keeps just a pool number.
 */
#include "VQMEffects/Particles/cVQMGeometrySourcedParticlesEffect.h"

#include "HBFrame/Graphic/GDTypes.h"
#include "HBFrame/Graphic/KorGLHelp/VertexFormat.h"
#include "HBFrame/Graphic/KorGLHelp/sVF_V3F_C4UB_T2F.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "Q3DLib/VQMDrawTypes.h"
#include "Q3DLib/cIQ3DMeshAndMaterial.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DMaterial.h"
#include "Q3DLib/cQ3DMesh.h"
#include "Q3DLib/cQ3DTriangleIterator.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMEffects/Manager/cVQMGlobalEffectParams.h"
#include "VQMEffects/Particles/VQMEffectModels.h"
#include "VQMEffects/Particles/VQMParticleColorByte.h"
#include "VQMEffects/Particles/VQMParticleCurves.h"
#include "VQMEffects/Particles/cVQMGeometryParticle.h"
#include "VQMLib/Drawing/cIVQMDrawContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace
{
using tDescription = cVQMParticlesDescription;

constexpr float kThird = 0.33333334f;
// This is a squared length, so it stands for a distance of 0.01. It keeps the divisions by
// distance to the bomb and to the explosion point away from zero.
constexpr float kLeastReachSquared = 0.0001f;
constexpr float kBaseLift = 0.1f;
constexpr float kPieceFullTurn = 6.2831855f;
// A size curve value of 50 draws a piece at its true size, and 25 draws its edges at half length.
constexpr float kSizeUnit = 50.0f;

// The generator belongs to the base class and is shared, so adding or reordering draws changes the
// values that all later draws receive.
float PieceDraw(float low, float high)
{
    return float(cVQMParticlesEffect::Random().RandomDoubleRangeUniform(low, high));
}

float PieceDraw(const tDescription::cVec2& range)
{
    return PieceDraw(range.x, range.y);
}

// Both the building of the bindings and the cutting of the meshes select by this test. If they
// differed, a piece's pool number would point at another mesh's texture.
bool IsTextured(const cQ3DMaterial& material)
{
    return material.mTextureCount != 0;
}

// The texture positions of a vertex array's first coordinate pair; zero
// for vertices without one.
void CopyTexturePositions(const cQ3DVertexArray& vertices, std::vector<cQ3DVector2>& uvs)
{
    const uint32 count = vertices.GetCount();
    // The array gets its full size before the early returns because AddTriangle reads it with the
    // same indices as the positions.
    uvs.assign(count, {});
    const eGDVertexFormat format = vertices.GetFormat();
    if (nJXKorGL::StandardVFNumElements(format, kGDElementTexCoord2) == 0)
        return;
    const uint32 offset = nJXKorGL::StandardVFElementOffset(format, kGDElementTexCoord2, 0);
    // A pair that would reach past the end of the vertex is not read, and the zeros stay.
    if (offset + sizeof(float) * 2 > vertices.GetStride())
        return;
    for (uint32 i = 0; i < count; ++i)
        std::memcpy(&uvs[i], vertices.GetVertex(i) + offset, sizeof(float) * 2);
}
} // namespace

cVQMGeometrySourcedParticlesEffect::cVQMGeometrySourcedParticlesEffect() = default;

cVQMGeometrySourcedParticlesEffect::~cVQMGeometrySourcedParticlesEffect()
{
    // The base destroys what is left as its own kind of particle.
    DestroyAllParticles();
    ReleaseGeometry();
}

// Each particle is deleted through this class's DestroyParticle, and the list is emptied
// afterwards so that the base finds no dangling pointers in it.
void cVQMGeometrySourcedParticlesEffect::DestroyAllParticles()
{
    for (cKZParticle* particle : mParticles)
        DestroyParticle(particle);
    mParticles.clear();
    mLiveCount = 0;
}

void cVQMGeometrySourcedParticlesEffect::ReleaseGeometry()
{
    mpMeshAndMaterial = nullptr;
    mTextureBindings.clear();
    mTextureHandles.clear();
    mPools.clear();
}

bool cVQMGeometrySourcedParticlesEffect::Init()
{
    return cVQMParticlesEffect::Init();
}

// A second call does nothing and still succeeds. The texture bindings and pools are not dropped
// here; the destructor or the next geometry source replaces them.
bool cVQMGeometrySourcedParticlesEffect::Shutdown()
{
    if (!IsInitialised())
        return true;
    mpMeshAndMaterial = nullptr;
    return cVQMParticlesEffect::Shutdown();
}

bool cVQMGeometrySourcedParticlesEffect::SetFloatParams(tParamType type, const float* values, int count)
{
    switch (type)
    {
    case kParamShellOffset:
        if (!values || count < 1)
            return false;
        // The offset is read only while a view ray is being turned into an explosion point, so it
        // has to be set before the ray to have an effect.
        mShellOffset = values[0];
        return true;
    case kParamExplosionRay:
        if (!values || count < 6)
            return false;
        // The six values are the ray's origin followed by its direction. The call reports success
        // even when there is no geometry and the point therefore stays as it was.
        SetExplosionPointFromViewDir({values[0], values[1], values[2]}, {values[3], values[4], values[5]});
        return true;
    case kParamExplosionPoint:
        if (!values || count < 3)
            return false;
        mExplosionPoint = {values[0], values[1], values[2]};
        return true;
    default:
        return cVQMParticlesEffect::SetFloatParams(type, values, count);
    }
}

// A null description, or one not flagged as using a model, is ignored and the current one stays in
// force. An accepted one clears mbPiecesCreated, so the model counts as whole again.
void cVQMGeometrySourcedParticlesEffect::SetDescription(cVQMParticlesDescription* description)
{
    if (!description || !(description->mFlags3 & tDescription::kParticleModel))
        return;
    mpDescription = description;
    mbEmissionSuppressed = false;
    SetDrawMode(tDescription::tDrawMode(description->mDrawMode));
    // The lower limit keeps a curve time of zero from dividing by zero; such a curve simply runs
    // out on the first step.
    mInvCurveTime = 1.0 / std::max(double(description->mRateCurveTime), 0.000001);
    mCameraStamp = -1;
    mSpeedFactor = mAlphaFactor = 1.0f;
    mColorTint = {1.0f, 1.0f, 1.0f};
    mbPiecesCreated = false;
    mEmitterCentre = {};
    mWorldBounds = {};
    const uint32 model = description->mTextureID;
    // Both values count as no model, and the geometry set earlier is then kept.
    if (model != 0 && model != 0xFFFFFFFF)
    {
        SetGeometrySource(model);
        // The point is copied from the effect's position at this moment and does not follow later
        // moves of the effect.
        mExplosionPoint = mEffectTransform.translation;
    }
}

void cVQMGeometrySourcedParticlesEffect::SetModel(cIQ3DModelInstance* model)
{
    cJXAutoRefCount<cIQ3DMeshAndMaterial> geometry;
    // Without a model, or when the model does not offer this interface, the geometry stays null
    // and the next call clears the old source.
    if (model)
        model->QueryInterface(cIQ3DMeshAndMaterial::kIID, geometry.AsPPVoidParam());
    SetGeometrySource(geometry);
    if (!model)
        return;
    cQ3DBoundingBox box;
    model->GetWorldBounds(box);
    // The blast starts in the middle of the footprint, a tenth of the way up. A box from y = 10 to
    // y = 30 gives y = 12, so the pieces are mostly driven upwards.
    mExplosionPoint = {(box.minimum.x + box.maximum.x) * 0.5f,
                       box.minimum.y + kBaseLift * (box.maximum.y - box.minimum.y),
                       (box.minimum.z + box.maximum.z) * 0.5f};
}

void cVQMGeometrySourcedParticlesEffect::SetGeometrySource(uint32 modelID)
{
    const cJXAutoRefCount<cIQ3DResModel> model = nVQMEffectModels::FetchModel(modelID);
    if (!model)
        return;
    cIQ3DMeshAndMaterial* geometry = nullptr;
    mpMeshAndMaterial = nullptr;
    model->GetMeshAndMaterial(0, &geometry);
    SetGeometrySource(geometry);
    // The member holds a reference of its own by now, so the one handed out by GetMeshAndMaterial
    // is given back.
    if (geometry)
        geometry->Release();
}

void cVQMGeometrySourcedParticlesEffect::SetGeometrySource(cIQ3DMeshAndMaterial* geometry)
{
    mpMeshAndMaterial = geometry;
    mTextureBindings.clear();
    if (geometry)
        for (uint32 i = 0; i < geometry->MeshCount(); ++i)
        {
            const cQ3DMaterial& material = geometry->Material(i);
            // A null binding is stored as well, because the position in this list is the pool
            // number of the mesh.
            if (IsTextured(material))
                mTextureBindings.emplace_back(material.mStages[0].mpBinding);
        }
    SetupArrays();
}

void cVQMGeometrySourcedParticlesEffect::SetupArrays()
{
    mTextureHandles.clear();
    // A missing binding becomes handle 0 instead of being skipped, which keeps handles and pools
    // aligned.
    for (const cJXAutoRefCount<cQ3DTextureBinding>& binding : mTextureBindings)
        mTextureHandles.push_back(binding ? binding->GetTextureID() : 0);
    mPools.assign(mTextureBindings.size(), {});
    for (cVQMPrimitivePool& pool : mPools)
        pool.SetFormat(kGDPrimTriangles, 3, 0, kGDVertexFormatV3F_C4UB_T2F, nullptr, nullptr);
}

// Places the explosion point on the ray, level with the middle of the model's depth along it, plus
// the shell offset. With direction (0, 0, 1), an origin at z = -10, vertex depths from 2 to 6 and
// no offset, along is 4 + 10 = 14 and the point lies at z = 4. The direction must have unit length
// for this to hold. A model without vertices leaves the point unchanged.
void cVQMGeometrySourcedParticlesEffect::SetExplosionPointFromViewDir(const cQ3DVector3& origin,
                                                                      const cQ3DVector3& direction)
{
    if (!mpMeshAndMaterial)
        return;
    const cQ3DVector3 origin3D = ToWorld(mSourceTransform.translation);
    bool any = false;
    float nearest = 0.0f;
    float farthest = 0.0f;
    for (uint32 i = 0; i < mpMeshAndMaterial->MeshCount(); ++i)
    {
        const cQ3DVertexArray* vertices = mpMeshAndMaterial->Mesh(i).mpVertexArray;
        for (uint32 v = 0; vertices && v < vertices->GetCount(); ++v)
        {
            const float depth = direction.dot(vertices->GetPosition(v) + origin3D);
            nearest = any ? std::min(nearest, depth) : depth;
            farthest = any ? std::max(farthest, depth) : depth;
            any = true;
        }
    }
    if (!any)
        return;
    const float along = (farthest + nearest) * 0.5f - direction.dot(origin) + mShellOffset;
    mExplosionPoint = origin + direction * along;
}

// Replaces a steady emission by a single burst. Geometry and a soft start are both required;
// otherwise a started effect is stopped at once.
void cVQMGeometrySourcedParticlesEffect::GenerateNewParticles()
{
    if (!mpMeshAndMaterial || mStartTransition != cIVQMVisualEffect::kTransitionSoft)
    {
        if (IsStarted())
            Stop(cIVQMVisualEffect::kTransitionSoft);
        return;
    }
    float step = mFrameTime;
    if (mDelayLeft > 0.0f)
    {
        mDelayLeft -= step;
        if (mDelayLeft > 0.0f)
        {
            // Keeps the frame pass drawing the whole model.
            mLiveCount = 1;
            return;
        }
        // Only the part of the frame after the delay counts. With 0.02 seconds left and a frame of
        // 0.05, the curve clock advances by 0.03.
        step = -mDelayLeft;
    }
    if (!mbPiecesCreated && mCurveTime == 0.0)
    {
        // The front has to start from zero before the first piece is updated, or pieces would be
        // reached too early after a restart.
        mExplosionRadius = mExplosionStrength = 0.0f;
        mbPiecesCreated = true;
        CreateParticlesFromModelTriangles();
    }
    // Making the two radii equal is what allows MoveExplosionFront to advance once more; it also
    // marks where this frame's push begins.
    mPrevExplosionRadius = mExplosionRadius;
    mCurveTime += step * mInvCurveTime;
    if (mCurveTime >= 1.0)
        mCurveTime = kHeldCurveTime;
    // This ends the effect once the last piece is gone, and also at once when the model gave no
    // pieces.
    if (mLiveCount == 0)
        Stop(cIVQMVisualEffect::kTransitionSoft);
}

void cVQMGeometrySourcedParticlesEffect::CreateParticlesFromModelTriangles()
{
    mQuadTris.clear();
    if (!mpMeshAndMaterial || !mpDescription)
        return;
    cVQMTriangleDicer dicer(
        cVQMTriangleDicer::CutSize(mRateMultiplier, Globals().mDensity, mpDescription->mDiceSize),
        kMaxParticlesTarget);
    uint32 pool = 0;
    for (uint32 i = 0; i < mpMeshAndMaterial->MeshCount(); ++i)
    {
        if (!IsTextured(mpMeshAndMaterial->Material(i)))
            continue;
        if (!DiceMesh(i, pool, dicer))
            break;
        // The number goes up for every textured mesh, even for one that gave no triangles, to
        // match the order of the bindings.
        ++pool;
    }
    // A placeholder count of the delay must not outlive it: without a draw
    // in between, the count would never come back to 0.
    mLiveCount = int32(mParticles.size());
}

// Returns false once the dicer reports that it can go on no longer, which also ends the loop over
// the remaining meshes. A mesh without vertices or triangles is no reason to stop.
bool cVQMGeometrySourcedParticlesEffect::DiceMesh(uint32 mesh, uint32 pool, cVQMTriangleDicer& dicer)
{
    const cQ3DMesh& source = mpMeshAndMaterial->Mesh(mesh);
    const cQ3DVertexArray* vertices = source.mpVertexArray;
    const size_t groups = source.mpPrimitiveArray ? source.mpPrimitiveArray->mGroups.size() : 0;
    if (!vertices)
        return true;
    for (uint32 group = 0; group < groups; ++group)
    {
        // Positions and texture positions are filled afresh for each group, since the pieces
        // returned by the dicer are indices into these two arrays.
        mCutPositions.resize(vertices->GetCount());
        for (uint32 v = 0; v < vertices->GetCount(); ++v)
            mCutPositions[v] = vertices->GetPosition(v);
        CopyTexturePositions(*vertices, mCutUVs);
        cQ3DTriangleIterator triangles;
        if (!triangles.Init(source, group))
            continue;
        uint32 corners[3];
        while (triangles.GetNextTriangleIndices(corners))
        {
            mCutPieces.clear();
            const bool more =
                dicer.Dice(mCutPositions, mCutUVs, {corners[0], corners[1], corners[2]}, mCutPieces);
            for (const cVQMTriangleDicer::tTriangle& piece : mCutPieces)
                AddTriangle(mCutPositions, mCutUVs, piece, pool);
            // The check comes after the pieces were added, so those from the last cut are still
            // used.
            if (!more)
                return false;
        }
    }
    return true;
}

void cVQMGeometrySourcedParticlesEffect::AddTriangle(const std::vector<cQ3DVector3>& positions,
                                                     const std::vector<cQ3DVector2>& uvs,
                                                     const cVQMTriangleDicer::tTriangle& triangle,
                                                     uint32 pool)
{
    const cQ3DVector3& p0 = positions[triangle[0]];
    const cQ3DVector3& p1 = positions[triangle[1]];
    const cQ3DVector3& p2 = positions[triangle[2]];
    const cQ3DMatrix3& rotation = mEffectTransform.rotation;
    const float scale = mEffectTransform.scale;
    // This is the centre of the triangle measured from corner p1, not from the model's origin. For
    // p1 = (3, 0, 0), p0 = (6, 0, 0) and p2 = (3, 3, 0) it is (1, 1, 0).
    const cQ3DVector3 centroid = ((p0 - p1) + (p2 - p1)) * kThird;
    cQuadTri piece;
    // The particle moves with the centre of the piece, and mBase leads from there back to corner
    // p1. Adding it to the particle's position while drawing puts the corner exactly where it was
    // in the model.
    piece.mBase = rotation * centroid * -scale;
    piece.mEdge2 = rotation * (p2 - p1) * scale;
    piece.mEdge0 = rotation * (p0 - p1) * scale;
    piece.mUV1 = uvs[triangle[1]];
    piece.mUV2 = uvs[triangle[2]];
    piece.mUV0 = uvs[triangle[0]];
    mQuadTris.push_back(piece);
    cVQMGeometryParticle* particle =
        CreateParticle(rotation * (p1 + centroid) * scale + mEffectTransform.translation);
    particle->mUserWord = pool;
    // The shape was appended just above, so its index is the last one. It stays valid only as long
    // as mQuadTris is not cleared or reordered.
    particle->mQuadTriIndex = uint32(mQuadTris.size() - 1);
    AddParticle(particle);
}

cKZParticle* cVQMGeometrySourcedParticlesEffect::CreateParticle()
{
    return CreateParticle(mEmitterCentre);
}

cVQMGeometryParticle* cVQMGeometrySourcedParticlesEffect::CreateParticle(const cQ3DVector3& position)
{
    auto* particle = new cVQMGeometryParticle();
    particle->mbAlive = true;
    particle->mPosition = position;
    if (!mpDescription)
        return particle;
    const tDescription& described = *mpDescription;
    const cQ3DBoundingBox& directions = described.mEmitDirection;
    cQ3DVector3 velocity{PieceDraw(directions.minimum.x, directions.maximum.x),
                         PieceDraw(directions.minimum.y, directions.maximum.y),
                         PieceDraw(directions.minimum.z, directions.maximum.z)};
    const float speed = PieceDraw(described.mEmitSpeed);
    const float squared = velocity.dot(velocity);
    // The drawn vector gives only a direction, which is scaled to the drawn speed. A zero vector
    // has no direction and stays at rest.
    if (squared > 0.0f)
        velocity *= speed / std::sqrt(squared);
    if (described.mBombStrength > 0.0f)
    {
        const cQ3DVector3 away = position - described.mBombPosition;
        const float reach = away.dot(away);
        // Dividing by the length makes the added speed equal to the bomb strength at any distance.
        // With away = (3, 0, 4) and a strength of 10 the piece gains (6, 0, 8).
        if (reach >= kLeastReachSquared)
            velocity = velocity + away * (described.mBombStrength / std::sqrt(reach));
    }
    particle->mVelocity = velocity;
    particle->mLife = PieceDraw(described.mLife);
    particle->mSizeScale =
        PieceDraw(1.0f - described.mSizeVary, 1.0f + described.mSizeVary) * mSizeMultiplier;
    particle->mAspectScale = PieceDraw(1.0f - described.mAspectVary, 1.0f + described.mAspectVary);
    // Without variation the factor is 1, so the rotation curve is used as it stands. With it,
    // pieces turn by different amounts and in both directions.
    particle->mRotation =
        described.mRotateVary != 0.0f ? PieceDraw(-described.mRotateVary, described.mRotateVary) : 1.0f;
    return particle;
}

void cVQMGeometrySourcedParticlesEffect::DestroyParticle(cKZParticle* particle)
{
    delete static_cast<cVQMGeometryParticle*>(particle);
}

// Every piece calls this, but only the first call in a frame moves the front: afterwards the radii
// differ until GenerateNewParticles makes them equal. At a speed of 20 and a step of 0.05 seconds
// the front moves by 1.
void cVQMGeometrySourcedParticlesEffect::MoveExplosionFront(float seconds)
{
    if (mExplosionRadius != mPrevExplosionRadius)
        return;
    mExplosionRadius += mpDescription->mExplosionSpeed * seconds;
    const double clock = mCurveTime - std::floor(mCurveTime);
    mExplosionStrength = VQMSampleCurve(mpDescription->mExplosionCurve, float(clock));
}

// Returns false once the piece has outlived its life. With an explosion speed of zero there is no
// front, and the base class moves the piece.
bool cVQMGeometrySourcedParticlesEffect::UpdateParticlePhysics(cVQMEffectsParticle* particle, float seconds)
{
    if (!mpDescription || mpDescription->mExplosionSpeed == 0.0f)
        return cVQMParticlesEffect::UpdateParticlePhysics(particle, seconds);
    const tDescription& described = *mpDescription;
    MoveExplosionFront(seconds);
    const cQ3DVector3 out = particle->mPosition - mExplosionPoint;
    const float r = std::sqrt(std::max(out.dot(out), kLeastReachSquared));
    // A piece waits, unaged, until the front has reached it.
    if (particle->mAge <= 0.0f && mExplosionRadius <= r)
        return true;
    particle->mAge += seconds;
    if (particle->mAge >= particle->mLife)
    {
        particle->mbAlive = false;
        return false;
    }
    const float w = described.mExplosionFrontWidth;
    const float f = described.mExplosionFrontFalloff;
    const float k = 1.0f / f;
    // These tell how many front widths the front had passed the piece by before and after this
    // frame, with zero for a front still short of it.
    const float a = std::max(0.0f, (mPrevExplosionRadius - r) / w);
    const float b = std::max(0.0f, (mExplosionRadius - r) / w);
    // This is the integral of (1 - x) * exp(-f * x) from a to b, so the sum over several frames
    // does not depend on their length while r stays the same. The piece is pushed outward until
    // the front is one width past it, then drawn back more weakly. For f = 1, going from 0 to 1
    // gives about 0.37, and from 1 to 2 about -0.10.
    const float push = k * (k - 1.0f + b) * std::exp(-f * b) - k * (k - 1.0f + a) * std::exp(-f * a);
    const cQ3DVector3 entry = particle->mVelocity;
    cQ3DVector3 velocity = entry + described.mForce * seconds;
    // The effect's own wind is never set, so only the force and the front push.
    velocity = velocity + out * (push * mExplosionStrength / r);
    velocity *= 1.0f - described.mDrag * seconds;
    particle->mVelocity = velocity;
    // The mean of the old and new velocity moves the piece, which is more exact under a steady
    // force than either alone.
    particle->mPosition = particle->mPosition + (velocity + entry) * (seconds * 0.5f);
    return true;
}

void cVQMGeometrySourcedParticlesEffect::RenderActiveParticles(cIVQMDrawContext* context)
{
    if (!context)
        return;
    if (!mbPiecesCreated)
    {
        if (mpMeshAndMaterial)
            RenderIntactModel(*context);
        return;
    }
    RenderPieces(*context);
}

void cVQMGeometrySourcedParticlesEffect::RenderIntactModel(cIVQMDrawContext& context)
{
    cQ3DTransform placed = mSourceTransform;
    placed *= mEffectTransform;
    context.SetModelTransform(placed);
    VQMDrawAttributes attributes;
    attributes.mFlags = 0;
    attributes.mColor = {1.0f, 1.0f, 1.0f};
    attributes.mValue = 1.0f;
    for (uint32 i = 0; i < mpMeshAndMaterial->MeshCount(); ++i)
    {
        context.SetRenderState(mpMeshAndMaterial->Material(i), &attributes);
        context.RenderMesh(mpMeshAndMaterial->Mesh(i));
    }
    // Ends the placeholder count of the delay.
    mLiveCount = 0;
}

void cVQMGeometrySourcedParticlesEffect::RenderPieces(cIVQMDrawContext& context)
{
    for (cVQMPrimitivePool& pool : mPools)
        pool.RestartArrays();
    // The bounds start at the emitter centre instead of empty, so they are valid even when no
    // piece is added.
    mWorldBounds.minimum = mWorldBounds.maximum = mEmitterCentre;
    for (const cKZParticle* particle : mParticles)
        AddPiece(*static_cast<const cVQMGeometryParticle*>(particle));
    DrawPools(context);
}

void cVQMGeometrySourcedParticlesEffect::AddPiece(const cVQMGeometryParticle& particle)
{
    // These indices are assigned in AddTriangle alone, so a particle created in another way is
    // checked here before it can read outside the arrays.
    if (particle.mQuadTriIndex >= mQuadTris.size() || particle.mUserWord >= mPools.size())
        return;
    const tDescription& described = *mpDescription;
    const float t = particle.mLife > 0.0f ? particle.mAge / particle.mLife : 0.0f;
    const float turn = particle.mRotation * VQMSampleCurve(described.mRotateCurve, t);
    const float size = VQMSampleCurve(described.mSizeCurve, t) / kSizeUnit;
    const cQ3DVector3 colour = VQMSampleCurve(described.mColorCurve, t);
    const float alpha = VQMSampleCurve(described.mAlphaCurve, t);
    const cQuadTri& piece = mQuadTris[particle.mQuadTriIndex];
    // The corner at p1 is not scaled or turned, so a piece shrinks towards it and turns about it.
    const cQ3DVector3 corner = particle.mPosition + piece.mBase;
    cQ3DVector3 edge2 = piece.mEdge2 * size;
    cQ3DVector3 edge0 = piece.mEdge0 * size;
    if (turn != 0.0f)
    {
        const float c = std::cos(kPieceFullTurn * turn);
        const float s = std::sin(kPieceFullTurn * turn);
        // The edges are mixed within the plane of the piece. A quarter turn has c = 0 and s = 1,
        // so edge2 becomes the old edge0 and edge0 becomes the old edge2 reversed. The new edge2
        // waits in a because edge0 still needs the old one.
        const cQ3DVector3 a = edge2 * c + edge0 * s;
        edge0 = edge0 * c - edge2 * s;
        edge2 = a;
    }
    mWorldBounds.Extend(corner);
    const uint8 bytes[4] = {VQMParticleColorByte(colour.x * mColorTint.x),
                            VQMParticleColorByte(colour.y * mColorTint.y),
                            VQMParticleColorByte(colour.z * mColorTint.z), VQMParticleColorByte(alpha)};
    const std::pair<cQ3DVector3, const cQ3DVector2*> corners[3] = {
        {corner + edge0, &piece.mUV0}, {corner, &piece.mUV1}, {corner + edge2, &piece.mUV2}};
    cVQMPrimitivePool& pool = mPools[particle.mUserWord];
    uint8* vertices = pool.GetPrimVertices(1);
    for (const auto& [at, uv] : corners)
    {
        const sVF_V3F_C4UB_T2F vertex{at.x,  at.y, at.z, {bytes[0], bytes[1], bytes[2], bytes[3]},
                                      uv->x, uv->y};
        std::memcpy(vertices, &vertex, sizeof vertex);
        vertices += pool.VertexStride();
    }
}

void cVQMGeometrySourcedParticlesEffect::DrawPools(cIVQMDrawContext& context)
{
    // Each textured mesh costs at most one draw, and a pool whose pieces have all gone costs none.
    for (size_t i = 0; i < mPools.size(); ++i)
    {
        if (mPools[i].VerticesUsed() == 0)
            continue;
        context.SetTexture(int(mTextureHandles[i]), 0);
        mPools[i].Draw(context);
    }
}
