/*
 * Keeps one height per vertex of the terrain grid, added on top of the ground, and answers height
 * and normal queries from that layer and the live terrain together. Init sizes the layer from the
 * terrain, and until then writes do nothing. Writes clip their rectangles to the grid, while reads
 * clamp their indices to it. A write that meets the grid also marks the display mesh stale, and
 * the next draw rebuilds it.
 */
#include "VQMEffects/cVQMEffectMaps.h"

#include "HBFrame/Graphic/GDTypes.h"
#include "Q3DLib/cQ3DPrimitiveArray.h"
#include "Q3DLib/cQ3DVertexArray.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Drawing/cIVQMDrawContext.h"
#include "VQMLib/Drawing/cVQMPackedRenderState.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

namespace
{
// Under water the layer counts from this far below the sea, so that only
// tall buildings on the sea floor reach above it.
constexpr float kUnderWaterDepth = 50.0f;
// Both widths are shares of a cell, so 0.9 leaves a gap between neighbouring columns.
constexpr float kColumnWidth = 0.9f;
constexpr float kNormalMarkWidth = 0.2f;
constexpr cQ3DVector3 kMeshLight{0.25f, 0.5f, 1.0f};
constexpr cQ3DVector3 kRaisedColor{1.0f, 1.0f, 0.0f};
constexpr cQ3DVector3 kLoweredColor{1.0f, 0.0f, 0.0f};
constexpr cQ3DVector3 kNormalColor{0.0f, 0.0f, 1.0f};

// A world coordinate as a cell index and the fraction across the cell, the
// index limited to 0..cells (a position past the grid reads its edge).
void CellAndFraction(float coordinate, float invCellWidth, int32 cells, uint32& index, float& fraction)
{
    // With cells 16 wide, a coordinate of 40 scales to 2.5: index 2, fraction 0.5.
    const float scaled = coordinate * invCellWidth;
    float cell = std::floor(scaled);
    // Written as a negated test so that NaN ends up here too, before it can reach the cast to an
    // unsigned integer.
    if (!(cell >= 0.0f))
    {
        index = 0;
        fraction = 0.0f;
        return;
    }
    // The last vertex has the index cells, not cells - 1, as each side has one more vertex than
    // cells.
    if (cell >= float(cells))
    {
        index = uint32(cells);
        fraction = 0.0f;
        return;
    }
    index = uint32(cell);
    fraction = scaled - cell;
}

float Bilinear(float h00, float h01, float h10, float h11, float fx, float fz)
{
    const float near = h00 + (h10 - h00) * fx;
    const float far = h01 + (h11 - h01) * fx;
    return near + (far - near) * fz;
}

const cVQMPackedRenderState& MapsRenderState()
{
    static const cVQMPackedRenderState state = []
    {
        cVQMPackedRenderState made;
        made.PackRenderState(true, true, true, true, true, 0, false, kGDTestLessEqual, kGDBlendSourceAlpha,
                             kGDBlendOneMinusSourceAlpha, kGDTestGreater, 0.9f, -1, -1);
        return made;
    }();
    return state;
}

// A box of the given footprint from bottom to top, its top corners moved by
// shear: the corners in the order the box mesh takes them.
void ShearedBoxCorners(const cQ3DVector3& centre, float half, float bottom, float top,
                       const cQ3DVector3& shear, cQ3DVector3 corners[8])
{
    // Bit 0 of k picks the side in x, bit 1 the top and bit 2 the side in z: corner 6 is low x,
    // top, high z.
    for (int k = 0; k < 8; ++k)
    {
        const bool high = k & 2;
        corners[k] = {centre.x + ((k & 1) ? half : -half), high ? top : bottom,
                      centre.z + ((k & 4) ? half : -half)};
        if (high)
            corners[k] = corners[k] + shear;
    }
}
} // namespace

cVQMEffectMaps::cVQMEffectMaps() = default;

cVQMEffectMaps::~cVQMEffectMaps() = default;

bool cVQMEffectMaps::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIVQMEffectMaps::kIID)
        return cJXUnknown::QueryInterface(iid, out);
    *out = static_cast<cIVQMEffectMaps*>(this);
    AddRef();
    return true;
}

bool cVQMEffectMaps::Init()
{
    // A second call keeps the layer as it stands; Shutdown empties mMaps, which lets Init read the
    // terrain again.
    if (!mMaps.empty())
        return true;
    mpTerrain = WL::spTerrain;
    if (!mpTerrain)
        return false;
    mSeaLevel = mpTerrain->GetSeaLevel();
    mCellsX = int32(mpTerrain->CellCountX());
    mCellsZ = int32(mpTerrain->CellCountZ());
    // Held to at least 1 because the inverse below divides by it.
    mCellWidth = std::max(uint32(mpTerrain->CellWidth()), 1u);
    mInvCellWidth = 1.0f / float(mCellWidth);
    mVertsX = uint32(mCellsX) + 1;
    mVertsZ = uint32(mCellsZ) + 1;
    // The bounds are vertex indices with both ends included, hence the cell counts: 64 cells give
    // 0 to 64, which is 65 vertices.
    mBounds = {0, 0, mCellsX, mCellsZ};
    mMaps.emplace_back(size_t(mVertsX) * mVertsZ, 0.0f);
    mbMeshDirty = true;
    return true;
}

bool cVQMEffectMaps::Shutdown()
{
    mpTerrain = nullptr;
    mMaps.clear();
    mMeshBuilder.Clear();
    mbMeshDirty = true;
    return true;
}

void cVQMEffectMaps::ClearMaps()
{
    for (std::vector<float>& layer : mMaps)
        std::fill(layer.begin(), layer.end(), 0.0f);
    mbMeshDirty = true;
}

// Map 1 is the one stored layer, at index 0. Other numbers, and calls before Init or after
// Shutdown, get null, which the writers take as nothing to do.
std::vector<float>* cVQMEffectMaps::WrittenLayer(uint32 map)
{
    return map == 1 && !mMaps.empty() ? &mMaps.front() : nullptr;
}

// Takes a signed 64-bit index so that a neighbour at -1 clamps to 0 instead of wrapping round to a
// huge one.
uint32 cVQMEffectMaps::ClampX(int64 i) const
{
    return uint32(std::clamp<int64>(i, 0, mCellsX));
}

uint32 cVQMEffectMaps::ClampZ(int64 j) const
{
    return uint32(std::clamp<int64>(j, 0, mCellsZ));
}

float cVQMEffectMaps::LayerValue(uint32 i, uint32 j) const
{
    // Rows run along x: with 65 vertices a row, vertex (3, 2) is element 3 + 2 * 65 = 133.
    return mMaps.empty() ? 0.0f : mMaps.front()[size_t(ClampX(i)) + size_t(ClampZ(j)) * mVertsX];
}

float cVQMEffectMaps::TerrainAt(uint32 i, uint32 j) const
{
    return mpTerrain ? mpTerrain->GetAltitudeAtVertex(int(ClampX(i)), int(ClampZ(j))) : 0.0f;
}

float cVQMEffectMaps::MapVertexHeight(uint32, uint32 i, uint32 j) const
{
    const float terrain = TerrainAt(i, j);
    const float layer = LayerValue(i, j);
    // With the sea at 250 and its floor at 220, a layer of 30 reaches 230, but a layer of 10
    // reaches only 210 and the floor's 220 stands.
    if (mSeaLevel > terrain)
        return std::max(terrain, mSeaLevel + layer - kUnderWaterDepth);
    return terrain + layer;
}

// Heights and slopes share this sampling of the four vertices round a position. On the far edge
// the next vertex clamps back onto the same one and the fraction is 0, so the edge value comes out
// unblended.
template <class tFn> float cVQMEffectMaps::Blend(float x, float z, tFn valueAt) const
{
    uint32 i = 0, j = 0;
    float fx = 0.0f, fz = 0.0f;
    CellAndFraction(x, mInvCellWidth, mCellsX, i, fx);
    CellAndFraction(z, mInvCellWidth, mCellsZ, j, fz);
    const uint32 i1 = ClampX(int64(i) + 1);
    const uint32 j1 = ClampZ(int64(j) + 1);
    return Bilinear(valueAt(i, j), valueAt(i, j1), valueAt(i1, j), valueAt(i1, j1), fx, fz);
}

float cVQMEffectMaps::MapLerpedHeight(uint32 map, float x, float z) const
{
    return Blend(x, z, [this, map](uint32 i, uint32 j) { return MapVertexHeight(map, i, j); });
}

// A plain difference between the two neighbours; MapLerpedNormal turns it into a slope.
float cVQMEffectMaps::SlopeX(uint32 i, uint32 j) const
{
    return MapVertexHeight(1, ClampX(int64(i) + 1), j) - MapVertexHeight(1, ClampX(int64(i) - 1), j);
}

float cVQMEffectMaps::SlopeZ(uint32 i, uint32 j) const
{
    return MapVertexHeight(1, i, ClampZ(int64(j) + 1)) - MapVertexHeight(1, i, ClampZ(int64(j) - 1));
}

cQ3DVector3 cVQMEffectMaps::MapLerpedNormal(uint32, float x, float z) const
{
    // The differences span two cells, so this is one over twice the cell width: a rise of 16 over
    // two cells of 16 gives a slope of 0.5.
    const float scale = 0.5f * mInvCellWidth;
    const float a = Blend(x, z, [this](uint32 i, uint32 j) { return SlopeX(i, j); }) * scale;
    const float b = Blend(x, z, [this](uint32 i, uint32 j) { return SlopeZ(i, j); }) * scale;
    // A height field's normal is its negated slopes with 1 for y, so the length is at least 1
    // before normalising.
    cQ3DVector3 normal{-a, 1.0f, -b};
    normal.Normalize();
    return normal;
}

// Applies fn to the stored value of each vertex in the rectangle, both ends included. One that
// misses the grid leaves the layer and the mesh alone.
template <class tFn>
void cVQMEffectMaps::ForEachVertex(std::vector<float>& layer, const VQMRect<int>& rect, tFn fn)
{
    VQMRect<int> clipped;
    if (!clipped.IntersectRect(rect, mBounds))
        return;
    for (int j = clipped.z1; j <= clipped.z2; ++j)
        for (int i = clipped.x1; i <= clipped.x2; ++i)
            fn(layer[size_t(i) + size_t(j) * mVertsX]);
    mbMeshDirty = true;
}

namespace
{
// May grow past the grid; ForEachVertex does the clipping.
VQMRect<int> Grown(const VQMRect<int>& rect)
{
    return {rect.x1 - 1, rect.z1 - 1, rect.x2 + 1, rect.z2 + 1};
}

// Rings past the ones that can still meet the grid change it no further,
// except that every vertex is met by all of them.
bool CoversGrid(const VQMRect<int>& rect, const VQMRect<int>& bounds)
{
    return rect.x1 <= bounds.x1 && rect.z1 <= bounds.z1 && rect.x2 >= bounds.x2 && rect.z2 >= bounds.z2;
}
} // namespace

// The growing rectangles overlap, so vertices inside rect take every pass and each ring outwards
// takes one fewer. An amount of 12 with 2 rings makes steps of 4: 12 inside, then 8, then 4.
void cVQMEffectMaps::AddRectToMap(uint32 map, const VQMRect<int>& rect, float amount, uint32 rings)
{
    std::vector<float>* layer = WrittenLayer(map);
    if (!layer)
        return;
    const float step = amount / (float(rings) + 1.0f);
    VQMRect<int> at = rect;
    // The counter is 64 bits wide because a 32-bit one could never pass a ring count at the top of
    // the uint32 range.
    for (uint64 pass = 0; pass <= rings; ++pass)
    {
        if (CoversGrid(at, mBounds))
        {
            // Every pass left adds its step to every vertex.
            const float rest = step * float(uint64(rings) + 1 - pass);
            ForEachVertex(*layer, at, [rest](float& value) { value += rest; });
            return;
        }
        ForEachVertex(*layer, at, [step](float& value) { value += step; });
        at = Grown(at);
    }
}

// Taking the maximum keeps the higher value of an inner pass when a wider, lower one covers it. A
// value of 12 with 2 rings has a falloff of 2/3: at least 12 inside, then 8, then about 5.33. The
// comparison is with the stored layer, not with the combined height.
void cVQMEffectMaps::SetValueAboveTerrain(uint32 map, const VQMRect<int>& rect, float value, uint32 rings)
{
    std::vector<float>* layer = WrittenLayer(map);
    if (!layer)
        return;
    const float falloff = 1.0f - 1.0f / (float(rings) + 1.0f);
    VQMRect<int> at = rect;
    float current = value;
    for (uint64 pass = 0; pass <= rings; ++pass)
    {
        ForEachVertex(*layer, at, [current](float& stored) { stored = std::max(stored, current); });
        // Once the ring holds the whole grid, the falling values lift nothing
        // more (a negative value would rise towards 0 and still could).
        if (value >= 0.0f && CoversGrid(at, mBounds))
            return;
        current *= falloff;
        at = Grown(at);
    }
}

void cVQMEffectMaps::ResetValueToTerrain(uint32 map, const VQMRect<int>& rect)
{
    if (std::vector<float>* layer = WrittenLayer(map))
        ForEachVertex(*layer, rect, [](float& value) { value = 0.0f; });
}

void cVQMEffectMaps::DrawTerrainMaps(cIVQMDrawContext& context)
{
    if (mMaps.empty())
        return;
    // Rebuilding waits until here, so many writes between two draws cost one rebuild.
    if (mbMeshDirty)
        UpdateMapsMesh();
    const cQ3DMesh& mesh = mMeshBuilder.Mesh();
    const cQ3DVertexArray* vertices = mesh.mpVertexArray;
    if (!vertices || vertices->GetCount() == 0 || !mesh.mpPrimitiveArray)
        return;
    context.ResetModelViewTransform();
    context.SetRenderState(MapsRenderState());
    // A group that is empty or runs past the vertex array is skipped, so GetVertex is not asked
    // for a vertex beyond the end.
    for (const cQ3DPrimitiveData& group : mesh.mpPrimitiveArray->mGroups)
        if (group.mCount > 0 && group.mFirst + group.mCount <= vertices->GetCount())
            context.DrawPrims(group.mType, vertices->GetFormat(), group.mCount,
                              vertices->GetVertex(group.mFirst));
}

void cVQMEffectMaps::UpdateMapsMesh()
{
    mMeshBuilder.Clear();
    mMeshBuilder.SetDirLight(kMeshLight);
    mbMeshDirty = false;
    if (mMaps.empty())
        return;
    // Vertices with a layer of 0 get no column, which keeps untouched ground out of the mesh.
    for (uint32 j = 0; j < mVertsZ; ++j)
        for (uint32 i = 0; i < mVertsX; ++i)
            if (LayerValue(i, j) != 0.0f)
                AddVertexColumn(i, j);
}

void cVQMEffectMaps::AddVertexColumn(uint32 i, uint32 j)
{
    const float cell = float(mCellWidth);
    const float terrain = TerrainAt(i, j);
    const float combined = MapVertexHeight(1, i, j);
    const cQ3DVector3 centre{float(i) * cell, 0.0f, float(j) * cell};
    const bool below = combined < terrain;
    // A column below the ground would be hidden, so the drop is drawn upwards at twice its size:
    // terrain 100 and combined 95 give a top of 110.
    const float top = below ? terrain + 2.0f * (terrain - combined) : combined;
    cQ3DVector3 corners[8];
    ShearedBoxCorners(centre, 0.5f * kColumnWidth * cell, terrain, top, {}, corners);
    mMeshBuilder.C(below ? kLoweredColor : kRaisedColor);
    nQ3D::AddBoxMesh(mMeshBuilder, corners);
    const cQ3DVector3 normal = MapLerpedNormal(1, centre.x, centre.z);
    // A thin post on the combined height, its top moved one cell along the normal so that it leans
    // the way the surface faces.
    ShearedBoxCorners(centre, 0.5f * kNormalMarkWidth * cell, combined, combined + kNormalMarkWidth * cell,
                      normal * cell, corners);
    mMeshBuilder.C(kNormalColor);
    nQ3D::AddBoxMesh(mMeshBuilder, corners);
}
