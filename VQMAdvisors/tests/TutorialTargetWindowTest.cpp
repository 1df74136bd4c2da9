#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "KZLua/cKZLua.h"
#include "VQMAdvisors/tests/TutorialTaskScript.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32 kTabsPanel = 0x0A78827A;
constexpr uint32 kTabsHolder = 0xC991EDA8;
constexpr uint32 kMayorTab = 0xA9ED5617;
constexpr uint32 kShown = 0xB2;
constexpr uint32 kHiddenAway = 0xA1;

// A city view with the tabs' panel hidden, as before the city is
// established, and their holder shown with a tab of the same ID; a hidden
// panel with one button and a shown one with another.
class TutorialTargetWindow : public ControlTestBed
{
protected:
    void SetUp() override
    {
        ControlTestBed::SetUp();
        mLua->AddRef();
        mLua->Open(0x7E);
        mView = parent;
        WL::spView3DWin = mView;
        WL::spCity = &mCity;
        cHBWin* holder = Add(mView, kTabsHolder, true);
        mHolderTab = Add(holder, kMayorTab, true);
        // Added last, so searches meet it first.
        cHBWin* panel = Add(mView, kTabsPanel, false);
        mPanelTab = Add(panel, kMayorTab, true);
        mHiddenAway = Add(Add(mView, 0x7E01, false), kHiddenAway, true);
        mShown = Add(Add(mView, 0x7E02, true), kShown, true);
    }
    void TearDown() override
    {
        WL::spView3DWin = nullptr;
        WL::spCity = nullptr;
        mLua->Close();
        mLua->Release();
        ControlTestBed::TearDown();
    }
    static cHBWin* Add(cIHBWin* parent, uint32 id, bool visible)
    {
        auto* window = new cHBWin;
        window->SetID(id);
        window->SetFlag(cIHBWin::Visible, visible);
        window->SetFlag(cIHBWin::Enabled, false);
        EXPECT_TRUE(parent->ChildAdd(window));
        return window;
    }
    // A task of kind 0 reads its buttons from its "task_action".
    cIHBWin* TargetOf(const std::string& buttons)
    {
        return ReadTutorialTask(mLua,
                                WholeTutorialTask("task_action = { function_index = 0, target_buttons = { " +
                                                  buttons + " } }"))
            ->GetTargetWindow();
    }

    cKZLua* mLua = new cKZLua;
    cFakeCity mCity;
    cHBWin* mView = nullptr;
    cHBWin* mHolderTab = nullptr;
    cHBWin* mPanelTab = nullptr;
    cHBWin* mHiddenAway = nullptr;
    cHBWin* mShown = nullptr;
};

TEST_F(TutorialTargetWindow, TheFirstListedWindowInSightIsTheTargetAndEveryListedOneIsEnabled)
{
    EXPECT_EQ(TargetOf("'a1', '0', 'b2'"), mShown);
    EXPECT_TRUE(mHiddenAway->GetFlag(cIHBWin::Enabled));
    EXPECT_TRUE(mShown->GetFlag(cIHBWin::Enabled));
    EXPECT_EQ(TargetOf("'a1', 'ff'"), nullptr);
}

TEST_F(TutorialTargetWindow, BeforeTheCityIsEstablishedATabShowsInItsHolder)
{
    EXPECT_EQ(TargetOf("'a9ed5617'"), mHolderTab);
    EXPECT_TRUE(mPanelTab->GetFlag(cIHBWin::Enabled));
    mCity.mbEstablished = true;
    EXPECT_EQ(TargetOf("'a9ed5617'"), nullptr);
}
} // namespace
