#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQM000App/City/cIVQMRegionalCity.h"

#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class cJXRandom;

// One region folder: its settings file "region.ini", its tile layout
// "config.bmp" and its saved cities, each city placed on the tile its
// summary names. Cities that fit no free tile are moved to the download
// folder. Main thread only.
class cVQMRegion : public cIVQMRegion
{
public:
    static constexpr uint32 kImageType = 0x856DDBAC;
    static constexpr uint32 kLayoutGroup = 0x6A1EED2C;
    static constexpr uint32 kStockLayout = 0x2A1F0276;
    static constexpr uint32 kFirstLayoutTemplate = 0x6C3568C4;
    static constexpr uint32 kRegionTextGroup = 0x6A231EAA;
    static constexpr uint32 kTutorialCityType = 0x6A5B7BF5;
    static constexpr uint32 kTutorialCityGroup = 0x6A5B7B57;
    static constexpr int32 kDefaultWaterMinimum = 60;
    static constexpr int32 kDefaultWaterMaximum = 100;

    cVQMRegion() = default;
    cVQMRegion(const cVQMRegion&) = delete;
    cVQMRegion& operator=(const cVQMRegion&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    const cIHBString& GetName() override { return mName; }
    void SetName(const cIHBString& name) override { mName.Copy(name); }
    const cIHBString& GetDirectoryName() override { return mDirectoryName; }
    void SetDirectoryName(const cIHBString& name) override { mDirectoryName.Copy(name); }
    bool LoadConfig() override;
    bool Init() override;
    bool Shutdown() override;
    bool Delete() override;
    tCityHolder* GetCity(int x, int z) override;
    bool InsertCity(cIVQMRegionalCity* city) override;
    bool RemoveCity(tCityHolder& holder) override;
    bool DeleteCity(tCityHolder& holder) override;
    bool ReloadCity(tCityHolder& holder) override;
    bool MoveCity(cIVQMRegion* source, cIVQMRegionalCity* city, int x, int z) override;
    void GetAllCities(std::vector<tCityHolder>& out) override;
    eBaseTerrainType GetBaseTerrainType() override { return mBaseTerrainType; }
    void SetBaseTerrainType(eBaseTerrainType type) override { mBaseTerrainType = type; }
    int GetBaseTerrainHeight() override;
    void GetWaterPrefs(uint8& minimum, uint8& maximum) override;
    bool ResetTutorialCity(int32 number) override;
    void GetCityLocations(std::vector<cLocation>& out) override { out = mLocations; }
    void GetBoundingRect(VQMRect<int>& rect) override;

    // A new region with a folder of its own, named after name (made safe
    // for files, " (2)", " (3)" ... while taken) and given a layout template
    // of the game data. One reference for the caller.
    static cVQMRegion* CreateRegion(const cIHBString& name);
    static cVQMRegion* CreateStarterRegion();
    // The base terrain height of each base terrain type, from the region
    // screen's tuning.
    static void SetBaseTerrainHeight(eBaseTerrainType type, int height);

    // The region's folder, ending with a separator.
    std::string Folder() const;
    // The summaries of the city files in the folder, each with its file;
    // files that do not read are left out.
    static std::vector<cJXAutoRefCount<cIVQMRegionalCity>> LoadCitiesFromDirectory(const std::string& folder);

private:
    ~cVQMRegion() = default;

    static cJXRandom& Random();
    void LoadCityLocations();
    void LoadCities();
    bool IsCitySpaceOccupied(cIVQMRegionalCity* city);
    bool FitsItsTile(cIVQMRegionalCity* city) const;
    void MoveOverflowCitiesToDownloadDirectory();
    void SaveConfig();
    void ForgetAllCities();
    // The region's own holder of the city of a holder handed in, or null.
    tCityHolder* OwnHolder(tCityHolder& holder);
    void EraseFromMap(cIVQMRegionalCity* city);
    void RegisterOnMap(tCityHolder* holder);
    uint32 FreeSerialNumber(uint32 serial);
    bool HasSerialNumber(uint32 serial);
    void PickLayoutTemplate();
    // Gives the summary in a moved city's file its new serial and place.
    static bool RewriteMovedSummary(const cJXString& path, uint32 serial, int x, int z);

    static uint64 Key(int x, int z) { return uint64(uint32(x)) << 32 | uint32(z); }

    uint32 mRefCount = 0;
    bool mbInitialized = false;
    bool mbInitResult = false;
    cJXString mName;
    cJXString mDirectoryName;
    eBaseTerrainType mBaseTerrainType = kBaseTerrainLand;
    int32 mWaterMinimum = kDefaultWaterMinimum;
    int32 mWaterMaximum = kDefaultWaterMaximum;
    std::vector<cLocation> mLocations;
    // Every tile unit a city covers names the same holder; the holders are
    // the region's and keep their addresses while a city sits on them.
    std::unordered_map<uint64, tCityHolder*> mCityMap;
    std::list<tCityHolder> mHolders;
    std::vector<cJXAutoRefCount<cIVQMRegionalCity>> mOverflow;

    static int sBaseTerrainHeights[2];
};
