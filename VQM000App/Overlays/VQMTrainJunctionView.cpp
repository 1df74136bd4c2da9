/*
 * Draws flat textured arrows and a 3D model over each rail junction edge in the visible cells.
 * Init fills the edge direction table and loads textures and models; Update does nothing before
 * that. For each piece and each of its four edges, Update asks the traffic map for route keys and
 * passes them to DrawTrainJunction, which draws the plain routes, then the current one, then the
 * model. These steps share mfHeightOffset, which rises with each arrow so that overlapping ones do
 * not lie in the same plane.
 */
#include "VQM000App/Overlays/VQMTrainJunctionView.h"

#include "HBFrame/Graphic/GDTypes.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "Q3DLib/Q3DGeometry.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DModelInstanceAnimated.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQM000App/TrafficNetwork/VQMTrafficNetworkMapTypes.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

#include <algorithm>
#include <cmath>

// Indexed by entry edge, then exit edge, and shared by all views. It holds zero vectors until the
// first Init fills it.
cQ3DVector3 VQMTrainJunctionView::skfCellVectors[kEdgeCount][kEdgeCount];

namespace
{
// The marked pair is for the cell under the pointer or the clicked one. In both pairs the current
// route is the less transparent.
constexpr float kRoutesOpacity = 0.4f;
constexpr float kCurrentOpacity = 0.5f;
constexpr float kMarkedRoutesOpacity = 0.7f;
constexpr float kMarkedCurrentOpacity = 0.8f;
// The texture slots of each kind of arrow, normal then highlighted.
constexpr size_t kRightSlot = 0;
// Each kind takes two neighbouring slots, so adding 1 to its slot gives the highlighted image.
// LoadTextures must list the images in this order.
constexpr size_t kLeftSlot = 2;
constexpr size_t kStraightSlot = 4;
// The bend is read over the last few points of a route.
constexpr size_t kBendSpan = 3;

float GroundLength(const cQ3DVector3& v)
{
    return std::sqrt(v.x * v.x + v.z * v.z);
}

cQ3DVector3 GroundStretch(const cQ3DVector3& from, const cQ3DVector3& to)
{
    return {to.x - from.x, 0.0f, to.z - from.z};
}

bool IsCellEdge(uint32 edge)
{
    // The edge is unsigned, so this one test keeps it within the rows and columns of
    // skfCellVectors.
    return edge < VQMTrainJunctionView::kEdgeCount;
}

bool HasCellEdges(uint32 key)
{
    return IsCellEdge(VQMPathKey::Entry(key)) && IsCellEdge(VQMPathKey::Exit(key));
}

float TerrainAltitude(float x, float z, float fallback)
{
    // The fallback stands in when there is no terrain or the spot lies outside it, as can happen
    // at the far end of an arrow by the map border.
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    return terrain && terrain->LocationIsInBounds(x, z) ? terrain->GetAltitude(x, z) : fallback;
}

const cIVQMPathInfo::Points* RoutePoints(cIVQMPathInfo* pathInfo, uint32 key)
{
    // A missing path and an empty one both come back as null, so callers may use front() and
    // back() on anything else. The points are borrowed, not copied.
    const cIVQMPathInfo::Points* points = pathInfo ? pathInfo->GetPath(key, nullptr) : nullptr;
    return points && !points->empty() ? points : nullptr;
}
} // namespace

VQMTrainJunctionView::~VQMTrainJunctionView()
{
    // The textures are plain pointers with a reference each and must be released by hand; the
    // models sit in counted pointers that let go by themselves.
    ReleaseTextures();
}

bool VQMTrainJunctionView::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIVQMViewObject3D::kIID)
    {
        *out = static_cast<cIVQMViewObject3D*>(this);
        AddRef();
        return true;
    }
    return cVQMViewObject3D::QueryInterface(iid, out);
}

bool VQMTrainJunctionView::Init()
{
    // A repeated Init keeps what is loaded; only after Shutdown does it load again.
    if (mbInitialized)
        return true;
    if (WL::spRenderer)
        mRenderState.PackRenderState(true, true, true, true, true, 1, true, kGDTestLessEqual,
                                     kGDBlendSourceAlpha, kGDBlendOneMinusSourceAlpha, kGDTestGreater, 0.0f,
                                     1, -1);
    FillCellVectors();
    LoadTextures();
    // Neither the models nor the textures are checked here. Init succeeds without them,
    // DrawJunctionModel skips a null model, and DrawRoute falls back to texture 0.
    GetAnimatedModelFromResourceKey(
        {kModelType, kModelGroup, kJunctionModel},
        reinterpret_cast<cIQ3DModelInstanceAnimated**>(mpJunctionModel.AsPPVoidParam()));
    GetAnimatedModelFromResourceKey(
        {kModelType, kModelGroup, kClickedJunctionModel},
        reinterpret_cast<cIQ3DModelInstanceAnimated**>(mpClickedJunctionModel.AsPPVoidParam()));
    mbInitialized = true;
    return true;
}

bool VQMTrainJunctionView::Shutdown()
{
    ReleaseTextures();
    mpJunctionModel = nullptr;
    mpClickedJunctionModel = nullptr;
    mbInitialized = false;
    return true;
}

void VQMTrainJunctionView::FillCellVectors()
{
    // The middles of the four sides of a 16 by 16 cell, in edge order: x = 0, z = 0, x = 16, z =
    // 16. From edge 0 to edge 2 the vector is (1, 0, 0), and from 0 to 1 about (0.71, 0, -0.71).
    // An edge paired with itself has no length and stays zero.
    const cQ3DVector3 midpoints[kEdgeCount] = {{0, 0, 8}, {8, 0, 0}, {16, 0, 8}, {8, 0, 16}};
    for (uint32 i = 0; i < kEdgeCount; ++i)
        for (uint32 j = 0; j < kEdgeCount; ++j)
        {
            const cQ3DVector3 span = GroundStretch(midpoints[i], midpoints[j]);
            const float length = GroundLength(span);
            skfCellVectors[i][j] =
                length > 0.0f ? cQ3DVector3{span.x / length, 0.0f, span.z / length} : cQ3DVector3{};
        }
}

cQ3DVector3 VQMTrainJunctionView::CellVector(uint32 fromEdge, uint32 toEdge)
{
    return IsCellEdge(fromEdge) && IsCellEdge(toEdge) ? skfCellVectors[fromEdge][toEdge] : cQ3DVector3{};
}

void VQMTrainJunctionView::LoadTextures()
{
    // Drops the references of an earlier load before the slots are overwritten, and leaves all
    // slots null when there is no factory.
    ReleaseTextures();
    cIQ3DTextureBindingFactory* factory = WL::spTextureBindingFactory;
    if (!factory)
        return;
    const uint32 instances[6] = {kRightTurnTextures[0], kRightTurnTextures[1], kLeftTurnTextures[0],
                                 kLeftTurnTextures[1],  kStraightTextures[0],  kStraightTextures[1]};
    // A slot whose binding fails is set to null, so that ReleaseTextures does not release whatever
    // the call may have left there.
    for (size_t i = 0; i < mTextures.size(); ++i)
        if (!factory->GetBinding(cHBPersistResourceKey{kTextureType, kTextureGroup, instances[i]},
                                 &mTextures[i]))
            mTextures[i] = nullptr;
}

void VQMTrainJunctionView::ReleaseTextures()
{
    // Each slot is emptied before its texture is released, so a second call, such as the
    // destructor's after Shutdown, finds nothing to release.
    for (cQ3DTextureBinding*& texture : mTextures)
        if (cQ3DTextureBinding* held = std::exchange(texture, nullptr))
            held->Release();
}

bool VQMTrainJunctionView::Update(VQMDrawContext* context)
{
    cIVQMCity* city = WL::City();
    cIVQMTrafficNetworkMap* map = city ? city->GetTrafficNetwork() : nullptr;
    if (!mbInitialized || !context || !map)
        return true;
    // Starts again in each Update; otherwise the arrows would climb higher with every frame.
    mfHeightOffset = kStartHeightOffset;
    const VQMRect<int> cells = map->GetVisibleCellRect();
    std::vector<uint32> keys;
    for (int x = cells.x1; x <= cells.x2; ++x)
        for (int z = cells.z1; z <= cells.z2; ++z)
            for (tVQMTrafficTileInfo* tile = map->GetTileInfoAtCell(x, z); tile; tile = tile->next)
                for (uint32 edge = 0; edge < kEdgeCount && tile->piece; ++edge)
                {
                    // The vector is reused for all edges, so the keys of the previous edge must go
                    // first.
                    keys.clear();
                    uint16 current = 0;
                    const uint32 given = map->GetTrainJunctionKeys(tile->piece, int(edge), keys, current);
                    // The smaller of the reported count and the keys really present, so that
                    // DrawTrainJunction does not read past the end of the vector: 5 reported with
                    // 3 stored gives 3.
                    const uint32 count = uint32(std::min<size_t>(given, keys.size()));
                    if (count > 0)
                        DrawTrainJunction(context, x, z, tile->piece, count, keys.data(), current);
                }
    return true;
}

VQMTrainJunctionView::cOpacities VQMTrainJunctionView::OpacitiesAt(int32 cellX, int32 cellZ) const
{
    const std::array<int32, 2> cell{cellX, cellZ};
    // Hovered and clicked cells get the same opacities; a clicked one differs only in its model,
    // chosen in DrawTrainJunction.
    if (cell == mClickedCell || cell == mHoverCell)
        return {kMarkedRoutesOpacity, kMarkedCurrentOpacity};
    return {kRoutesOpacity, kCurrentOpacity};
}

void VQMTrainJunctionView::DrawTrainJunction(VQMDrawContext* context, int32 cellX, int32 cellZ,
                                             cIVQMNetworkOccupant* piece, uint32 count, const uint32* keys,
                                             uint32 current)
{
    if (!context || !piece || !keys)
        return;
    // Edges index the cell's direction table: keys of other edges are left out.
    const uint32* first = std::find_if(keys, keys + count, HasCellEdges);
    cIVQMPathInfo* pathInfo = piece->GetPathInfo();
    const cIVQMPathInfo::Points* firstPoints =
        first != keys + count ? RoutePoints(pathInfo, *first) : nullptr;
    // The first point of the first usable route is where all arrows and the model are placed, so
    // without it nothing is drawn.
    if (!firstPoints)
        return;
    const cOpacities opacities = OpacitiesAt(cellX, cellZ);
    const bool clicked = std::array<int32, 2>{cellX, cellZ} == mClickedCell;
    const cQ3DVector3 entry = firstPoints->front();
    // The model points along the first usable route, which need not be the current one.
    const cQ3DVector3 direction = CellVector(VQMPathKey::Entry(*first), VQMPathKey::Exit(*first));
    // An index past the count, or a current key with an edge outside the four, means no route is
    // highlighted; the remaining ones are still drawn as plain.
    const bool hasCurrent = current < count && HasCellEdges(keys[current]);

    context->ResetModelViewTransform();
    context->ResetTransparency();
    context->SetRenderState(mRenderState);
    context->SetTransparency(opacities.routes);
    // Plain routes come first so that the current one gets a greater offset and lies above them.
    // With three routes at the first junction of an Update, the plain ones use offsets 0.10 and
    // 0.11, the current one 0.12, and the model 0.13 plus its own lift of 0.2.
    for (uint32 i = 0; i < count; ++i)
        if (i != current && HasCellEdges(keys[i]))
            DrawRoute(context, pathInfo, entry, keys[i], false);
    context->SetTransparency(opacities.current);
    if (hasCurrent)
        DrawRoute(context, pathInfo, entry, keys[current], true);
    // Key 0 stands for no current route and keeps the model at its normal height.
    DrawJunctionModel(context, clicked ? mpClickedJunctionModel : mpJunctionModel, entry, direction,
                      hasCurrent ? keys[current] : 0, opacities.current);
}

void VQMTrainJunctionView::DrawRoute(VQMDrawContext* context, cIVQMPathInfo* pathInfo,
                                     const cQ3DVector3& entry, uint32 key, bool highlighted)
{
    const cIVQMPathInfo::Points* points = RoutePoints(pathInfo, key);
    if (!points)
        return;
    const uint32 from = VQMPathKey::Entry(key);
    const uint32 to = VQMPathKey::Exit(key);
    cQ3DTextureBinding* texture = GetPathBitmap(from, to, pathInfo, *points, highlighted);
    tQuad quad;
    const bool placed = GetArrowBitmapQuad(quad, entry, from, to, pathInfo, *points, key);
    // Raised only after the quad has been built, since GetArrowBitmapQuad reads the offset for
    // this arrow's height.
    mfHeightOffset += kHeightStep;
    if (!placed)
        return;
    // An arrow whose image was not loaded is still drawn, with texture 0.
    context->SetTexture(texture ? int(texture->GetTextureID()) : 0, 0);
    context->DrawPrims(kGDPrimQuads, kGDVertexFormatV3F_T2F, unsigned(quad.size()), quad.data());
}

void VQMTrainJunctionView::DrawJunctionModel(VQMDrawContext* context, cIQ3DModelInstanceAnimated* model,
                                             const cQ3DVector3& entry, const cQ3DVector3& direction,
                                             uint32 currentKey, float opacity) const
{
    if (!model)
        return;
    cQ3DTransform transform;
    // One model instance serves many junctions, so its rotation, position and opacity are all set
    // anew before each Draw.
    nQ3D::AlignZToDirWithYUp(direction, transform.rotation);
    float lift = mfHeightOffset + kModelLift;
    // Follows the current arrow, which GetArrowBitmapQuad raises by the same amount for this path
    // type.
    if (currentKey && VQMPathKey::Type(currentKey) == kRaisedPathType)
        lift += kRaisedHeight;
    transform.translation = {entry.x, entry.y + lift, entry.z};
    transform.partMask = cQ3DTransform::kRotation | cQ3DTransform::kTranslation;
    model->AsModelInstance()->SetTransform(transform);
    model->SetOpacity(true, opacity);
    model->AsModelInstance()->Draw(context, false);
}

cQ3DTextureBinding* VQMTrainJunctionView::GetPathBitmap(uint32 fromEdge, uint32 toEdge, cIVQMPathInfo*,
                                                        const cIVQMPathInfo::Points& points,
                                                        bool highlighted) const
{
    size_t slot = kStraightSlot;
    if (!points.empty())
    {
        const cQ3DVector3& last = points.back();
        // Steps back three points from the last, or to the start of a shorter route: with 10
        // points it is index 6, with 4 or fewer index 0.
        const size_t back = points.size() > kBendSpan ? points.size() - 1 - kBendSpan : 0;
        cQ3DVector3 stretch = GroundStretch(points[back], last);
        // When the last points lie too close together, the stretch over the whole route is used
        // instead.
        if (GroundLength(stretch) < kBendThreshold)
            stretch = GroundStretch(points.front(), last);
        // A route too short to have a direction is drawn straight.
        const float length = GroundLength(stretch);
        if (length >= kBendThreshold)
        {
            const cQ3DVector3 t = CellVector(fromEdge, toEdge);
            // The sine of the angle between the straight line from edge to edge and the direction
            // in which the route ends. From edge 0 to 3, t is about (0.71, 0, 0.71); a route
            // ending along +z gives -0.71 and the left arrow. From 0 to 1, ending along -z, it
            // gives 0.71 and the right arrow. Within 0.25, about 14 degrees, it counts as
            // straight. The length check above also rules out a division by zero.
            const float bend = (stretch.x * t.z - stretch.z * t.x) / length;
            slot = bend < -kBendThreshold ? kLeftSlot : bend > kBendThreshold ? kRightSlot : kStraightSlot;
        }
    }
    return mTextures[slot + (highlighted ? 1 : 0)];
}

bool VQMTrainJunctionView::GetArrowBitmapQuad(tQuad& quad, const cQ3DVector3& entry, uint32 fromEdge,
                                              uint32 toEdge, cIVQMPathInfo*, const cIVQMPathInfo::Points&,
                                              uint32 key) const
{
    if (!IsCellEdge(fromEdge) || !IsCellEdge(toEdge))
        return false;
    const cQ3DVector3 t = CellVector(fromEdge, toEdge);
    const float reach = kArrowLength;
    // The quad is level, so it takes the higher of the entry point and the terrain at its far end;
    // ground rising along the arrow would otherwise cover the tip.
    float height = std::max(entry.y, TerrainAltitude(entry.x + reach * t.x, entry.z + reach * t.z, entry.y));
    height += mfHeightOffset;
    if (VQMPathKey::Type(key) == kRaisedPathType)
        height += kRaisedHeight;
    // The quad is a 12 by 12 square with the entry point in the middle of its near side. For an
    // entry at x 0, z 8 and a route from edge 0 to 2, its corners are (0, 14), (12, 14), (12, 2)
    // and (0, 2) in x and z.
    const float half = reach / 2.0f;
    const float x0 = entry.x - half * t.z;
    const float z0 = entry.z + half * t.x;
    const float acrossX = reach * t.z;
    const float acrossZ = -reach * t.x;
    // The second texture coordinate runs from 0 at the entry to 1 at the far end, the first one
    // across the arrow. The corners go round the square in turn, as a quad primitive needs.
    quad[0] = {x0, height, z0, 0.0f, 0.0f};
    quad[1] = {x0 + reach * t.x, height, z0 + reach * t.z, 0.0f, 1.0f};
    quad[2] = {quad[1].x + acrossX, height, quad[1].z + acrossZ, 1.0f, 1.0f};
    quad[3] = {x0 + acrossX, height, z0 + acrossZ, 1.0f, 0.0f};
    return true;
}
