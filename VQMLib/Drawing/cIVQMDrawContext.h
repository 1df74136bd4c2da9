#pragma once
#include "HBFrame/Graphic/GDTypes.h"
#include "Q3DLib/cIQ3DModelRenderer.h"

struct cGDCombiner;
class cIQ3DModelInstance;
class cIVQMLightingManager;
class cIVQMRenderProperties;
class cIVQMViewObject3D;
class cIVQMViewUtilities;
class cQ3DCamera;
class cQ3DMaterial;
class cVQMPackedRenderState;
struct cQ3DBoundingBox;
struct cQ3DMatrix4;
struct cQ3DMesh;
struct cQ3DTransform;
struct cQ3DVector3;
struct cQ3DVector4;

// The city view's draw context as the models and occupants that draw
// themselves see it: they are built before the renderer and are handed the
// context as the model renderer of their Draw. Each setting reaches the driver
// only when it differs from what the context believes the driver holds.
class cIVQMDrawContext : public cIQ3DModelRenderer
{
public:
    // What the renderer tells its drawers about the frame being drawn.
    virtual int32 GetPassNumber() const = 0;
    virtual int32 GetViewUpdateReason() const = 0;
    virtual cIVQMLightingManager* GetLightingManager() const = 0;
    virtual cIVQMRenderProperties* GetRenderProperties() const = 0;
    virtual cIVQMViewObject3D* GetTerrainView() const = 0;
    virtual cIVQMViewUtilities* GetViewUtilities() const = 0;

    // Transforms.
    virtual void ResetModelViewTransform() = 0;
    virtual void SetModelTransform(const cQ3DTransform& transform) = 0;
    virtual void SetModelTransform(const cQ3DMatrix4& matrix) = 0;
    virtual void GetModelViewMatrix(float* out16) const = 0;
    virtual void SetDepthOffset(int steps) = 0;

    // Single settings.
    virtual void EnableBlendStateFlag(bool on) = 0;
    virtual void EnableTextureStateFlag(bool on, int stage) = 0;
    virtual void SetTexture(int id, int stage) = 0;
    virtual void SetTexCoord(eGDTexCoordSource source, int stage) = 0;
    virtual void SetTexWrapModes(eGDTextureParam u, eGDTextureParam v, int stage) = 0;
    virtual void SetTexFiltering(eGDTextureParam magnification, eGDTextureParam minification, int stage) = 0;
    virtual void SetTexCombiner(const cGDCombiner& combiner, int stage) = 0;
    virtual void SetTexColor(const cQ3DVector4& color) = 0;
    virtual void SetTexTransform4(const cQ3DMatrix4& matrix, int stage) = 0;
    virtual void ClearTexTransform(int stage) = 0;

    // Whole states.
    virtual void SetRenderState(const cVQMPackedRenderState& state) = 0;
    virtual void SetDefaultRenderState() = 0;
    // The state a model material asks for, with the instance's attributes
    // (may be null) on top.
    virtual void SetRenderState(const cQ3DMaterial& material, VQMDrawAttributes* attributes) = 0;
    // Every state to its default, whatever the context believes is set.
    virtual void SetDefaultRenderStateUnilaterally() = 0;
    // The camera the context draws through; a window's own camera for a
    // while, given back afterwards.
    virtual void SetCamera(cQ3DCamera* camera) = 0;

    // Shade and transparency.
    virtual void SetShade(const cQ3DVector3& shade) = 0;
    // A shade that the lights do not darken.
    virtual void SetSelfLitShade(const cQ3DVector3& shade) = 0;
    virtual void SetModelShade(cIQ3DModelInstance* instance, cQ3DVector3* tint) = 0;
    virtual void ResetShade() = 0;
    virtual void SetTransparency(float alpha) = 0;
    virtual void ResetTransparency() = 0;

    // Geometry.
    virtual void DrawPrims(eGDPrimType type, eGDVertexFormat format, unsigned count, const void* data) = 0;
    virtual void DrawPrims(eGDPrimType type, int first, int count) = 0;
    // Vertices held for the indexed draws that follow; the data must outlive them.
    virtual void SetVertexBuffer(eGDVertexFormat format, unsigned count, const void* data) = 0;
    virtual void DrawPrimsIndexed(eGDPrimType type, int count, const unsigned short* indices) = 0;
    virtual void RenderMesh(const cQ3DMesh& mesh) = 0;
    // A lit, translucent box, for debugging views.
    virtual void DrawBoundingBox(const cQ3DBoundingBox& box, const cQ3DVector4& color) = 0;

protected:
    ~cIVQMDrawContext() override = default;
};
