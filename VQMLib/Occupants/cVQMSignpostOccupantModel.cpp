/*
 * Builds the sign's geometry from its glyphs and the current view, then draws and picks it. The
 * quads lie in the sign's own plane at z 0, with x centred on the post and y rising from the
 * ground; only the transform turns and places them. RebuildModel measures the layout, builds the
 * quads, turns the sign, derives the boxes and reports the change. Draw and Pick use the stored
 * results and measure nothing themselves, so a change of text, view or edit mode shows only after
 * a rebuild.
 */
#include "Q3DLib/VQMPickTypes.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQMLib/Drawing/cIVQMDrawContext.h"
#include "VQMLib/Drawing/cIVQMGlyphTextureInfo.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Occupants/cVQMSignpostOccupant.h"
#include "VQMLib/Utility/VQMGeometryUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

namespace
{
// Indexed by the zoom level, on top of the conversion from view units.
constexpr float kScaleByZoom[5] = {0.5f, 0.75f, 1.0f, 1.5f, 2.0f};
// Row 0 is the plain background and row 1 the dynamic one. The masked property is used directly as
// the row, so its bit must have the value 1.
constexpr uint8 kBackColor[2][4] = {{0x90, 0xAC, 0xBE, 0xFF}, {0xFF, 0xFF, 0xFF, 0xCC}};
constexpr uint8 kCaretColor[4] = {0x4E, 0x55, 0x6A, 0xFF};
constexpr cQ3DVector3 kTextColor{0.31f, 0.34f, 0.42f};
// In the corner order of the quads: top-left, bottom-left, bottom-right, top-right.
constexpr float kFrameUV[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
// The side edges' texture lies turned.
constexpr float kTurnedFrameUV[4][2] = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};

// View units to world units; one to one without a view.
float SignWorldUnits(float viewUnits)
{
    return WL::spViewUtilities ? WL::spViewUtilities->ViewportUnitsToWorldUnits(viewUnits) : viewUnits;
}

// Corners given top-left, bottom-left, bottom-right, top-right.
cVQMSignpostOccupant::cTexturedQuad SignTexturedQuad(float left, float top, float right, float bottom,
                                                     const float (&uv)[4][2])
{
    const float corners[4][2] = {{left, top}, {left, bottom}, {right, bottom}, {right, top}};
    cVQMSignpostOccupant::cTexturedQuad quad{};
    for (size_t corner = 0; corner < 4; ++corner)
        quad[corner] = {corners[corner][0], corners[corner][1], 0.0f, uv[corner][0], uv[corner][1]};
    return quad;
}

cVQMSignpostOccupant::cColouredQuad SignColouredQuad(float left, float top, float right, float bottom,
                                                     const uint8 (&rgba)[4])
{
    const float corners[4][2] = {{left, top}, {left, bottom}, {right, bottom}, {right, top}};
    cVQMSignpostOccupant::cColouredQuad quad{};
    for (size_t corner = 0; corner < 4; ++corner)
        quad[corner] = {corners[corner][0], corners[corner][1], 0.0f, {rgba[0], rgba[1], rgba[2], rgba[3]}};
    return quad;
}

// The world box of a box in the sign's plane, through the transform.
cQ3DBoundingBox SignWorldBox(const cQ3DTransform& transform, float x1, float y1, float x2, float y2)
{
    // Two opposite corners are enough, because the box is flat and the sign is turned about the
    // vertical axis only.
    const cQ3DVector3 corners[2] = {{x1, y1, 0.0f}, {x2, y2, 0.0f}};
    cQ3DVector3 placed[2];
    transform.TransformPoints(corners, placed, 2);
    cQ3DBoundingBox box;
    for (int axis = 0; axis < 3; ++axis)
    {
        // The turn can swap the corners: after half a turn a left edge at -10 lies at 10, so each
        // axis is sorted again.
        box.minimum[axis] = std::min(placed[0][axis], placed[1][axis]);
        box.maximum[axis] = std::max(placed[0][axis], placed[1][axis]);
    }
    return box;
}

void DrawFlat(cIVQMDrawContext& context, const cVQMSignpostOccupant::cColouredQuad& quad)
{
    // Coloured vertices carry no texture coordinates, so texturing is off for this one draw and on
    // again for the textured quads that follow.
    context.EnableTextureStateFlag(false, 0);
    context.DrawPrims(kGDPrimQuads, kGDVertexFormatV3F_C4UB, 4, quad.data());
    context.EnableTextureStateFlag(true, 0);
}

void DrawTextured(cIVQMDrawContext& context, const cQ3DTextureBinding* binding,
                  const cVQMSignpostOccupant::cTexturedQuad& quad)
{
    // A missing binding selects texture 0; the quad is still drawn.
    context.SetTexture(binding ? int(binding->GetTextureID()) : 0, 0);
    context.DrawPrims(kGDPrimQuads, kGDVertexFormatV3F_T2F, 4, quad.data());
}
} // namespace

cVQMSignpostOccupant::cLayout cVQMSignpostOccupant::MeasureLayout(float& scale) const
{
    float width = 0.0f;
    float height = 0.0f;
    // Glyphs stand side by side, so widths add up and the tallest sets the height: 10 by 20 and 12
    // by 24 give 22 by 24.
    for (const cIVQMGlyphTextureInfo* glyph : mGlyphs)
    {
        const cJXSize size = glyph->GetGlyphSize();
        width += float(size.width);
        height = std::max(height, float(size.height));
    }
    // An empty sign still needs a board. While edited it measures 4 by 24 view units, the caret's
    // room alone, and otherwise 1 by 24.
    if (mbEditMode)
    {
        width += kEditCaretRoom;
        if (height == 0.0f)
            height = kDefaultTextHeight;
    }
    else if (width == 0.0f)
    {
        width = kEmptyTextWidth;
        height = kDefaultTextHeight;
    }
    // The middle zoom has the factor 1.0 and holds when there is no view to ask.
    int zoom = 2;
    int rotation = 0;
    if (WL::spViewUtilities)
        WL::spViewUtilities->GetZoomAndRotation(zoom, rotation);
    // The clamp keeps the index inside the table: a zoom of 7 is treated as 4 and gives 2.0.
    scale = kScaleByZoom[std::clamp(zoom, 0, 4)];
    const float textWidth = SignWorldUnits(width) * scale;
    const float textHeight = SignWorldUnits(height) * scale;
    const float margin = SignWorldUnits(kMargin) * scale;
    cLayout layout{};
    layout.margin = margin;
    // The rows are counted down from the top and end at 0. With no view, scale 1 and a text height
    // of 24, the margin is 8 and the top 24 + 64 + 24 = 112; then follow 104, 80, 72 and 8, and
    // the ground is 0.
    layout.top = 3.0f * margin + SignWorldUnits(kPostHeight) * scale + textHeight;
    layout.textTop = layout.top - margin;
    layout.textBottom = layout.textTop - textHeight;
    layout.boardBottom = layout.textBottom - margin;
    layout.postBottom = layout.boardBottom - SignWorldUnits(kPostHeight) * scale;
    layout.ground = layout.postBottom - margin;
    layout.textLeft = -textWidth / 2.0f;
    layout.textRight = textWidth / 2.0f;
    layout.outerLeft = layout.textLeft - margin;
    layout.outerRight = layout.textRight + margin;
    return layout;
}

// The order matters: the world boxes go through the transform, so the sign is turned before
// BuildBounds, and Replace comes last because it announces the new boxes.
void cVQMSignpostOccupant::RebuildModel()
{
    float scale = 1.0f;
    const cLayout layout = MeasureLayout(scale);
    BuildQuads(layout, scale);
    FaceCamera();
    BuildBounds(layout);
    Replace();
}

void cVQMSignpostOccupant::BuildQuads(const cLayout& l, float scale)
{
    mBackground = SignColouredQuad(l.textLeft, l.textTop, l.textRight, l.textBottom,
                                   kBackColor[GetProperties() & kPropertyDynamic]);
    // Half the post's width, which makes the post one margin wide.
    const float post = l.margin / 2.0f;
    // Four corners, top and bottom edge, left and right edge, post and foot. Changing this order
    // means changing the texture ids too, since DrawWhole pairs them by index.
    mFrameQuads = {SignTexturedQuad(l.outerLeft, l.top, l.textLeft, l.textTop, kFrameUV),
                   SignTexturedQuad(l.textRight, l.top, l.outerRight, l.textTop, kFrameUV),
                   SignTexturedQuad(l.outerLeft, l.textBottom, l.textLeft, l.boardBottom, kFrameUV),
                   SignTexturedQuad(l.textRight, l.textBottom, l.outerRight, l.boardBottom, kFrameUV),
                   SignTexturedQuad(l.textLeft, l.top, l.textRight, l.textTop, kFrameUV),
                   SignTexturedQuad(l.textLeft, l.textBottom, l.textRight, l.boardBottom, kFrameUV),
                   SignTexturedQuad(l.outerLeft, l.textTop, l.textLeft, l.textBottom, kTurnedFrameUV),
                   SignTexturedQuad(l.textRight, l.textTop, l.outerRight, l.textBottom, kTurnedFrameUV),
                   SignTexturedQuad(-post, l.boardBottom, post, l.postBottom, kFrameUV),
                   SignTexturedQuad(-post, l.postBottom, post, l.ground, kFrameUV)};
    mGlyphQuads.clear();
    float x = l.textLeft;
    for (const cIVQMGlyphTextureInfo* glyph : mGlyphs)
    {
        VQMRect<float> uv;
        glyph->GetGlyphTextureCoordinates(uv);
        // A glyph keeps its own width but is stretched over the full text height. Its right edge
        // is the next one's left edge, so no gaps appear.
        const float next = x + SignWorldUnits(float(glyph->GetGlyphSize().width)) * scale;
        const float corners[4][2] = {{uv.x1, uv.z1}, {uv.x1, uv.z2}, {uv.x2, uv.z2}, {uv.x2, uv.z1}};
        mGlyphQuads.push_back(SignTexturedQuad(x, l.textTop, next, l.textBottom, corners));
        x = next;
    }
    // Here x is the end of the text, or its left edge when there are no glyphs. The caret is built
    // in either mode; DrawWhole decides whether it appears.
    const float caretLeft = x + SignWorldUnits(kCaretGap);
    mCaret = SignColouredQuad(caretLeft, l.textTop, caretLeft + SignWorldUnits(kCaretWidth) * scale,
                              l.textBottom, kCaretColor);
}

// Changes only the vertex colours, so SetDynamic can switch the background without a new layout.
void cVQMSignpostOccupant::Recolour()
{
    for (cColouredVertex& vertex : mBackground)
        std::copy_n(kBackColor[GetProperties() & kPropertyDynamic], 4, vertex.rgba);
}

void cVQMSignpostOccupant::FaceCamera()
{
    // Starts again from no turn at all, so that repeated rebuilds do not add up their rotations.
    // The translation is kept.
    mTransform.scale = 1.0f;
    mTransform.rotation = cQ3DMatrix3::Identity();
    mTransform.partMask &= ~(cQ3DTransform::kScale | cQ3DTransform::kRotation);
    if (WL::spViewUtilities)
    {
        const cQ3DVector3& look = WL::spViewUtilities->GetViewDirection();
        // The height of the view direction is ignored, which keeps the sign upright. Looking along
        // -z needs no turn; looking along -x gives atan2(1, 0), a quarter turn.
        mTransform.Rotate({0.0f, 1.0f, 0.0f}, std::atan2(-look.x, -look.z));
    }
    ++mTransform.changeCounter;
}

void cVQMSignpostOccupant::BuildBounds(const cLayout& l)
{
    mLocalBounds = {{l.outerLeft, l.ground, 0.0f}, {l.outerRight, l.top, 0.0f}};
    mWorldBounds = SignWorldBox(mTransform, l.outerLeft, l.ground, l.outerRight, l.top);
    const float min[3] = {mWorldBounds.minimum.x, mWorldBounds.minimum.y, mWorldBounds.minimum.z};
    const float max[3] = {mWorldBounds.maximum.x, mWorldBounds.maximum.y, mWorldBounds.maximum.z};
    SetBoundingBox(min, max);
    // Board and post get separate boxes, so that the empty space beside the post does not count as
    // the sign.
    mBoardPick = SignWorldBox(mTransform, l.outerLeft, l.boardBottom, l.outerRight, l.top);
    mPostPick = SignWorldBox(mTransform, -l.margin / 2.0f, l.ground, l.margin / 2.0f, l.boardBottom);
}

bool cVQMSignpostOccupant::Pick(cVQMPickContext* context)
{
    if (!context)
        return false;
    for (const cQ3DBoundingBox* box : {&mBoardPick, &mPostPick})
    {
        const float min[3] = {box->minimum.x, box->minimum.y, box->minimum.z};
        const float max[3] = {box->maximum.x, box->maximum.y, box->maximum.z};
        if (VQMGeometryUtilities::PickBoundingBox(context, min, max))
            return true;
    }
    return false;
}

int32 cVQMSignpostOccupant::Draw(cIQ3DModelRenderer* renderer, bool)
{
    // The cast is unchecked, so a renderer passed here must be a cIVQMDrawContext. Before Init
    // nothing is drawn, yet the result is the same.
    if (renderer && IsInitialized())
        DrawWhole(*static_cast<cIVQMDrawContext*>(renderer));
    return kDrawDone;
}

void cVQMSignpostOccupant::DrawWhole(cIVQMDrawContext& context)
{
    context.SetModelTransform(mTransform);
    context.ClearTexTransform(0);
    context.SetRenderState(mRenderState);
    context.ResetTransparency();
    context.SetTexWrapModes(kGDClamp, kGDClamp, 0);
    DrawFlat(context, mBackground);
    context.SetShade(kTextColor);
    // Glyphs, caret and frame lie in the same plane as the background, so they are drawn with a
    // depth offset to keep them from fighting with it.
    context.SetDepthOffset(1);
    // Bounded by both lists, because the glyphs can be reloaded or released while the quads still
    // belong to the last rebuild.
    for (size_t index = 0; index < mGlyphs.size() && index < mGlyphQuads.size(); ++index)
        DrawTextured(context, mGlyphs[index]->GetTextureBinding(), mGlyphQuads[index]);
    // The text colour must not tint the caret and the frame.
    context.ResetShade();
    if (mbEditMode && mbCaretShown)
        DrawFlat(context, mCaret);
    for (size_t index = 0; index < mFrameQuads.size(); ++index)
        DrawTextured(context, mFrameTextures[index], mFrameQuads[index]);
    // Restored so that the offset does not carry over to whatever is drawn next.
    context.SetDepthOffset(0);
}
