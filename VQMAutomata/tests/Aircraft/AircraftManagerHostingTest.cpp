/*
 * Inserts buildings and props that carry hosting properties and checks which aircraft the manager
 * makes, where they stand, how they face and what state they start in. The manager keeps one
 * aircraft per host in a map, besides its list of automata, and the tests follow the references
 * and the removal through both. An exemplar must be registered for a group before a host can get
 * an aircraft of it, so the fixture adds them first.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMAutomata/Aircraft/cVQMAircraft.h"
#include "VQMAutomata/tests/Aircraft/AircraftManagerWorld.h"

namespace
{
using Manager = cVQMAircraftManager;
const cQ3DVector3 kAt{300.0f, 40.0f, 500.0f};

class AircraftHosting : public AircraftManagerTest
{
protected:
    void SetUp() override
    {
        AircraftManagerTest::SetUp();
        // Covers the groups that the value tables of both properties expect; a test that needs one
        // missing erases it itself.
        for (uint32 group : {0x4301u, 0x4305u, 0x4304u, 0x4307u, 0x4308u, 0x4306u, 0x4303u, 0x4311u})
            mManager->AddExemplar(group);
    }
};
} // namespace

TEST_F(AircraftHosting, EachValueOfTheFirstPropertyMakesItsKindInItsState)
{
    const struct
    {
        uint8 value;
        uint32 exemplarGroup;
        // The type of the starting state, with 0 for an aircraft that has none.
        uint32 state;
    } cases[] = {{1, 0x4301, 54}, {2, 0x4305, 56}, {3, 0x4304, 55}, {4, 0x4307, 0}, {5, 0x4308, 0}};
    for (const auto& c : cases)
    {
        cHostingOccupant& building = Occupant(kAt).With(Manager::kPropHostedAircraft, c.value);
        mManager->HandleOccupantInserted(&building);
        cIVQMAutomaton* aircraft = mManager->GetHostedAircraft(&building);
        ASSERT_NE(aircraft, nullptr) << int(c.value);
        EXPECT_NE(dynamic_cast<cVQMAircraft*>(aircraft), nullptr);
        EXPECT_TRUE(aircraft->AsOccupant()->IsOccupantGroup(c.exemplarGroup)) << int(c.value);
        EXPECT_EQ(aircraft->GetBehavior(), c.state) << int(c.value);
        const cQ3DVector3 position = PositionOf(aircraft);
        // The host's position is the middle of its box, so half the box height comes off y while x
        // and z stay.
        EXPECT_EQ(position, (cQ3DVector3{kAt.x, kAt.y - cHostingOccupant::kHalfBox.y, kAt.z}))
            << "at the bottom of the building's box";
    }
    EXPECT_EQ(mManager->GetAutomataCount(), 5u);
}

TEST_F(AircraftHosting, ValuesOutsideOneToFiveOrAGroupWithoutExemplarsMakeNothing)
{
    // Value 5 is in range but needs this group, so its failure below comes from the missing
    // exemplar, while 0, 6 and 255 fail by their range.
    mManager->mExemplars.erase(0x4308);
    for (uint8 value : {uint8(0), uint8(6), uint8(255), uint8(5)})
    {
        cHostingOccupant& building = Occupant(kAt).With(Manager::kPropHostedAircraft, value);
        mManager->HandleOccupantInserted(&building);
        EXPECT_EQ(mManager->GetHostedAircraft(&building), nullptr) << int(value);
    }
    EXPECT_EQ(mManager->GetAutomataCount(), 0u);
    // A host that got nothing must not leave an entry with a null aircraft behind.
    EXPECT_EQ(mManager->GetHostedPairs().size(), 0u);
}

TEST_F(AircraftHosting, TheSecondPropertyMakesServiceAircraftWithoutStates)
{
    const struct
    {
        uint8 value;
        uint32 exemplarGroup;
    } cases[] = {{1, 0x4306}, {2, 0x4303}, {3, 0x4311}};
    for (const auto& c : cases)
    {
        cHostingOccupant& hangar = Occupant(kAt).With(Manager::kPropHostedServiceAircraft, c.value);
        mManager->HandleOccupantInserted(&hangar);
        cIVQMAutomaton* aircraft = mManager->GetHostedAircraft(&hangar);
        ASSERT_NE(aircraft, nullptr) << int(c.value);
        EXPECT_TRUE(aircraft->AsOccupant()->IsOccupantGroup(c.exemplarGroup));
        // No state is pushed, so these aircraft have nothing to do until they are dispatched.
        EXPECT_EQ(aircraft->GetBehavior(), 0u);
    }
}

TEST_F(AircraftHosting, AHostedAircraftFacesAlongItsPropsOrientation)
{
    // Each step of orientation is a quarter turn: 0 faces +z, 1 faces -x, 2 faces -z and 3 faces
    // +x. The last row has orientation 3 but is no prop, so its aircraft keeps the +z facing.
    const struct
    {
        bool prop;
        int orientation;
        cQ3DVector3 facing;
    } cases[] = {{true, 0, {0, 0, 1}},
                 {true, 1, {-1, 0, 0}},
                 {true, 2, {0, 0, -1}},
                 {true, 3, {1, 0, 0}},
                 {false, 3, {0, 0, 1}}};
    for (const auto& c : cases)
    {
        cHostingOccupant& host = Occupant(kAt, c.prop).With(Manager::kPropHostedAircraft, 4);
        host.mOrientation = c.orientation;
        mManager->HandleOccupantInserted(&host);
        cIVQMAutomaton* aircraft = mManager->GetHostedAircraft(&host);
        ASSERT_NE(aircraft, nullptr);
        cQ3DVector3 facing;
        aircraft->GetOrientation(&facing.x);
        EXPECT_EQ(facing, c.facing) << c.prop << " " << c.orientation;
    }
}

TEST_F(AircraftHosting, BothPropertiesMakeTwoAircraftAndTheMapKeepsTheSecond)
{
    cHostingOccupant& airport =
        Occupant(kAt).With(Manager::kPropHostedAircraft, 2).With(Manager::kPropHostedServiceAircraft, 2);
    // AddRef returns the new count, so one less is the count before the call. The Release that
    // follows undoes the probe, and the later comparison starts from an undisturbed number.
    const uint32 before = airport.AddRef() - 1;
    airport.Release();
    mManager->HandleOccupantInserted(&airport);
    ASSERT_EQ(Listed().size(), 2u);
    // The list keeps the order of creation, so the aircraft of the first property comes before
    // that of the second.
    cIVQMAutomaton* first = Listed()[0];
    cIVQMAutomaton* second = Listed()[1];
    EXPECT_EQ(mManager->GetHostedAircraft(&airport), second);
    EXPECT_EQ(mManager->GetHostedPairs().size(), 1u);
    // The first pair's references went with its entry: the airport is held
    // once, by the remaining entry, and the first aircraft only by the list.
    EXPECT_EQ(airport.AddRef() - 1, before + 1);
    airport.Release();
    // One reference belongs to the manager's list and one to this probe, which makes 2; a leftover
    // map reference would make it 3.
    EXPECT_EQ(first->AddRef(), 2u);
    first->Release();

    // Removal goes through the map, which knows only the second aircraft by now, so that one alone
    // is marked.
    mManager->HandleOccupantRemoved(&airport);
    EXPECT_TRUE(second->CheckAutomataFlag(cVQMAutomaton::kFlagMarkedForRemove));
    EXPECT_FALSE(first->CheckAutomataFlag(cVQMAutomaton::kFlagMarkedForRemove)) << "it stays in the city";
    EXPECT_EQ(mManager->GetHostedPairs().size(), 0u);
}

TEST_F(AircraftHosting, AnInactiveManagerHostsNothing)
{
    // Switched off before the insertion, so the refusal concerns a new host and not one already in
    // the map.
    mManager->SetActive(false);
    cHostingOccupant& building = Occupant(kAt).With(Manager::kPropHostedAircraft, 2);
    mManager->HandleOccupantInserted(&building);
    EXPECT_EQ(mManager->GetHostedPairs().size(), 0u);
}

TEST_F(AircraftHosting, OccupantMessagesReachTheHostingUnlessTheOccupantOptsOut)
{
    cHostingOccupant& building = Occupant(kAt).With(Manager::kPropHostedAircraft, 4);
    cHostingOccupant& ignored =
        Occupant(kAt).With(Manager::kPropHostedAircraft, 4).With(Manager::kPropIgnoredByAircraft, 1);
    for (cHostingOccupant* occupant : {&building, &ignored})
    {
        cJXAutoRefCount<cJXMessage2Standard> inserted(new cJXMessage2Standard());
        inserted->SetType(Manager::kMsgOccupantInserted);
        // The cast fixes which base pointer goes into the untyped slot. A void pointer forgets its
        // type, and with several bases the address of the whole object can differ from that of its
        // cIVQMOccupant part.
        inserted->SetVoid1(static_cast<cIVQMOccupant*>(occupant));
        // The message counts as handled for both occupants; opting out shows only in the missing
        // aircraft.
        EXPECT_TRUE(mManager->DoMessage(static_cast<cIHBMessage2*>(inserted.operator->())));
    }
    EXPECT_NE(mManager->GetHostedAircraft(&building), nullptr);
    EXPECT_EQ(mManager->GetHostedAircraft(&ignored), nullptr);
}
