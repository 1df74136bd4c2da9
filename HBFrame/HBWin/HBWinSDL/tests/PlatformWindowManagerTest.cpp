/*
 * Runs a window manager inside a test framework with a fake canvas, and checks what posts, canvas
 * events and mouse events turn into and how modal loops end. The fixture starts the graphic
 * system, message server and manager, and its windows write the messages they get to one shared
 * log. Modal calls block, so each test queues what should happen inside a loop before entering it;
 * the loop's idle tick then delivers it to a window's callback. The message box fixture builds on
 * this with a driver window whose callback clicks or presses keys while the box is up.
 */
#include "HBFrame/Graphic/HBDraw/tests/TestGraphicSystem.h"
#include "HBFrame/Graphic/KorGL/cHBCanvasMessage.h"
#include "HBFrame/Graphic/KorGL/cHBMouseMessage.h"
#include "HBFrame/Graphic/tests/NullCanvas.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Dialogs/cHBWinMsgBox.h"
#include "HBFrame/HBWin/HBWinSDL/cHBWinMgrW32.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/Window/cHBWinCtrlMgr.h"
#include "HBFrame/HBWin/tests/FixedAdvanceFont.h"
#include "HBFrame/Halberd/cHBMessageServer.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/Tools/MacTools.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

namespace
{
// Posts go where the real canvas sends them: to the platform queue.
class QueueCanvas : public cNullCanvas<cIHBCanvas>
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    // The count is fixed because the canvas is a plain member of its graphic system: a Release
    // must not delete it.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    cJXRect GetArea() const override { return {0, 0, 100, 80}; }
    bool PostSystemMessage(cIHBVariant* message) override
    {
        // The variant holds three words, the type and two data values. The log entry gets 0 as its
        // fourth value, so tests can compare whole messages.
        const uint64* words = message->RefUint64();
        posted.push_back({uint32(words[0]), words[1], words[2], 0});
        return MacTools::PostWindowsEvent(uint32(words[0]), words[1], int64(words[2])) >= 0;
    }

    std::vector<cHBMessage> posted;
};

class CanvasGraphicSystem : public cTestGraphicSystem
{
public:
    cIHBCanvas* GetCanvas() override { return &canvas; }
    QueueCanvas canvas;
};

class LoggedWin : public cHBWin
{
public:
    LoggedWin(cIHBWinMgr* manager, std::vector<cHBMessage>& log) : cHBWin(manager, nullptr), mLog(log) {}
    // Logs a copy first, then runs the callback, then the normal handling. A callback may run a
    // nested modal loop, so this can be entered again before it returns.
    bool DoMessage(cHBMessage& message) override
    {
        mLog.push_back(message);
        if (onMessage)
            onMessage(message);
        return cHBWin::DoMessage(message);
    }
    std::function<void(cHBMessage&)> onMessage;

private:
    std::vector<cHBMessage>& mLog;
};

struct PlatformWindowManager : ::testing::Test
{
    void SetUp() override
    {
        // Events alone are enough, as the canvas is fake and no real window is opened. A failed
        // assertion here also skips the test body.
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
        ASSERT_TRUE(framework.Start(graphicSystem));
        ASSERT_TRUE(framework.Start(server));
        ASSERT_TRUE(framework.Start(manager));
        manager->OnCanvasEvent(0);
    }
    // Runs before the fixture's members are destroyed, so the manager and framework still exist
    // when SDL quits.
    void TearDown() override { SDL_Quit(); }

    // The returned pointer is not counted; it is good for as long as the main window keeps the
    // child.
    LoggedWin* Add(const cJXRect& area)
    {
        auto* window = new LoggedWin(manager, log);
        window->SetArea(area);
        EXPECT_TRUE(manager->GetMainWindow()->ChildAdd(window));
        return window;
    }
    // Queues the end of one window's dialog: the event names the window by its address, so a loop
    // can tell its own end from another's.
    static void PostEnd(cIHBWin* window, uint64 result)
    {
        MacTools::PostPrivateEvent(0x700, uint64(uintptr_t(window)), int64(result));
    }

    // Before the framework: windows log until the manager shuts down.
    std::vector<cHBMessage> log;
    TestFramework framework;
    cJXAutoRefCount<CanvasGraphicSystem> graphicSystem{new CanvasGraphicSystem};
    cJXAutoRefCount<cHBMessageServer> server{new cHBMessageServer};
    cJXAutoRefCount<cHBWinMgrW32> manager{new cHBWinMgrW32};
};

TEST_F(PlatformWindowManager, TheMainWindowTakesTheCanvasSizeAndPostsAreConverted)
{
    EXPECT_EQ(manager->GetMainWindow()->GetArea(), (cJXRect{0, 0, 100, 80}));
    manager->HBWinMsgPost_Mouse(cHBMessage::MouseMove, 3, 4, cHBMessage::kShift | cHBMessage::kLeftButton);
    ASSERT_EQ(graphicSystem->canvas.posted.size(), 1u);
    // The position is packed with y in the upper 16 bits and x in the lower: (3, 4) becomes
    // 0x40003.
    EXPECT_EQ(graphicSystem->canvas.posted[0], (cHBMessage{0x200, 0x05, uint64(4 << 16 | 3), 0}));
}

TEST_F(PlatformWindowManager, DeactivationReleasesTheCaptureBeforeWindowsHearOfIt)
{
    LoggedWin* captor = Add({0, 0, 10, 10});
    manager->HBSetCapture(captor);
    // Drops what adding the window and taking the capture may have logged, so the count below
    // covers the deactivation alone.
    log.clear();
    manager->OnCanvasEvent(3);
    EXPECT_EQ(manager->HBGetCapture(), nullptr);
    manager->OnTick(1);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].mType, uint32(cHBMessage::CaptureChanged));
    EXPECT_EQ(log[1], (cHBMessage{cHBMessage::AppActivate, 0, 0, 0}));
}

TEST_F(PlatformWindowManager, MouseEventsArriveWithTheirFlagsAndWheelWord)
{
    Add({0, 0, 50, 50});
    struct Case
    {
        cIHBMouseMessage::MouseEvent event;
        uint32 flags;
        int32 delta;
        uint64 data3;
    };
    // The third data word holds the flags above the low 16 bits and the wheel delta in them: flags
    // 0x11 give 0x110000, and a delta of -120 gives 0xFF88, its 16-bit two's complement.
    for (const Case& c : {Case{cIHBMouseMessage::MouseEvent(7), 0x11, 0, 0x110000},
                          Case{cIHBMouseMessage::MouseEvent(14), 0, -120, 0xFF88}})
    {
        log.clear();
        cJXAutoRefCount<cHBMouseMessage> mouse(new cHBMouseMessage);
        mouse->Initialize(c.event, {5, 6}, c.flags, c.delta);
        EXPECT_TRUE(manager->OnMouseEvent(mouse));
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back().mData3, c.data3);
        EXPECT_EQ(log.back().Modifiers(), c.flags);
    }
}

TEST_F(PlatformWindowManager, ModalLoopsEndOnTheirOwnEndAndKeepAnOuterOne)
{
    LoggedWin* outer = Add({0, 0, 50, 50});
    LoggedWin* inner = Add({0, 0, 10, 10});
    uint64 innerResult = 0;
    constexpr uint32 kStartInner = 0x7100;
    outer->onMessage = [&](cHBMessage& message)
    {
        if (message.mType != kStartInner)
            return;
        // The outer window's end is queued first, so the inner loop meets it before its own. It
        // must neither end with 7 nor lose that event: it ends with 3, and the outer loop then
        // still finds its 7.
        PostEnd(outer, 7);
        PostEnd(inner, 3);
        innerResult = manager->DoModalWin(inner);
    };
    // The loop's idle pass ticks the window manager, which delivers this.
    manager->PostMessageToTarget(outer, kStartInner, 0, 0, 0);
    EXPECT_EQ(manager->DoModalWin(outer), 7u);
    EXPECT_EQ(innerResult, 3u);
}

TEST_F(PlatformWindowManager, AModalLoopEndsWhenItsWindowDiesOrTheGameQuits)
{
    LoggedWin* killer = Add({0, 0, 10, 10});
    LoggedWin* doomed = Add({0, 0, 10, 10});
    constexpr uint32 kKill = 0x7200;
    killer->onMessage = [&](cHBMessage& message)
    {
        if (message.mType == kKill)
            manager->DestroyWindow(doomed);
    };
    manager->PostMessageToTarget(killer, kKill, 0, 0, 0);
    EXPECT_EQ(manager->DoModalWin(doomed), cHBWinMgrBase::kModalFailed);

    LoggedWin* dialog = Add({0, 0, 10, 10});
    // No end is ever posted for this dialog, so only the quit can bring its loop to a close.
    framework->Quit(0);
    EXPECT_EQ(manager->DoModalWin(dialog), cHBWinMgrBase::kModalFailed);
}

// Message boxes run through the window manager's own entry, with input
// synthesized while their modal loop runs.
struct PlatformMessageBox : PlatformWindowManager
{
    void SetUp() override
    {
        PlatformWindowManager::SetUp();
        // The root class director keeps the registry of the first framework
        // it saw; each test has a framework of its own.
        JXGetCOMDllDirector()->InitializeCOM(framework->GetCOMObject(), cJXString());
        ASSERT_TRUE(framework.Start(controls));
        controls->SetSystemFont(0x68963C4C, font);
        manager->GetMainWindow()->SetArea(0, 0, 640, 480);
        // One pixel in size, the driver stays out of the way of clicks at button centres.
        driver = Add({0, 0, 1, 1});
        driver->onMessage = [this](cHBMessage& message)
        {
            if (message.mType == kAct && act)
                act(ShownBox());
        };
    }

    // The reference taken by the lookup is given back on return, so the pointer is good only while
    // the main window still holds the box. A missing box fails the test and yields null.
    cIHBWinMsgBox* ShownBox()
    {
        cJXAutoRefCount<cIHBWinMsgBox> box;
        manager->GetMainWindow()->GetChildAs(cHBWinMsgBox::kMsgBoxID, cIHBWinMsgBox::kIID,
                                             box.AsPPVoidParam());
        EXPECT_NE(box, nullptr);
        return box;
    }
    // Runs a box, doing `what` once its modal loop has started.
    int64 Run(unsigned set, std::function<void(cIHBWinMsgBox*)> what)
    {
        act = std::move(what);
        // Posted before the call below, which does not return until the box has been answered.
        manager->PostMessageToTarget(driver, kAct, 0, 0, 0);
        return manager->HBMsgBox(cJXString("Really?"), cJXString("Question"), set, false, 0);
    }
    // Presses and releases at the middle of the button, handing both messages straight to the
    // manager instead of the queue. The release carries no button flag, since the button is up by
    // then.
    void Click(cIHBWinBtn* button)
    {
        const cJXRect& area = button->AsIHBWin()->GetAreaAbsolute();
        const int32 x = (area.left + area.right) / 2;
        const int32 y = (area.top + area.bottom) / 2;
        cHBMessage down = cHBMessage::Mouse(cHBMessage::MouseDownL, x, y, cHBMessage::kLeftButton);
        manager->ProcessMouseMessage(down);
        cHBMessage up = cHBMessage::Mouse(cHBMessage::MouseUpL, x, y, 0);
        manager->ProcessMouseMessage(up);
    }
    void Key(uint32 key)
    {
        cHBMessage down{cHBMessage::KeyDown, key, 0, 0};
        manager->ProcessKeyboardMessage(down);
    }

    static constexpr uint32 kAct = 0x7300;
    cJXAutoRefCount<cHBWinCtrlMgr> controls{new cHBWinCtrlMgr};
    cJXAutoRefCount<cFixedAdvanceFont> font{new cFixedAdvanceFont(8, 10)};
    LoggedWin* driver = nullptr;
    std::function<void(cIHBWinMsgBox*)> act;
};

TEST_F(PlatformMessageBox, AClickedButtonEndsTheBoxWithItsID)
{
    EXPECT_EQ(Run(4, [this](cIHBWinMsgBox* box) { Click(box->GetCancelButton()); }), cHBWinMsgBox::kCancel);
    EXPECT_EQ(Run(3, [this](cIHBWinMsgBox* box) { Click(box->GetDefaultButton()); }), cHBWinMsgBox::kYes);
    // The box is gone once it has answered.
    EXPECT_EQ(manager->GetMainWindow()->GetChildWindowFromID(cHBWinMsgBox::kMsgBoxID), nullptr);
}

TEST_F(PlatformMessageBox, EnterAndEscapeEndTheBoxWithItsOwnDefaultAndCancelButtons)
{
    struct Case
    {
        unsigned set;
        uint32 key;
        int64 result;
    };
    // Escape does not need a button called Cancel: set 3 answers it with No, set 5 with Ignore,
    // and set 0 with OK, the same result Enter gives there.
    for (const Case& c : {Case{3, 13, cHBWinMsgBox::kYes}, Case{3, 27, cHBWinMsgBox::kNo},
                          Case{0, 13, cHBWinMsgBox::kOK}, Case{0, 27, cHBWinMsgBox::kOK},
                          Case{5, 27, cHBWinMsgBox::kIgnore}, Case{1, 27, cHBWinMsgBox::kCancel}})
        EXPECT_EQ(Run(c.set, [this, &c](cIHBWinMsgBox*) { Key(c.key); }), c.result) << c.set << " " << c.key;
}

TEST_F(PlatformMessageBox, ABoxThatCannotBeLaidOutDoesNotRun)
{
    // Nothing is queued to answer this box, so a loop that did start would have nothing to end it.
    EXPECT_EQ(manager->HBMsgBox(cJXString("Really?"), cJXString(""), 6, false, 0),
              int64(cHBWinMgrBase::kModalFailed));
}
} // namespace
