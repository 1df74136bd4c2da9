/*
 * Runs the HBWin command set as text lines through a real command server and checks the status,
 * the outputs, the windows and the input that result. The fixture starts message servers, a window
 * manager, a canvas, graphics and a layout source as services of a test framework, then hangs an
 * input log on the message server. A line goes in through Run, its answers are read with Output or
 * TextOutput, and the canvas events it caused are taken with TakeInput. The commands are offered
 * only after mCommands->Init(), which each fixture test calls for itself.
 */
#include "HBFrame/Graphic/KorGL/tests/TestGraphicSystem2.h"
#include "HBFrame/Graphic/cIHBKeyMessage.h"
#include "HBFrame/Graphic/cIHBMouseMessage.h"
#include "HBFrame/Graphic/tests/NullCanvas.h"
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Halberd/cHBCommandParameterSet.h"
#include "HBFrame/Halberd/cHBCommandServer.h"
#include "HBFrame/Halberd/cHBMessageServer.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/JaxellUnix/JXSleep.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Script/HBLua5/cHBLuaScriptServer.h"
#include "HBFrame/Script/HBLua5/cIHBLua5.h"
#include "HBFrame/Script/HBLua5/cIHBLua5Thread.h"
#include "KZLua/cKZLuaCOMDirector.h"
#include "VQMLib/Commands/cHBWinCommandSystemSupport.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/tests/Lua/NullUIScripts.h"
#include "VQMLib/tests/Utility/FakeService.h"
#include "VQMLib/tests/Windows/ModalWinMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The command lines spell this value out as 0x5000, so both have to change together.
constexpr uint32 kLayout = 0x5000;
constexpr uint32 kDialogResult = 42;

// Builds a plain window for the one known layout, at (10, 20) sized 100 x 50.
class cLayoutWindows : public cNullUIScripts
{
public:
    cIHBWin* CreateWindowFromScript(const cHBPersistResourceKey&, cIHBWin*, uint32) override
    {
        return nullptr;
    }
    bool CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id, uint32 iid,
                                void** out) override
    {
        *out = nullptr;
        // Another layout leaves the output null and fails, which the create command reports as
        // status 2, as for 0x5001 below.
        if (key.instance != kLayout)
            return false;
        cJXAutoRefCount<cHBWin> window(new cHBWin(JX::WM(), nullptr));
        window->SetID(id);
        // SetArea takes edges, not sizes: 110 - 10 gives the width of 100 and 70 - 20 the height
        // of 50.
        window->SetArea(10, 20, 110, 70);
        parent->ChildAdd(window);
        window->Init();
        return window->QueryInterface(iid, out);
    }
};

// The canvas as far as the commands read it: where the cursor last was.
class cCursorCanvas : public cNullCanvas<cFakeService<cIHBCanvas>>
{
public:
    bool Init() override { return true; }
    int LastCursorPositionX() const override { return mX; }
    int LastCursorPositionY() const override { return mY; }

    int mX = 0;
    int mY = 0;
};

// Keeps each call in order, so a test sees not only the last state but also whether a switch was
// repeated.
class cEmulationGraphics : public cTestGraphicSystem2
{
public:
    cEmulationGraphics() : cTestGraphicSystem2(nullptr) {}
    void EnableCursorEmulation(bool enable) override { mEmulation.push_back(enable); }
    std::vector<bool> mEmulation;
};

// What reached the windows' side as canvas input: "down 65", "char 97",
// "move 3,4", ... with the flags when there are any. Moves also move the
// canvas's cursor, as the real canvas does while real mouse input is off,
// unless mbCanvasFollows is cleared.
class cInputLog : public cIHBMessageTarget2
{
public:
    explicit cInputLog(cCursorCanvas& canvas) : mCanvas(canvas) {}
    // The log is a plain member of the fixture, so the reference calls count nothing and never
    // delete it. TearDown therefore has to take it off the message server before it goes.
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    // A message is asked for its mouse interface first and its key interface second; one with
    // neither passes unlogged. Keys are printed as signed numbers, so a byte above 127 that
    // arrives sign-extended shows as negative.
    bool DoMessage(cIHBMessage2* message) override
    {
        cJXAutoRefCount<cIHBMouseMessage> mouse;
        cJXAutoRefCount<cIHBKeyMessage> key;
        if (message->QueryInterface(cIHBMouseMessage::kIID, mouse.AsPPVoidParam()))
            LogMouse(*mouse);
        else if (message->QueryInterface(cIHBKeyMessage::kIID, key.AsPPVoidParam()))
            Log(KeyName(key->EventType()) + " " + std::to_string(int32(key->Key())), key->KeyFlags());
        return true;
    }

    std::vector<std::string> mSeen;
    bool mbCanvasFollows = true;

private:
    void LogMouse(const cIHBMouseMessage& mouse)
    {
        const cJXPoint at = mouse.Position();
        const std::string where = std::to_string(at.x) + "," + std::to_string(at.y);
        switch (mouse.EventType())
        {
        case cIHBMouseMessage::kMove:
            // With mbCanvasFollows cleared the move is still logged but the canvas keeps its old
            // position, which shows whether a later click relies on the canvas.
            if (mbCanvasFollows)
            {
                mCanvas.mX = at.x;
                mCanvas.mY = at.y;
            }
            return Log("move " + where, mouse.KeyFlags());
        case cIHBMouseMessage::kWheel:
            return Log("wheel " + std::to_string(mouse.WheelDelta()) + " " + where, mouse.KeyFlags());
        case cIHBMouseMessage::kLeftButtonDown:
            return Log("press " + where, mouse.KeyFlags());
        case cIHBMouseMessage::kLeftButtonUp:
            return Log("release " + where, mouse.KeyFlags());
        default:
            return Log("other mouse", 0);
        }
    }
    static std::string KeyName(cIHBKeyMessage::KeyEvent event)
    {
        return event == cIHBKeyMessage::kKeyDown ? "down" : event == cIHBKeyMessage::kKeyUp ? "up" : "char";
    }
    void Log(const std::string& text, uint32 flags)
    {
        // The flags are added only when they are not zero, so "down 65" also states that no
        // modifier or button was held.
        mSeen.push_back(flags ? text + " flags " + std::to_string(flags) : text);
    }

    cCursorCanvas& mCanvas;
};

// Starts the services but leaves mCommands to the tests, since one of them checks that the
// commands are unknown before Init. The main window is fetched from the manager once that has
// started, and its 640 x 480 area is what the cursor and window positions lie in.
class WinCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (cIHBSystemService* service : std::initializer_list<cIHBSystemService*>{
                 mMessages1, mMessages, mServer, mManager, mCanvas, mGraphics, mLayouts})
            ASSERT_TRUE(mFramework.Start(service));
        mMain = mManager->GetMainWindow();
        ASSERT_NE(mMain, nullptr);
        mMain->SetArea(0, 0, 640, 480);
        mMessages->AddNotification(&mInput, cIHBMouseMessage::kType);
        mMessages->AddNotification(&mInput, cIHBKeyMessage::kType);
    }
    void TearDown() override
    {
        mCommands->Shutdown();
        mMessages->RemoveNotification(&mInput, cIHBMouseMessage::kType);
        mMessages->RemoveNotification(&mInput, cIHBKeyMessage::kType);
    }

    // Runs a command line as the debug listener and the scripts do.
    int32 Run(const std::string& line)
    {
        // A fresh set for each line keeps the outputs of one command from showing up in the checks
        // of the next.
        mOutput = new cHBCommandParameterSet;
        return mServer->ExecuteCommand(line.c_str(), uint32(line.size()), mOutput);
    }
    uint32 Output(uint32 id) { return (*mOutput)[id].GetValUint32(); }
    std::string TextOutput(uint32 id)
    {
        cJXString text;
        (*mOutput)[id].GetValString(text);
        return text.ToChar();
    }
    // Searches the whole tree under the main window, so it also finds a window nested in another.
    cIHBWin* Window(uint32 id) { return mMain->GetChildWindowFromIDRecursive(id); }
    // Hands over the log and leaves it empty, so each check sees only the events since the last
    // one.
    std::vector<std::string> TakeInput() { return std::exchange(mInput.mSeen, {}); }

    // Members are destroyed in reverse order, so the framework outlives the local references to
    // the services below it.
    TestFramework mFramework;
    cJXAutoRefCount<cHBMessageServer> mMessages1{new cHBMessageServer};
    cJXAutoRefCount<cHBMessageServer2> mMessages{new cHBMessageServer2};
    cJXAutoRefCount<cHBCommandServer> mServer{new cHBCommandServer};
    cJXAutoRefCount<cModalWinMgr> mManager{new cModalWinMgr};
    cJXAutoRefCount<cCursorCanvas> mCanvas{new cCursorCanvas};
    cJXAutoRefCount<cEmulationGraphics> mGraphics{new cEmulationGraphics};
    cJXAutoRefCount<cLayoutWindows> mLayouts{new cLayoutWindows};
    // Dereferences mCanvas while the fixture is built, so mCanvas has to stay declared above it.
    cInputLog mInput{*mCanvas};
    cJXAutoRefCount<cHBWinCommandSystemSupport> mCommands{new cHBWinCommandSystemSupport};
    cJXAutoRefCount<cHBCommandParameterSet> mOutput;
    cIHBWin* mMain = nullptr;
};

TEST(WinCommandKeys, KeyNamesGiveVirtualKeyNumbers)
{
    // Case and outer spaces do not matter, and Ctrl and shift give 0 because they are no keys
    // here. Function keys count up from 112, so F10 is 112 + 9 = 121, and numpad digits from 96,
    // so numpad5 is 101. A digit is read as a number: "5" gives 5, while the key that types it is
    // 53.
    const struct
    {
        const char* name;
        uint32 key;
    } cases[] = {{"A", 65},         {"a", 65},        {" z ", 90},    {"Ctrl", 0},      {"shift", 0},
                 {"F10", 121},      {"f1", 112},      {"0x1B", 27},   {"53", 53},       {"5", 5},
                 {"-", 189},        {"?", 191},       {"\"", 222},    {"backspace", 8}, {"PageUp", 33},
                 {"pagedown", 34},  {"Up", 38},       {"escape", 27}, {"numlock", 144}, {"numpad*", 106},
                 {"numpad +", 107}, {"numpad5", 101}, {"numpad", 0},  {"numpadx", 0},   {"", 0}};
    for (const auto& each : cases)
        EXPECT_EQ(cHBWinCommandSystemSupport::ConvertKeyStringToValue(cJXString(each.name)), each.key)
            << each.name;
}

TEST_F(WinCommands, WindowsAreFoundUnderTheirAncestorOnlyOnceInitialised)
{
    EXPECT_EQ(Run("HBWinIsWindowPresent 5 0"), 2) << "the commands are not offered yet";
    ASSERT_TRUE(mCommands->Init());
    // A second Init has to succeed as well and leave the commands usable.
    ASSERT_TRUE(mCommands->Init());
    ASSERT_EQ(Run("HBWinCreateWindow 5 0 0x5000"), 0);
    ASSERT_EQ(Run("HBWinCreateWindow 6 5 0x5000"), 0);
    // Window 6 lies in window 5, so it is found from the top, written as 0, and from 5. Status 2
    // means that the window or its ancestor is not there, or is of the wrong kind: window 6 exists
    // but is neither a button nor a list box. Waiting for an absent window gives 1 instead.
    const struct
    {
        const char* line;
        int32 status;
    } cases[] = {
        {"HBWinIsWindowPresent 6 0", 0},     {"HBWinIsWindowPresent 6 5", 0},
        {"HBWinIsWindowPresent 6 7", 2},     {"HBWinIsWindowPresent 7 0", 2},
        {"HBWinWaitForWindow 6 5", 0},       {"HBWinWaitForWindow 7 0", 1},
        {"HBWinCreateWindow 8 7 0x5000", 2}, {"HBWinCreateWindow 8 0 0x5001", 2},
        {"HBWinMoveWindow 7 0 1 1", 2},      {"HBWinShowWindow 7 0 true", 2},
        {"HBWinDestroyWindow 7 0", 2},       {"HBWinSetWindowText 7 0 x", 2},
        {"HBWinClickButton 6 0", 2},         {"HBWinSelectListboxItem 6 0 1", 2},
        {"HBWinMoveCursorToWindow 7 0", 2},
    };
    for (const auto& each : cases)
        EXPECT_EQ(Run(each.line), each.status) << each.line;
    // Neither failed creation may leave a window behind.
    EXPECT_EQ(Window(8), nullptr);
}

TEST_F(WinCommands, WindowCommandsActOnTheAddressedWindow)
{
    ASSERT_TRUE(mCommands->Init());
    ASSERT_EQ(Run("HBWinCreateWindow 5 0 0x5000"), 0);
    EXPECT_EQ(Output(0), 0u);
    cIHBWin* window = Window(5);
    ASSERT_NE(window, nullptr);

    EXPECT_EQ(Run("HBWinMoveWindow 5 0 30 40"), 0);
    // A move keeps the size: the corner goes to (30, 40) and the far edges to 30 + 100 and 40 +
    // 50.
    EXPECT_EQ(window->GetArea(), cJXRect(30, 40, 130, 90));
    EXPECT_EQ(Run("HBWinShowWindow 5 0 false"), 0);
    EXPECT_FALSE(window->GetFlag(cIHBWin::Visible));
    EXPECT_EQ(Run("HBWinShowWindow 5 0 true"), 0);
    EXPECT_TRUE(window->GetFlag(cIHBWin::Visible));
    // The quotes make the two words one parameter.
    EXPECT_EQ(Run("HBWinSetWindowText 5 0 \"Hello there\""), 0);
    EXPECT_STREQ(window->GetCaption().ToChar(), "Hello there");
    EXPECT_EQ(Run("HBWinDestroyWindow 5 0"), 0);
    EXPECT_EQ(Window(5), nullptr);
}

// A window shows only while every window above it shows, and takes input
// only while they are all enabled; the count and the list go through shown
// windows.
TEST_F(WinCommands, WindowStateAndShownCountLookThroughTheWindowsAbove)
{
    ASSERT_TRUE(mCommands->Init());
    // Builds a chain of 5, 6 and 7, each in the one before, with 8 beside it under the main
    // window.
    for (const char* line : {"HBWinCreateWindow 5 0 0x5000", "HBWinCreateWindow 6 5 0x5000",
                             "HBWinCreateWindow 7 6 0x5000", "HBWinCreateWindow 8 0 0x5000"})
        ASSERT_EQ(Run(line), 0) << line;
    // Joins the first three outputs, which are present, shown and enabled, with the status: "100
    // 0" is a window that exists but neither shows nor takes input.
    const auto state = [this](const std::string& line)
    {
        const int32 status = Run(line);
        return std::to_string(Output(0)) + std::to_string(Output(1)) + std::to_string(Output(2)) + " " +
               std::to_string(status);
    };
    const auto shown = [this](const std::string& line)
    {
        const int32 status = Run(line);
        return std::to_string(Output(0)) + " " + std::to_string(status);
    };
    EXPECT_EQ(state("HBWinGetWindowState 7 0"), "111 0");
    const auto listed = [this](const std::string& line)
    {
        const int32 status = Run(line);
        return TextOutput(0) + " " + std::to_string(status);
    };
    EXPECT_EQ(shown("HBWinCountShownWindows"), "4 0");
    // The window asked about is not counted itself: under 5 there are 6 and 7.
    EXPECT_EQ(shown("HBWinCountShownWindows 5"), "2 0");
    // Window 8 comes ahead of 5 although it was created later, and each parent comes before its
    // children.
    EXPECT_EQ(listed("HBWinListShownWindows 0"), "0x00000008 0x00000005 0x00000006 0x00000007 0");
    // The two changes hit different ancestors of window 7, so that each can be undone and checked
    // by itself.
    Window(6)->SetFlag(cIHBWin::Enabled, false);
    Window(5)->HideWindow();
    const struct
    {
        const char* line;
        std::string answer;
    } cases[] = {
        {"HBWinGetWindowState 7 0", "100 0"}, {"HBWinGetWindowState 7 5", "100 0"},
        {"HBWinGetWindowState 6 0", "100 0"}, {"HBWinGetWindowState 8 0", "111 0"},
        {"HBWinGetWindowState 7 8", "000 2"}, {"HBWinGetWindowState 9 0", "000 2"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(state(each.line), each.answer) << each.line;
    EXPECT_EQ(shown("HBWinCountShownWindows 0"), "1 0") << "the hidden window hides its children";
    EXPECT_EQ(shown("HBWinCountShownWindows 9"), "0 2");
    EXPECT_EQ(listed("HBWinListShownWindows 0"), "0x00000008 0") << "the hidden window hides its children";
    EXPECT_EQ(listed("HBWinListShownWindows 9"), " 2");
    Window(5)->ShowWindow();
    // With 5 shown again only the disabled 6 remains above 7, so 7 shows but takes no input.
    // Disabled windows still count as shown.
    EXPECT_EQ(state("HBWinGetWindowState 7 0"), "110 0") << "a disabled window disables its children";
    EXPECT_EQ(shown("HBWinCountShownWindows 6"), "1 0");
    // Each window lies at (10, 20) in its parent, 100 x 50.
    ASSERT_EQ(Run("HBWinGetWindowState 7 5"), 0);
    // The area is given in the main window's coordinates even when the window is addressed under
    // 5: three nested offsets make 3 * 10 = 30 and 3 * 20 = 60, and the size is added to that.
    EXPECT_EQ(cJXRect(int32(Output(3)), int32(Output(4)), int32(Output(5)), int32(Output(6))),
              cJXRect(30, 60, 130, 110));
    EXPECT_EQ(Output(7), 0u) << "a plain window is no button toggled on";
    // A button says whether it is toggled on.
    cJXAutoRefCount<cHBWinBtn> button(new cHBWinBtn);
    button->SetID(9);
    button->SetStyle(cIHBWinBtn::BtnStyleToggle, nullptr, nullptr);
    Window(5)->ChildAdd(button);
    // Switching on and then off makes sure that the output follows the button both ways.
    for (const bool on : {true, false})
    {
        if (on)
            button->ToggleOn();
        else
            button->ToggleOff();
        ASSERT_EQ(Run("HBWinGetWindowState 9 0"), 0);
        EXPECT_EQ(Output(7), on ? 1u : 0u);
    }
}

TEST_F(WinCommands, AModalWindowReturnsItsResultAndGoesUnlessKept)
{
    ASSERT_TRUE(mCommands->Init());
    // Ends the run from its first turn; without this the loop would go on to kMaxModalTurns and
    // return its failure value.
    mManager->mOnTurn = [](cIHBWin& window, int) { VQMEndModalRun(&window, kDialogResult); };
    EXPECT_EQ(Run("HBWinCreateWindow 5 0 0x5000 modal"), 0);
    EXPECT_EQ(Output(0), kDialogResult);
    EXPECT_EQ(Window(5), nullptr);
    // The option words may come in either order and any case here, and NoDestroy keeps the window
    // after the run has ended.
    EXPECT_EQ(Run("HBWinCreateWindow 6 0 0x5000 NoDestroy Modal"), 0);
    EXPECT_EQ(Output(0), kDialogResult);
    EXPECT_NE(Window(6), nullptr);
}

TEST_F(WinCommands, AScriptReachesTheWindowSetThroughVqmappAndReadsItsOutput)
{
    ASSERT_TRUE(mCommands->Init());
    mManager->mOnTurn = [](cIHBWin& window, int) { VQMEndModalRun(&window, kDialogResult); };
    // The script server makes the game's interpreter by class ID.
    JXGetCOMDllDirector()->AddDirector(GetKZLuaCOMDirector());
    // The director, the COM object and the script server are set up in this order and taken down
    // in the reverse order at the end.
    ASSERT_TRUE(mFramework->GetCOMObject()->RealInit());
    cJXAutoRefCount<cHBLuaScriptServer> scripts(new cHBLuaScriptServer);
    ASSERT_TRUE(scripts->Init());
    // The command returns its status first and its output second. Both go to globals, since the
    // test could not look up locals by name afterwards.
    EXPECT_GT(scripts->RunScriptString(cJXString("status, result = vqmapp.HBWinCreateWindow(6, 0, 0x5000, "
                                                 "'NoDestroy', 'Modal')"),
                                       cJXString("window.lua"), cJXString("")),
              0);
    scripts->OnTick(0);
    cIHBLua5Thread& main = *scripts->GetLua()->AsIHBLua5Thread();
    main.GetGlobal("status");
    main.GetGlobal("result");
    // The status was pushed first, so it lies at -2 under the result at -1; Pop(2) then leaves the
    // stack as it was.
    EXPECT_EQ(main.ToNumber(-2), 0);
    EXPECT_EQ(main.ToNumber(-1), kDialogResult);
    main.Pop(2);
    EXPECT_NE(Window(6), nullptr);
    scripts->Shutdown();
    mFramework->GetCOMObject()->RealShutdown();
    JXGetCOMDllDirector()->RemoveDirector(GetKZLuaCOMDirector());
}

TEST_F(WinCommands, SyntheticKeysAndButtonsReachTheInput)
{
    ASSERT_TRUE(mCommands->Init());
    // Clicks and wheel turns carry no position of their own, so the canvas's cursor at (12, 34)
    // has to appear in them.
    mCanvas->mX = 12;
    mCanvas->mY = 34;
    // A stroke is down, char, up, whereas down or up alone sends no char. Shift is flag 1 and
    // turns 97 into 65; control and alt together are 6. A given code replaces only the char, so z
    // with 0x41 sends key 90 but char 65. Character 233 arrives as its two UTF-8 bytes, 0xC3 and
    // 0xA9, which print as -61 and -87. Events that do not apply, and a cursor move without the
    // override, do nothing but still return 0.
    const struct
    {
        const char* line;
        std::vector<std::string> seen;
    } cases[] = {
        {"HBWinGenerateInputEvent key stroke a", {"down 65", "char 97", "up 65"}},
        {"HBWinGenerateInputEvent key stroke a \"\" shift",
         {"down 65 flags 1", "char 65 flags 1", "up 65 flags 1"}},
        {"HBWinGenerateInputEvent key stroke z 0x41 control alt",
         {"down 90 flags 6", "char 65 flags 6", "up 90 flags 6"}},
        {"HBWinGenerateInputEvent key down F1", {"down 112"}},
        {"HBWinGenerateInputEvent KEY UP return 0 x", {"up 13"}},
        {"HBWinGenerateInputEvent key move a", {}},
        {"HBWinGenerateInputEvent char any 233", {"char -61", "char -87"}},
        {"HBWinGenerateInputEvent cursorKey stroke", {"press 12,34", "release 12,34"}},
        {"HBWinGenerateInputEvent cursorWheel any -120 0 shift", {"wheel -120 12,34 flags 1"}},
        {"HBWinGenerateInputEvent cursorMove move 50 60", {}},
        {"HBWinGenerateInputEvent joystick down a", {}},
    };
    for (const auto& each : cases)
    {
        EXPECT_EQ(Run(each.line), 0) << each.line;
        EXPECT_EQ(TakeInput(), each.seen) << each.line;
    }
}

TEST_F(WinCommands, TheOverrideCountsAndAloneLetsTheScriptMoveTheCursor)
{
    ASSERT_TRUE(mCommands->Init());
    // An override for the joystick alone does not let scripts move the cursor, so the move is
    // dropped and the command below gives 2.
    Run("HBWinEnableUserInput true joystick");
    Run("HBWinGenerateInputEvent cursorMove move 50");
    EXPECT_TRUE(TakeInput().empty());
    EXPECT_EQ(Run("HBWinMoveCursorToPosition 100 0 400 true"), 2) << "nothing can move the cursor";

    Run("HBWinEnableUserInput true keyboard");
    Run("HBWinEnableUserInput true \"\" Mouse");
    Run("HBWinEnableUserInput false cursor");
    // Two requests switched the override on and one took it back, so it is still on, and the
    // graphics were told just once.
    EXPECT_EQ(mGraphics->mEmulation, std::vector<bool>{true});
    Run("HBWinGenerateInputEvent cursorMove move 50 60");
    EXPECT_EQ(TakeInput(), std::vector<std::string>{"move 50,0"});
    Run("HBWinEnableUserInput false keyboard");
    Run("HBWinEnableUserInput false keyboard");
    // The first release ends the override and the second finds nothing to end, so a single false
    // is recorded.
    EXPECT_EQ(mGraphics->mEmulation, (std::vector<bool>{true, false}));
}

TEST_F(WinCommands, ACursorMoveWithWaitStepsAlongTheLineAndEndsExactly)
{
    ASSERT_TRUE(mCommands->Init());
    Run("HBWinEnableUserInput true cursor");
    // The way from (0, 0) is 500 pixels long, a 3-4-5 triangle, and takes 500 / 400 = 1.25
    // seconds.
    EXPECT_EQ(Run("HBWinMoveCursorToPosition 300 400 400 true"), 0);
    EXPECT_EQ(mCanvas->mX, 300);
    EXPECT_EQ(mCanvas->mY, 400);
    const std::vector<std::string> moves = TakeInput();
    ASSERT_GT(moves.size(), 5u) << "500 pixels at 400 a second take over a second";
    EXPECT_EQ(moves.back(), "move 300,400");
    for (const std::string& move : moves)
    {
        // Skips the five characters of "move "; stoi then stops at the comma.
        const int x = std::stoi(move.substr(5));
        const int y = std::stoi(move.substr(move.find(',') + 1));
        EXPECT_NEAR(x * 4, y * 3, 8) << move << " is off the line";
    }
}

TEST_F(WinCommands, ACursorMoveWithoutWaitTakesOneStepAtAtLeastFourPixelsASecond)
{
    ASSERT_TRUE(mCommands->Init());
    Run("HBWinEnableUserInput true cursor");
    // Status 1 means that the cursor is still on its way. This call starts the clock, and each
    // later one moves by the time passed.
    EXPECT_EQ(Run("HBWinMoveCursorToPosition 100 0 0 false"), 1);
    EXPECT_TRUE(TakeInput().empty()) << "no time has passed";
    JXSleepMilliseconds(600);
    EXPECT_EQ(Run("HBWinMoveCursorToPosition 100 0 0 false"), 1);
    // Speed 0 is raised to 4 pixels a second, so 0.6 seconds give 2.4 pixels. The upper bound
    // leaves room for a sleep that overruns.
    EXPECT_GE(mCanvas->mX, 2);
    EXPECT_LE(mCanvas->mX, 4);
    EXPECT_EQ(Run("HBWinMoveCursorToWindow 5 0 0 false"), 2);
    ASSERT_EQ(Run("HBWinCreateWindow 5 0 0x5000"), 0);
    EXPECT_EQ(Run("HBWinMoveCursorToWindow 5 0 100000 true"), 0);
    // The target is the middle of the window: 10 + 100 / 2 = 60 and 20 + 50 / 2 = 45.
    EXPECT_EQ(mCanvas->mX, 60);
    EXPECT_EQ(mCanvas->mY, 45);
}

// The game's canvas follows only the real cursor: a script's drag still ends
// where it was sent, with the button held on the way.
TEST_F(WinCommands, AScriptDragsFromWhereItPutTheCursorWithTheButtonHeld)
{
    ASSERT_TRUE(mCommands->Init());
    // The canvas stays at (0, 0) throughout, so a press at (20, 0) can only come from the position
    // the script's own moves left.
    mInput.mbCanvasFollows = false;
    Run("HBWinEnableUserInput true cursor");
    EXPECT_EQ(Run("HBWinMoveCursorToPosition 20 0 2000 true"), 0);
    Run("HBWinGenerateInputEvent cursorKey down left");
    EXPECT_EQ(Run("HBWinMoveCursorToPosition 60 0 2000 true"), 0);
    Run("HBWinGenerateInputEvent cursorKey up left");
    Run("HBWinEnableUserInput false cursor");
    Run("HBWinGenerateInputEvent cursorKey stroke");

    const std::vector<std::string> seen = TakeInput();
    // Searching for the release from the press onwards keeps the two in order, and it means that
    // the entry before the release exists.
    const auto press = std::find(seen.begin(), seen.end(), "press 20,0");
    ASSERT_NE(press, seen.end()) << "the press lands where the cursor was sent";
    const auto release = std::find(press, seen.end(), "release 60,0");
    ASSERT_NE(release, seen.end()) << "the release lands at the end of the drag";
    // The drag has to reach its end before the button goes up. Flag 16 is the held left button,
    // which the moves carry while the press and the release do not.
    EXPECT_EQ(*std::prev(release), "move 60,0 flags 16");
    for (auto move = press + 1; move != release; ++move)
        EXPECT_TRUE(move->ends_with("flags 16")) << *move << " lost the button";
    // The last stroke came after the override ended, so it lands at the canvas's unmoved (0, 0)
    // and not at (60, 0).
    EXPECT_EQ(seen.back(), "release 0,0") << "once the script lets go, the canvas's cursor counts again";
}
} // namespace
