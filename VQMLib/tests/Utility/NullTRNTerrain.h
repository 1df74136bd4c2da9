#pragma once
#include "VQM000App/Terrain/cITRNTerrain.h"

// A terrain with no ground, for stand-ins that answer the terrain's
// interface but watch only a few of its calls.
class cNullTRNTerrain : public cITRNTerrain
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // Stays false even after Init has returned true, since no state is kept; code that waits for
    // an initialized terrain needs an override.
    bool IsInitialized() override { return false; }
    // Nonzero, so callers that divide a position by the cell width get a finite result. Tests that
    // depend on the width override it.
    float CellWidth() override { return 16.0f; }
    // With no cells in either direction, a loop bounded by these counts does not run its body.
    uint32 CellCountX() override { return 0; }
    uint32 CellCountZ() override { return 0; }
    int GetVertIndex(int, int) const override { return 0; }
    // Leaves both outputs as the caller had them, so they must be set beforehand if they are read
    // afterwards.
    void GetVertex(int, int&, int&) const override {}
    bool LocationIsInBounds(float, float) const override { return false; }
    float GetAltitude(float, float) const override { return 0.0f; }
    float GetAltitude(int) const override { return 0.0f; }
    float GetAltitudeAtVertex(int, int) const override { return 0.0f; }
    // Writes nothing to the buffer, and neither do the depth and corner variants below. A caller
    // sees its own earlier contents there, not zeros, unlike the getters that return a height.
    void GetAltitudes(const VQMRect<int>&, float*, long, long) override {}
    void GetWaterDepths(const VQMRect<int>&, float*, long, long) override {}
    void GetCellCornerAltitudes(uint32, uint32, float*) const override {}
    float GetMaxSurfaceLevel(uint32, uint32) override { return 0.0f; }
    float GetAltitudeAtNearestGrid(float, float) override { return 0.0f; }
    float GetAltitudeCheckSum(const VQMRect<int>&) const override { return 0.0f; }
    float MinHeight() override { return 0.0f; }
    float MaxHeight() override { return 0.0f; }
    float MinAllowedHeight() override { return 0.0f; }
    float MaxAllowedHeight() override { return 0.0f; }
    int GetTerrainGridIndex(float, float) override { return 0; }
    // The three normal queries leave the vector untouched; a caller that passes an unset vector
    // gets no usable normal back.
    void GetFaceNormal(float, float, cQ3DVector3&) override {}
    void GetLerpedNormal(float, float, cQ3DVector3&) override {}
    void GetVertexNormal(uint32, uint32, cQ3DVector3&) override {}
    float GetSeaLevel() const override { return 0.0f; }
    float GetWaterLevel(int) const override { return 0.0f; }
    float GetWaterLevel(float, float) const override { return 0.0f; }
    float GetLerpedWaterLevel(float, float) const override { return 0.0f; }
    float GetWaterDepthAtVertex(int, int) const override { return 0.0f; }
    // A cell here has neither water nor land, so code must not infer one from the absence of the
    // other. The vertex tests answer the same way.
    bool CellHasWater(uint32, uint32) const override { return false; }
    bool CellHasLand(uint32, uint32) const override { return false; }
    bool IsLandVertex(uint32, uint32) const override { return false; }
    bool IsWaterVertex(uint32, uint32) const override { return false; }
    bool IsSeaVertex(uint32, uint32) const override { return false; }
    bool AreSeaVertices(const VQMRect<int>&) const override { return false; }

    void DoPostCityInit() override {}
    // Reports success, yet TerrainType goes on returning 0.
    bool SetTerrainType(int) override { return true; }
    int TerrainType() const override { return 0; }
    bool CreateFlatAreas(bool) override { return false; }
    bool CreateShoreCliffs(bool) override { return false; }
    // Refuses the change, in line with GetSeaLevel, which stays at 0.
    bool SetSeaLevel(float) override { return false; }
    bool ChangeSeaLevel(bool) override { return false; }
    float GetDefaultTerrainRaiseLowerAmount() const override { return 0.0f; }
    void ChangeTerrainLevel(bool, float) override {}
    void SetAltitude(int, float) override {}
    void SetAltitudeAtVertex(int, int, float) override {}
    void SetAltitude(VQMRect<int>&, float, bool, uint32) override {}
    void LockAltitude(VQMRect<int>&, bool) override {}
    int NumberOfWaterVertices() const override { return 0; }
    int NumberOfWaterVertices(const VQMRect<int>&) override { return 0; }
    float GetSedimentValue(float, float) override { return 0.0f; }
    void StartFlood() override {}
    void UpdateWaveProducers() override {}
    bool IsGoodWaveProducerLocation(float, float, float) const override { return false; }
    // The false result tells callers that no brush was applied; the parameters are neither read
    // nor changed.
    bool ApplyBrush(uint32, tBrushParameters&) override { return false; }
    bool GetBrushExemplarID(eBrushTypes, uint32&) override { return false; }
    void BeginBrushScrub(uint32, uint32) override {}
    void EndBrushScrub(uint32, uint32) override {}
    // Two cells wide at the default cell width of 16: 32 / 16 = 2.
    float BrushRadius(uint32) const override { return 32.0f; }
    int GetCostPerBrushApplication(uint32) const override { return 32; }
    bool GetUIElementsForBrush(uint32, tUIElementsForBrush&) const override { return false; }
    cITRNTerrainView* GetView() override { return nullptr; }
    void DoLighting(const VQMRect<int>&) override {}
    void RedisplayTerrain(bool, bool, const VQMPoint<int>&, const VQMPoint<int>&, uint32) override {}
    void RedisplayTerrain(bool, bool, const VQMRect<int>&, uint32) override {}
    bool IsTriangulationFlipped(uint32, uint32) const override { return false; }
    void HideTerrainCell(uint32, uint32, bool) override {}
    void HideEvenTriangle(uint32, uint32, bool) override {}
    void HideOddTriangle(uint32, uint32, bool) override {}
    bool IsEvenTriangleHidden(uint32, uint32) const override { return false; }
    bool IsOddTriangleHidden(uint32, uint32) const override { return false; }
    bool IsWholeCellHidden(uint32, uint32) const override { return false; }
    bool IsPointHidden(float, float) const override { return false; }
    // Starting does not change what IsAccumulatingTextureUpdates returns, so start and stop calls
    // need not be paired here.
    void StartAccumulatingTextureUpdates() override {}
    void StopAccumulatingTextureUpdates() override {}
    bool IsAccumulatingTextureUpdates() override { return false; }
    bool SetTerrainCellFlags(uint32, uint32, uint32) override { return false; }
    uint32 GetTerrainCellFlags(uint32, uint32) const override { return 0; }
    // Fixed at true, even after the setter has been given false; the plumbing display below is
    // fixed at false in the same way.
    bool GetWaterSurfaceDisplayState() override { return true; }
    void SetWaterSurfaceDisplayState(bool) override {}
    bool GetPlumbingInfoDisplayState() override { return false; }
    void SetPlumbingInfoDisplayState(bool) override {}
    void BeginLongTerrainOperation() override {}
    void EndLongTerrainOperation() override {}
    // Claims success without touching the segment, so a save sequence that checks this result
    // carries on.
    bool SaveObliterated(cIHBPersistDBSegment*) override { return true; }
    void ReconcileEdgesWithNeighboringCities(bool, bool, bool) override {}
};
