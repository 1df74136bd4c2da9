/*
 * Keeps the quads of a network preview in two maps, untextured and textured, keyed by cell, and
 * draws them in Update. Vertices are worked out in world coordinates when a quad is added, and
 * AdjustCellHeights later changes just their heights, so drawing merely hands over stored data.
 * Both maps are drawn twice: once where the quads are in view and once, fainter, where something
 * nearer hides them. Init has to pack the render states before drawing, which it does only when a
 * renderer exists.
 */
#include "VQM000App/CityView/NetworkTools/cVQMNetworkPreview.h"

#include "HBFrame/Graphic/GDTypes.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <type_traits>

namespace
{
constexpr float kPreviewCellSize = 16.0f;
// Corners run (0, 0), (0, 1), (1, 1), (1, 0) in x and z; the heights arrays of callers are read in
// this order.
constexpr uint8 kPreviewCornerDX[4] = {0, 0, 1, 1};
constexpr uint8 kPreviewCornerDZ[4] = {0, 1, 1, 0};
// Two triangles, 0-1-2 and 0-2-3, along the diagonal the corner order gives.
constexpr unsigned short kPreviewQuadIndices[6] = {0, 1, 2, 0, 2, 3};

uint32 PreviewCellKey(const VQMPoint<int>& cell)
{
    // Cell (3, 5) gives 5 * 65536 + 3 = 327683. Keys are distinct while x stays within 0 to 65535.
    return uint32(cell.z) * 65536u + uint32(cell.x);
}

bool PreviewPrefersOpaque()
{
    const cIVQMRenderProperties* properties = WL::spRenderProperties;
    // With no properties object the answer is false, which leaves blending on.
    return properties && properties->BoolValue(cIVQMRenderProperties::kPreferOpaque);
}

// The ground, or the water surface where it is shown, at a cell corner.
float PreviewSurfaceHeight(cITRNTerrain* terrain, int x, int z)
{
    if (!terrain)
        return 0.0f;
    float height = terrain->GetAltitudeAtVertex(x, z);
    const float depth = terrain->GetWaterDepthAtVertex(x, z);
    // While the water is not displayed the quad lies on the ground beneath it.
    if (depth > 0.0f && terrain->GetWaterSurfaceDisplayState())
        height += depth;
    return height;
}

template <class tCells>
void AdjustHeightsOf(tCells& cells, const VQMPoint<int>& cell, const float* heights, bool flat)
{
    // A cell can hold several quads, so the whole range of its key is adjusted.
    auto [first, last] = cells.equal_range(PreviewCellKey(cell));
    for (; first != last; ++first)
        cVQMNetworkPreview::SetVertexHeights(first->second, cell, heights, flat);
}
} // namespace

cVQMNetworkPreview::cVQMNetworkPreview() : mCombiner{2, {0, 3, 1}, 1, {0, 3, 1}, 0, 0} {}

bool cVQMNetworkPreview::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIVQMNetworkPreview::kIID)
        *out = static_cast<cIVQMNetworkPreview*>(this);
    else if (iid == cIVQMViewObject3D::kIID)
        *out = static_cast<cIVQMViewObject3D*>(this);
    else
        return cVQMViewObject3D::QueryInterface(iid, out);
    AddRef();
    return true;
}

uint32 cVQMNetworkPreview::AddRef()
{
    // One count, kept by the base, serves callers of either interface.
    return cVQMViewObject3D::AddRef();
}

uint32 cVQMNetworkPreview::Release()
{
    return cVQMViewObject3D::Release();
}

bool cVQMNetworkPreview::Init()
{
    // A repeated call packs nothing, so a changed opaque preference is picked up only after
    // Shutdown and a new Init.
    if (mbInitialised)
        return true;
    // Without a renderer nothing will draw, so the states may stay empty.
    if (WL::spRenderer)
        PackRenderStates();
    mbInitialised = true;
    return true;
}

bool cVQMNetworkPreview::Shutdown()
{
    // The quads stay in their maps; Clear removes them.
    mbInitialised = false;
    return true;
}

void cVQMNetworkPreview::PackRenderStates()
{
    const bool blend = !PreviewPrefersOpaque();
    for (int state = 0; state < kRenderStateCount; ++state)
    {
        const int textureStages = (state == kTexturedFirstPass || state == kTexturedSecondPass) ? 1 : 0;
        // Relies on the enum order, with both second-pass states last. Their depth test passes
        // just where something nearer has already been drawn.
        const bool secondPass = state >= kUntexturedSecondPass;
        mRenderStates[state].PackRenderState(true, true, true, false, blend, textureStages, true,
                                             secondPass ? kGDTestGreater : kGDTestLessEqual,
                                             kGDBlendSourceAlpha, kGDBlendOneMinusSourceAlpha, -1, -1.0f,
                                             kGDModulate, -1);
    }
}

void cVQMNetworkPreview::SetVertexPositions(cBaseCell& quad, const VQMPoint<int>& cell, uint32 colour,
                                            const float* heights, int rotation, bool flip, float heightOffset,
                                            bool flat)
{
    const cITRNTerrain* terrain = WL::spTerrain;
    const bool flipped = terrain && terrain->IsTriangulationFlipped(uint32(cell.x), uint32(cell.z));
    const uint32 f = flip ? 1 : 0;
    const uint32 q = (uint32(rotation) >> 1) & 1;
    const bool quarterTurned = rotation & 1;
    for (int i = 0; i < 4; ++i)
    {
        // On a flipped cell the order becomes 1, 2, 3, 0, so the edge shared by the two triangles
        // joins corners 1 and 3 as the terrain's diagonal does.
        const uint8 corner = uint8(flipped ? (i + 1) % 4 : i);
        const uint32 dx = kPreviewCornerDX[corner], dz = kPreviewCornerDZ[corner];
        // Kept so that SetVertexHeights can match each vertex to its corner later on.
        quad.mCornerOrder[i] = corner;
        sVF_V3F_C4UB_T2F& vertex = quad.mVertices[i];
        vertex.x = float(cell.x + int(dx)) * kPreviewCellSize;
        vertex.z = float(cell.z + int(dz)) * kPreviewCellSize;
        // The colour is ARGB: 0x80FF4020 becomes the bytes 255, 64, 32, 128.
        vertex.color[0] = uint8(colour >> 16);
        vertex.color[1] = uint8(colour >> 8);
        vertex.color[2] = uint8(colour);
        vertex.color[3] = uint8(colour >> 24);
        // Bit 0 of rotation swaps the axes and bit 1 adds a half turn, so rotation counts modulo
        // 4. Corner (0, 0) without flip gets (0, 0), (0, 1), (1, 1) and (1, 0) for rotations 0 to
        // 3.
        vertex.u = float(quarterTurned ? dz ^ q : dx ^ f ^ q);
        vertex.v = float(quarterTurned ? dx ^ f ^ 1 ^ q : dz ^ q);
    }
    // Set first, because SetVertexHeights adds it.
    quad.mHeightOffset = heightOffset;
    SetVertexHeights(quad, cell, heights, flat);
}

void cVQMNetworkPreview::SetVertexHeights(cBaseCell& quad, const VQMPoint<int>& cell, const float* heights,
                                          bool flat)
{
    cITRNTerrain* terrain = WL::spTerrain;
    for (int i = 0; i < 4; ++i)
    {
        const uint8 corner = quad.mCornerOrder[i] & 3;
        float y = flat ? 0.0f
                       : PreviewSurfaceHeight(terrain, cell.x + kPreviewCornerDX[corner],
                                              cell.z + kPreviewCornerDZ[corner]);
        // Given heights can only raise a vertex: over a surface at 270 with an offset of 0.5, a
        // given 275 ends at 275.5 and a given 268 at 270.5.
        if (heights && heights[corner] > y)
            y = heights[corner];
        quad.mVertices[i].y = y + quad.mHeightOffset;
    }
}

void cVQMNetworkPreview::AddUntexturedSelection(const VQMPoint<int>& cell, uint32 colour,
                                                const float* heights, float heightOffset, bool flat)
{
    cBaseCell quad;
    SetVertexPositions(quad, cell, colour, heights, 0, false, heightOffset, flat);
    // Adds to the quads the cell already has; to replace them, call Erase first.
    mUntexturedCells.emplace(PreviewCellKey(cell), quad);
}

void cVQMNetworkPreview::AddTexturedSelection(const VQMPoint<int>& cell, uint32 colour, const float* heights,
                                              const cHBPersistResourceKey& texture, int rotation, bool flip,
                                              float heightOffset, bool flat)
{
    cTexturedCell quad;
    SetVertexPositions(quad, cell, colour, heights, rotation, flip, heightOffset, flat);
    cIQ3DTextureBindingFactory* bindings = WL::spTextureBindingFactory;
    cQ3DTextureBinding* binding = nullptr;
    // When no binding can be had the cell still shows, as an untextured quad of the same colour
    // and heights.
    if (!bindings || !bindings->GetBinding(texture, &binding) || !binding)
    {
        AddUntexturedSelection(cell, colour, heights, heightOffset, flat);
        return;
    }
    quad.mpBinding = binding;
    // mpBinding holds its own reference by now, so the one from GetBinding can go; dropped
    // earlier, it might have been the last.
    binding->Release();
    mTexturedCells.emplace(PreviewCellKey(cell), std::move(quad));
}

void cVQMNetworkPreview::Erase(const VQMPoint<int>& cell)
{
    // Both maps are cleared of the cell, since a failed texture lookup files its quad as
    // untextured. A cell without quads changes nothing.
    mUntexturedCells.erase(PreviewCellKey(cell));
    mTexturedCells.erase(PreviewCellKey(cell));
}

void cVQMNetworkPreview::Clear()
{
    mUntexturedCells.clear();
    mTexturedCells.clear();
}

void cVQMNetworkPreview::AdjustCellHeights(const VQMPoint<int>& cell, const float* heights, bool flat)
{
    // Colour, texture coordinates and corner order stay as they were when the quad was added.
    AdjustHeightsOf(mUntexturedCells, cell, heights, flat);
    AdjustHeightsOf(mTexturedCells, cell, heights, flat);
}

bool cVQMNetworkPreview::Update(VQMDrawContext* context)
{
    if (!context)
        return true;
    // Put back after drawing, so that the preview's offset does not reach later objects.
    const int savedDepthOffset = context->GetDepthOffset();
    context->SetDepthOffset(kDepthOffset);
    context->ResetModelViewTransform();
    // The vertices already hold world positions, so a transform left by an earlier object would
    // misplace them.
    context->SetModelTransform(cQ3DTransform());
    DrawCells(context);
    context->SetDepthOffset(savedDepthOffset);
    return true;
}

void cVQMNetworkPreview::DrawCells(VQMDrawContext* context)
{
    for (int pass = 0; pass < 2; ++pass)
    {
        if (pass == 0)
            context->ResetTransparency();
        else
            context->SetTransparency(kHiddenPassTransparency);
        context->SetRenderState(mRenderStates[pass == 0 ? kUntexturedFirstPass : kUntexturedSecondPass]);
        DrawQuads(context, mUntexturedCells);
        context->SetRenderState(mRenderStates[pass == 0 ? kTexturedFirstPass : kTexturedSecondPass]);
        context->SetTexWrapModes(kGDClamp, kGDClamp, 0);
        context->SetTexCombiner(mCombiner, 0);
        DrawQuads(context, mTexturedCells);
    }
    // Otherwise the faint setting of the second pass would carry over to whatever is drawn next.
    context->ResetTransparency();
}

template <class tCells> void cVQMNetworkPreview::DrawQuads(VQMDrawContext* context, const tCells& cells)
{
    for (const auto& [key, quad] : cells)
    {
        // Decided at compile time, as untextured cells have no mpBinding to name.
        if constexpr (std::is_same_v<tCells, tTexturedCells>)
            context->SetTexture(int(quad.mpBinding->GetTextureID()), 0);
        context->SetVertexBuffer(kGDVertexFormatV3F_C4UB_T2F, 4, quad.mVertices);
        context->DrawPrimsIndexed(kGDPrimTriangles, 6, kPreviewQuadIndices);
    }
}
