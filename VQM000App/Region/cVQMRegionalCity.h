#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQM000App/Region/VQMRegionalCityRecord.h"

class cIHBMessage2Standard;
class cIVQMDemandSimulator;

// The summary of one city tile (see cIVQMRegionalCity). While its city is
// open and it is the application's current regional city, it follows the
// city through messages: it refreshes itself after the city starts and
// before each save. Main thread only.
class cVQMRegionalCity : public cJXCountedObject<cVQMRegionalCity, eJXLastRelease::kDelete, cIVQMRegionalCity,
                                                 cIHBMessageTarget2, cIHBSerializable>
{
public:
    static constexpr uint32 kMsgCityFileRead = 0x26C63342;
    static constexpr uint32 kMsgCityBeforeSave = 0x26C63343;
    static constexpr uint32 kMsgCityInitialized = 0x26D31EC1;
    static constexpr uint32 kMsgCityShutDown = 0x26D31EC3;
    static constexpr uint32 kMsgEdgesReconciled = 0xCA63D517;
    static constexpr uint32 kMsgConnectionsRebuilt = 0x6AC284F3;
    // The name of a tile where no city is founded yet.
    static constexpr uint32 kRegionTextGroup = 0x6A231EAA;
    static constexpr uint32 kUnfoundedCityName = 0xAA738C4E;
    // The city's names in other languages, by language ID.
    static constexpr uint32 kLocalizedCityNameGroup = 0x6AAEE931;
    static constexpr uint32 kLocalizedMayorNameGroup = 0x6AAEE932;

    cVQMRegionalCity();

    // cIVQMRegionalCity
    bool Init() override;
    bool Shutdown() override;
    void GetPosition(int& x, int& z) override;
    void SetPosition(int x, int z, bool moved) override;
    void GetCitySize(int& width, int& height) override;
    void SetCitySize(int width, int height) override;
    int32 GetPopulation() override { return mRecord.mPopulation; }
    int32 GetCommercialJobs() override { return mRecord.mCommercialJobs; }
    int32 GetIndustrialJobs() override { return mRecord.mIndustrialJobs; }
    int32 GetMayorRating() override { return mRecord.mMayorRating; }
    int32 GetDifficultyLevel() override { return mRecord.mDifficultyLevel; }
    cIVQMNeighborConnection* FindConnection(int type, int x, int z) override;
    void GetAllConnections(tConnectionList& connections) override;
    void ChangeSymmetricConnection(cIVQMNeighborConnection* connection, bool add) override;
    void SetupPreferences(VQMNewCityPreferences& preferences) override;
    void UpdateCityCache(const VQMNewCityPreferences& preferences) override;
    bool SetupCity(cIVQMCity* city) override;
    void UpdateCityCache(cIVQMCity* city) override;
    uint32 GetCitySerialNumber() override { return mRecord.mSerialNumber; }
    void SetCitySerialNumber(uint32 serial) override { mRecord.mSerialNumber = serial; }
    bool GetOriginalLanguageAndCountry(int& language, int& country) override;
    bool GetLastLanguageAndCountry(int& language, int& country) override;
    void GetCitySaveFilePath(cIHBString& out) override;
    void SetCitySaveFilePath(const cIHBString& path) override;
    void GetCityName(cIHBString& out) override;
    void SetCityName(const cIHBString& name) override;
    void GetMayorName(cIHBString& out) override;
    void SetMayorName(const cIHBString& name) override;
    void GetUtilityAdvisorName(cIHBString& out) override;
    void SetUtilityAdvisorName(const cIHBString& name) override;
    void GetCityDescription(cIHBString& out) override;
    void SetCityDescription(const cIHBString& text) override;
    uint32 GetBirthDate() override { return mRecord.mBirthDate; }
    void SetBirthDate(uint32 day) override { mRecord.mBirthDate = day; }
    bool GetEstablished() override { return mRecord.mbEstablished; }
    void SetEstablished(bool established) override { mRecord.mbEstablished = established; }
    void GetWorldPosition(float& x, float& z) override;
    void SetWorldPosition(float x, float z) override;
    float GetWorldBaseElevation() override { return mRecord.mWorldBaseElevation; }
    void SetWorldBaseElevation(float elevation) override { mRecord.mWorldBaseElevation = elevation; }
    int GetWorldHemisphere() override { return mRecord.mWorldZ > 0.0f ? 1 : 2; }
    int32 GetExtrapolatedPopulation(uint32 type) override;
    int32 GetPopulation(uint32 type) override;
    void ExtrapolateGrowth(uint32 type, float amount) override;
    int32 GetAllowableExtrapolation(uint32 type) override;
    float GetTaxRate(uint32 type) override;
    VQMPercentage& GetWorkforcePercentage() override { return mRecord.mWorkforce; }
    int64 GetBudget() override { return int64(mRecord.mBudget); }
    void SetBudget(int64 budget) override { mRecord.mBudget = double(budget); }
    int64 GetIncome() override { return int64(mRecord.mIncome); }
    void SetIncome(int64 income) override { mRecord.mIncome = double(income); }
    double GetExported(uint32 commodity) override { return Commodity(commodity).mExported; }
    void SetExported(uint32 commodity, double value) override;
    double GetImported(uint32 commodity) override { return Commodity(commodity).mImported; }
    void SetImported(uint32 commodity, double value) override;
    double GetProduced(uint32 commodity) override { return Commodity(commodity).mProduced; }
    void SetProduced(uint32 commodity, double value) override;
    double GetDemanded(uint32 commodity) override { return Commodity(commodity).mDemanded; }
    void SetDemanded(uint32 commodity, double value) override;
    double GetCostPerUnit(uint32 commodity) override { return Commodity(commodity).mCostPerUnit; }
    void SetCostPerUnit(uint32 commodity, double value) override;
    double GetCommodityBalance(uint32 commodity) override;
    int32 GetTutorialGUID() override { return mRecord.mTutorial; }
    void SetTutorialGUID(int32 tutorial) override { mRecord.mTutorial = tutorial; }
    bool IsTutorial() override { return mRecord.mTutorial != -1; }
    void SetLocalDeals(const tDealList& deals) override;
    void GetLocalDeals(tDealList& deals) override;
    void UpdateLocalDeals() override;
    void UpdateImportExport() override;
    void GetPointsOfInterest(uint32 type, std::vector<PointOfInterest>& points) override;

    // cIHBMessageTarget2
    bool DoMessage(cIHBMessage2* message) override;

    // cIHBSerializable. A record that does not read leaves the summary as it
    // was.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // Taken when a city is saved: potential = the larger of 1000 and 110%
    // of each positive population, 0 for none.
    void CalculatePotentialPopulations();
    void UpdateExtrapolatedPopulations();
    const VQMRegionalCityRecord& GetRecord() const { return mRecord; }

protected:
    ~cVQMRegionalCity() override = default;

private:
    using tCommodity = VQMRegionalCityRecord::CommodityStats;
    // The entry of a commodity, added at zero when missing.
    tCommodity& Commodity(uint32 commodity) { return mRecord.mCommodities[int32(commodity)]; }
    void SetFigure(uint32 commodity, double tCommodity::*figure, double value);
    void Subscribe(bool on);
    // After a read: what the record leaves to the running game.
    void SettleReadRecord(cIHBIStream& stream, VQMRegionalCityRecord& record);
    bool IsCurrentRegionalCity();
    void DoCityMessage(uint32 type, cIHBMessage2Standard* message);
    // Local deals back to the deals when the open city goes or comes.
    void MergeLocalDeals();
    // Appends the deals of source that concern the open city to
    // destination; a deal whose tiles lack a city leaves source.
    void ExtractLocalDeals(tDealList& source, tDealList& destination, bool remove);
    void UpdateImportExport(cIVQMNeighborDeal* deal);
    // The connection rebuild once the terrain has matched the edges.
    void RebuildConnections(bool edgesChanged);
    void MarkConnectionsForRemoval();
    void TreatAllIncomingConnectionsAsNew();
    void CreateSymmetricConnections();
    void CityCellCounts(int& cellsX, int& cellsZ);
    // Changes off this city's border ring name no edge of it: dropped.
    void DropChangesOffTheRing(VQMRegionalCityRecord& record);
    void CopyJobs(cIVQMDemandSimulator* demand);
    void CopyPointsOfInterest(cIVQMCity* city);

    bool mbInitialised = false;
    VQMRegionalCityRecord mRecord;
    cJXString mSavePath;
};
