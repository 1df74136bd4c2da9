/*
 * Tests the window that draws the debug display's entries: layout, redraw, width, keys, visibility
 * and bar graph colours. The fixture adds the window to the test bed's main window and shows the
 * service. Tests then add entries to the service, call Deliver so that posted messages reach the
 * window, and Paint where pixels or texts matter. Texts are checked in the test font's record of
 * draws, outlines and bars on the screen itself.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Tools/HBTools/cHBRTDEntry.h"
#include "HBFrame/Tools/HBTools/cHBWinDebugDisplay.h"
#include "HBFrame/Tools/HBTools/cHBWinRTDEntry.h"
#include "HBFrame/Tools/HBTools/cHBWinRTDGraphEntry.h"
#include "HBFrame/Tools/HBTools/tests/ToolsTestBed.h"

#include <gtest/gtest.h>

namespace
{
// The display as the game makes it: at the top left, growing downward.
struct DebugTextDisplay : ToolsTestBed
{
    static constexpr uint32 kTextWidth = 200;

    void SetUp() override
    {
        ToolsTestBed::SetUp();
        window = new cHBWinDebugDisplay;
        // Only a starting size: the display takes its height from its entries.
        window->SetArea(4, 4, 8, 8);
        window->SetMaxTextWidth(kTextWidth);
        window->SetGrowUpward(false);
        ASSERT_TRUE(main->ChildAdd(window));
        display->Show();
        Deliver();
    }
    void TearDown() override
    {
        // The flag is static and the test of the R key sets it, so it is reset for the tests that
        // follow.
        cHBWinRTDEntry::sbShowRects = false;
        ToolsTestBed::TearDown();
    }

    int32 LineHeight() const { return cHBWinRTDEntry::sDefHeightText; }
    std::vector<int32> EntryTops() const
    {
        std::vector<int32> tops;
        // Tops count from the display's own top edge: the first entry is at 0 while the window is
        // at 4.
        for (cHBWinRTDEntry* entry : window->GetEntryWindows())
            tops.push_back(entry->GetT());
        return tops;
    }
    size_t TextsDrawn() const { return fonts->mFont->mDrawn.size(); }
    void Paint() { main->Plot(); }

    cHBWinDebugDisplay* window = nullptr;
};

TEST_F(DebugTextDisplay, ALineGoesBelowTheOthersAndItsRemovalClosesTheGap)
{
    cJXString first("first");
    cJXString second("second");
    display->AddLine(&first);
    display->AddLine(&second);
    Deliver();
    EXPECT_EQ(EntryTops(), (std::vector<int32>{0, LineHeight()}));
    EXPECT_EQ(window->GetT(), 4) << "grows downward";
    EXPECT_EQ(window->GetH(), 2 * LineHeight());

    // No Deliver here: a removal reaches the window at once, while additions wait for delivery.
    display->RemoveLine(&first);
    EXPECT_EQ(EntryTops(), (std::vector<int32>{0}));
    EXPECT_EQ(window->GetEntryWindows()[0]->GetEntry()->GetSource(), &second);
    EXPECT_EQ(window->GetT(), 4);
    EXPECT_EQ(window->GetH(), LineHeight());
}

TEST_F(DebugTextDisplay, GrowingUpwardKeepsTheBottomEdge)
{
    window->SetGrowUpward(true);
    window->SetArea(4, 100, 8, 104);
    cJXString line("line");
    display->AddLine(&line);
    Deliver();
    // The area above ends at 104, so one line must put the top at 104 less the line height.
    EXPECT_EQ(window->GetB(), 104);
    EXPECT_EQ(window->GetH(), LineHeight());
}

TEST_F(DebugTextDisplay, DrawsALineInGreenOnBlackOnlyWhenItChanged)
{
    cJXString line("12 fps");
    display->AddLine(&line);
    Deliver();
    Paint();
    ASSERT_EQ(TextsDrawn(), 1u);
    EXPECT_EQ(fonts->mFont->mDrawn[0].text, "12 fps");
    // The mask leaves only the three colour bytes to compare.
    EXPECT_EQ(fonts->mFont->mDrawn[0].colour & 0xFFFFFF, 0x08DC9Au);
    EXPECT_EQ(fonts->mFont->mDrawn[0].background & 0xFFFFFF, 0u);
    Paint();
    EXPECT_EQ(TextsDrawn(), 1u) << "unchanged: the last picture stays";
    // The entry reads the caller's string anew, so changing it is enough.
    line.FromChar("13 fps");
    Paint();
    EXPECT_EQ(TextsDrawn(), 2u);
}

TEST_F(DebugTextDisplay, ALineIsAsWideAsTheWidestTextItDrew)
{
    cJXString line("12345");
    display->AddLine(&line);
    Deliver();
    Paint();
    cHBWinRTDEntry* entry = window->GetEntryWindows()[0];
    const int32 drawn = cHBWinRTDEntry::kTextX + 5 * cSharedFontSystem::kAdvance;
    EXPECT_EQ(entry->GetW(), drawn);
    line.FromChar("1");
    Paint();
    EXPECT_EQ(entry->GetW(), drawn) << "a shorter text keeps the width";
    // The hundred characters are meant to pass the limit of 200, so the width stops there.
    line.FromChar(std::string(100, 'x').c_str());
    Paint();
    EXPECT_EQ(entry->GetW(), int32(kTextWidth)) << "at most the text width";
}

TEST_F(DebugTextDisplay, ROutlinesEveryEntryAndEscapeHidesUntilTheNextChange)
{
    cJXString first("a");
    cJXString second("b");
    display->AddLine(&first);
    display->AddLine(&second);
    Deliver();
    EXPECT_TRUE(window->HBOnKeyDown(cHBWinDebugDisplay::kKeyToggleRects, 0));
    Paint();
    for (cHBWinRTDEntry* entry : window->GetEntryWindows())
    {
        const cJXRect& area = entry->GetAreaAbsolute();
        // Right and bottom lie just outside the area, so the outline's last pixel is one less in
        // each.
        EXPECT_EQ(graphics->ScreenRGB(uint32(area.right - 1), uint32(area.bottom - 1)), 0xFFFFFFu);
    }

    EXPECT_TRUE(window->HBOnKeyDown(cHBWinDebugDisplay::kKeyHide, 0));
    EXPECT_FALSE(window->IsVisible());
    EXPECT_FALSE(window->HBOnKeyDown('Q', 0));
    display->RemoveLine(&second);
    EXPECT_TRUE(window->IsVisible()) << "a change shows the display of a visible service";
}

TEST_F(DebugTextDisplay, FollowsTheServicesHideAndShow)
{
    display->Hide();
    Deliver();
    EXPECT_FALSE(window->IsVisible());
    // Visibility is also kept in a static that the entry windows share.
    EXPECT_FALSE(cHBWinRTDEntry::sbVisible);
    display->Show();
    Deliver();
    EXPECT_TRUE(window->IsVisible());
    EXPECT_TRUE(cHBWinRTDEntry::sbVisible);
}

TEST_F(DebugTextDisplay, AStripMeterShowsNothing)
{
    float values[2] = {3.0f, 4.0f};
    display->AddStripMeter(values, 2);
    Deliver();
    // The service still takes the entry; only the window makes nothing for it.
    EXPECT_TRUE(window->GetEntryWindows().empty());
    EXPECT_EQ(window->GetH(), 0);
}

TEST_F(DebugTextDisplay, ABarGraphStacksItsValuesInThePaletteColours)
{
    float values[3] = {10.0f, 5.0f, -4.0f};
    display->AddBarGraph(values, 3);
    Deliver();
    ASSERT_EQ(window->GetEntryWindows().size(), 1u);
    EXPECT_EQ(window->GetH(), int32(cHBWinRTDEntry::sDefHeightBar));
    Paint();
    const cJXRect& bar = window->GetEntryWindows()[0]->GetAreaAbsolute();
    const uint32 y = uint32(bar.top + 1);
    // One pixel per unit: 10 fills columns 0 to 9, 5 fills 10 to 14, and column 15 is black as -4
    // adds nothing.
    EXPECT_EQ(graphics->ScreenRGB(uint32(bar.left), y), 0x4DA417u);
    EXPECT_EQ(graphics->ScreenRGB(uint32(bar.left + 9), y), 0x4DA417u);
    EXPECT_EQ(graphics->ScreenRGB(uint32(bar.left + 10), y), 0xE2DA34u);
    EXPECT_EQ(graphics->ScreenRGB(uint32(bar.left + 15), y), 0u) << "a negative value draws nothing";
}

TEST(DebugBarGraph, ValuesPastThePaletteShareItsLastColour)
{
    // Index 15 is the last palette slot, so 16 and 1000 must both fall back to it. The palette is
    // static and is cleared afterwards.
    cHBWinRTDGraphEntry::sColor[15] = 0x123456;
    EXPECT_EQ(cHBWinRTDGraphEntry::ColorOfValue(16), 0x123456u);
    EXPECT_EQ(cHBWinRTDGraphEntry::ColorOfValue(1000), 0x123456u);
    cHBWinRTDGraphEntry::sColor = {};
}
} // namespace
