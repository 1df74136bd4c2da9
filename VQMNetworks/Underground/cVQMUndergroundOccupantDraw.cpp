// The underground piece's drawing passes and its save record.
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "Q3DLib/cIQ3DModelRenderer.h"
#include "VQM000App/Renderer/cIVQMNetworkDrawContext.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/VQMVertexListStream.h"
#include "VQMNetworks/Underground/cVQMUndergroundOccupant.h"

#include <algorithm>

namespace
{
using cUndergroundDraw = cIVQMNetworkDrawContext;

// Trench and walls draw in the first pass, the body in the second.
constexpr int kUndergroundTrenchPass = 0;
constexpr int kUndergroundBodyPass = 1;

// Stores one byte, 0 or 1; ReadUndergroundBool takes a nonzero byte as true, so the two must stay
// one byte wide for the record to line up.
void WriteUndergroundBool(cIHBOStream& stream, bool value)
{
    stream.SetUint8(value ? 1 : 0);
}

bool ReadUndergroundBool(cIHBIStream& stream)
{
    uint8 value = 0;
    stream.GetUint8(value);
    return value != 0;
}
} // namespace

// Rebuilds the body first if a change left it pending, then draws the part that belongs to the
// current pass. The return value drives the sequence: kDrawAgain after the trench pass asks for
// another call, kDrawDone ends the piece's turn.
int32 cVQMUndergroundOccupant::Draw(cIQ3DModelRenderer* context, bool highlight)
{
    cIVQMNetworkDrawContext* drawer = DrawContext();
    if (!context || !drawer)
        return kDrawDone;
    if (sCurZoom != TextureZoomOf(context))
        ChangeZoomLevel(context);
    // A piece whose cell is outside the city keeps its flag and is tried again at a later draw.
    // The rebuild passes notify as false because telling the neighbours from here would mark them
    // for a rebuild at each draw. The flag is cleared after the build, so a mark set while
    // building is dropped with it.
    if (mbRebuildPending && CellInCity())
    {
        CreateUndergroundModel(GetRotation(), GetFlip(), false);
        mbRebuildPending = false;
    }
    // The highlight call returns before the pass logic, so it neither draws the piece nor clears
    // mbRedrawPending.
    if (highlight)
    {
        if (!mHighlight.empty())
        {
            drawer->ResetModelViewTransform(context);
            drawer->SetRenderState(context, cUndergroundDraw::kRenderStateUndergroundHighlight);
            drawer->DrawTriangleStrip(context, mHighlight.data(), int(mHighlight.size()));
        }
        return kDrawDone;
    }
    const int pass = drawer->GetPassNumber(context);
    if (pass == kUndergroundTrenchPass)
    {
        DrawTrenchAndWalls(drawer, context);
        return kDrawAgain;
    }
    // Connection nodes draw no body here, yet they still fall through to clear the redraw flag.
    // The trench pass returned earlier, so the flag survives until the sequence has finished.
    if (pass == kUndergroundBodyPass && !HasNetworkFlag(kNetworkFlagConnectionNode))
        DrawBody(drawer, context);
    mbRedrawPending = false;
    return kDrawDone;
}

void cVQMUndergroundOccupant::DrawTrenchAndWalls(cIVQMNetworkDrawContext* drawer, cIQ3DModelRenderer* context)
{
    // Sets the full state again for trench and for walls, so neither depends on what was drawn
    // before it.
    const auto prepare = [&](const cQ3DTextureBinding* texture)
    {
        drawer->ResetModelViewTransform(context);
        drawer->SetRenderState(context, cUndergroundDraw::kRenderStateTrench);
        drawer->SetTextureSampling(context, cUndergroundDraw::kWrapClampMipmapped);
        drawer->SetTexture(context, texture);
    };
    if (mpTrenchTexture && !mTrench.empty())
    {
        prepare(mpTrenchTexture);
        drawer->DrawQuads(context, mTrench.data(), int(mTrench.size()));
    }
    if (!mpWallTexture || mWallCount == 0)
        return;
    prepare(mpWallTexture);
    // The count is capped at the number of wall lists, so a larger mWallCount can't index past the
    // array.
    for (size_t k = 0; k < std::min<size_t>(mWallCount, mWalls.size()); ++k)
        if (!mWalls[k].empty())
            drawer->DrawQuads(context, mWalls[k].data(), int(mWalls[k].size()));
}

// Draws up to two generated lists and the prebuilt model under one shade. A list is skipped if its
// binding is null or it has no vertices, which is how a piece without a second body passes
// through.
void cVQMUndergroundOccupant::DrawBody(cIVQMNetworkDrawContext* drawer, cIQ3DModelRenderer* context)
{
    cQ3DTextureBinding* first = nullptr;
    cQ3DTextureBinding* second = nullptr;
    GetCurrentTextureBindings(first, second);
    drawer->SetSelfLitShade(context, GetDrawColor());
    const auto drawList = [&](const cQ3DTextureBinding* texture, const std::vector<sVF_V3F_C4UB_T2F>& list)
    {
        drawer->ResetModelViewTransform(context);
        drawer->SetRenderState(context, cUndergroundDraw::kRenderStateUndergroundBody);
        drawer->SetTextureSampling(context, cUndergroundDraw::kWrapClampMipmapped);
        drawer->SetTexture(context, texture);
        // The list goes out as a single strip, so its vertices must keep the order of the template
        // they were generated from.
        drawer->DrawTriangleStrip(context, list.data(), int(list.size()));
    };
    if (first && !mPieceA.empty())
        drawList(first, mPieceA);
    if (second && !mPieceB.empty())
        drawList(second, mPieceB);
    // A flipped piece has a mirrored mPieceMatrix, which reverses the winding of the model's
    // triangles. With culling left on, its front faces would be dropped.
    if (mpPrebuiltModel)
        drawer->DrawModelMeshes(context, mpPrebuiltModel, mPieceMatrix,
                                GetFlip() ? uint32(cUndergroundDraw::kModelMeshNoCulling) : 0u);
    // The shade set above would otherwise carry over to whatever is drawn next.
    drawer->ResetShade(context);
}

// The order of the fields is the format: Read takes them back one by one, so a field added or
// moved here needs the same change there and a new version number.
bool cVQMUndergroundOccupant::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kUndergroundRecordVersion);
    if (!cVQMNetworkOccupant::Write(stream))
        return false;
    const VQMDrawAttributes attributes = GetDrawAttributes();
    stream.SetUint8(attributes.mFlags);
    stream.SetUint8(attributes.mHighlightType);
    stream.SetFloat32(attributes.mValue);
    stream.SetUint32(mWallCount);
    // All four wall lists are written, including those past mWallCount, so Read can expect a fixed
    // number of lists.
    for (const auto& wall : mWalls)
        VQMVertexListStream::Write(stream, wall);
    VQMVertexListStream::Write(stream, mTrench);
    // The highlight is never built, so it is saved empty.
    VQMVertexListStream::Write(stream, {});
    for (const auto& row : mPieceMatrix.m)
        for (float value : row)
            stream.SetFloat32(value);
    stream.SetSint32(mCellX);
    stream.SetSint32(mCellZ);
    for (bool value : {mbQuadFlipped, mbHideFirstTriangle, mbHideSecondTriangle})
        WriteUndergroundBool(stream, value);
    for (float height : mTerrainHeights)
        stream.SetFloat32(height);
    stream.SetFloat32(mModelHeight);
    stream.SetUint32(mKindIID);
    stream.SetUint32(mQueryWord);
    return !stream.GetError();
}

// Refuses a record of another version before the base class reads anything. Later failures return
// after some fields have been overwritten, so a piece whose Read failed is only partly filled.
bool cVQMUndergroundOccupant::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kUndergroundRecordVersion ||
        !cVQMNetworkOccupant::Read(stream))
        return false;
    VQMDrawAttributes attributes = GetDrawAttributes();
    stream.GetUint8(attributes.mFlags);
    stream.GetUint8(attributes.mHighlightType);
    stream.GetFloat32(attributes.mValue);
    SetDrawAttributes(attributes);
    // Checked in a local first, so mWallCount keeps its old value when the record is refused.
    uint32 wallCount = 0;
    // More walls than a cell has edges is a damaged record.
    if (!stream.GetUint32(wallCount) || wallCount > mWalls.size())
        return false;
    mWallCount = wallCount;
    for (auto& list : {&mWalls[0], &mWalls[1], &mWalls[2], &mWalls[3], &mTrench, &mHighlight})
        if (!VQMVertexListStream::Read(stream, *list))
            return false;
    for (auto& row : mPieceMatrix.m)
        for (float& value : row)
            stream.GetFloat32(value);
    stream.GetSint32(mCellX);
    stream.GetSint32(mCellZ);
    mbQuadFlipped = ReadUndergroundBool(stream);
    mbHideFirstTriangle = ReadUndergroundBool(stream);
    mbHideSecondTriangle = ReadUndergroundBool(stream);
    for (float& height : mTerrainHeights)
        stream.GetFloat32(height);
    stream.GetFloat32(mModelHeight);
    stream.GetUint32(mKindIID);
    stream.GetUint32(mQueryWord);
    // The body lists and texture bindings aren't in the record. These flags make the next Draw in
    // the city generate them, while trench and wall vertices are used as read.
    mbRebuildPending = true;
    mbGeometryBuilt = false;
    return !stream.GetError();
}
