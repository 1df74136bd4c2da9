#pragma once
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/cJXRandom.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMSim/Growth/cIVQMTractDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class cIVQMLotConfiguration;
class cIVQMNetworkOccupant;
class cVQMLotSizesFilter;

// Turns one growth profile into construction on one tract: lists the sites
// of the tract, ranks them and picks a lot configuration and a building for
// the best one that takes them.
class cVQMTractDeveloper : public cIVQMTractDeveloper
{
public:
    static constexpr uint32 kCLSID = 0x2990C142;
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
        bool mbAllowTakeover = true;
    };

    cVQMTractDeveloper();
    virtual ~cVQMTractDeveloper();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;
    bool Init() override;
    bool Shutdown() override;
    int32 Grow(const GrowthProfile& profile, std::list<Outcome>& outcomes, bool& tractChangeable) override;
    // Decline and the population's bookkeeping come with the developer's
    // tuning and styles; until then nothing is abandoned or counted.
    int32 Decline(const GrowthProfile& profile) override;
    void UpdatePopulation(const GrowthProfile& profile) override;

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
    void StartConstruction(cIVQMLot* lot, uint16 capacity);
    uint16 GetBuildingCapacity(uint32 buildingType);

    uint32 mRefCount = 0;
    bool mbInitialized = false;
    Tuning mTuning;
    cJXRandom mRandom;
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

    static std::vector<std::unique_ptr<CandidateLot>> sPool;
};
