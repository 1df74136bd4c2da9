/*
 * Exercises the manager of lot templates: its queries and their cache, its generic lots, its
 * repairs, and how it loads and saves. The fixture supplies a building catalogue and preferences
 * through the shared WL pointers, and most tests then add templates by hand. Loaded templates are
 * shared between managers through static state, so the fixture shuts that state down after
 * releasing its manager. Queries hand out references inside a set, which the tests give back with
 * ClearLotConfigurationSet.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQM000App/tests/Occupants/LotBuildingCatalogue.h"
#include "VQM000App/tests/Occupants/LotTemplateExemplars.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cVQMLotConfigurationFilter.h"

#include <gtest/gtest.h>

namespace
{
using Object = cVQMLotConfigurationObject;
using Manager = cVQMLotConfigurationManager;

// Counts the templates it is asked about and includes those of one size.
class cCountingLotFilter : public cVQMLotConfigurationFilter
{
public:
    bool IsLotConfigurationIncluded(cIVQMLotConfiguration* configuration) override
    {
        // The count tells a cached answer from a fresh one: it stays put when the manager does not
        // ask again.
        ++mAsked;
        uint32 x = 0, z = 0;
        configuration->GetSize(x, z);
        return x == 1;
    }
    int mAsked = 0;
};

class LotConfigurationManagerTest : public ::testing::Test
{
protected:
    LotConfigurationManagerTest()
    {
        mPreviousBuildings = WL::spBuildingDevelopmentSim;
        mPreviousPreferences = WL::spPreferences;
        // The pointers must be in place before Init, which loads templates according to the
        // preferences. The manager already exists by now, because its member initializer runs
        // before this body.
        WL::spBuildingDevelopmentSim = &mCatalogue;
        WL::spPreferences = &mPreferences;
        mManager->Init();
    }
    ~LotConfigurationManagerTest() override
    {
        // The order counts: the manager goes first, then the state shared by managers, and the
        // previous pointers come back last, so the shutdown still sees the fixture's objects.
        mManager = nullptr;
        Manager::StaticShutdown(nullptr);
        WL::spBuildingDevelopmentSim = mPreviousBuildings;
        WL::spPreferences = mPreviousPreferences;
    }

    // A template of the size and families, with one building object of the
    // family 0xF1 standing at the centre of an 8 x 8 m footprint.
    cJXAutoRefCount<cVQMLotConfiguration> Template(uint32 id, uint8 size, std::vector<uint32> families = {})
    {
        cJXAutoRefCount<cVQMLotConfiguration> configuration(new cVQMLotConfiguration);
        configuration->SetID(id);
        configuration->SetSize(size, size);
        configuration->SetFamilyIDs(std::move(families));
        configuration->GetLotConfigurationObjectArray().push_back(BuildingAt(8.0f, 8.0f, 8.0f, 8.0f));
        return configuration;
    }
    static Object BuildingAt(float x, float z, float width, float depth, std::vector<uint32> ids = {0xF1})
    {
        // Positions hold x, height and z, but the corners hold x and z alone, so index 1 of a
        // corner goes with index 2 of the position. For x = 4.04 and width 8 the footprint runs
        // from 0.04 to 8.04.
        Object building;
        building.mPosition[0] = x;
        building.mPosition[2] = z;
        building.mMin[0] = x - width / 2;
        building.mMin[1] = z - depth / 2;
        building.mMax[0] = x + width / 2;
        building.mMax[1] = z + depth / 2;
        building.mIDs = std::move(ids);
        return building;
    }

    cLotBuildingCatalogue mCatalogue;
    VQMPreferences mPreferences;
    cIVQMBuildingDevelopmentSimulator* mPreviousBuildings = nullptr;
    VQMPreferences* mPreviousPreferences = nullptr;
    // The member declared last, since it works with the catalogue and preferences above it.
    cJXAutoRefCount<Manager> mManager{new Manager};
};
} // namespace

TEST_F(LotConfigurationManagerTest, ReplacingKeepsFamiliesAndCacheWhileAdditionsAndRemovalsDiscardIt)
{
    const auto first = Template(1, 1, {0xA1});
    mManager->AddLotConfiguration(first, true);
    mManager->AddLotConfiguration(Template(2, 2, {0xA2}), true);
    cCountingLotFilter filter;
    mManager->RegisterLotConfigurationFilter(&filter);
    // Registering a filter evaluates nothing; the first query does.
    EXPECT_EQ(filter.mAsked, 0);

    Manager::ConfigurationSet found;
    EXPECT_EQ(mManager->GetLotConfigurationsByFilter(found, &filter), 1u);
    // Both templates were asked about, and the one of size 1 was included.
    EXPECT_EQ(filter.mAsked, 2);
    EXPECT_TRUE(found.contains(first.operator cVQMLotConfiguration*()));
    // Gives back the references that the query put in the set; dropping the set's contents by hand
    // would leak them.
    mManager->ClearLotConfigurationSet(found);

    // The same ID again: replaced, the cached result and families kept.
    const auto replacement = Template(1, 1, {0xA9});
    EXPECT_TRUE(mManager->AddLotConfiguration(replacement, true));
    EXPECT_EQ(mManager->GetLotConfiguration(1), replacement.operator cVQMLotConfiguration*());
    // The replacement brought family 0xA9, but the set still lists 0xA1 from the template it
    // replaced.
    EXPECT_EQ(mManager->GetLotConfigurationFamilyIDSet(), (Manager::FamilyIDSet{0xA1, 0xA2}));
    mManager->GetLotConfigurationsByFilter(found, &filter);
    EXPECT_EQ(filter.mAsked, 2);
    mManager->ClearLotConfigurationSet(found);

    mManager->AddLotConfiguration(Template(3, 1, {0xA3}), true);
    EXPECT_EQ(mManager->GetLotConfigurationsByFilter(found, &filter), 2u);
    // An addition drops the cached result, so all three templates are asked about again: 2 + 3 =
    // 5.
    EXPECT_EQ(filter.mAsked, 5);
    mManager->ClearLotConfigurationSet(found);

    EXPECT_TRUE(mManager->RemoveLotConfiguration(3));
    EXPECT_FALSE(mManager->RemoveLotConfiguration(3));
    EXPECT_EQ(mManager->GetLotConfiguration(3), nullptr);
    EXPECT_EQ(mManager->GetLotConfigurationsByFilter(found, &filter), 1u);
    // The removal drops it once more, and the two that are left bring the count to 5 + 2 = 7.
    EXPECT_EQ(filter.mAsked, 7);
    mManager->ClearLotConfigurationSet(found);
    // The filter is a local and the manager belongs to the fixture, so it is unregistered before
    // it goes out of scope.
    mManager->UnregisterLotConfigurationFilter(&filter);
}

TEST_F(LotConfigurationManagerTest, QueriesCountEveryMatchAndHoldOneReferenceEach)
{
    mManager->AddLotConfiguration(Template(1, 1, {0xA1}), true);
    mManager->AddLotConfiguration(Template(2, 2, {0xA1, 0xA2}), true);
    mManager->AddLotConfiguration(Template(3, 2, {0xA2}), true);
    Manager::ConfigurationSet found;
    EXPECT_EQ(mManager->GetLotConfigurationsByFamily(found, 0xA1), 2u);
    // The result counts matches, not new members: template 2 is in the set already and is counted
    // again, so two matches add just one template.
    EXPECT_EQ(mManager->GetLotConfigurationsBySize(found, 2, 2), 2u);
    EXPECT_EQ(found.size(), 3u);
    // A null filter matches every template.
    EXPECT_EQ(mManager->GetLotConfigurationsByFilter(found, nullptr), 3u);
    EXPECT_EQ(found.size(), 3u);
    // One reference from the map, one from the set.
    cIVQMLotConfiguration* second = mManager->GetLotConfiguration(2);
    // Release returns the remaining count, so adding a reference and releasing it reads the count
    // without changing it.
    second->AddRef();
    // Three queries found this template, yet the set holds a single reference to it.
    EXPECT_EQ(second->Release(), 2u);
    mManager->ClearLotConfigurationSet(found);
    EXPECT_TRUE(found.empty());
    second->AddRef();
    EXPECT_EQ(second->Release(), 1u);

    Manager::IDSet ids;
    EXPECT_EQ(mManager->GetLotConfigurationIDsByFamily(ids, 0xA2), 2u);
    EXPECT_EQ(mManager->GetLotConfigurationIDsBySize(ids, 1, 1), 1u);
    EXPECT_EQ(ids, (Manager::IDSet{1, 2, 3}));
}

TEST_F(LotConfigurationManagerTest, GenericLotsFitTheFamilysLargestBuilding)
{
    // The largest width and the largest depth come from different types, 20 m from 0x102 and 36 m
    // from 0x101. With cells of 16 m that takes 2 by 3 cells, whose centre is at (16, 24).
    mCatalogue.AddType(0xF1, 0x101, 12.0f, 36.0f);
    mCatalogue.AddType(0xF1, 0x102, 20.0f, 8.0f);
    // Without a profile there is no size to go by, and the generic lot becomes one cell with a 4
    // by 4 m building.
    mCatalogue.AddType(0xF2, 0x201);
    struct Case
    {
        uint32 family;
        uint32 sizeX, sizeZ;
        float x, z, width, depth;
    };
    for (const Case& c :
         {Case{0xF1, 2, 3, 16.0f, 24.0f, 20.0f, 36.0f}, Case{0xF2, 1, 1, 8.0f, 8.0f, 4.0f, 4.0f}})
    {
        cIVQMLotConfiguration* generic = nullptr;
        ASSERT_TRUE(mManager->CreateGenericLotConfiguration(&generic, c.family));
        cJXAutoRefCount<cIVQMLotConfiguration> held(generic);
        // The pointer arrives with a reference of its own. Once the holder has added one, the
        // first is released, so the template is freed even when an assertion leaves the loop
        // early.
        generic->Release();
        uint32 x = 0, z = 0;
        generic->GetSize(x, z);
        EXPECT_EQ(x, c.sizeX);
        EXPECT_EQ(z, c.sizeZ);
        EXPECT_FLOAT_EQ(generic->GetMaximumSlopeBeforeFoundation(), 5.0f);
        EXPECT_TRUE(generic->GetFamilyIDArray().empty());
        ASSERT_EQ(generic->GetLotConfigurationObjectCount(), 1u);
        const Object& building = generic->GetLotConfigurationObjectArray()[0];
        EXPECT_EQ(building.mIDs, (std::vector<uint32>{c.family}));
        EXPECT_FLOAT_EQ(building.mPosition[0], c.x);
        EXPECT_FLOAT_EQ(building.mPosition[1], 0.0f);
        EXPECT_FLOAT_EQ(building.mPosition[2], c.z);
        EXPECT_FLOAT_EQ(building.mMax[0] - building.mMin[0], c.width);
        EXPECT_FLOAT_EQ(building.mMax[1] - building.mMin[1], c.depth);
    }
    // A pointer that is not null and is never followed; it shows that a failed call clears the
    // output.
    cIVQMLotConfiguration* unknown = reinterpret_cast<cIVQMLotConfiguration*>(this);
    EXPECT_FALSE(mManager->CreateGenericLotConfiguration(&unknown, 0xF3));
    EXPECT_EQ(unknown, nullptr);
}

TEST_F(LotConfigurationManagerTest, RepairsAnswerTheFirstReasonMet)
{
    // The family's one building is 8 by 8 m, so any other footprint in the cases has to be
    // corrected to that size.
    mCatalogue.AddType(0xF1, 0x101, 8.0f, 8.0f);
    mCatalogue.mWalls = {0x51};
    struct Case
    {
        const char* name;
        Object object;
        std::vector<uint32> walls;
        int reason;
        size_t objectsLeft;
    };
    Object rotated = BuildingAt(8.0f, 8.0f, 6.0f, 8.0f);
    rotated.mOrientation = 1;
    Object offCentre = BuildingAt(8.0f, 8.0f, 8.0f, 8.0f);
    // The footprint runs from 4 to 12 in x, so a position of 13 lies outside it.
    offCentre.mPosition[0] = 13.0f;
    // Each case gives the object, the walls, the expected reason and the number of objects left.
    // An object whose last ID is unknown goes away with it, while one that still has a known ID
    // stays. The case at x = 12 ends at 12 + 4 = 16, exactly the width of the lot, and is reported
    // as outside.
    const std::vector<Case> cases = {
        {"in place", BuildingAt(8.0f, 8.0f, 8.0f, 8.0f), {0x51}, Manager::kNothingChanged, 1},
        {"unknown family only", BuildingAt(8.0f, 8.0f, 8.0f, 8.0f, {0xBAD}), {}, Manager::kIDRemoved, 0},
        {"one unknown family", BuildingAt(8.0f, 8.0f, 8.0f, 8.0f, {0xBAD, 0xF1}), {}, Manager::kIDRemoved, 1},
        {"wrong footprint", BuildingAt(8.0f, 8.0f, 6.0f, 8.0f), {}, Manager::kFootprintChanged, 1},
        {"quarter turn", rotated, {}, Manager::kFootprintChanged, 1},
        {"0.04 m from the edge", BuildingAt(4.04f, 8.0f, 8.0f, 8.0f), {}, Manager::kFootprintOutsideLot, 1},
        {"past the far edge", BuildingAt(12.0f, 8.0f, 8.0f, 8.0f), {}, Manager::kFootprintOutsideLot, 1},
        {"centre outside", offCentre, {}, Manager::kCentreMoved, 1},
        {"unknown wall", BuildingAt(8.0f, 8.0f, 8.0f, 8.0f), {0x51, 0x52}, Manager::kRetainingWallRemoved, 1},
    };
    for (const Case& c : cases)
    {
        const auto configuration = Template(1, 1);
        configuration->GetLotConfigurationObjectArray() = {c.object};
        configuration->GetRetainingWallIDArray() = c.walls;
        EXPECT_EQ(mManager->FixLotConfiguration(configuration), c.reason) << c.name;
        const std::vector<Object>& objects = configuration->GetLotConfigurationObjectArray();
        ASSERT_EQ(objects.size(), c.objectsLeft) << c.name;
        if (c.objectsLeft == 0)
            continue;
        EXPECT_EQ(objects[0].mIDs, (std::vector<uint32>{0xF1})) << c.name;
        // The 6 m footprints have grown to the building's 8 m, and the others have kept their
        // width.
        EXPECT_NEAR(objects[0].mMax[0] - objects[0].mMin[0], 8.0f, 0.001f) << c.name;
        EXPECT_GE(objects[0].mPosition[0], objects[0].mMin[0]) << c.name;
        EXPECT_LE(objects[0].mPosition[0], objects[0].mMax[0]) << c.name;
        // Repaired once, a template stays as it is.
        if (c.reason != Manager::kFootprintOutsideLot)
        {
            EXPECT_EQ(mManager->FixLotConfiguration(configuration), Manager::kNothingChanged) << c.name;
        }
    }
    // The footprint 0.04 m from the edge is reported, never moved; one
    // unknown wall goes per repair.
    const auto nearEdge = Template(1, 1);
    nearEdge->GetLotConfigurationObjectArray() = {BuildingAt(4.04f, 8.0f, 8.0f, 8.0f)};
    mManager->FixLotConfiguration(nearEdge);
    EXPECT_NEAR(nearEdge->GetLotConfigurationObjectArray()[0].mMin[0], 0.04f, 1e-6f);
    const auto walls = Template(1, 1);
    walls->GetRetainingWallIDArray() = {0x51, 0x52, 0x53};
    mManager->FixLotConfiguration(walls);
    // 0x52 is the first unknown wall and is gone; 0x53 would need another repair.
    EXPECT_EQ(walls->GetRetainingWallIDArray(), (std::vector<uint32>{0x51, 0x53}));
}

TEST_F(LotConfigurationManagerTest, BuildingTestsAndObjectTypesFollowTheCatalogue)
{
    mCatalogue.AddType(0xF1, 0x101, 8.0f, 8.0f, 30);
    mCatalogue.AddType(0xF1, 0x102, 8.0f, 8.0f, 10);
    const auto configuration = Template(1, 1);
    Object* object = nullptr;
    EXPECT_TRUE(mManager->LotConfigurationHasBuildingFamily(configuration, 0xF1, &object));
    // The output points into the template's own array, so it holds only until that array is
    // changed.
    EXPECT_EQ(object, &configuration->GetLotConfigurationObjectArray()[0]);
    // The output still points at the object found before, so the null below shows that a miss
    // clears it.
    EXPECT_FALSE(mManager->LotConfigurationHasBuildingFamily(configuration, 0, &object));
    EXPECT_EQ(object, nullptr);
    // The object names just family 0xF1; the type is found through the catalogue's list for that
    // family. A null output is accepted.
    EXPECT_TRUE(mManager->LotConfigurationHasBuildingType(configuration, 0x102, nullptr));
    EXPECT_FALSE(mManager->LotConfigurationHasBuildingType(configuration, 0x201, nullptr));

    // Holds a leftover value to show that the call replaces the contents.
    std::vector<uint32> ids{7};
    // Mixes a type with a family. The type is kept as it is and the family expands to 0x101 and
    // 0x102, so 0x102 appears twice: duplicates are not removed.
    Object mixed = BuildingAt(8.0f, 8.0f, 8.0f, 8.0f, {0x102, 0xF1});
    mManager->GetObjectIDArray(mixed, ids);
    EXPECT_EQ(ids, (std::vector<uint32>{0x102, 0x101, 0x102}));

    // The city's start fills in every template the manager holds.
    mManager->AddLotConfiguration(configuration, true);
    cJXAutoRefCount<cJXMessage2Standard> started(new cJXMessage2Standard);
    started->SetType(Manager::kPostCityInitMessage);
    mManager->DoMessage(started);
    // Smallest and largest capacity over the family's two types, 10 and 30.
    EXPECT_EQ(configuration->GetMinBuildingCapacity(), 10);
    EXPECT_EQ(configuration->GetMaxBuildingCapacity(), 30);
    EXPECT_TRUE(configuration->IsMixedBuilding());
    configuration->GetLotConfigurationObjectArray()[0].mIDs = {0xF9};
    // With a family the catalogue does not know, the values go back to zero instead of keeping the
    // earlier 10 and 30.
    mManager->InitBuildingInformation(configuration);
    EXPECT_EQ(configuration->GetMinBuildingCapacity(), 0);
    EXPECT_EQ(configuration->GetMaxBuildingCapacity(), 0);
    EXPECT_FALSE(configuration->IsMixedBuilding());
}

TEST_F(LotConfigurationManagerTest, LoadsTheTemplateGroupOncePerDetailLevel)
{
    // The fixture's manager has been through Init already. Both it and the shared state must go
    // first, or the exemplars put below would not be read.
    mManager = nullptr;
    Manager::StaticShutdown(nullptr);
    cLotTemplateExemplars exemplars;
    exemplars.Put(0x10, 2, 1, 1,
                  {cLotTemplateExemplars::ObjectWords(Object::kProp, 0x20, {8, 0, 8}, {7, 7}, {9, 9}, {1})});
    exemplars.Put(0x11, 0, 1, 1, {});
    // The same form in another group is no lot template.
    cHBPersistResourceKey elsewhere = cLotTemplateExemplars::Key(0x12);
    elsewhere.group = 0x1234;
    exemplars.mForms.mSegment->mRecords[elsewhere] =
        exemplars.mForms.mSegment->mRecords[cLotTemplateExemplars::Key(0x10)];

    // Set before Init, which picks the templates for the detail level in force at that moment.
    mPreferences.mVideo.mGraphicDetail = 3;
    mManager = new Manager;
    mManager->Init();
    // One template out of three records: neither 0x11 nor the record in the other group was taken.
    EXPECT_EQ(mManager->GetLotConfigurationMap().size(), 1u);
    cIVQMLotConfiguration* loaded = mManager->GetLotConfiguration(0x10);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetLotConfigurationObjectCount(), 1u);

    // Another city at the same level shares the loaded templates.
    cJXAutoRefCount<Manager> second(new Manager);
    second->Init();
    // The same pointer, not an equal copy, shows that the second manager did not load again.
    EXPECT_EQ(second->GetLotConfiguration(0x10), loaded);

    // Another level makes the next manager load anew. The template is still there, but its prop is
    // left out at this level.
    mPreferences.mVideo.mGraphicDetail = 2;
    second = new Manager;
    second->Init();
    ASSERT_NE(second->GetLotConfiguration(0x10), nullptr);
    EXPECT_EQ(second->GetLotConfiguration(0x10)->GetLotConfigurationObjectCount(), 0u);
}

TEST_F(LotConfigurationManagerTest, RecordStartsWithItsVersionAndRefusesOthers)
{
    cJXMemOStream saved;
    EXPECT_TRUE(mManager->Write(saved));
    const std::vector<uint8> bytes = saved.GetBytes();
    ASSERT_GE(bytes.size(), 2u);
    // The version takes two bytes, low byte first, so 1 is stored as 1, 0.
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 0);
    // A later version, an earlier one, and a record that ends halfway through the version number.
    for (const std::vector<uint8>& wrong :
         {std::vector<uint8>{2, 0}, std::vector<uint8>{0, 0}, std::vector<uint8>{1}})
    {
        cJXMemIStream stream(wrong.data(), wrong.size());
        cJXAutoRefCount<Manager> loaded(new Manager);
        EXPECT_FALSE(loaded->Read(stream)) << wrong.size();
    }
}
