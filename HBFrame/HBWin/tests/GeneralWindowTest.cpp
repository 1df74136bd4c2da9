#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinFlatRect.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGenTitleBar.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/HBWin/tests/CountedTestObject.h"
#include "HBFrame/Jaxell/System/cIHBCursor.h"
#include "HBFrame/Jaxell/System/cIHBCursorManager.h"
#include "HBFrame/Jaxell/System/cJXCursor.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <functional>
#include <string>

namespace
{
// A procedure that notes every notice in a shared log and answers through
// a replaceable function (by default it accepts Init and nothing else).
class cNotingWinProc : public cCountedTestObject<cIHBWinProc>
{
public:
    explicit cNotingWinProc(std::vector<std::string>& log) : mLog(log) {}

    bool DoWinProcMessage(cIHBWin*, cHBMessage& message) override
    {
        mNotices.push_back(message.mType);
        mLog.push_back("proc " + std::to_string(message.mType));
        return mAnswer ? mAnswer(message) : message.mType == kInit;
    }
    bool DoWinMsg(cIHBWin*, uint32 type, uint64, uint64, uint64) override
    {
        mLog.push_back("msg form " + std::to_string(type));
        return false;
    }

    size_t Count(uint32 type) const { return size_t(std::count(mNotices.begin(), mNotices.end(), type)); }

    std::function<bool(cHBMessage&)> mAnswer;
    std::vector<uint32> mNotices;

private:
    std::vector<std::string>& mLog;
};

// A general window that notes the key and mouse handlers it runs.
class cNotingWinGen : public cHBWinGen
{
public:
    cNotingWinGen(std::vector<std::string>& log) : mLog(log) {}

    bool HBOnKeyDown(uint32 key, uint32 flags) override
    {
        mLog.push_back("window key " + std::to_string(key));
        return cHBWinGen::HBOnKeyDown(key, flags);
    }
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override
    {
        mLog.push_back("window mouse");
        return cHBWinGen::HBOnMouseDownL(x, y, modifiers);
    }

private:
    std::vector<std::string>& mLog;
};

// The log outlives the windows, which the bed lets go last.
struct GeneralWindowLog
{
    std::vector<std::string> log;
};

struct GeneralWindow : GeneralWindowLog, ControlTestBed
{
    // A window of the given area inside the bed's parent.
    cNotingWinGen* Add(const cJXRect& area, uint32 flags = cIHBWinGen::kDefaultGenFlags)
    {
        auto* window = new cNotingWinGen(log);
        window->SetID(77);
        window->SetWinGenFlag(int(~0u), false);
        window->SetWinGenFlag(int(flags), true);
        window->SetArea(area);
        EXPECT_TRUE(parent->ChildAdd(window));
        return window;
    }
    cNotingWinProc* MakeProc()
    {
        procedure = new cNotingWinProc(log);
        return procedure;
    }

    cJXAutoRefCount<cNotingWinProc> procedure;
};

TEST_F(GeneralWindow, TitleBarSetsTheMinimumAndTheUserArea)
{
    cHBWinGen* window = Add({0, 0, 60, 10});
    // The title bar is at least 128 wide and font height + 8 high.
    EXPECT_EQ(window->GetW(), 128 + 8);
    EXPECT_EQ(window->GetH(), 18 + 8);
    cIHBWin* titleBar = window->GetChildWindowFromID(cIHBWinGen::kTitleBarID);
    ASSERT_NE(titleBar, nullptr);
    EXPECT_EQ(titleBar->GetArea(), (cJXRect{4, 4, 132, 22}));
    window->SetSize(200, 100);
    cJXRect user;
    window->GetUserArea(user);
    EXPECT_EQ(user, (cJXRect{4, 26, 196, 96}));

    window->SetWinGenFlag(cIHBWinGen::kNoTitleBar, true);
    EXPECT_FALSE(window->ChildExists(cIHBWinGen::kTitleBarID));
    window->GetUserArea(user);
    EXPECT_EQ(user, (cJXRect{4, 4, 196, 96}));
    window->SetWinGenFlag(cIHBWinGen::kSideBar, true);
    window->GetUserArea(user);
    EXPECT_EQ(user.left, 4 + 4 + 8);
    EXPECT_EQ(window->GetChildWindowFromID(cIHBWinGen::kSideBarID)->GetArea(), (cJXRect{4, 4, 12, 96}));
}

TEST_F(GeneralWindow, SizeModesFollowTheGuttersAndTitleBar)
{
    cHBWinGen* window = Add({0, 0, 200, 100}, cIHBWinGen::kMovable | cIHBWinGen::kSizable);
    const struct
    {
        int32 x, y;
        int mode;
    } cases[] = {
        {1, 1, cHBWinGen::kSizeTopLeft},     {198, 1, cHBWinGen::kSizeTopRight},
        {1, 98, cHBWinGen::kSizeBottomLeft}, {198, 98, cHBWinGen::kSizeBottomRight},
        {1, 50, cHBWinGen::kSizeLeft},       {198, 50, cHBWinGen::kSizeRight},
        {100, 1, cHBWinGen::kSizeTop},       {100, 98, cHBWinGen::kSizeBottom},
        {100, 10, cHBWinGen::kSizeMove},     {100, 50, cHBWinGen::kSizeNone},
        {4, 26, cHBWinGen::kSizeNone},       {196, 96, cHBWinGen::kSizeNone},
    };
    for (const auto& point : cases)
        EXPECT_EQ(window->GetSizeMode(point.x, point.y), point.mode) << point.x << ", " << point.y;

    // Without a title bar every gutter moves the window.
    window->SetWinGenFlag(cIHBWinGen::kNoTitleBar, true);
    EXPECT_EQ(window->GetSizeMode(1, 1), cHBWinGen::kSizeMove);
    EXPECT_EQ(window->GetSizeMode(198, 50), cHBWinGen::kSizeMove);
    EXPECT_EQ(window->GetSizeMode(100, 50), cHBWinGen::kSizeNone);
}

TEST_F(GeneralWindow, ResizingStopsAtTheMinimumWhileThePressPointFollows)
{
    cHBWinGen* window = Add({10, 10, 210, 110}, cIHBWinGen::kMovable | cIHBWinGen::kSizable);
    ASSERT_TRUE(window->HBOnMouseDownL(198, 98, 0));
    EXPECT_EQ(window->GetDragMode(), cHBWinGen::kSizeBottomRight);
    window->HBOnMouseMove(8, 8, 0);
    EXPECT_EQ(window->GetArea(), (cJXRect{10, 10, 10 + 136, 10 + 26}));
    // The press point moved with the pointer: 10 more to the right widens by 10.
    window->HBOnMouseMove(18, 8, 0);
    EXPECT_EQ(window->GetW(), 146);
    EXPECT_TRUE(window->HBOnMouseUpL(18, 8, 0));
    EXPECT_EQ(window->GetDragMode(), cHBWinGen::kSizeNone);
    EXPECT_FALSE(window->HBOnMouseUpL(18, 8, 0));

    // Dragging the title bar moves the window.
    window->HBOnMouseDownL(50, 10, 0);
    window->HBOnMouseMove(55, 13, 0);
    window->HBOnMouseUpL(55, 13, 0);
    EXPECT_EQ(window->GetArea(), (cJXRect{15, 13, 15 + 146, 13 + 26}));
}

TEST_F(GeneralWindow, EscapeClosesOnlyWithItsFlag)
{
    cHBWinGen* window = Add({0, 0, 200, 100});
    window->SetNotificationTarget(parent);
    window->SetWinGenFlag(cIHBWinGen::kCloseOnEscape, false);
    parent->mMessages.clear();
    window->HBOnKeyDown(27, 0);
    ASSERT_EQ(parent->mMessages.size(), 1u);
    EXPECT_EQ(parent->mMessages[0], (cHBMessage{cHBMessage::KeyDown, 27, 0, 0}));

    window->SetWinGenFlag(cIHBWinGen::kCloseOnEscape, true);
    EXPECT_TRUE(window->HBOnKeyDown(115, 0x4));
    Deliver();
    EXPECT_FALSE(parent->ChildExists(77));
}

TEST_F(GeneralWindow, CloseAndAcceptButtonsCloseTheWindow)
{
    for (uint32 button : {cIHBWinGen::kCloseButtonID, cIHBWinGen::kAcceptButtonID})
    {
        cHBWinGen* window = Add({0, 0, 200, 100});
        EXPECT_FALSE(window->HBOnCommand(cIHBWinBtn::BtnNotifyActivated, 5));
        EXPECT_TRUE(window->HBOnCommand(cIHBWinBtn::BtnNotifyActivated, button));
        Deliver();
        EXPECT_FALSE(parent->ChildExists(77));
    }
}

TEST_F(GeneralWindow, RelayoutMessageForAnotherWindowIsIgnored)
{
    MakeProc();
    cHBWinGen* window = Add({0, 0, 200, 100});
    window->SetWinProc(procedure);
    procedure->mNotices.clear();

    cHBMessage other{cIHBWinProc::kRelayout, 78, 0, 0};
    EXPECT_FALSE(window->DoMessage(other));
    server->MessagePost(other, false);
    Deliver();
    EXPECT_EQ(procedure->Count(cIHBWinProc::kLayoutQuery), 0u);

    server->MessagePost({cIHBWinProc::kRelayout, 77, 0, 0}, false);
    Deliver();
    EXPECT_EQ(procedure->Count(cIHBWinProc::kLayoutQuery), 1u);
    EXPECT_EQ(procedure->Count(cIHBWinProc::kLayoutDone), 1u);
}

TEST_F(GeneralWindow, ProcedureSeesMessagesBeforeTheWindow)
{
    MakeProc();
    cHBWinGen* window = Add({0, 0, 200, 100});
    window->SetWinProc(procedure);
    procedure->mAnswer = [](cHBMessage& message) { return message.mType == cHBMessage::KeyDown; };
    log.clear();

    cHBMessage key{cHBMessage::KeyDown, 65, 0, 0};
    EXPECT_TRUE(window->DoMessage(key));
    EXPECT_EQ(log, (std::vector<std::string>{"proc 5"}));

    // Mouse messages reach the window as well, after the procedure; the
    // parameter form is asked when the message form declines.
    log.clear();
    cHBMessage press = cHBMessage::Mouse(cHBMessage::MouseDownL, 100, 50, 0);
    window->DoMessage(press);
    EXPECT_EQ(log, (std::vector<std::string>{"proc 7", "msg form 7", "window mouse"}));
}

TEST_F(GeneralWindow, InitNeedsTheProcedureToAcceptIt)
{
    for (bool accept : {true, false})
    {
        auto* window = new cNotingWinGen(log);
        cJXAutoRefCount<cIHBWin> keep(window);
        window->SetArea(0, 0, 200, 100);
        MakeProc();
        procedure->mAnswer = [accept](cHBMessage& message)
        { return accept && message.mType == cIHBWinProc::kInit; };
        window->SetWinProc(procedure);
        EXPECT_EQ(procedure->mNotices, (std::vector<uint32>{cIHBWinProc::kAttached, cIHBWinProc::kRelayout}));
        EXPECT_EQ(window->Init(), accept);
        EXPECT_EQ(procedure->Count(cIHBWinProc::kLayoutQuery), accept ? 1u : 0u);
        window->SetWinProc(nullptr);
        EXPECT_EQ(procedure->mNotices.back(), cIHBWinProc::kDetaching);
    }
}

TEST_F(GeneralWindow, ProcedureLimitsResizeTheWindow)
{
    MakeProc();
    std::vector<cJXRect> doneAreas;
    procedure->mAnswer = [&](cHBMessage& message)
    {
        if (message.mType == cIHBWinProc::kLayoutQuery)
        {
            reinterpret_cast<cIHBWinProc::tSizeLimits*>(message.mData1)->minWidth = 300;
            return true;
        }
        if (message.mType == cIHBWinProc::kLayoutDone)
            doneAreas.push_back(*reinterpret_cast<cJXRect*>(message.mData2));
        return message.mType == cIHBWinProc::kInit;
    };
    auto* window = new cNotingWinGen(log);
    window->SetWinProc(procedure);
    window->SetArea(0, 0, 200, 100);
    ASSERT_TRUE(parent->ChildAdd(window));
    // User area 300 wide plus two gutters.
    EXPECT_EQ(window->GetW(), 308);
    ASSERT_FALSE(doneAreas.empty());
    EXPECT_EQ(doneAreas.back().Width(), 308);
}

TEST_F(GeneralWindow, PointTestAsksTheProcedure)
{
    MakeProc();
    cHBWinGen* window = Add({0, 0, 200, 100});
    window->SetWinProc(procedure);
    int32 askedX = 0, askedY = 0;
    procedure->mAnswer = [&](cHBMessage& message)
    {
        if (message.mType != cIHBWinProc::kPointTest)
            return false;
        askedX = int32(message.mData1 >> 16);
        askedY = int32(message.mData1 & 0xFFFF);
        *reinterpret_cast<bool*>(message.mData2) = false;
        return true;
    };
    EXPECT_FALSE(window->IsPointInWindowWindowCoordinates(30, 40));
    EXPECT_EQ(askedX, 30);
    EXPECT_EQ(askedY, 40);
    window->SetWinProc(nullptr);
    EXPECT_TRUE(window->IsPointInWindowWindowCoordinates(30, 40));
}

TEST_F(GeneralWindow, LongCaptionEndsInAnEllipsis)
{
    cHBWinGen* window = Add({0, 0, 200, 100});
    auto* titleBar = static_cast<cHBWinGenTitleBar*>(window->GetChildWindowFromID(cIHBWinGen::kTitleBarID));
    ASSERT_NE(titleBar, nullptr);
    // 192 wide: text from 4 to 188, so 184 pixels; the ellipsis takes 24,
    // leaving 20 characters of 8, whose last two are blanks.
    const struct
    {
        const char* caption;
        const char* shown;
    } cases[] = {
        {"abcdefghijklmnopqr  tail tail tail", "abcdefghijklmnopqr..."},
        {"Short", "Short"},
        {"x", "x"},
    };
    for (const auto& c : cases)
    {
        window->SetCaption(cJXString(c.caption));
        cIHBString* shown = nullptr;
        ASSERT_TRUE(titleBar->GetDisplayCaption(&shown));
        EXPECT_STREQ(shown->ToChar(), c.shown);
        shown->Release();
    }
}

TEST_F(GeneralWindow, ColorBarsAndDividers)
{
    cHBWinGen* window = Add({0, 0, 200, 100}, cIHBWinGen::kNoTitleBar);
    EXPECT_TRUE(window->AddColorBar(5, 0, 15, {10, 10, 50, 20}));
    EXPECT_FALSE(window->AddColorBar(5, 0, 15, {10, 10, 50, 20}));
    EXPECT_TRUE(window->AddDividerH(6, 40));
    EXPECT_EQ(window->GetChildWindowFromID(6)->GetArea(), (cJXRect{3, 40, 196, 48}));
    cJXAutoRefCount<cIHBWinFlatRect> bar;
    ASSERT_TRUE(window->GetChildAs(5, cIHBWinFlatRect::kIID, bar.AsPPVoidParam()));
    EXPECT_EQ(bar->GetOutlineFlags(), 15);
    EXPECT_TRUE(window->RemoveColorBar(5));
    EXPECT_FALSE(window->RemoveColorBar(5));
}

TEST_F(GeneralWindow, UserDataHoldsOneReferencePerKey)
{
    cHBWinGen* window = Add({0, 0, 200, 100});
    EXPECT_FALSE(window->SetUserData(1u, 5u));
    EXPECT_TRUE(window->SetUserData(0u, 5u));
    EXPECT_EQ(window->GetUserData(), 5u);

    cJXAutoRefCount<cJXString> text(new cJXString("data"));
    EXPECT_TRUE(window->SetUserData(9u, static_cast<cIHBUnknown*>(text)));
    EXPECT_TRUE(window->SetUserData(9u, static_cast<cIHBUnknown*>(text)));
    cJXAutoRefCount<cIHBString> back;
    EXPECT_TRUE(window->GetUserData(9u, cIHBString::kIID, back.AsPPVoidParam()));
    EXPECT_EQ(static_cast<cIHBString*>(back), static_cast<cIHBString*>(text));
    back = nullptr;
    EXPECT_EQ(text->AddRef(), 3u);
    text->Release();
    EXPECT_TRUE(window->RemoveUserData(9u));
    EXPECT_FALSE(window->GetUserData(9u, cIHBString::kIID, back.AsPPVoidParam()));
}
} // namespace

namespace
{
TEST_F(GeneralWindow, PaintingSendsItsThreeNoticesUnlessItPaintsNothing)
{
    MakeProc();
    cHBWinGen* window = Add({0, 0, 200, 100});
    window->SetWinProc(procedure);
    procedure->mNotices.clear();
    EXPECT_TRUE(window->HBPaint());
    EXPECT_EQ(procedure->mNotices,
              (std::vector<uint32>{cIHBWinProc::kPaintFirst, cIHBWinProc::kPaintAfterBackground,
                                   cIHBWinProc::kPaintLast}));
    procedure->mNotices.clear();
    window->SetWinGenFlag(cIHBWinGen::kPaintsNothing, true);
    EXPECT_TRUE(window->HBPaint());
    EXPECT_TRUE(procedure->mNotices.empty());
}
} // namespace

namespace
{
// A control manager whose system buttons are plain 16 x 12 buttons.
class cSystemButtonCtrlMgr : public cHBWinCtrlMgr
{
public:
    cIHBWinBtn* CreateButton(unsigned, unsigned id, const cIHBString&, cIHBBuffer*, const cJXRect*,
                             unsigned) override
    {
        auto* button = new cHBWinBtn;
        button->AddRef();
        button->SetBtnFlag(cIHBWinBtn::BtnAutoSize, false);
        button->SetID(id);
        button->cHBWin::SetSize(16, 12);
        return button;
    }
};

struct TitleBarButtons : GeneralWindow
{
    void SetUp() override
    {
        controls = new cSystemButtonCtrlMgr;
        GeneralWindow::SetUp();
    }
};

TEST_F(TitleBarButtons, ButtonsSitRightToLeftAndFollowTheFlags)
{
    cHBWinGen* window = Add({0, 0, 200, 100});
    cIHBWin* titleBar = window->GetChildWindowFromID(cIHBWinGen::kTitleBarID);
    ASSERT_NE(titleBar, nullptr);
    cIHBWin* close = titleBar->GetChildWindowFromID(cIHBWinGen::kCloseButtonID);
    cIHBWin* second = titleBar->GetChildWindowFromID(cIHBWinGen::kSysButton55ID);
    ASSERT_NE(close, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(close->IsVisible());
    EXPECT_FALSE(second->IsVisible());
    // The title bar is 192 wide and 18 high.
    EXPECT_EQ(close->GetArea(), (cJXRect{192 - 4 - 16, 3, 192 - 4, 15}));

    window->SetWinGenFlag(cIHBWinGen::kSysButton55, true);
    EXPECT_TRUE(second->IsVisible());
    EXPECT_EQ(second->GetArea(), (cJXRect{192 - 4 - 32, 3, 192 - 4 - 16, 15}));
    EXPECT_EQ(static_cast<cHBWinGenTitleBar*>(titleBar)->GetTextRightLimit(), 192 - 4 - 32);

    window->SetWinGenFlag(cIHBWinGen::kSysButton55Disabled, true);
    EXPECT_FALSE(second->IsEnabled());
    EXPECT_TRUE(close->IsEnabled());

    // The close button reports to the general window, which closes.
    EXPECT_EQ(close->GetNotificationTarget(), static_cast<cIHBWin*>(window));
    cHBMessage activated{cHBMessage::Command, cIHBWinBtn::BtnNotifyActivated, cIHBWinGen::kCloseButtonID, 0};
    EXPECT_TRUE(window->DoMessage(activated));
    Deliver();
    EXPECT_FALSE(parent->ChildExists(77));
}
} // namespace

namespace
{
// A cursor that only has a number.
class cNumberedCursor : public cJXCursor
{
public:
    explicit cNumberedCursor(uint32 number) : mNumber(number) {}

    bool SetCursor(bool) override { return true; }

    const uint32 mNumber;
};

TEST_F(GeneralWindow, HoverShowsTheResizeAndMoveCursors)
{
    cIHBCursorManager* cursors = windows->GetCursorManager();
    ASSERT_NE(cursors, nullptr);
    for (uint32 number : {1u, 7u, 8u, 9u, 10u})
        cursors->AddCursor(new cNumberedCursor(number), number);
    cHBWinGen* window = Add({0, 0, 200, 100}, cIHBWinGen::kMovable | cIHBWinGen::kSizable);
    auto shown = [&] { return static_cast<cNumberedCursor*>(cursors->GetCursor())->mNumber; };

    const struct
    {
        int32 x, y;
        uint32 cursor;
    } cases[] = {{1, 50, 10}, {100, 98, 8}, {198, 98, 9}, {198, 1, 7}, {100, 10, 1}, {100, 50, 1}};
    for (const auto& point : cases)
    {
        window->HBOnMouseMove(point.x, point.y, 0);
        EXPECT_EQ(shown(), point.cursor) << point.x << ", " << point.y;
    }

    // The window's own cursor waits while a resize cursor shows.
    window->HBOnMouseMove(1, 50, 0);
    auto* own = new cNumberedCursor(42);
    window->SetCursor(own, true);
    EXPECT_EQ(shown(), 10u);
    window->HBOnMouseMove(100, 50, 0);
    EXPECT_EQ(shown(), 42u);
}
} // namespace

namespace
{
// A framed window's bevel and a background-less window's outline are drawn
// in a plain buffer as through a draw context.
TEST_F(GeneralWindow, FramesLookTheSameInAPlainBufferAsThroughADrawContext)
{
    Add({0, 0, 60, 40}, cIHBWinGen::kNoTitleBar)->SetFillColorRGB(0x3366CC);
    Add({100, 0, 160, 40}, cIHBWinGen::kNoTitleBar | cIHBWinGen::kNoBackground);
    main->SetBufferToDrawToRecursive();
    const auto seen = SeenBothWays(
        [&]
        {
            const std::vector<uint32> filledLooks = PaintedWithoutCorners({100, 100, 160, 140});
            return std::array{filledLooks, graphics->ScreenRGBWithoutCorners({200, 100, 260, 140})};
        });
    EXPECT_NE(graphics->ScreenRGB(120, 100), 0x3366CCu) << "the bevel";
    EXPECT_EQ(seen[0][0], seen[1][0]) << "bevelled fill";
    EXPECT_EQ(seen[0][1], seen[1][1]) << "outline";
}

// Drawn through a blending draw context, the fill of a frameless window
// still shows: its packed colour is made opaque.
TEST_F(GeneralWindow, FramelessFillIsOpaqueThroughABlendingDrawContext)
{
    graphics->DrawThroughContext();
    main->SetBufferToDrawToRecursive();
    cHBWinGen* window = Add({0, 0, 60, 40}, cIHBWinGen::kNoTitleBar | cIHBWinGen::kNoFrame);
    window->SetFlag(cIHBWin::AlphaBlend, true);
    window->SetFillColorRGB(0x3366CC);
    main->SetBufferToDrawToRecursive();
    main->Plot();
    EXPECT_EQ(graphics->ScreenRGB(100, 100), 0x3366CCu);
    EXPECT_EQ(graphics->ScreenRGB(130, 120), 0x3366CCu);
}
} // namespace
