#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMLib/Utility/VQMRect.h"

// The read-only map of the city's heights and water. Vertex (i, j) stands at
// x = 16 i, z = 16 j and has index i + j * vertex count in x; cell (i, j) has
// the corners (i, j), (i + 1, j), (i, j + 1), (i + 1, j + 1). Queries outside
// the grid answer 0 or false or leave their output untouched.
class cITRNTerrainMap : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xAB953253;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual bool IsInitialized() = 0;

    virtual float CellWidth() = 0;
    virtual uint32 CellCountX() = 0;
    virtual uint32 CellCountZ() = 0;
    virtual int GetVertIndex(int x, int z) const = 0;
    virtual void GetVertex(int index, int& x, int& z) const = 0;
    // Both far edges count as inside.
    virtual bool LocationIsInBounds(float x, float z) const = 0;

    // Interpolated over the cell's unflipped triangles.
    virtual float GetAltitude(float x, float z) const = 0;
    virtual float GetAltitude(int index) const = 0;
    virtual float GetAltitudeAtVertex(int x, int z) const = 0;
    // Copies r's values to out[(z - z1) * rowStep + (x - x1) * columnStep].
    virtual void GetAltitudes(const VQMRect<int>& r, float* out, long rowStep, long columnStep) = 0;
    virtual void GetWaterDepths(const VQMRect<int>& r, float* out, long rowStep, long columnStep) = 0;
    // Corners (x, z), (x, z + 1), (x + 1, z + 1), (x + 1, z).
    virtual void GetCellCornerAltitudes(uint32 x, uint32 z, float* out) const = 0;
    // The highest ground or water surface over the cell's corners.
    virtual float GetMaxSurfaceLevel(uint32 x, uint32 z) = 0;
    virtual float GetAltitudeAtNearestGrid(float x, float z) = 0;
    virtual float GetAltitudeCheckSum(const VQMRect<int>& r) const = 0;
    virtual float MinHeight() = 0;
    virtual float MaxHeight() = 0;
    virtual float MinAllowedHeight() = 0;
    virtual float MaxAllowedHeight() = 0;
    virtual int GetTerrainGridIndex(float x, float z) = 0;

    virtual void GetFaceNormal(float x, float z, cQ3DVector3& n) = 0;
    virtual void GetLerpedNormal(float x, float z, cQ3DVector3& n) = 0;
    virtual void GetVertexNormal(uint32 x, uint32 z, cQ3DVector3& n) = 0;

    virtual float GetSeaLevel() const = 0;
    // Water level: altitude plus water depth.
    virtual float GetWaterLevel(int index) const = 0;
    virtual float GetWaterLevel(float x, float z) const = 0;
    virtual float GetLerpedWaterLevel(float x, float z) const = 0;
    virtual float GetWaterDepthAtVertex(int x, int z) const = 0;
    virtual bool CellHasWater(uint32 x, uint32 z) const = 0;
    virtual bool CellHasLand(uint32 x, uint32 z) const = 0;
    // Land: water depth at most 0; water: above 0; sea: ground below the sea level.
    virtual bool IsLandVertex(uint32 x, uint32 z) const = 0;
    virtual bool IsWaterVertex(uint32 x, uint32 z) const = 0;
    virtual bool IsSeaVertex(uint32 x, uint32 z) const = 0;
    virtual bool AreSeaVertices(const VQMRect<int>& r) const = 0;
};
