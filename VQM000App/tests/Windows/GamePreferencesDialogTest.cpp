#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/Halberd/cHBMessageServer.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Lua/NullUIScripts.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMApp.h"
#include "VQMLib/tests/Windows/ModalWinMgr.h"
#include "VQMUI/Screens/cVQMCreditsWinProc.h"
#include "VQMUI/Screens/cVQMGamePreferencesWinProc.h"
#include "VQMUI/tests/FakeHTMLView.h"
#include "VQMUI/tests/NotingDialogProvider.h"

#include <gtest/gtest.h>

#include <vector>

namespace nsGamePreferencesDialogTest
{
using g = cVQMGamePreferencesWinProc;
using c = cVQMCreditsWinProc;

// In the same order as the values Flags() returns, so an expected vector there can be read against
// this list.
constexpr uint32 kCheckBoxes[] = {g::kDisasterJumpBox, g::kEdgeScrollingBox, g::kEdgeMismatchBox,
                                  g::kAdvisorPopupsBox, g::kToolTipsBox};
constexpr cJXRect kPlaceholderArea{20, 30, 380, 250};

// The preferences dialog with its two pages (the reset page's buttons on the
// second) and the credits with a placeholder and a close button.
class cPreferencesLayouts : public cNullUIScripts
{
public:
    // Only the two known layout instances succeed, and only once mpMain is set; otherwise the
    // result is false with a null out pointer. A window without a parent goes under the main
    // window, which is where Control() searches.
    bool CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id, uint32 iid,
                                void** out) override
    {
        *out = nullptr;
        if (!mpMain || (key.instance != g::kLayoutInstance && key.instance != c::kLayoutInstance))
            return false;
        cJXAutoRefCount<cHBWinGen> window(new cHBWinGen);
        window->SetID(id);
        (parent ? parent : mpMain)->ChildAdd(window);
        window->ShowWindow();
        if (key.instance == g::kLayoutInstance)
            AddPreferencesControls(*window);
        else
        {
            cIHBWin& placeholder = Add(*window, new cHBWin, c::kPlaceholder);
            // The credits test expects the HTML view to end up with exactly this area.
            placeholder.SetArea(kPlaceholderArea);
            Add(*window, new cHBWinBtn, c::kCloseButton);
        }
        return window->QueryInterface(iid, out);
    }
    cIHBWin* mpMain = nullptr;

private:
    // Add() shows whatever it adds, the second page included. A reset page that is hidden after
    // Open() is therefore the dialog's doing, not the layout's.
    static void AddPreferencesControls(cIHBWin& window)
    {
        cIHBWin& first = Add(window, new cHBWin, g::kFirstPage);
        cIHBWin& second = Add(window, new cHBWin, g::kResetPage);
        for (uint32 box : kCheckBoxes)
            Add(first, new cHBWinBtn, box);
        for (uint32 button : {g::kAcceptButton, g::kCloseButton, g::kCreditsButton, g::kResetPageButton})
            Add(first, new cHBWinBtn, button);
        for (uint32 button : {g::kBackButton, g::kResetButton})
            Add(second, new cHBWinBtn, button);
    }
    // The local reference ends on return, so the reference handed back relies on the parent window
    // holding its new child.
    static cIHBWin& Add(cIHBWin& window, cIHBWin* control, uint32 id)
    {
        cJXAutoRefCount<cIHBWin> held(control);
        held->SetID(id);
        window.ChildAdd(held);
        held->ShowWindow();
        return *held;
    }
};

// Counts attempts, not successes: a save that is made to fail through mbSaves still raises mSaves.
class cSavingApp : public cNullVQMApp
{
public:
    bool SavePreferences() override
    {
        ++mSaves;
        return mbSaves;
    }
    int mSaves = 0;
    bool mbSaves = true;
};

// What message server 2 carries, as a listener hears it.
class cListener : public cIHBMessageTarget2
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    // The listener is a plain member of the fixture, so the counts are constants and no release
    // can delete it.
    uint32 AddRef() override { return 2; }
    uint32 Release() override { return 1; }
    bool DoMessage(cIHBMessage2* message) override
    {
        mTypes.push_back(message->GetType());
        return true;
    }
    std::vector<uint32> mTypes;
};

// Members are destroyed in reverse order, so the framework outlives the service references
// declared after it.
struct GamePreferencesDialog : ::testing::Test
{
    GamePreferencesDialog()
    {
        JXGetCOMDllDirector()->AddDirector(&views);
        framework.Start(messages);
        framework.Start(windows);
        framework.Start(layouts);
        if (cIHBCOM* registry = framework->GetCOMObject())
            registry->RealInit();
        server2->Init();
        for (uint32 type : {g::kPreferencesChangedMessage, g::kResetTutorialsMessage})
            server2->AddNotification(&listener, type);
        windows->GetMainWindow()->SetArea(0, 0, 640, 480);
        layouts->mpMain = windows->GetMainWindow();
        WL::spPreferences = &preferences;
        WL::spVQM = &app;
        WL::spMS2 = server2;
    }
    ~GamePreferencesDialog() override
    {
        // Runs while the globals and services are still in place. The pointer stays set after a
        // click has closed the dialog, so EndDialog() is also called on one that is already
        // closed.
        if (dialog)
            dialog->EndDialog();
        dialog = nullptr;
        WL::spPreferences = nullptr;
        WL::spVQM = nullptr;
        WL::spMS2 = nullptr;
        WL::spCity = nullptr;
        for (uint32 type : {g::kPreferencesChangedMessage, g::kResetTutorialsMessage})
            server2->RemoveNotification(&listener, type);
        server2->Shutdown();
        JXGetCOMDllDirector()->RemoveDirector(&views);
    }
    // ShowDialog() answers false when the dialog did open; the test of a second dialog expects
    // true.
    void Open()
    {
        dialog = new g;
        ASSERT_FALSE(dialog->ShowDialog(0));
        ASSERT_NE(dialog->GetWindow(), nullptr);
    }
    // The command is handled before this returns. Neither visibility nor the enabled flag is
    // consulted, and a missing button or target makes the click do nothing.
    void Click(uint32 control)
    {
        cHBMessage command{cHBMessage::Command, cHBMessage::kStandardNotification, control, 1};
        if (cIHBWin* button = Control(control))
            if (cIHBWin* target = button->GetNotificationTarget())
                target->DoMessage(command);
    }
    cIHBWin* Control(uint32 id) { return windows->GetMainWindow()->GetChildWindowFromIDRecursive(id); }
    cJXAutoRefCount<cIHBWinBtn> Button(uint32 id)
    {
        cJXAutoRefCount<cIHBWinBtn> button;
        if (cIHBWin* control = Control(id))
            control->QueryInterface(cIHBWinBtn::kIID, button.AsPPVoidParam());
        return button;
    }
    // Flips the present state, so the outcome depends on what the dialog loaded. The box must
    // exist, as Button() gives null for an unknown id.
    void Toggle(uint32 id)
    {
        cJXAutoRefCount<cIHBWinBtn> button = Button(id);
        if (button->IsOn())
            button->ToggleOff();
        else
            button->ToggleOn();
    }
    bool Shown(uint32 id)
    {
        cIHBWin* control = Control(id);
        return control && control->IsVisible();
    }
    std::vector<uint8> Flags() const
    {
        return {preferences.mDisastersOption, preferences.mbEdgeScrolling,
                preferences.mApp.mbTerrainEdgeMismatchNotice, preferences.mbAdvisorPopupsShown,
                preferences.mbToolTipsShown};
    }
    // The tick lets queued messages reach the listener first. The list is never cleared, so it
    // holds everything heard since the test began.
    std::vector<uint32> Delivered()
    {
        server2->OnTick(0);
        return listener.mTypes;
    }

    cFakeHTMLViewDirector views;
    TestFramework framework;
    cJXAutoRefCount<cHBMessageServer> messages{new cHBMessageServer};
    cJXAutoRefCount<cModalWinMgr> windows{new cModalWinMgr};
    cJXAutoRefCount<cPreferencesLayouts> layouts{new cPreferencesLayouts};
    cJXAutoRefCount<cHBMessageServer2> server2{new cHBMessageServer2};
    VQMPreferences preferences;
    cSavingApp app;
    cListener listener;
    cFakeCity city;
    cJXAutoRefCount<g> dialog;
};
} // namespace nsGamePreferencesDialogTest

using nsGamePreferencesDialogTest::GamePreferencesDialog;
using nsGamePreferencesDialogTest::kCheckBoxes;
using nsGamePreferencesDialogTest::kPlaceholderArea;
using GP = cVQMGamePreferencesWinProc;
using CR = cVQMCreditsWinProc;

TEST_F(GamePreferencesDialog, TheResetPageIsReachableOnlyFromTheRegion)
{
    WL::spCity = &city;
    Open();
    EXPECT_FALSE(Control(GP::kResetPageButton)->GetFlag(cIHBWin::Enabled));
    // Only one preferences dialog can be open at a time, so this one ends before the next Open().
    dialog->EndDialog();

    WL::spCity = nullptr;
    Open();
    EXPECT_TRUE(Shown(GP::kFirstPage));
    EXPECT_FALSE(Shown(GP::kResetPage));
    EXPECT_TRUE(Control(GP::kResetPageButton)->GetFlag(cIHBWin::Enabled));
    Toggle(GP::kToolTipsBox);
    Click(GP::kResetPageButton);
    EXPECT_TRUE(Shown(GP::kResetPage));
    EXPECT_FALSE(Shown(GP::kFirstPage));
    Click(GP::kBackButton);
    EXPECT_TRUE(Shown(GP::kFirstPage));
    EXPECT_FALSE(Shown(GP::kResetPage));
    EXPECT_FALSE(Button(GP::kToolTipsBox)->IsOn()) << "the boxes stay as the player left them";

    Click(GP::kResetPageButton);
    Click(GP::kResetButton);
    EXPECT_EQ(dialog->GetWindow(), nullptr);
    // Read without Delivered(), hence without a tick: a message that was merely queued would not
    // be here yet.
    EXPECT_EQ(listener.mTypes, std::vector<uint32>{GP::kResetTutorialsMessage}) << "sent at once";
    EXPECT_EQ(preferences.mbToolTipsShown, 1) << "the reset stores no box";
    EXPECT_EQ(app.mSaves, 0);
}

TEST_F(GamePreferencesDialog, CloseForgetsTheBoxesAndAcceptStoresThemAndSaves)
{
    // One setting starts off, so the boxes are seen to load both states.
    preferences.mbEdgeScrolling = 0;
    Open();
    EXPECT_FALSE(Button(GP::kEdgeScrollingBox)->IsOn());
    EXPECT_TRUE(Button(GP::kToolTipsBox)->IsOn());
    for (uint32 box : kCheckBoxes)
        Toggle(box);
    Click(GP::kCloseButton);
    EXPECT_EQ(dialog->GetWindow(), nullptr);
    EXPECT_EQ(Flags(), (std::vector<uint8>{1, 0, 1, 1, 1}));
    EXPECT_EQ(app.mSaves, 0);
    EXPECT_TRUE(Delivered().empty());

    Open();
    Click(GP::kAcceptButton);
    EXPECT_EQ(Flags(), (std::vector<uint8>{1, 0, 1, 1, 1})) << "unchanged";
    EXPECT_EQ(app.mSaves, 1);
    // A single entry also shows that the earlier Close sent nothing, as the list accumulates.
    EXPECT_EQ(Delivered(), std::vector<uint32>{GP::kPreferencesChangedMessage});

    Open();
    for (uint32 box : kCheckBoxes)
        Toggle(box);
    Click(GP::kAcceptButton);
    // Each box flipped from the stored {1, 0, 1, 1, 1}.
    EXPECT_EQ(Flags(), (std::vector<uint8>{0, 1, 0, 0, 0}));
    EXPECT_EQ(app.mSaves, 2);
}

TEST_F(GamePreferencesDialog, OneAtATimeAndTheCreditsRunOverIt)
{
    Open();
    cJXAutoRefCount<GP> second(new GP);
    EXPECT_TRUE(second->ShowDialog(0));
    EXPECT_TRUE(second->DoModalWin()) << "nothing to run";

    // Collects even a null pointer, so {nullptr} means the handler ran and found no placeholder,
    // while an empty list means it never ran.
    std::vector<cIHBWin*> placeholders;
    cFakeHTMLView::sLast = nullptr;
    cJXRect viewArea;
    cFakeSimulator simulator;
    WL::spSimulator = &simulator;
    int pausesWhileShown = 0;
    // Called from within the credits' modal loop. Only the first turn of that window counts; the
    // click at the end closes it.
    windows->mOnTurn = [&](cIHBWin& modal, int turn)
    {
        if (turn != 0 || modal.GetID() != CR::kWindowID)
            return;
        placeholders.push_back(Control(CR::kPlaceholder));
        pausesWhileShown = simulator.mPauses;
        if (cFakeHTMLView* view = cFakeHTMLView::sLast)
            viewArea = view->GetArea();
        Click(CR::kCloseButton);
    };
    // Returns after the credits have closed, so the values the handler recorded can be checked
    // right away.
    Click(GP::kCreditsButton);
    EXPECT_EQ(placeholders, std::vector<cIHBWin*>{nullptr}) << "the view took the placeholder's place";
    EXPECT_EQ(viewArea, kPlaceholderArea);
    EXPECT_EQ(pausesWhileShown, 1) << "the simulation runs under the credits";
    EXPECT_EQ(simulator.mPauses, 0) << "the simulation stays paused after the credits";
    // The simulator is local to this test, so the global must not outlive it.
    WL::spSimulator = nullptr;
    EXPECT_NE(dialog->GetWindow(), nullptr) << "the preferences stay open";
    EXPECT_EQ(Control(CR::kWindowID), nullptr) << "the credits closed";
}

TEST_F(GamePreferencesDialog, ASaveThatFailsIsToldAndTheBoxesStayStored)
{
    cNotingDialogProvider dialogs;
    app.mbSaves = false;
    Open();
    Toggle(GP::kToolTipsBox);
    Click(GP::kAcceptButton);
    EXPECT_EQ(dialog->GetWindow(), nullptr);
    EXPECT_EQ(preferences.mbToolTipsShown, 0) << "the settings apply for the run";
    // An assertion that stops the test, because the next line indexes the first entry.
    ASSERT_EQ(dialogs.mShown.size(), 1u);
    EXPECT_NE(dialogs.mShown[0].find("could not be saved"), std::string::npos) << dialogs.mShown[0];
}
