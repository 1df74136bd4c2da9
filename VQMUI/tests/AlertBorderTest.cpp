/*
 * Paints an alert border into a test window and reads single pixels back to check how its picture
 * is cut up. The picture is a 3 x 3 grid: corner cells are copied, edge cells repeated and the
 * centre left out. Each cell has its own colour, so one pixel tells which cell landed there. The
 * fixture sets the global render properties before it makes the border and clears them after
 * removing it. Paint sizes the border, blanks the screen and plots; At then reads in the border's
 * own coordinates.
 */
#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeRenderProperties.h"
#include "VQMUI/Advice/cVQMWinAlertBorder.h"

namespace
{
using AB = cVQMWinAlertBorder;
constexpr uint32 kMagenta = 0xFF00FF;

// The colour of the picture's cell (column, row) in a 3 x 3 grid.
uint32 CellColour(int32 column, int32 row)
{
    // Cell (0, 0) is 0x102030 and cell (2, 2) is 0x102030 + 8 * 0x101010 = 0x90A0B0. No channel
    // overflows into the next, and no cell is 0 or magenta, which the tests read as not drawn and
    // see-through.
    return 0x102030u + uint32(row * 3 + column) * 0x101010u;
}

// side x side pixels, each cell of the 3 x 3 grid in its own colour, with a
// magenta pixel at the top-left corner.
cJXAutoRefCount<cIHBBuffer> Picture(uint32 side)
{
    cJXAutoRefCount<cIHBBuffer> picture = CreateMemoryBuffer();
    picture->Init(side, side, {cHBBufferColorType::kColorType8888, 32});
    // A side of 96 gives cells of 32. A side of 2 gives 0, so the fills cover nothing and the
    // magenta pixel is all that is set.
    const int32 cell = int32(side / 3);
    for (int32 row = 0; row < 3; ++row)
        for (int32 column = 0; column < 3; ++column)
            picture->Fill(0xFF000000u | CellColour(column, row), column * cell, row * cell,
                          (column + 1) * cell, (row + 1) * cell, nullptr);
    // This comes after the fills, which would otherwise paint over it.
    picture->SetPixel(0, 0, 0xFF000000u | kMagenta);
    return picture;
}

// A border over (20, 20, width + 20, height + 20) of the bed's main window,
// with render properties that show alert borders.
struct AlertBorder : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        properties.SetBoolValue(AB::kDisplayAlertBordersProperty, true);
        WL::spRenderProperties = &properties;
        border = new AB;
        ASSERT_TRUE(main->ChildAdd(border));
    }
    void TearDown() override
    {
        main->ChildDelete(border);
        border = nullptr;
        WL::spRenderProperties = nullptr;
        ControlTestBed::TearDown();
    }
    void Paint(int32 width, int32 height)
    {
        border->SetArea(20, 20, 20 + width, 20 + height);
        // Blanking the screen before the plot makes 0 mean that the border drew nothing at a
        // point, and removes what an earlier Paint left.
        graphics->mScreen->Fill(0, nullptr);
        main->Plot();
    }
    // The screen at a point of the border's area.
    uint32 At(int32 x, int32 y) { return graphics->ScreenRGB(uint32(20 + x), uint32(20 + y)); }

    cFakeRenderProperties properties;
    cJXAutoRefCount<AB> border;
};
} // namespace

TEST(AlertBorderCells, ACellIsAThirdOfThePictureAndSmallPicturesHaveNone)
{
    // Side 0 stands for no picture at all. Sides 1 and 2 divide to an empty cell, 3 to 5 give 1
    // pixel, and 6 and 7 give 2.
    for (uint32 side = 0; side <= 7; ++side)
    {
        cJXAutoRefCount<cIHBBuffer> picture = CreateMemoryBuffer();
        if (side)
            picture->Init(side, side, {cHBBufferColorType::kColorType8888, 32});
        const cJXRect cell = AB::CornerCell(side ? picture : nullptr);
        EXPECT_EQ(cell.Width(), int32(side / 3)) << side;
        EXPECT_EQ(cell.Height(), int32(side / 3)) << side;
    }
    EXPECT_EQ(AB::CornerCell(Picture(96)), (cJXRect{0, 0, 32, 32}));
}

TEST_F(AlertBorder, CornersAreCopiedEdgesTiledAndTheInsideLeftAlone)
{
    border->SetImage(Picture(96));
    // With cells of 32, the top edge runs from x = 32 to 127, three tiles, and the sides from y =
    // 32 to 95, two tiles. The points below sit on the first or last pixels of these spans, so an
    // edge that is off by one shows.
    Paint(160, 128);
    EXPECT_EQ(At(0, 0), 0u) << "magenta is see-through";
    EXPECT_EQ(At(31, 31), CellColour(0, 0));
    EXPECT_EQ(At(32, 0), CellColour(1, 0));
    EXPECT_EQ(At(127, 31), CellColour(1, 0));
    EXPECT_EQ(At(128, 0), CellColour(2, 0));
    EXPECT_EQ(At(0, 32), CellColour(0, 1));
    EXPECT_EQ(At(159, 95), CellColour(2, 1));
    EXPECT_EQ(At(80, 64), 0u) << "the centre is not drawn";
    EXPECT_EQ(At(0, 127), CellColour(0, 2));
    EXPECT_EQ(At(64, 127), CellColour(1, 2));
    EXPECT_EQ(At(159, 127), CellColour(2, 2));
}

TEST_F(AlertBorder, AWindowTwoCellsWideGetsCornersAndNoTopOrBottomEdge)
{
    border->SetImage(Picture(96));
    // 64 - 2 * 32 leaves no room between the corners, so x = 31 is still the left corner and x =
    // 32 already the right one. The height leaves 64, so the side edges remain.
    Paint(64, 128);
    EXPECT_EQ(At(31, 5), CellColour(0, 0));
    EXPECT_EQ(At(32, 5), CellColour(2, 0));
    EXPECT_EQ(At(32, 127), CellColour(2, 2));
    EXPECT_EQ(At(10, 64), CellColour(0, 1));
}

TEST_F(AlertBorder, NothingIsDrawnWithThePropertyOffOrWithoutAPicture)
{
    // The property is on here, so the missing picture alone keeps the screen blank.
    Paint(160, 128);
    EXPECT_EQ(At(31, 31), 0u);
    border->SetImage(Picture(96));
    properties.SetBoolValue(AB::kDisplayAlertBordersProperty, false);
    Paint(160, 128);
    EXPECT_EQ(At(31, 31), 0u);
    // A picture too small for cells draws nothing either.
    properties.SetBoolValue(AB::kDisplayAlertBordersProperty, true);
    border->SetImage(Picture(2));
    Paint(160, 128);
    EXPECT_EQ(At(1, 1), 0u);
}

TEST_F(AlertBorder, WithoutRenderPropertiesTheBorderShows)
{
    // The pointer is cleared before the second border is made, so that border sees no properties
    // at any time.
    WL::spRenderProperties = nullptr;
    cJXAutoRefCount<AB> other(new AB);
    ASSERT_TRUE(main->ChildAdd(other));
    other->SetImage(Picture(96));
    // The fixture's own border covers the same place; hidden, it cannot be the source of the pixel
    // read below. The area equals that of Paint(160, 128), so At still fits.
    border->HideWindow();
    other->SetArea(20, 20, 180, 148);
    graphics->mScreen->Fill(0, nullptr);
    main->Plot();
    EXPECT_EQ(At(31, 31), CellColour(0, 0));
    main->ChildDelete(other);
}

// The picture may be a resource others draw too: the border keys a copy of
// its own and leaves the picture as it was.
TEST_F(AlertBorder, ThePictureGivenKeepsItsOwnTransparency)
{
    cJXAutoRefCount<cIHBBuffer> shared = Picture(96);
    border->SetImage(shared);
    // Keying the caller's buffer itself would turn this true.
    EXPECT_FALSE(shared->GetTransparency());
    Paint(160, 128);
    EXPECT_EQ(At(0, 0), 0u) << "magenta is still see-through in the border";
    EXPECT_EQ(At(31, 31), CellColour(0, 0));
}

TEST_F(AlertBorder, TheSamePictureAgainOnlyRepaintsAndNoneLetsItGo)
{
    cJXAutoRefCount<cIHBBuffer> picture = Picture(96);
    border->SetImage(picture);
    border->SetImage(picture);
    // GetImage answers with the picture that was given, not with the keyed copy that gets drawn.
    EXPECT_EQ(border->GetImage(), picture);
    border->SetImage(nullptr);
    EXPECT_EQ(border->GetImage(), nullptr);
}
