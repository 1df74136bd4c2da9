/*
 * Runs the input-method proxy against a started input-method server and checks when it opens,
 * furnishes and closes its two windows and when it asks where composition happens. Start and end
 * messages go through the message server; the proxy answers a start by creating a window by class,
 * and a director registered here supplies test windows for those classes. One static flag decides
 * whether that creation succeeds. The position requests are observed by driving framework ticks by
 * hand and noting what is sent.
 */
#include "HBFrame/Graphic/HBFont/cHBFontSys.h"
#include "HBFrame/HBWin/Input/cHBWinIMEComposition.h"
#include "HBFrame/HBWin/Input/cHBWinIMEProxy.h"
#include "HBFrame/HBWin/Input/cHBWinIMEServer.h"
#include "HBFrame/HBWin/Input/cIHBWinIMECandidateList.h"
#include "HBFrame/HBWin/Input/cIHBWinIMEComposition.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/HBWin/tests/FakeTextEdit.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Read by MakeTestIMEWindow at each creation. While it is false the creation fails, which stands
// for a program that registered no input-method windows.
bool gRegisterIMEWindows = false;

// The composition window, left where the test put it: over the whole
// screen.
class cTestComposition : public cHBWinIMEComposition
{
public:
    // Covering 640 by 480 pixels means that a probe at any screen point meets this window if it is
    // in front.
    cTestComposition() { cHBWin::SetArea(0, 0, 640, 480); }
    // Left empty so that the area set in the constructor stays; the real placement would move the
    // window.
    void SetWindowPosition() override {}
};

// A candidate list window that only keeps its font.
class cTestCandidateList : public cIHBWinIMECandidateList, public cHBWin
{
public:
    // Answers for the candidate list interface itself and leaves other IDs to cHBWin. The
    // reference added here belongs to the caller.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBWinIMECandidateList::kIID)
            return cHBWin::QueryInterface(iid, out);
        *out = static_cast<cIHBWinIMECandidateList*>(this);
        AddRef();
        return true;
    }
    // Both bases declare the counting calls, so they are routed to the single count in cHBWin. Two
    // separate counts would let one interface destroy the window while the other is still held.
    uint32 AddRef() override { return cHBWin::AddRef(); }
    uint32 Release() override { return cHBWin::Release(); }
    cIHBWin* AsIHBWin() override { return this; }
    bool Init() override { return cHBWin::Init(); }
    bool Shutdown() override { return cHBWin::Shutdown(); }
    cIHBFont* GetFont() override { return mpFont; }
    bool SetFont(cIHBFont* font) override
    {
        mpFont = font;
        return true;
    }
    bool GetCandidateListFontColor(int, uint32&) override { return false; }
    bool SetCandidateListFontColor(int, uint32) override { return false; }
    bool SetCandidateListFlag(int) override { return true; }
    bool SetCandidateListFlags(int) override { return true; }
    bool ClearCandidateListFlag(int) override { return true; }
    bool IsCandidateListFlagSet(int) override { return false; }
    int GetCandidateListFlags() override { return 0; }

private:
    cJXAutoRefCount<cIHBFont> mpFont;
};

template <class I, class tWindow> bool MakeTestIMEWindow(uint32 iid, void** out)
{
    if (!gRegisterIMEWindows)
        return false;
    // The holder gives up its reference on return, and the one added by QueryInterface keeps the
    // window alive for the caller. If the query fails, the window is destroyed here.
    cJXAutoRefCount<tWindow> window(new tWindow);
    return window->QueryInterface(iid, out);
}

class cIMEWindowDirector : public cJXCOMDllDirector
{
public:
    cIMEWindowDirector()
    {
        // Uses the class IDs of the real windows, so the proxy gets the test windows without
        // knowing about them.
        AddCls(cIHBWinIMEComposition::kCLSID, &MakeTestIMEWindow<cIHBWinIMEComposition, cTestComposition>);
        AddCls(cIHBWinIMECandidateList::kCLSID,
               &MakeTestIMEWindow<cIHBWinIMECandidateList, cTestCandidateList>);
    }
    uint32 GetDirectorID() const override { return 0x7E5713E0; }
};

// A back end that is there, so the proxy watches the focus.
class cAvailableIMEServer : public cHBWinIMEServer
{
public:
    bool IsIMEAvailable() override { return true; }
};

// The control test bed with the input-method server and proxy started. The
// test windows are registered only for the tests that ask for them.
struct IMEProxy : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        // Static because the director stays attached after the test ends and must not die with the
        // fixture.
        static cIMEWindowDirector director;
        // A static initialiser runs once, so the director is added a single time however many
        // tests call SetUp. The comma expression yields true whatever AddDirector returns.
        static const bool sAttached = (JXGetCOMDllDirector()->AddDirector(&director), true);
        (void)sAttached;
        ASSERT_TRUE(framework.Start(ime));
        ASSERT_TRUE(framework.Start(proxy));
    }
    void TearDown() override
    {
        // The flag outlives the fixture, so it is reset here to keep one test's windows from
        // appearing in the next.
        gRegisterIMEWindows = false;
        ControlTestBed::TearDown();
    }
    void Announce(uint32 type) { server->MessageSend(cHBMessage{type, 0, 0, 0}); }
    // The ticks among `ticks` further framework ticks on which the proxy
    // asked where composition happens.
    std::vector<uint32> TicksAsked(uint32 ticks)
    {
        // Notes position requests from here on, so requests made before this call are not counted.
        cServerNotes requests(server, {cIHBWinIMEProxy::kCompositionPositionRequest});
        std::vector<uint32> asked;
        for (uint32 i = 1; i <= ticks; ++i)
        {
            // A tick counts as asked when the number of noted requests grew during it.
            const size_t before = requests.mMessages.size();
            framework->OnTick(i);
            if (requests.mMessages.size() != before)
                asked.push_back(i);
        }
        for (const cHBMessage& request : requests.mMessages)
            EXPECT_EQ(request, (cHBMessage{cIHBWinIMEProxy::kCompositionPositionRequest, 0, 2, 2}));
        return asked;
    }

    cJXAutoRefCount<cHBWinIMEServer> ime{new cHBWinIMEServer};
    cJXAutoRefCount<cHBWinIMEProxy> proxy{new cHBWinIMEProxy};
};

struct IMEProxyWithBackEnd : IMEProxy
{
    // Swaps the server in the constructor, before SetUp starts the one held in ime.
    IMEProxyWithBackEnd() { ime = new cAvailableIMEServer; }
};

TEST_F(IMEProxy, WithoutABackEndNothingTicksAndNothingOpens)
{
    ASSERT_NE(windows->HBSetFocus(parent), nullptr);
    // The focus is on a window that is no text editor, which would bring requests if a back end
    // were available.
    EXPECT_TRUE(TicksAsked(32).empty());
    const uint32 children = main->GetChildCount();
    for (uint32 announcement : {cIHBWinIMEServer::kCompositionStart, cIHBWinIMEServer::kCandidateListStart})
        Announce(announcement);
    EXPECT_EQ(proxy->GetCompositionWin(), nullptr) << "no window class is registered";
    EXPECT_EQ(proxy->GetCandidateListWin(), nullptr);
    EXPECT_EQ(main->GetChildCount(), children);
    EXPECT_TRUE(ime->GetEnabled());
}

TEST_F(IMEProxy, AStartOpensOneWindowInFrontAndAnEndDestroysIt)
{
    gRegisterIMEWindows = true;
    // Set before the start, since the window is expected to carry this font as soon as it is open.
    proxy->SetCompositionFont(font);
    Announce(cIHBWinIMEServer::kCompositionStart);
    cIHBWinIMEComposition* composition = proxy->GetCompositionWin();
    ASSERT_NE(composition, nullptr);
    Announce(cIHBWinIMEServer::kCompositionStart);
    EXPECT_EQ(proxy->GetCompositionWin(), composition) << "a second start opens nothing";

    cIHBWin* window = composition->AsIHBWin();
    EXPECT_EQ(window->GetParentWin(), main);
    EXPECT_TRUE(window->GetFlag(cIHBWin::Initialized));
    EXPECT_FALSE(window->GetFlag(cIHBWin::Raisable));
    // The point (150, 150) lies inside the full-screen test window, which must win over the
    // children added earlier.
    EXPECT_EQ(main->GetChildWindowFromPoint(150, 150), window) << "in front of the other children";
    EXPECT_EQ(composition->GetFont(), static_cast<cIHBFont*>(font));

    Announce(cIHBWinIMEServer::kCompositionEnd);
    EXPECT_EQ(proxy->GetCompositionWin(), nullptr);
    // The window may be destroyed by now, so its pointer serves merely as a value to look up.
    EXPECT_FALSE(main->ChildExists(window));
    // Ends without an open window must do nothing; the candidate list was never started in this
    // test.
    Announce(cIHBWinIMEServer::kCompositionEnd);
    Announce(cIHBWinIMEServer::kCandidateListEnd);
}

TEST_F(IMEProxy, DisabledCompositionWindowsLeaveTheCandidateListOpening)
{
    gRegisterIMEWindows = true;
    EXPECT_TRUE(proxy->SetCompositionWinEnabled(false));
    Announce(cIHBWinIMEServer::kCompositionStart);
    Announce(cIHBWinIMEServer::kCandidateListStart);
    EXPECT_EQ(proxy->GetCompositionWin(), nullptr);
    ASSERT_NE(proxy->GetCandidateListWin(), nullptr);
    cIHBWin* list = proxy->GetCandidateListWin()->AsIHBWin();
    EXPECT_EQ(list->GetParentWin(), main);
    EXPECT_FALSE(list->GetFlag(cIHBWin::Raisable));
    Announce(cIHBWinIMEServer::kCandidateListEnd);
    EXPECT_EQ(proxy->GetCandidateListWin(), nullptr);
}

TEST_F(IMEProxy, OnlyMissingFontsAreMadeInTheSystemFaceAtEighteen)
{
    cJXAutoRefCount<cHBFontSys> fonts(new cHBFontSys);
    // The test depends on this font file being installed, because the proxy has to make a real
    // font from it.
    ASSERT_TRUE(fonts->AddFont(cJXString("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")));
    ASSERT_TRUE(framework.Start(fonts));
    gRegisterIMEWindows = true;
    proxy->SetCompositionFont(font);

    Announce(cIHBWinIMEServer::kCompositionStart);
    Announce(cIHBWinIMEServer::kCandidateListStart);
    EXPECT_EQ(proxy->GetCompositionFont(), static_cast<cIHBFont*>(font));
    EXPECT_EQ(proxy->GetCompositionWin()->GetFont(), static_cast<cIHBFont*>(font));
    // No candidate list font was set, so the proxy makes one of size 18 and gives it to the
    // window, while the composition keeps the font it was given.
    cIHBFont* made = proxy->GetCandidateListFont();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetSize(), 18u);
    EXPECT_EQ(proxy->GetCandidateListWin()->GetFont(), made);
}

TEST_F(IMEProxy, ShuttingDownClosesTheOpenWindows)
{
    gRegisterIMEWindows = true;
    Announce(cIHBWinIMEServer::kCompositionStart);
    Announce(cIHBWinIMEServer::kCandidateListStart);
    // Both pointers are fetched before Shutdown because the getters return null afterwards.
    cIHBWin* composition = proxy->GetCompositionWin()->AsIHBWin();
    cIHBWin* list = proxy->GetCandidateListWin()->AsIHBWin();
    EXPECT_TRUE(proxy->Shutdown());
    EXPECT_FALSE(main->ChildExists(composition));
    EXPECT_FALSE(main->ChildExists(list));
    EXPECT_EQ(proxy->GetCompositionWin(), nullptr);
    EXPECT_EQ(proxy->GetCandidateListWin(), nullptr);
    Announce(cIHBWinIMEServer::kCompositionStart);
    EXPECT_EQ(proxy->GetCompositionWin(), nullptr) << "no longer listening";
}

TEST_F(IMEProxyWithBackEnd, AsksWhereToComposeOnlyOutsideTextEditors)
{
    cJXAutoRefCount<cFakeTextEdit> editor(new cFakeTextEdit);
    ASSERT_TRUE(main->ChildAdd(editor->AsIHBWin()));
    ASSERT_NE(windows->HBSetFocus(editor->AsIHBWin()), nullptr);
    // With the focus in a text editor the caret is already known, so 16 ticks bring no request.
    EXPECT_TRUE(TicksAsked(16).empty());

    // A new focus is looked at on the next fourth tick, an unchanged one
    // on every eighth.
    ASSERT_NE(windows->HBSetFocus(parent), nullptr);
    // The new focus is noticed at tick 4. Tick 12 is missing because the focus has not changed
    // since, which leaves the eighth ticks 8 and 16. The earlier run of 16 ticks is a multiple of
    // eight, so this count starts in step.
    EXPECT_EQ(TicksAsked(16), (std::vector<uint32>{4, 8, 16}));

    proxy->Shutdown();
    EXPECT_TRUE(TicksAsked(16).empty()) << "off the tick list";
    // Shutting down the proxy also turns the server off, not just its own ticking.
    EXPECT_FALSE(ime->GetEnabled());
}
} // namespace
