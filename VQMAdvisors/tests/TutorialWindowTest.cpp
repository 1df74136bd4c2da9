/*
 * Puts a tutorial window over a small fake city and checks how it moves between tasks, filters
 * clicks, disables buttons and handles links, fires and the catalog. The fixture points the WL
 * accessors at fakes and loads a saved record so that the tutorial system stands at number 77. A
 * test sets up its tasks, calls Start, then drives the window through its public methods or
 * through messages. What the window posts to itself waits in the fake server's list until Pump
 * hands it over, so the test decides when time passes.
 */
#include "HBFrame/HBWWW/cIHBWinHTML.h"
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "KZLua/cKZLua.h"
#include "VQMAdvisors/Tutorial/cVQMTutorialSystem.h"
#include "VQMAdvisors/UI/cVQMTutorialUIWinProc.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Lua/NullUIScripts.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/NullVQMAdvisorSystem.h"
#include "VQMLib/tests/Utility/NullVQMDisasterLayer.h"
#include "VQMLib/tests/Utility/NullVQMDisasterManager.h"
#include "VQMLib/tests/Utility/NullVQMDispatchManager.h"
#include "VQMLib/tests/Utility/NullVQMTutorialTask.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"
#include "VQMUI/Catalog/cIVQMWinCatalogView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using TWWindow = cVQMTutorialUIWinProc;
using TWTask = cIVQMTutorialTask;
// Cells are 16 wide; the test's view picks cell (x, y) under screen point
// (x, y).
constexpr float kTWCell = 16.0f;

// A task whose kind, area and buttons a test sets; its texts name its index.
class cTWTask : public cNullVQMTutorialTask, public cJXUnknown
{
public:
    // The index counts from 1, as in MakeTask, while the window's current index counts from 0: at
    // index 4 the window shows "do 5".
    explicit cTWTask(int32 index)
        : mInstruction(("do " + std::to_string(index)).c_str()),
          mTryAgain(("again " + std::to_string(index)).c_str())
    {
    }
    // Both bases reach the same three reference methods, so one override of each sends all callers
    // to the single count in cJXUnknown. The fixture's vector and the window hold the same task
    // objects through it.
    bool QueryInterface(uint32 iid, void** out) override { return cJXUnknown::QueryInterface(iid, out); }
    uint32 AddRef() override { return cJXUnknown::AddRef(); }
    uint32 Release() override { return cJXUnknown::Release(); }
    VQMRect<int> GetRegion() override { return mArea; }
    int32 GetWhichFunction() override { return mKind; }
    int32 GetExtraData() override { return mExtra; }
    const cIHBString& GetInstructionMsg() override { return mInstruction; }
    const cIHBString& GetTryAgainMsg() override { return mTryAgain; }
    bool HasButtonGUID(uint32 id) override
    {
        return std::find(mButtons.begin(), mButtons.end(), id) != mButtons.end();
    }
    // The first listed button doubles as the catalog item, and an empty list gives 0. The catalog
    // test lists 0xC0FFEE alone and expects that item to be shown and flashed.
    uint32 GetCatalogButtonItemID() override { return mButtons.empty() ? 0 : mButtons.front(); }
    // Zero is ruled out first, because mTarget starts at 0 and a button without an ID would
    // otherwise match a task that has no target.
    bool handleButtons(uint32 id) override { return id != 0 && id == mTarget; }
    bool ExecuteTask() override
    {
        // The call is counted even when the result is false, which is what a task of kind none
        // returns here and in EndTask.
        ++mExecuted;
        return mKind != kKindNone;
    }
    bool EndTask() override
    {
        ++mEnded;
        return mKind != kKindNone;
    }

    int32 mKind = kKindNone;
    // Points on screen from 0 up give cells from 0 up, so this default area contains none of them
    // until a test sets its own.
    VQMRect<int> mArea{-1, -1, -1, -1};
    int32 mExtra = 0;
    uint32 mTarget = 0;
    std::vector<uint32> mButtons;
    cJXString mInstruction, mTryAgain;
    int mExecuted = 0, mEnded = 0;
};

// The window over the test's tasks: tutorial 77 is tasks 1 to 5 of six.
class cTWWindow : public TWWindow
{
public:
    // Keeps a reference to the fixture's vector and no copy, so the vector must outlive the
    // window.
    explicit cTWWindow(std::vector<cJXAutoRefCount<cTWTask>>& tasks) : mTasks(tasks) {}

protected:
    cJXAutoRefCount<TWTask> MakeTask(cIKZLua*, int32 index) override
    {
        // The index must be 1 or more, since 1 is taken off it to reach the vector: task 1 is
        // mTasks[0]. An index beyond the vector, such as 7 with six tasks, gives null.
        return size_t(index) <= mTasks.size() ? cJXAutoRefCount<TWTask>(mTasks[size_t(index) - 1]) : nullptr;
    }
    bool GetRange(int32 number, cRange& range) const override
    {
        // The range is filled in for an unknown number too, so a caller has to go by the result.
        // Leaving task 6 out of it lets the tests tell the end of the tutorial from the end of the
        // task list.
        range = {1, 5};
        return number == 77;
    }

private:
    std::vector<cJXAutoRefCount<cTWTask>>& mTasks;
};

// Builds bare windows by hand in place of scripted layouts. The key's instance picks the children:
// the panel gets an exit button and a placeholder, each arrow gets its one button, and another key
// yields an empty window.
class cTWLayouts : public cNullUIScripts
{
public:
    bool CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id, uint32 iid,
                                void** out) override
    {
        *out = nullptr;
        // The result was set to null before this check, so a caller without a parent finds null
        // and not an old pointer.
        if (!parent)
            return false;
        // This local reference keeps the window alive for the whole method, up to the
        // QueryInterface at the end.
        cJXAutoRefCount<cHBWinGen> window(new cHBWinGen);
        window->SetID(id);
        window->SetArea(0, 0, 200, 150);
        parent->ChildAdd(window);
        if (key.instance == TWWindow::kPanelLayout)
        {
            Add(window, TWWindow::kExitButton, cJXAutoRefCount<cIHBWin>(new cHBWinBtn));
            Add(window, TWWindow::kPlaceholderID, cJXAutoRefCount<cIHBWin>(new cHBWin));
        }
        else if (key.instance == TWWindow::kArrowALayout || key.instance == TWWindow::kArrowBLayout)
        {
            // Replaces the 200 by 150 area given above, which stays in force for the panel.
            window->SetArea(0, 0, 40, 30);
            Add(window,
                key.instance == TWWindow::kArrowALayout ? TWWindow::kArrowAButton : TWWindow::kArrowBButton,
                cJXAutoRefCount<cIHBWin>(new cHBWinBtn));
        }
        // When the window lacks the wanted interface the call fails, although the window is
        // already a child of the parent by then.
        return window->QueryInterface(iid, out);
    }

private:
    static void Add(cIHBWin* parent, uint32 id, cIHBWin* child)
    {
        child->SetID(id);
        child->SetArea(0, 0, 20, 20);
        parent->ChildAdd(child);
    }
};

class cTWView : public cUncounted<cNullView3DWin>
{
public:
    // The extra 1 puts the point inside the cell and off its edge, so that PositionToCell leads
    // back to the same cell: x = 11 gives 177, and 177 / 16 cut down is 11.
    bool PickTerrain(int x, int y, float* point, bool) override
    {
        point[0] = float(x) * kTWCell + 1.0f;
        point[1] = 0.0f;
        point[2] = float(y) * kTWCell + 1.0f;
        return true;
    }
};

class cTWCity : public cFakeCity
{
public:
    cIVQMAdvisorSystem* GetAdvisorSystem() const override { return mpAdvisors; }
    void PositionToCell(float x, float z, int& cellX, int& cellZ) const override
    {
        // The cast cuts toward zero, which suits coordinates from 0 up. A coordinate of -15 would
        // also land in cell 0.
        cellX = int(x / kTWCell);
        cellZ = int(z / kTWCell);
    }
    cIVQMAdvisorSystem* mpAdvisors = nullptr;
};

// Hands out the test's Lua state. The city returns this advisor system, and the system returns the
// interpreter that SetUp has opened.
class cTWAdvisors : public cUncounted<cNullVQMAdvisorSystem>
{
public:
    cIKZLua* GetScriptingContext() override { return mpLua; }
    cIKZLua* mpLua = nullptr;
};

class cTWFires : public cUncounted<cNullVQMDisasterManager>
{
public:
    bool AttemptDisasterStart(int32, int32) override { return false; }
    uint32 GetActiveInstanceCount() override { return mActive; }
    // The number of fires burning, set by the test. The layer derives IsADisasterOngoing from it
    // as well, so the two answers agree.
    uint32 mActive = 0;
};

class cTWFireLayer : public cUncounted<cNullVQMDisasterLayer>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool IsADisasterOngoing() override { return mFire.mActive > 0; }
    cIVQMDisasterManager* GetDisasterManager(uint32 id) override
    {
        // The manager is a member of the layer and lives as long as it does; an ID other than the
        // fire manager's gives null.
        return id == TWWindow::kFireManagerID ? &mFire : nullptr;
    }
    cTWFires mFire;
};

// Dispatch n goes to cell (n, n).
class cTWDispatch : public cUncounted<cNullVQMDispatchManager>
{
public:
    bool GetDispatchInfo(uint32 id, DispatchInfo& info) override
    {
        // Dispatch 3 stands at 49, which is cell 3, and dispatch 11 at 177, which is cell 11. That
        // lets a test choose a place inside or outside a task's area by the ID alone.
        info.x = float(id) * kTWCell + 1.0f;
        info.z = float(id) * kTWCell + 1.0f;
        return true;
    }
};

// Records which items are made visible and which are flashed, and answers the remaining calls with
// empty or fixed values.
class cTWCatalog : public cIVQMWinCatalogView
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != kIID)
            return false;
        *out = static_cast<cIVQMWinCatalogView*>(this);
        return true;
    }
    // The count is fixed because the catalog is a local variable of its test, so a Release must
    // not delete it.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    cIHBWin* AsIHBWin() override { return mWindow; }
    bool AddItem(cIVQMCatalogItem*) override { return false; }
    cIVQMCatalogItem* GetItem(int32) override { return nullptr; }
    cIVQMCatalogItem* GetItemByID(uint32) override { return nullptr; }
    cIVQMCatalogItem* GetHighlightedItem() override { return nullptr; }
    cIVQMCatalogItem* GetSelectedItem() override { return nullptr; }
    uint32 GetSelectedItemID() override { return 0; }
    void SetSelectedItemByID(uint32) override {}
    void Clear() override {}
    void SetItemSize(uint32, uint32, uint32) override {}
    cJXPoint CalcPreferredSize(uint32) override { return {}; }
    int32 GetItemCount() override { return 0; }
    void SetTextFontStyle(uint32) override {}
    void SetScrollPosition(int32) override {}
    int32 GetScrollPosition() override { return 0; }
    bool SetEnabledAllItemsExceptItemWithID(uint32, bool) override { return true; }
    bool GetItemPositionByID(uint32, int32& x, int32& y) override
    {
        // Each item is reported at the same place, whatever its ID.
        x = 600, y = 300;
        return true;
    }
    bool MakeItemVisible(uint32 id) override
    {
        mShown.push_back(id);
        return true;
    }
    bool FlashItemByID(uint32 id, uint32 count, uint32) override
    {
        // Keeps the item and the flash count and drops the third argument. A call that stops the
        // flashing lands in this list too, as an entry with the ID -1.
        mFlashes.push_back({id, count});
        return true;
    }
    void SetCalloutBox(cIVQMWinCalloutBox*) override {}

    cJXAutoRefCount<cIHBWin> mWindow{new cHBWin};
    std::vector<uint32> mShown;
    std::vector<std::pair<uint32, uint32>> mFlashes;
};

// A tutorial city under the test bed's main window: the city view is a
// window of buttons, the tutorial is number 77 on its first task, and
// messages the window posts to itself arrive when the test delivers them.
struct TutorialWindow : ControlTestBed
{
    // Two buttons directly under the view, each with a child whose ID is one higher. A test can
    // list a button and then see what becomes of the child.
    static constexpr uint32 kListed = 0x100, kListedChild = 0x101, kOther = 0x200, kOtherChild = 0x201;

    void SetUp() override
    {
        ControlTestBed::SetUp();
        ASSERT_TRUE(framework.Start(layouts));
        lua->Open(0x7E);
        // Six empty tables, one for each task made below. They can stay empty because MakeTask
        // ignores Lua and returns the test's own objects.
        ASSERT_EQ(lua->DoString("tutorialtasks = { {}, {}, {}, {}, {}, {} }"), 0);
        advisors.mpLua = lua;
        city.mpAdvisors = &advisors;
        view = new cHBWin;
        view->SetArea(0, 0, 640, 480);
        main->ChildAdd(view);
        AddButton(view, kListed);
        // Looks up the button just added, so the parent has to be added before its child.
        AddButton(view->GetChildWindowFromID(kListed), kListedChild);
        AddButton(view, kOther);
        AddButton(view->GetChildWindowFromID(kOther), kOtherChild);
        // These pointers are global and the objects behind them belong to this fixture, so
        // TearDown has to clear them before the fixture goes.
        WL::spWinVQMAppWin = main;
        WL::spView3DWin = view;
        WL::spView3D = &picking;
        WL::spMS2 = &server;
        WL::spCity = &city;
        WL::spDisasterLayer = &fires;
        WL::spDispatchManager = &dispatch;
        system = new cVQMTutorialSystem;
        // The record is read into the system, so the system must exist first, and Start must come
        // later for the window to find number 77.
        SetTutorial(77);
        for (int32 index = 1; index <= 6; ++index)
            tasks.emplace_back(new cTWTask(index));
    }
    void TearDown() override
    {
        // The window goes first, while the city, the server and Lua are all still there for its
        // Shutdown. It is null when a test has not started it or has already shut it down and let
        // it go.
        if (window)
            window->Shutdown();
        window = nullptr;
        system = nullptr;
        WL::spWinVQMAppWin = nullptr;
        WL::spView3DWin = nullptr;
        WL::spView3D = nullptr;
        WL::spMS2 = nullptr;
        WL::spCity = nullptr;
        WL::spDisasterLayer = nullptr;
        WL::spDispatchManager = nullptr;
        lua->Close();
        // Gives back the reference taken where the member is initialised.
        lua->Release();
        ControlTestBed::TearDown();
    }
    static void AddButton(cIHBWin* parent, uint32 id)
    {
        cJXAutoRefCount<cHBWinBtn> button(new cHBWinBtn);
        button->SetID(id);
        button->SetArea(0, 0, 10, 10);
        parent->ChildAdd(button);
    }
    // The system's record: version 2, tutorial flag, task 0, the number.
    void SetTutorial(int32 number)
    {
        // Eleven bytes, low byte first: two for the version, one for the flag, four for the task
        // and four for the number. For 77 the last four are 77, 0, 0, 0.
        const uint8 record[] = {
            2, 0, 1, 0, 0, 0, 0, uint8(number), uint8(number >> 8), uint8(number >> 16), uint8(number >> 24)};
        cJXMemIStream stream(record, sizeof record);
        ASSERT_TRUE(system->Read(stream));
    }
    void Start()
    {
        window = new cTWWindow(tasks);
        // Init already executes the first task, so a test sets that task's kind, area and buttons
        // before calling Start.
        ASSERT_TRUE(window->Init());
    }
    // Delivers what the window posted to itself, as the message server's
    // ticks would, until nothing more comes.
    void Pump(int rounds = 8)
    {
        // One round stands for one tick. The limit is needed because a message may be posted again
        // each time it is handled, as the wait for a fire to go out is.
        for (int round = 0; round < rounds && !server.mPostedToTargets.empty(); ++round)
        {
            // The list is taken over before delivery because DoMessage may post more, which would
            // change the list during the loop. Those newcomers wait for the next round.
            auto posted = std::move(server.mPostedToTargets);
            // A vector that has been moved from need not be empty, so it is emptied here
            // explicitly.
            server.mPostedToTargets.clear();
            for (auto& entry : posted)
                entry.target->DoMessage(entry.message);
        }
    }
    // Counts ticks of one kind still waiting for delivery, with the kind read from the first data
    // field. Ticks that Pump has handed over no longer count.
    size_t PostedTicks(int32 kind) const
    {
        size_t count = 0;
        for (const auto& entry : server.mPostedToTargets)
            count += entry.message->GetType() == TWWindow::kMsgTickSelf &&
                     int32(entry.message->GetData1()) == kind;
        return count;
    }
    // Goes straight to the window and past the server's list, so the effect can be checked as soon
    // as this returns.
    void Deliver(uint32 type, uint64 data1, uint64 data2 = 0)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetData1(data1);
        message->SetData2(data2);
        window->DoMessage(message);
    }
    // The ID must exist somewhere under the view, since the window found is used without a check
    // for null.
    bool Enabled(uint32 id) { return view->GetChildWindowFromIDRecursive(id)->GetFlag(cIHBWin::Enabled); }

    cJXAutoRefCount<cTWLayouts> layouts{new cTWLayouts};
    // A plain pointer that owns one reference, taken here and released in TearDown.
    cKZLua* lua = []
    {
        auto* made = new cKZLua;
        made->AddRef();
        return made;
    }();
    cTWAdvisors advisors;
    cTWCity city;
    cTWView picking;
    cFakeMessageServer2 server;
    cTWFireLayer fires;
    cTWDispatch dispatch;
    cJXAutoRefCount<cIHBWin> view;
    cJXAutoRefCount<cVQMTutorialSystem> system;
    std::vector<cJXAutoRefCount<cTWTask>> tasks;
    // Declared after the tasks so that it is destroyed before them, as it refers to that vector.
    cJXAutoRefCount<cTWWindow> window;
};
} // namespace

TEST_F(TutorialWindow, TheFifthTaskIsTheLastAndItsNextEndsTheTutorialCompleted)
{
    Start();
    ASSERT_EQ(window->GetTaskCount(), 6u);
    EXPECT_EQ(window->GetCurrentIndex(), 0);
    EXPECT_EQ(window->GetShownText(), "do 1");
    EXPECT_EQ(tasks[0]->mExecuted, 1);
    // Three moves lead to indices 1, 2 and 3, and the fourth reaches index 4, the last of the
    // range 1 to 5.
    for (int step = 1; step <= 3; ++step)
    {
        window->moveToNext();
        EXPECT_EQ(window->GetCurrentIndex(), step);
        EXPECT_FALSE(window->IsLastTask()) << step;
    }
    window->moveToNext();
    EXPECT_EQ(window->GetCurrentIndex(), 4);
    EXPECT_TRUE(window->IsLastTask());
    EXPECT_EQ(system->GetTutorialTaskNumber(), 4);
    EXPECT_EQ(tasks[3]->mEnded, 1);
    EXPECT_EQ(window->GetShownText(), "do 5");
    // Nothing has been pumped since Start, so the hint ticks posted along the way are all still in
    // the list.
    EXPECT_EQ(PostedTicks(TWWindow::kTickHints), 4u);
    EXPECT_TRUE(server.Posted(TWWindow::kMsgTutorialFinished).empty());

    window->moveToNext();
    const auto finished = server.Posted(TWWindow::kMsgTutorialFinished);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0]->GetData1(), 0u) << "completed";
    EXPECT_EQ(window->GetCurrentIndex(), 4) << "the sixth task is another tutorial's";
}

TEST_F(TutorialWindow, ADispatchIntoTheAreaMovesOnAndTheFireTaskEndsWhenNoFireBurns)
{
    tasks[0]->mKind = TWTask::kKindFire;
    tasks[0]->mArea = {10, 10, 12, 12};
    tasks[1]->mKind = TWTask::kKindFireOut;
    Start();
    // The second data value is the dispatch ID. Dispatch 3 goes to cell (3, 3), outside the area
    // from 10 to 12, so the task stays and its second text appears.
    Deliver(TWWindow::kMsgDispatchBegun, 1, 3);
    EXPECT_EQ(window->GetShownText(), "again 1");
    EXPECT_EQ(window->GetCurrentIndex(), 0);

    // The fire has to burn before the first task is done, because the next task ends as soon as
    // none does.
    fires.mFire.mActive = 1;
    Deliver(TWWindow::kMsgDispatchBegun, 1, 11);
    EXPECT_EQ(window->GetCurrentIndex(), 1);
    EXPECT_TRUE(window->IsDispatchPending());
    // Three ticks pass with the fire alight. The wait must be posted again each time, or the later
    // Pump would find nothing to deliver and the task could not end.
    Pump(3);
    EXPECT_EQ(window->GetCurrentIndex(), 1) << "the fire burns on";
    fires.mFire.mActive = 0;
    Pump();
    EXPECT_EQ(window->GetCurrentIndex(), 2);
    EXPECT_FALSE(window->IsDispatchPending());
}

TEST_F(TutorialWindow, ACatalogOpenedTwiceIsHandledOnceAndItsItemFlashesTwoTicksLater)
{
    tasks[0]->mKind = TWTask::kKindButton;
    tasks[0]->mButtons = {0xC0FFEE};
    Start();
    // Clears out what Start posted, so that the ticks counted below come from the catalog.
    Pump();
    cTWCatalog catalog;
    window->HandleCatalogView(&catalog);
    window->HandleCatalogView(&catalog);
    // Two calls with the same catalog make the item visible once and leave a single tick.
    EXPECT_EQ(catalog.mShown, (std::vector<uint32>{0xC0FFEE}));
    EXPECT_EQ(PostedTicks(TWWindow::kTickCatalogItem), 1u);
    Pump(1);
    EXPECT_TRUE(catalog.mFlashes.empty()) << "the first tick only counts down";
    Pump(1);
    ASSERT_EQ(catalog.mFlashes.size(), 1u);
    // The count is the largest signed 32-bit value.
    EXPECT_EQ(catalog.mFlashes[0], std::make_pair(0xC0FFEEu, 0x7FFFFFFFu));
    window->moveToNext();
    EXPECT_EQ(catalog.mFlashes.back().first, uint32(-1)) << "moving on stops the item";
}

TEST_F(TutorialWindow, OnlyListedButtonsAndWhatIsUnderThemStayEnabledUntilShutdown)
{
    tasks[0]->mButtons = {kListed};
    Start();
    EXPECT_TRUE(Enabled(kListed));
    // The child is not in the task's list and stays enabled only because its parent is.
    EXPECT_TRUE(Enabled(kListedChild));
    EXPECT_FALSE(Enabled(kOther));
    EXPECT_FALSE(Enabled(kOtherChild));
    window->Shutdown();
    for (const uint32 id : {kListed, kListedChild, kOther, kOtherChild})
        EXPECT_TRUE(Enabled(id)) << std::hex << id;
    EXPECT_EQ(main->GetChildWindowFromIDRecursive(TWWindow::kPanelID), nullptr);
    // Already shut down above, so it is let go here to keep TearDown from doing that a second
    // time.
    window = nullptr;
}

TEST_F(TutorialWindow, TheNextTaskLinkWorksInCapitalsAndOtherLinksPass)
{
    Start();
    cIHBWin* panel = window->GetPanel()->AsIHBWin();
    cJXString link("VQM://ACTION/NEXT_TUTORIAL");
    cHBMessage jump{cIHBWinHTML::kHTMLMsgLinkJump, 0, reinterpret_cast<uint64>(&link), 0};
    // False means that the window has dealt with the message itself, and true lets it go on to the
    // page view.
    EXPECT_FALSE(window->DoWinProcMessage(panel, jump));
    EXPECT_EQ(window->GetCurrentIndex(), 1);
    // The message carries the address of the string, not its text, so the change on the next line
    // is what the window reads.
    cHBMessage other{cIHBWinHTML::kHTMLMsgLinkJump, 0, reinterpret_cast<uint64>(&link), 0};
    link = "http://elsewhere/";
    EXPECT_TRUE(window->DoWinProcMessage(panel, other)) << "the page view follows it";
    EXPECT_EQ(window->GetCurrentIndex(), 1);
}

TEST_F(TutorialWindow, APressOutsideTheAreaIsRefusedAndADragStaysInside)
{
    tasks[0]->mKind = TWTask::kKindZone;
    tasks[0]->mArea = {10, 10, 14, 14};
    Start();
    int x = 3, y = 3;
    // Cell (3, 3) is outside the area from 10 to 14. This refused press must not count as the
    // start of a drag.
    EXPECT_FALSE(window->FilterLeftMouseClick(x, y, cIVQMTutorialSystem::kClickPress));
    x = 11, y = 12;
    EXPECT_TRUE(window->FilterLeftMouseClick(x, y, cIVQMTutorialSystem::kClickPress));
    x = 20, y = 12;
    // The press at (11, 12) is still held, and x = 20 is beyond 14, so the move is refused.
    EXPECT_FALSE(window->FilterLeftMouseClick(x, y, cIVQMTutorialSystem::kClickMove));
    // The release outside passes where it is.
    EXPECT_TRUE(window->FilterLeftMouseClick(x, y, cIVQMTutorialSystem::kClickRelease));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(20, 12));
    // The same point that was refused during the drag passes now, because the release has ended
    // the drag.
    EXPECT_TRUE(window->FilterLeftMouseClick(x, y, cIVQMTutorialSystem::kClickMove)) << "no press now";
}

TEST_F(TutorialWindow, ResettingGoesToATaskOfTheTutorialAndRefusesOthers)
{
    Start();
    // The index counts from 0 within the tutorial, so 2 means the third task. The jump ends the
    // running task and skips the second.
    EXPECT_EQ(window->ResetTutorialNumAndIndex(77, 2), 2);
    EXPECT_EQ(window->GetCurrentIndex(), 2);
    EXPECT_EQ(tasks[0]->mEnded, 1);
    EXPECT_EQ(window->GetShownText(), "do 3");
    EXPECT_EQ(window->ResetTutorialNumAndIndex(12, 1), -1) << "no such tutorial";
    // Valid indices run from 0 to 4, even though a sixth task exists in the list.
    EXPECT_EQ(window->ResetTutorialNumAndIndex(77, 5), -1) << "past the tutorial's five tasks";
}
