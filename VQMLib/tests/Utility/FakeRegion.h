#pragma once
#include "HBFrame/Jaxell/cJXString.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/City/cIVQMNation.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQM000App/City/cIVQMRegionalCity.h"

#include <algorithm>
#include <string>
#include <vector>

// One region in the regions folder, each city covering its tiles, keeping
// what was reloaded and removed.
class cFakeRegion : public cUncounted<cIVQMRegion>
{
public:
    const cIHBString& GetName() override { return mDirectory; }
    const cIHBString& GetDirectoryName() override { return mDirectory; }
    tCityHolder* GetCity(int x, int z) override
    {
        for (tCityHolder& city : mCities)
        {
            int cx = 0, cz = 0, width = 1, height = 1;
            city->GetPosition(cx, cz);
            city->GetCitySize(width, height);
            if (x >= cx && x < cx + std::max(width, 1) && z >= cz && z < cz + std::max(height, 1))
                return &city;
        }
        return nullptr;
    }
    bool RemoveCity(tCityHolder& holder) override
    {
        mRemoved.push_back(Place(holder));
        holder = nullptr;
        return true;
    }
    bool ReloadCity(tCityHolder& holder) override
    {
        mReloaded.push_back(Place(holder));
        return true;
    }
    void GetAllCities(std::vector<tCityHolder>& out) override { out.assign(mCities.begin(), mCities.end()); }
    int GetBaseTerrainHeight() override { return mBaseTerrainHeight; }
    void GetBoundingRect(VQMRect<int>& rect) override { rect = mBoundingRect; }

    static std::string Place(tCityHolder& holder)
    {
        int x = 0, z = 0;
        holder->GetPosition(x, z);
        return std::to_string(x) + "," + std::to_string(z);
    }

    cJXString mDirectory{"region"};
    std::vector<tCityHolder> mCities;
    std::vector<std::string> mReloaded, mRemoved;
    int mBaseTerrainHeight = 0;
    VQMRect<int> mBoundingRect{};
};

class cFakeNation : public cUncounted<cIVQMNation>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    const cIHBString& GetRegionDirectory() override { return mRegions; }
    cIVQMRegion* GetActiveRegion() override { return mpActive; }

    cJXString mRegions;
    cFakeRegion mRegion;
    // The nation's own region unless a test opens another or none.
    cIVQMRegion* mpActive = &mRegion;
};
