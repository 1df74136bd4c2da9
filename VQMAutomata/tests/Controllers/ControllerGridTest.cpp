/*
 * Checks how the controller grid divides a city into square cells and keeps track of the cells a
 * controller lies in. The fixture initialises a grid over a test city; tests then give a fake
 * controller a bounding box, hand it to the grid and ask cell by cell where it is listed. The grid
 * also leaves the cell range in the controller's own rectangle, so some tests compare both. Cells
 * are 128 units wide, so a coordinate divided by 128 and rounded down gives its column or row.
 */
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/Controllers/cVQMControllerGrid.h"
#include "VQMAutomata/tests/Fixtures/ControllerWorld.h"
#include "VQMLib/tests/Occupants/NullVQMAutomataController.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// A controller whose bounding box the test sets.
class cBoxedController : public cNullVQMAutomataController
{
public:
    void GetBoundingBox(float* min, float* max) override
    {
        std::copy_n(mMin, 3, min);
        std::copy_n(mMax, 3, max);
    }
    // Returned by reference because the grid writes the controller's cell range into it; the tests
    // read that range back from mRect.
    VQMRect<int>& TractRect() override { return mRect; }

    float mMin[3] = {};
    float mMax[3] = {};
    VQMRect<int> mRect;
};

class ControllerGrid : public ::testing::Test
{
protected:
    ControllerGrid() { mGrid.Init(); }

    // The cells listing the controller, as (x, z) pairs.
    std::set<std::pair<int, int>> CellsOf(cIVQMAutomataController* controller)
    {
        std::set<std::pair<int, int>> cells;
        for (int z = 0; z < mGrid.GetCellsZ(); ++z)
            for (int x = 0; x < mGrid.GetCellsX(); ++x)
            {
                // Samples the middle of the cell: x = 2 asks at 320, clear of the borders at 256
                // and 384.
                auto& cell = mGrid.GetTractByWorldPos(x * 128.0f + 64.0f, z * 128.0f + 64.0f);
                if (std::find(cell.begin(), cell.end(), controller) != cell.end())
                    cells.insert({x, z});
            }
        return cells;
    }
    // Changes only the box and leaves y at 0. The grid learns of it at the next AddController or
    // MoveController.
    void Place(cBoxedController& controller, float x0, float z0, float x1, float z1)
    {
        controller.mMin[0] = x0, controller.mMin[2] = z0;
        controller.mMax[0] = x1, controller.mMax[2] = z1;
    }

    // Declared before the grid, so that the world is built first and outlives it.
    cControllerWorld mWorld;
    cVQMControllerGrid mGrid;
};
} // namespace

TEST_F(ControllerGrid, SizesFromTheCity)
{
    struct
    {
        int32 cells;
        uint8 side;
        uint8 shift;
    } cases[] = {{64, 8, 3}, {128, 16, 4}, {256, 32, 5}};
    for (const auto& each : cases)
    {
        cSizedCity city(each.cells, each.cells);
        cVQMControllerGrid grid;
        grid.Init();
        EXPECT_EQ(grid.GetCellsX(), each.side) << each.cells;
        EXPECT_EQ(grid.GetCellsZ(), each.side) << each.cells;
        EXPECT_EQ(grid.GetShift(), each.shift) << each.cells;
        EXPECT_EQ(grid.GetWidth(), each.cells * 16.0f) << each.cells;
    }
    // The sized cities of the loop no longer exist, so the global pointer goes back to the
    // fixture's city.
    WL::spCity = &mWorld.mCity;
}

TEST_F(ControllerGrid, CircleBoundsAreClampedToTheCity)
{
    VQMRect<uint8> rect;
    // 700 to 1300 on both axes: 700 / 128 = 5.5 gives cell 5 and 1300 / 128 = 10.2 gives cell 10.
    mGrid.GetGridBounds(cQ3DVector3{1000.0f, 0.0f, 1000.0f}, 300.0f, rect);
    EXPECT_EQ(rect, (VQMRect<uint8>{5, 5, 10, 10}));
    // x spans -150 to 50, which clamps to column 0; z spans 4900 to 5100, past the city's edge at
    // 4096.
    mGrid.GetGridBounds(cQ3DVector3{-50.0f, 0.0f, 5000.0f}, 100.0f, rect);
    EXPECT_EQ(rect.x1, 0);
    EXPECT_EQ(rect.x2, 0);
    EXPECT_EQ(rect.z2, 31) << "beyond the city is the last row";
}

TEST_F(ControllerGrid, PositionsOutsideFallIntoTheEdgeCells)
{
    cBoxedController first;
    cBoxedController last;
    mGrid.GetTractByWorldPos(0.0f, 0.0f).push_back(&first);
    mGrid.GetTractByWorldPos(4095.0f, 200.0f).push_back(&last);
    EXPECT_EQ(mGrid.GetTractByWorldPos(-5.0f, -5.0f).front(), &first);
    EXPECT_EQ(mGrid.GetTractByWorldPos(9000.0f, 200.0f).front(), &last);
}

TEST_F(ControllerGrid, MovingTouchesOnlyTheCellsThatChange)
{
    cBoxedController controller;
    Place(controller, 130.0f, 130.0f, 250.0f, 380.0f);
    mGrid.AddController(&controller);
    EXPECT_EQ(controller.mRect, (VQMRect<int>{1, 1, 1, 2}));
    EXPECT_EQ(CellsOf(&controller), (std::set<std::pair<int, int>>{{1, 1}, {1, 2}}));

    Place(controller, 140.0f, 140.0f, 255.0f, 383.0f);
    mGrid.MoveController(&controller);
    EXPECT_EQ(CellsOf(&controller), (std::set<std::pair<int, int>>{{1, 1}, {1, 2}})) << "within its cells";

    // 258 / 128 and 378 / 128 both give column 2, while the rows stay 1 and 2.
    Place(controller, 258.0f, 130.0f, 378.0f, 380.0f);
    mGrid.MoveController(&controller);
    EXPECT_EQ(controller.mRect, (VQMRect<int>{2, 1, 2, 2}));
    EXPECT_EQ(CellsOf(&controller), (std::set<std::pair<int, int>>{{2, 1}, {2, 2}})) << "one cell east";

    mGrid.RemoveController(&controller);
    EXPECT_TRUE(CellsOf(&controller).empty());
    EXPECT_EQ(controller.mRect, VQMRect<int>{});
}

// A box reaching below 0 still lists the controller in the first cells.
TEST_F(ControllerGrid, BoxesReachingBelowZeroStayListed)
{
    cBoxedController controller;
    // x from -40 to 100 ends up in column 0 alone; z from -300 to 140 covers rows 0 and 1.
    Place(controller, -40.0f, -300.0f, 100.0f, 140.0f);
    mGrid.AddController(&controller);
    EXPECT_EQ(CellsOf(&controller), (std::set<std::pair<int, int>>{{0, 0}, {0, 1}}));
}

TEST_F(ControllerGrid, AddingTwiceListsOnce)
{
    cBoxedController controller;
    Place(controller, 10.0f, 10.0f, 20.0f, 20.0f);
    mGrid.AddController(&controller);
    mGrid.AddController(&controller);
    EXPECT_EQ(mGrid.GetTractByWorldPos(15.0f, 15.0f).size(), 1u);
}
