/*
 * Makes lot templates of chosen sizes and hands them to a caller through a filter, so that a test
 * decides which templates compete. The manager owns the templates and puts bare pointers into the
 * caller's set, which must therefore not outlive it. Its two counters show how often it was
 * queried and how often a set was cleared.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/tests/Utility/LotTestConfiguration.h"
#include "VQMLib/tests/Utility/NullVQMLotConfigurationManager.h"
#include "VQMSim/Lots/cIVQMLotConfigurationFilter.h"

#include <memory>
#include <vector>

// A template of a size for one purpose and a wealth (1 unless told), whose
// building family holds one building type.
class cSizedTemplate : public cLotTestConfiguration
{
public:
    cSizedTemplate(uint32 id, uint32 sx, uint32 sz, bool building)
        : cLotTestConfiguration(id), mSx(sx), mSz(sz)
    {
        mBuilding.mIDs = {Family(id)};
        mbBuilding = building;
    }
    // Family and type are fixed offsets from the ID, so ID 3 gives family 0x103 and type 0x203,
    // and a test can get one from the other by arithmetic.
    static uint32 Family(uint32 id) { return 0x100 + id; }
    static uint32 Type(uint32 id) { return 0x200 + id; }

    void GetSize(uint32& x, uint32& z) const override
    {
        x = mSx;
        z = mSz;
    }
    bool IsCompatibleWithPurposeType(int purpose) const override { return purpose == mPurpose; }
    bool IsCompatibleWithWealthType(int wealth) const override { return wealth == mWealth; }
    cVQMLotConfigurationObject* GetPrimaryBuildingConfigurationObject() override
    {
        // Null makes a template without a building; its family list stays filled either way.
        return mbBuilding ? &mBuilding : nullptr;
    }

    uint32 mSx, mSz;
    int mPurpose = 1;
    int mWealth = 1;
    bool mbBuilding = true;
    cVQMLotConfigurationObject mBuilding;
};

// The templates a filter lets through.
class cSizedTemplates : public cUncounted<cNullVQMLotConfigurationManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    uint32 GetLotConfigurationsByFilter(ConfigurationSet& set, cIVQMLotConfigurationFilter* filter) override
    {
        for (const auto& configuration : mTemplates)
            if (filter->IsLotConfigurationIncluded(configuration.get()))
                set.insert(configuration.get());
        ++mQueries;
        return uint32(set.size());
    }
    void ClearLotConfigurationSet(ConfigurationSet& set) override
    {
        set.clear();
        ++mClears;
    }

    std::vector<std::unique_ptr<cSizedTemplate>> mTemplates;
    int mQueries = 0;
    int mClears = 0;
};
