/*
 * Checks two free functions the driven car relies on: CanDriveOnCell, which tells whether a cell
 * is open to the car, and FindBlockedCellCrossing, which tells where a straight move meets a
 * closed cell. The first is run against one prepared city in which each cell shows one blocker or
 * opening, or a pair of them where one must win over the other. The second needs no city, since it
 * takes the drivable test as a callable. Positions are in metres and cells are 16 m wide.
 */
#include "Q3DLib/cQ3DVector2.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/Vehicles/CanDriveOnCell.h"
#include "VQMAutomata/tests/Vehicles/VehicleDriveCellWorld.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
constexpr uint32 kDriveTestStreet = 0x8;
// A power line's flag: not one the car drives on.
constexpr uint32 kDriveTestUndrivable = 0x10;

struct tDriveCellCase
{
    const char* what;
    int x;
    int z;
    bool drivable;
};

class VehicleDriveCellsTest : public ::testing::Test
{
protected:
    // Asks about the middle of the cell: cell 4 becomes 4 x 16 + 8 = 72. The cell numbers are
    // passed as they are, so cells outside the 8 x 8 city can be asked for too.
    bool CanDrive(int x, int z)
    {
        return CanDriveOnCell(x, z, &mWorld.mLots, cVehicleDriveCellWorld::kCells,
                              cVehicleDriveCellWorld::kCells, x * 16.0f + 8.0f, z * 16.0f + 8.0f);
    }

    cVehicleDriveCellWorld mWorld;
    cDriveCellPiece mStreet{kDriveTestStreet, 0.0f, false};
    // The two pylon heights lie on either side of what the car can reach from ground level: 0.9 m
    // is drivable, 1.5 m is not.
    cDriveCellPiece mLowPylons{kDriveTestStreet, 0.9f, true};
    cDriveCellPiece mHighPylons{kDriveTestStreet, 1.5f, true};
    cDriveCellPiece mWire{kDriveTestUndrivable, 0.0f, false};
    // Box lengths on either side of the size at which a building closes an open lot.
    cDriveCellBuilding mSmallBuilding{8.0f};
    cDriveCellBuilding mBigBuilding{12.0f};
};
} // namespace

TEST_F(VehicleDriveCellsTest, EachBlockerAndEachOpening)
{
    // Cell (1, 1) has both water and a street, which shows that a street does not open a water
    // cell.
    mWorld.mTerrain.mWater = {{1, 0}, {1, 1}};
    mWorld.mMap.Put(1, 1, &mStreet);
    // Landfill and power pole are each placed once alone and once under a street. The street opens
    // the landfill at (2, 2) but not the pole's cell at (2, 3).
    mWorld.mOccupants.mOccupied = {{cIVQMOccupant::kTypePowerPole, {2, 0}},
                                   {cIVQMOccupant::kTypeLandfill, {2, 1}},
                                   {cIVQMOccupant::kTypeLandfill, {2, 2}},
                                   {cIVQMOccupant::kTypePowerPole, {2, 3}}};
    mWorld.mMap.Put(2, 2, &mStreet);
    mWorld.mMap.Put(2, 3, &mStreet);
    mWorld.mMap.Put(3, 0, &mLowPylons);
    mWorld.mMap.Put(3, 1, &mHighPylons);
    mWorld.mMap.Put(3, 2, &mWire);
    mWorld.mMap.Put(3, 3, &mWire);
    // A piece without the street flag neither blocks bare ground, as at (3, 2), nor opens
    // landfill, as here.
    mWorld.mOccupants.mOccupied.insert({cIVQMOccupant::kTypeLandfill, {3, 3}});

    cDriveCellLot house{cIVQMLot::kOccupied, 1, nullptr};
    cDriveCellLot site{cIVQMLot::kConstructing, 1, nullptr};
    cDriveCellLot abandoned{cIVQMLot::kVacant, 1, nullptr};
    cDriveCellLot empty{cIVQMLot::kEmpty, 1, nullptr};
    cDriveCellLot razed{cIVQMLot::kDestructing, 1, nullptr};
    // For the same occupied state, zone 1 closes the cell while zone 7 leaves it open unless a big
    // building stands on it.
    cDriveCellLot openBare{cIVQMLot::kOccupied, 7, nullptr};
    cDriveCellLot openSmall{cIVQMLot::kOccupied, 7, &mSmallBuilding};
    cDriveCellLot openBig{cIVQMLot::kOccupied, 7, &mBigBuilding};
    // The house serves two cells: (4, 0) alone, where it blocks, and (5, 3) with a street on it,
    // where the street wins.
    mWorld.mLots.mLots = {{{4, 0}, &house},     {{4, 1}, &site},    {{4, 2}, &abandoned},
                          {{4, 3}, &empty},     {{4, 4}, &razed},   {{5, 0}, &openBare},
                          {{5, 1}, &openSmall}, {{5, 2}, &openBig}, {{5, 3}, &house}};
    mWorld.mMap.Put(5, 3, &mStreet);

    const tDriveCellCase cases[] = {
        {"bare ground", 0, 0, true},
        {"left of the city", -1, 0, false},
        {"below the city", 0, -1, false},
        {"right of the city", 8, 0, false},
        {"beyond the city's far side", 0, 8, false},
        {"water", 1, 0, false},
        {"a street over water", 1, 1, false},
        {"a power pole", 2, 0, false},
        {"landfill", 2, 1, false},
        {"a street over landfill", 2, 2, true},
        {"a street with a power pole", 2, 3, false},
        {"a piece on low pylons", 3, 0, true},
        {"a piece on pylons 1.5 m up", 3, 1, false},
        {"a piece the car does not drive on", 3, 2, true},
        {"landfill under such a piece", 3, 3, false},
        {"an occupied lot", 4, 0, false},
        {"a lot under construction", 4, 1, false},
        {"a vacant lot", 4, 2, false},
        {"an empty lot", 4, 3, true},
        {"a lot being torn down", 4, 4, true},
        {"an open lot without a building", 5, 0, true},
        {"an open lot with a small building", 5, 1, true},
        {"an open lot with a big building", 5, 2, false},
        {"a street on an occupied lot", 5, 3, true},
    };
    for (const tDriveCellCase& c : cases)
        EXPECT_EQ(CanDrive(c.x, c.z), c.drivable) << c.what;
}

TEST_F(VehicleDriveCellsTest, OnlyPylonsMakeAHighPieceUnreachable)
{
    // Off its pylons the same height is a ramp the car may take.
    mWorld.mMap.Put(0, 0, &mHighPylons);
    // Without a lot manager no lot can close the cell, so the piece alone decides. The two calls
    // differ only in the pylon flag; the height stays 1.5 m.
    EXPECT_FALSE(CanDriveOnCell(0, 0, nullptr, 8, 8, 1.0f, 1.0f));
    mHighPylons.mbPylon = false;
    EXPECT_TRUE(CanDriveOnCell(0, 0, nullptr, 8, 8, 1.0f, 1.0f));
}

namespace
{
struct tCrossingCase
{
    const char* what;
    cQ3DVector3 from;
    cQ3DVector3 to;
    bool hits;
    cQ3DVector2 hit;
    cQ3DVector2 normal;
};
} // namespace

TEST(VehicleDriveCrossingTest, StopsAtTheFirstBlockedCellOfTheWalk)
{
    // A crossing is reported only when the move ends on a blocked cell. From x = 20 to 56 the way
    // passes over the blocked cell (2, 0) but ends on the free cell (3, 0), so there is no hit.
    const std::set<tDriveCell> blocked = {{2, 0}, {1, 3}, {0, 1}, {2, 5}};
    const auto drivable = [&blocked](int x, int z) { return !blocked.contains({x, z}); };
    // The 0.1 m comes from how positions round to cells. x = 32 already belongs to cell 2, so a
    // move towards +x must stop at 31.9 to stay in cell 1. Coming from the other side, x = 48
    // still belongs to cell 3, so the boundary itself will do. In the slanting row the way enters
    // the free cell (2, 4) at x = 32 and meets z = 80 at x = 37; only z is pulled back.
    const tCrossingCase cases[] = {
        {"towards +x stops 0.1 m inside", {20, 0, 8}, {40, 0, 8}, true, {31.9f, 8}, {-1, 0}},
        {"towards -x stops on the boundary", {56, 0, 8}, {40, 0, 8}, true, {48, 8}, {1, 0}},
        {"towards +z stops 0.1 m inside", {24, 0, 40}, {24, 0, 56}, true, {24, 47.9f}, {0, -1}},
        {"towards -z stops on the boundary", {8, 0, 40}, {8, 0, 20}, true, {8, 32}, {0, 1}},
        {"through a free cell into a blocked one", {30, 0, 66}, {40, 0, 86}, true, {37, 79.9f}, {0, -1}},
        {"within one cell", {1, 0, 1}, {15, 0, 15}, false, {}, {}},
        {"ending on a drivable cell past a blocked one", {20, 0, 8}, {56, 0, 8}, false, {}, {}},
        {"starting on a blocked cell", {40, 0, 8}, {40, 0, 24}, false, {}, {}},
    };
    for (const tCrossingCase& c : cases)
    {
        cQ3DVector2 hit{-1, -1};
        cQ3DVector2 normal{-1, -1};
        ASSERT_EQ(FindBlockedCellCrossing(c.from, c.to, drivable, &hit, &normal), c.hits) << c.what;
        // Without a hit the outputs are not compared, so the function may leave them untouched.
        if (!c.hits)
            continue;
        EXPECT_NEAR(hit.x, c.hit.x, 1e-4f) << c.what;
        // The second component of the flat vectors holds the world's z.
        EXPECT_NEAR(hit.y, c.hit.y, 1e-4f) << c.what;
        EXPECT_EQ(normal, c.normal) << c.what;
    }
}
