/*
 * Checks the legend that the traffic query puts into its view: where it stands, how its buttons
 * swap it with a small minimised one, and how its boxes turn into a travel type mask. A scripted
 * layout source builds the windows in code and hands them to the tool when it asks for the
 * legend's layout. The fixture starts the framework with that source and sizes the view before a
 * tool is made, and the tests then press buttons by sending commands to the legend's window
 * procedure.
 */
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/Window/nsHBWinUtils.h"
#include "HBFrame/HBWin/tests/FakeWinMgr.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "VQM000App/CityView/QueryTool/cVQMLegendDialogWinProc.h"
#include "VQM000App/tests/CityView/QueryToolWorld.h"
#include "VQMLib/tests/Lua/NullUIScripts.h"

#include <gtest/gtest.h>

namespace
{
using cLegendQuery = cVQMViewInputControlQuery;

// Builds the route legend's layout: a root holding a legend of 100 x 200
// with the route kinds' boxes and the two route toggles, and a minimised
// button of 30 x 20.
class cLegendLayouts : public cNullUIScripts
{
public:
    explicit cLegendLayouts(FakeWinMgr& manager) : mManager(manager) {}
    bool CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id, uint32 iid,
                                void** out) override
    {
        *out = nullptr;
        // Another group or instance gets false and a null result, so no other layout can come from
        // this source.
        if (key.group != cLegendQuery::kLayoutGroup || key.instance != cLegendQuery::kLegendLayout)
            return false;
        cJXAutoRefCount<cIHBWin> root(new cHBWin(&mManager, nullptr));
        root->SetID(id);
        parent->ChildAdd(root);
        cIHBWin* legend = AddGeneral(root, cLegendQuery::kLegendWindowID, {0, 0, 100, 200});
        std::vector<uint32> toggles(std::begin(cVQMLegendDialogWinProc::kRouteKindButtons),
                                    std::end(cVQMLegendDialogWinProc::kRouteKindButtons));
        toggles.push_back(cVQMLegendDialogWinProc::kFirstRouteToggle);
        toggles.push_back(cVQMLegendDialogWinProc::kSecondRouteToggle);
        for (uint32 toggle : toggles)
        {
            // The button is built without a manager, so it is given one and entered in the
            // manager's list of valid windows by hand before it joins the legend.
            cJXAutoRefCount<cHBWinBtn> button(new cHBWinBtn);
            button->SetWindowManager(&mManager);
            mManager.AddWindowToValidList(button);
            button->SetID(toggle);
            button->SetButtonStyle(cIHBWinBtn::BtnStyleToggle);
            EXPECT_TRUE(legend->ChildAdd(button));
        }
        AddGeneral(root, cLegendQuery::kMinimizedLegendWindowID, {0, 0, 30, 20});
        // The local reference ends on return. The caller keeps the one that QueryInterface hands
        // out, and the root is already a child of the parent.
        return root->QueryInterface(iid, out);
    }

private:
    cIHBWin* AddGeneral(cIHBWin* parent, uint32 id, const cJXRect& area)
    {
        cJXAutoRefCount<cIHBWin> window(new cHBWinGen(&mManager, nullptr));
        window->SetID(id);
        window->SetArea(area);
        parent->ChildAdd(window);
        // The pointer is borrowed: the local reference ends here, and the window lives on as its
        // parent's child.
        return window;
    }

    FakeWinMgr& mManager;
};

class QueryToolLegend : public QueryToolWorld
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mFramework.Start(mLayouts));
        // The expected positions are worked out from this width of 640.
        mViewWindow->SetArea(0, 0, 640, 480);
    }
    // The view's window goes before the tools it holds, as it never does in play.
    void TearDown() override { DropTool(); }
    // Replaces any earlier tool with a traffic query. The window is set before Init, so the legend
    // has a view to go into.
    void MakeTrafficTool()
    {
        DropTool();
        mTool = new cVQMViewInputControlQuery(cLegendQuery::kTrafficQuery, cLegendQuery::kDefaultTipDelay);
        mTool->SetWindow(mViewWindow);
        mTool->Init();
    }
    // Gives false for a button that is off and also for one that cannot be found, so a false says
    // most beside a true for the same id.
    bool IsOn(uint32 toggle)
    {
        cJXAutoRefCount<cIHBWinBtn> button;
        return mTool->GetLegendWindow()->GetChildAs(toggle, cIHBWinBtn::kIID, button.AsPPVoidParam()) &&
               button->IsOn();
    }
    // Sends the command a click on the control would cause directly to the legend's procedure,
    // which is expected to act on it and still return false. The cIHBWinGen interface is what
    // gives access to that procedure.
    void Press(uint32 control)
    {
        cJXAutoRefCount<cIHBWinGen> legend;
        ASSERT_TRUE(mTool->GetLegendWindow()->QueryInterface(cIHBWinGen::kIID, legend.AsPPVoidParam()));
        cHBMessage command{cHBMessage::Command, cHBMessage::kStandardNotification, control, 0};
        EXPECT_FALSE(legend->GetWinProc()->DoWinProcMessage(mTool->GetLegendWindow(), command));
    }

    // Declared first because the layouts and the view's window are built with it; members go in
    // reverse order, so it also outlasts them.
    FakeWinMgr mManager;
    TestFramework mFramework;
    cJXAutoRefCount<cLegendLayouts> mLayouts{new cLegendLayouts(mManager)};
    cJXAutoRefCount<cIHBWin> mViewWindow{new cHBWin(&mManager, nullptr)};
};
} // namespace

// Both windows keep 2 from the right and top edges of the view: 640 - 100 - 2 = 538 for the legend
// and 640 - 30 - 2 = 608 for the minimised one. They become children of the view itself, and
// Shutdown must take both out again.
TEST_F(QueryToolLegend, LegendStandsAtTheViewsTopRightWithTheFirstRouteToggleOn)
{
    MakeTrafficTool();
    cIHBWin* legend = mTool->GetLegendWindow();
    cIHBWin* minimized = mTool->GetMinimizedLegendWindow();
    ASSERT_NE(legend, nullptr);
    ASSERT_NE(minimized, nullptr);
    EXPECT_EQ(legend->GetParentWin(), static_cast<cIHBWin*>(mViewWindow));
    EXPECT_EQ(minimized->GetParentWin(), static_cast<cIHBWin*>(mViewWindow));
    EXPECT_FALSE(mViewWindow->ChildExists(cLegendQuery::kLegendRootID)) << "the empty root goes";
    EXPECT_EQ(legend->GetL(), 538);
    EXPECT_EQ(legend->GetT(), 2);
    EXPECT_EQ(minimized->GetL(), 608);
    EXPECT_EQ(minimized->GetT(), 2);
    EXPECT_TRUE(legend->IsVisible());
    EXPECT_FALSE(minimized->IsVisible());
    EXPECT_TRUE(IsOn(cVQMLegendDialogWinProc::kFirstRouteToggle));
    EXPECT_FALSE(IsOn(cVQMLegendDialogWinProc::kSecondRouteToggle));

    mTool->Shutdown();
    EXPECT_FALSE(mViewWindow->ChildExists(cLegendQuery::kLegendWindowID));
    EXPECT_FALSE(mViewWindow->ChildExists(cLegendQuery::kMinimizedLegendWindowID));
    EXPECT_EQ(mTool->GetLegendWindow(), nullptr);
}

TEST_F(QueryToolLegend, LegendButtonsMinimiseRestoreAndChooseTheRouteToggle)
{
    MakeTrafficTool();
    cJXAutoRefCount<cIHBWin> legend(mTool->GetLegendWindow());
    cJXAutoRefCount<cIHBWin> minimized(mTool->GetMinimizedLegendWindow());
    Press(cVQMLegendDialogWinProc::kSecondRouteToggle);
    // The two toggles exclude each other: pressing one also switches the other off.
    EXPECT_FALSE(IsOn(cVQMLegendDialogWinProc::kFirstRouteToggle));
    EXPECT_TRUE(IsOn(cVQMLegendDialogWinProc::kSecondRouteToggle));
    Press(cVQMLegendDialogWinProc::kFirstRouteToggle);
    EXPECT_TRUE(IsOn(cVQMLegendDialogWinProc::kFirstRouteToggle));
    EXPECT_FALSE(IsOn(cVQMLegendDialogWinProc::kSecondRouteToggle));

    // Moved to 300, the legend has its right edge at 400, so the button of width 30 must start at
    // 400 - 30 = 370 and share the top of 40. A place worked out from the view's edge would fail
    // here.
    legend->HBWinMoveTo(300, 40);
    Press(cVQMLegendDialogWinProc::kMinimizeButton);
    EXPECT_FALSE(legend->IsVisible());
    EXPECT_TRUE(minimized->IsVisible());
    EXPECT_EQ(minimized->GetL(), 370) << "right edge on the legend's right edge";
    EXPECT_EQ(minimized->GetT(), 40);
    Press(cVQMLegendDialogWinProc::kRestoreButton);
    EXPECT_TRUE(legend->IsVisible());
    EXPECT_FALSE(minimized->IsVisible());
}

TEST_F(QueryToolLegend, RouteKindBoxesMakeTheTravelTypeMask)
{
    MakeTrafficTool();
    // With all the kind boxes on, the mask has all 32 bits set, and the cases below take bits away
    // from that.
    for (uint32 box : cVQMLegendDialogWinProc::kRouteKindButtons)
        nsHBWinUtils::SetButtonToggleState(mTool->GetLegendWindow(), box, true);
    EXPECT_EQ(mTool->GetTravelTypeMask(), 0xFFFFFFFFu);
    EXPECT_FALSE(mTool->IsSecondRouteChosen());
    struct Case
    {
        uint32 box;
        uint32 lost;
    };
    // Pairs a box with the bits it clears when switched off. One box may own several: 3u << 6 is
    // 0xC0, so that case expects 0xFFFFFF3F.
    const Case cases[] = {{0x2BB0F616, 1u << 0},
                          {0xEBB0F630, 1u << 2},
                          {0xABB0F639, 3u << 6},
                          {0x4C081783, 1u << 8},
                          {1, 1u << 31}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.box);
        nsHBWinUtils::SetButtonToggleState(mTool->GetLegendWindow(), c.box, false);
        EXPECT_EQ(mTool->GetTravelTypeMask(), ~c.lost);
        // Switched back on so that the next case starts from the full mask again.
        nsHBWinUtils::SetButtonToggleState(mTool->GetLegendWindow(), c.box, true);
    }
    Press(cVQMLegendDialogWinProc::kSecondRouteToggle);
    EXPECT_TRUE(mTool->IsSecondRouteChosen());
}

// Set up like the traffic tool but with the standard kind. A child count of zero shows that no
// root or minimised button is left in the view either.
TEST_F(QueryToolLegend, StandardQueryHasNoLegend)
{
    DropTool();
    mTool = new cVQMViewInputControlQuery(cLegendQuery::kStandardQuery, cLegendQuery::kDefaultTipDelay);
    mTool->SetWindow(mViewWindow);
    mTool->Init();
    EXPECT_EQ(mTool->GetLegendWindow(), nullptr);
    EXPECT_EQ(mViewWindow->GetChildCount(), 0u);
}
