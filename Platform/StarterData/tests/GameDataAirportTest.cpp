// The generated data folder's airport, read back the way a city reads it:
// the lot through the lot configuration manager, the stand's and the
// runway markers' exemplars as the aircraft manager asks them, and the
// airplane into the aircraft manager's catalogue with its model.
#include "Platform/StarterData/Transport/GameDataAirport.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "Platform/StarterData/Buildings/GameDataBuildings.h"
#include "Platform/StarterData/Buildings/GameDataProps.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DMaterialManager.h"
#include "Q3DLib/cQ3DModelInstanceAnimated.h"
#include "Q3DLib/cQ3DResModelFactory.h"
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQMAutomata/Aircraft/cVQMAircraftManager.h"
#include "VQMAutomata/Catalog/cVQMAutomataExemplarCatalog.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"
#include "VQMSim/Protection/cVQMFirePlaneDispatchSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using namespace GameDataFolder;
using Object = cVQMLotConfigurationObject;

class GameDataAirport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mData.IsOpen()) << mData.Failure();
        cHBPersistResourceManager* manager = mData.Manager();
        manager->RegisterObjectFactory(cPackageWriter::kExemplarFactoryClass, cIKZResExemplar::kType,
                                       cJXAutoRefCount<cKZResExemplarFactory>(new cKZResExemplarFactory));
        manager->RegisterObjectFactory(cQ3DResModelFactory::kClassID, kModelType,
                                       cJXAutoRefCount<cQ3DResModelFactory>(new cQ3DResModelFactory));
        ASSERT_TRUE(mData.Start(cJXAutoRefCount<cQ3DMaterialManager>(new cQ3DMaterialManager)));
        WL::spRM = manager;
    }
    void TearDown() override { WL::spRM = nullptr; }

    uint32 ExemplarValue(uint32 group, uint32 instance, uint32 property) const
    {
        cJXAutoRefCount<cIKZResExemplar> exemplar;
        uint32 value = 0;
        if (mData.Manager()->GetResource({cIKZResExemplar::kType, group, instance}, cIKZResExemplar::kIID,
                                         exemplar.AsPPVoidParam(), 0, nullptr))
            cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(), property, value);
        return value;
    }

    std::vector<float> ExemplarFloats(uint32 group, uint32 instance, uint32 property) const
    {
        cJXAutoRefCount<cIKZResExemplar> exemplar;
        std::vector<float> values;
        if (mData.Manager()->GetResource({cIKZResExemplar::kType, group, instance}, cIKZResExemplar::kIID,
                                         exemplar.AsPPVoidParam(), 0, nullptr))
            cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(), property, values);
        return values;
    }

    cWrittenDataPackage mData{"-airport", kAirportPackage};
};

// The stand hosts one airplane of the hosted airplanes' group and is a
// fire plane's station, of the size a building gives under its size
// property; each marker marks an end of runway 1.
TEST_F(GameDataAirport, TheStandHostsAnAirplaneAndTheMarkersNumberRunwayOne)
{
    EXPECT_EQ(ExemplarFloats(kAirportBuildingGroup, kAirportStandBuildingType, kSizeProperty),
              (std::vector<float>{kAirportStandSide, kAirportStandHeight, kAirportStandSide}));
    EXPECT_EQ(ExemplarValue(kAirportBuildingGroup, kAirportStandBuildingType,
                            cVQMAircraftManager::kPropHostedAircraft),
              2u);
    EXPECT_EQ(ExemplarValue(kAirportBuildingGroup, kAirportStandBuildingType,
                            kVQMFirePlaneSourceTable.propAircraftCount),
              1u);
    EXPECT_EQ(
        ExemplarValue(kPropExemplarGroup, kRunwayMarkerPropType, cVQMAircraftManager::kPropRunwayNumber), 1u);
    EXPECT_EQ(ExemplarValue(kPropExemplarGroup, kRunwayMarkerPropType, kExemplarTypeProperty),
              kPropExemplarType);
}

// The lot as a city's lot configuration manager loads it: the stand in
// the middle of its length, and the two runway ends along it, both inside.
TEST_F(GameDataAirport, TheLotHoldsTheStandAndARunwayEndAtEachEndOfItsLength)
{
    cFakeMessageServer2 server;
    WL::spMS2 = &server;
    cVQMBuildingDevelopmentSimulator::StaticInit();
    cJXAutoRefCount<cVQMLotConfigurationManager> manager(new cVQMLotConfigurationManager);
    manager->Init();
    cIVQMLotConfiguration* lot = manager->GetLotConfiguration(kAirportLotID);
    ASSERT_NE(lot, nullptr);
    uint32 width = 0, depth = 0;
    lot->GetSize(width, depth);
    EXPECT_EQ(width, kAirportLotWidth);
    EXPECT_EQ(depth, kAirportLotDepth);
    const Object* stand = lot->GetPrimaryBuildingConfigurationObject();
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(stand->mIDs, std::vector<uint32>{kAirportStandBuildingType});
    EXPECT_FLOAT_EQ(stand->mPosition[0], width * 16.0f / 2);
    std::vector<float> ends;
    for (const Object& object : lot->GetLotConfigurationObjectArray())
        if (object.mKind == Object::kProp && object.mIDs == std::vector<uint32>{kRunwayMarkerPropType})
        {
            EXPECT_FLOAT_EQ(object.mPosition[2], kAirportRunwayZ);
            ends.push_back(object.mPosition[0]);
        }
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_GT(std::fabs(ends[1] - ends[0]), width * 16.0f * 0.8f) << "the runway runs the lot's length";
    manager->Shutdown();
    manager = nullptr;
    cVQMLotConfigurationManager::StaticShutdown(nullptr);
    cVQMBuildingDevelopmentSimulator::StaticShutdown();
    WL::spMS2 = nullptr;
}

// The aircraft manager catalogues the airplane for the hosted airplanes'
// group and the fire planes' group, and its model is as wide as its wings
// and as long as its fuselage.
TEST_F(GameDataAirport, TheAirplaneIsCataloguedForBothGroupsAndItsModelLoads)
{
    cVQMAutomataExemplarCatalog catalog(cVQMAircraftManager::kAircraftExemplarType, 0);
    catalog.ScanExemplars();
    ASSERT_EQ(catalog.GetExemplarData().size(), 1u);
    const auto& entry = catalog.GetExemplarData().front();
    EXPECT_EQ(entry.automataGroup, kAirplaneGroup);
    EXPECT_TRUE(catalog.CanCreateGroup(kAirplaneGroup));
    EXPECT_TRUE(catalog.CanCreateGroup(kFirePlaneGroup));

    cJXAutoRefCount<cIQ3DModelInstanceAnimated> model;
    ASSERT_TRUE(GetAnimatedModelFromResourceKey(
        entry.modelKey, reinterpret_cast<cIQ3DModelInstanceAnimated**>(model.AsPPVoidParam())));
    cQ3DBoundingBox bounds;
    model->GetWorldBounds(bounds);
    EXPECT_FLOAT_EQ(bounds.maximum.x - bounds.minimum.x, kAirplaneSpan);
    EXPECT_FLOAT_EQ(bounds.maximum.z - bounds.minimum.z, kAirplaneLength);
    model = nullptr;
    catalog.Clear();
}
} // namespace
