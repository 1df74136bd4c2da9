#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMSim/Neighbors/cIVQMNeighborConnection.h"
#include "VQMSim/Neighbors/cIVQMNeighborDeal.h"

#include <list>
#include <vector>

class cIHBString;
class cIVQMCity;
class VQMPercentage;
struct VQMNewCityPreferences;

// The summary of one city tile of a region, as the region view shows it
// without loading the city. It answers cIHBSerializable: its saved form
// begins with its own uint16 version, and reading refuses a bad record.
class cIVQMRegionalCity : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x69D2BE1D;
    // The class the class registry makes regional cities of.
    static constexpr uint32 kCLSID = 0x6A037C24;

    virtual bool Init() = 0;
    // Before a summary read from a city's file takes this one's place.
    virtual bool Shutdown() = 0;
    // In region tiles.
    virtual void GetPosition(int& x, int& z) = 0;
    // A moved city's connections and deals follow it to its new tiles.
    virtual void SetPosition(int x, int z, bool moved) = 0;
    virtual void GetCitySize(int& width, int& height) = 0;
    virtual void SetCitySize(int width, int height) = 0;
    virtual int32 GetPopulation() = 0;
    virtual int32 GetCommercialJobs() = 0;
    virtual int32 GetIndustrialJobs() = 0;
    virtual int32 GetMayorRating() = 0;
    virtual int32 GetDifficultyLevel() = 0;

    // The first connection of that type ending at the cell; null when none.
    virtual cIVQMNeighborConnection* FindConnection(int type, int x, int z) = 0;
    using tConnectionList = std::list<cJXAutoRefCount<cIVQMNeighborConnection>>;
    // Replaces the list's content with the city's connections.
    virtual void GetAllConnections(tConnectionList& connections) = 0;
    // The edge connections a neighbour adds or takes away are recorded here,
    // for this city to replay when it is next opened; connection is the
    // open city's.
    virtual void ChangeSymmetricConnection(cIVQMNeighborConnection* connection, bool add) = 0;

    // The names and difficulty a city is founded with, both ways.
    virtual void SetupPreferences(VQMNewCityPreferences& preferences) = 0;
    virtual void UpdateCityCache(const VQMNewCityPreferences& preferences) = 0;
    // Gives a new city on this tile its size, position and names.
    virtual bool SetupCity(cIVQMCity* city) = 0;
    // Takes in what the open city's summary shows.
    virtual void UpdateCityCache(cIVQMCity* city) = 0;

    // 0 for none.
    virtual uint32 GetCitySerialNumber() = 0;
    virtual void SetCitySerialNumber(uint32 serial) = 0;
    virtual bool GetOriginalLanguageAndCountry(int& language, int& country) = 0;
    virtual bool GetLastLanguageAndCountry(int& language, int& country) = 0;
    virtual void GetCitySaveFilePath(cIHBString& out) = 0;
    virtual void SetCitySaveFilePath(const cIHBString& path) = 0;
    virtual void GetCityName(cIHBString& out) = 0;
    virtual void SetCityName(const cIHBString& name) = 0;
    virtual void GetMayorName(cIHBString& out) = 0;
    virtual void SetMayorName(const cIHBString& name) = 0;
    virtual void GetUtilityAdvisorName(cIHBString& out) = 0;
    virtual void SetUtilityAdvisorName(const cIHBString& name) = 0;
    virtual void GetCityDescription(cIHBString& out) = 0;
    virtual void SetCityDescription(const cIHBString& text) = 0;
    // The day number of the city's founding.
    virtual uint32 GetBirthDate() = 0;
    virtual void SetBirthDate(uint32 day) = 0;
    virtual bool GetEstablished() = 0;
    virtual void SetEstablished(bool established) = 0;
    // In metres.
    virtual void GetWorldPosition(float& x, float& z) = 0;
    virtual void SetWorldPosition(float x, float z) = 0;
    virtual float GetWorldBaseElevation() = 0;
    virtual void SetWorldBaseElevation(float elevation) = 0;
    // 1 north (world z above 0), else 2.
    virtual int GetWorldHemisphere() = 0;
    // The population of a demand key as extrapolated since the city was
    // last saved, else as saved; 0 for a key without a value.
    virtual int32 GetExtrapolatedPopulation(uint32 key) = 0;
    // The population of a demand key as saved; 0 for a key without a value.
    virtual int32 GetPopulation(uint32 key) = 0;
    // Adds to the extrapolated population of a demand key.
    virtual void ExtrapolateGrowth(uint32 key, float amount) = 0;
    // How much of a developer type the city can still take in; at least 0.
    virtual int32 GetAllowableExtrapolation(uint32 developerType) = 0;
    // The city's tax rate for a developer type, in percent.
    virtual float GetTaxRate(uint32 developerType) = 0;
    virtual VQMPercentage& GetWorkforcePercentage() = 0;

    // The city's funds and monthly income as its last session left them.
    virtual int64 GetBudget() = 0;
    virtual void SetBudget(int64 budget) = 0;
    virtual int64 GetIncome() = 0;
    virtual void SetIncome(int64 income) = 0;

    // Commodities: 1 power, 2 water, 3 garbage disposal, in units a month.
    virtual double GetExported(uint32 commodity) = 0;
    virtual void SetExported(uint32 commodity, double value) = 0;
    virtual double GetImported(uint32 commodity) = 0;
    virtual void SetImported(uint32 commodity, double value) = 0;
    virtual double GetProduced(uint32 commodity) = 0;
    virtual void SetProduced(uint32 commodity, double value) = 0;
    virtual double GetDemanded(uint32 commodity) = 0;
    virtual void SetDemanded(uint32 commodity, double value) = 0;
    virtual double GetCostPerUnit(uint32 commodity) = 0;
    virtual void SetCostPerUnit(uint32 commodity, double value) = 0;
    // (imported + produced) - (exported + demanded).
    virtual double GetCommodityBalance(uint32 commodity) = 0;

    // -1 for a city that is no tutorial city.
    virtual int32 GetTutorialGUID() = 0;
    virtual void SetTutorialGUID(int32 tutorial) = 0;
    virtual bool IsTutorial() = 0;

    // The deals with neighbours that involve this city on either side.
    using tDealList = std::list<cJXAutoRefCount<cIVQMNeighborDeal>>;
    // Keeps the list's deals that involve this city and updates its imports
    // and exports.
    virtual void SetLocalDeals(const tDealList& deals) = 0;
    virtual void GetLocalDeals(tDealList& deals) = 0;
    // Takes in the deals waiting for this city and makes them live.
    virtual void UpdateLocalDeals() = 0;
    // Recomputes the exported and imported amounts from the deals.
    virtual void UpdateImportExport() = 0;

    // A port lot's centre, in metres.
    struct PointOfInterest
    {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        bool operator==(const PointOfInterest&) const = default;
    };
    // Types of points of interest.
    static constexpr uint32 kAirports = 0;
    static constexpr uint32 kSeaports = 1;
    // Replaces points with those of the type; leaves it alone when the type
    // has none.
    virtual void GetPointsOfInterest(uint32 type, std::vector<PointOfInterest>& points) = 0;

protected:
    ~cIVQMRegionalCity() override = default;
};
