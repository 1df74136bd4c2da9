/*
 * Runs the terrain's modal prompts with scripted answers in place of a user, and checks what they
 * return, which layouts and windows they used, and what they leave behind. A test puts an answer
 * into mPlayer.mAnswers, then calls Ask or DoDialog, which runs until that answer ends the window.
 * The answer must therefore be set before the call. Preferences are reached through the global
 * WL::spPreferences, which the fixture points at its own application object for the length of a
 * test.
 */
#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"
#include "VQM000App/Terrain/cTRNChangeTerrainUI.h"
#include "VQM000App/Terrain/cTRNEdgeReconcileInformDamage.h"
#include "VQM000App/Terrain/cTRNEdgeReconcileInformMismatch.h"
#include "VQM000App/Terrain/cTRNEdgeReconcileInformNoMismatch.h"
#include "VQM000App/tests/App/AppSettingsFixture.h"
#include "VQM000App/tests/CityView/PromptLayouts.h"
#include "VQMLib/Utility/VQMPreferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace
{
constexpr uint32 kAccept = cTRNEdgeReconcilePrompt::kAcceptButtonID;
constexpr uint32 kDecline = cTRNEdgeReconcilePrompt::kDeclineButtonID;
constexpr uint32 kCheckBox = cTRNEdgeReconcileInformMismatch::kDontAskCheckBoxID;

// The application's preferences, saved into this test's folder, and the
// prompts' windows answered by the test.
class TerrainPrompts : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        mApp = std::make_unique<cSettingsApp>();
        mApp->SetFolders(Path("app/"), Path("data/"), Path("user/"));
        std::filesystem::create_directories(Path("user"));
        // The prompts find the preferences through this global, so it must point into mApp before
        // one runs.
        WL::spPreferences = &mApp->Preferences();
    }
    void TearDown() override
    {
        // Cleared before mApp goes, so that the global never points at destroyed preferences.
        WL::spPreferences = nullptr;
        mApp.reset();
        TempFolder::TearDown();
    }

    // Counts whatever lies in the user folder as a save. It relies on SetUp having created that
    // folder empty, and once a file is there it cannot show a second save.
    bool PreferencesSaved() const { return !std::filesystem::is_empty(std::filesystem::path(Path("user"))); }

    // Declared before mPlayer, which takes a reference to it; members are constructed in this
    // order.
    TestFramework mFramework;
    cPromptPlayer mPlayer{mFramework};
    std::unique_ptr<cSettingsApp> mApp;
};

TEST_F(TerrainPrompts, EachPromptIsItsLayoutAndAgreesOnlyThroughItsAcceptButton)
{
    using tAsk = bool (*)();
    // Ask is a template, so each row holds a pointer to one instantiation, along with the layout
    // it must request, the button clicked and the answer expected.
    const struct
    {
        const char* name;
        tAsk ask;
        uint32 layout;
        uint32 click;
        bool agreed;
    } cases[] = {
        {"mismatch, accepted", cTRNEdgeReconcilePrompt::Ask<cTRNEdgeReconcileInformMismatch>, 0x8A4D0A17,
         kAccept, true},
        {"mismatch, declined", cTRNEdgeReconcilePrompt::Ask<cTRNEdgeReconcileInformMismatch>, 0x8A4D0A17,
         kDecline, false},
        {"damage, accepted", cTRNEdgeReconcilePrompt::Ask<cTRNEdgeReconcileInformDamage>, 0xCA4D0B22, kAccept,
         true},
        {"damage, declined", cTRNEdgeReconcilePrompt::Ask<cTRNEdgeReconcileInformDamage>, 0xCA4D0B22,
         kDecline, false},
        {"no mismatch", cTRNEdgeReconcilePrompt::Ask<cTRNEdgeReconcileInformNoMismatch>, 0x0A4D0C43, kAccept,
         true},
    };
    for (const auto& c : cases)
    {
        // The records of layouts and windows grow from run to run; clearing them lets each case
        // expect exactly one of each.
        mPlayer.mLayouts->mAsked.clear();
        mPlayer.mShownWindows.clear();
        mPlayer.mAnswers = {cPromptPlayer::Clicking(c.click)};
        EXPECT_EQ(c.ask(), c.agreed) << c.name;
        EXPECT_EQ(mPlayer.mLayouts->mAsked, std::vector<uint32>{c.layout}) << c.name;
        EXPECT_EQ(mPlayer.mShownWindows, std::vector<uint32>{cTRNEdgeReconcilePrompt::kWindowID}) << c.name;
        EXPECT_EQ(mPlayer.mMain->GetChildCount(), 0u) << c.name << ": the window is gone";
    }
}

TEST_F(TerrainPrompts, OnlyTheClosingButtonsOfThePromptsOwnWindowEndIt)
{
    // The no-mismatch prompt cannot be declined: its decline command is
    // taken, and the run goes on to the accept button.
    mPlayer.mAnswers = {[](cIHBWin& window)
                        {
                            cPromptPlayer::Click(window, kDecline);
                            cPromptPlayer::Click(window, kCheckBox);
                            cPromptPlayer::Click(window, kAccept);
                        }};
    // True shows that neither the decline nor the check box ended the run, because a decline that
    // closed the window would have returned false.
    EXPECT_TRUE(cTRNEdgeReconcilePrompt::Ask<cTRNEdgeReconcileInformNoMismatch>());

    const cJXAutoRefCount<cTRNEdgeReconcileInformDamage> prompt(new cTRNEdgeReconcileInformDamage);
    cJXAutoRefCount<cHBWinGen> other(new cHBWinGen);
    other->SetID(0x1234);
    // This command carries the accept button's ID and the standard notification, so at first only
    // the sending window is wrong.
    cHBMessage command{cHBMessage::Command, cHBMessage::kStandardNotification, kAccept, 1};
    EXPECT_FALSE(prompt->DoMessage(other, command)) << "another window's command";
    EXPECT_FALSE(prompt->DoMessage(nullptr, command));
    // From here the window's ID is the right one, and the refusals rest on the message alone:
    // first a key press, then a command with another notification code.
    other->SetID(cTRNEdgeReconcilePrompt::kWindowID);
    cHBMessage key{cHBMessage::KeyDown, 13, 0, 0};
    EXPECT_FALSE(prompt->DoMessage(other, key));
    cHBMessage otherNotice{cHBMessage::Command, cIHBWinBtn::BtnNotifyOnChanged, kAccept, 1};
    EXPECT_FALSE(prompt->DoMessage(other, otherNotice));
}

TEST_F(TerrainPrompts, APromptThatCannotBeShownAgreesToNothing)
{
    // An accepting answer lies ready, so false can only mean that no window came up to receive it.
    mPlayer.mAnswers = {cPromptPlayer::Clicking(kAccept)};
    mPlayer.mLayouts->mMissing = {cTRNEdgeReconcileInformDamage::kLayoutInstance};
    EXPECT_FALSE(cTRNEdgeReconcilePrompt::Ask<cTRNEdgeReconcileInformDamage>()) << "no layout";
    WL::spWinVQMAppWin = nullptr;
    EXPECT_FALSE(cTRNEdgeReconcilePrompt::Ask<cTRNEdgeReconcileInformMismatch>()) << "no main window";
    // Only the first call got as far as asking for a layout; without a main window the second
    // stopped before that.
    EXPECT_EQ(mPlayer.mLayouts->mAsked, std::vector<uint32>{cTRNEdgeReconcileInformDamage::kLayoutInstance});
    EXPECT_TRUE(mPlayer.mShownWindows.empty());
}

TEST_F(TerrainPrompts, TheFocusGoesBackToTheWindowThatHadIt)
{
    cJXAutoRefCount<cHBWinBtn> focused(new cHBWinBtn);
    focused->SetID(0x77);
    mPlayer.mMain->ChildAdd(focused);
    focused->SetFlag(cIHBWin::AcceptFocus, true);
    mPlayer.mManager->HBSetFocus(focused);
    // Makes sure that the button really took the focus, without which the comparison at the end
    // would prove nothing.
    ASSERT_EQ(mPlayer.mManager->HBGetFocus(), focused);
    mPlayer.mAnswers = {[](cIHBWin& window)
                        {
                            // Drops the focus while the prompt is open, so the prompt itself has
                            // to put it back; a focus left untouched would pass without that.
                            window.GetWindowManager()->HBSetFocus(nullptr);
                            cPromptPlayer::Click(window, kAccept);
                        }};
    EXPECT_TRUE(cTRNEdgeReconcilePrompt::Ask<cTRNEdgeReconcileInformDamage>());
    EXPECT_EQ(mPlayer.mManager->HBGetFocus(), focused);
}

TEST_F(TerrainPrompts, TheMismatchCheckBoxTurnsTheQuestionOffAndSavesThePreferences)
{
    // Sets the box and then declines, which shows that the box counts even when the prompt is
    // turned down. The value is captured by copy because the answer runs after this lambda has
    // returned.
    const auto ticking = [](bool checked)
    {
        return cPromptPlayer::Setting<cIHBWinBtn>(
            kCheckBox, [checked](cIHBWinBtn& box) { box.SetChecked(checked); }, kDecline);
    };
    // A reference into the live preferences, so it shows what the prompt writes without being
    // fetched again.
    uint8& preference = mApp->Preferences().mApp.mbTerrainEdgeMismatchNotice;
    ASSERT_EQ(preference, 1);
    mPlayer.mAnswers = {ticking(false)};
    cTRNEdgeReconcilePrompt::Ask<cTRNEdgeReconcileInformMismatch>();
    EXPECT_EQ(preference, 1);
    EXPECT_FALSE(PreferencesSaved()) << "nothing changed";

    mPlayer.mAnswers = {ticking(true)};
    cTRNEdgeReconcilePrompt::Ask<cTRNEdgeReconcileInformMismatch>();
    EXPECT_EQ(preference, 0);
    EXPECT_TRUE(PreferencesSaved());

    // An unticked box must not write at all: storing a plain 1 for "on" would turn the 7 into 1.
    preference = 7;
    mPlayer.mAnswers = {ticking(false)};
    cTRNEdgeReconcilePrompt::Ask<cTRNEdgeReconcileInformMismatch>();
    EXPECT_EQ(preference, 7) << "any value but 0 means on";
}

TEST_F(TerrainPrompts, TheChangeTerrainDialogGivesTheFirstOptionAsZeroAndKeepsTheChoiceOtherwise)
{
    // Picks an option by its number, counted from 1, and then presses OK.
    const auto choosing = [](unsigned option)
    {
        return cPromptPlayer::Setting<cIHBWinOptGrp>(
            cTRNChangeTerrainUI::kOptionGroupID, [option](cIHBWinOptGrp& group) { group.SetValue(option); },
            cTRNChangeTerrainUI::kOKButtonID);
    };
    // The first case sets no option, so it also shows that the dialog opens on the first. OK on
    // the second option returns true but does not touch choice, so a caller sees its own starting
    // value there.
    const struct
    {
        const char* name;
        cPromptPlayer::tAnswer answer;
        bool ok;
        int choice;
    } cases[] = {
        {"OK on the first option", cPromptPlayer::Clicking(cTRNChangeTerrainUI::kOKButtonID), true, 0},
        {"OK on the second option", choosing(2), true, 5},
        {"closed", [](cIHBWin& window) { VQMEndModalRun(&window, cIHBWinGen::kCloseButtonID); }, false, 5},
        {"an edge prompt's button", cPromptPlayer::Clicking(kAccept), false, 5},
    };
    for (const auto& c : cases)
    {
        mPlayer.mShownWindows.clear();
        mPlayer.mAnswers = {c.answer};
        // Neither 0 nor an option's number, so any write to choice can be seen.
        int choice = 5;
        const cJXAutoRefCount<cTRNChangeTerrainUI> dialog(new cTRNChangeTerrainUI);
        EXPECT_EQ(dialog->DoDialog(choice), c.ok) << c.name;
        EXPECT_EQ(choice, c.choice) << c.name;
        EXPECT_EQ(mPlayer.mShownWindows, std::vector<uint32>{cTRNChangeTerrainUI::kWindowID}) << c.name;
    }
    // The list is not cleared between cases, so its front belongs to the first run.
    EXPECT_EQ(mPlayer.mLayouts->mAsked.front(), cTRNChangeTerrainUI::kLayoutInstance);
}

TEST_F(TerrainPrompts, APromptAnswersItsTwoInterfacesAndGoesWithItsLastReference)
{
    // A raw pointer keeps the counts exact, as a smart pointer would add references of its own. A
    // new prompt starts at 0, so the first AddRef gives 1.
    cTRNEdgeReconcileInformDamage* prompt = new cTRNEdgeReconcileInformDamage;
    EXPECT_EQ(prompt->AddRef(), 1u);
    void* face = nullptr;
    for (uint32 iid : {uint32(cIHBUnknown::kIID), cIHBWinMessageFilter::kIID})
    {
        ASSERT_TRUE(prompt->QueryInterface(iid, &face)) << iid;
        // Both IDs must give the address of the message filter base. The cast matters because face
        // is a bare void pointer, and a base can lie at another address than the whole object.
        EXPECT_EQ(face, static_cast<cIHBWinMessageFilter*>(prompt));
    }
    EXPECT_FALSE(prompt->QueryInterface(0x8810, &face));
    // One AddRef and two successful queries make 3 references; the refused query added none, so
    // the releases count 2, 1, 0. The prompt must not be used after the last.
    EXPECT_EQ(prompt->Release(), 2u);
    EXPECT_EQ(prompt->Release(), 1u);
    EXPECT_EQ(prompt->Release(), 0u);
}
} // namespace
