#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Memory/RandomIterator.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMLib/Utility/VQMPercentage.h"
#include "VQMLib/Utility/VQMTruncateToInt64.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"
#include "VQMSim/Simulator/cIVQMPropRequester.h"
#include "VQMSim/Simulator/cVQMSimulatorLinks.h"

#include <array>
#include <list>
#include <random>
#include <vector>

class cIKZPropertyHolder;
class cIVQMVisualEffect;

// The city's pollution (see cIVQMPollutionSimulator): buildings add their
// sources to the source grids when placed and take them back when removed;
// the published grids carry what the city sees. Cell queries outside the
// city answer 0 and setters there do nothing, since the grids check no
// index. Garbage goes down the disposal chain (exports, waste-to-energy
// plants, incinerators, landfills, abduction); what none takes stays in its
// cell. Components not present in the city (neighbour deals, landfills,
// effects, residents) take and give nothing. Main thread only.
class cVQMPollutionSimulator
    : public cJXCountedObject<cVQMPollutionSimulator, eJXLastRelease::kShutdownThenDelete,
                              cIVQMPollutionSimulator, cIHBMessageTarget2, cIVQMPropRequester,
                              cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0x8990C065;
    static constexpr uint16 kRecordVersion = 4;

    static constexpr uint32 kMessageOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMessageOccupantRemoved = 0x99EF1143;
    static constexpr uint32 kMessageTuningReload = 0xCA1B151C;
    static constexpr uint32 kMessageSimulationBegin = 0x66956810;
    static constexpr uint32 kMessageViewLevelChanged = 0xC6CDBF1A;
    static constexpr uint32 kMessageCityInitialized = 0x26D31EC1;
    static constexpr uint32 kEffectsViewLevel = 1;
    static constexpr uint32 kMessageRadiationChanged = 0xDA6DD35D;
    static constexpr uint32 kMessageAirChanged = 0xFA6DD0BB;
    static constexpr uint32 kMessageWaterChanged = 0x5A6DD1AA;
    static constexpr uint32 kMessageGarbageChanged = 0xDA6DD2CB;
    static constexpr uint32 kMessageCommoditySupplyChanged = 0xEA418D8F;
    static constexpr uint32 kMessageDaily = 0x66956814;
    static constexpr uint32 kMessageMonthly = 0x66956816;
    static constexpr const char* kAgentName = "cVQMPollutionSimulator";
    static constexpr uint32 kAgentFlags = 2;
    static constexpr uint16 kUpdatePeriod = 30;

    // Ordinance properties read each day.
    static constexpr uint32 kOrdinanceTrafficAir = 0x8A67E378;
    static constexpr uint32 kOrdinanceAir = 0x08F79B8E;
    static constexpr uint32 kOrdinanceWater = 0xE8F79C8B;
    static constexpr uint32 kOrdinanceGarbage = 0xE8F79C90;
    static constexpr uint32 kOrdinanceZoneAir = 0x8A67E373;
    static constexpr uint32 kOrdinanceZoneWater = 0x8A67E374;
    static constexpr uint32 kOrdinanceZoneGarbage = 0x8A67E376;
    static constexpr size_t kZoneTypes = 16;

    // History series.
    static constexpr uint32 kHistoryAverageAir = 0x0A1100E8;
    static constexpr uint32 kHistoryAverageWater = 0xEA110130;
    static constexpr uint32 kHistoryAverageGarbage = 0xEA110134;
    static constexpr uint32 kHistoryRadiationSum = 0xEA110137;
    static constexpr uint32 kHistoryRadiationAndAir = 0xEA110138;

    // The grids in record order: four sources, then the published ones.
    enum GridIndex : size_t
    {
        kAirSource,
        kWaterSource,
        kGarbageSource,
        kRadiationGrid,
        kAirGrid,
        kWaterGrid,
        kGarbageGrid,
        kReservedGrid,
        kGridCount
    };
    static constexpr std::array<uint32, kGridCount> kGridInstances = {
        0x89D5BBF0, 0x89D5BBF1, 0x89D5BBF2, 0x89D5BBF3, 0x49D5BC40, 0x49D5BC41, 0x49D5BC42, 0x49D5BC43};
    static constexpr std::array<int, kGridCount> kGridTractSizes = {2, 2, 2, 2, 2, 2, 1, 2};

    // Occupant properties.
    static constexpr uint32 kPropIgnored = 0x029244DB;
    static constexpr uint32 kPropPollutionAtCentre = 0x27812851;
    static constexpr uint32 kPropPollutionAtEdge = 0xAA5832F3;
    static constexpr uint32 kPropPollutionRadii = 0x68EE9764;
    static constexpr uint32 kPropBuildingGarbageCapacity = 0x48EE7A44;
    static constexpr std::array<float, 4> kDefaultRadii = {2.5f, 1.5f, 0.5f, 4.0f};

    // Disposal facilities: capacities per month, with the used amounts kept
    // on the building itself.
    static constexpr uint32 kPropWaterTreatmentCapacity = 0xC8EBD131;
    static constexpr uint32 kPropWaterTreatmentUsed = 0x28ECF510;
    static constexpr uint32 kPropWaterTreatmentUsedLastMonth = 0x08FCDB69;
    static constexpr uint32 kPropIncineratorCapacity = 0xA8EBCF0C;
    static constexpr uint32 kPropIncineratorUsed = 0xE8ECF641;
    static constexpr uint32 kPropIncineratorUsedLastMonth = 0xA8FCDBA8;
    static constexpr uint32 kPropWasteToEnergyCapacity = 0x48EBD0B1;
    static constexpr uint32 kPropWasteToEnergyUsed = 0x88ECF76C;
    static constexpr uint32 kPropWasteToEnergyUsedLastMonth = 0x28FCDBB0;
    static constexpr uint32 kPropRecyclingCapacity = 0x88ED1059; // percent
    static constexpr uint32 kPropAge = 0xC910B4CF;
    static constexpr uint32 kPropAgeingRate = 0xEA1CF220;
    static constexpr uint32 kPropWarningAge = 0xEA1CF221;
    static constexpr uint32 kPropFailureAge = 0xEA1CF222;
    static constexpr uint32 kPropConditionCurve = 0x8A1E07EE;
    static constexpr uint32 kPropMaintenanceCurve = 0x0911E2E7;
    static constexpr uint32 kPropMaintenanceCost = 0x2A58D350;
    static constexpr uint32 kPropPopulationServed = 0x68ED1736;
    static constexpr uint32 kPropFullPower = 0x08FD1613;
    static constexpr uint32 kPropPowerOutput = 0x27812852;
    static constexpr float kDefaultFacilityAge = 99.0f;

    // The sanitation department and its lines: facility upkeep, the garbage
    // cost, the landfill zones.
    static constexpr uint32 kDepartmentID = 0x6A42A8F5;
    static constexpr uint32 kDepartmentGroup = 0x4A357EAF;
    static constexpr uint32 kNameGroup = 0x6A3FF01C;
    static constexpr uint32 kDepartmentName = 0xCA4938F8;
    static constexpr uint32 kFacilityLineItem = 10;
    static constexpr uint32 kGarbageCostLineItem = 20;
    static constexpr uint32 kLandfillLineItem = 30;
    static constexpr uint32 kFacilityPurpose = 0xCA58EDC7;
    static constexpr float kMaxSanitationFunding = 1.2f;

    // Visual effects, one kind per table: water, air, radiation, garbage.
    static constexpr uint32 kEffectGroup = 0x0A78747A;
    static constexpr int kBlockCells = 8;
    static constexpr float kEffectAlphaThreshold = 0.05f;
    static constexpr uint32 kGarbagePropSatisfaction = 0xE9A4300B;

    static constexpr int32 kLandfillZone = 14;
    static constexpr uint16 kActiveLandfillBit = 0x8000;
    static constexpr int kMaxCellGarbage = 32767;

    // The tuning exemplar and its properties.
    static constexpr uint32 kTuningType = 0x6534284A;
    static constexpr uint32 kTuningGroup = 0xE7E2C2DB;
    static constexpr uint32 kTuningInstance = 0xC911E35B;
    struct tTuning
    {
        float mTrafficAirFactor = 8.0f;
        uint32 kMaxGarbagePolluteForUI = 27000;
        uint32 kMaxAirPolluteForUI = 27000;
        uint32 kMaxWaterPolluteForUI = 32000;
        uint32 kMaxRadiationPolluteForUI = 32000;
        uint32 kMaxAirPollutionDelta = 50;
        uint32 kMaxWaterPollutionDelta = 50;
        uint32 kGarbagePollutedThreshold = 16000;
        uint32 kAirPollutedThreshold = 16000;
        uint32 kWaterPollutedThreshold = 16000;
        uint32 kRadiationPollutedThreshold = 1;
        uint32 kGarbageAbductionAmount = 5000;
        float mGarbageScalingFactor = 0.125f;
        float mGarbageCostPerUnit = 0.0f;
        uint32 kMaxGarbageOnValve = 655340;
        uint32 kLandfillTileCapacity = 32767;
    };
    // The response curves of the tuning exemplar.
    enum Curve : size_t
    {
        kPropRequestCurve,
        kWaterEffectAlphaCurve,
        kAirEffectAlphaCurve,
        kRadiationEffectAlphaCurve,
        kGarbageEffectAlphaCurve,
        kGarbageTransportCapacityCurve,
        kAgeingByFundingCurve,
        kAgeingByLoadCurve,
        kFundingFactorCurve,
        kCurveCount
    };
    static constexpr std::array<uint32, kCurveCount> kCurveProperties = {0x69A437F6, 0x0A10C772, 0x0A10C773,
                                                                         0x0A10C774, 0x0A10C775, 0x8C19C3E9,
                                                                         0x0911E2E8, 0x0911E2E9, 0x6911E2DF};

    cVQMPollutionSimulator() = default;

    // cIVQMPollutionSimulator
    bool Init() override;
    bool Shutdown() override;
    cIVQMSimGrid<int16>* GetPollutionGrid(uint32 type) override;
    uint16 GetPollutionValue(uint32 type, int x, int z) override;
    bool GetAirValue(uint32 x, uint32 z, int& value) override;
    bool GetWaterValue(uint32 x, uint32 z, int& value) override;
    bool GetGarbageValue(uint32 x, uint32 z, int& value) override;
    uint32 GetAverageAirValue() override { return mnAverageAir; }
    uint32 GetAverageWaterValue() override { return mnAverageWater; }
    uint16 GetAverageGarbageValue() override { return mnAverageGarbage; }
    bool IsAirPolluted(uint32 x, uint32 z) override;
    bool IsWaterPolluted(uint32 x, uint32 z) override;
    bool IsGarbageAccumulated(uint32 x, uint32 z) override;
    bool IsRadioactive(uint32 x, uint32 z) override;
    bool GetWorstAirTract(int& x, int& z, int& value) override;
    bool GetWorstWaterTract(int& x, int& z, int& value) override;
    bool GetWorstGarbageTract(int& x, int& z, int& value) override;
    int32 GetGarbageSupply() override;
    uint32 GetLandfillTileCapacity() override { return mTuning.kLandfillTileCapacity; }
    int32 GetGarbageCapacity() override { return mnGarbageCapacity; }
    bool IsGarbageUncollected() override { return mbGarbageUncollected; }
    uint32 GetTotalGarbageUncollected() override { return mnTotalGarbageUncollected; }
    void SetIsRadioactive(uint32 x, uint32 z, bool radioactive) override;
    void SetAirValue(uint32 x, uint32 z, int value) override;
    void SetWaterValue(uint32 x, uint32 z, int value) override;
    void SetGarbageValue(uint32 x, uint32 z, int value) override;
    void AddToGarbageSupply(int amount) override;
    void SetGarbageCapacity(int capacity) override { mnGarbageCapacity = capacity; }
    uint32 GetMonthlyIncineratorCapacity() override { return mnDailyIncineratorCapacity; }
    uint32 GetMonthlyWasteToEnergyCapacity() override { return mnDailyWasteToEnergyCapacity; }
    const VQMPercentage& GetRecyclingCenterEffect() override { return mRecyclingEffect; }
    uint32 GetGarbageAbductedPrevMonth() override { return mnAbductedLastMonth; }
    int64 GetGarbageProducedPrevMonth() override { return mLastMonth.produced; }
    int64 GetGarbageImportedPrevMonth() override { return mLastMonth.imported; }
    int64 GetGarbageExportedPrevMonth() override { return mLastMonth.exported; }
    int64 GetGarbageRecycledPrevMonth() override { return VQMTruncateToInt64(mLastMonth.recycled); }
    int64 GetGarbageIncineratedPrevMonth() override { return mLastMonth.incinerated; }
    int64 GetGarbageConvertedToEnergyPrevMonth() override { return mLastMonth.converted; }
    int64 GetGarbageLandfilledPrevMonth() override { return mLastMonth.landfilled; }
    uint32 GetIncineratorCount() override { return ListSize(kIncinerators); }
    uint32 GetWasteToEnergyBuildingCount() override { return ListSize(kWasteToEnergyPlants); }
    uint32 GetRecyclingCenterCount() override { return ListSize(kRecyclingCenters); }
    uint32 GetWaterTreatmentPlantCount() override { return ListSize(kWaterTreatmentPlants); }
    bool GetGarbageBuildings(ilist<cIVQMOccupant*>& buildings) override;
    int32 GetBuildingGarbageCapacity(cIVQMOccupant* occupant) override;
    float GetGarbageScalingFactor() override { return mTuning.mGarbageScalingFactor; }
    bool IsActiveLandfill(uint32 x, uint32 z) override;
    void SetIsActiveLandfill(uint32 x, uint32 z, bool active) override;
    void GarbagePutInLandfill(int amount) override { mThisMonth.landfilled += amount; }
    bool GetMaxCapacity(uint32 id, cIVQMOccupant* occupant, uint32& capacity) override;
    bool GetCurrentCapacity(uint32 id, cIVQMOccupant* occupant, uint32& capacity) override;
    bool GetRecyclingCenterMaxCapacity(cIVQMOccupant* occupant, VQMPercentage& capacity) override;
    bool GetRecyclingCenterCurrentCapacity(cIVQMOccupant* occupant, VQMPercentage& capacity) override;
    bool GetCurrentOccupantCondition(cIVQMOccupant* occupant, VQMPercentage& condition) override;
    bool GetCurrentOccupantEfficiency(cIVQMOccupant* occupant, VQMPercentage& efficiency) override;
    bool GetIncineratorUsedCapacity(cIVQMOccupant* occupant, uint32& used) override;
    bool GetWasteToEnergyUsedCapacity(cIVQMOccupant* occupant, uint32& used) override;
    bool GetIncineratorCurrentCapacity(cIVQMOccupant* occupant, uint32& capacity) override;
    bool GetWasteToEnergyCurrentCapacity(cIVQMOccupant* occupant, uint32& capacity) override;
    bool GetWaterTreatmentMaxCapacity(cIVQMOccupant* occupant, uint32& capacity) override;
    bool GetWaterTreatmentCurrentCapacity(cIVQMOccupant* occupant, uint32& capacity) override;
    bool GetWaterTreatmentUsedCapacity(cIVQMOccupant* occupant, uint32& used) override;
    bool CalcOccupantMaintenanceCost(cIVQMOccupant* occupant, int64& cost) override;
    void AddRadiationToCity(const float* position, float amount, float radius) override;
    uint32 GetMaxAirPollutionLevelForUI() override { return mTuning.kMaxAirPolluteForUI; }
    uint32 GetMaxWaterPollutionLevelForUI() override { return mTuning.kMaxWaterPolluteForUI; }
    uint32 GetMaxGarbagePollutionLevelForUI() override { return mTuning.kMaxGarbagePolluteForUI; }
    uint32 GetMaxRadiationPollutionLevelForUI() override { return mTuning.kMaxRadiationPolluteForUI; }

    // cIHBMessageTarget2
    bool DoMessage(cIHBMessage2* message) override;

    // cIHBSerializable. A record that cannot be read leaves the simulator
    // as it was; a loaded simulator keeps what it read when it starts.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // cIVQMPropRequester: garbage props in proportion to the garbage lying
    // in the cells.
    int32 GetRequestedShare(const VQMRect<int>& cells) override;
    uint32 GetRequesterSatisfactionId() override { return kGarbagePropSatisfaction; }
    bool UsesCustomPropSelector() override { return false; }
    uint32 SelectProp(const std::vector<uint32>&, int, int) override { return 0; }

    // Adds the occupant's pollution to the source grids, or takes it back.
    void DoOccupantChanged(cIVQMOccupant* occupant, bool inserted);
    // A fifteenth of the tracts move towards their targets; the end of a
    // pass closes a cycle.
    void DoDailySimulation();
    void DoMonthlySimulation();
    void EndOfCycle();
    // Offers garbage to the disposal chain's outlets in turn; what they took.
    float EatGarbage(float amount);
    // Reads the tuning exemplar over the defaults.
    void ReadSimulatorTunableValues();
    const tTuning& GetTuning() const { return mTuning; }
    const cVQMResponseCurve& GetCurve(Curve curve) const { return mCurves[curve]; }
    // True while the city view shows the level at which air, radiation and
    // garbage effects appear.
    bool IsAtEffectsViewLevel() const { return mbAtEffectsViewLevel; }

protected:
    virtual ~cVQMPollutionSimulator();

    // The disposal buildings, newest first, each holding a reference.
    using OccupantList = std::list<cIVQMOccupant*>;
    enum DisposalList : size_t
    {
        kWaterTreatmentPlants,
        kIncinerators,
        kWasteToEnergyPlants,
        kRecyclingCenters,
        kDisposalListCount
    };
    uint32 ListSize(DisposalList list) const { return uint32(mDisposalLists[list].size()); }
    static void ReleaseOccupants(OccupantList& list);

    // The occupant's pollution per type, with the defaults for what it lacks.
    struct tEmission
    {
        std::array<int32, 4> centre{};
        std::array<int32, 4> edge{};
        std::array<float, 4> radius = kDefaultRadii;
    };
    static tEmission ReadEmission(const cIKZPropertyHolder* holder);
    // Adds the emission to the source grids, or takes it back.
    void AddEmission(cIVQMOccupant* occupant, const tEmission& emission, bool inserted);
    void ReadCurves(const cIKZPropertyHolder* tuning);
    void SimulationBegin();
    void ViewLevelChanged(uint32 level);

    // The three lists whose buildings have a capacity used day by day.
    struct tFacilityKind
    {
        DisposalList list;
        uint32 capacity;
        uint32 used;
        uint32 usedLastMonth;
    };
    static const std::array<tFacilityKind, 3> kCapacityKinds;
    void MakeDepartment();
    void ComputeFundingFactor();
    float DepartmentFunding() const;
    bool IsPowered(cIVQMOccupant* occupant) const;
    // The building joins or leaves every list whose capacity it carries.
    void ChangeDisposalLists(cIVQMOccupant* occupant, bool inserted);
    bool AddOrRemoveOccupant(DisposalList list, uint32 capacity, cIVQMOccupant* occupant, bool inserted);
    // A plant that joined or left its list.
    void ChangeWasteToEnergyPlant(cIVQMOccupant* occupant, bool inserted);
    void ChangeFacilityBudget(cIVQMOccupant* occupant, bool inserted);
    bool GetUnusedCapacity(uint32 capacity, uint32 used, cIVQMOccupant* occupant, uint32& unused);
    // The day's allowances from the unused capacities of the lists.
    void StartGarbageDay();
    // The day's share of the garbage deals: neighbours' garbage offered to
    // the city's outlets, and what the city may send away.
    void TakeDailyGarbageDeals();
    void EndGarbageDay();
    void SetOccupantListUsedCapacity(DisposalList list, uint32 capacity, uint32 used, int64 totalUnused,
                                     int64 amount);
    void CalcMaintenanceCosts(DisposalList list);
    void CalculateRecyclingCenterEffect();
    void SortRecyclingCenters();
    // The month's garbage cost on its line.
    void BookGarbageCost();
    // Ages the facilities and rolls their use over to last month.
    void AgeFacilities();
    void AgeOccupantList(DisposalList list, uint32 used, uint32 capacity);
    void AgeOccupant(cIVQMOccupant* occupant, uint32 used, uint32 capacity, float fundingFactor);
    void ResetOccupantListCapacityUsedProperty(DisposalList list, uint32 used, uint32 usedLastMonth);
    void ComputeWasteToEnergyListCurrentCapacity();
    // Takes of what is left what the landfills have room and transport for.
    void TakeByLandfillTransport(float& left);

    // The 8 x 8-cell blocks' effects and the worst blocks.
    enum EffectKind : size_t
    {
        kWaterEffect,
        kAirEffect,
        kRadiationEffect,
        kGarbageEffect,
        kEffectKindCount
    };
    struct tWorstBlock
    {
        uint16 x = 0;
        uint16 z = 0;
        uint32 average = 0;
    };
    void PrepareEffects();
    void ReleaseEffects();
    void UpdatePollutionVisualEffect();
    void SurveyBlock(int32 blockX, int32 blockZ);
    void ShowEffect(EffectKind kind, size_t slot, float alpha, int32 blockX, int32 blockZ);
    void HideEffect(EffectKind kind, size_t slot);
    void EffectPosition(EffectKind kind, int32 blockX, int32 blockZ, float position[3]);
    static bool WorstBlock(const tWorstBlock& worst, int& x, int& z, int& value);
    // Taken from the date once per program.
    static uint32 EffectSeed();

    // The day's ordinance factors, 1 where no ordinance in force has one.
    struct tFactors
    {
        float trafficAir = 1.0f;
        float air = 1.0f;
        float water = 1.0f;
        float garbage = 1.0f;
        std::array<float, kZoneTypes> zoneAir{};
        std::array<float, kZoneTypes> zoneWater{};
        std::array<float, kZoneTypes> zoneGarbage{};
    };
    // One month's garbage, as the records keep it.
    struct tGarbageFigures
    {
        int64 produced = 0;
        int64 imported = 0;
        int64 exported = 0;
        double recycled = 0.0;
        int64 incinerated = 0;
        int64 converted = 0;
        int64 landfilled = 0;
    };
    // What one tract visit carries from step to step.
    struct tVisit
    {
        int16 air = 0;
        int16 water = 0;
        int16 garbage = 0;
        int16 radiation = 0;
        std::array<int32, 4> zones{};
    };
    static tFactors ReadOrdinanceFactors();
    void StartTractIterator();
    void VisitTract(const tFactors& factors);
    void ApplyZoneFactors(const tFactors& factors, tVisit& visit);
    void HandleTractGarbage(const tVisit& visit, float perCell, int32 rounded, int32 minimum);
    void HandleCellGarbage(int x, int z, float perCell, int32 rounded, int32 minimum);
    // What of the rest stays in the cell; the supply takes or gives the difference.
    float KeepCellGarbage(float rest, int32 rounded, int32 minimum);
    // The amount into bits 0 to 14 of the garbage cell, beside the flag.
    void WriteGarbageCell(int64 x, int64 z, uint16 flag, int amount);
    void AddTrafficAir(const tFactors& factors, tVisit& visit) const;
    // Everything a record holds, read whole before the simulator takes it.
    struct tRecord;
    static bool ReadRecord(cIHBIStream& stream, tRecord& record);
    void TakeRecord(tRecord& record);
    // A loaded tract position and pass that fit the air source grid.
    void FitTractIteratorToGrid();
    int16 TreatWater(int16 water);
    void ApproachAir(int16 target);
    void ApproachWater(int16 target);
    bool NeighborHoldsWater() const;
    void AdvanceTract();
    void RecordHistory(uint32 series, int32 value);

    void CreateGrids();
    void ReleaseGrids();
    cIVQMSimGrid<int16>* Grid(GridIndex index) const { return mpGrids[index]; }
    // The grid of the source of the type (the radiation grid for 3).
    cIVQMSimGrid<int16>* SourceGrid(uint32 type) const;
    bool CellInGrid(const cIVQMSimGrid<int16>* grid, int64 x, int64 z) const;
    // The cell's value, 0 outside the grid.
    int16 CellValue(GridIndex index, int64 x, int64 z) const;
    // Writes the tract holding the cell; false outside the grid.
    bool SetCellValue(GridIndex index, int64 x, int64 z, int16 value);
    void AddGarbageFootprint(cIVQMOccupant* occupant, int64 amount);
    void AddRadiusEffect(cIVQMSimGrid<int16>* grid, const float position[3], float radius, float centre,
                         float edge);
    void PostMessage(uint32 type, uint32 data1 = 0);

    bool mbInitialized = false;
    bool mbLoaded = false;
    tTuning mTuning;
    std::array<cVQMResponseCurve, kCurveCount> mCurves;
    bool mbAtEffectsViewLevel = true;
    std::array<cIVQMSimGrid<int16>*, kGridCount> mpGrids{};
    std::array<OccupantList, kDisposalListCount> mDisposalLists;
    cJXAutoRefCount<cIVQMDepartmentBudget> mpDepartment;

    uint32 mnAverageAir = 0;
    uint32 mnAverageWater = 0;
    uint16 mnAverageGarbage = 0;
    bool mbGarbageUncollected = false;
    uint32 mnTotalGarbageUncollected = 0;
    VQMPercentage mRecyclingEffect;
    uint32 mnRecyclingCenterCount = 0;
    uint32 mnDailyIncineratorCapacity = 0;
    uint32 mnDailyWasteToEnergyCapacity = 0;
    int64 mnMonthlyGarbageCost = 0;
    // Saved and loaded only.
    int64 mnReserved = 0;
    uint32 mnActiveLandfillCells = 0;
    int32 mnGarbageSupply = 0;
    int32 mnGarbageCapacity = 0;
    float mfFundingFactor = 1.0f;

    RandomIterator mTractIterator;
    int32 mnCurrentTractX = 0; // first cell of the tract
    int32 mnCurrentTractZ = 0;
    uint32 mnTractsPerDay = 0;
    int32 mnAirSum = 0;
    int32 mnWaterSumAfterTreatment = 0;
    int32 mnWaterSumBeforeTreatment = 0;
    int32 mnWaterTreated = 0;
    uint32 mnZonedTracts = 0;
    int32 mnRadiationSum = 0;
    int32 mnPrevWaterSumBeforeTreatment = 0;
    int32 mnPrevWaterTreated = 0;
    // Per capacity list: the capacity still unused today, and what was unused
    // when the day began.
    std::array<int64, 3> mAllowances{};
    std::array<int64, 3> mDayAllowances{};
    tGarbageFigures mThisMonth;
    tGarbageFigures mLastMonth;
    uint32 mnAbductedThisMonth = 0;
    uint32 mnAbductedLastMonth = 0;
    int32 mnExportAllowance = 0;

    bool mbRadiationChanged = false;
    bool mbAirChanged = false;
    bool mbWaterChanged = false;
    bool mbGarbageChanged = false;

    std::array<std::vector<cIVQMVisualEffect*>, kEffectKindCount> mEffects;
    int32 mnBlocksX = 0;
    int32 mnBlocksZ = 0;
    RandomIterator mBlockIterator;
    std::array<tWorstBlock, 3> mWorstBlocks; // air, water, garbage
    // The water effects' scatter.
    std::mt19937 mEffectRandom{EffectSeed()};
    cVQMDailyReseed mDailyReseed{[this](uint32 day)
                                 { mEffectRandom.seed(cVQMDailyReseed::SeedFor(day, kCLSID)); }};
    cVQMSimulatorLinks mLinks{this};
};
