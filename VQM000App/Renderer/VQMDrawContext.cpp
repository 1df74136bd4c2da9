/*
 * Sets up the draw context and turns camera, transform, light, fog and plain draw requests into
 * calls on the graphics driver. Init belongs after the driver is attached, because it asks the
 * driver for its video mode and sizes the stage copies from the answer. A camera loads the
 * projection and then the view; model transforms are multiplied onto that view and clear a flag,
 * which lets ResetModelViewTransform skip needless loads. The shade calls share mBaseShade, the
 * light last fetched by SetLighting, and ResetShade returns to it after a draw.
 */
#include "VQM000App/Renderer/VQMDrawContext.h"

#include "HBFrame/Graphic/cIHBGDriver.h"
#include "HBFrame/Graphic/sGDMode.h"
#include "Q3DLib/cQ3DCamera.h"
#include "VQM000App/Renderer/cIVQMLightingManager.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"

#include <algorithm>
#include <cstring>

namespace
{
// Starting colours as red, green, blue and alpha, indexed by the value of the highlight type, so
// the order matters. Init copies them, and SetHighlightColor may then replace single entries.
constexpr cQ3DVector4 kHighlightColors[kVQMHighlightCount] = {
    {1.0f, 1.0f, 1.0f, 1.0f},  {0.0f, 1.0f, 0.0f, 1.0f},  {1.0f, 0.0f, 0.0f, 1.0f}, {0.2f, 0.2f, 0.4f, 0.6f},
    {0.66f, 0.0f, 0.0f, 0.7f}, {0.66f, 0.0f, 0.0f, 1.0f}, {0.5f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.37f, 0.0f, 1.0f},
    {0.5f, 0.0f, 0.0f, 1.0f},  {0.0f, 0.7f, 0.2f, 0.3f},  {0.7f, 0.0f, 0.2f, 0.3f},
};
// Stages 0 and 1 must exist in mStages even on a driver with one texture unit, because the
// emulated second stage reads its settings from mStages[1].
constexpr int kMinimumStages = 2;

// The driver wants column after column; our matrices are row after row.
void Transpose(const cQ3DMatrix4& matrix, float* out16)
{
    // The x translation at row 0, column 3 lands in out16[12], which is where ApplyMaterialStage
    // looks for it.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            out16[column * 4 + row] = matrix.m[row][column];
}

// Rotation and scale fill the upper three by three and the translation the last column, so a point
// is scaled and turned before it is moved, and the translation itself is not scaled.
cQ3DMatrix4 ToMatrix(const cQ3DTransform& transform)
{
    // The scale field counts only when its bit is set in the part mask.
    const float scale = (transform.partMask & cQ3DTransform::kScale) ? transform.scale : 1.0f;
    cQ3DMatrix4 matrix;
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
            matrix.m[row][column] = transform.rotation.m[row][column] * scale;
        matrix.m[row][3] = transform.translation[row];
    }
    matrix.m[3][3] = 1.0f;
    return matrix;
}
} // namespace

VQMDrawContext::VQMDrawContext() : mStages(kMinimumStages)
{
    std::fill(std::begin(mHighlightColors), std::end(mHighlightColors), cQ3DVector4{1, 1, 1, 1});
}

VQMDrawContext::~VQMDrawContext() = default;

void VQMDrawContext::SetGraphicSystems(cIHBGraphicSystem* system, cIHBGraphicSystem2* system2)
{
    mpGraphicSystem = system;
    mpGraphicSystem2 = system2;
}

void VQMDrawContext::SetTerrain(cITRNTerrain* terrain, cIVQMViewObject3D* terrainView)
{
    mpTerrain = terrain;
    mpTerrainView = terrainView;
}

// Runs once until Shutdown clears the flag. Without a driver the values come from a freshly made
// sGDMode.
void VQMDrawContext::Init()
{
    if (mbInitialised)
        return;
    sGDMode mode;
    if (mpDriver)
        mpDriver->GetVideoModeInfo(mode);
    mbDriverFlag1 = mode.hasCombiners;
    mbDriverFlag2 = mode.hasMultiTexture;
    mStageCount = mode.textureUnits;
    // One texture unit still gives max(1, 2) = 2 copies, while mStageCount keeps the driver's own
    // number.
    mStages.resize(size_t(std::max(mStageCount, kMinimumStages)));
    std::copy(std::begin(kHighlightColors), std::end(kHighlightColors), mHighlightColors);
    mDefaultState.PackRenderState(true, true, true, false, false, 0, false, kGDTestLessEqual,
                                  kGDBlendSourceAlpha, kGDBlendOneMinusSourceAlpha, 1, 0.5f, kGDModulate,
                                  kGDModulate);
    // Depth writes are off and less-or-equal passes at equal depth, so a model can be drawn again
    // over its own surface without changing the depth buffer.
    mHighlightState.PackRenderState(true, false, true, false, true, 1, false, kGDTestLessEqual,
                                    kGDBlendSourceAlpha, kGDBlendOneMinusSourceAlpha, 1, 0.5f, kGDModulate,
                                    -1);
    mMaterialCombiner = cGDCombiner{2, {0, 1, 1}, 0, {1, 3, 1}, 0, 0};
    mHighlightCombiner = cGDCombiner{2, {2, 0, 1}, 1, {2, 0, 1}, 0, 0};
    mbInitialised = true;
}

// Only the flag and the render properties are cleared. The other attachments stay, so a later Init
// needs just the properties set again.
void VQMDrawContext::Shutdown()
{
    if (!mbInitialised)
        return;
    mbInitialised = false;
    mpRenderProperties = nullptr;
}

void VQMDrawContext::SetHighlightColor(int index, const cQ3DVector4& color)
{
    if (index >= 0 && index < kVQMHighlightCount)
        mHighlightColors[index] = color;
}

// An index out of range gets entry 0, so the reference is valid for any argument.
const cQ3DVector4& VQMDrawContext::GetHighlightColor(int index) const
{
    return mHighlightColors[index >= 0 && index < kVQMHighlightCount ? index : 0];
}

void VQMDrawContext::SetCamera(cQ3DCamera* camera)
{
    mpCamera = camera;
    if (!camera)
        return;
    LoadProjection();
    // Without this the flag could still vouch for the view of the camera before, and the reset
    // would skip the load.
    mbModelViewIsCameraView = false;
    ResetModelViewTransform();
}

void VQMDrawContext::LoadProjection()
{
    float matrix[16];
    Transpose(mpCamera->ProjectionMatrix(), matrix);
    mpDriver->MatrixMode(kGDMatrixProjection);
    mpDriver->LoadMatrix(matrix);
    // LoadModelViewMatrix loads without choosing a mode, so model-view must be the mode left
    // behind here.
    mpDriver->MatrixMode(kGDMatrixModelView);
}

void VQMDrawContext::ResetModelViewTransform()
{
    if (mbModelViewIsCameraView || !mpCamera)
        return;
    mModelViewTransform = mpCamera->ViewXform();
    ++mModelViewChanges;
    LoadModelView(mModelViewTransform);
    mbModelViewIsCameraView = true;
}

void VQMDrawContext::SetModelTransform(const cQ3DTransform& transform)
{
    mModelTransform = transform;
    ++mModelTransformChanges;
    mModelViewTransform = mpCamera ? mpCamera->ViewXform() : cQ3DTransform();
    mModelViewTransform *= transform;
    ++mModelViewChanges;
    LoadModelView(mModelViewTransform);
    mbModelViewIsCameraView = false;
}

// Works on full matrices, so shear or uneven scale survives. Only mModelViewMatrix is updated, not
// the stored transforms or their change counters.
void VQMDrawContext::SetModelTransform(const cQ3DMatrix4& matrix)
{
    const cQ3DMatrix4 view = ToMatrix(mpCamera ? mpCamera->ViewXform() : cQ3DTransform());
    Transpose(view * matrix, mModelViewMatrix);
    LoadModelViewMatrix();
    mbModelViewIsCameraView = false;
}

void VQMDrawContext::LoadModelView(const cQ3DTransform& transform)
{
    Transpose(ToMatrix(transform), mModelViewMatrix);
    LoadModelViewMatrix();
}

void VQMDrawContext::LoadModelViewMatrix()
{
    mpDriver->LoadMatrix(mModelViewMatrix);
}

void VQMDrawContext::GetModelViewMatrix(float* out16) const
{
    std::memcpy(out16, mModelViewMatrix, sizeof mModelViewMatrix);
}

void VQMDrawContext::SetDepthOffset(int steps)
{
    if (steps == mDepthOffset)
        return;
    mDepthOffset = steps;
    if (!mpCamera)
        return;
    // With a unit of 2, three steps give the camera an offset of 6. Without render properties the
    // unit is 0 and so is the offset.
    const int unit =
        mpRenderProperties ? mpRenderProperties->IntValue(cIVQMRenderProperties::kDepthOffset) : 0;
    mpCamera->SetDepthOffset(float(steps * unit));
    // The offset lives in the camera's projection, which the driver sees only once it is loaded
    // again.
    LoadProjection();
}

void VQMDrawContext::SetLighting(bool on)
{
    if (on == mbLightingOn)
        return;
    mbLightingOn = on;
    if (!on)
    {
        mpDriver->ColorMultiplier(1.0f, 1.0f, 1.0f);
        return;
    }
    // Without a manager mBaseShade keeps its last value, which is white at first.
    if (mpLightingManager)
        mpLightingManager->GetGlobalLight(&mBaseShade);
    SetColorMultiplier(mBaseShade);
}

// The driver multiplies colour and alpha through its lighting stage, and the
// first multiplier switches that stage on; a stage switched on by an alpha
// multiplier before it was given a light draws every vertex colour black.
// So the light the cached flag stands for is sent along with the other states.
void VQMDrawContext::SendLighting()
{
    SetColorMultiplier(mbLightingOn ? mBaseShade : cQ3DVector3{1.0f, 1.0f, 1.0f});
}

void VQMDrawContext::SetColorMultiplier(const cQ3DVector3& color)
{
    mpDriver->ColorMultiplier(color.x, color.y, color.z);
}

// The shade is a factor on the base light: 0.5 under a base of 0.8 sends 0.4.
void VQMDrawContext::SetShade(const cQ3DVector3& shade)
{
    SetColorMultiplier({shade.x * mBaseShade.x, shade.y * mBaseShade.y, shade.z * mBaseShade.z});
    mbShadeSet = true;
}

void VQMDrawContext::SetSelfLitShade(const cQ3DVector3& shade)
{
    SetColorMultiplier(shade);
    mbShadeSet = true;
}

void VQMDrawContext::SetModelShade(cIQ3DModelInstance* instance, cQ3DVector3* tint)
{
    cQ3DVector3 light;
    // The model's own light is used if the manager has one; failing that, the global light stands
    // in.
    if (!mpLightingManager || !mpLightingManager->GetModelLight(instance, &light))
        light = mBaseShade;
    if (tint)
        light = {light.x * tint->x, light.y * tint->y, light.z * tint->z};
    SetColorMultiplier(light);
    mbShadeSet = true;
}

void VQMDrawContext::ResetShade()
{
    if (!mbShadeSet)
        return;
    SetColorMultiplier(mBaseShade);
    mbShadeSet = false;
}

// No copy is kept, so the value goes out on each call and holds for later draws until another
// alpha multiplier is sent.
void VQMDrawContext::SetTransparency(float alpha)
{
    mpDriver->AlphaMultiplier(alpha);
}

void VQMDrawContext::ResetTransparency()
{
    mpDriver->AlphaMultiplier(1.0f);
}

// Fog mode is sent only when fog goes on, but colour and distances are compared and sent even
// while it is off. A null colour leaves the colour alone; otherwise it must point to four floats.
void VQMDrawContext::SetFog(bool on, const float* color, float start, float end)
{
    if (on != mbFogOn)
    {
        mbFogOn = on;
        if (on)
        {
            mpDriver->Enable(kGDStateFog);
            mpDriver->Fog(kGDFogMode, kGDFogLinear);
        }
        else
            mpDriver->Disable(kGDStateFog);
    }
    if (color && !std::equal(color, color + 3, mFogColor))
    {
        std::copy(color, color + 4, mFogColor);
        mpDriver->Fog(kGDFogColor, color);
    }
    // The largest float leaves a distance as it is.
    if (start != kFogUnchanged && start != mFogStart)
    {
        mFogStart = start;
        mpDriver->Fog(kGDFogStart, &start);
    }
    if (end != kFogUnchanged && end != mFogEnd)
    {
        mFogEnd = end;
        mpDriver->Fog(kGDFogEnd, &end);
    }
}

void VQMDrawContext::SetVertexBuffer(eGDVertexFormat format, unsigned, const void* data)
{
    mpDriver->InterleavedArrays(format, 0, data);
}

void VQMDrawContext::SetIndexBuffer(unsigned, const unsigned short* indices)
{
    mpIndexBuffer = indices;
}

void VQMDrawContext::DrawPrims(eGDPrimType type, eGDVertexFormat format, unsigned count, const void* data)
{
    mpDriver->InterleavedArrays(format, 0, data);
    mpDriver->DrawArrays(type, 0, int32(count));
}

void VQMDrawContext::DrawPrims(eGDPrimType type, int first, int count)
{
    mpDriver->DrawArrays(type, first, count);
}

// The start counts indices, not bytes: start 6 and count 3 read entries 6, 7 and 8 of the buffer
// given to SetIndexBuffer.
void VQMDrawContext::DrawPrimsIndexed(eGDPrimType type, int start, int count)
{
    mpDriver->DrawElements(type, count, kGDTypeUnsignedShort, mpIndexBuffer + start);
}

void VQMDrawContext::DrawPrimsIndexed(eGDPrimType type, int count, const unsigned short* indices)
{
    mpDriver->DrawElements(type, count, kGDTypeUnsignedShort, indices);
}
