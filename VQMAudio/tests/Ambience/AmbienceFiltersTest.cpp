/*
 * Checks the ambience filters against a table of cases, each naming a filter class, a state of the
 * game and the answer expected. CreateFilter makes a filter through the class table, Ask finds
 * which of three test interfaces it answers and calls it, and cAmbienceFilterWorld supplies the
 * services it looks at. Further tests compare the case table with the registered classes and their
 * order, then cover the interfaces, the answers without services and the remembering of the last
 * answer.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAudio/Ambience/VQMAmbienceFilterClassTable.h"
#include "VQMAudio/Ambience/cIVQMAmbienceCellFilter.h"
#include "VQMAudio/Ambience/cIVQMAmbienceHandleFilter.h"
#include "VQMAudio/Ambience/cIVQMAmbienceOccupantFilter.h"
#include "VQMAudio/Director/VQMAudioClassTable.h"
#include "VQMAudio/tests/Ambience/AmbienceFilterWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace
{
// The one filter expected to hold in any state, even without services, and so the one class with
// no failing row.
constexpr uint32 kAlways = 0x0A426998;
// The world answers alike for every cell, so any cell inside its 8 by 8 city would serve.
constexpr int kCellX = 3;
constexpr int kCellZ = 4;

// Goes through the table's creator, as an outside user of the class would, and returns null for a
// class ID that is not in the table.
cJXAutoRefCount<cIVQMAmbienceFilter> CreateFilter(uint32 classID)
{
    cJXAutoRefCount<cIVQMAmbienceFilter> filter;
    for (const VQMClassTableEntry& entry : VQMAmbienceFilterClassTable())
    {
        if (entry.classID != classID)
            continue;
        cIHBUnknown* object = entry.creator();
        // When the object refuses the filter interface no smart pointer has taken it over, so it
        // is released here and the result stays null.
        if (!object->QueryInterface(cIVQMAmbienceFilter::kIID, filter.AsPPVoidParam()))
            object->Release();
    }
    return filter;
}

// Null when the filter does not answer to the interface, which lets Ask use the result as a
// condition.
template <class tFace> cJXAutoRefCount<tFace> As(cIVQMAmbienceFilter* filter)
{
    cJXAutoRefCount<tFace> face;
    filter->QueryInterface(tFace::kIID, face.AsPPVoidParam());
    return face;
}

// The filter's answer about the world's occupant or cell, by its kind.
bool Ask(cIVQMAmbienceFilter* filter, cIVQMOccupant* occupant)
{
    // The order of the three attempts does not matter, because a filter answers exactly one of
    // these interfaces; a test below holds them to that.
    if (auto state = As<cIVQMAmbienceHandleFilter>(filter))
        return state->IsTrue();
    if (auto occupants = As<cIVQMAmbienceOccupantFilter>(filter))
        return occupants->IsTrueOccupant(occupant);
    if (auto cells = As<cIVQMAmbienceCellFilter>(filter))
        return cells->IsTrueCell(kCellX, kCellZ);
    // Fails the test outright, since the false returned next would otherwise satisfy a row that
    // expects false.
    ADD_FAILURE() << "a filter answering no test interface";
    return false;
}

struct FilterCase
{
    uint32 classID;
    // A row names only the fields that differ from the defaults. An empty state is thus a
    // paused-free day at zoom 0 and view level 1, with no lot, building, network or water.
    AmbienceState state;
    // Rows for a range stand on both sides of its limits. For 0x8A5A6FD1, crime 119 and 200 expect
    // false, while 120 and 199 expect true.
    bool expected;
};

// In the order the filters are registered.
const FilterCase kCases[] = {
    {0xCA426982, {}, true},
    {0xCA426982, {.night = true}, false},
    {0x8A401E0F, {.night = true}, true},
    {0x8A401E0F, {}, false},
    {0x2A426986, {.zoom = 4}, true},
    {0x2A426986, {.zoom = 3}, false},
    {0x8A42698A, {.zoom = 3}, true},
    {0x8A42698A, {.zoom = 4}, false},
    {0x6A42698E, {.zoom = 2}, true},
    {0x6A42698E, {.zoom = 1}, false},
    {0x0A426991, {.zoom = 1}, true},
    {0x0A426991, {.zoom = 0}, false},
    {0x6A426995, {.zoom = 0}, true},
    {0x6A426995, {.zoom = 1}, false},
    {kAlways, {.viewLevel = 3, .paused = true}, true},
    {kAlways, {.emergencyPaused = true}, true},
    {0xAA54E710, {.viewLevel = 3}, true},
    {0xAA54E710, {.viewLevel = 1}, false},
    {0xAA54E715, {.viewLevel = 2}, true},
    {0xAA54E715, {.viewLevel = 3}, false},
    {0x0A54E719, {.viewLevel = 1}, true},
    {0x0A54E719, {.viewLevel = 2}, false},
    {0x0B817C41, {.paused = true}, true},
    {0x0B817C41, {.paused = true, .emergencyPaused = true}, false},
    {0x0B817C41, {}, false},
    {0xAB817C0B, {.paused = true, .speed = 0}, true},
    {0xAB817C0B, {.speed = 1}, false},
    {0xCB817C1B, {.speed = 1}, true},
    {0xCB817C1B, {.speed = 2}, false},
    {0x2B817C27, {.paused = true, .speed = 2}, true},
    {0x2B817C27, {.speed = 0}, false},
    {0x8B817C32, {.driving = true}, true},
    {0x8B817C32, {}, false},

    {0x0A401BA0, {.lot = true, .condition = 2}, true},
    {0x0A401BA0, {.lot = true, .condition = 3}, true},
    {0x0A401BA0, {.lot = true, .condition = 5}, true},
    {0x0A401BA0, {.lot = true, .condition = 6}, true},
    {0x0A401BA0, {.lot = true, .condition = 4}, false},
    {0x0A401BA0, {.occupantCells = {-1, 2, 0, 3}, .lot = true, .condition = 2}, false},
    {0x0A401BA0, {.occupantCells = {8, 2, 9, 3}, .lot = true, .condition = 2}, false},
    {0x4A401BA7, {.buildingPurpose = 6}, true},
    {0x4A401BA7, {.buildingPurpose = 7}, true},
    {0x4A401BA7, {.buildingPurpose = 8}, false},
    {0x4A401BA7, {}, false},
    {0xCA401BAE, {.buildingPurpose = 8}, true},
    {0xCA401BAE, {.buildingPurpose = 6}, false},
    {0x6A401BB3, {.flora = true}, true},
    {0x6A401BB3, {}, false},
    {0x6A401BBA, {.groups = {0x4002}}, true},
    {0x6A401BBA, {.groups = {0x4002, 0x4005}}, false},
    {0x0A42B520, {.occupantType = 0x6A11BD2B}, true},
    {0x0A42B520, {}, false},
    {0x6A43C75D, {.buildingPurpose = 0}, true},
    {0x6A43C75D, {}, false},
    {0xCA5A6A5F, {.groups = {0x4002}}, true},
    {0xCA5A6A5F, {.groups = {0x4005}}, false},
    {0x0A5A6A64, {.groups = {0x4202}}, true},
    {0x0A5A6A64, {.groups = {0x4228}}, true},
    {0x0A5A6A64, {.groups = {0x4211}}, true},
    {0x0A5A6A64, {.groups = {0x4002}}, false},
    {0x2A5A6A68, {.groups = {0x4219}}, true},
    {0x2A5A6A68, {.groups = {0x4218}}, false},
    {0x6A5A6A6B, {.groups = {0x420B}}, true},
    {0x6A5A6A6B, {.groups = {0x420C}}, false},
    {0x4A5A6A6F, {.groups = {0x420C}}, true},
    {0x4A5A6A6F, {.groups = {0x420B}}, false},
    {0x0A5A6A72, {.groups = {0x420D}}, true},
    {0x0A5A6A72, {.groups = {0x420E}}, false},
    {0x0A5A6A76, {.groups = {0x420E}}, true},
    {0x0A5A6A76, {.groups = {0x420D}}, false},
    {0xAA5A6A7A, {.groups = {0x420A}}, true},
    {0xAA5A6A7A, {.groups = {0x4209}}, false},
    {0xAA5A6A7D, {.groups = {0x4218}}, true},
    {0xAA5A6A7D, {.groups = {0x4219}}, false},
    {0xCA5A6A81, {.groups = {0x4005}}, true},
    {0xCA5A6A81, {.groups = {0x4002}}, false},
    {0x2A5A6A84, {.groups = {0x4200}}, true},
    {0x2A5A6A84, {.groups = {0x420F}}, true},
    {0x2A5A6A84, {.groups = {0x4201}}, false},
    {0x4A5A6A88, {.groups = {0x4206}}, true},
    {0x4A5A6A88, {.groups = {0x4205}}, false},
    {0xEA5A6A8B, {.groups = {0x4205}}, true},
    {0xEA5A6A8B, {.groups = {0x4206}}, false},
    {0x6A5A6A8F, {.groups = {0x4209}}, true},
    {0x6A5A6A8F, {.groups = {0x420A}}, false},
    {0x4A5D0EB0, {.buildingPurpose = 1}, true},
    {0x4A5D0EB0, {.buildingPurpose = 2}, false},
    {0xAA5D0EB5, {.buildingPurpose = 2}, true},
    {0xAA5D0EB5, {.buildingPurpose = 1}, false},
    {0xEA5F4954, {.buildingPurpose = 5}, true},
    {0xEA5F4954, {.buildingPurpose = 8}, false},
    {0x8A5F603E, {.onFire = true}, true},
    {0x8A5F603E, {.onFire = false}, false},
    {0x8A5F603E, {}, false},
    {0x8A60F033, {.lot = true, .condition = 4}, true},
    {0x8A60F033, {.occupantCells = {-1, 2, 0, 3}, .lot = true, .condition = 4}, true},
    {0x8A60F033, {.lot = true, .condition = 2}, false},
    {0x2A872395, {.groups = {0x4224}}, true},
    {0x2A872395, {.groups = {0x4225}}, true},
    {0x2A872395, {.groups = {0x4226}}, false},
    {0xCA9D68A1, {.lot = true, .wealth = 1}, true},
    {0xCA9D68A1, {.lot = true, .wealth = 2}, false},
    {0xCA9D68A1, {.wealth = 1}, false},
    {0xCA9D68A5, {.lot = true, .wealth = 2}, true},
    {0xCA9D68A5, {.lot = true, .wealth = 3}, false},
    {0xAA9D68A9, {.lot = true, .wealth = 3}, true},
    {0xAA9D68A9, {.lot = true, .wealth = 1}, false},
    {0x2AA17957, {.lot = true}, true},
    {0x2AA17957, {.lot = true, .condition = 4}, true},
    {0x2AA17957, {.lot = true, .condition = 1}, false},
    {0x2AA17957, {}, false},

    {0x8A427F7C, {}, true},
    {0x8A427F7C, {.occupied = true}, false},
    {0xEA4298FC, {.networks = 0x01}, true},
    {0xEA4298FC, {.networks = 0x02}, false},
    {0x2A429900, {.networks = 0x02}, true},
    {0x2A429900, {.networks = 0x01}, false},
    {0x4A429903, {.networks = 0x80}, true},
    {0x4A429903, {.networks = 0x10}, false},
    {0x2A429907, {.networks = 0x10}, true},
    {0x2A429907, {.networks = 0x80}, false},
    {0xCA42990A, {.water = true}, true},
    {0xCA42990A, {}, false},
    {0x8A53E23E, {.zoneType = 1}, true},
    {0x8A53E23E, {.zoneType = 3}, true},
    {0x8A53E23E, {.zoneType = 0}, false},
    {0x8A53E23E, {.zoneType = 4}, false},
    {0xCA53E243, {.zoneType = 4}, true},
    {0xCA53E243, {.zoneType = 6}, true},
    {0xCA53E243, {.zoneType = 3}, false},
    {0xCA53E243, {.zoneType = 7}, false},
    {0x0A53E247, {.zoneType = 7}, true},
    {0x0A53E247, {.zoneType = 9}, true},
    {0x0A53E247, {.zoneType = 6}, false},
    {0x0A53E247, {.zoneType = 10}, false},
    {0x4A53E24B, {.zoneType = 11}, true},
    {0x4A53E24B, {.zoneType = 12}, false},
    {0x2A53E24F, {.zoneType = 12}, true},
    {0x2A53E24F, {.zoneType = 11}, false},
    {0xCA53E252, {.zoneType = 13}, true},
    {0xCA53E252, {.zoneType = 14}, false},
    {0x0A53E290, {.zoneType = 14}, true},
    {0x0A53E290, {.zoneType = 13}, false},
    {0x2A53F0C3, {.lot = true, .lotState = 2}, true},
    {0x2A53F0C3, {.lot = true, .lotState = 3}, false},
    {0x8A53F0E4, {.lot = true, .growthStage = 0}, true},
    {0x8A53F0E4, {.lot = true, .growthStage = 2}, true},
    {0x8A53F0E4, {.lot = true, .lotZone = 8, .growthStage = 1}, true},
    {0x8A53F0E4, {.lot = true, .growthStage = 3}, false},
    {0x8A53F0E4, {.lot = true}, false},
    {0x4A53F0E8, {.lot = true, .growthStage = 3}, true},
    {0x4A53F0E8, {.lot = true, .growthStage = 6}, true},
    {0x4A53F0E8, {.lot = true, .lotZone = 8, .growthStage = 1}, true},
    {0x4A53F0E8, {.lot = true, .lotZone = 7, .growthStage = 3}, true},
    {0x4A53F0E8, {.lot = true, .growthStage = 2}, false},
    {0x4A53F0E8, {.lot = true, .growthStage = 7}, false},
    {0x4A53F0E8, {.lot = true, .lotZone = 9, .growthStage = 2}, false},
    {0x4A53F0E8, {.lot = true, .lotZone = 4, .growthStage = 1}, false},
    {0x8A53F584, {.lot = true, .growthStage = 7}, true},
    {0x8A53F584, {.lot = true, .lotZone = 7, .growthStage = 2}, true},
    {0x8A53F584, {.lot = true, .lotZone = 9, .growthStage = 3}, true},
    {0x8A53F584, {.lot = true, .growthStage = 6}, false},
    {0x8A53F584, {.lot = true, .lotZone = 8, .growthStage = 1}, false},
    {0xEA5A6FCE, {.crime = 200}, true},
    {0xEA5A6FCE, {.crime = 255}, true},
    {0xEA5A6FCE, {.crime = 199}, false},
    {0x8A5A6FD1, {.crime = 120}, true},
    {0x8A5A6FD1, {.crime = 199}, true},
    {0x8A5A6FD1, {.crime = 119}, false},
    {0x8A5A6FD1, {.crime = 200}, false},
    {0xEA5A6FD4, {.crime = 0}, true},
    {0xEA5A6FD4, {.crime = 119}, true},
    {0xEA5A6FD4, {.crime = 120}, false},
    {0x6A5D0682, {.landValue = 139}, true},
    {0x6A5D0682, {.landValue = 140}, false},
    {0x0A5D068D, {.landValue = 140}, true},
    {0x0A5D068D, {.landValue = 199}, true},
    {0x0A5D068D, {.landValue = 139}, false},
    {0x0A5D068D, {.landValue = 200}, false},
    {0x2A5D0691, {.landValue = 200}, true},
    {0x2A5D0691, {.landValue = 199}, false},
    {0xEA5F495C, {.zoneType = 0}, true},
    {0xEA5F495C, {.zoneType = 1}, false},
    {0x4A60D870, {.networks = 0x08}, true},
    {0x4A60D870, {.networks = 0x40}, true},
    {0x4A60D870, {.networks = 0x01}, false},
    {0x8A60D873, {.networks = 0x04}, true},
    {0x8A60D873, {.networks = 0x08}, false},
    {0x6A60F166, {.lot = true, .buildingTypePurpose = 5}, true},
    {0x6A60F166, {.lot = true, .buildingTypePurpose = 6}, false},
    {0x6A60F166, {.buildingTypePurpose = 5}, false},
    {0xEA80835E, {.lot = true, .condition = 2}, true},
    {0xEA80835E, {.lot = true, .condition = 3}, true},
    {0xEA80835E, {.lot = true, .condition = 5}, true},
    {0xEA80835E, {.lot = true, .condition = 6}, true},
    {0xEA80835E, {.lot = true, .condition = 1}, false},
    {0xEA80835E, {.lot = true, .condition = 4}, false},
    {0x0A808367, {.lot = true, .lotBuilding = 6}, true},
    {0x0A808367, {.lot = true, .lotBuilding = 7}, true},
    {0x0A808367, {.lot = true, .lotBuilding = 8}, false},
    {0xCA80836C, {.lot = true, .lotBuilding = 8}, true},
    {0xCA80836C, {.lot = true, .lotBuilding = 6}, false},
    {0x2A808371, {.lot = true, .lotBuilding = 0}, true},
    {0x2A808371, {.lot = true}, false},
    {0x4A808375, {.lot = true, .condition = 4}, true},
    {0x4A808375, {.lot = true, .condition = 2}, false},
    {0x4A8084F4, {.lot = true, .lotBuildingGroups = {0x1702}}, true},
    {0x4A8084F4, {.lot = true, .lotBuildingGroups = {0x1701}}, false},
    {0x2A9D6690, {.lot = true, .wealth = 1}, true},
    {0x2A9D6690, {.lot = true, .wealth = 2}, false},
    {0xAA9D6694, {.lot = true, .wealth = 2}, true},
    {0xAA9D6694, {.lot = true, .wealth = 3}, false},
    {0x2A9D6697, {.lot = true, .wealth = 3}, true},
    {0x2A9D6697, {.lot = true, .wealth = 1}, false},
};

std::string Describe(size_t row)
{
    // Large enough for any row: 4 characters, up to 20 digits, 10 more characters, 8 hex digits
    // and the closing null make 43.
    char text[48];
    std::snprintf(text, sizeof text, "row %zu, class 0x%08X", row, kCases[row].classID);
    return text;
}
} // namespace

TEST(AmbienceFilters, EachAnswersItsStateOccupantOrCell)
{
    for (size_t row = 0; row < std::size(kCases); ++row)
    {
        // The loop runs many rows in one test, so a failure has to name its row and class.
        SCOPED_TRACE(Describe(row));
        // A new world for each row keeps its state apart from the others. It is declared before
        // the filter, so the filter is released while the services are still published.
        cAmbienceFilterWorld world(kCases[row].state);
        // A new filter is needed as well: filters remember their last answer, and the occupant of
        // the next world may lie at the same address as this one.
        const cJXAutoRefCount<cIVQMAmbienceFilter> filter = CreateFilter(kCases[row].classID);
        // Stops at a class ID missing from the table, before Ask would call through a null
        // pointer.
        ASSERT_TRUE(filter);
        // Off the map the filters differ: with cells from -1, 0x0A401BA0 turns false for a lot in
        // condition 2, while 0x8A60F033 still holds for one in condition 4.
        EXPECT_EQ(Ask(filter, &world.mOccupant), kCases[row].expected);
    }
}

TEST(AmbienceFilters, TheTableCoversEveryClassInRegistrationOrder)
{
    std::vector<uint32> order;
    // Classes that have a row expecting true, and classes that have a row expecting false.
    std::set<uint32> holding, failing;
    for (const FilterCase& row : kCases)
    {
        // Rows of one class stand together and count once. A class split over two places would
        // enter the list twice and break the comparison with the registered order.
        if (order.empty() || order.back() != row.classID)
            order.push_back(row.classID);
        (row.expected ? holding : failing).insert(row.classID);
    }
    std::vector<uint32> registered;
    for (const VQMClassTableEntry& entry : VQMAmbienceFilterClassTable())
        registered.push_back(entry.classID);
    // The number is fixed so that a class added to or dropped from the table shows here, even if
    // the rows were changed along with it.
    EXPECT_EQ(registered.size(), 83u);
    EXPECT_EQ(order, registered);
    // Together with the next count this asks for a true row for each class and a false row for
    // each but kAlways, so a filter with a constant answer cannot pass unnoticed.
    EXPECT_EQ(holding.size(), 83u);
    EXPECT_EQ(failing.size(), 82u) << "every filter but the one that always holds can fail";
    EXPECT_FALSE(failing.count(kAlways));

    // The audio director registers them after its own nine classes.
    const std::span<const VQMClassTableEntry> director = VQMAudioClassTable();
    // Asserted, not merely expected, because the loop below indexes up to 9 + 82 = 91 and needs
    // all 92 entries.
    ASSERT_EQ(director.size(), 9u + registered.size());
    for (size_t i = 0; i < registered.size(); ++i)
        EXPECT_EQ(director[9 + i].classID, registered[i]);
}

TEST(AmbienceFilters, AnswerOnlyTheirTestInterfaceAndTheFilterBase)
{
    // The same three interfaces that Ask tries.
    const uint32 tests[] = {cIVQMAmbienceHandleFilter::kIID, cIVQMAmbienceOccupantFilter::kIID,
                            cIVQMAmbienceCellFilter::kIID};
    for (const VQMClassTableEntry& entry : VQMAmbienceFilterClassTable())
    {
        SCOPED_TRACE(entry.className);
        const cJXAutoRefCount<cIVQMAmbienceFilter> filter = CreateFilter(entry.classID);
        ASSERT_TRUE(filter);
        // Init and Shutdown have to succeed with no world alive, so neither may depend on the
        // game's services.
        EXPECT_TRUE(filter->Init());
        cJXAutoRefCount<cIHBUnknown> face;
        // The filters refuse even the common base interface, so code holding one cannot reach it
        // by that ID.
        EXPECT_FALSE(filter->QueryInterface(cIHBUnknown::kIID, face.AsPPVoidParam()));
        EXPECT_FALSE(filter->QueryInterface(0x4A2835FE, face.AsPPVoidParam()));
        int answered = 0;
        for (uint32 iid : tests)
            answered += filter->QueryInterface(iid, face.AsPPVoidParam()) ? 1 : 0;
        // None would leave Ask with nothing to call, and two would make its answer depend on the
        // order it tries them in.
        EXPECT_EQ(answered, 1);
        EXPECT_TRUE(filter->Shutdown());
    }
}

TEST(AmbienceFilters, WithoutTheGamesServicesOnlyAlwaysHolds)
{
    // No world is built in this test, and each earlier one set its pointers to null on the way
    // out, so the filters find no services.
    cFilterTestOccupant occupant;
    for (const VQMClassTableEntry& entry : VQMAmbienceFilterClassTable())
    {
        SCOPED_TRACE(entry.className);
        const cJXAutoRefCount<cIVQMAmbienceFilter> filter = CreateFilter(entry.classID);
        // A missing service must give false and not a crash. The plain occupant has been given no
        // groups, building or fire, so the occupant filters have nothing to hold on to either.
        EXPECT_EQ(Ask(filter, &occupant), entry.classID == kAlways);
    }
}

TEST(AmbienceFilters, AnOccupantAskedAgainIsAnsweredFromTheCache)
{
    cAmbienceFilterWorld world({.groups = {0x4002}});
    cFilterTestOccupant other;
    // The filter pointer made here is a temporary; the filter lives on through the reference that
    // the returned interface pointer holds.
    const auto vehicles = As<cIVQMAmbienceOccupantFilter>(CreateFilter(0xCA5A6A5F));
    ASSERT_TRUE(vehicles);
    EXPECT_TRUE(vehicles->IsTrueOccupant(&world.mOccupant));
    // A fresh look would now give false, so the true expected next can only be the remembered
    // answer.
    world.mOccupant.mGroups.clear();
    EXPECT_TRUE(vehicles->IsTrueOccupant(&world.mOccupant));
    // Asking about another occupant replaces the remembered one, as just one is kept.
    EXPECT_FALSE(vehicles->IsTrueOccupant(&other));
    // The first occupant is therefore looked at again, and its cleared groups now count.
    EXPECT_FALSE(vehicles->IsTrueOccupant(&world.mOccupant));
}

TEST(AmbienceFilters, ACellAskedAgainIsAnsweredFromTheCache)
{
    // 200 is the lowest crime value for which this filter holds.
    cAmbienceFilterWorld world({.crime = 200});
    const auto highCrime = As<cIVQMAmbienceCellFilter>(CreateFilter(0xEA5A6FCE));
    ASSERT_TRUE(highCrime);
    EXPECT_TRUE(highCrime->IsTrueCell(3, 4));
    // Changed in the grid, because the crime fake copied the state's value when it was built.
    world.mCrime.mGrid.mValue = 0;
    EXPECT_TRUE(highCrime->IsTrueCell(3, 4));
    // The same two numbers swapped make another cell, so the filter must compare each coordinate.
    // It reads the grid anew and finds 0.
    EXPECT_FALSE(highCrime->IsTrueCell(4, 3));
    world.mCrime.mGrid.mValue = 200;
    // The false just remembered for cell (4, 3) must not answer for (3, 4), which is read again at
    // 200.
    EXPECT_TRUE(highCrime->IsTrueCell(3, 4));
}
