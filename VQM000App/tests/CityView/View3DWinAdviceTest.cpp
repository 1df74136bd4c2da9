/*
 * Tests how advice scripts and page links reach the city view and come back from it. The fixture
 * puts a real Lua interpreter and a real advisor system beside the live view and joins them
 * through the WL pointers. Scripts call functions in the game table that start tools or click
 * buttons on the view. Links go the other way: the view hands an advice link's script to the
 * advisors and leaves other links to the window that sent them.
 */
#include "HBFrame/HBWWW/cHBWWWSystem.h"
#include "HBFrame/HBWWW/cHBWinHTML.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "KZLua/cKZLua.h"
#include "VQM000App/CityView/ZoneTool/cVQMViewInputControlZone.h"
#include "VQM000App/tests/CityView/View3DWinFixture.h"
#include "VQMAdvisors/Scripting/AdviceAPIFunctions.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"
#include "VQMUI/Links/cVQMUIHTMLHook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A city whose advisor system is a real one.
class cAdvisedCity : public cFakeCity
{
public:
    // Null until the fixture sets the member; the city does not own the system.
    cIVQMAdvisorSystem* GetAdvisorSystem() const override { return mpAdvisors; }

    cIVQMAdvisorSystem* mpAdvisors = nullptr;
};

// The live city view with the advice scripts' interpreter beside it.
class ViewAdvice : public View3DWin
{
protected:
    ViewAdvice()
    {
        StartLiveView();
        mCity.SetEstablished(true);
        mCity.mpAdvisors = mAdvisors;
        WL::spCity = &mCity;
        WL::spView3D = mView;
        // The interpreter is held by a plain pointer, so its reference is taken by hand here and
        // given back in the destructor.
        mLua->AddRef();
        WL::spLua = mLua;
        mAdvisors->Init();
    }
    ~ViewAdvice() override
    {
        // The advisors shut down while the interpreter is still there. The advisors object itself
        // is freed later, with the members, when the interpreter's reference is already gone.
        mAdvisors->Shutdown();
        WL::spView3D = nullptr;
        WL::spLua = nullptr;
        mLua->Release();
    }
    // Runs a script in the advisors' interpreter; false when it raised.
    bool Run(const std::string& script) { return mLua->DoString(script.c_str()) == 0; }
    bool FollowLink(const char* link)
    {
        cJXString address(link);
        // The message carries the address of the local string, which is good only until DoMessage
        // returns. False means that the advisors took the link, true that it is left to the
        // window.
        cHBMessage jump{cVQMView3DWin::kHTMLLinkMessage, 0, uint64(reinterpret_cast<uintptr_t>(&address)), 0};
        return mView->DoMessage(jump);
    }

    cAdvisedCity mCity;
    cKZLua* mLua = new cKZLua;
    cJXAutoRefCount<cVQMAdvisorSystem> mAdvisors{new cVQMAdvisorSystem};
};
} // namespace

TEST_F(ViewAdvice, AZoneToolFromAScriptIsTheOneItsCatalogItemStarts)
{
    ASSERT_TRUE(Run("game.tool_plop_zone(3)"));
    // The cast gives null when no tool or another kind of tool is current, so it checks the type
    // as well.
    auto* zone = dynamic_cast<cVQMViewInputControlZone*>(mView->GetCurrentViewInputControl());
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(uint32(zone->GetZoneType()), 3u);
}

TEST_F(ViewAdvice, AToolButtonFromAScriptIsClickedAsThePlayerWould)
{
    // The query tool's button runs the query tool's command.
    constexpr uint32 kQueryToolButton = 0x99887766;
    constexpr uint32 kQueryToolCommand = 0x6A935CF3;
    ASSERT_TRUE(Run("game.tool_button(" + std::to_string(kQueryToolButton) + ")"));
    ASSERT_EQ(mDispatcher.mCommands, std::vector<uint32>{kQueryToolCommand});
    // Neither button 0 nor a call with an extra argument may send a command. The script still runs
    // to its end without an error, and the count stays at the one command from before.
    ASSERT_TRUE(Run("game.tool_button(0) game.tool_button(" + std::to_string(kQueryToolButton) + ", 6)"));
    EXPECT_EQ(mDispatcher.mCommands.size(), 1u);
}

TEST_F(ViewAdvice, ViewFunctionsDoNothingWithoutAViewOrWithWrongArguments)
{
    // Covers a missing argument, a number given as a string, 0/0, which is not a number, and calls
    // with too many arguments. Each must end quietly and not raise, as an error would break off
    // the advice script that made the call.
    for (const char* call : {"game.tool_plop_zone()", "game.tool_plop_zone('3')", "game.tool_plop_zone(0/0)",
                             "game.tool_button(0)", "game.tool_button(5, 6)", "game.window_query(3)"})
    {
        ASSERT_TRUE(Run(call)) << call;
        EXPECT_EQ(mView->GetCurrentViewInputControl(), nullptr) << call;
    }
    // Only the global pointer is cleared. The view itself still exists, so the last check can ask
    // it whether a tool was started after all.
    WL::spView3D = nullptr;
    for (const char* call : {"game.window_graph(2)", "game.tool_plop_zone(3)", "game.tool_button(5)"})
        ASSERT_TRUE(Run(call)) << call;
    EXPECT_EQ(mView->GetCurrentViewInputControl(), nullptr);
}

TEST_F(ViewAdvice, AdviceLinksRunInTheAdvisorsAndOtherLinksAreLeftToTheWindow)
{
    // The script begins after the sixteen digits, so what runs here is "reached = 7". The assert
    // on the next line reads the variable back from the same interpreter.
    EXPECT_FALSE(FollowLink("vqm://advice/0000001d00000000reached = 7"));
    EXPECT_EQ(mLua->DoString("assert(reached == 7)"), 0);
    EXPECT_FALSE(FollowLink("vqm://advice/0000001d00000000game.trigger_event(7)"));
    EXPECT_TRUE(FollowLink("vqm://html/00000001"));
    EXPECT_TRUE(FollowLink("vqm://action/next_tutorial"));
    // The path is that of an advice link but the scheme is not, so its script must not run; below,
    // reached is still 7 and not 8.
    EXPECT_TRUE(FollowLink("ftp://advice/0000001d00000000reached = 8"));
    EXPECT_EQ(mLua->DoString("assert(reached == 7)"), 0);
}

TEST_F(ViewAdvice, AnHTMLWindowInTheViewFollowsPageLinksThroughTheGamesHandler)
{
    const std::string page = "<p>page one</p>";
    cJXAutoRefCount<cMemorySegment> segment(new cMemorySegment);
    segment->Put({cVQMUIHTMLHook::kResourceType, cVQMUIHTMLHook::kHTMLGroup, 1},
                 std::vector<uint8>(page.begin(), page.end()));
    cJXAutoRefCount<cHBPersistResourceManager> resources(new cHBPersistResourceManager);
    resources->RegisterDBSegment(*segment);
    cJXAutoRefCount<cVQMUIHTMLHook> hook(new cVQMUIHTMLHook);
    cJXAutoRefCount<cHBWWWSystem> web(new cHBWWWSystem);
    ASSERT_TRUE(web->AddURLHandler(hook));
    // Without a framework the hook finds no resource manager when added.
    hook->SetResourceManager(resources);
    cJXAutoRefCount<cHBWinHTML> html(new cHBWinHTML);
    // The window gets its area, its manager and its parent, and then the web system, before Init;
    // the page is loaded only by the link below.
    html->SetArea(0, 0, 200, 100);
    html->SetWindowManager(&mManager);
    mManager.AddWindowToValidList(html);
    mManager.AddWindowToValidList(mView);
    ASSERT_TRUE(mView->ChildAdd(html));
    html->SetWWWSystem(web);
    ASSERT_TRUE(html->Init());
    html->SetFlag(cIHBWinHTML::kHTMLFlagFollowLinks);

    // The view leaves the page link to the window, which loads it itself.
    EXPECT_TRUE(html->DoLinkJump(cJXString("vqm://html/00000001")));
    std::string shown;
    ASSERT_TRUE(html->GetDocument(shown));
    EXPECT_EQ(shown, page);
    // An advice link runs in the advisors and the page stays.
    EXPECT_FALSE(html->DoLinkJump(cJXString("vqm://advice/0000001d00000000reached = 9")));
    EXPECT_EQ(mLua->DoString("assert(reached == 9)"), 0);
    ASSERT_TRUE(html->GetDocument(shown));
    EXPECT_EQ(shown, page);

    // Taken apart by hand before the locals are freed: the view lets go of its child, the web
    // system of its handler, and the resource manager of the segment.
    mView->ChildDelete(html);
    web->RemoveAllURLHandlers();
    web->Shutdown();
    resources->UnregisterDBSegment(*segment);
}
