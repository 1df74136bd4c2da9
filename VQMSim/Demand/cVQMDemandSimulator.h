#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Memory/ScanningIterator.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMLib/Utility/VQMPercentage.h"
#include "VQMLib/Utility/cIVQMDemand.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMSim/Demand/cIVQMDemandSimulator.h"
#include "VQMSim/Simulator/cVQMSimulatorLinks.h"
#include "VQMSim/Simulator/cVQMStaticShutdown.h"

#include <array>
#include <list>
#include <map>
#include <memory>
#include <vector>

class cIHBMessageServer2;
class cIHBMessage2Standard;
class cIKZPropertyHolder;
class cIKZResExemplar;
class cIVQMBuildingDevelopmentSimulator;
class cIVQMCity;
class cIVQMLotManager;
class cIVQMNeighborsSimulator;
class cIVQMOrdinanceSimulator;
class cIVQMRegionalCity;
class cIVQMResidentialSimulator;

// The city's demands (see cIVQMDemandSimulator): made from the demand
// exemplars at Init, linked as those exemplars declare, tuned by the
// simulator's tuning exemplar and saved with the city. Main thread only.
class cVQMDemandSimulator
    : public cJXCountedObject<cVQMDemandSimulator, eJXLastRelease::kShutdownThenDelete, cIVQMDemandSimulator,
                              cIHBMessageTarget2, cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0x2990BFF2;
    static constexpr uint32 kSimulatorType = 0x279681D7;
    static constexpr uint16 kRecordVersion = 2;
    // Versions before this one hold four unused words before the offsets.
    static constexpr uint16 kFirstVersionWithoutPadding = 2;

    // Demand exemplars: exemplars of this exemplar type, looked up by demand
    // ID as instance in this group.
    static constexpr uint32 kPropExemplarType = 0x10;
    static constexpr uint32 kDemandExemplarType = 3;
    static constexpr uint32 kDemandExemplarGroup = 0xC7BB4816;
    static constexpr uint32 kPropInterface = 0x11;
    static constexpr uint32 kPropDemandID = 0x21;
    static constexpr uint32 kPropInitialSupply = 0x47BB3F20;
    static constexpr uint32 kPropInitialDemand = 0x47BB3F21;
    static constexpr uint32 kPropActiveMin = 0x47BB3F10;
    static constexpr uint32 kPropActiveMax = 0x47BB3F11;
    static constexpr uint32 kPropRegionUse = 0x47BB3F60;
    // Link kinds, each also the property that declares links of its kind.
    static constexpr uint32 kLinkSupplyToSupply = 0x47BB3F31;
    static constexpr uint32 kLinkSupplyToDemand = 0x47BB3F30;
    static constexpr uint32 kLinkDemandToDemand = 0x47BB3F32;
    static constexpr uint32 kLinkCap = 0x47BB3F41;
    static constexpr uint32 kLinkSum = 0x47BB3F50;

    // The tuning exemplar and its properties.
    static constexpr uint32 kTuningGroup = 0xE7E2C2DB;
    static constexpr uint32 kTuningInstance = 0x4A1F3CE6;
    static constexpr uint32 kPropNeutralTaxRateCurve = 0x4A1F38B5;
    static constexpr uint32 kPropTaxEffectCurve = 0x4A1F38B6;
    static constexpr uint32 kPropTaxWindowDays = 0x4A1F38B7;
    static constexpr uint32 kPropConnectionWeights = 0x4A1F38C5;
    static constexpr uint32 kPropAirportOfficeFactor = 0x4A1F38C6;
    static constexpr uint32 kPropSeaportFreightFactor = 0x4A1F38C7;
    static constexpr uint32 kPropConnectionFreightFactor = 0x4A1F38C8;
    static constexpr uint32 kPropAirportFreightFactor = 0x4A1F38C9;
    static constexpr uint32 kPropSeaportOfficeFactor = 0x4A1F38CA;
    static constexpr uint32 kPropSalaries = 0x8A63F2A1;

    // A building exemplar's effects on the demands: pairs (demand ID,
    // amount), with optional float lists that replace the amounts.
    static constexpr uint32 kPropSupplyEffects = 0x27812840;
    static constexpr uint32 kPropDemandEffects = 0x27812841;
    static constexpr uint32 kPropSupplyEffectAmounts = 0x27812842;
    static constexpr uint32 kPropDemandEffectAmounts = 0x27812843;
    // A building that leaves the demands alone when it opens or closes.
    static constexpr uint32 kPropIgnoresDemand = 0x27812844;

    static constexpr const char* kAgentName = "cVQMDemandSimulator";
    static constexpr uint32 kMsgLotStateChanged = 0xE8BDA2E7;
    static constexpr uint32 kMsgConnectionMade = 0x8A0D15DA;
    static constexpr uint32 kMsgConnectionRemoved = 0xEA0D163E;
    static constexpr uint32 kMsgCityAboutToBeSaved = 0x26C63343;
    static constexpr uint32 kMsgReadTuning = 0xCA1B151C;
    static constexpr std::array<uint32, 5> kSubscribedMessages = {kMsgLotStateChanged, kMsgConnectionMade,
                                                                  kMsgConnectionRemoved,
                                                                  kMsgCityAboutToBeSaved, kMsgReadTuning};

    // A pass that changes something is followed by another; a link cycle
    // that amplifies would go on for ever, so the passes stop here.
    static constexpr uint32 kMaxLinkPasses = 100;
    // Changes of this size or less do not propagate.
    static constexpr float kLinkThreshold = 0.01f;

    // The census: phase 0 starts it, 1 scans the cells, 2 records it and 3
    // waits for the month to change.
    enum tCensusPhase : uint32
    {
        kCensusStart = 0,
        kCensusScan = 1,
        kCensusRecord = 2,
        kCensusDone = 3,
    };
    // The census slice of a new day, in milliseconds.
    static constexpr uint32 kDailyCensusMilliseconds = 5;

    static constexpr size_t kNetworkTypeCount = 13;
    static constexpr size_t kWorkforceKeyCount = 12;
    // The workforce census keys, wealth 1 to 3 by education 1 to 4, in the
    // order of the salary table.
    static constexpr std::array<uint32, kWorkforceKeyCount> kWorkforceKeys = {
        0x2111, 0x2112, 0x2113, 0x2114, 0x2121, 0x2122, 0x2123, 0x2124, 0x2131, 0x2132, 0x2133, 0x2134};
    // The census keys of the developer types: each type plus 1.
    static constexpr std::array<uint32, 12> kDeveloperCensusKeys = {
        0x1011, 0x1021, 0x1031, 0x3111, 0x3121, 0x3131, 0x3321, 0x3331, 0x4101, 0x4201, 0x4301, 0x4401};

    struct EconomyLink
    {
        uint32 target = 0;
        uint32 source = 0;
        uint32 kind = 0;
        float factor = 0.0f;
    };
    // Links by target; those of one target in the order they were added.
    using tEconomyLinks = std::multimap<uint32, EconomyLink>;
    using tDemands = std::map<uint32, cJXAutoRefCount<cIVQMDemand>>;
    using tCensus = std::map<uint32, float>;
    struct AgentEffect
    {
        uint32 demand = 0;
        float supplyEffect = 0.0f;
        float demandEffect = 0.0f;
    };
    // Effects by building type, read from the building exemplars.
    using tAgentEffectMap = std::map<uint32, std::vector<AgentEffect>>;
    using tCities = std::list<cJXAutoRefCount<cIVQMRegionalCity>>;

    struct tTuning
    {
        std::unique_ptr<cVQMResponseCurve> neutralTaxRateCurve;
        std::unique_ptr<cVQMResponseCurve> taxEffectCurve;
        uint32 taxWindowDays = 90;
        std::array<float, kNetworkTypeCount> connectionWeights{};
        float airportOfficeFactor = 1.0f;
        float seaportFreightFactor = 2.0f;
        float connectionFreightFactor = 20.0f;
        float airportFreightFactor = 0.1f;
        float seaportOfficeFactor = 20.0f;
        std::array<uint32, kWorkforceKeyCount> salaries;

        tTuning() { salaries.fill(100); }
    };

    cVQMDemandSimulator();

    bool Init() override;
    bool Shutdown() override;
    uint32 GetSimulatorType() const override { return kSimulatorType; }
    cIVQMDemand* GetDemand(uint32 id, uint32 offset) override;
    void UpdateOccupantEffects(uint32 buildingType, const VQMPercentage& previous,
                               const VQMPercentage& current) override;
    void CalculateJobsPerUnitOfDemand(float* jobs, uint32 demandIndex, uint32 offset) override;
    int32 GetJobsBySensus(uint32 censusKey) override;
    float GetNeutralTaxRate() override;
    void GetLocalPopulationSummary(std::map<uint32, int32>& populations) override;

    bool DoMessage(cIHBMessage2* message) override;
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // Makes the demand that the exemplar declares, or brings the one of its
    // ID up to date, and adds the exemplar's links; false when no demand
    // could be made.
    bool CreateDemandFromExemplar(uint32 instance, const cIKZPropertyHolder* exemplar);
    // Reads a building exemplar's effects on the demands into the table
    // under the building type; a type without any keeps its former list.
    void AddToAgentEffectMap(uint32 buildingType, const cIKZPropertyHolder* exemplar);
    // A new demand under id, replacing any held there, queried for iid with
    // a reference for the caller.
    bool CreateNewDemand(uint32 id, uint32 iid, void** out);
    // Holds the demand under its ID, replacing any held there.
    bool AddDemandToSimulator(cIVQMDemand* demand);

    // Link passes until one changes nothing, at most kMaxLinkPasses; answers
    // whether the links came to rest.
    bool DoDemandIndexLinks();
    // The census, scanned within the time budget; resumes on the next call.
    void DoIdle(uint32 milliseconds);
    void DoDailySimulation();
    void DoMonthlySimulation();
    // Counts the lot anchored at the cell into the new census.
    void PerformCensus(int32 x, int32 z);
    void UpdateTaxAndEconomyModifiers();
    void EvaluateConnectionUtilization();
    void ExportDemand();
    void ResetRegionalDemands(bool reset);
    void AddAgentEffect(uint32 buildingType, bool add, const VQMPercentage& share);
    void UpdateCapacity(uint32 buildingType, int32 wealth, bool add);

    static const tAgentEffectMap& GetAgentEffectMap() { return mAgentEffectMap; }
    // Empties the agent-effect table shared by every city; the application
    // calls it as it shuts down.
    static bool StaticShutdown(void* data = nullptr);
    const tEconomyLinks& GetEconomyLinks() const { return mEconomyLinks; }
    const tDemands& GetDemands() const { return mDemands; }
    const tCensus& GetOldCensus() const { return mOldCensus; }
    const tCensus& GetNewCensus() const { return mNewCensus; }
    uint32 GetCensusPhase() const { return mCensusPhase; }
    float GetOfficeConnectionValue() const { return mOfficeConnectionValue; }
    float GetFreightConnectionValue() const { return mFreightConnectionValue; }
    const tTuning& GetTuning() const { return mTuning; }
    bool IsLoaded() const { return mbLoaded; }

protected:
    virtual ~cVQMDemandSimulator();

private:
    // Everything a record holds, so that Read can fill a copy and take it
    // only once the whole record has been read.
    struct tSavedState
    {
        float officeOffset = 0.0f;
        float industryOffset = 0.0f;
        float officeConnectionValue = 0.0f;
        float freightConnectionValue = 0.0f;
        tDemands demands;
        tCensus oldCensus;
    };

    // References and the clock (cVQMDemandSimulator.cpp).
    void TakeReferences();
    void ReleaseReferences();
    static void StaticInit();
    static void ZeroCensusInfo(tCensus& census);
    void ResetCensusScan();

    // Agent effects and lots (cVQMDemandSimulatorEffects.cpp).
    void ReadSimulatorTunableValues();
    void DoLotStateChanged(cIHBMessage2Standard& message);
    void AddToNewValues(uint32 id, float supply, float demand);

    // Links and history (cVQMDemandSimulatorLinks.cpp).
    bool DoDemandIndexLinksPass();
    bool PropagateLinksOf(uint32 id, cIVQMDemand& demand);
    void LogStillChanging();
    void SetActiveDemandHistoryLengths() const;
    void RecordActiveDemands() const;

    // The census (cVQMDemandSimulatorCensus.cpp).
    bool ScanCensus(uint32 milliseconds);
    void ApplyCensus();
    void RecordCensusHistory();
    float WorkforcePercent(int32 x, int32 z) const;
    int32 EducationLevel(int32 x, int32 z) const;
    void AddCensus(uint32 key, float amount);

    // Connections and the region (cVQMDemandSimulatorRegion.cpp).
    float OfficeConnectionValue();
    float FreightConnectionValue();
    void AddToNewSupply(uint32 id, float amount);
    void AddToNewDemand(uint32 id, float amount);
    // Sends the excess of a type to the export partners, cheapest first;
    // answers how much went.
    float ExportTo(uint32 type, float excess);
    void ExtrapolateResidentialCensus(cIVQMRegionalCity& city, uint32 type, float amount);
    void ExtrapolateBusinessCensus(cIVQMRegionalCity& city, uint32 type, float amount);

    // Demands and their exemplars (cVQMDemandSimulatorExemplars.cpp).
    void CreateDemandsFromAllExemplars();
    void AddLinksFromExemplar(uint32 target, const cIKZPropertyHolder* exemplar);
    void ReadTuning();
    void ReadAgentEffects();
    static cJXAutoRefCount<cIKZResExemplar> LoadExemplar(uint32 group, uint32 instance);
    static void ReadCurve(const cIKZPropertyHolder* tuning, uint32 property,
                          std::unique_ptr<cVQMResponseCurve>& curve);
    void ReplaceDemand(uint32 id, cIVQMDemand* demand);
    static void ShutdownDemands(tDemands& demands);
    cIVQMDemand* FindDemand(uint32 id) const;
    float SupplyOf(uint32 id) const;

    // The record (cVQMDemandSimulatorRecord.cpp).
    static bool ReadState(cIHBIStream& stream, uint16 version, tSavedState& state);
    static bool ReadDemands(cIHBIStream& stream, tDemands& demands);
    static bool ReadCensus(cIHBIStream& stream, tCensus& census);
    void TakeState(tSavedState& state);

    bool mbLoaded = false;
    bool mbInitialized = false;
    cJXAutoRefCount<cIVQMCity> mpCity;
    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer;
    cJXAutoRefCount<cIVQMBuildingDevelopmentSimulator> mpBuildingDevelopmentSimulator;
    cJXAutoRefCount<cIVQMLotManager> mpLotManager;
    cJXAutoRefCount<cIVQMNeighborsSimulator> mpNeighborsSimulator;
    cJXAutoRefCount<cIVQMOrdinanceSimulator> mpOrdinanceSimulator;
    cJXAutoRefCount<cIVQMResidentialSimulator> mpResidentialSimulator;
    uint32 mCensusPhase = kCensusDone;
    ScanningIterator mCensusScan;
    tCensus mNewCensus;
    // IDs that the last pass of a link walk that did not come to rest changed.
    std::vector<uint32> mChangingIds;
    tCities mRegionCities;
    tCities mExportPartners;
    tDemands mDemands;
    tEconomyLinks mEconomyLinks;
    tCensus mOldCensus;
    float mOfficeOffset = 0.0f;
    float mIndustryOffset = 0.0f;
    float mOfficeConnectionValue = 0.0f;
    float mFreightConnectionValue = 0.0f;
    tTuning mTuning;

    static tAgentEffectMap mAgentEffectMap;
    static cVQMStaticShutdown sStatics;
    cVQMSimulatorLinks mLinks{this};
};
