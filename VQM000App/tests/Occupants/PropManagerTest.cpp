/*
 * Runs the prop manager against a real occupant manager and checks its catalogue, the props it
 * makes and the lists it keeps by lot, street tile, city and building. The fixture puts three
 * exemplars into the game data and sets the global services, but leaves the manager's Init to
 * Start, so a test can add exemplars first. Props are then added through the manager and read back
 * through occupant lists, which Take copies and releases. The catalogue is static, so it outlives
 * a manager and has to be cleared after each test.
 */
#include "HBFrame/Halberd/cHBCommandParameterSet.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQM000App/Occupants/cVQMPropManager.h"
#include "VQM000App/tests/Occupants/PropClassesDirector.h"
#include "VQM000App/tests/Occupants/PropExemplars.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMRes/tests/RecordForms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32 kPropGroup = 0x5A0C0001;
constexpr uint32 kLamp = 0x100;
constexpr uint32 kBench = 0x200;
// The family that both lamp and bench name in their exemplars.
constexpr uint32 kStreetFurniture = 0xF0000001;
// Used by no exemplar, neither as a type nor as a family.
constexpr uint32 kUnknown = 0xDEAD;

// Cells of 16 m from the origin, as the occupant manager's city sees them.
class cGridCity : public cSizedCity
{
public:
    // 64 cells of 16 m make 1024 m, the size that SetUp gives the occupant manager; the two have
    // to agree.
    cGridCity() : cSizedCity(64, 64) {}
    void PositionToCell(float x, float z, int& cellX, int& cellZ) const override
    {
        // Flooring before the cast keeps positions below zero out of cell 0: -8 m gives -0.5 and
        // so cell -1, where a bare cast would give 0. Inside the city, 40 m falls in cell 2 and
        // 48.5 m in cell 3.
        cellX = int(std::floor(x / 16.0f));
        cellZ = int(std::floor(z / 16.0f));
    }
    void CellCornerToPosition(int cellX, int cellZ, float& x, float& z) const override
    {
        // Gives the low corner of the cell, so cell 2 starts at 32 m and ends where cell 3 starts,
        // at 48 m.
        x = 16.0f * float(cellX);
        z = 16.0f * float(cellZ);
    }
};

// A lot that answers with a fixed rectangle of cells. Both ends of the rectangle belong to the
// lot, as the lot test below relies on.
class cRectLot : public cUncounted<cNullVQMLot>
{
public:
    explicit cRectLot(const VQMRect<int>& cells) : mCells(cells) {}
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mCells; }

private:
    VQMRect<int> mCells;
};

class cRaisedTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    // The same height everywhere, and not zero, so a prop found at 42 must have got its height
    // from the terrain.
    float GetAltitude(float, float) const override { return 42.0f; }
};

// Works on its own copy, so the caller's vector keeps its order. It serves comparisons where the
// order of the result does not matter.
std::vector<uint32> Sorted(std::vector<uint32> values)
{
    std::sort(values.begin(), values.end());
    return values;
}
} // namespace

// A prop manager over a real occupant manager in a 1024 m city, with the
// prop classes in the class registry and prop exemplars in the game data.
class PropManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The message server and the occupant manager are in their globals before a test calls
        // Start, so the prop manager finds both during its Init.
        WL::spMS2 = &mMessages;
        ASSERT_TRUE(mOccupants->SetCitySize(1024.0f, 1024.0f));
        ASSERT_TRUE(mOccupants->Init());
        WL::spOccupantManager = mOccupants;
        // The lamp has a size and the bench has none, which lets the tests tell a size read from
        // an exemplar from the default one.
        PutExemplar({cIKZResExemplar::kType, kPropGroup, kLamp},
                    PropExemplarFields().Named("lamp").Sized({2, 6, 2}).InFamilies({kStreetFurniture}));
        PutExemplar({cIKZResExemplar::kType, kPropGroup, kBench},
                    PropExemplarFields().Named("bench").InFamilies({kStreetFurniture}));
        // This exemplar has another exemplar type, so it must not show up in the catalogue or in
        // the count of loaded types.
        PutExemplar({cIKZResExemplar::kType, kPropGroup, 0x300}, PropExemplarFields().OfExemplarType(0x10));
    }

    void TearDown() override
    {
        // The fixture lets go of both managers while the global pointers are still set, so code
        // that runs on their destruction can still use the services.
        mManager = nullptr;
        mOccupants = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spMS2 = nullptr;
        // Without this the next test would start with the types of this one, since the catalogue
        // does not belong to a manager object.
        cVQMPropManager::ClearCatalogue();
    }

    void PutExemplar(const cHBPersistResourceKey& key, const PropExemplarFields& fields)
    {
        // The key is passed twice: once to be set on the exemplar and once to file the record in
        // the segment.
        mForms.mManager->SaveResource(MakePropExemplar(key, fields), key, *mForms.mSegment);
    }

    // A failed assertion here returns from Start alone; the test body that called it still runs
    // on.
    void Start() { ASSERT_TRUE(mManager->Init()); }

    // Adds a lamp at ground height zero and hands back the manager's pointer without taking a
    // reference; callers check it for null.
    cIVQMOccupant* LotProp(float x, float z)
    {
        const float position[3] = {x, 0.0f, z};
        return mManager->AddLotProp(kLamp, position, 0);
    }

    // Copies the pointers out before the list is released. The vector holds plain pointers and
    // keeps no prop alive, so its entries are good for comparing, and for calls just while
    // something else holds the prop.
    std::vector<cIVQMOccupant*> Take(ilist<cIVQMOccupant*>& list)
    {
        std::vector<cIVQMOccupant*> taken(list.begin(), list.end());
        mOccupants->ReleaseOccupantList(list);
        return taken;
    }

    // Asks the occupant for its prop interface and answers 0xFF if it has none, so a non-prop
    // shows up as a failed comparison instead of a null access.
    static uint8 Usage(cIVQMOccupant* occupant)
    {
        cJXAutoRefCount<cIVQMPropOccupant> prop;
        occupant->QueryInterface(cIVQMPropOccupant::kIID, prop.AsPPVoidParam());
        return prop ? prop->GetPropUsage() : 0xFF;
    }

    // Members are destroyed in reverse order, so the order here matters: the managers go first,
    // then the class registry's framework, the city and the game data, and the message server
    // last.
    cFakeMessageServer2 mMessages;
    cRecordForms mForms;
    cGridCity mCity;
    cScopedPropClasses mClasses;
    cJXAutoRefCount<cVQMOccupantManager> mOccupants{new cVQMOccupantManager};
    cJXAutoRefCount<cVQMPropManager> mManager{new cVQMPropManager};
};

TEST_F(PropManagerTest, CatalogueHoldsPropExemplarsWithTheirFamiliesNamesAndProfiles)
{
    // A later exemplar of the same instance redefines the type.
    PutExemplar({cIKZResExemplar::kType, kPropGroup + 1, kLamp},
                PropExemplarFields().Named("tall lamp").OfClass(0x2977AA49).InFamilies({kStreetFurniture}));
    Start();

    std::vector<uint32> types;
    mManager->GetAllPropTypes(types);
    // The lamp has two exemplars in this test but is listed once, and the order is checked too, as
    // this comparison does not sort.
    EXPECT_EQ(types, (std::vector<uint32>{kLamp, kBench}));
    std::vector<uint32> members;
    EXPECT_EQ(mManager->GetPropTypesByFamily(members, kStreetFurniture), 2u);
    EXPECT_EQ(Sorted(members), (std::vector<uint32>{kLamp, kBench}));
    // A type ID used as a family yields that type as the one entry in the list, yet the returned
    // count is 0. The count therefore covers members of real families and does not tell whether
    // the list is empty.
    EXPECT_EQ(mManager->GetPropTypesByFamily(members, kBench), 0u);
    EXPECT_EQ(members, std::vector<uint32>{kBench});
    // An ID that is neither a family nor a type leaves the list as it was, so the bench from the
    // previous call is still in it.
    EXPECT_EQ(mManager->GetPropTypesByFamily(members, kUnknown), 0u);
    EXPECT_EQ(members, std::vector<uint32>{kBench});

    // An ID counts as a member of itself even when the catalogue does not know it, as kUnknown
    // shows.
    for (uint32 type : {kLamp, kUnknown})
        EXPECT_TRUE(mManager->IsPropInFamily(type, type));
    EXPECT_TRUE(mManager->IsPropInFamily(kBench, kStreetFurniture));
    EXPECT_FALSE(mManager->IsPropInFamily(kBench, kLamp));
    EXPECT_TRUE(mManager->IsPropFamilyTypeValid(kStreetFurniture));
    EXPECT_FALSE(mManager->IsPropFamilyTypeValid(kUnknown));

    cHBPersistResourceKey key;
    ASSERT_TRUE(mManager->GetPropKeyFromType(kLamp, key));
    // The second group shows that the key, like the name and the class, comes from the redefining
    // exemplar.
    EXPECT_EQ(key.group, kPropGroup + 1);
    EXPECT_STREQ(mManager->GetPropName(kLamp).ToChar(), "tall lamp");
    EXPECT_EQ(mManager->GetPropProfile(kLamp).mClassID, 0x2977AA49u);
    // The bench was written without a class property, so its profile falls back to the plain prop
    // class.
    EXPECT_EQ(mManager->GetPropProfile(kBench).mClassID, cIVQMPropOccupant::kClassID);
    EXPECT_EQ(mManager->GetPropProfilePtr(kUnknown), nullptr);

    const auto loaded = mMessages.Posted(cVQMPropManager::kPropDataLoadedMessage);
    ASSERT_EQ(loaded.size(), 1u);
    // The message carries the number of types, 2, and not the number of exemplars saved, which is
    // 4 here.
    EXPECT_EQ(loaded[0]->GetData2(), 2u);
}

TEST_F(PropManagerTest, CreatesPropsOfTheirTypeSizedByTheirExemplar)
{
    Start();
    cIVQMPropOccupant* prop = nullptr;
    EXPECT_FALSE(mManager->CreateProp(kUnknown, prop));
    // A failed creation leaves the caller's pointer null.
    EXPECT_EQ(prop, nullptr);

    ASSERT_TRUE(mManager->CreateProp(kLamp, prop));
    // CreateProp hands over a reference. The smart pointer takes its own first and the handed one
    // is dropped after that; the other way round, the prop could be destroyed in between.
    cJXAutoRefCount<cIVQMPropOccupant> lamp(prop);
    prop->Release();
    EXPECT_EQ(lamp->GetPropType(), kLamp);
    float min[3], max[3];
    lamp->AsOccupant()->GetBoundingBox(min, max);
    EXPECT_EQ(std::vector<float>(max, max + 3), (std::vector<float>{2, 6, 2}));

    // A generic prop is made straight from an exemplar key, so it reports type 0 although the
    // key's instance is kBench. Having no size property, it gets a box of 1 x 1 x 1.
    cHBPersistResourceKey benchKey{cIKZResExemplar::kType, kPropGroup, kBench};
    ASSERT_TRUE(mManager->CreateGenericProp(benchKey, prop));
    cJXAutoRefCount<cIVQMPropOccupant> bench(prop);
    prop->Release();
    EXPECT_EQ(bench->GetPropType(), 0u);
    bench->AsOccupant()->GetBoundingBox(min, max);
    EXPECT_EQ(std::vector<float>(max, max + 3), (std::vector<float>{1, 1, 1}));
}

TEST_F(PropManagerTest, LotPropsAreThoseStandingOnTheLotEdgesIncluded)
{
    Start();
    // Cells 2 to 3 in both directions cover 32 m to 64 m, as the last cell ends at (3 + 1) x 16. A
    // prop at x = 64 is on the edge and counts; one at 64.1 does not.
    cRectLot lot({2, 2, 3, 3});
    cIVQMOccupant* onEdge = LotProp(64.0f, 40.0f);
    cIVQMOccupant* outside = LotProp(64.1f, 40.0f);
    ASSERT_TRUE(onEdge && outside);
    EXPECT_EQ(Usage(onEdge), cIVQMPropManager::kUsageLot);

    ilist<cIVQMOccupant*> list;
    ASSERT_TRUE(mManager->GetLotProps(list, &lot));
    EXPECT_EQ(Take(list), std::vector<cIVQMOccupant*>{onEdge});
    mManager->RemoveLotProps(&lot);
    EXPECT_FALSE(onEdge->IsFlagSet(cIVQMOccupant::kFlagFiled));
    EXPECT_TRUE(outside->IsFlagSet(cIVQMOccupant::kFlagFiled));
}

TEST_F(PropManagerTest, FilesExistingPropsOnceAndRemovesStreetPropsByTheirCell)
{
    Start();
    cIVQMPropOccupant* created = nullptr;
    ASSERT_TRUE(mManager->CreateProp(kBench, created));
    cJXAutoRefCount<cIVQMPropOccupant> bench(created);
    created->Release();
    const float position[3] = {100.0f, 0.0f, 100.0f};
    bench->AsOccupant()->SetPosition(position);
    // The lot may be null here. The prop is filed as a lot prop, and the AddCityProp call that
    // follows succeeds without filing it again or changing its usage.
    ASSERT_TRUE(mManager->AddLotProp(nullptr, bench->AsOccupant()));
    EXPECT_TRUE(mManager->AddCityProp(bench->AsOccupant()));
    EXPECT_EQ(bench->GetPropUsage(), cIVQMPropManager::kUsageLot);

    // 40 / 16 = 2.5 puts this prop in cell 2, while 48.5 / 16 = 3.03 puts the next one in cell 3,
    // just past the border at 48 m.
    const float inCell[3] = {40.0f, 0.0f, 40.0f};
    const float nextCell[3] = {48.5f, 0.0f, 40.0f};
    cIVQMOccupant* here = mManager->AddStreetProp(kBench, inCell, 0);
    cIVQMOccupant* there = mManager->AddStreetProp(kBench, nextCell, 0);
    ASSERT_TRUE(here && there);
    ilist<cIVQMOccupant*> list;
    // The call returns false although it fills the list, so its result must not be read as an
    // empty list.
    EXPECT_FALSE(mManager->GetStreetProps(list, 2, 2));
    EXPECT_EQ(Take(list), std::vector<cIVQMOccupant*>{here});
    mManager->RemoveStreetPropsFromTile(2, 2);
    EXPECT_FALSE(here->IsFlagSet(cIVQMOccupant::kFlagFiled));
    EXPECT_TRUE(there->IsFlagSet(cIVQMOccupant::kFlagFiled));

    const VQMRect<float> everywhere{0.0f, 0.0f, 1024.0f, 1024.0f};
    // The bench and the remaining street prop both stand inside this rectangle, but neither has
    // city usage, so the list comes back empty.
    EXPECT_TRUE(mManager->GetCityProps(list, everywhere));
    EXPECT_TRUE(Take(list).empty());
}

TEST_F(PropManagerTest, BuildingPropListsKeepTheirPropsAlive)
{
    Start();
    cIVQMPropOccupant* created = nullptr;
    ASSERT_TRUE(mManager->CreateProp(kBench, created));
    // A bench plays the building; the list is looked up by the occupant it was added for.
    cJXAutoRefCount<cIVQMOccupant> building(created->AsOccupant());
    created->Release();
    const float position[3] = {200.0f, 0.0f, 200.0f};
    const float beside[3] = {210.0f, 0.0f, 200.0f};
    cIVQMOccupant* sign = mManager->AddStreetProp(kLamp, position, 0);
    cIVQMOccupant* flag = mManager->AddStreetProp(kLamp, beside, 0);
    ASSERT_TRUE(sign && flag);
    // Both props were street props until now; joining a building's list changes their usage.
    ASSERT_TRUE(mManager->AddBuildingProp(building, sign));
    ASSERT_TRUE(mManager->AddBuildingProp(building, flag));
    EXPECT_EQ(Usage(sign), cIVQMPropManager::kUsageBuilding);

    // Taken out of the city behind the list's back, the prop stays valid
    // in the list until the list lets it go.
    mOccupants->RemoveOccupant(sign, true, 0);
    ilist<cIVQMOccupant*> list;
    ASSERT_TRUE(mManager->GetBuildingProps(list, building));
    // The list gives the props in the order they were added, the removed sign included.
    EXPECT_EQ(Take(list), (std::vector<cIVQMOccupant*>{sign, flag}));
    EXPECT_EQ(Usage(sign), cIVQMPropManager::kUsageBuilding);

    // Removing the same prop twice fails the second time. The sign is still listed, so
    // RemoveBuildingProps has something to remove, and after it the building has no list and
    // GetBuildingProps returns false.
    EXPECT_TRUE(mManager->RemoveBuildingProp(building, flag));
    EXPECT_FALSE(mManager->RemoveBuildingProp(building, flag));
    EXPECT_TRUE(mManager->RemoveBuildingProps(building));
    EXPECT_FALSE(mManager->GetBuildingProps(list, building));
}

TEST_F(PropManagerTest, TextDecalCommandPlacesAWhiteOpaqueLabelOnTheGround)
{
    cRaisedTerrain terrain;
    WL::spTerrainMap = &terrain;
    Start();
    // Sends the command as its parameters are laid out: the text first, then the numbers in order,
    // x before z. The call is direct, so the parameter set lives long enough for the manager to
    // read it.
    auto place = [this](std::initializer_list<float> numbers)
    {
        cJXAutoRefCount<cHBCommandParameterSet> parameters(new cHBCommandParameterSet);
        cJXVariant text;
        text.SetValString(cJXString("Harbour"));
        parameters->AppendParameter(text);
        for (float number : numbers)
        {
            cJXVariant value;
            value.SetValFloat32(number);
            parameters->AppendParameter(value);
        }
        cJXAutoRefCount<cJXMessage2Standard> command(new cJXMessage2Standard);
        command->SetType(cVQMPropManager::kTextDecalCommand);
        // The cast picks the interface pointer before it becomes a void pointer, which loses the
        // type. The receiver can then cast back to that interface even if its address differs from
        // the object's.
        command->SetVoid1(static_cast<cIHBCommandParameterSet*>(parameters));
        mManager->DoMessage(command);
    };
    // Neither command may leave a label: the first lacks z, and the second has an x that is not a
    // number.
    place({100.0f});
    place({NAN, 60.0f});
    ilist<cIVQMOccupant*> list;
    const VQMRect<float> everywhere{0.0f, 0.0f, 1024.0f, 1024.0f};
    ASSERT_TRUE(mManager->GetCityProps(list, everywhere));
    EXPECT_TRUE(Take(list).empty());

    place({100.0f, 60.0f});
    ASSERT_TRUE(mManager->GetCityProps(list, everywhere));
    const auto labels = Take(list);
    // The terrain is a local of this test, so the global pointer is reset before the assertions
    // below can end the test early.
    WL::spTerrainMap = nullptr;
    ASSERT_EQ(labels.size(), 1u);
    auto* label = dynamic_cast<cVQMTextDecalOccupant*>(labels[0]);
    ASSERT_NE(label, nullptr);
    float position[3];
    label->GetPosition(position);
    // The command gave x and z; the 42 in the middle is the terrain's height.
    EXPECT_EQ(std::vector<float>(position, position + 3), (std::vector<float>{100, 42, 60}));
    cJXString text;
    label->GetText(text);
    EXPECT_STREQ(text.ToChar(), "Harbour");
    // The command said nothing of height, opacity or colour, so these are the values a label gets
    // by default.
    EXPECT_EQ(label->GetTextHeight(), 1.0f);
    EXPECT_EQ(label->GetAlpha(), 1.0f);
    const cQ3DVector3 colour = label->GetTextColor();
    EXPECT_EQ(std::vector<float>({colour.x, colour.y, colour.z}), (std::vector<float>{1, 1, 1}));
}

// Game data without a single exemplar still hands back a key list, which the
// catalogue must let go (the leak checker sees it otherwise).
TEST(PropManagerCatalogue, GameDataWithoutExemplarsLeavesItEmpty)
{
    cRecordForms forms;
    cVQMPropManager::LoadAllStandardPropExemplarData(nullptr);
    std::vector<uint32> types;
    // This manager is not initialised, as the type list can be read from the static catalogue
    // without that.
    cJXAutoRefCount<cVQMPropManager> manager{new cVQMPropManager};
    manager->GetAllPropTypes(types);
    EXPECT_TRUE(types.empty());
    cVQMPropManager::ClearCatalogue();
}
