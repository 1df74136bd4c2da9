/*
 * Checks the nVQMUI helpers that blend a colour ramp into a palette, place a panel by its marker
 * child, find the child under the cursor and compare sets of children. The ramp tests need no
 * windows and go through Palette, which fills the buffer with a known value before each call. The
 * others build small trees with AddChild under the test bed's main or parent window and compare
 * the pointers or absolute areas that come back.
 */
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "VQMUI/Windows/VQMColorRamp.h"
#include "VQMUI/Windows/VQMWindowAlignment.h"
#include "VQMUI/Windows/VQMWindowChildren.h"

#include <vector>

namespace
{
constexpr uint32 kRampBlack = 0xFF000000;
constexpr uint32 kRampWhite = 0xFFFFFFFF;
constexpr uint32 kRampRed = 0xFFFF0000;
// Fills the palette beforehand, so an entry that still holds it was not written by the ramp code.
constexpr uint32 kUntouched = 0x12345678;

// A ramp is a flat run of position and colour pairs. A negative words passes the ramp's real
// length.
std::vector<uint32> Palette(std::vector<uint32> ramp, int count, int words = -1)
{
    std::vector<uint32> palette(size_t(count), kUntouched);
    nVQMUI::InterpolateRampToPalette(palette.data(), count, ramp.data(),
                                     words < 0 ? int(ramp.size()) : words);
    return palette;
}

cIHBWin* AddChild(cIHBWin& parent, uint32 id, const cJXRect& area)
{
    cJXAutoRefCount<cHBWin> child(new cHBWin);
    child->SetID(id);
    child->SetArea(area);
    parent.ChildAdd(child);
    // The local reference ends here and the parent's child list keeps the window, so the pointer
    // is good until the child is removed.
    return child;
}
} // namespace

TEST(ColorRamp, StopsBlendBetweenAndHoldBeforeAndAfter)
{
    const std::vector<uint32> grey = Palette({0, kRampBlack, 255, kRampWhite}, 300);
    EXPECT_EQ(grey[0], kRampBlack);
    // Halfway, each channel is 255 * 128 / 255 = 128, or 0x80. Entry 254 is pinned at 0xFD where
    // exact arithmetic gives 0xFE, so a change in rounding shows up here.
    EXPECT_EQ(grey[128], 0xFF808080u);
    EXPECT_EQ(grey[254], 0xFFFDFDFDu);
    EXPECT_EQ(grey[255], kRampWhite);
    EXPECT_EQ(grey[299], kRampWhite);
    // Before the first stop: the first colour.
    const std::vector<uint32> late = Palette({10, kRampRed, 20, kRampWhite}, 12);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(late[size_t(i)], kRampRed) << i;
    EXPECT_EQ(late[10], kRampRed);
    // One stop: its colour everywhere.
    for (uint32 colour : Palette({0, kRampRed}, 5))
        EXPECT_EQ(colour, kRampRed);
}

TEST(ColorRamp, ShortOrOddRampsAreReadSafely)
{
    // Fewer than two words change nothing.
    for (uint32 colour : Palette({5}, 4, 1))
        EXPECT_EQ(colour, kUntouched);
    // An empty vector may give a null data pointer, so the word count has to be looked at before
    // the ramp.
    for (uint32 colour : Palette({}, 4, 0))
        EXPECT_EQ(colour, kUntouched);
    // An odd last word is not a stop.
    for (uint32 colour : Palette({0, kRampRed, 2}, 4))
        EXPECT_EQ(colour, kRampRed);
    // Falling positions never divide by zero.
    const std::vector<uint32> odd = Palette({5, kRampRed, 5, kRampWhite, 3, kRampBlack}, 8);
    // The first two stops are 5 - 5 = 0 apart and the third lies back at 3. Entry 0 still takes
    // the first stop's colour, and entry 7, past them all, the last one's.
    EXPECT_EQ(odd[0], kRampRed);
    EXPECT_EQ(odd[7], kRampBlack);
}

struct WindowUtilities : ControlTestBed
{
};

TEST_F(WindowUtilities, AMarkerCaptionPlacesTheWindowOnTheMainWindow)
{
    // Each marker is 20 x 10 and the main window 640 x 480. "-mc" thus expects left (640 - 20) / 2
    // = 310 and top (480 - 10) / 2 = 235. "-xy" and "-t" name no placement, so the marker stays at
    // 100 + 5 and 100 + 7.
    const struct
    {
        const char* caption;
        cJXRect marker;
    } cases[] = {
        {"-br", {640 - 20, 480 - 10, 640, 480}}, {"-tl", {0, 0, 20, 10}},      {"-mc", {310, 235, 330, 245}},
        {"-xy", {105, 107, 125, 117}},           {"-t", {105, 107, 125, 117}},
    };
    for (const auto& entry : cases)
    {
        cIHBWin* panel = AddChild(*main, 0x51, {100, 100, 200, 200});
        cIHBWin* marker = AddChild(*panel, 0xAAAA, {5, 7, 25, 17});
        marker->SetCaption(cJXString(entry.caption));
        // It is the panel that moves, until its marker lands on the target: for "-br" by 620 - 105
        // = 515 across and 470 - 107 = 363 down.
        const bool done = nVQMUI::AlignWindowSetToWindow({panel}, nullptr);
        EXPECT_TRUE(done);
        EXPECT_EQ(marker->GetAreaAbsolute(), entry.marker) << entry.caption;
        // Removing the panel lets the next case start with a single one.
        main->ChildDelete(panel);
    }
}

TEST_F(WindowUtilities, TheWindowUnderTheCursorIsTheFirstThatTakesTheMouse)
{
    // The first two children cover the third completely, so the search has to pass over a hidden
    // window and one that ignores the mouse.
    cIHBWin* hidden = AddChild(*parent, 1, {0, 0, 100, 100});
    cIHBWin* passing = AddChild(*parent, 2, {0, 0, 100, 100});
    cIHBWin* taking = AddChild(*parent, 3, {0, 0, 50, 50});
    cIHBWin* inner = AddChild(*taking, 4, {10, 10, 20, 20});
    hidden->HideWindow();
    passing->SetFlag(cIHBWin::IgnoreMouse, true);
    // The parent is at (100, 100) on the screen.
    EXPECT_EQ(nVQMUI::GetChildWindowForCursorPos(parent, 105, 105), taking);
    // (170, 170) is (70, 70) inside the parent, beyond the 50 x 50 child, where only the two
    // passed-over windows lie.
    EXPECT_EQ(nVQMUI::GetChildWindowForCursorPos(parent, 170, 170), nullptr);
    // (115, 115) is (15, 15) inside taking and falls within inner. At (5, 5) there is no
    // grandchild, so the recursive search below gives taking itself.
    EXPECT_EQ(nVQMUI::GetChildWindowForCursorPosRecursive(parent, 115, 115), inner);
    EXPECT_EQ(nVQMUI::GetChildWindowForCursorPosRecursive(parent, 105, 105), taking);
    EXPECT_EQ(nVQMUI::GetChildWindowForCursorPosRecursive(parent, 170, 170), nullptr);
    EXPECT_EQ(nVQMUI::GetChildWindowForCursorPos(nullptr, 0, 0), nullptr);
}

TEST_F(WindowUtilities, ChildrenSetsFindWhatWasAdded)
{
    cIHBWin* first = AddChild(*parent, 1, {});
    std::set<cIHBWin*> before;
    EXPECT_EQ(nVQMUI::GetWindowChildrenSet(parent, before), 1u);
    cIHBWin* second = AddChild(*parent, 2, {});
    AddChild(*second, 3, {});
    // The set starts with an entry that must be gone afterwards, which shows that the call empties
    // it first. The grandchild is not counted, as only direct children are compared.
    std::set<cIHBWin*> added{first};
    EXPECT_EQ(nVQMUI::GetWindowChildrenNotInSet(parent, before, added), 1u);
    EXPECT_EQ(added, (std::set<cIHBWin*>{second}));
    // The flag goes from the whole tree.
    nVQMUI::ClearAcceptFocusFlagRecursive(parent);
    EXPECT_FALSE(parent->GetFlag(cIHBWin::AcceptFocus));
    EXPECT_FALSE(second->GetChildWindowFromID(3)->GetFlag(cIHBWin::AcceptFocus));
    EXPECT_FALSE(first->GetFlag(cIHBWin::AcceptFocus));
}
