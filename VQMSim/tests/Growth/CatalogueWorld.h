#pragma once
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/LotTestConfiguration.h"
#include "VQMLib/tests/Utility/NullVQMLotConfigurationManager.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"
#include "VQMSim/tests/Growth/GrowthWorld.h"

#include <list>

// A lot template of a size whose primary building object a test places,
// open to the zones it lists.
class cCatalogueLotConfiguration : public cLotTestConfiguration
{
public:
    cCatalogueLotConfiguration(uint32 id, uint32 sizeX, uint32 sizeZ)
        : cLotTestConfiguration(id), mSizeX(sizeX), mSizeZ(sizeZ)
    {
    }
    void GetSize(uint32& x, uint32& z) const override
    {
        x = mSizeX;
        z = mSizeZ;
    }
    bool IsCompatibleWithZoneType(int zone) const override { return mZones.contains(zone); }
    cVQMLotConfigurationObject* GetPrimaryBuildingConfigurationObject() override { return &mBuilding; }

    uint32 mSizeX;
    uint32 mSizeZ;
    std::set<int> mZones;
    cVQMLotConfigurationObject mBuilding;
};

class cCatalogueConfigurations : public cUncounted<cNullVQMLotConfigurationManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    void GetObjectIDArray(const cVQMLotConfigurationObject&, std::vector<uint32>& ids) override
    {
        ids.clear();
    }
    const ConfigurationMap& GetLotConfigurationMap() override { return mMap; }
    ConfigurationMap mMap;
};

// The growth world with a message server and lot templates: building
// exemplars and templates are added, then Init reads the catalogue.
class CatalogueWorld : public GrowthWorld
{
protected:
    static constexpr uint32 kGroup = 0x5A5A0001;

    void SetUp() override
    {
        GrowthWorld::SetUp();
        WL::spMS2 = &mServer;
        WL::spLotConfigurationManager = &mConfigurations;
    }
    void TearDown() override
    {
        GrowthWorld::TearDown();
        WL::spMS2 = nullptr;
        WL::spLotConfigurationManager = nullptr;
    }

    // Empties the catalogue, the exemplars and the templates.
    void ForgetCatalogue()
    {
        Sim::StaticShutdown();
        mExemplars.clear();
        mResources.mObjects.clear();
        mLots.clear();
        mConfigurations.mMap.clear();
    }
    // A building exemplar of purpose 1 (residence) and the wealth, sized
    // w x h x d, holding capacity for its own developer type.
    cKZPropertyHolder& Building(uint32 type, uint8 wealth, uint32 capacity, std::vector<float> size = {})
    {
        cKZPropertyHolder& building = Exemplar(kGroup, type, Sim::kBuildingExemplarType);
        cKZPropertyHelp::SetPropertyValue(&building, Sim::kPropPurpose, uint8(1));
        cKZPropertyHelp::SetPropertyValue(&building, Sim::kPropWealth, wealth);
        const uint32 developer = Sim::GetDeveloperType_Static(1, wealth >= 4 ? 0 : wealth);
        cKZPropertyHelp::SetPropertyValue(&building, Sim::kPropCapacities,
                                          std::vector<uint32>{developer, capacity});
        if (!size.empty())
            cKZPropertyHelp::SetPropertyValue(&building, Sim::kPropSize, size);
        return building;
    }
    // A template of sizeX x sizeZ cells for zone 1 whose building object
    // names the type at (x, z) in the orientation.
    cCatalogueLotConfiguration& Lot(uint32 sizeX, uint32 sizeZ, uint32 buildingType, float x, float z,
                                    uint8 orientation = 0)
    {
        auto& lot = mLots.emplace_back(0x7000 + uint32(mLots.size()), sizeX, sizeZ);
        lot.mZones = {1};
        lot.mBuilding.mIDs = {buildingType};
        lot.mBuilding.mPosition[0] = x;
        lot.mBuilding.mPosition[2] = z;
        lot.mBuilding.mOrientation = orientation;
        mConfigurations.mMap[lot.GetID()] = &lot;
        return lot;
    }

    cFakeMessageServer2 mServer;
    cCatalogueConfigurations mConfigurations;
    std::list<cCatalogueLotConfiguration> mLots;
};
