#pragma once
#include "HBFrame/HBWin/Window/cIHBMessageTarget.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Utility/cIVQMDemand.h"
#include "VQMLib/Utility/cVQMDynamicLimitTimer.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cIVQMGrowthDeveloper.h"
#include "VQMSim/Growth/cIVQMTractDeveloper.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Simulator/cVQMSimulatorLinks.h"
#include "VQMSim/Simulator/cVQMStaticShutdown.h"

#include <list>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

class cIHBCommandParameterSet;
class cIHBMessage2Standard;
class cIHBPersistResourceManager;
class cIKZPropertyHolder;
class cIKZResExemplar;
class cITRNTerrain;
class cIVQMCity;
class cIVQMLandValueSimulator;
class cIVQMLot;
class cIVQMLotManager;
class cIVQMOccupantManager;
class cIVQMPowerSimulator;
class cIVQMZoneManager;
class cJXRandom;

// The city's building development simulator (see the interface). Every day
// it draws developer types by demand and hands each drawn type's next
// untried tract to the tract developer; every month it sizes the
// construction-resource pool and, once the growth developers have ranked
// their lists, plans one declining tract a day. Main thread only.
class cVQMBuildingDevelopmentSimulator
    : public cJXCountedObject<cVQMBuildingDevelopmentSimulator, eJXLastRelease::kShutdownThenDelete,
                              cIVQMBuildingDevelopmentSimulator, cIHBMessageTarget, cIHBMessageTarget2,
                              cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0x8990BE7A;
    // Version 5 tells whether the month's map update had finished, so that
    // a city reopened after it does not start it over.
    static constexpr uint16 kRecordVersion = 5;
    static constexpr uint16 kRecordVersionBeforeMonthPass = 4;

    // Growth developers, one per developer exemplar.
    static constexpr uint32 kGrowthDeveloperCLSID = 0x0990C138;
    static constexpr uint32 kPropExemplarType = 0x10;
    static constexpr uint32 kDeveloperExemplarType = 4;
    static constexpr uint32 kPropDeveloperType = 0x21;

    // The tuning exemplar and its properties.
    static constexpr uint32 kTuningGroup = 0xE7E2C2DB;
    static constexpr uint32 kTuningInstance = 0xE8DA7677;
    static constexpr uint32 kPropConstructionResourceRange = 0x47E2C380;
    static constexpr uint32 kPropResourceMultiplier = 0x47E2C381;
    static constexpr uint32 kPropWeightBias = 0x47E2C382;
    static constexpr uint32 kPropStagePopulationMultipliers = 0x47E2C383;

    static constexpr uint32 kByteGridCLSID = 0x49B9E602;
    static constexpr uint32 kBuildingMapInstance = 0x49D5B678;

    static constexpr uint32 kMsgLotStateChanged = 0xE8BDA2E7;
    static constexpr uint32 kMsgTerrainChanged = 0x278E6003;
    static constexpr uint32 kMsgPlaceBuilding = 0x0B99AE81;
    // Posted once the catalogue is read; data 2 the number of building types.
    static constexpr uint32 kMsgBuildingTypesUpdated = 0xA783EBC8;
    // Exemplar types the catalogue reads.
    static constexpr uint32 kBuildingExemplarType = 2;
    static constexpr uint32 kFoundationExemplarType = 17;
    static constexpr uint32 kLotRetainingWallExemplarType = 21;
    // Building exemplar properties.
    static constexpr uint32 kPropExemplarName = 0x20;
    static constexpr uint32 kPropLocalizedName = 0x8A416A99;
    static constexpr uint32 kPropBuildingName = 0x899AFBAD;
    static constexpr uint32 kPropWealth = 0x27812832;
    static constexpr uint32 kPropPurpose = 0x27812833;
    static constexpr uint32 kPropCapacities = 0x27812834;
    static constexpr uint32 kPropSharedCapacity = 0x27812836;
    static constexpr uint32 kPropConstructionDays = 0x499AFA38;
    static constexpr uint32 kPropOccupantGroups = 0xAA1DD396;
    static constexpr uint32 kPropSize = 0x27812810;
    static constexpr uint32 kPropValue64 = 0x49CAC341;
    static constexpr uint32 kPropFamilies = 0x27812870;
    static constexpr uint32 kPropDemolitionCost = 0x099AFACD;
    static constexpr uint32 kPropFoundationMaxHeight = 0x88FCC3E3;
    static constexpr uint32 kCheatIgnorePlumbing = 0x491865E1;
    static constexpr uint32 kCheatIgnorePower = 0x08DAD89A;
    static constexpr uint32 kCheatCoffeeBar = 0x6AB6A2D7;

    // New highest growth stages go to this advisor as this event.
    static constexpr int32 kGrowthAdvisor = 23;
    static constexpr int32 kEventNewHighestStage = 0x4A64A9CC;
    // Occupants shown only while placing carry this property.
    static constexpr uint32 kPropPlacementPreview = 0x029244DB;
    static constexpr uint32 kSpecialBuildingGroups[] = {0x150A, 0x150B};

    // Update-cycle states.
    enum UpdateState : uint32
    {
        kUpdateIdle = 0,
        kUpdateStarting = 1,
        kUpdateWaiting = 2,
        kUpdatePlanning = 3,
        kUpdatePlanningDecline = 4,
    };

    // One tract of the decline plan, carried out on or after its day.
    struct Plan
    {
        uint32 mDay = 0;
        int32 mX = 0;
        int32 mZ = 0;
        cIVQMGrowthDeveloper* mpDeveloper = nullptr;
        uint8 mStage = 0;
    };

    struct tTuning
    {
        uint32 minConstructionResources = 100;
        uint32 maxConstructionResources = 2000;
        float resourceMultiplier = 0.5f;
        int32 weightBias = 10;
        std::vector<float> stagePopulationMultipliers;
    };

    using tTract = std::pair<int32, int32>;
    using tGrowthMarks = std::map<DeveloperType, std::set<tTract>>;
    using tRetryTable = std::unordered_map<GrowthProfile, uint32, GrowthProfileHashFunction>;

    cVQMBuildingDevelopmentSimulator();

    bool Init() override;
    bool Shutdown() override;

    // The building catalogue (cVQMBuildingDevelopmentSimulatorCatalogue.cpp).
    bool LocationIsOKForNewBuilding(uint32 buildingType, float x, float z) override;
    bool AddNewBuildingOccupant(cIVQMBuildingOccupant* building) override;
    cIVQMBuildingOccupant* AddNewBuildingOccupant(uint32 buildingType, float* position,
                                                  int orientation) override;
    cIVQMBuildingOccupant* AddNewBuildingOccupant(uint32 buildingType, int x, int z,
                                                  int orientation) override;
    int64 GetCostOfOccupantDemolition(cIVQMBuildingOccupant* building, uint32 flags) override;
    uint32 GetAllBuildingTypes(uint32* types, uint32& count) override;
    void GetAllBuildingTypes(std::vector<uint32>& types) override;
    void GetAllBuildingFamilyTypes(std::vector<uint32>& families) override;
    bool GetBuildingKeyFromType(uint32 buildingType, cHBPersistResourceKey& key) override;
    bool IsBuildingTypeValid(uint32 buildingType) override;
    bool IsBuildingFamilyTypeValid(uint32 family) override;
    uint32 GetBuildingTypesByFilter(std::set<uint32>& types, cIVQMBuildingTypeFilter* filter) override;
    uint32 GetBuildingTypesByFamily(std::set<uint32>& types, uint32 family) override;
    uint32 GetBuildingTypesByFamily(std::vector<uint32>& types, uint32 family) override;
    bool IsBuildingInFamily(uint32 buildingType, uint32 family) override;
    uint32 GetAllFoundationTypes(std::vector<uint32>& types) override;
    bool GetFoundationKeyFromType(uint32 foundationType, cHBPersistResourceKey& key) override;
    bool AddNewFoundationOccupant(cIVQMFoundationOccupant* foundation) override;
    bool AddNewFoundationOccupant(uint32 foundationType, int usage, float* position, float width, float depth,
                                  int orientation, float bottom) override;
    bool DemolishFoundationOccupant(cIVQMFoundationOccupant* foundation, uint32 flags) override;
    int64 GetCostOfOccupantDemolition(cIVQMFoundationOccupant* foundation, uint32 flags) override;
    bool LoadFoundationProperties(cIVQMFoundationOccupant* foundation, uint32 foundationType) override;
    uint32 GetAllLotRetainingWallTypes(std::vector<uint32>& types) override;
    bool GetLotRetainingWallKeyFromType(uint32 wallType, cHBPersistResourceKey& key) override;
    bool LoadLotRetainingWallProperties(cIVQMLotRetainingWallOccupant* wall, uint32 wallType) override;
    const cIHBString& GetExemplarName(uint32 buildingType) override;
    const cIHBString& GetBuildingName(uint32 buildingType) override;
    const cIVQMBuildingOccupant::BuildingProfile& GetBuildingProfile(uint32 buildingType) override;
    const cIVQMBuildingOccupant::BuildingProfile* GetBuildingProfilePtr(uint32 buildingType) override;
    float GetMaxCapacity(ZoneType zone, PurposeType purpose, WealthType wealth) override;
    bool IsSuitableForConstruction(const ConstructionProfile& profile, ReasonForFailure& reason) override;
    cIVQMBuildingOccupant* PlopBuilding(const ConstructionProfile& profile) override;

    DeveloperType GetDeveloperType(PurposeType purpose, WealthType wealth) override;
    WealthType GetWealth(DeveloperType type) override;
    cIVQMGrowthDeveloper* GetDeveloper(PurposeType purpose, WealthType wealth) override;
    cIVQMGrowthDeveloper* GetDeveloper(DeveloperType type) override;
    const DeveloperMap& GetDevelopers() override { return mDevelopers; }
    cIVQMTractDeveloper* GetTractDeveloper() override { return mpTractDeveloper; }
    cIVQMLotDeveloper* GetLotDeveloper() override { return mpLotDeveloper; }
    cIVQMSimGrid<uint8>* GetBuildingMap() override { return mpBuildingMap; }
    uint8 GetBuildingMapKey(uint32 buildingType) override;
    uint8 GetBuildingMapKey(PurposeType purpose, WealthType wealth) override;
    const OccupantList& GetSpecialBuildings() override { return mSpecialBuildings; }

    uint16 GetFreeConstructionResources() override;
    uint16 GetTotalConstructionResources() override;
    bool ClaimConstructionResources(uint16 amount) override;
    void ReleaseConstructionResources(uint16 amount) override;
    uint32 GetDayOfLastSuccessfulBuild(DeveloperType type) override;
    float GetStagePopulationMultiplier() override;

    bool CheatIgnorePlumbing() override { return mbCheatIgnorePlumbing; }
    bool CheatIgnorePower() override { return mbCheatIgnorePower; }
    bool CheatIgnoreCaps() override { return mbCheatIgnoreCaps; }
    bool CheatDebugGrowth() override { return mbCheatDebugGrowth; }
    bool CheatCoffeeBar() override { return mbCheatCoffeeBar; }

    bool DoMessage(cHBMessage& message) override;
    bool DoMessage(cIHBMessage2* message) override;
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // Developer types and zones, the same for every city
    // (cVQMBuildingDevelopmentSimulatorTypes.cpp).
    static DeveloperType GetDeveloperType_Static(PurposeType purpose, WealthType wealth);
    static WealthType GetWealth_Static(DeveloperType type);
    static uint8 BuildingMapKey(PurposeType purpose, WealthType wealth);
    // Whether a cell of the zone takes a building asking for buildingZone.
    static bool BuildingFitsInZone(ZoneType buildingZone, ZoneType zone);
    static bool GrowthStageFitsInZone(uint32 stage, ZoneType zone);

    // The catalogue's class-wide tables; the catalogue is read once per run
    // and emptied when the application shuts down.
    using tKeyMap = std::unordered_map<uint32, cHBPersistResourceKey>;
    using tFamilyMap = std::unordered_map<uint32, std::vector<uint32>>;
    // (zone type, building map key) to the largest per-cell capacity.
    using tZoneCapacityMap = std::map<std::pair<ZoneType, uint8>, float>;
    static void StaticInit();
    static bool StaticShutdown(void* data = nullptr);
    static std::unordered_map<uint32, cIVQMBuildingOccupant::BuildingProfile> mBuildingProfileMap;
    static std::unordered_map<uint32, cJXString> mBuildingNameMap;
    static std::unordered_map<uint32, cJXString> mExemplarNameMap;
    static tKeyMap mBuildingExemplarKeyMap;
    static tFamilyMap mBuildingFamilyMap;
    static tZoneCapacityMap mZoneCapacityMap;
    static tKeyMap mFoundationKeyMap;
    static tKeyMap mLotRetainingWallKeyMap;
    static cVQMStaticShutdown sStatics;
    // The exemplar of a key, or null; no resource manager loads nothing.
    static cJXAutoRefCount<cIKZResExemplar> LoadExemplar(const cHBPersistResourceKey& key);
    static void AddBuildingData(const cHBPersistResourceKey& key, cIKZPropertyHolder* exemplar);
    static void LoadBuildingProperties(cIKZPropertyHolder* exemplar, uint32 buildingType);
    static void CalculateMaxCapacity();
    static void PostBuildingTypesUpdated();

    // Occupants and the construction check
    // (cVQMBuildingDevelopmentSimulatorConstruction.cpp).
    static constexpr uint32 kBuildingOccupantCLSID = 0xA9BD882D;
    // The city cells a rectangle in metres reaches, clamped to the city.
    void GetStandardCityCellArea(const VQMRect<float>& metres, VQMRect<int>& cells) const;
    // The "PlaceBuilding" command: type, x and z; null when refused.
    cIVQMBuildingOccupant* PlaceBuilding(cIHBCommandParameterSet* parameters);
    // Land value types do not decide what grows in these zones.
    static bool ZoneIgnoresLandValueType(ZoneType zone);

    // Scheduling (cVQMBuildingDevelopmentSimulatorGrowth.cpp).
    void DoIdle();
    void DoDailySimulation();
    void DoMonthlySimulation();
    void Grow();
    void PlanDecline();
    void ExecuteDeclinePlan();
    bool CreateDeveloper(cIKZPropertyHolder* exemplar);
    static void MarkTract(DeveloperType type, int32 x, int32 z);
    static bool IsTractUnmarked(const cIVQMGrowthDeveloper::GrowthItem& item);
    static const tGrowthMarks& GetGrowthMarks() { return mGrowthMarks; }
    // The generator of the growth and decline draws; tests seed it.
    static cJXRandom& Random();

    // Lots and occupants (cVQMBuildingDevelopmentSimulatorLots.cpp).
    void DoBuildingChanged(cIVQMLot* lot, WealthType wealth, bool occupied);
    void DoTerrainChanged(cIHBMessage2Standard& message);

    UpdateState GetUpdateState() const { return mUpdateState; }
    const std::list<Plan>& GetDeclinePlan() const { return mDeclinePlan; }
    const std::map<DeveloperType, uint8>& GetHighestStages() const { return mHighestStages; }
    const tRetryTable& GetRetryTable() const { return mRetryTable; }
    const tTuning& GetTuning() const { return mTuning; }
    cIVQMDemand* GetConstructionResourcePool() const { return mpConstructionResources; }
    bool IsLoaded() const { return mbLoaded; }

protected:
    virtual ~cVQMBuildingDevelopmentSimulator();

private:
    // Everything a record holds, so that Read can fill a copy and take it
    // only once the whole record has been read.
    struct tSavedState
    {
        cJXAutoRefCount<cIVQMSimGrid<uint8>> buildingMap;
        cJXAutoRefCount<cIVQMDemand> pool;
        DeveloperMap developers;
        OccupantList specialBuildings;
        std::map<DeveloperType, uint8> highestStages;
        tGrowthMarks growthMarks;
        tRetryTable retryTable;
        bool cheatIgnorePlumbing = false;
        bool cheatIgnorePower = false;
        bool cheatIgnoreCaps = false;
        bool monthPassFinished = false;
    };

    // Init and its parts (cVQMBuildingDevelopmentSimulator.cpp).
    void CreateDevelopersFromAllExemplars();
    void ReadSimulatorTunableValues();
    void TakeCityReferences();
    void CreateBuildingMap();
    void CreateConstructionResourcePool();
    void RegisterPlaceBuildingCommand(bool add);
    void RegisterCheatCodes();
    void RemoveCheatNotifications();
    void ShutdownDevelopers();
    static uint32 Today();

    // Construction helpers (cVQMBuildingDevelopmentSimulatorConstruction.cpp).
    int32 CityCellCountX() const;
    int32 CityCellCountZ() const;
    bool IsInsideCity(float x, float z) const;
    // The highest (or lowest) ground over the cells, water included; the
    // terrain at (x, z) without a lot developer.
    float HighestOrLowestGround(const VQMRect<int>& cells, bool lowest, float x, float z);
    static cJXAutoRefCount<cIVQMBuildingOccupant> CreateBuildingOccupant(uint32 buildingType);
    // Gives the building its type's exemplar; size becomes the type's size.
    static void LoadBuildingOccupantProperties(cIVQMBuildingOccupant* building, uint32 buildingType,
                                               float size[3]);

    // Scheduling helpers (cVQMBuildingDevelopmentSimulatorGrowth.cpp).
    using tWeights = std::vector<std::pair<cIVQMGrowthDeveloper*, uint32>>;
    static cIVQMGrowthDeveloper* Draw(const tWeights& weights);
    void GrowOnce(DeveloperType type, cIVQMGrowthDeveloper* developer);
    tWeights GrowthWeights(const DeveloperMap& developers) const;
    tWeights DeclineWeights() const;

    // Messages (cVQMBuildingDevelopmentSimulatorLots.cpp).
    void DoLotStateChanged(cIHBMessage2Standard& message);
    void DoOccupantInsertedOrRemoved(cIHBMessage2Standard& message, bool inserted);
    void DoCheatCode(uint32 cheatID);
    void MarkBuildingMap(cIVQMLot* lot, uint8 key);
    // Terrain changes of these kinds may disturb the lots on the ground;
    // the last charges the player nothing.
    static constexpr uint32 kTerrainRaised = 1;
    static constexpr uint32 kTerrainLowered = 2;
    static constexpr uint32 kTerrainChangedFree = 3;
    // How far the ground may move under a lot's centre, and how much
    // steeper (radians) it may become, before the lot is disturbed.
    static constexpr float kMostTerrainDrop = -1.0f;
    static constexpr float kMostTerrainRise = 2.0f;
    static constexpr float kMostTerrainTilt = 0.08726647f;
    // The cells a terrain message names; false when there are none.
    bool TerrainChangeCells(cIHBMessage2Standard& message, VQMRect<int>& cells) const;
    bool IsLotDisturbed(cIVQMLot* lot) const;
    void UpdateLotElements(cIVQMLot* lot, uint32 kind);
    void RezoneLot(cIVQMLot* lot, uint32 kind);
    void DemolishDisturbedLots(const std::list<cJXAutoRefCount<cIVQMLot>>& lots, uint32 kind);
    void RaiseHighestStage(cIVQMLot* lot, DeveloperType type, uint8 stage);

    // The record (cVQMBuildingDevelopmentSimulatorRecord.cpp).
    static bool ReadState(cIHBIStream& stream, uint16 version, tSavedState& state);
    static bool ReadDevelopers(cIHBIStream& stream, DeveloperMap& developers);
    static bool ReadSpecialBuildings(cIHBIStream& stream, OccupantList& occupants);
    static bool ReadHighestStages(cIHBIStream& stream, std::map<DeveloperType, uint8>& stages);
    static bool ReadGrowthMarks(cIHBIStream& stream, tGrowthMarks& marks);
    static bool ReadRetryTable(cIHBIStream& stream, const DeveloperMap& developers, tRetryTable& table);
    void TakeState(tSavedState& state);
    bool MonthPassFinished() const;

    bool mbLoaded = false;
    bool mbInitialized = false;

    cJXAutoRefCount<cIVQMCity> mpCity;
    cJXAutoRefCount<cIVQMOccupantManager> mpOccupantManager;
    cJXAutoRefCount<cIHBPersistResourceManager> mpResourceManager;
    cJXAutoRefCount<cIVQMZoneManager> mpZoneManager;
    cJXAutoRefCount<cIVQMLotManager> mpLotManager;
    cJXAutoRefCount<cIVQMLandValueSimulator> mpLandValueSim;
    cJXAutoRefCount<cIVQMPowerSimulator> mpPowerSim;
    cJXAutoRefCount<cITRNTerrain> mpTerrain;
    cJXAutoRefCount<cIVQMLotDeveloper> mpLotDeveloper;
    cJXAutoRefCount<cIVQMTractDeveloper> mpTractDeveloper;
    int32 mCellCountX = 0;
    int32 mCellCountZ = 0;

    cJXAutoRefCount<cIVQMSimGrid<uint8>> mpBuildingMap;
    OccupantList mSpecialBuildings;
    std::map<DeveloperType, uint8> mHighestStages;
    DeveloperMap mDevelopers;
    cJXAutoRefCount<cIVQMDemand> mpConstructionResources;
    UpdateState mUpdateState = kUpdateIdle;
    // The record said the month's map update had finished: the pass at the
    // start of the simulation has nothing to redo.
    bool mbMonthPassRestored = false;
    DeveloperMap::const_iterator mUpdateCursor;
    std::list<Plan> mDeclinePlan;
    tRetryTable mRetryTable;
    std::map<DeveloperType, uint32> mDayOfLastSuccessfulBuild;
    tTuning mTuning;

    bool mbCheatIgnorePlumbing = false;
    bool mbCheatIgnorePower = false;
    bool mbCheatIgnoreCaps = false;
    bool mbCheatDebugGrowth = false;
    bool mbCheatCoffeeBar = false;

    static tGrowthMarks mGrowthMarks;
    static DeveloperType g_IsTractUnmarked_currentDeveloper;
    static cVQMDynamicLimitTimer::History sTimerHistoryGrow;
    cVQMSimulatorLinks mLinks{this};
};
