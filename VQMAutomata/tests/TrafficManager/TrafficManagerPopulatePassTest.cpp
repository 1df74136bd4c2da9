/*
 * Checks how the visible area is scanned layer by layer under a time budget. Each call to
 * PopulateVisibleArea either resumes the open pass at the scan cursor or picks the next enabled
 * layer and starts at cell (0, 0); a cursor of (-1, -1) means that no pass is open. The tests use
 * a cell watcher to record the visits and to move a fake clock, so the cell at which the budget
 * runs out is exact.
 */
#include "VQMAutomata/tests/TrafficManager/TrafficPopulateWorld.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace
{
using tPassCell = std::pair<int, int>;

class TrafficManagerPopulatePass : public TrafficPopulateFixture
{
protected:
    // Every cell of a 40 x 30 view holds the road.
    void SetUp() override
    {
        // The base set-up comes first, as the lines below refine the world it prepares.
        TrafficPopulateFixture::SetUp();
        mEveryCell.piece = &mRoad;
        Map().mpEveryCell = &mEveryCell;
        Map().mVisible = {0, 0, 39, 29};
    }

    // One tile stands in for all 1200 cells. It is a member because the map keeps a pointer to it
    // while the test runs.
    tVQMTrafficTileInfo mEveryCell;
};

TEST_F(TrafficManagerPopulatePass, ResumesAtTheCellAfterTheOneTheBudgetRanOutOn)
{
    struct Case
    {
        tPassCell cut;
        tPassCell resume;
    };
    // The second cut falls on the last cell of a row, so the cursor has to wrap to the start of
    // row 8.
    const Case cases[] = {{{12, 7}, {13, 7}}, {{39, 7}, {0, 8}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.cut.first << ", " << c.cut.second);
        mManager.SetScanCursor(-1, -1);
        std::vector<tPassCell> visited;
        // The watcher uses up the whole budget in the cut cell. That cell is not visited again
        // after the resume, so the second call runs to the end of the view.
        mManager.mCellWatcher = [&](uint32, int x, int z)
        {
            visited.emplace_back(x, z);
            if (tPassCell(x, z) == c.cut)
                mNowMs += cVQMTrafficAutomataManager::kPopulateBudgetMs;
        };
        mManager.PopulateVisibleArea(16.0f);
        const uint32 layer = mManager.GetCurrentLayer();
        ASSERT_FALSE(visited.empty());
        EXPECT_EQ(visited.front(), tPassCell(0, 0));
        EXPECT_EQ(visited.back(), c.cut);
        EXPECT_EQ(tPassCell(mManager.GetScanX(), mManager.GetScanZ()), c.resume);

        visited.clear();
        mManager.PopulateVisibleArea(16.0f);
        ASSERT_FALSE(visited.empty());
        EXPECT_EQ(mManager.GetCurrentLayer(), layer) << "the open pass keeps its layer";
        EXPECT_EQ(visited.front(), c.resume);
        EXPECT_EQ(visited.back(), tPassCell(39, 29));
        EXPECT_EQ(mManager.GetScanX(), -1);
        EXPECT_EQ(mManager.GetScanZ(), -1);
        // Both frames together visit each cell once. For the cut at (12, 7) the first frame covers
        // 7 * 40 + 12 + 1 = 293 cells, which leaves 907 of the 1200 for the second.
        EXPECT_EQ(size_t(40 * 30), visited.size() + size_t(c.cut.second * 40 + c.cut.first + 1));
    }
}

TEST_F(TrafficManagerPopulatePass, ASlowCellLeavesRoomForItsLikeInLaterFramesUntilItFades)
{
    struct Case
    {
        int framesBetween;
        tPassCell cut;
    };
    // The measured frame's first cell of each row takes 1 ms. Right after a
    // 3 ms cell the scan stops once less than that is left (at 3 ms);
    // 200 frames later the allowance has faded below 1 ms and the scan
    // stops once less than 1 ms is left (at 4 ms).
    const Case cases[] = {{0, {0, 2}}, {200, {0, 3}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.framesBetween);
        mManager.SetScanCursor(-1, -1);
        mManager.mCellWatcher = [&](uint32, int x, int z)
        {
            if (x == 0 && z == 0)
                mNowMs += 3;
        };
        mManager.PopulateVisibleArea(16.0f);
        // The scan stops right after the slow cell, as less time is left than that cell took.
        ASSERT_EQ(tPassCell(mManager.GetScanX(), mManager.GetScanZ()), tPassCell(1, 0));

        // From here the clock stands still, so the frames in between can only let the allowance
        // fade.
        mManager.mCellWatcher = [](uint32, int, int) {};
        for (int frame = 0; frame < c.framesBetween; ++frame)
        {
            mManager.SetScanCursor(-1, -1);
            mManager.PopulateVisibleArea(16.0f);
        }

        // The measured frame must begin a fresh pass, or the rows counted in the expected cut
        // would not start at 0.
        mManager.SetScanCursor(-1, -1);
        tPassCell last;
        mManager.mCellWatcher = [&](uint32, int x, int z)
        {
            last = {x, z};
            if (x == 0)
                mNowMs += 1;
        };
        mManager.PopulateVisibleArea(16.0f);
        EXPECT_EQ(last, c.cut);
    }
}

TEST_F(TrafficManagerPopulatePass, ScansOfShortCellsLeaveATenthOfTheBudget)
{
    // Cells of a 64th of a millisecond, far below the least room: the scan
    // stops once no more than a tenth of the budget is left, not one short
    // cell before the budget.
    constexpr double kCellMs = 1.0 / 64.0;
    // This test has its own clock in double. A 64th is exact in binary, so the sum gathers no
    // rounding error and the number of cells can be compared exactly.
    double nowMs = 0.0;
    mManager.SetMillisecondClock([&] { return nowMs; });
    int visited = 0;
    mManager.mCellWatcher = [&](uint32, int, int)
    {
        ++visited;
        nowMs += kCellMs;
    };
    mManager.PopulateVisibleArea(16.0f);
    ASSERT_NE(mManager.GetScanX(), -1) << "the pass goes on in the next frame";
    // A budget of 5 ms, for instance, would give 4.5 * 64 = 288 cells.
    EXPECT_EQ(visited, int(cVQMTrafficAutomataManager::kPopulateBudgetMs * 0.9 / kCellMs));
}

TEST_F(TrafficManagerPopulatePass, ACompletedPassRestartsItsLayersTimeAndAnOpenOneKeepsGrowing)
{
    // The budget runs out at the first cell of the second row, so the first call leaves the pass
    // open and the second call finishes it.
    mManager.mCellWatcher = [&](uint32, int x, int z)
    {
        if (x == 0 && z == 1)
            mNowMs += cVQMTrafficAutomataManager::kPopulateBudgetMs;
    };
    mManager.PopulateVisibleArea(16.0f);
    const uint32 open = mManager.GetCurrentLayer();
    mManager.PopulateVisibleArea(16.0f);
    // Two frames of 16 ms add up to 32 for each layer that waits; the layer whose pass was
    // completed goes back to 0.
    for (const auto& entry : mManager.GetLayers())
        EXPECT_FLOAT_EQ(entry.elapsedMs, entry.layer == open ? 0.0f : 32.0f) << "layer " << entry.layer;
}

// The pedestrian layers, whose order the tuning mask changes.
class TrafficManagerPopulateMask : public TrafficPopulateFixture
{
protected:
    TrafficManagerPopulateMask() : TrafficPopulateFixture({1, 7, 8}) {}
};

TEST_F(TrafficManagerPopulateMask, PassesVisitOnlyTheLayersTheMaskEnables)
{
    struct Case
    {
        const char* name;
        uint32 mask;
        std::vector<uint32> layers;
    };
    // Bit n of the mask enables layer n. The search goes on from the current layer in the order 1,
    // 7, 8 and wraps round, so with layer 8 masked out the passes alternate between 7 and 1.
    const Case cases[] = {
        {"all", 0xFFFFFFFF, {7, 8, 1, 7}},
        {"without criminals", ~(1u << 8), {7, 1, 7, 1}},
        // A mask of none of the kind's layers must not search for ever:
        // after trying 7, 8 and 1 the search rests where it began.
        {"none of the layers", 1u << 3, {1, 1, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from layer 1, since the layer reached by the case before would shift
        // the expected sequence.
        mManager.SelectLayer(1);
        cVQMAutomataManager::sTuningParams.mVisibleAreaNetworkMask = c.mask;
        std::vector<uint32> visited;
        for (size_t frame = 0; frame < c.layers.size(); ++frame)
        {
            mManager.PopulateVisibleArea(16.0f);
            visited.push_back(mManager.GetCurrentLayer());
        }
        EXPECT_EQ(visited, c.layers);
    }
}

TEST_F(TrafficManagerPopulatePass, TheViewLevelDecidesWhichLayersArePeopled)
{
    struct Case
    {
        uint32 level;
        std::set<uint32> peopled;
    };
    // Layer 8 is peopled from the crime incidents, of which there are none.
    const Case cases[] = {{1, {1, 2, 3, 4, 5, 7, 9, 10}}, {2, {6}}, {3, {}}};
    // A view of four cells lets a pass finish within one frame, so one frame per entry gives each
    // layer its turn.
    Map().mVisible = {0, 0, 1, 1};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        mView.mLevel = c.level;
        std::set<uint32> peopled;
        mManager.mCellWatcher = [&](uint32 layer, int, int) { peopled.insert(layer); };
        for (size_t frame = 0; frame < mManager.GetLayers().size(); ++frame)
        {
            mManager.PopulateVisibleArea(16.0f);
            EXPECT_EQ(mManager.GetScanX(), -1) << "every pass completes in its frame";
        }
        EXPECT_EQ(peopled, c.peopled);
        // Layers 0 and 11 lie on either side of the known ones and must not be visible. Layer 8
        // counts as visible at level 1 although the watcher sees no cell for it.
        for (uint32 layer = 0; layer <= 11; ++layer)
            EXPECT_EQ(mManager.IsLayerVisible(layer),
                      c.peopled.count(layer) != 0 || (c.level == 1 && layer == 8))
                << layer;
    }
}

TEST_F(TrafficManagerPopulatePass, WithoutACurrentLayerTheNextPassStartsAtTheFirstEntry)
{
    Map().mVisible = {0, 0, 1, 1};
    for (bool open : {false, true})
    {
        SCOPED_TRACE(open ? "a pass was open" : "no pass was open");
        // Layer 99 is not among the entries, which leaves the current layer at 0, meaning none.
        mManager.SelectLayer(99);
        ASSERT_EQ(mManager.GetCurrentLayer(), 0u);
        // The open case puts the cursor on the last cell of the view. The first call then just
        // closes that pass, and a second one is needed to start at the first entry.
        mManager.SetScanCursor(open ? 1 : -1, open ? 1 : -1);
        mManager.PopulateVisibleArea(16.0f);
        if (open)
            mManager.PopulateVisibleArea(16.0f);
        EXPECT_EQ(mManager.GetCurrentLayer(), 1u);
        EXPECT_EQ(mManager.GetScanX(), -1);
    }
}

TEST_F(TrafficManagerPopulatePass, NothingHappensWithoutLayersOrWithAZeroMask)
{
    cVQMAutomataManager::sTuningParams.mVisibleAreaNetworkMask = 0;
    int cells = 0;
    mManager.mCellWatcher = [&](uint32, int, int) { ++cells; };
    mManager.PopulateVisibleArea(16.0f);
    EXPECT_EQ(cells, 0);
    EXPECT_EQ(mManager.GetScanX(), -1);
    // With no layer enabled not even the waiting time grows, so nothing is stored up for when the
    // mask is set again.
    for (const auto& entry : mManager.GetLayers())
        EXPECT_FLOAT_EQ(entry.elapsedMs, 0.0f);
}
} // namespace
