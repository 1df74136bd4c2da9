#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMSim/Growth/cIVQMTractDeveloper.h"
#include "VQMSim/Growth/tTractStyleRecord.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Simulator/cVQMSimulatorLinks.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class cIKZPropertyHolder;
class cIVQMLotConfiguration;
class cIVQMNetworkOccupant;
class cVQMLotSizesFilter;

// Turns one growth profile into construction on one tract: lists the sites
// of the tract, ranks them and picks a lot configuration and a building for
// the best one that takes them. It also lets buildings decline, keeps the
// tract's population in step with its desirability and rotates the building
// styles over the years.
class cVQMTractDeveloper : public cJXCountedObject<cVQMTractDeveloper, eJXLastRelease::kShutdownThenDelete,
                                                   cIVQMTractDeveloper, cIHBMessageTarget2, cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0x2990C142;
    static constexpr const char* kAgentName = "cVQMTractDeveloper";

    // The tuning exemplar, shared with the building development simulator.
    static constexpr uint32 kTuningType = 0x6534284A;
    static constexpr uint32 kTuningGroup = 0xE7E2C2DB;
    static constexpr uint32 kTuningInstance = 0xE8DA7677;
    static constexpr uint32 kPropMaxDemandFactor = 0x47E2C500;
    static constexpr uint32 kPropTakeoverFactors = 0x47E2C501;
    static constexpr uint32 kPropUnusedFactor = 0x47E2C502;
    static constexpr uint32 kPropCapacityWeights = 0x47E2C510;
    static constexpr uint32 kPropPenalties = 0x47E2C511;
    static constexpr uint32 kPropOccupancyVariation = 0x47E2C530;
    static constexpr uint32 kPropFullOccupancyDeficit = 0x47E2C531;
    static constexpr uint32 kPropAllowTakeover = 0x47E2C540;
    static constexpr uint32 kPropStyles = 0x47E2C550;
    static constexpr uint32 kPropYearsBetweenStyleChanges = 0x47E2C551;
    static constexpr int32 kDefaultYearsBetweenStyleChanges = 40;
    static constexpr int kOutcomeRows = 13;
    static constexpr int kOutcomeCount = 28;

    // The operations whose outcomes the statistics count, one row each.
    enum OutcomeRow : int
    {
        kRowGrow = 0,
        kRowTakeOverAbandoned = 1,
        kRowListPossibleLotConfigurations = 2,
        kRowListExisting = 3,
        kRowListAggregation = 4,
        kRowListSubdivision = 5,
        kRowBuild = 6,
        kRowIsLotConfigurationSuitable = 7,
        kRowIsLotSuitable = 8,
        kRowIsAggregationLegal = 9,
        kRowPickBuilding = 10,
        kRowIsLotConfigurationCompatible = 11,
        kRowIsBuildingCompatible = 12,
    };
    using OutcomeStats = std::array<std::array<int32, kOutcomeCount>, kOutcomeRows>;

    // Lots by location, so that a seed grows a city the same way each time.
    struct LotOrder
    {
        bool operator()(cIVQMLot* a, cIVQMLot* b) const;
    };
    struct ConfigurationOrder
    {
        bool operator()(cIVQMLotConfiguration* a, cIVQMLotConfiguration* b) const;
    };
    using LotSet = std::set<cIVQMLot*, LotOrder>;
    using ConfigurationSet = std::set<cIVQMLotConfiguration*, ConfigurationOrder>;

    enum CandidateKind : int32
    {
        kKindNone = 0,
        kKindRefurbish = 1,
        kKindBuildNew = 2,
        kKindAggregate = 3,
        kKindSubdivide = 4,
    };

    // One possible building site.
    struct CandidateLot
    {
        int32 mKind = kKindNone;
        cIVQMLot* mpLot = nullptr;
        int32 mX = -1;
        int32 mZ = -1;
        int32 mFacing = -1;
        uint8 mSizeX = 0;
        uint8 mSizeZ = 0;
        LotSet mLots;
        int32 mExistingCapacity = -1;
        int32 mAbandonedCapacity = -1;
        int32 mMaxStage = 0;
        int32 mMaxWealth = 0;
        float mScore = -1.0f;
        VQMRect<int> mRect{-1, -1, -1, -1};
        uint8 mPieceCount = 0;
        int32 mStreets[4] = {};
        int32 mRoads[4] = {};
        int32 mAvenues[4] = {};
        int32 mRails[4] = {};
        bool mbCorner = false;
    };

    // Growth debugging: what one build attempt looked at and chose.
    struct BuildAttemptRecord
    {
        bool mbNotFussy = false;
        std::vector<cIVQMLotConfiguration*> mPossibleConfigurations;
        // Copies, kept apart from the pool.
        std::vector<CandidateLot> mCandidates;
        cIVQMLotConfiguration* mpChosenConfiguration = nullptr;
        uint32 mChosenBuildingType = 0;
        int32 mRefusedLandValue = 0;
        int32 mWantedCapacityMin = -1;
        int32 mWantedCapacityMax = -1;
        uint32 mOutcome = 0;
    };
    // Growth debugging: one Grow call, its tract's figures and its attempts.
    struct GrowthAttemptRecord
    {
        // The simulation day; 0 for a record never filled.
        uint32 mDayNumber = 0;
        cIVQMGrowthDeveloper* mpDeveloper = nullptr;
        int32 mTractX = 0;
        int32 mTractZ = 0;
        int16 mPopulation = 0;
        int32 mExistingCapacity = 0;
        uint16 mMaxCapacity = 0;
        int16 mDesirability = 0;
        int32 mDemand = 0;
        uint16 mFreeConstructionResources = 0;
        std::vector<BuildAttemptRecord> mBuildAttempts;
        OutcomeStats mOutcomeStats{};
    };
    // The last successful and the last failed attempt on one tract.
    struct GrowthRecord
    {
        GrowthAttemptRecord mLastSuccess;
        GrowthAttemptRecord mLastFailure;
    };

    // The tuning's defaults, until the tuning exemplar is read.
    struct Tuning
    {
        float mMaxDemandFactor = 1.5f;
        float mTakeoverThresholdFactor = 0.0f;
        float mTakeoverLimitFactor = 1.2f;
        float mExistingCapacityWeight = 1.0f;
        float mAbandonedCapacityWeight = 0.2f;
        float mAggregationPenalty = 10.0f;
        float mSubdivisionPenalty = 5.0f;
        // Read and kept; nothing uses it.
        float mUnusedFactor = 1.5f;
        float mOccupancyVariation = 0.2f;
        float mFullOccupancyDeficitMin = 0.01f;
        float mFullOccupancyDeficitMax = 0.1f;
        bool mbAllowTakeover = true;
        // The styles put in force when none are.
        std::vector<uint32> mTuningStyles;
    };

    cVQMTractDeveloper();
    virtual ~cVQMTractDeveloper();

    bool Init() override;
    bool Shutdown() override;
    int32 Grow(const GrowthProfile& profile, std::list<Outcome>& outcomes, bool& tractChangeable) override;
    // Abandons the tract's long-settled buildings of the developer's kind.
    int32 Decline(const GrowthProfile& profile) override;
    // Fills the tract's matching lots to a share of their capacity that
    // follows the tract's desirability, spread by a generator of the tract.
    void UpdatePopulation(const GrowthProfile& profile) override;
    uint32 GetCurrentStyle() override;
    const std::vector<uint32>& GetActiveStyles() override { return mStyles.mActiveStyles; }
    void SetActiveStyles(const std::vector<uint32>& styles) override;
    bool IsUsingAllStylesAtOnce() override { return !mStyles.mbRotateStyles; }
    void UseAllStylesAtOnce(bool all) override { mStyles.mbRotateStyles = !all; }
    int32 GetYearsBetweenStyleChanges() override { return mStyles.mYearsBetweenStyleChanges; }
    void SetYearsBetweenStyleChanges(int32 years) override { mStyles.mYearsBetweenStyleChanges = years; }

    // cIHBMessageTarget2: the yearly message moves the styles on.
    bool DoMessage(cIHBMessage2* message) override;

    // cIHBSerializable. Read refuses versions above 3 and records that do
    // not hold their fields, leaving the styles as they were.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // Growth debugging, none while it is off: the latest successful attempt
    // of the types on the cell's tracts; the failed one of the type there.
    const GrowthAttemptRecord* GetLastSuccessfulBuild(int cellX, int cellZ, const std::list<uint32>& types);
    const GrowthAttemptRecord* GetLastFailedBuild(int cellX, int cellZ, uint32 type);

    // The fixed description of an outcome; "unknown failure" out of range.
    static const char* GetOutcomeText(uint32 outcome);
    // Reseeds the generator of every random choice.
    void SeedRandom(uint32 seed) { mRandom.Seed(seed); }
    const OutcomeStats& GetOutcomeStats() const { return mOutcomeStats; }
    Tuning& GetTuning() { return mTuning; }
    int32 GetDemand() const { return mDemand; }
    int32 GetMaxDemand() const { return mMaxDemand; }
    int32 GetWantedCapacityMin() const { return mWantedCapacityMin; }
    int32 GetWantedCapacityMax() const { return mWantedCapacityMax; }
    uint32 GetChosenBuildingType() const { return mChosenBuildingType; }
    // Records handed out and not yet given back, and records in the pool.
    size_t GetPooledCandidateCount() const { return sPool.size(); }

    // The style that a draw of 0 to 99 takes from style fractions, walked
    // in ascending style; 0 (no restriction) past their sum.
    static uint32 StyleForDraw(const std::map<uint32, float>& percentages, uint32 draw);

private:
    friend class TractDeveloperProbe;

    // Set-up.
    bool TakeReferences();
    void ReadTuning();
    void ReadTuningValues(const cIKZPropertyHolder* tuning);
    void PutTuningStylesInForce();
    void AdvanceStyleYear();
    // Whether styles in force restrict buildings of the purpose.
    bool IsStyled(int32 purpose) const;
    // A style of the configuration that the styles in force allow.
    bool IsStyleAllowed(cIVQMLotConfiguration* configuration);
    // The profile of a building type; none for type 0.
    static const cIVQMBuildingOccupant::BuildingProfile* ProfileOf(uint32 buildingType);
    // The cells of a developer's tract.
    static VQMRect<int> TractCells(cIVQMGrowthDeveloper* developer, int32 tractX, int32 tractZ);

    // Growth debugging.
    static bool IsDebuggingGrowth();
    void StartGrowthAttempt();
    void AppendOutcome(std::list<Outcome>& outcomes, Outcome outcome);
    void RecordGrowthAttempt();
    // The records of the type on the tract of the cell, or none.
    const GrowthRecord* FindGrowthRecord(int cellX, int cellZ, uint32 type);

    // Candidate pool.
    static CandidateLot* NewCandidateLot();
    static void DeleteCandidateLot(CandidateLot* candidate);
    void ClearCandidateList();
    CandidateLot* NewCandidateFromLot(int32 kind, cIVQMLot* lot);
    // Unregisters the lot configuration filters and frees them.
    void ReleaseFilters();

    // Growth passes and listings.
    void BeginGrow(const GrowthProfile& profile);
    void ResetPass(bool first);
    Outcome RunPass(bool first, bool& stop, std::list<Outcome>& outcomes);
    Outcome BuildCandidates(bool& stop, std::list<Outcome>& outcomes);
    void ListExistingLots();
    void HoldLot(cIVQMLot* lot);
    Outcome TakeOverAbandoned();
    bool PassesTakeOverCaps(cIVQMLot* lot, const CandidateLot& candidate, uint32& outcome);
    void ReoccupyCandidates(int32 builtBefore);
    Outcome IsLotSuitable(cIVQMLot* lot, bool full);
    Outcome TestLotSuitability(cIVQMLot* lot, bool full);
    Outcome TestResident(cIVQMLot* lot, bool full);
    Outcome TestAccess(cIVQMLot* lot);
    Outcome ListPossibleLotConfigurations();
    Outcome IsLotConfigurationSuitable(cIVQMLotConfiguration* configuration);
    // Whether a configuration's size (cw, cd) suits a lot's (w, d): 27 or
    // the refusal.
    using SizeTest = std::function<Outcome(uint32 w, uint32 d, uint32 cw, uint32 cd)>;
    // Makes the site of a fitting configuration on a lot, raising the
    // result; true ends the search on that lot.
    using SiteMaker = std::function<bool(cIVQMLot*, cIVQMLotConfiguration*, Outcome& result)>;
    // The configurations that fit each fully suitable lot of the tract, by
    // size and ground, handed to the site maker; refusals count in the row.
    Outcome ListSitesOnSuitableLots(OutcomeRow row, bool markChangeable, const SizeTest& sizeTest,
                                    const SiteMaker& makeSite);
    Outcome ListCandidateLots_Existing();
    Outcome ListCandidateLots_Aggregation();
    Outcome TryAggregation(cIVQMLot* lot, cIVQMLotConfiguration* configuration, int32 dw);
    Outcome ListCandidateLots_Subdivision();
    bool IsAggregationLegal(CandidateLot& candidate);
    void GetBoundingRect(CandidateLot& candidate);
    void FindNetworks(CandidateLot& candidate);
    void CountNetworkPiece(CandidateLot& candidate, int side, int x, int z);
    void FindExistingCapacity(CandidateLot& candidate);
    void ScoreCandidateLots();
    void SortCandidateLots();
    static bool CompareCandidateLots(const CandidateLot* a, const CandidateLot* b);
    // The first refused service cap at the cell for the stage, or 27.
    Outcome TestServiceCaps(cIVQMGrowthDeveloper* supplyDeveloper, int x, int z, uint32 stage);
    Outcome Count(OutcomeRow row, Outcome outcome);

    // Building choice and construction.
    Outcome PickBuilding(CandidateLot& candidate);
    uint32 ChooseStyle(CandidateLot& candidate);
    void SetWantedCapacity(const CandidateLot& candidate);
    Outcome PickBuildingType(CandidateLot& candidate, uint32 style);
    Outcome IsLotConfigurationCompatible(cIVQMLotConfiguration* configuration, CandidateLot& candidate,
                                         bool cornerRequired);
    bool TestForCornerLot(cIVQMLotConfiguration* configuration, const CandidateLot& candidate);
    Outcome IsBuildingCompatible(uint32 buildingType, CandidateLot& candidate);
    bool IsMonopolyPiece(uint32 buildingType);
    Outcome Build(CandidateLot& candidate);
    Outcome BuildFarm(CandidateLot& candidate);
    void ListFarmFields(const CandidateLot& candidate, LotSet& fields);
    void PlantFields(const CandidateLot& candidate, const LotSet& fields);
    bool PerformAggregation(CandidateLot& candidate, cIVQMLot*& result);
    void PerformSubdivision(CandidateLot& candidate);
    void DemolishLot(cIVQMLot* lot);
    bool StartConstruction(cIVQMLot* lot, uint16 capacity);
    uint16 GetBuildingCapacity(uint32 buildingType);

    bool mbInitialized = false;
    Tuning mTuning;
    tTractStyleRecord mStyles;
    // The components the developer works with, held from Init to Shutdown.
    std::vector<cJXAutoRefCount<cIHBUnknown>> mReferences;
    cJXRandom mRandom;
    cVQMDailyReseed mDailyReseed{[this](uint32 day) { mRandom.Seed(cVQMDailyReseed::SeedFor(day, kCLSID)); }};
    std::map<std::pair<int32, int32>, std::unique_ptr<cVQMLotSizesFilter>> mFilters;

    // Working state of one Grow call.
    cIVQMGrowthDeveloper* mpDeveloper = nullptr;
    int32 mTractX = 0;
    int32 mTractZ = 0;
    uint8 mMaxStage = 0;
    int32 mPurpose = 0;
    cIVQMBuildingDevelopmentSimulator::ConstructionProfile mConstructionProfile;
    int32 mTractCapacity = 0;
    int32 mDemand = 1;
    int32 mMaxDemand = 1;
    int32 mBuiltCapacity = 0;
    int32 mSubdivisionCapacity = 0;
    bool mbNotFussy = false;
    LotSet mExistingLots;
    // Every lot the pass keeps a pointer to, held until the pass ends, so
    // that a lot deleted by a merge or a split stays valid where it is
    // still listed.
    std::vector<cJXAutoRefCount<cIVQMLot>> mHeldLots;
    ConfigurationSet mPossibleConfigurations;
    std::vector<CandidateLot*> mCandidates;
    cIVQMLotConfiguration* mpChosenConfiguration = nullptr;
    uint32 mChosenBuildingType = 0;
    int32 mWantedCapacityMin = -1;
    int32 mWantedCapacityMax = -1;
    int32 mRefusedLandValue = 0;
    std::map<cIVQMLot*, Outcome, LotOrder> mSuitability;
    bool mbTractChangeable = false;
    OutcomeStats mOutcomeStats{};
    GrowthAttemptRecord mCurrentGrowthAttempt;
    // By developer type, then tract.
    std::map<uint32, std::map<std::pair<int32, int32>, GrowthRecord>> mGrowthDatabase;

    static std::vector<std::unique_ptr<CandidateLot>> sPool;
    cVQMSimulatorLinks mLinks{this};
};
