/*
 * Exercises the window that lists a test service's tests, using a fake service whose names,
 * results and running states each test sets by hand. Service calls made by the window land in the
 * fake's log, while the tests read the list box back as strings and press buttons by sending their
 * notification IDs. A refresh is forced by calling the timer's callback and then delivering the
 * messages it posted. Rows are there as soon as the window opens, so a test that wants them sets
 * the names and starts the service first. The last fixture swaps the test bed's timers for SDL's
 * and waits for a real refresh.
 */
#include "HBFrame/HBWin/Controls/cIHBWinListBox.h"
#include "HBFrame/HBWin/Window/HBWinCallbackTimers.h"
#include "HBFrame/Jaxell/JaxellUnix/tests/SDLTimerSubsystem.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Tools/HBTools/cHBWinTestService.h"
#include "HBFrame/Tools/HBTools/cIHBTestService.h"
#include "HBFrame/Tools/HBTools/tests/ToolsTestBed.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A test service of named tests that notes what it was asked to do.
class cFakeTestService : public cJXSystemService, public cIHBTestService
{
public:
    cFakeTestService() : cJXSystemService(cIHBTestService::kServiceID, 1) {}

    // Hands out its own interface with a reference added for the caller; every other ID goes to
    // the system service base.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBTestService::kIID)
            return cJXSystemService::QueryInterface(iid, out);
        *out = static_cast<cIHBTestService*>(this);
        AddRef();
        return true;
    }
    // Both bases declare the reference counting, so these overrides send calls through either
    // interface to the one count in cJXSystemService.
    uint32 AddRef() override { return cJXSystemService::AddRef(); }
    uint32 Release() override { return cJXSystemService::Release(); }

    bool RunAllTests() override
    {
        mAsked.push_back("all");
        return true;
    }
    bool StartTest(const cIHBString& name) override
    {
        mAsked.push_back(std::string("start ") + name.ToChar());
        mRunning[name.ToChar()] = true;
        return true;
    }
    bool StopTest(const cIHBString& name) override
    {
        mAsked.push_back(std::string("stop ") + name.ToChar());
        mRunning[name.ToChar()] = false;
        return true;
    }
    // A name that was never started is entered as false by the map's operator[], so it reads as
    // not running.
    bool IsTestRunning(const cIHBString& name) override { return mRunning[name.ToChar()]; }
    // Continues from where the last call stopped. At the end it returns false and leaves the name
    // as it was, until ResetTestNameEnumeration starts over.
    bool GetNextTestName(cIHBString& name) override
    {
        if (mNext >= mNames.size())
            return false;
        name.FromChar(mNames[mNext++].c_str());
        return true;
    }
    void ResetTestNameEnumeration() override { mNext = 0; }
    // Gives -1 for a test without a recorded result, which keeps it apart from 0 (shown as fail)
    // and 1 (shown as pass).
    int32 GetTestResult(const cIHBString& name) override
    {
        const auto found = mResults.find(name.ToChar());
        return found == mResults.end() ? -1 : found->second;
    }

    std::vector<std::string> mNames;
    std::map<std::string, bool> mRunning;
    std::map<std::string, int32> mResults;
    // The run, start and stop requests in the order they came; queries and enumeration are not
    // noted.
    std::vector<std::string> mAsked;

private:
    size_t mNext = 0;
};

struct TestServiceWindow : ToolsTestBed
{
    cHBWinTestService* Open()
    {
        auto* window = new cHBWinTestService(16, 16);
        main->ChildAdd(window);
        return window;
    }
    // Returns the window's own answer to the command: true when the button did something, false
    // when it was refused.
    bool Click(cHBWinTestService* window, uint32 id)
    {
        return window->HBOnCommand(cHBMessage::kStandardNotification, id);
    }
    // What the timer does, then the window's own handling of it.
    void Tick(cHBWinTestService* window)
    {
        // The callback is static and gets the window as its argument. Without the delivery that
        // follows, its post would still be waiting and the rows would be the old ones.
        cHBWinTestService::StaticListRefreshTimerCallback(window);
        Deliver();
    }
    // Copies the rows out as strings, so that a result taken before an update can be compared with
    // one taken after. A window without a list box gives no rows.
    static std::vector<std::string> Rows(cHBWinTestService* window)
    {
        std::vector<std::string> rows;
        cIHBWinListBox* list = window->GetListBox();
        for (int i = 0; list && i < list->GetLineCount(); ++i)
        {
            cJXString row;
            list->GetStringFromIndex(i, row);
            rows.push_back(row.ToChar());
        }
        return rows;
    }
    // ASSERT_TRUE needs a function returning void, and on failure it leaves just this helper, not
    // the test that called it.
    void StartService() { ASSERT_TRUE(framework.Start(service)); }

    cJXAutoRefCount<cFakeTestService> service{new cFakeTestService};
};

TEST_F(TestServiceWindow, WithoutAServiceTheListIsEmptyAndOnlyDoneActs)
{
    cHBWinTestService* window = Open();
    // The rectangle holds edges, not a size: 480 by 214 placed at 16, 16 ends at 496, 230.
    EXPECT_EQ(window->GetArea(), cJXRect(16, 16, 16 + 480, 16 + 214));
    EXPECT_STREQ(window->GetCaption().ToChar(), "Test Service Control Center");
    Tick(window);
    EXPECT_TRUE(Rows(window).empty());
    for (uint32 id : {cHBWinTestService::kStartButtonID, cHBWinTestService::kStopButtonID,
                      cHBWinTestService::kAllButtonID})
        EXPECT_FALSE(Click(window, id)) << id;
    EXPECT_TRUE(Click(window, cHBWinTestService::kDoneButtonID));
    // The pointer serves here as a value to look up among the children, since Done has taken the
    // window away.
    EXPECT_FALSE(main->ChildExists(window));
}

TEST_F(TestServiceWindow, RowsShowTheNameWholeAndGiveBackItsFirst32Characters)
{
    // 46 characters, so it overruns the 32-character name column by 14.
    const std::string longName = "a_test_whose_name_runs_past_thirty_two_columns";
    service->mNames = {"short", longName};
    service->mResults = {{"short", 1}, {longName, 0}};
    StartService();
    cHBWinTestService* window = Open();
    const std::vector<std::string> rows = Rows(window);
    ASSERT_EQ(rows.size(), 2u);
    // The state column is eight characters wide: blanks here, "running " for a running test.
    const std::string notRunning = " | " + std::string(8, ' ') + " | ";
    // "short" has 5 characters and is padded with 27 blanks to 32. The long name is not cut, so
    // its later columns shift right, and converting the row back yields its first 32 characters,
    // ending in "thir".
    EXPECT_EQ(rows[0], "short" + std::string(27, ' ') + notRunning + "pass    ");
    EXPECT_EQ(rows[1], longName + notRunning + "    fail");
    EXPECT_STREQ(cHBWinTestService::ConvertListBoxStringToName(cJXString(rows[1].c_str())).ToChar(),
                 longName.substr(0, 32).c_str());
    // A result that is neither 0 nor 1, here 7, is shown as a question mark in the eight-character
    // result column.
    EXPECT_EQ(std::string(cHBWinTestService::FormatRow(cJXString("x"), true, 7).ToChar()),
              "x" + std::string(31, ' ') + " | running  |    ?    ");
    EXPECT_EQ(window->GetListBox()->GetSelection(), 0);
}

TEST_F(TestServiceWindow, StartAndStopActOnlyWhenTheyChangeSomething)
{
    service->mNames = {"first"};
    StartService();
    cHBWinTestService* window = Open();
    // The buttons act on the selected row, which after opening is row 0, "first".
    EXPECT_FALSE(Click(window, cHBWinTestService::kStopButtonID)) << "not running";
    EXPECT_TRUE(Click(window, cHBWinTestService::kStartButtonID));
    EXPECT_FALSE(Click(window, cHBWinTestService::kStartButtonID)) << "running already";
    EXPECT_TRUE(Click(window, cHBWinTestService::kStopButtonID));
    EXPECT_TRUE(Click(window, cHBWinTestService::kAllButtonID));
    // Comparing the whole log proves that the two refused clicks never reached the service.
    EXPECT_EQ(service->mAsked, (std::vector<std::string>{"start first", "stop first", "all"}));
}

TEST_F(TestServiceWindow, TheSelectionFollowsItsRowAcrossUpdates)
{
    service->mNames = {"first", "second"};
    StartService();
    cHBWinTestService* window = Open();
    window->GetListBox()->SetSelection(1, false);
    const std::vector<std::string> before = Rows(window);
    Tick(window);
    EXPECT_EQ(Rows(window), before);
    EXPECT_EQ(window->GetListBox()->GetSelection(), 1);

    // Putting "new" in front moves "second" from index 1 to 2. A selection kept by index would now
    // rest on "first".
    service->mNames = {"new", "first", "second"};
    Tick(window);
    EXPECT_EQ(Rows(window).size(), 3u);
    EXPECT_EQ(window->GetListBox()->GetSelection(), 2);
}
// With SDL's own timers the refresh is posted from the timer's thread and
// the list rebuilt where the window's messages are handled.
struct TestServiceWindowOnTheTimerThread : TestServiceWindow
{
    TestServiceWindowOnTheTimerThread() { HBWinCallbackTimers::Set(nullptr); }

    // A member of the derived fixture is destroyed before the base's members, so a window left to
    // the base could outlive these timers.
    SDLTimerSubsystem sdlTimers;
};

TEST_F(TestServiceWindowOnTheTimerThread, RebuildsTheListFromTheTimersPost)
{
    service->mNames = {"first"};
    StartService();
    cHBWinTestService* window = Open();
    // Changed after opening, so the second row can come only from a later refresh. The timer's
    // thread merely posts; the names are read during Deliver on this thread, hence no lock.
    service->mNames = {"first", "second"};
    // Polls every 20 milliseconds and gives up after five seconds, so a missing refresh fails the
    // expectation below instead of hanging the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (Rows(window).size() < 2 && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Deliver();
    }
    EXPECT_EQ(Rows(window).size(), 2u);
    // The timer stops with the window, before SDL's timers go.
    main->ChildDelete(window);
    // Hands out whatever was still queued when the window was deleted.
    Deliver();
}
} // namespace
