#include "VQMLib/Occupants/cVQMConstructionOccupant.h"

#include "HBFrame/Graphic/GDTypes.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cQ3DMatrix4.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQMLib/Drawing/cIVQMDrawContext.h"

#include <algorithm>

namespace
{
constexpr int kQuadVertices = 4;
constexpr int kPostQuads = 20;
constexpr int kBlendedSidePosition = 2;
constexpr int kTopDepthOffset = -1;

int ZoomIndex(const cIVQMDrawContext& context)
{
    return std::clamp(int(context.GetZoom()), 0, cVQMConstructionOccupant::kZoomCount - 1);
}

// Texture coordinates from the view-space position: u along the view's x,
// v down its y, both scaled, starting at the anchor's view position. The
// matrix is stored as the driver loads it, column by column.
cQ3DMatrix4 ViewSpaceTextureMatrix(const cIVQMDrawContext& context, const cQ3DVector3& anchor, float scale)
{
    float view[16];
    context.GetModelViewMatrix(view);
    const float ax = view[0] * anchor.x + view[4] * anchor.y + view[8] * anchor.z + view[12];
    const float ay = view[1] * anchor.x + view[5] * anchor.y + view[9] * anchor.z + view[13];
    cQ3DMatrix4 matrix;
    matrix.m[0][0] = scale;
    matrix.m[1][1] = -scale;
    matrix.m[2][2] = 1.0f;
    matrix.m[3][0] = -scale * ax;
    matrix.m[3][1] = scale * ay;
    matrix.m[3][3] = 1.0f;
    return matrix;
}

void UseViewSpaceTexture(cIVQMDrawContext& context, const cVQMConstructionOccupant::cTexturedVertex& anchor,
                         float scale)
{
    context.SetTexCoord(kGDTexCoordEyePosition, 0);
    context.SetTexTransform4(ViewSpaceTextureMatrix(context, {anchor.x, anchor.y, anchor.z}, scale), 0);
}
} // namespace

void cVQMConstructionOccupant::BindTexture(cIVQMDrawContext& context, int row)
{
    const cQ3DTextureBinding* binding = mTextures[size_t(row)][size_t(ZoomIndex(context))];
    context.SetTexture(binding ? int(binding->GetTextureID()) : 0, 0);
}

void cVQMConstructionOccupant::DrawScaffold(cIVQMDrawContext& context)
{
    const bool craneShown = mState <= kStateBuildingGrowing;
    context.ResetModelViewTransform();
    context.SetRenderState(mRenderState);
    context.SetModelShade(this, nullptr);
    DrawSides(context);
    DrawGirders(context);
    DrawPlanks(context);
    DrawPosts(context);
    if (craneShown)
        DrawCranePost(context);
    context.ResetShade();
    context.SetDefaultRenderState();
    context.SetDepthOffset(0);
    if (craneShown && mpCraneModel)
        mpCraneModel->Draw(&context, false);
}

void cVQMConstructionOccupant::DrawSides(cIVQMDrawContext& context)
{
    const int rotation = std::clamp(int(context.GetRotation()), 0, 3);
    for (int position = 0; position < kSideCount; ++position)
    {
        const std::vector<cTexturedVertex>& side =
            mSideQuads[size_t(kDrawOrderByRotation[rotation][position])];
        if (side.size() != size_t(kQuadVertices))
            continue;
        BindTexture(context, position);
        context.SetTexWrapModes(kGDRepeat, kGDRepeat, 0);
        context.EnableBlendStateFlag(position == kBlendedSidePosition);
        context.SetDepthOffset(kSideDepthOffset[position]);
        UseViewSpaceTexture(context, side[0], sfScaffoldTextureScale);
        context.DrawPrims(kGDPrimQuads, kGDVertexFormatV3F_T2F, kQuadVertices, side.data());
    }
}

void cVQMConstructionOccupant::DrawGirders(cIVQMDrawContext& context)
{
    if (mGirders.size() == size_t(kQuadVertices))
    {
        BindTexture(context, kGirderRow);
        context.EnableBlendStateFlag(true);
        context.SetDepthOffset(kTopDepthOffset);
        UseViewSpaceTexture(context, mGirders[0], sfGirderTextureScale);
        context.DrawPrims(kGDPrimQuads, kGDVertexFormatV3F_T2F, kQuadVertices, mGirders.data());
    }
    context.ClearTexTransform(0);
    context.SetTexCoord(kGDTexCoordFromVertex, 0);
}

void cVQMConstructionOccupant::DrawPlanks(cIVQMDrawContext& context)
{
    if (mPlanks.size() != size_t(kPlankVertexCount))
        return;
    BindTexture(context, kPlankRow);
    context.EnableBlendStateFlag(false);
    context.SetDepthOffset(kTopDepthOffset);
    context.DrawPrims(kGDPrimQuads, kGDVertexFormatV3F_T2F, kPlankVertexCount, mPlanks.data());
}

void cVQMConstructionOccupant::DrawPosts(cIVQMDrawContext& context)
{
    if (mPosts.size() != size_t(kPostQuads * kQuadVertices))
        return;
    context.EnableTextureStateFlag(false, 0);
    context.DrawPrims(kGDPrimQuads, kGDVertexFormatV3F_C4UB, kPostVertexCount, mPosts.data());
    context.EnableTextureStateFlag(true, 0);
}

void cVQMConstructionOccupant::DrawCranePost(cIVQMDrawContext& context)
{
    if (mCranePost.size() != size_t(kCranePostVertexCount))
        return;
    context.EnableTextureStateFlag(false, 0);
    context.DrawPrims(kGDPrimQuads, kGDVertexFormatV3F_C4UB, kCranePostVertexCount, mCranePost.data());
    context.EnableTextureStateFlag(true, 0);
}
