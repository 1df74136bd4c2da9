#pragma once
#include "Q3DLib/cQ3DVector3.h"
#include "VQMLib/Utility/VQMRect.h"

#include <vector>

class cITRNTerrainMap;

// The terrain's heights and the height of the hill-shadow surface above
// each vertex, stored in the order of the view's rotation so that a grid row
// is one line of vertices along the light's horizontal travel.
class VQMHillShadowGrid
{
public:
    // Both grids sized for the vertex counts and cleared.
    void Resize(int vertexCountX, int vertexCountZ);
    void SetRotation(int rotation);
    int Rotation() const { return mRotation; }
    bool IsEmpty() const { return mHeights.empty(); }
    int VertexCountX() const { return mVertexCountX; }
    int VertexCountZ() const { return mVertexCountZ; }
    int Rows() const { return mRotation % 2 == 0 ? mVertexCountX : mVertexCountZ; }
    int Columns() const { return mRotation % 2 == 0 ? mVertexCountZ : mVertexCountX; }

    // Vertices off the grid take the nearest one; not for an empty grid.
    float Height(int x, int z) const { return mHeights[Index(x, z)]; }
    float Shadow(int x, int z) const { return mShadows[Index(x, z)]; }
    // How far the shadow surface lies above the ground at the vertex.
    float ShadowDepth(int x, int z) const { return Shadow(x, z) - Height(x, z); }
    void SetHeight(int x, int z, float height) { mHeights[Index(x, z)] = height; }

    // The heights of the vertices of r that lie on the grid, from the terrain.
    void ReadHeights(cITRNTerrainMap& terrain, const VQMRect<int>& r);
    // Lays the shadow surface of a sun shining along sun over the heights
    // and gives the vertices whose shadow height changed; false, changing
    // nothing, when the sun shines against the rows or more across than
    // along them. cellSize x warp is the horizontal run of one row.
    bool FindHillShadows(const cQ3DVector3& sun, float cellSize, float warp, VQMRect<int>& changedTerrain);

    // A rectangle of grid columns (x) and rows (z) as terrain vertices.
    static VQMRect<int> HillToTerrainRect(int rotation, int vertexCountX, int vertexCountZ,
                                          const VQMRect<int>& grid);

private:
    int Index(int x, int z) const;
    // One row of the shadow surface under the crest, which then falls by
    // drop; widens [firstChanged, lastChanged] by the columns that changed.
    bool LayRow(int row, std::vector<float>& crest, float drop, int& firstChanged, int& lastChanged);
    // Moves the crest across by the sideways slope of the light.
    static void ShiftCrest(std::vector<float>& crest, float slope);

    std::vector<float> mHeights;
    std::vector<float> mShadows;
    int mVertexCountX = 0;
    int mVertexCountZ = 0;
    int mRotation = 0;
    int mStepX = 0;
    int mStepZ = 1;
    int mStart = 0;
};
