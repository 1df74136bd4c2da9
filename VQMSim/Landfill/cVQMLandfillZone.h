#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMSim/Landfill/cGarbageHeap.h"

#include <array>
#include <vector>

class cIHBIStream;
class cIHBOStream;
class cIVQMAutomataController;
class cIVQMOccupant;

// One connected patch of landfill zoning: its member cells, the garbage
// heaps on the corners between them, the tiles that show how full each part
// is and the sign it shows while no road reaches it. Main thread only.
class cVQMLandfillZone
    : public cJXCountedObject<cVQMLandfillZone, eJXLastRelease::kShutdownThenDelete, cIHBMessageTarget2>
{
public:
    static constexpr uint32 kIID = 0x452294AA;
    static constexpr uint16 kRecordVersion = 4;
    static constexpr int32 kLandfillZone = 14;
    // Network pieces that keep a cell out of the zone and give it access.
    static constexpr uint32 kNetworkMask = 0x1F4F;
    static constexpr uint32 kIndicatorProp = 0x107A0000;
    static constexpr uint32 kEmptyTile = 0x02F10000;
    static constexpr uint32 kFullTile = 0x02FA0000;
    static constexpr uint32 kTileGroup = 0x07BDDF1C;
    static constexpr uint32 kPropTileCost = 0xEA54D286;
    static constexpr uint32 kMsgOccupantChanged = 0x99EF1145;
    static constexpr float kTileMoveThreshold = 0.25f;
    // Developer types whose reach makes a zone connected, in the order asked.
    static constexpr std::array<uint32, 12> kConnectingTypes = {
        0x1010, 0x1020, 0x1030, 0x3110, 0x3120, 0x3130, 0x3320, 0x3330, 0x4200, 0x4300, 0x4100, 0x4400};

    struct TileRule
    {
        uint32 tile;
        int orientation;
    };

    // An empty zone, to be read.
    cVQMLandfillZone();
    explicit cVQMLandfillZone(const VQMCellRegion<int>& region);

    // cIHBMessageTarget2
    bool DoMessage(cIHBMessage2*) override { return true; }

    bool Init();
    bool Shutdown();
    // The garbage trucks' generator and attractor at the zone's road cell,
    // and the seagulls above the zone's middle.
    void InitZoneEffects();
    void ShutdownZoneEffects();
    // Trucks leave the zone only while the generator is active; a zone
    // without one is passed over.
    void ActivateTruckGenerator(bool active);
    cIVQMAutomataController* GetTruckGenerator() const { return mpTruckGenerator; }
    cIVQMAutomataController* GetTruckAttractor() const { return mpTruckAttractor; }
    // Null while the zone has no seagulls.
    cIVQMVisualEffect* GetSeagullEffect() const { return mpSeagullEffect; }

    // Membership.
    void AddRegionToZone(const VQMCellRegion<int>& region);
    void PopulateZone();
    void DezoneCell(int x, int z, bool notify, bool removeTiles);
    bool IsCompletelyDezoned();
    // A zone without a valid heap is as good as gone.
    void SetCompletelyDezoned() { mbCompletelyDezoned = true; }
    int32 GetCellCount();
    int32 GetNumValidHeaps() const;

    // Garbage.
    void RecalculateCapacity();
    void GetCapacity(uint32& available, uint32& used, uint32& capacity) const;
    uint32 GetAvailableCapacity() const;
    // Takes garbage, lowering it by what was taken.
    void UpdateZone(int32& garbage);
    bool IsZoneConnected() const;
    bool IsConnected() const { return mbConnected; }
    int64 GetMaintenanceCost();

    // Terrain.
    void LevelRect(const VQMRect<int>& rect, float altitude);
    void HandleTerrainChange(const VQMRect<int>& rect);

    // A read zone lies in the city: checked once the city is known.
    bool FitsCity() const;
    bool Write(cIHBOStream& stream) const;
    bool Read(cIHBIStream& stream);

    const VQMCellRegion<int>& GetRegion() const { return mRegion; }
    const VQMRect<int>& GetRect() const { return mRegion.Bounds(); }
    int32 GetHeapsWide() const { return mWidth; }
    int32 GetHeapsDeep() const { return mHeight; }
    cGarbageHeap* GetHeap(int32 x, int32 z);
    float GetBaseAltitude() const { return mBaseAltitude; }
    void SetBaseAltitude(float altitude) { mBaseAltitude = altitude; }
    cIVQMOccupant* GetIndicatorProp() const { return mpIndicator; }
    // The tile a cell shows by the filled heaps on its corners.
    TileRule GetTileRule(int x, int z) const;
    // The rule of a corner mask; the full tile's turn is drawn anew.
    static TileRule TileRuleForMask(uint32 mask);
    // The world position of a cell's centre.
    static void CellCentre(int x, int z, float& px, float& pz);

protected:
    ~cVQMLandfillZone();

    void MakeHeaps();
    bool IsMember(int x, int z) const { return mRegion.IsCellIncluded(x, z); }
    void SetMember(int x, int z, bool member);
    void InvalidateSurroundingHeaps(int x, int z);
    bool HasFilledHeap(int32 x, int32 z) const;
    bool IsInCity(int x, int z) const;
    bool StaysMember(int x, int z) const;
    bool GetFirstRoadTileNeighbor(int& x, int& z) const;
    void StartSeagulls();

    // Garbage.
    void DecayGarbage(cGarbageHeap& heap) const;
    void TakeGarbage(cGarbageHeap& heap, int32& garbage, int32& limit) const;
    void RedistributeGarbage();

    // Tiles.
    // The first occupant of the type on the city cell, or none.
    static cJXAutoRefCount<cIVQMOccupant> CellOccupant(int x, int z, uint32 type);
    void UpdateSurroundingTiles(const cGarbageHeap& heap);
    void RemoveLandfillTile(int x, int z);
    void CreateLandfillOccupant(int x, int z, const TileRule& rule);
    void SetEmptyCellTexture(int x, int z);
    void RemoveIncompatibleOccupants(int x, int z);
    void RemoveBaseTexture(int x, int z);
    void HandleCellTerrainChange(int x, int z);

    // The sign shown while no road reaches the zone.
    void AddZot();
    void RemoveZot();

    // The record.
    bool ReadHeaps(cIHBIStream& stream, int32 width, int32 height, std::vector<cGarbageHeap>& heaps) const;
    bool FitsCity(const VQMRect<int>& rect) const;
    void RederiveEdgeMembers();

    bool mbInitialized = false;
    VQMCellRegion<int> mRegion;
    int32 mWidth = 0;
    int32 mHeight = 0;
    std::vector<cGarbageHeap> mHeaps;
    bool mbCompletelyDezoned = false;
    bool mbConnected = false;
    int32 mCellCount = 0;
    bool mbCellCountDirty = true;
    int32 mTotalCapacity = 0;
    float mBaseAltitude = 0.0f;
    int32 mRoadCellX = 0;
    int32 mRoadCellZ = 0;
    cJXAutoRefCount<cIVQMAutomataController> mpTruckGenerator;
    cJXAutoRefCount<cIVQMAutomataController> mpTruckAttractor;
    cJXAutoRefCount<cIVQMVisualEffect> mpSeagullEffect;
    // Set by a read: the edge members come back from the zone manager at Init.
    bool mbEdgeMembersPending = false;
    cIVQMOccupant* mpIndicator = nullptr;
};
