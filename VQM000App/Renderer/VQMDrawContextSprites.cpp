/*
 * Draws a sprite as one textured fan of four vertices and measures how much world length a pixel
 * covers. RenderSprite loads the plain camera view, sets shade, state, fade and texture, draws,
 * and then resets both multipliers for the next drawer.
 */
#include "HBFrame/Graphic/GDTypes.h"
#include "Q3DLib/cQ3DCamera.h"
#include "Q3DLib/cQ3DSpriteVertex.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"

namespace
{
// Sprites are cut out by their alpha and blended over what lies behind.
const cVQMPackedRenderState& SpriteRenderState()
{
    static const cVQMPackedRenderState state = []
    {
        cVQMPackedRenderState made;
        made.PackRenderState(true, true, true, true, true, 1, false, kGDTestLessEqual, kGDBlendSourceAlpha,
                             kGDBlendOneMinusSourceAlpha, kGDTestGreater, 0.5f, kGDModulate, -1);
        return made;
    }();
    return state;
}
} // namespace

float VQMDrawContext::GetPixelWorldSize() const
{
    float pixel = 0.0f;
    if (mpViewUtilities)
        pixel = mpViewUtilities->ViewportUnitsToWorldUnits(1.0f);
    else if (mpCamera)
    {
        float left = 0, right = 0, bottom = 0, top = 0, nearDistance = 0, farDistance = 0;
        mpCamera->GetViewVolume(left, right, bottom, top, nearDistance, farDistance);
        float width = 0, height = 0;
        mpCamera->GetViewport(width, height);
        // A view 200 units across on 800 pixels gives 0.25, which a custom magnification of 2
        // makes 0.5. A width of 0 gives 0 instead of a division by zero.
        pixel = width > 0 ? (right - left) / width : 0.0f;
    }
    return mpCameraControl ? pixel * mpCameraControl->GetCustomMagnification() : pixel;
}

void VQMDrawContext::RenderSprite(cIQ3DModelInstance* instance, const VQMDrawAttributes& attributes,
                                  uint32 textureID, const cQ3DSpriteVertex* vertices)
{
    // The vertices are in world coordinates.
    ResetModelViewTransform();
    cQ3DVector3 tint = attributes.mColor;
    if (attributes.mFlags & VQMDrawAttributes::kAttributeColor)
        SetSelfLitShade(tint);
    else
        SetModelShade(instance, &tint);
    SetRenderState(SpriteRenderState());
    if (attributes.mFlags & VQMDrawAttributes::kFade)
    {
        SetTransparency(attributes.mValue);
        // Must follow SetRenderState, whose state carries the full reference of 0.5. At a fade of
        // 0.4 it drops to 0.2, so the sprite keeps its outline while it fades.
        SetAlphaFunc(kGDTestGreater, attributes.mValue * 0.5f);
    }
    SetTexture(int(textureID), 0);
    DrawPrims(kGDPrimTriangleFan, kGDVertexFormatV3F_C4UB_T2F, 4, vertices);
    ResetShade();
    ResetTransparency();
}
