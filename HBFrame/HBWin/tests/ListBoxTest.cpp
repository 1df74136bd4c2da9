/*
 * Drives a real list box through insertion, selection, scrolling, drawing, clicks and its
 * drop-down form, and checks it by its getters, the notices its parent received and the pixels on
 * the screen. The fixture puts one plain list into a noting parent and then drops the messages
 * that setup caused. Clicks and keys go straight into the list's message handler, in the list's
 * own coordinates. A plain list reports to its notification target, while a drop-down posts an end
 * message, which the window manager made here keeps for the test to read.
 */
#include "HBFrame/HBWin/Controls/cHBWinListBox.h"
#include "HBFrame/HBWin/Controls/cIHBWinScrollbar.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/HBWin/tests/ManualClock.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using ListNotices = std::vector<std::vector<uint64>>;
constexpr uint64 kListTestID = 55;
constexpr uint64 kSelectionNotice = cIHBWinListBox::ListBoxNotifySelectionChanged;
constexpr uint64 kDoubleClickNotice = cIHBWinListBox::ListBoxNotifyDoubleClick;
// The selection index -1 as it arrives in a 64-bit message field: all ones.
constexpr uint64 kNoSelection = ~uint64(0);

// Keeps the ends of modal loops posted to the platform.
class cDlgEndWinMgr : public cBedWinMgr
{
public:
    bool HBWinMsgPost(uint32 type, uint64 data1, uint64 data2) override
    {
        // Other posts are dropped, but they report success too, so the sender sees no failure.
        if (type == cHBMessage::DlgEnd)
            mEnds.push_back({data1, data2});
        return true;
    }
    // One {data1, data2} pair for each end, in the order posted: the ending window's address and
    // the chosen index.
    std::vector<std::vector<uint64>> mEnds;

protected:
    ~cDlgEndWinMgr() override = default;
};

// A list box with ID 55 at (10, 10, 110, 52) in the noting parent: four
// 10-pixel lines between 1-pixel gutters.
struct ListBoxBed : ControlTestBed
{
    void SetUp() override
    {
        // posts and windows share this one object: the fixture works through windows, and posts
        // keeps the derived type so that tests can reach mEnds.
        posts = new cDlgEndWinMgr;
        windows = static_cast<cDlgEndWinMgr*>(posts);
        ControlTestBed::SetUp();
        list = MakeList(false, parent, {10, 10, 110, 52});
        parent->mMessages.clear();
    }

    // Notices go to the noting parent whichever window owns the list. A drop-down added to the
    // main window would therefore be heard there too, which gives the check that it sends none its
    // meaning.
    cHBWinListBox* MakeList(bool dropDown, cIHBWin* owner, const cJXRect& area)
    {
        auto* made = new cHBWinListBox(dropDown);
        made->SetID(uint32(kListTestID));
        made->SetArea(area);
        made->SetNotificationTarget(parent);
        EXPECT_TRUE(owner->ChildAdd(made->AsIHBWin()));
        EXPECT_TRUE(made->Init());
        return made;
    }
    void Add(cHBWinListBox* box, std::initializer_list<const char*> texts)
    {
        for (const char* text : texts)
            box->InsertString(cJXString(text), cIHBWinListBox::kLastIndex, 0);
    }
    // Reads entries from index 0 until the list refuses an index, so the first one past the end
    // stops the loop. An empty list gives an empty vector.
    std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        cJXString text;
        for (int index = 0; list->GetStringFromIndex(index, text); ++index)
            texts.emplace_back(text.Data(), text.Strlen());
        return texts;
    }
    // Reads and clears in one go, so each call covers only what came since the last one. A row is
    // {notice, control ID, value}.
    ListNotices Notices()
    {
        auto notices = parent->Commands();
        parent->mMessages.clear();
        return notices;
    }
    // A press and a release at one point. Lines are 10 pixels high below a 1-pixel gutter, so y =
    // 3 is on entry 0 and y = 13 on entry 1 while the list is not scrolled.
    void Click(int32 x, int32 y)
    {
        cHBMessage down = cHBMessage::Mouse(cHBMessage::MouseDownL, x, y, 0);
        list->AsIHBWin()->DoMessage(down);
        cHBMessage up = cHBMessage::Mouse(cHBMessage::MouseUpL, x, y, 0);
        list->AsIHBWin()->DoMessage(up);
    }
    void Key(cHBWinListBox* box, uint32 key)
    {
        cHBMessage message{cHBMessage::KeyDown, key, 0, 0};
        box->AsIHBWin()->DoMessage(message);
    }

    cJXAutoRefCount<cDlgEndWinMgr> posts;
    cHBWinListBox* list = nullptr;
};
} // namespace

TEST_F(ListBoxBed, InsertionPositionsAreClampedOntoTheList)
{
    // With two entries, 5 lies past the end and appends, while -7 lies before the start and goes
    // to the front. Only 1 is used as it stands.
    const struct
    {
        int index;
        std::vector<std::string> expected;
    } cases[] = {
        {5, {"a", "b", "new"}},
        {-7, {"new", "a", "b"}},
        {cIHBWinListBox::kLastIndex, {"a", "b", "new"}},
        {1, {"a", "new", "b"}},
    };
    for (const auto& sample : cases)
    {
        list->RemoveAllStrings();
        Add(list, {"a", "b"});
        list->InsertString(cJXString("new"), sample.index, 9);
        EXPECT_EQ(Texts(), sample.expected) << sample.index;
    }
}

TEST_F(ListBoxBed, TheSelectionFollowsInsertionsAndRemovals)
{
    Add(list, {"a", "b", "c"});
    // With false the call sends no notice: the one checked below comes from the insertion, which
    // pushes the selected "b" from 1 to 2.
    list->SetSelection(1, false);
    list->InsertString(cJXString("first"), 0, 0);
    EXPECT_EQ(list->GetSelection(), 2);
    EXPECT_EQ(Notices(), (ListNotices{{kSelectionNotice, kListTestID, 2}}));

    EXPECT_TRUE(list->RemoveString(0));
    EXPECT_EQ(list->GetSelection(), 1) << "still b";
    // Removes the selected "b" itself. The index stays 1 and now names "c", which moved up.
    EXPECT_TRUE(list->RemoveString(1));
    EXPECT_EQ(list->GetSelection(), 1) << "the removed selection names the next entry";
    // Unlike insertion, removal does not clamp: an index outside the list is refused and the
    // entries stay as they are.
    EXPECT_FALSE(list->RemoveString(5));
    EXPECT_FALSE(list->RemoveString(-3));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"a", "c"}));
    Notices();

    list->RemoveAllStrings();
    Add(list, {"only"});
    list->SetSelection(0, false);
    // With its only entry gone the list has no index left to select, so the selection falls to -1,
    // the target is told, and the selection's ID reads 0.
    EXPECT_TRUE(list->RemoveString(cIHBWinListBox::kLastIndex));
    EXPECT_EQ(list->GetSelection(), -1);
    EXPECT_EQ(Notices(), (ListNotices{{kSelectionNotice, kListTestID, kNoSelection}}));
    EXPECT_EQ(list->GetSelectionID(), 0u);
}

TEST_F(ListBoxBed, SelectionsAreClampedOntoTheEntries)
{
    // Succeeds although there is nothing to select; the index simply stays -1.
    EXPECT_TRUE(list->SetSelection(3, false));
    EXPECT_EQ(list->GetSelection(), -1) << "an empty list selects nothing";
    list->InsertString(cJXString("a"), 0, 11);
    list->InsertString(cJXString("b"), 1, 12);
    // Indices are clamped onto entries 0 and 1, so -5 gives 0 and 99 gives 1. An ID is matched
    // exactly instead, and the unknown 13 is refused.
    list->SetSelection(-5, false);
    EXPECT_EQ(list->GetSelection(), 0);
    list->SetSelection(99, false);
    EXPECT_EQ(list->GetSelection(), 1);
    EXPECT_EQ(list->GetSelectionID(), 12u);
    EXPECT_TRUE(list->SetSelectionByID(11, false));
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_FALSE(list->SetSelectionByID(13, false));
}

TEST_F(ListBoxBed, PagingMovesTheViewAndTheSelection)
{
    for (int index = 0; index < 10; ++index)
        list->InsertString(cJXString(std::to_string(index).c_str()), cIHBWinListBox::kLastIndex, 0);
    ASSERT_EQ(list->GetVisibleLines(), 4);
    // A page is one line less than the view, so 4 visible lines move the top by 3. Going down, the
    // top moves from 0 to 3 and shows entries 3 to 6; the selected entry 7 is one below, which
    // makes the top 4. Going up, the top moves from 4 to 1 and the selection lands on that line.
    list->ScrollPageDown();
    EXPECT_EQ(list->GetSelection(), 7);
    EXPECT_EQ(list->GetIndexOfTopLine(), 4) << "top 3, then entry 7 scrolled into view";
    list->ScrollPageUp();
    EXPECT_EQ(list->GetIndexOfTopLine(), 1);
    EXPECT_EQ(list->GetSelection(), 1);

    cJXAutoRefCount<cIHBWinScrollbar> bar;
    ASSERT_TRUE(list->AsIHBWin()->GetChildAs(cHBWinListBox::kVerticalScrollbarID, cIHBWinScrollbar::kIID,
                                             bar.AsPPVoidParam()));
    int minimum = -1, maximum = -1;
    bar->GetMinMax(minimum, maximum);
    // The highest top line: 10 entries less the 4 that fit.
    EXPECT_EQ(maximum, 6);
    EXPECT_EQ(bar->GetValue(), 1);

    // Entries leave from the end until 4 remain. The bar then goes as a child, even though this
    // test still holds a reference to it, and the top line returns from 1 to 0.
    while (list->GetLineCount() > 4)
        list->RemoveString(cIHBWinListBox::kLastIndex);
    EXPECT_FALSE(list->AsIHBWin()->ChildExists(cHBWinListBox::kVerticalScrollbarID))
        << "all entries fit again";
    EXPECT_EQ(list->GetIndexOfTopLine(), 0);
}

TEST_F(ListBoxBed, ColourPrefixesChooseTheColourAndAreNotShown)
{
    // Solid glyph cells let one pixel tell the text colour.
    font->mbFillGlyphs = true;
    list->SetFontColor(cIHBWinListBox::FontColorNormal, 0xFF0000FF);
    list->SetFontColor(cIHBWinListBox::FontColorDisabled, 0xFF00FF00);
    // A "#" takes the six characters after it as a colour. Valid digits colour the rest of the
    // text, but a disabled list uses its disabled colour instead. Digits that are not hexadecimal
    // are still cut off and leave the normal colour. "##" stands for one plain "#", and an entry
    // too short for a whole prefix draws nothing.
    const struct
    {
        const char* entry;
        bool enabled;
        std::vector<std::string> drawn;
        uint32 colour;
    } cases[] = {
        {"#FF0000Alarm", true, {"Alarm"}, 0xFF0000},
        {"#FF0000Alarm", false, {"Alarm"}, 0x00FF00},
        {"##5", true, {"#5"}, 0x0000FF},
        {"#12", true, {}, 0},
        {"#GG0000Odd", true, {"Odd"}, 0x0000FF},
        {"#ff00", true, {}, 0},
    };
    for (const auto& sample : cases)
    {
        list->RemoveAllStrings();
        Add(list, {sample.entry});
        list->AsIHBWin()->SetFlag(cIHBWin::Enabled, sample.enabled);
        // Wipes the previous sample's pixels and noted text, so that neither can satisfy the next
        // check.
        graphics->mScreen->Fill(0, nullptr);
        font->mDrawn.clear();
        main->Plot();
        std::vector<std::string> drawn;
        for (const auto& line : font->mDrawn)
            drawn.push_back(line.text);
        EXPECT_EQ(drawn, sample.drawn) << sample.entry;
        // The first glyph's cell: the list at (110, 110), the text 3 and 1 in.
        if (!sample.drawn.empty())
        {
            EXPECT_EQ(graphics->ScreenRGB(115, 115), sample.colour) << sample.entry;
        }
    }
}

TEST_F(ListBoxBed, OutlinesLookTheSameInAPlainBufferAsThroughADrawContext)
{
    list->SetOutlineColors(0xFF102030, 0xFFA0B0C0);
    const auto seen = SeenBothWays(
        [&]
        {
            std::array<std::vector<uint32>, 2> looks;
            // The plain outline is drawn last, so the screen still holds it when the top edge is
            // checked below. looks is indexed by the flag: [1] is sunken, [0] is plain.
            for (const bool sunken : {true, false})
            {
                sunken ? list->SetDrawSunkenRect(true) : list->SetOutlineDrawing(true);
                // The plain outline takes its right and bottom edges one pixel out.
                looks[sunken] = PaintedWithoutCorners({110, 110, sunken ? 210 : 211, sunken ? 152 : 153});
            }
            return looks;
        });
    EXPECT_EQ(graphics->ScreenRGB(150, 110), 0x102030u) << "the outline's top";
    EXPECT_EQ(seen[0][true], seen[1][true]) << "sunken";
    EXPECT_EQ(seen[0][false], seen[1][false]) << "plain";
}

TEST_F(ListBoxBed, OnlyAnOpaqueHighlightDrawsABar)
{
    graphics->DrawThroughContext();
    list->SetHighlightColor(0xFF112233);
    list->SetHighlightDrawFlag(true);
    // The selected entry has no text, so only the bar can change the pixel read on its line.
    Add(list, {"", "x"});
    list->SetSelection(0, false);
    // Half alpha draws no bar at all, not a blended one, and a value above 1 counts as opaque. The
    // closing 0 shows that a bar drawn before goes away again.
    const struct
    {
        float alpha;
        uint32 pixel;
    } cases[] = {{0.5f, 0xFFFFFF}, {1.0f, 0x112233}, {3.0f, 0x112233}, {0.0f, 0xFFFFFF}};
    for (const auto& sample : cases)
    {
        list->SetHighlightFillAlpha(sample.alpha);
        main->Plot();
        EXPECT_EQ(graphics->ScreenRGB(150, 115), sample.pixel) << sample.alpha;
    }
}

TEST_F(ListBoxBed, SortingOrdersBytesAndKeepsTheSelectedText)
{
    Add(list, {"b", "B", "a"});
    list->SetSelection(0, false);
    // Sorts by byte value: "B" (0x42), "a" (0x61), "b" (0x62). The selection stays with the text
    // "b", so its index changes from 0 to 2 and a notice goes out.
    EXPECT_TRUE(list->SetShouldSort());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"B", "a", "b"}));
    EXPECT_EQ(list->GetSelection(), 2);
    EXPECT_EQ(Notices(), (ListNotices{{kSelectionNotice, kListTestID, 2}}));
    // By bytes "A" (0x41) would come first; it stays last because the sort ran once and set no
    // lasting order.
    list->InsertString(cJXString("A"), cIHBWinListBox::kLastIndex, 0);
    EXPECT_EQ(Texts().back(), "A") << "later insertions do not sort";
}

TEST_F(ListBoxBed, TwoClicksOnOneEntryWithinTheTimeAreADoubleClick)
{
    ManualClock clock;
    Add(list, {"a", "b"});
    Click(5, 3);
    clock.Advance(100);
    // The second click reports only the double click: the entry is selected already, so there is
    // no second selection notice.
    Click(5, 3);
    EXPECT_EQ(Notices(),
              (ListNotices{{kSelectionNotice, kListTestID, 0}, {kDoubleClickNotice, kListTestID, 0}}));

    clock.Advance(100);
    Click(5, 13);
    clock.Advance(100);
    Click(5, 3);
    EXPECT_EQ(Notices(),
              (ListNotices{{kSelectionNotice, kListTestID, 1}, {kSelectionNotice, kListTestID, 0}}))
        << "clicks on two entries";
    // A gap of exactly the double-click time is already too long. Entry 0 is selected from the
    // click before, so this click causes no notice at all.
    clock.Advance(controls->GetDoubleClickTimeMilliseconds());
    Click(5, 3);
    EXPECT_TRUE(Notices().empty()) << "too slow";
}

TEST_F(ListBoxBed, AnEmptyLineHeightFindsNoEntries)
{
    Add(list, {"a"});
    // Without a font a line is 0 pixels high, so no position can be turned into an entry and no
    // height holds whole lines. The plot at the end has no check of its own; it runs the drawing
    // in the same state.
    list->SetFont(nullptr);
    EXPECT_EQ(list->GetLineHeight(), 0);
    EXPECT_EQ(list->GetVisibleLines(), 0);
    EXPECT_EQ(list->GetItemIndexFromCursorPosition(0, 5, true), -1);
    EXPECT_FALSE(list->ResizeWindowForExactLineHeights());
    main->Plot();
}

TEST_F(ListBoxBed, ALongDropDownGetsAScrollBarAndExactLines)
{
    // 480 - 353 - 2 leaves 125 pixels: twelve 10-pixel lines.
    cHBWinListBox* drop = MakeList(true, main, {20, 353, 120, 363});
    for (int index = 0; index < 50; ++index)
        drop->InsertString(cJXString("entry"), cIHBWinListBox::kLastIndex, 0);
    EXPECT_EQ(drop->GetVisibleLines(), 12);
    // Twelve whole lines and the two gutters: 12 * 10 + 2. The 10 pixels given at creation do not
    // limit the list.
    EXPECT_EQ(drop->AsIHBWin()->GetH(), 122);
    cJXAutoRefCount<cIHBWinScrollbar> bar;
    ASSERT_TRUE(drop->AsIHBWin()->GetChildAs(cHBWinListBox::kVerticalScrollbarID, cIHBWinScrollbar::kIID,
                                             bar.AsPPVoidParam()));
    EXPECT_EQ(bar->AsIHBWin()->GetW(), 16);
    int minimum = -1, maximum = -1;
    bar->GetMinMax(minimum, maximum);
    EXPECT_EQ(minimum, 0);
    // 50 entries less the 12 visible ones.
    EXPECT_EQ(maximum, 38);

    // The pop-up keeps the capture and hands presses on its scroll bar over.
    cHBMessage down = cHBMessage::Mouse(cHBMessage::MouseDownL, 95, 115, 0);
    drop->AsIHBWin()->DoMessage(down);
    EXPECT_EQ(bar->GetValue(), 1) << "the next arrow steps a line";
    EXPECT_TRUE(windows->HBGetCapture() == drop->AsIHBWin());
    cHBMessage up = cHBMessage::Mouse(cHBMessage::MouseUpL, 95, 115, 0);
    drop->AsIHBWin()->DoMessage(up);
    EXPECT_TRUE(windows->HBGetCapture() == drop->AsIHBWin());
    // The bar is at 1 already. The list paints before its top line is read, so that the view has
    // caught up with the bar.
    drop->AsIHBWin()->SetAreaToDrawTo();
    drop->HBPaint();
    EXPECT_EQ(drop->GetIndexOfTopLine(), 1) << "the scroll bar leads the view";
    // Using the scroll bar is not a choice and must not end the drop-down.
    EXPECT_TRUE(posts->mEnds.empty());
}

TEST_F(ListBoxBed, ADropDownEndsWithTheChosenIndex)
{
    cHBWinListBox* drop = MakeList(true, main, {20, 20, 120, 30});
    Add(drop, {"a", "b", "c"});
    EXPECT_EQ(drop->AsIHBWin()->GetH(), 32) << "fitted to three lines";
    EXPECT_TRUE(windows->HBGetCapture() == drop->AsIHBWin());
    // Taken as a cIHBWin pointer before it becomes a number, because a pointer to another base of
    // the same object may hold a different address.
    const uint64 self = uint64(static_cast<cIHBWin*>(drop->AsIHBWin()));

    // Down, Down and Enter: the selection goes from -1 to 0 to 1, and the list ends with 1. Ends
    // are only noted here, so the same list can go on to end three more times: by Escape and by a
    // press outside, both without a selection, and by a press at y = 25, on entry 2.
    Key(drop, 0x28);
    Key(drop, 0x28);
    Key(drop, 0x0D);
    cHBMessage move = cHBMessage::Mouse(cHBMessage::MouseMove, 5, 3, 0);
    drop->AsIHBWin()->DoMessage(move);
    EXPECT_EQ(drop->GetSelection(), 0) << "the list follows the mouse";
    Key(drop, 0x1B);
    cHBMessage outside = cHBMessage::Mouse(cHBMessage::MouseDownL, 500, 3, 0);
    drop->AsIHBWin()->DoMessage(outside);
    cHBMessage inside = cHBMessage::Mouse(cHBMessage::MouseDownL, 5, 25, 0);
    drop->AsIHBWin()->DoMessage(inside);
    EXPECT_EQ(posts->mEnds, (std::vector<std::vector<uint64>>{
                                {self, 1}, {self, kNoSelection}, {self, kNoSelection}, {self, 2}}));
    EXPECT_TRUE(Notices().empty()) << "a drop-down sends no notices";
}
