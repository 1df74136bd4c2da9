// The generated data folder's ferry, read back the way the game reads it:
// the terminal lot through its configuration at full detail, the props
// and the building that make the lot a terminal for the traffic simulator
// and the watercraft manager, and the ferry of the manager's ferry group
// wearing a model the package holds.
#include "Platform/StarterData/Transport/GameDataFerry.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Transport/GameDataTransit.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQMAutomata/Catalog/cVQMAutomataExemplarCatalog.h"
#include "VQMAutomata/Watercraft/cVQMWatercraftManager.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
using Object = cVQMLotConfigurationObject;
constexpr uint8 kFullLotDetail = 3;

// Opens the ferry package afresh for each test, since GoogleTest builds a new fixture object every
// time, and publishes its manager through WL::spRM for loaders that take no manager argument.
class GameDataFerry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, though TearDown() still runs.
        ASSERT_TRUE(mData.IsOpen()) << mData.Failure();
        // Exemplars can be read only after their factory is known to the manager, so it is
        // registered before the manager is published.
        ASSERT_TRUE(mData.Manager()->RegisterObjectFactory(
            GameDataFolder::cPackageWriter::kExemplarFactoryClass, cIKZResExemplar::kType, mExemplars));
        WL::spRM = mData.Manager();
    }
    // Runs before the fixture's members are destroyed, so the global is already null when mData
    // and its manager go.
    void TearDown() override { WL::spRM = nullptr; }

    // Fetches one exemplar from the ferry package by group and instance. The result of
    // GetResource() isn't looked at, so a caller has to test the returned pointer before using it.
    cJXAutoRefCount<cIKZResExemplar> Exemplar(uint32 group, uint32 instance) const
    {
        cJXAutoRefCount<cIKZResExemplar> exemplar;
        mData.Manager()->GetResource({cIKZResExemplar::kType, group, instance}, cIKZResExemplar::kIID,
                                     exemplar.AsPPVoidParam(), 0, nullptr);
        return exemplar;
    }

    cWrittenDataPackage mData{"-ferry", GameDataFolder::kFerryPackage};
    cJXAutoRefCount<cKZResExemplarFactory> mExemplars{new cKZResExemplarFactory};
};

TEST_F(GameDataFerry, TheTerminalLotHoldsItsBuildingAndItsMarkersAndBerthFacingTheWater)
{
    cJXAutoRefCount<cVQMLotConfiguration> lot(new cVQMLotConfiguration);
    // Load() gets only a key and a detail level; the package behind the key comes from WL::spRM,
    // set in SetUp().
    ASSERT_TRUE(lot->Load({cIKZResExemplar::kType, cVQMLotConfigurationManager::kLotConfigurationGroup,
                           GameDataFolder::kFerryTerminalLotID},
                          kFullLotDetail));
    EXPECT_TRUE(lot->IsCompatibleWithWater());
    uint32 x = 0, z = 0;
    lot->GetSize(x, z);
    EXPECT_EQ(x, GameDataFolder::kFerryTerminalLotSide);
    EXPECT_EQ(z, GameDataFolder::kFerryTerminalLotSide);
    const Object* building = lot->GetPrimaryBuildingConfigurationObject();
    ASSERT_NE(building, nullptr);
    // Comparing with a one-element vector also rules out a building object that lists any further
    // ID.
    EXPECT_EQ(building->mIDs, std::vector<uint32>{GameDataFolder::kFerryTerminalBuildingType});

    // Prop type and the quarter turns it is given; and whether it stands
    // on the water's column of the lot (the far one across) rather than
    // the landward column, where a road beside the lot meets the cells in
    // which travellers board and land.
    std::map<uint32, uint8> props;
    std::map<uint32, bool> onTheWaterColumn;
    // The edge between the two columns, in metres: an x of 8 falls in the landward column, while
    // 16 or 24 counts as the water's.
    const float cellMetres = 16.0f;
    // Props that list several IDs are left out, because both maps need a single type as their key.
    for (const Object& object : lot->GetLotConfigurationObjectArray())
        if (object.mKind == Object::kProp && object.mIDs.size() == 1)
        {
            // Keyed by type, so each entry holds the turns of the last prop of that type in the
            // array.
            props[object.mIDs[0]] = object.mOrientation;
            onTheWaterColumn[object.mIDs[0]] = object.mPosition[0] >= cellMetres;
        }
    const std::map<uint32, bool> expectedColumns{{GameDataFolder::kFerryDepartureMarkerType, false},
                                                 {GameDataFolder::kFerryArrivalMarkerType, false},
                                                 {GameDataFolder::kFerryWaterMarkerType, true},
                                                 {GameDataFolder::kFerryBerthPropType, true}};
    // Whole maps are compared, so an extra single-ID prop type fails as surely as a missing one.
    EXPECT_EQ(onTheWaterColumn, expectedColumns);
    const std::map<uint32, uint8> expected{{GameDataFolder::kFerryDepartureMarkerType, 1},
                                           {GameDataFolder::kFerryArrivalMarkerType, 1},
                                           {GameDataFolder::kFerryWaterMarkerType, 1},
                                           {GameDataFolder::kFerryBerthPropType, 1}};
    EXPECT_EQ(props, expected);
}

TEST_F(GameDataFerry, TheBuildingIsAPassengerTerminalAndOnlyTheBerthMakesABoatTerminal)
{
    const cJXAutoRefCount<cIKZResExemplar> building =
        Exemplar(GameDataFolder::kFerryExemplarGroup, GameDataFolder::kFerryTerminalBuildingType);
    ASSERT_TRUE(building);
    uint8 ferryType = 0xFF;
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(building->AsIKZPropertyHolder(),
                                                  cVQMTrafficSimulator::kPropFerryType, ferryType));
    EXPECT_EQ(ferryType, cIVQMTrafficSimulator::kFerryTypePassenger);

    for (const uint32 type :
         {GameDataFolder::kFerryDepartureMarkerType, GameDataFolder::kFerryArrivalMarkerType,
          GameDataFolder::kFerryWaterMarkerType, GameDataFolder::kFerryBerthPropType})
    {
        // Adds the prop type to any failure message inside the loop, which otherwise wouldn't tell
        // the four passes apart.
        SCOPED_TRACE(type);
        const cJXAutoRefCount<cIKZResExemplar> prop = Exemplar(GameDataFolder::kFerryExemplarGroup, type);
        ASSERT_TRUE(prop);
        // The property must be present on the berth and absent from the three markers; one
        // equality covers both cases as the loop passes over all four.
        EXPECT_EQ(prop->AsIKZPropertyHolder()->HasProperty(cVQMWatercraftManager::kPropertyFerryTerminal),
                  type == GameDataFolder::kFerryBerthPropType);
    }
}

TEST_F(GameDataFerry, TheFerryIsOfTheManagersFerryGroupAndItsModelIsInThePackage)
{
    const cJXAutoRefCount<cIKZResExemplar> ferry =
        Exemplar(GameDataFolder::kFerryExemplarGroup, GameDataFolder::kFerryExemplarInstance);
    ASSERT_TRUE(ferry);
    const cIKZPropertyHolder* holder = ferry->AsIKZPropertyHolder();
    uint32 kind = 0, group = 0;
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(holder, GameDataFolder::kExemplarTypeProperty, kind));
    EXPECT_EQ(kind, cVQMWatercraftManager::kExemplarKind);
    EXPECT_TRUE(
        cKZPropertyHelp::GetPropertyValue(holder, cVQMAutomataExemplarCatalog::kPropAutomataGroup, group));
    EXPECT_EQ(group, cVQMWatercraftManager::kGroupFerry);
    std::vector<uint32> model;
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(holder, cVQMAutomataExemplarCatalog::kPropModelKey, model));
    // Has to be fatal, because model[0] to model[2] are indexed below.
    ASSERT_EQ(model.size(), 3u);
    EXPECT_EQ(model, (std::vector<uint32>{GameDataFolder::kModelType, GameDataFolder::kTransitModelGroup,
                                          GameDataFolder::kFerryModelInstance}));
    // Receives the segment that holds the model's key, so the model's presence is shown without
    // loading it. The cast in the call only turns the untyped output pointer into the type the
    // call takes.
    cJXAutoRefCount<cIHBPersistDBSegment> segment;
    EXPECT_TRUE(mData.Manager()->FindDBSegment(
        {model[0], model[1], model[2]}, reinterpret_cast<cIHBPersistDBSegment**>(segment.AsPPVoidParam())));
}
} // namespace
