/*
 * Gives tests a nation with one region whose cities live in a plain vector of holders. GetCity
 * hands out a pointer to the region's own holder, and RemoveCity empties the holder it is passed,
 * so the vector keeps its length and lookups have to skip the empty slots. Reloads and removals
 * are noted as "x,z" strings for the test to compare. The nation serves its region as index 0 and
 * takes economy modifiers from a map.
 */
#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/City/cIVQMNation.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQM000App/City/cIVQMRegionalCity.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

// One region in the regions folder, each city covering its tiles, keeping
// what was reloaded and removed.
class cFakeRegion : public cUncounted<cIVQMRegion>
{
public:
    const cIHBString& GetName() override { return mDirectory; }
    void SetName(const cIHBString&) override {}
    const cIHBString& GetDirectoryName() override { return mDirectory; }
    void SetDirectoryName(const cIHBString& name) override { mDirectory.Copy(name); }
    bool LoadConfig() override { return true; }
    // Counts holders, not cities: a region whose cities were all removed still succeeds here.
    bool Init() override { return !mCities.empty(); }
    bool Shutdown() override { return true; }
    bool Delete() override { return true; }
    bool InsertCity(cIVQMRegionalCity* city) override
    {
        // Growing the vector may move the holders, so a pointer from an earlier GetCity must not
        // be used after this.
        mCities.emplace_back(city);
        return true;
    }
    bool DeleteCity(tCityHolder& holder) override { return RemoveCity(holder); }
    bool MoveCity(cIVQMRegion*, cIVQMRegionalCity*, int, int) override { return false; }
    eBaseTerrainType GetBaseTerrainType() override { return kBaseTerrainLand; }
    void SetBaseTerrainType(eBaseTerrainType) override {}
    void GetWaterPrefs(uint8& minimum, uint8& maximum) override
    {
        minimum = 60;
        maximum = 100;
    }
    bool ResetTutorialCity(int32) override { return false; }
    void GetCityLocations(std::vector<cLocation>& out) override { out = mLocations; }
    tCityHolder* GetCity(int x, int z) override
    {
        for (tCityHolder& city : mCities)
        {
            // A removed city leaves its holder empty.
            if (!city)
                continue;
            // Starting values for the case that the city leaves its outputs unwritten: one tile at
            // the origin.
            int cx = 0, cz = 0, width = 1, height = 1;
            city->GetPosition(cx, cz);
            city->GetCitySize(width, height);
            // The far edge is exclusive: a city at x = 2 with width 2 covers tiles 2 and 3. A size
            // of 0 is raised to 1, so the city still covers its own tile.
            if (x >= cx && x < cx + std::max(width, 1) && z >= cz && z < cz + std::max(height, 1))
                return &city;
        }
        return nullptr;
    }
    bool RemoveCity(tCityHolder& holder) override
    {
        // Place calls into the city, so it has to run before the holder is emptied, and the holder
        // must not be empty on entry.
        mRemoved.push_back(Place(holder));
        holder = nullptr;
        return true;
    }
    bool ReloadCity(tCityHolder& holder) override
    {
        // Notes the request and leaves the city as it is.
        mReloaded.push_back(Place(holder));
        return true;
    }
    void GetAllCities(std::vector<tCityHolder>& out) override
    {
        // The output is replaced, not appended to, and emptied holders are left out.
        out.clear();
        std::copy_if(mCities.begin(), mCities.end(), std::back_inserter(out),
                     [](const tCityHolder& city) { return bool(city); });
    }
    int GetBaseTerrainHeight() override { return mBaseTerrainHeight; }
    void GetBoundingRect(VQMRect<int>& rect) override { rect = mBoundingRect; }

    static std::string Place(tCityHolder& holder)
    {
        int x = 0, z = 0;
        holder->GetPosition(x, z);
        // A city at x = 4, z = 7 gives "4,7".
        return std::to_string(x) + "," + std::to_string(z);
    }

    cJXString mDirectory{"region"};
    // The tiles; none unless a test lays them out.
    std::vector<cLocation> mLocations;
    std::vector<tCityHolder> mCities;
    std::vector<std::string> mReloaded, mRemoved;
    int mBaseTerrainHeight = 0;
    VQMRect<int> mBoundingRect{};
};

// A nation that answers from its fields. Changing the active region through the interface does
// nothing; a test assigns mpActive itself.
class cFakeNation : public cUncounted<cIVQMNation>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    const cIHBString& GetRegionDirectory() override { return mRegions; }
    int32 GetRegionCount() override { return 1; }
    // Index 0 stands for whatever mpActive points to, even a region other than mRegion; a null
    // pointer gives -1.
    int32 GetActiveRegionIndex() override { return mpActive ? 0 : -1; }
    cIVQMRegion* GetActiveRegion() override { return mpActive; }
    void SetActiveRegion(int32) override {}
    bool GetIndexOfCurrentRegionSettingInPreferences(int32& index) override
    {
        // The index is written although the answer is false, so a caller that ignores the result
        // still reads 0.
        index = 0;
        return false;
    }
    cIVQMRegion* GetRegion(int32 index) override { return index == 0 ? &mRegion : nullptr; }
    void DeleteRegion(int32) override {}
    int32 AddNewRegion(const cIHBString&) override { return -1; }
    void ResetTutorialCities() override {}
    const cIHBString& GetRegionDownloadDirectory() override { return mRegions; }
    float GetEconomyModifier(uint32 demandType) override
    {
        const auto found = mEconomy.find(demandType);
        // A demand type the test did not enter has modifier 0.
        return found == mEconomy.end() ? 0.0f : found->second;
    }

    cJXString mRegions;
    std::map<uint32, float> mEconomy;
    cFakeRegion mRegion;
    // The nation's own region unless a test opens another or none.
    cIVQMRegion* mpActive = &mRegion;
};
