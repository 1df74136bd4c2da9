// What the regional city copies from the open city and from the
// establish-city choices, and what it gives a city founded on its tile.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Region/VQMNewCityPreferences.h"
#include "VQM000App/Region/cVQMRegionalCity.h"
#include "VQMAdvisors/Tutorial/cIVQMTutorialSystem.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMSim/Aura/cIVQMAuraSimulator.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Demand/cIVQMDemandSimulator.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"
#include "VQMSim/Ports/cIVQMAirportDeveloper.h"
#include "VQMSim/Ports/cIVQMPortDeveloper.h"
#include "VQMSim/Ports/cIVQMSeaportDeveloper.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"

#include <cstring>
#include <string>

namespace
{
// CopyJobs adds the jobs of these types into mCommercialJobs, so adding or dropping an entry
// changes the city's commercial total.
constexpr uint32 kCommercialJobTypes[] = {0x3111, 0x3121, 0x3131, 0x3321, 0x3331};
constexpr uint32 kIndustrialJobTypes[] = {0x4101, 0x4201, 0x4301, 0x4401};
constexpr float kTileMetres = 1024.0f;
// UpdateCityCache reads tax rates 0 to 11, so mRecord.mTaxRates must have room for at least this
// many.
constexpr int kTaxTypes = 12;

// A name into its fixed field, cut to leave room for the ending zero.
void CopyName(const cJXString& name, char (&field)[VQMNewCityPreferences::kNameSize])
{
    // strncpy writes no ending zero when the name fills all the bytes it may copy, so the next
    // line sets the last byte; after a shorter name the rest of the field is zeroed.
    std::strncpy(field, name.ToChar(), sizeof field - 1);
    field[sizeof field - 1] = '\0';
}

// A fixed field's text, up to its first zero or the field's end.
cJXString NameOf(const char (&field)[VQMNewCityPreferences::kNameSize])
{
    cJXString name;
    // strnlen stops at the field's end, so a field without a zero is still read within its bounds.
    name.FromChar(field, uint32(strnlen(field, sizeof field)));
    return name;
}

// The folder part of a path, with its last '/'; empty without one.
cJXString FolderOf(const cJXString& path)
{
    const std::string text = path.ToChar();
    // For "a/b/c" the last slash is at index 3, so the first 4 characters, "a/b/", are kept.
    const size_t slash = text.rfind('/');
    cJXString folder;
    if (slash != std::string::npos)
        folder.FromChar(text.c_str(), uint32(slash + 1));
    return folder;
}

// The lots of every port the developer keeps that people can use.
template <class tDeveloper>
void AddPortCentres(tDeveloper* developer, std::vector<cIVQMRegionalCity::PointOfInterest>& points)
{
    // Asking for the common port interface lets one template serve both the airport and the
    // seaport developer. A null developer, or one without that interface, adds no points.
    cJXAutoRefCount<cIVQMPortDeveloper> ports;
    if (!developer || !developer->QueryInterface(cIVQMPortDeveloper::kIID, ports.AsPPVoidParam()))
        return;
    std::vector<cIVQMLot*> lots;
    ports->GetAllPortLots(lots);
    for (cIVQMLot* lot : lots)
    {
        if (lot->IsInLivableState())
        {
            float centre[3] = {};
            lot->GetCenter(centre);
            points.push_back({centre[0], centre[1], centre[2]});
        }
        // Lots that were passed over are released too, so a change to this loop must not skip this
        // call with an early continue.
        lot->Release();
    }
}
} // namespace

void cVQMRegionalCity::SetupPreferences(VQMNewCityPreferences& preferences)
{
    CopyName(mRecord.mCityName, preferences.mCityName);
    CopyName(mRecord.mMayorName, preferences.mMayorName);
    preferences.mDifficultyLevel = mRecord.mDifficultyLevel;
}

// The reverse of SetupPreferences. The name is stored before the path is built, because the path
// is made from mCityName and mSerialNumber.
void cVQMRegionalCity::UpdateCityCache(const VQMNewCityPreferences& preferences)
{
    mRecord.mCityName = NameOf(preferences.mCityName);
    mRecord.mMayorName = NameOf(preferences.mMayorName);
    mRecord.mDifficultyLevel = preferences.mDifficultyLevel;
    // The name made safe for a file and kept inside the city's folder.
    const cJXString folder = FolderOf(mSavePath);
    cJXString path;
    // A save path with no '/' gives an empty folder, and then the overload that takes no folder
    // picks the place.
    if (folder.ToChar()[0] == '\0')
        VQMCreateSavePathForCity(mRecord.mCityName, mRecord.mSerialNumber, path);
    else
        VQMCreateSavePathForCity(folder, mRecord.mCityName, mRecord.mSerialNumber, path);
    mSavePath = path;
}

// Hands the record's names, difficulty and size to a city founded here. The result is false for a
// null city and otherwise whatever SetSize reports.
bool cVQMRegionalCity::SetupCity(cIVQMCity* city)
{
    if (!city)
        return false;
    city->SetMayorName(mRecord.mMayorName);
    city->SetCityName(mRecord.mCityName);
    city->SetDifficultyLevel(cIVQMCity::DifficultyLevel(mRecord.mDifficultyLevel));
    cJXString path;
    VQMCreateSavePathForCity(mRecord.mCityName, 0, path);
    city->SetCitySaveFilePath(path);
    // The record keeps the size in region tiles: a width of 4 becomes 4 * 1024 = 4096 metres.
    return city->SetSize(float(mRecord.mWidth) * kTileMetres, float(mRecord.mHeight) * kTileMetres);
}

// Runs when the open city has been initialized and again before each save. Every simulator may be
// null, and then the fields it would have filled keep their earlier values.
void cVQMRegionalCity::UpdateCityCache(cIVQMCity* city)
{
    if (!city)
        return;
    city->GetMayorName(mRecord.mMayorName);
    city->GetCityName(mRecord.mCityName);
    mRecord.mDifficultyLevel = int32(city->GetDifficultyLevel());
    city->GetCitySaveFilePath(mSavePath);
    mRecord.mSerialNumber = city->GetCitySerialNumber();
    mRecord.mbEstablished = city->GetEstablished();
    if (cIVQMAuraSimulator* aura = city->GetAuraSimulator())
        mRecord.mMayorRating = int8(aura->GetMayorRating());
    if (cIVQMBudgetSimulator* budget = city->GetBudgetSimulator())
        for (int tax = 0; tax < kTaxTypes; ++tax)
            mRecord.mTaxRates[size_t(tax)] = budget->GetTaxRate(tax);
    if (cIVQMNeighborsSimulator* neighbors = city->GetNeighborsSimulator())
    {
        neighbors->GetAllConnections(mRecord.mConnections);
        neighbors->UpdateCommodityStats(city);
    }
    // A tutorial city's number comes from its tutorial.
    if (cIVQMTutorialSystem* tutorials = city->GetTutorialSystem(); tutorials && mRecord.mTutorial == -1)
        mRecord.mTutorial = tutorials->GetTutorialGUID();
    if (cIVQMResidentialSimulator* residents = city->GetResidentialSimulator())
    {
        mRecord.mPopulation = int32(residents->GetPopulation());
        mRecord.mWorkforce = VQMPercentage(residents->GetGlobalWorkforcePercent());
    }
    if (cIVQMDemandSimulator* demand = city->GetDemandSimulator())
    {
        // The population summary is refreshed before CopyJobs, which multiplies its job rates by
        // GetPopulation(type).
        demand->GetLocalPopulationSummary(mRecord.mPopulations);
        CopyJobs(demand);
    }
    CopyPointsOfInterest(city);
}

void cVQMRegionalCity::CopyJobs(cIVQMDemandSimulator* demand)
{
    // Jobs are the type's population times the sum of rates 1 to 3; rate 0 is left out. With a
    // population of 201 and rates of 0.25, 0.25 and 0, that is 100.5, cut to 100. The cut happens
    // for each type before the types are summed.
    const auto jobs = [&](uint32 type)
    {
        float perUnit[4] = {};
        demand->CalculateJobsPerUnitOfDemand(perUnit, type, 0);
        return int32(float(GetPopulation(type)) * (perUnit[1] + perUnit[2] + perUnit[3]));
    };
    // Both totals start again from zero, as this runs on each cache update and would otherwise
    // pile up.
    mRecord.mCommercialJobs = 0;
    for (uint32 type : kCommercialJobTypes)
        mRecord.mCommercialJobs += jobs(type);
    mRecord.mIndustrialJobs = 0;
    for (uint32 type : kIndustrialJobTypes)
        mRecord.mIndustrialJobs += jobs(type);
}

// The old points are dropped first, and a kind gets an entry only when it has at least one usable
// lot. A city whose last airport has gone therefore has no kAirports key, rather than a key with
// an empty list.
void cVQMRegionalCity::CopyPointsOfInterest(cIVQMCity* city)
{
    mRecord.mPointsOfInterest.clear();
    std::vector<PointOfInterest> airports;
    std::vector<PointOfInterest> seaports;
    AddPortCentres(city->GetAirportDeveloper(), airports);
    AddPortCentres(city->GetSeaportDeveloper(), seaports);
    if (!airports.empty())
        mRecord.mPointsOfInterest[kAirports] = std::move(airports);
    if (!seaports.empty())
        mRecord.mPointsOfInterest[kSeaports] = std::move(seaports);
}
