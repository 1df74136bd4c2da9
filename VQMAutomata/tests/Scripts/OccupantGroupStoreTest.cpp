/*
 * Checks how script tables fill the store of occupant and automata groups. The fixture first
 * creates two default groups, then Import runs the four steps: automata groups, occupant groups,
 * links between them, and tracked buildings. Linking must follow both group steps, because parents
 * and trailers may be named in either table. Groups are then inspected through the Group helper,
 * and controller names resolve through a map that the test fills itself.
 */
#include "VQMAutomata/Controllers/tControllerTemplate.h"
#include "VQMAutomata/Scripts/cVQMOccupantGroupStore.h"
#include "VQMAutomata/Scripts/tAutomataDriveParams.h"
#include "VQMAutomata/Scripts/tAutomataPlayerDriveParams.h"
#include "VQMAutomata/tests/Fixtures/ListedOccupant.h"
#include "VQMAutomata/tests/Scripts/ScriptTablesFixture.h"

#include <map>
#include <string>
#include <vector>

namespace
{
constexpr uint32 kVehicleGroup = 0x4002;
constexpr uint32 kPedestrianGroup = 0x4001;
constexpr uint32 kVehicleClass = 0x896E714A;

// The groups every city starts with, then the scripts' tables imported in
// the order the script system runs the steps.
class OccupantGroupStore : public cScriptTablesFixture
{
protected:
    OccupantGroupStore()
    {
        mStore.CreateOccupantGroup(cJXString("vehicle"), kVehicleGroup, true)->mClassID = kVehicleClass;
        mStore.CreateOccupantGroup(cJXString("pedestrian"), kPedestrianGroup, true)->mClassID = 0x896E75AF;
        // Controller names in a script resolve against mTemplates, and an unknown name yields
        // null. The lookup runs during Import, so templates must be put in the map before it.
        mStore.SetControllerTemplateLookup(
            [this](const cJXString& name) -> const tControllerTemplate*
            {
                const auto found = mTemplates.find(name.ToChar());
                return found == mTemplates.end() ? nullptr : &found->second;
            });
    }

    void Import(const char* script)
    {
        Define(script);
        mStore.ImportAutomataGroups(Lua());
        mStore.ImportOccupantGroups(Lua());
        mStore.LinkOccupantGroups(Lua());
        mStore.ImportTrackBuildingGroups(Lua());
        EXPECT_EQ(Lua()->GetTop(), 0) << "the stack as it was";
    }

    cVQMOccupantGroupTemplate& Group(const char* name)
    {
        cVQMOccupantGroupTemplate* group = mStore.GetOccupantGroup(cJXString(name));
        EXPECT_NE(group, nullptr) << name;
        // A missing group has already failed the test at this point. The stand-by object lets the
        // remaining checks run without a null reference.
        return group ? *group : mMissing;
    }

    // Groups keep pointers to these templates. A std::map does not move its elements when others
    // are added, so the pointers stay valid.
    std::map<std::string, tControllerTemplate> mTemplates;
    cVQMOccupantGroupStore mStore;
    cVQMOccupantGroupTemplate mMissing{0xDEAD};
};
} // namespace

// A group ID text made of digits alone is decimal, so '4002' is 4002, while 'A0' has a letter and
// is read as 0xA0. Numbers lose their fraction, -1 wraps to 0xFFFFFFFF, and values that are NaN,
// far too large or of another type give 0. For csi_image the digits are hexadecimal in both
// spellings, so the number 4002 becomes 0x4002.
TEST_F(OccupantGroupStore, IDsReadAsNumbersOrHexTextsAndTextKeysAsHex)
{
    Import(
        "occupant_group = {"
        " numeric_text = {group_id = '4002'}, number = {group_id = 4002}, letters = {group_id = 'A0'},"
        " fraction = {group_id = 16.9}, negative = {group_id = -1}, huge = {group_id = 1e30},"
        " nan = {group_id = 0/0}, boolean = {group_id = true}, classed = {group_id = 1, class_id = 'BEEF'}}"
        "automata_group = {"
        " csi_number = {group_id = 2, csi_image = 4002, source_building = '0x1f'},"
        " csi_text = {group_id = 3, csi_image = '4002', source_building = {}}}");
    const struct
    {
        const char* mName;
        uint32 mGroupID;
    } ids[] = {{"numeric_text", 4002},   {"number", 4002}, {"letters", 0xA0}, {"fraction", 16},
               {"negative", 0xFFFFFFFF}, {"huge", 0},      {"nan", 0},        {"boolean", 0}};
    for (const auto& c : ids)
        EXPECT_EQ(Group(c.mName).GetGroupID(), c.mGroupID) << c.mName;
    EXPECT_EQ(Group("classed").GetClassID(), 0xBEEFu);
    EXPECT_EQ(Group("csi_number").mCSIImage, 0x4002u);
    EXPECT_EQ(Group("csi_text").mCSIImage, 0x4002u);
    EXPECT_EQ(Group("csi_number").mSourceBuildingGroup, 0x1Fu);
    EXPECT_EQ(Group("csi_text").mSourceBuildingGroup, 0u) << "a table is no text";
}

// The entry updates the existing object, so pointers taken before the import stay good. A missing
// group_id keeps the old ID, but a missing class_id resets the class to 0.
TEST_F(OccupantGroupStore, AScriptedVehicleEntryRedefinesTheDefaultGroup)
{
    cVQMOccupantGroupTemplate* vehicle = mStore.GetAutomataGroup(cJXString("vehicle"));
    Import("automata_group = {vehicle = {percentage = 0.5}}");
    EXPECT_EQ(mStore.GetAutomataGroup(cJXString("vehicle")), vehicle);
    EXPECT_EQ(vehicle->GetGroupID(), kVehicleGroup);
    EXPECT_EQ(vehicle->GetClassID(), 0u) << "no class_id: no class of its own";
    EXPECT_EQ(vehicle->mPercentage, 0.5f);
    EXPECT_EQ(mStore.GetOccupantGroup(kVehicleGroup), vehicle);
}

TEST_F(OccupantGroupStore, GroupsSharingAnIDAreFoundByNameAndTheFirstByID)
{
    Import("automata_group = {first = {group_id = 0x77}} occupant_group = {second = {group_id = 0x77},"
           " special = {}, first = {percentage = 'lots'}, skipped = 5}");
    // Automata groups are imported first, so "first" takes the ID 0x77 in the ID map. "second"
    // keeps the same ID but can be reached by name alone.
    EXPECT_EQ(mStore.GetOccupantGroup(0x77), &Group("first"));
    EXPECT_EQ(Group("second").GetGroupID(), 0x77u);
    EXPECT_EQ(Group("first").mPercentage, 0.0f) << "an occupant group entry updates the automata group";
    EXPECT_EQ(mStore.GetOccupantGroup(cJXString("skipped")), nullptr);

    cVQMOccupantGroupTemplate& special = Group("special");
    // A group without an ID goes into this list instead of the ID map. "first" is not in it,
    // although its second entry has no group_id, because it keeps 0x77.
    ASSERT_EQ(mStore.GetSpecialFilterOccupantGroups().size(), 1u);
    EXPECT_EQ(mStore.GetSpecialFilterOccupantGroups()[0], &special);
    EXPECT_EQ(mStore.GetOccupantGroupIDMap().count(0), 0u);
    // Even an occupant that lists group 0 is not a member: 0 means no ID and must not match
    // another 0.
    cListedOccupant listsZero{0};
    EXPECT_FALSE(special.IsOccupantIncluded(&listsZero));

    EXPECT_EQ(mStore.CreateOccupantGroup(cJXString("second"), 0x99, false), nullptr) << "a name clash";
    // The refused creation leaves nothing behind under the new ID either.
    EXPECT_EQ(mStore.GetOccupantGroup(0x99), nullptr);
}

// The chain runs from child through middle to root and crosses both tables, so it can be linked
// only after both are imported.
TEST_F(OccupantGroupStore, ParentsLinkThroughTheirTablesAndTheHandlesAreCleared)
{
    Import("automata_group = {root = {group_id = 0x30}}"
           "occupant_group = {middle = {_parent = automata_group.root}}"
           "automata_group.child = {group_id = 0x10, _parent = occupant_group.middle}"
           "automata_group.stray = {group_id = 0x11, _parent = {__group_handle = 1}}"
           "automata_group.later = {group_id = 0x12, _parent = 'not a table'}");
    cVQMOccupantGroupTemplate& child = Group("child");
    EXPECT_EQ(child.GetParent(), &Group("middle"));
    EXPECT_EQ(Group("middle").GetParent(), &Group("root"));
    cJXVariant& ids = child.GetGroupIDVariant();
    // "middle" has no ID and adds none to the list, which holds 0x10 and 0x30. It still counts as
    // a level, so the depth is 2.
    ASSERT_EQ(ids.GetCount(), 2u);
    EXPECT_EQ(ids.RefUint32()[0], 0x10u);
    EXPECT_EQ(ids.RefUint32()[1], 0x30u);
    EXPECT_EQ(child.GetGroupHierarchyDepth(), 2u);
    EXPECT_TRUE(child.IsOccupantGroup(0x30));
    // The parent table carries a handle field, but it is not the table of a group, so the field
    // alone does not make a link.
    EXPECT_EQ(Group("stray").GetParent(), nullptr) << "a table of no group";
    EXPECT_EQ(Group("later").GetParent(), nullptr) << "no table";

    // The table references serve linking alone and are given up afterwards, so the store does not
    // keep the scripts' tables alive.
    EXPECT_EQ(child.mOwnTableRef, cVQMOccupantGroupTemplate::kNoTableRef);
    EXPECT_EQ(child.mParentTableRef, cVQMOccupantGroupTemplate::kNoTableRef);
    // rawget reads the table itself, so a metatable cannot supply or hide the field.
    EXPECT_EQ(Run("return rawget(automata_group.child, '__group_handle')"), "nil");
}

// Following parents must come to an end, so a link that would lead back to its own group is turned
// down.
TEST_F(OccupantGroupStore, AParentLinkThatClosesALoopIsRefused)
{
    Import("automata_group = {a = {group_id = 1}, b = {group_id = 2}, c = {group_id = 3}} "
           "automata_group.a._parent = automata_group.b automata_group.b._parent = automata_group.a "
           "automata_group.c._parent = automata_group.c");
    cVQMOccupantGroupTemplate& a = Group("a");
    cVQMOccupantGroupTemplate& b = Group("b");
    EXPECT_EQ(Group("c").GetParent(), nullptr) << "its own table";
    // Which of the two links is tried first depends on the order of the tables' keys, so the test
    // accepts either. The group whose link stands has depth 1 and the other 0.
    EXPECT_TRUE((a.GetParent() == &b) != (b.GetParent() == &a)) << "one of the two links stands";
    EXPECT_EQ(a.GetGroupHierarchyDepth() + b.GetGroupHierarchyDepth(), 1u);
}

// A bad entry is dropped alone and its neighbours are kept.
TEST_F(OccupantGroupStore, ListsSkipEntriesOfTheWrongShape)
{
    mTemplates["smoke"];
    Import("automata_group = {car = {group_id = 5,"
           " models = {{'6534284A', '1', '2'}, {'a', 'b'}, 'x', {'1', true, '3'}, {16, '20', '30'}},"
           " anims = {walk = 3.9, run = '1A', jump = '12', bad = true, [5] = 7},"
           " controllers = {'smoke', 'nothing'}, trailers = {'trailer', 'special', 'nothing'}},"
           " trailer = {group_id = 0x55}, special = {}, lone = {group_id = 6, controllers = 'smoke'}}");
    cVQMOccupantGroupTemplate& car = Group("car");
    // A model needs three usable parts, so the short list, the plain text and the one with a
    // boolean go. The number 16 is read by its digits as 0x16.
    EXPECT_EQ(car.mModels, (std::vector<cHBPersistResourceKey>{{0x6534284A, 1, 2}, {0x16, 0x20, 0x30}}));
    // Offsets follow the group ID rule: '12' is twelve and '1A' is 0x1A, while 3.9 is cut to 3. A
    // bad value keeps its name with offset 0, but a key that is not a text is left out.
    EXPECT_EQ(car.mAnimOffsets,
              (std::map<std::string, uint32>{{"walk", 3}, {"run", 0x1A}, {"jump", 12}, {"bad", 0}}));
    EXPECT_EQ(car.mControllerTemplates, (std::vector<const tControllerTemplate*>{&mTemplates["smoke"]}));
    EXPECT_EQ(Group("lone").mControllerTemplates.size(), 1u) << "one name is a list of one";
    // "special" exists but has ID 0, so it is left out just like the unknown name.
    EXPECT_EQ(car.mTrailerGroupIDs, (std::vector<uint32>{0x55})) << "neither ID 0 nor unknown names";
    EXPECT_TRUE(car.mTrailerNames.empty());
}

TEST_F(OccupantGroupStore, SpeedRangesDriveParametersAndKeyEffects)
{
    Import(
        "automata_group = {"
        " one = {group_id = 1, kph = 30, airplane = {Mass = 1200}, helicopter = {Mass = 2, Power = 3}},"
        " two = {group_id = 2, kph = {30, 60}, airplane = 5, helicopter = {Power = 3}, playerdrive = "
        "{MinZoom = 3.7}},"
        " three = {group_id = 3, kph = {}, WatercraftDriveParams = {MinSpeed = 4}, playerdrive = 1,"
        "  key_effects = {{cmd = 3, fx = ''}, {cmd = 0x103, fx = 'horn', bone = 'b', controller = 'c',"
        "  hold = true, override = 'yes'}, 'x', {cmd = 3, fx = 'siren'}, {fx = 'idle', one_shot = true}}}}");
    cVQMOccupantGroupTemplate& one = Group("one");
    cVQMOccupantGroupTemplate& two = Group("two");
    cVQMOccupantGroupTemplate& three = Group("three");
    // A lone number sets the lower speed and leaves the upper one 0. An empty list leaves both 0.
    EXPECT_EQ(std::make_pair(one.mMinKph, one.mMaxKph), std::make_pair(30, 0));
    EXPECT_EQ(std::make_pair(two.mMinKph, two.mMaxKph), std::make_pair(30, 60));
    EXPECT_EQ(std::make_pair(three.mMinKph, three.mMaxKph), std::make_pair(0, 0));

    ASSERT_TRUE(one.mpDriveParams && two.mpDriveParams && three.mpDriveParams);
    // A group holds one drive record, so with several tables the airplane's is used and the
    // helicopter's is not mixed in. An airplane value that is no table, like the 5 of "two", does
    // not block the helicopter's.
    EXPECT_EQ(one.mpDriveParams->mSlots[tAutomataDriveParams::kAirplaneMass], 1200.0f) << "airplane wins";
    EXPECT_EQ(one.mpDriveParams->mSlots[tAutomataDriveParams::kHelicopterPower], 0.0f);
    EXPECT_EQ(two.mpDriveParams->mSlots[tAutomataDriveParams::kHelicopterPower], 3.0f) << "no airplane table";
    EXPECT_EQ(three.mpDriveParams->mSlots[tAutomataDriveParams::kWatercraftMinSpeed], 4.0f);
    EXPECT_EQ(one.mpPlayerDriveParams, nullptr);
    ASSERT_NE(two.mpPlayerDriveParams, nullptr);
    EXPECT_EQ(two.mpPlayerDriveParams->mMinZoom, 3);
    EXPECT_EQ(three.mpPlayerDriveParams, nullptr) << "no table";

    tKeyEffect horn;
    // Only the low byte of cmd counts, so 0x103 is command 3. The earlier entry for 3 has an empty
    // effect and is passed over, and the later "siren" does not replace "horn".
    ASSERT_TRUE(three.GetKeyEffect(cIVQMAutomaton::ePlayerDriveCommand(3), horn));
    EXPECT_STREQ(horn.mEffectName.ToChar(), "horn") << "the first with an effect";
    EXPECT_STREQ(horn.mBoneName.ToChar(), "b");
    // hold = true sets its flag, but override = 'yes' is a text and sets none.
    EXPECT_EQ(horn.mFlags,
              tKeyEffect::kFlagHold | tKeyEffect::kFlagHasEffect | tKeyEffect::kFlagHasController);
    tKeyEffect idle;
    ASSERT_TRUE(three.GetKeyEffect(cIVQMAutomaton::ePlayerDriveCommand(0), idle)) << "no cmd is command 0";
    EXPECT_EQ(idle.mFlags, tKeyEffect::kFlagOneShot | tKeyEffect::kFlagHasEffect);
    // Of five entries two remain, "horn" and "idle": the empty effect, the plain text and the
    // repeated command are gone.
    EXPECT_EQ(three.mKeyEffects.size(), 2u);
}

// Texts follow the group ID rule, so 'A0' is 0xA0 and '12' is twelve. Whatever reads as 0, such as
// true, a table or NaN, is left out.
TEST_F(OccupantGroupStore, TrackedBuildingGroupsKeepNonzeroIDs)
{
    Import("track_buildings = {0x10, 'A0', '12', true, 0, {}, 0/0}");
    EXPECT_EQ(mStore.GetTrackBuildingGroups(), (std::vector<uint32>{0x10, 0xA0, 12}));
    mStore.Clear();
    EXPECT_TRUE(mStore.GetTrackBuildingGroups().empty());
    // Clear also removes the default groups that the fixture created, not just those from scripts.
    EXPECT_EQ(mStore.GetAutomataGroup(cJXString("vehicle")), nullptr);
}
