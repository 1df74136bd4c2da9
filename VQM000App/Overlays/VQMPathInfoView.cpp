/*
 * Draws the paths of the pieces in the visible traffic cells as coloured line strips. Init packs
 * the render state that Update sets before it walks the cells; each piece's path map then goes
 * through DrawPieceSet, which applies the lane filter and sends stop points to DrawStopCross and
 * the rest to DrawPath. The helpers build their vertices on the spot and pass them to DrawStrip,
 * so no path data is kept from one Update to the next. The flash value is the one thing that views
 * share.
 */
#include "VQM000App/Overlays/VQMPathInfoView.h"

#include "HBFrame/Graphic/GDTypes.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/TrafficNetwork/VQMTrafficNetworkMapTypes.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

#include <cmath>

namespace
{
// Sine and cosine of 45 degrees, which turn the arrow's two barbs away from its shaft.
constexpr float kHalfSqrt2 = 0.70710678f;
// The last stop-point key below the record kinds.
constexpr uint32 kLastPathKey = 0x0FFFFFFF;
constexpr uint8 kPathFlagsFlash = cIVQMPathInfo::kPathFlagEdgeMismatch;

// Unit vector in the ground plane, height ignored: a step of 3 in x and 4 in z gives (0.6, 0,
// 0.8). Points that differ only in height give the zero vector instead of a division by zero, and
// whatever is built on it shrinks to a point.
cQ3DVector3 GroundDirection(const cQ3DVector3& from, const cQ3DVector3& to)
{
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    return length > 0.0f ? cQ3DVector3{dx / length, 0.0f, dz / length} : cQ3DVector3{};
}
} // namespace

cIVQMPathInfoView* VQMPathInfoView::Create()
{
    auto* view = new VQMPathInfoView;
    // The caller owns this reference and gives it back with Release.
    view->AddRef();
    return view;
}

bool VQMPathInfoView::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIVQMViewObject3D::kIID)
    {
        *out = static_cast<cIVQMViewObject3D*>(static_cast<cIVQMPathInfoView*>(this));
        AddRef();
        return true;
    }
    return cVQMViewObject3D::QueryInterface(iid, out);
}

bool VQMPathInfoView::Init()
{
    // The depth choice is packed into the render state here, so SetShouldIgnoreDepthBuffer has to
    // come before Init to count. Without a renderer the state keeps its default, yet the view
    // still reports itself initialized.
    if (WL::spRenderer)
    {
        // Depth-tested (unless told otherwise), alpha-blended, untextured
        // coloured lines that leave the depth buffer alone.
        const int depthFunc = mbIgnoreDepthBuffer ? -1 : int(kGDTestLessEqual);
        mRenderState.PackRenderState(true, false, !mbIgnoreDepthBuffer, false, true, 0, false, depthFunc,
                                     kGDBlendSourceAlpha, kGDBlendOneMinusSourceAlpha, kGDTestGreater, 0.0f,
                                     1, -1);
    }
    mbInitialized = true;
    return true;
}

bool VQMPathInfoView::Shutdown()
{
    mbInitialized = false;
    return true;
}

uint32 VQMPathInfoView::PackColor(uint8 red, uint8 green, uint8 blue, uint8 alpha)
{
    // Red sits in the lowest byte: (255, 0, 0, 200) packs to 0xC80000FF. The casts come before the
    // shifts because a uint8 would be promoted to a signed int, which an alpha of 128 or more
    // would overflow at 24 bits.
    return uint32(red) | uint32(green) << 8 | uint32(blue) << 16 | uint32(alpha) << 24;
}

uint32 VQMPathInfoView::RecordColor(uint32 key, uint8 flags, uint8 flash)
{
    // The order of the tests is the priority: a stop point is opaque red whatever its flags, and a
    // flagged path flashes whatever its type.
    if (key > kLastPathKey)
        return PackColor(255, 0, 0, 255);
    // Green and blue follow the flash value together, so the line runs from pure red at 0 to white
    // at 255.
    if (flags & kPathFlagsFlash)
        return PackColor(255, flash, flash, 200);
    switch (VQMPathKey::Type(key))
    {
    case 1:
        return PackColor(128, 255, 128, 200);
    case 2:
        return PackColor(0, 0, 255, 200);
    case 4:
        return PackColor(255, 255, 0, 200);
    case 6:
    case 7:
        return PackColor(255, 0, 255, 200);
    default:
        return PackColor(255, 128, 128, 200);
    }
}

// One value for every view, so that all flash alike: 0, 5, ..., 255, 0.
uint8 VQMPathInfoView::AdvanceFlash()
{
    static uint8 sFlash = 0;
    // The test for equality works because 255 is a multiple of kFlashStep. With a step of 10 the
    // value would go from 250 to 4 by uint8 overflow and miss the reset.
    sFlash = sFlash == 255 ? 0 : uint8(sFlash + kFlashStep);
    return sFlash;
}

bool VQMPathInfoView::PassesLaneFilter(uint32 key) const
{
    // Stop-point keys are tested in the same way as path keys, so a lane filter hides the crosses
    // of other lanes too.
    return mLaneFilter == kAllLanes || int32(VQMPathKey::Lane(key)) == mLaneFilter;
}

float VQMPathInfoView::cPieceSurface::HeightAt(const cQ3DVector3& point) const
{
    return (useElevation ? point.y : piece->GetAltitude(point.x, point.z)) + kHeightOffset;
}

bool VQMPathInfoView::Update(VQMDrawContext* context)
{
    // Taken once per Update, so all paths drawn in this pass show the same phase; it advances even
    // when there is no city to draw.
    const uint8 flash = AdvanceFlash();
    cIVQMCity* city = WL::City();
    cIVQMTrafficNetworkMap* map = city ? city->GetTrafficNetwork() : nullptr;
    if (!map)
        return true;
    context->ResetModelViewTransform();
    context->SetRenderState(mRenderState);
    const VQMRect<int> cells = map->GetVisibleCellRect();
    // Both upper bounds belong to the visible area, hence <=. A cell holds a linked list of tiles,
    // and entries without a piece are passed over.
    for (int x = cells.x1; x <= cells.x2; ++x)
        for (int z = cells.z1; z <= cells.z2; ++z)
            for (tVQMTrafficTileInfo* tile = map->GetTileInfoAtCell(x, z); tile; tile = tile->next)
                if (tile->piece)
                    DrawPieceSet(context, tile->piece, flash);
    return true;
}

void VQMPathInfoView::DrawPieceSet(VQMDrawContext* context, cIVQMNetworkOccupant* piece, uint8 flash) const
{
    cIVQMPathInfo* paths = piece->GetPathInfo();
    if (!paths)
        return;
    const cPieceSurface surface{piece, paths->UseElevation()};
    for (const auto& [key, path] : paths->GetPathMap())
    {
        // The check for an empty path guards the code below: front() and back() need a point, and
        // the index in DrawArrow starts from size() - 1, which would wrap around at zero.
        if (!PassesLaneFilter(key) || path.mPoints.empty())
            continue;
        if (key > kLastPathKey)
            DrawStopCross(context, surface, path.mPoints.front());
        else
            DrawPath(context, surface, key, path, flash);
    }
}

void VQMPathInfoView::DrawStopCross(VQMDrawContext* context, const cPieceSurface& surface,
                                    const cQ3DVector3& point)
{
    const uint32 color = RecordColor(kLastPathKey + 1, 0, 0);
    const float d = kStopCrossHalfSize;
    // One arm along x, then one along z, each 4 long. Around x 8, z 8 they run from x 6 to 10 and
    // from z 6 to 10. Each end takes its own height, so an arm tilts with a sloping piece.
    for (const auto& [dx, dz] : {std::pair{d, 0.0f}, std::pair{0.0f, d}})
    {
        const cQ3DVector3 a{point.x - dx, point.y, point.z - dz};
        const cQ3DVector3 b{point.x + dx, point.y, point.z + dz};
        const cVertex line[2] = {{a.x, surface.HeightAt(a), a.z, color},
                                 {b.x, surface.HeightAt(b), b.z, color}};
        DrawStrip(context, line, 2);
    }
}

void VQMPathInfoView::DrawPath(VQMDrawContext* context, const cPieceSurface& surface, uint32 key,
                               const cIVQMPathInfo::tPath& path, uint8 flash)
{
    const cIVQMPathInfo::Points& points = path.mPoints;
    const uint32 color = RecordColor(key, path.mFlags, flash);
    std::vector<cVertex> line;
    for (size_t i = 0; i < points.size() && i < kMaxPathPoints; ++i)
        line.push_back({points[i].x, surface.HeightAt(points[i]), points[i].z, color});
    DrawStrip(context, line.data(), unsigned(line.size()));
    DrawArrow(context, points, color);
    // The bar needs a neighbouring point for its direction, which a path of a single point lacks.
    if (points.size() >= 2)
        DrawOpenEndBar(context, key, points);
}

// The head turns back from the last point along the last segment of
// distinct points.
void VQMPathInfoView::DrawArrow(VQMDrawContext* context, const cIVQMPathInfo::Points& points, uint32 color)
{
    const cQ3DVector3& last = points.back();
    // Starts at the last point but one and walks back past points that coincide with the last. A
    // path with one point, or with all points in one place, gets no head.
    for (size_t i = points.size() - 1; i-- > 0;)
    {
        const cQ3DVector3 back = points[i] - last;
        if (std::sqrt(back.x * back.x + back.y * back.y + back.z * back.z) < kMinArrowSpan)
            continue;
        const cQ3DVector3 u = GroundDirection(last, points[i]);
        const float y = last.y + kHeightOffset;
        // The barbs are u turned 45 degrees to either side, each kArrowLength long. For a path
        // ending in the +x direction u is (-1, 0, 0) and s about 2.12, so the barbs end 2.12
        // behind the tip in x and 2.12 to each side in z.
        const float s = kArrowLength * kHalfSqrt2;
        const cVertex head[3] = {{last.x + s * (u.x + u.z), y, last.z + s * (u.z - u.x), color},
                                 {last.x, y, last.z, color},
                                 {last.x + s * (u.x - u.z), y, last.z + s * (u.x + u.z), color}};
        DrawStrip(context, head, 3);
        return;
    }
}

// An end that stops inside the cell gets a bar across it: the start when
// both do.
void VQMPathInfoView::DrawOpenEndBar(VQMDrawContext* context, uint32 key, const cIVQMPathInfo::Points& points)
{
    if (VQMPathKey::Entry(key) == VQMPathKey::kNoEdge)
        DrawBar(context, points[0], points[0], points[1]);
    else if (VQMPathKey::Exit(key) == VQMPathKey::kNoEdge)
        DrawBar(context, points.back(), points[points.size() - 2], points.back());
}

void VQMPathInfoView::DrawBar(VQMDrawContext* context, const cQ3DVector3& at, const cQ3DVector3& from,
                              const cQ3DVector3& to)
{
    // The direction turned by a quarter circle gives the bar: for a path along +x, dx is 0 and dz
    // is -3, a bar 6 long across the line.
    const cQ3DVector3 v = GroundDirection(from, to);
    const float dx = kBarHalfLength * v.z;
    const float dz = -kBarHalfLength * v.x;
    const uint32 color = PackColor(255, 0, 0, 200);
    const cVertex bar[2] = {{at.x + dx, at.y, at.z + dz, color}, {at.x - dx, at.y, at.z - dz, color}};
    DrawStrip(context, bar, 2);
}

void VQMPathInfoView::DrawStrip(VQMDrawContext* context, const cVertex* vertices, unsigned count)
{
    // The vertex format stands for three floats and four colour bytes, so the member order and
    // size of cVertex must stay in step with it.
    context->DrawPrims(kGDPrimLineStrip, kGDVertexFormatV3F_C4UB, count, vertices);
}
