#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMLib/Occupants/cIVQMLotBaseTextureOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/Utility/cVQMDynamicLimitTimer.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMLib/Utility/cVQMSafeListIterator.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Simulator/cVQMSimulatorLinks.h"

#include <array>
#include <deque>
#include <map>
#include <vector>

class cIHBMessageServer2;
class cIKZPropertyHolder;
class cITRNTerrain;
class cIVQMBuildingDevelopmentSimulator;
class cIVQMCity;
class cIVQMDemolition;
class cIVQMFloraSimulator;
class cIVQMLotManager;
class cIVQMOccupantManager;
class cIVQMPlumbingSimulator;
class cIVQMPowerSimulator;
class cIVQMPropManager;
class cIVQMPropOccupant;
class cIVQMTrafficSimulator;

// The city's lot developer as a component: its references and tuning, the
// messages it answers, the gradual switching of building lights at dusk and
// dawn, and its save record. The work on lots behind the interface lives in
// the files beside this one. Main thread only.
class cVQMLotDeveloper : public cJXCountedObject<cVQMLotDeveloper, eJXLastRelease::kShutdownThenDelete,
                                                 cIVQMLotDeveloper, cIHBMessageTarget2, cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0xA990BFE0;
    static constexpr uint32 kSimulatorType = 0x6818E5C9;
    static constexpr uint16 kRecordVersion = 1;
    static constexpr const char* kAgentName = "cVQMLotDeveloper";
    static constexpr uint32 kTickPriority = 192;
    // The prop types of the signs over a lot that lacks power, water, a road
    // or a commute, which the game data provide.
    static constexpr uint32 kZotPropNoPower = 0x0FD10000;
    static constexpr uint32 kZotPropNoWater = 0x1C430000;
    static constexpr uint32 kZotPropNoRoad = 0x107A0000;
    static constexpr uint32 kZotPropNoCommute = 0x1C440000;

    static constexpr uint32 kMsgDayAndNight = 0x44778234;
    static constexpr uint32 kMsgOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMsgOccupantRemoved = 0x99EF1143;
    static constexpr uint32 kMsgLotStateChanged = 0xE8BDA2E7;
    static constexpr uint32 kMsgLotConditionChanged = 0xE99B3D4D;
    static constexpr uint32 kMsgTerrainChanged = 0x278E6003;
    static constexpr uint32 kMsgPowerChanged = 0x8A07AE00;
    static constexpr uint32 kMsgCityEstablished = 0x26D31EC4;
    static constexpr uint32 kMsgTrafficMapsFinal = 0x69247DC7;
    static constexpr std::array<uint32, 9> kSubscribedMessages = {
        kMsgDayAndNight,     kMsgOccupantInserted,    kMsgOccupantRemoved,
        kMsgLotStateChanged, kMsgLotConditionChanged, kMsgTerrainChanged,
        kMsgPowerChanged,    kMsgCityEstablished,     kMsgTrafficMapsFinal};
    // Posted when every building's lights switched at once.
    static constexpr uint32 kMsgAllLightsSwitched = 0xA6B79621;
    // Sent to a lit prop so that it switches its own lighting.
    static constexpr uint32 kMsgPropLightingChanged = 0x09D8E0B6;

    static constexpr uint32 kOccupantTypeNetwork = 0xC772BF98;
    static constexpr uint32 kOccupantTypeBuilding = 0x278128A0;
    static constexpr uint32 kOccupantTypeProp = 0xA823821E;
    static constexpr uint32 kPropLitAtNight = 0x4A9F188B;
    // The demand whose sign the daily pass follows.
    static constexpr uint32 kResidentialDemand = 0x2000;
    static constexpr uint32 kDemandOffset = 0x20000;

    // The tuning exemplar and its values.
    static constexpr uint32 kTuningType = 0x6534284A;
    static constexpr uint32 kTuningGroup = 0xE7E2C2DB;
    static constexpr uint32 kTuningInstance = 0xE8DA7677;
    static constexpr uint32 kPropAbandonedDecayDays = 0x47E2C400;
    static constexpr uint32 kPropOccupancyThresholds = 0x47E2C401;
    static constexpr uint32 kPropFlatnessTolerance = 0xE900EA24;
    static constexpr uint32 kPropFoundationSlope = 0xE900EA25;
    static constexpr uint32 kPropLotFoundationType = 0xE900EA26;
    static constexpr uint32 kPropBuildingFoundationType = 0x6916516B;
    static constexpr uint32 kPropLevelBeforeFoundation = 0xE900EA27;
    static constexpr uint32 kPropCutInterior = 0xE900EA28;
    static constexpr uint32 kPropInteriorCutHeight = 0xE900EA29;
    static constexpr uint32 kPropLevellingSlopeLimit = 0xE900EA2A;
    static constexpr uint32 kPropNightChangeInterval = 0xE900EA2B;
    static constexpr uint32 kPropNightChangeBatchSize = 0xE900EA2C;
    static constexpr uint32 kPropDevelopmentCostCurve = 0x2A2D7824;

    // A batch of lights switches once more than this many milliseconds of
    // animation time have passed.
    static constexpr uint32 kNightChangeBatchMs = 200;

    enum eNightChangeMode : int32
    {
        kNightChangeNone = 0,
        kNightChangeLightsOff = 1,
        kNightChangeLightsOn = 2,
    };

    cVQMLotDeveloper();

    // cIVQMLotDeveloper: the set-up.
    bool Init() override;
    bool Shutdown() override;
    uint32 GetSimulatorType() const override { return kSimulatorType; }

    // cIVQMLotDeveloper: lot base textures.
    bool GetLotBaseTextureOccupant(cIVQMLot* lot, cIVQMLotBaseTextureOccupant*& occupant,
                                   bool create) override;
    void GetBoundaryLotTexture(BoundaryType* boundary, uint32& texture, uint8& rotation,
                               bool& flip) const override;
    void SetEmptyLotBaseTexture(cIVQMLot* lot) override;
    void SetNormalLotBaseTexture(cIVQMLot* lot, cIVQMLotConfiguration* configuration, bool flag) override;
    void UpdateLotBaseTextureOccupant(cIVQMLot* lot, bool flag) override;
    bool GetForceEmptyLotBaseTextures() override { return mbForceEmptyLotBaseTextures; }
    void SetForceEmptyLotBaseTextures(bool force) override;

    // cIVQMLotDeveloper: the daily pass.
    // Posted when the road-access zot comes (1) or may go (2).
    static constexpr uint32 kMsgRoadAccessZot = 0x4C04DE69;
    // The purposes the pass tells apart.
    using PurposeType = cIVQMBuildingOccupant::PurposeType;
    static constexpr PurposeType kPurposeResidence = 1;
    static constexpr PurposeType kPurposeCommercialServices = 2;
    static constexpr PurposeType kPurposeCommercialOffice = 3;
    static constexpr PurposeType kPurposeAgriculture = 5;
    static constexpr PurposeType kPurposeIndustryFirst = 6;
    static constexpr PurposeType kPurposeIndustryLast = 8;
    void AbandonBuilding(cIVQMLot* lot, cIVQMLot::VacateReason reason) override;
    void ReoccupyBuilding(cIVQMLot* lot, uint32 developerType) override;
    void RemoveBuildingZotProp(cIVQMLot* lot) override;
    // A lot without a unit is left alone.
    void RemoveLotFromItsBusinessUnit(cIVQMLot* lot) override;
    void UpdateTravelDesignates(cIVQMBusinessUnit*& unit) override;
    void UpdateTravelPopulations(cIVQMBusinessUnit* unit) override;
    bool NeedsAnchorBuilding(const VQMRect<int>& cells,
                             cIVQMBuildingOccupant::PurposeType purpose) const override;

    // cIVQMLotDeveloper: demolition.
    void StartDemolishLot(cIVQMLot* lot) override;
    void EndDemolishLot(cIVQMLot* lot) override;
    void ExplodeLot(cIVQMLot* lot, bool burnt) override;
    // cIVQMLotDeveloper: lot objects and foundations.
    bool UpdateLotElements(cIVQMLot* lot, uint32 kind) override;
    bool GetPositionForLotConfigurationObject(cIVQMLot* lot, cIVQMLotConfiguration* configuration,
                                              cVQMLotConfigurationObject* object, float position[3],
                                              int& orientation) override;
    bool GetPositionForBuilding(cIVQMLot* lot, float position[3], int& orientation) override;
    cIVQMFoundationOccupant* GetFoundationByOccupant(cIVQMOccupant* occupant) override;
    cIVQMFoundationOccupant* GetFoundationByStandardCityCell(int usage, int x, int z) override;
    cIVQMFoundationOccupant* GetFoundationByPosition(int usage, float x, float z) override;
    cIVQMFoundationOccupant* GetLotFoundation(cIVQMLot* lot) override;
    bool RemoveFoundation(int usage, float x, float z) override;
    bool RemoveLotFoundation(int x, int z) override;
    bool AddLotFoundation(cIVQMLot* lot, uint32 foundationType, bool useLotAltitude, bool level,
                          bool walls) override;
    bool AddLotFoundation(cIVQMLot* lot, cIVQMLotConfiguration* configuration, bool useLotAltitude,
                          bool level, bool walls) override;
    bool IsLotObjectFoundationRequired(const float* min, const float* max) override;
    bool IsLotObjectFoundationRequired(cIVQMOccupant* occupant) override;
    bool AddBuildingFoundation(cIVQMBuildingOccupant* building, uint32 foundationType) override;
    bool AddBuildingFoundation(cIVQMBuildingOccupant* building,
                               cIVQMLotConfiguration* configuration) override;
    bool RemoveBuildingFoundation(cIVQMOccupant* occupant) override;
    void UpdateLotFoundation(cIVQMLot* lot) override;
    void UpdateLotRetainingWalls(cIVQMLot* lot) override;
    cIVQMOccupant* CreateLotProp(cIVQMLot* lot, uint32 objectIndex, uint32 propType) override;
    bool GetLotConfigurationObjectOccupant(cIVQMLot* lot, uint32 objectIndex,
                                           cIVQMOccupant*& occupant) override;

    // cIVQMLotDeveloper: construction and the lot's ground.
    bool StartConstruction(cIVQMLot* lot, cIVQMLotConfiguration* configuration, uint32 buildingType,
                           bool showConstruction) override;
    bool ConstructDefaultLot(cIVQMLot* lot, cIVQMLotConfiguration* configuration, uint32 buildingType,
                             bool showConstruction) override;
    void ChangeBuilding(cIVQMLot* lot, uint32 buildingType) override;
    cIVQMBuildingOccupant* GetFirstBuilding(cIVQMLot* lot) override;
    float GetTerrainAltitudeByVertex(int x, int z, bool water) const override;
    float GetLowestOrHighestAreaAltitude(const VQMRect<int>& cells, bool lowest, bool water) override;
    float GetLowestOrHighestAreaAltitude(const VQMRect<float>& area, bool lowest, bool water) const override;
    float GetAverageAreaAltitude(const VQMRect<int>& cells, bool water) const override;
    int LevelAreaInternalVertices(const VQMRect<int>& cells, float altitude, bool skipWaterVertices,
                                  bool force, cIVQMLot* lot) override;
    void LevelBorderingVertices(const VQMRect<int>& cells, float altitude, bool flag, cIVQMLot* lot) override;
    bool AttemptAreaLevelling(const VQMRect<int>& cells, float altitude, bool water, bool modifyFlag,
                              float slopeLimit, cIVQMLot* lot) override;
    void GetOccupantCellCoverage(cIVQMOccupant* occupant, VQMRect<int>& cells) const override;
    bool IsAreaDeveloped(const VQMRect<int>& cells) const override;
    bool IsLotDeveloped(cIVQMLot* lot) const override;
    bool IsAreaFlat(const VQMRect<int>& cells, bool water) const override;
    bool IsLotFlat(cIVQMLot* lot, bool water) const override;
    float GetAreaAltitudeRange(const VQMRect<int>& cells, bool water) const override;
    float GetLotAltitudeRange(cIVQMLot* lot, bool water) const override;
    float GetAreaSlope(const VQMRect<int>& cells, bool water) override;
    float GetLotSlope(cIVQMLot* lot, bool water) override;
    float GetOccupantSlope(cIVQMOccupant* occupant, bool water) const override;
    int64 GetLotDevelopmentCost(const VQMRect<int>& cells) const override;

    // cIHBSerializable: version 1 only. The queue keeps only the buildings
    // that read back, and its cursor stays within it.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // cIHBMessageTarget2
    bool DoMessage(cIHBMessage2* message) override;

protected:
    using BuildingQueue = std::deque<cIVQMBuildingOccupant*>;
    struct tRecord;

    virtual ~cVQMLotDeveloper();

    // Set-up.
    void ReadSimulatorTunableValues();
    void ReadTuning(const cIKZPropertyHolder* tuning);
    void ReadOccupancyThresholds(const cIKZPropertyHolder* tuning);
    bool TakeReferences();
    void TakeCitySize();
    void ReleaseReferences();
    bool JoinSimulator();
    bool Subscribe();
    void Unsubscribe();

    // Messages.
    void DoOccupantMessage(uint32 messageType, uint32 occupantType, cIVQMOccupant* occupant);
    void DoDayAndNight(uint64 daybreak);
    void UpdateDemandPositive();
    uint32 Today() const;

    // Gradual lighting.
    void StartNightChange(eNightChangeMode mode);
    void DoAnimationTick(uint32 ms);
    void DoOccupantInserted(cIVQMOccupant* occupant);
    void DoOccupantRemoved(cIVQMOccupant* occupant);
    void SwitchNightChangeBuildings(eNightChangeMode mode);
    void LightBuildingAndProps(cIVQMBuildingOccupant* building, bool lit);
    void ShuffleNightChangeBuildings();
    void ReleaseNightChangeBuildings();

    // Lot base textures.
    struct BoundaryLotTextureRule
    {
        uint32 mTexture = 0;
        uint8 mRotation = 0;
        bool mbFlip = false;
    };
    using TextureSpecification = cIVQMLotBaseTextureOccupant::LotBaseTextureSpecification;
    using TextureSpecifications = std::vector<TextureSpecification>;
    void InitBoundaryRules();
    static bool ZoneHasEmptyMarkings(int zoneType);
    bool CellIsInCity(int x, int z) const;
    BoundaryType GetCellBoundary(cIVQMLot* lot, int x, int z) const;
    void GetEmptyLotMarkings(cIVQMLot* lot, TextureSpecifications& markings) const;
    void GetConfigurationTiles(cIVQMLot* lot, cIVQMLotConfiguration* configuration,
                               TextureSpecifications& tiles);
    bool GetTileCell(const float position[3], uint8& x, uint8& z) const;
    uint32 PickLotBaseTextureForLot(cIVQMLot* lot, const std::vector<uint32>& ids);
    uint32 GetLotWealth(cIVQMLot* lot) const;
    void ShowLotBaseTextures(cIVQMLot* lot, const TextureSpecifications& specifications);
    void RemoveLotBaseTexture(cIVQMLot* lot);

    // Construction and the lot's ground.
    void GetCornerAltitudes(const VQMRect<int>& cells, float corners[4], bool water) const;
    void ClearLotBlockingObjects(cIVQMLot* lot, cIVQMLotConfiguration* configuration, uint32 unused,
                                 bool foundation);
    void PrepareLotForConstruction(cIVQMLot* lot, cIVQMLotConfiguration* configuration, uint32 buildingType);
    bool PrepareLotGround(cIVQMLot* lot, cIVQMLotConfiguration* configuration, uint32 buildingType,
                          bool water);
    bool LevelSteepLot(cIVQMLot* lot, cIVQMLotConfiguration* configuration, bool agriculture, bool water);
    cIVQMBuildingOccupant* PlaceBuilding(cIVQMLot* lot, uint32 buildingType);
    void SettleBuildingOnSlope(cIVQMBuildingOccupant* building, cIVQMLotConfiguration* configuration,
                               cIVQMLot* lot, bool water);
    void ShowConstructionSite(cIVQMLot* lot);
    uint32 PickDefaultBuildingType(cIVQMLotConfiguration* configuration);
    float GetSlopeBetweenExtremes(const VQMRect<int>& cells, bool water) const;
    float GetMetricEdgeAltitude(float x, float z, bool water) const;
    uint32 ModifyTerrain(bool vertexMode, const VQMRect<int>& vertices, float altitude, cIVQMLot* lot);

    // Lot objects and foundations.
    void DoLotStateChanged(cIVQMLot* messageLot, uint64 oldState, uint64 newState);
    VQMRect<float> GetLotArea(cIVQMLot* lot) const;
    float GetObjectGroundAltitude(cIVQMLot* lot, cIVQMLotConfiguration* configuration,
                                  const cVQMLotConfigurationObject& object, float x, float z,
                                  const VQMRect<float>& footprint);
    cVQMLotConfigurationObject* GetLotObject(cIVQMLot* lot, uint32 objectIndex) const;
    void AddLotProps(cIVQMLot* lot, cIVQMLotConfiguration* configuration, bool unused);
    void SelectAndCreateLotProp(cIVQMLot* lot, uint32 objectIndex);
    void AddLotFlora(cIVQMLot* lot, cIVQMLotConfiguration* configuration, bool unused);
    uint32 PickFloraTypeForLot(const std::vector<uint32>& ids, const float* position);
    void AddNetworkConnectionNodes(cIVQMLot* lot, cIVQMLotConfiguration* configuration, bool unused);
    int UpdateLotObjectAlitudes(cIVQMLot* lot);
    float GetOccupantTargetAltitude(cIVQMLot* lot, cIVQMOccupant* occupant);
    void AddFoundationUnderMovedBuilding(cIVQMLot* lot, cIVQMOccupant* occupant);
    void UpdateSurroundingLotFoundations(cIVQMLot* lot);
    bool RemoveLotFoundation(cIVQMLot* lot);
    bool RemoveFoundationOccupant(cIVQMFoundationOccupant* foundation);
    static void ClearLotFoundationFlags(cIVQMLot* lot);
    float GetLotFoundationBottomAltitude(cIVQMLot* lot);
    float PickLotFoundationAltitude(cIVQMLot* lot, float, float, const float corners[4]);
    bool FindWaterLevelOnLot(cIVQMLot* lot, float& level) const;
    uint32 PickLotFoundationType(cIVQMLotConfiguration* configuration) const;
    bool GetBuildingOwnFoundationType(cIVQMBuildingOccupant* building, uint32& foundationType) const;

    // The daily pass.
    using BuildingProfile = cIVQMBuildingOccupant::BuildingProfile;
    // What TestPower answers.
    enum ePowerTest : int
    {
        kPowerFailed = 0,
        kPowerFailing = 1,
        kPowerOn = 2,
    };
    // The zot codes, lowest first in precedence.
    static constexpr uint32 kZotNoPower = 4;
    static constexpr uint32 kZotNoWater = 5;
    static constexpr uint32 kZotNoRoad = 6;
    static constexpr uint32 kZotNoCommute = 7;
    // The counters and the zot code a lot keeps as properties, and the code
    // on the zot prop itself.
    static constexpr uint32 kLotNoPowerVisits = 0xE999B11F;
    static constexpr uint32 kLotNoWaterVisits = 0x8999B20B;
    static constexpr uint32 kLotTravelFailures = 0x8999B10B;
    static constexpr uint32 kLotUndesirableVisits = 0xC999E206;
    static constexpr uint32 kLotZotCode = 0xC999C45E;
    static constexpr uint32 kZotPropCode = 0x48E95539;
    // A day's slice of the lot pass, and the pass's clock-read steps.
    static constexpr float kVisitLotsMs = 5.0f;
    inline static cVQMDynamicLimitTimer::History sTimerHistoryVisitLots;

    bool DoDailySimulation();
    bool StartDailyPass();
    bool VisitLots();
    void ReleaseLotIterator();
    bool UpdateLot(cIVQMLot* lot);
    bool UpdateGrowthBuilding(cIVQMLot* lot, const BuildingProfile& profile, int x, int z);
    void UpdateFixedBuilding(cIVQMLot* lot, const BuildingProfile& profile, int x, int z);
    void UpdateEmptyLot(cIVQMLot* lot, int x, int z);
    void UpdateLotBusinessUnit(cIVQMLot* lot);
    static bool ShowsEmptyLotPowerZot(int zoneType, int x, int z);
    const BuildingProfile& GetLotProfile(cIVQMLot* lot, bool fallBack) const;

    // The tests of a visit.
    int TestPower(cIVQMLot* lot, int x, int z);
    bool TestWater(cIVQMLot* lot, int x, int z);
    bool TestDesirability(cIVQMLot* lot, int x, int z);
    bool TestTravel(cIVQMLot* lot, const BuildingProfile& profile, int x, int z);
    cIVQMLot::BuildingCondition TestCondition(cIVQMLot* lot, int x, int z);
    void TestCoffeeBar(cIVQMLot* lot);
    bool IsLotCellPowered(cIVQMBuildingOccupant* building, int x, int z) const;
    static void SetHasPower(cIVQMLot* lot, bool powered);
    bool LotNeedsWater(cIVQMLot* lot) const;
    void FindTravelAccess(cIVQMLot* lot, const BuildingProfile& profile, int x, int z, bool& access,
                          bool& noTrip) const;
    cIVQMLot::BuildingCondition TestAbandonedCondition(cIVQMLot* lot) const;
    cIVQMLot::BuildingCondition TestOccupiedCondition(cIVQMLot* lot) const;
    static cIVQMLot::BuildingCondition PoweredCondition(cIVQMLot* lot);
    bool CanBecomeCoffeeBar(cIVQMLot* lot, uint32 draw) const;
    void PowerChangedOnLot(cIVQMLot* lot);
    void DoPowerChanged(const VQMRect<int>& cells);

    // The counters on a lot: GetLotCounter adds a missing one with 0,
    // FindLotCounter only reads.
    static uint32 GetLotCounter(cIVQMLot* lot, uint32 id);
    static bool FindLotCounter(cIVQMLot* lot, uint32 id, uint32& value);
    static void SetLotCounter(cIVQMLot* lot, uint32 id, uint32 value);
    static uint32 CountLotVisit(cIVQMLot* lot, uint32 id);

    // Zot props.
    void AddBuildingZotProp(cIVQMLot* lot, uint32 propType, uint32 code);
    void RemoveBuildingZotProp(cIVQMLot* lot, uint32 code);
    bool RemoveLotProp(cIVQMLot* lot, uint32 code);
    void GetZotPropPosition(cIVQMLot* lot, float position[3]);

    // Business units.
    void PickUnitToJoin(cIVQMLot* lot);
    bool CanJoinUnitOf(cIVQMLot* neighbour, PurposeType purpose) const;
    cIVQMBusinessUnit* BreakUpUnit(cIVQMBusinessUnit* unit);
    static cIVQMLot* FindUnitAnchor(const cIVQMBusinessUnit& unit);
    static bool IsFirstMember(const cIVQMBusinessUnit& unit, const cIVQMLot* lot);
    static bool IsMember(const cIVQMBusinessUnit& unit, const cIVQMLot* lot);

    // Demolition.
    void ClearLotBuildings(cIVQMLot* lot, cIVQMLot::HabitationState state, bool removeFoundations,
                           uint32 flags);
    void RemoveLotProps(cIVQMLot* lot);
    void RemoveNetworkConnectionNodes(cIVQMLot* lot);
    void ClearLot(cIVQMLot* lot);
    void DoLotConditionChanged(cIHBUnknown* object);
    void AddScorchDecal(cIVQMLot* lot, const float position[3], float size, bool burnt);
    void AddLotRubbleProps(cIVQMLot* lot, const float min[3], const float max[3], bool burnt);
    void AddCornerRubble(cIVQMLot* lot, const float min[3], const float max[3], bool burnt, bool large);
    void AddMiddleRubble(cIVQMLot* lot, const float min[3], const float max[3], bool burnt, int count);
    void AddRubbleProp(cIVQMLot* lot, uint32 type, int orientation, float position[3], const float min[3],
                       const float max[3]);
    void PlaceRubbleProp(cIVQMLot* lot, cIVQMPropOccupant* prop, int orientation, float position[3],
                         const float min[3], const float max[3]);

    // The record.
    bool ReadRecord(cIHBIStream& stream, tRecord& record) const;
    static bool ReadBuildings(cIHBIStream& stream, BuildingQueue& buildings,
                              std::vector<uint32>& keptIndices);
    void AdoptRecord(tRecord& record);

    bool mbInitialized = false;

    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer;
    cJXAutoRefCount<cIVQMBuildingDevelopmentSimulator> mpBuildingDevelopmentSimulator;
    cJXAutoRefCount<cIVQMCity> mpCity;
    cJXAutoRefCount<cIVQMDemolition> mpDemolition;
    cJXAutoRefCount<cIVQMLotManager> mpLotManager;
    cJXAutoRefCount<cIVQMOccupantManager> mpOccupantManager;
    cJXAutoRefCount<cIVQMPlumbingSimulator> mpPlumbingSimulator;
    cJXAutoRefCount<cIVQMPropManager> mpPropManager;
    cJXAutoRefCount<cIVQMPowerSimulator> mpPowerSimulator;
    cJXAutoRefCount<cIVQMFloraSimulator> mpFloraSimulator;
    cJXAutoRefCount<cITRNTerrain> mpTerrain;
    cJXAutoRefCount<cIVQMTrafficSimulator> mpTrafficSimulator;

    int32 mTerrainVertexCountX = 0;
    float mCitySizeX = 0.0f;
    float mCitySizeZ = 0.0f;
    int32 mCityCellCountZ = 0;
    int32 mCityCellCountX = 0;

    bool mbForceEmptyLotBaseTextures = false;
    bool mbRoadAccessChanged = true;
    bool mbBusinessUnitsChanged = true;
    bool mbDemandPositive = false;
    uint32 mEmptyLotCheckDate = 0;

    // Buildings in the order their lights change, one reference each; the
    // cursor is the index of the next to switch.
    BuildingQueue mNightChangeBuildings;
    size_t mNightChangeCursor = 0;
    eNightChangeMode mNightChangeMode = kNightChangeNone;
    uint32 mNightChangeBatchSize = 8;
    uint32 mNightChangeElapsedMs = 200;
    // The lights a newly inserted building gets.
    bool mbBuildingsLit = false;

    // The daily pass.
    int32 mDailyPassState = 3;

    // Tuning.
    uint16 mAbandonedDecayDays = 90;
    float mDesirabilityThreshold = 0.2f;
    float mLowOccupancyThreshold = 0.4f;
    float mMediumOccupancyThreshold = 0.6f;
    float mFlatnessTolerance = 1.0f;
    float mFoundationSlope = 1.0f;
    uint32 mLotFoundationType = 0x890B7312;
    uint32 mBuildingFoundationType = 0x890B7312;
    bool mbLevelBeforeFoundation = true;
    bool mbCutInterior = true;
    float mInteriorCutHeight = 0.0f;
    float mLevellingSlopeLimit = 0.0f;
    cVQMResponseCurve mDevelopmentCostCurve;

    // The empty-lot marking of each boundary key.
    std::map<int32, BoundaryLotTextureRule> mBoundaryRules;

    // Construction: the flora that stands in a new building's way.
    cJXAutoRefCount<cIVQMOccupantFilter> mpBlockingLotFilter;

    inline static bool mbStaticInitialized = false;

    // The daily pass: where it stands in the lot list, and the change flags
    // it took when it began.
    cVQMSafeListIterator<cIVQMLot*>* mpLotIterator = nullptr;
    int32 mLotsVisited = 0;
    bool mbPassRoadAccess = false;
    bool mbPassBusinessUnits = false;
    bool mbPassEmptyLotChecks = false;

    // The saved state in save order, filled by a read before the developer
    // adopts it; it holds one reference to each building.
    struct tRecord
    {
        tRecord() = default;
        tRecord(const tRecord&) = delete;
        tRecord& operator=(const tRecord&) = delete;
        ~tRecord();

        int32 mTerrainVertexCountX = 0;
        float mCitySizeX = 0.0f;
        float mCitySizeZ = 0.0f;
        BuildingQueue mBuildings;
        uint32 mCursor = 0;
        uint8 mMode = 0;
        bool mbBuildingsLit = false;
    };
    cVQMSimulatorLinks mLinks{this};
};
