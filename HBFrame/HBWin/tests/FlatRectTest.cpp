/*
 * Tests the flat rectangle control by its painted pixels, its forwarded mouse messages, its
 * resizing and its colour accessors. The fixture registers the two bevel colours, places one
 * rectangle in the parent and initialises it; each test then changes the flags or colours, and the
 * pixel tests plot the main window before reading the screen through At.
 */
#include "HBFrame/HBWin/Controls/cHBWinFlatRect.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32 kFlatDark = 0x404040;
constexpr uint32 kFlatLight = 0xE0E0E0;
constexpr uint32 kFlatFill = 0x3366CC;

// A flat rectangle at (0, 0, 10, 10) in the noting parent, whose screen
// place is (100, 100); the bevel colours are dark and light.
struct FlatRect : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        // The bevel colours are registered before the rectangle exists, so they are in place by
        // the time it initialises.
        controls->SetDefaultColor(int(0xA8963FAD), 0x40, 0x40, 0x40);
        controls->SetDefaultColor(0x08963FAF, 0xE0, 0xE0, 0xE0);
        rect = new cHBWinFlatRect;
        rect->SetArea(0, 0, 10, 10);
        rect->cHBWin::SetFillColorRGB(kFlatFill);
        ASSERT_TRUE(parent->ChildAdd(rect));
        ASSERT_TRUE(rect->Init());
    }

    // The rectangle's pixels as seen on the screen after a plot.
    uint32 At(uint32 x, uint32 y) { return graphics->ScreenRGB(100 + x, 100 + y); }

    cHBWinFlatRect* rect = nullptr;
};
} // namespace

TEST_F(FlatRect, RaisedBevelDrawsLightTopLeftAndDarkBottomRight)
{
    // The raised set reads back as 0x1F, and the fill colour is still expected in the middle.
    ASSERT_TRUE(rect->SetOutlineFlags(cIHBWinFlatRect::OutlineRaised));
    EXPECT_EQ(rect->GetOutlineFlags(), 0x1F);
    main->Plot();
    EXPECT_EQ(At(0, 5), kFlatLight) << "left";
    EXPECT_EQ(At(5, 0), kFlatLight) << "top";
    EXPECT_EQ(At(9, 5), kFlatDark) << "right";
    EXPECT_EQ(At(5, 9), kFlatDark) << "bottom";
    // Right and bottom are drawn last and keep the corners they share.
    EXPECT_EQ(At(9, 0), kFlatDark);
    EXPECT_EQ(At(0, 9), kFlatDark);
    EXPECT_EQ(At(5, 5), kFlatFill);
    // The right edge is exclusive: column 9 is the last one of a window 10 wide, and column 10
    // belongs to the parent.
    EXPECT_EQ(At(10, 5), 0u) << "nothing outside the window";
}

TEST_F(FlatRect, SunkenBevelAndSingleEdgesWithoutFill)
{
    // Sunken swaps the bevel, so the left edge answers with the dark 0x40 and the bottom with the
    // light 0xE0.
    rect->SetOutlineFlags(cIHBWinFlatRect::OutlineSunken);
    uint8 r = 0, g = 0, b = 0;
    rect->GetOutlineColor(cIHBWinFlatRect::EdgeLeft, r, g, b);
    EXPECT_EQ(r, 0x40);
    rect->GetOutlineColor(cIHBWinFlatRect::EdgeBottom, r, g, b);
    EXPECT_EQ(r, 0xE0);

    // From here on the bevel colours are replaced. If the call with edge 7 had any effect on the
    // top edge, its pixel would not read 0x123456.
    rect->SetOutlineColor(0x12, 0x34, 0x56);
    rect->SetOutlineColor(7, 0xFF, 0xFF, 0xFF); // no such edge: ignored
    rect->SetOutlineFlags(cIHBWinFlatRect::OutlineTop | cIHBWinFlatRect::OutlineNoFill);
    main->Plot();
    EXPECT_EQ(At(5, 0), 0x123456u);
    EXPECT_EQ(At(0, 5), 0u) << "the left edge is off";
    EXPECT_EQ(At(5, 5), 0u) << "not filled";
}

TEST_F(FlatRect, MouseMessagesReachTheParentInItsCoordinates)
{
    // The parent must see the point shifted by the rectangle's corner: 20 + 3 = 23 and 30 + 4 =
    // 34.
    rect->SetArea(20, 30, 40, 50);
    cHBMessage click = cHBMessage::Mouse(cHBMessage::MouseDownL, 3, 4, 0);
    rect->DoMessage(click);
    ASSERT_EQ(parent->mMessages.size(), 1u);
    EXPECT_EQ(parent->mMessages[0].MouseX(), 23);
    EXPECT_EQ(parent->mMessages[0].MouseY(), 34);

    // Without a parent there is nobody to pass the message to, and DoMessage answers false.
    cJXAutoRefCount<cHBWinFlatRect> orphan(new cHBWinFlatRect);
    cHBMessage again = cHBMessage::Mouse(cHBMessage::MouseDownL, 3, 4, 0);
    EXPECT_FALSE(orphan->DoMessage(again));
}

TEST_F(FlatRect, AutoSizeFollowsTheGivenEdgesByMode)
{
    struct Case
    {
        int mode;
        bool result;
        cJXRect area;
    };
    const cJXRect given{5, 8, 60, 70};
    // Mode 3 takes over the given right edge, 4 the bottom, and 5 both left and right. Modes 0, 1
    // and 6 succeed without a change, and 7 is refused.
    const Case cases[] = {
        {0, true, {20, 30, 40, 50}},  {1, true, {20, 30, 40, 50}}, {3, true, {20, 30, 60, 50}},
        {4, true, {20, 30, 40, 70}},  {5, true, {5, 30, 60, 50}},  {6, true, {20, 30, 40, 50}},
        {7, false, {20, 30, 40, 50}},
    };
    for (const Case& test : cases)
    {
        // AutoSize changes the area, so each case has to start again from the same one.
        rect->SetArea(20, 30, 40, 50);
        rect->SetSizeMode(test.mode);
        EXPECT_EQ(rect->AutoSize(given), test.result) << "mode " << test.mode;
        EXPECT_EQ(rect->GetArea(), test.area) << "mode " << test.mode;
    }
    // An edge that would cross the opposite one stops on it.
    rect->SetArea(20, 30, 40, 50);
    rect->SetSizeMode(cIHBWinFlatRect::SizeFollowRight);
    rect->AutoSize({0, 0, 10, 10});
    // The given right edge of 10 lies left of the rectangle's left edge of 20, so the right edge
    // stops at 20 and the width becomes zero.
    EXPECT_EQ(rect->GetArea(), (cJXRect{20, 30, 20, 50}));
}

TEST_F(FlatRect, NativeOutlineColoursGoThroughTheGraphicSystem)
{
    // The four values are in the order left, top, right, bottom. All differ, so a mixed-up edge
    // would show in the comparison.
    ASSERT_TRUE(rect->SetOutlineColors(0xFF010203, 0xFF040506, 0xFF070809, 0xFF0A0B0C));
    unsigned left = 0, top = 0, right = 0, bottom = 0;
    rect->GetOutlineColors(left, top, right, bottom);
    EXPECT_EQ((std::vector<unsigned>{left, top, right, bottom}),
              (std::vector<unsigned>{0xFF010203, 0xFF040506, 0xFF070809, 0xFF0A0B0C}));
    rect->SetOutlineColor(0xFFAABBCCu);
    rect->GetOutlineColors(left, top, right, bottom);
    EXPECT_EQ(bottom, 0xFFAABBCCu);
}

// Packed colours carry no alpha; drawn through a blending draw context they
// must still show.
TEST_F(FlatRect, ColoursAreOpaqueThroughABlendingDrawContext)
{
    graphics->DrawThroughContext();
    rect->SetFlag(cIHBWin::AlphaBlend, true);
    rect->SetOutlineColor(0x00, 0xFF, 0x00);
    // Only the bottom edge is on and the fill is not suppressed, so one plot shows both a fill
    // pixel and an edge pixel.
    rect->SetOutlineFlags(cIHBWinFlatRect::OutlineBottom);
    main->SetBufferToDrawToRecursive();
    main->Plot();
    EXPECT_EQ(At(5, 5), kFlatFill);
    EXPECT_EQ(At(5, 9), 0x00FF00u);
}
