#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/cIHBSerializable.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "VQMLib/Occupants/cIVQMLotBaseTextureOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMSim/Lots/cIVQMLotDeveloper.h"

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
class cIVQMTrafficSimulator;

// The city's lot developer as a component: its references and tuning, the
// messages it answers, the gradual switching of building lights at dusk and
// dawn, and its save record. The work on lots behind the interface lives in
// the files beside this one. Main thread only.
class cVQMLotDeveloper : public cIVQMLotDeveloper, public cIHBMessageTarget2, public cIHBSerializable
{
public:
    static constexpr uint32 kCLSID = 0xA990BFE0;
    static constexpr uint32 kSimulatorType = 0x6818E5C9;
    static constexpr uint16 kRecordVersion = 1;
    static constexpr const char* kAgentName = "cVQMLotDeveloper";
    static constexpr uint32 kTickPriority = 192;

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

    // cIHBUnknown
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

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
    void RemoveBuildingZotProp(cIVQMLot* lot) override;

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
    void UpdateSurroundingLotFoundations(cIVQMLot* lot);

    // The daily pass.
    void PickUnitToJoin(cIVQMLot* lot);
    void RemoveBuildingZotProp(cIVQMLot* lot, uint32 code);

    // Demolition.
    void ClearLotBuildings(cIVQMLot* lot, cIVQMLot::HabitationState state, bool removeFoundations,
                           uint32 flags);

    // The record.
    bool ReadRecord(cIHBIStream& stream, tRecord& record) const;
    static bool ReadBuildings(cIHBIStream& stream, BuildingQueue& buildings,
                              std::vector<uint32>& keptIndices);
    void AdoptRecord(tRecord& record);

    uint32 mRefCount = 0;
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
};
