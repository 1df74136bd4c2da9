#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/Halberd/cHBMessageServer.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullVQMTutorialSystem.h"
#include "VQMLib/tests/Windows/ModalWinMgr.h"
#include "VQMSim/tests/Simulator/NullVQMTractDeveloper.h"
#include "VQMUI/Panels/cVQMBuildingSelectWinProc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nsBuildingStylePanelTest
{
using b = cVQMBuildingSelectWinProc;

// Keeps what the panel gives it and counts the style list's changes.
class cStyleDeveloper : public cUncounted<cNullVQMTractDeveloper>
{
public:
    const std::vector<uint32>& GetActiveStyles() override { return mStyles; }
    void SetActiveStyles(const std::vector<uint32>& styles) override
    {
        mStyles = styles;
        ++mStyleChanges;
    }
    bool IsUsingAllStylesAtOnce() override { return mbAll; }
    void UseAllStylesAtOnce(bool all) override { mbAll = all; }
    int32 GetYearsBetweenStyleChanges() override { return mYears; }
    void SetYearsBetweenStyleChanges(int32 years) override { mYears = years; }

    std::vector<uint32> mStyles{0x2001};
    int mStyleChanges = 0;
    bool mbAll = false;
    int32 mYears = 5;
};

// A tutorial that refuses every command.
class cRefusingTutorial : public cUncounted<cNullVQMTutorialSystem>
{
public:
    bool IsTutorial() override { return true; }
    bool FilterMessage(cHBMessage&) override { return false; }
};

struct BuildingStylePanel : ::testing::Test
{
    BuildingStylePanel()
    {
        framework.Start(messages);
        framework.Start(windows);
        WL::spTractDeveloper = &developer;
        window = new cHBWinGen;
        window->SetID(0xABC619D2);
        windows->GetMainWindow()->ChildAdd(window);
        cIHBWin& expanded = Add(*window, new cHBWin, b::kExpandedPanel);
        Add(*window, new cHBWin, b::kCollapsedPanel);
        for (uint32 id :
             {0x2000u, 0x2001u, 0x2002u, 0x2003u, uint32(b::kOneStyleRadio), uint32(b::kAllStylesRadio)})
            Add(expanded, new cHBWinBtn, id);
        Add(expanded, new cHBWin, b::kYearsText);
        panel = new b(window);
        panel->Init();
    }
    ~BuildingStylePanel() override
    {
        panel->Shutdown();
        WL::spTractDeveloper = nullptr;
        WL::spTutorialSystem = nullptr;
        WL::spCity = nullptr;
    }
    static cIHBWin& Add(cIHBWin& parent, cIHBWin* control, uint32 id)
    {
        cJXAutoRefCount<cIHBWin> held(control);
        held->SetID(id);
        parent.ChildAdd(held);
        return *held;
    }
    cIHBWin* Control(uint32 id) { return window->GetChildWindowFromIDRecursive(id); }
    bool IsOn(uint32 id)
    {
        cJXAutoRefCount<cIHBWinBtn> button;
        Control(id)->QueryInterface(cIHBWinBtn::kIID, button.AsPPVoidParam());
        return button->IsOn();
    }
    // The player switches a toggle: the button changes, then notifies.
    bool Switch(uint32 id, bool on)
    {
        cJXAutoRefCount<cIHBWinBtn> button;
        Control(id)->QueryInterface(cIHBWinBtn::kIID, button.AsPPVoidParam());
        if (on)
            button->ToggleOn();
        else
            button->ToggleOff();
        cHBMessage command{cHBMessage::Command, cHBMessage::kStandardNotification, id, on ? 1u : 0u};
        return panel->DoWinProcMessage(window, command);
    }
    std::vector<bool> StyleButtonsEnabled()
    {
        std::vector<bool> enabled;
        for (uint32 id = 0x2000; id < 0x2004; ++id)
            enabled.push_back(Control(id)->GetFlag(cIHBWin::Enabled));
        return enabled;
    }
    std::string YearsShown() { return cJXString(Control(b::kYearsText)->GetCaption()).Data(); }

    TestFramework framework;
    cJXAutoRefCount<cHBMessageServer> messages{new cHBMessageServer};
    cJXAutoRefCount<cModalWinMgr> windows{new cModalWinMgr};
    cStyleDeveloper developer;
    cJXAutoRefCount<cHBWinGen> window;
    cJXAutoRefCount<b> panel;
};
} // namespace nsBuildingStylePanelTest

using nsBuildingStylePanelTest::BuildingStylePanel;
using BSP = cVQMBuildingSelectWinProc;

TEST_F(BuildingStylePanel, ShowsTheDevelopersSettingsAndKeepsTheLastStyleOn)
{
    panel->ShowWindow();
    EXPECT_TRUE(window->IsVisible());
    EXPECT_TRUE(IsOn(0x2001));
    EXPECT_FALSE(IsOn(0x2000));
    EXPECT_TRUE(IsOn(BSP::kOneStyleRadio));
    EXPECT_FALSE(IsOn(BSP::kAllStylesRadio));
    EXPECT_EQ(YearsShown(), "5");
    EXPECT_EQ(StyleButtonsEnabled(), (std::vector<bool>{true, false, true, true}));

    Switch(0x2003, true);
    EXPECT_EQ(developer.mStyles, (std::vector<uint32>{0x2001, 0x2003}));
    EXPECT_EQ(StyleButtonsEnabled(), (std::vector<bool>{true, true, true, true}));
    Switch(0x2001, false);
    EXPECT_EQ(developer.mStyles, std::vector<uint32>{0x2003});
    EXPECT_EQ(StyleButtonsEnabled(), (std::vector<bool>{true, true, true, false}));

    Switch(BSP::kAllStylesRadio, true);
    EXPECT_TRUE(developer.mbAll);
    EXPECT_FALSE(IsOn(BSP::kOneStyleRadio));
}

TEST_F(BuildingStylePanel, AStyleAlreadyInTheListLeavesItAlone)
{
    panel->AddActiveStyle(0x2001);
    panel->RemoveActiveStyle(0x2002);
    EXPECT_EQ(developer.mStyleChanges, 0);
    EXPECT_EQ(developer.mStyles, std::vector<uint32>{0x2001});
}

TEST_F(BuildingStylePanel, TheSpinnerSetsTheYearsAndTheTextAtOnce)
{
    cHBMessage spun{BSP::kSpinnerChangedMessage, BSP::kYearsSpinner, 12, 0};
    EXPECT_FALSE(panel->DoWinProcMessage(window, spun));
    EXPECT_EQ(developer.mYears, 12);
    EXPECT_EQ(YearsShown(), "12");
}

TEST_F(BuildingStylePanel, ACommandTheTutorialRefusesIsSwallowed)
{
    nsBuildingStylePanelTest::cRefusingTutorial tutorial;
    cFakeCity city;
    WL::spCity = &city;
    WL::spTutorialSystem = &tutorial;
    EXPECT_TRUE(Switch(0x2002, true));
    EXPECT_EQ(developer.mStyles, std::vector<uint32>{0x2001});
}

// Folding and unfolding show one page or the other, and the panel ends
// where the shown page ends.
TEST_F(BuildingStylePanel, FoldingShowsOnePageAndTheWindowEndsWithIt)
{
    window->SetArea(0, 0, 300, 172);
    Control(BSP::kExpandedPanel)->SetArea(0, 112, 300, 172);
    Control(BSP::kCollapsedPanel)->SetArea(0, 112, 300, 148);
    const struct
    {
        uint32 button;
        bool expanded;
    } presses[] = {{BSP::kCollapseButton, false},
                   {BSP::kExpandButton, true},
                   {BSP::kToggleButtons[0], false},
                   {BSP::kToggleButtons[1], true}};
    for (const auto& press : presses)
    {
        cHBMessage command{cHBMessage::Command, cHBMessage::kStandardNotification, press.button, 0};
        panel->DoWinProcMessage(window, command);
        EXPECT_EQ(Control(BSP::kExpandedPanel)->IsVisible(), press.expanded) << std::hex << press.button;
        EXPECT_EQ(Control(BSP::kCollapsedPanel)->IsVisible(), !press.expanded) << std::hex << press.button;
        EXPECT_EQ(window->GetH(), press.expanded ? 172 : 148) << std::hex << press.button;
        EXPECT_EQ(window->GetW(), 300);
    }
    EXPECT_FALSE(window->GetWinGenFlag(cIHBWinGen::kCloseOnEscape)) << "Escape would delete the panel";
}
