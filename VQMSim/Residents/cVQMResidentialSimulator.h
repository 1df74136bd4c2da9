/*
 * Models the residents as tract grids, one per wealth, and lets schools, hospitals and ordinances
 * act on them. The clock calls DoDailySimulation, which carries meDailyState along kNextState:
 * distance maps first, then the population pass, then coverage and grades of the two services,
 * then history. Education and health share their methods, and a bool or a tKindProperties selects
 * the department, lists and properties. The queries, the cycle and the saved record work on the
 * same grids and building lists. Those lists own references to their buildings.
 */
#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Memory/ScanningIterator.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMLib/Utility/cVQMDynamicLimitTimer.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"
#include "VQMSim/Residents/tResidentialDepartmentData.h"
#include "VQMSim/Residents/tResidentialOrdinanceEffects.h"
#include "VQMSim/Residents/tResidentialPopulationTunables.h"
#include "VQMSim/Residents/tResidentialServiceProperties.h"
#include "VQMSim/Simulator/cVQMSimulatorLinks.h"

#include <array>
#include <list>
#include <vector>

class cIHBMessageServer2;
class cIKZPropertyHolder;
class cIVQMBudgetSimulator;
class cIVQMBuildingDevelopmentSimulator;
class cIVQMBuildingOccupant;
class cIVQMCity;
class cIVQMDemand;
class cIVQMDepartmentBudget;
class cIVQMGrowthDeveloper;
class cIVQMOccupantManager;

// The city's residents (see cIVQMResidentialSimulator): a copy of the
// residential population per tract and wealth with its EQ, HQ and age, the
// schools and hospitals by type, and the education and health departments
// with their strikes. A monthly cycle of sixteen states, one a day, drives
// the work; the long states are cut into time slices. Main thread only.
class cVQMResidentialSimulator
    : public cJXCountedObject<cVQMResidentialSimulator, eJXLastRelease::kShutdownThenDelete,
                              cIVQMResidentialSimulator, cIHBMessageTarget2, cIHBSerializable>
{
public:
    // Besides naming the class, this number goes into the daily seed of mRandom, so changing it
    // also changes the random sequence of a given day.
    static constexpr uint32 kCLSID = 0x4990C013;
    // Raise this when the layout of the record changes. ReadRecord and AdaptOlderRecord receive
    // the version that was read, and need it to tell older layouts apart.
    static constexpr uint16 kRecordVersion = 7;
    static constexpr const char* kAgentName = "cVQMResidentialSimulator";
    // The purpose of the buildings residents live in.
    static constexpr int32 kResidentialPurpose = 1;

    static constexpr uint32 kMsgOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMsgOccupantRemoved = 0x99EF1143;
    static constexpr uint32 kMsgRecordHistory = 0x89EFA536;
    static constexpr uint32 kBuildingOccupantType = 0x278128A0;
    static constexpr std::array<uint32, 2> kSubscribedMessages = {kMsgOccupantInserted, kMsgOccupantRemoved};

    // The states of the monthly cycle; kNextState gives their order.
    enum tDailyState : uint32
    {
        // The numbers do not follow the order of the cycle. Each one is the index of its own
        // successor in kNextState, so a new state needs an entry at the same position there and a
        // larger kStateCount.
        kStateBeginCycle = 0,
        kStateExpandLow = 1,
        kStateExpandMedium = 2,
        kStateExpandHigh = 3,
        kStatePopulationPass = 4,
        kStateSchoolCoverage = 5,
        kStateSchoolGrades = 6,
        kStateHospitalCoverage = 7,
        kStateHospitalGrades = 8,
        kStateRecordHistory = 9,
        kStateWaiting = 10,
        kStateBeginPopulation = 11,
        kStatePostPopulation = 12,
        kStatePrepareLow = 13,
        kStatePrepareMedium = 14,
        kStatePrepareHigh = 15,
        kStateCount = 16,
    };
    // Starting from 0 the table leads through 13, 1, 14, 2, 15, 3, 11, 4, 12, 5, 6, 7, 8, 9 and
    // 10, which visits each state once. kStateWaiting names itself as its successor, so the table
    // alone never leaves it; a new cycle has to be started by setting the state.
    static constexpr std::array<uint32, kStateCount> kNextState = {
        kStatePrepareLow,     kStatePrepareMedium, kStatePrepareHigh,      kStateBeginPopulation,
        kStatePostPopulation, kStateSchoolGrades,  kStateHospitalCoverage, kStateHospitalGrades,
        kStateRecordHistory,  kStateWaiting,       kStateWaiting,          kStatePopulationPass,
        kStateSchoolCoverage, kStateExpandLow,     kStateExpandMedium,     kStateExpandHigh};
    // A day's slice of the time-sliced states, in milliseconds.
    static constexpr float kDailySliceMilliseconds = 5.0f;

    // Callers count wealth from 1 to 3 while the arrays here count from 0, so low wealth is 1
    // outside and index 0 inside.
    static constexpr int32 kWealthCount = 3;
    static constexpr size_t kSchoolTypeCount = 7;
    static constexpr size_t kHospitalTypeCount = 3;
    // The position in this array is the building type. The same index selects the type's building
    // list, coverage map and map instance ID, so the arrays must be reordered together.
    static constexpr std::array<uint32, kSchoolTypeCount> kSchoolOccupantGroupArray = {
        0x150F, 0x1510, 0x1514, 0x1504, 0x1505, 0x1506, 0x151B};
    // Hospital types work the same way, with three positions. A type number means nothing without
    // knowing which of the two kinds it belongs to.
    static constexpr std::array<uint32, kHospitalTypeCount> kHospitalOccupantGroupArray = {0x1512, 0x1513,
                                                                                           0x151C};

    // Grid instance IDs.
    static constexpr std::array<uint32, kWealthCount> kProximityMapIDs = {0x49D5BCB7, 0x49D5BCA6, 0x49D5BC96};
    static constexpr std::array<uint32, kWealthCount> kPopulationGridIDs = {0x69D5C2A0, 0x69D5C2A1,
                                                                            0x69D5C2A2};
    static constexpr uint32 kAverageAgeMapID = 0x69D5C303;
    static constexpr std::array<uint32, kSchoolTypeCount> kSchoolCoverageMapInstanceIDs = {
        0xAA8E1DC1, 0x8A8DF4B6, 0xCA8E449E, 0xAA8DF4BD, 0x8A8DF4C4, 0xAA8DF4D4, 0x69D5C30D};
    static constexpr std::array<uint32, kHospitalTypeCount> kHospitalCoverageMapInstanceIDs = {
        0xAA8E1DE4, 0x8A8DF6FC, 0x69D5C317};
    static constexpr uint32 kSchoolGradeMapID = 0x69D5C324;
    static constexpr uint32 kHospitalGradeMapID = 0x69D5C330;
    static constexpr std::array<uint32, kWealthCount> kEQGridIDs = {0x69D5C2D0, 0x69D5C2D1, 0x69D5C2D2};
    static constexpr std::array<uint32, kWealthCount> kHQGridIDs = {0x69D5C2E0, 0x69D5C2E1, 0x69D5C2E2};
    // One ceiling serves both quotients: GetMaxEQ and GetMaxHQ both answer with it.
    static constexpr float kMaxQuotient = 200.0f;

    // The residential demand and developers of the growth simulation.
    static constexpr uint32 kResidentialDemandID = 0x1000;
    // Ordered by wealth index. TakeReferences asks the development simulator for one developer per
    // entry.
    static constexpr std::array<uint32, kWealthCount> kResidentialDeveloperTypes = {0x1010, 0x1020, 0x1030};

    // History series.
    static constexpr uint32 kHistoryGlobalEQ = 0xAA1A2864;
    static constexpr uint32 kHistoryGlobalHQ = 0xAA1A2866;
    static constexpr uint32 kHistoryPopulation = 0xAA1A2CCA;
    static constexpr uint32 kHistorySchoolCoverage = 0x4A8A3FE5;
    static constexpr uint32 kHistoryHospitalCoverage = 0x4A8A3FE2;
    // The first of nine consecutive keys, one per age group, so the series runs up to 0xCA545CB3.
    // A new history key must stay clear of that range.
    static constexpr uint32 kHistoryAgeGroupCounts = 0xCA545CAB;
    // Also the first of nine keys, ending at 0xCA545CD2.
    static constexpr uint32 kHistoryAgeGroupEQ = 0xCA545CCA;
    static constexpr uint32 kHistoryAverageLifeExpectancy = 0x2A5E7009;
    // The average EQ and HQ grids handed to callers.
    static constexpr uint32 kAverageEQGridID = 0x69D5C351;
    static constexpr uint32 kAverageHQGridID = 0x69D5C360;
    static constexpr uint32 kAgeGroupCount = 9;
    // Bands are finer than the nine groups above. The population and EQ sums are kept by band,
    // while the curves and the history series go by group.
    static constexpr size_t kAgeBandCount = 20;

    // The tuning exemplar.
    static constexpr uint32 kTuningType = 0x6534284A;
    static constexpr uint32 kTuningGroup = 0xE7E2C2DB;
    static constexpr uint32 kTuningInstance = 0x69189C84;
    static constexpr uint32 kPropSchoolCapacityDivisors = 0xEC43826B;
    static constexpr uint32 kPropHospitalCapacityDivisors = 0xAC43826D;
    // Read afresh on each query.
    static constexpr uint32 kPropLifeExpectancyCurve = 0x6941A67F;
    static constexpr uint32 kPropWorkforceCurve = 0x4941A92B;

    // Departments, their budget group and names.
    static constexpr uint32 kDepartmentGroup = 0x6A357B7F;
    static constexpr uint32 kNameGroup = 0x6A3FF01C;
    static constexpr uint32 kSecondaryLineItem = 1;
    // Each kind of service has two departments, a primary and a secondary one, and
    // CreateDepartmentPair takes the IDs and names of both together.
    struct tDepartmentIDs
    {
        uint32 primary, primaryName, secondary, secondaryName;
    };
    static constexpr tDepartmentIDs kEducationDepartments = {0x09188F4C, 0x6A493A66, 0x4A538CC6, 0x8A538DAC};
    static constexpr tDepartmentIDs kHealthDepartments = {0x09188F42, 0xCA493A56, 0xAA538CB3, 0xCA538D98};

    // What tells the two kinds apart on buildings, budget items and
    // ordinances.
    struct tKindProperties
    {
        // A purpose identifies a budget item on a building. HasBudgetItem and GetItemFunding look
        // items up by it, so staff and vehicles can be funded separately.
        uint32 staffPurpose;
        uint32 vehiclePurpose;
        uint32 staffingRatio;
        uint32 capacityRatio;
        uint32 strikingGroup;
        // The constructor copies this into the department data, from which PostStrikeMessage can
        // take it without knowing the kind.
        uint32 strikeMessage;
        uint32 ordinanceKey;
        const char* strikerGroupName;
        // The ordinance properties: radius, distance curve, strength,
        // capacity, age curve, decay.
        std::array<uint32, 6> ordinance;
    };
    // The values are matched to the fields by position. The first seven share one type, so two
    // swapped numbers would compile and quietly mix up properties.
    static constexpr tKindProperties kEducation = {
        0xEA5654B6,
        0x4A5654BA,
        0x2A976C20,
        0x292453C5,
        0x1A03,
        0x077ACCD0,
        0xA92D8E40,
        "striking_education",
        {0xA91B3AF4, 0xA91B3AFA, 0xA92D9D7A, 0x892D9D02, 0xC91B3B02, 0x692EF65A}};
    static constexpr tKindProperties kHealth = {
        0xCA565486,
        0xEA56549E,
        0xAA976BE7,
        0x092453CB,
        0x1A02,
        0x077ACCD2,
        0x292D8F9B,
        "striking_health",
        {0x491B3AD5, 0x891B3AE6, 0xE91B3AEE, 0x092D909B, 0xE92D9DB4, 0xC92D9C7A}};
    // A building's strike: the day number it began, 0 or missing when none.
    static constexpr uint32 kPropStrikeDay = 0xEAA69F83;

    using tDepartmentData = tResidentialDepartmentData;
    using tOrdinanceEffects = tResidentialOrdinanceEffects;
    using tPopulationTunableValues = tResidentialPopulationTunables;
    using OccupantList = std::list<cIVQMOccupant*>;
    using tOrdinanceEffectList = std::vector<tOrdinanceEffects>;

    cVQMResidentialSimulator();

    // cIVQMResidentialSimulator
    bool Init() override;
    bool Shutdown() override;
    cIVQMSimGrid<uint8>* GetProximityMap(WealthType wealth) override;
    // This is the state of the whole department. The strike of a single building is kept on the
    // building itself, under kPropStrikeDay.
    bool SchoolIsOnStrike() override { return mSchoolDepartment.mbOnStrike; }
    bool HealthIsOnStrike() override { return mHealthDepartment.mbOnStrike; }
    bool EndSchoolStrike() override;
    bool EndHealthStrike() override;
    float ChanceOfSchoolStrike() override;
    float ChanceOfHealthStrike() override;
    float GetSchoolSystemRating() override;
    float GetHealthSystemRating() override;
    uint32 GetSchoolSystemTotals(tQueryData& totals, const std::vector<uint32>& groups) override;
    uint32 GetHospitalSystemTotals(tQueryData& totals, const std::vector<uint32>& groups) override;
    // A negative count from a damaged record is no one.
    uint32 GetPopulation() override { return mnPopulation > 0 ? uint32(mnPopulation) : 0; }
    // Buildings carry their own upkeep as budget items.
    int64 GetTotalCityEducationUpkeepCost() override { return 0; }
    int64 GetTotalCityHealthUpkeepCost() override { return 0; }
    // The bool selects the kind of service, and with it the purposes under which the building's
    // staff and vehicle items are found.
    void SetOccupantFundingPercentages(cIVQMOccupant* building, const VQMPercentage& staff,
                                       const VQMPercentage& vehicle, bool education) override;
    void GetOccupantFundingPercentages(cIVQMOccupant* building, VQMPercentage& staff, VQMPercentage& vehicle,
                                       bool education) override;
    // The caller receives a new grid and owns one reference to it, unlike the grade and age maps
    // below, which stay the simulator's own.
    void GetAverageEQGrid(cIVQMSimGrid<float>*& grid, float* min, float* max) override;
    void GetAverageHQGrid(cIVQMSimGrid<float>*& grid, float* min, float* max) override;
    void GetEQGrids(cIVQMSimGrid<float>*& low, cIVQMSimGrid<float>*& medium,
                    cIVQMSimGrid<float>*& high) override;
    void GetHQGrids(cIVQMSimGrid<float>*& low, cIVQMSimGrid<float>*& medium,
                    cIVQMSimGrid<float>*& high) override;
    void GetPopulationGrids(cIVQMSimGrid<uint16>*& low, cIVQMSimGrid<uint16>*& medium,
                            cIVQMSimGrid<uint16>*& high) override;
    bool GetSchoolQueryData(cIVQMOccupant* building, tQueryData& data) override;
    bool GetHospitalQueryData(cIVQMOccupant* building, tQueryData& data) override;
    void EstimateCurrentOccupantCapacity(cIVQMOccupant* building, uint32& capacity, uint32& staff) override;
    uint8 GetCellLifeExpectancy(uint32 x, uint32 z) override;
    float GetCellWorkforcePercent(uint32 x, uint32 z) override;
    float GetGlobalWorkforcePercent() override;
    float GetGlobalEQ() override;
    float GetGlobalHQ() override;
    uint8 GetGlobalLE() override;
    float GetCellEQ(uint32 x, uint32 z) override;
    float GetCellHQ(uint32 x, uint32 z) override;
    float GetCellEQByWealth(uint32 x, uint32 z, WealthType wealth) override;
    float GetCellHQByWealth(uint32 x, uint32 z, WealthType wealth) override;
    // The pointer is borrowed from a counted member and is null until the grid exists. A caller
    // that keeps it longer than the call must take a reference of its own.
    cIVQMSimGrid<float>* GetSchoolAverageGradeMap() override { return mpSchoolGradeMap; }
    cIVQMSimGrid<float>* GetHospitalAverageGradeMap() override { return mpHospitalGradeMap; }
    cIVQMSimGrid<uint8>* GetAverageAgeMap() override { return mpAverageAgeMap; }
    uint8 GetAverageNewAgeByWealth(WealthType wealth) override;
    bool GetEQMinAndMaxCellCoords(int32& minX, int32& minZ, int32& maxX, int32& maxZ, float& min,
                                  float& max) override;
    bool GetHQMinAndMaxCellCoords(int32& minX, int32& minZ, int32& maxX, int32& maxZ, float& min,
                                  float& max) override;
    bool GetOccupantCoverage(cIVQMOccupant* building, float level, float& first, float& radius) override;
    // The count and the list below describe the same buildings, but the list hands out references
    // that the caller has to release.
    uint32 GetSchoolBuildingCount() override;
    void GetSchoolBuildings(ilist<cIVQMOccupant*>& buildings, const std::vector<uint32>* groups) override;
    uint32 GetHospitalBuildingCount() override;
    void GetHospitalBuildings(ilist<cIVQMOccupant*>& buildings, const std::vector<uint32>* groups) override;
    float GetMaxEQ() override { return kMaxQuotient; }
    float GetMaxHQ() override { return kMaxQuotient; }
    bool GetGlobalAutoBudgetForSchools() override { return mbGlobalAutoBudgetSchools; }
    bool SetGlobalAutoBudgetForSchools(bool on) override;
    bool GetGlobalAutoBudgetForHospitals() override { return mbGlobalAutoBudgetHospitals; }
    bool SetGlobalAutoBudgetForHospitals(bool on) override;
    bool GetAutoBudget(cIVQMOccupant* building) override;
    bool SetAutoBudget(cIVQMOccupant* building, bool on) override;
    bool EstimateIdealFunding(cIVQMOccupant* building, VQMPercentage& funding) override;
    void ToggleTractTracking(int32, int32) override {}

    // cIHBSerializable. Read refuses a newer version and any record that
    // does not fit the open city, leaving the simulator as it was.
    bool Write(cIHBOStream& stream) const override;
    // The methods that read take a separate tRecord and are const or static, so a stream that
    // breaks off half way cannot disturb the running city. Only AdoptRecord changes the members.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // cIHBMessageTarget2
    bool DoMessage(cIHBMessage2* message) override;

    // Appends every health-affecting building, each with a reference.
    void GetHealthAffectingBuildings(ilist<cIVQMOccupant*>& buildings);
    void TrackTracts() {}
    void OutputTractInfo(VQMPoint<uint32>) {}

    // One step of the monthly cycle; false when a time-sliced step ran out
    // of its milliseconds, so that the clock calls again.
    bool DoDailySimulation(uint32 milliseconds);
    // The constructor calls this first and Init calls it again, so it has to be repeatable and
    // must replace earlier values instead of adding to them.
    void ReadSimulatorTunableValues();
    void ReadTunablePopulationValues();

protected:
    // Protected because the reference count decides the object's lifetime: holders release it and
    // do not delete it.
    virtual ~cVQMResidentialSimulator();

    // Only declared here. Code that includes this header can pass a record by reference but cannot
    // create one.
    struct tRecord;
    // A counted reference that starts out null. Copying it shares the grid and does not duplicate
    // its cells.
    template <class T> using tGrid = cJXAutoRefCount<cIVQMSimGrid<T>>;
    template <class T> using tWealthGrids = std::array<tGrid<T>, kWealthCount>;
    // A tract's residents before and after the population pass took them.
    struct tTractArrivals
    {
        // Both arrays go by wealth index and start at zero, so a tract that nobody moved to needs
        // no special values.
        std::array<uint32, kWealthCount> before{};
        std::array<uint32, kWealthCount> arrived{};
        uint32 totalBefore = 0;
        uint32 totalAfter = 0;
        bool any = false;
    };
    using tOccupantLists = std::vector<OccupantList>;

    // Set-up.
    bool TakeReferences();
    // Call this only after the clock and the message server have been left, since leaving them
    // needs the pointers it clears.
    void ReleaseReferences();
    void SetHistoryQueueLengths() const;
    // The developers must have been taken before this, because the low-wealth developer's
    // population map supplies the tract size.
    void TakeTractSizes();
    bool TractSizesFitCity() const;
    // Init calls this once the tract sizes are settled. Changing a size afterwards would leave
    // grids that no longer match it.
    void CreateGrids();
    void ShutDownGrids();
    void ResetScanIteratorToGrid();
    static void ReleaseOccupants(OccupantList& list);
    void ReleaseAllOccupantLists();

    // Messages and the cycle.
    void DoMonthEnded();
    void BeginCycle();
    // Only the long states come through here. The milliseconds limit one slice, and the state has
    // to keep its place in members for the next call.
    bool RunTimeSlicedState(uint32 state, uint32 milliseconds);
    void BeginPopulationPass();
    // mScanIterator remembers the tract that comes next, so a pass cut off by the timer carries on
    // there and does not visit earlier tracts twice.
    bool RunPopulationPass(cVQMDynamicLimitTimer& timer);
    void RecordCycleHistory();
    void RecordHistoryData(uint32 key, int32 value);
    static int32 PerMille(int32 part, int32 whole);

    // Departments, funding and efficiency.
    void CreateDepartments();
    // Called with the data and the IDs of the same kind; mixing them would put one service's
    // departments into the other's data.
    void CreateDepartmentPair(tDepartmentData& data, const tDepartmentIDs& ids);
    void GetRawOccupantFundingPercentages(cIVQMOccupant* building, VQMPercentage& staff,
                                          VQMPercentage& vehicle, bool education);
    // ignoreStrike leaves a running strike out of the ratings, which is the view the interface
    // promises for EstimateCurrentOccupantCapacity.
    void GetOccupantEfficiencyRatings(cIVQMOccupant* building, float& staff, float& vehicle, bool education,
                                      bool ignoreStrike);
    float GetBaseStaffEfficiency(cIVQMOccupant* building, bool education);
    bool HasBudgetItem(cIVQMOccupant* building, uint32 purpose);
    // The item's department and funding: local when the holder is funded
    // locally, else the department's. False when it has no such item;
    // funding is left alone when the department is missing.
    bool GetItemFunding(cIKZPropertyHolder* holder, uint32 purpose, VQMPercentage& funding);
    // Returns the live data, not a copy, so changes made through the reference take effect at
    // once. Use the same bool for Kind, or one service's properties would be applied to the
    // other's department.
    tDepartmentData& Department(bool education) { return education ? mSchoolDepartment : mHealthDepartment; }
    static const tKindProperties& Kind(bool education) { return education ? kEducation : kHealth; }

    // Ordinance effects.
    void GetOrdinanceEffects(tOrdinanceEffectList& health, tOrdinanceEffectList& education);
    static bool ReadOrdinanceEffect(cIKZPropertyHolder* properties, const tKindProperties& kind,
                                    tOrdinanceEffects& effect);
    // The same building may be reached by several ordinances, which is why the result is a list.
    // ProductOfEffects then combines one factor over it: 1.1 and 0.5 give 0.55.
    void GetOrdinanceEffectListForOccupant(cIVQMOccupant* building, uint32 key,
                                           const tOrdinanceEffectList& list, tOrdinanceEffectList& out);
    static bool DoesOrdinanceAffectOccupant(cIVQMOccupant* building, const tOrdinanceEffects& effect,
                                            uint32 key);
    // The results are bare pointers that own nothing. The curves they point to must stay alive,
    // and their list must not be resized, while the pointers are in use.
    static void GetOrdinanceCurveListsForOccupant(const tOrdinanceEffectList& effects,
                                                  std::vector<const cVQMResponseCurve*>& distanceCurves,
                                                  std::vector<const cVQMResponseCurve*>& ageCurves);
    // The product of one factor over the effects; 1 for none.
    static float ProductOfEffects(const tOrdinanceEffectList& effects, float tOrdinanceEffects::*factor);

    // Strikes.
    void DoMonthlyStrikeCheck(tDepartmentData& data, const tOccupantLists& lists,
                              const tKindProperties& kind);
    // Works on one building, while BeginStrike and EndStrike work on the department, which can be
    // on strike because of several buildings at once.
    bool UpdateStrikingState(cIVQMOccupant* building, tDepartmentData& data, const tKindProperties& kind);
    // Covers the buildings of one list only. A kind has a list per building type, so the chance
    // for a whole service has to combine several results.
    float GetChanceOfStrike(const tDepartmentData& data, const OccupantList& list,
                            const tKindProperties& kind);
    float ChanceOfStrike(bool education);
    bool BeginStrike(tDepartmentData& data, cIVQMOccupant* building);
    bool EndStrike(tDepartmentData& data, uint32 days);
    bool EndDepartmentStrike(tDepartmentData& data);
    uint32 Today() const;
    // Answers 0 for a building at work. The day number doubles as the strike flag, so there is no
    // second value to keep in step.
    static uint32 StrikeDay(cIVQMOccupant* building);
    void PostStrikeMessage(const tDepartmentData& data, cIVQMOccupant* building, bool begins, uint32 days);

    // Buildings and their lists.
    void SortNewBuildings();
    // groups and lists run in parallel, and groupCount must match both: seven for schools, three
    // for hospitals. A building passing from fresh into a type list must take exactly one
    // reference along.
    static void SortIntoTypeLists(OccupantList& fresh, tOccupantLists& lists, const uint32* groups,
                                  size_t groupCount);
    // Copies from the internal std::list into the caller's ilist. Every appended building needs a
    // further reference, since the internal list keeps its own. A null groups pointer means no
    // filter.
    static void AppendBuildings(const OccupantList& list, ilist<cIVQMOccupant*>& out,
                                const std::vector<uint32>* groups);
    static bool InAnyGroup(cIVQMOccupant* building, const std::vector<uint32>& groups);
    // A type's capacity divisor; a missing or zero one counts as 1.
    uint32 CapacityDivisor(bool education, size_t type);

    // The school and hospital registry and the coverage maps.
    void DoBuildingChanged(cIVQMBuildingOccupant* building, bool inserted);
    static const tResidentialServiceProperties& Service(bool education);
    // False when a budget item names a department that does not exist: the
    // building's handling ends there. Funded: it has a staff item of the kind.
    bool RegisterWithDepartments(cIVQMBuildingOccupant* building, cIKZPropertyHolder* holder, bool education,
                                 bool inserted, bool& funded);
    // Removal has to count back exactly what insertion counted, or the line item drifts away from
    // the buildings that stand in the city.
    void CountOnLineItem(cIVQMDepartmentBudget* department, uint32 lineID, cIKZPropertyHolder* holder,
                         uint32 purpose, bool inserted);
    void ChangeServiceBuilding(cIVQMOccupant* building, bool education, bool inserted);
    void ChangeHealthAffectingBuilding(cIVQMOccupant* building, bool inserted);
    // Takes the building out with the list's reference; false when absent.
    static bool TakeOutOfList(OccupantList& list, cIVQMOccupant* building);
    // Runs before the grades of the same kind, as kNextState orders it, because grading reads the
    // maps that are filled here.
    void UpdateCoverageMaps(bool education);
    void UpdateCoverageMap(std::vector<tGrid<uint8>>& maps, size_t type, const OccupantList& buildings,
                           bool education);
    // The map cells are bytes, too small for a large capacity, hence the divisor. Anyone reading
    // the map needs the same divisor, so ComputeOccupantGrade and GetPopulationServed take it as
    // well. covered is a reference, so one total can run on over many buildings.
    void MarkBuildingCoverage(std::vector<tGrid<uint8>>& maps, size_t type, cIVQMOccupant* building,
                              uint32 radiusProperty, float radiusFactor, uint32 capacityProperty,
                              uint32 divisor, int32& covered);
    // Signed, unlike the static overload further down, which works on whatever grids it is given.
    // Take care when comparing or subtracting the two results.
    int32 TractPopulation(int32 x, int32 z) const;
    // The centre of the building's lot, or its position without one.
    static void GetBuildingCentre(cIVQMOccupant* building, float& x, float& z);
    // The tracts whose centres lie within radius x mfRadiusFactor.
    void GetCoveredTractList(cIVQMOccupant* building, float radius, float tractWidth, int32 countX,
                             int32 countZ, std::vector<VQMPoint<uint32>>& tracts);

    // Grades and the EQ/HQ boost.
    // The kind's enacted ordinance effects that reach the building.
    void GetApplyingEffects(cIVQMOccupant* building, bool education, tOrdinanceEffectList& effects);
    void GradeBuildings(bool education);
    void ApplyAutoBudget(cIVQMOccupant* building, bool education);
    // The array of quotient grids is const but the grids behind it are not, so the building's
    // grade can raise EQ or HQ in them. total is carried from building to building.
    void ComputeOccupantGrade(cIVQMOccupant* building, cIVQMSimGrid<uint8>* coverage, uint32 divisor,
                              cIVQMSimGrid<float>* grades,
                              const std::array<tGrid<float>, kWealthCount>& quotients, float maximum,
                              bool education, float& total);
    // capacity and the curves come from the building, while coverage tells how its tracts are
    // already shared with others of its type. All tracts must come from the same radius and tract
    // width as the map.
    uint32 GetPopulationServed(cIVQMOccupant* building, float radius, uint32 capacity,
                               const cVQMResponseCurve& ageCurve, const cVQMResponseCurve& wealthCurve,
                               const cVQMResponseCurve& distanceCurve, const tOrdinanceEffectList& effects,
                               const cIVQMSimGrid<uint8>* coverage, uint32 divisor,
                               const std::vector<VQMPoint<uint32>>& tracts);
    // Each missing curve is flat at 100 %.
    static void GetPropertyHolderCurveData(cIKZPropertyHolder* holder, cVQMResponseCurve& ageCurve,
                                           cVQMResponseCurve& wealthCurve, cVQMResponseCurve& distanceCurve,
                                           bool education);
    // Static and given everything it needs, so it touches no grid but the one passed as grades.
    static void SpreadGrade(cIVQMSimGrid<float>* grades, const cIVQMSimGrid<uint8>* coverage,
                            const std::vector<VQMPoint<uint32>>& tracts, uint32 share, float capacityRatio);
    bool GetQueryData(cIVQMOccupant* building, tQueryData& data, bool education);
    uint32 GetSystemTotals(tQueryData& totals, const std::vector<uint32>& groups, bool education);
    float GetSystemRating(bool education);

    // Distance maps and the population pass.
    void PrepareDistanceMap(int32 wealthIndex);
    // True once the map is done and copied.
    bool ExpandDistanceMap(int32 wealthIndex, cVQMDynamicLimitTimer& timer);
    // The work grid into distance map w: value by value, a block's mean
    // into a coarser map, a value repeated over a finer one.
    void CopyDistanceMap(int32 wealthIndex);
    // The steps depend on each other: DecayTract needs the result of TractHQDecay, AgeTract needs
    // the arrivals that TakeNewcomers returns, and CountAgeBand needs the age. Changing their
    // order would feed a step with values from the previous month.
    void DoPopulationChange(const tPopulationTunableValues& tunables, int32 x, int32 z);
    // Steps of DoPopulationChange; each writes its values into the grids.
    float TractHQDecay(const tPopulationTunableValues& tunables, int32 x, int32 z) const;
    void DecayTract(const tPopulationTunableValues& tunables, int32 x, int32 z, float hqDecay);
    void ShowLowHealthEffect(const tPopulationTunableValues& tunables, int32 x, int32 z);
    // Takes the developers' populations and mixes in the newcomers.
    tTractArrivals TakeNewcomers(const tPopulationTunableValues& tunables, int32 x, int32 z);
    // Const, so it only works out the new age. The caller has to store it in the age map.
    uint8 AgeTract(const tPopulationTunableValues& tunables, const tTractArrivals& arrivals, int32 x,
                   int32 z) const;
    void TurnOverGeneration(const tPopulationTunableValues& tunables, int32 x, int32 z);
    // Adds one tract to the band totals. These must be cleared before a new pass, or the residents
    // of the last one would be counted again.
    void CountAgeBand(uint8 age, int32 x, int32 z);
    void PostPopulationChange();
    void RecordAgeGroups();
    // The mean of a pollution type over size x size cells from the cell.
    // Formed in 32 bits: pollution values reach 32767.
    static uint32 GetPollutionTractValue(uint32 type, int32 cellX, int32 cellZ, int32 size);
    // The residents' mean of the values at the tract; 0 without residents.
    // The tract's total is formed in 32 bits.
    static float GetTractQuotient(const tWealthGrids<float>& values, const tWealthGrids<uint16>& populations,
                                  int32 x, int32 z);
    // Sums over the wealths in 32 bits: three cells of 65535 make 196605, which a uint16 could not
    // hold.
    static uint32 TractPopulation(const tWealthGrids<uint16>& populations, int32 x, int32 z);
    float GetGlobalQuotient(const tWealthGrids<float>& values) const;
    // Takes cell coordinates, while the grids go by tract. With tracts of four cells, cell 10 lies
    // in tract 2.
    float GetCellQuotient(const tWealthGrids<float>& values, uint32 x, uint32 z) const;
    // min and max are pointers because they are optional; a caller that does not want them passes
    // null.
    static void AverageGrids(const tWealthGrids<float>& values, const tWealthGrids<uint16>& populations,
                             cIVQMSimGrid<float>* target, float* min, float* max);
    // grid leaves with one reference for the caller. It is a separate grid, so later changes to
    // the simulator's values do not show in it.
    void MakeAverageGrid(const tWealthGrids<float>& values, uint32 instance, cIVQMSimGrid<float>*& grid,
                         float* min, float* max) const;
    bool GetMinAndMaxCellCoords(const tWealthGrids<float>& values, int32& minX, int32& minZ, int32& maxX,
                                int32& maxZ, float& min, float& max) const;
    // The query curves of the tuning exemplar, read on each call; false
    // without the exemplar.
    static bool ReadLifeExpectancyCurve(cVQMResponseCurve& curve);
    static bool ReadWorkforceCurve(cVQMResponseCurve& curve);

    // The record.
    bool ReadRecord(cIHBIStream& stream, uint16 version, tRecord& record) const;
    bool ReadGrids(cIHBIStream& stream, tRecord& record) const;
    bool ReadLists(cIHBIStream& stream, tRecord& record) const;
    // Reading needs the version because older records differ, whereas WriteDepartmentData has no
    // such parameter and writes the current layout.
    static bool ReadDepartmentData(cIHBIStream& stream, uint16 version, tDepartmentData& data);
    static bool WriteDepartmentData(cIHBOStream& stream, const tDepartmentData& data);
    bool WriteGrids(cIHBOStream& stream) const;
    // Static, so it can change nothing but the record. It has to run before AdoptRecord, which
    // expects the current form.
    static void AdaptOlderRecord(uint16 version, tRecord& record);
    // The record is not const, so its lists and references can be moved out of it. Do not use it
    // afterwards.
    void AdoptRecord(tRecord& record);
    static void AdoptDepartmentData(tDepartmentData& mine, tDepartmentData& read);

    bool mbInitialized = false;
    // Set by TakeTractSizes. While it holds, Init keeps the present sizes unless they are too
    // large for the city.
    bool mbTractSizesSet = false;
    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer;
    cJXAutoRefCount<cIVQMCity> mpCity;
    cJXAutoRefCount<cIVQMOccupantManager> mpOccupantManager;
    cJXAutoRefCount<cIVQMBuildingDevelopmentSimulator> mpBuildingDevelopmentSimulator;
    cJXAutoRefCount<cIVQMDemand> mpResidentialDemand;
    // Ordered by wealth index. An entry stays null when there is no development simulator, so
    // check it before use.
    std::array<cJXAutoRefCount<cIVQMGrowthDeveloper>, kWealthCount> mpResidentialDevelopers;

    static constexpr int32 kDefaultProximityTractSize = 1;
    // Applies when the low-wealth developer has no population map to take a size from.
    static constexpr int32 kDefaultPopulationTractSize = 4;
    int32 mnProximityTractSize = kDefaultProximityTractSize;
    std::array<tGrid<uint8>, kWealthCount> mpProximityMaps;
    // Must equal mnQuotientTractSize: GetTractQuotient reads the value and population grids at the
    // same tract coordinates. TakeTractSizes sets both together for that reason.
    int32 mnPopulationTractSize = kDefaultPopulationTractSize;
    std::array<tGrid<uint16>, kWealthCount> mpPopulationGrids;
    tGrid<uint8> mpAverageAgeMap;
    std::vector<tGrid<uint8>> mSchoolCoverageMaps;
    std::vector<tGrid<uint8>> mHospitalCoverageMaps;
    tGrid<float> mpSchoolGradeMap;
    tGrid<float> mpHospitalGradeMap;
    int32 mnQuotientTractSize = kDefaultPopulationTractSize;
    std::array<tGrid<float>, kWealthCount> mpEQGrids;
    std::array<tGrid<float>, kWealthCount> mpHQGrids;

    // A plain number, used as an index into kNextState. It must stay below kStateCount, also when
    // it comes from a record.
    uint32 meDailyState = kStateBeginCycle;
    float mfReserved1 = 0.0f;
    float mfReserved2 = 0.0f;
    bool mbCycleDirty = true;
    // Signed, so GetPopulation answers 0 for a negative value and does not turn it into a huge
    // unsigned one.
    int32 mnPopulation = 0;
    int32 mnPopulationAccumulator = 0;
    int32 mnSchoolCoveredPopulation = 0;
    int32 mnHospitalCoveredPopulation = 0;
    // The clock seed lasts until mDailyReseed first seeds the generator for a day.
    cJXRandom mRandom{cJXRandom::kSeedFromClock};
    // The callback captures this, so the simulator must not be copied or moved. It uses mRandom,
    // which is declared earlier and therefore exists first.
    cVQMDailyReseed mDailyReseed{[this](uint32 day) { mRandom.Seed(cVQMDailyReseed::SeedFor(day, kCLSID)); }};

    cJXAutoRefCount<cIVQMBudgetSimulator> mpBudgetSimulator;
    tDepartmentData mHealthDepartment;
    tDepartmentData mSchoolDepartment;
    tOrdinanceEffectList mHealthOrdinanceEffects;
    tOrdinanceEffectList mEducationOrdinanceEffects;

    // New buildings wait here until SortNewBuildings files them by type. Like the sorted lists,
    // each entry holds one reference, which ReleaseOccupants gives back.
    OccupantList mNewSchools;
    OccupantList mNewHospitals;
    OccupantList mNewHealthAffectingBuildings;
    tOccupantLists mSchoolLists;
    tOccupantLists mHospitalLists;
    OccupantList mHealthAffectingBuildings;

    // This array and the next share their band index. A band's mean EQ needs both, so they must be
    // cleared and filled together.
    std::array<uint32, kAgeBandCount> mAgeBucketPopulation{};
    std::array<uint32, kAgeBandCount> mAgeBucketEQSum{};
    std::array<cVQMResponseCurve, kAgeGroupCount> mAgeGroupCurves;
    uint32 mnStudentsPerTeacher = 30;
    uint32 mnPatientsPerDoctor = 30;
    // May be shorter than the number of types or contain zeros. Go through CapacityDivisor, which
    // turns both cases into 1 and so avoids a division by zero.
    std::vector<uint32> mSchoolCapacityDivisors;
    std::vector<uint32> mHospitalCapacityDivisors;
    // Stretches each building's reach: at 1.1 a radius of 100 metres covers tract centres up to
    // 110 metres away.
    float mfRadiusFactor = 1.1f;
    // Survives between time slices. ResetScanIteratorToGrid keeps it when its bounds, step and
    // position fit the current grid, and otherwise starts at the first tract.
    ScanningIterator mScanIterator;
    // Init sets this to 0, so a sum from an earlier city does not carry over.
    uint64 mnLifeExpectancySum = 0;
    tPopulationTunableValues mPopulationTunables;
    bool mbPopulationTunablesRead = false;
    // One work grid serves the three wealths. Each map must be expanded and copied out before the
    // next is prepared, which is why kNextState alternates between the prepare and expand states.
    tGrid<uint8> mpDistanceScratchMap;
    bool mbGlobalAutoBudgetSchools = false;
    bool mbGlobalAutoBudgetHospitals = false;
    // A tuning without a usable capacity divisor is reported once.
    bool mbDivisorFaultLogged = false;
    // Declared last and so destroyed first, while the city and message server references above
    // still exist.
    cVQMSimulatorLinks mLinks{this};
};
