/*
 * Chooses model instance ids from an occupant's properties for a zoom, rotation, orientation and
 * state, and checks the ids, offsets, model classes and filter answers that result. The tests set
 * properties as lists of uint32 and then ask the utility, directly or through Ids. Numbered, Entry
 * and Joined build those lists in the layout the utility reads, with type and group ahead of the
 * instances. The level offset is a static shared between tests, so the fixture sets it back to 0
 * after each one.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQM000App/Models/cVQMZoomRotationModelChangeOccupantFilter.h"
#include "VQM000App/Occupants/cVQMBuildingOccupant.h"
#include "VQMLib/Occupants/cIVQM3DPlaceableObject.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Occupants/FakePropOccupant.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace
{
using Utility = cVQMModelMakerUtility;
using Values = std::vector<uint32>;

constexpr uint32 kType = 0x5AD0E817;
constexpr uint32 kModelKeyGroup = 0xBADB57F1;
constexpr uint32 kModelClassA = 0xA;
constexpr uint32 kModelClassB = 0xB;

// A view of the model choice; rotation index r = (3 × rotation + orientation) mod 4.
struct View
{
    // Braced lists fill the members in this order, so {3, 1, 2} means zoom 3, rotation 1,
    // orientation 2, and {} means zoom 4 with state 0. Moving a member would change the meaning of
    // the cases below.
    int zoom = 4;
    int rotation = 0;
    int orientation = 0;
    bool worldModel = false;
    uint32 state = 0;
};

// Type, group, then count instances numbered from first.
Values Numbered(uint32 first, uint32 count)
{
    Values values{kType, kModelKeyGroup};
    for (uint32 i = 0; i < count; ++i)
        values.push_back(first + i);
    return values;
}

// A list entry: state, offsets in 16.16 metres, kind, the kind's values.
Values Entry(uint32 state, int32 x, int32 y, int32 z, uint32 kind, const Values& data)
{
    // The casts keep the bits of negative offsets: -0x8000, minus half a metre, is stored as
    // 0xFFFF8000. An entry holds no length, so its end has to follow from its kind.
    Values entry{state, uint32(x), uint32(y), uint32(z), kind};
    entry.insert(entry.end(), data.begin(), data.end());
    return entry;
}

Values Joined(std::initializer_list<Values> parts)
{
    Values joined;
    for (const Values& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

class ModelChoice : public ::testing::Test
{
protected:
    void TearDown() override { Utility::nModelLODOffset = 0; }

    template <class tOccupant = cVQMOccupant> cJXAutoRefCount<tOccupant> Make()
    {
        return cJXAutoRefCount<tOccupant>(new tOccupant);
    }
    static void Set(cIVQMOccupant& occupant, uint32 id, const Values& values)
    {
        cKZPropertyHelp::SetPropertyValue(occupant.AsPropertyHolder(), id, values);
    }
    static Values Ids(cIVQMOccupant& occupant, const View& view, std::vector<float>* offsets = nullptr,
                      uint32* type = nullptr, uint32* group = nullptr)
    {
        // The list starts with a stray id, so a result that was only appended, or not cleared when
        // there is no model, shows up.
        Values ids{0xDEAD};
        Utility::GetAllModelInstanceIDs(ids, offsets, &occupant, view.zoom, view.rotation, view.orientation,
                                        view.worldModel, view.state, type, group);
        return ids;
    }
};

TEST_F(ModelChoice, ModelLevelsFollowTheLevelOffsetClampedToTheTable)
{
    struct Case
    {
        int32 offset;
        std::vector<int> levels;
    };
    // The offset is clamped to 0 to 2: 7 gives the same row as 2, and -3 the same as 0. A level is
    // not simply zoom minus offset: 1 lowers only zoom 4, to level 3, while 2 lowers each zoom
    // above 0 by one.
    const Case cases[] = {
        {0, {0, 1, 2, 3, 4}}, {1, {0, 1, 2, 3, 3}},  {2, {0, 0, 1, 2, 3}},
        {7, {0, 0, 1, 2, 3}}, {-3, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases)
    {
        Utility::nModelLODOffset = c.offset;
        std::vector<int> levels;
        for (int zoom = 0; zoom < 5; ++zoom)
            levels.push_back(Utility::GetModelLODFromZoom(zoom));
        EXPECT_EQ(levels, c.levels) << "offset " << c.offset;
    }
}

TEST_F(ModelChoice, EachKeyKindGivesItsModelForTheView)
{
    struct Case
    {
        const char* what;
        uint32 kind;
        Values values;
        View view;
        uint32 id;
    };
    // A base gains level × 0x100 and r × 0x10: for {3, 1, 2}, r is (3 + 2) mod 4 = 1, so 0x1000
    // becomes 0x1310. A world model leaves the orientation out, so r is 3 and zoom 4 gives 0x1430.
    // A state adds 0x10000 for each step, so state 2 at zoom 4 gives 0x21400. A base of 0 gains no
    // level or rotation, but state 3 still makes it 0x30000. A table has four ids per level: 100 +
    // 2 × 4 + 1 = 109.
    const Case cases[] = {
        {"instance", Utility::kModelKeyInstance, Numbered(0x77, 1), {}, 0x77},
        {"base, view model", Utility::kModelKeyBase, Numbered(0x1000, 1), {3, 1, 2}, 0x1310},
        {"base, world model ignores orientation",
         Utility::kModelKeyBase,
         Numbered(0x1000, 1),
         {4, 1, 2, true},
         0x1430},
        {"base 0", Utility::kModelKeyBase, Numbered(0, 1), {3, 1, 2}, 0},
        {"table by level and rotation", Utility::kModelKeyTable, Numbered(100, 20), {2, 0, 1}, 109},
        {"per level", Utility::kModelKeyPerLevel, Numbered(100, 5), {3}, 103},
        {"base by state", Utility::kModelKeyBaseByState, Numbered(0x1000, 1), {4, 0, 0, false, 2}, 0x21400},
        {"base 0 by state", Utility::kModelKeyBaseByState, Numbered(0, 1), {4, 0, 0, false, 3}, 0x30000},
        {"type and group only", Utility::kModelKeyInstance, Numbered(0, 0), {}, 0},
        {"table short of the element", Utility::kModelKeyTable, Numbered(100, 9), {2, 0, 2}, 0},
        {"per level short of the element", Utility::kModelKeyPerLevel, Numbered(100, 3), {3}, 0},
        {"by state without a base", Utility::kModelKeyBaseByState, Numbered(0, 0), {4, 0, 0, false, 3}, 0},
    };
    for (const Case& c : cases)
    {
        auto occupant = Make();
        // A list too short for the view gives id 0: level 2 with r = 2 needs element 10 of a table
        // that has 9. Type and group are reported all the same.
        Set(*occupant, c.kind, c.values);
        // One old offset goes in and three zeros come out, so the list is replaced, and a single
        // model has its x, y and z even when its id is 0.
        std::vector<float> offsets{1.0f};
        uint32 type = 0, group = 0;
        EXPECT_EQ(Ids(*occupant, c.view, &offsets, &type, &group), Values{c.id}) << c.what;
        EXPECT_EQ(offsets, std::vector<float>(3, 0.0f)) << c.what;
        EXPECT_EQ(type, kType) << c.what;
        EXPECT_EQ(group, kModelKeyGroup) << c.what;
    }
}

TEST_F(ModelChoice, AWorldModelAtRotationOneUsesRotationIndexThree)
{
    // r is 3 × 1 mod 4 = 3 for each orientation and level 0 adds nothing, so 0x2000 becomes
    // 0x2030.
    for (int orientation = 0; orientation < 4; ++orientation)
        EXPECT_EQ(Utility::GetModelInstanceID(Numbered(0x2000, 1), Utility::kModelKeyBase, 0, 0, 1,
                                              orientation, true, nullptr, nullptr),
                  0x2030u);
}

TEST_F(ModelChoice, TheZoomMaskTheKeySetAndTheFirstKindPresentDecide)
{
    auto occupant = Make();
    // The base is set before the instance, yet the instance wins, so the order in which kinds are
    // tried does not come from the order of setting.
    Set(*occupant, Utility::kModelKeyBase, Numbered(0x1000, 1));
    Set(*occupant, Utility::kModelKeyInstance, Numbered(0x77, 1));
    Set(*occupant, Utility::kModelKeyInstance + Utility::kAlternateKeySet, Numbered(0x88, 1));
    // Bits 3 and 4 are set in 0x18, so zooms 0 to 2 have no model and their list comes back empty.
    cKZPropertyHelp::SetPropertyValue(occupant->AsPropertyHolder(), Utility::kZoomMaskProperty, uint32(0x18));

    for (int zoom = 0; zoom < 5; ++zoom)
        EXPECT_EQ(Ids(*occupant, {zoom}), zoom < 3 ? Values{} : Values{0x77}) << "zoom " << zoom;
    // The flag moves the lookup to the property ids raised by kAlternateKeySet, so 0x88 replaces
    // 0x77.
    occupant->SetFlag(Utility::kAlternateKeySetFlag);
    EXPECT_EQ(Ids(*occupant, {}), Values{0x88});
    EXPECT_EQ(Utility::GetModelInstanceID(occupant, 4, 0, 0, false, nullptr, nullptr), 0x88u);

    auto bare = Make();
    // Having no model shows as an empty list in this form and as id 0 in the single one.
    EXPECT_EQ(Ids(*bare, {}), Values{});
    EXPECT_EQ(Utility::GetModelInstanceID(bare, 4, 0, 0, false, nullptr, nullptr), 0u);
}

TEST_F(ModelChoice, AListGivesTheModelsOfTheStateWithTheirOffsets)
{
    auto occupant = Make();
    const Values instance{kType, 0x11, 0x500};
    // At state 0 and zoom 2 the walk takes the first entry, whose 0x10000 and -0x8000 become 1.0
    // and -0.5. It passes over the second, which is for state 1, and takes 9, the level 2
    // instance, from the third. The fourth has a kind whose length is not known, so the fifth is
    // not reached although its state matches.
    Set(*occupant, Utility::kModelKeyList,
        Joined({Entry(0, 0x10000, -0x8000, 0, Utility::kModelKeyInstance, instance),
                Entry(1, 0, 0, 0, Utility::kModelKeyInstance, {kType, 0x12, 0x600}),
                Entry(0, 0, 0x20000, 0, Utility::kModelKeyPerLevel, {kType, 0x13, 7, 8, 9}),
                Entry(0, 0x70000, 0, 0, 0x12345678, instance),
                Entry(0, 0, 0, 0, Utility::kModelKeyInstance, instance)}));
    std::vector<float> offsets;
    uint32 type = 0, group = 0;
    EXPECT_EQ(Ids(*occupant, {2}, &offsets, &type, &group), (Values{0x500, 9}))
        << "the walk stops at an unknown kind";
    EXPECT_EQ(offsets, (std::vector<float>{1.0f, -0.5f, 0.0f, 0.0f, 2.0f, 0.0f}));
    EXPECT_EQ(group, 0x13u) << "the last matching entry's";
    // Level 4 lies past the three instances, so the entry yields id 0 and not a value belonging to
    // the entry after it.
    EXPECT_EQ(Ids(*occupant, {4}), (Values{0x500, 0})) << "a per-level entry ends with its three instances";
    EXPECT_EQ(Ids(*occupant, {4, 0, 0, false, 1}), Values{0x600});

    Set(*occupant, Utility::kModelKeyList,
        Joined({Entry(0, 0, 0, 0, Utility::kModelKeyInstance, instance),
                Entry(0, 0, 0, 0, Utility::kModelKeyTable, Numbered(1, 20))}));
    // What was found before the cut is kept, here 0x500.
    EXPECT_EQ(Ids(*occupant, {}), Values{0x500}) << "an entry running past the end stops the walk";
}

TEST_F(ModelChoice, APropsModelClassFollowsItsState)
{
    struct Case
    {
        const char* what;
        Values classes;
        uint32 state;
        bool animated;
        uint32 modelClass;
        bool hasA;
    };
    // Four values are read as pairs of state and class, so state 2 picks B and state 3 finds
    // nothing. A single value gives its class at state 0 and none at state 1, three values give
    // none, and an animated prop takes the first value even at state 2. hasA does not depend on
    // the state: A is found in the pairs although state 3 has no class.
    const Case cases[] = {
        {"pairs", {1, kModelClassA, 2, kModelClassB}, 2, false, kModelClassB, true},
        {"pairs, no state", {1, kModelClassA, 2, kModelClassB}, 3, false, 0, true},
        {"one, state 0", {kModelClassA}, 0, false, kModelClassA, true},
        {"one, state 1", {kModelClassA}, 1, false, 0, true},
        {"odd", {1, kModelClassA, 2}, 1, false, 0, false},
        {"animated prop", {kModelClassA, kModelClassB}, 2, true, kModelClassA, true},
        {"none", {}, 0, false, 0, false},
    };
    const uint32 wanted[] = {kModelClassA};
    for (const Case& c : cases)
    {
        auto prop = Make<cFakePropOccupant>();
        prop->mPropState = c.state;
        Set(*prop, Utility::kModelClassProperty, c.classes);
        if (c.animated)
            cKZPropertyHelp::SetPropertyValue(prop->AsPropertyHolder(), Utility::kAnimatedPropProperty, true);
        EXPECT_EQ(Utility::GetOccupantModelClass(prop), c.modelClass) << c.what;
        EXPECT_EQ(Utility::HasOccupantModelClass(prop, wanted), c.hasA) << c.what;
    }

    auto building = Make<cVQMBuildingOccupant>();
    // A building goes by its first value, so B is its class and A, standing second, is not found.
    // An empty set of wanted classes matches nothing.
    Set(*building, Utility::kModelClassProperty, {kModelClassB, kModelClassA});
    EXPECT_EQ(Utility::GetOccupantModelClass(building), kModelClassB);
    EXPECT_FALSE(Utility::HasOccupantModelClass(building, wanted));
    EXPECT_FALSE(Utility::HasOccupantModelClass(building, {}));
}

TEST_F(ModelChoice, OrientationAndStateComeFromTheOccupantsFamily)
{
    auto prop = Make<cFakePropOccupant>();
    prop->mOrientation = 3;
    prop->mPropState = 5;
    // Both start at 9, which no check expects. They are not reset between the calls, so the
    // building has to overwrite state 5 with 0, and the bare occupant orientation 2 with 0 even
    // though it returns false.
    uint32 state = 9;
    int32 orientation = 9;
    EXPECT_TRUE(Utility::GetOccupantOrientationAndState(prop, state, orientation));
    EXPECT_EQ(state, 5u);
    EXPECT_EQ(orientation, 3);

    auto building = Make<cVQMBuildingOccupant>();
    building->SetOrientation(2);
    EXPECT_TRUE(Utility::GetOccupantOrientationAndState(building, state, orientation));
    EXPECT_EQ(state, 0u);
    EXPECT_EQ(orientation, 2);

    auto bare = Make();
    EXPECT_FALSE(Utility::GetOccupantOrientationAndState(bare, state, orientation));
    EXPECT_EQ(orientation, 0);
}

TEST_F(ModelChoice, BuildingStyleModelsAreThoseWithModelKeys)
{
    auto occupant = Make();
    EXPECT_FALSE(Utility::OccupantUsesBuildingStyleModels(occupant));
    // The foundation check does not need a model key: the same bare occupant that fails the plain
    // check passes here.
    EXPECT_TRUE(Utility::FoundationOccupantUsesBuildingStyleModels(occupant));
    Set(*occupant, Utility::kModelKeyBaseByState, Numbered(1, 1));
    EXPECT_FALSE(Utility::OccupantUsesBuildingStyleModels(occupant)) << "the state kind does not count";
    // Being present is enough: an empty list counts as a model key, and the two properties set
    // next also work with empty values.
    Set(*occupant, Utility::kModelKeyList, {});
    EXPECT_TRUE(Utility::OccupantUsesBuildingStyleModels(occupant));
    Set(*occupant, Utility::kGeneratedFoundationProperty, {});
    EXPECT_FALSE(Utility::FoundationOccupantUsesBuildingStyleModels(occupant));
    // This property outranks the list key, which is still set.
    Set(*occupant, Utility::kNoModelKeysProperty, {});
    EXPECT_FALSE(Utility::OccupantUsesBuildingStyleModels(occupant));
}

TEST_F(ModelChoice, TheChangeFilterFindsOccupantsWhoseModelsLackTheView)
{
    cJXAutoRefCount<cVQMZoomRotationModelChangeOccupantFilter> filter(
        new cVQMZoomRotationModelChangeOccupantFilter);
    // The created views are bit masks: zoom 3 is bit 0x08 and rotation 1 is bit 0x02.
    filter->SetZoomAndRotation(3, 1);
    auto occupant = Make();
    EXPECT_FALSE(filter->IsOccupantIncluded(nullptr));
    EXPECT_TRUE(filter->IsOccupantIncluded(occupant)) << "no renderer link";

    // The link is created only now, because the check above needs an occupant without one.
    cIVQM3DPlaceableObject* link = occupant->GetOrCreatePlaceableObject();
    struct Case
    {
        uint32 zooms, rotations;
        bool included;
    };
    // The first case has just the two bits wanted and is left out. 0x17 lacks 0x08 and 0x0D lacks
    // 0x02, and one missing bit is enough to include the occupant.
    for (const Case& c : {Case{0x08, 0x02, false}, Case{0x17, 0x0F, true}, Case{0x1F, 0x0D, true}})
    {
        link->SetZoomLevelsCreatedFor(c.zooms);
        link->SetRotationsCreatedFor(c.rotations);
        EXPECT_EQ(filter->IsOccupantIncluded(occupant), c.included) << c.zooms << " " << c.rotations;
    }
}
} // namespace
