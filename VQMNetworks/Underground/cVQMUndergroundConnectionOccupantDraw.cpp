/*
 * Draws a connection in passes numbered by the draw context. Pass 0 draws the open trench and its
 * walls and asks for another call; pass 1 draws the shaft and the models at its ends; a highlight
 * call draws just the quad over the cell. A pending rebuild is carried out before any drawing, so
 * the drawing methods find their vertex lists ready. The pending flag is cleared after the last
 * pass.
 */
#include "Q3DLib/cIQ3DModelRenderer.h"
#include "VQM000App/Renderer/cIVQMLightingManager.h"
#include "VQM000App/Renderer/cIVQMNetworkDrawContext.h"
#include "VQMLib/Utility/VQMGeometryUtilities.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupant.h"
#include "VQMNetworks/Underground/cVQMUndergroundConnectionOccupant.h"

#include <algorithm>

// Drawing a connection piece: trench and walls in the first pass, the shaft
// and its models in the second, the highlight quad in the highlight pass.

namespace
{
using cConnectionDraw = cIVQMNetworkDrawContext;

cQ3DVector3 ConnectionPosition(const sVF_V3F_C4UB_T2F& vertex)
{
    return {vertex.x, vertex.y, vertex.z};
}

// The shade a face of the shaft gets from the light falling on it.
cQ3DVector3 ConnectionFaceShade(cIVQMLightingManager* lighting, const sVF_V3F_C4UB_T2F* face)
{
    // The first three vertices give the face normal, and the light is sampled at the first.
    // Without a lighting manager the face stays white, (1, 1, 1).
    float points[3][3], raw[3];
    for (int i = 0; i < 3; ++i)
    {
        points[i][0] = face[i].x;
        points[i][1] = face[i].y;
        points[i][2] = face[i].z;
    }
    VQMGeometryUtilities::GetNormalToTriangle(points[0], points[1], points[2], raw);
    cQ3DVector3 normal{raw[0], raw[1], raw[2]};
    normal.Normalize();
    uint8 rgb[3] = {0xFF, 0xFF, 0xFF};
    if (lighting)
        lighting->GetColor(ConnectionPosition(face[0]), normal, rgb[0], rgb[1], rgb[2]);
    return {rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f};
}
} // namespace

int32 cVQMUndergroundConnectionOccupant::Draw(cIQ3DModelRenderer* context, bool highlight)
{
    // The flag stays set while the geometry is built, so ModelStateChanged calls inside
    // CreateGeometry return at once and send no change to the renderer.
    if (mbRebuildPending)
        CreateGeometry();
    cIVQMNetworkDrawContext* drawer = cVQMNetworkOccupant::DrawContext();
    if (highlight)
    {
        if (drawer && !mHighlightList.empty())
        {
            drawer->ResetModelViewTransform(context);
            drawer->SetRenderState(context, cConnectionDraw::kRenderStateUndergroundHighlight);
            drawer->DrawTriangleStrip(context, mHighlightList.data(), int(mHighlightList.size()));
        }
        return kDrawDone;
    }
    // Without a draw context the pass counts as 1: nothing is drawn, the flag is cleared and
    // drawing ends.
    const int pass = drawer ? drawer->GetPassNumber(context) : 1;
    if (pass == 0)
    {
        DrawTrenchAndWalls(context);
        return kDrawAgain;
    }
    if (pass == 1 && drawer)
        DrawShaftAndModels(context);
    mbRebuildPending = false;
    return kDrawDone;
}

void cVQMUndergroundConnectionOccupant::DrawTrenchAndWalls(cIQ3DModelRenderer* context)
{
    cIVQMNetworkDrawContext* drawer = cVQMNetworkOccupant::DrawContext();
    if (!drawer)
        return;
    if (mpTrenchTexture && !mTrench.empty())
    {
        drawer->ResetModelViewTransform(context);
        drawer->SetRenderState(context, cConnectionDraw::kRenderStateTrench);
        drawer->SetTexture(context, mpTrenchTexture);
        drawer->SetTextureSampling(context, cConnectionDraw::kWrapClamp);
        drawer->DrawQuads(context, mTrench.data(), int(mTrench.size()));
    }
    if (!mpWallTexture || mWallCount == 0)
        return;
    drawer->ResetModelViewTransform(context);
    drawer->SetRenderState(context, cConnectionDraw::kRenderStateTrench);
    drawer->SetTexture(context, mpWallTexture);
    drawer->SetTextureSampling(context, cConnectionDraw::kWrapClamp);
    // CreateWalls empties the lists without resetting mWallCount when a piece is held, hence the
    // test for an empty list.
    for (uint32 wall = 0; wall < std::min<uint32>(mWallCount, uint32(mWalls.size())); ++wall)
        if (!mWalls[wall].empty())
            drawer->DrawQuads(context, mWalls[wall].data(), int(mWalls[wall].size()));
}

void cVQMUndergroundConnectionOccupant::DrawShaftAndModels(cIQ3DModelRenderer* context)
{
    cIVQMNetworkDrawContext* drawer = cVQMNetworkOccupant::DrawContext();
    // Shade 0 is the reddish entry; every other index gives white. Draw has already made sure that
    // there is a draw context.
    drawer->SetSelfLitShade(context, sWateredStateRGBs[mShadeIndex == 0 ? 0 : 1]);
    const int count = int(mPiece.size());
    if (mpPieceTexture && count > 0)
    {
        drawer->ResetModelViewTransform(context);
        drawer->SetRenderState(context, cConnectionDraw::kRenderStateTrench);
        drawer->SetTexture(context, mpPieceTexture);
        // Repeats because v grows past 1 on a shaft deeper than it is wide, and u does so on
        // shafts textured per side.
        drawer->SetTextureSampling(context, cConnectionDraw::kWrapRepeat);
        if (mpInfo && mpInfo->mbTexturePerSide)
        {
            // Each face of the shaft in its own light.
            cIVQMLightingManager* lighting = drawer->GetLightingManager(context);
            // Top and bottom vertices alternate, so a face takes four and shares two with the
            // next: 10 vertices give faces at 0, 2, 4 and 6.
            for (int i = 0; count != 2 && i + 3 < count; i += 2)
            {
                drawer->SetSelfLitShade(context, ConnectionFaceShade(lighting, &mPiece[size_t(i)]));
                drawer->DrawTriangleStrip(context, &mPiece[size_t(i)], 4);
            }
        }
        else
            drawer->DrawTriangleStrip(context, mPiece.data(), count);
    }
    if (mpTopModel)
        drawer->DrawModelMeshes(context, mpTopModel, ModelMatrixAt(mTopHeight),
                                cConnectionDraw::kModelMeshOwnLight);
    if (mpBottomModel)
        drawer->DrawModelMeshes(context, mpBottomModel, ModelMatrixAt(mBottomHeight),
                                cConnectionDraw::kModelMeshOwnLight);
    drawer->ResetShade(context);
}

cQ3DMatrix4 cVQMUndergroundConnectionOccupant::ModelMatrixAt(float height) const
{
    // Keeps the turn and replaces the translation in the last column, so the same matrix serves
    // the top and the bottom model.
    cQ3DMatrix4 placed = mTopModelMatrix;
    placed.m[0][3] = mPosition[0];
    placed.m[1][3] = height;
    placed.m[2][3] = mPosition[2];
    return placed;
}
