#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cHBWinText.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/HBWin/tests/FakeTextEdit.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/CityView/DispatchTool/cVQMViewInputControlDispatch.h"
#include "VQM000App/CityView/Panel/VQMMissionCountdown.h"
#include "VQM000App/tests/CityView/View3DWinFixture.h"
#include "VQMLib/tests/Lua/NullUIScripts.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQM24HourClock.h"
#include "VQMLib/tests/Utility/NullVQMApp.h"
#include "VQMLib/tests/Utility/NullVQMCitySituationManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace
{
constexpr uint32 kPanelLayoutControl = 0xC973B411;
constexpr uint32 kPanelLayoutEstablish = 0x2A41436B;
constexpr uint32 kPanelLayoutMission = 0x7777;
constexpr uint32 kMissionCountdown = 0x4C081A8E;
constexpr int32 kControlPanelHeight = 120;
constexpr uint32 kGodTab = 0x2988BC85;
constexpr uint32 kMayorTab = 0xC988BC79;
constexpr uint32 kOptionsTab = 0x8988BC94;
constexpr uint32 kGodPanelID = 0xC991EDA8;
constexpr uint32 kMayorPanelID = 0x69E40A1F;
constexpr uint32 kOptionsPanelID = 0xC98F49F1;
constexpr uint32 kGraphsID = 0x0A4A8176;
constexpr uint32 kGraphsSubPanel = 0x15200002;
constexpr uint32 kDataViewsSubPanel = 0x99887755;
constexpr uint32 kOpenGamePreferences = 0x6A935E2A;
constexpr uint32 kOpenVideoPreferences = 0x6A935E2D;
constexpr uint32 kQueryButton = 0x99887766;
constexpr uint32 kMissionDetail = 0xCC1A6983;
constexpr uint32 kMissionSummary = 0x10000005;
constexpr uint32 kToggleUIVisibility = 0x6A935E3F;
constexpr uint32 kPanelCancelCommand = 0x6A935CF1;
constexpr uint32 kDayNightMenuLayout = 0xAA356502;
constexpr uint32 kDayNightButtons[] = {0xCA35CB74, 0xCA35CB76, 0xCA35CB78};

// Every layout is a 200 by 100 general window, the control panel a wider
// one holding the tab and query buttons, the mission panel one holding its
// detail and summary; a layout it is told to miss is not built.
class cPanelLayouts : public cNullUIScripts
{
public:
    bool CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id, uint32 iid,
                                void** out) override
    {
        *out = nullptr;
        mAsked.push_back(key.instance);
        if (mMissing.contains(key.instance))
            return false;
        // A dialog without a parent goes on the top window, as the game's do.
        if (!parent)
            parent = mpTop;
        cJXAutoRefCount<cHBWinGen> window(new cHBWinGen(parent->GetWindowManager(), nullptr));
        window->SetID(id);
        const bool control = key.instance == kPanelLayoutControl;
        window->SetArea(0, 0, control ? 600 : 200, control ? kControlPanelHeight : 100);
        parent->ChildAdd(window);
        window->Init();
        if (control)
        {
            for (uint32 button : {kGodTab, kMayorTab, kOptionsTab, 0x4988BC6Au, kQueryButton})
                AddChild<cHBWinBtn>(*window, button);
            AddChild<cHBWinGen>(*window, cVQMViewCursorTexts::kPlayerMessageLineID);
        }
        if (key.instance == kPanelLayoutEstablish && mbNameFields)
            for (uint32 field : {0xAA4149BFu, 0xAA4149D2u})
                AddChild<cFakeTextEdit>(*window, field)
                    ->SetText(mTyped.c_str(), uint32(mTyped.size()), false);
        if (key.instance == kDayNightMenuLayout)
            for (uint32 button : kDayNightButtons)
                AddChild<cHBWinBtn>(*window, button);
        if (key.instance == kPanelLayoutMission)
        {
            AddChild<cHBWinGen>(*window, kMissionDetail);
            AddChild<cHBWinGen>(*window, kMissionSummary);
            AddChild<cHBWinText>(*window, kMissionCountdown);
        }
        return window->QueryInterface(iid, out);
    }

    std::set<uint32> mMissing;
    std::vector<uint32> mAsked;
    cIHBWin* mpTop = nullptr;
    // The establish dialog's two name fields, and what the player typed in
    // each before it closes.
    bool mbNameFields = false;
    std::string mTyped;

private:
    template <class tWindow> static tWindow* AddChild(cIHBWin& parent, uint32 id)
    {
        cJXAutoRefCount<tWindow> child(new tWindow);
        child->SetWindowManager(parent.GetWindowManager());
        parent.GetWindowManager()->AddWindowToValidList(child);
        child->SetID(id);
        parent.ChildAdd(child);
        return child;
    }
};

class cDayNightClock : public cUncounted<cNullVQM24HourClock>
{
public:
    void SetVisualTimeMode(EVisualTimeMode mode) override { mMode = mode; }
    EVisualTimeMode GetVisualTimeMode() const override { return mMode; }
    void EnableDayNightTransitionNotifications(bool enable) override { mbNotifying = enable; }

    EVisualTimeMode mMode = kVisualTimeFollows;
    bool mbNotifying = false;
};

class cReconcilingTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    void ReconcileEdgesWithNeighboringCities(bool inform, bool interactive, bool assumeDefault) override
    {
        mCalls.push_back({inform, interactive, assumeDefault});
    }
    std::vector<std::vector<bool>> mCalls;
};

class cRegionRequests : public cUncounted<cNullVQMApp>
{
public:
    VQMPreferences* GetPreferences() override { return &mPreferences; }
    VQMPreferences mPreferences;
    bool RequestGoToRegionView(bool ask) override
    {
        mRequests.push_back(ask);
        return true;
    }
    std::vector<bool> mRequests;
};

// A situation against the clock, with the seconds a test leaves it.
class cTimedSituation : public cUncounted<cNullVQMCitySituationManager>
{
public:
    cIVQMCitySituationAdvice* GetActiveSituation() override { return StandIn<cIVQMCitySituationAdvice>(0); }
    float GetCurrentTimeLimitSeconds() override { return 600.0f; }
    float GetCurrentTimeRemainingSeconds() override { return mRemaining; }
    float mRemaining = 0.0f;
};

class cSituationsCity : public cFakeCity
{
public:
    cIVQMCitySituationManager* GetCitySituationManager() const override { return &mSituations; }
    mutable cTimedSituation mSituations;
};

class ViewPanel : public View3DWin
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mFramework.Start(mLayouts));
        mLayouts->mpTop = mMain;
        WL::spCity = &mCity;
        // Dialogs over the view are destroyed through its window manager.
        mManager.AddWindowToValidList(mView);
        StartLiveView();
        ASSERT_TRUE(mView->City().DoPreCityInit());
        ASSERT_NE(mView->Panel().GetControlPanel(), nullptr);
    }
    void TearDown() override { mView->Shutdown(); }

    cIHBWin* Window(uint32 id) { return mView->GetChildWindowFromIDRecursive(id); }
    bool Shown(uint32 id)
    {
        cIHBWin* window = Window(id);
        return window && window->IsVisible();
    }
    cJXAutoRefCount<cIHBWinBtn> Tab(uint32 id)
    {
        cJXAutoRefCount<cIHBWinBtn> button;
        Window(id)->QueryInterface(cIHBWinBtn::kIID, button.AsPPVoidParam());
        return button;
    }
    // The player turns a tab on or off; the button tells its panel.
    void Press(uint32 tab, bool on)
    {
        on ? Tab(tab)->ToggleOn() : Tab(tab)->ToggleOff();
        cHBMessage changed{cHBMessage::Command, cIHBWinBtn::BtnNotifyOnChanged, tab, on};
        EXPECT_TRUE(mView->DoMessage(mView->Panel().GetControlPanel(), changed));
    }
    void Click(uint32 button)
    {
        cHBMessage activated{cHBMessage::Command, cHBMessage::kStandardNotification, button, 1};
        EXPECT_TRUE(mView->DoMessage(mView->Panel().GetControlPanel(), activated));
    }
    void RunCommand(uint32 command)
    {
        cJXAutoRefCount<cIHBCommandParameterSet> in, out;
        mServer->CreateCommandParameterSet(reinterpret_cast<cIHBCommandParameterSet**>(in.AsPPVoidParam()));
        mServer->CreateCommandParameterSet(reinterpret_cast<cIHBCommandParameterSet**>(out.AsPPVoidParam()));
        mView->ProcessCommand(command, *in, *out);
    }
    void Establish()
    {
        mCity.SetEstablished(true);
        ASSERT_TRUE(mView->City().DoPreCityInit());
    }

    TestFramework mFramework;
    cJXAutoRefCount<cPanelLayouts> mLayouts{new cPanelLayouts};
    cSituationsCity mCity;
};
} // namespace

// The panel sits at the bottom edge; only a view wider than three times its
// height moves it in by a third of the width.
TEST_F(ViewPanel, ControlPanelSitsAtTheBottomAndMovesInOnlyOnWiderViews)
{
    const struct
    {
        int32 width, height, x;
    } cases[] = {{900, 300, 5}, {903, 300, 306}, {800, 600, 5}};
    for (const auto& row : cases)
    {
        mView->SetArea(0, 0, row.width, row.height);
        ASSERT_TRUE(mView->City().DoPreCityInit());
        cIHBWin* panel = mView->Panel().GetControlPanel();
        EXPECT_EQ(panel->GetL(), row.x) << row.width;
        EXPECT_EQ(panel->GetT(), row.height + 11 - kControlPanelHeight) << row.width;
        EXPECT_TRUE(panel->IsVisible());
    }
    // Rebuilt, not piled up.
    EXPECT_EQ(mView->GetChildWindowFromID(cVQMViewPanel::kControlPanelID), mView->Panel().GetControlPanel());
}

TEST_F(ViewPanel, UnestablishedCityOpensTheGodPanelWithQueriesDisabled)
{
    EXPECT_EQ(mView->Panel().GetCurrentPanel(), 0);
    EXPECT_TRUE(Shown(kGodPanelID));
    EXPECT_FALSE(Shown(kMayorPanelID));
    EXPECT_FALSE(Window(kQueryButton)->GetFlag(cIHBWin::Enabled));

    Establish();
    EXPECT_EQ(mView->Panel().GetCurrentPanel(), cVQMViewPanel::kNoPanel);
    EXPECT_FALSE(Shown(kGodPanelID));
    EXPECT_TRUE(Window(kQueryButton)->GetFlag(cIHBWin::Enabled));
}

TEST_F(ViewPanel, TabOpensItsPanelInPlaceOfTheCurrentAndPressedAgainClosesIt)
{
    Tab(kGodTab)->ToggleOn();
    Press(kOptionsTab, true);
    EXPECT_EQ(mView->Panel().GetCurrentPanel(), 3);
    EXPECT_TRUE(Shown(kOptionsPanelID));
    EXPECT_FALSE(Shown(kGodPanelID));
    EXPECT_FALSE(Tab(kGodTab)->IsOn());

    Press(kOptionsTab, false);
    EXPECT_EQ(mView->Panel().GetCurrentPanel(), cVQMViewPanel::kNoPanel);
    EXPECT_FALSE(Shown(kOptionsPanelID));
}

// The mayor tab of an unestablished city asks the player to establish it
// first; without the dialog, or when the player cancels it, the tab springs
// back and the god panel stays.
TEST_F(ViewPanel, MayorTabOfAnUnestablishedCityOpensOnlyOnceTheCityIsEstablished)
{
    const struct
    {
        bool dialog;
        uint64 modalResult;
        bool established;
    } cases[] = {{false, 0, false}, {true, 0x80000000, false}, {true, 0, true}};
    for (const auto& row : cases)
    {
        mCity.SetEstablished(false);
        ASSERT_TRUE(mView->City().DoPreCityInit());
        mLayouts->mMissing.clear();
        if (!row.dialog)
            mLayouts->mMissing.insert(kPanelLayoutEstablish);
        mManager.mModalResult = row.modalResult;
        Press(kMayorTab, true);
        EXPECT_EQ(mCity.GetEstablished(), row.established) << row.dialog << row.modalResult;
        EXPECT_EQ(Tab(kMayorTab)->IsOn(), row.established);
        EXPECT_EQ(mView->Panel().GetCurrentPanel(), row.established ? 1 : 0);
        EXPECT_EQ(Shown(kMayorPanelID), row.established);
        EXPECT_EQ(Shown(kGodPanelID), !row.established);
        // The dialog is gone either way.
        EXPECT_EQ(Window(0x6A414973), nullptr);
    }
}

// The mayor panel reopens with the sub-panel that was open when it closed,
// and with none when none was.
TEST_F(ViewPanel, MayorPanelReopensWithTheSubPanelOpenWhenItClosed)
{
    Establish();
    for (const bool graphsOpenAtClose : {false, true})
    {
        Press(kMayorTab, true);
        ASSERT_EQ(mView->Panel().GetCurrentPanel(), 1);
        Click(kGraphsSubPanel);
        ASSERT_TRUE(Shown(kGraphsID));
        if (!graphsOpenAtClose)
            Window(kGraphsID)->HideWindow();
        Press(kMayorTab, false);
        EXPECT_FALSE(Shown(kGraphsID));
        EXPECT_FALSE(mView->Panel().IsMayorPanelShown());
        Press(kMayorTab, true);
        EXPECT_EQ(Shown(kGraphsID), graphsOpenAtClose) << graphsOpenAtClose;
        Press(kMayorTab, false);
    }
}

TEST_F(ViewPanel, FilterDispatchesButtonsAndPassesOtherMessages)
{
    Click(kQueryButton);
    Click(0x2A4FBB08);
    EXPECT_EQ(mDispatcher.mCommands, (std::vector<uint32>{0x6A935CF3, 0x6A935CC9}));

    cHBMessage capture{18, 0, 0, 0};
    EXPECT_TRUE(mView->DoMessage(mView->Panel().GetControlPanel(), capture));
    cHBMessage mouse = cHBMessage::Mouse(cHBMessage::MouseMove, 5, 5, 0);
    EXPECT_FALSE(mView->DoMessage(mView->Panel().GetControlPanel(), mouse));
    cHBMessage otherNotice{cHBMessage::Command, 0x1234, kQueryButton, 0};
    EXPECT_FALSE(mView->DoMessage(mView->Panel().GetControlPanel(), otherNotice));
    // The panels' procedure runs these: save, quit, snapshot, region, album.
    for (uint32 button : {0x26C10A3Du, 0x26C10A3Eu, 0x8A1DA655u, 0xC98F4F48u, 0xCA1DA670u})
    {
        cHBMessage pressed{cHBMessage::Command, cHBMessage::kStandardNotification, button, 1};
        EXPECT_FALSE(mView->DoMessage(mView->Panel().GetControlPanel(), pressed)) << std::hex << button;
    }
    // A modal window's messages are its own.
    mView->Panel().GetControlPanel()->SetFlag(cIHBWin::Modal, true);
    cHBMessage activated{cHBMessage::Command, cHBMessage::kStandardNotification, kQueryButton, 1};
    EXPECT_FALSE(mView->DoMessage(mView->Panel().GetControlPanel(), activated));
    EXPECT_EQ(mDispatcher.mCommands.size(), 2u);
}

// The interface's visibility command minimises it and then brings it back.
TEST_F(ViewPanel, MinimisingLeavesOnlyTheRestoreButtonUntilRestored)
{
    RunCommand(kToggleUIVisibility);
    EXPECT_FALSE(mView->Panel().GetControlPanel()->IsVisible());
    EXPECT_FALSE(Shown(kGodPanelID));
    EXPECT_TRUE(mView->Panel().GetRestoreButton()->IsVisible());
    EXPECT_EQ(mView->Panel().GetCurrentPanel(), 0);

    RunCommand(kToggleUIVisibility);
    EXPECT_TRUE(mView->Panel().GetControlPanel()->IsVisible());
    EXPECT_TRUE(Shown(kGodPanelID));
    EXPECT_FALSE(mView->Panel().GetRestoreButton()->IsVisible());
}

TEST_F(ViewPanel, DayAndNightButtonsAndCommandsSetTheVisualTimeMode)
{
    cDayNightClock clock;
    WL::sp24HourClock = &clock;
    const struct
    {
        uint32 button, command;
        cIVQM24HourClock::EVisualTimeMode mode;
    } cases[] = {{0xCA35CB76, 0x6A935E1E, cIVQM24HourClock::kVisualTimeNoon},
                 {0xCA35CB78, 0x6A935E21, cIVQM24HourClock::kVisualTimeMidnight},
                 {0xCA35CB74, 0x6A935E27, cIVQM24HourClock::kVisualTimeFollows}};
    for (const auto& row : cases)
    {
        clock.mMode = cIVQM24HourClock::EVisualTimeMode(7);
        Click(row.button);
        EXPECT_EQ(clock.mMode, row.mode) << row.button;
        clock.mMode = cIVQM24HourClock::EVisualTimeMode(7);
        RunCommand(row.command);
        EXPECT_EQ(clock.mMode, row.mode) << row.command;
    }
    EXPECT_TRUE(clock.mbNotifying);
    WL::sp24HourClock = nullptr;
}

// The disaster coping menu's buttons reach their menu from the panel, each
// starting the dispatch tool of its units; a button the message names no
// window for opens nothing.
TEST_F(ViewPanel, DisasterCopingButtonsStartTheDispatchToolOfTheirUnits)
{
    const auto dispatchType = [this]() -> int
    {
        auto* tool = dynamic_cast<cVQMViewInputControlDispatch*>(mView->GetCurrentViewInputControl());
        return tool ? int(tool->GetDispatchType()) : -1;
    };
    const struct
    {
        uint32 button;
        int type;
    } cases[] = {{51, 0}, {0x69A30679, 1}, {0x6BFC8C55, 5}, {0x4BFC8C2F, 6}};
    for (const auto& row : cases)
    {
        Click(row.button);
        EXPECT_EQ(dispatchType(), row.type) << std::hex << row.button;
    }

    cHBMessage unnamed{cHBMessage::Command, cHBMessage::kStandardNotification, 0x6BFC8C55, 1};
    EXPECT_TRUE(mView->DoMessage(nullptr, unnamed));
    EXPECT_EQ(dispatchType(), 6);
}

TEST_F(ViewPanel, MissionStatusPanelOpensOnceAtTheTopRight)
{
    EXPECT_FALSE(mView->ShowMissionStatusPanel(0));
    ASSERT_TRUE(mView->ShowMissionStatusPanel(kPanelLayoutMission));
    EXPECT_FALSE(mView->ShowMissionStatusPanel(kPanelLayoutMission));
    cIHBWin* panel = mView->Panel().GetMissionStatusPanel();
    EXPECT_EQ(panel->GetL(), mView->GetW() - 200 - 8);
    EXPECT_EQ(panel->GetT(), 8);
    EXPECT_FALSE(Shown(kMissionDetail));
    EXPECT_EQ(Window(kMissionSummary)->GetNotificationTarget(), panel);
    // A key that nothing in the panel takes ends there rather than coming
    // back to the panel.
    EXPECT_NE(panel->GetNotificationTarget(), panel);
    cHBMessage keyUp{cHBMessage::KeyUp, 'A', 0, 0};
    panel->DoMessage(keyUp);

    cHBMessage expand{cHBMessage::Command, cHBMessage::kStandardNotification, 0x4BB92C21, 1};
    EXPECT_TRUE(mView->DoMessage(panel, expand));
    EXPECT_TRUE(Shown(kMissionDetail));
    EXPECT_FALSE(Shown(kMissionSummary));

    mView->HideMissionStatusPanel();
    EXPECT_EQ(mView->Panel().GetMissionStatusPanel(), nullptr);
    EXPECT_EQ(Window(cVQMViewPanel::kMissionStatusPanelID), nullptr);
}

// The colours of the seconds left are the countdown colour's, below.
TEST_F(ViewPanel, MissionCountdownShowsMinutesAndSecondsLeft)
{
    ASSERT_TRUE(mView->ShowMissionStatusPanel(kPanelLayoutMission));
    const struct
    {
        float remaining;
        const char* shown;
    } cases[] = {{125.0f, "02:05"}, {45.0f, "00:45"}, {-3.0f, "00:00"}, {1.0e30f, "59:59"}};
    for (const auto& row : cases)
    {
        mCity.mSituations.mRemaining = row.remaining;
        mView->UpdateMissionStatusPanel();
        const cJXString caption(Window(kMissionCountdown)->GetCaption());
        EXPECT_STREQ(caption.ToChar(), row.shown) << row.remaining;
    }
    mView->HideMissionStatusPanel();
}

TEST(MissionCountdown, WhiteAboveAMinuteRedBelowAndFlashingOverTheLastTwentySeconds)
{
    const struct
    {
        int32 seconds;
        uint32 colour;
    } cases[] = {{kVQMNoCountdown, kVQMCountdownWhite},
                 {600, kVQMCountdownWhite},
                 {125, kVQMCountdownWhite},
                 {45, kVQMCountdownRed},
                 {60, kVQMCountdownWhite},
                 {59, kVQMCountdownRed},
                 {25, kVQMCountdownRed},
                 {21, kVQMCountdownRed},
                 {20, kVQMCountdownWhite},
                 {19, kVQMCountdownRed},
                 {0, kVQMCountdownWhite}};
    for (const auto& row : cases)
        EXPECT_EQ(VQMMissionCountdownColour(row.seconds), row.colour) << row.seconds;
}

// A treasury run dry shows its dialog, then takes the player to the region
// without asking again.
TEST_F(ViewPanel, BudgetFailureShowsItsDialogThenGoesToTheRegion)
{
    cRegionRequests app;
    WL::spVQM = &app;
    cJXAutoRefCount<cJXMessage2Standard> fundsBelowMinimum(new cJXMessage2Standard);
    fundsBelowMinimum->SetType(0xAA5CF1E3);
    mView->DoMessage(static_cast<cIHBMessage2*>(fundsBelowMinimum));
    WL::spVQM = nullptr;
    EXPECT_EQ(mLayouts->mAsked.back(), 0x0A5CF71Du);
    EXPECT_EQ(Window(0x2A5CFB2C), nullptr);
    EXPECT_EQ(app.mRequests, std::vector<bool>{false});
}

// Each of the panel's menu buttons opens its layout menu beside the panel,
// and pressed again closes it.
TEST_F(ViewPanel, MenuButtonsOpenTheirLayoutMenusAndCloseThemAgain)
{
    const struct
    {
        uint32 button, layout, window;
    } cases[] = {{0x6991EE42, 0x899302FC, 0x0992FD17}, {0xE991EE2F, 0x4992F764, 0xE992F711},
                 {0xA994824D, 0xE99237FF, 0xC99237A0}, {0x0991EE39, 0xC9930681, 0x699306ED},
                 {0xA9ED5617, 0xAA356502, 0xCA35CBED}, {0xAB9537B7, 0xCB95403E, 0xAB954023}};
    for (const auto& row : cases)
    {
        Click(row.button);
        EXPECT_EQ(mLayouts->mAsked.back(), row.layout) << std::hex << row.button;
        EXPECT_TRUE(Shown(row.window)) << std::hex << row.button;
        Click(row.button);
        EXPECT_EQ(Window(row.window), nullptr) << std::hex << row.button;
    }
}

TEST_F(ViewPanel, TheDayAndNightMenuShowsTheModeInForce)
{
    cDayNightClock clock;
    clock.mMode = cIVQM24HourClock::kVisualTimeMidnight;
    WL::sp24HourClock = &clock;
    Click(0xA9ED5617);
    for (int mode = 0; mode < 3; ++mode)
        EXPECT_EQ(Tab(kDayNightButtons[mode])->IsOn(), mode == 2) << mode;
    WL::sp24HourClock = nullptr;
}

TEST_F(ViewPanel, ReconcilingTheEdgesAsksTheTerrainAndClosesTheMenu)
{
    cReconcilingTerrain terrain;
    WL::spTerrain = &terrain;
    Click(0x6991EE42);
    Click(0x4A551A6B);
    WL::spTerrain = nullptr;
    EXPECT_EQ(terrain.mCalls, (std::vector<std::vector<bool>>{{true, true, true}}));
    EXPECT_EQ(Window(0x0992FD17), nullptr);
}

// Obliterating the city closes the established city's god panel.
TEST_F(ViewPanel, AnObliteratedCityClosesItsGodPanel)
{
    Establish();
    Press(kGodTab, true);
    ASSERT_EQ(mView->Panel().GetCurrentPanel(), 4);
    mCity.SetEstablished(false);
    mView->City().DoCityObliterated();
    EXPECT_EQ(mView->Panel().GetCurrentPanel(), cVQMViewPanel::kNoPanel);
    EXPECT_FALSE(Tab(kGodTab)->IsOn());
    EXPECT_FALSE(Window(0x4988BC6A)->GetFlag(cIHBWin::Enabled));
}

// The names given are kept in the preferences, and the mayor's is filled in
// for the next city, over what the layout held; a cancelled dialog keeps
// nothing.
TEST_F(ViewPanel, TheMayorsNameIsKeptForTheNextCityOnlyWhenACityIsEstablished)
{
    cRegionRequests app;
    WL::spVQM = &app;
    mLayouts->mbNameFields = true;
    const struct
    {
        uint64 result;
        const char* typed;
        const char* city;
        const char* mayor;
    } cases[] = {{0x80000000, "Nobody", "", ""},
                 {0, "Ada", "Ada", "Ada"},
                 {1, "Nobody", "Ada", "Ada"},
                 {0, "Bob", "Bob", "Ada"}};
    for (const auto& row : cases)
    {
        mCity.SetEstablished(false);
        mLayouts->mTyped = row.typed;
        mManager.mModalResult = row.result;
        EXPECT_EQ(mView->Panel().DoEstablishCityDialog(), row.result == 0) << row.typed;
        EXPECT_EQ(mCity.GetEstablished(), row.result == 0) << row.typed;
        EXPECT_STREQ(app.mPreferences.mLastCityName, row.city) << row.typed;
        EXPECT_STREQ(app.mPreferences.mLastMayorName, row.mayor) << row.typed;
    }
    WL::spVQM = nullptr;
}

// What the tools and the view tell the player reads on the panel's message
// line: the first text, after its title, and nothing once all are cleared.
TEST_F(ViewPanel, TheMessageLineReadsTheFirstCursorText)
{
    const auto line = [this]
    { return std::string(Window(cVQMViewCursorTexts::kPlayerMessageLineID)->GetCaption().ToChar()); };
    RunCommand(0x6A935DC0);
    EXPECT_NE(line().find("Establish the city"), std::string::npos) << line();
    mView->CursorTexts().ClearPlayerMessage();
    const cJXString title("Road"), text("Too steep");
    mView->SetCursorText(7, 1, &title, &text, cIVQMView3DWin::kCursorTextNoIcon);
    EXPECT_EQ(line(), "Road: Too steep");
    mView->ClearCursorText(7);
    EXPECT_EQ(line(), "");
}

// The player's shortcuts reach the view through the focus: a sub-panel that
// closes while one of its controls holds the keys hands them back to the
// view, and so does the game preferences dialog once it is done.
TEST_F(ViewPanel, TheKeysComeBackToTheViewWhenASubPanelOrThePreferencesClose)
{
    Establish();
    Press(kMayorTab, true);
    Click(kGraphsSubPanel);
    ASSERT_TRUE(Shown(kGraphsID));
    cJXAutoRefCount<cHBWin> page(new cHBWin(&mManager, nullptr));
    mManager.AddWindowToValidList(page);
    ASSERT_TRUE(Window(kGraphsID)->ChildAdd(page));
    ASSERT_EQ(mManager.HBSetFocus(page), page);
    Click(kDataViewsSubPanel);
    EXPECT_FALSE(Shown(kGraphsID));
    EXPECT_EQ(mManager.HBGetFocus(), mView.operator->()) << "the hidden graphs kept the keys";

    for (uint32 preferences : {kOpenGamePreferences, kOpenVideoPreferences})
    {
        RunCommand(preferences);
        EXPECT_EQ(mManager.HBGetFocus(), mView.operator->())
            << std::hex << preferences << ": the preferences dialog kept the keys";
    }
}

// A menu gives way to what the panel opens next: another menu, a tertiary
// menu of the panel's own, or a sub-panel it would cover.
TEST_F(ViewPanel, AMenuClosesWhenThePanelOpensAnotherMenuOrASubPanel)
{
    Establish();
    Press(kMayorTab, true);
    const struct
    {
        uint32 menuButton, menu, next, nextWindow;
    } cases[] = {{0x0991EE39, 0x699306ED, 0xAB9537B7, 0xAB954023},
                 {0xAB9537B7, 0xAB954023, 0x0991EE39, 0x699306ED},
                 {0x6991EE42, 0x0992FD17, 0xE991EE2F, 0xE992F711},
                 {0x6991EE42, 0x0992FD17, kDataViewsSubPanel, 0x4200}};
    for (const auto& row : cases)
    {
        Click(row.menuButton);
        ASSERT_TRUE(Shown(row.menu)) << std::hex << row.menuButton;
        Click(row.next);
        EXPECT_EQ(Window(row.menu), nullptr) << std::hex << row.menuButton << " stayed under " << row.next;
        EXPECT_TRUE(Shown(row.nextWindow)) << std::hex << row.next;
        RunCommand(kPanelCancelCommand);
        RunCommand(kPanelCancelCommand);
    }
}

// Escape closes the open menu, the tertiary one first, and then nothing
// more: as the view's command, and as the window manager's key filter, which
// sees the key wherever the keys go.
TEST_F(ViewPanel, EscapeClosesTheOpenMenuOneLevelAtATime)
{
    Establish();
    Press(kMayorTab, true);
    const std::function<void()> escapes[] = {
        [this] { RunCommand(kPanelCancelCommand); },
        [this]
        {
            cHBMessage key{cHBMessage::KeyDown, 27, 0, 0};
            cHBMessage preview{cHBMessage::KeyPreview, 0, cHBMessage::KeyDown, uint64(uintptr_t(&key))};
            mView->DoMessage(nullptr, preview);
        }};
    for (const auto& escape : escapes)
    {
        Click(0x0991EE39);
        Click(0xAB9537B7);
        ASSERT_TRUE(Shown(0xAB954023));
        escape();
        EXPECT_EQ(Window(0xAB954023), nullptr);
        Click(0x6991EE42);
        ASSERT_TRUE(Shown(0x0992FD17));
        escape();
        EXPECT_EQ(Window(0x0992FD17), nullptr);
        escape();
        EXPECT_TRUE(Shown(kMayorPanelID)) << "a second Escape closed more than the menu";
    }
}

// The Styles button opens the style panel and closes it again; closed so,
// the panel stays closed when the mayor panel reopens, and the next press
// opens it at once.
TEST_F(ViewPanel, TheStylesButtonTogglesItsPanelWhichComesBackOnlyWhenAskedFor)
{
    constexpr uint32 kStylesButton = 0xABC54125;
    constexpr uint32 kStylesPanel = 0xABC619D2;
    Establish();
    Press(kMayorTab, true);
    Click(kStylesButton);
    EXPECT_TRUE(Shown(kStylesPanel));
    Click(kStylesButton);
    EXPECT_FALSE(Shown(kStylesPanel));
    Press(kMayorTab, false);
    Press(kMayorTab, true);
    EXPECT_FALSE(Shown(kStylesPanel)) << "the closed panel came back with the mayor panel";
    Click(kStylesButton);
    EXPECT_TRUE(Shown(kStylesPanel)) << "the first press after reopening showed nothing";
}

// Escape in a window that the panel's buttons open, with the keys in it as
// after a click there, never deletes it: it stays, and its button shows it.
TEST_F(ViewPanel, EscapeLeavesEveryWindowThePanelOpensForItsButtonToShow)
{
    constexpr uint32 kEscapeKey = 27;
    // The budget's compact panel, made by the budget's window procedure.
    constexpr uint32 kBudgetButton = 65;
    constexpr uint32 kBudgetWindow = 0xAA3AC000;
    constexpr uint32 kSixthSubPanelButton = 0x15200003;
    Establish();
    const struct
    {
        uint32 tab, button, window;
    } windows[] = {{kMayorTab, kDataViewsSubPanel, 0x4200},
                   {kMayorTab, kGraphsSubPanel, kGraphsID},
                   {kMayorTab, 0xABC54125, 0xABC619D2},
                   {kMayorTab, kBudgetButton, kBudgetWindow},
                   {kMayorTab, kSixthSubPanelButton, cVQMViewPanel::kSixthSubPanelID},
                   {kMayorTab, 0, kMayorPanelID},
                   {kOptionsTab, 0, kOptionsPanelID}};
    for (const auto& row : windows)
    {
        Press(row.tab, true);
        if (row.button)
            Click(row.button);
        ASSERT_TRUE(Shown(row.window)) << std::hex << row.window;
        cIHBWin* window = Window(row.window);
        if (mManager.HBSetFocus(window) == window)
        {
            cHBMessage escape{cHBMessage::KeyDown, kEscapeKey, 0, 0};
            window->DoMessage(escape);
        }
        std::vector<FakeWinMgr::Posted> posted;
        std::swap(posted, mManager.mPosted);
        for (FakeWinMgr::Posted& message : posted)
            if (message.target == static_cast<cIHBWin*>(mView))
                mView->DoMessage(message.message);
        mManager.HBSetFocus(mView);
        ASSERT_NE(Window(row.window), nullptr) << std::hex << row.window << ": Escape deleted it";
        if (row.button && !Shown(row.window))
            Click(row.button);
        EXPECT_TRUE(Shown(row.window)) << std::hex << row.window << ": its button does not show it";
        Press(row.tab, false);
    }
}
