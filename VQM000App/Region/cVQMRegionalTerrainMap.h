/*
 * Declares a terrain map whose answers are constants or follow from its cell counts, so it needs
 * no height data. The constructor fixes the size, and Init and Shutdown merely switch the flag
 * that IsInitialized reports. Queries therefore give the same answers before and after Init.
 * Lifetime goes through the reference count that AddRef and Release share.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"

// Flat dry land at one altitude, standing in for a city's height map while
// the region screen runs its own small 3D scene: the lighting, the effects
// and the renderer expect a terrain.
class cVQMRegionalTerrainMap : public cITRNTerrainMap, public cJXRefCount
{
public:
    // Lies above kSeaLevel, which agrees with the water queries below: no vertex is sea and each
    // cell has land.
    static constexpr float kAltitude = 270.0f;
    static constexpr float kSeaLevel = 0.0f;
    static constexpr float kCellWidth = 64.0f;
    // Only reported through MaxAllowedHeight; nothing in this class changes or clamps a height.
    static constexpr float kMaxAllowedHeight = 1023.0f;

    cVQMRegionalTerrainMap(uint32 cellsX, uint32 cellsZ);

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    bool IsInitialized() override { return mbInitialized; }

    float CellWidth() override { return mCellWidth; }
    uint32 CellCountX() override { return mCellsX; }
    uint32 CellCountZ() override { return mCellsZ; }
    int GetVertIndex(int x, int z) const override;
    void GetVertex(int index, int& x, int& z) const override;
    bool LocationIsInBounds(float x, float z) const override;

    float GetAltitude(float, float) const override { return mAltitude; }
    float GetAltitude(int) const override { return mAltitude; }
    float GetAltitudeAtVertex(int, int) const override { return mAltitude; }
    void GetAltitudes(const VQMRect<int>& r, float* out, long rowStep, long columnStep) override;
    void GetWaterDepths(const VQMRect<int>& r, float* out, long rowStep, long columnStep) override;
    void GetCellCornerAltitudes(uint32 x, uint32 z, float* out) const override;
    float GetMaxSurfaceLevel(uint32, uint32) override { return mAltitude; }
    float GetAltitudeAtNearestGrid(float, float) override { return mAltitude; }
    // Constant, so comparing checksums never shows a change, which fits a map whose altitude stays
    // the same.
    float GetAltitudeCheckSum(const VQMRect<int>&) const override { return 0.0f; }
    float MinHeight() override { return mAltitude; }
    float MaxHeight() override { return mAltitude; }
    float MinAllowedHeight() override { return 0.0f; }
    float MaxAllowedHeight() override { return kMaxAllowedHeight; }
    int GetTerrainGridIndex(float x, float z) override;

    // All three normals point straight up the y axis, as the ground has no slope.
    void GetFaceNormal(float, float, cQ3DVector3& n) override { n = Up(); }
    void GetLerpedNormal(float, float, cQ3DVector3& n) override { n = Up(); }
    void GetVertexNormal(uint32, uint32, cQ3DVector3& n) override { n = Up(); }

    float GetSeaLevel() const override { return mSeaLevel; }
    float GetWaterLevel(int) const override { return 0.0f; }
    float GetWaterLevel(float, float) const override { return 0.0f; }
    float GetLerpedWaterLevel(float, float) const override { return 0.0f; }
    float GetWaterDepthAtVertex(int, int) const override { return 0.0f; }
    bool CellHasWater(uint32, uint32) const override { return false; }
    bool CellHasLand(uint32, uint32) const override { return true; }
    bool IsLandVertex(uint32, uint32) const override { return true; }
    bool IsWaterVertex(uint32, uint32) const override { return false; }
    bool IsSeaVertex(uint32, uint32) const override { return false; }
    bool AreSeaVertices(const VQMRect<int>&) const override { return false; }

protected:
    // Protected, so outside code can neither delete a map directly nor put one on the stack;
    // holders use AddRef and Release.
    ~cVQMRegionalTerrainMap() override = default;

private:
    static cQ3DVector3 Up() { return cQ3DVector3{0.0f, 1.0f, 0.0f}; }
    // Fills every vertex of the inclusive rectangle with value.
    static void FillRect(const VQMRect<int>& r, float* out, long rowStep, long columnStep, float value);

    float mAltitude = kAltitude;
    float mSeaLevel = kSeaLevel;
    uint32 mCellsX;
    uint32 mCellsZ;
    // One more than mCellsX, because a row has a vertex at both ends.
    uint32 mVertsPerRow;
    float mCellWidth = kCellWidth;
    bool mbInitialized = false;
};
