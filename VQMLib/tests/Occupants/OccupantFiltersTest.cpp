/*
 * Checks which occupants the filters let through, judged by type, group, interface, property and
 * view level. The tests set up cFilterTestOccupant objects by hand, pass them to a filter and
 * compare the verdict with the expected one. Several tests change the filter between checks, so
 * the order of calls inside them matters. The occupants live on the stack and count their
 * references in mRefCount, which shows whether a filter gave back the interfaces it asked for.
 */
#include "VQMLib/Occupants/VQMOccupantViewLevel.h"
#include "VQMLib/Occupants/VQMUndergroundOccupants.h"
#include "VQMLib/Occupants/cVQMDefaultOccupantFilter.h"
#include "VQMLib/Occupants/cVQMOccupantGroupOccupantFilter.h"
#include "VQMLib/Occupants/cVQMOccupantTypeFilter.h"
#include "VQMLib/Occupants/cVQMOccupantTypesFilter.h"
#include "VQMLib/Occupants/cVQMOccupantTypesFilterHashed.h"
#include "VQMLib/Occupants/cVQMViewLevelOccupantFilter.h"
#include "VQMLib/tests/Occupants/FilterTestOccupant.h"

#include <gtest/gtest.h>

namespace
{
using namespace VQMUnderground;

// A filter made the way the class registry makes one: no reference until
// the creator adds the first.
template <class T, class... tArgs> cJXAutoRefCount<T> MakeFilter(tArgs&&... args)
{
    // The smart pointer adds the first reference to the bare new object and drops it at the end of
    // the test, which is what deletes the filter.
    return cJXAutoRefCount<T>(new T(std::forward<tArgs>(args)...));
}
} // namespace

// Works on a raw pointer so that each count can be read: 1 after AddRef, 2 while the serializable
// side is held, 1 once that is released and 0 at the end.
TEST(OccupantFilter, BaseIncludesEverythingAndAnswersItsTwoSides)
{
    cVQMOccupantFilter* filter = new cVQMOccupantFilter;
    EXPECT_EQ(filter->AddRef(), 1u);
    cFilterTestOccupant occupant(cIVQMOccupant::kTypeBuilding);
    EXPECT_TRUE(filter->IsOccupantIncluded(&occupant));
    EXPECT_TRUE(filter->IsOccupantTypeIncluded(0));
    // The base filter accepts even a null holder, so it answers without looking at its argument.
    EXPECT_TRUE(filter->IsPropertyHolderIncluded(nullptr));

    cIHBSerializable* serializable = nullptr;
    // Asserted rather than expected, because the next steps call through the pointer.
    ASSERT_TRUE(filter->QueryInterface(cIHBSerializable::kIID, reinterpret_cast<void**>(&serializable)));
    EXPECT_EQ(serializable->GetHBCLSID(), 0xA9C74DC9u);
    // The 1 left over is the test's own reference, which shows that both sides share one count.
    EXPECT_EQ(serializable->Release(), 1u);
    void* other = nullptr;
    EXPECT_FALSE(filter->QueryInterface(cIVQMOccupant::kIID, &other));
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(filter->Release(), 0u);
}

TEST(OccupantFilter, TypeFiltersIncludeExactlyTheirTypes)
{
    cFilterTestOccupant building(cIVQMOccupant::kTypeBuilding);
    cFilterTestOccupant flora(cIVQMOccupant::kTypeFlora);
    cFilterTestOccupant untyped(0);

    // Type 0 is no wildcard: it matches only type 0.
    auto type = MakeFilter<cVQMOccupantTypeFilter>();
    EXPECT_FALSE(type->IsOccupantIncluded(&building));
    EXPECT_TRUE(type->IsOccupantIncluded(&untyped));
    type->SetType(cIVQMOccupant::kTypeFlora);
    EXPECT_FALSE(type->IsOccupantIncluded(&building));
    EXPECT_TRUE(type->IsOccupantIncluded(&flora));

    auto types = MakeFilter<cVQMOccupantTypesFilter>();
    auto hashed = MakeFilter<cVQMOccupantTypesFilterHashed>();
    // An initializer list needs a single element type, hence the casts to raw base pointers. The
    // references stay with the two smart pointers, which outlive the loop.
    for (cVQMOccupantFilter* filter :
         {static_cast<cVQMOccupantFilter*>(types), static_cast<cVQMOccupantFilter*>(hashed)})
    {
        EXPECT_FALSE(filter->IsOccupantIncluded(&building)) << "an empty list includes nothing";
        // Here the list filters differ from the single-type filter, which starts at type 0 and so
        // lets the untyped occupant in.
        EXPECT_FALSE(filter->IsOccupantIncluded(&untyped));
    }
    // Types() gives access to the filter's own list, so this assignment changes what the filter
    // accepts from now on.
    types->Types() = {cIVQMOccupant::kTypeProp, cIVQMOccupant::kTypeBuilding};
    hashed->Types() = {cIVQMOccupant::kTypeProp, cIVQMOccupant::kTypeBuilding};
    for (cVQMOccupantFilter* filter :
         {static_cast<cVQMOccupantFilter*>(types), static_cast<cVQMOccupantFilter*>(hashed)})
    {
        EXPECT_TRUE(filter->IsOccupantIncluded(&building));
        EXPECT_FALSE(filter->IsOccupantIncluded(&flora));
        EXPECT_TRUE(filter->IsOccupantTypeIncluded(cIVQMOccupant::kTypeProp));
    }
}

// Each of the six occupants carries one underground sign: an interface, a group or a property. A
// single sign has to be enough to keep it out.
TEST(OccupantFilter, DefaultFilterKeepsUndergroundObjectsOut)
{
    auto filter = MakeFilter<cVQMDefaultOccupantFilter>();
    cFilterTestOccupant surface(cIVQMOccupant::kTypeBuilding);
    EXPECT_TRUE(filter->IsOccupantIncluded(&surface));

    cFilterTestOccupant pipe(cIVQMOccupant::kTypeNetwork);
    pipe.mInterfaces = {kIIDUndergroundPiece};
    cFilterTestOccupant connection(cIVQMOccupant::kTypeNetwork);
    connection.mInterfaces = {kIIDUndergroundConnection};
    cFilterTestOccupant grouped(cIVQMOccupant::kTypeBuilding);
    grouped.mGroups = {0x421D};
    cFilterTestOccupant plumbingData(cIVQMOccupant::kTypeProp);
    // The value is false on purpose: this property, like the subway one below, counts by being
    // there. kUndergroundProperty has to be true to count.
    plumbingData.SetFlagProperty(kPlumbingLevelProperty, false);
    cFilterTestOccupant subwayData(cIVQMOccupant::kTypeProp);
    subwayData.SetFlagProperty(kSubwayLevelProperty, false);
    cFilterTestOccupant markedUnderground(cIVQMOccupant::kTypeProp);
    markedUnderground.SetFlagProperty(kUndergroundProperty, true);
    for (cFilterTestOccupant* occupant :
         {&pipe, &connection, &grouped, &plumbingData, &subwayData, &markedUnderground})
    {
        EXPECT_FALSE(filter->IsOccupantIncluded(occupant)) << std::hex << occupant->GetType();
        EXPECT_EQ(occupant->mRefCount, 1u) << "every interface asked for is given back";
    }

    // Game data judged before any occupant exists.
    cKZPropertyHolder exemplar;
    // The holder lives on the stack, so the test keeps a reference of its own. A passing AddRef
    // and Release pair then cannot bring the count to zero.
    exemplar.AddRef();
    EXPECT_TRUE(filter->IsPropertyHolderIncluded(&exemplar));
    // The same holder goes through three states: flag absent, present but false, and true. Only
    // the last keeps it out.
    cKZPropertyHelp::SetPropertyValue(&exemplar, kUndergroundProperty, false);
    EXPECT_TRUE(filter->IsPropertyHolderIncluded(&exemplar));
    cKZPropertyHelp::SetPropertyValue(&exemplar, kUndergroundProperty, true);
    EXPECT_FALSE(filter->IsPropertyHolderIncluded(&exemplar));
}

TEST(OccupantFilter, ViewLevelsFollowInterfacesGroupsAndProperties)
{
    // One row of the table. The text names the row in a failure message, and the properties pair
    // an id with the value to give it.
    struct Case
    {
        const char* what;
        std::set<uint32> interfaces;
        std::set<uint32> groups;
        std::vector<std::pair<uint32, bool>> properties;
        int level;
    };
    // The rows fix the precedence as well as the single signs. Where subway and plumbing signs
    // meet, subway wins, and the two kUnderground level properties count only beside a true
    // kUndergroundProperty.
    const Case cases[] = {
        {"plain", {}, {}, {}, kVQMViewLevelSurface},
        {"water pipe", {kIIDWaterPipePiece}, {}, {}, kVQMViewLevelPlumbing},
        {"pipe connection", {kIIDPipeConnection}, {}, {}, kVQMViewLevelPlumbing},
        {"subway piece", {kIIDSubwayPiece}, {}, {}, kVQMViewLevelSubway},
        {"subway connection", {kIIDSubwayConnection}, {}, {}, kVQMViewLevelSubway},
        // The group test comes after the pipe test and wins.
        {"water pipe in group 0x4217", {kIIDWaterPipePiece}, {0x4217}, {}, kVQMViewLevelSubway},
        {"group 0x4208", {}, {0x4208}, {}, kVQMViewLevelSubway},
        {"plumbing data", {}, {}, {{kPlumbingLevelProperty, false}}, kVQMViewLevelPlumbing},
        {"plumbing and subway data",
         {},
         {},
         {{kPlumbingLevelProperty, false}, {kSubwayLevelProperty, false}},
         kVQMViewLevelSubway},
        {"underground at subway level",
         {},
         {},
         {{kUndergroundProperty, true},
          {kUndergroundSubwayProperty, true},
          {kUndergroundPlumbingProperty, true}},
         kVQMViewLevelSubway},
        {"underground at plumbing level",
         {},
         {},
         {{kUndergroundProperty, true}, {kUndergroundPlumbingProperty, true}},
         kVQMViewLevelPlumbing},
        {"underground at no level", {}, {}, {{kUndergroundProperty, true}}, kVQMViewLevelSurface},
        {"levels without the underground flag",
         {},
         {},
         {{kUndergroundSubwayProperty, true}, {kUndergroundPlumbingProperty, true}},
         kVQMViewLevelSurface},
    };
    auto filter = MakeFilter<cVQMViewLevelOccupantFilter>();
    EXPECT_EQ(filter->GetViewLevel(), kVQMViewLevelSurface);
    for (const Case& c : cases)
    {
        // A new occupant for each row, so no sign carries over from the row before.
        cFilterTestOccupant occupant(cIVQMOccupant::kTypeNetwork);
        occupant.mInterfaces = c.interfaces;
        occupant.mGroups = c.groups;
        for (const auto& [id, value] : c.properties)
            occupant.SetFlagProperty(id, value);
        EXPECT_EQ(VQMGetOccupantViewLevel(&occupant), c.level) << c.what;
        // Working out the level queries for interfaces, and each one obtained must have been
        // released by now.
        EXPECT_EQ(occupant.mRefCount, 1u) << c.what;
        filter->SetViewLevel(c.level);
        EXPECT_TRUE(filter->IsOccupantIncluded(&occupant)) << c.what;
        // Picks a level other than the row's own: 1 becomes 2, 2 becomes 3 and 3 becomes 1. The
        // occupant just accepted must now be refused.
        filter->SetViewLevel(c.level % 3 + 1);
        EXPECT_FALSE(filter->IsOccupantIncluded(&occupant)) << c.what;
    }
}

TEST(OccupantFilter, GroupFilterIncludesMembersOfAnyListedGroup)
{
    cFilterTestOccupant member(cIVQMOccupant::kTypeVehicle);
    // Group 0 is listed beside a real one to show that 0 never makes a match, even when the
    // occupant claims it.
    member.mGroups = {0x1500, 0};
    cFilterTestOccupant outsider(cIVQMOccupant::kTypeVehicle);

    // Made with group 0 the list is empty and includes nothing, not even an
    // occupant that lists group 0.
    auto filter = MakeFilter<cVQMOccupantGroupOccupantFilter>(0u);
    EXPECT_FALSE(filter->IsOccupantIncluded(&member));
    filter->AddGroupId(0);
    EXPECT_FALSE(filter->IsOccupantIncluded(&member));
    filter->AddGroupId(0x1500);
    EXPECT_TRUE(filter->IsOccupantIncluded(&member));
    EXPECT_FALSE(filter->IsOccupantIncluded(&outsider));
    // A null occupant is refused and not dereferenced, even with a group in the list.
    EXPECT_FALSE(filter->IsOccupantIncluded(nullptr));

    // Replaces the list rather than adding to it: 0x1500 is gone, so the member no longer passes.
    filter->SetGroupIdVector({0x77});
    EXPECT_FALSE(filter->IsOccupantIncluded(&member));
    // One match is enough: the member is not in 0x77 but is in 0x1500.
    auto listed = MakeFilter<cVQMOccupantGroupOccupantFilter>(std::vector<uint32>{0x77, 0x1500});
    EXPECT_TRUE(listed->IsOccupantIncluded(&member));
    EXPECT_EQ(listed->GetHBCLSID(), cVQMOccupantFilter::kClassID);
}
