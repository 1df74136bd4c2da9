#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "Q3DLib/cQ3DMeshBuilder.h"
#include "VQMEffects/cIVQMEffectMaps.h"

#include <vector>

class cIVQMDrawContext;
class cITRNTerrain;

// A layer of extra height over every vertex of the city's terrain grid.
// Buildings raise it, particles with terrain repulsion and aircraft read it
// to pass over them, and a developer display shows it as coloured columns.
class cVQMEffectMaps : public cIVQMEffectMaps, public cJXUnknown
{
public:
    cVQMEffectMaps();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cJXUnknown::AddRef(); }
    uint32 Release() override { return cJXUnknown::Release(); }

    uint32 MapCount() const override { return 2; }
    uint32 MapVertsX() const override { return mVertsX; }
    uint32 MapVertsZ() const override { return mVertsZ; }
    float MapLerpedHeight(uint32 map, float x, float z) const override;
    float MapVertexHeight(uint32 map, uint32 i, uint32 j) const override;
    cQ3DVector3 MapLerpedNormal(uint32 map, float x, float z) const override;
    void AddRectToMap(uint32 map, const VQMRect<int>& rect, float amount, uint32 rings) override;
    void SetValueAboveTerrain(uint32 map, const VQMRect<int>& rect, float value, uint32 rings) override;
    void ResetValueToTerrain(uint32 map, const VQMRect<int>& rect) override;

    // One layer of zeros over the city terrain; false without a terrain.
    bool Init();
    bool Shutdown();
    void ClearMaps();
    void DrawTerrainMaps(cIVQMDrawContext& context);
    // A column for every raised or lowered vertex, and a mark of its normal.
    void UpdateMapsMesh();
    cQ3DMesh& MapsMesh() { return mMeshBuilder.Mesh(); }

protected:
    ~cVQMEffectMaps() override;

private:
    // The one stored layer, or null before Init and for maps other than 1.
    std::vector<float>* WrittenLayer(uint32 map);
    float LayerValue(uint32 i, uint32 j) const;
    float TerrainAt(uint32 i, uint32 j) const;
    // Vertex indices limited to the grid.
    uint32 ClampX(int64 i) const;
    uint32 ClampZ(int64 j) const;
    // The combined height's slopes along x and z at a vertex, over two cells.
    float SlopeX(uint32 i, uint32 j) const;
    float SlopeZ(uint32 i, uint32 j) const;
    // valueAt(i, j) blended bilinearly over the cell under a world position.
    template <class tFn> float Blend(float x, float z, tFn valueAt) const;
    // Calls fn(value) for every vertex of the rectangle clipped to the grid.
    template <class tFn> void ForEachVertex(std::vector<float>& layer, const VQMRect<int>& rect, tFn fn);
    void AddVertexColumn(uint32 i, uint32 j);

    cJXAutoRefCount<cITRNTerrain> mpTerrain;
    float mSeaLevel = 0.0f;
    std::vector<std::vector<float>> mMaps;
    int32 mCellsX = 0;
    int32 mCellsZ = 0;
    uint32 mVertsX = 0;
    uint32 mVertsZ = 0;
    uint32 mCellWidth = 0;
    float mInvCellWidth = 0.0f;
    VQMRect<int> mBounds;
    bool mbMeshDirty = true;
    cQ3DMeshBuilder mMeshBuilder;
};
