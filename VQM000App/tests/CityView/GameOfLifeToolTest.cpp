/*
 * Checks a life grid in two layers: the simulator alone, then the view tool that edits it from the
 * mouse, advances it on animation ticks and mirrors it in a marked-cell overlay. Grid and overlay
 * are both reduced to sets of (x, z) pairs, so a plain comparison tells whether they agree. The
 * tool tests share a fixture that publishes a fake view and terrain through the WL globals, clears
 * the grid, and runs on a clock that moves when Tick is called.
 */
#include "VQM000App/CityView/EffectTools/cVQMGameOfLifeSimulator.h"
#include "VQM000App/CityView/EffectTools/cVQMViewInputControlGameOfLife.h"
#include "VQM000App/Models/cVQMAnimationTickManager.h"
#include "VQM000App/Overlays/VQMMarkedCellView.h"
#include "VQM000App/tests/CityView/ToolViewWindow.h"
#include "VQM000App/tests/Renderer/ViewObjectRegistry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using tLifeCells = std::set<std::pair<int, int>>;

// A nonzero cell value is the cell's age; the set drops it and keeps the position, so cells of
// different ages compare equal.
tLifeCells LiveCells(const cVQMGameOfLifeSimulator& life)
{
    tLifeCells cells;
    for (uint32 z = 0; z < life.GetHeight(); ++z)
        for (uint32 x = 0; x < life.GetWidth(); ++x)
            if (life.GetCell(x, z) != 0)
                cells.insert({int(x), int(z)});
    return cells;
}

// Adding the side before the remainder keeps a small negative shift in range. On a side of 6, cell
// (2, 1) shifted by 5 becomes (13 % 6, 12 % 6) = (1, 0).
tLifeCells ShiftedLifeCells(const tLifeCells& cells, int dx, int dz, int width, int height)
{
    tLifeCells shifted;
    for (const auto& [x, z] : cells)
        shifted.insert({(x + dx + width) % width, (z + dz + height) % height});
    return shifted;
}

// Adds to what is already on the grid and leaves the simulator in draw mode.
void DrawLifeCells(cVQMGameOfLifeSimulator& life, const tLifeCells& cells)
{
    life.SetEditMode(cVQMGameOfLifeSimulator::kEditDraw);
    for (const auto& [x, z] : cells)
        life.DoEdit(uint32(x), uint32(z));
}

tLifeCells OverlayLifeCells(const VQMMarkedCellView& overlay)
{
    tLifeCells cells;
    for (const VQMMarkedCellView::cCell& cell : overlay.GetMarkedCells())
        cells.insert({cell.x, cell.z});
    return cells;
}
} // namespace

// The middle cell has two live neighbours and stays, the two ends have one and die, and the cells
// above and below the middle have three and are born. Odd generations therefore stand upright.
TEST(GameOfLifeSimulatorTest, BlinkerFlipsEveryGeneration)
{
    cVQMGameOfLifeSimulator life;
    life.Init(8, 8, false);
    const tLifeCells across{{2, 3}, {3, 3}, {4, 3}};
    const tLifeCells down{{3, 2}, {3, 3}, {3, 4}};
    DrawLifeCells(life, across);
    for (int generation = 1; generation <= 4; ++generation)
    {
        life.DoNextIteration();
        EXPECT_EQ(LiveCells(life), generation % 2 ? down : across) << "generation " << generation;
    }
}

// A glider moves one cell diagonally every four generations; on a torus it
// comes back through the opposite edges whole.
TEST(GameOfLifeSimulatorTest, GliderWrapsAroundTheEdges)
{
    constexpr int kSide = 6;
    cVQMGameOfLifeSimulator life;
    life.Init(kSide, kSide, false);
    const tLifeCells glider{{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    DrawLifeCells(life, glider);
    for (int step = 1; step <= kSide; ++step)
    {
        for (int i = 0; i < 4; ++i)
            life.DoNextIteration();
        // At step 6 the shift equals the side, so after 24 generations the glider must be back on
        // its first cells.
        EXPECT_EQ(LiveCells(life), ShiftedLifeCells(glider, step, step, kSide, kSide)) << "step " << step;
    }
}

TEST(GameOfLifeSimulatorTest, BlockAgesStopAtTheMaximum)
{
    cVQMGameOfLifeSimulator life;
    life.Init(5, 4, false);
    const tLifeCells block{{1, 1}, {2, 1}, {1, 2}, {2, 2}};
    DrawLifeCells(life, block);
    for (int generation = 1; generation <= 200; ++generation)
    {
        life.DoNextIteration();
        // A drawn cell should read 2 after its first generation. Generation 190 reaches 191, and
        // the ten after it must stay there instead of counting on.
        const uint8 expected = uint8(std::min(generation + 1, 191));
        for (const auto& [x, z] : block)
            ASSERT_EQ(life.GetCell(x, z), expected) << "generation " << generation;
    }
    EXPECT_EQ(LiveCells(life), block);
}

TEST(GameOfLifeSimulatorTest, SidesOfZeroBecomeSixteenAndRandomCellsRepeat)
{
    cVQMGameOfLifeSimulator life;
    life.Init(0, 3, true);
    EXPECT_EQ(life.GetWidth(), 16u);
    EXPECT_EQ(life.GetHeight(), 3u);
    const tLifeCells first = LiveCells(life);
    EXPECT_FALSE(first.empty());
    // Moves the grid on from its first fill, so that RandomizeCells has to produce the same
    // pattern again rather than merely leave it standing.
    life.DoNextIteration();
    life.RandomizeCells();
    EXPECT_EQ(LiveCells(life), first);
}

TEST(GameOfLifeSimulatorTest, EditsOffTheGridAndPausedGenerationsChangeNothing)
{
    cVQMGameOfLifeSimulator life;
    life.Init(4, 4, false);
    life.SetEditMode(cVQMGameOfLifeSimulator::kEditDraw);
    // With a row stride of 4, an unchecked (4, 0) would land on index 4, cell (0, 1), and (0, 4)
    // on index 16, just past the end. 0xFFFFFFFF is -1 as a uint32; with row 1 it would wrap round
    // to index 3.
    life.DoEdit(4, 0);
    life.DoEdit(0, 4);
    life.DoEdit(0xFFFFFFFF, 1);
    EXPECT_TRUE(LiveCells(life).empty());
    // This row would turn upright if a generation ran, so finding it unchanged shows that the
    // pause held.
    DrawLifeCells(life, {{0, 1}, {1, 1}, {2, 1}});
    life.SetPaused(true);
    life.DoNextIteration();
    EXPECT_EQ(LiveCells(life), (tLifeCells{{0, 1}, {1, 1}, {2, 1}}));
}

// A city of 12 × 10 cells, 16 m wide, under a view whose screen point (x, y)
// picks the middle of cell (x, y); the tool is on the view's window and
// ticks with the real animation tick manager.
class GameOfLifeToolTest : public ::testing::Test
{
protected:
    class cLifeTerrain : public cDragTerrain
    {
    public:
        uint32 CellCountX() override { return 12; }
        uint32 CellCountZ() override { return 10; }
    };

    GameOfLifeToolTest()
    {
        // The clock reads mNow at each call, so a test moves time by changing the field.
        mTicks->SetClockSource([this] { return mNow; });
        mWindow.Framework().Start(mTicks);
        mView.mpRenderer = &mLifeRenderer;
        mTerrain.mpView = &mTerrainView;
        // The view and terrain must be published before Init, which takes the grid's size from the
        // terrain.
        WL::spTerrain = &mTerrain;
        WL::spView3D = &mView;
        mTool = new cVQMViewInputControlGameOfLife;
        mTool->SetWindow(mWindow.Window());
        EXPECT_TRUE(mTool->Init());
        // Each test draws its own cells on an empty grid.
        EXPECT_TRUE(mTool->OnKeyDown(cVQMViewInputControlGameOfLife::kClearKey, 0));
    }
    // The tool goes first, while the objects it uses are still published. A test may have called
    // Shutdown already, so a second call must do no harm.
    ~GameOfLifeToolTest() override
    {
        if (mTool)
            mTool->Shutdown();
        mTool = nullptr;
        WL::spView3D = nullptr;
        WL::spTerrain = nullptr;
    }

    void Tick()
    {
        mNow += 40000;
        mTicks->DoAnimationTick();
    }
    tLifeCells Live() const { return LiveCells(mTool->GetSimulator()); }
    tLifeCells Shown() const { return OverlayLifeCells(*mTool->GetOverlay()); }
    // The pressed cell also gets the first move, which must not undo the press. The list must not
    // be empty, since front and back are read unchecked.
    void Drag(const std::vector<std::pair<int, int>>& points)
    {
        mTool->OnMouseDownL(points.front().first, points.front().second, 0);
        for (const auto& [x, y] : points)
            mTool->OnMouseMove(x, y, 0);
        mTool->OnMouseUpL(points.back().first, points.back().second, 0);
    }

    cDragView mView;
    cToolViewWindow mWindow{mView};
    cJXAutoRefCount<cVQMAnimationTickManager> mTicks{new cVQMAnimationTickManager};
    uint64 mNow = 1000000;
    cViewObjectRegistry mLifeRenderer;
    cDragTerrainView mTerrainView;
    cLifeTerrain mTerrain;
    cJXAutoRefCount<cVQMViewInputControlGameOfLife> mTool;
};

TEST_F(GameOfLifeToolTest, InitSizesTheGridToTheCityAndShowsTheCellsOverTheView)
{
    EXPECT_EQ(mTool->GetSimulator().GetWidth(), 12u);
    EXPECT_EQ(mTool->GetSimulator().GetHeight(), 10u);
    const VQMMarkedCellView* overlay = mTool->GetOverlay();
    // The registry compares view-object pointers, so the overlay is converted to that base. The
    // address is taken before Shutdown and afterwards serves for comparison alone.
    auto* overlayObject = static_cast<cIVQMViewObject3D*>(const_cast<VQMMarkedCellView*>(overlay));
    EXPECT_EQ(mLifeRenderer.mAdded, (std::vector<cViewObjectRegistry::cEntry>{{overlayObject, 5, 1000}}));
    EXPECT_EQ(mTool->GetOverlay()->GetCellColor(),
              VQMMarkedCellView::PackColor(cVQMViewInputControlGameOfLife::kCellColorRGBA));
    EXPECT_TRUE(mTool->GetOverlay()->UsesWaterAltitude());
    EXPECT_FALSE(mTerrainView.mbAutomaticCursor);

    mTool->Shutdown();
    EXPECT_EQ(mLifeRenderer.mRemoved, std::vector<cIVQMViewObject3D*>{overlayObject});
    EXPECT_EQ(mView.mClearedCursorTexts, std::vector<uint32>{cVQMViewInputControlGameOfLife::kCursorTextKey});
}

TEST_F(GameOfLifeToolTest, EachAnimationTickShowsTheNextGeneration)
{
    Drag({{4, 5}, {5, 5}, {6, 5}});
    const tLifeCells across{{4, 5}, {5, 5}, {6, 5}};
    const tLifeCells down{{5, 4}, {5, 5}, {5, 6}};
    EXPECT_EQ(Shown(), across);
    Tick();
    EXPECT_EQ(Live(), down);
    EXPECT_EQ(Shown(), down);
    Tick();
    EXPECT_EQ(Shown(), across);
}

TEST_F(GameOfLifeToolTest, DragFromADeadCellDrawsAndFromALiveCellErases)
{
    Drag({{1, 1}, {2, 1}, {2, 2}, {3, 2}});
    EXPECT_EQ(Live(), (tLifeCells{{1, 1}, {2, 1}, {2, 2}, {3, 2}}));
    // The press on live cell (2, 1) settles the mode for the whole drag: (2, 2) is erased, and (2,
    // 3), already dead, is not switched on.
    Drag({{2, 1}, {2, 2}, {2, 3}});
    EXPECT_EQ(Live(), (tLifeCells{{1, 1}, {3, 2}}));
    EXPECT_EQ(Shown(), Live());
    // Moves without a press edit nothing.
    mTool->OnMouseMove(7, 7, 0);
    EXPECT_EQ(Live(), (tLifeCells{{1, 1}, {3, 2}}));
}

// The city's last column is x 11: a pick one cell further must not reach
// into the next row, nor one before the first cell into memory before it.
TEST_F(GameOfLifeToolTest, PicksOffTheGridAreIgnored)
{
    // With 12 cells to a row, an unchecked (12, 0) would be index 12, cell (0, 1); (-2, 3) would
    // be 34, cell (10, 2); (0, 10) would be 120, one past the last cell.
    Drag({{12, 0}, {13, 0}, {-2, 3}, {0, 10}});
    EXPECT_TRUE(Live().empty());
    EXPECT_TRUE(Shown().empty());
    Drag({{11, 9}, {12, 9}});
    EXPECT_EQ(Live(), (tLifeCells{{11, 9}}));
}

TEST_F(GameOfLifeToolTest, KeysClearOrScatterTheCells)
{
    using cLife = cVQMViewInputControlGameOfLife;
    for (const uint32 key : {cLife::kBackspaceKey, cLife::kDeleteKey, cLife::kClearKey})
    {
        // Scattering first gives the clearing key something to clear.
        EXPECT_TRUE(mTool->OnKeyDown(cLife::kRandomizeKey, 0));
        EXPECT_FALSE(Live().empty());
        EXPECT_EQ(Shown(), Live());
        EXPECT_TRUE(mTool->OnKeyDown(key, 0)) << key;
        EXPECT_TRUE(Live().empty()) << key;
        EXPECT_TRUE(Shown().empty()) << key;
    }
    EXPECT_FALSE(mTool->OnKeyDown('X', 0));
    EXPECT_FALSE(mTool->OnKeyUp(cLife::kClearKey, 0));
}
