#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIQ3DModelInstance;
class cIQ3DModelRenderer;
class cIVQMLightingManager;
class cQ3DTextureBinding;
struct cQ3DMatrix4;
struct cQ3DVector3;
struct sVF_V3F_C4UB_T2F;

// The draw context's operations that network pieces draw with. The network
// library is built before the renderer and cannot see its draw context, so
// the renderer's folder implements this over the context a piece's Draw is
// given; a piece makes one through the class registry, shares it with every
// piece and passes that context to each call. Main thread only.
class cIVQMNetworkDrawContext : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x4A1C7E53;
    // The implementation is made by the same ID.
    static constexpr uint32 kCLSID = 0x4A1C7E53;

    // The plain pieces' render states: blended, without blending, and the
    // extra pass that tints a highlighted piece.
    enum eRenderState
    {
        kRenderStateBlended,
        kRenderStateNoBlend,
        kRenderStateHighlight,
        // Underground pieces: trench and walls unblended, the body blended,
        // and their highlight without texture.
        kRenderStateTrench,
        kRenderStateUndergroundBody,
        kRenderStateUndergroundHighlight,
        // Power poles: footings and wires alpha-tested, unblended, and seen
        // from both sides, since a wire shows its underside as often.
        kRenderStatePowerPole,
        kRenderStateCount
    };
    // How texture stage 0 wraps, alike in both directions.
    enum eTextureWrap
    {
        kWrapClamp,
        kWrapRepeat,
        // Clamped, and minified through the mipmaps.
        kWrapClampMipmapped
    };
    // How DrawModelMeshes draws, bit by bit.
    enum eModelMeshOption : uint32
    {
        // Each mesh in the light the model stands in, untinted, instead of
        // the shade set before.
        kModelMeshOwnLight = 0x1,
        // Both faces: a mirrored model turns its faces inside out.
        kModelMeshNoCulling = 0x2,
    };

    virtual cIVQMLightingManager* GetLightingManager(cIQ3DModelRenderer* context) = 0;
    virtual void SetRenderState(cIQ3DModelRenderer* context, eRenderState state) = 0;
    virtual void ResetModelViewTransform(cIQ3DModelRenderer* context) = 0;
    virtual void SetSelfLitShade(cIQ3DModelRenderer* context, const cQ3DVector3& shade) = 0;
    virtual void ResetShade(cIQ3DModelRenderer* context) = 0;
    // Stage 0 wraps as asked and filters linearly, through the mipmaps
    // where asked.
    virtual void SetTextureSampling(cIQ3DModelRenderer* context, eTextureWrap wrap) = 0;
    virtual void SetTexture(cIQ3DModelRenderer* context, const cQ3DTextureBinding* texture) = 0;
    // The vertices DrawIndexedTriangles indexes; they must outlive the draws.
    virtual void SetVertexBuffer(cIQ3DModelRenderer* context, const sVF_V3F_C4UB_T2F* vertices,
                                 int count) = 0;
    // A triangle list of count indices into the vertex buffer.
    virtual void DrawIndexedTriangles(cIQ3DModelRenderer* context, const uint16* indices, int count) = 0;
    // A triangle list of count vertices of its own.
    virtual void DrawTriangles(cIQ3DModelRenderer* context, const sVF_V3F_C4UB_T2F* vertices, int count) = 0;
    // Quads of four vertices each, count vertices in all.
    virtual void DrawQuads(cIQ3DModelRenderer* context, const sVF_V3F_C4UB_T2F* vertices, int count) = 0;
    virtual void DrawTriangleStrip(cIQ3DModelRenderer* context, const sVF_V3F_C4UB_T2F* vertices,
                                   int count) = 0;
    // The meshes of the instance placed by the matrix (row by row, the
    // translation in the fourth column), each with its material blended by
    // source alpha and applied with the instance's draw attributes. The
    // materials themselves stay as they are, so other draws of the model
    // are not changed. options: eModelMeshOption bits.
    virtual void DrawModelMeshes(cIQ3DModelRenderer* context, cIQ3DModelInstance* instance,
                                 const cQ3DMatrix4& placement, uint32 options) = 0;
    // The renderer's pass over the models, from 0; a model that asks to be
    // drawn again is drawn in the next pass.
    virtual int GetPassNumber(cIQ3DModelRenderer* context) = 0;

protected:
    ~cIVQMNetworkDrawContext() override = default;
};
