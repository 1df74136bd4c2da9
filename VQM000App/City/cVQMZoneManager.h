#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/City/cIVQMZoneManager.h"

#include <array>
#include <map>
#include <memory>
#include <utility>

class cIHBMessage2Standard;
class cIHBMessageServer2;
class cIKZPropertyHolder;
class cITRNTerrain;
class cIVQMBudgetSimulator;
class cIVQMCity;
class cIVQMLotDeveloper;
class cIVQMNetworkOccupant;
class cIVQMOccupantManager;
class cIVQMPollutionSimulator;

// The city's zoning: the zone of every cell, the rules of each zone type
// read from the tuning, the cell counts, and PlaceZone, which prices a
// zone drag, demolishes the lots that do not fit the new zone, hands the
// cells to the zone developer and announces the change. Main thread only.
class cVQMZoneManager : public cIVQMZoneManager, public cIHBMessageTarget2, public cIHBSerializable
{
public:
    static constexpr uint32 kCLSID = 0x298F9B2D;
    static constexpr uint16 kRecordVersion = 1;

    static constexpr uint32 kTuningGroup = 0xE7E2C2DB;
    static constexpr uint32 kTuningInstance = 0xE9482490;
    static constexpr uint32 kMinZoneSizeProperty = 0xE94825B2;
    static constexpr uint32 kMaxZoneSizeProperty = 0xE94825B3;
    static constexpr uint32 kZoningCostProperty = 0xE94825B4;
    static constexpr uint32 kDezoningCostProperty = 0xE94825B5;
    static constexpr uint32 kZoneTextureProperty = 0xE94825B6;
    static constexpr uint32 kDisplayAlphaProperty = 0xE94825B7;
    static constexpr uint32 kDragColorProperty = 0xE94825B8;
    static constexpr uint32 kMaxSlopeProperty = 0xE94825B9;

    // The zone overlay textures: (this type, this group, the zone's instance).
    static constexpr uint32 kZoneTextureType = 0x7AB50E44;
    static constexpr uint32 kZoneTextureGroup = 0x1ABE787D;

    // The development results a failure count is kept for: 0 to 18.
    static constexpr int kDevelopmentResultCount = 19;
    // Network pieces whose laying leaves the zones under them alone.
    static constexpr uint32 kKeepsZonesNetworkFlags = 0x80200090;
    // Road, rail, highway, street, avenue, light rail, monorail, one-way
    // road, dirt road and ground highway.
    static constexpr uint32 kSurfaceNetworkMask = 0x1F4F;

    // Development results per (zone type, result code).
    using DevelopmentTable = std::map<std::pair<int8, int8>, uint32>;
    template <class T> using PerZone = std::array<T, kZoneTypeCount>;

    static const char* const kZoneTypeName[kZoneTypeCount];

    cVQMZoneManager();
    cVQMZoneManager(const cVQMZoneManager&) = delete;
    cVQMZoneManager& operator=(const cVQMZoneManager&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    // The last release shuts the manager down and deletes it.
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    cIVQMSimGrid<signed char>* GetZoneGrid() override;
    int32 GetZoneCount(ZoneType type) override;
    int32 GetUndevelopedTileCount() override;
    int32 GetUndevelopedTileCount(ZoneType type) override;
    uint32 GetDevelopmentFailureCount(ZoneType type, int result) override;
    int32 GetAbandonedTileCount() override;
    bool PlaceZone(VQMCellRegion<int>& region, ZoneType type, bool commit, bool free, bool player,
                   bool ignoreSize, bool wholeLots, int64* cost, int* result, tLotSet* lots) override;
    ZoneType GetZoneType(int x, int z) override;
    bool IsRCIZone(ZoneType type) override;
    bool GetTextureForZone(ZoneType type, cHBPersistResourceKey& key) override;
    uint32 GetZoneDragColor(ZoneType type) override;
    uint8 GetZoneDisplayAlpha() override;
    uint8 GetDefaultZoneDisplayAlpha() override;
    void SetZoneDisplayAlpha(uint8 alpha) override;
    int32 GetMinZoneSize(ZoneType type) override;
    int32 GetMaxZoneSize(ZoneType type) override;

    bool Write(cIHBOStream& stream) const override;
    // Any version but 1, or a short or broken record, fails and leaves the
    // manager as it was.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    bool DoMessage(cIHBMessage2* message) override;

    float GetMaxSlope(ZoneType type) const { return IsZoneType(type) ? mMaxSlope[type] : 0.0f; }
    int64 GetZoningCost(ZoneType type) const { return IsZoneType(type) ? mSaved.zoningCost[type] : 0; }
    int64 GetDezoningCost(ZoneType type) const { return IsZoneType(type) ? mSaved.dezoningCost[type] : 0; }
    const DevelopmentTable& GetDevelopmentResults(int table) const
    {
        return mSaved.developmentResults[table & 1];
    }

private:
    // What the record keeps besides the references.
    struct tSavedState
    {
        PerZone<int32> zoneCounts{};
        PerZone<int32> undevelopedCounts{};
        PerZone<int32> undevelopedCountsAgain{};
        int32 totalUndeveloped = 0;
        int32 firstCounter = 0;
        int32 abandonedCount = 0;
        int32 secondCounter = 0;
        PerZone<int32> minZoneSize{};
        PerZone<int32> maxZoneSize{};
        PerZone<int64> zoningCost{};
        PerZone<int64> dezoningCost{};
        PerZone<uint32> textureInstance{};
        PerZone<uint32> dragColor{};
        uint8 displayAlpha = 255;
        std::array<DevelopmentTable, 2> developmentResults;
    };
    // The services the record names, in its order.
    struct tReferences
    {
        cJXAutoRefCount<cIVQMCity> city;
        cJXAutoRefCount<cIVQMOccupantManager> occupantManager;
        cJXAutoRefCount<cITRNTerrain> terrain;
        cJXAutoRefCount<cIVQMPollutionSimulator> pollutionSim;
        cJXAutoRefCount<cIVQMBudgetSimulator> budgetSim;
    };
    // A cell that PlaceZone keeps, with the zone it had.
    struct tRecordedCell
    {
        int x;
        int z;
        ZoneType oldZone;
    };
    // What one PlaceZone call gathers on its walk.
    struct tZoning;

    ~cVQMZoneManager() override;

    static bool IsZoneType(ZoneType type) { return type >= 0 && type < kZoneTypeCount; }
    // Visit the record's plain fields and its references, in record order.
    template <class tState, class tFields> static void ForEachRecordField(tState& state, tFields& fields);
    template <class tHeld, class tFields> static void ForEachReference(tHeld& references, tFields& fields);

    // The tuning (cVQMZoneManager.cpp).
    void ReadTuning();
    void ReadTuningProperties(const cIKZPropertyHolder* tuning);
    void SetNewCityCounts();
    void CreateZoneGrid();
    void TakeServices();
    void ReleaseServices();
    void OnOccupantInserted(cIHBMessage2Standard& message);

    // Zoning (cVQMZoneManagerPlaceZone.cpp).
    bool RegionSizeFits(const VQMCellRegion<int>& region, ZoneType zone, int& result) const;
    void WalkRegion(VQMCellRegion<int>& region, tZoning& zoning);
    // False when the cell is dropped; sets a stop on the zoning.
    bool CellTakesZone(int x, int z, const VQMCellRegion<int>& region, tZoning& zoning);
    bool CellNetworkAllowsZone(int x, int z, tZoning& zoning);
    bool CellLotAllowsZone(int x, int z, const VQMCellRegion<int>& region, tZoning& zoning);
    bool CellWithoutLotAllowsZone(int x, int z, tZoning& zoning);
    void PriceRememberedLots(tZoning& zoning, tLotSet* lots);
    bool PayForZoning(tZoning& zoning, bool free);
    void CommitZoning(const VQMCellRegion<int>& region, tZoning& zoning);
    void PostZoneChange(std::unique_ptr<VQMCellRegion<int>> changed, ZoneType zone, bool player);
    static cIVQMLotDeveloper* LotDeveloper();

    uint32 mRefCount = 0;
    bool mbInitialised = false;
    bool mbLoaded = false;

    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer;
    tReferences mReferences;
    cJXAutoRefCount<cIVQMSimGrid<signed char>> mpZoneGrid;

    tSavedState mSaved;
    PerZone<float> mMaxSlope{};
    uint8 mDefaultDisplayAlpha = 255;
};
