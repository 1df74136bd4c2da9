/*
 * Draws, lights and picks one network piece from its four corner vertices and its add-on
 * triangles. Draw is the entry point: it brings the texture zoom and the lighting up to date,
 * chooses a render state, then draws the quad with its under texture and one-way arrow, and last
 * the add-on parts. The zoom and the texture cache are static, so one piece's zoom change serves
 * them all. Lighting and the arrow rewrite the corner vertices in place, and each helper that
 * switches the render state puts the chosen one back for the next step. Picking and bounds work
 * from the stored box alone.
 */
#include "VQMNetworks/Pieces/cVQMNetworkOccupant.h"

#include "Q3DLib/Q3DGeometry.h"
#include "Q3DLib/VQMPickTypes.h"
#include "Q3DLib/cIQ3DModelRenderer.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/Renderer/cIVQMLightingManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Utility/VQMGeometryUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"

#include <algorithm>
#include <array>
#include <bit>

// Three indices per triangle, so the second triangle starts at offset 3. The plain quad is split
// along corners 0 and 2, the flipped one along 1 and 3, and both keep the same winding.
const uint16 cVQMNetworkOccupant::sTriangleIndices[6] = {0, 1, 2, 0, 2, 3};
const uint16 cVQMNetworkOccupant::sFlippedTriangleIndices[6] = {0, 1, 3, 3, 1, 2};

namespace
{
using cDraw = cIVQMNetworkDrawContext;

constexpr cQ3DVector3 kHighlightShade{1.0f, 0.94f, 0.55f};
constexpr uint32 kBothTriangles = kNetworkFlagDrawFirstTriangle | kNetworkFlagDrawSecondTriangle;
constexpr int kTriangleIndexCount = 3;

// Edge words of pieces that end in one edge or in a diagonal's two
// neighbouring edges: the only solid tunnel or raised pieces still blended.
constexpr std::array<uint32, 12> kBlendedEndWords = {0x00000001, 0x00000003, 0x00000100, 0x00000300,
                                                     0x00000301, 0x00010000, 0x00030000, 0x00030100,
                                                     0x01000000, 0x01000003, 0x03000000, 0x03010000};

// One-way words that carry an arrow: straight and diagonal pieces.
constexpr std::array<uint32, 6> kArrowWords = {0x00000301, 0x00020002, 0x00030100,
                                               0x01000003, 0x03010000, 0x02000200};
// Edge bytes of an arrow piece use only their two lowest bits.
constexpr uint32 kArrowEdgeByteExtraBits = 0xFCFCFCFC;

// By connected-edge mask: the arrow's rotation-and-flip byte when traffic
// runs with the edges' first sense, and when it runs against it.
struct cArrowOrientation
{
    uint8 mWith;
    uint8 mAgainst;
};
// Only masks with exactly two bits have an entry. Mask 5, edges 0 and 2, gives 0x01 with the first
// sense and 0x03 against it. The empty entries would read as a valid rotation 0, so callers must
// rule out other masks first.
constexpr cArrowOrientation kArrowOrientation[16] = {
    {}, {},           {},           {0x83, 0x02}, {},           {0x01, 0x03}, {0x03, 0x82}, {},
    {}, {0x01, 0x80}, {0x02, 0x00}, {},           {0x81, 0x00}, {},           {},           {}};

// An edge word holds one byte per edge, edge 0 lowest, and an edge counts as connected when either
// of its two low bits is set. 0x01000003 has 3 at edge 0 and 1 at edge 3, which gives mask 9.
uint32 ConnectedEdges(uint32 word)
{
    uint32 mask = 0;
    for (int edge = 0; edge < 4; ++edge)
        if ((word >> (8 * edge)) & 0x03)
            mask |= 1u << edge;
    return mask;
}

// Edges run in a ring, so mask 9 (edges 3 and 0) is a neighbouring pair too. The other two-edge
// masks, 5 and 10, join opposite edges.
bool AreNeighbourEdges(uint32 mask)
{
    return mask == 3 || mask == 6 || mask == 9 || mask == 12;
}

// +1 for each edge whose traffic runs the first way, -1 for the other.
int DirectionBalance(uint8 directions)
{
    int balance = 0;
    for (int edge = 0; edge < 4; ++edge)
    {
        // Two bits per edge, edge 0 lowest; values 0 and 3 add nothing. 0x05 gives +2, while 0x09
        // has edge 0 at 1 and edge 1 at 2 and gives 0.
        const int sense = (directions >> (2 * edge)) & 3;
        balance += sense == 1 ? 1 : sense == 2 ? -1 : 0;
    }
    return balance;
}

cQ3DVector3 Position(const sVF_V3F_C4UB_T2F& vertex)
{
    return {vertex.x, vertex.y, vertex.z};
}

// Copies three bytes and leaves the fourth, the alpha, alone: relighting must not undo a piece's
// translucency, which ChooseRenderState reads from corner 0.
void SetLitColor(sVF_V3F_C4UB_T2F& vertex, const uint8 (&rgb)[3])
{
    std::copy(std::begin(rgb), std::end(rgb), vertex.color);
}
} // namespace

void cVQMNetworkOccupant::GetBounds(cQ3DBoundingBox& out)
{
    GetWorldBounds(out);
    // Back through the transform's rotation and translation.
    cQ3DTransform inverse;
    // The transpose undoes a pure rotation. As the inverse maps p to R'p - R't, its translation
    // needs the inverse rotation and must be computed after it. Without rotation, a translation of
    // (16, 0, 0) becomes (-16, 0, 0).
    inverse.rotation = mTransform.rotation.Transposed();
    inverse.translation = -(inverse.rotation * mTransform.translation);
    inverse.partMask = cQ3DTransform::kRotation | cQ3DTransform::kTranslation;
    nQ3D::TransformBoundingBox(&inverse, out);
}

bool cVQMNetworkOccupant::Pick(cVQMPickContext* context)
{
    if (!context)
        return false;
    // Only this copy is raised, not the stored box. A flat piece, whose lowest and highest y are
    // equal, still gets a box 0.1 high to hit.
    const float top[3] = {mBBoxMax[0], mBBoxMax[1] + kPickHeightMargin, mBBoxMax[2]};
    return VQMGeometryUtilities::PickBoundingBox(context, mBBoxMin, top);
}

void cVQMNetworkOccupant::UpdateLighting(cIVQMLightingManager* lighting)
{
    // Returning here leaves the lighting flag unset, so the next Draw tries again.
    if (!lighting)
        return;
    for (auto& corner : mCorners)
    {
        uint8 rgb[3];
        lighting->GetTerrainLighting(Position(corner), rgb[0], rgb[1], rgb[2]);
        SetLitColor(corner, rgb);
    }
    for (auto& part : mAddOnParts)
    {
        cQ3DVector3 normal;
        nQ3D::TriangleDoubleAreaNormal(Position(part.vertices[0]), Position(part.vertices[1]),
                                       Position(part.vertices[2]), normal);
        // The normal comes back with a length of twice the triangle's area, so it is scaled to
        // unit length before the lighting uses it.
        normal.Normalize();
        uint8 rgb[3];
        // One colour, taken at the first vertex, goes to all three, so each add-on triangle is
        // shaded flat.
        lighting->GetColor(Position(part.vertices[0]), normal, rgb[0], rgb[1], rgb[2]);
        for (auto& vertex : part.vertices)
            SetLitColor(vertex, rgb);
    }
    // Set directly, not through SetNetworkFlag, whose side effects are not wanted for a mere
    // drawing state. Once set, Draw no longer relights the piece until the flag is cleared.
    mNetworkFlags |= kNetworkFlagLightingValid;
}

cVQMNetworkOccupant::eRenderState cVQMNetworkOccupant::ChooseRenderState()
{
    // A raised piece counts as solid only at full alpha, so one made see-through stays blended. A
    // tunnel piece is solid whatever its alpha.
    const bool solid = HasNetworkFlag(kNetworkFlagTunnel) ||
                       (HasNetworkFlag(kNetworkFlagSupportStructure) && mCorners[0].color[3] == 255);
    if (!solid)
        return cDraw::kRenderStateBlended;
    // The combined word must equal a listed one exactly: 0x00000001 stays blended, while
    // 0x00020002, a piece running through edges 0 and 2, is drawn without blending.
    const uint32 word = mEdgeStore.GetCombinedEdgeTypeConfig();
    const bool end =
        std::find(kBlendedEndWords.begin(), kBlendedEndWords.end(), word) != kBlendedEndWords.end();
    return end ? cDraw::kRenderStateBlended : cDraw::kRenderStateNoBlend;
}

bool cVQMNetworkOccupant::DrawsQuad() const
{
    return (mNetworkFlags & kBothTriangles) != 0;
}

int32 cVQMNetworkOccupant::Draw(cIQ3DModelRenderer* context, bool highlight)
{
    cIVQMNetworkDrawContext* drawer = DrawContext();
    if (!context || !drawer)
        return kDrawDone;
    // Must come before any texture is fetched, since it empties the cache that owns the bindings
    // used below.
    if (sCurZoom != TextureZoomOf(context))
        ChangeZoomLevel(context);
    if (!HasNetworkFlag(kNetworkFlagLightingValid))
        UpdateLighting(drawer->GetLightingManager(context));
    const eRenderState state = ChooseRenderState();
    drawer->SetRenderState(context, state);
    drawer->ResetModelViewTransform(context);
    if (highlight)
    {
        // The highlight pass reaches pieces that are not highlighted as well; they leave before
        // the shade is changed, so there is nothing to reset.
        if (GetHighlight() == 0)
            return kDrawDone;
        drawer->SetSelfLitShade(context, kHighlightShade);
    }
    else
        drawer->ResetShade(context);
    if (DrawsQuad())
        DrawQuad(drawer, context, highlight, state);
    if (!mAddOnParts.empty())
        DrawAddOnParts(drawer, context, highlight, state);
    // The shade belongs to the context, so without this the tint would carry over to whatever is
    // drawn next.
    if (highlight)
        drawer->ResetShade(context);
    return kDrawDone;
}

void cVQMNetworkOccupant::DrawQuad(cIVQMNetworkDrawContext* drawer, cIQ3DModelRenderer* context,
                                   bool highlight, eRenderState state)
{
    cQ3DTextureBinding* under = mUnderTextureId ? GetTexture(mUnderTextureId, 0) : nullptr;
    // The low four bits of a texture instance are kept for the zoom, so variations are 16 apart:
    // piece 0x04003500 with variation 2 asks for 0x04003520. If that does not load, the unvaried
    // piece texture is used. Without either, the under texture and the arrow are left out too.
    cQ3DTextureBinding* main = GetTexture(mPieceId + 16 * uint32(mVariation), mPieceId);
    if (!main)
        return;
    drawer->SetTextureSampling(context, cDraw::kWrapClamp);
    drawer->SetVertexBuffer(context, mCorners.data(), int(mCorners.size()));
    // The under texture goes first so that the piece's own texture lies over it.
    for (cQ3DTextureBinding* texture : {under, main})
    {
        if (!texture)
            continue;
        drawer->SetTexture(context, texture);
        DrawQuadTriangles(drawer, context, highlight, state);
    }
    if (const uint8 directions = GetOneWayDirections())
        DrawOneWayArrow(drawer, context, highlight, state, directions);
}

void cVQMNetworkOccupant::DrawQuadTriangles(cIVQMNetworkDrawContext* drawer, cIQ3DModelRenderer* context,
                                            bool highlight, eRenderState state)
{
    DrawFlaggedTriangles(drawer, context);
    if (!highlight)
        return;
    drawer->SetRenderState(context, cDraw::kRenderStateHighlight);
    drawer->SetTextureSampling(context, cDraw::kWrapClamp);
    DrawFlaggedTriangles(drawer, context);
    // Callers may draw a further texture straight after, so the state they passed in has to be
    // current again.
    drawer->SetRenderState(context, state);
}

void cVQMNetworkOccupant::DrawFlaggedTriangles(cIVQMNetworkDrawContext* drawer, cIQ3DModelRenderer* context)
{
    const uint16* indices =
        HasNetworkFlag(kNetworkFlagQuadFlipped) ? sFlippedTriangleIndices : sTriangleIndices;
    if (HasNetworkFlag(kNetworkFlagDrawFirstTriangle))
        drawer->DrawIndexedTriangles(context, indices, kTriangleIndexCount);
    if (HasNetworkFlag(kNetworkFlagDrawSecondTriangle))
        drawer->DrawIndexedTriangles(context, indices + kTriangleIndexCount, kTriangleIndexCount);
}

bool cVQMNetworkOccupant::ChooseOneWayArrow(uint32 oneWayWord, uint8 directions, uint32& texture,
                                            uint8& rotationFlip)
{
    // Both outputs are left untouched whenever the result is false.
    if (oneWayWord & kArrowEdgeByteExtraBits)
        return false;
    const uint32 edges = ConnectedEdges(oneWayWord);
    if (std::popcount(edges) != 2 ||
        std::find(kArrowWords.begin(), kArrowWords.end(), oneWayWord) == kArrowWords.end())
        return false;
    texture = kStraightArrowTexture;
    // Swapping the two bits of an edge turns sense 1 into 2 and back. For edges 0 and 1,
    // directions 0x09 become 0x05, so the balance rises from 0 to +2 and mask 3 yields 0x83.
    if (AreNeighbourEdges(edges))
    {
        // A diagonal arrow reads the senses of edges 1 and 2 the other way.
        directions = uint8((directions & 0xC3) | ((directions << 1) & 0x28) | ((directions >> 1) & 0x14));
        texture = kDiagonalArrowTexture;
    }
    const cArrowOrientation& orientation = kArrowOrientation[edges];
    // A balance of zero, from opposing or unset senses, counts as the first sense.
    rotationFlip = DirectionBalance(directions) >= 0 ? orientation.mWith : orientation.mAgainst;
    return true;
}

void cVQMNetworkOccupant::DrawOneWayArrow(cIVQMNetworkDrawContext* drawer, cIQ3DModelRenderer* context,
                                          bool highlight, eRenderState state, uint8 directions)
{
    uint32 arrow = 0;
    uint8 arrowRotationFlip = 0;
    if (!ChooseOneWayArrow(GetEdgeTypesFlag(cIVQMNetworkManager::kOneWayRoad), directions, arrow,
                           arrowRotationFlip))
        return;
    cQ3DTextureBinding* texture = GetTexture(arrow, 0);
    if (!texture)
        return;
    drawer->SetRenderState(context, cDraw::kRenderStateBlended);
    drawer->SetTexture(context, texture);
    // The arrow borrows the piece's own corners, so their texture coordinates are turned before
    // the vertex buffer is set and computed again from mRotationFlip afterwards. Leaving between
    // the two would keep the piece's texture turned like the arrow.
    SetQuadTexturePositions(arrowRotationFlip);
    drawer->SetVertexBuffer(context, mCorners.data(), int(mCorners.size()));
    DrawQuadTriangles(drawer, context, highlight, cDraw::kRenderStateBlended);
    drawer->SetRenderState(context, state);
    SetQuadTexturePositions(mRotationFlip);
}

void cVQMNetworkOccupant::DrawAddOnParts(cIVQMNetworkDrawContext* drawer, cIQ3DModelRenderer* context,
                                         bool highlight, eRenderState state)
{
    drawer->SetTextureSampling(context, cDraw::kWrapRepeat);
    cITRNTerrain* terrain = WL::spTerrain;
    const bool waterShown = terrain && terrain->GetWaterSurfaceDisplayState();
    for (const tAddOnPart& part : mAddOnParts)
    {
        const sVF_V3F_C4UB_T2F& first = part.vertices[0];
        // The first vertex decides for the whole triangle, so a part that is only partly under
        // water is either drawn whole or left out whole. With the water hidden or no terrain, no
        // part is left out for water.
        if (waterShown && first.y < terrain->GetWaterLevel(first.x, first.z))
            continue;
        cQ3DTextureBinding* texture = GetTexture(part.textureId, 0);
        if (!texture)
            continue;
        drawer->SetTexture(context, texture);
        drawer->DrawTriangles(context, part.vertices, 3);
        if (!highlight)
            continue;
        drawer->SetRenderState(context, cDraw::kRenderStateHighlight);
        drawer->SetTextureSampling(context, cDraw::kWrapRepeat);
        drawer->DrawTriangles(context, part.vertices, 3);
        // The next part's normal pass relies on this state, as it is not set again at the top of
        // the loop.
        drawer->SetRenderState(context, state);
    }
}
