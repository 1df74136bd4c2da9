/*
 * Stands in for a city of the region, with its place, serial number, budget, commodity figures and
 * neighbor deals held in plain members that a test can set and inspect. Deals feed the figures:
 * setting the local deals keeps those that touch this city's tiles, then recomputes exports and
 * imports from the active ones. Waiting deals join the local ones only when UpdateLocalDeals is
 * called. Many other getters give fixed answers, and their setters do nothing.
 */
#pragma once
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQMLib/Utility/VQMPercentage.h"
#include "VQMSim/Neighbors/cIVQMNeighborConnection.h"
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A regional city that saves only its serial number after its version, and
// refuses any other version when it reads. Its tiles and save file are the
// test's to set.
class cTestRegionalCity : public cIVQMRegionalCity, public cIHBSerializable, public cJXRefCount
{
public:
    static constexpr uint16 kVersion = 13;

    bool QueryInterface(uint32 iid, void** out) override
    {
        // Each interface needs its own cast, since the two bases lie at different addresses within
        // the object. A request for cIHBUnknown gets the regional city side, so that it yields the
        // same pointer each time.
        if (iid == cIHBSerializable::kIID)
            *out = static_cast<cIHBSerializable*>(this);
        else if (iid == cIVQMRegionalCity::kIID || iid == cIHBUnknown::kIID)
            *out = static_cast<cIVQMRegionalCity*>(this);
        else
            return false;
        AddRef();
        return true;
    }
    // Both interfaces declare the counting methods; these overrides lead them to the one count in
    // cJXRefCount.
    uint32 AddRef() override { return cJXRefCount::AddRef(); }
    uint32 Release() override { return cJXRefCount::Release(); }

    bool Init() override
    {
        ++mInits;
        return true;
    }
    bool Shutdown() override
    {
        ++mShutdowns;
        return true;
    }
    void GetPosition(int& x, int& z) override
    {
        x = mX;
        z = mZ;
    }
    void GetCitySize(int& width, int& height) override
    {
        width = mWidth;
        height = mHeight;
    }
    void SetPosition(int x, int z, bool) override
    {
        mX = x;
        mZ = z;
    }
    void SetCitySize(int width, int height) override
    {
        mWidth = width;
        mHeight = height;
    }
    int32 GetPopulation() override { return 0; }
    int32 GetCommercialJobs() override { return 0; }
    int32 GetIndustrialJobs() override { return 0; }
    int32 GetMayorRating() override { return 0; }
    int32 GetDifficultyLevel() override { return 0; }
    cIVQMNeighborConnection* FindConnection(int, int, int) override { return nullptr; }
    void GetAllConnections(tConnectionList& connections) override { connections.clear(); }
    void ChangeSymmetricConnection(cIVQMNeighborConnection* connection, bool add) override
    {
        // Only noted: GetAllConnections still gives an empty list afterwards.
        mChanges.emplace_back(connection, add);
    }
    void SetupPreferences(VQMNewCityPreferences&) override {}
    void UpdateCityCache(const VQMNewCityPreferences&) override {}
    bool SetupCity(cIVQMCity*) override { return false; }
    void UpdateCityCache(cIVQMCity*) override {}
    uint32 GetCitySerialNumber() override { return mSerial; }
    void SetCitySerialNumber(uint32 serial) override { mSerial = serial; }
    bool GetOriginalLanguageAndCountry(int& language, int& country) override
    {
        return NoLanguage(language, country);
    }
    bool GetLastLanguageAndCountry(int& language, int& country) override
    {
        return NoLanguage(language, country);
    }
    static bool NoLanguage(int& language, int& country)
    {
        // Reports success with zeros, so callers cannot tell from the result that no language was
        // stored.
        language = country = 0;
        return true;
    }
    void GetCitySaveFilePath(cIHBString& out) override { out.FromChar(mSavePath.c_str()); }
    void SetCitySaveFilePath(const cIHBString& path) override { mSavePath = path.ToChar(); }
    void GetCityName(cIHBString& out) override { out.FromChar(""); }
    void SetCityName(const cIHBString&) override {}
    void GetMayorName(cIHBString& out) override { out.FromChar(""); }
    void SetMayorName(const cIHBString&) override {}
    void GetUtilityAdvisorName(cIHBString& out) override { out.FromChar(""); }
    void SetUtilityAdvisorName(const cIHBString&) override {}
    void GetCityDescription(cIHBString& out) override { out.FromChar(""); }
    void SetCityDescription(const cIHBString&) override {}
    uint32 GetBirthDate() override { return 0; }
    void SetBirthDate(uint32) override {}
    // Follows from the serial number alone; SetEstablished has no effect on it.
    bool GetEstablished() override { return mSerial != 0; }
    void SetEstablished(bool) override {}
    void GetWorldPosition(float& x, float& z) override { x = z = 0.0f; }
    void SetWorldPosition(float, float) override {}
    float GetWorldBaseElevation() override { return 0.0f; }
    void SetWorldBaseElevation(float) override {}
    int GetWorldHemisphere() override { return 2; }
    double GetCommodityBalance(uint32 commodity) override
    {
        // What comes in less what goes out: with 10 imported, 50 produced, 20 exported and 35
        // demanded the balance is 5.
        return GetImported(commodity) + GetProduced(commodity) - GetExported(commodity) -
               GetDemanded(commodity);
    }
    int32 GetTutorialGUID() override { return -1; }
    void SetTutorialGUID(int32) override {}
    bool IsTutorial() override { return false; }
    void GetPointsOfInterest(uint32, std::vector<PointOfInterest>&) override {}
    int32 GetExtrapolatedPopulation(uint32 key) override
    {
        // Uses find and not the index operator, so that asking for an unknown key adds no entry to
        // the map a test may inspect.
        const auto found = mPopulations.find(key);
        return found == mPopulations.end() ? 0 : found->second;
    }
    int32 GetPopulation(uint32 key) override { return GetExtrapolatedPopulation(key); }
    // Adds up the amounts per key, starting from 0. The populations are not touched, so
    // GetExtrapolatedPopulation answers as before.
    void ExtrapolateGrowth(uint32 key, float amount) override { mGrowth[key] += amount; }
    int32 GetAllowableExtrapolation(uint32 developerType) override
    {
        const auto found = mAllowable.find(developerType);
        return found == mAllowable.end() ? 0 : found->second;
    }
    float GetTaxRate(uint32 developerType) override
    {
        const auto found = mTaxRates.find(developerType);
        // Developer types without an entry are taxed at 7, not at 0 as the other lookups would
        // suggest.
        return found == mTaxRates.end() ? 7.0f : found->second;
    }
    // Gives out the member itself, so a caller's changes through the reference stay in this city.
    VQMPercentage& GetWorkforcePercentage() override { return mWorkforce; }

    int64 GetBudget() override { return mBudget; }
    void SetBudget(int64 budget) override { mBudget = budget; }
    int64 GetIncome() override { return mIncome; }
    void SetIncome(int64 income) override { mIncome = income; }

    double GetExported(uint32 commodity) override { return Value(kExported, commodity); }
    // Value returns a reference into the table, which is why the setters can assign to its result.
    void SetExported(uint32 commodity, double value) override { Value(kExported, commodity) = value; }
    double GetImported(uint32 commodity) override { return Value(kImported, commodity); }
    void SetImported(uint32 commodity, double value) override { Value(kImported, commodity) = value; }
    double GetProduced(uint32 commodity) override { return Value(kProduced, commodity); }
    void SetProduced(uint32 commodity, double value) override { Value(kProduced, commodity) = value; }
    double GetDemanded(uint32 commodity) override { return Value(kDemanded, commodity); }
    void SetDemanded(uint32 commodity, double value) override { Value(kDemanded, commodity) = value; }
    double GetCostPerUnit(uint32 commodity) override { return Value(kCostPerUnit, commodity); }
    void SetCostPerUnit(uint32 commodity, double value) override { Value(kCostPerUnit, commodity) = value; }

    void SetLocalDeals(const tDealList& deals) override
    {
        ++mSetLocalDealsCalls;
        // The old list is dropped before the new one is read, so the argument must not be
        // mLocalDeals itself. GetLocalDeals hands out a copy, which can be passed back.
        mLocalDeals.clear();
        for (cIVQMNeighborDeal* deal : deals)
            if (Involves(deal))
                mLocalDeals.emplace_back(deal);
        // Has to follow the loop, because the figures are summed from the list just built.
        UpdateImportExport();
    }
    void GetLocalDeals(tDealList& deals) override { deals = mLocalDeals; }
    void UpdateLocalDeals() override
    {
        for (cIVQMNeighborDeal* deal : mWaitingDeals)
        {
            // Marks the deal as live before it joins the local ones. The deals are taken without
            // the check by Involves, and the figures stay as they are until the next
            // UpdateImportExport.
            deal->SetFlags(cIVQMNeighborDeal::kNotLive, false);
            mLocalDeals.emplace_back(deal);
        }
        mWaitingDeals.clear();
    }
    // The active deals' amounts, each on this city's side of it.
    void UpdateImportExport() override
    {
        ++mUpdateImportExportCalls;
        // The sums below add to the table, so they must start from zero or repeated calls would
        // count deals twice. This also discards exports and imports set by hand for commodities 1
        // to 3; slot 0 is not cleared.
        for (uint32 commodity = 1; commodity <= kCommodities; ++commodity)
            Value(kExported, commodity) = Value(kImported, commodity) = 0.0;
        for (cIVQMNeighborDeal* deal : mLocalDeals)
            if (deal->CheckFlagsAnd(cIVQMNeighborDeal::kActive))
            {
                // The type is seen from the city side of the connection, so the other side has the
                // opposite role. A buying deal with this city on the city side is an import, and
                // so is a selling deal with this city on the other side; the two mixed cases are
                // exports.
                const bool buys = cIVQMNeighborDeal::IsBuyingType(deal->GetType()) == IsCitySide(deal);
                // Drops the lowest bit of the type's low four bits, so two neighboring types share
                // a commodity: 0 and 1 give 1, 2 and 3 give 2, 4 and 5 give 3. From 6 on the
                // result exceeds 3 and lands in the spare slot.
                const uint32 commodity = ((deal->GetType() & 0xF) >> 1) + 1;
                Value(buys ? kImported : kExported, commodity) += deal->GetAmount();
            }
    }

    // Tells whether the deal's city side cell is one of this city's tiles, which decides the
    // direction of its amounts.
    bool IsCitySide(cIVQMNeighborDeal* deal) const
    {
        int32 x = 0, z = 0;
        deal->GetRegionCellOnCitySideOfConnection(x, z);
        return Covers(x, z);
    }
    // Either end of the connection is enough, so a deal is kept by the cities on both sides of it.
    bool Involves(cIVQMNeighborDeal* deal) const
    {
        int32 x = 0, z = 0;
        deal->GetRegionCellOnOtherSideOfConnection(x, z);
        return IsCitySide(deal) || Covers(x, z);
    }
    // The far edges are excluded: at mX 2 with width 2, the tiles 2 and 3 are covered and 4
    // belongs to the next city.
    bool Covers(int32 x, int32 z) const { return x >= mX && x < mX + mWidth && z >= mZ && z < mZ + mHeight; }

    bool Write(cIHBOStream& stream) const override
    {
        // Six bytes in all, two for the version and four for the serial number. Read takes them in
        // the same order, so the two must change together.
        return stream.SetUint16(kVersion) && stream.SetUint32(mSerial);
    }
    bool Read(cIHBIStream& stream) override
    {
        uint16 version = 0;
        // Stops at the first failure, so with a wrong version the serial number is neither read
        // nor changed.
        return stream.GetUint16(version) && version == kVersion && stream.GetUint32(mSerial);
    }
    uint32 GetHBCLSID() const override { return kCLSID; }

    // Zero means the city is not established.
    uint32 mSerial = 0;
    // The connections it was told of, and whether they were added.
    std::vector<std::pair<cIVQMNeighborConnection*, bool>> mChanges;
    std::string mSavePath;
    // In region tiles.
    int mX = 0;
    int mZ = 0;
    int mWidth = 1;
    int mHeight = 1;
    int mInits = 0;
    int mShutdowns = 0;
    std::map<uint32, int32> mPopulations;
    std::map<uint32, float> mGrowth;
    std::map<uint32, int32> mAllowable;
    std::map<uint32, float> mTaxRates;
    VQMPercentage mWorkforce{0.5f};

    // The figures are the rows of mFigures, and kFigures is their count, so a new one must be
    // placed before it.
    enum Figure
    {
        kExported,
        kImported,
        kProduced,
        kDemanded,
        kCostPerUnit,
        kFigures
    };
    static constexpr uint32 kCommodities = 3;
    // Commodities outside 1 to 3 share a spare slot.
    double& Value(Figure figure, uint32 commodity)
    {
        // Slot 0 serves 0 and whatever lies above 3, so a value set for commodity 5 is also read
        // back for 9.
        return mFigures[figure][commodity >= 1 && commodity <= kCommodities ? commodity : 0];
    }
    int64 mBudget = 0;
    int64 mIncome = 0;
    std::array<std::array<double, kCommodities + 1>, kFigures> mFigures{};
    tDealList mLocalDeals;
    // Filled by the test; UpdateLocalDeals moves its deals to mLocalDeals and empties it.
    tDealList mWaitingDeals;
    int mSetLocalDealsCalls = 0;
    // Also counts the calls made by SetLocalDeals, so one such call raises both counters.
    int mUpdateImportExportCalls = 0;
};
