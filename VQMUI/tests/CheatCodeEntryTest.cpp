#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/tests/TestGraphicSystem.h"
#include "HBFrame/HBWin/TextEdit/cHBWinTextEdit.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/cHBWinCtrlMgr.h"
#include "HBFrame/HBWin/tests/FixedAdvanceFont.h"
#include "HBFrame/Halberd/cHBCheatCodeManager.h"
#include "HBFrame/Halberd/cHBCommandServer.h"
#include "HBFrame/Halberd/cHBMessageServer.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Halberd/tests/CommandLog.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/System/cIHBKeyboard.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Windows/ModalWinMgr.h"
#include "VQMUI/Dialogs/cVQMCheatCodeEntryDialog.h"

#include <gtest/gtest.h>

#include <vector>

#include <string>

namespace
{
using c = cVQMCheatCodeEntryDialog;
constexpr uint32 kMoneyCheat = 0x77;
constexpr uint32 kHelloCommand = 0x55;
constexpr uint32 kKeyUp = 38;
constexpr uint32 kKeyDown = 40;
constexpr uint32 kKeyEscape = 27;
constexpr uint32 kKeyShift = 16;

bool MakeTextEditor(uint32 iid, void** out)
{
    cJXAutoRefCount<cHBWinTextEdit> editor(new cHBWinTextEdit);
    return editor->QueryInterface(iid, out);
}

// The text editor in the class registry, as the advanced controls put it.
class cEditorDirector : public cJXCOMDllDirector
{
public:
    cEditorDirector() { AddCls(cIHBWinTextEdit::kCLSID, &MakeTextEditor); }
    uint32 GetDirectorID() const override { return 0x7E57D176; }
};

// The box on a main window, with a cheat ("moolah") and a command ("hello")
// it may be given; the window manager keeps what is posted to it.
// The box's editor blinks its caret on a timer thread that runs on after a
// test and posts through the window manager: every test's manager stays for
// the whole run, reachable from here.
std::vector<cJXAutoRefCount<cModalWinMgr>>& KeptWindowManagers()
{
    static auto* kept = new std::vector<cJXAutoRefCount<cModalWinMgr>>;
    return *kept;
}

struct CheatCodeEntry : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(framework.Start(graphics));
        ASSERT_TRUE(framework.Start(messages));
        ASSERT_TRUE(framework.Start(windows));
        ASSERT_TRUE(framework.Start(controls));
        static cEditorDirector editors;
        static bool attached = false;
        if (!attached)
            JXGetCOMDllDirector()->AddDirector(&editors);
        attached = true;
        registry = framework->GetCOMObject();
        ASSERT_TRUE(registry && registry->RealInit());
        windows->GetMainWindow()->SetArea(0, 0, 640, 480);
        controls->SetSystemFont(0x68963C4C, font);
        cheats->RegisterCheatCode(kMoneyCheat, cJXString("moolah"));
        commands->SetCommandDispatcher(&log);
        commands->Init();
        commands->RegisterCommand(kHelloCommand, "hello", "");
        WL::spCCM = cheats;
        WL::spCommandServer = commands;
        c::ClearHistory();
        box = new c;
        ASSERT_TRUE(windows->GetMainWindow()->ChildAdd(box));
        ASSERT_NE(box->GetTextEntry(), nullptr);
    }
    void TearDown() override
    {
        KeptWindowManagers().push_back(windows);
        windows->GetMainWindow()->ChildDelete(box);
        box = nullptr;
        WL::spCCM = nullptr;
        WL::spCommandServer = nullptr;
        commands->Shutdown();
        c::ClearHistory();
        if (registry)
            registry->RealShutdown();
    }
    void Type(const char* text) { box->GetTextEntry()->SetText(cJXString(text), false); }
    std::string Text() { return box->GetTextEntry()->GetText().Data(); }
    void Enter()
    {
        cHBMessage enter{cIHBWinTextEdit::kNotifyReturn, 0, 0, 0};
        box->DoMessage(enter);
    }
    // The results the box ended its modal run with.
    std::vector<uint64> Ends()
    {
        std::vector<uint64> ends;
        for (const cHBMessage& posted : windows->mQueue)
            if (posted.mType == cHBMessage::DlgEnd)
                ends.push_back(posted.mData2);
        return ends;
    }
    void Key(uint32 key) { box->HBOnKeyDown(key, 0); }

    TestFramework framework;
    cJXAutoRefCount<cTestGraphicSystem> graphics{new cTestGraphicSystem};
    cJXAutoRefCount<cHBMessageServer> messages{new cHBMessageServer};
    cJXAutoRefCount<cModalWinMgr> windows{new cModalWinMgr};
    cJXAutoRefCount<cHBWinCtrlMgr> controls{new cHBWinCtrlMgr};
    cJXAutoRefCount<cFixedAdvanceFont> font{new cFixedAdvanceFont(8, 10)};
    cJXAutoRefCount<cHBCheatCodeManager> cheats{new cHBCheatCodeManager};
    cJXAutoRefCount<cHBCommandServer> commands{new cHBCommandServer};
    cCommandLog log;
    cIHBCOM* registry = nullptr;
    cJXAutoRefCount<c> box;
};
} // namespace

// Where neither its background nor the entry draws, the box's own buffer is
// the transparent colour, so what lies behind shows there rather than
// whatever the buffer held.
TEST_F(CheatCodeEntry, TheBoxsBufferIsTransparentAroundTheEntry)
{
    cIHBBuffer* buffer = box->GetPrivateBuffer();
    ASSERT_NE(buffer, nullptr);
    EXPECT_TRUE(box->GetFlag(cIHBWin::PBuffTrans));
    uint8 red = 0, green = 0, blue = 0;
    box->GetFillColor(red, green, blue);
    EXPECT_EQ((std::vector<int>{red, green, blue}), (std::vector<int>{255, 0, 255}));
    uint32 key = 0;
    ASSERT_TRUE(buffer->GetTransparentColor(key));
    buffer->Lock(cIHBBuffer::kLockWrite);
    buffer->Fill(key ^ 0x1234, nullptr);
    buffer->Unlock(cIHBBuffer::kLockWrite);
    box->InvalidateSelf();
    windows->GetMainWindow()->Plot();
    for (const auto& [x, y] : {std::pair{1u, 1u}, std::pair{buffer->Width() - 2, buffer->Height() - 2}})
        EXPECT_EQ(buffer->GetPixel(x, y), key) << x << "," << y;
}

TEST_F(CheatCodeEntry, ACheatOrACommandIsTakenAndRemembered)
{
    EXPECT_EQ(box->GetW(), 312);
    EXPECT_EQ(box->GetH(), 28);
    Type("hello");
    Enter();
    EXPECT_EQ(log.mCommands, std::vector<uint32>{kHelloCommand});
    EXPECT_EQ(Ends(), std::vector<uint64>{c::kAccepted});
    Type("hello");
    Enter();
    ASSERT_EQ(c::GetHistory().size(), 2u); // twice is kept twice
    EXPECT_EQ(std::string(c::GetHistory()[1].Data()), "hello");
}

TEST_F(CheatCodeEntry, ShiftEnterOnACheatKeepsTheBoxOpenAndEmpty)
{
    box->GetKeyboard()->ProcessKeyDown(kKeyShift);
    Type("moolah");
    Enter();
    box->GetKeyboard()->ProcessKeyUp(kKeyShift);
    EXPECT_TRUE(Ends().empty());
    EXPECT_EQ(Text(), "");
    ASSERT_EQ(c::GetHistory().size(), 1u);
    EXPECT_TRUE(log.mCommands.empty());
}

TEST_F(CheatCodeEntry, AnUnknownLineStaysForCorrectionAndAnEmptyOneCloses)
{
    Type("helo");
    Enter();
    EXPECT_TRUE(Ends().empty());
    EXPECT_EQ(Text(), "helo");
    EXPECT_TRUE(c::GetHistory().empty());
    Type("");
    Enter();
    EXPECT_EQ(Ends(), std::vector<uint64>{c::kClosed});
}

TEST_F(CheatCodeEntry, TheArrowsWalkTheHistory)
{
    Key(kKeyUp); // nothing to recall
    EXPECT_EQ(Text(), "");
    box->GetKeyboard()->ProcessKeyDown(kKeyShift);
    for (const char* line : {"hello", "moolah"})
    {
        Type(line);
        Enter();
    }
    box->GetKeyboard()->ProcessKeyUp(kKeyShift);
    Key(kKeyUp);
    EXPECT_EQ(Text(), "moolah");
    Key(kKeyUp);
    Key(kKeyUp); // the first line stays
    EXPECT_EQ(Text(), "hello");
    Key(kKeyDown);
    Key(kKeyDown);
    EXPECT_EQ(Text(), ""); // past the last line
    Key(kKeyDown);
    EXPECT_EQ(Text(), "");
}

TEST_F(CheatCodeEntry, EscapeRunsNothingAndTheHistoryKeepsOnlyTheLatestLines)
{
    Type("hello");
    Key(kKeyEscape);
    EXPECT_EQ(Ends(), std::vector<uint64>{c::kClosed});
    EXPECT_TRUE(log.mCommands.empty());

    box->GetKeyboard()->ProcessKeyDown(kKeyShift);
    for (size_t i = 0; i <= c::kHistoryLimit; ++i)
    {
        Type(i == 0 ? "moolah" : "hello");
        Enter();
    }
    EXPECT_EQ(c::GetHistory().size(), c::kHistoryLimit);
    EXPECT_EQ(std::string(c::GetHistory().front().Data()), "hello");
}
