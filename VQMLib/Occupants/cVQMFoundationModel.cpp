/*
 * Builds and draws a box in world coordinates, with four textured sides and a textured top. The
 * stored bounds are the source of the geometry: SetupVertices or AdjustHeightToTerrain turns them
 * into quads, and the vertex colours are filled in by a separate lighting step. Draw compares the
 * context's rotation and zoom with the last ones seen, relights or rebinds textures when they
 * differ, and then submits the sides that face the view and the top. A side's number from 0 to 3
 * also selects its normal and is matched against the visible edges, so the three must keep the
 * same order.
 */
#include "VQMLib/Occupants/cVQMFoundationModel.h"

#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/Renderer/cIVQMLightingManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Drawing/cIVQMDrawContext.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Drawing/cVQMPackedRenderState.h"
#include "VQMLib/Utility/VQMGeometryUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

namespace
{
// Foundations grow downwards in steps of this many metres; the side texture
// repeats as often.
constexpr float kFoundationStep = 16.0f;
constexpr float kTerrainCellWidth = 16.0f;

// The first and last terrain vertex under a footprint along one axis,
// within the terrain's vertices.
void FoundationVertexSpan(float minimum, float maximum, int last, int& from, int& to)
{
    // The minimum goes to the nearest vertex, while the added 0.499 rounds the maximum up unless
    // it lies almost exactly on a vertex. Bounds of 32.1 and 50 become 2.006 and 3.624, which
    // gives vertices 2 to 4.
    from = std::clamp(int(std::nearbyint(minimum / kTerrainCellWidth)), 0, last);
    to = std::clamp(int(std::nearbyint(maximum / kTerrainCellWidth + 0.499f)), 0, last);
}

void SetFoundationCorner(cVQMFoundationModel::cVertex& vertex, float x, float y, float z, float u, float v)
{
    vertex.x = x;
    vertex.y = y;
    vertex.z = z;
    vertex.u = u;
    vertex.v = v;
}

// One normal colours all four corners alike, so each face is flat shaded, and alpha is fixed at
// opaque.
void SetFoundationColour(cVQMFoundationModel::cVertex* vertices, cIVQMLightingManager& lighting,
                         const cQ3DVector3& normal)
{
    uint8 rgb[3] = {};
    lighting.GetColor(normal, rgb[0], rgb[1], rgb[2]);
    for (int i = 0; i < 4; ++i)
    {
        std::copy(rgb, rgb + 3, vertices[i].rgba);
        vertices[i].rgba[3] = 0xFF;
    }
}
} // namespace

// The model holds one reference to each binding that Rebind obtained and gives it back here.
cVQMFoundationModel::~cVQMFoundationModel()
{
    if (mpSideBinding)
        mpSideBinding->Release();
    if (mpTopBinding)
        mpTopBinding->Release();
}

void cVQMFoundationModel::GetWorldBounds(cQ3DBoundingBox& out)
{
    out = mWorldBounds;
}

bool cVQMFoundationModel::Pick(cVQMPickContext*)
{
    return false;
}

uint32 cVQMFoundationModel::GetSortValue(uint32& out) const
{
    // The side texture decides the sort value and the top one stands in when no side is bound.
    // Fixed low bits are then merged in: texture 0x69F20003 gives 0x69F22AB7.
    const cQ3DTextureBinding* binding = mpSideBinding ? mpSideBinding : mpTopBinding;
    out = binding ? binding->GetTextureID() | kSortValueBits : kUnboundSortValue;
    return out;
}

// Only the bounds change here; the quads keep their old shape until SetupVertices or
// AdjustHeightToTerrain rebuilds them.
void cVQMFoundationModel::SetWorldBounds(const cQ3DBoundingBox& bounds)
{
    mWorldBounds = bounds;
}

void cVQMFoundationModel::SetTextureIDs(const uint32* side, const uint32* top)
{
    // A list that is given must hold kZoomLevels entries. Textures already bound stay in use until
    // SetupTextures runs for a different zoom.
    if (side)
        std::copy(side, side + kZoomLevels, mSideTextureIDs);
    if (top)
        std::copy(top, top + kZoomLevels, mTopTextureIDs);
}

void cVQMFoundationModel::SetTextureWorldSize(float x, float z)
{
    mTextureWorldSize[0] = x;
    mTextureWorldSize[1] = z;
}

// Measures how far the ground drops below the top and moves the base down if more steps are
// needed; the top never moves. Without terrain or with empty bounds nothing happens and the result
// is false. Lighting need not be redone, because SetupShape leaves the vertex colours alone.
bool cVQMFoundationModel::AdjustHeightToTerrain(bool force)
{
    cITRNTerrain* terrain = WL::spTerrain;
    if (!terrain || mWorldBounds.IsEmpty())
        return false;
    const int columns = int(terrain->CellCountX()), rows = int(terrain->CellCountZ());
    int x0 = 0, x1 = 0, z0 = 0, z1 = 0;
    FoundationVertexSpan(mWorldBounds.minimum.x, mWorldBounds.maximum.x, columns, x0, x1);
    FoundationVertexSpan(mWorldBounds.minimum.z, mWorldBounds.maximum.z, rows, z0, z1);
    const float top = mWorldBounds.maximum.y;
    float depth = 0.0f;
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
        {
            // Only vertices on the rim of the footprint count, since the sides stand there and
            // ground under the middle is hidden.
            if (z != z0 && z != z1 && x != x0 && x != x1)
                continue;
            // A row has one more vertex than it has cells: with 64 columns, vertex 2 of row 3 is 3
            // * 65 + 2 = 197.
            const int index = z * (columns + 1) + x;
            // Where water covers the ground its surface is the level that counts. Ground higher
            // than the top gives a negative difference, which the starting depth of 0 discards.
            const float ground = std::max(terrain->GetAltitude(index), terrain->GetWaterLevel(index));
            depth = std::max(depth, top - ground);
        }
    // The extra step before truncation makes the result at least 1 and puts it past an exact
    // multiple: depths of 0, 16 and 20 m need 1, 2 and 2 steps.
    const int needed = int((depth + kFoundationStep) / kFoundationStep);
    const int current = int((top - mWorldBounds.minimum.y + kFoundationStep) / kFoundationStep);
    // When the base is not lowered, force still rebuilds the quads from the unchanged bounds and
    // reports true.
    if (needed > current)
        mWorldBounds.minimum.y = top - kFoundationStep * float(needed);
    else if (!force)
        return false;
    SetupShape();
    return true;
}

// Shape and light can be refreshed separately, as they write different parts of the vertices. A
// null lighting manager skips the light and keeps the old colours.
void cVQMFoundationModel::SetupVertices(bool shape, bool light, cIVQMLightingManager* lighting)
{
    if (shape)
        SetupShape();
    if (light && lighting)
        SetupLighting(lighting);
}

// Each side lists top-outer, bottom-outer, bottom-inner, top-inner; the side
// texture repeats every 16 m both ways.
void cVQMFoundationModel::SetupShape()
{
    const float x0 = mWorldBounds.minimum.x, x1 = mWorldBounds.maximum.x;
    const float y0 = mWorldBounds.minimum.y, y1 = mWorldBounds.maximum.y;
    const float z0 = mWorldBounds.minimum.z, z1 = mWorldBounds.maximum.z;
    const float width = x1 - x0, depth = z1 - z0;
    // A box 32 m tall gives v = 2, so the side texture is repeated twice from top to bottom.
    const float v = (y1 - y0) / kFoundationStep;
    // The rows are the sides at minimum z, maximum x, maximum z and minimum x. This order must
    // match the edge numbers used for normals and visibility.
    const float corners[4][4][3] = {
        {{x1, y1, z0}, {x1, y0, z0}, {x0, y0, z0}, {x0, y1, z0}},
        {{x1, y1, z1}, {x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0}},
        {{x0, y1, z1}, {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}},
        {{x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}},
    };
    for (int face = 0; face < 4; ++face)
    {
        // Sides 0 and 2 run along x and take the width; sides 1 and 3 run along z and take the
        // depth.
        const float u = (face % 2 == 0 ? width : depth) / kFoundationStep;
        const float uvs[4][2] = {{0, 0}, {0, v}, {u, v}, {u, 0}};
        for (int i = 0; i < 4; ++i)
            SetFoundationCorner(mSideVertices[face][i], corners[face][i][0], corners[face][i][1],
                                corners[face][i][2], uvs[i][0], uvs[i][1]);
    }
    // A world size of 0 would divide by zero, so it pins the coordinate to 0 instead. A 32 m wide
    // top with 16 m per repetition gets 2.
    const float topU = mTextureWorldSize[0] != 0.0f ? width / mTextureWorldSize[0] : 0.0f;
    const float topV = mTextureWorldSize[1] != 0.0f ? depth / mTextureWorldSize[1] : 0.0f;
    SetFoundationCorner(mTopVertices[0], x0, y1, z0, 0, 0);
    SetFoundationCorner(mTopVertices[1], x0, y1, z1, 0, topV);
    SetFoundationCorner(mTopVertices[2], x1, y1, z1, topU, topV);
    SetFoundationCorner(mTopVertices[3], x1, y1, z0, topU, 0);
}

void cVQMFoundationModel::SetupLighting(cIVQMLightingManager* lighting)
{
    for (int face = 0; face < 4; ++face)
    {
        float normal[3] = {};
        VQMGeometryUtilities::GetVectorForEdge(normal, face);
        SetFoundationColour(mSideVertices[face], *lighting, {normal[0], normal[1], normal[2]});
    }
    SetFoundationColour(mTopVertices, *lighting, {0, 1, 0});
}

// An unchanged zoom returns at once, so new texture IDs for the current zoom are picked up only if
// the caller passes a different old zoom, such as -1.
void cVQMFoundationModel::SetupTextures(int oldZoom, int zoom)
{
    if (oldZoom == zoom || zoom < 0 || zoom >= kZoomLevels)
        return;
    Rebind(mpSideBinding, mSideTextureIDs[zoom], kFallbackSideTexture + uint32(zoom));
    Rebind(mpTopBinding, mTopTextureIDs[zoom], kFallbackTopTexture + uint32(zoom));
}

// A texture that cannot be had is replaced, once and for good, by the
// stand-in; an ID of 0 leaves the binding empty.
void cVQMFoundationModel::Rebind(cQ3DTextureBinding*& binding, uint32& textureID, uint32 fallback)
{
    // The old reference is dropped and the pointer cleared first, so every early return below
    // leaves an empty binding and not a released one.
    if (binding)
        binding->Release();
    binding = nullptr;
    cIQ3DTextureBindingFactory* factory = WL::spTextureBindingFactory;
    if (!factory || textureID == 0)
        return;
    if (factory->GetBinding(textureID, &binding) && binding)
        return;
    binding = nullptr;
    textureID = fallback;
    if (!factory->GetBinding(textureID, &binding))
        binding = nullptr;
}

void cVQMFoundationModel::DoZoomChange(int oldZoom, int zoom, cIVQMDrawContext* context)
{
    if (zoom < 0 || zoom >= kZoomLevels)
        return;
    // The new zoom is stored before the textures are bound. Draw passes the previous zoom by
    // value, so SetupTextures still sees the difference.
    mCurrentZoom = int8(zoom);
    TakeVisibleEdges(context);
    mZoomEntered[zoom] = true;
    SetupPackedRenderState();
    SetupTextures(oldZoom, zoom);
}

void cVQMFoundationModel::TakeVisibleEdges(cIVQMDrawContext* context)
{
    // Without a context or its view utilities the last known edges stay, which are 0 and 1 at the
    // start.
    if (const cIVQMViewUtilities* utilities = context ? context->GetViewUtilities() : nullptr)
        utilities->GetVisibleEdges(mVisibleEdges[0], mVisibleEdges[1]);
}

cVQMPackedRenderState& cVQMFoundationModel::SharedRenderState()
{
    static cVQMPackedRenderState state;
    return state;
}

bool& cVQMFoundationModel::SharedRenderStateReady()
{
    static bool ready = false;
    return ready;
}

// Opaque, depth-tested and written, one texture modulated by the vertex
// colours.
void cVQMFoundationModel::SetupPackedRenderState()
{
    // The state is packed once, by the first model to change zoom, and then shared by all of them.
    if (SharedRenderStateReady())
        return;
    SharedRenderState().PackRenderState(true, true, true, false, false, 1, false, kGDTestLessEqual,
                                        kGDBlendSourceAlpha, kGDBlendOneMinusSourceAlpha, -1, -1.0f,
                                        kGDModulate, -1);
    SharedRenderStateReady() = true;
}

int32 cVQMFoundationModel::Draw(cIQ3DModelRenderer* renderer, bool skip)
{
    if (skip || !renderer)
        return kDrawDone;
    // The cast is unchecked, so the renderer passed in must be a cIVQMDrawContext.
    auto* context = static_cast<cIVQMDrawContext*>(renderer);
    // The stored rotation starts at -1, so the first draw at a real rotation fetches the visible
    // edges and lights the faces. The shape is not rebuilt here and must have been set up before.
    if (context->GetRotation() != mCurrentRotation)
    {
        mCurrentRotation = int8(context->GetRotation());
        TakeVisibleEdges(context);
        SetupVertices(false, true, context->GetLightingManager());
    }
    if (context->GetZoom() != mCurrentZoom)
        DoZoomChange(mCurrentZoom, context->GetZoom(), context);
    const bool entered = mCurrentZoom >= 0 && mZoomEntered[mCurrentZoom];
    if (entered || mpTopBinding)
        DrawFaces(*context);
    return kDrawDone;
}

void cVQMFoundationModel::DrawFaces(cIVQMDrawContext& context)
{
    // The vertices are already in world coordinates, so no model transform may remain in force.
    context.ResetModelViewTransform();
    context.SetRenderState(SharedRenderState());
    const bool entered = mCurrentZoom >= 0 && mZoomEntered[mCurrentZoom];
    if (entered && mpSideBinding && mpSideBinding->GetTextureID() != 0 &&
        (mVisibleEdges[0] >= 0 || mVisibleEdges[1] >= 0))
    {
        context.SetTexture(int(mpSideBinding->GetTextureID()), 0);
        // A negative edge stands for no side, and the range check also keeps the index within the
        // four side quads.
        for (const int32 edge : mVisibleEdges)
            if (edge >= 0 && edge < 4)
                context.DrawPrims(kGDPrimQuads, kGDVertexFormatV3F_C4UB_T2F, 4, mSideVertices[edge]);
    }
    if (mpTopBinding && mpTopBinding->GetTextureID() != 0)
    {
        context.SetTexture(int(mpTopBinding->GetTextureID()), 0);
        context.DrawPrims(kGDPrimQuads, kGDVertexFormatV3F_C4UB_T2F, 4, mTopVertices);
    }
}
