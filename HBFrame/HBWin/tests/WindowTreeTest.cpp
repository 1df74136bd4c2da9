/*
 * Exercises the window tree through a fixture that supplies a root window, a manager and a list of
 * deaths. The tests build small trees with Add and Make, act on them, and read back the z order,
 * front child first, and the IDs of destroyed windows in the order they died. A child goes in
 * front of its siblings when it is added, so adding 1, 2, 3 gives the order 3, 2, 1, and many
 * expected values rest on that. Focus, capture, posted messages and deferred destruction are
 * observed in the manager's own members.
 */
#include "HBFrame/HBWin/tests/TestWindows.h"

#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/System/cIHBCursorManager.h"

#include <limits>

namespace
{
using Ids = std::vector<uint32>;

TEST_F(WindowTree, NewWindowsAreNumberedAndReleaseBelowTwoDestroys)
{
    TestWin* window = Make(1);
    // A zero mask changes no bit, so the answer is simply the flags a window starts with.
    EXPECT_EQ(window->SetFlag(cIHBWin::tWinFlag(0), true), 0x8903u);
    // Instance numbers follow creation order with root first, and are separate from the ID 1 given
    // to Make.
    EXPECT_EQ(root->GetInstanceID(), 1u);
    EXPECT_EQ(window->GetInstanceID(), 2u);
    EXPECT_TRUE(manager.IsWindowValid(window));

    struct Case
    {
        uint32 references;
        uint32 answer;
        bool destroyed;
    };
    // A new window starts without a reference, so Release must answer 0 and destroy it even when
    // AddRef was never called, instead of wrapping around. With two references one is left, so the
    // answer is 1 and the window stays.
    for (const Case& c : {Case{0, 0, true}, Case{1, 0, true}, Case{2, 1, false}})
    {
        deaths.clear();
        auto* made = new TestWin(manager, deaths);
        for (uint32 i = 0; i < c.references; ++i)
            made->AddRef();
        EXPECT_EQ(made->Release(), c.answer) << c.references;
        EXPECT_EQ(!deaths.empty(), c.destroyed) << c.references;
        EXPECT_EQ(manager.IsWindowValid(made), !c.destroyed);
        // The survivor still holds one reference, and dropping it destroys the window before the
        // next case.
        if (!c.destroyed)
            made->Release();
    }
}

TEST_F(WindowTree, PointsHitTheFrontmostDeepestVisibleWindow)
{
    TestWin* a = Add(root, 1, {10, 10, 60, 60});
    TestWin* b = Add(root, 2, {30, 30, 80, 80});
    TestWin* inner = Add(a, 3, {5, 5, 10, 10});
    // The child's area is relative to its parent: 10 + 5 = 15 for the near edges and 10 + 10 = 20
    // for the far ones.
    EXPECT_EQ(inner->GetAreaAbsolute(), (cJXRect{15, 15, 20, 20}));

    EXPECT_EQ(root->GetChildWindowFromPoint(40, 40), b) << "added last, so in front";
    EXPECT_EQ(root->GetChildWindowFromPoint(16, 16), inner);
    // inner ends just before 20, so this point falls through to its parent.
    EXPECT_EQ(root->GetChildWindowFromPoint(20, 20), a);
    EXPECT_EQ(root->GetChildWindowFromPoint(60, 20), root) << "right edge is exclusive";
    // The root is 100 wide, so x = 100 already lies outside it and no window answers.
    EXPECT_EQ(root->GetChildWindowFromPoint(100, 5), nullptr);

    b->SetFlag(cIHBWin::IgnoreMouse, true);
    // IgnoreMouse counts only for the cursor lookup below; the plain point lookup still finds b.
    EXPECT_EQ(root->GetChildWindowFromPoint(40, 40), b);
    EXPECT_EQ(root->GetChildWindowFromCursorPoint(40, 40), a);

    b->SetFlag(cIHBWin::MouseTrans, true);
    EXPECT_TRUE(b->IsPointInWindowScreenCoordinates(40, 40)) << "no private buffer: nothing transparent";
    b->HideWindow();
    // A hidden window drops out of the plain lookup too, unlike one that merely ignores the mouse.
    EXPECT_EQ(root->GetChildWindowFromPoint(40, 40), a);
}

TEST_F(WindowTree, ChildToFrontRaisesTheParentEvenWhenTheChildMayNotRise)
{
    TestWin* parent = Add(root, 1);
    Add(root, 2);
    TestWin* low = Add(parent, 3);
    Add(parent, 4);
    low->SetFlag(cIHBWin::Raisable, false);

    // The root's order was 2, 1 before this call, so a false answer does not mean that nothing
    // moved: it speaks for the child alone.
    EXPECT_FALSE(parent->ChildToFront(low));
    EXPECT_EQ(Order(parent), (Ids{4, 3}));
    EXPECT_EQ(Order(root), (Ids{1, 2}));

    low->SetFlag(cIHBWin::Raisable, true);
    EXPECT_TRUE(parent->ChildToFront(uint32(3)));
    EXPECT_EQ(Order(parent), (Ids{3, 4}));
    EXPECT_FALSE(parent->ChildToFront(uint32(99)));
}

TEST_F(WindowTree, ZOrderMovesKeepToTheirRules)
{
    TestWin* w1 = Add(root, 1);
    TestWin* w2 = Add(root, 2);
    TestWin* w3 = Add(root, 3);
    EXPECT_EQ(Order(root), (Ids{3, 2, 1}));

    EXPECT_TRUE(root->ChildToBack(w3));
    EXPECT_EQ(Order(root), (Ids{2, 1, 3}));
    EXPECT_TRUE(root->ChildStepFront(w2)) << "already first: stays, still true";
    EXPECT_TRUE(root->ChildStepBack(w2));
    EXPECT_EQ(Order(root), (Ids{1, 2, 3}));
    // With false the window lands directly behind the other one, here from the front to the last
    // place.
    EXPECT_TRUE(w1->MoveRelativeTo(w3, false));
    EXPECT_EQ(Order(root), (Ids{2, 3, 1}));
    EXPECT_TRUE(w1->PullToFront());
    EXPECT_EQ(Order(root), (Ids{1, 2, 3}));

    w2->SetFlag(cIHBWin::Raisable, false);
    // Raisable guards the jump to the back as well as the one to the front.
    EXPECT_FALSE(root->ChildToBack(w2));
    EXPECT_TRUE(root->ChildStepBack(w2)) << "stepping ignores Raisable";
    EXPECT_EQ(Order(root), (Ids{1, 3, 2}));

    TestWin* stranger = Make(9);
    // The stranger is a valid window of the same manager, but a parent moves only its own
    // children.
    EXPECT_FALSE(root->ChildToFront(stranger));
    EXPECT_FALSE(root->ChildMoveRelative(stranger, w1, true));
    EXPECT_FALSE(stranger->PullToFront()) << "no parent";
}

TEST_F(WindowTree, ChildrenRemovedDuringAWalkLiveUntilItEnds)
{
    Add(root, 1);
    Add(root, 2);
    Add(root, 3);
    // The callback captures nothing, so its state travels through the data pointer.
    struct Walk
    {
        WindowTree* tree;
        Ids visited;
        Ids deathsDuringWalk;
    } walk{this, {}, {}};
    EXPECT_TRUE(root->EnumChildren(
        cIHBWin::kIID,
        [](cIHBWin* parent, uint32 id, void* child, void* data)
        {
            auto& walk = *static_cast<Walk*>(data);
            if (walk.visited.empty())
            {
                // The front child removes its two siblings.
                parent->ChildRemove(parent->GetChildWindowFromID(2));
                parent->ChildRemove(parent->GetChildWindowFromID(1));
            }
            walk.visited.push_back(id);
            // The copy is renewed on each visit, so the one left at the end dates from the visit
            // to child 1, after both removals.
            walk.deathsDuringWalk = walk.tree->deaths;
            // For children 2 and 1 this reads a window that has already been removed, which works
            // only while the walk keeps it alive.
            return static_cast<cIHBWin*>(child)->GetID() == id;
        },
        &walk));
    EXPECT_EQ(walk.visited, (Ids{3, 2, 1}));
    EXPECT_TRUE(walk.deathsDuringWalk.empty());
    // Once the walk lets go, the windows die in the order they were removed.
    EXPECT_EQ(deaths, (Ids{2, 1}));
    EXPECT_EQ(Order(root), (Ids{3}));
}

TEST_F(WindowTree, EnumChildrenAsksForTheInterfaceAndReportsFalseAnswers)
{
    EXPECT_FALSE(root->EnumChildren(
        cIHBWin::kIID, [](cIHBWin*, uint32, void*, void*) { return true; }, nullptr))
        << "no children";
    Add(root, 1);
    Add(root, 2);
    int calls = 0;
    // Child 2 is in front and answers false first. The walk goes on to child 1 all the same, and
    // one false answer makes the whole result false.
    EXPECT_FALSE(root->EnumChildren(
        cIHBMessageTarget::kIID,
        [](cIHBWin*, uint32 id, void*, void* data)
        {
            ++*static_cast<int*>(data);
            return id != 2;
        },
        &calls));
    EXPECT_EQ(calls, 2) << "every child is visited";
    // The callback would answer false, so the true result shows that it was not called at all.
    EXPECT_TRUE(root->EnumChildren(
        0x12345678, [](cIHBWin*, uint32, void*, void*) { return false; }, nullptr))
        << "children that do not answer are skipped";
    EXPECT_FALSE(root->EnumChildren(cIHBWin::kIID, nullptr, nullptr));
}

TEST_F(WindowTree, SortChildrenFollowsItsInsertionSort)
{
    struct Case
    {
        Ids ids;      // front first
        Ids raisable; // of those, the Raisable ones
        bool force;
        Ids sorted;
    };
    // Without force, only windows that are not Raisable are picked up and carried forward past
    // larger IDs. In {5, 3, 1, 2} with 5 and 1 Raisable, 3 goes in before 5, 1 is left where it
    // is, and 2 stops at once behind 1, although 3 and 5 further forward are larger. The result 3,
    // 5, 1, 2 is therefore not fully sorted.
    const Case cases[] = {
        {{3, 1, 2}, {1, 2, 3}, false, {3, 1, 2}},
        {{3, 1, 2}, {1, 2, 3}, true, {1, 2, 3}},
        {{3, 1, 2}, {}, false, {1, 2, 3}},
        // Raisable windows are never picked up, but others go in before them.
        {{5, 3, 1, 2}, {5, 1}, false, {3, 5, 1, 2}},
        {{4, 3, 1, 2}, {1}, false, {3, 4, 1, 2}},
    };
    for (const Case& c : cases)
    {
        TestWin* parent = Add(root, 0);
        // Children are added last to first, because each one goes in front of those before it.
        for (auto id = c.ids.rbegin(); id != c.ids.rend(); ++id)
        {
            TestWin* child = Add(parent, *id);
            const bool raisable = std::find(c.raisable.begin(), c.raisable.end(), *id) != c.raisable.end();
            child->SetFlag(cIHBWin::Raisable, raisable);
        }
        // A null comparison sorts by ascending ID.
        EXPECT_TRUE(parent->SortChildren(nullptr, nullptr, c.force));
        EXPECT_EQ(Order(parent), c.sorted);
    }
    TestWin* single = Add(root, 0);
    Add(single, 1);
    // A single child leaves nothing to sort, and the answer is false even with force.
    EXPECT_FALSE(single->SortChildren(nullptr, nullptr, true));

    TestWin* byLess = Add(root, 0);
    Add(byLess, 1);
    Add(byLess, 2);
    // Raisable has to be cleared here, since the sort below runs without force and would pick up
    // neither window.
    for (uint32 id : {1, 2})
        byLess->GetChildWindowFromID(id)->SetFlag(cIHBWin::Raisable, false);
    // The order is 2, 1 already, and this comparison keeps it; the default one would turn it into
    // 1, 2.
    byLess->SortChildren([](cIHBWin* a, cIHBWin* b, void*) { return a->GetID() > b->GetID(); }, nullptr,
                         false);
    EXPECT_EQ(Order(byLess), (Ids{2, 1}));
}

TEST_F(WindowTree, ChildDeleteAllEndsWhileDestructionIsDeferred)
{
    Add(root, 1);
    Add(root, 2);
    // While the manager is busy, deletion only queues the windows and they remain children. A loop
    // that waited for the child count to reach zero would never end.
    manager.mbBusy = true;
    EXPECT_TRUE(root->ChildDeleteAll());
    EXPECT_EQ(manager.mCondemned.size(), 2u) << "each child asked for once";
    EXPECT_EQ(root->GetChildCount(), 2u);

    manager.mbBusy = false;
    // With the manager free again, the same call destroys the children at once, front child first.
    EXPECT_TRUE(root->ChildDeleteAll());
    EXPECT_EQ(root->GetChildCount(), 0u);
    EXPECT_EQ(deaths, (Ids{2, 1}));
}

TEST_F(WindowTree, DestroyingAWindowDestroysItsChildrenAndLeavesTheManager)
{
    TestWin* parent = Add(root, 1);
    TestWin* child = Add(parent, 2);
    EXPECT_TRUE(root->ChildDelete(parent));
    // The child's death is recorded before its parent's.
    EXPECT_EQ(deaths, (Ids{2, 1}));
    EXPECT_FALSE(manager.IsWindowValid(parent));
    EXPECT_FALSE(manager.IsWindowValid(child));
    EXPECT_EQ(root->GetChildCount(), 0u);
}

TEST_F(WindowTree, ChildAddRefusesWhatItCannotTake)
{
    TestWin* child = Make(1);
    EXPECT_TRUE(root->ChildAdd(child));
    EXPECT_FALSE(root->ChildAdd(child)) << "already a child";
    EXPECT_TRUE(root->ChildExists(child));
    EXPECT_TRUE(root->ChildExists(uint32(1)));

    // Must outlive the window made with it, which is why foreign is released within this test.
    FakeWinMgr other;
    auto* foreign = new TestWin(other, deaths);
    EXPECT_FALSE(root->ChildAdd(foreign));
    EXPECT_FALSE(root->ChildExists(foreign));
    foreign->Release();

    TestWin* refusing = Make(2);
    // Makes the window's initialization fail in the middle of ChildAdd, which must then undo the
    // link between parent and child in both directions.
    refusing->mbRefuseInit = true;
    EXPECT_FALSE(root->ChildAdd(refusing));
    EXPECT_EQ(refusing->GetParentWin(), nullptr);
    EXPECT_FALSE(root->ChildExists(refusing));
    EXPECT_FALSE(refusing->GetFlag(cIHBWin::Initialized));
}

TEST_F(WindowTree, ReparentingMovesTheNotificationTargetThatFollowedTheParent)
{
    TestWin* first = Add(root, 1);
    TestWin* second = Add(root, 2);
    TestWin* follows = Add(first, 3);
    TestWin* reports = Add(first, 4);
    // An explicit target, set apart from the parent, so that the move below has both kinds to deal
    // with.
    reports->SetNotificationTarget(root);
    EXPECT_EQ(follows->GetNotificationTarget(), first);

    // No ChildRemove comes first: ChildAdd takes a window that has another parent out of it by
    // itself.
    for (TestWin* child : {follows, reports})
        EXPECT_TRUE(second->ChildAdd(child));
    EXPECT_EQ(first->GetChildCount(), 0u);
    EXPECT_EQ(follows->GetParentWin(), second);
    EXPECT_EQ(follows->GetNotificationTarget(), second);
    EXPECT_EQ(reports->GetNotificationTarget(), root);
    EXPECT_TRUE(deaths.empty()) << "moved windows survive losing their only owner";
    EXPECT_TRUE(follows->IsWinInParentChain(root));
    EXPECT_TRUE(root->IsWinInChildChain(follows));
    EXPECT_FALSE(first->IsWinInChildChain(follows));
}

TEST_F(WindowTree, GeometryFollowsTheAncestors)
{
    TestWin* panel = Add(root, 1, {10, 20, 50, 60});
    TestWin* button = Add(panel, 2, {5, 5, 15, 10});
    EXPECT_EQ(button->GetAreaAbsolute(), (cJXRect{15, 25, 25, 30}));
    // Only the panel moves; the button's absolute area shifts with it although its own area stays
    // as it was.
    panel->HBWinOffset(1, 2);
    EXPECT_EQ(button->GetAreaAbsolute(), (cJXRect{16, 27, 26, 32}));
    button->SetSize(cJXPoint{20, 3});
    EXPECT_EQ(button->GetArea(), (cJXRect{5, 5, 25, 8}));

    int32 x = 0, y = 0;
    button->WindowToScreenCoordinates(x, y);
    // The window's own origin (0, 0) maps to its absolute top left corner.
    EXPECT_EQ(std::pair(x, y), std::pair(16, 27));
    // The assignments set both coordinates before the call, which then converts them in place: 1 +
    // 5 = 6 in the panel.
    EXPECT_TRUE(button->WindowToWindowCoordinates(panel, x = 1, y = 1));
    EXPECT_EQ(std::pair(x, y), std::pair(6, 6));
    EXPECT_FALSE(button->WindowToWindowCoordinates(nullptr, x, y));

    // Centring rounds toward zero, also when the window is the larger.
    button->CenterWindowInRect(cJXRect{0, 0, 15, 10});
    // The width is 20 by now, so (15 - 20) / 2 gives -2, where rounding down would give -3. The
    // height gives (10 - 3) / 2 = 3.
    EXPECT_EQ(button->GetArea(), (cJXRect{-2, 3, 18, 6}));
    EXPECT_TRUE(button->IsPointInWindowWindowCoordinates(19, 2));
    EXPECT_FALSE(button->IsPointInWindowWindowCoordinates(20, 2));
    EXPECT_TRUE(button->IsPointInWindowParentCoordinates(-2, 3));
}

TEST_F(WindowTree, MovesAndSizesBeyondTheCoordinateRangeAreRefused)
{
    constexpr int32 kMax = std::numeric_limits<int32>::max();
    TestWin* window = Add(root, 1, {10, 20, 50, 60});
    EXPECT_FALSE(window->HBWinMoveTo(kMax, 0));
    // The window is 40 high, so its bottom would be kMax - 39 + 40, one past the largest int32.
    EXPECT_FALSE(window->HBWinMoveTo(0, kMax - 39));
    EXPECT_FALSE(window->HBWinOffset(kMax, 0));
    EXPECT_FALSE(window->SetSize(kMax, 1));
    EXPECT_FALSE(window->SetW(kMax));
    EXPECT_FALSE(window->SetH(kMax));
    // A refused call leaves the area untouched, not half changed.
    EXPECT_EQ(window->GetArea(), (cJXRect{10, 20, 50, 60}));
    // The largest move that still fits, with the right edge exactly at kMax.
    EXPECT_TRUE(window->HBWinMoveTo(kMax - 40, 0));
    EXPECT_EQ(window->GetArea(), (cJXRect{kMax - 40, 0, kMax, 40}));
}

TEST_F(WindowTree, FitRectToWindowShiftsIntoAWindowOf100)
{
    struct Case
    {
        cJXRect rect;
        int32 margin;
        cJXRect fitted;
        bool fits;
    };
    // In the third case the right edge goes from 110 to 100 - 2 = 98 and the left one follows by
    // the same 12, to 78. In the last, moving 150 to 98 pushes the left edge to -52, so the answer
    // is false, yet the shifted rectangle is still stored. Its top stays at 0 in spite of the
    // margin.
    const Case cases[] = {
        {{10, 10, 20, 20}, 2, {10, 10, 20, 20}, true},
        {{-5, -5, 20, 20}, 2, {2, 2, 20, 20}, true},
        {{90, 95, 110, 120}, 2, {78, 73, 98, 98}, true},
        {{0, 0, 150, 10}, 2, {-52, 0, 98, 10}, false},
    };
    for (const Case& c : cases)
    {
        cJXRect rect = c.rect;
        EXPECT_EQ(root->FitRectToWindow(rect, c.margin), c.fits);
        EXPECT_EQ(rect, c.fitted);
    }
}

TEST_F(WindowTree, ParametersAreCountedAndWalkedInIDOrder)
{
    cJXAutoRefCount<cJXVariant> first(new cJXVariant(uint32(1)));
    cJXAutoRefCount<cJXVariant> second(new cJXVariant(uint32(2)));
    root->SetParam(20, first);
    root->SetParam(10, second);
    root->SetParam(30, first);
    // Three references exist, two for the parameters and one for the local holder. The test
    // borrows the holder's to read the count and gives it back on the next line.
    EXPECT_EQ(first->Release(), 2u) << "held twice by the window";
    first->AddRef();
    // Setting null removes the parameter.
    root->SetParam(30, nullptr);

    cIHBVariant* out = nullptr;
    EXPECT_FALSE(root->GetParam(30, &out));
    EXPECT_EQ(out, nullptr);
    ASSERT_TRUE(root->GetParam(10, &out));
    EXPECT_EQ(out, second);
    // A successful GetParam hands out a reference that the caller has to release.
    out->Release();

    Ids seen;
    EXPECT_TRUE(root->EnumParams(
        [](cIHBWin* window, uint32 id, cIHBVariant*, void* data)
        {
            static_cast<Ids*>(data)->push_back(id);
            // Erases the entry being visited, so the walk must not depend on it to find the next
            // one.
            return window->SetParam(id, nullptr);
        },
        &seen));
    EXPECT_EQ(seen, (Ids{10, 20})) << "each removed while it was visited";
    EXPECT_FALSE(root->GetParam(20, &out));

    root->SetParam(10, second);
    // A false answer from the callback becomes the result of the walk.
    EXPECT_FALSE(root->EnumParams([](cIHBWin*, uint32, cIHBVariant*, void*) { return false; }, nullptr));
    root->Init();
    // Shutdown drops the parameters that are still set.
    root->Shutdown();
    EXPECT_FALSE(root->GetParam(10, &out));
}

TEST_F(WindowTree, HidingOrDisablingLetsGoOfFocusAndCapture)
{
    TestWin* edit = Add(root, 1);
    TestWin* other = Add(root, 2);
    edit->SetNotificationTarget(other);

    manager.mpFocus = edit;
    edit->HideWindow();
    // The focus passes to the notification target rather than to the parent.
    EXPECT_EQ(manager.mpFocus, other);
    EXPECT_FALSE(edit->IsVisible());

    edit->ShowWindow();
    manager.mpFocus = edit;
    manager.mpCapture = edit;
    // The answer holds the flags after the change: 0x8903 without the Enabled bit is 0x8901, and
    // being added to a parent has set Initialized.
    EXPECT_EQ(edit->SetFlag(cIHBWin::Enabled, false), 0x8901u | cIHBWin::Initialized);
    EXPECT_EQ(manager.mpCapture, nullptr);
    EXPECT_EQ(manager.mpFocus, other);
    // True although Enabled is off, because one set flag of the mask is enough.
    EXPECT_TRUE(edit->GetFlag(cIHBWin::tWinFlag(cIHBWin::Enabled | cIHBWin::Visible)));
}

TEST_F(WindowTree, KeyEquivalentsAndMessages)
{
    TestWin* ok = Add(root, 1);
    Add(root, 2);
    // The modifier replaces whatever the upper half held: 0x1000D becomes 0x2000D, with the key
    // 0x0D kept.
    ok->SetKeyEquivalent(ok->MakeKeyEquivalent(0x1000D, cHBMessage::kControl));
    EXPECT_EQ(ok->GetKeyEquivalent(), 0x2000Du);
    EXPECT_EQ(root->IsChildKeyEquivalent(0x0D, cHBMessage::kControl), ok);
    EXPECT_EQ(root->IsChildKeyEquivalent(0x0D, 0), nullptr);

    TestWin* stranger = Make(3);
    // The window is alive but unknown to the manager, and SendMsg must refuse such a target.
    manager.mValid.erase(stranger);
    cHBMessage message{cHBMessage::Command, 7};
    EXPECT_FALSE(root->SendMsg(stranger, message));
    // Posting only queues the message with its target.
    EXPECT_TRUE(root->PostMsg(ok, cHBMessage::Command, 7, 8, 9));
    ASSERT_EQ(manager.mPosted.size(), 1u);
    EXPECT_EQ(manager.mPosted[0].target, ok);
    EXPECT_EQ(manager.mPosted[0].message, (cHBMessage{cHBMessage::Command, 7, 8, 9}));
    manager.mValid.insert(stranger);
}

// Cursors by number; the cursors are stand-ins never looked into.
class cFakeCursors : public cIHBCursorManager
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    // The counts are fixed because the object lives on the test's stack and must not delete
    // itself.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool AddCursor(cIHBCursor*, uint32) override { return false; }
    bool RemoveCursor(uint32) override { return false; }
    cIHBCursor* GetCursor(uint32 id) override { return id == 1 ? mpArrow : nullptr; }
    cIHBCursor* GetCursor() override { return mpShown; }
    bool SetCursor(uint32) override { return false; }
    // Only records the pointer, so the test can see what was last shown.
    bool SetCursor(cIHBCursor* cursor) override
    {
        mpShown = cursor;
        return true;
    }
    bool PushAutoCursor(uint32) override { return false; }
    bool PopAutoCursor() override { return false; }
    bool AddCursor(const cIHBString&, uint32) override { return false; }
    bool ShowCursor() override { return true; }
    bool HideCursor() override { return true; }

    cIHBCursor* mpArrow = nullptr;
    cIHBCursor* mpShown = nullptr;
};

TEST_F(WindowTree, AWindowWithoutACursorShowsAndKeepsCursorOne)
{
    int arrow = 0;
    int beam = 0;
    cFakeCursors cursors;
    EXPECT_FALSE(root->UpdateCursor()) << "no cursor manager";
    manager.mpCursorManager = &cursors;
    EXPECT_FALSE(root->UpdateCursor()) << "no cursor 1 either";

    // The address of an int serves as a cursor, which works because pointers are only compared.
    cursors.mpArrow = reinterpret_cast<cIHBCursor*>(&arrow);
    EXPECT_TRUE(root->UpdateCursor());
    EXPECT_EQ(cursors.mpShown, cursors.mpArrow);
    // With the manager's cursor gone, the next update can succeed only from the one the window
    // took before.
    cursors.mpArrow = nullptr;
    cursors.mpShown = nullptr;
    EXPECT_TRUE(root->UpdateCursor()) << "the cursor taken is kept";
    EXPECT_EQ(cursors.mpShown, reinterpret_cast<cIHBCursor*>(&arrow));

    EXPECT_TRUE(root->SetCursor(reinterpret_cast<cIHBCursor*>(&beam), false));
    EXPECT_EQ(cursors.mpShown, reinterpret_cast<cIHBCursor*>(&arrow)) << "not shown until asked";
    EXPECT_TRUE(root->SetCursor(reinterpret_cast<cIHBCursor*>(&beam), true));
    EXPECT_EQ(cursors.mpShown, reinterpret_cast<cIHBCursor*>(&beam));
}
} // namespace
