#include "HBFrame/HBWin/Window/cIHBMessageTarget.h"
#include "HBFrame/Halberd/cHBMessageServer.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/JaxellUnix/cHBClipboardManager.h"
#include "HBFrame/Jaxell/JaxellUnix/cHBClipboardManagerClipboard.h"
#include "HBFrame/Jaxell/JaxellUnix/cHBClipboardManagerClipboardData.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace
{
using cClipboard = cHBClipboardManagerClipboard;
constexpr uint32 kText = cIHBClipboard::kTextDataType;
constexpr uint32 kEveryType = cIHBClipboard::kAllDataTypes;
constexpr uint32 kClipboardID = 7;

// Keeps the third parameter of every clipboard notification it receives and
// checks the rest of each record against the watched clipboard. It lives on
// the stack, declared before what may hold it, so releases never free it.
class cNotificationLog : public cIHBMessageTarget
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override { return --mRefCount; }
    bool DoMessage(cHBMessage& message) override
    {
        EXPECT_EQ(message.mType, cClipboard::kNotificationType);
        EXPECT_EQ(message.mData1, reinterpret_cast<uintptr_t>(mpClipboard));
        EXPECT_EQ(message.mData2, kClipboardID);
        mDetails.push_back(message.mData3);
        return true;
    }
    std::vector<uint64> Take() { return std::exchange(mDetails, {}); }

    // Message server 1, started in the framework, with this log subscribed.
    void Subscribe(TestFramework& framework)
    {
        cJXAutoRefCount<cHBMessageServer> server(new cHBMessageServer);
        ASSERT_TRUE(framework.Start(server));
        server->AddNotification(this, cClipboard::kNotificationType);
    }

    const cIHBClipboard* mpClipboard = nullptr;

private:
    uint32 mRefCount = 0;
    std::vector<uint64> mDetails;
};

cJXAutoRefCount<cIHBClipboard> MakeClipboard()
{
    cJXAutoRefCount<cIHBClipboard> clipboard(new cClipboard);
    clipboard->SetID(kClipboardID);
    clipboard->SetChangeNotificationEnabled(2);
    return clipboard;
}

cJXAutoRefCount<cIHBClipboardData> MakeData(uint32 type)
{
    return cJXAutoRefCount<cIHBClipboardData>(new cHBClipboardManagerClipboardData(type, nullptr));
}

// A clipboard whose notifications reach the log through message server 1 of
// a real framework.
struct WatchedClipboard : ::testing::Test
{
    WatchedClipboard()
    {
        log.mpClipboard = clipboard;
        log.Subscribe(framework);
    }

    cNotificationLog log;
    cJXAutoRefCount<cIHBClipboard> clipboard = MakeClipboard();
    TestFramework framework;
};
} // namespace

TEST_F(WatchedClipboard, StatesAreSentAtOnceAndEachChangeIsPostedOnce)
{
    cHBClipboardManager manager;
    manager.Init();

    cIHBClipboard& c = *clipboard;
    const struct
    {
        const char* name;
        std::function<void()> act;
        std::vector<uint64> sent;
        std::vector<uint64> posted;
    } steps[] = {
        {"added", [&] { manager.AddClipboard(clipboard); }, {cClipboard::kStarted}, {}},
        {"first text", [&] { c.SetClipboardText(cJXString("one"), 0); }, {}, {kText}},
        // Replacing and clearing on the way are not announced on their own.
        {"text again", [&] { c.SetClipboardText(cJXString("two"), 0); }, {}, {kText}},
        {"another type, clearing first", [&] { c.SetClipboardData(MakeData(9), 1); }, {}, {9}},
        {"type 0 is never announced", [&] { c.SetClipboardData(MakeData(0), 0); }, {}, {}},
        {"text through the manager",
         [&] { manager.SetClipboardText(cJXString("three"), 0, kClipboardID); },
         {},
         {kText}},
        {"clear one type", [&] { c.Clear(9); }, {}, {9}},
        {"clear an absent type", [&] { c.Clear(9); }, {}, {}},
        {"nothing, clearing first", [&] { c.SetClipboardData(nullptr, 1); }, {}, {kEveryType}},
        {"nothing on an empty clipboard", [&] { c.SetClipboardData(nullptr, 1); }, {}, {}},
        {"while disabled",
         [&]
         {
             c.SetChangeNotificationEnabled(0);
             c.SetClipboardText(cJXString("four"), 0);
             c.SetClipboardData(MakeData(9), 0);
             c.SetChangeNotificationEnabled(1);
         },
         {},
         {}},
        // Equal records queued together both arrive.
        {"clear everything", [&] { c.Clear(kEveryType); }, {}, {kEveryType, kEveryType}},
        {"removed with data held",
         [&]
         {
             c.SetChangeNotificationEnabled(0);
             c.SetClipboardText(cJXString("five"), 0);
             c.SetChangeNotificationEnabled(1);
             manager.RemoveClipboard(kClipboardID);
         },
         {cClipboard::kShutDown},
         {kEveryType}},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(log.Take(), step.sent);
        framework->OnTick(0);
        EXPECT_EQ(log.Take(), step.posted);
    }
    manager.Shutdown();
}

TEST(ClipboardNotifications, MessageServer1IsLookedUpOnceThroughTheFramework)
{
    for (bool withFramework : {false, true})
    {
        SCOPED_TRACE(withFramework ? "framework without message server 1" : "no framework");
        cNotificationLog log;
        auto clipboard = MakeClipboard();
        log.mpClipboard = clipboard;
        std::optional<TestFramework> framework;
        if (withFramework)
            framework.emplace();

        EXPECT_TRUE(clipboard->Init());
        EXPECT_TRUE(clipboard->SetClipboardText(cJXString("kept"), 0));
        EXPECT_EQ(clipboard->GetChangeCount(), 1u);

        if (!framework)
            framework.emplace();
        log.Subscribe(*framework);
        clipboard->Clear(kText);
        clipboard->Shutdown();
        (*framework)->OnTick(0);
        // Without a framework nothing was asked, so the server is found now;
        // a framework that had no server was asked once and is not asked again.
        const std::vector<uint64> found{cClipboard::kShutDown, kText};
        EXPECT_EQ(log.Take(), withFramework ? std::vector<uint64>{} : found);
    }
}

// Under ThreadSanitizer: the clipboard must not ask the framework while the
// manager or the clipboard holds its lock, as the framework asks the manager
// under its own.
TEST_F(WatchedClipboard, AThreadNotifiesWhileTheFrameworkLooksServicesUp)
{
    cJXAutoRefCount<cHBClipboardManager> manager(new cHBClipboardManager);
    ASSERT_TRUE(framework.Start(manager));
    manager->AddClipboard(clipboard);
    EXPECT_EQ(log.Take(), std::vector<uint64>{cClipboard::kStarted});

    constexpr int kRounds = 200;
    std::thread worker(
        [&]
        {
            for (int i = 0; i < kRounds; ++i)
            {
                manager->SetClipboardText(cJXString("text"), 0, kClipboardID);
                clipboard->Clear(kText);
            }
        });
    for (int i = 0; i < kRounds; ++i)
    {
        cJXAutoRefCount<cIHBClipboardManager> found;
        EXPECT_TRUE(framework->GetSystemService(cHBClipboardManager::kServiceID, cIHBClipboardManager::kIID,
                                                found.AsPPVoidParam()));
    }
    worker.join();
    framework->OnTick(0);
    EXPECT_EQ(log.Take(), std::vector<uint64>(2 * kRounds, kText));
}
