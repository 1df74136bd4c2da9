/*
 * Marks steep cells in a rectangle of ground as cliffs and computes the vertex normals there.
 * CalculateNormalsAndAssignCliffTextures sets the order: clear the old cliff flags, undo earlier
 * flips, test both triangles of each cell, then sum the normals. MarkCliff may turn a cell's
 * diagonal and records that in the flags of the cell's near vertex, where the next run finds it.
 * Steepness and normals both derive from the altitudes, so these must be final before the pass
 * starts.
 */
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/Terrain/cTRNTerrainConfig.h"

#include <algorithm>
#include <cmath>

namespace
{
// Set on vertex (i, j) when MarkCliff has turned the diagonal of cell (i, j).
// RestoreCliffTriangulation needs it to know which cells to turn back.
constexpr uint16 kFlagCliffFlip = 0x0800;

// The upward unit normal of a triangle given counter-clockwise seen from
// above, as the cell's corners are listed.
cQ3DVector3 UpwardTriangleNormal(const cQ3DVector3& a, const cQ3DVector3& b, const cQ3DVector3& c)
{
    // The order of the operands gives the direction: for a = (0, 0, 0), b = (0, 0, 1), c = (1, 0,
    // 1) the result is (0, 1, 0), and swapping b and c would point it down.
    cQ3DVector3 normal = (b - a).cross(c - a);
    normal.Normalize();
    return normal;
}
} // namespace

cQ3DVector3 cTRNTerrain::CornerPoint(uint32 i, uint32 j) const
{
    return {kCellWidth * float(i), Vertex(i, j).altitude, kCellWidth * float(j)};
}

// Splits the cell along (i, j) to (i + 1, j + 1), or along the other diagonal when flipped. The
// caller must pass a cell on the grid, since the far corners at i + 1 and j + 1 are read without a
// check.
void cTRNTerrain::CellTriangleNormals(uint32 i, uint32 j, bool flipped, cQ3DVector3& first,
                                      cQ3DVector3& second) const
{
    const cQ3DVector3 a = CornerPoint(i, j);
    const cQ3DVector3 b = CornerPoint(i, j + 1);
    const cQ3DVector3 c = CornerPoint(i + 1, j + 1);
    const cQ3DVector3 d = CornerPoint(i + 1, j);
    if (flipped)
    {
        first = UpwardTriangleNormal(a, b, d);
        second = UpwardTriangleNormal(d, b, c);
    }
    else
    {
        first = UpwardTriangleNormal(a, b, c);
        second = UpwardTriangleNormal(a, c, d);
    }
}

bool cTRNTerrain::IsTriangleSteep(const cQ3DVector3& normal) const
{
    // The y of a unit normal is 1 on flat ground and falls towards 0 as the slope grows, so a
    // small y means steep. A rise of one cell width over one cell gives about 0.71.
    return std::fabs(normal.y) < cTRNTerrainConfig::Get().Tuning().kMaxNormalYForCliff;
}

void cTRNTerrain::ClearVertexPropertyFlags(const VQMRect<int>& r, uint16 mask)
{
    VQMRect<int> on;
    if (!ClipToGrid(r, on))
        return;
    for (int z = on.z1; z <= on.z2; ++z)
        for (int x = on.x1; x <= on.x2; ++x)
            Vertex(uint32(x), uint32(z)).flags &= uint16(~mask);
}

void cTRNTerrain::CalculateNormalsAndAssignCliffTextures(const VQMRect<int>& vertexRect)
{
    VQMRect<int> vertices;
    if (!ClipToGrid(vertexRect, vertices))
        return;
    // MarkCliffCorners only ever sets the flag, so ground that has become gentle loses it here.
    ClearVertexPropertyFlags(vertices, kFlagCliff);
    // The cells that share a vertex with the rectangle on its near sides.
    const VQMRect<int> cells{std::max(vertices.x1 - 1, 0), std::max(vertices.z1 - 1, 0),
                             std::min(vertices.x2, int(mCellsX) - 1),
                             std::min(vertices.z2, int(mCellsZ) - 1)};
    // Must come before the marking loop: MarkCliff decides on flips afresh, and a cell that no
    // longer needs one would otherwise stay flipped. The cells run one before the first vertex, so
    // vertices 4 to 6 involve cells 3 to 6.
    RestoreCliffTriangulation(cells);
    for (int j = cells.z1; j <= cells.z2; ++j)
        for (int i = cells.x1; i <= cells.x2; ++i)
        {
            cQ3DVector3 first;
            cQ3DVector3 second;
            CellTriangleNormals(uint32(i), uint32(j), false, first, second);
            const bool firstSteep = IsTriangleSteep(first);
            const bool secondSteep = IsTriangleSteep(second);
            if (firstSteep || secondSteep)
                MarkCliff(GetVertIndex(i, j), firstSteep, secondSteep);
        }
    SumVertexNormals(vertices);
}

void cTRNTerrain::RestoreCliffTriangulation(const VQMRect<int>& cells)
{
    for (int j = cells.z1; j <= cells.z2; ++j)
        for (int i = cells.x1; i <= cells.x2; ++i)
        {
            uint16& flags = Vertex(uint32(i), uint32(j)).flags;
            if (!(flags & kFlagCliffFlip))
                continue;
            // The turn and its flag change together, so that the flag keeps telling how the cell
            // is split.
            FlipInternalTriangulation(uint32(i), uint32(j), false);
            flags &= uint16(~kFlagCliffFlip);
        }
}

// Takes the index of the cell's near vertex and the steepness of its two unflipped triangles. A
// flip is tried only when both are steep. If corner (i + 1, j + 1) stands high above three level
// ones, both unflipped triangles climb to it, while the flipped split leaves the first one flat;
// the cell is then flipped and corner (i, j) is not marked by it.
void cTRNTerrain::MarkCliff(int vertex, bool first, bool second)
{
    int x = 0;
    int z = 0;
    GetVertex(vertex, x, z);
    if (!IsCellOnGrid(uint32(x), uint32(z)))
        return;
    const uint32 i = uint32(x);
    const uint32 j = uint32(z);
    if (first && second)
    {
        // A cliff along the other diagonal is drawn better with the cell
        // flipped, when that leaves a triangle that is not steep.
        cQ3DVector3 flippedFirst;
        cQ3DVector3 flippedSecond;
        CellTriangleNormals(i, j, true, flippedFirst, flippedSecond);
        const bool flippedFirstSteep = IsTriangleSteep(flippedFirst);
        const bool flippedSecondSteep = IsTriangleSteep(flippedSecond);
        if (!flippedFirstSteep || !flippedSecondSteep)
        {
            FlipInternalTriangulation(i, j, true);
            Vertex(i, j).flags |= kFlagCliffFlip;
            MarkCliffCorners(i, j, true, flippedFirstSteep, flippedSecondSteep);
            return;
        }
    }
    MarkCliffCorners(i, j, false, first, second);
}

void cTRNTerrain::MarkCliffCorners(uint32 i, uint32 j, bool flipped, bool first, bool second)
{
    // Both diagonals share the corners (i, j + 1) and (i + 1, j) with the
    // flipped one, (i, j) and (i + 1, j + 1) with the unflipped one.
    const auto mark = [this](uint32 x, uint32 z) { Vertex(x, z).flags |= kFlagCliff; };
    if (flipped)
    {
        if (first)
        {
            mark(i, j);
            mark(i, j + 1);
            mark(i + 1, j);
        }
        if (second)
        {
            mark(i + 1, j);
            mark(i, j + 1);
            mark(i + 1, j + 1);
        }
        return;
    }
    if (first)
    {
        mark(i, j);
        mark(i, j + 1);
        mark(i + 1, j + 1);
    }
    if (second)
    {
        mark(i, j);
        mark(i + 1, j + 1);
        mark(i + 1, j);
    }
}

// Adds up unit normals, so each triangle weighs the same whatever its area. The unflipped split is
// used even in cells MarkCliff has flipped, so the result does not depend on the flips. At the
// border fewer cells take part: vertex (0, 0) gets just the two triangles of cell (0, 0).
void cTRNTerrain::SumVertexNormals(const VQMRect<int>& vertices)
{
    const int lastCellX = int(mCellsX) - 1;
    const int lastCellZ = int(mCellsZ) - 1;
    const auto onCells = [&](int i, int j) { return i >= 0 && j >= 0 && i <= lastCellX && j <= lastCellZ; };
    for (int z = vertices.z1; z <= vertices.z2; ++z)
        for (int x = vertices.x1; x <= vertices.x2; ++x)
        {
            // The six triangles that meet at the vertex: two cells of its
            // own row of cells and two of the row before.
            cQ3DVector3 sum;
            cQ3DVector3 first;
            cQ3DVector3 second;
            // In this cell the vertex is corner (i + 1, j), which belongs to the second triangle
            // alone; in cell (x, z - 1) it is corner (i, j + 1), which belongs to the first alone.
            // The other two cells have it on their diagonal and give both triangles.
            if (onCells(x - 1, z))
            {
                CellTriangleNormals(uint32(x - 1), uint32(z), false, first, second);
                sum = sum + second;
            }
            if (onCells(x, z))
            {
                CellTriangleNormals(uint32(x), uint32(z), false, first, second);
                sum = sum + first + second;
            }
            if (onCells(x - 1, z - 1))
            {
                CellTriangleNormals(uint32(x - 1), uint32(z - 1), false, first, second);
                sum = sum + first + second;
            }
            if (onCells(x, z - 1))
            {
                CellTriangleNormals(uint32(x), uint32(z - 1), false, first, second);
                sum = sum + first;
            }
            // Every triangle normal has a positive y, so a zero sum means that no cell touched the
            // vertex.
            if (sum == cQ3DVector3{})
                sum = {1.0f, 1.0f, 1.0f};
            sum.Normalize();
            Vertex(uint32(x), uint32(z)).normal = sum;
        }
}
