/*
 * Drives the video preferences dialog through its buttons and checks what reaches the preferences
 * record, the save and the display. The fixture runs a window manager and message servers, with a
 * hand-built layout in place of the real one and an application that only notes what it is asked
 * to do. A click travels as a command message to the dialog's window; the dialog updates its own
 * buttons and, on an accept, writes the record, then saves and applies it. The dialog reaches its
 * surroundings through the global WL pointers and a static resolution source, so these must be set
 * before it opens and cleared after it has ended.
 */
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/Halberd/cHBMessageServer.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Lua/NullUIScripts.h"
#include "VQMLib/tests/Utility/NullVQMApp.h"
#include "VQMLib/tests/Windows/ModalWinMgr.h"
#include "VQMUI/Screens/cVQMVideoPreferencesWinProc.h"
#include "VQMUI/tests/NotingDialogProvider.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
using v = cVQMVideoPreferencesWinProc;

// The row matches the place of the button in the resolution group: the first button stands for 800
// x 600, the second for 1024 x 768.
constexpr int kOffered[4][2] = {{800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}};
// Answers false outside 0 to 3 and then leaves width and height as they were, which tells the
// caller where the list ends.
bool OfferedResolutions(int n, int& width, int& height)
{
    if (n < 0 || n > 3)
        return false;
    width = kOffered[n][0];
    height = kOffered[n][1];
    return true;
}

// The dialog's layout: both panels and every button of the settings in one
// general window.
class cVideoLayout : public cNullUIScripts
{
public:
    // Builds the window by hand and returns it through QueryInterface, so the caller receives its
    // own reference. Another layout, or a call before mpMain is set, gives false and a null
    // pointer.
    bool CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id, uint32 iid,
                                void** out) override
    {
        *out = nullptr;
        if (key.instance != v::kLayoutInstance || !mpMain)
            return false;
        cJXAutoRefCount<cHBWinGen> window(new cHBWinGen);
        window->SetID(id);
        (parent ? parent : mpMain)->ChildAdd(window);
        window->ShowWindow();
        // The buttons are added beside the panels, not inside them, so every control is a direct
        // child of the one window and is found by its ID alone.
        for (uint32 panel : {v::kSettingsPanel, v::kRestartNoticePanel})
            Add(*window, new cHBWin, panel);
        for (const v::sRadioGroup* group :
             {&v::kVisualEffects, &v::kCarsAndPedestrians, &v::kShadows, &v::kTextureQuality,
              &v::kGraphicDetail, &v::kBuildingLoadSpeed, &v::kDriver, &v::kResolution, &v::kDepth})
            for (uint32 i = 0; i < group->count; ++i)
                Add(*window, new cHBWinBtn, group->ids[i]);
        for (uint32 button : {v::kAtmosphericToggle, v::kWaterToggle, v::kTranslucentUIToggle,
                              v::kCursorToggle, v::kVariableSpeedToggle, v::kAcceptButton,
                              v::kAcceptNoticeButton, v::kAutomaticButton, v::kCloseButton})
            Add(*window, new cHBWinBtn, button);
        return window->QueryInterface(iid, out);
    }
    cIHBWin* mpMain = nullptr;

private:
    // Holds the new control while it is set up; the reference taken here ends on return and the
    // window's own keeps the control alive.
    static void Add(cIHBWin& window, cIHBWin* control, uint32 id)
    {
        cJXAutoRefCount<cIHBWin> held(control);
        held->SetID(id);
        window.ChildAdd(held);
        held->ShowWindow();
    }
};

// Saves, applies and detects as a test wants.
class cVideoApp : public cNullVQMApp
{
public:
    bool SavePreferences() override
    {
        // Failed attempts count as well, since the counter moves before the answer is given.
        ++mSaves;
        return mbSaves;
    }
    void KeepScreenSizeChosenInPlay() override { ++mSizesKept; }
    bool ApplyVideoPreferences(const VQMVideoPreferences& video) override
    {
        // Stored as a copy, so later changes to the record do not alter what was noted.
        mApplied.push_back(video);
        return true;
    }
    // Detection succeeds each time and hands out whatever the test has put in mDetected.
    bool GetAutoVideoPreferences(VQMVideoPreferences* video) override
    {
        *video = mDetected;
        return true;
    }
    int mSaves = 0;
    bool mbSaves = true;
    int mSizesKept = 0;
    std::vector<VQMVideoPreferences> mApplied;
    VQMVideoPreferences mDetected;
};

// The dialog open over a 640 x 480 main window on the preferences record;
// the player clicks its controls.
struct VideoPreferencesDialog : ::testing::Test
{
    // The services start before anything uses them, and mpMain is set before a test can open the
    // dialog, as the layout refuses to build without it.
    VideoPreferencesDialog()
    {
        framework.Start(messages);
        framework.Start(windows);
        framework.Start(layouts);
        server2->Init();
        windows->GetMainWindow()->SetArea(0, 0, 640, 480);
        layouts->mpMain = windows->GetMainWindow();
        WL::spPreferences = &preferences;
        WL::spVQM = &app;
        WL::spMS2 = server2;
        v::SetResolutionSource(&OfferedResolutions);
        // Cleared so that a test finding 1 here later knows that the accept set it.
        preferences.mVideo.mbAutoConfigurationRequested = 0;
        preferences.mVideo.mDepth = 32;
    }
    ~VideoPreferencesDialog() override
    {
        // An open dialog is ended and released first, while the windows, the record and the
        // application it uses are still in place.
        if (dialog)
            dialog->EndDialog();
        dialog = nullptr;
        v::SetResolutionSource(nullptr);
        WL::spPreferences = nullptr;
        WL::spVQM = nullptr;
        WL::spMS2 = nullptr;
        server2->Shutdown();
    }
    void Open()
    {
        dialog = new v;
        // ShowDialog answers false when the dialog opens and true when it is refused.
        ASSERT_FALSE(dialog->ShowDialog(0));
        ASSERT_NE(dialog->GetWindow(), nullptr);
    }
    // Sends the command a button would send, without changing the button's own state. Radio
    // buttons move because the dialog moves them; a toggle has to be switched by hand. The dialog
    // must be open, as its window is used unchecked.
    void Click(uint32 control)
    {
        cHBMessage command{cHBMessage::Command, cHBMessage::kStandardNotification, control, 1};
        dialog->GetWindow()->DoMessage(command);
    }
    bool IsOn(uint32 id)
    {
        cJXAutoRefCount<cIHBWinBtn> button = Button(id);
        return button && button->IsOn();
    }
    // Empty when no control has this ID or when the control is not a button, so IsOn then answers
    // false.
    cJXAutoRefCount<cIHBWinBtn> Button(uint32 id)
    {
        cJXAutoRefCount<cIHBWinBtn> button;
        if (cIHBWin* control = windows->GetMainWindow()->GetChildWindowFromIDRecursive(id))
            control->QueryInterface(cIHBWinBtn::kIID, button.AsPPVoidParam());
        return button;
    }
    // A control that does not exist counts as not shown.
    bool Shown(uint32 id)
    {
        cIHBWin* control = windows->GetMainWindow()->GetChildWindowFromIDRecursive(id);
        return control && control->IsVisible();
    }
    // An ended dialog has no window even while the test still holds the object, so holding it does
    // not count as open.
    bool Open_() const { return dialog && dialog->GetWindow(); }

    TestFramework framework;
    cJXAutoRefCount<cHBMessageServer> messages{new cHBMessageServer};
    cJXAutoRefCount<cModalWinMgr> windows{new cModalWinMgr};
    cJXAutoRefCount<cVideoLayout> layouts{new cVideoLayout};
    cJXAutoRefCount<cHBMessageServer2> server2{new cHBMessageServer2};
    VQMPreferences preferences;
    cVideoApp app;
    cJXAutoRefCount<v> dialog;
};
} // namespace

TEST_F(VideoPreferencesDialog, OnlyShadowsChangedCommitsAtOnce)
{
    Open();
    EXPECT_TRUE(Shown(v::kSettingsPanel));
    EXPECT_FALSE(Shown(v::kRestartNoticePanel));
    // The buttons count from 0 and the stored values from 1: the first shadow button stores 1, as
    // checked below, so the third stands for 3.
    EXPECT_TRUE(IsOn(v::kShadows.ids[2]));
    EXPECT_TRUE(IsOn(v::kResolution.ids[1])); // 1024 x 768
    Click(v::kShadows.ids[0]);
    EXPECT_FALSE(IsOn(v::kShadows.ids[2]));
    Click(v::kAcceptButton);
    EXPECT_FALSE(Open_());
    EXPECT_EQ(preferences.mVideo.mShadows, 1);
    EXPECT_EQ(app.mSaves, 1);
    // Applied once, and with the new value already in it.
    ASSERT_EQ(app.mApplied.size(), 1u);
    EXPECT_EQ(app.mApplied[0].mShadows, 1);
    EXPECT_EQ(server2->GetMessageQueueSize(), 1u); // preferences changed
}

TEST_F(VideoPreferencesDialog, ARestartSettingShowsTheNoticeWhoseAcceptCommits)
{
    const struct
    {
        const char* name;
        std::function<void()> change;
        std::function<bool()> committed;
    } cases[] = {
        {"detail", [this] { Click(v::kGraphicDetail.ids[0]); },
         [this] { return preferences.mVideo.mGraphicDetail == 1; }},
        {"resolution", [this] { Click(v::kResolution.ids[0]); },
         [this] { return preferences.mVideo.mWidth == 800 && preferences.mVideo.mHeight == 600; }},
        {"cursor and shadows",
         [this]
         {
             // Shadows alone would commit at once. Changed together with the cursor, they wait
             // behind the notice and are stored with it.
             Click(v::kShadows.ids[1]);
             // Switched directly, because Click does not flip a toggle.
             Button(v::kCursorToggle)->ToggleOff();
         },
         [this] { return preferences.mVideo.mCursor == 0 && preferences.mVideo.mShadows == 2; }},
    };
    for (const auto& c : cases)
    {
        // Each case starts from the defaults, which also replace what the fixture set. The record
        // is assigned in place, so the global pointer to it stays valid.
        preferences = VQMPreferences();
        app.mSaves = 0;
        Open();
        c.change();
        Click(v::kAcceptButton);
        EXPECT_TRUE(Open_()) << c.name;
        EXPECT_TRUE(Shown(v::kRestartNoticePanel)) << c.name;
        EXPECT_FALSE(Shown(v::kSettingsPanel)) << c.name;
        // Nothing is stored before the player accepts the notice.
        EXPECT_EQ(app.mSaves, 0) << c.name;
        EXPECT_FALSE(c.committed()) << c.name;
        Click(v::kAcceptNoticeButton);
        EXPECT_FALSE(Open_()) << c.name;
        EXPECT_EQ(app.mSaves, 1) << c.name;
        EXPECT_TRUE(c.committed()) << c.name;
        dialog = nullptr;
    }
}

TEST_F(VideoPreferencesDialog, ADriverSwitchAsksForTheAutomaticSettingsAtTheNextStart)
{
    Open();
    // The driver is a restart setting, so the change needs both accepts below before it is stored.
    Click(v::kDriver.ids[1]); // software
    Click(v::kAcceptButton);
    Click(v::kAcceptNoticeButton);
    EXPECT_EQ(preferences.mVideo.mDriver, VQMVideoPreferences::kSoftwareDriver);
    EXPECT_EQ(preferences.mVideo.mbAutoConfigurationRequested, 1);
}

TEST_F(VideoPreferencesDialog, AnUnofferedResolutionAndTheHiddenDepthSurviveAnAccept)
{
    preferences.mVideo.mWidth = 1111;
    preferences.mVideo.mHeight = 777;
    Open();
    // With no button on, the accept has no size to read and must leave the stored one alone.
    for (uint32 id : v::kResolution.ids)
        EXPECT_FALSE(IsOn(id));
    EXPECT_FALSE(Shown(v::kDepth.ids[0]));
    EXPECT_FALSE(Shown(v::kDepth.ids[1]));
    // A hidden button still shows the stored depth of 32.
    EXPECT_TRUE(IsOn(v::kDepth.ids[1]));
    Click(v::kAcceptButton);
    // Nothing has changed, so the dialog closes without the restart notice.
    EXPECT_FALSE(Open_());
    EXPECT_EQ(preferences.mVideo.mWidth, 1111u);
    EXPECT_EQ(preferences.mVideo.mHeight, 777u);
    EXPECT_EQ(preferences.mVideo.mDepth, 32u);
}

TEST_F(VideoPreferencesDialog, AutomaticSettingsThenCloseLeaveTheRecordAsItWas)
{
    app.mDetected.mShadows = 1;
    app.mDetected.mTextureQuality = 9; // out of range: all its buttons off
    Open();
    const VQMPreferences before = preferences;
    Click(v::kAutomaticButton);
    // The detected settings go to the buttons only; the record keeps its values until an accept.
    EXPECT_TRUE(IsOn(v::kShadows.ids[0]));
    for (uint32 i = 0; i < v::kTextureQuality.count; ++i)
        EXPECT_FALSE(IsOn(v::kTextureQuality.ids[i]));
    EXPECT_EQ(preferences.mVideo.mShadows, before.mVideo.mShadows);
    Click(v::kCloseButton);
    EXPECT_FALSE(Open_());
    EXPECT_EQ(preferences.mVideo.mShadows, before.mVideo.mShadows);
    EXPECT_EQ(app.mSaves, 0);
    EXPECT_TRUE(app.mApplied.empty());
}

TEST_F(VideoPreferencesDialog, OneAtATimeAndModalUntilAControlEndsIt)
{
    Open();
    cJXAutoRefCount<v> second(new v);
    // The first dialog is still open, so this one is refused.
    EXPECT_TRUE(second->ShowDialog(0));
    EXPECT_TRUE(second->DoModalWin()); // nothing to run
    // Called on each turn of the modal loop. The click on the first turn is what ends it.
    windows->mOnTurn = [this](cIHBWin&, int turn)
    {
        // Later turns must not click, as the window is gone once the dialog has closed.
        if (turn == 0)
            Click(v::kCloseButton);
    };
    EXPECT_TRUE(dialog->DoModalWin());
    EXPECT_FALSE(Open_());
    EXPECT_EQ(app.mSaves, 0);
    // Closed, the kind may open again.
    cJXAutoRefCount<v> again(new v);
    // The first dialog object is still held here, so it is the ending of a dialog that makes room
    // for the next, not its deletion.
    EXPECT_FALSE(again->ShowDialog(0));
    again->EndDialog();
}

// A size the player leaves picked is the player's: it outlasts the run even
// when this run's command line gave the same. A save that fails is told.
TEST_F(VideoPreferencesDialog, APickedSizeIsKeptAndAFailedSaveIsTold)
{
    cNotingDialogProvider dialogs;
    const struct
    {
        // The size in the record when the dialog opens.
        uint32 width, height;
        bool saves;
        int kept;
        // How many message dialogs the player should see.
        size_t told;
    } cases[] = {
        {1024, 768, true, 1, 0}, // offered: its button is on at accept
        {1111, 777, true, 0, 0}, // offered by none: no button on
        {1024, 768, false, 1, 1},
    };
    for (const auto& c : cases)
    {
        preferences.mVideo.mWidth = c.width;
        preferences.mVideo.mHeight = c.height;
        app.mbSaves = c.saves;
        app.mSizesKept = 0;
        dialogs.mShown.clear();
        Open();
        // Accepting without a change still saves; otherwise the failing case would have nothing to
        // tell.
        Click(v::kAcceptButton);
        // A failed save does not keep the dialog open, and the size counts as chosen all the same.
        EXPECT_FALSE(Open_()) << c.width;
        EXPECT_EQ(app.mSizesKept, c.kept) << c.width;
        ASSERT_EQ(dialogs.mShown.size(), c.told) << c.width;
        if (c.told)
        {
            EXPECT_NE(dialogs.mShown[0].find("could not be saved"), std::string::npos) << dialogs.mShown[0];
        }
        dialog = nullptr;
    }
}
