#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "Q3DLib/cQ3DVector2.h"
#include "VQMEffects/cVQMParticlesEffect.h"
#include "VQMEffects/cVQMTriangleDicer.h"
#include "VQMLib/Drawing/cVQMPrimitivePool.h"

#include <vector>

class cIQ3DMeshAndMaterial;
class cIVQMDrawContext;
struct cVQMGeometryParticle;

// A model that bursts into pieces cut from its own triangles. While the
// start delay runs the model shows whole; then every triangle of its
// textured meshes is diced, each piece becomes a particle, and an explosion
// front spreading from the explosion point drives them apart as it reaches
// them. The pieces of each textured material are drawn together with that
// material's texture.
class cVQMGeometrySourcedParticlesEffect : public cVQMParticlesEffect
{
public:
    // Parameters of SetFloatParams.
    enum : uint32
    {
        // The explosion point on a view ray: a point and a direction.
        kParamExplosionRay = 9,
        kParamExplosionPoint = 8,
        kParamShellOffset = 257,
    };
    // The frame's clock of the explosion curve stops just short of its end.
    static constexpr float kHeldCurveTime = 0.99989998f;

    // One piece: a triangle kept as its corner 1 and the two edges from it,
    // already turned and scaled by the effect transform.
    struct cQuadTri
    {
        // Corner 1 from the piece's centroid.
        cQ3DVector3 mBase;
        cQ3DVector3 mEdge2;
        cQ3DVector3 mEdge0;
        cQ3DVector2 mUV1;
        cQ3DVector2 mUV2;
        cQ3DVector2 mUV0;
    };

    cVQMGeometrySourcedParticlesEffect();

    bool Init() override;
    bool Shutdown() override;
    bool SetFloatParams(tParamType type, const float* values, int count) override;
    void SetDescription(cVQMParticlesDescription* description) override;
    void SetModel(cIQ3DModelInstance* model) override;
    void GenerateNewParticles() override;
    using cVQMParticlesEffect::CreateParticle;
    cKZParticle* CreateParticle() override;
    void DestroyParticle(cKZParticle* particle) override;
    bool UpdateParticlePhysics(cVQMEffectsParticle* particle, float seconds) override;
    // The whole model before it is cut, its pieces afterwards.
    void RenderActiveParticles(cIVQMDrawContext* context) override;

    void SetGeometrySource(uint32 modelID);
    void SetGeometrySource(cIQ3DMeshAndMaterial* geometry);
    // On the ray from origin along direction, at the model's middle depth
    // along it, moved on by the shell offset.
    void SetExplosionPointFromViewDir(const cQ3DVector3& origin, const cQ3DVector3& direction);
    void CreateParticlesFromModelTriangles();

    const std::vector<cQuadTri>& QuadTris() const { return mQuadTris; }
    const cQ3DVector3& ExplosionPoint() const { return mExplosionPoint; }
    bool PiecesCreated() const { return mbPiecesCreated; }

protected:
    ~cVQMGeometrySourcedParticlesEffect() override;

private:
    void SetupArrays();
    void ReleaseGeometry();
    void DestroyAllParticles();
    // The pieces of one mesh, all of whose groups are diced from a fresh
    // copy of its vertices.
    bool DiceMesh(uint32 mesh, uint32 pool, cVQMTriangleDicer& dicer);
    void AddTriangle(const std::vector<cQ3DVector3>& positions, const std::vector<cQ3DVector2>& uvs,
                     const cVQMTriangleDicer::tTriangle& triangle, uint32 pool);
    cVQMGeometryParticle* CreateParticle(const cQ3DVector3& position);
    void MoveExplosionFront(float seconds);
    void RenderIntactModel(cIVQMDrawContext& context);
    void RenderPieces(cIVQMDrawContext& context);
    void AddPiece(const cVQMGeometryParticle& particle);
    void DrawPools(cIVQMDrawContext& context);

    std::vector<cQuadTri> mQuadTris;
    // One a textured material, in material order.
    std::vector<cVQMPrimitivePool> mPools;
    std::vector<uint32> mTextureHandles;
    std::vector<cJXAutoRefCount<cQ3DTextureBinding>> mTextureBindings;
    cJXAutoRefCount<cIQ3DMeshAndMaterial> mpMeshAndMaterial;
    bool mbPiecesCreated = false;
    cQ3DVector3 mExplosionPoint;
    float mExplosionRadius = 0.0f;
    float mPrevExplosionRadius = 0.0f;
    float mExplosionStrength = 0.0f;
    float mShellOffset = 0.0f;
    // Kept from cut to cut so that cutting allocates little.
    std::vector<cQ3DVector3> mCutPositions;
    std::vector<cQ3DVector2> mCutUVs;
    std::vector<cVQMTriangleDicer::tTriangle> mCutPieces;
};
