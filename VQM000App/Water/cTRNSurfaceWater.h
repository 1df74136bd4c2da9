#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "VQM000App/Terrain/tBrushContext.h"
#include "VQM000App/Water/cITRNSurfaceWater.h"
#include "VQM000App/Water/cITRNSurfaceWaterRecords.h"
#include "VQM000App/Water/tWaterInfo.h"
#include "VQMLib/Utility/VQMPoint.h"
#include "VQMLib/Utility/VQMRect.h"

#include <vector>

class cITRNTerrain;
class cIVQMNetworkOccupant;
class cIHBMessage2Standard;

// The water lying on the terrain: filled to the sea level wherever the
// ground lies below it, raised into lakes by rain. It is not saved with the
// city (its QueryInterface does not answer the serializable interface): the
// terrain rebuilds it from its altitudes after loading.
class cTRNSurfaceWater : public cITRNSurfaceWater,
                         public cITRNSurfaceWaterRecords,
                         public cIHBSerializable,
                         public cIHBMessageTarget2
{
public:
    static constexpr uint32 kClassID = 0x0B8DA7DB;
    static constexpr uint32 kBodyOfWaterGridID = 0x4BE3618B;
    static constexpr uint32 kMsgCityInitialized = 0x26D31EC1;
    static constexpr uint32 kMsgCityEstablished = 0x26D31EC4;
    static constexpr uint32 kMsgCityNotEstablished = 0x26D31EC5;
    static constexpr uint32 kMsgNetworkPieceUsable = 0x89D3E9F3;
    static constexpr uint32 kMsgOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMsgOccupantRemoved = 0x99EF1143;
    static constexpr uint32 kMsgSimNewDay = 0x66956814;
    static constexpr int kWaterConnection = 9;
    // Road-like networks whose pieces may be bridges over water.
    static constexpr uint32 kBridgeNetworkMask = 0x1F4F;
    static constexpr float kMinDraft = 5.0f;            // metres of water a boat needs
    static constexpr float kMinBridgeClearance = 20.0f; // metres between water and bridge

    cTRNSurfaceWater();
    cTRNSurfaceWater(const cTRNSurfaceWater&) = delete;
    cTRNSurfaceWater& operator=(const cTRNSurfaceWater&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;

    float GetWaterDepthAtVertex(int index) const override;
    float GetWaterDepthForCell(int x, int z) const override;
    bool IsNavigable(int x, int z, int radius, cIVQMLot* lot) const override;
    bool IsNavigable(cQ3DVector3 position, int radius, cIVQMLot* lot) const override;
    cIVQMSimGrid<unsigned short>* GetBodyOfWaterMap() const override { return mpBodiesOfWater; }
    float AltitudeAtWhichFloodingWillOccur(int x, int z) const override;
    cQ3DVector3 GetWaterVelocity(int x, int z) const override;
    int GetWaterType(int x, int z) const override;
    bool HasDraftClearance(int x, int z) const override;

    // The records the terrain moves with its ground.
    float GetDepth(int index) const override;
    void SetDepth(int index, float depth) override;
    float GetSediment(int index) const override;
    void ResetWaterToSeaLevel(const VQMRect<int>& r) override;

    // The rain brush component: fills the basin around the lowest point
    // below the vertex by amount metres, as far as the footprint holds the
    // water in. Returns the brush function to run per vertex: none.
    tBrushFunction Rain(int vertex, tBrushContext& context, VQMRect<int>& changed, float amount) override;
    void CreateSpring(int vertex) override;
    // A brush stroke may have made or removed water.
    void EndBrushScrub(uint32 brushID, uint32 mode) override;

    void UpdateBodiesOfWater();
    void UpdateNeighborConnections();

    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kClassID; }
    bool DoMessage(cIHBMessage2* message) override;

private:
    ~cTRNSurfaceWater();

    struct WaterRun;

    void Subscribe(bool add);
    bool IsVertexOnGrid(int x, int z) const;
    bool IsCellOnGrid(int x, int z) const;
    int VertexIndex(int x, int z) const { return x + z * mVertexCountX; }
    float Altitude(int index) const;
    float WaterLevel(int index) const;
    bool IsWet(int index) const { return mWater[size_t(index)].mDepth > 0.0f; }
    bool IsFlatWater(int index) const;
    float SeaLevel() const;

    // Navigability of one cell, as the radius test visits it.
    bool IsCellNavigable(int x, int z, const cIVQMLot* lot) const;
    bool IsOnForeignLot(int x, int z, const cIVQMLot* lot) const;
    // -1 no bridge in the cell, else whether the bridge lets boats pass.
    int BridgeClearance(int x, int z) const;
    bool HasPowerPoleInCell(int x, int z) const;

    int FindLocalMinimumOrWater(int index) const;
    void GetBasinVertices(int bottom, float target, std::vector<int>& basin, std::vector<int>& spills) const;
    bool HoldsWater(const std::vector<int>& spills, tBrushContext& context) const;
    bool FootprintCovers(int index, tBrushContext& context) const;
    template <class Visit> void ForEachNeighbour(int index, Visit visit) const;

    void FloodFillBodyOfWater(int x, int z, uint16 id, std::vector<uint8>& navigable);
    void UpdateEdgeConnections(VQMPoint<int> start, VQMPoint<int> step, VQMPoint<int> outward, int steps);
    void PlaceConnection(const WaterRun& run, bool cutAtLimit, VQMPoint<int> start, VQMPoint<int> step,
                         VQMPoint<int> outward);

    void OnCityReady();
    void OnNetworkPieceUsable(cIHBMessage2Standard& message);
    void OnOccupantInsertedOrRemoved(cIHBMessage2Standard& message);
    bool IsUnfinishedBridge(cIVQMNetworkOccupant* piece) const;

    uint32 mRefCount = 0;
    bool mbInitialised = false;
    bool mbBodiesDirty = false;
    cITRNTerrain* mpTerrain = nullptr;
    cIVQMSimGrid<unsigned short>* mpBodiesOfWater = nullptr;
    std::vector<tWaterInfo> mWater;
    int mVertexCountX = 0;
    int mVertexCountZ = 0;
};
