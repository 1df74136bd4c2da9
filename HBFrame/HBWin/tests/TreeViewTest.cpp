/*
 * Drives a tree view through its calls and through mouse, key and drag messages, then checks rows,
 * selection, painted pixels and notices. TreeViewBed puts the view inside a cDragOwner that is
 * also its notification target, so the owner's message log is what the tests read back. TreeInput
 * adds a small known tree and a hand-moved clock, and TreeDrag adds a scripted drag loop on top of
 * that. Node IDs count up from 1 below the root, which is 0, and many expectations use those
 * numbers directly, so the order of insertions matters.
 */
#include "HBFrame/HBWin/Controls/cIHBWinScrollbar.h"
#include "HBFrame/HBWin/TreeView/cHBWinTreeView.h"
#include "HBFrame/HBWin/TreeView/cHBWinTreeViewClickPair.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/HBWin/tests/ManualClock.h"
#include "HBFrame/Jaxell/System/JXInputShell.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{
using tTree = cIHBWinTreeView;
constexpr uint32 kTreeTestID = 77;
constexpr int kFirst = tTree::kTVInsertFirst;
constexpr int kLast = tTree::kTVInsertLast;
constexpr int kSorted = tTree::kTVInsertSorted;

// A tree view whose ID counter a test may move.
class cCountedTreeView : public cHBWinTreeView
{
public:
    // The next node inserted takes exactly this ID, which lets a test reach the end of the ID
    // range without inserting billions of nodes.
    void SetNextNodeID(int32 id) { mnNextNodeID = id; }

protected:
    // Protected, so a test can neither delete a view directly nor put one on the stack; it has to
    // be released through the window that holds it.
    ~cCountedTreeView() override = default;
};

// A notification target that agrees to drags and runs the test's script
// when it is asked.
class cDragOwner : public cNotedWin
{
public:
    // Answers the drag query itself by writing through the bool pointer carried in mData2. The
    // query is not passed on to cNotedWin, so it does not show up among the notices a test reads.
    bool DoMessage(cHBMessage& message) override
    {
        if (message.mType != tTree::kTVNoticeDragQuery)
            return cNotedWin::DoMessage(message);
        *reinterpret_cast<bool*>(message.mData2) = agree;
        return true;
    }
    bool agree = true;

protected:
    ~cDragOwner() override = default;
};

// Lives at namespace scope because ControlKeyState is a free function with no bed to ask. SetUp
// clears it, so a test that leaves it true does not affect the next one.
bool sControlDown = false;
int32 ControlKeyState(uint32 key)
{
    // 17 is the Windows key code of Control and 0x8000 the bit that says a key is held. Every
    // other key reads as up, whatever is pressed on the real keyboard.
    return key == 17 && sControlDown ? 0x8000 : 0;
}

// A 200 x 200 tree view with ID 77 at (0, 0) in an owner that notes its
// notices; the fixed-advance font is 8 x 10.
struct TreeViewBed : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        // The owner has to exist before MakeView runs, since MakeView makes it the view's
        // notification target.
        owner = new cDragOwner;
        owner->SetArea(0, 0, 400, 400);
        ASSERT_TRUE(main->ChildAdd(owner));
        view = MakeView(owner);
        sControlDown = false;
        sJXInputShell shell;
        shell.getAsyncKeyState = ControlKeyState;
        JXSetInputShell(shell);
    }
    void TearDown() override
    {
        // Takes ControlKeyState out of the input shell again, so that it does not stay installed
        // after the test.
        JXSetInputShell({});
        ControlTestBed::TearDown();
    }
    // The holder becomes the parent, but notices go to the bed's owner whoever the holder is. Each
    // view made here gets the same ID 77, so two of them cannot be told apart by the ID in a
    // notice.
    cCountedTreeView* MakeView(cIHBWin* holder)
    {
        auto* made = new cCountedTreeView;
        made->SetID(kTreeTestID);
        made->SetArea(0, 0, 200, 200);
        EXPECT_TRUE(holder->ChildAdd(made->AsIHBWin()));
        made->SetNotificationTarget(owner);
        return made;
    }
    // Answers the new node's ID, or -1 when the insertion is refused. The position is one of the
    // three constants or the ID of an existing node.
    int Add(int parentID, const char* text, int position = kLast)
    {
        return view->InsertNode(parentID, position, cJXString(text), nullptr);
    }
    std::vector<std::string> ChildTexts(int id)
    {
        // GetNodeChildren fills a plain array, so the vector must have its full size before the
        // call.
        std::vector<int> children(view->GetNodeChildrenCount(id));
        view->GetNodeChildren(id, children.data());
        std::vector<std::string> texts;
        for (int child : children)
            texts.emplace_back(view->GetNodeText(child).Data(), view->GetNodeText(child).Strlen());
        return texts;
    }
    // The notices of one type received since the last call, as their three
    // parameters.
    std::vector<std::vector<uint64>> Notices(uint32 type)
    {
        // Reading leaves the log as it is: two calls in a row give the same list, and only Forget
        // empties it. Tests therefore call Forget just before the step whose notices they count.
        std::vector<std::vector<uint64>> seen;
        for (const cHBMessage& message : owner->mMessages)
            if (message.mType == type)
                seen.push_back({message.mData1, message.mData2, message.mData3});
        return seen;
    }
    void Forget() { owner->mMessages.clear(); }
    void Paint()
    {
        // Clears the screen first, so that a pixel left from an earlier frame cannot make
        // ViewShows find a colour that is no longer drawn.
        graphics->mScreen->Fill(0, nullptr);
        main->Plot();
    }
    // The window point inside one of the node's hit rectangles (0 box,
    // 1 icon, 2 text).
    cJXPoint Inside(int id, int which)
    {
        // The rectangles are in content coordinates and mouse messages need window coordinates,
        // hence the conversion. One pixel in from the top left corner keeps the point off the
        // edge.
        cJXRect rects[3];
        view->GetNodeHitRects(id, &rects[0], &rects[1], &rects[2]);
        return view->ContentToWindow(rects[which].left + 1, rects[which].top + 1);
    }
    void Click(cJXPoint point, uint32 type = cHBMessage::MouseDownL)
    {
        // Only the press is sent, straight to the view; the tests expect the click notice from the
        // press, with no release after it.
        cHBMessage down = cHBMessage::Mouse(type, point.x, point.y, 0);
        view->AsIHBWin()->DoMessage(down);
    }
    void Key(uint32 key)
    {
        cHBMessage message{cHBMessage::KeyDown, key, 0, 0};
        view->AsIHBWin()->DoMessage(message);
    }
    // Answers null when the view has no such scrollbar child, which is how a test sees that no bar
    // is shown.
    cJXAutoRefCount<cIHBWinScrollbar> Bar(uint32 id)
    {
        cJXAutoRefCount<cIHBWinScrollbar> bar;
        view->GetChildAs(id, cIHBWinScrollbar::kIID, bar.AsPPVoidParam());
        return bar;
    }

    cDragOwner* owner = nullptr;
    cCountedTreeView* view = nullptr;
};
using TreeView = TreeViewBed;

TEST_F(TreeView, InsertsByPositionAndFailsForUnknownParentsAndSiblings)
{
    EXPECT_EQ(view->GetSelection(), -1);
    EXPECT_EQ(view->GetNodeChildrenCount(0), 0u);
    // These become nodes 1, 2 and 3, so node 1 is "b" although it ends up last in sorted order.
    for (const char* text : {"b", "a", "ab"})
        Add(0, text, kSorted);
    EXPECT_EQ(ChildTexts(0), (std::vector<std::string>{"a", "ab", "b"}));
    const int newA = Add(0, "a", kSorted);
    std::vector<int> children(4);
    view->GetNodeChildren(0, children.data());
    EXPECT_EQ(children.front(), newA) << "a new equal text goes first";

    // Node 5 is a child of the root; node 7 lies under node 1.
    const int five = Add(0, "five");
    ASSERT_EQ(five, 5);
    Add(1, "six");
    ASSERT_EQ(Add(1, "seven"), 7);
    const struct
    {
        int position;
        std::vector<std::string> after;
    } cases[] = {
        {5, {"a", "a", "ab", "b", "x", "five"}},
        {7, {"a", "a", "ab", "b", "x", "five", "x"}},
        {kFirst, {"x", "a", "a", "ab", "b", "x", "five", "x"}},
    };
    for (const auto& entry : cases)
    {
        EXPECT_GE(Add(0, "x", entry.position), 0) << entry.position;
        EXPECT_EQ(ChildTexts(0), entry.after) << entry.position;
    }
    // Three refusals: 99 as a sibling that does not exist, 99 as a parent that does not exist, and
    // -7, which is neither a node nor one of the position constants.
    EXPECT_EQ(Add(0, "x", 99), -1);
    EXPECT_EQ(Add(99, "x"), -1);
    EXPECT_EQ(Add(0, "x", -7), -1);
    // Node 5 was added with the default kLast and still reports that, even though another "x" now
    // follows it.
    EXPECT_EQ(view->GetNodeInsertAfter(five), kLast);
    EXPECT_TRUE(view->IsConsistent());
}

TEST_F(TreeView, RowHeightOnlyGrowsAndSizesAreLimited)
{
    EXPECT_EQ(view->GetRowHeight(), 16u);
    cJXAutoRefCount<cFixedAdvanceFont> tall(new cFixedAdvanceFont(8, 20));
    tTree::TV_NodeInsertInfo info;
    // A font 20 high lifts the row from 16 to 20. The image 24 high added below lifts it to 26,
    // its height plus 2.
    info.mNodeInfo.mpFont = tall;
    EXPECT_GE(view->InsertNode(&info), 0);
    EXPECT_EQ(view->GetRowHeight(), 20u);
    cJXAutoRefCount<cIHBBuffer> image(new cHBBuffer);
    image->Init(12, 24, graphics->GetScreenColorType());
    EXPECT_EQ(view->AddImage(image, {}), 4);
    EXPECT_EQ(view->GetRowHeight(), 26u);
    // A smaller font and later an emptied image list both leave the row at 26. Only the explicit
    // SetRowHeight further down lowers it.
    cJXAutoRefCount<cFixedAdvanceFont> small(new cFixedAdvanceFont(8, 6));
    EXPECT_TRUE(view->SetNodeFont(1, small));
    EXPECT_EQ(view->GetRowHeight(), 26u);
    EXPECT_TRUE(view->ClearImageList());
    EXPECT_EQ(view->GetRowHeight(), 26u);
    cJXRect area;
    EXPECT_FALSE(view->GetImage(4, nullptr, area));

    // Out-of-range sizes are limited, not refused: the call succeeds, 15 reads back as 11, and a
    // row height of 0 becomes 1.
    EXPECT_TRUE(view->SetMinMaxBoxSize(15));
    EXPECT_EQ(view->GetMinMaxBoxSize(), 11u);
    EXPECT_TRUE(view->SetRowHeight(0));
    EXPECT_EQ(view->GetRowHeight(), 1u);
    // Questions about a node that does not exist get a neutral answer: -1, 0 or null.
    EXPECT_EQ(view->GetNodeIcon(99, 0), -1);
    EXPECT_EQ(view->GetNodeTextColor(99, 0), 0u);
    EXPECT_EQ(view->GetNodeFont(99), nullptr);
    // Image 4 went away with the image list, so an existing node cannot take it as its icon.
    EXPECT_FALSE(view->SetNodeIcon(1, 4, 0));
}

TEST_F(TreeView, ANodeKeepsItsFontAfterTheCallerLetsGo)
{
    const int id = Add(0, "kept");
    {
        // The test's own reference ends with this block. The view has to hold one of its own, or
        // the painting below would use a freed font.
        cJXAutoRefCount<cFixedAdvanceFont> passing(new cFixedAdvanceFont(6, 12));
        EXPECT_TRUE(view->SetNodeFont(id, passing));
    }
    Paint();
    cJXRect text;
    view->GetNodeHitRects(id, nullptr, nullptr, &text);
    // Four letters at an advance of 6 plus 3 make 27; with the bed's font, whose advance is 8, it
    // would be 35.
    EXPECT_EQ(text.Width(), 4 * 6 + 3) << "measured with the node's own font";
    EXPECT_TRUE(view->SetNodeFont(id, nullptr));
    EXPECT_EQ(view->GetNodeFont(id), static_cast<cIHBFont*>(font)) << "null means the default font";
}

TEST_F(TreeView, HundredRowsFillTwelveFullRowsAndScrollToEightyEight)
{
    for (int index = 0; index < 100; ++index)
        Add(0, "n");
    EXPECT_EQ(view->GetRowCount(), 100u);
    EXPECT_EQ(view->GetFullVisibleRows(), 12u);
    EXPECT_EQ(view->GetVisibleRows(), 13u);
    cJXAutoRefCount<cIHBWinScrollbar> bar = Bar(cHBWinTreeView::kVerticalScrollbarID);
    ASSERT_TRUE(bar);
    int lowest = -1, highest = -1;
    bar->GetMinMax(lowest, highest);
    EXPECT_EQ(lowest, 0);
    // The bar counts rows: 100 rows less the 12 that fit in full gives 88 as the last first row.
    // The 13th visible row is cut off and does not count.
    EXPECT_EQ(highest, 88);
    EXPECT_FALSE(Bar(cHBWinTreeView::kHorizontalScrollbarID));

    // Showing the last node scrolls it to the bottom row.
    EXPECT_TRUE(view->SetNodeVisible(100));
    // Node 100 is row 99, because IDs start at 1 and rows at 0. As the last of 12 full rows it
    // needs row 88 at the top.
    EXPECT_EQ(view->GetFirstVisibleRow(), 88u);
    EXPECT_TRUE(view->GetNodeVisible(100));
    EXPECT_FALSE(view->GetNodeVisible(1));
    EXPECT_TRUE(view->RemoveAllNodes());
    EXPECT_EQ(view->GetRowCount(), 0u);
    EXPECT_FALSE(Bar(cHBWinTreeView::kVerticalScrollbarID));
}

// Whether any screen pixel inside the view is the colour.
bool ViewShows(cOpaqueRGBGraphics& graphics, uint32 rgb)
{
    for (uint32 y = 0; y < 200; ++y)
        for (uint32 x = 0; x < 200; ++x)
            if (graphics.ScreenRGB(x, y) == rgb)
                return true;
    return false;
}

TEST_F(TreeView, IconsOffDrawNoIconAndKeepTheIconColumn)
{
    const int id = Add(0, "leaf");
    Paint();
    cJXRect box, icon, text;
    view->GetNodeHitRects(id, &box, &icon, &text);
    EXPECT_EQ(icon.left, 13) << "box 9, gutter 3 and a pad of 1";
    // The icon column is 11 wide with a gap of 3, so the text starts at 13 + 11 + 3 = 27. With
    // icons off it starts at 26, as only the pad of 1 goes.
    EXPECT_EQ(text.left, icon.left + 11 + 3);
    EXPECT_TRUE(ViewShows(*graphics, 0x000096)) << "the blue default icon";

    view->SetTVFlag(tTree::kTVDisplayNodeIcons, false);
    Paint();
    // Asking for nothing but the icon rectangle fails when there is no icon; the text rectangle is
    // still available.
    EXPECT_FALSE(view->GetNodeHitRects(id, nullptr, &icon, nullptr));
    view->GetNodeHitRects(id, nullptr, nullptr, &text);
    EXPECT_EQ(text.left, 12 + 11 + 3) << "no pad, the icon column stays";
    EXPECT_FALSE(ViewShows(*graphics, 0x000096));
}

TEST_F(TreeView, TransfersRefuseMovesIntoTheirOwnSubtree)
{
    const int a = Add(0, "a");
    const int b = Add(0, "b");
    const int a1 = Add(a, "a1");
    const int a2 = Add(a, "a2");
    // The first two would hang a node below itself, the third would move the root, and the fourth
    // names a parent that does not exist.
    EXPECT_FALSE(view->TransferNode(a, a1, kFirst));
    EXPECT_FALSE(view->TransferNode(a, a, kFirst));
    EXPECT_FALSE(view->TransferNode(0, b, kFirst));
    EXPECT_FALSE(view->TransferNode(a, 99, kFirst));
    // Here the sibling is the node to follow: "b" lands behind "a1". InsertNode, by contrast, puts
    // a new node in front of the sibling it is given.
    EXPECT_TRUE(view->TransferNode(b, a, a1));
    EXPECT_EQ(ChildTexts(a), (std::vector<std::string>{"a1", "b", "a2"}));
    EXPECT_TRUE(view->TransferNode(a2, a, kFirst));
    EXPECT_TRUE(view->TransferNode(a1, 0, kLast));
    EXPECT_EQ(ChildTexts(a), (std::vector<std::string>{"a2", "b"}));
    EXPECT_EQ(view->GetNodeParent(a1), 0);
    EXPECT_TRUE(view->IsConsistent());
}

TEST_F(TreeView, RemovalKeepsTheRootAndNeverReusesIDs)
{
    const int a = Add(0, "a");
    const int a1 = Add(a, "a1");
    view->SetNodeExpanded(a, true);
    EXPECT_TRUE(view->AddSelection(a1, true));
    // Drops the notice of the selection just made, so that the single one counted below comes from
    // the removal.
    Forget();
    EXPECT_TRUE(view->RemoveNode(a));
    EXPECT_EQ(Notices(tTree::kTVNoticeSelectionChanged).size(), 1u);
    EXPECT_EQ(view->GetSelectionSize(), 0u);
    // The child went with its parent, and an ID that no longer exists reads as not expanded.
    EXPECT_FALSE(view->GetNodeExpanded(a1));
    EXPECT_GT(Add(0, "b"), a1);
    EXPECT_TRUE(view->RemoveAllNodes());
    EXPECT_EQ(view->GetNodeChildrenCount(0), 0u);
    EXPECT_EQ(view->GetNodeParent(0), -1);
    EXPECT_TRUE(view->IsConsistent());

    // The counter stands at the last positive ID: one more insertion succeeds, the next is refused
    // and leaves no node behind, so the root still has one child.
    view->SetNextNodeID(INT32_MAX);
    EXPECT_EQ(Add(0, "last"), INT32_MAX);
    EXPECT_EQ(Add(0, "past"), -1) << "no ID wraps into those in use";
    EXPECT_EQ(view->GetNodeChildrenCount(0), 1u);
}

// ---------------------------------------------------------------------------
// Input

struct TreeInput : TreeViewBed
{
    void SetUp() override
    {
        TreeViewBed::SetUp();
        // Clicks up to this far apart can pair; the tests step the clock by 50 or 100 to pair and
        // by 600 or 1000 to miss.
        controls->SetDoubleClickTimeMilliseconds(500);
        // A (1) with B (2), C (3) and D (4); E (5) a leaf.
        for (const char* text : {"A"})
            Add(0, text);
        for (const char* text : {"B", "C", "D"})
            Add(1, text);
        Add(0, "E");
        Paint();
        Forget();
    }
    ManualClock clock;
};

TEST_F(TreeInput, TwoClicksOnTheTextActivateOnce)
{
    // Both presses hit the text of E 100 ms apart. Each one sends its own click notice, and only
    // the second also activates.
    Click(Inside(5, 2));
    clock.Advance(100);
    Click(Inside(5, 2));
    EXPECT_EQ(Notices(tTree::kTVNoticeActivated), (std::vector<std::vector<uint64>>{{kTreeTestID, 5, 0}}));
    EXPECT_EQ(Notices(tTree::kTVNoticeClicked).size(), 2u);
    EXPECT_EQ(view->GetSelection(), 5);

    // Text then icon, or two clicks too far apart: none.
    clock.Advance(1000);
    // The text press and the icon press are close enough in time but hit different parts; the two
    // icon presses hit the same part but lie 600 ms apart.
    Forget();
    Click(Inside(5, 2));
    clock.Advance(100);
    Click(Inside(5, 1));
    clock.Advance(600);
    Click(Inside(5, 1));
    EXPECT_TRUE(Notices(tTree::kTVNoticeActivated).empty());
}

TEST_F(TreeInput, ClicksInTwoViewsOnTheSameIDNeverPair)
{
    // Both views carry ID 77 and both have a node 1, and the presses are only 50 ms apart. Nothing
    // but the view itself tells the two clicks apart.
    cCountedTreeView* other = MakeView(owner);
    other->SetArea(200, 0, 400, 200);
    other->InsertNode(0, kLast, cJXString("A"), nullptr);
    Paint();
    Click(Inside(1, 2));
    clock.Advance(50);
    cJXRect text;
    other->GetNodeHitRects(1, nullptr, nullptr, &text);
    const cJXPoint there = other->ContentToWindow(text.left + 1, text.top + 1);
    cHBMessage down = cHBMessage::Mouse(cHBMessage::MouseDownL, there.x, there.y, 0);
    other->AsIHBWin()->DoMessage(down);
    EXPECT_TRUE(Notices(tTree::kTVNoticeActivated).empty());
    owner->ChildDelete(other->AsIHBWin());
}

TEST_F(TreeInput, TheBoxTogglesAndCollapsingDeselectsDescendants)
{
    Click(Inside(1, 0));
    EXPECT_EQ(Notices(tTree::kTVNoticeExpanded), (std::vector<std::vector<uint64>>{{kTreeTestID, 1, 0}}));
    view->AddSelection(3, true);
    // Lets the view send its pending selection notice before Forget, so that the collapse is
    // measured from an empty log.
    Paint();
    Forget();
    Click(Inside(1, 0));
    EXPECT_EQ(Notices(tTree::kTVNoticeCollapsed).size(), 1u);
    EXPECT_FALSE(view->GetNodeSelected(3));
    EXPECT_TRUE(Notices(tTree::kTVNoticeSelectionChanged).empty()) << "until the next paint";
    Paint();
    EXPECT_EQ(Notices(tTree::kTVNoticeSelectionChanged).size(), 1u);
    EXPECT_EQ(view->GetSelectionSize(), 0u);

    // SetNodeExpanded keeps the selection.
    view->SetNodeExpanded(1, true);
    view->AddSelection(3, true);
    view->SetNodeExpanded(1, false);
    EXPECT_TRUE(view->GetNodeSelected(3));
}

TEST_F(TreeInput, KeysMoveTheSelection)
{
    // Each case starts with nothing selected and A collapsed, so the rows are A (row 0) and E (row
    // 1). 36 is Home, which most cases use to select A first.
    const struct
    {
        std::vector<uint32> keys;
        int selected;
        bool expanded;
    } cases[] = {
        {{40}, 5, false},        // Down with nothing selected: row 1
        {{36, 38}, 1, false},    // Up on row 0 stays
        {{36, 35}, 5, false},    // End: the last row
        {{36, 39}, 1, true},     // Right expands in place
        {{36, 39, 39}, 2, true}, // then moves to the first child
        {{36, 39, 39, 37}, 1, true},
        {{36, 39, 37}, 1, false}, // Left collapses an expanded node
        {{36, 27}, -1, false},    // Escape clears
    };
    for (const auto& entry : cases)
    {
        view->ClearSelection();
        view->SetNodeExpanded(1, false);
        for (uint32 key : entry.keys)
            Key(key);
        EXPECT_EQ(view->GetSelection(), entry.selected) << entry.keys.back();
        EXPECT_EQ(view->GetNodeExpanded(1), entry.expanded) << entry.keys.back();
    }
}

TEST_F(TreeInput, ControlClickFollowsTheMultipleSelectionFlag)
{
    view->SetNodeExpanded(1, true);
    Paint();
    Click(Inside(2, 2));
    sControlDown = true;
    Click(Inside(3, 2));
    EXPECT_EQ(view->GetSelectionSize(), 1u) << "multiple selection off: replaced";
    EXPECT_EQ(view->GetSelection(), 3);

    // Control is still held from above, so with the flag on this click adds D to C instead of
    // replacing it.
    view->SetTVFlag(tTree::kTVMultiSelect, true);
    Click(Inside(4, 2));
    EXPECT_EQ(view->GetSelectionSize(), 2u);
    // Puts the next click out of double-click reach, so that it counts as a single click on C.
    clock.Advance(1000);
    Click(Inside(3, 2));
    EXPECT_EQ(view->GetSelection(), 4) << "a selected node leaves";
    Key(13);
    EXPECT_EQ(Notices(tTree::kTVNoticeActivated).back(), (std::vector<uint64>{kTreeTestID, 4, 0}));
}

// Drags E over the point and drops it; the drop notice, if any.
struct TreeDrag : TreeInput
{
    std::vector<std::vector<uint64>> DropAt(int32 imageTop)
    {
        // Expanded, the rows are A, B, C, D and E from 0 to 4, with E at row 4 as the node being
        // dragged.
        view->SetNodeExpanded(1, true);
        Paint();
        view->AddSelection(5, true);
        Forget();
        // Stands in for the loop that would follow the mouse: it reports one position of the drag
        // image and returns, which ends the drag. The press-and-move message below is what makes
        // the view start it.
        windows->modalLoop = [this, imageTop](cIHBWin*)
        {
            view->NotifyDrag({5}, 20, imageTop);
            return uint64(0);
        };
        cHBMessage move = cHBMessage::Mouse(cHBMessage::MouseMove, 20, 3 + 8, 0x10);
        view->AsIHBWin()->DoMessage(move);
        windows->modalLoop = nullptr;
        return Notices(tTree::kTVNoticeDropped);
    }
    static int32 RowTop(int row) { return 3 + 16 * row; }
};

// Rows are 16 high, so a quarter is 4 pixels: an offset of 1 aims at the gap above the row and 8
// at the row's middle. The owner only notes each drop and the view moves nothing itself, so the
// same tree serves every case.
TEST_F(TreeDrag, TheQuarterRowRuleChoosesTheDropPlace)
{
    using tDrops = std::vector<std::vector<uint64>>;
    // The position travels as an unsigned 64-bit parameter, so the expected constant is widened
    // through int64 to get the same bits.
    EXPECT_EQ(DropAt(RowTop(1) + 1), (tDrops{{kTreeTestID, 1, uint64(int64(kFirst))}})) << "first child";
    // The gap above D is reported as parent A and sibling 3, meaning behind C.
    EXPECT_EQ(DropAt(RowTop(3) + 1), (tDrops{{kTreeTestID, 1, 3}})) << "third child";
    EXPECT_EQ(DropAt(RowTop(2) + 8), (tDrops{{kTreeTestID, 3, uint64(int64(kFirst))}})) << "a node's middle";
    EXPECT_EQ(DropAt(RowTop(4) + 8), tDrops{}) << "over the dragged node";
    // A drop on the dragged node itself sends no notice and leaves nothing selected.
    EXPECT_EQ(view->GetSelectionSize(), 0u);
    EXPECT_EQ(DropAt(RowTop(2) + 8).size(), 1u);
    EXPECT_EQ(view->GetSelection(), 5) << "the dragged nodes are selected again";
}

TEST_F(TreeDrag, NoDragStartsWithoutTheOwnersConsent)
{
    owner->agree = false;
    bool ran = false;
    windows->modalLoop = [&ran](cIHBWin*)
    {
        ran = true;
        return uint64(0);
    };
    view->AddSelection(5, true);
    cHBMessage move = cHBMessage::Mouse(cHBMessage::MouseMove, 20, 3 + 8, 0x10);
    view->AsIHBWin()->DoMessage(move);
    // The loop captured a local by reference, so it has to be removed before the test returns.
    windows->modalLoop = nullptr;
    EXPECT_FALSE(ran);
    EXPECT_EQ(view->GetSelection(), 5);
}
} // namespace
