/*
 * Tests the tool that drags out a rectangle of cells and levels it to the altitude at the cell
 * where the drag began. A fake terrain gives its vertices distinct altitudes and records the
 * levelled rectangles, while its view records the marks and the cursor setting. Mouse points stand
 * for cells here, so a test drags in cell coordinates and reads the result in vertex coordinates,
 * which reach one further on each axis.
 */
#include "VQM000App/CityView/TerrainTools/cVQMViewInputControlLevelTerrain.h"
#include "VQM000App/tests/CityView/ViewToolsView.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullTRNTerrainView.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using tLevelTool = cVQMViewInputControlLevelTerrain;

class cLevelToolTerrainView : public cUncounted<cNullTRNTerrainView>
{
public:
    bool MarkSelected(VQMRect<int>& rect, cITRNTerrain::eHilightColorType colour, bool) override
    {
        // Marks are appended, so the last entry is the latest selection.
        mMarked.push_back(rect);
        mColour = colour;
        return true;
    }
    void ClearCurrentSelections() override { ++mClears; }
    // Returns the former setting, which lets a caller put it back later.
    bool SetAutomaticCellCursorUpdateStatus(bool on) override
    {
        const bool previous = mbCursorUpdate;
        mbCursorUpdate = on;
        return previous;
    }

    std::vector<VQMRect<int>> mMarked;
    cITRNTerrain::eHilightColorType mColour = cITRNTerrain::kHilightRed;
    int mClears = 0;
    bool mbCursorUpdate = true;
};

// Four by four cells whose vertex i stands at altitude i.
class cLevelToolTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    static constexpr int kCells = 4;
    // Four cells have five vertices along a side, so vertex (x, z) has index z * 5 + x; (1, 2) is
    // vertex 11.
    static constexpr int kVertices = kCells + 1;

    cLevelToolTerrain() { ResetAltitudes(); }
    void ResetAltitudes()
    {
        mAltitudes.clear();
        // With altitude equal to index, a level names the vertex it came from, and Changed can
        // detect a write without a saved copy.
        for (int i = 0; i < kVertices * kVertices; ++i)
            mAltitudes.push_back(float(i));
    }
    uint32 CellCountX() override { return kCells; }
    uint32 CellCountZ() override { return kCells; }
    float GetAltitude(int vertex) const override { return mAltitudes.at(size_t(vertex)); }
    // The rectangle is in vertices with both ends included. One that reaches off the grid's end
    // makes at() throw instead of writing elsewhere.
    void SetAltitude(VQMRect<int>& rect, float level, bool, uint32) override
    {
        mLevelled.push_back(rect);
        for (int z = rect.z1; z <= rect.z2; ++z)
            for (int x = rect.x1; x <= rect.x2; ++x)
                mAltitudes.at(size_t(z * kVertices + x)) = level;
    }
    cITRNTerrainView* GetView() override { return &mView; }

    std::vector<float> mAltitudes;
    std::vector<VQMRect<int>> mLevelled;
    cLevelToolTerrainView mView;
};
} // namespace

class LevelTerrainTool : public ::testing::Test
{
protected:
    LevelTerrainTool()
    {
        WL::spView3D = &mView;
        WL::spTerrain = &mTerrain;
        mTool = new tLevelTool;
        mTool->Init();
    }
    // The tool shuts down while the view and terrain are still published, also after a test that
    // has already shut it down.
    ~LevelTerrainTool() override
    {
        mTool->Shutdown();
        mTool = nullptr;
        WL::spTerrain = nullptr;
        WL::spView3D = nullptr;
    }
    void DragCells(int x1, int z1, int x2, int z2)
    {
        mTool->OnMouseDownL(x1, z1, 0);
        mTool->OnMouseMove(x2, z2, 0);
        mTool->OnMouseUpL(x2, z2, 0);
    }
    // The vertices whose altitude changed.
    std::vector<int> Changed() const
    {
        std::vector<int> changed;
        for (int i = 0; i < int(mTerrain.mAltitudes.size()); ++i)
            if (mTerrain.mAltitudes[size_t(i)] != float(i))
                changed.push_back(i);
        return changed;
    }

    cViewToolsView mView;
    cLevelToolTerrain mTerrain;
    cJXAutoRefCount<tLevelTool> mTool;
};

TEST_F(LevelTerrainTool, AClickLevelsTheCellsFourCornersToItsFirstCorner)
{
    DragCells(1, 2, 1, 2);
    const float first = float(5 * 2 + 1);
    // Cell (1, 2) has corners 11, 12, 16 and 17. Vertex 11 already stands at the level, so it is
    // levelled too but does not count as changed.
    EXPECT_EQ(Changed(), (std::vector<int>{12, 16, 17}));
    for (int vertex : {11, 12, 16, 17})
        EXPECT_EQ(mTerrain.mAltitudes[size_t(vertex)], first) << vertex;
    EXPECT_EQ(mTerrain.mView.mMarked.back(), (VQMRect<int>{1, 2, 1, 2}));
    EXPECT_EQ(mTerrain.mView.mColour, cITRNTerrain::kHilightBlue);
    EXPECT_GE(mTerrain.mView.mClears, 1);
    EXPECT_TRUE(mTerrain.mView.mbCursorUpdate) << "the cell cursor follows the mouse again";
    EXPECT_FALSE(mTool->IsDragging());
}

// Either direction selects the same rectangle; the level comes from where
// the drag began; a rectangle reaching past the last cell stops at the last
// vertex row and column.
TEST_F(LevelTerrainTool, ADragLevelsItsRectangleAtTheStartCellsAltitude)
{
    struct Case
    {
        int x1, z1, x2, z2;
        VQMRect<int> vertices;
        float level;
    };
    // The second case begins at cell (2, 1), vertex 1 * 5 + 2 = 7, and so takes level 7 where the
    // same rectangle dragged from (0, 0) takes 0. In the third, cell 4 would need vertex 5, so the
    // rectangle stops at 4.
    const Case cases[] = {
        {0, 0, 2, 1, {0, 0, 3, 2}, 0.0f},
        {2, 1, 0, 0, {0, 0, 3, 2}, 7.0f},
        {3, 3, 4, 4, {3, 3, 4, 4}, 18.0f},
        {1, 4, 0, 4, {0, 4, 2, 4}, 21.0f},
    };
    for (const Case& c : cases)
    {
        mTerrain.mLevelled.clear();
        // The previous case changed altitudes that this one may start from.
        mTerrain.ResetAltitudes();
        DragCells(c.x1, c.z1, c.x2, c.z2);
        ASSERT_EQ(mTerrain.mLevelled.size(), 1u);
        EXPECT_EQ(mTerrain.mLevelled[0], c.vertices) << c.x1 << "," << c.z1 << " to " << c.x2 << "," << c.z2;
        // Checks the far corner: in the first case vertex 2 * 5 + 3 = 13 falls from 13 to 0.
        EXPECT_EQ(mTerrain.mAltitudes[size_t(c.vertices.z2 * 5 + c.vertices.x2)], c.level);
    }
}

TEST_F(LevelTerrainTool, AReleaseOffTheTerrainKeepsTheLastCellReached)
{
    mView.mMisses.insert({3, 3});
    mTool->OnMouseDownL(1, 1, 0);
    mTool->OnMouseMove(2, 1, 0);
    mTool->OnMouseMove(3, 3, 0);
    mTool->OnMouseUpL(3, 3, 0);
    ASSERT_EQ(mTerrain.mLevelled.size(), 1u);
    // Cells (1, 1) to (2, 1) have vertices 1 to 3 along x and 1 to 2 along z; the missed point (3,
    // 3) adds nothing.
    EXPECT_EQ(mTerrain.mLevelled[0], (VQMRect<int>{1, 1, 3, 2}));
}

TEST_F(LevelTerrainTool, WithoutADragMovesAndReleasesAreNotTaken)
{
    EXPECT_FALSE(mTool->OnMouseMove(1, 1, 0));
    EXPECT_FALSE(mTool->OnMouseUpL(1, 1, 0));
    mView.mMisses.insert({1, 1});
    // A press off the terrain is still taken, though it starts no drag.
    EXPECT_TRUE(mTool->OnMouseDownL(1, 1, 0));
    EXPECT_FALSE(mTool->IsDragging());
    EXPECT_TRUE(mTerrain.mLevelled.empty());
}

TEST_F(LevelTerrainTool, ShuttingDownMidDragLevelsNothingAndGivesTheCellCursorBack)
{
    mTool->OnMouseDownL(1, 1, 0);
    mTool->OnMouseMove(2, 2, 0);
    // The cursor must be off during the drag, or the check after Shutdown would prove nothing.
    ASSERT_FALSE(mTerrain.mView.mbCursorUpdate);
    mTool->Shutdown();
    EXPECT_TRUE(mTerrain.mView.mbCursorUpdate) << "the cell cursor follows the mouse again";
    EXPECT_FALSE(mTool->IsDragging());
    EXPECT_TRUE(mTerrain.mLevelled.empty());
}
