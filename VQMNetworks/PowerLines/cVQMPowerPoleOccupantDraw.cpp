// The power pole's model, foundation, wires on screen and picking.
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "Q3DLib/VQMPickTypes.h"
#include "Q3DLib/cIQ3DModelRenderer.h"
#include "Q3DLib/cIQ3DResModel.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/Renderer/cIVQMLightingManager.h"
#include "VQM000App/Renderer/cIVQMNetworkDrawContext.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMGeometryUtilities.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupant.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupantWithPreBuiltModel.h"
#include "VQMNetworks/PowerLines/cVQMPowerPoleOccupant.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <cmath>
#include <numbers>

// Draws a pole in three layers: its model, a textured foundation and the wires this side is
// responsible for. Draw loads a missing model and calls ChangeZoomLevel when the view differs from
// the one last used. That call rebinds the textures shared by all poles and rebuilds this pole's
// model, floor and walls, in that order. The walls are made from the floor's corners and the base
// height, and Pick uses them again to widen the model's box. Zoom is kept twice, once for the
// shared textures and once per pole, and both must match the renderer.
int32 cVQMPowerPoleOccupant::sCurZoom = cVQMPowerPoleOccupant::kNoZoom;
cJXAutoRefCount<cIHBPersistResourceManager> cVQMPowerPoleOccupant::spResourceManager;
cJXAutoRefCount<cIQ3DTextureBindingFactory> cVQMPowerPoleOccupant::spTextureBindingFactory;
// The keys decide which textures get bound: ChangeZoomLevel refreshes the entries present and adds
// none. A texture missing here is drawn with a null binding.
std::map<uint32, cJXAutoRefCount<cQ3DTextureBinding>> cVQMPowerPoleOccupant::sTexResIdToInfoMap;

namespace
{
using cPoleDraw = cIVQMNetworkDrawContext;

constexpr uint32 kPoleModelKeyType = 0x5AD0E817;
constexpr uint32 kPoleModelKeyGroup = 0xBADB57F1;
// The pole exemplar's model key, and its model offset.
constexpr uint32 kPoleModelKeyProperty = 0x27812821;
constexpr uint32 kPoleModelOffsetProperty = 0x4835C6A4;
// Poles whose model stands diagonally, by model instance with the low half
// cleared: their foundation turns by 45 degrees.
constexpr uint32 kDiagonalPoleModels[] = {0x05040000, 0x05030000};
// Keeps the upper 16 bits of a model instance: 0x05041300 becomes 0x05040000, which is one of the
// diagonal families.
constexpr uint32 kPoleModelFamilyMask = 0xFFFF0000;
constexpr float kFoundationHalfSide = 5.0f;
constexpr float kFoundationTurnCos = 0.70711255f;
constexpr float kFoundationTurnSin = 0.70710105f;
// Indexed in step with kCorners in CreateFloor; reordering one table without the other twists the
// texture.
constexpr float kFoundationTextureU[4] = {0, 0, 1, 1};
constexpr float kFoundationTextureV[4] = {0, 1, 1, 0};
// The wall texture repeats every this many metres of height.
constexpr float kFoundationWallRepeat = 16.0f;
// The wire texture repeats every this many metres along the wire.
constexpr float kWireTextureRepeat = 8.0f;
// Marker squares are this many wire half-widths across, halved.
constexpr float kMarkerHalfSideInWidths = 4.0f;
constexpr cQ3DVector3 kPoleHighlightTint{1.0f, 0.94f, 0.55f};
constexpr cQ3DVector3 kPoleWhite{1.0f, 1.0f, 1.0f};
constexpr int kQuadTriangleVertices = 6;

// The two triangles of a quad given as a fan of four vertices.
void DrawPoleQuad(cPoleDraw* drawer, cIQ3DModelRenderer* context, const std::array<sVF_V3F_C4UB_T2F, 4>& quad)
{
    // Both triangles share the diagonal from corner 0 to corner 2 and the same winding. The
    // corners must therefore run around the quad in order, or it folds over itself.
    const sVF_V3F_C4UB_T2F triangles[kQuadTriangleVertices] = {quad[0], quad[1], quad[2],
                                                               quad[0], quad[2], quad[3]};
    drawer->DrawTriangles(context, triangles, kQuadTriangleVertices);
}

sVF_V3F_C4UB_T2F PoleVertex(float x, float y, float z, float u, float v)
{
    // Vertex colours are plain white, so light and highlight have to come from the shade set
    // before drawing.
    return {x, y, z, {255, 255, 255, 255}, u, v};
}

cQ3DVector3 PoleVertexPosition(const sVF_V3F_C4UB_T2F& vertex)
{
    return {vertex.x, vertex.y, vertex.z};
}

cQ3DVector3 Times(const cQ3DVector3& a, const cQ3DVector3& b)
{
    // Multiplies component by component: light of 0.5 in each channel with the highlight tint
    // gives 0.5, 0.47 and 0.275.
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// False for a missing exemplar or property. CreateFloor then leaves the foundation unturned, while
// LoadModel ignores the result because it has preset the key.
bool PoleExemplarModelKey(cIKZResExemplar* exemplar, cHBPersistResourceKey& key)
{
    return exemplar &&
           cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(), kPoleModelKeyProperty, key);
}
} // namespace

void cVQMPowerPoleOccupant::InitConnectionPoints()
{
    cIKZResExemplar* exemplar = GetDefaultExemplar();
    cHBPersistResourceKey key;
    if (!exemplar || !exemplar->GetKey(key))
        return;
    // Bits 8 to 11 of the exemplar's instance choose the table: 0x05041300 gives 3, so diagonal.
    // Any other kind keeps the current table, which starts out as the cardinal one.
    const uint32 kind = (key.instance >> 8) & 0xF;
    if (kind == 1 || kind == 2)
        mpConnectionPoints = &cardinalConnectionPoints;
    else if (kind == 3 || kind == 4)
        mpConnectionPoints = &diagonalConnectionPoints;
}

void cVQMPowerPoleOccupant::LoadModel()
{
    cIKZResExemplar* exemplar = GetDefaultExemplar();
    if (!exemplar)
        return;
    cHBPersistResourceKey key(kPoleModelKeyType, kPoleModelKeyGroup, 0);
    PoleExemplarModelKey(exemplar, key);
    // The mask must equal 1 or 8 exactly, a single wire direction. A mask of 9, with both bits
    // set, gives variant 0.
    const int variant = mDirectionsMask == 1 || mDirectionsMask == 8 ? 1 : 0;
    const auto modelID = cVQMNetworkOccupantWithPreBuiltModel::GetModelInstanceIDFunction();
    // The instance is always replaced, so the exemplar's key supplies only type and group. Without
    // a registered function the instance is 0.
    key.instance = modelID ? modelID(this, mZoom, mRotation, variant, false) : 0;
    cJXAutoRefCount<cIQ3DResModel> model;
    // A failure here returns with the previous model still in place, so the pole does not vanish
    // because one resource is absent.
    if (!spResourceManager ||
        !spResourceManager->GetResource(key, cIQ3DResModel::kIID, model.AsPPVoidParam(), 0, nullptr) ||
        !model)
        return;
    // From here on the old model is gone. If no instance can be made, the pointer stays null and
    // the next Draw tries again.
    mpModelInstance = nullptr;
    cIQ3DModelInstance* made = nullptr;
    if (!model->GetModelInstance(0, &made) || !made)
        return;
    // The smart pointer takes its own reference, so the one that came with made is released, and
    // only after the assignment.
    mpModelInstance = made;
    made->Release();
    SetModelPosition();
    mpModelInstance->SetOwner(static_cast<cIVQMOccupant*>(this));
    // Turned against the view, so the pole keeps its face to the camera.
    const float angle = float(mRotation) * std::numbers::pi_v<float> / 2;
    // For rotation 1, c is about 0 and s is -1, so the matrix rows become (0, 0, -1), (0, 1, 0)
    // and (1, 0, 0).
    const float c = std::cos(angle), s = -std::sin(angle);
    cQ3DTransform transform;
    // Reading the transform back first keeps the translation that SetModelPosition has just
    // written.
    mpModelInstance->GetTransform(transform);
    transform.rotation = {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
    transform.partMask |= cQ3DTransform::kRotation;
    mpModelInstance->SetTransform(transform);
}

// Does nothing without a model; LoadModel calls it again once one exists, so a position set
// earlier is not lost.
void cVQMPowerPoleOccupant::SetModelPosition()
{
    if (!mpModelInstance)
        return;
    std::vector<float> offset;
    cIKZResExemplar* exemplar = GetDefaultExemplar();
    if (exemplar)
        cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(), kPoleModelOffsetProperty, offset);
    // Pads a short or absent offset with zeros and cuts a longer one, so the three reads below
    // stay in range.
    offset.resize(3, 0.0f);
    cQ3DTransform transform;
    mpModelInstance->GetTransform(transform);
    transform.translation.SetValues(mPosition[0] + offset[0], mPosition[1] + offset[1],
                                    mPosition[2] + offset[2]);
    transform.partMask |= cQ3DTransform::kTranslation;
    mpModelInstance->SetTransform(transform);
}

void cVQMPowerPoleOccupant::CreateFloor()
{
    static constexpr float kCorners[4][2] = {{-kFoundationHalfSide, -kFoundationHalfSide},
                                             {-kFoundationHalfSide, kFoundationHalfSide},
                                             {kFoundationHalfSide, kFoundationHalfSide},
                                             {kFoundationHalfSide, -kFoundationHalfSide}};
    cHBPersistResourceKey key;
    const uint32 family =
        PoleExemplarModelKey(GetDefaultExemplar(), key) ? key.instance & kPoleModelFamilyMask : 0;
    // Family 0, used when there is no model key, matches neither entry.
    const bool turned = family == kDiagonalPoleModels[0] || family == kDiagonalPoleModels[1];
    mFloorVertices.clear();
    for (int i = 0; i < 4; ++i)
    {
        float x = kCorners[i][0], z = kCorners[i][1];
        if (turned)
        {
            // Kept apart because the next line still needs the old x. The corner (-5, -5) turns to
            // about (0, -7.07).
            const float turnedX = kFoundationTurnCos * x - kFoundationTurnSin * z;
            z = kFoundationTurnSin * x + kFoundationTurnCos * z;
            x = turnedX;
        }
        mFloorVertices.push_back(PoleVertex(mPosition[0] + x, mPosition[1], mPosition[2] + z,
                                            kFoundationTextureU[i], kFoundationTextureV[i]));
    }
}

void cVQMPowerPoleOccupant::CreateWalls()
{
    mWall1Vertices.clear();
    mWall2Vertices.clear();
    // The edges index all four floor corners, so without a complete floor the walls stay empty and
    // nothing is drawn for them.
    if (mFloorVertices.size() != 4)
        return;
    // Edges as pairs of floor corners; the view's rotation picks the two
    // that face the camera.
    static constexpr int kEdges[4][2] = {{0, 1}, {3, 0}, {2, 3}, {1, 2}};
    static constexpr int kVisibleEdges[4][2] = {{2, 3}, {3, 0}, {0, 1}, {1, 2}};
    // The mask keeps the index in range even for the initial rotation of -1, which becomes 3. On
    // an unturned foundation, rotation 0 selects the sides facing positive x and positive z.
    const int rotation = mRotation & 3;
    const auto& first = kEdges[kVisibleEdges[rotation][0]];
    const auto& second = kEdges[kVisibleEdges[rotation][1]];
    AddWallQuad(mFloorVertices[size_t(first[0])], mFloorVertices[size_t(first[1])], mWall1Vertices);
    AddWallQuad(mFloorVertices[size_t(second[0])], mFloorVertices[size_t(second[1])], mWall2Vertices);
}

void cVQMPowerPoleOccupant::AddWallQuad(const sVF_V3F_C4UB_T2F& a, const sVF_V3F_C4UB_T2F& b,
                                        std::vector<sVF_V3F_C4UB_T2F>& wall)
{
    // Corners run top, ground, ground, top, the order DrawPoleQuad needs. The v coordinate grows
    // downwards with wall height: a floor 8 above the base ends at 0.5, one 24 above it at 1.5.
    wall.push_back(PoleVertex(a.x, a.y, a.z, 0, 0));
    wall.push_back(PoleVertex(a.x, mBaseHeight, a.z, 0, (a.y - mBaseHeight) / kFoundationWallRepeat));
    wall.push_back(PoleVertex(b.x, mBaseHeight, b.z, 1, (b.y - mBaseHeight) / kFoundationWallRepeat));
    wall.push_back(PoleVertex(b.x, b.y, b.z, 1, 0));
}

int32 cVQMPowerPoleOccupant::Draw(cIQ3DModelRenderer* context, bool highlight)
{
    if (!context)
        return kDrawDone;
    // Tried on every draw while the model is missing. A pole that still has none goes on to draw
    // its foundation and wires.
    if (!mpModelInstance)
    {
        LoadModel();
        CreateFloor();
        CreateWalls();
    }
    const cQ3DVector3 tint = highlight ? kPoleHighlightTint : kPoleWhite;
    // The first pole drawn at a new zoom rebinds the textures for all. The others then find
    // sCurZoom up to date, but their own mZoom is stale, so each still rebuilds its model and
    // foundation.
    if (sCurZoom != context->GetZoom() || mZoom != context->GetZoom() || mRotation != context->GetRotation())
        ChangeZoomLevel(context);
    if (mpModelInstance)
    {
        // Passed on at every draw, because reloading replaces the model and the new one would not
        // know the current highlight.
        mpModelInstance->SetDrawAttributes(mDrawAttributes);
        mpModelInstance->Draw(context, highlight);
    }
    cPoleDraw* drawer = cVQMNetworkOccupant::DrawContext();
    if (!drawer)
        return kDrawDone;
    drawer->SetRenderState(context, cPoleDraw::kRenderStatePowerPole);
    // Foundation and wire vertices are already in world coordinates, so no model transform may
    // apply to them.
    drawer->ResetModelViewTransform(context);
    cIVQMLightingManager* lighting = drawer->GetLightingManager(context);
    DrawFoundationPart(drawer, context, lighting, mFloorVertices, kFoundationTopTexture, tint);
    DrawFoundationPart(drawer, context, lighting, mWall1Vertices, kFoundationWallTexture, tint);
    DrawFoundationPart(drawer, context, lighting, mWall2Vertices, kFoundationWallTexture, tint);
    // Clears the foundation's light and tint before the wires are drawn, which set no shade of
    // their own.
    drawer->ResetShade(context);
    DrawPowerlines(context);
    return kDrawDone;
}

void cVQMPowerPoleOccupant::DrawFoundationPart(cIVQMNetworkDrawContext* drawer, cIQ3DModelRenderer* context,
                                               cIVQMLightingManager* lighting,
                                               const std::vector<sVF_V3F_C4UB_T2F>& vertices, uint32 texture,
                                               const cQ3DVector3& tint)
{
    if (vertices.size() != 4)
        return;
    const cQ3DVector3 a = PoleVertexPosition(vertices[0]);
    // The corner order decides which way the normal points. For the unturned floor the edges (0,
    // 0, 10) and (10, 0, 10) give (0, 100, 0), which is straight up.
    cQ3DVector3 normal = (PoleVertexPosition(vertices[1]) - a).cross(PoleVertexPosition(vertices[2]) - a);
    const float length = normal.GetLength();
    // A wall without height has a zero normal; the test avoids dividing by zero and passes the
    // normal on as it is.
    if (length > 0)
        normal *= 1.0f / length;
    // Light is taken once, at the first corner, so each part is evenly shaded. Without a lighting
    // manager it is white.
    const cQ3DVector3 light = lighting ? lighting->GetColor(normal, a) : kPoleWhite;
    drawer->SetSelfLitShade(context, Times(light, tint));
    // The walls repeat their texture down to the ground; the floor's spans it once.
    drawer->SetTextureSampling(context, cPoleDraw::kWrapRepeat);
    drawer->SetTexture(context, BoundTexture(texture));
    DrawPoleQuad(drawer, context, {vertices[0], vertices[1], vertices[2], vertices[3]});
}

cQ3DTextureBinding* cVQMPowerPoleOccupant::BoundTexture(uint32 texture)
{
    const auto found = sTexResIdToInfoMap.find(texture);
    return found == sTexResIdToInfoMap.end() ? nullptr : static_cast<cQ3DTextureBinding*>(found->second);
}

void cVQMPowerPoleOccupant::ChangeZoomLevel(cIQ3DModelRenderer* context)
{
    if (context->GetZoom() != sCurZoom)
    {
        sCurZoom = context->GetZoom();
        for (auto& [texture, binding] : sTexResIdToInfoMap)
        {
            cQ3DTextureBinding* bound = nullptr;
            // Cleared first, so a failed request leaves a null binding instead of the texture of
            // the previous zoom.
            binding = nullptr;
            if (spTextureBindingFactory &&
                spTextureBindingFactory->GetBinding(cHBPersistResourceKey(cVQMNetworkOccupant::kTextureType,
                                                                          cVQMNetworkOccupant::kTextureGroup,
                                                                          texture),
                                                    &bound) &&
                bound)
            {
                binding = bound;
                bound->Release();
            }
        }
    }
    // Rotation and zoom must be stored before the rebuild: LoadModel reads both, and CreateWalls
    // chooses its sides by rotation.
    mRotation = context->GetRotation();
    mZoom = context->GetZoom();
    LoadModel();
    CreateFloor();
    CreateWalls();
}

void cVQMPowerPoleOccupant::DrawPowerlines(cIQ3DModelRenderer* context)
{
    const int zoom = context->GetZoom();
    // A zoom outside the table gives width 0, and the test below then skips the wires altogether.
    const float width = zoom >= 0 && zoom < kZoomLevels ? sTuning.powerLineWidthFactors[size_t(zoom)] : 0.0f;
    cPoleDraw* drawer = cVQMNetworkOccupant::DrawContext();
    if (!(width > 0) || !drawer)
        return;
    drawer->SetTextureSampling(context, cPoleDraw::kWrapRepeat);
    for (const tConnection& connection : mConnections)
    {
        // The flag keeps a connection from being drawn by a pole that does not have the drawing
        // role.
        if (!connection.draws)
            continue;
        drawer->SetTexture(context, BoundTexture(kPowerLineTexture));
        // Each pair of neighbouring points makes one quad, so five points give four, and a wire
        // with fewer than two points draws nothing.
        for (const tPoints& wire : connection.wires)
            for (size_t i = 1; i < wire.size(); ++i)
                DrawPoleQuad(drawer, context, WireSegmentQuad(wire[i - 1], wire[i], width));
        if (connection.markerCurves.empty())
            continue;
        drawer->SetTexture(context, BoundTexture(kPowerLineBuoyTexture));
        // The last point of each curve gets no marker: three points give two squares. Writing the
        // test as i + 1 also keeps an empty curve from wrapping around.
        for (const tPoints& curve : connection.markerCurves)
            for (size_t i = 0; i + 1 < curve.size(); ++i)
                DrawPoleQuad(drawer, context, MarkerQuad(curve[i], width));
    }
}

std::array<sVF_V3F_C4UB_T2F, 4> cVQMPowerPoleOccupant::WireSegmentQuad(const cQ3DVector3& p0,
                                                                       const cQ3DVector3& p1, float width)
{
    // The segment becomes a ribbon lying flat, widened sideways to its horizontal direction by
    // width on either side. From (0, 10, 0) to (8, 10, 0) with width 0.3, the z values are 0.3 and
    // -0.3, and u runs from 0 to 1.
    const float dx = p1.x - p0.x, dz = p1.z - p0.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    // A segment without horizontal length gets a zero direction, so the quad collapses to a line
    // instead of dividing by zero.
    const float ux = length > 0 ? dx / length : 0, uz = length > 0 ? dz / length : 0;
    const float u = length / kWireTextureRepeat;
    return {PoleVertex(p0.x - width * uz, p0.y, p0.z + width * ux, 0, 0),
            PoleVertex(p0.x + width * uz, p0.y, p0.z - width * ux, 0, 1),
            PoleVertex(p1.x + width * uz, p1.y, p1.z - width * ux, u, 1),
            PoleVertex(p1.x - width * uz, p1.y, p1.z + width * ux, u, 0)};
}

std::array<sVF_V3F_C4UB_T2F, 4> cVQMPowerPoleOccupant::MarkerQuad(const cQ3DVector3& p, float width)
{
    // A width of 0.3 gives 1.2, so the square is 2.4 across and lies flat at the point's height.
    const float half = kMarkerHalfSideInWidths * width;
    return {PoleVertex(p.x - half, p.y, p.z - half, 0, 0), PoleVertex(p.x - half, p.y, p.z + half, 0, 1),
            PoleVertex(p.x + half, p.y, p.z + half, 1, 1), PoleVertex(p.x + half, p.y, p.z - half, 1, 0)};
}

// Tests one box around the model and foundation, not the exact mesh. Wires are left out, so a hit
// on a wire alone does not pick the pole here. Without a model nothing is picked.
bool cVQMPowerPoleOccupant::Pick(cVQMPickContext* context)
{
    if (!context || !mpModelInstance)
        return false;
    cQ3DBoundingBox box;
    mpModelInstance->GetBounds(box);
    const cQ3DVector3 position{mPosition[0], mPosition[1], mPosition[2]};
    // The model's bounds are relative to the model, while the wall vertices added below are in
    // world coordinates, so the box is moved to the pole first.
    box.minimum = box.minimum + position;
    box.maximum = box.maximum + position;
    for (const auto* wall : {&mWall1Vertices, &mWall2Vertices})
        for (const sVF_V3F_C4UB_T2F& vertex : *wall)
            box.Extend(PoleVertexPosition(vertex));
    const float min[3] = {box.minimum.x, box.minimum.y, box.minimum.z};
    const float max[3] = {box.maximum.x, box.maximum.y, box.maximum.z};
    return VQMGeometryUtilities::PickBoundingBox(context, min, max);
}
