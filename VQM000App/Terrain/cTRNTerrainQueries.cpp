/*
 * Answers questions about the height, water, normals and sea state of the ground, asked by world
 * position, vertex index, or vertex or cell coordinates. Vertices lie row by row in mVertices,
 * mVertsX to a row, and a position is turned into a cell and an offset inside it before corner
 * values are picked or blended. Places off the grid give 0, false or -1, or leave the output
 * argument as it was. GetVertIndex and WaterLevelAt make no such check and leave it to their
 * callers.
 */
#include "VQM000App/Terrain/TRNHeightTuning.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/Water/cITRNSurfaceWaterRecords.h"

#include <algorithm>
#include <cmath>

namespace
{
cQ3DVector3 NormalizedTerrainVector(const cQ3DVector3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Normals not computed yet are all zero.
    if (length == 0.0f)
        return v;
    return {v.x / length, v.y / length, v.z / length};
}

cQ3DVector3 LerpTerrainVector(const cQ3DVector3& a, const cQ3DVector3& b, float f)
{
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f};
}
} // namespace

// With 257 vertices to a row, (3, 2) gives 3 + 2 * 257 = 517. The sum is done in 64 bits because
// mixing a negative z with the unsigned mVertsX in 32 bits would wrap. Coordinates off the grid
// are not caught: (-1, 1) gives 256, the end of the row before.
int cTRNTerrain::GetVertIndex(int x, int z) const
{
    return int(int64(x) + int64(z) * mVertsX);
}

void cTRNTerrain::GetVertex(int index, int& x, int& z) const
{
    // Guards the division below; x and z then keep the caller's values, so callers should set them
    // first.
    if (mVertsX == 0)
        return;
    x = int(uint32(index) % mVertsX);
    z = int(uint32(index) / mVertsX);
}

bool cTRNTerrain::LocationIsInBounds(float x, float z) const
{
    return IsOnGround(x, z);
}

float cTRNTerrain::GetAltitude(float x, float z) const
{
    if (!IsOnGround(x, z))
        return 0.0f;
    const tCellPoint p = LocateInCell(x, z);
    const tTerrainVertex* row0 = &mVertices[p.i + p.j * mVertsX];
    const tTerrainVertex* row1 = row0 + mVertsX;
    const float h00 = row0[0].altitude;
    const float h11 = row1[1].altitude;
    // The even triangle (dz >= dx) runs from h00 over h01 to h11, the odd
    // one over h10; on the diagonal both give the same height. Selecting
    // instead of branching keeps scattered points fast.
    const float corner = (p.dz >= p.dx ? row1 : row0 + 1)->altitude;
    // The larger offset runs along the cell's side to the chosen corner, the smaller from there to
    // h11. With a width of 16, h00 = 10, h01 = 20, h11 = 30, dx = 4 and dz = 12, the height is 10
    // + (10 * 12 + 10 * 4) / 16 = 20.
    const float along = std::max(p.dx, p.dz);
    const float across = std::min(p.dx, p.dz);
    return h00 + ((corner - h00) * along + (h11 - corner) * across) / kCellWidth;
}

float cTRNTerrain::GetAltitude(int index) const
{
    return IsIndexOnGrid(index) ? mVertices[size_t(index)].altitude : 0.0f;
}

float cTRNTerrain::GetAltitudeAtVertex(int x, int z) const
{
    return IsVertexOnGrid(x, z) ? Vertex(uint32(x), uint32(z)).altitude : 0.0f;
}

// Slots are counted from the corner of the rectangle asked for, not of the clipped one, so each
// vertex keeps its place. With r.x1 = -1 and a column step of 1, vertex 0 goes to slot 1 of its
// row. Slots off the grid are not written, so the caller must fill them beforehand.
void cTRNTerrain::GetAltitudes(const VQMRect<int>& r, float* out, long rowStep, long columnStep)
{
    VQMRect<int> on;
    if (!ClipToGrid(r, on))
        return;
    for (int z = on.z1; z <= on.z2; ++z)
        for (int x = on.x1; x <= on.x2; ++x)
            out[(z - r.z1) * rowStep + (x - r.x1) * columnStep] = Vertex(uint32(x), uint32(z)).altitude;
}

void cTRNTerrain::GetWaterDepths(const VQMRect<int>& r, float* out, long rowStep, long columnStep)
{
    VQMRect<int> on;
    if (!ClipToGrid(r, on))
        return;
    for (int z = on.z1; z <= on.z2; ++z)
        for (int x = on.x1; x <= on.x2; ++x)
            out[(z - r.z1) * rowStep + (x - r.x1) * columnStep] = Depth(GetVertIndex(x, z));
}

// Goes round the cell in the order in which CellTriangleNormals takes its corners; out needs room
// for four values.
void cTRNTerrain::GetCellCornerAltitudes(uint32 x, uint32 z, float* out) const
{
    if (!IsCellOnGrid(x, z))
        return;
    out[0] = Vertex(x, z).altitude;
    out[1] = Vertex(x, z + 1).altitude;
    out[2] = Vertex(x + 1, z + 1).altitude;
    out[3] = Vertex(x + 1, z).altitude;
}

float cTRNTerrain::WaterLevelAt(uint32 x, uint32 z) const
{
    return Vertex(x, z).altitude + Depth(GetVertIndex(int(x), int(z)));
}

float cTRNTerrain::GetMaxSurfaceLevel(uint32 x, uint32 z)
{
    if (!IsCellOnGrid(x, z))
        return 0.0f;
    // The lowest finite float, so that ground below zero still replaces it.
    float level = -3.4028235e38f;
    for (uint32 cz = z; cz <= z + 1; ++cz)
        for (uint32 cx = x; cx <= x + 1; ++cx)
            level = std::max(level,
                             Vertex(cx, cz).altitude + std::max(0.0f, Depth(GetVertIndex(int(cx), int(cz)))));
    return level;
}

// Rounds to the closest vertex, where GetTerrainGridIndex truncates to the near corner of the
// cell. A position 2.5 cells along gives vertex 2, and one 3.5 cells along gives vertex 4.
float cTRNTerrain::GetAltitudeAtNearestGrid(float x, float z)
{
    if (!IsOnGround(x, z))
        return 0.0f;
    // nearbyint rounds half to even in the default rounding mode.
    return Vertex(uint32(std::nearbyint(x / kCellWidth)), uint32(std::nearbyint(z / kCellWidth))).altitude;
}

// Unlike ClipToGrid, which trims, this refuses the whole rectangle if one corner is off the grid.
// It does not check that the corners are in order.
bool cTRNTerrain::IsRectOnGrid(const VQMRect<int>& r) const
{
    // Negative corners become too large.
    const auto inX = [this](int v) { return uint32(v) < mVertsX; };
    const auto inZ = [this](int v) { return uint32(v) < mVertsZ; };
    return !mVertices.empty() && inX(r.x1) && inX(r.x2) && inZ(r.z1) && inZ(r.z2);
}

float cTRNTerrain::GetAltitudeCheckSum(const VQMRect<int>& r) const
{
    if (!IsRectOnGrid(r))
        return 0.0f;
    float sum = 0.0f;
    // Float addition rounds differently in another order, so sums are comparable only between
    // rectangles walked the same way.
    for (int z = r.z1; z <= r.z2; ++z)
        for (int x = r.x1; x <= r.x2; ++x)
            sum += Vertex(uint32(x), uint32(z)).altitude;
    return sum;
}

float cTRNTerrain::MinAllowedHeight()
{
    return TRNCurrentHeightTuning().mMinTerrainHeight;
}

float cTRNTerrain::MaxAllowedHeight()
{
    return TRNCurrentHeightTuning().mMaxTerrainHeight;
}

int cTRNTerrain::GetTerrainGridIndex(float x, float z)
{
    // Off the ground there is no vertex to name.
    if (!IsOnGround(x, z))
        return -1;
    return GetVertIndex(int(x / kCellWidth), int(z / kCellWidth));
}

void cTRNTerrain::GetFaceNormal(float x, float z, cQ3DVector3& n)
{
    // Written as a negated test so that NaN positions are turned away too. The far borders are
    // excluded, and n is then left unchanged.
    if (!(x >= 0.0f && x < mExtentX && z >= 0.0f && z < mExtentZ) || mVertices.empty())
        return;
    const tCellPoint p = LocateInCell(x, z);
    const float h00 = Vertex(p.i, p.j).altitude;
    const float h10 = Vertex(p.i + 1, p.j).altitude;
    const float h01 = Vertex(p.i, p.j + 1).altitude;
    const float h11 = Vertex(p.i + 1, p.j + 1).altitude;
    // These are the cross products of the unflipped triangles' edges for a cell 16 wide, 256 being
    // 16 * 16, so they hold only for that width. If the ground rises by 16 from x to x + 1, both
    // branches give (-256, 256, 0) before scaling: the normal leans away from the rise.
    if (p.dz >= p.dx)
        n = NormalizedTerrainVector({16.0f * (h01 - h11), 256.0f, -16.0f * (h01 - h00)});
    else
        n = NormalizedTerrainVector({-16.0f * (h10 - h00), 256.0f, 16.0f * (h10 - h11)});
}

// Blends the stored normals of the four corners, so it changes smoothly inside a cell where
// GetFaceNormal jumps at the diagonal. It follows new altitudes only after the vertex normals have
// been computed again.
void cTRNTerrain::GetLerpedNormal(float x, float z, cQ3DVector3& n)
{
    if (!IsOnGround(x, z))
        return;
    const tCellPoint p = LocateInCell(x, z);
    const float fx = p.dx / kCellWidth;
    const float fz = p.dz / kCellWidth;
    const cQ3DVector3 a = LerpTerrainVector(Vertex(p.i, p.j).normal, Vertex(p.i + 1, p.j).normal, fx);
    const cQ3DVector3 b = LerpTerrainVector(Vertex(p.i, p.j + 1).normal, Vertex(p.i + 1, p.j + 1).normal, fx);
    // A blend of unit vectors that differ is shorter than 1, hence the scaling at the end.
    n = NormalizedTerrainVector(LerpTerrainVector(a, b, fz));
}

void cTRNTerrain::GetVertexNormal(uint32 x, uint32 z, cQ3DVector3& n)
{
    if (IsVertexOnGrid(int(x), int(z)))
        n = Vertex(x, z).normal;
}

float cTRNTerrain::GetWaterLevel(int index) const
{
    return IsIndexOnGrid(index) ? mVertices[size_t(index)].altitude + Depth(index) : 0.0f;
}

float cTRNTerrain::GetWaterLevel(float x, float z) const
{
    if (!IsOnGround(x, z))
        return 0.0f;
    // Takes the level at the cell's near corner, so it is constant across a cell;
    // GetLerpedWaterLevel blends all four.
    return WaterLevelAt(uint32(std::floor(x / kCellWidth)), uint32(std::floor(z / kCellWidth)));
}

// The blend ignores the diagonal that GetAltitude follows, so the two can differ even on dry
// ground. With h11 at 16, the other corners at 0 and no water, the middle of the cell gives 4 here
// and 8 there.
float cTRNTerrain::GetLerpedWaterLevel(float x, float z) const
{
    if (!IsOnGround(x, z))
        return 0.0f;
    const tCellPoint p = LocateInCell(x, z);
    const float fx = p.dx / kCellWidth;
    const float fz = p.dz / kCellWidth;
    const float w00 = WaterLevelAt(p.i, p.j);
    const float w10 = WaterLevelAt(p.i + 1, p.j);
    const float w01 = WaterLevelAt(p.i, p.j + 1);
    const float w11 = WaterLevelAt(p.i + 1, p.j + 1);
    const float a = w00 + (w10 - w00) * fx;
    const float b = w01 + (w11 - w01) * fx;
    return a + (b - a) * fz;
}

float cTRNTerrain::GetWaterDepthAtVertex(int x, int z) const
{
    return IsVertexOnGrid(x, z) ? Depth(GetVertIndex(x, z)) : 0.0f;
}

float cTRNTerrain::GetWaterDepthAtVertex(int index) const
{
    return IsIndexOnGrid(index) ? Depth(index) : 0.0f;
}

bool cTRNTerrain::CellHasWater(uint32 x, uint32 z) const
{
    return IsCellOnGrid(x, z) && (IsWaterVertex(x, z) || IsWaterVertex(x + 1, z) || IsWaterVertex(x, z + 1) ||
                                  IsWaterVertex(x + 1, z + 1));
}

// Not the opposite of CellHasWater: a shore cell has both, and a cell off the grid has neither.
bool cTRNTerrain::CellHasLand(uint32 x, uint32 z) const
{
    return IsCellOnGrid(x, z) && (IsLandVertex(x, z) || IsLandVertex(x + 1, z) || IsLandVertex(x, z + 1) ||
                                  IsLandVertex(x + 1, z + 1));
}

bool cTRNTerrain::IsLandVertex(uint32 x, uint32 z) const
{
    return IsVertexOnGrid(int(x), int(z)) && !IsWetIndex(GetVertIndex(int(x), int(z)));
}

bool cTRNTerrain::IsWaterVertex(uint32 x, uint32 z) const
{
    return IsVertexOnGrid(int(x), int(z)) && IsWetIndex(GetVertIndex(int(x), int(z)));
}

// Goes by altitude alone, without looking at the water depth. A lake bed above the sea level is
// not sea, and neither is ground exactly at it.
bool cTRNTerrain::IsSeaVertex(uint32 x, uint32 z) const
{
    return IsVertexOnGrid(int(x), int(z)) && Vertex(x, z).altitude < mSeaLevel;
}

bool cTRNTerrain::AreSeaVertices(const VQMRect<int>& r) const
{
    if (!IsRectOnGrid(r))
        return false;
    for (int z = r.z1; z <= r.z2; ++z)
        for (int x = r.x1; x <= r.x2; ++x)
            if (!(Vertex(uint32(x), uint32(z)).altitude < mSeaLevel))
                return false;
    return true;
}

float cTRNTerrain::GetSedimentValue(float x, float z)
{
    // Without a water object there is no sediment to ask for, so the answer is 0.
    if (!IsOnGround(x, z) || !mpWater)
        return 0.0f;
    return mpWater->GetSediment(
        GetVertIndex(int(std::floor(x / kCellWidth)), int(std::floor(z / kCellWidth))));
}
