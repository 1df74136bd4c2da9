/*
 * Checks which occupants the city's hover, query, traffic, automaton and stoplight filters let
 * through. Each test makes its filters on the heap, hands them stack-made occupants whose type,
 * flag properties and groups it has set itself, and compares the answer with the expected one.
 * Some filters are also asked by type alone, and that answer can differ from the one for an
 * occupant of the same type.
 */
#include "VQM000App/City/cVQMAutomatonOccupantFilter.h"
#include "VQM000App/City/cVQMQueriableOccupantFilter.h"
#include "VQM000App/City/cVQMStoplightPropOccupantFilter.h"
#include "VQM000App/City/cVQMTrafficQueryOccupantFilter.h"
#include "VQMLib/tests/Occupants/FilterTestPiece.h"

#include <gtest/gtest.h>

namespace
{
template <class T> cJXAutoRefCount<T> MakeQueryFilter()
{
    // The counting pointer holds the new filter from the start, so a test that ends early still
    // lets go of it.
    return cJXAutoRefCount<T>(new T);
}
} // namespace

TEST(QueryOccupantFilters, HoverAndQueriableFiltersJudgeByTypeAndName)
{
    auto hover = MakeQueryFilter<cVQMHoverQueriableOccupantFilter>();
    auto queriable = MakeQueryFilter<cVQMQueriableOccupantFilter>();
    struct Case
    {
        uint32 type;
        bool named;
        bool notQueriable;
        bool hovered;
        bool queried;
    };
    // Flora and props pass only with a name, and a vehicle fails even with one. The barring
    // property changes the queriable answer alone: a barred building is still hovered.
    const Case cases[] = {
        {cIVQMOccupant::kTypeBuilding, false, false, true, true},
        {cIVQMOccupant::kTypePowerPole, false, false, true, true},
        {cIVQMOccupant::kTypeLandfill, false, false, true, true},
        {cIVQMOccupant::kTypeNetwork, false, false, true, true},
        {cIVQMOccupant::kTypeFlora, false, false, false, false},
        {cIVQMOccupant::kTypeFlora, true, false, true, true},
        {cIVQMOccupant::kTypeProp, false, false, false, false},
        {cIVQMOccupant::kTypeProp, true, false, true, true},
        {cIVQMOccupant::kTypeVehicle, true, false, false, false},
        {cIVQMOccupant::kTypeBuilding, false, true, true, false},
        {cIVQMOccupant::kTypeProp, true, true, true, false},
    };
    for (const Case& c : cases)
    {
        // A fresh occupant for each row keeps the properties of one row out of the next. A false
        // flag means that the property is absent, not that it is present and false.
        cFilterTestOccupant occupant(c.type);
        if (c.named)
            occupant.SetFlagProperty(cVQMHoverQueriableOccupantFilter::kUserVisibleNameProperty, true);
        if (c.notQueriable)
            occupant.SetFlagProperty(cVQMQueriableOccupantFilter::kNotQueriableProperty, true);
        SCOPED_TRACE(::testing::Message()
                     << std::hex << c.type << " named " << c.named << " barred " << c.notQueriable);
        EXPECT_EQ(hover->IsOccupantIncluded(&occupant), c.hovered);
        EXPECT_EQ(queriable->IsOccupantIncluded(&occupant), c.queried);
    }
    EXPECT_FALSE(hover->IsOccupantIncluded(nullptr));
    EXPECT_FALSE(queriable->IsOccupantIncluded(nullptr));
    EXPECT_FALSE(hover->IsPropertyHolderIncluded(nullptr));
    // The vehicle row above is refused as an occupant, yet the type alone is accepted here, so a
    // yes by type does not settle the matter.
    EXPECT_TRUE(hover->IsOccupantTypeIncluded(cIVQMOccupant::kTypeVehicle)) << "by type the base decides";
}

TEST(QueryOccupantFilters, TrafficFilterTakesBuildingsAndPiecesThatCarryTraffic)
{
    auto filter = MakeQueryFilter<cVQMTrafficQueryOccupantFilter>();
    cFilterTestOccupant building(cIVQMOccupant::kTypeBuilding);
    cFilterTestOccupant pole(cIVQMOccupant::kTypePowerPole);
    EXPECT_TRUE(filter->IsOccupantIncluded(&building));
    EXPECT_FALSE(filter->IsOccupantIncluded(&pole));
    EXPECT_FALSE(filter->IsOccupantIncluded(nullptr));

    // Bits of the flag word are network types: road 0, pipe 4, power line 5,
    // subway 7, ground highway 12.
    const std::pair<uint32, bool> pieces[] = {
        {1u << 0, true},
        {1u << 4, false},
        {1u << 5, false},
        {1u << 7, true},
        {1u << 12, true},
        {(1u << 4) | (1u << 5), false},
        {(1u << 5) | (1u << 2), true},
        {0, false},
    };
    // One bit that counts as traffic is enough: bits 4 and 5 together are refused, while bit 5
    // with bit 2 gets in.
    for (const auto& [networks, included] : pieces)
    {
        cFilterTestPiece piece(networks);
        EXPECT_EQ(filter->IsOccupantIncluded(&piece), included) << std::hex << networks;
        EXPECT_EQ(piece.mRefCount, 1u) << "the piece's interface is given back";
    }
    // The type says network, but this occupant is no network piece, so there are no flags to judge
    // by.
    cFilterTestOccupant notAPiece(cIVQMOccupant::kTypeNetwork);
    EXPECT_FALSE(filter->IsOccupantIncluded(&notAPiece));
}

TEST(QueryOccupantFilters, AutomatonAndStoplightFilters)
{
    auto automata = MakeQueryFilter<cVQMAutomatonOccupantFilter>();
    auto stoplights = MakeQueryFilter<cVQMStoplightPropOccupantFilter>();
    for (uint32 type : {cIVQMOccupant::kTypeVehicle, cIVQMOccupant::kTypePedestrian})
    {
        cFilterTestOccupant automaton(type);
        EXPECT_TRUE(automata->IsOccupantIncluded(&automaton));
    }
    cFilterTestOccupant aircraft(cIVQMOccupant::kTypeAircraft);
    EXPECT_FALSE(automata->IsOccupantIncluded(&aircraft));

    for (uint32 group : {0x5002u, 0x5003u})
    {
        cFilterTestOccupant light(cIVQMOccupant::kTypeProp);
        light.AddOccupantGroup(group);
        EXPECT_TRUE(stoplights->IsOccupantIncluded(&light)) << std::hex << group;
    }
    cFilterTestOccupant otherProp(cIVQMOccupant::kTypeProp);
    otherProp.AddOccupantGroup(0x5004);
    // The right group on the wrong type must fail as well, since the filter needs both.
    cFilterTestOccupant groupedBuilding(cIVQMOccupant::kTypeBuilding);
    groupedBuilding.AddOccupantGroup(0x5002);
    EXPECT_FALSE(stoplights->IsOccupantIncluded(&otherProp));
    EXPECT_FALSE(stoplights->IsOccupantIncluded(&groupedBuilding));
    // A type cannot show a group, so even the prop type is refused here.
    for (uint32 type : {cIVQMOccupant::kTypeProp, cIVQMOccupant::kTypeBuilding, 0u})
        EXPECT_FALSE(stoplights->IsOccupantTypeIncluded(type));
}
