/*
 * Drives the mouse handlers of a resizable outline directly and compares the area, cursor and
 * label that come out. The fixture hangs one outline, 100 by 80 pixels, on the main window of the
 * test bed, and each test starts from that area. Pointer positions count from the outline's own
 * top left corner while areas are in main window coordinates, so local (0, 40) is (10, 50) there.
 */
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "VQMUI/Windows/cVQMWinResizableOutline.h"

namespace
{
using o = cVQMWinResizableOutline;

// An outline at (10, 10) to (110, 90) of the main window.
struct ResizableOutline : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        outline = new cVQMWinResizableOutline;
        outline->SetFont(font);
        outline->SetArea(10, 10, 110, 90);
        ASSERT_TRUE(main->ChildAdd(outline));
    }
    void TearDown() override
    {
        // The outline leaves its parent and loses the fixture's reference while the main window
        // still exists, so this comes before the bed's own teardown.
        main->ChildDelete(outline);
        outline = nullptr;
        ControlTestBed::TearDown();
    }
    // Presses at the first point, drags to the second and lets go.
    void DragFromTo(cJXPoint from, cJXPoint to)
    {
        outline->HBOnMouseDownL(from.x, from.y, 0);
        outline->HBOnMouseMove(to.x, to.y, 0);
        // The release must not act as another drag step. The outline may have moved since, so the
        // same local numbers now mean another place: for the right edge below, -48 - 50 = -98
        // instead of -40.
        outline->HBOnMouseUpL(to.x, to.y, 0);
    }

    cJXAutoRefCount<cVQMWinResizableOutline> outline;
};
} // namespace

TEST_F(ResizableOutline, ThePointerPositionGivesTheDragAndItsCursor)
{
    // The edges lie at 0 and 100 across and at 0 and 80 down. An edge is caught up to four pixels
    // to either side, so 104 is still the right edge and 105 falls back to a move.
    const struct
    {
        int32 x, y;
        uint32 type, cursor;
    } cases[] = {
        {50, 40, o::kMove, o::kMoveCursor},
        {-4, 40, o::kLeft, o::kHorizontalCursor},
        {104, 40, o::kRight, o::kHorizontalCursor},
        {50, 4, o::kTop, o::kVerticalCursor},
        {50, 76, o::kBottom, o::kVerticalCursor},
        {0, 0, o::kTopLeft, o::kFallingDiagonalCursor},
        {100, 0, o::kTopRight, o::kRisingDiagonalCursor},
        {0, 80, o::kBottomLeft, o::kRisingDiagonalCursor},
        {103, 83, o::kBottomRight, o::kFallingDiagonalCursor},
        {105, 40, o::kMove, o::kMoveCursor},
    };
    for (const auto& entry : cases)
    {
        uint32 type = 99;
        uint32 cursor = 0;
        EXPECT_TRUE(outline->GetResizeTypeAndCursorForPosition(entry.x, entry.y, type, cursor));
        EXPECT_EQ(type, entry.type) << entry.x << ", " << entry.y;
        EXPECT_EQ(cursor, entry.cursor) << entry.x << ", " << entry.y;
    }
    // On an outline narrower than the reach, left wins over right and top
    // over bottom.
    outline->SetArea(10, 10, 16, 16);
    uint32 type = 99;
    uint32 cursor = 0;
    // The outline is six pixels wide and high, so this point is three pixels from every edge.
    outline->GetResizeTypeAndCursorForPosition(3, 3, type, cursor);
    EXPECT_EQ(type, o::kTopLeft);
}

TEST_F(ResizableOutline, DraggingAnEdgePastTheOtherLeavesEightPixels)
{
    // The right edge holds still at 110, and the left one stops at 110 - 8 = 102.
    DragFromTo({0, 40}, {150, 40});
    EXPECT_EQ(outline->GetArea(), (cJXRect{102, 10, 110, 90}));
    // The right edge past the left pushes the left edge along.
    outline->SetArea(10, 10, 110, 90);
    // Local -50 is 10 - 50 = -40 in the main window, where the right edge ends up.
    DragFromTo({100, 40}, {-50, 40});
    EXPECT_EQ(outline->GetArea(), (cJXRect{-48, 10, -40, 90}));
    // The bottom edge past the top likewise.
    outline->SetArea(10, 10, 110, 90);
    DragFromTo({50, 80}, {50, -20});
    EXPECT_EQ(outline->GetArea(), (cJXRect{10, -18, 110, -10}));
    EXPECT_FALSE(outline->IsDragging());
}

TEST_F(ResizableOutline, TheInsideMovesTheOutlineWithThePointer)
{
    outline->HBOnMouseDownL(50, 40, 0);
    outline->HBOnMouseMove(60, 45, 0);
    EXPECT_EQ(outline->GetArea(), (cJXRect{20, 15, 120, 95}));
    // The anchor stays: the pointer is still 50, 40 into the outline.
    outline->HBOnMouseMove(50, 40, 0);
    EXPECT_EQ(outline->GetArea(), (cJXRect{20, 15, 120, 95}));
}

TEST_F(ResizableOutline, WhileDraggingTheLabelShowsTheSizeInsideTheBorder)
{
    // 162 by 122 outside; one pixel of border on each side leaves 160 by 120.
    outline->SetArea(10, 10, 172, 132);
    outline->HBOnMouseDownL(50, 40, 0);
    main->Plot();
    ASSERT_FALSE(font->mDrawn.empty());
    EXPECT_EQ(font->mDrawn.back().text, "160 x 120");
    outline->HBOnMouseUpL(50, 40, 0);
    font->mDrawn.clear();
    // Asks for a repaint, so that an empty record means no label rather than no painting.
    outline->InvalidateSelf();
    main->Plot();
    EXPECT_TRUE(font->mDrawn.empty());
}

TEST_F(ResizableOutline, LockedNoDragStartsButTheCursorFollows)
{
    outline->SetResizingAndMoving(false, false);
    for (const cJXPoint point : {cJXPoint{50, 40}, cJXPoint{0, 40}, cJXPoint{100, 80}})
    {
        outline->HBOnMouseDownL(point.x, point.y, 0);
        EXPECT_FALSE(outline->IsDragging()) << point.x << ", " << point.y;
        outline->HBOnMouseMove(point.x + 30, point.y + 30, 0);
        outline->HBOnMouseUpL(point.x + 30, point.y + 30, 0);
    }
    EXPECT_EQ(outline->GetArea(), (cJXRect{10, 10, 110, 90}));
    // No drag is running, so this move just picks the cursor.
    outline->HBOnMouseMove(0, 40, 0);
    EXPECT_EQ(outline->GetCursorID(), o::kHorizontalCursor);
    // Resizing without moving: the edges drag, the inside does not.
    outline->SetResizingAndMoving(true, false);
    uint32 type = 0;
    uint32 cursor = 0;
    EXPECT_FALSE(outline->GetResizeTypeAndCursorForPosition(50, 40, type, cursor));
    EXPECT_TRUE(outline->GetResizeTypeAndCursorForPosition(0, 40, type, cursor));
}
