#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/cIHBSerializable.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "VQMLib/Utility/cIVQMDemand.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMSim/Growth/cIVQMDemandSimulator.h"

#include <array>
#include <map>
#include <memory>

class cIKZPropertyHolder;
class cIKZResExemplar;
class cIVQMCity;

// The city's demands (see cIVQMDemandSimulator): made from the demand
// exemplars at Init, linked as those exemplars declare, tuned by the
// simulator's tuning exemplar and saved with the city. Main thread only.
class cVQMDemandSimulator : public cIVQMDemandSimulator, public cIHBMessageTarget2, public cIHBSerializable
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

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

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
    // A new demand under id, replacing any held there, queried for iid with
    // a reference for the caller.
    bool CreateNewDemand(uint32 id, uint32 iid, void** out);
    // Holds the demand under its ID, replacing any held there.
    bool AddDemandToSimulator(cIVQMDemand* demand);

    const tEconomyLinks& GetEconomyLinks() const { return mEconomyLinks; }
    const tDemands& GetDemands() const { return mDemands; }
    const tCensus& GetOldCensus() const { return mOldCensus; }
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

    // Demands and their exemplars (cVQMDemandSimulatorExemplars.cpp).
    void CreateDemandsFromAllExemplars();
    void AddLinksFromExemplar(uint32 target, const cIKZPropertyHolder* exemplar);
    void ReadTuning();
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
    uint32 mRefCount = 0;
    cJXAutoRefCount<cIVQMCity> mpCity;
    tDemands mDemands;
    tEconomyLinks mEconomyLinks;
    tCensus mOldCensus;
    float mOfficeOffset = 0.0f;
    float mIndustryOffset = 0.0f;
    float mOfficeConnectionValue = 0.0f;
    float mFreightConnectionValue = 0.0f;
    tTuning mTuning;
};
